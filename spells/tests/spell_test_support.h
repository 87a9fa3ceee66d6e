// A battle of the fixture configuration in which spells are cast and ticked
// as the battle does it, with the kinds registered. Its bodies are compiled
// once, in spell_test_support.cpp.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "simulation/effect_services.h"
#include "simulation/projectiles.h"
#include "simulation/repository_factory.h"
#include "simulation/spell_frame.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/view_events.h"
#include "wiring/client_types.h"

namespace trelk::spells::testing {

using common::LongPosition;
using model::Direction;

// Translations are the keys in brackets, so that a text shows which key it used.
class KeyLocalisation final : public LocalisationRepository {
 public:
  std::string GetTranslation(const std::optional<std::string>& key) const override;
  std::map<std::string, std::string> texts;
};

class SpellBattle : public simulation::testing::RulesFixture {
 public:
  SpellBattle();

  gameconfig::GameConfig& Config() { return *factory.battleConfigHandler->config; }

  template <class T>
  T& AddSpell(const std::string& id, T spell) {
    spell.id = id;
    Config().spells.Set(id, spell);
    return *Config().spells.Find(id)->template As<T>();
  }
  template <class S>
  void AddStats(const std::string& spellId, int32_t spellLevel, S stats) {
    stats.id = spellId + "-" + std::to_string(spellLevel);
    stats.level = spellLevel;
    Config().spellLevels.Set(*stats.id, stats);
  }
  gameconfig::ProjectileTemplate& AddProjectile(const std::string& id, int32_t speed = 100,
                                                int32_t travelDistance = 5000);

  model::HeroTO& HeroOf(model::TrelkTO& chain) { return *chain.hero; }

  model::spells::SpellTO* Cast(const std::string& spellId, model::HeroTO& caster,
                               const LongPosition* aim = nullptr);

  // The spells' step of one tick at the current tick, then the next tick.
  void TickSpells();

  template <class E>
  std::vector<const E*> EventsOf() const {
    std::vector<const E*> out;
    for (size_t i = 0; i < events.Count(); ++i) {
      if (const E* e = events.As<E>(i)) out.push_back(e);
    }
    return out;
  }
};

// Degrees counter-clockwise from east, rounded to whole degrees.
int32_t AngleOf(const LongPosition& v);

// The first record a cast left in a reused pool equals the one it left in a
// fresh pool, both being of kind K.
template <class K, class Records>
void ExpectSameRecord(const Records& reused, const Records& created, const std::string& spell,
                      bool aimed) {
  const K* a = reused[0].template As<K>();
  const K* b = created[0].template As<K>();
  ASSERT_TRUE(a && b) << spell;
  EXPECT_EQ(*a, *b) << spell << (aimed ? " aimed: " : ": ")
                    << protobuf::FirstDifference(*a, *b).value_or("");
}

}  // namespace trelk::spells::testing
