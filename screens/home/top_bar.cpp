/*
 * Fills the home bar with currency elements, keeps them at the local player's totals and plays
 * count-ups and fly-ins. InitPanel comes first: it fetches the player, configuration and root
 * dialog the other methods use, builds the elements and hooks the buttons. Update then polls the
 * totals each frame, but holds back while an animation routine runs. The fly-in routine hands over
 * to the count-up routine, and both wait for Start to set initialized_. The boostable display at
 * the end polls in the same way, for the boost instead of the amount.
 */
#include "screens/home/top_bar.h"

#include <utility>

#include "gameconfig/game_config.h"
#include "shell/global_context.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/settings_popup.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_helper.h"
#include "shell/services/localisation.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/media/sound_effects.h"

namespace engine = platform::engine;
namespace ui = platform::ui;
using trelk::gameconfig::CurrencyHelper;
using trelk::gameconfig::CurrencyType;

namespace {

// Follows the links from player to settings and gives null at the first one missing. The result
// points into the player's data and is not owned by the caller.
const trelk::game::model::PlayerSettingsTO* SettingsIn(const UserProfile* player) {
  if (player == nullptr || player->player.get() == nullptr) return nullptr;
  const auto* info = player->player->additionalInfo.get();
  return info != nullptr ? info->settings.get() : nullptr;
}

// The template belongs to the installed configuration, so look it up again after a co_await
// instead of keeping the pointer.
const trelk::gameconfig::CurrencyTemplate* CurrencyTemplateOf(trelk::gameconfig::GameConfigHandler* handler,
                                                              CurrencyType type) {
  if (handler == nullptr || handler->config == nullptr) return nullptr;
  return handler->config->currencies.Find(CurrencyHelper::CurrencyTemplateId(type, std::nullopt));
}

}  // namespace

// ---------------------------------------------------------------- TopBarElement

void TopBarElement::InitDependencies(GlobalContext& globalContext) {
  globalContext_ = &globalContext;
  // Both the home dialog and the player may be absent here; without a player the counter gets an
  // empty settings source.
  if (CurrencyAnimator* counter = currencyAnimator.Get()) {
    RootUI* root = globalContext.GetRootUI();
    UIDialog* home = root != nullptr ? root->FindDialog(AbstractMainDialog::kDialogId) : nullptr;
    UserProfile* player = globalContext.GetLocalPlayerOrNull();
    counter->InitSounds(globalContext.audioService.get(),
                        player != nullptr ? SettingsOf(*player) : PlayerSettingsSource{}, home);
  }
  if (CurrencyDisplay* display = currencyDisplay.Get()) display->InitDependencies(globalContext);
}

// Draws without comparing, so a first amount of 0 is shown too. It also sets the type that later
// UpdateAmount calls draw with.
void TopBarElement::Init(const trelk::gameconfig::CurrencyTemplate& currency, int32_t amount) {
  currencyAmount_ = amount;
  currencyType_ = currency.currencyType;
  if (CurrencyDisplay* display = currencyDisplay.Get()) display->ShowCurrency(currencyType_, amount);
}

void TopBarElement::UpdateAmount(int32_t amount) {
  // The panel calls this every frame: with 250 shown, another 250 ends here and only a different
  // amount, say 300, is drawn.
  if (amount == currencyAmount_) return;
  if (CurrencyDisplay* display = currencyDisplay.Get()) display->ShowCurrency(currencyType_, amount);
  currencyAmount_ = amount;
}

ui::RectTransform* TopBarElement::currencyIconTransform() const {
  CurrencyDisplay* display = currencyDisplay.Get();
  return display != nullptr ? display->iconTransform() : nullptr;
}

std::string TopBarElement::AmountText() const {
  CurrencyDisplay* display = currencyDisplay.Get();
  ui::Label* text = display != nullptr ? display->amountText.Get() : nullptr;
  return text != nullptr ? text->PlainText() : "";
}

// ---------------------------------------------------------------- TopBarPanel

