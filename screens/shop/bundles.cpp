/*
 * Fills the shop's bundle offers and currency boosts and takes a bundle purchase from the tap to
 * the gacha draw. A bundle item finds its product in the game config by the offer's iapId, counts
 * its time down in a task and, on a tap, claims the purchaser's listener slot before it buys. The
 * result returns through that slot, and a completed one has its gacha drawn before the owner's
 * callback runs; the bundle dialog wraps one item and closes on either of its callbacks. A boost
 * item works out its look from the player's running boosts on each UpdateDisplay, which its
 * countdown calls again at the end. InitDependencies has to run before Init on these classes, as
 * Init works with the services it stores.
 */
#include "screens/shop/bundles.h"

#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "player/player_services.h"
#include "player/player_state.h"
#include "screens/home/map_stand_ins.h"
#include "screens/shop/shop_texts.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/transitions.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/time_format.h"
#include "ui/widgets/bars/number_animation.h"

namespace engine = platform::engine;
namespace ui = platform::ui;

namespace {

// Without a repository the key itself becomes the text, so a label shows its key instead of
// staying blank.
std::string Translate(const ClientLocalisationRepository* texts, const char* key) {
  return texts != nullptr ? texts->GetTranslation(key) : std::string(key);
}

}  // namespace

// ---------------------------------------------------------------- currencies

void OfferCurrencyDisplay::InitDependencies(GlobalContext& context) {
  uiHelper = context.uiHelper.get();
  globalContext = &context;
  if (CurrencyDisplay* display = currencyDisplay.Get()) display->InitDependencies(context);
}

// The nested display draws the currency first; the offer's own picture is then set from the offer
// sheet. If the config, the helper or the currency's template can't be found, the picture keeps
// the sprite it had.
void OfferCurrencyDisplay::ShowCurrency(const trelk::game::model::Currency& currency) {
  if (CurrencyDisplay* display = currencyDisplay.Get()) display->ShowCurrency(currency);
  ui::Image* image = offerCurrencyimage.Get();
  const trelk::gameconfig::GameConfig* gameConfig = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  if (image == nullptr || gameConfig == nullptr || uiHelper == nullptr) return;
  const auto* kind = gameConfig->currencies.Find(currency.currencyTemplateId.value_or(""));
  if (kind == nullptr) return;
  uiHelper->SetSpriteImage(kOfferSheet, kOfferSpritePrefix + kind->icon.value_or(""), image);
}

// ---------------------------------------------------------------- bundles

void ShopBundleItem::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localisationRepository = context.localisationRepository.get();
  rootUI = context.GetRootUI();
  clockTime = &context.serverTime;
  // Looked up once, here. If the home dialog isn't found there is no purchaser either: a tap on
  // the purchase button then does nothing and the price stays the fallback one.
  mainDialog = rootUI != nullptr ? dynamic_cast<MainDialog*>(rootUI->FindDialog(MainDialog::kDialogId)) : nullptr;
  if (GachaDisplay* display = gachaDisplay.Get()) display->InitDependencies(context);
  // Taken at set-up and not only on a tap, so a result that arrives without a tap on this item
  // still finds a handler.
  ListenToPurchaser();
}

void ShopBundleItem::ListenToPurchaser() {
  Purchaser* purchaser = mainDialog != nullptr ? mainDialog->purchaser() : nullptr;
  if (purchaser == nullptr) return;
  engine::WeakRef<ShopBundleItem> self(this);
  // The purchaser has one slot; whatever item holds it, a confirmed bundle
  // has its gacha drawn (see OnBundleProductPurchased). The purchaser lives
  // for the run; the gacha purchaser goes with its home screen.
  engine::WeakRef<MainDialog> home(mainDialog);
  // Assigning replaces the listener of whichever item held the slot before. The closure can
  // outlive both the item and the home screen, so it holds them weakly and looks them up when the
  // result comes.
  purchaser->purchaseBundleSuccessListerner = [self, home](const std::string& productId,
                                                           const std::optional<std::string>& gachaId,
                                                           PurchaseProcessingResult result) {
    if (ShopBundleItem* item = self.Get()) {
      item->OnBundleProductPurchased(productId, gachaId, result);
      return;
    }
    // With the item gone there is no button to turn back on and no owner to tell, so only a
    // completed purchase still needs work: its draw.
    if (result != PurchaseProcessingResult::Complete) return;
    MainDialog* dialog = home.Get();
    GachaPurchaser* gachas = dialog != nullptr ? dialog->gachaPurchaser() : nullptr;
    // Not drawn: the offer stays Purchased and the home screen offers it again.
    if (gachas == nullptr || !gachaId || !gachas->BuyGacha(*gachaId, productId)) {
      common::MWLogger::Warn("bundle gacha not drawn:", productId);
    }
  };
}

