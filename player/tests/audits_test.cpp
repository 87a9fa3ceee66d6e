// The audit changes: type numbers, bodies against the stock library, and the
// changes that refuse an absent notification id.
#include "player/audits.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <google/protobuf/message.h>

#include "foundation/protobuf/operations.h"
#include "foundation/testing/hex.h"
#include "player.pb.h"

namespace {

using testing_hex::Hex;
using trelk::game::model::Currency;
namespace ap = trelk::game::audit::proto;

// A caller's amount, a negative one and a zero. The zero is left out of the bytes, so reading back
// has to restore it as the default.
std::vector<Currency> Wallet(int32_t coins) {
  return {Currency("Coins", coins), Currency("HeroPieceknight", -5), Currency("PlayerXP", 0)};
}

// The stock library reads the body knowing every field and writes it back
// byte for byte; we read its bytes into the change's own message.
template <class Theirs, class Change>
void ExpectBodyBothWays(const Change& change) {
  const protobuf::Bytes body = *change.GetRequestBody();
  Theirs theirs;
  ASSERT_TRUE(theirs.ParseFromArray(body.data(), static_cast<int>(body.size())));
  // Parsing keeps fields it does not know instead of failing, and would write them back unchanged.
  // Without this check a wrong field number could pass the byte comparison below.
  EXPECT_EQ(theirs.GetReflection()->GetUnknownFields(theirs).field_count(), 0);
  const std::string again = theirs.SerializeAsString();
  EXPECT_EQ(again, std::string(body.begin(), body.end())) << theirs.GetTypeName();
  // A fresh message of the change's own type: a field the reader misses stays at its default, and
  // the comparison fails if the change had set it.
  decltype(change.audit) back;
  protobuf::MessageReader::MergeFrom(
      back, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(again.data()), again.size()));
  EXPECT_EQ(back, change.audit) << theirs.GetTypeName();
  EXPECT_FALSE(change.GetHeader().has_value());
}

TEST(Audits, EveryChangeHasItsNumberAndItsBodyBothWays) {
  trelk::game::model::HeroDeck deck;
  deck.deckIndex = 2;
  deck.heroes = {"knight", "mage"};
  trelk::game::model::PlayerSettingsTO settings;
  settings.musicOn = true;
  settings.language = trelk::i18n::Language::German;

  // The changes have different types, so a row holds a base pointer and a check that knows the
  // concrete type.
  struct Row {
    int32_t type;
    std::function<void(const net::rpc::IAuditChange&)> check;
    std::shared_ptr<net::rpc::IAuditChange> change;
  };
  // Inside, decltype(change) names the concrete change, both for the copy kept in the row and for
  // the cast in the check. The cast is to a reference, so a mismatch throws std::bad_cast instead
  // of yielding null.
  auto row = [](int32_t type, auto change, auto check) {
    return Row{type,
               [check](const net::rpc::IAuditChange& c) {
                 check(dynamic_cast<const decltype(change)&>(c));
               },
               std::make_shared<decltype(change)>(std::move(change))};
  };
  // The type numbers have gaps: 2 to 4, 9 and 19 have no row. The values include edge cases: a
  // deck index of -1, an empty icon id and an empty wallet after the skin unlock.
  const Row rows[] = {
      row(1, ChooseFirstHeroAuditChange("knight"),
          [](const auto& c) { ExpectBodyBothWays<peer_player::ChooseFirstHeroAudit>(c); }),
      row(5, DeleteNotificationAuditChange("n-1"),
          [](const auto& c) { ExpectBodyBothWays<peer_player::DeleteNotificationAudit>(c); }),
      row(6, ProcessMessageNotificationAuditChange("m-1"),
          [](const auto& c) { ExpectBodyBothWays<peer_player::ProcessMessageNotificationAudit>(c); }),
      row(7, LevelUpHeroAuditChange("knight", 3, 4, Wallet(100), Wallet(50)),
          [](const auto& c) { ExpectBodyBothWays<peer_player::LevelUpHeroAudit>(c); }),
      row(8, LevelUpPlayerAuditChange(2, 5, Wallet(1), Wallet(2)),
          [](const auto& c) { ExpectBodyBothWays<peer_player::LevelUpPlayerAudit>(c); }),
      row(10, SaveDeckAuditChange(deck, deck),
          [](const auto& c) { ExpectBodyBothWays<peer_player::SaveDeckAudit>(c); }),
      row(11, SetCurrentDeckAuditChange(2, -1),
          [](const auto& c) { ExpectBodyBothWays<peer_player::SetCurrentDeckAudit>(c); }),
      row(12, ProcessBattleRewardsAuditChange("b-1"),
          [](const auto& c) { ExpectBodyBothWays<peer_player::ProcessBattleRewardsAudit>(c); }),
      row(13, LevelUpHeroSpellAuditChange(1, 2, Wallet(7), Wallet(3), "knight", "slash"),
          [](const auto& c) { ExpectBodyBothWays<peer_player::LevelUpHeroSpellAudit>(c); }),
      row(14, UnlockHeroSkinAuditChange("knight", "gold", Wallet(9), {}),
          [](const auto& c) { ExpectBodyBothWays<peer_player::UnlockHeroSkinAudit>(c); }),
      row(15, SetHeroSkinAuditChange("knight", "gold"),
          [](const auto& c) { ExpectBodyBothWays<peer_player::SetHeroSkinAudit>(c); }),
      row(16, ChangePlayerIconAuditChange("old", ""),
          [](const auto& c) { ExpectBodyBothWays<peer_player::ChangePlayerIconAudit>(c); }),
      row(17, SetHeroSpellAuditChange("knight", "slash", "parry"),
          [](const auto& c) { ExpectBodyBothWays<peer_player::SetHeroSpellAudit>(c); }),
      row(18, SaveSettingsAuditChange(settings),
          [](const auto& c) { ExpectBodyBothWays<peer_player::SaveSettingsAudit>(c); }),
      row(20, CompleteQuestAuditChange("q-1", Wallet(1), Wallet(11)),
          [](const auto& c) { ExpectBodyBothWays<peer_player::CompleteQuestAudit>(c); }),
      row(21, PurchaseShopCurrencyItemAuditChange("pack-1", Wallet(1), Wallet(0)),
          [](const auto& c) { ExpectBodyBothWays<peer_player::PurchaseShopCurrencyItemAudit>(c); }),
      row(22, ProcessLeaderboardRewardsAuditChange("l-1"),
          [](const auto& c) { ExpectBodyBothWays<peer_player::ProcessLeaderboardRewardsAudit>(c); }),
      row(23, LeaveBattleAuditChange(),
          [](const auto& c) { ExpectBodyBothWays<peer_player::LeaveBattleAudit>(c); }),
      row(24, AddFacebookFriendAuditChange("fb-1"),
          [](const auto& c) { ExpectBodyBothWays<peer_player::AddFacebookFriendAudit>(c); }),
      row(25, AcceptFriendAuditChange("f-1"),
          [](const auto& c) { ExpectBodyBothWays<peer_player::AcceptFriendAudit>(c); }),
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    EXPECT_EQ(r.change->AuditType(), r.type);
    r.check(*r.change);
  }
}

