/*
 * Fills the product rows of the shop page from the configuration and wires their buttons. Each
 * concrete item copies its own configuration entry first, then passes the name, sprite and granted
 * currency to the shared Init, which asks the virtual methods for price, sprite sheet and product
 * id. InitDependencies has to run before Init, because configuration and texts are reached through
 * the pointers it sets. A store price can replace the shown one later through UpdatePrice.
 */
#include "screens/shop/shop_items.h"

#include "gameconfig/game_config.h"
#include "screens/shop/shop_texts.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/ui_helper.h"

namespace ui = platform::ui;
using trelk::gameconfig::CurrencyType;

void ShopProductScrollItem::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localisationRepository = context.localisationRepository.get();
  uiHelper = context.uiHelper.get();
}

// Null until InitDependencies has run; the callers treat that like a configuration that is not
// there.
const trelk::gameconfig::GameConfig* ShopProductScrollItem::Config() const {
  return globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
}

void ShopProductScrollItem::Init(const std::string& productName, const std::string& spriteName,
                                 const trelk::game::model::Currency* granted, ClickAction onProductClicked) {
  if (ui::Image* image = productImage.Get()) {
    if (spriteName.empty()) {
      // Switched off so that the template's own picture does not show; the other branch switches
      // it on again, which lets an item be filled a second time.
      image->SetEnabled(false);
    } else {
      image->SetEnabled(true);
      if (uiHelper != nullptr) uiHelper->SetSpriteImage(spritesheetName(), spriteName, image);
    }
  }
  if (ui::Label* description = productDescriptionText.Get(); description != nullptr && localisationRepository) {
    // A product without a description shows none rather than the missing-text marker.
    std::string text = localisationRepository->GetProductName(productName);
    if (text == ClientLocalisationRepository::INVALID) text.clear();
    description->SetText(std::move(text));
  }
  // GetPrice reads the entry the derived Init has copied, so that copy must be made before this
  // method is called.
  if (ui::Label* price = priceText.Get()) price->SetText(GetPrice());

  // White remains for a currency that is neither premium nor coins, or that the configuration does
  // not know.
  ui::Color valueColor{1, 1, 1, 1};
  if (ui::Label* value = productValueText.Get()) {
    value->SetText(trelk::shop::GroupedAmount(granted != nullptr ? granted->amount : 0));
    const trelk::gameconfig::CurrencyTemplate* kind = nullptr;
    const trelk::gameconfig::GameConfig* gameConfig = Config();
    if (granted != nullptr && gameConfig != nullptr) {
      kind = gameConfig->currencies.Find(granted->currencyTemplateId.value_or(""));
    }
    if (kind != nullptr && kind->currencyType == CurrencyType::Premium) valueColor = premiumColor;
    if (kind != nullptr && kind->currencyType == CurrencyType::Coins) valueColor = coinColor;
    value->SetColor(valueColor);
  }

  if (ui::Button* b = button.Get()) {
    // -1 means no listener is registered. The old one goes first, or an item filled twice would
    // report each tap twice.
    if (clickListener_ >= 0) b->onClick.RemoveListener(clickListener_);
    clickListener_ = -1;
    if (onProductClicked) {
      platform::engine::WeakRef<ShopProductScrollItem> self(this);
      // The product id is asked for at the tap, so it is the one the item holds then.
      clickListener_ = b->onClick.AddListener([self, onProductClicked] {
        if (ShopProductScrollItem* item = self.Get()) onProductClicked(item->productId());
      });
    }
  }
}

// Init writes GetPrice into the same label, so a store price has to be set after it.
void ShopProductScrollItem::UpdatePrice(const std::string& localPrice) {
  if (localPrice.empty()) return;
  if (ui::Label* price = priceText.Get()) price->SetText(localPrice);
}

void PremiumShopScrollItem::Init(const std::string& id, ClickAction onProductClicked) {
  if (const trelk::gameconfig::GameConfig* gameConfig = Config()) {
    // Copied, so the item and the pointer currency() returns do not depend on this configuration
    // staying loaded. An unknown id leaves productTO as it was.
    if (const auto* product = gameConfig->products.Find(id)) productTO = *product;
  }
  ShopProductScrollItem::Init(productTO.name.value_or(""), productTO.spriteName.value_or(""), currency(),
                              std::move(onProductClicked));
}

std::string PremiumShopScrollItem::GetPrice() const {
  if (localisationRepository == nullptr) return {};
  return trelk::shop::FallbackPrice(*localisationRepository, productTO.usdPrice);
}

void CurrencyPurchaseItem::Init(const std::string& id, ClickAction onProductClicked) {
  if (const trelk::gameconfig::GameConfig* gameConfig = Config()) {
    if (const auto* pack = gameConfig->shopCurrencyItems.Find(id)) shopCurrencyItem = *pack;
  }
  ShopProductScrollItem::Init(shopCurrencyItem.name.value_or(""), shopCurrencyItem.spriteName.value_or(""),
                              currency(), std::move(onProductClicked));
}

// A plain amount of premium currency, so unlike a real-money price it needs no localisation.
std::string CurrencyPurchaseItem::GetPrice() const { return trelk::shop::GroupedAmount(shopCurrencyItem.premiumCost); }
