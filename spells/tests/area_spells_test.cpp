// The lightning, the slow-down area and the poison cloud: who is struck,
// slowed or poisoned, when, for how much, and what the views are told.
#include "spells/area_spells.h"

#include <gtest/gtest.h>

#include "foundation/protobuf/message.h"
#include "items/periodic_effects.h"
#include "model/hero.h"
#include "simulation/collision_world.h"
#include "simulation/spell_frame.h"
#include "simulation/trelk_service.h"
#include "spells/tests/field_numbers.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::spells::AreaSlowDownSpellStats;
using gameconfig::spells::AreaSlowDownSpellTemplate;
using gameconfig::spells::LightningSpellStats;
using gameconfig::spells::LightningSpellTemplate;
using gameconfig::spells::PoisonCloudSpellStats;
using gameconfig::spells::PoisonCloudSpellTemplate;
using model::effects::DotDamageEffect;
using model::spells::AreaSlowDownSpellTO;
using model::spells::LightningSpellTO;
using model::spells::PoisonCloudSpellTO;

std::vector<std::string> Lines(const std::vector<SpellViewStat>& stats) {
  std::vector<std::string> out;
  for (const SpellViewStat& s : stats) {
    out.push_back(s.name + "=" + s.valueString + "/" + s.upgradeValue.value_or("none"));
  }
  return out;
}

// ---------------------------------------------------------------- lightning
// Reach 2000 (half of the 4000 side), a strike every 3 ticks for 10 ticks.
struct LightningBattle : SpellBattle {
  explicit LightningBattle(int32_t interval = 3) {
    LightningSpellTemplate t;
    t.durationTicks = 10;
    t.attackIntervalTicks = interval;
    t.affectAreaWidth = 4000;
    t.affectAreaHeight = 1000;
    t.castAreaWidth = 600;
    t.spellVFX = "bolt";
    t.spellVFXDurationMS = 250;
    t.spellAreaViewAsset = "ring";
    AddSpell("bolt", t);
    LightningSpellStats s;
    s.damage = 3;
    s.secondaryDamage = 1;
    AddStats("bolt", 1, s);
    progress.tickNum = 100;
  }
  std::vector<int32_t> StrikeTicks(int32_t ticks) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < ticks; ++i) {
      const size_t before = EventsOf<simulation::PlayLightningEvent>().size();
      const int32_t tick = progress.tickNum;
      TickSpells();
      if (EventsOf<simulation::PlayLightningEvent>().size() > before) out.push_back(tick);
    }
    return out;
  }
};

TEST(Lightning, StrikesTheTargetOnTheFirstTickAndEveryIntervalWhileItLasts) {
  struct Case {
    int32_t interval;
    std::vector<int32_t> strikes;
  };
  for (const Case& c : {Case{3, {100, 103, 106, 109}}, Case{0, {100}}}) {
    LightningBattle b(c.interval);
    b.AddChain(1, LongPosition(0, 0));
    b.AddChain(2, LongPosition(1500, 0));
    const int32_t casterHero = b.progress.trelks[0].hero->heroId;
    const int32_t targetHero = b.progress.trelks[1].hero->heroId;
    b.Cast("bolt", b.HeroOf(b.progress.trelks[0]));
    EXPECT_EQ(b.StrikeTicks(12), c.strikes) << "interval " << c.interval;

    const auto bolts = b.EventsOf<simulation::PlayLightningEvent>();
    EXPECT_EQ(bolts[0]->fromHeroId, casterHero);
    EXPECT_EQ(bolts[0]->toHeroId, targetHero);
    EXPECT_EQ(bolts[0]->durationMs, 250);
    // A chain's leader as the target: no secondary strike.
    const auto damage = b.EventsOf<simulation::DamageHeroesEvent>();
    ASSERT_EQ(damage.size(), c.strikes.size());
    EXPECT_TRUE(damage[0]->isPowerfulDamage);
    const auto views = b.EventsOf<simulation::AddSpellViewToHero>();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->viewName, "ring");
    EXPECT_EQ(views[0]->heroId, casterHero);
    EXPECT_EQ(views[0]->mappedPlayerId, 1);
    EXPECT_EQ(views[0]->width, 4);
    EXPECT_EQ(views[0]->height, 1);
    ASSERT_EQ(b.EventsOf<simulation::RemoveSpellViewFromHero>().size(), 1u);
    EXPECT_TRUE(b.progress.activeSpells.empty());
  }
}

