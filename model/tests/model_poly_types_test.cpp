// The client's polymorphic families, wired the way the client wires them.
// Each group joins ClientGroups() as the subsystem that owns its subtypes lands.
#include <gtest/gtest.h>

#include <string>

#include "foundation/protobuf/trelk_poly_registry.h"
#include "gameconfig/editor_points.h"

namespace {

protobuf::TrelkPolyGroups ClientGroups() {
  protobuf::TrelkPolyGroups g;
  g.RegisterEditorPoints = &trelk::gameconfig::RegisterEditorPoints;
  return g;
}

std::string Describe(const std::vector<protobuf::PolyTypeRow>& rows) {
  std::string out;
  for (const auto& r : rows) {
    out += std::string(r.family) + " " + std::to_string(r.typeNumber) + " " +
           std::string(r.subtype) + "\n";
  }
  return out;
}

TEST(ClientPolyTypes, EveryWiredGroupRegistersAllOfItsRows) {
  protobuf::TrelkPolyRegistry registry(ClientGroups());
  std::vector<protobuf::PolyTypeRow> missing;
  for (const auto& row : protobuf::MissingTrelkPolyTypes()) {
    if (row.group == "RegisterEditorPoints") missing.push_back(row);
  }
  EXPECT_TRUE(missing.empty()) << Describe(missing);
}

// Enabled once the last family has landed: then every subtype of the table
// must be registered.
TEST(ClientPolyTypes, DISABLED_EverySubtypeOfTheTableIsRegistered) {
  protobuf::TrelkPolyRegistry registry(ClientGroups());
  auto missing = protobuf::MissingTrelkPolyTypes();
  EXPECT_TRUE(missing.empty()) << missing.size() << " not registered:\n" << Describe(missing);
}

}  // namespace
