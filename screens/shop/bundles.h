#pragma once

// The bundle offers and the currency boosts of the shop page, and the dialog
// the home screen offers a new bundle in.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/meta_templates.h"
#include "net/flows/purchase_flows.h"
#include "platform/animation/animator.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/render/material.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "player/player_parts.h"
#include "screens/home/main_dialog.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/widgets/ui_mesh.h"

class GlobalContext;
class ClientLocalisationRepository;
class CurrencyDisplay;
class GachaDisplay;
class RootUI;
class UIHelper;
class PlayerCoreService;
class UserProfile;

namespace common {
class ClockTime;
}
namespace trelk::gameconfig {
class GameConfig;
}

// One currency a bundle grants: its icon and amount, and the offer's own
// picture of the currency when the template has a place for it.
class OfferCurrencyDisplay : public platform::engine::Component {
 public:
  static constexpr const char* kOfferSheet = "HomeScreen";
  static constexpr const char* kOfferSpritePrefix = "offercurrency-";

  void InitDependencies(GlobalContext& context);
  void ShowCurrency(const trelk::game::model::Currency& currency);

  // Set in the template.
  platform::engine::WeakRef<CurrencyDisplay> currencyDisplay;
  platform::engine::WeakRef<platform::ui::Image> offerCurrencyimage;

  UIHelper* uiHelper = nullptr;
  // The configuration is looked up at each use: a new one replaces the old
  // one whole.
  GlobalContext* globalContext = nullptr;
};

// One bundle offer: its chest, the currencies it grants, its value, its
// countdown to the end of the offer and its price.
class ShopBundleItem : public platform::engine::Component {
 public:
  using OfferAction = std::function<void(const std::string& productId)>;
  static constexpr const char* kOfferCurrencyPath = "UI/Shop/OfferCurrencyDisplay";
  static constexpr const char* kPlusSignPath = "UI/Shop/OfferPlusSign";

  // Also makes this item the home screen purchaser's bundle listener.
  virtual void InitDependencies(GlobalContext& context);
  void Init(const trelk::game::model::BundleInfoTO& bundleInfo, OfferAction onPurchaseComplete,
            OfferAction onTimeExpired);
  // The store's price once it knows the offer, else the US fallback.
  void UpdatePrice();
  void OnPurchaseClicked();
  void OnBundleProductPurchased(const std::string& productId, const std::optional<std::string>& gachaTemplateId,
                                PurchaseProcessingResult result);
  bool IsCountingDown() const { return remainingTimeRoutine.IsRunning(); }

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Button> purchaseButton;
  platform::engine::WeakRef<platform::ui::Label> purchaseButtonText;
  platform::engine::WeakRef<platform::ui::Label> remainingTimeText;
  platform::engine::WeakRef<platform::ui::Label> priceText;
  platform::engine::WeakRef<platform::ui::Label> bundleNameText;
  platform::engine::WeakRef<platform::engine::GameObject> valueFigureObject;
  platform::engine::WeakRef<platform::ui::Label> valueFigureText;
  platform::engine::WeakRef<platform::ui::Label> valueFigureLabel;
  platform::engine::WeakRef<GachaDisplay> gachaDisplay;
  std::string offerCurrencyTemplate = kOfferCurrencyPath;
  std::string plusSignTemplate = kPlusSignPath;
  // Holds the currency widgets in a layout group.
  platform::engine::WeakRef<platform::ui::RectTransform> bundleCurrencyParent;
  // Optional: a layout group over the widgets that places a plus sign before
  // each of them.
  platform::engine::WeakRef<platform::ui::HorizontalOrVerticalLayoutGroup> plusSignLayout;

  GlobalContext* globalContext = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  RootUI* rootUI = nullptr;
  common::ClockTime* clockTime = nullptr;
  MainDialog* mainDialog = nullptr;

  trelk::game::model::BundleInfoTO bundleInfoTO;
  std::optional<trelk::gameconfig::iap::BundleProduct> bundleProduct;
  OfferAction onPurchaseComplete;
  OfferAction onTimeExpired;
  platform::engine::TaskHandle remainingTimeRoutine;
  bool hasChangedToLocalPrice = false;
  std::vector<platform::engine::WeakRef<OfferCurrencyDisplay>> currencyWidgets;

 protected:
  void Update() override { UpdatePrice(); }