void TopBarPanel::InitPanel() {
  // Borrowed pointers, fetched again only when InitPanel runs. The player may be null, in which
  // case the totals below are 0.
  localPlayer = globalContext->GetLocalPlayerOrNull();
  gameConfigHandler = globalContext->gameConfigHandler.get();
  rootUI = globalContext->GetRootUI();
  for (const auto& ref : dialogOpeners) {
    if (DialogOpener* opener = ref.Get()) opener->InitDependencies(*globalContext);
  }
  // Also hides the catcher, so a lock left from an earlier initialisation does not outlast this
  // one.
  setInteractable(true);
  // It only opens the community's page: where the device opens no address
  // it would do nothing.
  if (ui::Button* b = facebookButton.Get()) b->Object().SetActive(globalContext->Device().CanOpenUrl());
  if (const ClientLocalisationRepository* texts = globalContext->localisationRepository.get()) {
    const std::pair<ui::Button*, const char*> captions[] = {{shopPanelButton.Get(), "Shop_enum"},
                                                           {facebookButton.Get(), "Community_Settings"},
                                                           {settingsButton.Get(), "Title_Settings"}};
    for (const auto& [button, key] : captions) {
      if (button != nullptr) UIHelper::SetControlLabel(&button->Object(), key, *texts);
    }
  }
  premium = TotalOf(CurrencyType::Premium);
  coins = TotalOf(CurrencyType::Coins);
  // Premium first: the layout shows them in this order.
  AddElement(CurrencyType::Premium, premium);
  AddElement(CurrencyType::Coins, coins);

  // InitPanel may run again on the same buttons. Without removing the earlier listeners, one press
  // would run its action twice.
  for (Listening& l : listening_) {
    if (ui::Button* b = l.button.Get()) b->onClick.RemoveListener(l.id);
  }
  listening_.clear();
  // The listeners hold the bar weakly, so a press that comes after the bar is gone does nothing.
  engine::WeakRef<TopBarPanel> self(this);
  Listen(nonInteractableButton.Get(), [self] {
    if (TopBarPanel* bar = self.Get()) bar->OnNonInteractableClick();
  });
  Listen(shopPanelButton.Get(), [self] {
    if (TopBarPanel* bar = self.Get()) bar->OnTopBarButtonClicked();
  });
  Listen(settingsButton.Get(), [self] {
    if (TopBarPanel* bar = self.Get()) bar->OnSettingsButtonClicked();
  });
  Listen(facebookButton.Get(), [self] {
    if (TopBarPanel* bar = self.Get()) bar->OnFacebookButtonClicked();
  });
}

// Keeps the id with its button, as RemoveListener needs both. A null button is skipped, so a
// template may leave one out.
void TopBarPanel::Listen(ui::Button* button, std::function<void()> action) {
  if (button == nullptr) return;
  listening_.push_back({button, button->onClick.AddListener(std::move(action))});
}

void TopBarPanel::OnDestroy() {
  for (Listening& l : listening_) {
    if (ui::Button* b = l.button.Get()) b->onClick.RemoveListener(l.id);
  }
  listening_.clear();
}

int32_t TopBarPanel::TotalOf(CurrencyType type) const {
  if (localPlayer == nullptr || localPlayer->player.get() == nullptr || localPlayer->player->coreInfo.get() == nullptr) {
    return 0;
  }
  return globalContext->playerCoreService.GetTotalAvailableCurrencyAmount(*localPlayer->player->coreInfo, type,
                                                                          std::nullopt);
}