TEST(Lightning, ATargetAtHalfTheLargerSideOrNoneEndsTheSpellOnTheNextTick) {
  struct Case {
    const char* name;
    int64_t targetX;
    bool strikes;
  };
  // The approximate length: 2033 east measures 1999, 2034 measures 2000.
  for (const Case& c : {Case{"inside", 2033, true}, Case{"at the edge", 2034, false},
                        Case{"none in reach", 2100, false}}) {
    LightningBattle b;
    b.AddChain(1, LongPosition(0, 0));
    b.AddChain(2, LongPosition(c.targetX, 0));
    ASSERT_EQ(LongPosition::Distance(LongPosition(2034, 0), LongPosition(0, 0)), 2000);
    const LongPosition aim(c.targetX, 0);
    // Aimed at the target: the cast area finds it even where the strike cannot reach.
    b.Cast("bolt", b.HeroOf(b.progress.trelks[0]), &aim);
    b.TickSpells();
    EXPECT_EQ(b.EventsOf<simulation::PlayLightningEvent>().size(), c.strikes ? 1u : 0u) << c.name;
    EXPECT_EQ(b.EventsOf<simulation::AddSpellViewToHero>().size(), 1u) << c.name;
    b.TickSpells();
    EXPECT_EQ(b.progress.activeSpells.empty(), !c.strikes) << c.name;
    EXPECT_EQ(b.EventsOf<simulation::RemoveSpellViewFromHero>().size(), c.strikes ? 0u : 1u)
        << c.name;
  }
}

TEST(Lightning, AGivenTargetIsStruckWithoutASearchAndIsNeverReplaced) {
  LightningBattle b;
  b.AddChain(1, LongPosition(0, 0));
  b.AddChain(2, LongPosition(300, 0));   // closer
  b.AddChain(2, LongPosition(1800, 0));  // given
  const int32_t given = b.progress.trelks[2].hero->heroId;
  model::spells::SpellTO* spell = b.Cast("bolt", b.HeroOf(b.progress.trelks[0]));
  spell->InitTargetHero(b.HeroOf(b.progress.trelks[2]));
  b.TickSpells();
  ASSERT_EQ(b.EventsOf<simulation::PlayLightningEvent>().size(), 1u);
  EXPECT_EQ(b.EventsOf<simulation::PlayLightningEvent>()[0]->toHeroId, given);
  // The target runs out of reach: the closer enemy does not take its place.
  b.progress.trelks[2].hero->position = LongPosition(5000, 0);
  for (int i = 0; i < 4; ++i) b.TickSpells();  // lost at the next strike tick, 103
  EXPECT_EQ(b.EventsOf<simulation::PlayLightningEvent>().size(), 1u);
  EXPECT_TRUE(b.progress.activeSpells.empty());
}

