// The store purchase over the fake store, and what a gacha draw charges,
// refuses and keeps, against the scripted backend.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/backend/game_commands.h"
#include "net/flows/fake_store.h"
#include "net/flows/purchase_flows.h"
#include "net/flows/testing/flows_fixture.h"
#include "player/game_logic.h"
#include "player/testing/rules_fixture.h"
#include "wiring/client_types.h"

namespace {

using net::backend_testing::ScriptedReply;
using trelk::flows::testing::FlowsFixture;
using trelk::game::model::Currency;
using trelk::game::proto::GameRequestType;
using S = trelk::game::proto::ProcessInAppPurchaseRespStatus;

int32_t Type(GameRequestType t) { return static_cast<int32_t>(t); }

// Sets up a purchaser over the fake store and a gacha purchaser, both working on one player and
// one scripted backend. Tests script a reply, start a purchase or draw, pump frames until it
// settles, then read balances, requests and UI calls.
class Purchases : public ::testing::Test {
 protected:
  Purchases() {
    trelk::wiring::RegisterClientTypes();
    trelk::gameconfig::iap::IAPProduct premium;
    premium.iapId = "premium100";
    premium.name = "Premium100";
    premium.usdPrice = 499;
    // A currency pack: bought again and again, so a restore brings only
    // what is still pending (owned purchases would come along, each granting
    // again, and settle at a moment of their own).
    premium.isConsumable = true;
    // The grant that the balance checks count on: one accepted purchase adds 100 Premium.
    premium.currency = Currency("Premium", 100);
    f.config.products.Add("premium100", premium);
    trelk::gameconfig::GatchaTemplate gems;
    gems.gatchaId = "gems";
    gems.costPremium = 4;
    f.config.availableGatchas.Add("gems", gems);
    // Runs after the tables are filled. A test that adds a product later has to call it again, as
    // the bundle test does.
    purchaser.InitializePurchasing(f.config, {});
  }
  // Reads an absent currency as 0; a test that must tell absent from zero looks at the request
  // instead.
  int32_t Held(const std::string& id) {
    const Currency* c = f.Player().coreInfo->currencies.Find(id);
    return c != nullptr ? c->amount : 0;
  }
  // Sets the balance outright and doesn't add to it, so every row can start from a known amount.
  void Hold(const std::string& id, int32_t amount) { f.Player().coreInfo->currencies.Set(id, Currency(id, amount)); }
  void Verdict(S status) {
    trelk::game::proto::RespProcessInAppPurchase verdict;
    verdict.status = status;
    f.net.backend.Script(GameRequestType::ProcessInAppPurchase, {ScriptedReply::AnswerWith(verdict)});
  }
  void Drawn(const trelk::game::proto::RespPlayGatcha& reply) {
    f.net.backend.Script(GameRequestType::PlayGatcha, {ScriptedReply::AnswerWith(reply)});
  }

