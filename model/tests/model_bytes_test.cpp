// Exact bytes of the battle state's records, and the full state's round trip.
#include <gtest/gtest.h>

#include "foundation/protobuf/poly.h"
#include "foundation/testing/hex.h"
#include "model/battle_state.h"
#include "model/recording.h"
#include "model/testing/state_fixture.h"

namespace trelk::model {
namespace {

using protobuf::MessageReader;
using protobuf::MessageWriter;
using testing_hex::Hex;
using testing_hex::ToHex;

// Pins the wire format of the battle records by comparing written bytes with hex literals, so a
// changed field number, order or default shows up as a byte difference. HexOf turns a record into
// spaced hex, and Read merges bytes into a fresh record. The small tests cover one encoding rule
// each, and the last one writes a populated battle, reads it back and writes it again, which must
// give the same bytes.
template <class M>
std::string HexOf(const M& m) {
  return ToHex(MessageWriter::ToBytes(m));
}

// Merges into a default-constructed M, so a field absent from the bytes keeps its default, which
// is how the tests below see isStopped = true.
template <class M>
M Read(const protobuf::Bytes& bytes) {
  M m;
  MessageReader::MergeFrom(m, bytes);
  return m;
}

TEST(ModelBytes, EmptyRecordsWriteNothing) {
  EXPECT_EQ(HexOf(BattleOngoingTO{}), "");
  EXPECT_EQ(HexOf(BattleInitTO{}), "");
  EXPECT_EQ(HexOf(BattleTO{}), "");
  EXPECT_EQ(HexOf(HeroTO{}), "");
  EXPECT_EQ(HexOf(ProjectileTO{}), "");
  EXPECT_EQ(HexOf(PlayerTeamTO{}), "");
  EXPECT_EQ(HexOf(BattleResultTO{}), "");
  EXPECT_EQ(HexOf(tutorial::TutorialStateMachine{}), "");
  EXPECT_EQ(Read<BattleResultTO>({}), BattleResultTO{});
}

TEST(ModelBytes, FlagsThatAreTrueByDefault) {
  TrelkTO fresh;
  EXPECT_EQ(HexOf(fresh), "");
  TrelkTO read = Read<TrelkTO>({});
  EXPECT_TRUE(read.dynamicAutoCollision);
  EXPECT_TRUE(read.isStopped);

  TrelkTO moving;
  moving.isStopped = false;
  EXPECT_EQ(HexOf(moving), "80 02 00");  // field 32 = false
  moving.dynamicAutoCollision = false;
  // Field 26 gives the tag D0 01 (26 * 8 = 208) and comes before field 32, although isStopped was
  // cleared first: order follows the record, not the assignments.
  EXPECT_EQ(HexOf(moving), "D0 01 00 80 02 00");
  TrelkTO back = Read<TrelkTO>(MessageWriter::ToBytes(moving));
  EXPECT_FALSE(back.isStopped);
  EXPECT_FALSE(back.dynamicAutoCollision);

  BehaviourStateTO state;
  state.behaviour = fixtures::Unknown<BehaviourTO>(900, 1);
  state.behaviour->firstTime = false;  // the node's flag: written only when false
  // 2A 15 opens field 5 with 21 bytes: the type number 900 (84 07), then an 8-byte kind block
  // holding field 100 = 1 and field 101 = "k1", then 08 00 for firstTime.
  EXPECT_EQ(HexOf(state), "2A 15 F8 A3 E8 03 84 07 F2 A3 E8 03 08 A0 06 01 AA 06 02 6B 31 08 00");
}

TEST(ModelBytes, NegativeInt32IsATenByteVarint) {
  BattleOngoingTO p;
  p.randomSeed = static_cast<int32_t>(uint32_t{0x80000000u});
  // A negative int32 is sign-extended to 64 bits before encoding, and 64 bits in groups of 7 need
  // ten bytes. The tag 40 is field 8.
  EXPECT_EQ(HexOf(p), "40 80 80 80 80 F8 FF FF FF FF 01");
  EXPECT_EQ(Read<BattleOngoingTO>(MessageWriter::ToBytes(p)).randomSeed, INT32_MIN);

  HeroTO h;
  h.lastAttackedFromMappedPlayerId = kNoAttackerMappedPlayerId;
  // The ten value bytes decode to -99999. An untouched HeroTO writes nothing, so this marker
  // differs from the field's default and has to be stored.
  EXPECT_EQ(HexOf(h), "E0 01 E1 F2 F9 FF FF FF FF FF FF 01");

  auto tile = fixtures::Unknown<tiles::TileTO>(700, 1);
  tile->mappedPlayerId = -1;  // its default: not written
  protobuf::Bytes withDefault = protobuf::PolyToBytes<tiles::TileTO>(*tile);
  tile->mappedPlayerId = 0;
  protobuf::Bytes withZero = protobuf::PolyToBytes<tiles::TileTO>(*tile);
  EXPECT_EQ(withZero.size(), withDefault.size() + 2);  // field 7 = 0
}

TEST(ModelBytes, StringsAreWrittenWhenSetEvenIfEmpty) {
  BattleInitTO init;
  init.battleId = "";
  EXPECT_EQ(HexOf(init), "0A 00");
  HeroTO h;
  h.templateId = "";
  EXPECT_EQ(HexOf(h), "12 00");
  BattlePlayerInitTO p;
  p.playerName = "";
  EXPECT_EQ(HexOf(p), "6A 00");
}

TEST(ModelBytes, SmallRecordTables) {
  struct Case {
    const char* what;
    std::string got;
    const char* want;
  };
  BattleTeamScoreTO score;
  score.teamId = 2;
  score.score = 5;
  BattleTeamScoreTO noScore;
  noScore.teamId = 2;
  RandomCallTO plain(3, false, 0, 0);
  RandomCallTO first(0, false, 0, 0);
  RandomCallTO ranged(1, true, -1, 10);
  ProjectileTO pr;
  pr.continueToHeroIds = {7, 9};
  ObstacleTO ob;
  ob.id = 4;
  ob.templateId = "rock";
  ob.position = LongPosition(1, 2);
  BattleRecordedEvent noEvent;
  noEvent.currentTick = 12;
  events::EventKey key(1, 2);
  Case cases[] = {
      {"team score", HexOf(score), "08 02 48 05"},
      {"team score 0", HexOf(noScore), "08 02"},
      {"plain draw", HexOf(plain), "08 03"},
      {"first plain draw", HexOf(first), ""},
      {"range draw", HexOf(ranged), "08 01 10 01 18 FF FF FF FF FF FF FF FF FF 01 20 0A"},
      {"bounce list", HexOf(pr), "48 07 48 09"},
      {"obstacle", HexOf(ob), "08 04 12 04 72 6F 63 6B 22 04 08 01 10 02"},
      {"recorded event without event", HexOf(noEvent), "10 0C"},
      {"event key", HexOf(key), "08 01 10 02"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  EXPECT_EQ(Read<ProjectileTO>(Hex("48 07 48 09")).continueToHeroIds, (std::vector<int32_t>{7, 9}));
}

TEST(ModelBytes, ResultIsWrittenInDeclaredOrder) {
  BattleResultTO r;
  r.winnerIds = {1};
  r.winnerTeamId = 3;
  r.isVerified = true;
  r.results.resize(1);
  r.results[0].mappedPlayerId = 1;
  r.results[0].rewardType = BattleRewardType::Win;
  r.rankings.resize(1);
  r.rankings[0].mappedPlayerId = 1;
  r.winnerInGameCoins = 4;
  BattleTeamScoreTO s;
  s.teamId = 2;
  s.score = 5;
  // The map is written as its values alone: 42 04 holds one score record without a separate key,
  // and reading takes the key from teamId. Key and teamId have to agree for the round trip to
  // hold.
  r.teamsScore.Add(2, s);
  // 2, 4, 5, 3, 6, 7, 8
  EXPECT_EQ(HexOf(r), "10 01 20 03 28 01 1A 04 08 01 10 01 32 02 08 01 38 04 42 04 08 02 48 05");
  EXPECT_EQ(Read<BattleResultTO>(MessageWriter::ToBytes(r)), r);
}

TEST(ModelBytes, BehaviourStateWritesField9BetweenPathAndTree) {
  BehaviourStateTO b;
  b.path = {LongPosition(1, 0)};
  b.isCollidedHero = true;
  b.attackCooldownTicks = 2;
  // Field 4 holds the path point (y = 0 is left out), then comes field 9 as 48 01, then field 7 as
  // 38 02. The numbers are not ascending, so sorting the fields would change the bytes.
  EXPECT_EQ(HexOf(b), "22 02 08 01 48 01 38 02");
}

TEST(ModelBytes, UnusedFieldNumbersAreSkipped) {
  // BattleInitTO 4; BattleOngoingTO 5 and 9; BattlePlayerInitTO 4.
  EXPECT_EQ(HexOf(Read<BattleInitTO>(Hex("20 07 18 05"))), "18 05");
  EXPECT_EQ(HexOf(Read<BattleOngoingTO>(Hex("28 01 48 02 08 03"))), "08 03");
  // Here the unused field is length-delimited (22 01 41), so the skip has to consume the length
  // and its payload, not just one varint.
  EXPECT_EQ(HexOf(Read<BattlePlayerInitTO>(Hex("22 01 41 10 02"))), "10 02");
}

TEST(ModelBytes, RepeatedMapKeyFailsTheRead) {
  // Two playerProgress values with mappedPlayerId 1.
  EXPECT_THROW(Read<BattleOngoingTO>(Hex("9A 01 02 08 01 9A 01 04 08 01 30 02")),
               protobuf::InvalidMessageError);
  // Both values are score records with teamId 2. The second adds a score of 1, yet it neither
  // replaces nor merges with the first.
  EXPECT_THROW(Read<BattleResultTO>(Hex("42 02 08 02 42 04 08 02 48 01")),
               protobuf::InvalidMessageError);
  EXPECT_THROW(Read<TrelkTO>(Hex("EA 01 02 08 02 A2 03 02 08 02 A2 03 02 08 02")),
               protobuf::InvalidMessageError);
}

TEST(ModelBytes, RecordingWritesOnlyWhatItHolds) {
  BattleRecordingTO rec;
  // An engaged but empty message still writes its tag and a zero length (0A 00, 12 00), so its
  // presence survives a read.
  rec.gameConfig.emplace();
  rec.battleTO.emplace();
  rec.playerId = "p1";
  EXPECT_EQ(HexOf(rec), "0A 00 12 00 22 02 70 31");
}

TEST(ModelBytes, UnknownRecordedEventSurvivesReadAndWrite) {
  // type 777, kind block {field 10 = 3}, base fields tick 5 and rejected.
  const char* hex = "0A 15 F8 A3 E8 03 89 06 F2 A3 E8 03 02 50 03 08 05 12 02 08 01 20 01 10 09";
  BattleRecordedEvent e = Read<BattleRecordedEvent>(Hex(hex));
  ASSERT_TRUE(e.battleEvent.IsExactly<events::UnknownBattleEvent>());
  EXPECT_EQ(e.battleEvent->tickNum, 5);
  EXPECT_TRUE(e.battleEvent->rejected);
  EXPECT_EQ(e.currentTick, 9);
  EXPECT_EQ(HexOf(e), hex);
}

TEST(ModelBytes, FullyPopulatedBattleRewritesToIdenticalBytes) {
  BattleTO battle = fixtures::FullBattle();
  protobuf::Bytes bytes = MessageWriter::ToBytes(battle);
  // A nested message's length is written before its content, so a computed size that disagrees
  // with the bytes would misplace everything after it.
  EXPECT_EQ(static_cast<size_t>(battle.CalculateSize()), bytes.size());
  BattleTO read = Read<BattleTO>(bytes);
  EXPECT_EQ(read, battle);
  EXPECT_EQ(read.GetHashCode(), battle.GetHashCode());
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(read)), ToHex(bytes));
  // Unknown kinds came back as the fallbacks.
  EXPECT_TRUE(read.progress->activeSpells[0].IsExactly<spells::UnknownSpellTO>());
  EXPECT_TRUE(read.progress->items.At(1).IsExactly<items::UnknownItemTO>());

  BattleRecordingTO rec;
  rec.gameConfig.emplace();
  rec.battleTO = battle;
  rec.events.emplace_back(3, fixtures::Unknown<events::BattleEvent>(800, 1));
  rec.playerId = "player-1";
  rec.battleResult = fixtures::FullResult();
  rec.playerLevel = 7;
  rec.playerExprPoints = 12345;
  protobuf::Bytes recBytes = MessageWriter::ToBytes(rec);
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(Read<BattleRecordingTO>(recBytes))), ToHex(recBytes));
}

}  // namespace
}  // namespace trelk::model