// Builds the new element completely before dropping the old one of that type, so a template that
// fails to load leaves the old element in place.
void TopBarPanel::AddElement(CurrencyType type, int32_t amount) {
  const trelk::gameconfig::CurrencyTemplate* currency = CurrencyTemplateOf(gameConfigHandler, type);
  // Without its template an element would show an empty slot.
  if (currency == nullptr) return;
  TemplatePool* pool = globalContext->templatePool.get();
  TemplateRef t = pool != nullptr ? pool->LoadTemplate(TopBarElement::kTemplatePath) : nullptr;
  ui::RectTransform* parent = currencyLayoutParent.Get();
  if (t == nullptr) return;
  engine::GameObject& o = t->Instantiate(parent != nullptr ? &parent->Object() : &Object());
  TopBarElement* element = o.GetComponent<TopBarElement>();
  // The object already hangs in the layout; without the component nothing would ever update it, so
  // it goes again.
  if (element == nullptr) {
    o.Destroy();
    return;
  }
  if (auto it = elements.find(type); it != elements.end()) {
    if (TopBarElement* old = it->second.Get()) old->Object().Destroy();
  }
  // Dependencies come before Init, because Init draws at once and a boostable display skips its
  // marker while it has no context.
  element->InitDependencies(*globalContext);
  element->Init(*currency, amount);
  elements[type] = element;
}

// The map holds weak references, so an entry whose element was destroyed gives null as well.
TopBarElement* TopBarPanel::GetElement(CurrencyType type) const {
  auto it = elements.find(type);
  return it == elements.end() ? nullptr : it->second.Get();
}

void TopBarPanel::UpdateElement(CurrencyType type, int32_t amount) {
  if (TopBarElement* element = GetElement(type)) element->UpdateAmount(amount);
}

void TopBarPanel::Start() {
  ui::RectTransform* layout = currencyLayoutParent.Get();
  // Gives the animated parent the same anchors as the currency layout, so both are placed against
  // the same part of their parents.
  if (ui::RectTransform* animated = animatedCurrencyParent.Get(); animated != nullptr && layout != nullptr) {
    animated->SetAnchors(layout->AnchorMin(), layout->AnchorMax());
  }
  // Releases the routines that wait for it. It is set even when a transform is missing, as they
  // would otherwise wait forever.
  initialized_ = true;
}

void TopBarPanel::Update() {
  // A count from 100 to 150 may run when the player's total is already 150; polling now would put
  // 150 on the element before the count gets there.
  if (IsAnimating()) return;
  // Without a player the last amounts stay, where TotalOf would turn them into 0.
  if (localPlayer == nullptr || localPlayer->player.get() == nullptr) return;
  coins = TotalOf(CurrencyType::Coins);
  premium = TotalOf(CurrencyType::Premium);
  UpdateElement(CurrencyType::Coins, coins);
  UpdateElement(CurrencyType::Premium, premium);
}

void TopBarPanel::setInteractable(bool value) {
  m_Interactable = value;
  // The catcher lies over the bar exactly while it is locked.
  if (ui::Button* catcher = nonInteractableButton.Get()) catcher->Object().SetActive(!value);
}

void TopBarPanel::AddNonInteractableClickListener(std::function<void()> action) {
  // An empty std::function throws when called, so none gets into the list.
  if (action) nonInteractableClickActions.push_back(std::move(action));
}

void TopBarPanel::OnNonInteractableClick() {
  // A copy: an action may register or clear actions.
  const std::vector<std::function<void()>> actions = nonInteractableClickActions;
  for (const auto& action : actions) action();
}

void TopBarPanel::OnTopBarButtonClicked() {
  // The catcher stops presses, but this method is public and can be called directly, so the lock
  // is checked here too. The settings and social-page handlers do the same.
  if (!m_Interactable) {
    OnNonInteractableClick();
    return;
  }
  if (mainDialog != nullptr) mainDialog->ToPanel(PanelType::Shop);
}

void TopBarPanel::OnSettingsButtonClicked(std::function<void()> onClose) {
  if (!m_Interactable) {
    OnNonInteractableClick();
    return;
  }
  if (rootUI == nullptr) return;
  // onClose travels inside the callback and is attached after Init. When the popup is null,
  // nothing is attached and onClose does not run.
  rootUI->ShowPopup<SettingsPopup>(kSettingsPopupPath, [onClose = std::move(onClose)](SettingsPopup* popup) {
    if (popup == nullptr) return;
    popup->Init();
    if (onClose) popup->AddCloseAction(onClose);
  });
}