TEST(Lightning, AStrikeBreaksTheDestructibleObstaclesOnTheLineToTheTarget) {
  LightningBattle b;
  b.AddChain(1, LongPosition(0, 0));
  b.AddChain(2, LongPosition(1800, 0));
  struct Obstacle {
    int32_t id;
    const char* templateId;
    bool destroyable;
    LongPosition at;
  };
  const std::vector<Obstacle> obstacles = {{5, "crate", true, LongPosition(900, 0)},
                                           {6, "crate", true, LongPosition(900, 3000)},
                                           {7, "rock", false, LongPosition(500, 0)}};
  for (const Obstacle& o : obstacles) {
    model::ObstacleTO& placed = b.progress.destructableObstacles.emplace_back();
    placed.id = o.id;
    placed.templateId = o.templateId;
    placed.isDestroyable = o.destroyable;
    placed.position = o.at;
    b.attackBlocking->Add<simulation::DestructibleObstacleNGCollidable>(
        o.id, o.at, simulation::DestructibleObstacleNGCollidable::kRadius);
  }
  b.Cast("bolt", b.HeroOf(b.progress.trelks[0]));
  b.TickSpells();
  ASSERT_EQ(b.EventsOf<simulation::PlayLightningEvent>().size(), 1u);
  std::vector<bool> destroyed;
  for (const model::ObstacleTO& o : b.progress.destructableObstacles) {
    destroyed.push_back(o.isDestroyed);
  }
  EXPECT_EQ(destroyed, (std::vector<bool>{true, false, false}));
  const auto gone = b.EventsOf<simulation::DestroyObstacleEvent>();
  ASSERT_EQ(gone.size(), 1u);
}

TEST(Lightning, ACasterThatIsGoneEndsTheSpell) {
  LightningBattle b;
  b.AddChain(1, LongPosition(0, 0));
  b.AddChain(2, LongPosition(500, 0));
  b.Cast("bolt", b.HeroOf(b.progress.trelks[0]));
  b.progress.trelks[0].hero.reset();
  b.TickSpells();
  ASSERT_EQ(b.progress.activeSpells.size(), 1u);
  EXPECT_EQ(b.progress.activeSpells[0]->remainingTicks, -1);
  EXPECT_TRUE(b.EventsOf<simulation::PlayLightningEvent>().empty());
  b.TickSpells();
  EXPECT_TRUE(b.progress.activeSpells.empty());
}

// ---------------------------------------------------------------- slow-down area
// R = 1000 (half of the smaller side); penalties of 3 ticks.
struct SlowBattle : SpellBattle {
  SlowBattle() {
    AddPlayer(3, 1, {"bunny"});
    AddPlayer(4, 2, {"archer"});
    AreaSlowDownSpellTemplate t;
    t.durationTicks = 20;
    t.dotIntervalTicks = 3;
    t.affectAreaWidth = 3000;
    t.affectAreaHeight = 2000;
    t.spellAreaViewAsset = "mud";
    AddSpell("mud", t);
    AreaSlowDownSpellStats s;
    s.slowdownPercentage = 33;
    AddStats("mud", 1, s);
    progress.tickNum = 100;
  }
  model::TrelkTO& Chain(int32_t player, LongPosition at, int32_t speed) {
    model::TrelkTO& t = AddChain(player, at);
    if (!t.hero->stats) t.hero->stats = model::HeroStatsTO();
    t.hero->stats->heroSpeed = speed;
    return t;
  }
  const model::effects::StatsEffects* SpeedEffects(size_t chain) {
    return progress.trelks[chain].appliedEffects.Find(model::effects::EffectType::SpeedEffect);
  }
};

TEST(AreaSlowDown, ThirtyThreePercentOfOneFiftyIsMinusFortyNineOnceUnderTheCastersId) {
  SlowBattle b;
  b.Chain(1, LongPosition(0, 0), 100);
  b.Chain(2, LongPosition(500, 0), 150);
  const int32_t casterHero = b.progress.trelks[0].hero->heroId;
  b.Cast("mud", b.HeroOf(b.progress.trelks[0]));
  for (int i = 0; i < 3; ++i) b.TickSpells();  // ticks 100..102, inside the first penalty

  const auto* effects = b.SpeedEffects(1);
  ASSERT_NE(effects, nullptr);
  ASSERT_EQ(effects->effect.size(), 1u) << "never applied twice";
  EXPECT_EQ(effects->effect[0].amount, -49);
  EXPECT_EQ(effects->effect[0].endTick, 103);
  EXPECT_EQ(effects->effect[0].uniqueId, "AreaSlowDownSpell-" + std::to_string(casterHero));

  // Once the penalty has run out and been dropped, the next tick renews it
  // from the hero's speed at that moment.
  b.progress.trelks[1].hero->stats->heroSpeed = 200;
  simulation::BattleTrelkService::TickTrelkEffects(b.progress.trelks[1], 103);
  b.TickSpells();
  effects = b.SpeedEffects(1);
  ASSERT_EQ(effects->effect.size(), 1u);
  EXPECT_EQ(effects->effect[0].amount, -66);
  EXPECT_EQ(effects->effect[0].endTick, 106);
}

