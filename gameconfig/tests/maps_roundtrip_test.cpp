// Every message class of maps, levels, view data, heroes and progression,
// fully populated: written, read, compared, written again. The field numbers
// on the wire are checked against each class's file layout, so a member left
// out of a field table (and so neither written nor compared) is caught.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/protobuf/trelk_poly_registry.h"
#include "foundation/testing/hex.h"
#include "gameconfig/testing/fixture_maps.h"
#include "wiring/client_types.h"

namespace trelk::gameconfig {
namespace {

using testing_hex::ToHex;

// Polymorphic values are rebuilt by their number through the registry, so the kinds must be
// registered before a read; otherwise IsExactly in ExpectPolyRoundTrip could not hold. Each test
// calls this itself so that it can run alone, which means repeated calls in one process have to
// work.
void RegisterPointKinds() { wiring::RegisterClientTypes(); }

// The distinct top-level field numbers of a message's bytes, in order.
std::vector<int32_t> FieldNumbers(const protobuf::Bytes& bytes) {
  // Only neighbouring repeats are folded: tags 1, 2, 2, 3 give {1, 2, 3}, while 1, 2, 1 stays {1,
  // 2, 1}. Comparing with a layout therefore also checks the order in which fields are written. A
  // tag of 0 marks the end of the input.
  std::vector<int32_t> numbers;
  protobuf::WireReader r(bytes);
  while (uint32_t tag = r.ReadTag()) {
    int32_t n = protobuf::TagFieldNumber(tag);
    if (numbers.empty() || numbers.back() != n) numbers.push_back(n);
    // The value has to be skipped, or the next ReadTag would take its bytes for a tag.
    r.SkipLastField();
  }
  return numbers;
}

// The block of field 999998 of a polymorphic value.
protobuf::Bytes SubBlock(const protobuf::Bytes& value) {
  // A polymorphic value holds its type number and a block with the fields of the concrete class.
  // This returns the first such block, or empty bytes if there is none. It is copied because the
  // view only refers to the bytes being read.
  protobuf::WireReader r(value);
  while (uint32_t tag = r.ReadTag()) {
    if (protobuf::TagFieldNumber(tag) == protobuf::Constants::INHERITANCE_BYTES) {
      auto view = r.ReadLengthDelimitedView();
      return protobuf::Bytes(view.begin(), view.end());
    }
    r.SkipLastField();
  }
  return {};
}

// Takes a populated message and the field numbers it should write. The computed size must equal
// the real byte count, and the copy read back must match in equality, hash and bytes. Clone is
// checked separately, since it does not go through the wire.
template <class M>
void ExpectRoundTrip(const M& full, const std::vector<int32_t>& layout) {
  const protobuf::Bytes bytes = protobuf::MessageWriter::ToBytes(full);
  EXPECT_EQ(full.CalculateSize(), static_cast<int32_t>(bytes.size()));
  EXPECT_EQ(FieldNumbers(bytes), layout);
  M back;
  protobuf::MessageReader::MergeFrom(back, bytes);
  EXPECT_TRUE(back == full);
  EXPECT_EQ(back.GetHashCode(), full.GetHashCode());
  EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(back)), ToHex(bytes));
  M copy = full.Clone();
  EXPECT_TRUE(copy == full);
  // Guards against an equality that compares nothing: with an empty field table, every check of
  // equality above would pass.
  EXPECT_FALSE(M{} == full);
}

// The same idea for a class in a polymorphic family. The value is read back through the family's
// base type, so the concrete class has to be found from the number on the wire.
template <class D>
void ExpectPolyRoundTrip(const D& full, const std::vector<int32_t>& layout) {
  const protobuf::Bytes bytes = protobuf::PolyToBytes(full);
  EXPECT_EQ(full.CalculateTotalPolySize(), static_cast<int32_t>(bytes.size()));
  // The layout is compared inside the block, because the outer level carries the type number and
  // the block, not the class's own fields.
  EXPECT_EQ(FieldNumbers(SubBlock(bytes)), layout);
  auto back = protobuf::PolyFromBytes<typename D::FamilyBase>(bytes);
  // Fatal on failure, because As<D> is dereferenced next and needs the exact type.
  ASSERT_TRUE(back.template IsExactly<D>());
  EXPECT_TRUE(*back.template As<D>() == full);
  EXPECT_EQ(ToHex(protobuf::PolyToBytes(*back)), ToHex(bytes));
  EXPECT_FALSE(D{} == full);
}

// Wrapping each check in a function lets one table hold calls to templates instantiated for
// different types.
struct Case {
  std::string name;
  std::function<void()> check;
};

