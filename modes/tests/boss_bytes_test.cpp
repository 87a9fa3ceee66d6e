// The boss nodes' bytes: each reads back equal, its template in its own field.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/protobuf/message.h"
#include "foundation/protobuf/poly.h"
#include "modes/tests/boss_brains.h"
#include "wiring/client_types.h"

namespace trelk::modes {
namespace {

using testing::Archer;
using testing::Lightning;
using testing::NinjaCat;
using testing::SpellCaster;

// Equality after a round trip would hold even if writer and reader shared a wrong field number, so
// the test also looks at the tag in the bytes.
TEST(BossBytes, EachNodeReadsBackEqualWithItsTemplateInItsOwnField) {
  wiring::RegisterClientTypes();
  struct Row {
    const char* name;
    protobuf::Poly<model::BehaviourTO> node;
    int32_t templateField;
  };
  auto build = [](const gameconfig::BehaviourTemplate& t) {
    return ai::BuildBehaviour(protobuf::Poly<gameconfig::BehaviourTemplate>(t.ClonePoly()));
  };
  std::vector<Row> rows;
  rows.push_back({"spell caster", build(SpellCaster()), 100});
  rows.push_back({"ninja cat", build(NinjaCat()), 100});
  rows.push_back({"archer", build(Archer()), 100});
  rows.push_back({"lightning", build(Lightning()), 101});
  for (Row& row : rows) {
    const protobuf::Bytes bytes = protobuf::PolyToBytes(*row.node);
    const auto back = protobuf::PolyFromBytes<model::BehaviourTO>(bytes);
    // The next line dereferences the result, so a failed read has to end the test here.
    ASSERT_TRUE(back) << row.name;
    EXPECT_TRUE(back->Equals(*row.node)) << row.name;
    // The kind block starts with the template: tag (field << 3 | 2).
    const protobuf::Bytes own = [&] {
      protobuf::WireWriter w;
      row.node->WriteSubMessageTo(w);
      return w.Flush();
    }();
    const uint32_t tag = static_cast<uint32_t>(row.templateField) << 3 | 2;
    // Tags of fields 16 to 2047 take two varint bytes, and both are read below.
    ASSERT_GE(own.size(), 2u) << row.name;
    // The low seven bits come first, with the top bit set because another byte follows. Field 100
    // gives 100 << 3 | 2 = 802, written as 0xA2 0x06; field 101 gives 810, written as 0xAA 0x06.
    EXPECT_EQ(own[0], static_cast<uint8_t>(tag | 0x80)) << row.name;
    EXPECT_EQ(own[1], static_cast<uint8_t>(tag >> 7)) << row.name;
  }
}

}  // namespace
}  // namespace trelk::modes
