// The melee swing, the gatling shot and the dizzy shot.
#include "spells/swing_and_shot_spells.h"

#include <gtest/gtest.h>

#include "gameconfig/hero_templates.h"
#include "model/hero.h"
#include "simulation/collision_world.h"
#include "simulation/scheduled_actions.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::AttackAngle;
using gameconfig::spells::DizzyShotSpellStats;
using gameconfig::spells::DizzyShotSpellTemplate;
using gameconfig::spells::GatlingShotSpellStats;
using gameconfig::spells::GatlingShotSpellTemplate;
using gameconfig::spells::MeleeSwingProjectilesSpellTemplate;
using model::spells::GatlingShotSpellTO;
using model::spells::MeleeSwingProjectilesSpellTO;

// Ticks and directions of every projectile fired from the first active tick on.
struct Shots {
  // The two lists run in parallel: entry i of both belongs to the same projectile. Two projectiles
  // fired in one tick enter that tick twice.
  std::vector<int32_t> ticks;
  std::vector<int32_t> angles;
};
// Finds new projectiles by position: those past the size taken before the tick were fired in it.
// This needs the list only to grow, which holds while just the spells are ticked. The tick number
// is read before TickSpells moves it on.
Shots RunFor(SpellBattle& b, int32_t ticks) {
  Shots s;
  for (int32_t i = 0; i < ticks; ++i) {
    const size_t before = b.progress.projectiles.size();
    const int32_t tick = b.progress.tickNum;
    b.TickSpells();
    for (size_t p = before; p < b.progress.projectiles.size(); ++p) {
      s.ticks.push_back(tick);
      s.angles.push_back(AngleOf(*b.progress.projectiles[p].direction));
    }
  }
  return s;
}

// ---------------------------------------------------------------- melee swing
MeleeSwingProjectilesSpellTemplate Swing(int32_t duration, int32_t gap, bool clockwise) {
  MeleeSwingProjectilesSpellTemplate t;
  t.durationTicks = duration;
  t.projectileTemplateId = "arrow";
  // The arc is centred on the aim of a front swing: aimed north, at 90 degrees, it runs from 45 to
  // 135.
  t.swingAngle = 90;
  t.projectileAngleGap = gap;
  t.clockwise = clockwise;
  return t;
}

// An arc of 90 degrees in gaps of 30 has three steps and so four shots, both ends included. Spread
// over 9 ticks that is a shot every 3 ticks, at 10, 13, 16 and 19. With 8 ticks the shots keep
// that spacing, and the fourth would fall after the last active tick, 18. No gap, or a gap wider
// than the arc, leaves the single shot at the starting end: 45 counter-clockwise, 135 clockwise.
TEST(MeleeSwing, AFrontSwingSweepsTheArcOverTheDuration) {
  struct Case {
    const char* name;
    MeleeSwingProjectilesSpellTemplate spell;
    std::vector<int32_t> ticks;
    std::vector<int32_t> angles;
  };
  for (const Case& c : {
           Case{"counter-clockwise", Swing(9, 30, false), {10, 13, 16, 19}, {45, 75, 105, 135}},
           Case{"clockwise", Swing(9, 30, true), {10, 13, 16, 19}, {135, 105, 75, 45}},
           Case{"one tick short", Swing(8, 30, false), {10, 13, 16}, {45, 75, 105}},
           Case{"no gap", Swing(9, 0, false), {10}, {45}},
           Case{"gap wider than the arc", Swing(9, 120, true), {10}, {135}},
       }) {
    SpellBattle b;
    b.Config().heroes.Find("bunny")->attackAngle = AttackAngle::FRONT_180;
    b.AddSpell("swing", c.spell);
    model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0), Direction::E);
    b.progress.tickNum = 10;
    // The aim must be set between the cast and the first tick. It points north while the chain
    // faces east, so the expected angles show that the aim, not the facing, places the arc.
    b.Cast("swing", b.HeroOf(chain))->InitAimDirection(Direction::N);
    // Twelve ticks, 10 to 21, run past the end of the longest swing, so a surplus shot would be
    // seen.
    const Shots s = RunFor(b, 12);
    EXPECT_EQ(s.ticks, c.ticks) << c.name;
    EXPECT_EQ(s.angles, c.angles) << c.name;
    EXPECT_TRUE(b.EventsOf<simulation::HeroCastSpellEvent>().empty()) << c.name;
  }
}

