// Fills the process-wide polymorphism registry with every subtype of the
// client's polymorphic families, at start-up, before any value is read or
// written. Each group is a function of the library that owns its subtypes; the
// place above all of them hands the groups in.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string_view>
#include <typeindex>
#include <vector>

#include "foundation/protobuf/poly.h"

namespace protobuf {

struct PolyTypeRow {
  std::string_view group;
  std::string_view family;
  int32_t typeNumber;
  std::string_view subtype;
};

// Every (group, family, type number, subtype) of the client, group by group in
// registration order, subtypes in ascending number.
std::span<const PolyTypeRow> TrelkPolyTypeTable();
// The number of a subtype in its family, or -1 when the pair is not in the table.
int32_t FindTrelkPolyTypeNumber(std::string_view family, std::string_view subtype);
// The rows of the table that the process-wide registry does not hold (under
// that family, number and subtype name); empty once every family is registered.
std::vector<PolyTypeRow> MissingTrelkPolyTypes();

class TrelkPolyRegistry;

// The registration groups of TrelkPolyRegistry, run in this order.
struct TrelkPolyGroups {
  using GroupFn = void (*)(TrelkPolyRegistry&);
  GroupFn RegisterSpells = nullptr;
  GroupFn RegisterSpellStats = nullptr;
  GroupFn RegisterBehaviours = nullptr;
  GroupFn RegisterBattleEvents = nullptr;
  GroupFn RegisterItems = nullptr;
  GroupFn RegisterScheduledActions = nullptr;
  GroupFn RegisterEditorPoints = nullptr;
  GroupFn RegisterTiles = nullptr;
  GroupFn RegisterRewards = nullptr;
  GroupFn RegisterRequirements = nullptr;
  GroupFn RegisterPeriodicEffect = nullptr;
  GroupFn RegisterWinCondition = nullptr;
  GroupFn RegisterQuests = nullptr;
};

class TrelkPolyRegistry {
 public:
  using GroupFn = void (*)(TrelkPolyRegistry&);
  explicit TrelkPolyRegistry(const TrelkPolyGroups& groups = TrelkPolyGroups{});

  // Registers Sub under its family Base with `number`, which must be the
  // table's number for that pair: a mismatch is a programming error.
  template <class Sub, class Base>
  void Register(int32_t number) {
    CheckAgainstTable(SimpleName<Base>(), SimpleName<Sub>(), number);
    registry.Register<Sub, Base>(number);
    abstractions[typeid(Base)].push_back(typeid(Sub));
  }

  // The registered subtypes of a family in registration order; empty for a
  // type that is no family base.
  std::vector<std::type_index> GetImplementations(std::type_index base) const;

  PolymorphismRegistry& registry;

 private:
  static void CheckAgainstTable(std::string_view family, std::string_view subtype,
                                int32_t number);
  std::map<std::type_index, std::vector<std::type_index>> abstractions;
};

}  // namespace protobuf