// Empties the row for the next offer. The currency widgets are tracked in a list, but the plus
// signs are not: every child of the sign layout is removed, so nothing else may be kept under it.
void ShopBundleItem::ClearCurrencies() {
  for (auto& widget : currencyWidgets) {
    if (OfferCurrencyDisplay* w = widget.Get()) {
      w->Object().SetParent(nullptr);
      w->Object().Destroy();
    }
  }
  currencyWidgets.clear();
  if (ui::HorizontalOrVerticalLayoutGroup* plus = plusSignLayout.Get()) {
    engine::GameObject& signs = plus->Object();
    // The loop runs on ChildCount, so each sign is detached before it is destroyed: that lowers
    // the count whether or not Destroy takes effect at once.
    while (signs.ChildCount() > 0) {
      engine::GameObject* sign = signs.Child(signs.ChildCount() - 1);
      sign->SetParent(nullptr);
      sign->Destroy();
    }
  }
}

// Can be called again to show another offer, so it first resets what the last one left. The lookup
// then goes from the offer's iapId to the bundle product and from its gachaId to the gacha; if
// either is missing the item is not filled in.
void ShopBundleItem::Init(const trelk::game::model::BundleInfoTO& bundleInfo, OfferAction purchaseComplete,
                          OfferAction timeExpired) {
  bundleInfoTO = bundleInfo;
  onPurchaseComplete = std::move(purchaseComplete);
  onTimeExpired = std::move(timeExpired);
  // Stays empty when a lookup below fails, which makes UpdatePrice return at once. It is set only
  // when both the product and its gacha were found.
  bundleProduct.reset();
  // The flag belongs to the previous offer; left on, it would keep that offer's store price on the
  // label.
  hasChangedToLocalPrice = false;
  ClearCurrencies();
  const trelk::gameconfig::GameConfig* gameConfig = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  if (gameConfig == nullptr) return;
  const auto* product = gameConfig->bundles.Find(bundleInfo.iapId.value_or(""));
  if (product == nullptr) return;
  const trelk::gameconfig::GatchaTemplate* gacha = gameConfig->availableGatchas.Find(product->gachaId.value_or(""));
  if (gacha == nullptr) return;
  bundleProduct = *product;

  if (ui::Label* figure = valueFigureText.Get()) figure->SetText(trelk::shop::ValueFigureText(product->valueFigure));
  if (ui::Label* label = valueFigureLabel.Get()) {
    label->SetText(Translate(localisationRepository, "ValueLabel_BundlePurchaseDialog"));
  }
  if (engine::GameObject* figureObject = valueFigureObject.Get()) {
    figureObject->SetActive(trelk::shop::ShowsValueFigure(product->valueFigure));
  }

  // Stopped before the new countdown starts, or the previous offer's end time would fire
  // onTimeExpired for this one.
  remainingTimeRoutine.Stop();
  remainingTimeRoutine = StartTask(RemainingTime(bundleInfo.availableUntilTime));

  if (ui::Button* b = purchaseButton.Get()) {
    // Init may run more than once on an item; without this the listeners would add up and one tap
    // would start several purchases.
    b->onClick.RemoveAllListeners();
    engine::WeakRef<ShopBundleItem> self(this);
    b->onClick.AddListener([self] {
      if (ShopBundleItem* item = self.Get()) item->OnPurchaseClicked();
    });
  }
  if (ui::Label* label = purchaseButtonText.Get()) {
    label->SetText(Translate(localisationRepository, "Purchase_BundlePurchaseDialog"));
  }
  if (ui::Label* name = bundleNameText.Get(); name != nullptr && localisationRepository != nullptr) {
    std::string text = localisationRepository->GetProductName(product->name.value_or(""));
    // A product without a name text shows an empty label, not the repository's INVALID marker.
    if (text == ClientLocalisationRepository::INVALID) text.clear();
    name->SetText(std::move(text));
  }
  if (GachaDisplay* display = gachaDisplay.Get()) display->ShowGacha(*gacha);

  ui::RectTransform* parent = bundleCurrencyParent.Get();
  TemplatePool* pool = globalContext != nullptr ? globalContext->templatePool.get() : nullptr;
  TemplateRef widgetTemplate = pool != nullptr ? pool->LoadTemplate(offerCurrencyTemplate) : nullptr;
  // A loaded template implies a pool, and a pool implies globalContext, so the dereference in the
  // loop needs no check of its own.
  if (parent != nullptr && widgetTemplate != nullptr) {
    for (const trelk::game::model::Currency& currency : product->currencies) {
      auto* widget = widgetTemplate->Instantiate(&parent->Object()).GetComponent<OfferCurrencyDisplay>();
      if (widget == nullptr) continue;
      // Has to come before ShowCurrency, which reads the config and the sprite helper through the
      // fields set here.
      widget->InitDependencies(*globalContext);
      widget->ShowCurrency(currency);
      currencyWidgets.emplace_back(widget);
    }
  }
  // ClearCurrencies ran above, so the list holds this offer's widgets only and the front one was
  // just created.
  if (!currencyWidgets.empty() && plusSignLayout.Get() != nullptr) {
    StartTask(PlaceAddSigns(currencyWidgets.front().Get()->Object().GetComponent<ui::RectTransform>(),
                            currencyWidgets.size()));
  }
  UpdatePrice();
}