// Aimed east, each shot has a twin mirrored across the east-west axis: 45 goes with 315, and 135
// with 225. 45 and 135 are the two ends of the arc around north, so turning the caster from north
// to south makes the swing start from the other end.
TEST(MeleeSwing, ASidesSwingMirrorsAcrossTheAimAndTheFacingTurnsItsSense) {
  struct Case {
    Direction facing;
    std::vector<int32_t> firstPair;
  };
  for (const Case& c : {Case{Direction::N, {45, 315}}, Case{Direction::S, {135, 225}}}) {
    SpellBattle b;
    b.Config().heroes.Find("bunny")->attackAngle = AttackAngle::SIDES;
    b.AddSpell("swing", Swing(9, 30, false));
    model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0), c.facing);
    b.Cast("swing", b.HeroOf(chain))->InitAimDirection(Direction::E);
    // One tick is enough, as the first pair already tells the starting end and the mirroring.
    const Shots s = RunFor(b, 1);
    EXPECT_EQ(s.angles, c.firstPair) << "facing " << static_cast<int>(c.facing);
    const auto shown = b.EventsOf<simulation::ShootProjectileEvent>();
    ASSERT_EQ(shown.size(), 2u);
    // The mirrored projectile comes second and is the one shown flipped.
    EXPECT_FALSE(shown[0]->flip);
    EXPECT_TRUE(shown[1]->flip);
  }
}

// The first cast is aimed west and ends, leaving a used record in the pool. The second cast is not
// aimed, so whatever the first left in the record would show up in the comparison with a new one.
TEST(MeleeSwing, AReusedRecordSwingsAroundEastLikeANewOne) {
  SpellBattle b;
  b.Config().heroes.Find("bunny")->attackAngle = AttackAngle::FRONT_180;
  b.AddSpell("swing", Swing(1, 30, false));
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0), Direction::S);
  b.Cast("swing", b.HeroOf(chain))->InitAimDirection(Direction::W);
  RunFor(b, 3);
  // Without a pooled record the second cast would get a new one, and the test would prove nothing.
  ASSERT_EQ(b.factory.spellRepository->PooledCount("swing"), 1u);
  model::spells::SpellTO* reused = b.Cast("swing", b.HeroOf(chain));
  MeleeSwingProjectilesSpellTO fresh;
  fresh.templateId = reused->templateId;
  // Assigning through the base reference copies just the fields of SpellTO. The swing's own fields
  // keep a new record's defaults, so a difference found below lies in those.
  static_cast<model::spells::SpellTO&>(fresh) = *reused;  // the common fields
  EXPECT_EQ(*dynamic_cast<MeleeSwingProjectilesSpellTO*>(reused), fresh)
      << protobuf::ToText(*dynamic_cast<MeleeSwingProjectilesSpellTO*>(reused));
}

// ---------------------------------------------------------------- gatling shot
GatlingShotSpellTemplate Gatling(std::vector<int32_t> sines, std::vector<int32_t> cosines) {
  GatlingShotSpellTemplate t;
  // Nine ticks at an interval of 3 give four shots, because the tick at the full duration, 10 + 9
  // = 19, still fires.
  t.durationTicks = 9;
  t.projectileId = "arrow";
  t.attackIntervalTicks = 3;
  t.magicSinAngles = std::move(sines);
  t.magicCosAngles = std::move(cosines);
  return t;
}