// Unlike the round trips above, these bytes are written out, so they also catch a field number
// changed on both sides at once.
TEST(Audits, ExactBodies) {
  // No fields: an empty body.
  EXPECT_EQ(*LeaveBattleAuditChange().GetRequestBody(), protobuf::Bytes{});
  // The default skin is reported with the skin absent.
  EXPECT_EQ(*SetHeroSkinAuditChange("knight", std::nullopt).GetRequestBody(),
            Hex("0A 06 6B 6E 69 67 68 74"));
  // An unlock: level 0 is not written; fields in number order, the free
  // numbers skipped; absent texts absent.
  EXPECT_EQ(*LevelUpHeroAuditChange("m", 0, 1, {Currency("Coins", 5)}, {}).GetRequestBody(),
            Hex("0A 01 6D 18 01 22 09 0A 05 43 6F 69 6E 73 10 05"));
  // A tag is the field number times 8 plus the wire type: 10 01 is field 2 holding 1, 18 02 is
  // field 3 holding 2, and 32 01 6B is field 6 with the one-byte text k. The empty lists and the
  // absent spell add nothing.
  EXPECT_EQ(*LevelUpHeroSpellAuditChange(1, 2, {}, {}, "k", std::nullopt).GetRequestBody(),
            Hex("10 01 18 02 32 01 6B"));
  // The currency takes 10 bytes, 0A: a tag, a length and the eight letters of PlayerXP. Its amount
  // of 0 is not written, and neither is the empty list before.
  EXPECT_EQ(*LevelUpPlayerAuditChange(4, 7, {}, {Currency("PlayerXP", 0)}).GetRequestBody(),
            Hex("08 04 10 07 2A 0A 0A 08 50 6C 61 79 65 72 58 50"));
  EXPECT_EQ(*UnlockHeroSkinAuditChange(std::nullopt, "s", {}, {}).GetRequestBody(), Hex("12 01 73"));
}

TEST(Audits, RewardAcknowledgementsRefuseAnAbsentId) {
  // The unary plus turns each lambda into a plain function pointer; the two lambdas alone have
  // different types and could not share one list.
  for (auto make : {+[] { ProcessBattleRewardsAuditChange c(std::nullopt); },
                    +[] { ProcessLeaderboardRewardsAuditChange c(std::nullopt); }}) {
    try {
      make();
      // Reached when the constructor returns normally. An exception of another type is not caught
      // here and fails the test.
      ADD_FAILURE() << "no error";
    } catch (const NullNotificationIdError& e) {
      EXPECT_STREQ(e.what(), "can't process notification with null id");
    }
  }
  // An empty id is an id; the other changes take an absent one as absent.
  EXPECT_EQ(*ProcessBattleRewardsAuditChange("").GetRequestBody(), Hex("0A 00"));
  // Absent gives no bytes, while the empty text above gives a tag and a length of 0, so the two
  // stay apart on the wire.
  EXPECT_EQ(*DeleteNotificationAuditChange(std::nullopt).GetRequestBody(), protobuf::Bytes{});
}

TEST(Audits, TypeNames) {
  EXPECT_EQ(common::NameOf(GameAuditChangeType::PurchaseShopCurrencyItem), "PurchaseShopCurrencyItem");
  // 9 belongs to no enumerator, and the lookup answers with an empty name.
  EXPECT_EQ(common::FindName(static_cast<GameAuditChangeType>(9)), "");
}

}  // namespace
