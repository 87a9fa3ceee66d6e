/*
 * Draws gachas and handles store purchases for the local player. GachaPurchaser sends one draw at
 * a time: bundle and reward draws that cannot go yet wait in a queue, and each reply or failure
 * ends the wait and tries the next. Purchaser passes what the store bought to the backend for a
 * verdict and grants the goods only when that is positive. RewardDrawWaits tells the notification
 * listeners when a reward's draw has been sent. Reply handlers hold weak pointers to their owner's
 * state and do nothing once the owner is gone.
 */
#include "net/flows/purchase_flows.h"

#include <algorithm>
#include <map>
#include <utility>

#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_commands.h"
#include "player/game_logic.h"
#include "player/store_receipts.h"
#include "platform/json/json.h"

using trelk::game::model::BundleState;
using trelk::game::model::Currency;
using trelk::game::proto::RespPlayGatcha;
using trelk::gameconfig::GatchaTemplate;

namespace {

using RewardKey = std::pair<const ClientContext*, std::string>;

// Expected draws, true once gone.
std::map<RewardKey, bool>& ExpectedRewardDraws() {
  // Function-local, so it is built at first use. Keys include the client's address, which keeps
  // the same notification id apart between clients.
  static std::map<RewardKey, bool> expected;
  return expected;
}

}  // namespace

// Puts the record back to "not sent" even if one exists already, so a notification shown again
// waits for a new draw.
void RewardDrawWaits::Expect(const ClientContext& client, const std::string& notificationId) {
  ExpectedRewardDraws()[{&client, notificationId}] = false;
}

// An unknown id counts as settled, so nobody waits for a draw that was never announced. A sent
// draw is reported from its record once and the record is then erased, which keeps the map from
// growing.
bool RewardDrawWaits::Settled(const ClientContext& client, const std::string& notificationId) {
  auto& expected = ExpectedRewardDraws();
  const auto found = expected.find({&client, notificationId});
  if (found == expected.end()) return true;
  if (!found->second) return false;
  expected.erase(found);
  return true;
}

// Marks existing records and creates none: a reward draw that no listener waits for leaves no
// trace.
void RewardDrawWaits::Settle(const ClientContext& client, const std::string& notificationId) {
  auto& expected = ExpectedRewardDraws();
  const auto found = expected.find({&client, notificationId});
  if (found != expected.end()) found->second = true;
}

// The state sits behind a shared pointer so that handlers can watch it weakly; it expires with the
// purchaser.
GachaPurchaser::GachaPurchaser(FlowServices services)
    : services_(services), state_(std::make_shared<State>()) {}

// Chooses the way to pay: a video for a commercial reward, nothing for a gacha without costs, and
// a confirmation dialog for the rest. The video and the dialog also get `onClickedCallback` as
// their second callback.
void GachaPurchaser::OnGachaElementClicked(const GatchaTemplate& clickedGacha, std::function<void()> onClickedCallback) {
  if (clickedGacha.isCommercialReward) {
    // The gacha is copied because the video ends long after this call. The weak pointer is tested
    // before `this` is used, since the purchaser may have gone while the video played.
    services_.ui.ShowRewardedVideo(
        [this, clickedGacha, onClickedCallback, alive = std::weak_ptr<State>(state_)] {
          if (alive.lock()) OnPurchaseConfirmed(onClickedCallback, clickedGacha);
        },
        onClickedCallback);
    return;
  }
  // Both costs must be 0 to skip the dialog; 0 premium with 1 key still asks.
  if (clickedGacha.costPremium == 0 && clickedGacha.costKeys == 0) {
    OnPurchaseConfirmed(onClickedCallback, clickedGacha);
    return;
  }
  services_.ui.ShowGachaPurchaseConfirmation(
      clickedGacha,
      [this, clickedGacha, onClickedCallback, alive = std::weak_ptr<State>(state_)] {
        if (alive.lock()) OnPurchaseConfirmed(onClickedCallback, clickedGacha);
      },
      onClickedCallback);
}