// A battle with one caster and the spell "gun", whose level 1 stats must be there for the shots to
// carry damage 12.
struct GatlingBattle : SpellBattle {
  explicit GatlingBattle(GatlingShotSpellTemplate spell) {
    AddSpell("gun", std::move(spell));
    GatlingShotSpellStats s;
    s.damage = 12;
    AddStats("gun", 1, s);
    trelkId = AddChain(1, LongPosition(0, 0), Direction::E).trelkId;
  }
  model::spells::SpellTO* CastAt(const LongPosition& aim) {
    // The tick is set before the cast, so the first shot falls on tick 10 as the cases expect.
    progress.tickNum = 10;
    return Cast("gun", *progress.GetTrelk(trelkId)->hero, &aim);
  }
  int32_t trelkId;
};

// The aim (0, 5000) lies at 90 degrees. The three pairs turn it by 0, +15 and -15 degrees, which
// gives 90, 105 and 75, and the fourth shot starts the cycle again at 90. An index outside the
// cycle, such as 7 or -2 for three pairs, starts at the first pair. An empty cycle, or an index
// with a sine but no cosine, fires nothing and doesn't throw.
TEST(GatlingShot, ShotsFollowTheRotationCycleAtTheInterval) {
  struct Case {
    const char* name;
    GatlingShotSpellTemplate spell;
    int32_t storedIndex;
    std::vector<int32_t> ticks;
    std::vector<int32_t> angles;
  };
  const auto cycle = Gatling({0, 259, -259}, {1000, 966, 966});
  for (const Case& c : {
           Case{"cycle of three", cycle, 0, {10, 13, 16, 19}, {90, 105, 75, 90}},
           Case{"cycle of one", Gatling({0}, {1000}), 0, {10, 13, 16, 19}, {90, 90, 90, 90}},
           Case{"stored index past the cycle", cycle, 7, {10, 13, 16, 19}, {90, 105, 75, 90}},
           Case{"negative stored index", cycle, -2, {10, 13, 16, 19}, {90, 105, 75, 90}},
           Case{"no cycle", Gatling({}, {}), 0, {}, {}},
           Case{"cosines short of the sines", Gatling({0, 259}, {1000}), 1, {}, {}},
       }) {
    GatlingBattle b(c.spell);
    b.CastAt(LongPosition(0, 5000));
    // The index is overwritten after the cast and before the first tick, so the first shot already
    // has to cope with it.
    b.progress.activeSpells[0].As<GatlingShotSpellTO>()->lastShotIndex = c.storedIndex;
    Shots s;
    EXPECT_NO_THROW(s = RunFor(b, 12)) << c.name;
    EXPECT_EQ(s.ticks, c.ticks) << c.name;
    EXPECT_EQ(s.angles, c.angles) << c.name;
    for (const model::ProjectileTO& p : b.progress.projectiles) EXPECT_EQ(p.damage, 12) << c.name;
  }
}

// The first tick picks the target and stores where it stood. The enemy then moves from north to
// east, but later shots still go to 90 degrees, not 0, because they use the stored position.
TEST(GatlingShot, AnUnaimedCastLocksOnToTheClosestEnemyWhereItStood) {
  SpellBattle b;
  GatlingShotSpellTemplate t = Gatling({0}, {1000});
  t.affectAreaWidth = 6000;
  b.AddSpell("gun", t);
  GatlingShotSpellStats s;
  s.damage = 1;
  b.AddStats("gun", 1, s);
  const int32_t casterChain = b.AddChain(1, LongPosition(0, 0), Direction::E).trelkId;
  const int32_t enemyChain = b.AddChain(2, LongPosition(0, 4000), Direction::W).trelkId;
  b.Cast("gun", *b.progress.GetTrelk(casterChain)->hero);
  RunFor(b, 1);
  b.progress.GetTrelk(enemyChain)->hero->position = LongPosition(4000, 0);  // it moves away
  // The first shot is over, and with an interval of 3 the next six ticks hold two more.
  const Shots later = RunFor(b, 6);
  EXPECT_EQ(later.angles, (std::vector<int32_t>{90, 90}));
  EXPECT_EQ(*b.progress.activeSpells[0].As<GatlingShotSpellTO>()->aimPosition,
            LongPosition(0, 4000));
}