  FlowsFixture f;
  FakeStore store;
  // Built from f and store, which must stay declared above it because members are built in order
  // of declaration.
  Purchaser purchaser{f.Services(), store};
  GachaPurchaser gacha{f.Services()};
};

// Each row buys the same product under another verdict. The verdict settles two things separately:
// whether the store may drop the purchase, and whether the player gets the grant. "Already
// processed" is the mixed case, confirmed but with nothing granted.
TEST_F(Purchases, TheBackendsVerdictDecidesWhatIsGrantedAndConfirmed) {
  struct Row {
    const char* what;
    S status;
    // Whether the purchase is finished with the store, which is independent of the amount granted.
    bool confirmed;
    int32_t granted;
    std::string dialog;
  };
  const std::string title = "ShowNativeDialog [BuyProduct_FailureTitle] / ";
  const Row rows[] = {
      {"accepted", S::NoError, true, 100, ""},
      {"already processed", S::AlreadyProcessed, true, 0, title + "[BuyProduct_AlreadyProcessedMessage] / [OK_Default]"},
      {"an unknown store", S::UnknownStore, false, 0, title + "[BuyProduct_UnknownStoreMessage] / [OK_Default]"},
  };
  ASSERT_TRUE(store.IsInitialized());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A nonzero start separates adding from overwriting: an accepted purchase must give 7 + 100 =
    // 107, and a refused one must leave 7.
    Hold("Premium", 7);
    f.ui.calls.clear();
    // The finished list grows over the rows, so each row measures its own increase.
    const size_t finished = store.Finished().size();
    Verdict(r.status);
    std::vector<std::string> told;
    // Set anew in each row because it writes to that row's own list.
    purchaser.purchaseIAPProductSuccessListener = [&](const std::string& id, PurchaseProcessingResult result) {
      told.push_back(id + (result == PurchaseProcessingResult::Complete ? " complete" : " pending"));
    };
    int closes = 0;
    purchaser.BuyProductID("premium100", [&] { ++closes; });
    // The store has delivered, but the purchase stays pending until the backend answers. If it
    // were finished earlier, an unsettled purchase would be lost to a restore.
    ASSERT_EQ(store.Pending().size(), 1u);
    ASSERT_TRUE(f.net.PumpUntil([&] { return closes > 0; }));
    EXPECT_EQ(store.Finished().size() - finished, r.confirmed ? 1u : 0u);
    EXPECT_EQ(Held("Premium"), 7 + r.granted);
    if (r.dialog.empty()) {
      // The success listener hears of the accepted purchase alone; the other verdicts end in a
      // dialog, even the one that is confirmed.
      EXPECT_EQ(told, std::vector<std::string>{"premium100 complete"});
    } else {
      EXPECT_TRUE(told.empty());
      EXPECT_EQ(f.ui.calls.back(), r.dialog);
    }
    // What the backend did not settle waits with the store for the next
    // delivery; a restore brings it and an acceptance settles it.
    if (!r.confirmed) {
      // Counted before the restore, so the check below can show that the restore sent exactly one
      // more request.
      const size_t sent = f.net.backend.RequestsOfType(Type(GameRequestType::ProcessInAppPurchase)).size();
      Verdict(S::NoError);
      purchaser.RestorePurchases();
      ASSERT_TRUE(f.net.PumpUntil([&] { return store.Pending().empty(); }));
      // Extra frames give a second check or a second grant time to appear before the totals are
      // read.
      f.net.Frames(20);
      // 7 from the start of the row plus one grant of 100; a purchase granted twice would show
      // 207.
      EXPECT_EQ(Held("Premium"), 107);
      EXPECT_EQ(f.net.backend.RequestsOfType(Type(GameRequestType::ProcessInAppPurchase)).size(), sent + 1);
    }
  }
}

// What the backend checks: the balances before the purchase, and after it
// the same balances with the grant added, one entry per currency.
TEST_F(Purchases, TheCheckCarriesOneAfterEntryPerCurrency) {
  trelk::gameconfig::iap::BundleProduct twice;
  twice.iapId = "coins-twice";
  twice.name = "CoinsTwice";
  // The same currency in two entries: the after list has to merge them into one sum, 50 + 25 = 75.
  twice.currencies = {Currency("Coins", 50), Currency("Coins", 25)};
  f.config.bundles.Add("coins-twice", twice);
  purchaser.InitializePurchasing(f.config, {});
  struct Row {
    const char* what;
    std::string product;
    std::string currency;
    // Absent means the player has no entry for the currency at all, which is not the same as an
    // entry of 0.
    std::optional<int32_t> before;
    int32_t after;
    // How many entries the after list has beyond the before list: 1 for a currency not held yet
    // (nothing to 100), 0 for one already held (10 + 75 = 85).
    int added;
  };
  const Row rows[] = {
      {"a currency not held yet", "premium100", "Premium", std::nullopt, 100, 1},
      {"one currency granted twice", "coins-twice", "Coins", 10, 85, 0},
  };
  // Finds the one entry of a currency and fails if there are two. An absent entry stays absent and
  // isn't turned into 0, so the first row can check that the before list leaves the currency out.
  const auto amountOf = [](const std::vector<Currency>& list, const std::string& id) -> std::optional<int32_t> {
    std::optional<int32_t> found;
    for (const Currency& c : list) {
      if (c.currencyTemplateId == id) {
        EXPECT_FALSE(found) << id << " listed twice";
        found = c.amount;
      }
    }
    return found;
  };
  size_t sent = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    f.Player().coreInfo->currencies.Remove(r.currency);
    if (r.before) Hold(r.currency, *r.before);
    // Every purchase needs a transaction of its own. The counter also serves as the total number
    // of requests to wait for.
    const std::string transaction = "t-" + std::to_string(++sent);
    // Enters where a store delivery arrives, without a purchase being started first.
    purchaser.ProcessStorePurchase({r.product, "s", FakeStore::ReceiptFor(transaction), transaction});
    ASSERT_TRUE(f.WaitForRequests(Type(GameRequestType::ProcessInAppPurchase), sent));
    const auto requests = f.net.backend.RequestsOfType(Type(GameRequestType::ProcessInAppPurchase));
    trelk::game::proto::ReqProcessInAppPurchase check;
    protobuf::MessageReader::MergeFrom(check, *requests.back().request.requestBody);
    EXPECT_EQ(amountOf(check.currenciesBefore, r.currency), r.before);
    EXPECT_EQ(amountOf(check.currenciesAfter, r.currency), r.after);
    EXPECT_EQ(check.currenciesAfter.size(), check.currenciesBefore.size() + r.added);
    // Lets the reply be handled before the next row removes and sets balances.
    f.net.Frames(5);
  }
}

