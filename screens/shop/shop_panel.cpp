/*
 * Builds the lists of the shop page and carries out what a tap on them starts. InitPanel clones
 * one row for each boost, product, pack and offer and keeps weak references to them in maps by id,
 * which the price updates, scrolling, animations and removals look up later. Real-money products
 * go to the home screen's purchaser and come back through OnProductPurchased, while packs and
 * boosts first ask in a confirmation popup. The callbacks hold the panel weakly, so a reply that
 * arrives after the panel is gone does nothing. The context and the home dialog have to be set
 * before InitPanel.
 */
#include "screens/shop/shop_panel.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "gameconfig/game_config.h"
#include "net/flows/meta_flows.h"
#include "player/game_logic.h"
#include "player/player_services.h"
#include "player/player_state.h"
#include "screens/gacha/gacha_shop.h"
#include "screens/home/main_dialog.h"
#include "screens/shop/bundles.h"
#include "screens/shop/shop_items.h"
#include "screens/shop/shop_texts.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/transitions.h"
#include "ui/media/time_format.h"
#include "ui/widgets/scroll_helpers.h"

namespace engine = platform::engine;
namespace ui = platform::ui;
using trelk::gameconfig::CurrencyType;

namespace {

// Null for a missing dialog or one of another type; the page is then built without a purchaser.
MainDialog* HomeOf(AbstractMainDialog* dialog) { return dynamic_cast<MainDialog*>(dialog); }

std::string Upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes above 127 have where char is signed.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Puts an instance of the template under the parent and returns its T component with
// InitDependencies already run; the caller still has to call Init. Returns null when the pool, the
// parent, the template or the component is missing.
template <class T>
T* ShopPanel::Clone(const char* path, ui::RectTransform* parent) {
  if (globalContext == nullptr || globalContext->templatePool == nullptr || parent == nullptr) return nullptr;
  TemplateRef t = globalContext->templatePool->LoadTemplate(path);
  if (t == nullptr) return nullptr;
  engine::GameObject& o = t->Instantiate(&parent->Object());
  T* item = o.GetComponent<T>();
  if (item == nullptr) {
    // The instance already hangs under the parent, so without this an unusable row would stay in
    // the list.
    o.Destroy();
    return nullptr;
  }
  item->InitDependencies(*globalContext);
  return item;
}

// Asked of the home dialog at each use instead of being stored, so each caller has to expect null.
Purchaser* ShopPanel::purchaser() const {
  MainDialog* home = HomeOf(mainDialog);
  return home != nullptr ? home->purchaser() : nullptr;
}

// Adds rows without clearing the parents first, so a second call on the same panel would list them
// twice. The order matters: the purchaser is set up first, the rows follow, and the store prices
// are applied once the rows exist.
void ShopPanel::InitPanel() {
  if (globalContext == nullptr) return;
  const trelk::gameconfig::GameConfig* config = globalContext->GetGameConfig();
  const ClientLocalisationRepository* texts = globalContext->localisationRepository.get();
  MainDialog* home = HomeOf(mainDialog);

  if (GachaShop* gachas = gachaShop.Get()) {
    gachas->InitDependencies(*globalContext);
    gachas->Init(home != nullptr ? home->gachaPurchaser() : nullptr);
  }

  // Copied into each callback below, since the purchaser, the rows and the popups may call back
  // after the panel has been destroyed.
  engine::WeakRef<ShopPanel> self(this);
  if (Purchaser* p = purchaser(); p != nullptr && config != nullptr) {
    p->InitializePurchasing(*config, [self] {
      if (ShopPanel* panel = self.Get()) panel->UpdateProductsLocalPrice();
    });
    // Assigned rather than added, so the results go to the panel that was set up last.
    p->purchaseIAPProductSuccessListener = [self](const std::string& productId, PurchaseProcessingResult result) {
      if (ShopPanel* panel = self.Get()) panel->OnProductPurchased(productId, result);
    };
  }

  if (texts != nullptr) {
    if (ui::Label* l = gachaLabel.Get()) l->SetText(texts->GetTranslation("GachaHeader_ShopPanel"));
    if (ui::Label* l = premiumLabel.Get()) l->SetText(texts->GetTranslation("PremiumHeader_ShopPanel"));
    if (ui::Label* l = currencyLabel.Get()) l->SetText(texts->GetTranslation("AurexHeader_ShopPanel"));
  }
  // The gacha shop and the headers above can do without a configuration; the lists below cannot.
  if (config == nullptr) return;

  std::vector<const trelk::gameconfig::CurrencyBoostTemplate*> boosts;
  for (const auto& [id, boost] : config->currencyBoost) {
    if (boost.displayInShop) boosts.push_back(&boost);
  }
  // Rows appear in the order they are cloned, so sorting here sets the layout. The sort is stable:
  // boosts A, B and C with display orders 2, 1 and 2 come out as B, A, C.
  std::stable_sort(boosts.begin(), boosts.end(), [](auto* a, auto* b) { return a->displayOrder < b->displayOrder; });
  for (const auto* boost : boosts) {
    auto* item = Clone<ShopBoostCurrencyScrollItem>(kBoostItemPath, currencyBoostParent.Get());
    // A missing template or parent would fail for the next boosts too, so this list ends here; the
    // other lists are still built.
    if (item == nullptr) break;
    item->Init(
        *boost,
        [self](const trelk::gameconfig::CurrencyBoostTemplate& t, ShopBoostCurrencyScrollItem& i) {
          if (ShopPanel* panel = self.Get()) panel->OnCurrencyBoostClicked(t, i);
        },
        [self] {
          if (ShopPanel* panel = self.Get()) panel->RefreshAllBoosts();
        });
    boostCurrencyItems[boost->id.value_or("")] = item;
  }

  std::vector<const trelk::gameconfig::iap::IAPProduct*> products;
  for (const auto& [id, product] : config->products) {
    // Only products that grant premium currency belong in this list. One without a currency, or
    // with a currency the configuration does not know, is left out.
    if (!product.currency) continue;
    const auto* kind = config->currencies.Find(product.currency->currencyTemplateId.value_or(""));
    if (kind != nullptr && kind->currencyType == CurrencyType::Premium) products.push_back(&product);
  }
  // The US price is in the configuration from the start, while the store's price may come later,
  // so the order does not depend on the store.
  std::stable_sort(products.begin(), products.end(), [](auto* a, auto* b) { return a->usdPrice < b->usdPrice; });
  for (const auto* product : products) {
    auto* item = Clone<PremiumShopScrollItem>(kPremiumItemPath, premiumItemParent.Get());
    if (item == nullptr) break;
    item->Init(product->iapId.value_or(""), [self](const std::string& id) {
      if (ShopPanel* panel = self.Get()) panel->OnIAPProductClicked(id);
    });
    // The key is the same id the row passes to its click action, which is how ScrollTo and
    // AnimateAddedCurrency find the row again.
    productItems[item->productId()] = item;
  }

  std::vector<const trelk::gameconfig::ShopCurrencyItem*> packs;
  for (const auto& [id, pack] : config->shopCurrencyItems) packs.push_back(&pack);
  // Cheapest first: packs costing 500, 80 and 200 are listed as 80, 200, 500.
  std::stable_sort(packs.begin(), packs.end(), [](auto* a, auto* b) { return a->premiumCost < b->premiumCost; });
  for (const auto* pack : packs) {
    auto* item = Clone<CurrencyPurchaseItem>(kCurrencyPackItemPath, currencyPurchaseParent.Get());
    if (item == nullptr) break;
    item->Init(pack->id.value_or(""), [self](const std::string& id) {
      if (ShopPanel* panel = self.Get()) panel->OnCurrencyPurchaseProductClicked(id);
    });
    // Packs share this map with the store products, so ids must be unique across both lists; a
    // repeated id would take over the earlier row's entry.
    productItems[item->productId()] = item;
  }

  std::vector<const trelk::game::model::BundleInfoTO*> offers;
  UserProfile* profile = globalContext->GetLocalPlayerOrNull();
  if (profile != nullptr && profile->player != nullptr && profile->player->additionalCollectibles) {
    for (const auto& [id, offer] : profile->player->additionalCollectibles->bundles) {
      // Offers come from the player's own data, not the configuration, and are judged by server
      // time rather than the device's clock.
      if (offer.IsAvailable(globalContext->serverTime)) offers.push_back(&offer);
    }
  }
  // The offer that ends soonest comes first.
  std::stable_sort(offers.begin(), offers.end(),
                   [](auto* a, auto* b) { return a->availableUntilTime < b->availableUntilTime; });
  if (!offers.empty()) {
    if (engine::GameObject* placeholder = noBundleObject.Get()) placeholder->Destroy();
    noBundleObject = nullptr;
    for (const auto* offer : offers) {
      auto* item = Clone<ShopBundleItem>(kBundleItemPath, bundleElementParent.Get());
      if (item == nullptr) break;
      // One action serves both a completed purchase and an expired offer, as either one takes the
      // row away.
      auto remove = [self](const std::string& id) {
        if (ShopPanel* panel = self.Get()) panel->RemoveBundle(id);
      };
      item->Init(*offer, remove, remove);
      bundleItems[offer->iapId.value_or("")] = item;
    }
  } else if (globalContext->templatePool != nullptr && bundleElementParent.Get() != nullptr) {
    // With no offer to show, a placeholder takes the place of the rows. It is remembered so that
    // it can be destroyed when there are offers.
    if (TemplateRef t = globalContext->templatePool->LoadTemplate(kNoBundlePath)) {
      engine::GameObject& placeholder = t->Instantiate(&bundleElementParent.Get()->Object());
      noBundleObject = &placeholder;
      if (auto* label = placeholder.GetComponentInChildren<ui::Label>(); label != nullptr && texts != nullptr) {
        label->SetText(texts->GetTranslation("NoBundles_ShopPanel"));
      }
    }
  }
  // A store that was ready before the items were built (one made ready by
  // an earlier home screen, or one that answers at once) calls back never
  // or too early.
  if (Purchaser* p = purchaser(); p != nullptr && p->IsInitialized()) UpdateProductsLocalPrice();
}

// The gacha shop is the only part of the page that raises notifications; without it there are
// none.
bool ShopPanel::HasNotifications() const {
  const GachaShop* gachas = gachaShop.Get();
  return gachas != nullptr && gachas->HasNotifications();
}

void ShopPanel::UpdateNotifications() {
  if (GachaShop* gachas = gachaShop.Get()) gachas->UpdateNotifications();
}

// Runs when the store reports ready and again at the end of InitPanel. Running it twice does no
// harm, since it only writes the labels anew.
void ShopPanel::UpdateProductsLocalPrice() {
  Purchaser* p = purchaser();
  if (p == nullptr) return;
  // Currency packs are no store products and keep their premium price.
  for (auto& [id, ref] : productItems) {
    ShopProductScrollItem* item = ref.Get();
    if (item == nullptr) continue;
    // An id the store does not know yields no product, and the row keeps the price from GetPrice.
    if (const std::optional<StoreProduct> product = p->GetStoreProduct(item->productId())) {
      item->UpdatePrice(product->localizedPriceString);
    }
  }
}

// An id without a living row leaves the scroll position as it is.
void ShopPanel::ScrollTo(const std::string& productId) {
  auto it = productItems.find(productId);
  if (it == productItems.end()) return;
  ShopProductScrollItem* item = it->second.Get();
  AutoScroller* scroller = autoScroller.Get();
  if (item == nullptr || scroller == nullptr) return;
  if (auto* rect = item->Object().GetComponent<ui::RectTransform>()) scroller->SnapToElement(*rect, false);
}

void ShopPanel::OnIAPProductClicked(const std::string& productId) {
  ScrollTo(productId);
  Purchaser* p = purchaser();
  if (p == nullptr) return;
  // Opened only once a purchaser is known, as otherwise no purchase would follow it, and before
  // the purchase starts, so that it is already up if the store answers at once.
  if (RootUI* root = globalContext->GetRootUI()) root->ShowDialog<UITransitionDialog>(UITransitionDialog::kTemplatePath);
  p->BuyProductID(productId, {});
}

// Looks the pack up again by its id, so the popup shows the amount and cost of the configuration
// in force at the tap, not those from when the row was built.
void ShopPanel::OnCurrencyPurchaseProductClicked(const std::string& productId) {
  ScrollTo(productId);
  const trelk::gameconfig::GameConfig* config = globalContext->GetGameConfig();
  const auto* pack = config != nullptr ? config->shopCurrencyItems.Find(productId) : nullptr;
  const ClientLocalisationRepository* texts = globalContext->localisationRepository.get();
  RootUI* root = globalContext->GetRootUI();
  if (pack == nullptr || texts == nullptr || root == nullptr) return;
  const int32_t amount = pack->currency ? pack->currency->amount : 0;
  const std::string currencyId = pack->currency ? pack->currency->currencyTemplateId.value_or("") : "";
  // The values are passed as amount, currency name and cost, and the translated text has to count
  // on that order.
  const std::string message =
      TimeFormatHelper::Format(texts->GetTranslation("PurchaseCurrencyConfirmation_ShopPanel"),
                               {std::to_string(amount), texts->GetCurrencyName(currencyId),
                                std::to_string(pack->premiumCost)});
  ConfirmationPurchasePopup* popup = root->ShowPurchaseConfirmationPopup();
  if (popup == nullptr) return;
  engine::WeakRef<ShopPanel> self(this);
  // Copied because the configuration may be replaced while the popup is open; what is bought is
  // then still what the message named.
  const trelk::gameconfig::ShopCurrencyItem chosen = *pack;
  popup->Init(texts->GetTranslation("PurchaseConfirmation_PurchaseConfirmationPopup"), message, CurrencyType::Premium,
              [self, chosen] {
                ShopPanel* panel = self.Get();
                if (panel == nullptr || panel->globalContext == nullptr) return;
                UserProfile* player = panel->globalContext->GetLocalPlayerOrNull();
                if (player == nullptr) return;
                // The animation reads the new balance, so it has to come after the purchase, and a
                // refused purchase shows none.
                if (panel->globalContext->GetGameLogicHandler().BuyShopCurrency(*player, chosen)) {
                  panel->AnimateAddedCurrency(chosen.id.value_or(""));
                }
              },
              {}, pack->premiumCost, false, {}, "");
}

void ShopPanel::OnCurrencyBoostClicked(const trelk::gameconfig::CurrencyBoostTemplate& boost,
                                       ShopBoostCurrencyScrollItem&) {
  UserProfile* profile = globalContext != nullptr ? globalContext->GetLocalPlayerOrNull() : nullptr;
  if (profile == nullptr || profile->player == nullptr) return;
  // Blocks by boosted currency, not by boost: while one coin boost is being started, a tap on
  // another coin boost is ignored too, but a boost of a different currency goes on.
  if (boostsInFlight_.count(boost.boostedCurrency) != 0) return;
  if (profile->player->additionalInfo &&
      !globalContext->GetPlayerCoreService().IsCurrencyBoostAvailable(*profile->player->additionalInfo, boost,
                                                                       globalContext->serverTime)) {
    return;
  }
  const ClientLocalisationRepository* texts = globalContext->localisationRepository.get();
  RootUI* root = globalContext->GetRootUI();
  if (texts == nullptr || root == nullptr) return;
  const std::string currencyId =
      trelk::gameconfig::CurrencyHelper::CurrencyTemplateId(boost.boostedCurrency, std::nullopt);
  // The duration is widened to 64 bits before the multiplication, so long boosts do not overflow:
  // 90 minutes become 5400 seconds, and 40,000,000 minutes become 2,400,000,000, more than 32
  // signed bits hold.
  const std::string message = TimeFormatHelper::Format(
      texts->GetTranslation("BoostPurchaseConfirmation_ShopPanel"),
      {TimeFormatHelper::D2(boost.boostPercentage), Upper(texts->GetCurrencyName(currencyId)),
       TimeFormatHelper::FormatTimeSpanText(TimeSpan::FromSeconds(int64_t{boost.boostDurationMins} * 60), *texts,
                                            false, false)});
  ConfirmationPurchasePopup* popup = root->ShowPurchaseConfirmationPopup();
  if (popup == nullptr) return;
  engine::WeakRef<ShopPanel> self(this);
  // The popup outlives this call, so it keeps its own copy instead of the caller's reference.
  const trelk::gameconfig::CurrencyBoostTemplate chosen = boost;
  popup->Init(texts->GetTranslation("PurchaseConfirmation_PurchaseConfirmationPopup"), message, CurrencyType::Premium,
              [self, chosen] {
                if (ShopPanel* panel = self.Get()) panel->AddCurrencyBoost(chosen);
              },
              {}, boost.costPremium, false, {}, "");
}

// Runs after the player has confirmed. A boost that costs 0 skips the balance check. With a cost
// of 50 and 30 held, it returns before the currency is marked as in flight; a mark set earlier
// would never be cleared, because no reply follows.
void ShopPanel::AddCurrencyBoost(const trelk::gameconfig::CurrencyBoostTemplate& currencyBoost) {
  FlowServices* flows = globalContext != nullptr ? globalContext->GetFlowServices() : nullptr;
  UserProfile* player = globalContext != nullptr ? globalContext->GetLocalPlayerOrNull() : nullptr;
  if (flows == nullptr || player == nullptr) return;
  // Unaffordable: the rule sends nothing, so no reply would come.
  if (currencyBoost.costPremium >= 1 && !DoesPlayerHaveEnoughPremium(currencyBoost.costPremium)) return;
  engine::WeakRef<ShopPanel> self(this);
  const trelk::gameconfig::CurrencyType boosted = currencyBoost.boostedCurrency;
  // Paid at once; until the backend has started the boost a second tap
  // must not pay again.
  boostsInFlight_.insert(boosted);
  // The mark has to be set before this call: a reply that came at once would otherwise find
  // nothing to erase, and the mark set afterwards would block the currency.
  MetaFlows(*flows).AddCurrencyBoost(*player, currencyBoost, [self, boosted] {
    ShopPanel* panel = self.Get();
    if (panel == nullptr) return;
    panel->boostsInFlight_.erase(boosted);
    panel->RefreshAllBoosts();
  });
}

void ShopPanel::OnProductPurchased(const std::string& productId, PurchaseProcessingResult result) {
  // Any other result leaves the page unchanged.
  if (result == PurchaseProcessingResult::Complete) AnimateAddedCurrency(productId);
}

// Display only: the balance has already changed when this runs, so each missing piece simply skips
// the animation.
void ShopPanel::AnimateAddedCurrency(const std::string& productId) {
  RootUI* root = globalContext != nullptr ? globalContext->GetRootUI() : nullptr;
  auto* home = root != nullptr ? dynamic_cast<MainDialog*>(root->FindDialog(MainDialog::kDialogId)) : nullptr;
  if (home == nullptr) return;
  auto it = productItems.find(productId);
  ShopProductScrollItem* item = it != productItems.end() ? it->second.Get() : nullptr;
  if (item == nullptr || item->currency() == nullptr) return;
  UserProfile* profile = globalContext->GetLocalPlayerOrNull();
  const trelk::gameconfig::GameConfig* config = globalContext->GetGameConfig();
  if (profile == nullptr || profile->player == nullptr || config == nullptr) return;
  const std::string currencyId = item->currency()->currencyTemplateId.value_or("");
  const auto* kind = config->currencies.Find(currencyId);
  if (kind == nullptr) return;
  const auto* held = profile->player->coreInfo ? profile->player->coreInfo->currencies.Find(currencyId) : nullptr;
  const int32_t now = held != nullptr ? held->amount : 0;
  // The grant is already part of the held amount, so the starting value is worked out backwards:
  // 1200 held after a grant of 500 animates from 700 to 1200.
  home->AnimateCurrencyPieces(item->Object().GetComponent<ui::RectTransform>(),
                              CurrencyChange(kind->currencyType, now - item->currency()->amount, now), {});
}

// Rows that have been destroyed stay in the map as empty references and are passed over.
void ShopPanel::RefreshAllBoosts() {
  for (auto& [id, ref] : boostCurrencyItems) {
    if (ShopBoostCurrencyScrollItem* item = ref.Get()) item->UpdateDisplay();
  }
}

// An id that is no longer listed is ignored, so a bundle reported both as bought and as expired is
// removed only once.
void ShopPanel::RemoveBundle(const std::string& bundleProductId) {
  auto it = bundleItems.find(bundleProductId);
  if (it == bundleItems.end()) return;
  if (ShopBundleItem* item = it->second.Get()) {
    // Gone from the layout at once; destroyed at the end of the frame.
    item->Object().SetParent(nullptr);
    item->Object().Destroy();
  }
  // Erased even when the row itself is already gone, so no dead entry stays behind.
  bundleItems.erase(it);
}

// A balance that cannot be read counts as too small. An exact match is enough: 50 held pays for a
// cost of 50.
bool ShopPanel::DoesPlayerHaveEnoughPremium(int32_t costPremium) const {
  UserProfile* profile = globalContext != nullptr ? globalContext->GetLocalPlayerOrNull() : nullptr;
  if (profile == nullptr || profile->player == nullptr || !profile->player->coreInfo) return false;
  return globalContext->GetPlayerCoreService().GetTotalAvailableCurrencyAmount(*profile->player->coreInfo,
                                                                               CurrencyType::Premium, {}) >= costPremium;
}
