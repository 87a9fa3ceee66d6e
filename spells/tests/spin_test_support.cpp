/*
 * Sets up the spin tests' battle and turns its damage events into a list of ticks and victims. The
 * constructor places the caster and sets the tick to 10, the start from which the tests count. Add
 * and AddTower put targets into both the battle's state and the heroes world, and Hits then runs
 * the ticks.
 */
#include "spells/tests/spin_test_support.h"

#include <utility>

#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/collision_world.h"

namespace trelk::spells::testing {

using gameconfig::spells::SpinAttackSpellStats;
using gameconfig::spells::SpinAttackSpellTemplate;
using simulation::DamageHeroesEvent;

SpinAttackSpellTemplate Spin(int32_t duration, int32_t interval) {
  SpinAttackSpellTemplate t;
  t.durationTicks = duration;
  t.attackIntervalTicks = interval;
  t.affectAreaWidth = 3000;
  t.affectAreaHeight = 2500;
  t.spellAreaViewAsset = "whirl";
  return t;
}

SpinAttackSpellStats SpinStats(int32_t damage, int32_t duration) {
  SpinAttackSpellStats s;
  s.damage = damage;
  // A duration of 0 leaves the template's duration in force.
  s.durationTicks = duration;
  return s;
}

Box::Box() {
  // Only the id is kept, and Caster looks the hero up anew on each call, so chains added later
  // can't leave a stale reference here.
  casterTrelk = b.AddChain(1, LongPosition(0, 0), Direction::E).trelkId;
  b.progress.tickNum = 10;
}

model::HeroTO& Box::Caster() {
  return *b.progress.GetTrelk(casterTrelk)->hero;
}

model::HeroTO& Box::Add(int32_t player, LongPosition at) {
  model::TrelkTO& t = b.AddChain(player, at, Direction::W);
  const int32_t id = t.trelkId;
  b.heroes->Add<simulation::HeroNGCollidable>(*t.hero, 400);
  return *b.progress.GetTrelk(id)->hero;
}

void Box::AddTower(int32_t heroId, int32_t player, LongPosition at) {
  model::HeroTO tower;
  tower.heroId = heroId;
  tower.mappedPlayerId = player;
  tower.templateId = "tower";
  tower.hp = 100;
  tower.position = at;
  // The tower gets combined stats that are present but hold their defaults.
  tower.combinedStats.emplace();
  b.progress.towers.push_back(std::move(tower));
  b.heroes->Add<simulation::TowerNGCollidable>(heroId, at, 500);
}

// Events pile up over the battle, so those past the count taken before a tick belong to that tick.
// The tick number is read first because TickSpells advances it.
std::vector<std::pair<int32_t, int32_t>> Box::Hits(int32_t ticks) {
  std::vector<std::pair<int32_t, int32_t>> hits;
  for (int32_t i = 0; i < ticks; ++i) {
    const size_t before = b.EventsOf<DamageHeroesEvent>().size();
    const int32_t tick = b.progress.tickNum;
    b.TickSpells();
    const auto all = b.EventsOf<DamageHeroesEvent>();
    for (size_t k = before; k < all.size(); ++k) hits.emplace_back(tick, all[k]->heroId);
  }
  return hits;
}

}  // namespace trelk::spells::testing
