/*
 * Offers two configured heroes as tappable items and turns the confirmed one into a grant.
 * InitDependencies has to run before Init, because Init reads the localisation and configuration
 * pointers it stores. Init then fills the items and routes their taps to SetSelectedHero, which
 * enables the confirm button when the tapped id belongs to a visible item. Confirming calls the
 * member SendChosenHeroAuditChange, which passes the choice to the static overload and closes the
 * popup. selectedHeroTemplateId_ and confirmed_ carry the state between these steps, and Init
 * clears both.
 */
#include "screens/heroes/choose_first_hero.h"

#include <utility>

#include "gameconfig/game_config.h"
#include "gameconfig/loading/config_handler.h"
#include "net/login/net_login_sequence.h"
#include "player/player_services.h"
#include "screens/cards/hero_cards.h"
#include "shell/global_context.h"
#include "shell/services/label_keys.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/ui_helper.h"

namespace {

using platform::engine::WeakRef;

// Returns null for a missing handler, config, root or newPlayerConfig alike. Init then hides both
// items, and the grant goes out with an empty initial list.
const trelk::gameconfig::InitPlayerConfig* NewPlayerConfig(const trelk::gameconfig::GameConfigHandler* handler) {
  if (handler == nullptr || handler->config == nullptr || !handler->config->root) return nullptr;
  return handler->config->root->newPlayerConfig.get();
}

}  // namespace

// ---- ChooseFirstHeroElement ---------------------------------------------------

void ChooseFirstHeroElement::InitDependencies(GlobalContext& context) {
  SelectableScrollItem::InitDependencies(context);
  localisation_ = context.localisationRepository.get();
  if (heroDisplay != nullptr) heroDisplay->InitDependencies(context);
}

void ChooseFirstHeroElement::Init(const std::string& heroTemplateId, Callback callback) {
  // The callback is moved into the base here, so it must not be used further down.
  SelectableScrollItem::Init(heroTemplateId, std::move(callback));
  if (heroDisplay != nullptr) heroDisplay->ShowHero(heroTemplateId, false);
  if (platform::ui::Label* name = heroNameText.Get(); name != nullptr && localisation_ != nullptr) {
    name->SetText(localisation_->GetHeroName(heroTemplateId));
  }
}

// ---- ChooseFirstHeroPopup -----------------------------------------------------

void ChooseFirstHeroPopup::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  uiHelper = context.uiHelper.get();
  localisation = context.localisationRepository.get();
  gameConfigHandler = context.gameConfigHandler.get();
  for (ChooseFirstHeroElement* item : {hero1Display.Get(), hero2Display.Get()}) {
    if (item != nullptr) item->InitDependencies(context);
  }
}

void ChooseFirstHeroPopup::Init(std::function<void()> callback) {
  if (localisation != nullptr) {
    if (platform::ui::Button* confirm = confirmButton.Get()) {
      UIHelper::SetControlLabel(&confirm->Object(), std::string(UILabelConstants::Confirm_ChooseFirstHeroPopup),
                                *localisation);
    }
    const std::pair<platform::ui::Label*, std::string_view> texts[] = {
        {orText.Get(), UILabelConstants::Or_ChooseFirstHeroPopup},
        {explanationText.Get(), UILabelConstants::Explanation_ChooseFirstHeroPopup},
        {titleText.Get(), UILabelConstants::Title_ChooseFirstHeroPopup}};
    for (const auto& [label, key] : texts) {
      if (label != nullptr) label->SetText(localisation->GetTranslation(key));
    }
  }

  // Only the first two are offered, whatever else the list holds.
  const trelk::gameconfig::InitPlayerConfig* newPlayer = NewPlayerConfig(gameConfigHandler);
  // The listeners can outlive the popup, so they hold a weak reference and do nothing once it is
  // gone.
  const WeakRef<ChooseFirstHeroPopup> self(this);
  const auto onTapped = [self](const std::string& id) {
    if (ChooseFirstHeroPopup* popup = self.Get()) popup->SetSelectedHero(id);
  };
  ChooseFirstHeroElement* items[] = {hero1Display.Get(), hero2Display.Get()};
  for (size_t i = 0; i < 2; ++i) {
    if (items[i] == nullptr) continue;
    // With one choosable hero, index 0 passes (0 < 1) and index 1 fails (1 < 1), so the second
    // item is hidden.
    const bool listed = newPlayer != nullptr && i < newPlayer->choosableHeroes.size();
    // A missing entry leaves its place empty rather than offering a blank.
    items[i]->Object().SetActive(listed);
    if (listed) items[i]->Init(newPlayer->choosableHeroes[i], onTapped);
  }

  if (platform::ui::Button* confirm = confirmButton.Get()) {
    // Cleared first so that another Init on the same popup does not leave two confirm listeners.
    confirm->onClick.RemoveAllListeners();
    confirm->onClick.AddListener([self] {
      if (ChooseFirstHeroPopup* popup = self.Get()) popup->SendChosenHeroAuditChange();
    });
  }
  if (callback) AddCloseAction(std::move(callback));

  // The tutorial frame's close button closes nothing; shown, it would be a
  // dead control.
  for (platform::engine::GameObject* o = Object().Parent(); o != nullptr; o = o->Parent()) {
    if (auto* frame = o->GetComponent<PopUpDialog>()) {
      if (platform::ui::Button* close = frame->closeButton.Get()) close->Object().SetActive(false);
      // Stops at the nearest enclosing dialog, even if it has no close button; outer frames stay
      // untouched.
      break;
    }
  }

  // Each Init starts with no choice, so confirming stays disabled until a hero is tapped.
  selectedHeroTemplateId_.reset();
  confirmed_ = false;
  if (platform::ui::Button* confirm = confirmButton.Get()) confirm->SetInteractable(false);
  for (ChooseFirstHeroElement* item : items) {
    if (item != nullptr) item->SetSelected(false);
  }
}

