#pragma once

// The two purchase flows of the home screen: the gacha draw (one request at
// a time, its reply applied to the local player and shown), and the store
// purchase validated by the backend before the store is told it is done.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/flows/flows_ui.h"
#include "proto/shop_messages.h"

namespace trelk::gameconfig {
class GameConfig;
}

// A reward notification acknowledged to the backend takes its gift with it:
// a draw naming it afterwards is refused. So the notification listeners
// acknowledge a reward that grants a draw only once that draw has gone, and
// the purchaser tells them so. Keyed by the client the flows serve.
class RewardDrawWaits {
 public:
  // A listener will wait for the draw of `notificationId`.
  static void Expect(const ClientContext& client, const std::string& notificationId);
  // True unless the draw is expected and has not gone; forgets it once true.
  static bool Settled(const ClientContext& client, const std::string& notificationId);
  // The draw went, or cannot go: the acknowledgement may follow.
  static void Settle(const ClientContext& client, const std::string& notificationId);
};

class GachaPurchaser {
 public:
  using ResponseListener = std::function<void(const trelk::game::proto::RespPlayGatcha&)>;

  explicit GachaPurchaser(FlowServices services);

  void AddResponseListener(ResponseListener listener) { listeners_.push_back(std::move(listener)); }
  // A video gacha asks for a video first; a gacha that costs nothing opens
  // at once; any other asks for confirmation.
  void OnGachaElementClicked(const trelk::gameconfig::GatchaTemplate& clickedGacha,
                             std::function<void()> onClickedCallback);
  void OnPurchaseConfirmed(const std::function<void()>& successCallback,
                           const trelk::gameconfig::GatchaTemplate& gacha);
  // Nothing is sent while a draw is awaited, or for an id naming no gacha.
  // A bundle's draw is paid already: while another is awaited, or its reveal
  // is still shown, it waits in a queue (once per bundle) and goes when the
  // purchaser is idle again. A bundle's offer turns Complete when its draw is
  // sent, so one still queued when the purchaser goes stays Purchased and is
  // offered again by the next home screen. True when the draw was sent or
  // queued.
  bool BuyGacha(const std::string& gachaTemplateId, const std::optional<std::string>& bundleId);
  // Buys when the price is held; else explains the shortfall and answers false.
  bool BuyGachaWithCurrencyCheck(const std::string& gachaTemplateId);
  // A gift of the backend: while another draw is awaited it waits in the
  // queue (once per notification) and goes when the purchaser is idle
  // again. An id naming no gacha sends nothing. The notification's
  // acknowledgement waits until the draw was sent (RewardDrawWaits).
  void OpenRewardGacha(const std::string& gachaTemplateId, const std::optional<std::string>& rewardGachaNotificationId,
                       int32_t rewardPosition);
  // Applies a drawn gacha the player paid for (in its required currency
  // only; a video gacha costs nothing).
  void OnPlayGatchaResponded(const trelk::gameconfig::GatchaTemplate& purchasedGacha,
                             const trelk::game::proto::RespPlayGatcha& resp);

  bool WaitingForResponse() const { return state_->waiting; }
  size_t QueuedBundleDraws() const;
  size_t QueuedRewardDraws() const { return state_->queued.size() - QueuedBundleDraws(); }
  // Queued draws wait while this answers true (the last reveal still shows).
  void SetRevealShown(std::function<bool()> revealShown) { revealShown_ = std::move(revealShown); }
  // Sends the next queued draw when idle and no reveal is shown; the
  // home screen calls it every frame.
  void SendQueuedDraw();

 private:
  // A bundle's draw (`bundleId` set) or a reward's.
  struct QueuedDraw {
    std::string gachaId;
    std::string bundleId;
    std::optional<std::string> notificationId;
    int32_t rewardPosition = 0;
  };
  struct State {
    bool waiting = false;
    std::deque<QueuedDraw> queued;
  };
  void Send(const trelk::gameconfig::GatchaTemplate& gacha, std::optional<std::string> bundleId,
            std::optional<std::string> notificationId, int32_t ribbonPosition);
  void Apply(const trelk::gameconfig::GatchaTemplate& gacha, bool charged, const trelk::game::proto::RespPlayGatcha& resp);
  // Back to idle, then the next queued bundle draw goes.
  void Idle();
  void MarkBundleComplete(const std::string& bundleId);
  // A bundle draw that failed drew nothing: its offer waits to be drawn again.
  void ReopenBundle(const std::string& bundleId);
  bool BundleDrawn(const std::string& bundleId);

  FlowServices services_;
  std::vector<ResponseListener> listeners_;
  std::function<bool()> revealShown_;
  // Replies check it: a purchaser gone with its home screen is not called.
  std::shared_ptr<State> state_;
};