// The line shows 100 / 10 = 10. It needs no level stats, since duration and interval both come
// from the template.
TEST(GatlingShot, TheShotsLineCountsTheTemplateDurationOverTheInterval) {
  SpellBattle b;
  KeyLocalisation loc;
  GatlingShotSpellTemplate t = Gatling({0}, {1000});
  t.durationTicks = 100;
  t.attackIntervalTicks = 10;
  b.AddSpell("gun", t);
  const auto lines = b.Config().GetSpellTemplate("gun")->GetStats(b.Config(), loc, 1);
  ASSERT_EQ(lines.size(), 2u);  // no stats: no damage line
  EXPECT_EQ(lines[1].name, "[NumShots_SpellStat]");
  EXPECT_EQ(lines[1].valueString, "10");
}

// ---------------------------------------------------------------- dizzy shot
struct DizzyBattle : SpellBattle {
  DizzyBattle() {
    DizzyShotSpellTemplate t;
    t.durationTicks = 5;
    t.projectileId = "dart";
    t.affectAreaWidth = 6000;
    AddSpell("dizzy", t);
    DizzyShotSpellStats s;
    s.damage = 30;
    s.ticksDizzy = 40;
    AddStats("dizzy", 1, s);
    // The speed of 100 is what the flight time in the freezing test divides the distance by, so
    // the two must change together.
    AddProjectile("dart", 100);
  }
};

// What a scheduled action at some tick does.
template <class A>
std::vector<std::pair<int32_t, const A*>> Scheduled(const model::BattleOngoingTO& progress) {
  // Flattens the scheduled actions into pairs of starting tick and action, leaving out those of
  // other types. The pointers lead into the given battle state, so they must be used before its
  // actions change.
  std::vector<std::pair<int32_t, const A*>> out;
  for (const auto& at : progress.scheduledActions) {
    for (const auto& action : at.second.actions) {
      if (const A* a = action.template As<A>()) out.emplace_back(at.second.startingTickNum, a);
    }
  }
  return out;
}