TEST(AreaSlowDown, OnlyEnemyLeadersWithinHalfTheSmallerSideAreSlowed) {
  SlowBattle b;
  b.Chain(1, LongPosition(0, 0), 100);    // the caster
  b.Chain(3, LongPosition(100, 0), 100);  // an ally
  // By the approximate length 1017 measures 1000 and 1018 measures 1001.
  b.Chain(2, LongPosition(0, 1017), 100);   // an enemy exactly at R
  b.Chain(4, LongPosition(0, -1018), 100);  // an enemy just outside
  b.Chain(4, LongPosition(200, 0), 100);    // an enemy without its leader
  b.progress.trelks[4].hero.reset();
  ASSERT_EQ(LongPosition::Distance(LongPosition(0, 1017), LongPosition(0, 0)), 1000);
  ASSERT_EQ(LongPosition::Distance(LongPosition(0, -1018), LongPosition(0, 0)), 1001);
  b.Cast("mud", b.HeroOf(b.progress.trelks[0]));
  b.TickSpells();
  std::vector<bool> slowed;
  for (size_t i = 0; i < b.progress.trelks.size(); ++i) slowed.push_back(b.SpeedEffects(i));
  EXPECT_EQ(slowed, (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(b.SpeedEffects(2)->effect[0].amount, -33);
}

TEST(AreaSlowDown, TheAreaViewIsShownFirstRemovedAtTheEndAndShownAgainOnResync) {
  SlowBattle b;
  b.Chain(1, LongPosition(0, 0), 100);
  const int32_t casterHero = b.progress.trelks[0].hero->heroId;
  b.Cast("mud", b.HeroOf(b.progress.trelks[0]));
  b.TickSpells();
  b.TickSpells();
  const auto shown = b.EventsOf<simulation::AddSpellViewToHero>();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->viewName, "mud");
  EXPECT_EQ(shown[0]->width, 3);
  EXPECT_EQ(shown[0]->height, 2);

  // A record read back from the state bytes, its caster gone.
  model::BattleOngoingTO restored;
  protobuf::MessageReader::MergeFrom(restored, protobuf::MessageWriter::ToBytes(b.progress));
  const auto* record = restored.activeSpells[0].As<AreaSlowDownSpellTO>();
  ASSERT_NE(record, nullptr);
  simulation::ActionEventQueue queue;
  record->ResyncSpellView(b.factory, queue);
  ASSERT_EQ(queue.Count(), 1u);
  const auto* again = queue.As<simulation::AddSpellViewToHero>(0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->viewName, "mud");
  EXPECT_EQ(again->spellTemplateId, "mud");
  EXPECT_EQ(again->heroId, casterHero);
  EXPECT_EQ(again->mappedPlayerId, 1);
  EXPECT_EQ(again->width, 3);

  for (int i = 0; i < 20; ++i) b.TickSpells();
  const auto removed = b.EventsOf<simulation::RemoveSpellViewFromHero>();
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0]->heroId, casterHero);
  EXPECT_EQ(removed[0]->spellTemplateId, "mud");
}