void GachaPurchaser::OnPurchaseConfirmed(const std::function<void()>& successCallback, const GatchaTemplate& gacha) {
  // Told before the request goes out, so it means the purchase was confirmed, not that the draw
  // succeeded.
  if (successCallback) successCallback();
  BuyGacha(gacha.gatchaId.value_or(std::string()), std::nullopt);
}

// True means the draw was sent or, for a bundle, is waiting in the queue. A plain draw is never
// queued: while another is pending it is turned down with false.
bool GachaPurchaser::BuyGacha(const std::string& gachaTemplateId, const std::optional<std::string>& bundleId) {
  const trelk::gameconfig::GameConfig* config = services_.client.GetGameConfig();
  const GatchaTemplate* gacha = config != nullptr ? config->GatchaById(gachaTemplateId) : nullptr;
  if (gacha == nullptr) {
    common::MWLogger::Warn("no gacha to buy:", gachaTemplateId);
    return false;
  }
  // Without a reveal check installed, the reveal counts as closed.
  const bool revealShown = revealShown_ && revealShown_();
  // A bundle also waits behind an open reveal or a queue that is not empty, which keeps paid draws
  // in order. A plain draw is held up just by a pending request.
  if (state_->waiting || (bundleId && (revealShown || !state_->queued.empty()))) {
    if (!bundleId) return false;
    // One entry per bundle: asking again for a queued one returns true and adds nothing.
    const bool queued = std::any_of(state_->queued.begin(), state_->queued.end(),
                                    [&](const QueuedDraw& d) { return d.bundleId == *bundleId; });
    if (!queued) state_->queued.push_back({gachaTemplateId, *bundleId, std::nullopt, 0});
    return true;
  }
  Send(*gacha, bundleId, std::nullopt, 0);
  return true;
}

// Checks the price against the balance held here and explains a shortfall to the player, where
// BuyGacha itself compares no balance.
bool GachaPurchaser::BuyGachaWithCurrencyCheck(const std::string& gachaTemplateId) {
  // Checked first, so that a second press during a pending draw does not bring up the currency
  // popup.
  if (state_->waiting) return false;
  const trelk::gameconfig::GameConfig* config = services_.client.GetGameConfig();
  const GatchaTemplate* gacha = config != nullptr ? config->GatchaById(gachaTemplateId) : nullptr;
  if (gacha == nullptr) return false;
  UserProfile& player = services_.client.GetLocalPlayer();
  // The unbound balance, read without the balance service, which would add
  // an empty record for a missing one.
  int32_t held = 0;
  if (player.player && player.player->coreInfo) {
    const Currency* balance = player.player->coreInfo->currencies.Find(
        trelk::gameconfig::CurrencyHelper::CurrencyTemplateId(gacha->requiredCurrencyType(), std::nullopt));
    if (balance != nullptr) held = balance->amount;
  }
  // 50 held against a price of 50 draws; 49 shows the popup with the currency and the price
  // needed.
  if (held >= gacha->price()) {
    BuyGacha(gachaTemplateId, std::nullopt);
    return true;
  }
  services_.ui.ShowNotEnoughCurrency(services_.backend.GetText("OpenFailedTitle_GachaPanel"),
                                     gacha->requiredCurrencyType(), gacha->price());
  return false;
}

