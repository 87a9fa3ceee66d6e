#pragma once

// The player areas of the fights between teams: lives per player, team kill
// totals, base health with the towers standing, and the one base of the
// zombie mode.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hud/areas/player_ui_area.h"
#include "platform/engine/templates.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "ui/widgets/fit_text.h"

namespace trelk::model {
class BattlePlayerInitTO;
class TrelkTO;
}  // namespace trelk::model

// One player's lives.
class KillPlayerElement final : public platform::engine::Component {
 public:
  platform::ui::Image* playerNumberGraphic = nullptr;
  platform::ui::SpriteRef deadPlayerNumberSprite;
  platform::engine::GameObject* deadObject = nullptr;
  platform::ui::Label* playerNumber = nullptr;
  platform::ui::Button* playerBtn = nullptr;
  platform::ui::Graphic* ownPlayerGraphic = nullptr;
  platform::ui::Slider* lifeSlider = nullptr;
  // Optional: whose lives they are, and how many are left, in words a
  // player reads without knowing the colours or the numbers.
  platform::ui::Label* nameText = nullptr;
  platform::ui::Label* livesText = nullptr;
  // Replaced by the win condition's lives when it counts them.
  int32_t maxLives = 3;
  // Ends a name cut to its box.
  static constexpr const char* kEllipsis = kCutEllipsis;

  // `name`: what the player goes by (ShownPlayerName). `nameText` shows it
  // whole where it fits its box, if need be in a smaller font down to a
  // readable size; only a name too long for that is cut, and ends in
  // kEllipsis (or has it before the number that ends the name).
  void SetPlayer(BattleContext& context, const trelk::model::BattlePlayerInitTO& player,
                 const std::string& name);
  void UpdatePlayerDeaths(int32_t timesDied);
  void SetPlayerKilled();
  bool isDead() const { return dead_; }
  const std::string& name() const { return name_; }

 protected:
  // The fonts drawn with come once the window draws, and the box may change:
  // the name is fitted again to them.
  void Update() override;

 private:
  void FitName();

  BattleContext* context_ = nullptr;
  bool dead_ = false;
  std::string name_;
  // The template's font size of the name, the largest it is shown in.
  float nameSize_ = 0;
  float fittedWidth_ = -1;
  const void* fittedMeasurer_ = nullptr;
};

class KillPlayerModePlayerUIArea final : public PlayerUIArea {
 public:
  // Each builds one element under the parent.
  platform::engine::TemplateBuilder allyPlayerTemplate;
  platform::engine::TemplateBuilder enemyPlayerTemplate;
  platform::engine::GameObject* allyPlayerParent = nullptr;
  platform::engine::GameObject* enemyPlayerParent = nullptr;
  // Optional: the names of the two sides over their rows.
  platform::ui::Label* allyCaption = nullptr;
  platform::ui::Label* enemyCaption = nullptr;
  static constexpr const char* kAllyCaptionKey = "YourTeam_BattleHud";
  static constexpr const char* kEnemyCaptionKey = "Enemies_BattleHud";
  static constexpr const char* kOutOfLivesKey = "OutOfLives_BattleHud";
  static constexpr const char* kMatchOverKey = "MatchOver_TimeUpDialog";
  // Long enough to stay on until the match-over screens come.
  static constexpr double kMatchOverSeconds = 10;

  void InitDependencies(BattleContext& context, const HudServices& services) override;
  void Init(int64_t targetTick, bool isReplayMode, std::function<void()> callback) override;
  void UpdatePlayerUI() override;

  const std::map<int32_t, KillPlayerElement*>& playerViews() const { return playerViews_; }
  bool showedLastLife() const { return showedLastLife_; }

 protected:
  void OnCountDownStarted() override {}
  void OnCountDownStopped() override {}

 private:
  std::map<int32_t, KillPlayerElement*> playerViews_;
  bool showedLastLife_ = false;
  bool showedSideOut_ = false;
};