TEST(AreaSlowDown, AResyncOfTheCastSpellsShowsEachListedAreaAgainInListOrder) {
  SlowBattle b;
  auto slowDown = [](int32_t heroId, int32_t playerId) {
    protobuf::Poly<model::spells::SpellTO> record(std::make_unique<AreaSlowDownSpellTO>());
    record->templateId = "mud";
    record->spellLevel = 1;
    record->spellCasterHeroId = heroId;
    record->mappedOwnerPlayerId = playerId;
    return record;
  };
  model::BattleOngoingTO progress;
  progress.activeSpells.push_back(slowDown(7, 2));
  progress.activeSpells.push_back(protobuf::Poly<model::spells::SpellTO>(
      std::make_unique<PoisonCloudSpellTO>()));  // shows nothing of its own
  progress.activeSpells.push_back(slowDown(3, 1));
  simulation::ActionEventQueue queue;
  simulation::spell_frame::ResyncCastedSpells(progress, b.factory, queue);
  ASSERT_EQ(queue.Count(), 2u);
  EXPECT_EQ(queue.As<simulation::AddSpellViewToHero>(0)->heroId, 7);
  EXPECT_EQ(queue.As<simulation::AddSpellViewToHero>(0)->mappedPlayerId, 2);
  EXPECT_EQ(queue.As<simulation::AddSpellViewToHero>(1)->heroId, 3);
}

TEST(AreaSlowDown, ResyncShowsNothingWithoutTemplateAndStatsOfTheKind) {
  SlowBattle b;
  AreaSlowDownSpellTO record;
  record.templateId = "mud";
  record.spellLevel = 2;  // no stats at that level
  simulation::ActionEventQueue queue;
  record.ResyncSpellView(b.factory, queue);
  record.templateId = "elsewhere";
  record.spellLevel = 1;
  record.ResyncSpellView(b.factory, queue);
  EXPECT_EQ(queue.Count(), 0u);
}

// ---------------------------------------------------------------- poison cloud
struct PoisonBattle : SpellBattle {
  explicit PoisonBattle(int32_t count = 5, int32_t gap = 15) {
    PoisonCloudSpellTemplate t;
    t.durationTicks = 10;
    t.projectileTemplateId = "cloud";
    t.projectileAngleGap = gap;
    t.numberOfProjectiles = count;
    t.effectVfxAsset = "green";
    t.poisonDurationTicks = 150;
    t.dotIntervalTicks = 30;
    t.affectAreaWidth = 3000;
    t.affectAreaHeight = 1000;
    AddSpell("cloud", t);
    PoisonCloudSpellStats s;
    s.dotDamageAmount = 6;
    AddStats("cloud", 1, s);
    AddProjectile("cloud").projectileType = gameconfig::ProjectileType::EFFECT;
    progress.tickNum = 100;
  }
  std::vector<int32_t> Angles() const {
    std::vector<int32_t> out;
    for (const model::ProjectileTO& p : progress.projectiles) out.push_back(AngleOf(*p.direction));
    return out;
  }
};

TEST(PoisonCloud, AFanSharesOnePoisonAndTheCasterTurnsToTheAim) {
  PoisonBattle b;
  b.AddChain(1, LongPosition(0, 0), Direction::E);
  const LongPosition aim(0, 5000);
  b.Cast("cloud", b.HeroOf(b.progress.trelks[0]), &aim);
  for (int i = 0; i < 5; ++i) b.TickSpells();  // acts on its first tick only

  EXPECT_EQ(b.Angles(), (std::vector<int32_t>{90, 75, 105, 60, 120}));
  ASSERT_EQ(b.progress.periodicEffects.size(), 1u);
  const auto& [effectId, effect] = *b.progress.periodicEffects.begin();
  const auto* poison = effect.As<DotDamageEffect>();
  ASSERT_NE(poison, nullptr);
  EXPECT_EQ(poison->remainingTicks, 150);
  EXPECT_EQ(poison->tickIntervals, 30);
  EXPECT_EQ(poison->vfxAsset, "green");
  EXPECT_EQ(poison->damage, 6);
  EXPECT_EQ(poison->damagedByMappedPlayerId, 1);
  EXPECT_TRUE(poison->heroIds.empty());
  for (const model::ProjectileTO& p : b.progress.projectiles) {
    EXPECT_EQ(p.periodicEffectId, effectId);
    EXPECT_EQ(p.damage, 0);
    EXPECT_EQ(*p.position, *p.direction);  // one step out from the caster at (0, 0)
  }
  EXPECT_EQ(b.EventsOf<simulation::ShootProjectileEvent>().size(), 5u);
  const auto facing = b.EventsOf<simulation::ChangeHero3DViewFacingEvent>();
  ASSERT_EQ(facing.size(), 1u);
  EXPECT_EQ(facing[0]->direction, Direction::N);
  EXPECT_EQ(facing[0]->noChangeInTicks, 20);
}