// Draws a gift that came with a notification. If a draw is pending the gift joins the queue
// together with its notification id and ribbon position, so it can be sent later just as it would
// be now.
void GachaPurchaser::OpenRewardGacha(const std::string& gachaTemplateId,
                                     const std::optional<std::string>& rewardGachaNotificationId,
                                     int32_t rewardPosition) {
  const trelk::gameconfig::GameConfig* config = services_.client.GetGameConfig();
  const GatchaTemplate* gacha = config != nullptr ? config->GatchaById(gachaTemplateId) : nullptr;
  if (gacha == nullptr) {
    common::MWLogger::Warn("no reward gacha to draw:", gachaTemplateId);
    // Nothing can be drawn for it: holding its acknowledgement back would
    // only have the backend send it again.
    if (rewardGachaNotificationId) RewardDrawWaits::Settle(services_.client, *rewardGachaNotificationId);
    return;
  }
  if (state_->waiting) {
    // A gift counts as queued already when its notification id matches. One without an id cannot
    // be told apart from others and is added each time.
    const bool queued =
        rewardGachaNotificationId &&
        std::any_of(state_->queued.begin(), state_->queued.end(),
                    [&](const QueuedDraw& d) { return d.notificationId == rewardGachaNotificationId; });
    if (!queued) state_->queued.push_back({gachaTemplateId, std::string(), rewardGachaNotificationId, rewardPosition});
    return;
  }
  Send(*gacha, std::nullopt, rewardGachaNotificationId, rewardPosition);
}

// Reward draws are queued with an empty bundle id, so counting the non-empty ones leaves them out.
size_t GachaPurchaser::QueuedBundleDraws() const {
  return static_cast<size_t>(std::count_if(state_->queued.begin(), state_->queued.end(),
                                           [](const QueuedDraw& d) { return !d.bundleId.empty(); }));
}

// Sends one draw. The offer is marked, the waiting flag set and the reveal opened before the
// command is executed, because the answer may arrive inside that call and its handlers undo or
// build on those steps.
void GachaPurchaser::Send(const GatchaTemplate& gacha, std::optional<std::string> bundleId,
                          std::optional<std::string> notificationId, int32_t ribbonPosition) {
  // A bundle paid for its draw in the store, a reward draw is a gift and a
  // video draw was paid by watching.
  const bool charged = !bundleId && !notificationId && !gacha.isCommercialReward;
  // Set as the request goes: a draw still queued leaves the offer Purchased.
  if (bundleId) MarkBundleComplete(*bundleId);
  // These copies are taken before the moves below empty the optionals; the failure handler and the
  // final settling need them.
  const std::string bundle = bundleId.value_or("");
  const std::optional<std::string> rewardNotification = notificationId;
  auto command = std::make_shared<PlayGatchaCommand>(gacha.gatchaId, std::move(bundleId), std::move(notificationId));
  std::weak_ptr<State> alive = state_;
  // `charged` is fixed at sending time, since the reply handler cannot see whether the draw
  // belonged to a bundle or a notification.
  command->OnResponded = [this, alive, gacha, charged](const RespPlayGatcha& resp) {
    if (alive.lock()) Apply(gacha, charged, resp);
  };
  // A refused draw must not leave the purchaser waiting for good: nothing
  // was drawn, so the reveal closes and the next draw may go.
  command->OnFailed = [this, alive, bundle](const net::rpc::RpcResponse&) {
    // Tested before anything else, as `this` may be gone by now.
    if (!alive.lock()) return;
    // Gives the offer back so that the bundle's draw can be tried again; for a draw without a
    // bundle the id is empty and nothing happens.
    ReopenBundle(bundle);
    services_.ui.CloseGachaReveal();
    // Kept for last: it may send the next queued draw, whose reveal the close above would
    // otherwise shut.
    Idle();
  };
  // Raised before the command goes: an answer given inside ExecuteCmd clears it through Idle, and
  // setting it afterwards would leave the purchaser waiting.
  state_->waiting = true;
  // Opened first: a backend that answers at once finds the reveal waiting.
  services_.ui.OpenGachaReveal(gacha, ribbonPosition > 0 ? ribbonPosition : 0);
  services_.rpc.ExecuteCmd(std::move(command), false);
  // Settled when the draw was handed over, not when it was answered, so the notification's
  // acknowledgement is queued after the draw.
  if (rewardNotification) RewardDrawWaits::Settle(services_.client, *rewardNotification);
}

// Applies a reply that comes from outside Send. There is no bundle or notification to go by here,
// so anything but a video gacha is charged.
void GachaPurchaser::OnPlayGatchaResponded(const GatchaTemplate& purchasedGacha, const RespPlayGatcha& resp) {
  Apply(purchasedGacha, !purchasedGacha.isCommercialReward, resp);
}

