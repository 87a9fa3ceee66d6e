#pragma once

// The player areas of the modes with an objective other than the fight:
// collecting loot to a target and holding it, beating a boss together,
// killing NPC chains, and outlasting the others.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hud/areas/player_ui_area.h"
#include "platform/engine/templates.h"
#include "platform/ui/geometry.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"

class PlayerElement;
class SimpleTransformAnimationComponent;
class UpgradeBar;

namespace trelk::model {
class BattlePlayerInitTO;
}
namespace trelk::simulation::wins {
class CollectLoot;
class KillNPCTrelks;
}  // namespace trelk::simulation::wins

// One cell of a collect bar: its own image, which grows and fades out and
// back when it fills.
class CollectBarGrid final : public platform::engine::Component {
 public:
  static constexpr float kFillStep = 0.2f;
  static constexpr double kFillStepSeconds = 0.05;

  platform::ui::Image* fillImage() const { return fillImage_; }
  platform::ui::Vector3 origin() const { return origin_; }

  void Fill();
  void Empty();
  void SetAlpha(float alpha);
  bool IsAnimating() const { return rountine_.IsRunning(); }

 protected:
  void Awake() override { Take(); }

 private:
  void Take();
  void Draw(float a);
  platform::engine::Task<> FillRoutine(float step);

  platform::ui::Image* fillImage_ = nullptr;
  platform::ui::Vector3 origin_{1, 1, 1};
  bool taken_ = false;
  platform::engine::TaskHandle rountine_;
};

// One team's loot as a row of cells.
class CollectBar final : public platform::engine::Component {
 public:
  int32_t teamId = 0;
  // In fill order; the template holds at least two.
  std::vector<CollectBarGrid*> bars;
  platform::ui::Label* lootAmount = nullptr;
  int32_t itemsToCollect = 0;
  // Played when cells are added; optional.
  SimpleTransformAnimationComponent* valueChangeAnimation = nullptr;
  // Builds one more cell like the first under the parent.
  platform::engine::TemplateBuilder cellTemplate;

  void Init(int32_t items);
  void UpdateBar(int32_t amount);
  void EmptyAllBars();
  int32_t collected() const { return collected_; }

 private:
  void ShowCollected();

  int32_t collected_ = 0;
};

class CollectModePlayerUIArea final : public PlayerUIArea {
 public:
  // The clock in this mode; `timeText` holds the big countdown number.
  platform::ui::Label* constantTimerText = nullptr;
  CollectBar* allyCollectBar = nullptr;
  CollectBar* enemyCollectBar = nullptr;
  platform::engine::GameObject* allyCompletedBar = nullptr;
  platform::engine::GameObject* enemyCompletedBar = nullptr;

  // Throws std::runtime_error unless the battle has exactly two teams.
  void InitDependencies(BattleContext& context, const HudServices& services) override;
  void Init(int64_t targetTick, bool isReplayMode, std::function<void()> callback) override;
  void UpdatePlayerUI() override;
  void ShowTutorialIndicator() override;
  void HideTutorialIndicator() override;

  bool countdownStarted() const { return endCountStarted_; }

 protected:
  void OnCountDownStarted() override {}
  void OnCountDownStopped() override {}

 private:
  void UpdateHoldCountdown();

  const trelk::simulation::wins::CollectLoot* winCondition_ = nullptr;
  bool showedAllyCompletion_ = false;
  bool showedEnemyCompletion_ = false;
  std::string allyCompleteMsg_;
  std::string enemyCompleteMsg_;
};

// One player of the co-op boss fight.
class CoopPlayerBar final : public platform::engine::Component {
 public:
  // The player card; none yet, so the number and name show in labels.
  PlayerElement* playerDisplay = nullptr;
  platform::engine::GameObject* playerKilled = nullptr;
  platform::ui::Button* playerBtn = nullptr;
  platform::ui::Label* playerNumber = nullptr;
  platform::ui::Label* playerName = nullptr;
  platform::ui::Graphic* ownPlayerGraphic = nullptr;

  static constexpr const char* kKilledNameColor = "#B6B6B6FF";

  void SetPlayer(BattleContext& context, const trelk::model::BattlePlayerInitTO& player);
  void SetPlayerKilled();
};

class CoopBossModePlayerUIArea final : public PlayerUIArea {
 public:
  platform::engine::GameObject* playerBarParent = nullptr;
  platform::engine::TemplateBuilder playerBarTemplate;
  platform::ui::Image* normalCountdown = nullptr;
  platform::ui::Image* finalCountdown = nullptr;
  platform::ui::Image* bossIcon = nullptr;
  UpgradeBar* bossHealthBar = nullptr;

  void InitDependencies(BattleContext& context, const HudServices& services) override;
  void Init(int64_t targetTick, bool isReplayMode, std::function<void()> callback) override;
  void UpdatePlayerUI() override;

  const std::map<int32_t, CoopPlayerBar*>& playerBarLookup() const { return playerBarLookup_; }

 protected:
  void OnCountDownStarted() override;
  void OnCountDownStopped() override;

 private:
  std::map<int32_t, CoopPlayerBar*> playerBarLookup_;
};

class KillNpcModePlayerUIArea final : public PlayerUIArea {
 public:
  platform::ui::Image* normalCountdown = nullptr;
  platform::ui::Image* finalCountdown = nullptr;
  UpgradeBar* npcKilledSlider = nullptr;
  platform::ui::Label* lootAmount = nullptr;

  void InitDependencies(BattleContext& context, const HudServices& services) override;
  void Init(int64_t targetTick, bool isReplayMode, std::function<void()> callback) override;
  void UpdatePlayerUI() override;

  int32_t currentKilledNpcNum() const { return currentKilledNpcNum_; }
  int32_t currentLootAmount() const { return currentLootAmount_; }

 protected:
  void OnCountDownStarted() override;
  void OnCountDownStopped() override;

 private:
  const trelk::simulation::wins::KillNPCTrelks* winCondition_ = nullptr;
  int32_t currentKilledNpcNum_ = 0;
  int32_t currentLootAmount_ = 0;
};

class SurviveModePlayerUIArea final : public PlayerUIArea {
 public:
  platform::ui::Label* numOfSurvivorsText = nullptr;
  platform::ui::Button* exitButton = nullptr;
  platform::ui::Label* exitButtonText = nullptr;

  void InitDependencies(BattleContext& context, const HudServices& services) override;
  void Init(int64_t targetTick, bool isReplayMode, std::function<void()> callback) override;
  void UpdatePlayerUI() override;
  // Ends the battle for the local player.
  void LeaveBattle();

  int32_t poisonTileActivationTickGap() const { return poisonTileActivationTickGap_; }
  int32_t numOfShownWarnings() const { return numOfShownWarnings_; }

 protected:
  void OnCountDownStarted() override {}
  void OnCountDownStopped() override {}

 private:
  void ShowExitButton();

  int32_t poisonTileActivationTickGap_ = 0;
  int32_t numOfShownWarnings_ = 1;
};