// Adds one sign per currency widget, so three currencies give three signs, and spaces them by the
// size of the first widget, which stands for all of them. It takes that widget weakly because
// another Init may clear the row during the wait.
engine::Task<> ShopBundleItem::PlaceAddSigns(engine::WeakRef<ui::RectTransform> firstWidget, size_t count) {
  ui::RectTransform* parent = bundleCurrencyParent.Get();
  auto* group = parent != nullptr ? parent->Object().GetComponent<ui::HorizontalOrVerticalLayoutGroup>() : nullptr;
  ui::HorizontalOrVerticalLayoutGroup* plus = plusSignLayout.Get();
  if (plus == nullptr || !plus->Object().ActiveInHierarchy() || group == nullptr) co_return;
  // The widgets have their size once a frame has laid them out.
  co_await engine::NextFrame();
  // Everything is looked up again, since the layouts and the widget may have gone during the
  // frame. A first widget that is gone ends the task before it adds any signs.
  plus = plusSignLayout.Get();
  group = bundleCurrencyParent.Get() != nullptr
              ? bundleCurrencyParent.Get()->Object().GetComponent<ui::HorizontalOrVerticalLayoutGroup>()
              : nullptr;
  ui::RectTransform* first = firstWidget.Get();
  TemplatePool* pool = globalContext != nullptr ? globalContext->templatePool.get() : nullptr;
  TemplateRef sign = pool != nullptr ? pool->LoadTemplate(plusSignTemplate) : nullptr;
  if (plus == nullptr || group == nullptr || first == nullptr || sign == nullptr) co_return;
  for (size_t i = 0; i < count; ++i) sign->Instantiate(&plus->Object());
  const bool horizontal = dynamic_cast<ui::HorizontalLayoutGroup*>(group) != nullptr;
  // The gap is one widget plus the row's own spacing, along the direction of the row: widgets 120
  // wide with a spacing of 10 give 130. A group that isn't horizontal uses the height instead.
  plus->SetSpacing((horizontal ? first->Size().x : first->Size().y) + group->Spacing());
  plus->Object().SetAsLastSibling();
}