// Ends the wait for a reply. The flag has to drop first, or SendQueuedDraw would not send
// anything.
void GachaPurchaser::Idle() {
  state_->waiting = false;
  SendQueuedDraw();
}

// Sends the first queued draw that is still valid and drops those that are not.
void GachaPurchaser::SendQueuedDraw() {
  // The next draw would take over a reveal still on screen, so the queue is left as it is until a
  // later call.
  if (revealShown_ && revealShown_()) return;
  const trelk::gameconfig::GameConfig* config = services_.client.GetGameConfig();
  // Both conditions are checked again on each pass. Sending normally raises the flag and ends the
  // loop, while a dropped entry lets it go on to the next one.
  while (!state_->waiting && !state_->queued.empty()) {
    // Copied and removed before sending: popping destroys the front element, and a reply arriving
    // inside Send can enter this method again and must not find the same entry.
    const QueuedDraw next = state_->queued.front();
    state_->queued.pop_front();
    const GatchaTemplate* gacha = config != nullptr ? config->GatchaById(next.gachaId) : nullptr;
    // An empty bundle id marks a reward draw; a bundle's draw carries its id here.
    if (next.bundleId.empty()) {
      if (gacha != nullptr) {
        Send(*gacha, std::nullopt, next.notificationId, next.rewardPosition);
      } else if (next.notificationId) {
        // The gacha can no longer be drawn, so the wait is settled to let the notification be
        // acknowledged.
        RewardDrawWaits::Settle(services_.client, *next.notificationId);
      }
      continue;
    }
    // Drawn meanwhile (the home screen's missed-gacha offer): not twice.
    if (BundleDrawn(next.bundleId)) continue;
    // Gone from the configuration since: the offer stays Purchased.
    if (gacha != nullptr) Send(*gacha, next.bundleId, std::nullopt, 0);
  }
}

// Complete is the state Send sets as the draw goes out, so a draw under way counts as drawn too.
// An offer that is not found counts as not drawn.
bool GachaPurchaser::BundleDrawn(const std::string& bundleId) {
  UserProfile& player = services_.client.GetLocalPlayer();
  if (!player.player || !player.player->additionalCollectibles) return false;
  const auto* offer = player.player->additionalCollectibles->bundles.Find(bundleId);
  return offer != nullptr && offer->state == BundleState::Complete;
}

// Takes back MarkBundleComplete after a refused draw.
void GachaPurchaser::ReopenBundle(const std::string& bundleId) {
  if (bundleId.empty()) return;
  UserProfile& player = services_.client.GetLocalPlayer();
  if (!player.player || !player.player->additionalCollectibles) return;
  auto* offer = player.player->additionalCollectibles->bundles.Find(bundleId);
  // Changes an offer only while it is Complete, so one the backend has moved to another state
  // meanwhile is left alone.
  if (offer != nullptr && offer->state == BundleState::Complete) offer->state = BundleState::Purchased;
}

void GachaPurchaser::MarkBundleComplete(const std::string& bundleId) {
  UserProfile& player = services_.client.GetLocalPlayer();
  if (!player.player || !player.player->additionalCollectibles) return;
  // An offer the player does not have is passed over, and the draw still goes.
  if (auto* offer = player.player->additionalCollectibles->bundles.Find(bundleId)) offer->state = BundleState::Complete;
}