void ChooseFirstHeroPopup::SetSelectedHero(const std::string& id) {
  // After confirmation the choice is frozen, so later taps cannot make the display differ from
  // what was granted.
  if (confirmed_) return;
  selectedHeroTemplateId_ = id;
  ChooseFirstHeroElement* first = hero1Display.Get();
  ChooseFirstHeroElement* second = hero2Display.Get();
  // A hidden item was given no id by the last Init, so one left from earlier must not count as a
  // match.
  const bool isFirst = first != nullptr && first->Object().ActiveSelf() && first->id() == id;
  const bool isSecond = second != nullptr && second->Object().ActiveSelf() && second->id() == id;
  // An id that matches neither visible item is still stored, but leaves the button disabled.
  if (platform::ui::Button* confirm = confirmButton.Get()) confirm->SetInteractable(isFirst || isSecond);
  if (first != nullptr) {
    first->SetSelected(isFirst);
    // Choosing one hero marks the other as not unlocked; tapping the other reverses both.
    first->SetUnlocked(!isSecond);
  }
  if (second != nullptr) {
    second->SetSelected(isSecond);
    second->SetUnlocked(!isFirst);
  }
}

void ChooseFirstHeroPopup::SendChosenHeroAuditChange() {
  // The closing frame still shows the button for a moment: one grant only.
  if (confirmed_ || !selectedHeroTemplateId_ || globalContext == nullptr) return;
  const trelk::gameconfig::InitPlayerConfig* newPlayer = NewPlayerConfig(gameConfigHandler);
  // Set before the grant and Close, so a click arriving during either is turned away by the check
  // above.
  confirmed_ = true;
  if (platform::ui::Button* confirm = confirmButton.Get()) confirm->SetInteractable(false);
  SendChosenHeroAuditChange(*globalContext, *selectedHeroTemplateId_,
                            newPlayer != nullptr ? newPlayer->initHeroes : std::vector<std::string>{});
  // Closing comes last, so the grant has been handed over before the close actions run.
  Close();
}

// Delegates to the free function of the same name and supplies only the way a change is queued.
void ChooseFirstHeroPopup::SendChosenHeroAuditChange(GlobalContext& context, const std::string& heroTemplateId,
                                                     const std::vector<std::string>& initHeroes) {
  // The login's direct grant follows the same rule.
  ::SendChosenHeroAuditChange(context, heroTemplateId, initHeroes,
                              [&context](std::shared_ptr<net::rpc::IAuditChange> change) {
                                // The context is captured by reference, so this callback must not
                                // be kept beyond its lifetime.
                                context.QueueAuditChange(std::move(change));
                              });
}

void ChooseFirstHeroPopup::UnlockNewHeroes(const trelk::gameconfig::GameConfigHandler& handler,
                                           UserProfile& localPlayer, const std::string& heroTemplateId) {
  // Both are dereferenced below; without a player or a configuration nothing is unlocked.
  if (!localPlayer.player || handler.config == nullptr) return;
  UnlockNewHero(handler.config.get(), *localPlayer.player, heroTemplateId);
}
