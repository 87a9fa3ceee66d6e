// The tile frame and the tile kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/editor_points.h"
#include "items/tests/items_fixture.h"
#include "model/battle_state.h"

namespace trelk::items {
namespace {

using common::LongPosition;
using gameconfig::tiles::HealingTileTemplate;
using gameconfig::tiles::InvisibleTileTemplate;
using gameconfig::tiles::LightningTileTemplate;
using gameconfig::tiles::PoisonTileTemplate;
using model::tiles::InvisibleTileTO;
using model::tiles::TileTO;
using testing::EventsOf;
using testing::ItemsFixture;

// Drives tiles through the same calls as a battle: Add creates one from a registered template,
// Tick runs one tick of it.
struct TileFixture : ItemsFixture {
  // The template must already be registered with AddTileTemplate, since the lookup result is
  // dereferenced unchecked. An activationTick equal to the current tick lists the tile at once; a
  // later one only schedules it.
  TileTO* Add(const std::string& templateId, model::BoundingBoxTO box, int32_t owner,
              int32_t activationTick) {
    gameconfig::TileEditorPointData data;
    data.tileTemplateId = templateId;
    return simulation::CreateAddTile(*Config().GetTileTemplate(templateId), progress, box, owner, data,
                                     activationTick);
  }
  // The scheduled actions, then the tile step, of one tick.
  void Tick(int32_t tick) {
    // RunTick comes first: it lists the tiles scheduled for this tick, and TickTiles then lets
    // them act in the same tick.
    RunTick(tick);
    simulation::TickTiles(Context());
  }
};

// Follows two poison tiles over one chain: one due at its creation tick 40, the other scheduled
// for tick 50.
TEST(TileFrame, ATileDueAtCreationIsListedAtOnceWithoutItsEvent) {
  TileFixture f;
  PoisonTileTemplate poison;
  poison.damagePercent = 10;
  poison.tickIntervalInTicks = 5;
  f.AddTileTemplate("poison", poison);
  model::TrelkTO& chain = f.Chain(3, LongPosition(0, 0));
  f.IndexHeroes();
  f.progress.tickNum = 40;
  model::BoundingBoxTO box(-2000, -2000, 4000, 4000);
  TileTO* now = f.Add("poison", box, 0, 40);
  // Changes the caller's box after creation; a tile that shared it would now report x 99999.
  box.x = 99999;
  EXPECT_EQ(now->bound->x, -2000) << "the tile keeps its own box";
  EXPECT_EQ(now->nextActiveTick, 40);
  EXPECT_EQ(f.progress.activeTiles.size(), 1u);
  TileTO* later = f.Add("poison", model::BoundingBoxTO(-500, -500, 1000, 1000), 0, 50);
  // The event carries a clone of the tile, so the two are matched by id and not by address.
  const int32_t laterId = later->id;
  EXPECT_EQ(f.progress.activeTiles.size(), 1u) << "a later tile waits for its tick";
  // The tick is still 40, so only the tile step runs here, without any scheduled actions.
  simulation::TickTiles(f.Context());
  EXPECT_TRUE(EventsOf<simulation::NewTileEvent>(f.events).empty());
  EXPECT_EQ(EventsOf<simulation::DamageHeroesEvent>(f.events).size(), 1u) << "acts in its own tick";
  // Drops the damage event of tick 40, so that the counts below belong to tick 50 alone.
  f.events.Clear();
  f.Tick(50);
  const auto added = EventsOf<simulation::NewTileEvent>(f.events);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0]->tile->id, laterId);
  ASSERT_EQ(f.progress.activeTiles.size(), 2u);
  // It acted at 50 and its interval is 5, hence 55.
  EXPECT_EQ(f.progress.activeTiles[1]->nextActiveTick, 55) << "it acted at its first tick";
  // The first tile acted at 40 and has been due since 45, so it strikes again at 50 beside the new
  // one.
  EXPECT_EQ(EventsOf<simulation::DamageHeroesEvent>(f.events).size(), 2u) << "both tiles were due";
  EXPECT_LT(chain.hero->hp, 1000);
}

