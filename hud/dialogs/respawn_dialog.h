#pragma once

// The countdown to the spectated chain's respawn, with the deck heroes
// around the one that comes back: the next hero in the middle, the one just
// lost and the one after on either side.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "ui/dialogs/ui_dialog.h"

class BattleViewService;
class ClientLocalisationRepository;
class UIHelper;
namespace trelk::gameconfig {
class HeroTemplate;
}
namespace trelk::simulation {
class BattleConfigHandler;
class BattleModel;
}  // namespace trelk::simulation
namespace platform::engine {
class TaskHost;
}
namespace platform::animation {
class Animator;
}

// One hero's portrait in the respawn dialog; it can glide to another
// portrait's place.
class RespawnHeroProfile final : public platform::engine::Component {
 public:
  // The first call remembers the set-up anchors: a re-shown dialog keeps
  // the places its template gave.
  void InitDependencies(GlobalContext& globalContext);
  void Init(const trelk::gameconfig::HeroTemplate* hero);
  // Glides from the set-up anchors to the targets over `moveTime`.
  void MoveToPosition(platform::ui::Vector2 anchorMin, platform::ui::Vector2 anchorMax);
  // Stops a glide and stands on the set-up anchors again.
  void ReturnToSetUp();

  // Set in the template.
  platform::ui::Image* heroProfileImage = nullptr;
  float moveTime = 0.66f;

  // The hero shown, null for none.
  const trelk::gameconfig::HeroTemplate* shownHero = nullptr;
  platform::ui::RectTransform* rectTransform = nullptr;
  platform::ui::Vector2 originalAnchorMin{};
  platform::ui::Vector2 originalAnchorMax{};

 private:
  platform::engine::Task<> Move(platform::ui::Vector2 anchorMin, platform::ui::Vector2 anchorMax);

  const UIHelper* uiHelper_ = nullptr;
  bool setUp_ = false;
  platform::engine::TaskHandle moving_;
};

class RespawnDialog final : public BattleUIDialog {
 public:
  static constexpr const char* dialogId = "RespawnDialog";
  static constexpr const char* kTemplatePath = "UI/RespawnDialog";
  // The opening clip's state, and its event that turns the portraits.
  static constexpr const char* kOpenState = "Open";
  static constexpr const char* kMoveHeroesEvent = "MoveHeroes";

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return dialogId; }
  void InitDependencies(BattleContext& battleContext) override;
  // Counts to the tick in whole seconds on the battle's task host, then
  // runs `callback`; the opening clip plays from its start.
  void Init(int64_t targetTick, std::function<void()> callback);
  // The portraits rotate places; the opening clip's event calls it.
  void MoveHeroes();

  // Taken in InitDependencies.
  platform::engine::TaskHost* taskHost = nullptr;
  BattleViewService* battleViewService = nullptr;
  trelk::simulation::BattleConfigHandler* battleConfigHandler = nullptr;
  trelk::simulation::BattleModel* battleModel = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;

  // Set in the template.
  platform::ui::Label* waitTitle = nullptr;
  platform::ui::Label* waitText = nullptr;
  RespawnHeroProfile* previousHero = nullptr;
  RespawnHeroProfile* currentHero = nullptr;
  RespawnHeroProfile* nextHero = nullptr;
  platform::animation::Animator* animator = nullptr;

 protected:
  // The countdown runs on the battle's host: it must not outlive the
  // dialog, or its callback would close the next one.
  void OnDestroy() override;

 private:
  void ShowDeck();

  platform::engine::TaskHandle timer_;
};