// Rewrites the time text and sleeps until the next change, for a length chosen from the time left.
// Without a clock the remaining time counts as 0, so the offer is treated as expired.
engine::Task<> ShopBundleItem::RemainingTime(int64_t endTimeMs) {
  for (;;) {
    const int64_t remaining = clockTime != nullptr ? MillisUntil(endTimeMs, clockTime->GetCurrentTimeLongMs()) : 0;
    if (remaining <= 0) {
      // Let go before the callback: an owner that calls Init from it starts a new countdown, and
      // clearing the handle afterwards would drop that one.
      remainingTimeRoutine = {};
      if (ui::Label* text = remainingTimeText.Get()) text->SetText("");
      if (onTimeExpired) onTimeExpired(bundleInfoTO.iapId.value_or(""));
      co_return;
    }
    if (ui::Label* text = remainingTimeText.Get(); text != nullptr && localisationRepository != nullptr) {
      text->SetText(TimeFormatHelper::FormatTimeSpanText(TimeSpan::FromMilliseconds(remaining),
                                                         *localisationRepository, true, true));
    }
    co_await engine::WaitSeconds(trelk::shop::BundleCountdownWaitSeconds(remaining));
  }
}

// Prefers the store's localized price and falls back to one made from usdPrice. Only the store's
// price sets the flag, so while the store isn't ready or has no price for the product, each
// further call asks again; once it is set, calls return at once.
void ShopBundleItem::UpdatePrice() {
  if (hasChangedToLocalPrice || !bundleProduct) return;
  ui::Label* price = priceText.Get();
  if (price == nullptr) return;
  Purchaser* purchaser = mainDialog != nullptr ? mainDialog->purchaser() : nullptr;
  if (purchaser != nullptr && purchaser->IsInitialized()) {
    const std::optional<StoreProduct> product = purchaser->GetStoreProduct(bundleInfoTO.iapId.value_or(""));
    if (product && !product->localizedPriceString.empty()) {
      price->SetText(product->localizedPriceString);
      hasChangedToLocalPrice = true;
      return;
    }
  }
  if (localisationRepository == nullptr) return;
  std::string text = trelk::shop::FallbackPrice(*localisationRepository, bundleProduct->usdPrice);
  // Repeated calls usually give the same fallback, so the label is written only when its text
  // changes.
  if (price->Text() != text) price->SetText(std::move(text));
}

void ShopBundleItem::SetPurchaseInteractable(bool interactable) {
  if (ui::Button* b = purchaseButton.Get()) b->SetInteractable(interactable);
}

void ShopBundleItem::OnPurchaseClicked() {
  Purchaser* purchaser = mainDialog != nullptr ? mainDialog->purchaser() : nullptr;
  if (purchaser == nullptr) return;
  // The offer being bought is told of its purchase, whichever item took the
  // slot last.
  ListenToPurchaser();
  // Off until BuyProductID's callback or the purchase result turns it on again, so a second tap
  // can't start another purchase meanwhile.
  SetPurchaseInteractable(false);
  if (rootUI != nullptr) rootUI->ShowDialog<UITransitionDialog>(UITransitionDialog::kTemplatePath);
  engine::WeakRef<ShopBundleItem> self(this);
  // This callback only gives the button back. The draw and the owner's callback go through the
  // listener taken above.
  purchaser->BuyProductID(bundleInfoTO.iapId.value_or(""), [self] {
    if (ShopBundleItem* item = self.Get()) item->SetPurchaseInteractable(true);
  });
}