TEST_F(Purchases, AnIdOfNeitherTableIsAnsweredCompleteAndNothingIsSent) {
  // Complete tells the store that it needn't deliver this purchase again, though nothing was
  // granted.
  EXPECT_EQ(purchaser.ProcessStorePurchase({"nothing", "s", FakeStore::ReceiptFor("t"), "t"}),
            PurchaseProcessingResult::Complete);
  // Without these frames the empty request list might only mean that a request had not gone out
  // yet.
  f.net.Frames(5);
  EXPECT_TRUE(f.net.backend.RequestsOfType(Type(GameRequestType::ProcessInAppPurchase)).empty());
}

// Three ways a purchase ends before the backend is asked. In each the transition screen closes,
// the callback runs once and the balance stays at 7; a cancel by the player is the one that shows
// no dialog.
TEST_F(Purchases, StoreRefusalsCloseTheTransitionOnceAndBuyNothing) {
  struct Row {
    const char* what;
    FakeStore::Outcome outcome;
    std::string product;
    std::vector<std::string> calls;
  };
  const Row rows[] = {
      {"cancelled", FakeStore::Outcome::Cancel, "premium100", {"CloseDialog UITransitionDialog"}},
      {"declined",
       FakeStore::Outcome::Fail,
       "premium100",
       {"CloseDialog UITransitionDialog",
        "ShowNativeDialog [BuyProduct_FailureTitle] / [BuyProduct_FailedMessageFormat] / [OK_Default]"}},
      {"not listed",
       FakeStore::Outcome::Deliver,
       "unlisted",
       {"CloseDialog UITransitionDialog",
        "ShowNativeDialog [BuyProduct_FailureTitle] / [BuyProduct_IdNotFoundMessage] / [OK_Default]"}},
  };
  Hold("Premium", 7);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    f.ui.calls.clear();
    // Set before the purchase starts. The unlisted product keeps the delivering outcome, so its
    // refusal comes from the missing listing and not from the store's answer.
    store.nextOutcome = r.outcome;
    int closes = 0;
    purchaser.BuyProductID(r.product, [&] { ++closes; });
    // Checked with no frames pumped: these refusals are complete when BuyProductID returns.
    EXPECT_EQ(f.ui.calls, r.calls);
    // The callback belonged to that purchase: a later close leaves it be.
    purchaser.ClosePurchaseTransitionScreen();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(store.Pending().empty());
    EXPECT_EQ(Held("Premium"), 7);
  }
  EXPECT_TRUE(f.net.backend.RequestsOfType(Type(GameRequestType::ProcessInAppPurchase)).empty());
}

// A bundle delivered again (a restore, a second store callback) is told to
// nobody: the item that bought it may be gone.
TEST_F(Purchases, TheBundleListenerRunsOnce) {
  trelk::game::model::BundleInfoTO offer;
  offer.iapId = "starter";
  // Starts as Available, so the Purchased state at the end can only come from the handling of the
  // purchase.
  offer.state = trelk::game::model::BundleState::Available;
  f.Player().additionalCollectibles.GetOrCreate().bundles.Add("starter", offer);
  trelk::game::proto::RespProcessInAppPurchase accepted;
  // One answer for each of the two deliveries, both accepted, so the listener's silence on the
  // second isn't due to a refusal.
  f.net.backend.Script(GameRequestType::ProcessInAppPurchase,
                       {ScriptedReply::AnswerWith(accepted), ScriptedReply::AnswerWith(accepted)});
  std::vector<std::string> told;
  purchaser.purchaseBundleSuccessListerner = [&](const std::string& id, const std::optional<std::string>& g,
                                                 PurchaseProcessingResult) { told.push_back(id + " " + g.value_or("")); };
  // The same receipt and transaction are handed in twice, as a repeated store callback would do.
  const StorePurchase bought{"starter", "s", FakeStore::ReceiptFor("t-1"), "t-1"};
  purchaser.ProcessStorePurchase(bought);
  ASSERT_TRUE(f.WaitForRequests(Type(GameRequestType::ProcessInAppPurchase), 1));
  // The first reply has to be handled before the second delivery; otherwise the test would cover
  // two overlapping checks and not a repeat.
  f.net.Frames(5);
  purchaser.ProcessStorePurchase(bought);
  ASSERT_TRUE(f.WaitForRequests(Type(GameRequestType::ProcessInAppPurchase), 2));
  f.net.Frames(5);
  // One entry after two accepted requests. The gacha id "free" reaches the listener although the
  // offer above sets none.
  EXPECT_EQ(told, std::vector<std::string>{"starter free"});
  EXPECT_EQ(f.Player().additionalCollectibles->bundles.Find("starter")->state,
            trelk::game::model::BundleState::Purchased);
}