TEST(PoisonCloud, TheFanFollowsTheAimTheEnemyOrTheFacing) {
  struct Case {
    const char* name;
    int32_t count;
    std::optional<LongPosition> aim;
    std::optional<LongPosition> enemy;
    std::vector<int32_t> angles;
    bool turns;
  };
  const std::vector<Case> cases = {
      {"no projectiles asked", 0, LongPosition(0, 4000), std::nullopt, {90}, true},
      {"one projectile", 1, LongPosition(0, -4000), std::nullopt, {270}, true},
      {"enemy within the larger side", 1, std::nullopt, LongPosition(-2900, 0), {180}, true},
      {"enemy beyond it: the facing", 3, std::nullopt, LongPosition(-3100, 0), {0, 345, 15}, false},
  };
  for (const Case& c : cases) {
    PoisonBattle b(c.count, 15);
    b.AddChain(1, LongPosition(0, 0), Direction::E);
    if (c.enemy) b.AddChain(2, *c.enemy);
    b.Cast("cloud", b.HeroOf(b.progress.trelks[0]), c.aim ? &*c.aim : nullptr);
    b.TickSpells();
    EXPECT_EQ(b.Angles(), c.angles) << c.name;
    EXPECT_EQ(b.EventsOf<simulation::ChangeHero3DViewFacingEvent>().size(), c.turns ? 1u : 0u)
        << c.name;
    EXPECT_EQ(b.progress.activeSpells[0].As<PoisonCloudSpellTO>()->aimPosition.has_value(), c.turns)
        << c.name;
  }
}

TEST(PoisonCloud, AnAimOnTheCasterShootsStillProjectilesFromItsPosition) {
  PoisonBattle b(3, 15);
  b.AddChain(1, LongPosition(700, 700));
  const LongPosition aim(700, 700);
  b.Cast("cloud", b.HeroOf(b.progress.trelks[0]), &aim);
  b.TickSpells();
  ASSERT_EQ(b.progress.projectiles.size(), 3u);
  for (const model::ProjectileTO& p : b.progress.projectiles) {
    EXPECT_EQ(*p.direction, LongPosition(0, 0));
    EXPECT_EQ(*p.position, LongPosition(700, 700));
  }
}

TEST(PoisonCloud, UnusableConfigurationStartsNoPoisonAndShootsNothing) {
  struct Case {
    const char* name;
    int32_t count, gap;
    std::function<void(PoisonBattle&)> spoil;
  };
  const std::vector<Case> cases = {
      {"a gap off the 5-degree table", 2, 7, [](PoisonBattle&) {}},
      {"no stats at the caster's level", 3, 15,
       [](PoisonBattle& b) { b.progress.trelks[0].hero->spellLevel = 4; }},
      {"no projectile template", 3, 15,
       [](PoisonBattle& b) { b.Config().projectiles.Remove("cloud"); }},
  };
  for (const Case& c : cases) {
    PoisonBattle b(c.count, c.gap);
    b.AddChain(1, LongPosition(0, 0));
    const LongPosition aim(0, 4000);
    b.Cast("cloud", b.HeroOf(b.progress.trelks[0]), &aim);
    c.spoil(b);
    b.TickSpells();
    EXPECT_TRUE(b.progress.projectiles.empty()) << c.name;
    EXPECT_TRUE(b.progress.periodicEffects.empty()) << c.name;
    EXPECT_EQ(b.progress.nextEffectId, 0) << c.name;
  }
}