// Any result other than Complete just gives the button back. A completed one also reaches
// onPurchaseComplete when the gacha could not be drawn, because the purchase itself went through.
void ShopBundleItem::OnBundleProductPurchased(const std::string& productId,
                                              const std::optional<std::string>& gachaTemplateId,
                                              PurchaseProcessingResult result) {
  if (result == PurchaseProcessingResult::Complete) {
    // The purchaser marks the offer Complete when the draw goes; a draw it
    // could not send or queue leaves the offer Purchased, and the home
    // screen offers the missed gacha again.
    GachaPurchaser* gachas = mainDialog != nullptr ? mainDialog->gachaPurchaser() : nullptr;
    if (gachas == nullptr || !gachaTemplateId || !gachas->BuyGacha(*gachaTemplateId, productId)) {
      common::MWLogger::Warn("bundle gacha not drawn:", productId);
    }
    // Copied: the callback may destroy this item.
    OfferAction done = onPurchaseComplete;
    // Done before the callback, after which the item may no longer exist.
    SetPurchaseInteractable(true);
    if (done) done(productId);
    return;
  }
  SetPurchaseInteractable(true);
}

// ---------------------------------------------------------------- bundle dialog

void BundlePurchaseDialog::InitDependencies(GlobalContext& context) {
  localisationRepository = context.localisationRepository.get();
  if (ShopBundleItem* item = shopBundleItem.Get()) item->InitDependencies(context);
}

void BundlePurchaseDialog::Init(const trelk::game::model::BundleInfoTO& bundle) {
  engine::WeakRef<BundlePurchaseDialog> self(this);
  if (ui::Button* b = closeButton.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([self] {
      if (BundlePurchaseDialog* dialog = self.Get()) dialog->Close();
    });
  }
  if (ui::Label* label = closeButtonText.Get()) {
    label->SetText(Translate(localisationRepository, "Cancel_BundlePurchaseDialog"));
  }
  if (ui::Label* label = specialOfferLabel.Get()) {
    label->SetText(Translate(localisationRepository, "SpecialOffer_BundlePurchaseDialog"));
  }
  // Buying the offer and running out of time end the same way here, so both callbacks share this
  // closure. It holds the dialog weakly, so a late call does nothing.
  auto noLongerActive = [self](const std::string& productId) {
    if (BundlePurchaseDialog* dialog = self.Get()) dialog->OnNoLongerActive(productId);
  };
  if (ShopBundleItem* item = shopBundleItem.Get()) item->Init(bundle, noLongerActive, noLongerActive);
}

// The id is ignored: the dialog shows a single offer, so any notice is about that one.
void BundlePurchaseDialog::OnNoLongerActive(const std::string&) { Close(); }

// ---------------------------------------------------------------- boosts

namespace {

void ShowAll(const std::vector<engine::WeakRef<engine::GameObject>>& objects, bool shown) {
  for (const auto& ref : objects) {
    if (engine::GameObject* o = ref.Get()) o->SetActive(shown);
  }
}

}  // namespace

void ShopBoostCurrencyScrollItem::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localisationRepository = context.localisationRepository.get();
  uiHelper = context.uiHelper.get();
  playerBasicService = &context.GetPlayerCoreService();
  localPlayer = context.GetLocalPlayerOrNull();
  clockTime = &context.serverTime;
  // Lets OnEnable draw from now on; an enable that comes earlier would find none of the services
  // above.
  hasDependencies_ = true;
}