void TopBarPanel::OnFacebookButtonClicked() {
  if (!m_Interactable) {
    OnNonInteractableClick();
    return;
  }
  globalContext->Device().OpenUrl(kSocialPageUrl);
}

// One count-up routine runs at a time. A currency that was only in the stopped change is brought
// to its total by Update once nothing is animating.
void TopBarPanel::ShowCurrencyChange(std::vector<CurrencyChange> changes) {
  if (currencyChangeRoutine.IsRunning()) StopTask(currencyChangeRoutine);
  currencyChangeRoutine = StartTask(ShowCurrencyChange_Routine(std::move(changes)));
}

// Waits on the shared handle, not on its own change: if another change replaces this one, the wait
// lasts until that one ends. It also ends when the bar is destroyed.
engine::Task<> TopBarPanel::ShowCurrencyChangeAndWait(std::vector<CurrencyChange> changes) {
  ShowCurrencyChange(std::move(changes));
  engine::WeakRef<TopBarPanel> self(this);
  // Made before the co_await: a capture with a destructor inside a
  // co_await expression is destroyed twice by some compilers.
  engine::Wait wait = engine::WaitWhile([self] {
    TopBarPanel* bar = self.Get();
    return bar != nullptr && bar->currencyChangeRoutine.IsRunning();
  });
  co_await wait;
}

engine::Task<> TopBarPanel::ShowCurrencyChange_Routine(std::vector<CurrencyChange> changes) {
  co_await engine::WaitUntil([this] { return initialized_; });
  // All starting values go up before the first count. With Coins 100 to 150 and Premium 5 to 8,
  // Premium stands at 5 while Coins counts, then takes its turn.
  for (const CurrencyChange& change : changes) UpdateElement(change.currencyType, change.previousValue);
  for (const CurrencyChange& change : changes) {
    const trelk::gameconfig::CurrencyTemplate* currency = CurrencyTemplateOf(gameConfigHandler, change.currencyType);
    TopBarElement* element = currency != nullptr ? GetElement(currency->currencyType) : nullptr;
    if (element == nullptr) continue;
    if (CurrencyAnimator* counter = element->currencyAnimator.Get()) {
      co_await counter->AnimateAndWait(change.previousValue, change.newValue);
    }
    // A configuration installed during the count freed the template read before it.
    currency = CurrencyTemplateOf(gameConfigHandler, change.currencyType);
    // The element is looked up again too, since InitPanel may have replaced it during the count.
    // UpdateAmount then records the new value; without a counter, this call alone shows it.
    TopBarElement* still = currency != nullptr ? GetElement(currency->currencyType) : nullptr;
    if (still != nullptr) still->UpdateAmount(change.newValue);
  }
  // With the handle empty, Update polls again and callers waiting on it go on.
  currencyChangeRoutine = {};
}

// Returns once the pieces have landed and the count-up has been started; it does not wait for the
// count-up to finish. The source is a weak reference because it may vanish before the routine gets
// to use it.
engine::Task<> TopBarPanel::AnimateCurrencyPieces(engine::WeakRef<ui::RectTransform> source, CurrencyChange change) {
  if (currencyParticleRoutine.IsRunning()) StopTask(currencyParticleRoutine);
  currencyParticleRoutine = StartTask(AnimateCurrencyPieces_Routine(source, change));
  engine::WeakRef<TopBarPanel> self(this);
  // Made before the co_await: a capture with a destructor inside a
  // co_await expression is destroyed twice by some compilers.
  engine::Wait wait = engine::WaitWhile([self] {
    TopBarPanel* bar = self.Get();
    return bar != nullptr && bar->currencyParticleRoutine.IsRunning();
  });
  co_await wait;
}