// A template of a kind that RegisterTiles does not list still yields a tile that can be listed,
// but has no rule.
TEST(TileFrame, AnUnknownKindMakesAnInertTileListedOrScheduledUnderItsId) {
  TileFixture f;
  f.AddTileTemplate("odd", gameconfig::UnknownTileTemplate(778, protobuf::Bytes{}));
  f.progress.tickNum = 40;
  TileTO* now = f.Add("odd", model::BoundingBoxTO(-500, -500, 1000, 1000), 0, 40);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->id, 1);
  EXPECT_EQ(now->templateId, "odd");
  EXPECT_EQ(f.progress.activeTiles.size(), 1u);
  TileTO* later = f.Add("odd", model::BoundingBoxTO(500, 500, 1000, 1000), 0, 50);
  ASSERT_NE(later, nullptr);
  // The id is given at creation and not at listing: the waiting tile already holds 2.
  EXPECT_EQ(later->id, 2);
  EXPECT_EQ(f.progress.activeTiles.size(), 1u) << "a later tile waits for its tick";
  f.Tick(50);
  ASSERT_EQ(f.progress.activeTiles.size(), 2u);
  EXPECT_TRUE(f.progress.activeTiles[1].IsExactly<model::tiles::UnknownTileTO>());
  // A known kind would have sent a NewTileEvent on activation at tick 50.
  EXPECT_EQ(f.events.Count(), 0u) << "it does nothing when activated or ticked";
}

// Checks both passes of the strike: heroes inside the box first, then the leader of a struck chain
// who stands outside it.
TEST(LightningTile, StrikesEnemiesInTheBoxAndTheirLeadersByWholeHundreds) {
  struct Case {
    int32_t damage;
    int32_t leaderHit;  // before defences; the level health is 1000
  };
  // 40 / 100 is 0 in whole numbers, so the leader is hit for 0 but still gets an event; 100 / 100
  // is 1, which asks for the full 1000.
  for (const Case c : {Case{40, 0}, Case{100, 1000}}) {
    TileFixture f;
    LightningTileTemplate t;
    t.damage = c.damage;
    // Without this the tile returns at the start of its action and sends no hits.
    t.enabledOnStart = true;
    f.AddTileTemplate("lightning", t);
    f.Chain(3, LongPosition(5000, 0), 5000, 5000);
    f.Chain(1, LongPosition(0, 0));
    // Both references are taken after the second chain is added, so that adding it cannot
    // invalidate them.
    model::TrelkTO& enemy = f.progress.trelks[0];
    model::TrelkTO& ally = f.progress.trelks[1];
    // A hero of the enemy's chain (a summon, say) stands on the tile; its leader does not.
    model::HeroTO summon = *enemy.hero;
    // The copy keeps the enemy's chain id, which is what leads the strike on to the leader; the
    // new hero id keeps the leader from counting as already struck.
    summon.heroId = 900;
    summon.position = LongPosition(0, 0);
    f.heroes->Add<simulation::HeroNGCollidable>(summon, 400);
    f.heroes->Add<simulation::HeroNGCollidable>(*ally.hero, 400);
    f.heroes->Add<simulation::HeroNGCollidable>(*enemy.hero, 400);
    // The box reaches from -1000 to 1000: the summon and the ally are inside, the enemy leader at
    // 5000 is not. The owner is player 1, so the ally is spared.
    f.Add("lightning", model::BoundingBoxTO(-1000, -1000, 2000, 2000), 1, 0);
    simulation::TickTiles(f.Context());
    const auto hits = EventsOf<simulation::DamageHeroesEvent>(f.events);
    ASSERT_EQ(hits.size(), 2u) << "the tail in the box, then its leader";
    EXPECT_EQ(hits[0]->heroId, 900);
    EXPECT_FALSE(hits[0]->isPowerfulDamage);
    EXPECT_EQ(hits[1]->heroId, enemy.hero->heroId);
    EXPECT_TRUE(hits[1]->isPowerfulDamage);
    EXPECT_EQ(hits[1]->damage, c.leaderHit) << "damage " << c.damage;
  }
}

// The order of the chains matters: the enemy is added and placed between the two teammates, so
// that the second teammate is met after it.
TEST(HealingTile, TheVisitStopsAtTheFirstHeroOfAnotherTeam) {
  TileFixture f;
  HealingTileTemplate t;
  t.healAmountPercentage = 10;
  f.AddTileTemplate("heal", t);
  f.Chain(1, LongPosition(0, 0), 500);
  f.Chain(3, LongPosition(100, 0), 500);
  f.Chain(2, LongPosition(200, 0), 500);
  f.IndexHeroes();
  f.Add("heal", model::BoundingBoxTO(-1000, -1000, 2000, 2000), 1, 0);
  simulation::TickTiles(f.Context());
  const auto heals = EventsOf<simulation::HeroHealEvent>(f.events);
  ASSERT_EQ(heals.size(), 1u) << "the teammate met after the enemy is not healed";
  EXPECT_EQ(heals[0]->targetHeroId, f.progress.trelks[0].hero->heroId);
  // Still the 500 it started with, though it stands inside the box.
  EXPECT_EQ(f.progress.trelks[2].hero->hp, 500);
}

// ---------------------------------------------------------------- invisibility

