// The meta rules that send commands, the gacha and store purchase flows, and
// the audits of every rule as the scripted backend received them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "meta_messages.pb.h"
#include "net/backend/game_commands.h"
#include "net/flows/meta_flows.h"
#include "net/flows/notification_listeners.h"
#include "net/flows/purchase_flows.h"
#include "net/flows/testing/flows_fixture.h"
#include "player.pb.h"
#include "player/audits.h"
#include "player/testing/rules_fixture.h"
#include "rule_audits.h"
#include "wiring/client_types.h"

namespace {

using net::backend_testing::RecordedRequest;
using net::backend_testing::ScriptedReply;
using trelk::flows::testing::FlowsFixture;
using trelk::game::model::Currency;
using trelk::game::model::NotificationTO;
using trelk::game::model::NotificationType;
using trelk::game::proto::GameRequestType;
using Wallet = std::vector<Currency>;
namespace fixture = trelk::game::model::fixture;

// A zero amount is left unset instead of being set to 0, so a field that tracks presence would not
// be written either.
void Put(peer_player::Currency* c, const char* id, int32_t amount) {
  c->set_currencytemplateid(id);
  if (amount != 0) c->set_amount(amount);
}

// An absent body reads as an empty string, so the comparisons do not tell an absent body from an
// empty one.
std::string Text(const std::optional<protobuf::Bytes>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

int32_t Type(GameRequestType t) { return static_cast<int32_t>(t); }

// Every test gets its own backend, store and player. The flows share the services of `f`, so what
// one of them changes is visible to the others and to the assertions.
class Flows : public ::testing::Test {
 protected:
  Flows() : meta(f.Services()), gacha(f.Services()), purchaser(f.Services(), store), listeners(f.Services()) {
    trelk::wiring::RegisterClientTypes();
    // This registers the catalogue but leaves the store uninitialised; tests that buy through
    // `BuyProductID` set `store.initialized` themselves.
    purchaser.InitializePurchasing(f.config, {});
    listeners.Register(f.net.context.notifications);
  }

  // Replaces the balance instead of adding to it: holding 5 and then 2 leaves 2. The id is both
  // the key and part of the record.
  void Hold(const std::string& id, int32_t amount) {
    f.Player().coreInfo->currencies.Set(id, Currency(id, amount));
  }
  // The result is compared as a vector, so the order of the currencies counts as well as their
  // amounts.
  Wallet Balances() { return GameLogicHandler::CurrencyList(*f.Player().coreInfo); }
  // The last request of a type once the backend has it, answered.
  RecordedRequest Sent(GameRequestType type, size_t count) {
    // A non-fatal check, since gtest's ASSERT macros need a function returning void. On a timeout
    // the test goes on and may get an empty request.
    EXPECT_TRUE(f.WaitForRequests(Type(type), count));
    // Gives the reply some frames to be handled, so callers look at the state after the answer.
    f.net.Frames(3);
    const auto sent = f.net.backend.RequestsOfType(Type(type));
    // `back()` on an empty vector is undefined, hence the default request when nothing was sent.
    return sent.empty() ? RecordedRequest{} : sent.back();
  }
  // Fills in only the type and the id; each row adds the payload that its listener reads.
  NotificationTO Notification(NotificationType type, std::string id) {
    NotificationTO n;
    n.notificationType = type;
    n.notificationId = std::move(id);
    return n;
  }
  // A poll whose reply header carries `notifications`.
  void Deliver(std::vector<NotificationTO> notifications) {
    ScriptedReply reply = ScriptedReply::Answer();
    reply.headers.emplace().serverTime = f.net.context.deviceClock.UtcNowMs();
    reply.headers->notifications = std::move(notifications);
    f.net.backend.Script(GameRequestType::Poll, {reply, ScriptedReply::Answer()});
    f.Poll();
  }

  // Declared ahead of the flows because members are built in this order and the flows take the
  // services and the store in their constructors. Destruction runs in reverse, so the flows go
  // first.
  FlowsFixture f;
  OfflineStore store;
  MetaFlows meta;
  GachaPurchaser gacha;
  Purchaser purchaser;
  NotificationListeners listeners;
};

// Runs each rule on a fresh player and compares the bytes that reach the backend with a message
// built independently. A rule reports in one of two ways: as a command with its own request, or as
// an audit change carried by the next poll.
TEST_F(Flows, EachRuleSendsWhatTheBackendRecords) {
  struct Row {
    const char* rule;
    std::function<void()> run;
    // None: an audit change that travels with the next request.
    std::optional<GameRequestType> request;
    // Read only for audit rows; rows with a request put 0 here.
    int32_t auditType;
    std::function<std::string()> expected;
  };
  // Rows hold the profile by reference but fetch `f.Player()` inside their lambdas, because the
  // loop gives the profile a new player before each row and older pointers into it could be stale.
  auto& player = f.Profile();
  GameLogicHandler rules(f.client);
  const auto audit = [](GameAuditChangeType t) { return static_cast<int32_t>(t); };
  // The three JSON values turn up again in the expected receipt message as store, transaction id
  // and payload.
  const char* receipt = R"({"Store":"TestStore","TransactionID":"t-1","Payload":"p"})";
  const Row rows[] = {
      {"LevelUpHero",
       [&] {
         Hold("Coins", 120);
         Hold("HeroPieceknight", 20);
         rules.LevelUpHero(player, "knight");
       },
       std::nullopt, audit(GameAuditChangeType::LevelUpHero),
       [] { return peer_player::ExpectedRuleAudit("LevelUpHero"); }},
      {"LevelUpHeroSpell",
       [&] {
         Hold("Coins", 50);
         rules.LevelUpHeroSpell(player, "knight", "slash");
       },
       std::nullopt, audit(GameAuditChangeType::LevelUpHeroSpell),
       [] { return peer_player::ExpectedRuleAudit("LevelUpHeroSpell"); }},
      {"LevelUpPlayer",
       [&] {
         Hold("PlayerXP", 250);
         rules.LevelUpPlayer(*f.Player().coreInfo, &*f.Player().profile);
       },
       std::nullopt, audit(GameAuditChangeType::LevelUpPlayer),
       [] { return peer_player::ExpectedRuleAudit("LevelUpPlayer"); }},
      {"ChangeSkinTo",
       [&] {
         auto& knight = *f.Player().heroes->unlockedHeroes.Find("knight");
         // The skin is made an unlocked one first, since this row is about changing to it and not
         // about unlocking it.
         knight.unlockedSkinIds = {"knightGold"};
         rules.ChangeSkinTo(*f.Player().heroes, knight, "knightGold");
       },
       std::nullopt, audit(GameAuditChangeType::SetHeroSkin),
       [] { return peer_player::ExpectedRuleAudit("ChangeSkinTo"); }},
      {"UnlockHeroSkin",
       [&] {
         Hold("SkinPiece", 25);
         rules.UnlockHeroSkin(player, "knight", "knightGold");
       },
       std::nullopt, audit(GameAuditChangeType::UnlockHeroSkin),
       [] { return peer_player::ExpectedRuleAudit("UnlockHeroSkin"); }},
      {"BuyShopCurrency",
       [&] {
         Hold("Premium", 10);
         EXPECT_TRUE(meta.BuyShopCurrency(player, *f.config.shopCurrencyItems.Find("pack")));
       },
       std::nullopt, audit(GameAuditChangeType::PurchaseShopCurrencyItem),
       [] {
         // The pack costs 3 Premium and grants 100 Coins, so 10 becomes 7. Coins is missing from
         // the list before because the player held none, and it follows Premium in the list after
         // because it was added later.
         peer_player::PurchaseShopCurrencyItemAudit m;
         m.set_shopitemid("pack");
         Put(m.add_currenciesbefore(), "Premium", 10);
         Put(m.add_currenciesafter(), "Premium", 7);
         Put(m.add_currenciesafter(), "Coins", 100);
         return m.SerializeAsString();
       }},
      {"AddCurrencyBoost",
       [&] {
         Hold("Premium", 8);
         meta.AddCurrencyBoost(player, *f.config.currencyBoost.Find("coinBoost"), {});
       },
       GameRequestType::BoostCurrency, 0,
       [] {
         // The boost costs 5 Premium, 8 to 3. The lists show the balances around the payment, so
         // the price is already taken when the request is written.
         peer_meta::ReqBoostCurrency m;
         m.set_currencyboostid("coinBoost");
         Put(m.add_currenciesbefore(), "Premium", 8);
         Put(m.add_currenciesafter(), "Premium", 3);
         return m.SerializeAsString();
       }},
      {"BuyRevive",
       [&] {
         Hold("Premium", 8);
         meta.BuyRevive(player, {});
       },
       GameRequestType::BuyRevive, 0,
       [] {
         peer_meta::ReqBuyRevive m;
         // The price travels by itself besides the two lists, and they must agree: 8 less 4 is 4.
         m.set_premiumamount(4);
         Put(m.add_currenciesbefore(), "Premium", 8);
         Put(m.add_currenciesafter(), "Premium", 4);
         return m.SerializeAsString();
       }},
      {"AssignRewardsAndResetBattleMode",
       [&] {
         auto& profile = *f.Player().profile;
         profile.battleModeProgress.Add(trelk::gameconfig::BattleModeType::PvELevel, {});
         trelk::game::model::BattleSlotTO slot;
         slot.battleSlotId = "slot1";
         // Ties the slot to node n1. The rule is handed only the node and has to find the slot
         // through this field; the request then names the slot.
         slot.worldMapNodeId = "n1";
         profile.battleSlots.Add("slot1", slot);
         Hold("Coins", 1);
         meta.AssignRewardsAndResetBattleMode(player, f.config.worldNodes.Find("n1"), {});
       },
       GameRequestType::ResetBattleMode, 0,
       [] {
         peer_meta::ReqResetBattleMode m;
         m.set_battleslotid("slot1");
         // The node's rewards are 12 Coins and 1 Keys: 1 Coins grows to 13, and Keys appears only
         // after.
         Put(m.add_currenciesbefore(), "Coins", 1);
         Put(m.add_currenciesafter(), "Coins", 13);
         Put(m.add_currenciesafter(), "Keys", 1);
         return m.SerializeAsString();
       }},
      {"CompletePassiveTutorialStage",
       [&] { meta.CompletePassiveTutorialStage(player, trelk::game::model::PassiveTutorialStage::ShowAlliance); },
       GameRequestType::CompletePassiveTutorialStage, 0, [] { return std::string("\x08\x09", 2); }},
      {"BuyGacha",
       [&] { gacha.BuyGacha("keys", std::nullopt); },
       GameRequestType::PlayGatcha, 0,
       [] {
         // A draw sends no balances, only what is to be drawn; the backend's reply brings the
         // rewards.
         peer_meta::ReqPlayGatcha m;
         m.set_gatchaid("keys");
         return m.SerializeAsString();
       }},
      {"BuyGacha of a bundle",
       [&] { gacha.BuyGacha("free", std::string("starter")); },
       GameRequestType::PlayGatcha, 0,
       [] {
         peer_meta::ReqPlayGatcha m;
         m.set_gatchaid("free");
         // The bundle's id goes along with the gacha's, which sets this request apart from an
         // ordinary draw.
         m.set_bundleiapid("starter");
         return m.SerializeAsString();
       }},
      {"OpenRewardGacha",
       [&] { gacha.OpenRewardGacha("free", std::string("note-7"), 2); },
       GameRequestType::PlayGatcha, 0,
       [] {
         peer_meta::ReqPlayGatcha m;
         m.set_gatchaid("free");
         // The notification id is sent, but the third argument, 2, is not part of the request.
         m.set_rewardgachanotificationid("note-7");
         return m.SerializeAsString();
       }},
      {"ProcessStorePurchase of a product",
       [&] {
         Hold("Coins", 5);
         // Pending, because the backend has yet to judge the receipt; the store is told of
         // completion only after its verdict.
         EXPECT_EQ(purchaser.ProcessStorePurchase({"coins100", "store-coins100", receipt, "t-1"}),
                   PurchaseProcessingResult::Pending);
       },
       GameRequestType::ProcessInAppPurchase, 0,
       [] {
         // Written 1, 4, 5, 2, 3: the parts in that order, each on its own.
         peer_meta::ReqProcessInAppPurchase withReceipt, withProduct, withLists;
         auto* r = withReceipt.mutable_receipt();
         r->set_store("TestStore");
         r->set_transactionid("t-1");
         r->set_payload("p");
         auto* p = withProduct.mutable_product();
         p->set_iapid("coins100");
         // The product is sent in full, with price, name and grant, while a bundle is sent by its
         // id alone.
         p->set_isconsumable(true);
         p->set_usdprice(199);
         p->set_name("Coins100");
         Put(p->mutable_currency(), "Coins", 100);
         Put(withLists.add_currenciesbefore(), "Coins", 5);
         Put(withLists.add_currenciesafter(), "Coins", 105);
         // Joined serialised messages parse as one merged message. A single message would normally
         // be written in field number order and so differ in bytes from what the client sends.
         return withReceipt.SerializeAsString() + withProduct.SerializeAsString() + withLists.SerializeAsString();
       }},
      {"ProcessStorePurchase of a bundle",
       [&] {
         Hold("Keys", 1);
         purchaser.ProcessStorePurchase({"starter", "store-starter", receipt, "t-1"});
       },
       GameRequestType::ProcessInAppPurchase, 0,
       [] {
         peer_meta::ReqProcessInAppPurchase withReceipt, withBundle, withLists;
         auto* r = withReceipt.mutable_receipt();
         r->set_store("TestStore");
         r->set_transactionid("t-1");
         r->set_payload("p");
         // The bundle's id replaces the product message here. Its contents show only in the
         // balances: 3 Keys on top of 1, and 100 Coins.
         withBundle.set_bundleproductid("starter");
         Put(withLists.add_currenciesbefore(), "Keys", 1);
         Put(withLists.add_currenciesafter(), "Keys", 4);
         Put(withLists.add_currenciesafter(), "Coins", 100);
         return withReceipt.SerializeAsString() + withBundle.SerializeAsString() + withLists.SerializeAsString();
       }},
      {"BattleRewards notification",
       [&] {
         NotificationTO n = Notification(NotificationType::BattleRewards, "b-1");
         n.battleRewardsNotificationTO.emplace().rewardedCurrencies = {{"Coins", 30}};
         // The listener is called directly, so this row needs no poll to deliver the notification.
         listeners.battleRewards.OnNotificationReceived(n);
       },
       std::nullopt, audit(GameAuditChangeType::ProcessBattleRewards),
       [] {
         peer_player::ProcessBattleRewardsAudit m;
         // The 30 Coins are not repeated in the audit; the notification id is enough to name the
         // reward.
         m.set_notificationid("b-1");
         return m.SerializeAsString();
       }},
      {"UpdateQuestProgress notification",
       [&] {
         NotificationTO n = Notification(NotificationType::UpdateQuestProgress, "q-1");
         // The progress is present but empty, so the row checks the acknowledgement alone. Such a
         // notification is reported as deleted, with no audit type of its own.
         n.updatedQuestsNotificationTO.emplace().questsProgress.emplace();
         listeners.updatedQuests.OnNotificationReceived(n);
       },
       std::nullopt, audit(GameAuditChangeType::DeleteNotification),
       [] {
         peer_player::DeleteNotificationAudit m;
         m.set_notificationid("q-1");
         return m.SerializeAsString();
       }},
      {"LeaderboardRewards notification",
       [&] {
         NotificationTO n = Notification(NotificationType::LeaderboardRewards, "l-1");
         n.leaderboardRewardsNotificationTO.emplace().position = 3;
         listeners.leaderboardRewards.OnNotificationReceived(n);
       },
       std::nullopt, audit(GameAuditChangeType::ProcessLeaderboardRewards),
       [] {
         peer_player::ProcessLeaderboardRewardsAudit m;
         m.set_notificationid("l-1");
         return m.SerializeAsString();
       }},
      {"FriendRequest notification",
       [&] {
         NotificationTO n = Notification(NotificationType::FriendRequest, "fr-1");
         // Handling the request leads to an AcceptFriend audit that carries only the notification
         // id, not the sender's name.
         n.friendRequestNotificationTO.emplace().requestFromPlayerInfo.emplace().name = "Ann";
         listeners.friendRequest.OnNotificationReceived(n);
       },
       std::nullopt, audit(GameAuditChangeType::AcceptFriend),
       [] {
         peer_player::AcceptFriendAudit m;
         m.set_notificationid("fr-1");
         return m.SerializeAsString();
       }},
      {"LeagueChange notification",
       [&] {
         NotificationTO n = Notification(NotificationType::LeagueChange, "lc-1");
         // The same league the loop gives the player at the start of the row. The change is
         // reported as a deleted notification.
         n.leagueChangeNotificationTO.emplace().newLeagueId = "bronze";
         listeners.leagueChange.OnNotificationReceived(n);
       },
       std::nullopt, audit(GameAuditChangeType::DeleteNotification),
       [] {
         peer_player::DeleteNotificationAudit m;
         m.set_notificationid("lc-1");
         return m.SerializeAsString();
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rule);
    // A new player for each row keeps balances, slots and skins of earlier rows out of the
    // expected lists.
    f.Profile().SetPlayer(fixture::RulesPlayer());
    f.Player().profile->currentLeague = "bronze";
    // A popup left open by the row before would hold the popup listeners.
    f.ui.openPopups.clear();
    if (r.request) {
      // The backend's log grows over the whole test and several rows send the same type, so the
      // row waits for one more than before. The third PlayGatcha row, for example, finds 2 and
      // waits for 3.
      const size_t before = f.net.backend.RequestsOfType(Type(*r.request)).size();
      r.run();
      const RecordedRequest sent = Sent(*r.request, before + 1);
      // A command must not be reported a second time as an audit change.
      EXPECT_TRUE(sent.request.auditChanges.empty());
      EXPECT_EQ(Text(sent.request.requestBody), r.expected());
    } else {
      r.run();
      // The waiting listeners show on the next frames.
      f.net.Frames(2);
      const RecordedRequest poll = f.Poll();
      // Exactly one change: a second would mean double reporting or a leftover from an earlier
      // row. The check is fatal because the next lines index the list.
      ASSERT_EQ(poll.request.auditChanges.size(), 1u);
      EXPECT_EQ(poll.request.auditChanges[0].auditType, r.auditType);
      EXPECT_EQ(Text(poll.request.auditChanges[0].body), r.expected());
    }
    // A draw still waiting would make the purchaser ignore the next gacha row.
    EXPECT_FALSE(gacha.WaitingForResponse());
  }
}

// Each row feeds one rule input it must refuse. The player, the queued audits and the request log
// are compared before and after, so a rule that fails halfway through its changes is caught too.
TEST_F(Flows, BadInputGetsTheFailureResultAndChangesNothing) {
  struct Row {
    const char* what;
    // Runs before the snapshot, so what it changes is not taken for a change by the rule.
    std::function<void()> setUp;
    // Makes the call and tells whether its result was the expected failure. Where a call has no
    // result to look at, it returns true and the comparisons in the loop decide.
    std::function<bool()> failsAsSaid;
  };
  auto& player = f.Profile();
  const auto nothing = [] {};
  const Row rows[] = {
      {"a gacha id naming nothing", nothing,
       [&] {
         gacha.BuyGacha("nothing", std::nullopt);
         // The call reports nothing itself; a purchaser that is not waiting shows that no draw was
         // started.
         return !gacha.WaitingForResponse();
       }},
      {"a reward gacha id naming nothing", nothing,
       [&] {
         gacha.OpenRewardGacha("nothing", std::string("n-1"), 1);
         return !gacha.WaitingForResponse();
       }},
      {"a price check of a gacha naming nothing", nothing, [&] { return !gacha.BuyGachaWithCurrencyCheck("nothing"); }},
      {"a price check the player cannot pay", [&] { Hold("Keys", 9); },
       [&] { return !gacha.BuyGachaWithCurrencyCheck("keys"); }},
      {"a store purchase of an id naming nothing", nothing,
       [&] { return purchaser.ProcessStorePurchase({"nothing", "", "{}", "t"}) == PurchaseProcessingResult::Complete; }},
      {"a shop pack at a negative price", nothing,
       [&] {
         trelk::gameconfig::ShopCurrencyItem pack;
         pack.id = "bad";
         // Taking a cost of -5 off a balance would add 5 Premium, so the price must be refused,
         // and the 100 Coins must not be granted.
         pack.premiumCost = -5;
         pack.currency = Currency("Coins", 100);
         return !meta.BuyShopCurrency(player, pack);
       }},
      {"a boost the player cannot pay", [&] { Hold("Premium", 4); },
       [&] {
         bool called = false;
         // The boost costs 5 and the player has 4. The callback belongs to the reply, so a refused
         // boost must not run it.
         meta.AddCurrencyBoost(player, *f.config.currencyBoost.Find("coinBoost"), [&] { called = true; });
         return !called;
       }},
      {"a revive the player cannot pay", [&] { Hold("Premium", 3); },
       [&] {
         bool called = false;
         // One short of the price of 4.
         meta.BuyRevive(player, [&] { called = true; });
         return !called;
       }},
      {"a reset of a node no slot shows",
       [&] { f.Player().profile->battleModeProgress.Add(trelk::gameconfig::BattleModeType::PvELevel, {}); },
       [&] {
         // The mode has a progress record but no slot points to n1, so the search by node ends
         // without a slot.
         meta.AssignRewardsAndResetBattleMode(player, f.config.worldNodes.Find("n1"), {});
         return true;
       }},
      {"a reset of a slot naming no template",
       [&] {
         auto& profile = *f.Player().profile;
         profile.battleModeProgress.Add(trelk::gameconfig::BattleModeType::PvELevel, {});
         trelk::game::model::BattleSlotTO slot;
         // Here the search by node does find a slot, but its id names no template in the
         // configuration, so no reward can be looked up.
         slot.battleSlotId = "nothing";
         slot.worldMapNodeId = "n1";
         profile.battleSlots.Add("nothing", slot);
       },
       [&] {
         meta.AssignRewardsAndResetBattleMode(player, f.config.worldNodes.Find("n1"), {});
         return true;
       }},
      {"a reset of no node", nothing,
       [&] {
         // A failed lookup hands over a null node, and the rule must return without reading it.
         meta.AssignRewardsAndResetBattleMode(player, nullptr, {});
         return true;
       }},
      {"a LevelUpHero past the last row",
       [&] {
         f.Player().heroes->unlockedHeroes.Find("knight")->level = 5;
         // Plenty of Coins, so a lack of them cannot be the reason for the refusal; the missing
         // level row is.
         Hold("Coins", 100000);
       },
       [&] { return GameLogicHandler(f.client).LevelUpHero(player, "knight") == UpgradeHeroResult::HeroLevelNotAvailable; }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    f.Profile().SetPlayer(fixture::RulesPlayer());
    r.setUp();
    // The whole player is serialised, so a change in any field that is written shows, including an
    // added zero balance.
    const protobuf::Bytes state = protobuf::MessageWriter::ToBytes(f.Player());
    const size_t queued = f.net.service->auditChanges.size();
    const size_t requests = f.net.backend.Requests().size();
    EXPECT_TRUE(r.failsAsSaid());
    // Gives a wrongly started request or listener time to show itself before the counts are
    // compared.
    f.net.Frames(5);
    EXPECT_EQ(protobuf::MessageWriter::ToBytes(f.Player()), state);
    EXPECT_EQ(f.net.service->auditChanges.size(), queued);
    EXPECT_EQ(f.net.backend.Requests().size(), requests);
  }
}

// Follows commands past their requests: what the reply overwrites, what it leaves alone, and when
// the callback runs. Balances carry over from one section to the next, so the figures below build
// on each other.
TEST_F(Flows, CommandRepliesSettleTheLocalPlayer) {
  auto& player = f.Profile();
  // A boost: every record of the kind takes the reply's figures; the
  // callback runs before the analytics event.
  Hold("Premium", 20);
  trelk::game::model::BoostedCurrentyTO old;
  old.currencyType = trelk::gameconfig::CurrencyType::Coins;
  // Two records of the same currency, to show that the reply is applied to both and not only to
  // the first one found.
  f.Player().additionalInfo->currencyBoosts = {old, old};
  trelk::game::proto::RespBoostCurrency boosted;
  boosted.currencyBoostTO.emplace().currencyType = trelk::gameconfig::CurrencyType::Coins;
  boosted.currencyBoostTO->boostedPercentage = 50;
  boosted.currencyBoostTO->endTimeMS = 9000;
  // Replies are used in order: the first boost gets the full record and the second an empty body.
  f.net.backend.Script(GameRequestType::BoostCurrency,
                       {ScriptedReply::AnswerWith(boosted), ScriptedReply::Answer(protobuf::Bytes{})});
  std::vector<std::string> order;
  meta.AddCurrencyBoost(player, *f.config.currencyBoost.Find("coinBoost"), [&] {
    // The number of analytics calls is noted inside the callback. "callback 0" proves that the
    // event was not logged yet, and the count of 1 afterwards that it was logged later.
    order.push_back("callback " + std::to_string(f.net.context.client.analytics.calls.size()));
  });
  ASSERT_TRUE(f.net.PumpUntil([&] { return !order.empty(); }));
  EXPECT_EQ(order, std::vector<std::string>{"callback 0"});
  EXPECT_EQ(f.net.context.client.analytics.calls.size(), 1u);
  ASSERT_EQ(f.Player().additionalInfo->currencyBoosts.size(), 2u);
  for (const auto& b : f.Player().additionalInfo->currencyBoosts) {
    EXPECT_EQ(b.boostedPercentage, 50);
    EXPECT_EQ(b.endTimeMS, 9000);
  }
  // A reply without the record changes nothing and still calls back.
  bool called = false;
  meta.AddCurrencyBoost(player, *f.config.currencyBoost.Find("coinBoost"), [&] { called = true; });
  ASSERT_TRUE(f.net.PumpUntil([&] { return called; }));
  EXPECT_EQ(f.Player().additionalInfo->currencyBoosts.size(), 2u);
  // Two boosts at 5 each, 20 to 10; the empty reply did not give the second price back.
  EXPECT_EQ(Balances(), (Wallet{{"Premium", 10}}));

  // A reset: both progress records name one mode, so the reset one wins; an
  // empty slot map keeps the player's slots. The rewards stay.
  auto& profile = *f.Player().profile;
  profile.battleModeProgress.Add(trelk::gameconfig::BattleModeType::PvELevel, {});
  trelk::game::model::BattleSlotTO slot;
  slot.battleSlotId = "slot1";
  slot.worldMapNodeId = "n1";
  profile.battleSlots.Add("slot1", slot);
  trelk::game::proto::RespResetBattleMode reset;
  // The two figures differ, 1 and 2, so the test can tell which record was kept.
  reset.newProgress.emplace().timesPlayed = 1;
  reset.resetProgress.emplace().timesPlayed = 2;
  f.net.backend.Script(GameRequestType::ResetBattleMode, {ScriptedReply::AnswerWith(reset)});
  called = false;
  meta.AssignRewardsAndResetBattleMode(player, f.config.worldNodes.Find("n1"), [&] { called = true; });
  ASSERT_TRUE(f.net.PumpUntil([&] { return called; }));
  EXPECT_EQ(profile.battleModeProgress.Find(trelk::gameconfig::BattleModeType::PvELevel)->timesPlayed, 2);
  EXPECT_TRUE(profile.battleSlots.Contains("slot1"));
  // Premium is untouched by the reset; 12 Coins and 1 Keys are the node's rewards, which were
  // added locally and not by the reply.
  EXPECT_EQ(Balances(), (Wallet{{"Premium", 10}, {"Coins", 12}, {"Keys", 1}}));

  // A revive: the callback on the empty reply; an error reply keeps the
  // price paid and calls nothing.
  called = false;
  meta.BuyRevive(player, [&] { called = true; });
  ASSERT_TRUE(f.net.PumpUntil([&] { return called; }));
  f.net.backend.Script(GameRequestType::BuyRevive, {ScriptedReply::Error(7, std::string("no"), false)});
  called = false;
  meta.BuyRevive(player, [&] { called = true; });
  // Two revives in all, counting the successful one above.
  ASSERT_TRUE(f.WaitForRequests(Type(GameRequestType::BuyRevive), 2));
  // An error brings no callback to wait for, so a fixed number of frames gives the reply time to
  // arrive.
  f.net.Frames(10);
  EXPECT_FALSE(called);
  // Two revives at 4 each take 10 to 6 and then to 2; the refused one is not refunded.
  EXPECT_EQ(f.Player().coreInfo->currencies.Find("Premium")->amount, 2);

  // A passive stage twice: one command, one analytics event.
  const size_t events = f.net.context.client.analytics.calls.size();
  // The second call comes before any reply, so the repeat has to be recognised on the client
  // without waiting for the backend.
  meta.CompletePassiveTutorialStage(player, trelk::game::model::PassiveTutorialStage::FirstTimeHeroLevelUp);
  meta.CompletePassiveTutorialStage(player, trelk::game::model::PassiveTutorialStage::FirstTimeHeroLevelUp);
  ASSERT_TRUE(f.WaitForRequests(Type(GameRequestType::CompletePassiveTutorialStage), 1));
  // Leaves room for a wrongly sent second command to reach the log before it is counted.
  f.net.Frames(20);
  EXPECT_EQ(f.net.backend.RequestsOfType(Type(GameRequestType::CompletePassiveTutorialStage)).size(), 1u);
  EXPECT_EQ(f.net.context.client.analytics.calls.size(), events + 1);
}

// Covers both ways a gacha can be available: a paid one by balance against price, a free one by
// its cooldown record against server time.
TEST_F(Flows, CanBeOpenedReadsThePriceOrTheFreeRecord) {
  GameLogicHandler rules(f.client);
  auto& player = f.Profile();
  auto& core = f.client.GetPlayerCoreService();
  auto& clock = f.net.context.serverTime;
  const auto* keys = f.config.GatchaById("keys");
  const auto* free = f.config.GatchaById("free");
  // A copy, so the price of 99 set next does not change the shared configuration.
  trelk::gameconfig::GatchaTemplate video = *f.config.GatchaById("video");
  video.costKeys = 99;
  // Taken before the queries because looking up a currency the player lacks could create a zero
  // entry, and a query must not alter the player.
  const protobuf::Bytes empty = protobuf::MessageWriter::ToBytes(f.Player());
  EXPECT_FALSE(MetaFlows::CanBeOpened(*keys, core, rules, player, clock));
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(f.Player()), empty) << "a query adds no balance";
  EXPECT_TRUE(MetaFlows::CanBeOpened(*free, core, rules, player, clock));
  // The free gacha ignores its costs: only its record counts.
  EXPECT_TRUE(MetaFlows::CanBeOpened(video, core, rules, player, clock));
  trelk::game::model::FreeGachaTO record;
  record.gatchaId = "video";
  // Ends 60,000 ms, one minute, after the current server time, so the cooldown is still running.
  record.endTimeMS = clock.GetCurrentTimeLongMs() + 60'000;
  f.Player().additionalCollectibles->freeGachas.push_back(record);
  EXPECT_FALSE(MetaFlows::CanBeOpened(video, core, rules, player, clock));
  // Exactly the price of 10, which shows that an equal balance is enough.
  Hold("Keys", 10);
  EXPECT_TRUE(MetaFlows::CanBeOpened(*keys, core, rules, player, clock));
}

// Follows one paid draw from the request to the screen. Attempts made while the reply is
// outstanding must start nothing, and rewards must reach the player before they are shown.
TEST_F(Flows, GachaDrawOneAtATimeAppliedThenShown) {
  Hold("Coins", 10);
  Hold("Keys", 12);
  Hold("Premium", 5);
  trelk::game::proto::RespPlayGatcha drawn;
  // The zero amount is deliberate: it is missing from the screen and analytics lines below, yet
  // the listener still counts it, since it gets the reply unfiltered and reports 3.
  drawn.currencies = {{"Coins", 40}, {"SkinPieceknightGold", 0}, {"HeroPiecemage", 6}};
  drawn.icons = {"crown", "flag", "crown"};
  drawn.newlyUnlockedHeroes = {"mage"};
  // The record names a gacha that costs keys, so it must not end up among the free ones.
  drawn.freeGacha.emplace().gatchaId = "keys";
  f.net.backend.Script(GameRequestType::PlayGatcha, {ScriptedReply::AnswerWith(drawn)});
  std::vector<std::string> told;
  gacha.AddResponseListener([&](const auto& r) { told.push_back(std::to_string(r.currencies.size())); });

  gacha.BuyGacha("keys", std::nullopt);
  EXPECT_TRUE(gacha.WaitingForResponse());
  // With a draw outstanding the price check says no, and the plain purchase after it is dropped,
  // which the single request in the log confirms.
  EXPECT_FALSE(gacha.BuyGachaWithCurrencyCheck("keys"));
  gacha.BuyGacha("free", std::nullopt);
  ASSERT_TRUE(f.net.PumpUntil([&] { return !told.empty(); }));
  EXPECT_EQ(f.net.backend.RequestsOfType(Type(GameRequestType::PlayGatcha)).size(), 1u);
  EXPECT_FALSE(gacha.WaitingForResponse());
  // The keys paid, positive rewards added, the mage unlocked by its pieces
  // (its audit queued), each icon once; a free record of a paid gacha is ignored.
  EXPECT_EQ(f.Player().coreInfo->currencies.Find("Keys")->amount, 2);
  EXPECT_EQ(f.Player().coreInfo->currencies.Find("Premium")->amount, 5);
  // 10 held and 40 drawn make 50, and the balance reads 0 once the mage's unlock has been applied.
  EXPECT_EQ(f.Player().coreInfo->currencies.Find("Coins")->amount, 0);
  EXPECT_TRUE(f.Player().heroes->unlockedHeroes.Contains("mage"));
  // Fatal, because the next line reads the first entry. The audit is still in the queue, as no
  // request has gone out since to carry it.
  ASSERT_EQ(f.net.service->auditChanges.size(), 1u);
  EXPECT_EQ(f.net.service->auditChanges[0]->AuditType(), static_cast<int32_t>(GameAuditChangeType::LevelUpHero));
  EXPECT_TRUE(f.Player().additionalCollectibles->freeGachas.empty());
  // The reveal opens when the draw is sent and its contents follow with the reply. The dropped
  // attempt left no line of its own.
  EXPECT_EQ(f.ui.calls, (std::vector<std::string>{"OpenGachaReveal keys",
                                                  "ShowGachaData Coins:40,HeroPiecemage:6 | crown,flag | mage"}));
  // The new hero is logged while the rewards are applied, ahead of the event for the draw itself.
  EXPECT_EQ(f.analytics.calls, (std::vector<std::string>{"LogEventNewHero mage",
                                                         "LogEventOpenGacha keys Coins:40,HeroPiecemage:6 | crown,flag"}));
  EXPECT_EQ(told, std::vector<std::string>{"3"});
}

// A draw paid by watching a video: the tap only shows the video, and the request waits until it
// has been watched.
TEST_F(Flows, VideoGachaRecordsItsCooldownAndSchedulesTheReminder) {
  trelk::game::proto::RespPlayGatcha drawn;
  drawn.freeGacha.emplace().gatchaId = "video";
  drawn.freeGacha->endTimeMS = 123456;
  f.net.backend.Script(GameRequestType::PlayGatcha, {ScriptedReply::AnswerWith(drawn)});
  gacha.OnGachaElementClicked(*f.config.GatchaById("video"), {});
  // Fatal, because calling an empty std::function on the next line would throw.
  ASSERT_TRUE(static_cast<bool>(f.ui.videoWatched));
  f.ui.videoWatched();
  ASSERT_TRUE(f.net.PumpUntil([&] { return !gacha.WaitingForResponse(); }));
  ASSERT_EQ(f.Player().additionalCollectibles->freeGachas.size(), 1u);
  // The end time comes from the reply as it stands and is not worked out on the client.
  EXPECT_EQ(f.Player().additionalCollectibles->freeGachas[0].endTimeMS, 123456);
  // The reminder is scheduled before the contents are shown. Bracketed words here and in other
  // expected lines are text keys for which the fixture holds no text.
  EXPECT_EQ(f.ui.calls, (std::vector<std::string>{"ShowRewardedVideo", "OpenGachaReveal video",
                                                  "ScheduleLocalNotification 30 [FreeVideoGachaAvailable]",
                                                  "ShowGachaData  |  | "}));
}

// If an error left the waiting flag set, each later purchase would be dropped. The second attempt
// has to reach the backend to show that the flag was cleared.
TEST_F(Flows, ARefusedDrawLeavesThePurchaserFreeForTheNext) {
  f.net.backend.Script(GameRequestType::PlayGatcha,
                       {ScriptedReply::Error(5, std::string("refused"), false), ScriptedReply::Answer()});
  gacha.BuyGacha("free", std::nullopt);
  ASSERT_TRUE(f.net.PumpUntil([&] { return !gacha.WaitingForResponse(); }));
  // The reveal opens before the answer is known, so a refusal has to close it again and shows no
  // contents.
  EXPECT_EQ(f.ui.calls, (std::vector<std::string>{"OpenGachaReveal free", "CloseGachaReveal"}));
  gacha.BuyGacha("free", std::nullopt);
  EXPECT_TRUE(f.WaitForRequests(Type(GameRequestType::PlayGatcha), 2));
}

// A gacha with a price asks first and one without opens at once. The balance is tested by the
// separate price check, not by the tap.
TEST_F(Flows, ElementTapsConfirmOrOpenAtOnce) {
  // 3 Keys against a price of 10: the tap still asks, and confirming still sends the draw.
  Hold("Keys", 3);
  std::vector<std::string> clicked;
  gacha.OnGachaElementClicked(*f.config.GatchaById("keys"), [&] { clicked.push_back("keys"); });
  EXPECT_EQ(f.ui.calls, std::vector<std::string>{"ShowGachaPurchaseConfirmation keys"});
  EXPECT_FALSE(gacha.WaitingForResponse());
  // Plays the user's yes, which runs the tap's own callback and starts the draw.
  f.ui.confirmOk();
  EXPECT_EQ(clicked, std::vector<std::string>{"keys"});
  EXPECT_TRUE(gacha.WaitingForResponse());
  // The draw has to end first, or the next tap would be dropped.
  ASSERT_TRUE(f.net.PumpUntil([&] { return !gacha.WaitingForResponse(); }));
  // Costless: no confirmation.
  f.ui.calls.clear();
  gacha.OnGachaElementClicked(*f.config.GatchaById("free"), {});
  EXPECT_EQ(f.ui.calls, std::vector<std::string>{"OpenGachaReveal free"});
  ASSERT_TRUE(f.net.PumpUntil([&] { return !gacha.WaitingForResponse(); }));
  // The price check explains a shortfall in keys.
  f.ui.calls.clear();
  // Set again because the draw before may have changed the balance.
  f.Player().coreInfo->currencies.Set("Keys", Currency("Keys", 3));
  EXPECT_FALSE(gacha.BuyGachaWithCurrencyCheck("keys"));
  // The line quotes the full price of 10, not the 7 Keys that are missing.
  EXPECT_EQ(f.ui.calls, std::vector<std::string>{"ShowNotEnoughCurrency [OpenFailedTitle_GachaPanel] Keys 10"});
}

// The store purchase: the backend's verdict decides what the store and the
// player see.
TEST_F(Flows, StorePurchaseVerdicts) {
  const char* receipt = R"({"Store":"TestStore","TransactionID":"t-1","Payload":"p"})";
  struct Row {
    const char* what;
    trelk::game::proto::ProcessInAppPurchaseRespStatus status;
    const char* product;
    // Whether the store is told that the purchase is finished. An accepted or already processed
    // one is; for the other verdicts it stays open with the store.
    bool confirmed;
    Wallet after;
    // Empty marks a success, in which case a listener is told; otherwise this is the last line the
    // screens must have recorded.
    std::string dialog;
  };
  using S = trelk::game::proto::ProcessInAppPurchaseRespStatus;
  // Without this, `BuyProductID` would stop at the message that the store is not ready.
  store.initialized = true;
  const std::string title = "ShowNativeDialog [BuyProduct_FailureTitle] / ";
  // An accepted purchase alone changes the balances. UnavailableBundle has its own message for a
  // bundle, while for a product it falls back to the general validation message, as does the
  // status 42, which has no name.
  const Row rows[] = {
      {"a product accepted", S::NoError, "coins100", true, {{"Coins", 105}}, ""},
      {"a bundle accepted", S::NoError, "starter", true, {{"Coins", 105}, {"Keys", 3}}, ""},
      {"already processed", S::AlreadyProcessed, "coins100", true, {{"Coins", 5}},
       title + "[BuyProduct_AlreadyProcessedMessage] / [OK_Default]"},
      {"an unknown store", S::UnknownStore, "coins100", false, {{"Coins", 5}},
       title + "[BuyProduct_UnknownStoreMessage] / [OK_Default]"},
      {"a bundle no longer offered", S::UnavailableBundle, "starter", false, {{"Coins", 5}},
       title + "[BuyBundle_UnavailableBundle] / [OK_Default]"},
      {"a product refused as unavailable", S::UnavailableBundle, "coins100", false, {{"Coins", 5}},
       title + "[BuyProduct_ValidationFailureMessagePrefix] / [OK_Default]"},
      {"a mismatch", S::ExpectedCurrenciesMismatch, "coins100", false, {{"Coins", 5}},
       title + "[BuyProduct_ValidationFailureMessagePrefix] / [OK_Default]"},
      {"a status of no name", static_cast<S>(42), "starter", false, {{"Coins", 5}},
       title + "[BuyProduct_ValidationFailureMessagePrefix] / [OK_Default]"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    f.Profile().SetPlayer(fixture::RulesPlayer());
    trelk::game::model::BundleInfoTO offer;
    offer.iapId = "starter";
    // Starts as available, so both outcomes can be seen: a bought bundle becomes purchased, and a
    // bought product leaves the offer alone.
    offer.state = trelk::game::model::BundleState::Available;
    f.Player().additionalCollectibles->bundles.Add("starter", offer);
    Hold("Coins", 5);
    // Store and screens live through all rows, so their logs are emptied for the counts to belong
    // to this row.
    store.confirmed.clear();
    f.ui.calls.clear();
    trelk::game::proto::RespProcessInAppPurchase verdict;
    verdict.status = r.status;
    f.net.backend.Script(GameRequestType::ProcessInAppPurchase, {ScriptedReply::AnswerWith(verdict)});
    std::vector<std::string> told;
    // The listeners capture this row's `told` by reference, so they are set anew in each row.
    // Products and bundles use separate listeners but write to the same list.
    purchaser.purchaseIAPProductSuccessListener = [&](const std::string& id, PurchaseProcessingResult) {
      told.push_back(id);
    };
    // `*g` needs a value, so an accepted bundle must arrive here with its optional argument
    // filled.
    purchaser.purchaseBundleSuccessListerner = [&](const std::string& id, const std::optional<std::string>& g,
                                                   PurchaseProcessingResult) { told.push_back(id + " " + *g); };
    int closes = 0;
    purchaser.BuyProductID(r.product, [&] { ++closes; });
    // Plays the store's part by reporting the purchase that `BuyProductID` asked for.
    EXPECT_EQ(purchaser.ProcessStorePurchase({r.product, "s", receipt, "t-1"}), PurchaseProcessingResult::Pending);
    // The transition closes whatever the verdict was, which makes it the one signal that fits
    // every row.
    ASSERT_TRUE(f.net.PumpUntil([&] { return closes > 0; }));
    EXPECT_EQ(store.confirmed.size(), r.confirmed ? 1u : 0u);
    // 5 Coins become 105 on a grant of 100, and the bundle adds 3 Keys; refused purchases leave
    // the 5.
    EXPECT_EQ(Balances(), r.after);
    if (r.dialog.empty()) {
      // Exactly one of the two listeners may fire, and only once.
      EXPECT_EQ(told.size(), 1u);
      const bool bundle = std::string(r.product) == "starter";
      EXPECT_EQ(f.Player().additionalCollectibles->bundles.Find("starter")->state,
                bundle ? trelk::game::model::BundleState::Purchased : trelk::game::model::BundleState::Available);
    } else {
      EXPECT_TRUE(told.empty());
      EXPECT_EQ(f.ui.calls.back(), r.dialog);
    }
  }
}

// Balances that move while the purchase is checked stay moved: the grant is
// added to them. Balances the backend sent with the verdict are its own and
// already hold the grant.
TEST_F(Flows, AnAcceptedPurchaseAddsTheGrantToTheBalancesOfTheMoment) {
  const char* receipt = R"({"Store":"TestStore","TransactionID":"t-1","Payload":"p"})";
  // The status is left at its default, which the flow takes as accepted.
  trelk::game::proto::RespProcessInAppPurchase accepted;
  ScriptedReply plain = ScriptedReply::AnswerWith(accepted);
  ScriptedReply withBalances = ScriptedReply::AnswerWith(accepted);
  withBalances.headers.emplace().serverTime = f.net.context.deviceClock.UtcNowMs();
  // This reply also carries the player's balances, as the backend counts them.
  auto& sent = withBalances.headers->player.emplace().coreInfo.emplace();
  sent.currencies.Add("Coins", Currency("Coins", 1105));
  sent.currencies.Add("Keys", Currency("Keys", 9));
  f.net.backend.Script(GameRequestType::ProcessInAppPurchase, {plain, withBalances});

  Hold("Coins", 5);
  purchaser.ProcessStorePurchase({"coins100", "s", receipt, "t-1"});
  // Spent and earned while the request is on its way.
  Hold("Coins", 2);
  // Changed after the request was written. A result worked out in advance would bring back 105
  // Coins and drop these Keys.
  Hold("Keys", 4);
  ASSERT_TRUE(f.net.PumpUntil([&] { return store.confirmed.size() == 1; }));
  // 2 Coins at the moment of the verdict plus 100 make 102, and the 4 Keys stay.
  EXPECT_EQ(Balances(), (Wallet{{"Coins", 102}, {"Keys", 4}}));

  purchaser.ProcessStorePurchase({"coins100", "s", receipt, "t-2"});
  ASSERT_TRUE(f.net.PumpUntil([&] { return store.confirmed.size() == 2; }));
  // The backend's 1105 stands as sent; adding the grant once more would give 1205.
  EXPECT_EQ(Balances(), (Wallet{{"Coins", 1105}, {"Keys", 9}}));
}

// An error is no verdict on the purchase, so nothing is granted and the store is not told it is
// finished. The player still gets a message and the transition still ends.
TEST_F(Flows, AnErrorReplyLeavesThePurchasePendingAndClosesTheTransition) {
  f.net.backend.Script(GameRequestType::ProcessInAppPurchase, {ScriptedReply::Error(9, std::string("busy"), false)});
  store.initialized = true;
  Hold("Coins", 5);
  int closes = 0;
  purchaser.BuyProductID("coins100", [&] { ++closes; });
  // The receipt has only its store name; the scripted error is the answer whatever it contains.
  purchaser.ProcessStorePurchase({"coins100", "s", R"({"Store":"TestStore"})", "t-1"});
  ASSERT_TRUE(f.net.PumpUntil([&] { return closes > 0; }));
  EXPECT_TRUE(store.confirmed.empty());
  EXPECT_EQ(Balances(), (Wallet{{"Coins", 5}}));
  EXPECT_EQ(f.ui.calls.back(),
            "ShowNativeDialog [BuyProduct_FailureTitle] / [BuyProduct_ValidationFailureMessagePrefix] / [OK_Default]");
}

// Walks through the ways a purchase can end before the backend is asked: store not ready, product
// unknown, payment declined, and cancelled by the user.
TEST_F(Flows, StoreFailuresAndTheTransitionScreen) {
  int closes = 0;
  purchaser.BuyProductID("coins100", [&] { ++closes; });
  EXPECT_EQ(f.ui.calls.back(),
            "ShowNativeDialog [BuyProduct_FailureTitle] / [BuyProduct_NotInitialisedMessage] / [OK_Default]");
  // The callback ran at once, because with no purchase started nothing else would end the
  // transition.
  EXPECT_EQ(closes, 1);
  store.initialized = true;
  purchaser.BuyProductID("coins100", [&] { ++closes; });
  // The store is asked for the product now that it is ready, which the first attempt did not
  // reach.
  EXPECT_EQ(store.purchases, std::vector<std::string>{"coins100"});
  purchaser.BuyProductID("unlisted", [&] { ++closes; });
  EXPECT_EQ(f.ui.calls.back(),
            "ShowNativeDialog [BuyProduct_FailureTitle] / [BuyProduct_IdNotFoundMessage] / [OK_Default]");
  // With a text set for this key the format is used: {0} takes the second field, "store-7", and
  // {1} the reason.
  f.net.context.texts["BuyProduct_FailedMessageFormat"] = "{0} failed: {1}";
  purchaser.OnStorePurchaseFailed({"coins100", "store-7", "", ""}, "PaymentDeclined");
  EXPECT_EQ(f.ui.calls.back(), "ShowNativeDialog [BuyProduct_FailureTitle] / store-7 failed: PaymentDeclined / [OK_Default]");
  const size_t shown = f.ui.calls.size();
  purchaser.OnStorePurchaseFailed({"coins100", "store-7", "", ""}, "UserCancelled");
  // One more line and not two: a user who cancelled gets the transition closed and no failure
  // message.
  EXPECT_EQ(f.ui.calls.size(), shown + 1);
  EXPECT_EQ(f.ui.calls.back(), "CloseDialog UITransitionDialog");
  // Each purchase's callback ran once, at its own close.
  EXPECT_EQ(closes, 2);
  // Registered once: products by their consumable flag, bundles consumable.
  ASSERT_EQ(store.catalogue.size(), 2u);
  EXPECT_EQ(store.catalogue[1].productId, "starter");
  // The fixture's constructor already did this once, so the repeat must leave the count at 1.
  purchaser.InitializePurchasing(f.config, {});
  EXPECT_EQ(store.initializations, 1);
}

}  // namespace