// One purchase the store delivered.
struct StorePurchase {
  std::string productId;
  std::string storeSpecificId;
  std::string receipt;
  std::string transactionId;
};

enum class PurchaseProcessingResult : int32_t { Complete = 0, Pending = 1 };

// What the store lists of a product.
struct StoreProduct {
  std::string productId;
  std::string storeSpecificId;
  std::string localizedPriceString;
  bool availableToPurchase = true;
};

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnStoreInitialized() = 0;
  virtual void OnStoreInitializeFailed(const std::string& reason) = 0;
  virtual PurchaseProcessingResult ProcessStorePurchase(const StorePurchase& purchase) = 0;
  // `reason` "UserCancelled" when the player cancelled.
  virtual void OnStorePurchaseFailed(const StorePurchase& purchase, const std::string& reason) = 0;
};

// The phone's store service.
class IStore {
 public:
  struct CatalogueEntry {
    std::string productId;
    bool consumable = true;
  };
  virtual ~IStore() = default;
  virtual bool IsInitialized() = 0;
  virtual void Initialize(std::vector<CatalogueEntry> catalogue, IStoreListener& listener) = 0;
  // The product is listed and can be bought now.
  virtual bool CanPurchase(const std::string& productId) = 0;
  virtual void Purchase(const std::string& productId) = 0;
  virtual void ConfirmPendingPurchase(const StorePurchase& purchase) = 0;
  virtual std::optional<StoreProduct> GetProduct(const std::string& productId) {
    if (!CanPurchase(productId)) return std::nullopt;
    return StoreProduct{productId, productId, std::string(), true};
  }
  // Stores that keep earlier purchases deliver them again through the
  // listener; `done` is told whether the restore ran.
  virtual bool SupportsRestore() { return false; }
  virtual void RestoreTransactions(std::function<void(bool)> done) {
    if (done) done(false);
  }
  virtual std::string PlatformName() { return "Offline"; }
};

// Records what it was asked; tests deliver purchases through the listener.
class OfflineStore final : public IStore {
 public:
  bool IsInitialized() override { return initialized; }
  void Initialize(std::vector<CatalogueEntry> entries, IStoreListener& l) override {
    catalogue = std::move(entries);
    listener = &l;
    ++initializations;
  }
  bool CanPurchase(const std::string& productId) override;
  void Purchase(const std::string& productId) override { purchases.push_back(productId); }
  void ConfirmPendingPurchase(const StorePurchase& purchase) override { confirmed.push_back(purchase.productId); }

  bool initialized = false;
  int32_t initializations = 0;
  std::vector<CatalogueEntry> catalogue;
  IStoreListener* listener = nullptr;
  std::vector<std::string> purchases;
  std::vector<std::string> confirmed;
};

class Purchaser final : public IStoreListener {
 public:
  using ProductListener = std::function<void(const std::string& productId, PurchaseProcessingResult)>;
  using BundleListener = std::function<void(const std::string& productId, const std::optional<std::string>& gachaId,
                                            PurchaseProcessingResult)>;

  Purchaser(FlowServices services, IStore& store);

  // Keeps the tables; registers them with the store unless it is ready.
  void InitializePurchasing(const trelk::gameconfig::GameConfig& config, std::function<void()> successInitCallback);
  bool IsInitialized() { return store_->IsInitialized(); }
  // The caller has shown the transition screen.
  void BuyProductID(const std::string& productId, std::function<void()> closePurchaseTransitionCallback);
  void ShowNativePopup(const std::string& titleId, const std::optional<std::string>& messageId,
                       const std::optional<std::string>& rawMessage);
  // Runs the close callback once: it belongs to the purchase that set it.
  void ClosePurchaseTransitionScreen();
  // The store's product, or none when the store is not ready or lists no
  // such id.
  std::optional<StoreProduct> GetStoreProduct(const std::string& productId);
  void RestorePurchases();

  void OnStoreInitialized() override;
  void OnStoreInitializeFailed(const std::string& reason) override;
  PurchaseProcessingResult ProcessStorePurchase(const StorePurchase& purchase) override;
  void OnStorePurchaseFailed(const StorePurchase& purchase, const std::string& reason) override;

  ProductListener purchaseIAPProductSuccessListener;
  // Cleared when it has run: a bundle item sets it for its one purchase.
  BundleListener purchaseBundleSuccessListerner;

 private:
  struct Alive {};
  void Validate(const StorePurchase& purchase, const trelk::gameconfig::iap::IAPProduct* product,
                const trelk::gameconfig::iap::BundleProduct* bundle);

  FlowServices services_;
  IStore* store_;
  std::vector<trelk::gameconfig::iap::IAPProduct> products_;
  std::vector<trelk::gameconfig::iap::BundleProduct> bundles_;
  std::function<void()> successInitCallback_;
  std::function<void()> closePurchaseTransitionCallback_;
  std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
};
