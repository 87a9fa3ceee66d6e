#pragma once

// The shop page of the home screen: the gacha section, currency boosts,
// premium currency for real money, currency packs for premium currency and
// the bundle offers. Built once from the configuration and the player's
// state; afterwards bundles only leave and boosts only redraw.

#include <map>
#include <set>
#include <string>

#include "gameconfig/meta_templates.h"
#include "net/flows/purchase_flows.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "ui/dialogs/dialog_panels.h"

class AutoScroller;
class GachaShop;
class ShopBoostCurrencyScrollItem;
class ShopBundleItem;
class ShopProductScrollItem;
class Purchaser;

class ShopPanel final : public UIDialogCanvasPanel {
 public:
  static constexpr const char* kBoostItemPath = "UI/Shop/ShopBoostCurrencyScrollItem";
  static constexpr const char* kPremiumItemPath = "UI/Shop/PremiumShopScrollItem";
  static constexpr const char* kCurrencyPackItemPath = "UI/Shop/CurrencyPurchaseItem";
  static constexpr const char* kBundleItemPath = "UI/Shop/ShopBundleItem";
  static constexpr const char* kNoBundlePath = "UI/Shop/NoBundles";

  void InitPanel() override;
  bool HasNotifications() const override;
  void UpdateNotifications() override;

  void UpdateProductsLocalPrice();
  void OnIAPProductClicked(const std::string& productId);
  void OnCurrencyPurchaseProductClicked(const std::string& productId);
  void OnCurrencyBoostClicked(const trelk::gameconfig::CurrencyBoostTemplate& boost, ShopBoostCurrencyScrollItem& item);
  void OnProductPurchased(const std::string& productId, PurchaseProcessingResult result);
  void AnimateAddedCurrency(const std::string& productId);
  // Bought through the meta flows; the boosts redraw on the reply.
  void AddCurrencyBoost(const trelk::gameconfig::CurrencyBoostTemplate& currencyBoost);
  void RefreshAllBoosts();
  void RemoveBundle(const std::string& bundleProductId);
  bool DoesPlayerHaveEnoughPremium(int32_t costPremium) const;

  // Set in the template.
  platform::engine::WeakRef<AutoScroller> autoScroller;
  platform::engine::WeakRef<GachaShop> gachaShop;
  platform::engine::WeakRef<platform::ui::Label> gachaLabel;
  platform::engine::WeakRef<platform::ui::Label> premiumLabel;
  platform::engine::WeakRef<platform::ui::Label> currencyLabel;
  platform::engine::WeakRef<platform::ui::RectTransform> currencyBoostParent;
  platform::engine::WeakRef<platform::ui::RectTransform> premiumItemParent;
  platform::engine::WeakRef<platform::ui::RectTransform> currencyPurchaseParent;
  platform::engine::WeakRef<platform::ui::RectTransform> bundleElementParent;

  std::map<std::string, platform::engine::WeakRef<ShopBoostCurrencyScrollItem>> boostCurrencyItems;
  std::map<std::string, platform::engine::WeakRef<ShopProductScrollItem>> productItems;
  std::map<std::string, platform::engine::WeakRef<ShopBundleItem>> bundleItems;
  platform::engine::WeakRef<platform::engine::GameObject> noBundleObject;

 private:
  template <class T>
  T* Clone(const char* path, platform::ui::RectTransform* parent);
  void ScrollTo(const std::string& productId);
  Purchaser* purchaser() const;

  std::set<trelk::gameconfig::CurrencyType> boostsInFlight_;
};
