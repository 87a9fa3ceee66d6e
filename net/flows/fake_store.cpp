/*
 * Plays the part of a platform store in memory. Initialize keeps the listener and the catalogue,
 * and from then on Purchase reports each attempt to that listener as a failure or a delivery. A
 * delivered purchase waits in pending_ until it is confirmed, either by the listener's result or
 * by a later ConfirmPendingPurchase, and then moves to finished_, and to owned_ as well if it is
 * not consumable. Initialize hands out what is still pending again, and RestoreTransactions adds
 * what is owned.
 */
#include "net/flows/fake_store.h"

#include <algorithm>
#include <utility>

#include "gameconfig/game_config.h"

FakeStore::FakeStore(std::vector<StoreProduct> products) : products_(std::move(products)) {}

// Works on whole cents and pads the fraction to two digits: 499 gives "US$4.99", and 1205 has the
// fraction "5" and gives "US$12.05". Negative prices count as 0 and give "US$0.00".
std::string FakeStore::LocalizedUsdPrice(int32_t usdCents) {
  const int32_t cents = usdCents < 0 ? 0 : usdCents;
  const std::string fraction = std::to_string(cents % 100);
  return "US$" + std::to_string(cents / 100) + "." + (fraction.size() < 2 ? "0" : "") + fraction;
}

std::vector<StoreProduct> FakeStore::CatalogueOf(const trelk::gameconfig::GameConfig& config) {
  std::vector<StoreProduct> out;
  const auto add = [&out](const std::optional<std::string>& id, int32_t usdPrice) {
    // Entries without a store id cannot be bought through a store and are left out.
    if (!id || id->empty()) return;
    out.push_back(StoreProduct{*id, "fake." + *id, LocalizedUsdPrice(usdPrice), true});
  };
  for (const auto& [id, product] : config.products) add(product.iapId, product.usdPrice);
  for (const auto& [id, bundle] : config.bundles) add(bundle.iapId, bundle.usdPrice);
  return out;
}

void FakeStore::Initialize(std::vector<CatalogueEntry> catalogue, IStoreListener& listener) {
  // Only the address is kept, and later purchases and restores call through it, so the listener
  // must live as long as the store is used.
  listener_ = &listener;
  if (failInitialization) {
    listener.OnStoreInitializeFailed("PurchasingUnavailable");
    return;
  }
  catalogue_.clear();
  for (CatalogueEntry& entry : catalogue) {
    const bool listed = products_.empty() || std::any_of(products_.begin(), products_.end(), [&](const StoreProduct& p) {
                          return p.productId == entry.productId;
                        });
    if (listed && !entry.productId.empty()) catalogue_.push_back(std::move(entry));
  }
  // Set before the listener is told, so that it can already query products or buy from within
  // OnStoreInitialized.
  initialized_ = true;
  listener.OnStoreInitialized();
  // As a real store does after a restart: what was paid but not confirmed
  // comes again.
  const std::vector<StorePurchase> waiting = pending_;
  // Goes through a copy, because the listener may confirm during the call, and that erases from
  // pending_.
  for (const StorePurchase& purchase : waiting) listener.ProcessStorePurchase(purchase);
}

const IStore::CatalogueEntry* FakeStore::Entry(const std::string& productId) const {
  const auto at = std::find_if(catalogue_.begin(), catalogue_.end(),
                               [&](const CatalogueEntry& e) { return e.productId == productId; });
  // Points into catalogue_, so it is valid only until the next Initialize refills that list.
  return at != catalogue_.end() ? &*at : nullptr;
}

std::optional<StoreProduct> FakeStore::GetProduct(const std::string& productId) {
  if (!initialized_ || Entry(productId) == nullptr) return std::nullopt;
  for (const StoreProduct& p : products_) {
    if (p.productId == productId) return p;
  }
  // Reached when the store was built with an empty product list: any registered id is then for
  // sale, with its own id as the store's id and an empty price.
  return StoreProduct{productId, productId, std::string(), true};
}

bool FakeStore::CanPurchase(const std::string& productId) {
  const std::optional<StoreProduct> product = GetProduct(productId);
  return product && product->availableToPurchase;
}

std::string FakeStore::ReceiptFor(const std::string& transactionId) {
  return R"({"Store":"FakeStore","TransactionID":")" + transactionId + R"(","Payload":"fake-payload"})";
}

void FakeStore::Purchase(const std::string& productId) {
  if (listener_ == nullptr) return;
  const std::optional<StoreProduct> product = GetProduct(productId);
  StorePurchase purchase;
  purchase.productId = productId;
  purchase.storeSpecificId = product ? product->storeSpecificId : productId;
  const Outcome outcome = nextOutcome;
  // The script is used up before availability is checked, so it covers exactly one attempt, even
  // one for an unknown product.
  nextOutcome = Outcome::Deliver;
  if (!product || !product->availableToPurchase) {
    listener_->OnStorePurchaseFailed(purchase, "ProductUnavailable");
    return;
  }
  if (outcome == Outcome::Cancel) {
    listener_->OnStorePurchaseFailed(purchase, "UserCancelled");
    return;
  }
  if (outcome == Outcome::Fail) {
    listener_->OnStorePurchaseFailed(purchase, failReason);
    return;
  }
  // Only deliveries take a number: after a cancelled and a successful purchase on a new store, the
  // successful one is "fake-1".
  purchase.transactionId = "fake-" + std::to_string(nextTransaction_++);
  purchase.receipt = ReceiptFor(purchase.transactionId);
  // Must come before Deliver: confirming looks the purchase up in pending_, and the listener may
  // do that while it is still processing.
  pending_.push_back(purchase);
  Deliver(purchase);
}

void FakeStore::Deliver(const StorePurchase& purchase) {
  // Any other result leaves the purchase pending until the listener confirms it. If it has
  // confirmed already and still returns Complete, the second confirmation finds nothing and does
  // nothing.
  if (listener_->ProcessStorePurchase(purchase) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(purchase);
}

void FakeStore::ConfirmPendingPurchase(const StorePurchase& purchase) {
  const auto at = std::find_if(pending_.begin(), pending_.end(),
                               [&](const StorePurchase& p) { return p.transactionId == purchase.transactionId; });
  if (at == pending_.end()) return;
  // Copied before the erase, which destroys the element; the passed reference may point into
  // pending_ too, so it is not used after this.
  const StorePurchase done = *at;
  pending_.erase(at);
  finished_.push_back(done);
  const CatalogueEntry* entry = Entry(done.productId);
  // A consumable is finished for good here, so a restore will not bring it back.
  if (entry != nullptr && !entry->consumable) owned_.push_back(done);
}

void FakeStore::RestoreTransactions(std::function<void(bool)> done) {
  if (listener_ == nullptr || !initialized_) {
    if (done) done(false);
    return;
  }
  std::vector<StorePurchase> again = pending_;
  // Owned purchases come again with their old transaction id and receipt. Confirming one matches
  // nothing in pending_, so owned_ does not grow with repeated restores.
  again.insert(again.end(), owned_.begin(), owned_.end());
  // Success is reported before the purchases are delivered, so the callback cannot count on them
  // having arrived.
  if (done) done(true);
  for (const StorePurchase& purchase : again) listener_->ProcessStorePurchase(purchase);
}