// The search goes through the colliders, freezing towers until it meets the first enemy chain,
// which takes the hit and ends it. The caster's own hero is passed over, but its own tower is not:
// the second case freezes 901. What comes after the first enemy, such as tower 901 in the first
// case, stays untouched.
TEST(DizzyShot, TowersBeforeTheFirstEnemyChainAreFrozenAndOnlyThatChainIsHit) {
  // What the search meets, in the order it meets it.
  enum Item { OwnHero, OwnTower, EnemyTower, Enemy1, Enemy2 };
  struct Case {
    const char* name;
    std::vector<Item> order;
    std::vector<int32_t> frozenTowers;
    int32_t hitChainIndex;  // into the chains: 1 or 2
  };
  for (const Case& c : {
           Case{"tower, enemy, tower", {EnemyTower, Enemy1, OwnTower}, {900}, 1},
           Case{"own first", {OwnHero, OwnTower, Enemy2, Enemy1, EnemyTower}, {901}, 2},
       }) {
    DizzyBattle b;
    b.AddPlayer(3, 2, {"archer"});
    b.AddChain(1, LongPosition(0, 0), Direction::E);
    b.AddChain(2, LongPosition(2000, 0), Direction::W);
    b.AddChain(3, LongPosition(0, 3000), Direction::W);
    // Adds the tower to the battle's state alone. Its collider follows in the loop below, at the
    // place the case gives it.
    auto tower = [&](int32_t id, int32_t player, LongPosition at) {
      model::HeroTO t;
      t.heroId = id;
      t.mappedPlayerId = player;
      t.templateId = "tower";
      t.hp = 100;
      t.position = at;
      b.progress.towers.push_back(std::move(t));
    };
    tower(900, 2, LongPosition(1000, 0));
    tower(901, 1, LongPosition(-1000, 0));
    // The order in which colliders are added is what the cases vary, so each is added here one by
    // one. The indices 0, 1 and 2 rely on the chains having been added above for players 1, 2 and
    // 3 in turn.
    for (Item item : c.order) {
      switch (item) {
        case OwnHero:
          b.heroes->Add<simulation::HeroNGCollidable>(*b.progress.trelks[0].hero, 400);
          break;
        case Enemy1:
          b.heroes->Add<simulation::HeroNGCollidable>(*b.progress.trelks[1].hero, 400);
          break;
        case Enemy2:
          b.heroes->Add<simulation::HeroNGCollidable>(*b.progress.trelks[2].hero, 400);
          break;
        case EnemyTower:
          b.heroes->Add<simulation::TowerNGCollidable>(900, LongPosition(1000, 0), 500);
          break;
        case OwnTower:
          b.heroes->Add<simulation::TowerNGCollidable>(901, LongPosition(-1000, 0), 500);
          break;
      }
    }
    b.progress.tickNum = 20;
    b.Cast("dizzy", *b.progress.trelks[0].hero);
    RunFor(b, 7);

    // Both towers lie the same (approximate) distance from the caster.
    const int32_t flight = static_cast<int32_t>(
        LongPosition::Distance(LongPosition(1000, 0), LongPosition(0, 0)) / 100);
    std::vector<int32_t> frozen;
    for (const auto& [tick, f] : Scheduled<model::action::FreezeTowerActionTO>(b.progress)) {
      frozen.push_back(f->towerId);
      // The tower freezes when the dart arrives, not when it is fired, and the 40 dizzy ticks
      // count from that arrival. The flight is computed with the same approximate distance rather
      // than written as a number.
      EXPECT_EQ(tick, 20 + flight) << c.name;
      EXPECT_EQ(f->unfreezeTick, 20 + flight + 40) << c.name;
    }
    EXPECT_EQ(frozen, c.frozenTowers) << c.name;
    const auto hits = Scheduled<model::action::ScheduledProjectileTrelkDamageTO>(b.progress);
    // Two enemy chains are in the world in the second case, and still exactly one hit is
    // scheduled.
    ASSERT_EQ(hits.size(), 1u) << c.name;
    const model::TrelkTO& target = b.progress.trelks[static_cast<size_t>(c.hitChainIndex)];
    EXPECT_EQ(hits[0].second->targetTrelkId, target.trelkId) << c.name;
    EXPECT_EQ(hits[0].second->damage, 30) << c.name;
    EXPECT_EQ(hits[0].second->dizzyTicks, 40) << c.name;
    EXPECT_EQ(hits[0].second->fromMappedPlayerId, 1) << c.name;
    // The base cast event, and one for each tower and chain hit.
    EXPECT_EQ(b.EventsOf<simulation::HeroCastSpellEvent>().size(), 1 + frozen.size() + 1) << c.name;
  }
}

// The stats' 299 ticks count as 300 at 16 ms, which is 4.8 s. The template's 5 ticks would come to
// about 0.1 s, so the text shows which duration was used. Level 2 has no stats and gets the fixed
// text instead.
TEST(DizzyShot, TheDescriptionShowsTheSpellsOwnDuration) {
  DizzyBattle b;
  KeyLocalisation loc;
  loc.texts["dizzy_SpellDesc"] = "{0} damage, {1} s";
  DizzyShotSpellStats s;
  s.damage = 30;
  s.durationTicks = 299;
  // Takes the place of the level 1 stats from the constructor, as both have the id "dizzy-1".
  b.AddStats("dizzy", 1, s);
  const auto* spell = b.Config().GetSpellTemplate("dizzy");
  EXPECT_EQ(spell->GetDescription(b.Config(), loc, 1), "30 damage, 4.8 s");
  EXPECT_EQ(spell->GetDescription(b.Config(), loc, 2), "No stats for dizzy shot spell");
}

}  // namespace
}  // namespace trelk::spells::testing