TEST(MapsRoundTrip, EveryMessageClassKeepsEveryField) {
  RegisterPointKinds();
  using namespace fixtures;
  // Gaps in a layout are numbers that the fixture's bytes do not contain, such as 104 in
  // NpcSpawnEditorPointData. If a fixture starts to write another field, its check fails until the
  // number is added here.
  const std::vector<Case> cases = {
      {"WeightedItem", [] { ExpectRoundTrip(Weighted("a", 3), {1, 2}); }},
      {"EditorPoint",
       [] {
         ExpectRoundTrip(MakePoint(EditorPointType::Tile, "t", {1, -1}, TileData("p")),
                         {1, 2, 3, 4});
       }},
      {"EditorPointList",
       [] { ExpectRoundTrip(AllPointKinds()[0], {1, 2}); }},
      {"PlayerSpawnEditorPointData",
       [] { ExpectPolyRoundTrip(PlayerSpawnData(1, 2), {101, 102, 103}); }},
      {"StationaryNPCEditorPointData",
       [] { ExpectPolyRoundTrip(StationaryNpcData(), {101, 102, 103}); }},
      {"NpcSpawnEditorPointData",
       [] { ExpectPolyRoundTrip(NpcSpawnData(true), {101, 102, 103, 105}); }},
      {"ObstacleEditorPointData", [] { ExpectPolyRoundTrip(ObstacleData(), {101}); }},
      {"TeleportEditorPointData", [] { ExpectPolyRoundTrip(TeleportData(), {101, 102}); }},
      {"TowerEditorPointData",
       [] { ExpectPolyRoundTrip(TowerData(1, 2), {101, 102, 103, 104}); }},
      {"ItemEditorPointData", [] { ExpectPolyRoundTrip(ItemData(), {101}); }},
      {"TileEditorPointData",
       [] { ExpectPolyRoundTrip(TileData("p"), {101, 102, 103, 104, 105, 106}); }},
      {"ItemSpawnPointEditorPointData", [] { ExpectPolyRoundTrip(ItemSpawnData(), {100}); }},
      {"DestructibleObstacleEditorPointData",
       [] { ExpectPolyRoundTrip(DestructibleData(), {102, 103, 104}); }},
      {"UnknownEditorPointData",
       [] {
         // Tested through the point that holds it, so 1 to 4 are the field numbers of EditorPoint,
         // not of the unknown data.
         ExpectRoundTrip(MakePoint(EditorPointType::Item, "u", {0, 0}, UnknownPointData()),
                         {1, 2, 3, 4});
       }},
      {"DeathDrop", [] { ExpectRoundTrip(FullDeathDrop(), {1, 2}); }},
      {"MapPath", [] { ExpectRoundTrip(FullMapPath(), {1, 2}); }},
      {"MapTemplate",
       [] {
         ExpectRoundTrip(FullMap(), {1,  2,  3,  6,  7,  14, 15, 16, 17, 22, 23, 24, 25, 27, 28,
                                     36, 37, 43, 44, 49, 53, 60, 61, 62, 63, 65, 66, 67, 68, 69,
                                     70, 71, 73, 74, 75, 76, 77, 78});
       }},
      {"NPCSpawnUnit", [] { ExpectRoundTrip(FullNpcSpawnUnit(), {1, 2, 4}); }},
      {"NPCTrelkUnit", [] { ExpectRoundTrip(FullNpcTrelkUnit(), {1, 2, 3}); }},
      {"MapLevelTemplate",
       [] {
         ExpectRoundTrip(FullMapLevel(), {1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 18,
                                          19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32});
       }},
      {"MapViewTile", [] { ExpectRoundTrip(FullMapViewTile(), {1, 2, 3, 4, 5, 6, 7, 8, 9}); }},
      {"MapViewLayer", [] { ExpectRoundTrip(FullMapViewData().layers[0], {1, 2, 3}); }},
      {"MapViewData", [] { ExpectRoundTrip(FullMapViewData(), {1, 2}); }},
      {"HeroTemplate",
       [] {
         ExpectRoundTrip(FullHero(), {1,  2,  3,  4,  5,  8,  9,  10, 12, 13, 14,
                                      15, 18, 19, 22, 23, 24, 25, 26, 27, 28});
       }},
      {"HeroLevelTemplate", [] { ExpectRoundTrip(FullHeroLevel(), {1, 2, 4}); }},
      {"HeroLevelMatrix", [] { ExpectRoundTrip(FullHeroLevelMatrix(), {1, 2, 3}); }},
      {"RankLevelUpMatrix", [] { ExpectRoundTrip(FullRankLevelUp(), {1, 2, 3, 4, 10}); }},
      {"SkinTemplate", [] { ExpectRoundTrip(FullSkin(), {1, 3, 6, 7, 8, 9}); }},
      {"PlayerLevelTemplate", [] { ExpectRoundTrip(FullPlayerLevel(), {1, 2, 3, 4}); }},
      {"IconTemplate", [] { ExpectRoundTrip(FullIcon(), {1, 2, 3, 4, 5}); }},
      {"ProjectileTemplate",
       [] {
         ExpectRoundTrip(FullProjectile(),
                         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
       }},
      {"ObstacleTemplate", [] { ExpectRoundTrip(FullObstacle(), {1, 2, 3, 4}); }},
      {"InBattlePowerUpTemplate", [] { ExpectRoundTrip(FullPowerUp(), {1, 2, 3, 4}); }},
      {"PowerUpInfo", [] { ExpectRoundTrip(PowerUpInfo(3, 4), {1, 2}); }},
      {"ProjectileOriginOffset",
       [] { ExpectRoundTrip(FullProjectileOriginOffset(), {1, 2, 3, 4}); }},
  };
  for (const auto& c : cases) {
    // Adds the class name to each failure, as the expectations themselves sit in shared templates.
    SCOPED_TRACE(c.name);
    c.check();
  }
}

TEST(MapsRoundTrip, FixtureMapsCarryEveryPointKindAndLevelsEveryRule) {
  RegisterPointKinds();
  MapTemplate map = fixtures::FullMap();
  // The kinds are walked by raw number; 4, 5 and 10 are not in the list.
  for (int32_t n : {0, 1, 2, 3, 6, 7, 8, 9, 11, 12, 13}) {
    auto type = static_cast<EditorPointType>(n);
    EXPECT_FALSE(map.GetEditorPoints(type).empty()) << n;
  }
  std::vector<int32_t> numbers;
  for (const auto& level : fixtures::LevelsOfEveryWinCondition()) {
    numbers.push_back(level.winCondition->GetInheritanceType());
    // The layout is taken from the level's own bytes, as the point here is that each rule survives
    // reading and rewriting. The fixed field list of MapLevelTemplate is checked in the test
    // above.
    ExpectRoundTrip(level, FieldNumbers(protobuf::MessageWriter::ToBytes(level)));
  }
  EXPECT_EQ(numbers, (std::vector<int32_t>{102, 103, 104, 105, 106, 107, 108, 109}));
}

// Map entries go back to the wire in the order they were read.
TEST(MapsRoundTrip, MapEntriesKeepTheirReadOrder) {
  RegisterPointKinds();
  MapLevelTemplate level = fixtures::FullMapLevel();
  MapLevelTemplate back;
  protobuf::MessageReader::MergeFrom(back, protobuf::MessageWriter::ToBytes(level));
  std::vector<int32_t> ranks;
  for (const auto& [rank, reward] : back.rewardsForRank) ranks.push_back(rank);
  // 2, 1, 3 is neither ascending nor descending, so a container that sorted its keys would fail.
  EXPECT_EQ(ranks, (std::vector<int32_t>{2, 1, 3}));

  MapTemplate map;
  protobuf::MessageReader::MergeFrom(map, protobuf::MessageWriter::ToBytes(fixtures::FullMap()));
  std::vector<std::string> keys;
  for (const auto& [key, list] : map.elements) keys.push_back(key);
  // By name, "DestroyableObstacle" sorts before "PlayerSpawn", so sorted keys could not give this
  // front and back.
  EXPECT_EQ(keys.front(), "PlayerSpawn");
  EXPECT_EQ(keys.back(), "DestroyableObstacle");
}

TEST(MapsRoundTrip, DuplicateKeysFailTheRead) {
  RegisterPointKinds();
  // An entry on the wire is just the list, with no key beside it; the key comes from the list's
  // own point type. Writing the same bytes twice therefore gives two entries with the key "Tile".
  auto list = protobuf::MessageWriter::ToBytes(fixtures::PointList(EditorPointType::Tile, {}));
  protobuf::Bytes bytes;
  // The two tag bytes decode as 0x0A + 1 * 128 = 138 = 17 * 8 + 2. The length is pushed as a
  // single byte, which is a valid varint only up to 127; a list without points stays well below
  // that.
  for (int i = 0; i < 2; ++i) {
    bytes.push_back(0x8A);  // field 17, length-delimited
    bytes.push_back(0x01);
    bytes.push_back(static_cast<uint8_t>(list.size()));
    bytes.insert(bytes.end(), list.begin(), list.end());
  }
  MapTemplate map;
  // A repeated key is an error for the whole read, rather than the later entry replacing or
  // extending the first.
  EXPECT_THROW(protobuf::MessageReader::MergeFrom(map, bytes), protobuf::InvalidMessageError);
}

}  // namespace
}  // namespace trelk::gameconfig
