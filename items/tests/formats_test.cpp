// Exact bytes of item and tile kinds inside the battle state: type number,
// the kind's block, then the base fields; and the read back.
#include <gtest/gtest.h>

#include <string>

#include "foundation/protobuf/message.h"
#include "foundation/testing/hex.h"
#include "items/item_kinds.h"
#include "items/tile_kinds.h"
#include "model/battle_state.h"
#include "wiring/client_types.h"

namespace trelk::items {
namespace {

using protobuf::MessageReader;
using protobuf::MessageWriter;
using testing_hex::ToHex;

void ExpectBytes(const model::BattleOngoingTO& state, const std::string& hex) {
  const protobuf::Bytes bytes = MessageWriter::ToBytes(state);
  EXPECT_EQ(ToHex(bytes), hex);
  model::BattleOngoingTO back;
  MessageReader::MergeFrom(back, bytes);
  EXPECT_TRUE(back == state) << protobuf::FirstDifference(back, state).value_or("");
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(back)), hex);
}

TEST(KindBytes, TilesWriteTheirKindBlockThenTheBaseFields) {
  wiring::RegisterClientTypes();
  {
    // Chain ids one varint each, never packed; the owner -1 left out.
    model::tiles::InvisibleTileTO cover;
    cover.id = 3;
    cover.nextActiveTick = 40;
    cover.trelkIds = {5, 6};
    cover.sideShadow = true;
    model::BattleOngoingTO state;
    state.activeTiles.push_back(protobuf::Poly<model::tiles::TileTO>(cover));
    ExpectBytes(state,
                "EA 01 17 F8 A3 E8 03 68 F2 A3 E8 03 09 A8 06 05 A8 06 06 B0 06 01 08 03 28 28");
  }
  {
    // An owner of 0 is written.
    model::tiles::LightningTileTO lightning;
    lightning.id = 2;
    lightning.mappedPlayerId = 0;
    lightning.enabled = true;
    model::BattleOngoingTO state;
    state.activeTiles.push_back(protobuf::Poly<model::tiles::TileTO>(lightning));
    ExpectBytes(state, "EA 01 11 F8 A3 E8 03 67 F2 A3 E8 03 03 A8 06 01 08 02 38 00");
  }
}

TEST(KindBytes, ItemsWriteTheirKindBlockThenTheBaseFields) {
  wiring::RegisterClientTypes();
  model::items::BombermanBombItemTO bomb;
  bomb.id = 7;
  bomb.templateId = "b";
  bomb.ownerPlayerId = 2;
  bomb.damage = 500;
  bomb.mappedPlayerIdWhoPickedItem = 4;  // memory only
  model::BattleOngoingTO state;
  state.items.Set(7, protobuf::Poly<model::items::ItemTO>(bomb));
  ExpectBytes(state, "C2 01 16 F8 A3 E8 03 6A F2 A3 E8 03 07 A8 06 02 B0 06 F4 03 08 07 1A 01 62");
}

}  // namespace
}  // namespace trelk::items