// The local player's kills.
class DeathmatchPlayerElement final : public platform::engine::Component {
 public:
  platform::ui::Image* playerNumberGraphic = nullptr;
  platform::ui::Label* playerNumber = nullptr;
  platform::ui::Button* playerBtn = nullptr;
  platform::ui::Graphic* ownPlayerGraphic = nullptr;
  platform::ui::Label* playerKills = nullptr;

  void SetPlayer(BattleContext& context, const trelk::model::BattlePlayerInitTO& player);
  void ShowKills(int32_t kills);

 private:
  platform::engine::WeakRef<BattleContext> context_;
  // The local chain, taken once by its id: the press checks whether it is
  // down (a chain no longer there counts as down). The id, not the record,
  // since a rollback replaces the records.
  int32_t localTrelkId_ = -1;
};

class DeathmatchModePlayerUIArea final : public PlayerUIArea {
 public:
  DeathmatchPlayerElement* playerScoreArea = nullptr;
  platform::ui::Label* allyKillsTotal = nullptr;
  platform::ui::Label* enemyKillsTotal = nullptr;
  platform::ui::Slider* allySlider = nullptr;
  platform::ui::Slider* enemySlider = nullptr;

  void InitDependencies(BattleContext& context, const HudServices& services) override;
  void Init(int64_t targetTick, bool isReplayMode, std::function<void()> callback) override;
  void UpdatePlayerUI() override;

  bool allyIsWinning() const { return allyIsWinning_; }
  bool enemyIsWinning() const { return enemyIsWinning_; }

 protected:
  void OnCountDownStarted() override {}
  void OnCountDownStopped() override {}

 private:
  bool allyIsWinning_ = false;
  bool enemyIsWinning_ = false;
};

class KillTowerModePlayerUIArea final : public PlayerUIArea {
 public:
  platform::ui::Label* allyTowerHealth = nullptr;
  platform::ui::Label* enemyTowerHealth = nullptr;
  platform::ui::Slider* allyHealthSlider = nullptr;
  platform::ui::Slider* enemyHealthSlider = nullptr;
  // One graphic per standing tower; the template holds at least one each.
  std::vector<platform::ui::Graphic*> allyTowerIndicators;
  std::vector<platform::ui::Graphic*> enemyTowerIndicators;
  // Each builds one more graphic like the first under the parent.
  platform::engine::TemplateBuilder allyTowerIndicatorTemplate;
  platform::engine::TemplateBuilder enemyTowerIndicatorTemplate;

  void InitDependencies(BattleContext& context, const HudServices& services) override;
  void Init(int64_t targetTick, bool isReplayMode, std::function<void()> callback) override;
  void UpdatePlayerUI() override;

  bool allyIsWinning() const { return allyIsWinning_; }
  bool enemyIsWinning() const { return enemyIsWinning_; }

 protected:
  void OnCountDownStarted() override {}
  void OnCountDownStopped() override {}
  void OnLastSeconds() {}

 private:
  void UpdateHealth();
  static void ShowTowers(std::vector<platform::ui::Graphic*>& indicators,
                         const platform::engine::TemplateBuilder& makeOne, int32_t count);

  bool allyIsWinning_ = false;
  bool enemyIsWinning_ = false;
};

class KillZombiesModePlayerUIArea final : public PlayerUIArea {
 public:
  platform::ui::Label* allyTowerHealth = nullptr;
  platform::ui::Label* enemyTowerHealth = nullptr;
  platform::ui::Slider* allyTowerHpSlider = nullptr;
  platform::ui::Slider* enemyTowerHpSlider = nullptr;

  void InitDependencies(BattleContext& context, const HudServices& services) override;
  void Init(int64_t targetTick, bool isReplayMode, std::function<void()> callback) override;
  void UpdatePlayerUI() override;

  bool isDefender() const { return isDefender_; }

 protected:
  void OnCountDownStarted() override {}
  void OnCountDownStopped() override {}

 private:
  void UpdateHealth();

  bool isDefender_ = false;
};
