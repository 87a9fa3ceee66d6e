/*
 * Ties the numbers given to polymorphic subtypes to a fixed table. Constructing a
 * TrelkPolyRegistry runs the supplied group functions on the object being built, and its Register
 * checks a number here before adding the subtype to the process-wide registry and to its own
 * per-family list. Afterwards the table can be compared with that registry to find rows still
 * unregistered.
 */
#include "foundation/protobuf/trelk_poly_registry.h"

namespace protobuf {

int32_t FindTrelkPolyTypeNumber(std::string_view family, std::string_view subtype) {
  for (const PolyTypeRow& row : TrelkPolyTypeTable()) {
    if (row.family == family && row.subtype == subtype) return row.typeNumber;
  }
  return -1;
}

// Runs before Register changes anything, so a mismatch leaves the registry and abstractions as
// they were. For a pair with no row, expected is -1, so number 7 throws with "the table says
// nothing".
void TrelkPolyRegistry::CheckAgainstTable(std::string_view family, std::string_view subtype,
                                          int32_t number) {
  int32_t expected = FindTrelkPolyTypeNumber(family, subtype);
  if (expected != number) {
    throw std::logic_error(std::string(subtype) + " of family " + std::string(family) +
                           " registered as " + std::to_string(number) + ", the table says " +
                           (expected < 0 ? std::string("nothing") : std::to_string(expected)));
  }
}

std::vector<PolyTypeRow> MissingTrelkPolyTypes() {
  std::vector<PolyTypeRow> missing;
  const auto entries = PolymorphismRegistry::GetInstance().Entries();
  for (const PolyTypeRow& row : TrelkPolyTypeTable()) {
    bool found = false;
    for (const auto& e : entries) {
      // Number and subtype name are compared first, so SimpleTypeName builds its string only for
      // entries that match on both.
      if (e.polymorphism.id.typeNumber == row.typeNumber && e.subtypeName == row.subtype &&
          SimpleTypeName(e.polymorphism.id.interfaceClass.name()) == row.family) {
        found = true;
        break;
      }
    }
    if (!found) missing.push_back(row);
  }
  return missing;
}

TrelkPolyRegistry::TrelkPolyRegistry(const TrelkPolyGroups& groups)
    : registry(PolymorphismRegistry::GetInstance()) {
  for (GroupFn fn : {groups.RegisterSpells, groups.RegisterSpellStats, groups.RegisterBehaviours,
                     groups.RegisterBattleEvents, groups.RegisterItems,
                     groups.RegisterScheduledActions, groups.RegisterEditorPoints,
                     groups.RegisterTiles, groups.RegisterRewards, groups.RegisterRequirements,
                     groups.RegisterPeriodicEffect, groups.RegisterWinCondition,
                     groups.RegisterQuests}) {
    // A null group is skipped, so default TrelkPolyGroups register nothing.
    if (fn != nullptr) fn(*this);
  }
}

std::vector<std::type_index> TrelkPolyRegistry::GetImplementations(std::type_index base) const {
  auto it = abstractions.find(base);
  return it == abstractions.end() ? std::vector<std::type_index>{} : it->second;
}

}  // namespace protobuf
