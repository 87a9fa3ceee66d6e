/*
 * Runs the collision handlers of tiles, area and splash damage and rolling spells against a small
 * battle, and checks whom they touch and when they stop. A typical test puts heroes or towers into
 * the fixture's hero world, sends one handler over it with ProcessCollisions, and reads what the
 * recording services and the event list hold afterwards. A handler's return value steers the
 * visit: true goes on to the next item, false ends it, so the order of insertion decides several
 * results. The rolling handler also keeps state between visits and needs SetStates before its
 * first one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "simulation/testing/battle_fixture.h"

namespace trelk::simulation {
namespace {

using testing::BattleFixture;
using D = model::Direction;

// Covers every hero and tower the tests visit through it: none stands more than 200 units from the
// origin on either axis.
const model::BoundingBoxTO kArea(LongPosition(0, 0), 5000);

class FakeRollingSpell final : public RollingSpell {
 public:
  const model::spells::SpellTO& Spell() const override { return spell; }
  std::optional<int32_t> DamageOnCollision(const gameconfig::GameConfig*) const override {
    return damage;
  }
  // With this interval a bounce on tick 100 must make the spell available again on tick 130.
  int32_t BounceIntervalTicks() const override { return 30; }
  // Stores the tick exactly as received, so a test sees the sum the handler computed, not one made
  // here.
  void AddBounce(int32_t next) override {
    ++bounces;
    nextTickToBecomeAvailable = next;
  }
  model::spells::UnknownSpellTO spell;
  // Resetting this makes DamageOnCollision return no value, which is how a test plays stats of
  // another kind.
  std::optional<int32_t> damage = 40;
  int32_t bounces = 0;
  int32_t nextTickToBecomeAvailable = 0;
};

// Three players: 1 and 3 on team 1, 2 on team 2; chain n has hero 10n.
void ThreePlayers(BattleFixture& f, LongPosition a, LongPosition b, LongPosition c) {
  f.SetTeam(1, 1);
  f.SetTeam(2, 2);
  f.SetTeam(3, 1);
  f.AddChain(1, 1, a);
  f.AddChain(2, 2, b);
  f.AddChain(3, 3, c);
}

// Hero 10 is healed and the visit goes on; hero 20 is on the other team and ends it, so hero 30
// gets nothing although it is on the owner's team.
TEST(HealingTile, HealsTheOwnersTeamUntilTheFirstOtherItem) {
  BattleFixture f;
  // Visit order inside one node is insertion order: ally, enemy, ally.
  ThreePlayers(f, {100, 100}, {100, 100}, {100, 100});
  f.AddHeroCollidable(1);
  f.AddHeroCollidable(2);
  f.AddHeroCollidable(3);
  BattleProcessContext& ctx = f.Context();
  // 25 is the health given, 1 the player who owns the tile.
  HealingTileCollisionHandler heal(25, 1);
  f.heroes.ProcessCollisions<BattleProcessContext*>(kArea, heal, &ctx, false);
  EXPECT_EQ(f.heroService->healed, (std::vector<int32_t>{10}));
  const auto* e = f.events.As<HeroHealEvent>(0);
  ASSERT_NE(e, nullptr);
  // No hero is the source of a tile's heal, and -1 says so in the event.
  EXPECT_EQ(e->healerId, -1);
  EXPECT_EQ(e->targetHeroId, 10);
  EXPECT_EQ(e->healthPoints, 25);
  EXPECT_TRUE(e->spawnHealEffect);
}

TEST(HealingTile, ATowerMetFirstStopsTheHeal) {
  BattleFixture f;
  f.SetTeam(1, 1);
  f.AddChain(1, 1, {100, 100});
  f.AddTower(50, 1, {100, 100});
  // The tower has to be added before the hero: both stand on one spot, and the other order would
  // heal hero 10 before the tower ends the visit.
  f.heroes.Add<TowerNGCollidable>(50, LongPosition(100, 100), 500);
  f.AddHeroCollidable(1);
  BattleProcessContext& ctx = f.Context();
  HealingTileCollisionHandler heal(25, 1);
  f.heroes.ProcessCollisions<BattleProcessContext*>(kArea, heal, &ctx, false);
  EXPECT_TRUE(f.heroService->healed.empty());
}

TEST(PoisonAndLightningTiles, PoisonHitsEveryTeamLightningSparesTheOwners) {
  BattleFixture f;
  ThreePlayers(f, {100, 100}, {100, 100}, {100, 100});
  for (int32_t t = 1; t <= 3; ++t) f.AddHeroCollidable(t);
  BattleProcessContext& ctx = f.Context();
  PoisonTileCollisionHandler poison(10);
  f.heroes.ProcessCollisions<BattleProcessContext*>(kArea, poison, &ctx, false);
  ASSERT_EQ(poison.damagedHeroes.size(), 3u);
  ASSERT_EQ(f.heroService->calls.size(), 3u);
  for (const auto& call : f.heroService->calls) {
    EXPECT_TRUE(call.percentage);
    // Poison has no owner to credit, so its hits carry the marker for no attacker instead of a
    // player id.
    EXPECT_EQ(call.attacker, model::kNoAttackerMappedPlayerId);
  }
  EXPECT_EQ(f.events.CountOf<DamageHeroesEvent>(), 3u);

  // The hero service still holds the three poison calls, so the checks below read the lightning
  // handler's own lists. Owner 1 shares team 1 with player 3, which leaves only hero 20 of chain
  // 2.
  LightningTileCollisionHandler lightning(20, 1);
  lightning.Reset();
  f.heroes.ProcessCollisions<BattleProcessContext*>(kArea, lightning, &ctx, false);
  ASSERT_EQ(lightning.damagedHeroes.size(), 1u);
  EXPECT_EQ(lightning.damagedHeroes[0].first, 20);
  EXPECT_EQ(lightning.trelks, (std::vector<int32_t>{2}));
}

// The amount shrinks in a straight line: 100 * (1000 - 500) / 1000 = 50, and past the radius it
// turns negative, as 1500 gives -50. A distance below zero gives the full 100, not 101. A radius
// of zero gives 0 even at distance 0, so that case is decided before the division and before the
// full damage.
TEST(SplashDamage, FallsOffWithDistanceWithoutALowerBound) {
  struct Case {
    int32_t damage, radius;
    int64_t distance;
    int32_t expected;
  } cases[] = {
      {100, 1000, 0, 100},   {100, 1000, 500, 50},   {100, 1000, 1000, 0},
      {100, 1000, 1500, -50}, {100, 0, 0, 0},        {100, 1000, -10, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplashDamageCollisionHandler::SplashAmount(c.damage, c.radius, c.distance),
              c.expected)
        << c.distance;
  }
}

TEST(AreaDamage, TheSameDamageForEveryEnemyInTheCircle) {
  BattleFixture f;
  ThreePlayers(f, {0, 0}, {300, 0}, {0, 0});
  // Hero 40 stands at 2000, far from the centre but within the radius of 2500, so a fall-off with
  // distance would show as an amount other than 70.
  f.AddChain(4, 2, {2000, 0});
  f.SetTeam(4, 2);
  for (int32_t t = 1; t <= 4; ++t) f.AddHeroCollidable(t);
  BattleProcessContext& ctx = f.Context();
  AreaDamageCollisionContext area(1, 70, ctx);
  AreaDamageCollisionHandler handler;
  f.heroes.ProcessCollisions<AreaDamageCollisionContext*>(
      model::BoundingCircleTO(LongPosition(0, 0), 2500), handler, &area, false);
  // Heroes 10 and 30 are at the very centre but on the attacker's team, which leaves the two
  // heroes of team 2.
  ASSERT_EQ(f.heroService->calls.size(), 2u);
  for (const auto& call : f.heroService->calls) {
    EXPECT_EQ(call.amount, 70);
    EXPECT_EQ(call.attacker, 1);
  }
  const auto* e = f.events.As<DamageHeroesEvent>(0);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->isPowerfulDamage);
}

// Hero 40 shares the spot with hero 20 and has no grace ticks, so it would be hit if the visit
// went on. The empty lists therefore prove that hero 20 ended the visit and was not merely
// skipped.
TEST(RollAndBounce, AHeroInItsGraceTicksStopsTheVisitAtOnce) {
  BattleFixture f;
  ThreePlayers(f, {0, 0}, {100, 100}, {0, 0});
  f.AddChain(4, 2, {100, 100});
  f.SetTeam(4, 2);
  f.AddHeroCollidable(2);
  f.AddHeroCollidable(4);
  // Index 1 is chain 2, whose hero is visited first; the test needs the fixture's tick number to
  // be below 5.
  f.progress.trelks[1].hero->noCollisionUntilTick = 5;
  BattleProcessContext& ctx = f.Context();
  FakeRollingSpell spell;
  spell.spell.mappedOwnerPlayerId = 1;
  RollAndBounceCollisionHandler& handler = *f.factory.rollAndBounceCollisionHandler;
  // The factory hands out one shared handler, so the spell and the roller have to be set before
  // the visit.
  handler.SetStates(spell, f.progress.trelks[0]);
  f.heroes.ProcessCollisions<BattleProcessContext*>(kArea, handler, &ctx, false);
  EXPECT_TRUE(f.heroService->calls.empty());
  EXPECT_TRUE(f.trelkService->dizzy.empty());
  EXPECT_EQ(spell.bounces, 0);
}

TEST(RollAndBounce, AHitHeroIsCreditedToTheSpellOwner) {
  BattleFixture f;
  ThreePlayers(f, {0, 0}, {100, 100}, {100, 100});
  f.progress.tickNum = 100;
  f.AddHeroCollidable(3);  // an ally of the owner: passed over
  f.AddHeroCollidable(2);
  BattleProcessContext& ctx = f.Context();
  FakeRollingSpell spell;
  spell.spell.mappedOwnerPlayerId = 1;
  model::TrelkTO& roller = f.progress.trelks[0];
  roller.facing = D::E;
  RollAndBounceCollisionHandler& handler = *f.factory.rollAndBounceCollisionHandler;
  handler.SetStates(spell, roller);
  f.heroes.ProcessCollisions<BattleProcessContext*>(kArea, handler, &ctx, false);
  ASSERT_EQ(f.heroService->calls.size(), 1u);
  EXPECT_EQ(f.heroService->calls[0].heroId, 20);
  EXPECT_EQ(f.heroService->calls[0].amount, 40);
  EXPECT_EQ(f.heroService->calls[0].attacker, 1) << "the rolling spell's owner, not the victim";
  // Chain 2, the victim's, is made dizzy, while the roller only turns round.
  EXPECT_EQ(f.trelkService->dizzy.at(0), std::make_pair(2, true));
  EXPECT_EQ(roller.facing, D::W);
  EXPECT_EQ(spell.bounces, 1);
  // The current tick 100 plus the interval of 30.
  EXPECT_EQ(spell.nextTickToBecomeAvailable, 130);
  const auto* e = f.events.As<DamageHeroesEvent>(0);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->isPowerfulDamage);
}

// A tower does not end a rolling spell's visit as a graced hero does: both towers are damaged, and
// each one reverses the roller.
TEST(RollAndBounce, TwoTowersInTheBoxBounceTwiceInOneTick) {
  BattleFixture f;
  f.SetTeam(1, 1);
  f.SetTeam(2, 2);
  f.AddChain(1, 1, {0, 0});
  f.AddTower(50, 2, {100, 100});
  f.AddTower(51, 2, {200, 100});
  f.heroes.Add<TowerNGCollidable>(50, LongPosition(100, 100), 500);
  f.heroes.Add<TowerNGCollidable>(51, LongPosition(200, 100), 500);
  BattleProcessContext& ctx = f.Context();
  FakeRollingSpell spell;
  spell.spell.mappedOwnerPlayerId = 1;
  model::TrelkTO& roller = f.progress.trelks[0];
  roller.facing = D::N;
  RollAndBounceCollisionHandler& handler = *f.factory.rollAndBounceCollisionHandler;
  handler.SetStates(spell, roller);
  f.heroes.ProcessCollisions<BattleProcessContext*>(kArea, handler, &ctx, false);
  ASSERT_EQ(f.heroService->calls.size(), 2u);
  EXPECT_EQ(f.heroService->calls[0].heroId, 50);
  EXPECT_EQ(f.heroService->calls[1].heroId, 51);
  // North turns to south at the first tower and back to north at the second. The facing alone
  // would look the same without a bounce, so the reversals are counted too.
  EXPECT_EQ(roller.facing, D::N);
  EXPECT_EQ(f.trelkService->reversals, 2);
  EXPECT_EQ(spell.bounces, 2);
  ASSERT_NE(f.events.As<DamageHeroesEvent>(0), nullptr);
  EXPECT_FALSE(f.events.As<DamageHeroesEvent>(0)->isPowerfulDamage);

  // Stats that are not the rolling kind's: nothing at all.
  spell.damage.reset();
  // SetStates is not called again, yet the reset damage takes effect: the handler refers to the
  // spell itself and asks for its damage anew on each visit.
  f.heroes.ProcessCollisions<BattleProcessContext*>(kArea, handler, &ctx, false);
  EXPECT_EQ(spell.bounces, 2);
}

TEST(Predicates, EnemyHeroPredicateNeedsALiveEnemyOnAnotherTeam) {
  BattleFixture f;
  f.SetTeam(1, 1);
  f.AddChain(1, 1, {0, 0});
  f.AddChain(2, 9, {0, 0});  // player 9 has no team entry
  HeroNGCollidable* own = f.AddHeroCollidable(1);
  HeroNGCollidable* stranger = f.AddHeroCollidable(2);
  f.AddTower(50, 2, {0, 0});
  auto* tower = f.heroes.Add<TowerNGCollidable>(50, LongPosition(0, 0), 500);
  // Tower 77 has a collidable but no tower state in the battle, which makes it invalid as a
  // target.
  auto* goneTower = f.heroes.Add<TowerNGCollidable>(77, LongPosition(0, 0), 500);
  BattleProcessContext& ctx = f.Context();
  FirstEnemyHeroPredicate& p = *f.factory.firstEnemyHeroPredicate;
  p.Reset(1, &ctx);
  EXPECT_FALSE(p.IsElementValid(own));
  // A player without a team entry counts as an enemy, not as neutral.
  EXPECT_TRUE(p.IsElementValid(stranger));
  EXPECT_TRUE(p.IsElementValid(tower));
  EXPECT_FALSE(p.IsElementValid(goneTower));
  // A null context is allowed: the predicate still tells the player's own hero from a stranger's.
  p.Reset(1, nullptr);
  EXPECT_TRUE(p.IsElementValid(stranger));
  EXPECT_FALSE(p.IsElementValid(own));

  FirstNonItemNGCollidablePredicate nonItem;
  FirstNonTileNGCollidablePredicate nonTile;
  // These two belong to no world, so the predicates must judge them by their kind alone.
  ItemNGCollidable item(1, "t", {0, 0}, 10);
  DestructibleTileNGCollidable tile(1, {0, 0}, 500);
  EXPECT_FALSE(nonItem.IsElementValid(&item));
  EXPECT_TRUE(nonItem.IsElementValid(&tile));
  EXPECT_FALSE(nonTile.IsElementValid(&tile));
  EXPECT_TRUE(nonTile.IsElementValid(&item));
}

// Calls ApplyFoundItem directly, since a visit would hand over real items. Each handler gets the
// context type it is written for.
TEST(Handlers, ANullItemLetsEveryHandlerGoOnButTheHealingTile) {
  BattleFixture f;
  BattleProcessContext& ctx = f.Context();
  CollidableContext cc(nullptr, ctx);
  AreaDamageCollisionContext area(1, 5, ctx);
  model::ProjectileTO projectile;
  SplashDamageCollisionContext splash(1, projectile, nullptr, ctx);
  FakeRollingSpell spell;
  model::TrelkTO owner;
  // The rolling handler refers to both objects, so they have to outlive the call on it below.
  f.factory.rollAndBounceCollisionHandler->SetStates(spell, owner);
  EXPECT_TRUE(f.factory.allCollisionHandler->ApplyFoundItem(&cc, nullptr));
  EXPECT_TRUE(f.factory.firstCollisionHandler->ApplyFoundItem(&cc, nullptr));
  EXPECT_TRUE(AreaDamageCollisionHandler().ApplyFoundItem(&area, nullptr));
  EXPECT_TRUE(SplashDamageCollisionHandler().ApplyFoundItem(&splash, nullptr));
  EXPECT_TRUE(BombermanBombItemCollisionHandler(5, 1).ApplyFoundItem(&ctx, nullptr));
  EXPECT_TRUE(f.factory.rollAndBounceCollisionHandler->ApplyFoundItem(&ctx, nullptr));
  EXPECT_TRUE(f.factory.rollAndBounceAttackBlockingCollisionHandler->ApplyFoundItem(&ctx, nullptr));
  EXPECT_TRUE(f.factory.projectileCollisionHandler->ApplyFoundItem(&ctx, nullptr));
  EXPECT_TRUE(PoisonTileCollisionHandler(5).ApplyFoundItem(&ctx, nullptr));
  EXPECT_TRUE(LightningTileCollisionHandler(5, 1).ApplyFoundItem(&ctx, nullptr));
  EXPECT_FALSE(HealingTileCollisionHandler(5, 1).ApplyFoundItem(&ctx, nullptr));
}

}  // namespace
}  // namespace trelk::simulation
