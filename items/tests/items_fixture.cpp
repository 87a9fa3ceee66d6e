/*
 * Sets up a small battle and lets a test drive single steps of it without the full tick loop. The
 * constructor adds three players, and a test then makes chains, which IndexHeroes enters into the
 * heroes' index. Place creates an item and activates it, Touch runs the pickup for one chain, and
 * RunTick applies a tick's scheduled actions. They all work on the same battle state through
 * Context(), so what one step leaves behind is what the next one sees.
 */
#include "items/tests/items_fixture.h"

#include <memory>
#include <utility>

namespace trelk::items::testing {

ScriptedRandom::ScriptedRandom() : RandomNumberGenerator(0) {}
ScriptedRandom::~ScriptedRandom() = default;
int32_t ScriptedRandom::GetInRange(int32_t, int32_t) { return next; }

gameconfig::items::HealingItem Healing(int32_t percentage, int32_t radius) {
  gameconfig::items::HealingItem t;
  t.amountPercentage = percentage;
  t.collisionRadius = radius;
  return t;
}

ItemsFixture::ItemsFixture() {
  AddPlayer(1, 1, {"bunny"});
  AddPlayer(2, 1, {"archer"});
  AddPlayer(3, 2, {"knight"});
}

ItemsFixture::~ItemsFixture() = default;

model::TrelkTO& ItemsFixture::Chain(int32_t player, LongPosition at, int32_t hp, int32_t maxHp) {
  model::TrelkTO& t = AddChain(player, at);
  t.hero->hp = hp;
  t.hero->stats.emplace().health = maxHp;
  t.hero->combinedStats.emplace();
  return t;
}

void ItemsFixture::IndexHeroes() {
  for (auto& t : progress.trelks) {
    if (t.hero) heroes->Add<simulation::HeroNGCollidable>(*t.hero, 400);
  }
}

model::items::ItemTO* ItemsFixture::Place(const std::string& templateId, LongPosition at) {
  simulation::ProcessCreateItemContext itemContext(Context());
  model::items::ItemTO* item =
      simulation::CreateItemInProgress(*Config().GetItemTemplate(templateId), itemContext);
  item->position = at;
  // Activation comes after the position is set, because it puts the item on the map where it lies.
  simulation::ActivateItem(Context(), *item);
  return item;
}

void ItemsFixture::Touch(model::TrelkTO& chain) {
  model::BattleProcessContext& c = Context();
  simulation::CollidableContext cc(&chain, c);
  const model::BoundingBoxTO box(*chain.hero->position, int64_t{400});
  nonMovable->ProcessCollisions<simulation::CollidableContext*>(box, *factory.allCollisionHandler,
                                                                &cc, false);
}

void ItemsFixture::RunTick(int32_t tick) {
  // Jumps straight to the tick: going from 250 to 299 runs nothing for the ticks between.
  progress.tickNum = tick;
  simulation::ApplyScheduledActions(Context());
}

// Call it once per fixture: a second call would overwrite replacedRandom and destroy the first
// generator. The factory owns the returned one.
ScriptedRandom& ItemsFixture::ScriptRandom() {
  auto r = std::make_unique<ScriptedRandom>();
  ScriptedRandom& ref = *r;
  // Kept: services made with the factory hold on to the first generator.
  replacedRandom = std::move(factory.randomNumberGenerator);
  factory.randomNumberGenerator = std::move(r);
  return ref;
}

}  // namespace trelk::items::testing
