/*
 * Checks the points placed in a map: their serialized form, the size and owner read through them,
 * merging and cloning, and the names of point types and directions. A point carries polymorphic
 * data, written as a kind number plus a length-prefixed block of that kind's fields. Reading and
 * writing find the kind in a registry, so the tests that involve points use a fixture that fills
 * it first, while the name tests need none. Serialized forms are compared as hex text, which makes
 * a differing byte easy to find. The accessor tests work on points in memory and turn on the
 * pairing of a point's type with the kind of its data.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/common/errors.h"
#include "foundation/protobuf/trelk_poly_registry.h"
#include "foundation/testing/hex.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/testing/fixture_maps.h"
#include "foundation/protobuf/operations.h"
#include "wiring/client_types.h"

namespace trelk::gameconfig {
namespace {

using common::LongPosition;
using testing_hex::Hex;
using testing_hex::ToHex;

void RegisterPointKinds() { wiring::RegisterClientTypes(); }

class EditorPointsTest : public ::testing::Test {
 protected:
  // Runs before each test, so registration has to tolerate being repeated within one process.
  void SetUp() override { RegisterPointKinds(); }
};

// Merges into a fresh point, so fields missing from the bytes keep their defaults.
EditorPoint ReadPoint(const protobuf::Bytes& bytes) {
  EditorPoint p;
  protobuf::MessageReader::MergeFrom(p, bytes);
  return p;
}

// Fixes the exact bytes of a complete point, so a change of field number, order or encoding shows
// up even if reading and writing still agree with each other.
TEST_F(EditorPointsTest, TowerPointWithItsDataHasExactBytes) {
  TowerEditorPointData tower;
  tower.playerId = 1;
  tower.templateId = "x";
  tower.facing = Direction::N;
  tower.teamId = 2;
  // The y value is negative, and a negative varint takes ten bytes, so the size calculation has to
  // handle that case too.
  EditorPoint p = fixtures::MakePoint(EditorPointType::Tower, "t", {1000, -2000}, tower);

  const auto expected = Hex(
      "0A 0E 08 E8 07 10 B0 F0 FF FF FF FF FF FF FF 01"  // position
      " 10 07 1A 01 74"                                  // Tower, "t"
      " 22 17 F8 A3 E8 03 6B F2 A3 E8 03 0D"             // data: 107, block of 13
      " A8 06 01 B2 06 01 78 B8 06 03 C0 06 02");
  const auto bytes = protobuf::MessageWriter::ToBytes(p);
  EXPECT_EQ(ToHex(bytes), ToHex(expected));
  // The computed size must match the bytes written; a wrong size would corrupt the length prefix
  // wherever a point is nested in another message.
  EXPECT_EQ(p.CalculateSize(), static_cast<int32_t>(expected.size()));

  EditorPoint back = ReadPoint(bytes);
  // Checks the concrete kind first, since the data must come back as tower data and not as an
  // unknown kind with the same number.
  ASSERT_TRUE(back.data.IsExactly<TowerEditorPointData>());
  EXPECT_EQ(back, p);
}

// The block can arrive before the number that says how to read it, so a reader has to hold it back
// until the kind is known.
TEST_F(EditorPointsTest, DataBlockReadsTheSameInAnyOrderAmongStrayFields) {
  // The canonical layout, the block before the number, and stray fields of
  // the value's outer layer around and between them (skipped).
  const std::vector<std::string> layouts = {
      "F8 A3 E8 03 64 F2 A3 E8 03 06 A8 06 05 B0 06 10",
      "F2 A3 E8 03 06 A8 06 05 B0 06 10 F8 A3 E8 03 64",
      "08 07 F2 A3 E8 03 06 A8 06 05 B0 06 10 12 01 41 F8 A3 E8 03 64 18 01",
  };
  for (const auto& layout : layouts) {
    auto value = Hex(layout);
    auto point = Hex("22");
    // A single length byte works for values of up to 127 bytes, which these short layouts stay
    // well below.
    point.push_back(static_cast<uint8_t>(value.size()));
    point.insert(point.end(), value.begin(), value.end());
    EditorPoint read = ReadPoint(point);
    auto* spawn = read.data.As<PlayerSpawnEditorPointData>();
    ASSERT_NE(spawn, nullptr) << layout;
    EXPECT_EQ(spawn->playerId, 5) << layout;
    EXPECT_EQ(spawn->teamId, 16) << layout;
    // Writing always gives the number first and then the block, and the skipped fields are gone.
    // The three inputs therefore end in the same bytes.
    EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(read)),
              ToHex(Hex("22 10 F8 A3 E8 03 64 F2 A3 E8 03 06 A8 06 05 B0 06 10")))
        << layout;
  }
}

// The block is written even when it has no content. Its length is 0, and the number before it
// still tells the reader which kind to create. The unset position and name add no bytes.
TEST_F(EditorPointsTest, KindWithDefaultFieldsWritesAnEmptyBlock) {
  EditorPoint p;
  p.data = NpcSpawnEditorPointData{};
  EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(p)), "22 0A F8 A3 E8 03 66 F2 A3 E8 03 00");
}

// The type equals the default, so it is left out and a fresh point already has it when read. An
// empty name and a zero position are set values and are written with length 0, which keeps them
// distinct from missing ones.
TEST_F(EditorPointsTest, PlayerSpawnTypeIsNotWrittenAndReadsBack) {
  EditorPoint p = fixtures::MakePoint(EditorPointType::PlayerSpawn, "", {0, 0});
  EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(p)), "0A 00 1A 00");
  EditorPoint back = ReadPoint(protobuf::MessageWriter::ToBytes(p));
  EXPECT_EQ(back.pointType, EditorPointType::PlayerSpawn);
  ASSERT_TRUE(back.name.has_value());
  EXPECT_EQ(*back.name, "");
}

TEST_F(EditorPointsTest, UnknownNumbersKeepNumberAndBlock) {
  for (int32_t number : {104, 105, 112}) {
    protobuf::Bytes value = Hex("F8 A3 E8 03");
    // The numbers are below 128 and so fit in one varint byte.
    value.push_back(static_cast<uint8_t>(number));
    auto tail = Hex("F2 A3 E8 03 03 A8 06 07");
    value.insert(value.end(), tail.begin(), tail.end());
    protobuf::Bytes point = Hex("22");
    point.push_back(static_cast<uint8_t>(value.size()));
    point.insert(point.end(), value.begin(), value.end());

    EditorPoint read = ReadPoint(point);
    auto* unknown = read.data.As<UnknownEditorPointData>();
    ASSERT_NE(unknown, nullptr) << number;
    EXPECT_EQ(unknown->GetInheritanceType(), number);
    // Only the content of the block is kept, without its tag and length; writing adds those again.
    EXPECT_EQ(ToHex(*unknown->_inheritanceBytes), "A8 06 07");
    EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(read)), ToHex(point));
  }
}

// A known kind drops fields that it does not declare, unlike an unknown kind, which keeps its
// block whole.
TEST_F(EditorPointsTest, UndeclaredSubtypeFieldsAreSkipped) {
  // 104 is no field of NPC spawn data; 101 is none of destructible obstacles.
  auto npc = protobuf::PolyFromBytes<EditorPointData>(
      Hex("F8 A3 E8 03 66 F2 A3 E8 03 06 A8 06 04 C0 06 09"));
  ASSERT_TRUE(npc.IsExactly<NpcSpawnEditorPointData>());
  EXPECT_EQ(npc.As<NpcSpawnEditorPointData>()->playerId, 4);
  // The block shrinks from 6 bytes to 3, since only the declared player id is written back.
  EXPECT_EQ(ToHex(protobuf::PolyToBytes(*npc)), "F8 A3 E8 03 66 F2 A3 E8 03 03 A8 06 04");

  auto crate = protobuf::PolyFromBytes<EditorPointData>(
      Hex("F8 A3 E8 03 6F F2 A3 E8 03 07 AA 06 01 41 B8 06 01"));
  ASSERT_TRUE(crate.IsExactly<DestructibleObstacleEditorPointData>());
  auto* d = crate.As<DestructibleObstacleEditorPointData>();
  // The undeclared field comes first in the block, and the declared one after it must still be
  // read.
  EXPECT_FALSE(d->templateId.has_value());
  EXPECT_TRUE(d->sideShadow);
}

// Ties each data class to its number, which is part of the stored format: changing one would make
// existing data read as another kind or as unknown.
TEST_F(EditorPointsTest, KindsRegisterUnderTheirNumbers) {
  struct Case {
    protobuf::Poly<EditorPointData> data;
    int32_t number;
  };
  std::vector<Case> cases;
  cases.push_back({PlayerSpawnEditorPointData{}, 100});
  cases.push_back({StationaryNPCEditorPointData{}, 101});
  cases.push_back({NpcSpawnEditorPointData{}, 102});
  cases.push_back({ObstacleEditorPointData{}, 103});
  cases.push_back({TeleportEditorPointData{}, 106});
  cases.push_back({TowerEditorPointData{}, 107});
  cases.push_back({ItemEditorPointData{}, 108});
  cases.push_back({TileEditorPointData{}, 109});
  cases.push_back({ItemSpawnPointEditorPointData{}, 110});
  cases.push_back({DestructibleObstacleEditorPointData{}, 111});
  for (const auto& c : cases) {
    EXPECT_EQ(c.data->GetInheritanceType(), c.number);
    // The objects have only default fields, so the round trip depends on the number alone to
    // restore the right class.
    auto back = protobuf::PolyFromBytes<EditorPointData>(protobuf::PolyToBytes(*c.data));
    EXPECT_TRUE(back == c.data) << c.number;
  }
}

// A data class outside the registry cannot be written.
class StrayPointData : public protobuf::PolyMessage<StrayPointData, EditorPointData> {
 public:
  PB_FIELDS()
};
PB_DEFINE_LOCAL_POLY(StrayPointData);

// The failure must be raised while writing and must name the class, so the test catches the error
// and compares its text, which EXPECT_THROW would not do.
TEST_F(EditorPointsTest, UnregisteredDataClassFailsToWrite) {
  EditorPoint p;
  p.data = StrayPointData{};
  try {
    protobuf::MessageWriter::ToBytes(p);
    // Reached only if writing succeeded; it ends the test as failed.
    FAIL() << "written";
  } catch (const protobuf::InvalidMessageError& e) {
    EXPECT_STREQ(e.what(), "Polymorphism lookup for StrayPointData is not found");
  }
}

// Size and owner rules of the box-merging interface.
TEST_F(EditorPointsTest, BoundsAndPlayerIdFollowThePointType) {
  using T = EditorPointType;
  struct Case {
    std::string what;
    EditorPoint point;
    std::optional<LongPosition> bounds;  // none: no stored size
    int32_t playerId;
  };
  // The size of one tile, used both for types without a stored size and for an obstacle that has
  // no data.
  const LongPosition tile(1000, 1000);
  std::vector<Case> cases = {
      {"obstacle without data", fixtures::MakePoint(T::Obstacle, "o", {0, 0}), tile, -1},
      {"tower without data", fixtures::MakePoint(T::Tower, "t", {0, 0}), tile, -1},
      {"obstacle", fixtures::MakePoint(T::Obstacle, "o", {0, 0}, fixtures::ObstacleData({3000, 2000})),
       LongPosition(3000, 2000), -1},
      {"obstacle with empty data", fixtures::MakePoint(T::Obstacle, "o", {0, 0}, ObstacleEditorPointData{}),
       std::nullopt, -1},
      {"teleport", fixtures::MakePoint(T::Teleport, "p", {0, 0}, fixtures::TeleportData()),
       LongPosition(1000, 2000), -1},
      {"tile", fixtures::MakePoint(T::Tile, "l", {0, 0}, fixtures::TileData("poison")),
       LongPosition(2000, 1000), 2},
      {"tower", fixtures::MakePoint(T::Tower, "t", {0, 0}, fixtures::TowerData(5, 1)), tile, 5},
      {"base with tower data", fixtures::MakePoint(T::Base, "b", {0, 0}, fixtures::TowerData(5, 1)),
       tile, -1},
      {"spawn", fixtures::MakePoint(T::PlayerSpawn, "s", {0, 0}, fixtures::PlayerSpawnData(3, 1)),
       tile, -1},
  };
  for (const auto& c : cases) {
    const LongPosition* b = c.point.GetBounds();
    if (c.bounds) {
      // Ends the test before the null pointer would be dereferenced.
      ASSERT_NE(b, nullptr) << c.what;
      EXPECT_EQ(*b, *c.bounds) << c.what;
    } else {
      EXPECT_EQ(b, nullptr) << c.what;
    }
    EXPECT_EQ(c.point.GetPlayerId(), c.playerId) << c.what;
  }
}

// The pointer leads into the point's own data and is not a copy. It therefore shows later changes
// to that size and must not be used once the data is gone.
TEST_F(EditorPointsTest, StoredSizeIsHandedOutItself) {
  EditorPoint p = fixtures::MakePoint(EditorPointType::Tile, "l", {0, 0}, fixtures::TileData("a"));
  EXPECT_EQ(p.GetBounds(), p.data.As<TileEditorPointData>()->bounds.get());
}

// Fewer types can be written than read. SetBounds works on tiles and obstacles, SetPlayerId on
// tiles only, and calls on the other types tested here leave the point as it was without an error.
TEST_F(EditorPointsTest, SettersWriteOnlyTheKindsThatHoldTheValue) {
  using T = EditorPointType;
  EditorPoint tile = fixtures::MakePoint(T::Tile, "l", {0, 0});
  // The tile has no data yet, so the setter creates data of the matching kind with the other
  // fields at their defaults.
  tile.SetBounds(LongPosition(4000, 3000));
  auto* data = tile.data.As<TileEditorPointData>();
  ASSERT_NE(data, nullptr);
  TileEditorPointData expected;
  expected.bounds = LongPosition(4000, 3000);
  EXPECT_EQ(*data, expected);
  tile.SetPlayerId(9);
  EXPECT_EQ(tile.GetPlayerId(), 9);

  EditorPoint obstacle = fixtures::MakePoint(T::Obstacle, "o", {0, 0});
  obstacle.SetBounds(LongPosition(1, 2));
  ASSERT_TRUE(obstacle.data.IsExactly<ObstacleEditorPointData>());
  EXPECT_EQ(*obstacle.GetBounds(), LongPosition(1, 2));
  obstacle.SetPlayerId(4);
  // Still -1: obstacles have no owner, and the call before this one was ignored.
  EXPECT_EQ(obstacle.GetPlayerId(), -1);

  EditorPoint teleport = fixtures::MakePoint(T::Teleport, "p", {0, 0}, fixtures::TeleportData());
  const EditorPoint teleportBefore = teleport;
  teleport.SetBounds(LongPosition(7, 7));
  // A teleport's size can be read through GetBounds but not replaced through SetBounds.
  EXPECT_EQ(teleport, teleportBefore);

  EditorPoint tower = fixtures::MakePoint(T::Tower, "t", {0, 0}, fixtures::TowerData(5, 1));
  const EditorPoint towerBefore = tower;
  tower.SetPlayerId(8);
  // The owner of a tower can be read, yet setting 8 leaves player 5 in place.
  EXPECT_EQ(tower, towerBefore);
  EditorPoint bare = fixtures::MakePoint(T::Teleport, "p", {0, 0});
  bare.SetBounds(LongPosition(7, 7));
  // An ignored call must not create data either, or the point would start to write a data block.
  EXPECT_FALSE(bare.data);
}

// When a type does consult its data, a different kind is an error and never counts as missing
// data. The obstacle fails even though teleport data has a size of its own. Setters make the same
// check and do not overwrite the foreign data.
TEST_F(EditorPointsTest, DataOfAnotherKindIsAConfigurationError) {
  using T = EditorPointType;
  EditorPoint obstacle = fixtures::MakePoint(T::Obstacle, "o", {0, 0}, fixtures::TeleportData());
  EXPECT_THROW(obstacle.GetBounds(), common::InvalidOperationError);
  EXPECT_THROW(obstacle.SetBounds(LongPosition(1, 1)), common::InvalidOperationError);
  EditorPoint tower = fixtures::MakePoint(T::Tower, "t", {0, 0}, fixtures::ItemData());
  EXPECT_THROW(tower.GetPlayerId(), common::InvalidOperationError);
  EditorPoint tile = fixtures::MakePoint(T::Tile, "l", {0, 0}, fixtures::ObstacleData());
  EXPECT_THROW(tile.SetPlayerId(1), common::InvalidOperationError);
}

// The position is merged, other set fields replace the old ones, and absent data leaves the
// present data alone. The type is not checked against the data: after the first merge the point is
// a Base that still holds tower data.
TEST_F(EditorPointsTest, MergeMergesPositionAndReplacesDataOnlyWhenPresent) {
  EditorPoint p = fixtures::MakePoint(EditorPointType::Tower, "a", {5, 6}, fixtures::TowerData(1, 1));
  EditorPoint other;
  other.position = LongPosition(0, 9);
  other.pointType = EditorPointType::Base;
  other.name = "b";
  p.MergeFrom(other);
  EXPECT_EQ(*p.position, LongPosition(0, 9));  // zeros overwrite too
  EXPECT_EQ(p.pointType, EditorPointType::Base);
  EXPECT_EQ(*p.name, "b");
  ASSERT_TRUE(p.data.IsExactly<TowerEditorPointData>());

  other.data = fixtures::ItemData();
  p.MergeFrom(other);
  ASSERT_TRUE(p.data.IsExactly<ItemEditorPointData>());
  // Changes the merged point to show that it received its own copy: the source must keep "heal".
  p.data.As<ItemEditorPointData>()->itemTemplateId = "changed";
  EXPECT_EQ(*other.data.As<ItemEditorPointData>()->itemTemplateId, "heal");
}

// Cloning copies down to the nested lists and positions, while merging adds points to the end and
// does not match them by name.
TEST_F(EditorPointsTest, ListMergeAppendsAndCloneIsDeep) {
  EditorPointList a = fixtures::PointList(
      EditorPointType::ItemSpawnPoint,
      {fixtures::MakePoint(EditorPointType::ItemSpawnPoint, "s", {0, 0}, fixtures::ItemSpawnData())});
  EditorPointList copy = a.Clone();
  // Changes a value several levels down, where a shared sub-object would also alter the original's
  // weight of 3.
  copy.editorPoints[0].data.As<ItemSpawnPointEditorPointData>()->itemsToSpawn[0].weight = 99;
  copy.editorPoints[0].position->x = 42;
  EXPECT_EQ(a.editorPoints[0].data.As<ItemSpawnPointEditorPointData>()->itemsToSpawn[0].weight, 3);
  EXPECT_EQ(a.editorPoints[0].position->x, 0);

  EditorPointList b;
  b.pointType = "Other";
  b.editorPoints = {fixtures::MakePoint(EditorPointType::Item, "i", {1, 1})};
  a.MergeFrom(b);
  // The type name is replaced while the points are kept, so the list now holds one spawn point and
  // one item under "Other".
  EXPECT_EQ(*a.pointType, "Other");
  EXPECT_EQ(a.editorPoints.size(), 2u);
}

// A type without a name gets its number as the key, so 4 becomes "4" and -3 becomes "-3". Parsing
// accepts names only: such a key does not turn back into a type.
TEST(EditorPointTypeNames, NameTableAndKeys) {
  struct Case {
    EditorPointType type;
    std::string key;
  };
  const std::vector<Case> cases = {
      {EditorPointType::PlayerSpawn, "PlayerSpawn"},
      {EditorPointType::StationaryNPC, "StationaryNPC"},
      {EditorPointType::NpcSpawn, "NpcSpawn"},
      {EditorPointType::Obstacle, "Obstacle"},
      {EditorPointType::Teleport, "Teleport"},
      {EditorPointType::Tower, "Tower"},
      {EditorPointType::Base, "Base"},
      {EditorPointType::Item, "Item"},
      {EditorPointType::Tile, "Tile"},
      {EditorPointType::ItemSpawnPoint, "ItemSpawnPoint"},
      {EditorPointType::DestroyableObstacle, "DestroyableObstacle"},
      {static_cast<EditorPointType>(4), "4"},
      {static_cast<EditorPointType>(-3), "-3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EditorPointTypeKey(c.type), c.key);
    EditorPointType parsed{};
    bool named = !EditorPointTypeName(c.type).empty();
    EXPECT_EQ(TryParseEditorPointType(c.key, parsed), named) << c.key;
    if (named) {
      EXPECT_EQ(parsed, c.type);
    }
  }
  EditorPointType parsed{};
  // Names are matched with their exact case.
  EXPECT_FALSE(TryParseEditorPointType("tile", parsed));
}

// The position in the array is the numeric value of the direction, so the order of the names
// matters. Each value is turned into its name and parsed back, which also catches two values
// sharing a name.
TEST(DirectionNames, EveryValueHasItsName) {
  const char* names[] = {"E",   "S",   "W",   "N",   "NE",  "NW",  "SE",  "SW",
                         "NNE", "ENE", "ESE", "SSE", "SSW", "WSW", "WNW", "NNW"};
  for (int32_t i = 0; i < 16; ++i) {
    EXPECT_EQ(DirectionName(static_cast<Direction>(i)), names[i]);
    Direction d{};
    ASSERT_TRUE(TryParseDirection(names[i], d));
    EXPECT_EQ(static_cast<int32_t>(d), i);
  }
  // 16 is the first value past the end and gives an empty name, not an error.
  EXPECT_EQ(DirectionName(static_cast<Direction>(16)), "");
}

}  // namespace
}  // namespace trelk::gameconfig