struct CoverFixture : TileFixture {
  CoverFixture() {
    InvisibleTileTemplate t;
    // With an interval of 1 the tile is due again on every following tick, so each Tick call below
    // makes it act.
    t.tickIntervalInTicks = 1;
    AddTileTemplate("bush", t);
  }
  InvisibleTileTO& Bush() {
    // The cast is dereferenced directly, so "bush" has to stay an invisibility template.
    return *dynamic_cast<InvisibleTileTO*>(Add("bush", model::BoundingBoxTO(-1000, -1000, 2000, 2000), 0, 0));
  }
  // Lists the alpha of each change event in order. A tile that is not destroyed sends one per
  // action, so one Tick gives one entry.
  std::vector<float> Alphas() const {
    std::vector<float> out;
    for (const auto* e : EventsOf<simulation::ChangeInvisibleTileAlphaEvent>(events)) out.push_back(e->alpha);
    return out;
  }
};

TEST(InvisibleTile, AChainShownCanHideAgainFrom59TicksLater) {
  CoverFixture f;
  model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
  chain.lastSeenAtTick = 100;
  f.IndexHeroes();
  f.Bush();
  // At 100 and 158 only 0 and 58 ticks have passed since the chain was seen, both below 59.
  for (int32_t tick : {100, 158}) {
    f.Tick(tick);
    EXPECT_FALSE(chain.IsInvisible()) << tick;
  }
  f.Tick(159);
  EXPECT_TRUE(chain.IsInvisible());
  // Hiding stamps the tick as well, not only being shown.
  EXPECT_EQ(chain.lastSeenAtTick, 159);
  const auto changes = EventsOf<simulation::HeroInvisibilityEvent>(f.events);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_TRUE(changes[0]->isInvisible);
}

TEST(InvisibleTile, AChainStaysVisibleWhileItsAttackWindowLasts) {
  CoverFixture f;
  f.Config().root->battleConfig->ticksVisibleAfterAttack = 50;
  model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
  // Far enough back that the 59 tick delay cannot be what keeps the chain visible.
  chain.lastSeenAtTick = -1000;
  chain.nextAttackAvailableTick = 236;  // the window ends at 236 - 36 + 50 = 250
  f.IndexHeroes();
  f.Bush();
  f.Tick(250);
  EXPECT_FALSE(chain.IsInvisible());
  f.Tick(251);
  EXPECT_TRUE(chain.IsInvisible());
}

// Players 1 and 2 share a team and player 3 opposes them.
TEST(InvisibleTile, MixedTeamsAreAllShownAndTheLocalPlayersCoverIsTranslucent) {
  {
    CoverFixture f;
    f.Chain(1, LongPosition(0, 0));
    f.Chain(2, LongPosition(300, 0));
    for (auto& t : f.progress.trelks) t.lastSeenAtTick = -1000;
    f.IndexHeroes();
    InvisibleTileTO& bush = f.Bush();
    f.Tick(10);
    EXPECT_TRUE(f.progress.trelks[0].IsInvisible() && f.progress.trelks[1].IsInvisible());
    EXPECT_EQ(f.Alphas(), std::vector<float>{0.8F}) << "the local player (1) hides with a teammate";
    EXPECT_EQ(bush.trelkIds.size(), 2u);
  }
  {
    CoverFixture f;
    f.Chain(3, LongPosition(0, 0));
    f.Chain(1, LongPosition(300, 0));
    f.Chain(2, LongPosition(-300, 0));
    for (auto& t : f.progress.trelks) t.lastSeenAtTick = -1000;
    f.IndexHeroes();
    f.Bush();
    f.Tick(10);
    // One opposing chain is enough to keep all three visible, the two teammates included.
    for (const auto& t : f.progress.trelks) EXPECT_FALSE(t.IsInvisible()) << t.trelkId;
    EXPECT_EQ(f.Alphas(), std::vector<float>{1.0F});
  }
}

TEST(InvisibleTile, ADestroyedTileShowsItsChainsAndEmptiesItsList) {
  CoverFixture f;
  model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
  chain.lastSeenAtTick = -1000;
  f.IndexHeroes();
  InvisibleTileTO& bush = f.Bush();
  f.Tick(10);
  ASSERT_TRUE(chain.IsInvisible());
  bush.isDestroyed = true;
  // Only 90 ticks have passed, but the delay would not matter: it holds back hiding, never
  // showing.
  f.Tick(100);
  EXPECT_FALSE(chain.IsInvisible());
  EXPECT_TRUE(bush.trelkIds.empty());
  EXPECT_EQ(bush.nextActiveTick, 11) << "a destroyed tile is offered every tick";
}

}  // namespace
}  // namespace trelk::items