// Books a draw's reply: costs and currencies first, then icons and heroes, then the reveal,
// analytics and listeners. The order matters at the end, because a listener may destroy this
// purchaser and the next draw must not start before this one was shown.
void GachaPurchaser::Apply(const GatchaTemplate& purchasedGacha, bool charged, const RespPlayGatcha& resp) {
  // The reply's status speaks of the alliance's icons, not of the draw: what
  // the reply carries was drawn, and is applied and shown whatever it says.
  UserProfile& player = services_.client.GetLocalPlayer();
  GameLogicHandler rules(services_.client);
  // The rules charge both costs; only the required currency is the price.
  GatchaTemplate price = purchasedGacha;
  // Works on a copy, so analytics below still see the real costs. With 2 keys and 50 premium a
  // charged draw costs 2 keys; with 0 keys and 50 premium it costs 50 premium; an uncharged one
  // costs nothing.
  if (!charged) {
    price.costKeys = 0;
    price.costPremium = 0;
  } else if (price.costKeys >= 1) {
    price.costPremium = 0;
  } else {
    price.costKeys = 0;
  }
  // Needs both a video gacha and a record in the reply; the record sets when the next free one is
  // available.
  if (resp.freeGacha && purchasedGacha.isCommercialReward) {
    rules.AddFreeAddGachaAvailable(*resp.freeGacha, player);
    // Reminds the player after the gacha's own reset time, in minutes as the field's name has it.
    services_.ui.ScheduleLocalNotification(purchasedGacha.resetTimeMin,
                                           services_.backend.GetText("FreeVideoGachaAvailable"));
  }
  // Takes the reduced price and the drawn currencies together, and returns the list that the
  // reveal and analytics show.
  const std::vector<Currency> rewarded = rules.HandleGachaCurrencies(price, player, resp.currencies);
  const std::vector<std::string> icons = rules.OnIconsRewardedInGacha(resp.icons, player);
  // Runs after the currencies and icons are booked, so it judges the player with the draw applied.
  rules.UnlockHeroesThatAreLocked(player);
  // Heroes come from the reply's list, not from the local unlock just before.
  services_.ui.ShowGachaData(rewarded, icons, resp.newlyUnlockedHeroes);
  for (const std::string& hero : resp.newlyUnlockedHeroes) services_.analytics.LogEventNewHero(hero);
  services_.analytics.LogEventOpenGacha(purchasedGacha, purchasedGacha.oneTimeGacha, rewarded, icons);
  // A listener may add another; the ones present now are told.
  const std::vector<ResponseListener> listeners = listeners_;
  // A listener may close the home screen, and this purchaser with it.
  const std::weak_ptr<State> alive = state_;
  for (const auto& listener : listeners) {
    if (listener) listener(resp);
    // Once the state has expired the purchaser is gone, so neither a member nor the remaining
    // listeners may be touched.
    if (alive.expired()) return;
  }
  // The waiting flag Send raised stays up until here, so a bundle draw that a listener asks for is
  // queued and goes out now.
  Idle();
}

// Knows a product when it is in the catalogue; there is no store to ask about availability.
bool OfflineStore::CanPurchase(const std::string& productId) {
  return std::any_of(catalogue.begin(), catalogue.end(),
                     [&](const CatalogueEntry& e) { return e.productId == productId; });
}

// Keeps the store's address, so the store must outlive the purchaser.
Purchaser::Purchaser(FlowServices services, IStore& store) : services_(services), store_(&store) {}

// Rebuilds the product and bundle lists from the configuration and opens the store with them. The
// lists are refreshed even when the store is already running, so later purchases are matched
// against the current configuration.
void Purchaser::InitializePurchasing(const trelk::gameconfig::GameConfig& config,
                                     std::function<void()> successInitCallback) {
  products_.clear();
  bundles_.clear();
  for (const auto& entry : config.products) products_.push_back(entry.second);
  for (const auto& entry : config.bundles) bundles_.push_back(entry.second);
  // Stored ahead of Initialize, because a store may report back before that call returns.
  successInitCallback_ = std::move(successInitCallback);
  // A running store keeps the catalogue it has, and the callback is not run from here.
  if (store_->IsInitialized()) return;
  std::vector<IStore::CatalogueEntry> catalogue;
  for (const auto& p : products_) catalogue.push_back({p.iapId.value_or(""), p.isConsumable});
  // Bundles are announced as consumable, whereas a product brings its own setting.
  for (const auto& b : bundles_) catalogue.push_back({b.iapId.value_or(""), true});
  // The catalogue is moved into the store; results come back through this object's OnStore
  // methods.
  store_->Initialize(std::move(catalogue), *this);
}

