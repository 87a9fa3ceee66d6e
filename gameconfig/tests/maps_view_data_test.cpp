/*
 * Pins the wire form and merge behaviour of the map view messages. The tests fill tiles, layers or
 * whole view data, write them with MessageWriter and then compare the hex or read the bytes back
 * into a fresh object. Fields left at their default are expected to leave no bytes, so each hex
 * string holds just what its test set. The scale rule is checked on the tile alone, without any
 * bytes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/common/compression.h"
#include "foundation/testing/hex.h"
#include "gameconfig/map_view_data.h"
#include "gameconfig/testing/fixture_maps.h"

namespace trelk::gameconfig {
namespace {

using testing_hex::Hex;
using testing_hex::ToHex;

// A single zero axis reads as 1 while the other keeps its value, so (0, -1) gives (1, -1). There
// is no scale when both are zero, and -0.0 counts as zero.
TEST(MapViewData, TileScaleRule) {
  using Scale = MapViewTile::Scale;
  struct Case {
    float flipX;
    float flipY;
    std::optional<Scale> scale;
  };
  const std::vector<Case> cases = {
      {0.0f, -1.0f, Scale{1.0f, -1.0f}},
      {-1.0f, 0.0f, Scale{-1.0f, 1.0f}},
      {0.0f, 0.0f, std::nullopt},
      {2.0f, 0.5f, Scale{2.0f, 0.5f}},
      {-0.0f, 0.0f, std::nullopt},
  };
  for (const auto& c : cases) {
    MapViewTile t;
    t.flipX = c.flipX;
    t.flipY = c.flipY;
    EXPECT_EQ(t.GetScale(), c.scale) << c.flipX << "," << c.flipY;
  }
}

TEST(MapViewData, FloatsTravelAsFixed32) {
  MapViewTile t;
  t.x = 1.0f;
  t.y = -2.5f;
  t.rotation = 90.0f;
  // Each value is a tag byte and four little-endian bytes: 0D is field 1 with wire type 5, and 00
  // 00 80 3F is 1.0f.
  EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(t)),
            "0D 00 00 80 3F 15 00 00 20 C0 4D 00 00 B4 42");
  MapViewLayer layer;
  layer.z = 0.5f;
  EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(layer)), "1D 00 00 00 3F");
}

TEST(MapViewData, PlainSpriteCarriesOnlyItsStrings) {
  MapViewTile t;
  t.spritesheet = "s";
  t.spriteName = "n";
  EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(t)), "2A 01 73 32 01 6E");

  MapViewLayer layer;
  layer.name = "L";
  MapViewLayer back;
  protobuf::MessageReader::MergeFrom(back, protobuf::MessageWriter::ToBytes(layer));
  EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(layer)), "0A 01 4C");
  EXPECT_EQ(back.z, 0.0f);
}

TEST(MapViewData, EmptyDataIsNoBytesAndStillAValidResource) {
  MapViewData empty;
  auto bytes = protobuf::MessageWriter::ToBytes(empty);
  EXPECT_TRUE(bytes.empty());
  auto gz = common::Compression::Compress(bytes);
  auto raw = common::Compression::Decompress(gz, 1 << 20);
  MapViewData back;
  protobuf::MessageReader::MergeFrom(back, raw);
  EXPECT_TRUE(back == empty);

  auto full = fixtures::FullMapViewData();
  auto packed = common::Compression::Compress(protobuf::MessageWriter::ToBytes(full));
  MapViewData read;
  protobuf::MessageReader::MergeFrom(read, common::Compression::Decompress(packed, 1 << 20));
  EXPECT_TRUE(read == full);
}

TEST(MapViewData, MergeAppendsLayersAndSheets) {
  MapViewData a = fixtures::FullMapViewData();
  MapViewData b = fixtures::FullMapViewData();
  // Repeated fields append without removing duplicates, so two layers merged with two give four.
  a.MergeFrom(b);
  EXPECT_EQ(a.layers.size(), 4u);
  EXPECT_EQ(a.spritesheets, (std::vector<std::string>{"forest", "rocks", "forest", "rocks"}));
}

}  // namespace
}  // namespace trelk::gameconfig
