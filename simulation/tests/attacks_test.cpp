/*
 * Sets heroes, towers and bases around the origin, makes them attack and checks who struck whom
 * and what it cost. The fixture puts a recording caster in place of the real one, so a strike
 * shows up as an attack event and a remembered spell, not as damage. Attackers are read from the
 * events, targets from the caster's spells. Time stands still unless a test moves
 * progress.tickNum, and an automatic attack happens only when AutoAttacks is called.
 */
#include "simulation/attacks.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common/logger.h"
#include "gameconfig/testing/fixture_builder.h"
#include "simulation/battle_events.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/testing/spell_fakes.h"

namespace trelk::simulation {
namespace {

using gameconfig::AttackAngle;
using gameconfig::AttackType;
using model::BoundingBoxTO;
using model::Direction;
using model::HeroTO;
using testing::BattleFixture;

// The cooldown of 5 is the same as the one the fixture writes into the templates.
model::HeroStatsTO Stats(int64_t range, int32_t health = 100, int32_t attackPower = 30) {
  model::HeroStatsTO s;
  s.attackRange = range;
  s.health = health;
  s.attackPower = attackPower;
  s.attackCooldownTicks = 5;
  return s;
}

// Players 1 and 3 on team 1, 2 and 4 on team 2. The "tower" and "hero"
// templates cast "bolt" over a 360 area; attacks cast through a recording
// caster.
struct AttackFixture : BattleFixture {
  AttackFixture() {
    // Odd players go to team 1 and even ones to team 2, so 1 and 3 are friends, and 2 and 4 their
    // enemies.
    for (int32_t p : {1, 2, 3, 4}) SetTeam(p, p % 2 == 1 ? 1 : 2);
    Config().spells.Add("bolt", gameconfig::fixtures::FullUnknownSpellTemplate("bolt"));
    for (gameconfig::HeroTemplate* t : {Tower(), Config().heroes.Find("hero")}) {
      t->autoAttackSpellId = "bolt";
      t->attackCooldownTicks = 5;
      t->attackRange = 1000;
    }
    // The service gets a pointer to the fixture's own member, so a test can read the casts from it
    // afterwards.
    factory.attackApproachService->SetSpellCaster(&caster);
    progress.tickNum = 100;
  }
  gameconfig::GameConfig& Config() { return *factory.battleConfigHandler->config; }
  gameconfig::HeroTemplate* Tower() { return Config().npcs.Find("tower"); }

  // Gives the hero a range of 3000, wider than the template's 1000, and by default 3 bullets,
  // which the tests treat as a full magazine. It replaces both sets of stats, so changes to them
  // belong after this call.
  HeroTO& Armed(HeroTO& hero, int32_t bullets = 3) {
    hero.stats = Stats(3000);
    hero.combinedStats.emplace();
    hero.numAvailableBullets = bullets;
    return hero;
  }
  HeroTO& AddBase(int32_t heroId, int32_t player, LongPosition at) {
    HeroTO& t = AddTower(heroId, player, at);
    // Copied before the pop, which destroys the tower that `t` refers to. The base is thus a tower
    // in everything but the list it stands in.
    HeroTO base = t;
    progress.towers.pop_back();
    progress.bases.push_back(base);
    return progress.bases.back();
  }
  // Chains for the given players at `at`, in the heroes world.
  void Heroes(std::vector<int32_t> players, LongPosition at) {
    for (int32_t p : players) AddChain(p, p, at);
    // A second loop, so that the list of chains has stopped growing before collidables that point
    // at its heroes are made.
    for (int32_t p : players) AddHeroCollidable(p);
  }
  void AutoAttacks() {
    // Built anew for each pass, after the test has set the tick.
    AttackApproachContext c(Context());
    factory.attackerService->IterateAllAutoAttackers(*factory.attackFightApplier, c);
  }
  // Hero ids in the order of their attack events, over all passes so far; a test of one pass has
  // to compare with the count before it.
  std::vector<int32_t> Attackers() const {
    std::vector<int32_t> ids;
    for (size_t i = 0; i < events.Count(); ++i) {
      if (auto* e = events.As<HeroAttackEvent>(i)) ids.push_back(e->heroId);
    }
    return ids;
  }
  // One entry for each cast, in order, with 0 for a cast that was not aimed at a hero.
  std::vector<int32_t> Targets() const {
    std::vector<int32_t> ids;
    for (const auto& s : caster.spells) ids.push_back(s.targetHeroId);
    return ids;
  }