void Purchaser::BuyProductID(const std::string& productId, std::function<void()> closePurchaseTransitionCallback) {
  // Stored before the checks, since both failure popups close the transition screen and run this
  // callback on the way.
  closePurchaseTransitionCallback_ = std::move(closePurchaseTransitionCallback);
  if (!store_->IsInitialized()) {
    ShowNativePopup("BuyProduct_FailureTitle", "BuyProduct_NotInitialisedMessage", std::nullopt);
    return;
  }
  if (store_->CanPurchase(productId)) {
    common::MWLogger::Info("Purchasing product asychronously: '" + productId + "'");
    // Returns without a result: the outcome arrives in ProcessStorePurchase or
    // OnStorePurchaseFailed, and the transition screen stays up until then.
    store_->Purchase(productId);
    return;
  }
  ShowNativePopup("BuyProduct_FailureTitle", "BuyProduct_IdNotFoundMessage", std::nullopt);
}

// The message is a translated text, a raw text or both; the transition screen is closed first so
// that it does not cover the dialog.
void Purchaser::ShowNativePopup(const std::string& titleId, const std::optional<std::string>& messageId,
                                const std::optional<std::string>& rawMessage) {
  ClosePurchaseTransitionScreen();
  const std::string title = services_.backend.GetText(titleId);
  std::string message = messageId ? services_.backend.GetText(*messageId) : std::string();
  // Joined with one space when both exist: "Failed" and "E7" give "Failed E7". With no translated
  // text the raw one stands alone, without a leading space.
  if (rawMessage) message = message.empty() ? *rawMessage : message + " " + *rawMessage;
  services_.ui.ShowNativeDialog(title, message, services_.backend.GetText("OK_Default"));
}

void Purchaser::ClosePurchaseTransitionScreen() {
  services_.ui.CloseDialog("UITransitionDialog");
  // Taken before it runs: the screen that set it may be gone by the next
  // close, and may set a new one from inside.
  std::function<void()> close = std::move(closePurchaseTransitionCallback_);
  // A moved-from std::function may still hold something, so it is emptied explicitly.
  closePurchaseTransitionCallback_ = nullptr;
  if (close) close();
}

std::optional<StoreProduct> Purchaser::GetStoreProduct(const std::string& productId) {
  // No product data is asked for before the store is up; the caller gets an empty result instead.
  if (!store_->IsInitialized()) return std::nullopt;
  return store_->GetProduct(productId);
}

// Starts the restore where the store is up and supports it; otherwise it just logs why not. The
// result callback logs too and grants nothing itself.
void Purchaser::RestorePurchases() {
  if (!store_->IsInitialized()) {
    common::MWLogger::Warn("RestorePurchases FAIL. Not initialized.");
    return;
  }
  if (!store_->SupportsRestore()) {
    common::MWLogger::Warn("RestorePurchases FAIL. Not supported on this platform. Current = " +
                           store_->PlatformName());
    return;
  }
  common::MWLogger::Info("RestorePurchases started ...");
  store_->RestoreTransactions([](bool result) {
    common::MWLogger::Info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                           ". If no further messages, no purchases available to restore.");
  });
}

void Purchaser::OnStoreInitialized() {
  common::MWLogger::Info("OnInitialized: PASS");
  // The callback is kept afterwards, so a repeated report from the store would run it again.
  if (successInitCallback_) successInitCallback_();
}

void Purchaser::OnStoreInitializeFailed(const std::string& reason) {
  common::MWLogger::Info("OnInitialized: Failed. Reason: " + reason);
}

