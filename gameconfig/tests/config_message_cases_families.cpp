/*
 * Appends the rows for polymorphic values whose type number is unknown to the client. PolyCase
 * writes each value through its base type and later reads it back through the same base, so the
 * rows cover the fallback types that keep foreign data. Each expected list starts with T and S,
 * and the numbers after them belong to the base class.
 */
#include "gameconfig/tests/config_message_cases.h"

#include "gameconfig/testing/fixture_builder.h"

namespace trelk::gameconfig::message_cases {

void AddFamilyCases(std::vector<Case>& c) {
  using namespace trelk::gameconfig::fixtures;
  // Polymorphic families, as values of kinds this client does not know: type
  // number, the kept block, then the base fields in the family's order.
  c.push_back(PolyCase<SpellTemplate>("SpellTemplate", FullUnknownSpellTemplate(),
                                      {T, S, 1, 6, 8, 9, 10, 11, 12, 13, 14, 4, 5, 16, 17, 18, 19,
                                       20, 21, 22, 23, 25, 27, 28, 29, 30, 31}));
  c.push_back(PolyCase<SpellStats>("SpellStats", FullUnknownSpellStats(), {T, S, 1, 3, 8}));
  c.push_back(PolyCase<ItemTemplate>("ItemTemplate", FullUnknownItemTemplate(),
                                     {T, S, 1, 3, 5, 7, 8, 9, 10}));
  c.push_back(PolyCase<TileTemplate>("TileTemplate", FullUnknownTileTemplate(),
                                     {T, S, 1, 2, 3, 7, 8, 9, 10}));
  c.push_back(PolyCase<QuestTemplate>("QuestTemplate", FullUnknownQuestTemplate(),
                                      {T, S, 1, 2, 3, 4, 6, 7, 8, 9}));
  // These last families list no base fields, so nothing follows the kept block.
  c.push_back(PolyCase<requirements::Requirement>(
      "Requirement", UnknownKind<requirements::Requirement>(106), {T, S}));
  c.push_back(PolyCase<rewards::Reward>("Reward", UnknownKind<rewards::Reward>(103), {T, S}));
  c.push_back(PolyCase<BehaviourTemplate>("BehaviourTemplate", UnknownKind<BehaviourTemplate>(),
                                          {T, S}));
  c.push_back(PolyCase<BehaviourConditionTemplate>(
      "BehaviourConditionTemplate", UnknownKind<BehaviourConditionTemplate>(), {T, S}));
}

}  // namespace trelk::gameconfig::message_cases
