/*
 * Pins how the progression messages are written, read and merged. The tests cover default values,
 * negative numbers, optional nested messages and copies, using exact hex where the bytes matter
 * and object comparison elsewhere.
 */
#include <gtest/gtest.h>

#include "foundation/testing/hex.h"
#include "gameconfig/progression_templates.h"
#include "gameconfig/testing/fixture_maps.h"

namespace trelk::gameconfig {
namespace {

using testing_hex::Hex;
using testing_hex::ToHex;

TEST(ProgressionTemplates, ZeroLevelWritesNothing) {
  PlayerLevelTemplate p;
  EXPECT_TRUE(protobuf::MessageWriter::ToBytes(p).empty());
  PlayerLevelTemplate back;
  protobuf::MessageReader::MergeFrom(back, protobuf::Bytes{});
  EXPECT_TRUE(back == p);
}

TEST(ProgressionTemplates, NegativeNewUntilIsATenByteVarint) {
  IconTemplate i;
  i.newUntil = -1;
  auto bytes = protobuf::MessageWriter::ToBytes(i);
  // 20 is the tag of field 4 as a varint. A negative value is sign-extended to 64 bits, so -1
  // takes nine FF bytes and a final 01.
  EXPECT_EQ(ToHex(bytes), "20 FF FF FF FF FF FF FF FF FF 01");
  IconTemplate back;
  protobuf::MessageReader::MergeFrom(back, bytes);
  EXPECT_EQ(back.newUntil, -1);
}

TEST(ProgressionTemplates, PowerUpInfoIsWrittenOnlyWhenSetAndMergedOnRepeat) {
  InBattlePowerUpTemplate p;
  p.id = 1;
  EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(p)), "08 01");
  // An engaged but empty nested message is still written, as tag 12 with length 0, so its presence
  // is kept.
  p.powerUpInfo = PowerUpInfo{};
  EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(p)), "08 01 12 00");

  InBattlePowerUpTemplate read;
  // Field 2 comes twice; the second occurrence must merge into the first, keeping 5 while adding
  // 7.
  protobuf::MessageReader::MergeFrom(read, Hex("12 02 08 05 12 02 10 07"));
  ASSERT_TRUE(read.powerUpInfo);
  EXPECT_EQ(read.powerUpInfo->attackIncreasePercentage, 5);
  EXPECT_EQ(read.powerUpInfo->healthIncreasePercentage, 7);
}

TEST(ProgressionTemplates, MergeMergesNestedOffsets) {
  ProjectileOriginOffset a = fixtures::FullProjectileOriginOffset();
  ProjectileOriginOffset b;
  b.northOffset = common::LongPosition(1, 1);
  a.MergeFrom(b);
  EXPECT_EQ(*a.northOffset, common::LongPosition(1, 1));
  EXPECT_EQ(*a.eastOffset, common::LongPosition(500, 0));
  // The copy must own its nested offsets: changing c leaves a at 500.
  ProjectileOriginOffset c = a;
  c.eastOffset->x = 7;
  EXPECT_EQ(a.eastOffset->x, 500);
}

}  // namespace
}  // namespace trelk::gameconfig
