// The player schema against the stock protocol-buffers library, both ways.
#include <gtest/gtest.h>

#include <google/protobuf/message.h>

#include "foundation/protobuf/operations.h"
#include "gameconfig/meta_templates.h"
#include "player.pb.h"
#include "player/meta_kinds.h"
#include "player/notifications.h"
#include "player/testing/player_fixture.h"
#include "wiring/client_types.h"

namespace {

using protobuf::MessageReader;
using protobuf::MessageWriter;
using protobuf::Poly;
namespace model = trelk::game::model;
namespace gc = trelk::gameconfig;

std::string AsString(const protobuf::Bytes& b) { return std::string(b.begin(), b.end()); }
// The span borrows the string's memory, so the string must outlive the read. A temporary passed
// within one call lasts long enough, as it lives until the full expression ends.
std::span<const uint8_t> AsSpan(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Every field of the stock message, nested ones included, is one it knows.
void ExpectNoUnknownFields(const google::protobuf::Message& m, const std::string& path) {
  const google::protobuf::Reflection* r = m.GetReflection();
  EXPECT_EQ(r->GetUnknownFields(m).field_count(), 0) << path;
  std::vector<const google::protobuf::FieldDescriptor*> fields;
  // ListFields yields just the fields that are set, so absent submessages are not visited and the
  // walk ends with the data.
  r->ListFields(m, &fields);
  for (const auto* f : fields) {
    // Unknown fields sit in messages; a bytes field is not looked into, so a payload held there
    // needs a check of its own.
    if (f->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (f->is_repeated()) {
      for (int i = 0; i < r->FieldSize(m, f); ++i) {
        ExpectNoUnknownFields(r->GetRepeatedMessage(m, f, i), path + "." + f->name());
      }
    } else {
      ExpectNoUnknownFields(r->GetMessage(m, f), path + "." + f->name());
    }
  }
}

// Ours to theirs and back for a message without polymorphic values: the stock
// library parses our bytes knowing every field and writes the same bytes; we
// read the stock library's bytes into an equal message.
template <class Theirs, class Ours>
Theirs BothWays(const Ours& ours) {
  const protobuf::Bytes bytes = MessageWriter::ToBytes(ours);
  Theirs theirs;
  EXPECT_TRUE(theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
  ExpectNoUnknownFields(theirs, theirs.GetTypeName());
  const std::string again = theirs.SerializeAsString();
  // Equal bytes need the same field order and the same choice of which fields are written, so a
  // default written by one side only shows up here.
  EXPECT_EQ(again, AsString(bytes)) << theirs.GetTypeName();
  Ours back;
  // MergeFrom adds to its target, so a fresh object is used; the input is what the stock library
  // wrote.
  MessageReader::MergeFrom(back, AsSpan(again));
  EXPECT_EQ(back, ours) << protobuf::FirstDifference(back, ours).value_or("");
  return theirs;
}

TEST(PlayerPeer, PlayerStateBothWays) {
  const model::PlayerTO ours = model::fixture::FullPlayer();
  peer_player::PlayerTO theirs = BothWays<peer_player::PlayerTO>(ours);
  // Equal bytes prove field numbers, not names, so a few values are also looked up by name, among
  // them a negative amount and an empty string.
  EXPECT_EQ(theirs.coreinfo().currencies(1).amount(), -5);
  EXPECT_EQ(theirs.heroes().unlockedheroes_size(), 3);
  EXPECT_EQ(theirs.additionalinfo().completedpassivetutorialstages(1), 9);
  EXPECT_EQ(theirs.playeralliance().coreinfo().description(), "");

  // Made by the stock library: values ours must keep, numbers no value names.
  peer_player::PlayerHeroTO* hero = theirs.mutable_heroes()->add_unlockedheroes();
  // The new hero goes last in the repeated field. The byte comparison below therefore also needs
  // our keyed collection to write its records in the order they were read.
  hero->set_herotemplateid("made-there");
  hero->set_level(-2);
  theirs.mutable_coreinfo()->set_alliancerole(7);
  theirs.mutable_profile()->add_winstats()->set_resulttype(4);
  theirs.mutable_battleconnection()->set_battleseed(INT32_MIN);
  // Cleared, not set to an empty string: our read has to give an absent value.
  theirs.mutable_linkedaccounts()->clear_linkedfacebookid();
  const std::string stock = theirs.SerializeAsString();
  model::PlayerTO read;
  MessageReader::MergeFrom(read, AsSpan(stock));
  EXPECT_EQ(AsString(MessageWriter::ToBytes(read)), stock);
  EXPECT_EQ(read.heroes->unlockedHeroes.Find("made-there")->level, -2);
  EXPECT_EQ(static_cast<int32_t>(read.coreInfo->allianceRole), 7);
  EXPECT_FALSE(read.linkedAccounts->linkedFacebookId);
}

// Sends parts of the player through BothWays as messages of their own. The fixture must fill the
// parts dereferenced here and hold hero1, deck 1 and at least one battle participant, as nothing
// is checked before use.
TEST(PlayerPeer, EveryRecordBothWays) {
  const model::PlayerTO full = model::fixture::FullPlayer();
  BothWays<peer_player::PlayerCoreTO>(*full.coreInfo);
  BothWays<peer_player::PlayerHeroesTO>(*full.heroes);
  BothWays<peer_player::PlayerHeroTO>(*full.heroes->unlockedHeroes.Find("hero1"));
  BothWays<peer_player::PlayerProfileTO>(*full.profile);
  BothWays<peer_player::HeroDeck>(*full.profile->decks.Find(1));
  BothWays<peer_player::PlayerBattleConnectionTO>(*full.battleConnection);
  BothWays<peer_player::BattleParticipantTO>(full.battleConnection->lastBattleParticipants[0]);
  BothWays<peer_player::PlayerInfoTO>(*full.battleConnection->lastBattleParticipants[0].playerInfo);
  BothWays<peer_player::PlayerAdditionalCollectiblesTO>(*full.additionalCollectibles);
  BothWays<peer_player::PlayerAdditionalInfoTO>(*full.additionalInfo);
  BothWays<peer_player::PlayerSettingsTO>(*full.additionalInfo->settings);
  BothWays<peer_player::SpecialIconInfo>(*full.additionalInfo->iconInfo);
  BothWays<peer_player::AllianceTO>(*full.playerAlliance);
  BothWays<peer_player::PlayerQuestsProgressTO>(*full.questsProgress);
  BothWays<peer_player::PlayerLinkedAccountsTO>(*full.linkedAccounts);
  // The records from here on are not taken from the fixture player but filled by hand, with
  // negative numbers and empty strings among the edge values.
  model::PurchaseRecord purchase;
  purchase.iapId = "p";
  purchase.usdCost = 199;
  purchase.purchaseTime = -1;
  BothWays<peer_player::PurchaseRecord>(purchase);
  model::IdCounter counter;
  counter.id = "c";
  counter.count = -3;
  BothWays<peer_player::IdCounter>(counter);
  model::TemporaryNotificationTO temporary;
  temporary.notificationType = model::NotificationType::FriendRequest;
  temporary.notificationId = "";
  BothWays<peer_player::TemporaryNotificationTO>(temporary);
  gc::QuestsConfig settings;
  settings.totalNumberOfQuestsPerPeriod = 5;
  settings.requiredQuests = {"a", ""};
  settings.hoursBetweenQuestsReset = 24;
  BothWays<peer_player::QuestsConfig>(settings);
  gc::iap::IAPReceipt receipt;
  receipt.Store = "s";
  receipt.Payload = "";
  BothWays<peer_player::IAPReceipt>(receipt);
}

TEST(PlayerPeer, NotificationsBothWays) {
  const model::NotificationTO ours = model::fixture::FullNotification();
  peer_player::NotificationTO theirs = BothWays<peer_player::NotificationTO>(ours);
  EXPECT_EQ(theirs.messagenotificationto().message().text(), "hi");
  EXPECT_EQ(theirs.unlockedbundlenotificationto().unlockedbundles_size(), 2);
  BothWays<peer_player::BattleWaitingNotificationTO>(*ours.battleWaitingNotificationTO);
  BothWays<peer_player::BattleRewardsNotificationTO>(*ours.battleRewardsNotificationTO);
  BothWays<peer_player::LeaderboardRewardsNotificationTO>(*ours.leaderboardRewardsNotificationTO);
  BothWays<peer_player::FriendRequestNotificationTO>(*ours.friendRequestNotificationTO);
}

// The stock schema keeps heroes and currencies as plain repeated fields, so it can write two
// records with one key. Our side keys them by template id and rejects the second with
// InvalidMessageError instead of letting either record win.
TEST(PlayerPeer, DuplicateMapKeysMadeThereFailOurRead) {
  peer_player::PlayerTO theirs;
  for (int i = 0; i < 2; ++i) theirs.mutable_heroes()->add_unlockedheroes()->set_herotemplateid("same");
  const std::string stock = theirs.SerializeAsString();
  model::PlayerTO ours;
  EXPECT_THROW(MessageReader::MergeFrom(ours, AsSpan(stock)), protobuf::InvalidMessageError);

  peer_player::PlayerCoreTO core;
  core.add_currencies()->set_currencytemplateid("Coins");
  core.add_currencies()->set_currencytemplateid("Coins");
  model::PlayerCoreTO oursCore;
  EXPECT_THROW(MessageReader::MergeFrom(oursCore, AsSpan(core.SerializeAsString())),
               protobuf::InvalidMessageError);
}

// Polymorphic values: the stock library writes field numbers in ascending
// order (the type number last), so values, not bytes, are compared.
template <class Theirs>
Theirs Kind(const std::string& block) {
  // The block is the payload from an inheritancebytes field, which the check on the outer message
  // treats as opaque. Parsing it as the concrete type and checking it again finds unknown fields
  // inside.
  Theirs t;
  EXPECT_TRUE(t.ParseFromString(block));
  ExpectNoUnknownFields(t, t.GetTypeName());
  return t;
}

// Writes four requirements with our library, unwraps them layer by layer with the stock one, then
// reads the stock library's version back. Two of them hold further requirements, so Kind is
// applied once for the outer payload and once for the inner.
TEST(PlayerPeer, RequirementsBothWays) {
  // The tests with polymorphic values call this before they write or read any.
  trelk::wiring::RegisterClientTypes();
  gc::iap::BundleProduct bundle;
  bundle.iapId = "b";
  gc::requirements::OrRequirement either;
  gc::requirements::PlayerLevelGateRequirement level;
  level.level = 5;
  either.requirements.push_back(level);
  gc::requirements::NotRequirement negation;
  gc::requirements::HeroLevelGateRequirement hero;
  hero.level = 4;
  negation.requirement = hero;
  gc::requirements::LeagueRequirement league;
  league.requiredLeague = "gold";
  // The last entry is a type number with a raw payload: 08 01 is field 1 as a varint of 1. It has
  // to pass through both libraries with its number and bytes unchanged.
  bundle.requirements = {either, negation, league,
                         gc::requirements::UnknownRequirement(106, {0x08, 0x01})};

  const protobuf::Bytes bytes = MessageWriter::ToBytes(bundle);
  peer_player::BundleProduct theirs;
  ASSERT_TRUE(theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
  ExpectNoUnknownFields(theirs, "BundleProduct");
  ASSERT_EQ(theirs.requirements_size(), 4);
  EXPECT_EQ(theirs.requirements(0).inheritancetype(), 101);
  auto theirEither = Kind<peer_player::OrRequirement>(theirs.requirements(0).inheritancebytes());
  ASSERT_EQ(theirEither.requirements_size(), 1);
  EXPECT_EQ(theirEither.requirements(0).inheritancetype(), 103);
  EXPECT_EQ(Kind<peer_player::PlayerLevelGateRequirement>(
                theirEither.requirements(0).inheritancebytes()).level(), 5);
  auto theirNot = Kind<peer_player::NotRequirement>(theirs.requirements(1).inheritancebytes());
  EXPECT_EQ(theirNot.requirement().inheritancetype(), 104);
  EXPECT_EQ(Kind<peer_player::HeroLevelGateRequirement>(theirNot.requirement().inheritancebytes())
                .level(), 4);
  EXPECT_EQ(Kind<peer_player::LeagueRequirement>(theirs.requirements(2).inheritancebytes())
                .requiredleague(), "gold");
  EXPECT_EQ(theirs.requirements(3).inheritancetype(), 106);
  EXPECT_EQ(theirs.requirements(3).inheritancebytes(), std::string("\x08\x01", 2));

  gc::iap::BundleProduct back;
  // The type number now comes after its payload, so our reader has to accept that order as well.
  // Writing the result again must give our own first bytes.
  MessageReader::MergeFrom(back, AsSpan(theirs.SerializeAsString()));
  EXPECT_EQ(back, bundle) << protobuf::FirstDifference(back, bundle).value_or("");
  EXPECT_EQ(MessageWriter::ToBytes(back), bytes);
}

}  // namespace

// Carriers of reward and quest lists, as the configuration's templates hold them.
namespace player_peer_test {
namespace gc = trelk::gameconfig;
// Only the field number is on the wire, so 1 has to match the rewards field of the stock
// RewardList, which parses these bytes.
class RewardHolder : public protobuf::Message<RewardHolder> {
 public:
  std::vector<protobuf::Poly<gc::rewards::Reward>> rewards;
  PB_FIELDS(PB_FIELD(1, rewards))
};
class QuestHolder : public protobuf::Message<QuestHolder> {
 public:
  std::vector<protobuf::Poly<gc::quests::QuestTemplate>> quests;
  PB_FIELDS(PB_FIELD(1, quests))
};
}  // namespace player_peer_test

// The anonymous namespace is closed around this part, so the macros are used at global scope with
// qualified names.
PB_DEFINE_MESSAGE(player_peer_test::RewardHolder);
PB_DEFINE_MESSAGE(player_peer_test::QuestHolder);

namespace {
using player_peer_test::QuestHolder;
using player_peer_test::RewardHolder;

TEST(PlayerPeer, RewardsBothWays) {
  trelk::wiring::RegisterClientTypes();
  RewardHolder ours;
  gc::rewards::CurrencyReward coins;
  coins.currencyTemplateId = "Coins";
  coins.amount = -7;
  gc::rewards::GatchaReward chest;
  chest.gatchaId = "chest";
  // Four cases: a negative amount, a second kind, a reward with no field set, and an unknown
  // number 103 with raw bytes.
  ours.rewards = {coins, chest, gc::rewards::CurrencyReward{},
                  gc::rewards::UnknownReward(103, {0x12, 0x00})};
  const protobuf::Bytes bytes = MessageWriter::ToBytes(ours);
  peer_player::RewardList theirs;
  ASSERT_TRUE(theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
  ASSERT_EQ(theirs.rewards_size(), 4);
  auto theirCoins = Kind<peer_player::CurrencyReward>(theirs.rewards(0).inheritancebytes());
  EXPECT_EQ(theirCoins.currencytemplateid(), "Coins");
  EXPECT_EQ(theirCoins.amount(), -7);
  EXPECT_EQ(Kind<peer_player::GatchaReward>(theirs.rewards(1).inheritancebytes()).gatchaid(), "chest");
  // A reward of defaults has a payload of no bytes, yet the field must still be written;
  // has_inheritancebytes tells this apart from a missing one.
  EXPECT_TRUE(theirs.rewards(2).has_inheritancebytes());
  EXPECT_EQ(theirs.rewards(2).inheritancebytes(), "");
  EXPECT_EQ(theirs.rewards(3).inheritancetype(), 103);

  RewardHolder back;
  MessageReader::MergeFrom(back, AsSpan(theirs.SerializeAsString()));
  EXPECT_EQ(back, ours);
  EXPECT_EQ(MessageWriter::ToBytes(back), bytes);
}

TEST(PlayerPeer, QuestTemplatesBothWays) {
  trelk::wiring::RegisterClientTypes();
  QuestHolder ours;
  // Fills the fields of the base class through a reference, so one lambda serves each kind. i
  // gives the quest type and the numbers: for 11 the amount required is 22, the rewards are 11
  // Coins and -11 Keys, and the quest is not one-time.
  auto base = [](gc::quests::QuestTemplate& q, int i) {
    q.id = "quest" + std::to_string(i);
    q.questType = static_cast<gc::quests::QuestType>(i);
    q.amountRequired = i * 2;
    q.rewards = {model::Currency("Coins", i), model::Currency("Keys", -i)};
    q.isOneTimeQuest = i % 2 == 0;
    q.requiredCompletedQuestsToDisplay = {"a", "b"};
    q.textId = "text";
    q.iconName = "";
  };
  gc::quests::LoginQuestTemplate login;
  base(login, 1);
  gc::quests::SpendCurrecnyQuestTemplate spend;
  base(spend, 8);
  spend.currencyId = "Premium";
  gc::quests::CompleteLevelQuestsTemplate level;
  base(level, 10);
  level.mapLevelId = "level-3";
  gc::quests::EarnCurrencyQuestTemplate earn;
  base(earn, 11);
  earn.currencyId = "Coins";
  gc::quests::WinPvPBattlesQuestTemplate win;
  base(win, 14);
  // An unknown kind still has the base fields, because they are written beside the payload and not
  // in it; the raw bytes hold just the kind's own fields.
  gc::quests::UnknownQuestTemplate unknown(106, {0x08, 0x02});
  base(unknown, 0);
  ours.quests = {login, spend, level, earn, win, unknown};

  const protobuf::Bytes bytes = MessageWriter::ToBytes(ours);
  peer_player::QuestList theirs;
  ASSERT_TRUE(theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
  ExpectNoUnknownFields(theirs, "QuestList");
  ASSERT_EQ(theirs.quests_size(), 6);
  // In the order of ours.quests. For the five known kinds the number is the quest type plus 99, as
  // in 8 and 107; the unknown one keeps 106 with type 0.
  const int32_t numbers[] = {100, 107, 109, 110, 113, 106};
  for (int i = 0; i < 6; ++i) {
    const peer_player::QuestTemplate& q = theirs.quests(i);
    EXPECT_EQ(q.inheritancetype(), numbers[i]);
    EXPECT_EQ(q.id(), *ours.quests[static_cast<size_t>(i)]->id);
    EXPECT_EQ(q.rewards_size(), 2);
    EXPECT_EQ(q.rewards(1).amount(), ours.quests[static_cast<size_t>(i)]->rewards[1].amount);
    EXPECT_EQ(q.requiredcompletedqueststodisplay_size(), 2);
    EXPECT_TRUE(q.has_iconname());
  }
  // The stock type has another name than ours; the field number inside the payload is what has to
  // agree.
  EXPECT_EQ(Kind<peer_player::CurrencyQuestTemplate>(theirs.quests(1).inheritancebytes())
                .currencyid(), "Premium");
  EXPECT_EQ(Kind<peer_player::CompleteLevelQuestsTemplate>(theirs.quests(2).inheritancebytes())
                .maplevelid(), "level-3");
  EXPECT_EQ(theirs.quests(5).inheritancebytes(), std::string("\x08\x02", 2));

  QuestHolder back;
  MessageReader::MergeFrom(back, AsSpan(theirs.SerializeAsString()));
  EXPECT_EQ(back, ours);
  EXPECT_EQ(MessageWriter::ToBytes(back), bytes);
}

}  // namespace
