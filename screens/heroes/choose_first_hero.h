#pragma once

// The new player's first hero: two choosable heroes side by side, one tapped
// and confirmed. The choice grants the chosen hero and the configured
// initial heroes at level 1, makes them the current deck and reports the
// choice to the backend. The login opens it in the tutorial frame, so the
// confirm button is the only way out.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "screens/login/login_ui.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/selectable_scroll_item.h"

class ClientLocalisationRepository;
class GlobalContext;
class HeroDisplay;
class UIHelper;
class UserProfile;
namespace trelk::gameconfig {
class GameConfigHandler;
}

// One choosable hero: its card and name; the whole item is the button.
class ChooseFirstHeroElement : public SelectableScrollItem {
 public:
  using SelectableScrollItem::Init;

  void InitDependencies(GlobalContext& globalContext) override;
  // Shows the hero's card (not as a hexagon) and name; taps report the id.
  void Init(const std::string& heroTemplateId, Callback callback) override;

  // Set in the template. The card opens nothing itself: a tap anywhere on
  // the item chooses the hero.
  HeroDisplay* heroDisplay = nullptr;
  platform::engine::WeakRef<platform::ui::Label> heroNameText;

 private:
  const ClientLocalisationRepository* localisation_ = nullptr;
};

class ChooseFirstHeroPopup : public UIPopup, public IChooseFirstHeroPopup {
 public:
  static constexpr const char* kTemplatePath = "UI/Tutorial/ChooseFirstHeroPopup";

  float width() const override { return 0.8f; }
  float height() const override { return 0.8f; }
  void InitDependencies(GlobalContext& globalContext) override;
  // Offers the first two choosable heroes; `callback` runs when the popup
  // closes after the confirmation.
  void Init(std::function<void()> callback) override;
  // The items' tap callback.
  void SetSelectedHero(const std::string& heroTemplateId);
  // The confirm button's action: grants the selected hero with the initial
  // heroes and closes. Nothing happens before a choice, or a second time.
  void SendChosenHeroAuditChange();

  // The grant: the chosen hero and every initial hero unlocked at level 1,
  // the current deck made of them (chosen first), and one
  // ChooseFirstHeroAuditChange queued for the backend.
  static void SendChosenHeroAuditChange(GlobalContext& globalContext, const std::string& heroTemplateId,
                                        const std::vector<std::string>& initHeroes);
  // Adds the player's level-1 record of the hero (its first spell unlocked
  // and selected) under the hero id; an id the configuration lacks adds
  // nothing.
  static void UnlockNewHeroes(const trelk::gameconfig::GameConfigHandler& gameConfigHandler,
                              UserProfile& localPlayer, const std::string& heroTemplateId);

  // The hero last tapped.
  const std::optional<std::string>& selectedHeroTemplateId() const { return selectedHeroTemplateId_; }

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Button> confirmButton;
  platform::engine::WeakRef<ChooseFirstHeroElement> hero1Display;
  platform::engine::WeakRef<ChooseFirstHeroElement> hero2Display;
  platform::engine::WeakRef<platform::ui::Label> explanationText;
  platform::engine::WeakRef<platform::ui::Label> orText;
  platform::engine::WeakRef<platform::ui::Label> titleText;

 protected:
  GlobalContext* globalContext = nullptr;
  const UIHelper* uiHelper = nullptr;
  const ClientLocalisationRepository* localisation = nullptr;
  const trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;

 private:
  std::optional<std::string> selectedHeroTemplateId_;
  bool confirmed_ = false;
};
