/*
 * Checks the fixed table of polymorphic subtypes and the registry that is filled in agreement with
 * it. Building a TrelkPolyRegistry with groups registers their classes in the process-wide
 * PolymorphismRegistry, which the tests then query by class, by family and number, or as a whole.
 * Registrations therefore outlive the object that made them, and repeating one must be harmless.
 * Numbers are unique within a family, not across families, and a registration that disagrees with
 * the table is refused with a logic_error.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "foundation/testing/test_messages.h"
#include "foundation/protobuf/operations.h"

namespace rt_test {
namespace {

using protobuf::PolymorphismId;
using protobuf::PolymorphismRegistry;
using protobuf::TrelkPolyRegistry;

TEST(TrelkPolyTable, HoldsTheFamiliesInGroupOrder) {
  auto rows = protobuf::TrelkPolyTypeTable();
  EXPECT_EQ(rows.size(), 260u);
  const std::vector<std::string_view> groupOrder = {
      "RegisterSpells",   "RegisterSpellStats",       "RegisterBehaviours",   "RegisterBattleEvents",
      "RegisterItems",    "RegisterScheduledActions", "RegisterEditorPoints", "RegisterTiles",
      "RegisterRewards",  "RegisterRequirements",     "RegisterPeriodicEffect",
      "RegisterWinCondition", "RegisterQuests"};
  std::vector<std::string_view> seenGroups;
  std::map<std::string_view, int> perFamily;
  std::set<std::pair<std::string_view, int32_t>> numbers;
  std::set<std::pair<std::string_view, std::string_view>> names;
  std::map<std::string_view, int32_t> lastNumber;
  for (const auto& row : rows) {
    // A group is noted whenever it differs from the one before. A group split into two places
    // would appear twice and break the comparison with groupOrder.
    if (seenGroups.empty() || seenGroups.back() != row.group) seenGroups.push_back(row.group);
    ++perFamily[row.family];
    // The key includes the family because numbers repeat between families.
    EXPECT_TRUE(numbers.insert({row.family, row.typeNumber}).second) << row.subtype;
    EXPECT_TRUE(names.insert({row.family, row.subtype}).second) << row.subtype;
    // The map starts a new family at 0, so its first number has to be positive, and every later
    // one larger than the one before.
    EXPECT_GT(row.typeNumber, lastNumber[row.family]) << "ascending within " << row.family;
    lastNumber[row.family] = row.typeNumber;
  }
  EXPECT_EQ(seenGroups, groupOrder);
  // These counts add up to the 260 rows checked above, so a subtype that moves to another family
  // shows up here even though the total stays the same.
  const std::map<std::string_view, int> expected = {
      {"SpellTemplate", 20},     {"SpellTO", 20},          {"SpellStats", 16},
      {"BehaviourTemplate", 41}, {"BehaviourTO", 41},      {"BehaviourConditionTemplate", 17},
      {"BehaviourConditionTO", 17}, {"BattleEvent", 7},    {"ItemTemplate", 8},
      {"ItemTO", 8},             {"ScheduledActionTO", 14}, {"EditorPointData", 10},
      {"TileTemplate", 5},       {"TileTO", 5},            {"Reward", 2},
      {"Requirement", 5},        {"PeriodicEffect", 2},    {"WinCondition", 8},
      {"QuestTemplate", 14}};
  EXPECT_EQ(perFamily, (std::map<std::string_view, int>(expected.begin(), expected.end())));
  EXPECT_EQ(protobuf::FindTrelkPolyTypeNumber("SpellTO", "AccurateProjectilesSpellTO"), 133);
  // A template and its TO counterpart live in separate families and can share number 100.
  EXPECT_EQ(protobuf::FindTrelkPolyTypeNumber("BehaviourTemplate", "SelectionBehaviour"), 100);
  EXPECT_EQ(protobuf::FindTrelkPolyTypeNumber("BehaviourTO", "SelectionBehaviourTO"), 100);
  // A name that is not in the table gives -1, not an exception.
  EXPECT_EQ(protobuf::FindTrelkPolyTypeNumber("BattleEvent", "NoSuchEvent"), -1);
}

TEST(TrelkPolyRegistry, RegistersGroupsWithTheTableNumbers) {
  // The constructor does the registering; the queries below go to the shared registry, not to this
  // object.
  TrelkPolyRegistry reg(TestGroups());
  auto& r = PolymorphismRegistry::GetInstance();
  const auto* p = r.GetPolymorphism(PolymorphismId{typeid(BattleEvent), 100});
  ASSERT_NE(p, nullptr);
  // The creator returns a raw pointer that the caller owns, hence the unique_ptr.
  std::unique_ptr<protobuf::IPolyMessage> made(p->creator());
  EXPECT_NE(dynamic_cast<ChangeDirectionEvent*>(made.get()), nullptr);
  EXPECT_EQ(r.GetPolymorphism(typeid(ChangeDirectionEvent)).id.typeNumber, 100);
  // The table has seven battle events but the test groups do not register them all; a number
  // without a class gives null.
  EXPECT_EQ(r.GetPolymorphism(PolymorphismId{typeid(BattleEvent), 103}), nullptr);
  // The same number in two families is two registrations.
  EXPECT_EQ(r.GetPolymorphism(typeid(CurrencyReward)).id.typeNumber, 101);
  EXPECT_EQ(r.GetPolymorphism(typeid(OrRequirement)).id.typeNumber, 101);

  // Subtypes are listed in a fixed order, and a family with nothing registered gives an empty list
  // instead of an error.
  EXPECT_EQ(reg.GetImplementations(typeid(Reward)),
            (std::vector<std::type_index>{typeid(CurrencyReward), typeid(GatchaReward)}));
  EXPECT_TRUE(reg.GetImplementations(typeid(Item)).empty());
}

TEST(TrelkPolyRegistry, EveryRegisteredClassMatchesTheTable) {
  TrelkPolyRegistry first(TestGroups());
  size_t count = PolymorphismRegistry::GetInstance().Count();
  TrelkPolyRegistry second(TestGroups());  // building again changes nothing
  EXPECT_EQ(PolymorphismRegistry::GetInstance().Count(), count);
  std::set<std::string_view> families;
  for (const auto& row : protobuf::TrelkPolyTypeTable()) families.insert(row.family);
  for (const auto& e : PolymorphismRegistry::GetInstance().Entries()) {
    // The registry identifies a family by its C++ type and the table by its bare name, so the type
    // name is reduced to that form before the lookup.
    std::string family = protobuf::SimpleTypeName(e.polymorphism.id.interfaceClass.name());
    if (!families.count(family)) continue;  // families of other tests' own schemas
    EXPECT_EQ(protobuf::FindTrelkPolyTypeNumber(family, e.subtypeName), e.polymorphism.id.typeNumber)
        << family << "/" << e.subtypeName;
  }
}

TEST(TrelkPolyRegistry, MissingTypesAreThoseOfUnregisteredFamilies) {
  TrelkPolyRegistry reg(TestGroups());
  // Takes no registry argument: it compares the table with what the shared registry holds now, so
  // a table class registered by another test in this process would change the count.
  auto missing = protobuf::MissingTrelkPolyTypes();
  // The test families register 7 of the 260 subtypes.
  EXPECT_EQ(missing.size(), 260u - 7u);
  for (const auto& row : missing) {
    EXPECT_NE(row.subtype, "ChangeDirectionEvent");
    EXPECT_NE(row.subtype, "GatchaReward");
  }
}

// A valid Reward subtype with no fields whose name has no row in the table, so the name alone must
// cause the refusal.
class NotInTable : public protobuf::PolyMessage<NotInTable, Reward> {
 public:
  PB_FIELDS()
};
PB_DEFINE_LOCAL_POLY(NotInTable);

TEST(TrelkPolyRegistry, AClassMissingFromTheTableIsRefused) {
  TrelkPolyRegistry reg;
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_THROW((reg.Register<NotInTable, Reward>(150)), std::logic_error);
}

TEST(TrelkPolyRegistry, ANumberOtherThanTheTablesIsRefused) {
  TrelkPolyRegistry reg;
  // The table gives CurrencyReward number 101, so 102 is refused although the class itself is
  // listed.
  EXPECT_THROW((reg.Register<CurrencyReward, Reward>(102)), std::logic_error);
  // The matching number is accepted, also when an earlier test has already registered the class in
  // the shared registry.
  EXPECT_NO_THROW((reg.Register<CurrencyReward, Reward>(101)));
}

}  // namespace
}  // namespace rt_test
