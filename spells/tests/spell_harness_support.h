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
#include "wiring/client_types.h"

namespace trelk::spells::testing {

// The fixture of the harness battles: the client's kinds registered once.
class HarnessTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { wiring::RegisterClientTypes(); }
};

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

// A battle on an open three-lane map in which the kinds' casters lead the
// first players (three on team 1, the rest on team 2) and players 1 to
// `slots` each cast every 30 ticks, staggered, and turn at random.
inline simulation::testing::BattleScript KindsBattle(uint32_t seed, const std::string& map,
                                                     std::vector<SpellKind> kinds, int32_t ticks,
                                                     int32_t slots) {
  namespace st = simulation::testing;
  st::ScriptBuilder b;
  b.Seed(seed).Map(st::OpenMap(map, 3)).Ticks(ticks);
  b.Configure([kinds](gameconfig::GameConfig& c) { AddCasters(c, kinds); });
  for (size_t i = 0; i < kinds.size(); ++i) {
    b.Player(
        st::Participant("p" + std::to_string(i), i < 3 ? 1 : 2, {CasterOf(kinds[i]), "knight"}));
  }
  std::vector<int32_t> players;
  for (int32_t p = 1; p <= slots; ++p) {
    players.push_back(p);
    for (int32_t tick = 5 + 3 * p; tick < ticks; tick += 30) b.CastSpell(tick, p);
  }
  b.RandomTurns(seed * 13, 4, 9, players);
  return b.Build();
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