engine::Task<> TopBarPanel::AnimateCurrencyPieces_Routine(engine::WeakRef<ui::RectTransform> source,
                                                          CurrencyChange change) {
  co_await engine::WaitUntil([this] { return initialized_; });
  TopBarElement* element = GetElement(change.currencyType);
  ParticleCurrencyAnimator* particles = rootUI != nullptr ? rootUI->particleAnimator() : nullptr;
  if (element != nullptr) {
    // Puts the old amount back, so the gain appears only when the pieces arrive.
    element->UpdateAmount(change.previousValue);
    ui::RectTransform* icon = element->currencyIconTransform();
    // Stays 0 when there is no particle animator, icon or source; the count-up then follows
    // without a flight.
    float wait = 0;
    if (particles != nullptr && icon != nullptr && source.Get() != nullptr) {
      particles->AddCurrency(*source.Get(), *icon, change);
      if (globalContext->audioService != nullptr) {
        particles->PlayCurrencySound(*globalContext->audioService, SettingsIn(localPlayer));
      }
      wait = particles->timeToReachDestination();
    }
    co_await engine::WaitSeconds(wait);
    // Started before the particle handle is cleared, so IsAnimating stays true across the handover
    // and Update cannot write the total in between.
    ShowCurrencyChange({change});
  }
  currencyParticleRoutine = {};
}

// ---------------------------------------------------------------- BoostableCurrencyDisplay

void BoostableCurrencyDisplay::InitDependencies(GlobalContext& globalContext) {
  CurrencyDisplay::InitDependencies(globalContext);
  globalContext_ = &globalContext;
  localPlayer_ = globalContext.GetLocalPlayerOrNull();
}

// False until both context and template are known. The boost is judged by the context's
// serverTime.
bool BoostableCurrencyDisplay::IsBoostedNow() const {
  if (globalContext_ == nullptr || !currencyTemplate) return false;
  const auto* info = localPlayer_ != nullptr && localPlayer_->player.get() != nullptr
                         ? localPlayer_->player->additionalInfo.get()
                         : nullptr;
  return info != nullptr && globalContext_->playerCoreService.IsCurrencyBoosted(*info, currencyTemplate->currencyType,
                                                                                globalContext_->serverTime);
}

void BoostableCurrencyDisplay::ShowCurrency(const trelk::game::model::Currency& currency) {
  CurrencyDisplay::ShowCurrency(currency);
  // Kept even if the next line returns: once context and template are there, Update can draw a
  // boost from it.
  shown_ = currency;
  if (globalContext_ == nullptr || !currencyTemplate) return;
  const CurrencyType type = currencyTemplate->currencyType;
  shownBoosted_ = IsBoostedNow();
  ui::Image* image = currencyImage.Get();
  if (shownBoosted_) {
    // Disables the image component, not its object: the marker is created under that object and
    // needs it active to be seen.
    if (image != nullptr) image->SetEnabled(false);
    // A marker that is still alive is reused, so a new amount during a boost does not add a second
    // one.
    if (currencyBoostObject_.Get() == nullptr && globalContext_->templatePool != nullptr) {
      const std::string path = std::string(kMarkerPathPrefix) + std::string(trelk::gameconfig::CurrencyTypeName(type));
      if (TemplateRef t = globalContext_->templatePool->LoadTemplate(path)) {
        engine::GameObject* parent = image != nullptr ? &image->Object() : &Object();
        currencyBoostObject_ = &t->Instantiate(parent);
      }
    }
  } else {
    if (image != nullptr) image->SetEnabled(true);
    if (engine::GameObject* marker = currencyBoostObject_.Get()) marker->Destroy();
    // Emptied so that the next boost creates a new marker, whenever the destroyed object actually
    // disappears.
    currencyBoostObject_ = {};
  }
}

void BoostableCurrencyDisplay::Update() {
  // Redraws only when the boost starts or ends, and not before a first currency has been shown.
  if (shown_ && IsBoostedNow() != shownBoosted_) ShowCurrency(*shown_);
}
