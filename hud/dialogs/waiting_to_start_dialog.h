#pragma once

// The start countdown between a prepared battle and its start time: the
// mode's name, the win condition and every player in an ally and an enemy
// column, an intro in three phases timed to the start, and the opener's
// callback exactly at the start.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "ui/dialogs/ui_dialog.h"

class HeroDisplay;
class LocalisationRepository;
class TimeService;
namespace platform::animation {
class Animator;
}
namespace platform::engine {
class TaskHost;
}
namespace trelk::model {
class BattlePlayerInitTO;
}
namespace trelk::simulation {
class BattleModel;
}

// One player's card: the first deck hero large, the next ones small.
class WaitingToStartPlayerView final : public platform::engine::Component {
 public:
  static constexpr const char* kTemplatePath = "UI/WaitingToStart/WaitingToStartPlayerView";

  void InitDependencies(GlobalContext& globalContext);
  void Init(const trelk::model::BattlePlayerInitTO& player);

  // Set in the template.
  HeroDisplay* mainHeroDisplay = nullptr;
  std::vector<HeroDisplay*> heroDisplays;
  platform::ui::Label* playerNameText = nullptr;

  // Taken in InitDependencies.
  const LocalisationRepository* texts = nullptr;
};

class WaitingToStartDialog final : public BattleUIDialog {
 public:
  static constexpr const char* kDialogId = "WaitingToStartDialog";
  static constexpr const char* kTemplatePath = "UI/WaitingToStart/WaitingToStartDialog";
  static constexpr const char* kMapNameTrigger = "mapName";
  static constexpr const char* kDisplayTeamsTrigger = "displayTeams";
  static constexpr const char* kBattleReadyTrigger = "battleReady";
  static constexpr const char* kDisappearTrigger = "disappear";

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  void InitDependencies(BattleContext& battleContext) override;
  // Called by the opener right after opening.
  void Init(trelk::simulation::BattleModel& model, std::function<void()> callback);

  // Taken in InitDependencies.
  BattleContext* battleContext = nullptr;
  const TimeService* timeService = nullptr;
  platform::engine::TaskHost* taskHost = nullptr;

  // Set in the template.
  platform::ui::Label* gameModeNameText = nullptr;
  platform::ui::Label* winConditionText = nullptr;
  platform::ui::Label* battleText = nullptr;
  std::string playerViewTemplate = WaitingToStartPlayerView::kTemplatePath;
  platform::engine::GameObject* allyPlayerViewParent = nullptr;
  platform::engine::GameObject* enemyPlayerViewParent = nullptr;
  std::vector<platform::engine::GameObject*> enemyPlayerObjects;
  platform::animation::Animator* animator = nullptr;

  float mapNameRelativeTime = 0.3f;
  float teamDisplayRelativeTime = 0.3f;
  float battleTextRelativeTime = 0.3f;
  float disappearAnimationSeconds = 0.4f;

 private:
  platform::engine::Task<> BeginCountdown(int64_t startTime, std::function<void()> callback);
  void ShowPlayers(const trelk::simulation::BattleModel& model);
};
