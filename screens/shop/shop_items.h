#pragma once

// The currency products of the shop page: premium currency sold for real
// money through the store, and currency packs paid with premium currency.

#include <functional>
#include <string>

#include "gameconfig/meta_templates.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "player/records/player_records.h"

class GlobalContext;
class ClientLocalisationRepository;
class UIHelper;

namespace trelk::gameconfig {
class GameConfigHandler;
class GameConfig;
}

class ShopProductScrollItem : public platform::engine::Component {
 public:
  using ClickAction = std::function<void(const std::string& productId)>;

  virtual void InitDependencies(GlobalContext& context);

  virtual std::string spritesheetName() const = 0;
  virtual std::string productId() const = 0;
  virtual const trelk::game::model::Currency* currency() const = 0;
  // Fills the item from the configuration entry of `id`.
  virtual void Init(const std::string& id, ClickAction onProductClicked) = 0;
  virtual void Init(const std::string& productName, const std::string& spriteName,
                    const trelk::game::model::Currency* currency, ClickAction onProductClicked);
  virtual std::string GetPrice() const = 0;

  // The store's localised price; an empty one keeps what is shown.
  void UpdatePrice(const std::string& localPrice);

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Button> button;
  platform::engine::WeakRef<platform::ui::Image> productImage;
  platform::engine::WeakRef<platform::ui::Label> productDescriptionText;
  platform::engine::WeakRef<platform::ui::Label> productValueText;
  platform::engine::WeakRef<platform::ui::Label> priceText;
  platform::ui::Color premiumColor{1, 1, 1, 1};
  platform::ui::Color coinColor{1, 1, 1, 1};

  // The configuration is looked up at each use: a new one replaces the old
  // one whole.
  GlobalContext* globalContext = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  const UIHelper* uiHelper = nullptr;

 protected:
  const trelk::gameconfig::GameConfig* Config() const;

 private:
  int clickListener_ = -1;
};

// Premium currency bought with real money.
class PremiumShopScrollItem final : public ShopProductScrollItem {
 public:
  using ShopProductScrollItem::Init;
  std::string spritesheetName() const override { return "HomeScreen"; }
  std::string productId() const override { return productTO.iapId.value_or(""); }
  const trelk::game::model::Currency* currency() const override { return productTO.currency.get(); }
  void Init(const std::string& id, ClickAction onProductClicked) override;
  // "PriceFormat" with the US price until the store's price arrives.
  std::string GetPrice() const override;

  trelk::gameconfig::iap::IAPProduct productTO;
};

// A currency pack paid with premium currency.
class CurrencyPurchaseItem final : public ShopProductScrollItem {
 public:
  using ShopProductScrollItem::Init;
  std::string spritesheetName() const override { return "HomeScreen"; }
  std::string productId() const override { return shopCurrencyItem.id.value_or(""); }
  const trelk::game::model::Currency* currency() const override { return shopCurrencyItem.currency.get(); }
  void Init(const std::string& id, ClickAction onProductClicked) override;
  std::string GetPrice() const override;

  trelk::gameconfig::ShopCurrencyItem shopCurrencyItem;
};
