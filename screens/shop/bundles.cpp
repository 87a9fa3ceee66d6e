#include "screens/shop/bundles.h"

#include "gameconfig/game_config.h"
#include "player/player_services.h"
#include "player/player_state.h"
#include "screens/shop/shop_texts.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/transitions.h"
#include "ui/media/time_format.h"

namespace engine = platform::engine;
namespace ui = platform::ui;

namespace {

std::string Translate(const ClientLocalisationRepository* texts, const char* key) {
  return texts != nullptr ? texts->GetTranslation(key) : std::string(key);
}

trelk::game::model::PlayerTO* PlayerOf(GlobalContext* context) {
  UserProfile* profile = context != nullptr ? context->GetLocalPlayerOrNull() : nullptr;
  return profile != nullptr ? profile->player.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- bundles

void ShopBundleItem::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localisationRepository = context.localisationRepository.get();
  gameConfig = context.GetGameConfig();
  rootUI = context.GetRootUI();
  clockTime = &context.serverTime;
  mainDialog = rootUI != nullptr ? dynamic_cast<MainDialog*>(rootUI->FindDialog(MainDialog::kDialogId)) : nullptr;
  if (Purchaser* purchaser = mainDialog != nullptr ? mainDialog->purchaser() : nullptr) {
    engine::WeakRef<ShopBundleItem> self(this);
    // The purchaser has one slot; whatever item holds it, a confirmed bundle
    // opens its gacha and is marked Complete (see OnBundleProductPurchased).
    GachaPurchaser* gachas = mainDialog->gachaPurchaser();
    GlobalContext* ctx = &context;
    purchaser->purchaseBundleSuccessListerner = [self, gachas, ctx](const std::string& productId,
                                                                    const std::optional<std::string>& gachaId,
                                                                    PurchaseProcessingResult result) {
      if (ShopBundleItem* item = self.Get()) {
        item->OnBundleProductPurchased(productId, gachaId, result);
        return;
      }
      if (result != PurchaseProcessingResult::Complete) return;
      if (gachas != nullptr && gachaId) gachas->BuyGacha(*gachaId, productId);
      if (trelk::game::model::PlayerTO* player = PlayerOf(ctx)) {
        if (player->additionalCollectibles) {
          if (auto* offer = player->additionalCollectibles->bundles.Find(productId)) {
            offer->state = trelk::game::model::BundleState::Complete;
          }
        }
      }
    };
  }
}

void ShopBundleItem::Init(const trelk::game::model::BundleInfoTO& bundleInfo, OfferAction purchaseComplete,
                          OfferAction timeExpired) {
  bundleInfoTO = bundleInfo;
  onPurchaseComplete = std::move(purchaseComplete);
  onTimeExpired = std::move(timeExpired);
  bundleProduct.reset();
  if (gameConfig == nullptr) return;
  const auto* product = gameConfig->bundles.Find(bundleInfo.iapId.value_or(""));
  if (product == nullptr) return;
  if (gameConfig->availableGatchas.Find(product->gachaId.value_or("")) == nullptr) return;
  bundleProduct = *product;

  if (ui::Label* figure = valueFigureText.Get()) figure->SetText(trelk::shop::ValueFigureText(product->valueFigure));
  if (ui::Label* label = valueFigureLabel.Get()) {
    label->SetText(Translate(localisationRepository, "ValueLabel_BundlePurchaseDialog"));
  }
  if (engine::GameObject* figureObject = valueFigureObject.Get()) {
    figureObject->SetActive(trelk::shop::ShowsValueFigure(product->valueFigure));
  }

  remainingTimeRoutine.Stop();
  remainingTimeRoutine = StartTask(RemainingTime(bundleInfo.availableUntilTime));

  if (ui::Button* b = purchaseButton.Get()) {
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
    if (text == ClientLocalisationRepository::INVALID) text.clear();
    name->SetText(std::move(text));
  }
  if (ui::Label* list = currenciesText.Get()) {
    std::string lines;
    for (const trelk::game::model::Currency& c : product->currencies) {
      if (!lines.empty()) lines += "\n";
      std::string name = c.currencyTemplateId.value_or("");
      if (localisationRepository != nullptr) name = localisationRepository->GetCurrencyName(name);
      lines += "+" + trelk::shop::GroupedAmount(c.amount) + " " + name;
    }
    list->SetText(lines);
  }
  UpdatePrice();
}

engine::Task<> ShopBundleItem::RemainingTime(int64_t endTimeMs) {
  for (;;) {
    const int64_t remaining = clockTime != nullptr ? MillisUntil(endTimeMs, clockTime->GetCurrentTimeLongMs()) : 0;
    if (remaining <= 0) {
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

void ShopBundleItem::UpdatePrice() {
  if (hasChangedToLocalPrice || !bundleProduct) return;
  // The store gives no localised prices yet: the US price stands until it does.
  ui::Label* price = priceText.Get();
  if (price == nullptr || localisationRepository == nullptr) return;
  std::string text = trelk::shop::FallbackPrice(*localisationRepository, bundleProduct->usdPrice);
  if (price->Text() != text) price->SetText(std::move(text));
}

void ShopBundleItem::SetPurchaseInteractable(bool interactable) {
  if (ui::Button* b = purchaseButton.Get()) b->SetInteractable(interactable);
}

void ShopBundleItem::OnPurchaseClicked() {
  Purchaser* purchaser = mainDialog != nullptr ? mainDialog->purchaser() : nullptr;
  if (purchaser == nullptr) return;
  SetPurchaseInteractable(false);
  if (rootUI != nullptr) rootUI->ShowDialog<UITransitionDialog>(UITransitionDialog::kTemplatePath);
  engine::WeakRef<ShopBundleItem> self(this);
  purchaser->BuyProductID(bundleInfoTO.iapId.value_or(""), [self] {
    if (ShopBundleItem* item = self.Get()) item->SetPurchaseInteractable(true);
  });
}

void ShopBundleItem::OnBundleProductPurchased(const std::string& productId,
                                              const std::optional<std::string>& gachaTemplateId,
                                              PurchaseProcessingResult result) {
  if (result == PurchaseProcessingResult::Complete) {
    GachaPurchaser* gachas = mainDialog != nullptr ? mainDialog->gachaPurchaser() : nullptr;
    if (gachas != nullptr && gachaTemplateId) gachas->BuyGacha(*gachaTemplateId, productId);
    if (trelk::game::model::PlayerTO* player = PlayerOf(globalContext)) {
      if (player->additionalCollectibles) {
        if (auto* offer = player->additionalCollectibles->bundles.Find(productId)) {
          offer->state = trelk::game::model::BundleState::Complete;
        }
      }
    }
    // Copied: the callback may destroy this item.
    OfferAction done = onPurchaseComplete;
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
  auto noLongerActive = [self](const std::string& productId) {
    if (BundlePurchaseDialog* dialog = self.Get()) dialog->OnNoLongerActive(productId);
  };
  if (ShopBundleItem* item = shopBundleItem.Get()) item->Init(bundle, noLongerActive, noLongerActive);
}

void BundlePurchaseDialog::OnNoLongerActive(const std::string&) { Close(); }

// ---------------------------------------------------------------- boosts

void ShopBoostCurrencyScrollItem::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localisationRepository = context.localisationRepository.get();
  gameConfig = context.GetGameConfig();
  playerBasicService = &context.GetPlayerCoreService();
  localPlayer = context.GetLocalPlayerOrNull();
  clockTime = &context.serverTime;
  hasDependencies_ = true;
}

void ShopBoostCurrencyScrollItem::Init(const trelk::gameconfig::CurrencyBoostTemplate& boost,
                                       BoostClicked onBoostClicked, std::function<void()> onBoostExpired) {
  currencyBoostTemplate = boost;
  onExpiredAction = std::move(onBoostExpired);
  if (ui::Label* price = priceText.Get()) {
    price->SetText(boost.costPremium != 0 ? trelk::shop::GroupedAmount(boost.costPremium)
                                          : Translate(localisationRepository, "FreeBoost_ShopPanel"));
  }
  if (ui::Button* b = button.Get()) {
    b->onClick.RemoveAllListeners();
    engine::WeakRef<ShopBoostCurrencyScrollItem> self(this);
    b->onClick.AddListener([self, onBoostClicked] {
      ShopBoostCurrencyScrollItem* item = self.Get();
      if (item != nullptr && onBoostClicked) onBoostClicked(item->currencyBoostTemplate, *item);
    });
  }
  const std::string currencyId = trelk::gameconfig::CurrencyHelper::CurrencyTemplateId(boost.boostedCurrency, std::nullopt);
  const std::string currencyName =
      localisationRepository != nullptr ? localisationRepository->GetCurrencyName(currencyId) : currencyId;
  if (ui::Label* name = nameText.Get()) {
    name->SetText(TimeFormatHelper::Format(Translate(localisationRepository, "doubleCurrencyBoost_ProductDesc"),
                                           {currencyName}));
  }
  if (ui::Label* active = activeText.Get()) active->SetText(Translate(localisationRepository, "BoostActive_ShopPanel"));
  UpdateDisplay();
}

void ShopBoostCurrencyScrollItem::OnEnable() {
  if (hasDependencies_) UpdateDisplay();
}

void ShopBoostCurrencyScrollItem::UpdateDisplay() {
  if (ui::Label* value = productValueText.Get()) {
    value->SetText(trelk::shop::BoostMultiplierText(currencyBoostTemplate.boostPercentage));
  }
  trelk::game::model::PlayerTO* player = localPlayer != nullptr ? localPlayer->player.get() : nullptr;
  bool available = true;
  // A player without additional info runs no boost.
  const trelk::game::model::PlayerAdditionalInfoTO* info = player != nullptr ? player->additionalInfo.get() : nullptr;
  if (info != nullptr && playerBasicService != nullptr && clockTime != nullptr) {
    available = playerBasicService->IsCurrencyBoostAvailable(*info, currencyBoostTemplate, *clockTime);
  }
  if (ui::Button* b = button.Get()) b->SetInteractable(available);
  active_ = false;
  if (available) {
    remainingTimeRoutine.Stop();
    remainingTimeRoutine = {};
    if (ui::Label* duration = durationText.Get(); duration != nullptr && localisationRepository != nullptr) {
      duration->SetText(TimeFormatHelper::FormatTimeSpanText(
          TimeSpan::FromSeconds(int64_t{currencyBoostTemplate.boostDurationMins} * 60), *localisationRepository, true, false));
    }
  } else if (info != nullptr) {
    for (const trelk::game::model::BoostedCurrentyTO& running : info->currencyBoosts) {
      if (running.currencyType == currencyBoostTemplate.boostedCurrency &&
          running.boostedPercentage == currencyBoostTemplate.boostPercentage) {
        active_ = true;
        if (!remainingTimeRoutine.IsRunning()) remainingTimeRoutine = StartTask(UpdateTimeLeft(running.endTimeMS));
        break;
      }
    }
  }
  if (engine::GameObject* o = priceObject.Get()) o->SetActive(!active_);
  if (engine::GameObject* o = remainingTimeObject.Get()) o->SetActive(active_);
  if (ui::Label* a = activeText.Get()) a->Object().SetActive(active_);
}

engine::Task<> ShopBoostCurrencyScrollItem::UpdateTimeLeft(int64_t endTimeMs) {
  for (;;) {
    const int64_t remaining = clockTime != nullptr ? MillisUntil(endTimeMs, clockTime->GetCurrentTimeLongMs()) : 0;
    if (remaining <= 0) {
      remainingTimeRoutine = {};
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