// ---------------------------------------------------------------- messages
TEST(AreaSpells, OwnFieldsAreWrittenUnderTheirNumbersOnlyWhenSet) {
  using ::protobuf::MessageWriter;
  LightningSpellTemplate bolt;
  bolt.attackIntervalTicks = 1;
  bolt.spellAreaViewAsset = "v";
  LightningSpellStats boltStats;
  boltStats.damage = 1;
  boltStats.secondaryDamage = 1;
  LightningSpellTO boltTO;
  boltTO.primaryTargetHeroId = 1;
  boltTO.nextActiveTick = 1;
  boltTO.aimPosition = LongPosition(0, 0);
  AreaSlowDownSpellTemplate mud;
  mud.dotIntervalTicks = 1;
  mud.spellAreaViewAsset = "v";
  AreaSlowDownSpellStats mudStats;
  mudStats.slowdownPercentage = 1;
  AreaSlowDownSpellTO mudTO;
  EXPECT_TRUE(MessageWriter::ToBytes(mudTO).empty());
  mudTO.nextActiveTick = 1;
  PoisonCloudSpellTemplate cloud;
  EXPECT_TRUE(MessageWriter::ToBytes(cloud).empty());
  cloud.projectileTemplateId = "p";
  cloud.projectileAngleGap = 1;
  cloud.numberOfProjectiles = 1;
  cloud.effectVfxAsset = "v";
  cloud.poisonDurationTicks = 1;
  cloud.dotIntervalTicks = 1;
  PoisonCloudSpellStats cloudStats;
  cloudStats.dotDamageAmount = 1;
  PoisonCloudSpellTO cloudTO;
  cloudTO.aimPosition = LongPosition(0, 0);

  using N = std::vector<uint32_t>;
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(bolt)), (N{101, 102}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(boltStats)), (N{100, 101}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(boltTO)), (N{101, 102, 103}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(mud)), (N{101, 102}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(mudStats)), (N{100}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(mudTO)), (N{100}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(cloud)), (N{100, 101, 102, 103, 104, 105}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(cloudStats)), (N{101}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(cloudTO)), (N{101}));
}

// ---------------------------------------------------------------- texts
TEST(AreaSpellTexts, StatLinesAndDescriptions) {
  SpellBattle b;
  KeyLocalisation loc;
  loc.texts["bolt_SpellDesc"] = "{0} then {1}";
  loc.texts["mud_SpellDesc"] = "{0}% slower";
  loc.texts["cloud_SpellDesc"] = "{0} a tick";
  LightningSpellTemplate bolt;
  bolt.cooldownTicks = 300;
  bolt.durationTicks = 99;
  b.AddSpell("bolt", bolt);
  AreaSlowDownSpellTemplate mud;
  mud.durationTicks = 99;
  b.AddSpell("mud", mud);
  PoisonCloudSpellTemplate cloud;
  cloud.cooldownTicks = 300;
  cloud.poisonDurationTicks = 150;
  cloud.dotIntervalTicks = 30;
  b.AddSpell("cloud", cloud);
  LightningSpellStats l1, l2;
  l1.damage = 30;
  l1.secondaryDamage = 10;
  l2.damage = 40;
  l2.secondaryDamage = 10;
  b.AddStats("bolt", 1, l1);
  b.AddStats("bolt", 2, l2);
  AreaSlowDownSpellStats m1, m2;
  m1.slowdownPercentage = 30;
  m2.slowdownPercentage = 35;
  b.AddStats("mud", 1, m1);
  b.AddStats("mud", 2, m2);
  PoisonCloudSpellStats c1;
  c1.dotDamageAmount = 6;
  b.AddStats("cloud", 1, c1);
  const gameconfig::GameConfig& config = b.Config();
  const auto& boltT = *config.GetSpellTemplate("bolt");
  const auto& mudT = *config.GetSpellTemplate("mud");
  const auto& cloudT = *config.GetSpellTemplate("cloud");

  EXPECT_EQ(boltT.GetDescription(config, loc, 1), "30 then 10");
  EXPECT_EQ(mudT.GetDescription(config, loc, 2), "35% slower");
  EXPECT_EQ(cloudT.GetDescription(config, loc, 1), "6 a tick");
  EXPECT_EQ(cloudT.GetDescription(config, loc, 2), "");

  EXPECT_EQ(Lines(boltT.GetStats(config, loc, 1)),
            (std::vector<std::string>{
                "[Cooldown_SpellStat]=4.8/none", "[Duration_SpellStat]=1.6[Seconds_SpellStat]/none",
                "[MainDamage_SpellStat]=30/+10", "[SecondaryDamage_SpellStat]=10/none"}));
  EXPECT_EQ(Lines(boltT.GetStats(config, loc, 5)),
            (std::vector<std::string>{"[Cooldown_SpellStat]=4.8/none",
                                      "[Duration_SpellStat]=1.6[Seconds_SpellStat]/none"}));
  EXPECT_EQ(Lines(mudT.GetStats(config, loc, 1)),
            (std::vector<std::string>{"[Duration_SpellStat]=1.6[Seconds_SpellStat]/none",
                                      "[AreaSlowDownAmount_SpellStat]=30%/+5"}));
  EXPECT_EQ(Lines(cloudT.GetStats(config, loc, 1)),
            (std::vector<std::string>{
                "[Cooldown_SpellStat]=4.8/none", "[Duration_SpellStat]=2.4[Seconds_SpellStat]/none",
                "[DamageToTime_SpellStat]=6/none", "[NumAttacks_SpellStat]=5/none"}));
  // Without stats of the kind the damage line is left out; no interval counts one attack.
  b.Config().spells.Find("cloud")->As<PoisonCloudSpellTemplate>()->dotIntervalTicks = 0;
  EXPECT_EQ(Lines(cloudT.GetStats(config, loc, 3)),
            (std::vector<std::string>{"[Cooldown_SpellStat]=4.8/none",
                                      "[Duration_SpellStat]=2.4[Seconds_SpellStat]/none",
                                      "[NumAttacks_SpellStat]=1/none"}));
}