  testing::RecordingSpellCaster caster;
};

TEST(AttackingAreaTest, EachShapeGivesItsBoxForEachFacing) {
  struct Case {
    AttackAngle angle;
    Direction facing;
    int64_t range;
    std::optional<BoundingBoxTO> expected;
  };
  // Two different coordinates well away from zero, so a swapped axis or a forgotten position would
  // show. The expected boxes give corner and size, with north towards larger y: facing N, the
  // front box starts at y, and facing S at y - 1000.
  const int64_t x = 10000, y = 20000;
  const Case cases[] = {
      {AttackAngle::FULL_360, Direction::E, 1000, BoundingBoxTO(x - 1000, y - 1000, 2000, 2000)},
      {AttackAngle::FULL_360, Direction::NE, 1000, BoundingBoxTO(x - 1000, y - 1000, 2000, 2000)},
      {AttackAngle::FRONT_180, Direction::E, 1000, BoundingBoxTO(x, y - 1000, 1000, 2000)},
      {AttackAngle::FRONT_180, Direction::S, 1000, BoundingBoxTO(x - 1000, y - 1000, 2000, 1000)},
      {AttackAngle::FRONT_180, Direction::W, 1000, BoundingBoxTO(x - 1000, y - 1000, 1000, 2000)},
      {AttackAngle::FRONT_180, Direction::N, 1000, BoundingBoxTO(x - 1000, y, 2000, 1000)},
      {AttackAngle::FRONT_180, Direction::NE, 1000, std::nullopt},
      {AttackAngle::BACK, Direction::E, 1000, BoundingBoxTO(x - 1000, y - 1000, 1000, 2000)},
      {AttackAngle::BACK, Direction::S, 1000, BoundingBoxTO(x - 1000, y, 2000, 1000)},
      {AttackAngle::BACK, Direction::W, 1000, BoundingBoxTO(x, y - 1000, 1000, 2000)},
      {AttackAngle::BACK, Direction::N, 1000, BoundingBoxTO(x - 1000, y - 1000, 2000, 1000)},
      {AttackAngle::BACK, Direction::SW, 1000, std::nullopt},
      {AttackAngle::SIDES, Direction::E, 1001, BoundingBoxTO(x - 500, y - 1001, 1000, 2002)},
      {AttackAngle::SIDES, Direction::W, 1000, BoundingBoxTO(x - 500, y - 1000, 1000, 2000)},
      {AttackAngle::SIDES, Direction::S, 1000, BoundingBoxTO(x - 1000, y - 500, 2000, 1000)},
      {AttackAngle::SIDES, Direction::N, 1001, BoundingBoxTO(x - 1001, y - 500, 2002, 1000)},
      {AttackAngle::SIDES, Direction::NW, 1000, std::nullopt},
  };
  AttackFixture f;
  for (const Case& c : cases) {
    HeroTO hero;
    hero.position = LongPosition(x, y);
    hero.direction = c.facing;
    // The buff adds to the base range.
    hero.stats = Stats(c.range - 200);
    // Range 1001 is split into 801 and 200, so using only one part would give a smaller box. The
    // sides box then reaches the full 1001 both ways across the facing, but 500 along it, as 1001
    // / 2 is cut to 500. Diagonal facings have no box except in the full circle.
    hero.combinedStats = Stats(200, 0, 0);
    const AttackAreaGenerator* generator = f.factory.attackingAreaService->GetAttackAreaGenerator(c.angle);
    ASSERT_NE(generator, nullptr);
    const std::optional<BoundingBoxTO> box = generator->GenerateAttackingBoundingBoxes(hero);
    EXPECT_EQ(box, c.expected) << gameconfig::AttackAngleName(c.angle) << " facing "
                               << static_cast<int>(c.facing)
                               << (box ? ": " + protobuf::ToText(*box) : std::string(": none"));
  }
  // A value without a generator or an approach gives null rather than a default one.
  EXPECT_EQ(f.factory.attackingAreaService->GetAttackAreaGenerator(static_cast<AttackAngle>(1)), nullptr);
  EXPECT_EQ(f.factory.attackApproachService->GetAttackApproach(static_cast<AttackType>(1)), nullptr);
}

TEST(AutoAttackTest, BasesAttackBeforeTowersEachOnlyItsFirstEnemy) {
  AttackFixture f;
  f.Heroes({2, 4}, LongPosition(1000, 0));
  // The tower is added before the base, so the order expected below cannot come from the order of
  // adding.
  f.Armed(f.AddTower(901, 1, LongPosition(0, 0)));
  f.Armed(f.AddBase(900, 3, LongPosition(0, 500)));
  f.AutoAttacks();
  EXPECT_EQ(f.Attackers(), (std::vector<int32_t>{900, 901}));
  // Both enemies stand on the same spot, so which comes first is up to the tree. The test asks the
  // tree instead of fixing an id, and expects both attackers to pick that one.
  std::vector<common::NGQuadTreeItem*> inArea =
      f.heroes.FindCollisions(BoundingBoxTO(LongPosition(0, 0), int64_t{3000}));
  ASSERT_EQ(inArea.size(), 2u);
  const int32_t first = static_cast<HeroNGCollidable*>(inArea[0])->heroTO->heroId;
  EXPECT_EQ(f.Targets(), (std::vector<int32_t>{first, first}));
  EXPECT_EQ(f.progress.towers[0].numAvailableBullets, 2);
  EXPECT_EQ(f.progress.bases[0].numAvailableBullets, 2);
  ASSERT_EQ(f.caster.calls.size(), 2u);
  EXPECT_EQ(f.caster.calls[0].spellId, "bolt");
}

// The tower fires at tick 100 and drops from 3 bullets to 2. It then waits with 2 until tick 105,
// when one bullet comes back and is spent in the same pass, which is why the count reads 2 after
// every row.
TEST(AutoAttackTest, AttacksOnlyWithAFullMagazineAndReloadsOneBulletPerCooldown) {
  AttackFixture f;
  f.Heroes({2, 4}, LongPosition(1000, 0));
  f.Armed(f.AddTower(901, 1, LongPosition(0, 0)));
  struct Row {
    int32_t tick;
    bool attacks;
    int32_t bulletsAfter;
  };
  const Row rows[] = {
      {100, true, 2},  {101, false, 2}, {104, false, 2}, {105, true, 2},
      {106, false, 2}, {109, false, 2}, {110, true, 2},
  };
  for (const Row& r : rows) {
    f.progress.tickNum = r.tick;
    // Events pile up over the rows, so the attack of one tick is the difference from the count
    // before it.
    const size_t before = f.Attackers().size();
    f.AutoAttacks();
    EXPECT_EQ(f.Attackers().size() - before, r.attacks ? 1u : 0u) << "tick " << r.tick;
    EXPECT_EQ(f.progress.towers[0].numAvailableBullets, r.bulletsAfter) << "tick " << r.tick;
  }
}

// Each case changes one thing from the plain enemy case. The start tick is inclusive: with the
// battle at 100, a tower waiting until 100 fires and one waiting until 101 does not. A tower that
// holds its fire keeps all 3 bullets.
TEST(AutoAttackTest, TowersSpareFriendsHiddenEnemiesAndWaitForTheirStart) {
  struct Case {
    const char* name;
    int32_t player;
    bool invisible;
    int32_t noAutoAttackUntilTick;
    int32_t towerHp;
    bool attacked;
  };
  const Case cases[] = {
      {"enemy", 2, false, 0, 100, true},
      {"enemy, start tick reached", 2, false, 100, 100, true},
      {"own player", 1, false, 0, 100, false},
      {"teammate", 3, false, 0, 100, false},
      {"hidden enemy", 2, true, 0, 100, false},
      {"before the start tick", 2, false, 101, 100, false},
      {"dead tower", 2, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    AttackFixture f;
    f.Heroes({c.player}, LongPosition(1000, 0));
    // Visibility is read from the combined stats, so the flag is set there, once the chain exists.
    f.progress.trelks[0].hero->combinedStats->isInvisible = c.invisible;
    HeroTO& tower = f.Armed(f.AddTower(901, 1, LongPosition(0, 0)));
    tower.noAutoAttackUntilTick = c.noAutoAttackUntilTick;
    tower.hp = c.towerHp;
    f.AutoAttacks();
    EXPECT_EQ(f.Attackers().size(), c.attacked ? 1u : 0u) << c.name;
    EXPECT_EQ(f.progress.towers[0].numAvailableBullets, c.attacked ? 2 : 3) << c.name;
  }
}

// A friend and a hidden enemy stand in range, the visible enemy at and
// around the area's edge: the tower strikes it exactly when the tree's own
// query of the area meets it.
TEST(AutoAttackTest, StrikesAnEnemyAmongOthersExactlyWhenTheAreaMeetsIt) {
  const BoundingBoxTO area(LongPosition(0, 0), int64_t{3000});
  // The middle values stand one below, on and one above 3400; 2000 and 4000 are clear of the edge.
  // The expectation comes from the tree's answer, so the test does not settle which side 3400
  // belongs to.
  for (int64_t x : {int64_t{2000}, int64_t{3399}, int64_t{3400}, int64_t{3401}, int64_t{4000}}) {
    AttackFixture f;
    // The teammate and the hidden enemy are nearer and listed first, so a tower that gave up after
    // an unsuitable candidate would miss the third chain.
    f.AddChain(1, 3, LongPosition(500, 0));
    f.AddChain(2, 4, LongPosition(0, 500));
    f.AddChain(3, 2, LongPosition(x, 0));
    f.progress.trelks[1].hero->combinedStats->isInvisible = true;
    for (int32_t chain : {1, 2, 3}) f.AddHeroCollidable(chain);
    f.Armed(f.AddTower(901, 1, LongPosition(0, 0)));
    bool met = false;
    for (common::NGQuadTreeItem* item : f.heroes.FindCollisions(area)) {
      // Hero ids are ten times the chain id, so 30 is the hero of chain 3, the only one the tower
      // may strike.
      met = met || static_cast<HeroNGCollidable*>(item)->heroTO->heroId == 30;
    }
    f.AutoAttacks();
    EXPECT_EQ(f.Targets(), met ? std::vector<int32_t>{30} : std::vector<int32_t>{}) << "x " << x;
    EXPECT_EQ(f.progress.towers[0].numAvailableBullets, met ? 2 : 3) << "x " << x;
  }
}

TEST(AutoAttackTest, TowersHitEnemyTowersToo) {
  AttackFixture f;
  f.Armed(f.AddTower(901, 1, LongPosition(0, 0)));
  // With no bullets it cannot shoot back, which leaves 901 as the only attacker.
  f.Armed(f.AddTower(902, 2, LongPosition(1500, 0)), 0);
  // Targets are searched in the heroes world, so the tower has to be put there as well as in the
  // progress.
  f.heroes.Add<TowerNGCollidable>(902, LongPosition(1500, 0), 500);
  f.AutoAttacks();
  EXPECT_EQ(f.Attackers(), std::vector<int32_t>{901});
  EXPECT_EQ(f.Targets(), std::vector<int32_t>{902});
}

TEST(AutoAttackTest, WithoutAnAutoAttackSpellNothingIsSpent) {
  AttackFixture f;
  // Changed on the template, so it holds for every tower made from it. The enemies are in range,
  // which leaves the missing spell as the only reason not to fire.
  f.Tower()->autoAttackSpellId.reset();
  f.Heroes({2, 4}, LongPosition(1000, 0));
  f.Armed(f.AddTower(901, 1, LongPosition(0, 0)));
  f.AutoAttacks();
  EXPECT_TRUE(f.Attackers().empty());
  EXPECT_TRUE(f.caster.calls.empty());
  EXPECT_EQ(f.progress.towers[0].numAvailableBullets, 3);
}

// Keeps the text of error lines and drops other levels, so unrelated logging cannot upset an exact
// comparison.
class ErrorLines final : public common::LineLogger {
 public:
  std::vector<std::string> lines;

 protected:
  void WriteLine(common::LogLevel level, const std::string_view*, std::string_view text) override {
    if (level == common::LogLevel::Error) lines.emplace_back(text);
  }
};

// Two towers and a base of the one template, ten ticks of attempts.
TEST(AutoAttackTest, AMissingAutoAttackSpellIsLoggedOnceABattle) {
  AttackFixture f;
  f.Tower()->autoAttackSpellId.reset();
  f.Heroes({2, 4}, LongPosition(1000, 0));
  f.Armed(f.AddTower(901, 1, LongPosition(0, 0)));
  f.Armed(f.AddTower(902, 1, LongPosition(0, 400)));
  f.Armed(f.AddBase(900, 3, LongPosition(0, 500)));
  auto sink = std::make_shared<ErrorLines>();
  // Installed after the set-up, so only lines from the passes are collected. Three attackers over
  // ten ticks make 30 attempts for the one line expected.
  common::MWLogger::Init(common::LoggerList{sink});
  for (int32_t tick = 100; tick < 110; ++tick) {
    f.progress.tickNum = tick;
    f.AutoAttacks();
  }
  // The logger is global, so it is reset before the checks and does not carry this sink into other
  // tests.
  common::MWLogger::ResetForTesting();
  // The whole text is compared, including the two spaces before the template's name.
  EXPECT_EQ(sink->lines,
            std::vector<std::string>{"missing auto attack spell id from hero  tower"});
  EXPECT_TRUE(f.Attackers().empty());
  EXPECT_EQ(f.progress.towers[1].numAvailableBullets, 3);
}

TEST(HealAllAttackTest, HealsUpToTheBaseHealthAndAlwaysSpendsABullet) {
  struct Case {
    int32_t hp;
    int32_t hpAfter;
    bool healEvent;
  };
  // With 30 attack power, 50 becomes 80 and 90 stops at the base health of 100. At 100 nothing is
  // healed and no event is sent, and 120 is not pulled down to 100.
  const Case cases[] = {{50, 80, true}, {90, 100, true}, {100, 100, false}, {120, 120, false}};
  for (const Case& c : cases) {
    AttackFixture f;
    model::TrelkTO& chain = f.AddChain(1, 1, LongPosition(0, 0));
    HeroTO& hero = f.Armed(*chain.hero);
    hero.stats = Stats(1000, 100, 30);
    hero.combinedStats = Stats(0, 500, 0);  // the bonus health is not counted
    hero.hp = c.hp;
    AttackHealAllApproach heal;
    // The result is false even when health was restored; the heal shows in hp and in the event.
    EXPECT_FALSE(heal.ApplyAttack(hero, f.Context(), nullptr, &chain, nullptr));
    EXPECT_EQ(hero.hp, c.hpAfter) << c.hp;
    EXPECT_EQ(hero.numAvailableBullets, 2);
    EXPECT_EQ(chain.nextAttackAvailableTick, 136);
    ASSERT_EQ(f.events.CountOf<HeroHealEvent>(), c.healEvent ? 1u : 0u) << c.hp;
    if (c.healEvent) {
      // The event carries the full attack power: 90 rising to 100 still reports 30, not the 10
      // gained.
      EXPECT_EQ(f.events.As<HeroHealEvent>(0)->healthPoints, 30);
    }
  }
}

TEST(HealAllAttackTest, ATowerWithoutAChainPassesOverEverything) {
  AttackFixture f;
  f.Tower()->attackType = AttackType::HEAL_ALL;
  f.Heroes({2}, LongPosition(1000, 0));
  HeroTO& tower = f.Armed(f.AddTower(901, 1, LongPosition(0, 0)));
  // Hurt on purpose, so a heal that did happen would show in its hp.
  tower.hp = 10;
  f.AutoAttacks();
  EXPECT_EQ(f.progress.towers[0].numAvailableBullets, 3);
  EXPECT_EQ(f.progress.towers[0].hp, 10);
  EXPECT_EQ(f.events.CountOf<HeroHealEvent>(), 0u);
}

// The attack button of player 1's hero 10 at the origin, template range 1000.
TEST(AttackCommandTest, StrikesTheAimOrTheNearestEnemy) {
  struct Case {
    const char* name;
    std::optional<LongPosition> aim;
    LongPosition enemyChainAt;
    bool towerNearby;
    int32_t target;
  };
  // 2500 is outside one range of 1000 but inside three, and 9000 is outside both. In the second
  // case the tower at distance 800 is closer, yet the chain is chosen, so chains come before
  // towers. An aimed attack takes no target hero, even with enemies near.
  const Case cases[] = {
      {"aimed", LongPosition(0, 5000), LongPosition(2500, 0), true, 0},
      {"enemy chain within three ranges", std::nullopt, LongPosition(2500, 0), true, 20},
      {"else a tower within one range", std::nullopt, LongPosition(9000, 0), true, 901},
      {"nobody near", std::nullopt, LongPosition(9000, 0), false, 0},
  };
  for (const Case& c : cases) {
    AttackFixture f;
    f.AddChain(1, 1, LongPosition(0, 0));
    f.AddChain(2, 2, c.enemyChainAt);
    // Player 1's hero needs bullets of its own, as the command spends one.
    for (model::TrelkTO& t : f.progress.trelks) f.Armed(*t.hero);
    f.AddHeroCollidable(1);
    f.AddHeroCollidable(2);
    if (c.towerNearby) {
      f.Armed(f.AddTower(901, 2, LongPosition(0, -800)));
      f.heroes.Add<TowerNGCollidable>(901, LongPosition(0, -800), 500);
    }
    model::events::ApplyAttackEvent e;
    e.tickNum = 100;
    e.eventKey = model::events::EventKey(1, 1);
    e.heroId = 10;
    if (c.aim) e.aimPosition = *c.aim;
    e.ApplyEvent(f.Context());
    EXPECT_EQ(f.Attackers(), std::vector<int32_t>{10}) << c.name;
    // A cast is made in every case: with nobody near, the spell goes out without a target and the
    // bullet is still spent.
    ASSERT_EQ(f.caster.spells.size(), 1u) << c.name;
    const testing::RecordingSpell& spell = f.caster.spells[0];
    EXPECT_EQ(spell.targetHeroId.get(), c.target) << c.name;
    if (c.aim) {
      EXPECT_EQ(spell.aimPosition.get(), c.aim);
      // Derived from the aim: (0, 5000) lies straight up the y axis from the hero at the origin.
      EXPECT_EQ(spell.aimDirection.get(), Direction::N);
    }
    // The chain's next attack is set 36 ticks after the command's tick of 100, whether or not
    // anything was hit.
    EXPECT_EQ(f.progress.trelks[0].nextAttackAvailableTick, 136) << c.name;
    EXPECT_EQ(f.progress.trelks[0].hero->numAvailableBullets, 2) << c.name;
    EXPECT_EQ(f.events.CountOf<HideSpellCastAreaEvent>(), 1u) << c.name;
  }
}

}  // namespace
}  // namespace trelk::simulation
