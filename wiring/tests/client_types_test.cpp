// The client's polymorphic families, wired the way the client wires them.
// Each group joins ClientGroups() as the library that owns its subtypes lands.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/protobuf/trelk_poly_registry.h"
#include "items/tile_kinds.h"
#include "simulation/mode_hooks.h"
#include "wiring/client_types.h"

namespace {

using trelk::wiring::ClientGroups;

// Writes one line per row, with family, type number and subtype, so that a failure names what is
// absent. An empty list gives an empty string.
std::string Describe(const std::vector<protobuf::PolyTypeRow>& rows) {
  std::string out;
  for (const auto& r : rows) {
    out += std::string(r.family) + " " + std::to_string(r.typeNumber) + " " +
           std::string(r.subtype) + "\n";
  }
  return out;
}

// Checks the registry group by group and tolerates groups whose slot is null. The names in the
// table must equal the rows' group names exactly, because a name that matches no row drops its
// group from the check without a failure.
TEST(ClientPolyTypes, EveryWiredGroupRegistersAllOfItsRows) {
  trelk::wiring::RegisterClientTypes();
  const protobuf::TrelkPolyGroups groups = ClientGroups();
  const std::pair<std::string_view, protobuf::TrelkPolyGroups::GroupFn> wired[] = {
      {"RegisterSpells", groups.RegisterSpells},
      {"RegisterSpellStats", groups.RegisterSpellStats},
      {"RegisterBehaviours", groups.RegisterBehaviours},
      {"RegisterBattleEvents", groups.RegisterBattleEvents},
      {"RegisterItems", groups.RegisterItems},
      {"RegisterScheduledActions", groups.RegisterScheduledActions},
      {"RegisterEditorPoints", groups.RegisterEditorPoints},
      {"RegisterTiles", groups.RegisterTiles},
      {"RegisterRewards", groups.RegisterRewards},
      {"RegisterRequirements", groups.RegisterRequirements},
      {"RegisterPeriodicEffect", groups.RegisterPeriodicEffect},
      {"RegisterWinCondition", groups.RegisterWinCondition},
      {"RegisterQuests", groups.RegisterQuests}};
  std::vector<protobuf::PolyTypeRow> missing;
  for (const auto& row : protobuf::MissingTrelkPolyTypes()) {
    for (const auto& [group, fn] : wired) {
      // A missing row of "RegisterTiles" is kept while that slot holds a function; with a null
      // slot it is passed over here and only the next test reports it.
      if (fn != nullptr && row.group == group) missing.push_back(row);
    }
  }
  EXPECT_TRUE(missing.empty()) << Describe(missing);
}

// Stricter than the test above, as a gap counts even when its group has no function. It builds its
// own registry, so it does not rely on another test having run first.
TEST(ClientPolyTypes, EverySubtypeOfTheTableIsRegistered) {
  protobuf::TrelkPolyRegistry registry(ClientGroups());
  auto missing = protobuf::MissingTrelkPolyTypes();
  EXPECT_TRUE(missing.empty()) << missing.size() << " not registered:\n" << Describe(missing);
}

// The bosses and tutorial stages find and switch tiles by their kind.
TEST(ClientTileHooks, TellLightningAndEssenceWellTilesByKind) {
  trelk::wiring::RegisterClientTypes();
  namespace tiles = trelk::model::tiles;
  tiles::LightningTileTO lightning;
  tiles::EssenceWellTileTO well;
  // Neither hook looks for this kind, so it serves as the negative case.
  tiles::PoisonTileTO poison;
  EXPECT_TRUE(trelk::simulation::IsLightningTile(lightning));
  EXPECT_FALSE(trelk::simulation::IsLightningTile(well));
  EXPECT_TRUE(trelk::simulation::IsEssenceWellTile(well));
  EXPECT_FALSE(trelk::simulation::IsEssenceWellTile(poison));
  // Switching on and then off means at least one call has to change the field, whatever value it
  // started with.
  trelk::simulation::SetLightningTileEnabled(lightning, true);
  EXPECT_TRUE(lightning.enabled);
  trelk::simulation::SetLightningTileEnabled(lightning, false);
  EXPECT_FALSE(lightning.enabled);
  // Another kind is left as it is.
  trelk::simulation::SetLightningTileEnabled(poison, true);
  EXPECT_FALSE(trelk::simulation::IsLightningTile(poison));
}

}  // namespace