// Sets the parts that depend only on the boost: price, icon, names and the tap. What depends on
// the player is left to UpdateDisplay at the end, which reads the template stored here.
void ShopBoostCurrencyScrollItem::Init(const trelk::gameconfig::CurrencyBoostTemplate& boost,
                                       BoostClicked onBoostClicked, std::function<void()> onBoostExpired) {
  currencyBoostTemplate = boost;
  const std::string currencyId = trelk::gameconfig::CurrencyHelper::CurrencyTemplateId(boost.boostedCurrency, std::nullopt);
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  const trelk::gameconfig::CurrencyTemplate* kind = config != nullptr ? config->currencies.Find(currencyId) : nullptr;
  currencyTemplate = kind != nullptr ? std::optional(*kind) : std::nullopt;
  onExpiredAction = std::move(onBoostExpired);

  ui::Image* costImage = costCurrencyImage.Get();
  // The free branch below overwrites this image with the video sprite, so the template's sprite is
  // kept on the first Init. An item first used for a free boost and then for one costing 50 gets
  // its premium icon back from here.
  if (costImage != nullptr && premiumCurrencySprite_ == nullptr) premiumCurrencySprite_ = costImage->GetSprite();
  UIMeshAbstract* coin = coinGraphic.Get();
  // A cost of 0 marks a free boost: it gets the free text, the video sprite and the video coin
  // material in place of the amount, the premium icon and the normal material.
  if (boost.costPremium != 0) {
    if (ui::Label* price = priceText.Get()) price->SetText(trelk::shop::GroupedAmount(boost.costPremium));
    if (costImage != nullptr && premiumCurrencySprite_ != nullptr) costImage->SetSprite(premiumCurrencySprite_);
    if (coin != nullptr) coin->SetMaterial(normalCoinMaterial);
  } else {
    if (ui::Label* price = priceText.Get()) price->SetText(Translate(localisationRepository, "FreeBoost_ShopPanel"));
    if (uiHelper != nullptr) uiHelper->SetSpriteImage(kVideoSheet, kVideoSprite, costImage);
    if (coin != nullptr) coin->SetMaterial(videoCoinMaterial);
  }
  // An experience boost showed the coin of a coin boost.
  ui::Image* boosted = boostedCurrencyImage.Get();
  // Exactly one of the icon and the coin graphic is meant to show. Coins, an unknown currency or
  // one without an icon use the coin; the check also covers the dereferences of kind below.
  const bool ownIcon = boosted != nullptr && uiHelper != nullptr && kind != nullptr && kind->icon &&
                       boost.boostedCurrency != trelk::gameconfig::CurrencyType::Coins;
  if (boosted != nullptr) boosted->Object().SetActive(ownIcon);
  if (ownIcon) uiHelper->SetSpriteImage(kind->spritesheetName.value_or(""), *kind->icon, boosted);
  if (coin != nullptr) coin->Object().SetActive(!ownIcon);

  if (ui::Button* b = button.Get()) {
    b->onClick.RemoveAllListeners();
    engine::WeakRef<ShopBoostCurrencyScrollItem> self(this);
    // The boost is read from the item at the time of the tap, so the callback gets the one shown
    // then.
    b->onClick.AddListener([self, onBoostClicked] {
      ShopBoostCurrencyScrollItem* item = self.Get();
      if (item != nullptr && onBoostClicked) onBoostClicked(item->currencyBoostTemplate, *item);
    });
  }
  // A currency missing from the config is named by the id derived from its type, so both texts
  // below still have something to put in.
  const std::string nameId = currencyTemplate ? currencyTemplate->id.value_or(currencyId) : currencyId;
  const std::string currencyName =
      localisationRepository != nullptr ? localisationRepository->GetCurrencyName(nameId) : nameId;
  if (ui::Label* name = nameText.Get()) {
    name->SetText(TimeFormatHelper::Format(Translate(localisationRepository, "doubleCurrencyBoost_ProductDesc"),
                                           {currencyName}));
  }
  if (ui::Label* description = productDescriptionText.Get()) {
    description->SetText(TimeFormatHelper::Format(
        Translate(localisationRepository, "CurrencyBoostDescription_ShopPanel"), {currencyName}));
  }
  if (ui::Label* active = activeText.Get()) active->SetText(Translate(localisationRepository, "BoostActive_ShopPanel"));
  UpdateDisplay();
}

// A boost may have started or ended while the item was hidden, so the state is worked out again.
void ShopBoostCurrencyScrollItem::OnEnable() {
  if (hasDependencies_) UpdateDisplay();
}

