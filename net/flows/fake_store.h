#pragma once

// A store of our own for the offline client and for tests: a catalogue, a
// scripted outcome per purchase, receipts, pending purchases kept until
// confirmed, and restore of what is still pending or owned.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/flows/purchase_flows.h"

namespace trelk::gameconfig {
class GameConfig;
}

class FakeStore final : public IStore {
 public:
  // What the next purchase does.
  enum class Outcome { Deliver, Fail, Cancel };

  // Products not listed here are unknown to the store; an empty list knows
  // every product the client registers.
  explicit FakeStore(std::vector<StoreProduct> products = {});

  bool IsInitialized() override { return initialized_; }
  void Initialize(std::vector<CatalogueEntry> catalogue, IStoreListener& listener) override;
  bool CanPurchase(const std::string& productId) override;
  void Purchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const StorePurchase& purchase) override;
  std::optional<StoreProduct> GetProduct(const std::string& productId) override;
  bool SupportsRestore() override { return true; }
  // Delivers again every pending purchase and every non-consumable owned.
  void RestoreTransactions(std::function<void(bool)> done) override;
  std::string PlatformName() override { return "FakeStore"; }

  // Every configured product and bundle, priced as a store would show its
  // US price ("US$4.99").
  static std::vector<StoreProduct> CatalogueOf(const trelk::gameconfig::GameConfig& config);
  static std::string LocalizedUsdPrice(int32_t usdCents);

  // The receipt the store hands out with a purchase.
  static std::string ReceiptFor(const std::string& transactionId);

  const std::vector<StorePurchase>& Pending() const { return pending_; }
  const std::vector<StorePurchase>& Finished() const { return finished_; }

  Outcome nextOutcome = Outcome::Deliver;
  std::string failReason = "PaymentDeclined";
  bool failInitialization = false;

 private:
  const CatalogueEntry* Entry(const std::string& productId) const;
  void Deliver(const StorePurchase& purchase);

  bool initialized_ = false;
  IStoreListener* listener_ = nullptr;
  std::vector<StoreProduct> products_;
  std::vector<CatalogueEntry> catalogue_;
  std::vector<StorePurchase> pending_;
  std::vector<StorePurchase> finished_;
  std::vector<StorePurchase> owned_;
  int32_t nextTransaction_ = 1;
};