TEST_F(Purchases, ADrawChargesOnlyItsRequiredCurrency) {
  struct Row {
    const char* what;
    std::function<void()> draw;
    // The expected charge in each currency, not the balance left; a 0 means the draw must not
    // touch that currency.
    int32_t keys;
    int32_t premium;
  };
  const Row rows[] = {
      {"priced in keys", [&] { gacha.BuyGacha("keys", std::nullopt); }, 10, 0},
      {"priced in premium", [&] { gacha.BuyGacha("gems", std::nullopt); }, 0, 4},
      {"paid by a bundle", [&] { gacha.BuyGacha("keys", std::string("starter")); }, 0, 0},
      {"a reward", [&] { gacha.OpenRewardGacha("keys", std::string("n-1"), 2); }, 0, 0},
      {"a video", [&] { gacha.OnGachaElementClicked(*f.config.GatchaById("video"), {}); f.ui.videoWatched(); }, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Both balances are refilled to 20, so a charge to the wrong currency shows as clearly as a
    // missing one: the gems row must leave 20 keys and 16 premium.
    Hold("Keys", 20);
    Hold("Premium", 20);
    // The reply carries no currencies, so any change in the balances is the charge itself.
    Drawn({});
    r.draw();
    // The draw must be in flight as soon as the row's call returns. In the video row that is after
    // videoWatched has run, not on the click.
    ASSERT_TRUE(gacha.WaitingForResponse());
    ASSERT_TRUE(f.net.PumpUntil([&] { return !gacha.WaitingForResponse(); }));
    EXPECT_EQ(Held("Keys"), 20 - r.keys);
    EXPECT_EQ(Held("Premium"), 20 - r.premium);
  }
}

// The reply's status does not judge the draw: whatever it says, what the
// reply carries is charged, credited, shown and told.
TEST_F(Purchases, ADrawIsAppliedWhateverTheRepliesStatus) {
  int told = 0;
  gacha.AddResponseListener([&](const auto&) { ++told; });
  // The plain status and a nonzero one run through the same expectations, so a branch on the
  // status would fail one of the two.
  for (const int32_t status : {0, 3}) {
    SCOPED_TRACE(status);
    Hold("Keys", 20);
    Hold("Coins", 0);
    f.ui.calls.clear();
    told = 0;
    trelk::game::proto::RespPlayGatcha drawn;
    drawn.errorStatus = static_cast<trelk::game::proto::PlayGatchaErrorStatus>(status);
    // Credited on top of 0 coins, while the charge takes the keys from 20 to 10; the two
    // currencies keep charge and credit apart.
    drawn.currencies = {{"Coins", 40}};
    Drawn(drawn);
    gacha.BuyGacha("keys", std::nullopt);
    ASSERT_TRUE(f.net.PumpUntil([&] { return !gacha.WaitingForResponse(); }));
    EXPECT_EQ(Held("Keys"), 10);
    EXPECT_EQ(Held("Coins"), 40);
    EXPECT_EQ(told, 1);
    ASSERT_EQ(f.ui.calls.size(), 2u);
    EXPECT_EQ(f.ui.calls[0], "OpenGachaReveal keys");
    // A match at position 0 is a test for a prefix; the rest of the call text is left open and
    // printed on failure.
    EXPECT_EQ(f.ui.calls[1].rfind("ShowGachaData", 0), 0u) << f.ui.calls[1];
  }
}

// A bundle's draw asked for while another is awaited goes after it.
TEST_F(Purchases, ABundleDrawWaitsForTheDrawInFlight) {
  Hold("Keys", 20);
  f.net.backend.Script(GameRequestType::PlayGatcha, {ScriptedReply::Answer(), ScriptedReply::Answer()});
  // Takes the single slot for a draw in flight, so the two calls below meet a busy purchaser.
  gacha.BuyGacha("keys", std::nullopt);
  gacha.BuyGacha("free", std::string("starter"));
  // No bundle paid for this one, so it is dropped and not queued: the queue stays at 1 and the
  // backend sees two requests, not three.
  gacha.BuyGacha("free", std::nullopt);
  EXPECT_EQ(gacha.QueuedBundleDraws(), 1u);
  // The queued draw goes out by itself once the first reply is in; no further call starts it.
  ASSERT_TRUE(f.WaitForRequests(Type(GameRequestType::PlayGatcha), 2));
  ASSERT_TRUE(f.net.PumpUntil([&] { return !gacha.WaitingForResponse(); }));
  EXPECT_EQ(gacha.QueuedBundleDraws(), 0u);
  EXPECT_EQ(f.net.backend.RequestsOfType(Type(GameRequestType::PlayGatcha)).size(), 2u);
  EXPECT_EQ(f.ui.calls[0], "OpenGachaReveal keys");
  // Each draw leaves two UI calls, the opened reveal and then its data, so the second draw's
  // reveal is at index 2.
  EXPECT_EQ(f.ui.calls[2], "OpenGachaReveal free");
}

// A bundle's offer turns Complete only when its draw goes: a draw that
// cannot go leaves it Purchased to try again, and a reply of any status
// keeps it Complete.
TEST_F(Purchases, ABundlesOfferIsCompleteOnlyOnceItsDrawIsSent) {
  using trelk::game::model::BundleState;
  // Looks the offer up afresh on each use and gives a reference, so a test can read the state or
  // set it. The entry must exist, since the result of Find is dereferenced unchecked.
  const auto offer = [&]() -> trelk::game::model::BundleInfoTO& {
    return *f.Player().additionalCollectibles.GetOrCreate().bundles.Find("starter");
  };
  trelk::game::model::BundleInfoTO paid;
  paid.iapId = "starter";
  paid.state = BundleState::Purchased;
  f.Player().additionalCollectibles.GetOrCreate().bundles.Set("starter", paid);

  // No gacha has this id, so the draw can't go: the call gives false and the paid offer remains
  // usable.
  EXPECT_FALSE(gacha.BuyGacha("nothing", std::string("starter")));
  EXPECT_EQ(offer().state, BundleState::Purchased);

  // Asked twice while another draw runs: queued once, sent once.
  Hold("Keys", 20);
  f.net.backend.Script(GameRequestType::PlayGatcha, {ScriptedReply::Answer(), ScriptedReply::Answer()});
  gacha.BuyGacha("keys", std::nullopt);
  EXPECT_TRUE(gacha.BuyGacha("free", std::string("starter")));
  // The repeat also gives true, because the bundle's draw is already waiting, but it adds no
  // second entry to the queue.
  EXPECT_TRUE(gacha.BuyGacha("free", std::string("starter")));
  EXPECT_EQ(gacha.QueuedBundleDraws(), 1u);
  // Waiting in the queue isn't sending, so the offer is still Purchased here.
  EXPECT_EQ(offer().state, BundleState::Purchased);
  ASSERT_TRUE(f.WaitForRequests(Type(GameRequestType::PlayGatcha), 2));
  // Read once the second request is out and before the pump below waits for the draws to finish:
  // the sending turns the offer Complete.
  EXPECT_EQ(offer().state, BundleState::Complete);
  ASSERT_TRUE(f.net.PumpUntil([&] { return !gacha.WaitingForResponse(); }));
  // One request for the keys and one for the bundle; a bundle queued twice would have made three.
  EXPECT_EQ(f.net.backend.RequestsOfType(Type(GameRequestType::PlayGatcha)).size(), 2u);

  // Put back to Purchased, so that the Complete checked at the end must come from the draw with
  // the nonzero status.
  offer().state = BundleState::Purchased;
  trelk::game::proto::RespPlayGatcha flagged;
  flagged.errorStatus = static_cast<trelk::game::proto::PlayGatchaErrorStatus>(3);
  Drawn(flagged);
  EXPECT_TRUE(gacha.BuyGacha("free", std::string("starter")));
  ASSERT_TRUE(f.net.PumpUntil([&] { return !gacha.WaitingForResponse(); }));
  EXPECT_EQ(offer().state, BundleState::Complete);
}

}  // namespace