// Tells three states apart: available, running, and blocked without running itself. The button and
// the animator follow the first; the price, the countdown and the background depend on whether
// this very boost runs.
void ShopBoostCurrencyScrollItem::UpdateDisplay() {
  if (ui::Label* value = productValueText.Get()) {
    value->SetText(trelk::shop::BoostMultiplierText(currencyBoostTemplate.boostPercentage));
  }
  trelk::game::model::PlayerTO* player = localPlayer != nullptr ? localPlayer->player.get() : nullptr;
  // Stays true when the player's info, the service or the clock is missing, so the boost is then
  // offered as available.
  bool available = true;
  // A player without additional info runs no boost.
  const trelk::game::model::PlayerAdditionalInfoTO* info = player != nullptr ? player->additionalInfo.get() : nullptr;
  if (info != nullptr && playerBasicService != nullptr && clockTime != nullptr) {
    available = playerBasicService->IsCurrencyBoostAvailable(*info, currencyBoostTemplate, *clockTime);
  }
  if (ui::Button* b = button.Get()) b->SetInteractable(available);
  if (platform::animation::Animator* a = animator.Get()) a->SetBool(kAvailableParameter, available);
  active_ = false;
  if (available) {
    // An available boost has nothing to count down, so a countdown from an earlier state ends
    // here.
    remainingTimeRoutine.Stop();
    remainingTimeRoutine = {};
    if (ui::Label* duration = durationText.Get(); duration != nullptr && localisationRepository != nullptr) {
      // Minutes are widened to 64 bits before the multiplication, so a long duration can't
      // overflow a 32-bit product; 90 minutes give 5400 seconds.
      duration->SetText(TimeFormatHelper::FormatTimeSpanText(
          TimeSpan::FromSeconds(int64_t{currencyBoostTemplate.boostDurationMins} * 60), *localisationRepository, true, false));
    }
  } else if (info != nullptr) {
    for (const trelk::game::model::BoostedCurrentyTO& running : info->currencyBoosts) {
      // Both the currency and the percentage have to match. If this item offers 100 percent and
      // the same currency runs at 50, active_ stays false: the price remains visible, while the
      // button is off because the boost isn't available.
      if (running.currencyType == currencyBoostTemplate.boostedCurrency &&
          running.boostedPercentage == currencyBoostTemplate.boostPercentage) {
        active_ = true;
        // UpdateDisplay can run many times during one boost; the check keeps it from starting a
        // second countdown beside the first.
        if (!remainingTimeRoutine.IsRunning()) remainingTimeRoutine = StartTask(UpdateTimeLeft(running.endTimeMS));
        break;
      }
    }
  }
  if (engine::GameObject* o = priceObject.Get()) o->SetActive(!active_);
  if (engine::GameObject* o = remainingTimeObject.Get()) o->SetActive(active_);
  ShowAll(availableOnlyObjects, !active_);
  ShowAll(activeOnlyObjects, active_);
  const ui::SpriteRef& background = active_ ? activeBgSprite : availableBgSprite;
  // Without a sprite for the state the background keeps the one it has.
  if (ui::Image* image = backgroundImage.Get(); image != nullptr && background != nullptr) image->SetSprite(background);
}

engine::Task<> ShopBoostCurrencyScrollItem::UpdateTimeLeft(int64_t endTimeMs) {
  for (;;) {
    const int64_t remaining = clockTime != nullptr ? MillisUntil(endTimeMs, clockTime->GetCurrentTimeLongMs()) : 0;
    if (remaining <= 0) {
      // Cleared before UpdateDisplay, which would otherwise stop the very task that is calling it,
      // or take it for a countdown still running and start no new one.
      remainingTimeRoutine = {};
      // Called ahead of the redraw, so what the owner changes in the player's boosts already shows
      // in it.
      if (onExpiredAction) onExpiredAction();
      UpdateDisplay();
      co_return;
    }
    if (ui::Label* text = remainingTimeText.Get(); text != nullptr && localisationRepository != nullptr) {
      text->SetText(TimeFormatHelper::FormatTimeSpanText(TimeSpan::FromMilliseconds(remaining),
                                                         *localisationRepository, true, false));
    }
    co_await engine::WaitSeconds(trelk::shop::BoostCountdownWaitSeconds(remaining));
  }
}