// ---------------------------------------------------------------- all three
TEST(AreaSpells, AReusedRecordIsTheRecordANewCastMakes) {
  for (const char* spell : {"bolt", "mud", "cloud"}) {
    for (bool aimed : {false, true}) {
      auto run = [&](bool keepPool) {
        PoisonBattle b(1, 0);
        LightningSpellTemplate bolt;
        bolt.durationTicks = 3;
        bolt.affectAreaWidth = 4000;
        b.AddSpell("bolt", bolt);
        b.AddStats("bolt", 1, LightningSpellStats());
        AreaSlowDownSpellTemplate mud;
        mud.durationTicks = 3;
        b.AddSpell("mud", mud);
        b.AddStats("mud", 1, AreaSlowDownSpellStats());
        b.Config().spells.Find("cloud")->As<PoisonCloudSpellTemplate>()->durationTicks = 3;
        b.AddChain(1, LongPosition(0, 0));
        b.AddChain(2, LongPosition(1000, 0));
        const LongPosition aim(1000, 0);
        b.Cast(spell, b.HeroOf(b.progress.trelks[0]), &aim);
        for (int i = 0; i < 6; ++i) b.TickSpells();
        if (!keepPool) *b.factory.spellRepository = simulation::SpellRepository();
        b.Cast(spell, b.HeroOf(b.progress.trelks[0]), aimed ? &aim : nullptr);
        return b.progress.activeSpells;
      };
      const auto reused = run(true);
      const auto created = run(false);
      ASSERT_EQ(reused.size(), 1u);
      ASSERT_EQ(created.size(), 1u);
      const std::string kind = spell;
      if (kind == "bolt") {
        ExpectSameRecord<LightningSpellTO>(reused, created, spell, aimed);
      } else if (kind == "mud") {
        ExpectSameRecord<AreaSlowDownSpellTO>(reused, created, spell, aimed);
      } else {
        ExpectSameRecord<PoisonCloudSpellTO>(reused, created, spell, aimed);
      }
    }
  }
}

}  // namespace
}  // namespace trelk::spells::testing