// Finds the bought item by its store id, products before bundles, and starts the backend check.
// Pending keeps the purchase open with the store until ConfirmPendingPurchase, so it is not lost
// if the reply never comes.
PurchaseProcessingResult Purchaser::ProcessStorePurchase(const StorePurchase& purchase) {
  for (const auto& product : products_) {
    // An item without a store id matches nothing, since an empty optional is not equal to a
    // string.
    if (product.iapId == purchase.productId) {
      Validate(purchase, &product, nullptr);
      return PurchaseProcessingResult::Pending;
    }
  }
  for (const auto& bundle : bundles_) {
    if (bundle.iapId == purchase.productId) {
      Validate(purchase, nullptr, &bundle);
      return PurchaseProcessingResult::Pending;
    }
  }
  // An id that neither list knows has nothing to validate or grant, so the store may close it.
  return PurchaseProcessingResult::Complete;
}

void Purchaser::OnStorePurchaseFailed(const StorePurchase& purchase, const std::string& reason) {
  // The player's own cancelling needs no error message, but the transition screen must still go.
  if (reason == "UserCancelled") {
    ClosePurchaseTransitionScreen();
    return;
  }
  std::string text = services_.backend.GetText("BuyProduct_FailedMessageFormat");
  // Replaces the first occurrence of a slot: "{0}: {1}" with "gold1" and "Timeout" becomes "gold1:
  // Timeout". A translation lacking a slot just leaves that value out.
  const auto put = [&text](const std::string& slot, const std::string& value) {
    const size_t at = text.find(slot);
    if (at != std::string::npos) text.replace(at, slot.size(), value);
  };
  put("{0}", purchase.storeSpecificId);
  put("{1}", reason);
  ShowNativePopup("BuyProduct_FailureTitle", std::nullopt, text);
}

