#pragma once

// The local player's panel at the top of the home screen (the card, the XP
// bar and the button that opens the own profile), the XP flying in, and the
// player level-up dialog that pays XP for new levels and shows the new
// player, minion and tower levels.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "player/player_parts.h"
#include "player/player_services.h"
#include "screens/home/home_pages.h"
#include "ui/dialogs/ui_dialog.h"

class AnimatedNumber;
class ExperienceBar;
class PlayerElement;
class SimpleTransformAnimationComponent;
namespace trelk::gameconfig {
class PlayerLevelTemplate;
}

class PlayerProfileArea final : public ProfileAreaPanel {
 public:
  static constexpr double kRefreshSeconds = 0.5;
  static constexpr const char* kLevelUpDialogPath = "UI/PlayerLevelUpDialog";

  void InitPanel() override;
  bool interactable() const override { return interactable_; }
  void setInteractable(bool value) override { interactable_ = value; }
  void AddNonInteractableClickListener(std::function<void()> action) override {
    nonInteractableClickActions.push_back(std::move(action));
  }
  void ClearNonInteractableClickListeners() override { nonInteractableClickActions.clear(); }
  // Flies the change's particles from `source` to `target` and counts the
  // bar from its previous to its new value.
  void ShowXPChange(platform::ui::RectTransform* source, platform::ui::RectTransform* target, CurrencyChange change);
  platform::engine::Task<> ShowXPChangeAndWait(platform::ui::RectTransform* source, CurrencyChange change) override;
  void OnPlayerProfileButtonPressed();
  void OnPlayerProfileUpdated();
  platform::engine::Task<> ShowPlayerLevelIncrease();

  bool playingLevelUpAnim() const { return playingLevelUpAnim_; }
  bool xpAnimationRunning() const { return currencyChangeRoutine.IsRunning(); }

  // Set in the template.
  PlayerElement* playerDisplay = nullptr;
  platform::ui::Button* chooseProfileImageButton = nullptr;
  ExperienceBar* experienceBar = nullptr;

 protected:
  void Update() override;

 private:
  platform::engine::Task<> XpChangeRoutine(platform::engine::WeakRef<platform::ui::RectTransform> source,
                                           platform::engine::WeakRef<platform::ui::RectTransform> target,
                                           CurrencyChange change);
  platform::engine::Task<> WaitForXpChange();
  void RefreshFromPlayer();
  int32_t CurrentXp() const;

  int32_t xp = 0;
  int32_t playerLevel = 0;
  std::optional<std::string> playerLeague;
  // A copy: a header replaces the part that holds the icon.
  std::optional<trelk::game::model::SpecialIconInfo> specialIcon;
  int32_t totalTrophyScore = 0;
  platform::engine::TaskHandle currencyChangeRoutine;
  bool playingLevelUpAnim_ = false;
  double lastUpdateTime = 0;
  bool interactable_ = true;
  std::vector<std::function<void()>> nonInteractableClickActions;
};

class PlayerLevelUpDialog final : public GameUIDialog {
 public:
  static constexpr const char* kDialogId = "PlayerLevelUpDialog";
  // The floating numbers' colour.
  static constexpr platform::ui::Color kNumberColor{0xF7 / 255.0f, 0x87 / 255.0f, 0, 1};

  // Starts the level-up.
  void InitDependencies(GlobalContext& globalContext) override;
  void ShowPlayerLevel();
  platform::engine::Task<> ShowLevelChange();
  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }

  // Set in the template.
  platform::ui::Label* playerLevelText = nullptr;
  platform::ui::Label* minionLevelText = nullptr;
  platform::ui::Label* towerLevelText = nullptr;
  // The title and the captions of the two levels.
  platform::ui::Label* titleText = nullptr;
  platform::ui::Label* minionLevelLabel = nullptr;
  platform::ui::Label* towerLevelLabel = nullptr;
  std::vector<SimpleTransformAnimationComponent*> animations;
  float animationStartDelay = 1;
  float levelUpDelay = 1;
  float timeBetweenValueChanges = 0.1f;
  float waitTimeBeforeClosing = 1;

  // The level shown; its template is looked up at each use, as a new
  // configuration replaces the old one whole.
  int32_t shownLevel = 0;
  const trelk::gameconfig::PlayerLevelTemplate* LevelTemplate() const;

 private:
  void CloseSelf();

  GlobalContext* globalContext = nullptr;
};

// A floating number over `label` from the template "UI/Common/AnimatedNumber";
// null without the template.
AnimatedNumber* FloatNumberOver(GlobalContext& globalContext, platform::ui::Label& label, int32_t value,
                                std::optional<platform::ui::Color> color);