 private:
  platform::engine::Task<> RemainingTime(int64_t endTimeMs);
  platform::engine::Task<> PlaceAddSigns(platform::engine::WeakRef<platform::ui::RectTransform> firstWidget,
                                         size_t count);
  void SetPurchaseInteractable(bool interactable);
  void ClearCurrencies();
  // This item takes the purchaser's one bundle slot.
  void ListenToPurchaser();
};

// The offer of a new bundle, shown once by the home screen.
class BundlePurchaseDialog final : public GameUIDialog, public IBundleOfferDialog {
 public:
  static constexpr const char* kDialogId = "BundlePurchaseDialog";
  static constexpr const char* kTemplatePath = "UI/Shop/BundlePurchaseDialog";

  void InitDependencies(GlobalContext& context) override;
  void Init(const trelk::game::model::BundleInfoTO& bundle) override;
  void OnNoLongerActive(const std::string& productId);
  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }

  platform::engine::WeakRef<ShopBundleItem> shopBundleItem;
  platform::engine::WeakRef<platform::ui::Button> closeButton;
  platform::engine::WeakRef<platform::ui::Label> closeButtonText;
  platform::engine::WeakRef<platform::ui::Label> specialOfferLabel;

  const ClientLocalisationRepository* localisationRepository = nullptr;
};

// One currency boost: its multiplier, its price (or the free video offer)
// and, while it runs, the time it has left.
class ShopBoostCurrencyScrollItem : public platform::engine::Component {
 public:
  using BoostClicked = std::function<void(const trelk::gameconfig::CurrencyBoostTemplate&, ShopBoostCurrencyScrollItem&)>;
  static constexpr const char* kVideoSheet = "CommonUI";
  static constexpr const char* kVideoSprite = "Graphic_Video_Camera";
  // The bool of `animator` that is set while the boost can be bought.
  static constexpr const char* kAvailableParameter = "available";

  virtual void InitDependencies(GlobalContext& context);
  void Init(const trelk::gameconfig::CurrencyBoostTemplate& boost, BoostClicked onBoostClicked,
            std::function<void()> onBoostExpired);
  void UpdateDisplay();
  bool IsActive() const { return active_; }

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Button> button;
  platform::engine::WeakRef<platform::ui::Label> priceText;
  // Shows the premium currency; a free boost shows the video camera.
  platform::engine::WeakRef<platform::ui::Image> costCurrencyImage;
  platform::engine::WeakRef<UIMeshAbstract> coinGraphic;
  // May be missing: in the coin's place, the boosted currency's own icon for
  // a boost of anything but coins.
  platform::engine::WeakRef<platform::ui::Image> boostedCurrencyImage;
  std::shared_ptr<const platform::render::Material> normalCoinMaterial;
  std::shared_ptr<const platform::render::Material> videoCoinMaterial;
  platform::engine::WeakRef<platform::ui::Label> productValueText;
  platform::engine::WeakRef<platform::ui::Label> durationText;
  platform::engine::WeakRef<platform::ui::Label> remainingTimeText;
  platform::engine::WeakRef<platform::ui::Label> nameText;
  platform::engine::WeakRef<platform::ui::Label> productDescriptionText;
  platform::engine::WeakRef<platform::ui::Label> activeText;
  platform::engine::WeakRef<platform::ui::Image> backgroundImage;
  platform::ui::SpriteRef availableBgSprite;
  platform::ui::SpriteRef activeBgSprite;
  platform::engine::WeakRef<platform::engine::GameObject> priceObject;
  platform::engine::WeakRef<platform::engine::GameObject> remainingTimeObject;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> availableOnlyObjects;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> activeOnlyObjects;
  platform::engine::WeakRef<platform::animation::Animator> animator;

  GlobalContext* globalContext = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  UIHelper* uiHelper = nullptr;
  PlayerCoreService* playerBasicService = nullptr;
  UserProfile* localPlayer = nullptr;
  common::ClockTime* clockTime = nullptr;

  trelk::gameconfig::CurrencyBoostTemplate currencyBoostTemplate;
  // The boosted currency's kind, when the configuration has it.
  std::optional<trelk::gameconfig::CurrencyTemplate> currencyTemplate;
  std::function<void()> onExpiredAction;
  platform::engine::TaskHandle remainingTimeRoutine;

 protected:
  void OnEnable() override;

 private:
  platform::engine::Task<> UpdateTimeLeft(int64_t endTimeMs);
  bool active_ = false;
  bool hasDependencies_ = false;
  // The template's premium icon, put back when a priced boost follows a free one.
  platform::ui::SpriteRef premiumCurrencySprite_;
};
