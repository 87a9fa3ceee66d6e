// What the spell kinds' determinism battles share: heroes that each lead with
// one kind, and the checks that every way of running gave the same battle.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/testing/fixture_builder.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::spells::testing {

// The kind's template under the id, cast often enough to overlap itself.
template <class T>
void AddSpell(gameconfig::GameConfig& c, const std::string& id, T spell,
              int32_t durationTicks = 6) {
  spell.id = id;
  spell.durationTicks = durationTicks;
  spell.cooldownTicks = 25;
  spell.boostedCooldownTicks = 25;
  c.spells.Set(id, spell);
}

// The spell's stats at level 1.
template <class S>
void AddStats(gameconfig::GameConfig& c, const std::string& spellId, S stats) {
  stats.id = spellId + "-1";
  stats.level = 1;
  c.spellLevels.Set(*stats.id, stats);
}

// A kind's name and what adds its spell, tuned as the kind's own tests tune it.
using SpellKind =
    std::pair<std::string, std::function<void(gameconfig::GameConfig&, const std::string&)>>;

inline std::string CasterOf(const SpellKind& kind) {
  return "caster-" + kind.first;
}
inline std::string SpellOf(const SpellKind& kind) {
  return CasterOf(kind) + "-spell";
}

// A hero "caster-<kind>" of levels 1 to 3 for each kind, leading with its spell.
inline void AddCasters(gameconfig::GameConfig& c, const std::vector<SpellKind>& kinds) {
  namespace fx = gameconfig::fixtures;
  for (const SpellKind& kind : kinds) {
    const std::string hero = CasterOf(kind);
    c.heroes.Set(hero, fx::Hero(hero, SpellOf(kind)));
    for (int32_t level = 1; level <= 3; ++level) {
      gameconfig::HeroLevelTemplate l = fx::HeroLevel(hero, level, 100 * level, 1000 * level);
      c.heroLevels.Set(*l.heroLevelId, l);
    }
    kind.second(c, SpellOf(kind));
  }
}

// No way of running differed from the straight run, and the late and
// synctest runs rolled back often enough to have tested something.
inline void ExpectTheSameEveryWay(const simulation::testing::DeterminismHarness::EveryWay& runs) {
  for (const std::string& d : runs.differences) ADD_FAILURE() << d;
  EXPECT_GT(runs.late.rollbacks, 100);
  EXPECT_GT(runs.sync.rollbacks, 100);
}

// Each state of the straight run, decoded, in tick order.
inline void ForEachState(const simulation::testing::DeterminismHarness::EveryWay& runs,
                         const std::function<void(int32_t, const model::BattleOngoingTO&)>& visit) {
  for (const auto& [tick, bytes] : runs.straight.states) {
    model::BattleOngoingTO state;
    protobuf::MessageReader::MergeFrom(state, bytes);
    visit(tick, state);
  }
}

// Adds the templates of the state's active spell records to `cast`.
inline void CollectActive(const model::BattleOngoingTO& state, std::set<std::string>& cast) {
  for (const auto& spell : state.activeSpells) {
    if (spell && spell->templateId) cast.insert(*spell->templateId);
  }
}

// Every kind was cast for real: its records were active in some tick.
inline void ExpectEveryKindActive(const std::vector<SpellKind>& kinds,
                                  const std::set<std::string>& cast) {
  for (const SpellKind& kind : kinds) {
    EXPECT_TRUE(cast.count(SpellOf(kind))) << kind.first << " was never active";
  }
}

}  // namespace trelk::spells::testing