// Sends a purchase to the backend and acts on its verdict. Exactly one of `product` and `bundle`
// is set by the callers. Nothing is granted locally at this point; the balances sent along are a
// prediction.
void Purchaser::Validate(const StorePurchase& purchase, const trelk::gameconfig::iap::IAPProduct* product,
                         const trelk::gameconfig::iap::BundleProduct* bundle) {
  std::optional<trelk::gameconfig::iap::IAPReceipt> receipt;
  try {
    receipt = trelk::gameconfig::iap::ReadIAPReceipt(purchase.receipt);
  } catch (const platform::json::JsonError& e) {
    // Sent without one: the backend refuses it and the purchase stays pending.
    common::MWLogger::Warn("unreadable store receipt:", e.what());
  }
  std::vector<Currency> granted;
  // A product grants at most one currency, while a bundle may grant several or, with a gacha
  // alone, none.
  if (product != nullptr && product->currency) granted.push_back(*product->currency);
  if (bundle != nullptr) granted = bundle->currencies;

  UserProfile& player = services_.client.GetLocalPlayer();
  PlayerCoreService& core = services_.client.GetPlayerCoreService();
  std::vector<Currency> before;
  std::vector<Currency> after;
  if (player.player && player.player->coreInfo) {
    // The top-ups go into a copy of the wallet: holding 100 and buying 50 sends 100 before and 150
    // after, while the player still shows 100.
    PlayerCoreService::CurrencyMap predicted = player.player->coreInfo->currencies;
    for (const auto& entry : predicted) before.push_back(entry.second);
    for (const Currency& c : granted) core.TopupCurrency(predicted, c);
    for (const auto& entry : predicted) after.push_back(entry.second);
  }
  std::optional<trelk::gameconfig::iap::IAPProduct> sentProduct;
  if (product != nullptr) sentProduct = *product;
  std::optional<std::string> bundleId;
  if (bundle != nullptr) bundleId = bundle->iapId;
  auto command = std::make_shared<ProcessInAppPurchaseCommand>(std::move(receipt), std::move(before), std::move(after),
                                                               std::move(sentProduct), std::move(bundleId));
  // What the reply handler needs is copied out of the item, because the pointers lead into lists
  // that InitializePurchasing clears and refills.
  const bool isBundle = bundle != nullptr;
  const std::string iapId = isBundle ? bundle->iapId.value_or("") : product->iapId.value_or("");
  const std::optional<std::string> name = isBundle ? bundle->name : product->name;
  const int32_t usdPrice = isBundle ? bundle->usdPrice : product->usdPrice;
  const std::optional<std::string> gachaId = isBundle ? bundle->gachaId : std::nullopt;
  // A bare pointer, since a shared one captured in the command's own handler would keep the
  // command alive for ever.
  ProcessInAppPurchaseCommand* raw = command.get();
  std::weak_ptr<Alive> alive = alive_;
  command->OnResponded = [this, alive, raw, purchase, granted, isBundle, iapId, name, usdPrice,
                          gachaId](const trelk::game::proto::RespProcessInAppPurchase& reply) {
    if (!alive.lock()) return;
    // The same status can mean different things for a product and a bundle, so the kind goes in as
    // well.
    const trelk::game::proto::InAppPurchaseOutcome outcome = trelk::game::proto::OutcomeOf(reply.status, isBundle);
    if (!outcome.applied) {
      // A verdict without a message key shows no popup, and then the transition screen is not
      // closed here either.
      if (!outcome.messageKey.empty()) {
        ShowNativePopup(std::string(trelk::game::proto::kPurchaseFailureTitleKey), std::string(outcome.messageKey),
                        std::nullopt);
      }
      // Some refusals still end the purchase with the store; the others leave it pending.
      if (outcome.confirmsStorePurchase) store_->ConfirmPendingPurchase(purchase);
      return;
    }
    // Confirmed before the goods are booked below; from then on the store regards the purchase as
    // finished.
    store_->ConfirmPendingPurchase(purchase);
    services_.analytics.LogEventIAP(iapId, name, usdPrice, granted, purchase.receipt, purchase.transactionId);
    // Fetched anew, because the player's data may have changed between request and reply.
    UserProfile& profile = services_.client.GetLocalPlayer();
    // The grant lands on the balances as they are now. When this reply
    // brought the backend's balances they hold the grant already.
    if (!raw->replyHeldPlayerCore && profile.player) {
      // Creates the core record if it is missing, so a paid grant has somewhere to go.
      auto& wallet = profile.player->coreInfo.GetOrCreate();
      for (const Currency& c : granted) services_.client.GetPlayerCoreService().TopupCurrency(wallet, c);
    }
    if (isBundle && profile.player && profile.player->additionalCollectibles) {
      auto* offer = profile.player->additionalCollectibles->bundles.Find(iapId);
      // Purchased means paid but not drawn; the gacha purchaser later moves it to Complete as the
      // bundle's draw goes out.
      if (offer != nullptr) offer->state = BundleState::Purchased;
    }
    ClosePurchaseTransitionScreen();
    if (isBundle) {
      // Taken before it runs, so a second delivery never reaches an item
      // that has gone; the bundle's state keeps its gacha for the home
      // screen then.
      BundleListener told = std::move(purchaseBundleSuccessListerner);
      purchaseBundleSuccessListerner = nullptr;
      // Told after the state has changed, so a listener that starts the bundle's draw right away
      // is not overwritten by Purchased.
      if (told) told(purchase.productId, gachaId, PurchaseProcessingResult::Complete);
    } else if (purchaseIAPProductSuccessListener) {
      purchaseIAPProductSuccessListener(purchase.productId, PurchaseProcessingResult::Complete);
    }
  };
  // A request the backend refused never reaches the verdict: the purchase
  // stays pending with the store, and the transition screen must not hold
  // the player for good.
  command->OnFailed = [this, alive](const net::rpc::RpcResponse&) {
    if (!alive.lock()) return;
    // Closes the transition screen on its way, through ShowNativePopup; the store purchase is
    // deliberately left unconfirmed.
    ShowNativePopup("BuyProduct_FailureTitle", "BuyProduct_ValidationFailureMessagePrefix", std::nullopt);
  };
  // Sent last, with both handlers in place, so that an immediate answer finds them.
  services_.rpc.ExecuteCmd(std::move(command), false);
}
