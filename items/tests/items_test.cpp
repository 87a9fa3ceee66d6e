// The item frame and the item kinds, over the fixture battle with the item
// rules installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/editor_points.h"
#include "items/tests/items_fixture.h"
#include "model/battle_state.h"
#include "simulation/init_helpers.h"
#include "simulation/repository_factory.h"

namespace trelk::items {
namespace {

using common::LongPosition;
using gameconfig::items::BattleCoinItem;
using gameconfig::items::BombermanBombItemTemplate;
using gameconfig::items::HealingItem;
using gameconfig::items::MysteryBoxItem;
using gameconfig::items::ShieldItem;
using model::items::BombermanBombItemTO;
using model::items::ItemTO;
using testing::EventsOf;
using testing::ItemsFixture;

HealingItem Healing(int32_t percentage, int32_t radius = 300) {
  HealingItem t;
  t.amountPercentage = percentage;
  t.collisionRadius = radius;
  return t;
}

TEST(ItemFrame, MapItemsTakeIdsInEditorPointOrderAndEnterAtTheirTick) {
  ItemsFixture f;
  HealingItem late = Healing(10);
  late.activationTick = 300;
  late.disappearAfterTicks = 100;
  f.AddItemTemplate("late-heal", late);
  gameconfig::MapTemplate map = simulation::testing::OpenMap("with-items");
  gameconfig::EditorPointList list;
  list.pointType = std::string(gameconfig::EditorPointTypeName(gameconfig::EditorPointType::Item));
  for (int64_t x : {-3000, 3000, 0}) {
    gameconfig::EditorPoint p;
    p.pointType = gameconfig::EditorPointType::Item;
    p.position = LongPosition(x, 1000);
    gameconfig::ItemEditorPointData data;
    data.itemTemplateId = "late-heal";
    p.data = data;
    list.editorPoints.push_back(p);
  }
  map.elements.Set(*list.pointType, list);
  f.Config().maps.Set("with-items", map);
  const auto& level =
      f.Config().mapLevels.Set("with-items-1", simulation::testing::LevelOf("with-items-1", "with-items"));
  std::vector<simulation::BattleParticipantTO> players{simulation::testing::Participant("a", 1, {"knight"}),
                                           simulation::testing::Participant("b", 2, {"bunny"})};
  const model::BattleTO battle =
      f.factory.battleCreationService->CreateNewBattle("b", "n", 7, players, level, nullptr, false);
  const model::BattleOngoingTO& progress = *battle.progress;
  EXPECT_TRUE(progress.items.empty()) << "map items wait for their activation tick";
  const auto* at300 = progress.scheduledActions.Find(300);
  ASSERT_NE(at300, nullptr);
  std::vector<std::pair<int32_t, int64_t>> made;
  for (const auto& a : at300->actions) {
    const auto* s = a.As<model::action::ScheduledItemActionTO>();
    ASSERT_NE(s, nullptr);
    made.emplace_back(s->itemTO->id, s->itemTO->position->x);
  }
  const std::vector<std::pair<int32_t, int64_t>> expected{{1, -3000}, {2, 3000}, {3, 0}};
  EXPECT_EQ(made, expected);
  const auto* at400 = progress.scheduledActions.Find(400);
  ASSERT_NE(at400, nullptr);
  EXPECT_EQ(at400->actions.size(), 3u) << "removal due at activation + lifetime";
}

TEST(ItemFrame, LifetimeCountsFromActivationOrFromTheTickOfMaking) {
  ItemsFixture f;
  HealingItem t = Healing(10);
  t.activationTick = 300;
  t.disappearAfterTicks = 100;
  f.AddItemTemplate("heal", t);
  simulation::SimpleCreateItemContext creation(f.progress, *f.factory.battleConfigHandler,
                                              *f.factory.actionPoolRepository);
  const LongPosition at(1000, 1000);
  const int32_t mapItem = simulation::CreateScheduledItem(*f.Config().GetItemTemplate("heal"), creation, &at)->id;
  f.progress.tickNum = 250;
  const int32_t madeAt250 = f.Place("heal", LongPosition(-2000, 0))->id;
  struct Step {
    int32_t tick;
    bool mapItemLive;
    bool laterItemLive;
  };
  for (const Step s : {Step{299, false, true}, Step{300, true, true}, Step{349, true, true},
                       Step{350, true, false}, Step{399, true, false}, Step{400, false, false}}) {
    f.RunTick(s.tick);
    EXPECT_EQ(f.progress.items.Contains(mapItem), s.mapItemLive) << "tick " << s.tick;
    EXPECT_EQ(f.progress.items.Contains(madeAt250), s.laterItemLive) << "tick " << s.tick;
  }
  // Both removals went out with no picker.
  const auto removed = EventsOf<simulation::RemoveItemEvent>(f.events);
  ASSERT_EQ(removed.size(), 2u);
  EXPECT_EQ(removed[0]->itemId, madeAt250);
  EXPECT_EQ(removed[1]->itemId, mapItem);
  EXPECT_EQ(removed[1]->mappedPlayerIdWhoPickedItem, 0);
}

TEST(ItemFrame, ActivationGivesTheCollidableItsIdAndAPickupEndsTheItem) {
  ItemsFixture f;
  f.AddItemTemplate("heal", Healing(30));
  f.AddItemTemplate("flat", Healing(30, 0));
  model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0), 500);
  f.IndexHeroes();
  ItemTO* item = f.Place("heal", LongPosition(100, 0));
  ItemTO* flat = f.Place("flat", LongPosition(0, 100));
  const int32_t id = item->id;
  const int32_t flatId = flat->id;
  EXPECT_EQ(item->ngItemId, "ItemNG:" + std::to_string(id));
  EXPECT_FALSE(flat->ngItemId) << "no collision radius, no collidable";
  f.Touch(chain);
  EXPECT_FALSE(f.progress.items.Contains(id));
  EXPECT_TRUE(f.progress.items.Contains(flatId)) << "an item without a box cannot be taken";
  const auto removed = EventsOf<simulation::RemoveItemEvent>(f.events);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0]->mappedPlayerIdWhoPickedItem, 1);
  EXPECT_EQ(EventsOf<simulation::ItemActivatedEvent>(f.events).size(), 2u);
  EXPECT_EQ(chain.hero->hp, 800);
}

TEST(ItemFrame, AfterARollbackTheItemIsTouchableUnderTheSameId) {
  ItemsFixture f;
  f.AddItemTemplate("heal", Healing(30));
  model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0), 500);
  const int32_t trelkId = chain.trelkId;
  const int32_t id = f.Place("heal", LongPosition(100, 0))->id;
  const model::BattleOngoingTO snapshot = f.progress;
  f.Touch(chain);
  ASSERT_FALSE(f.progress.items.Contains(id));
  f.progress = snapshot;
  f.nonMovable = simulation::BattleInitializerHelper::CreateNonMovableCollisionRepository(
      f.map, *f.factory.battleConfigHandler, f.progress, 8);
  f.events.Clear();
  f.Touch(*f.progress.GetTrelk(trelkId));
  EXPECT_FALSE(f.progress.items.Contains(id));
  EXPECT_EQ(EventsOf<simulation::RemoveItemEvent>(f.events).size(), 1u);
}

TEST(ItemFrame, TheRespawnShieldItemTakesAnIdAndSendsNoItemEvents) {
  ItemsFixture f;
  ShieldItem shield;
  shield.durationTicks = 50;
  f.AddItemTemplate("respawn-shield", shield);
  f.Config().root->battleConfig->initTrelkRespawnShieldItemTemplateId = "respawn-shield";
  model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
  chain.respawnTick = 10;
  f.progress.tickNum = 10;
  const int32_t before = f.progress.nextItemId;
  f.Trelks().RespawnDeadTrelk(f.Context(), chain);
  EXPECT_EQ(f.progress.nextItemId, before + 1);
  EXPECT_TRUE(f.progress.items.empty());
  EXPECT_TRUE(EventsOf<simulation::ItemActivatedEvent>(f.events).empty());
  EXPECT_TRUE(EventsOf<simulation::RemoveItemEvent>(f.events).empty());
  EXPECT_FALSE(EventsOf<simulation::TriggerHeroShieldEvent>(f.events).empty());
}

TEST(HealingItem, HealsAShareOfTheMaximumUpToIt) {
  struct Case {
    int32_t percentage, maxHp, hp, healed;
  };
  for (const Case c : {Case{30, 1000, 900, 100}, Case{15, 999, 500, 149}, Case{30, 1000, 1000, 0},
                       Case{30, 1000, 0, 0}}) {
    ItemsFixture f;
    f.AddItemTemplate("heal", Healing(c.percentage));
    model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0), c.hp, c.maxHp);
    f.Place("heal", LongPosition(0, 0));
    f.Touch(chain);
    const auto heals = EventsOf<simulation::HeroHealEvent>(f.events);
    ASSERT_EQ(heals.size(), 1u) << "the event goes out also for 0";
    EXPECT_EQ(heals[0]->healthPoints, c.healed) << c.percentage << "% of " << c.maxHp;
    EXPECT_EQ(chain.hero->hp, c.hp + c.healed);
  }
}

TEST(ShieldItem, EachPickupFilesItsOwnCancelFromItsTick) {
  ItemsFixture f;
  ShieldItem t;
  t.durationTicks = 100;
  t.collisionRadius = 300;
  f.AddItemTemplate("shield", t);
  model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
  const int32_t trelkId = chain.trelkId;
  for (int32_t tick : {1000, 1050}) {
    f.progress.tickNum = tick;
    f.Place("shield", LongPosition(0, 0));
    f.Touch(*f.progress.GetTrelk(trelkId));
  }
  EXPECT_EQ(f.progress.GetTrelk(trelkId)->hero->combinedStats->shieldEndTick, 1150);
  f.events.Clear();
  for (int32_t tick : {1100, 1150}) {
    f.RunTick(tick);
    EXPECT_EQ(f.progress.GetTrelk(trelkId)->hero->combinedStats->shieldEndTick, 0) << tick;
  }
  const auto shields = EventsOf<simulation::TriggerHeroShieldEvent>(f.events);
  ASSERT_EQ(shields.size(), 2u) << "the first cancel clears the shield, the second again";
  EXPECT_FALSE(shields[0]->triggerShield);
}

TEST(FreezeItem, FreezesForItsDurationAndUnfreezesAtItsTick) {
  struct Case {
    int32_t unfreezeTick;
    int32_t unfreezeRunsAt;  // a zero duration is filed for a tick whose step has run
  };
  for (const Case c : {Case{30, 530}, Case{0, 501}}) {
    ItemsFixture f;
    gameconfig::items::FreezeTemplateItem t;
    t.unfreezeTick = c.unfreezeTick;
    t.collisionRadius = 300;
    f.AddItemTemplate("freeze", t);
    model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
    const int32_t trelkId = chain.trelkId;
    f.RunTick(500);
    f.Place("freeze", LongPosition(0, 0));
    f.Touch(chain);
    EXPECT_EQ(chain.frozenToTick, 500 + c.unfreezeTick);
    const auto freezes = EventsOf<simulation::FreezeTrelkEvent>(f.events);
    ASSERT_EQ(freezes.size(), 1u);
    EXPECT_EQ(freezes[0]->freezeTimeMs, 60 * 16) << "the battle's collision freeze time";
    const auto effects = EventsOf<simulation::VFXPlayEvent>(f.events);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->effectName, "freeze-vfx");
    EXPECT_EQ(effects[0]->durationMs, c.unfreezeTick * 16);
    const auto removed = EventsOf<simulation::RemoveItemEvent>(f.events);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0]->mappedPlayerIdWhoPickedItem, 0) << "the freeze records no picker";
    for (int32_t tick = 501; tick <= c.unfreezeRunsAt; ++tick) {
      f.RunTick(tick);
      const bool due = tick == c.unfreezeRunsAt;
      EXPECT_EQ(EventsOf<simulation::UnfreezeTrelkEvent>(f.events).size(), due ? 1u : 0u) << tick;
    }
    EXPECT_EQ(EventsOf<simulation::UnfreezeTrelkEvent>(f.events)[0]->trelkId, trelkId);
    EXPECT_TRUE(f.progress.scheduledActions.empty()) << "no holder of a past tick stays";
  }
}

TEST(SpellCoolDownReduceItem, BringsTheNextSpellForwardByAShareOfTheCooldownInForce) {
  struct Case {
    int32_t tick;        // the map lasts 6000 ticks, its last 1200 boosted
    int32_t percentage;
    int32_t lowered;
  };
  // Cooldowns: 300, boosted 150.
  for (const Case c : {Case{100, 50, 150}, Case{100, 33, 99}, Case{5000, 50, 75}}) {
    ItemsFixture f;
    gameconfig::items::SpellCoolDownReduceItem t;
    t.boostPercentage = c.percentage;
    t.collisionRadius = 300;
    f.AddItemTemplate("cooldown", t);
    model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
    chain.hero->nextSpellAvailableTick = 400;
    f.progress.tickNum = c.tick;
    f.Place("cooldown", LongPosition(0, 0));
    f.Touch(chain);
    EXPECT_EQ(chain.hero->nextSpellAvailableTick, 400 - c.lowered) << "tick " << c.tick;
  }
}

TEST(CounterItems, LootAddsToTheChainItsStatisticAndItsTeamCoinsToTheChain) {
  ItemsFixture f;
  gameconfig::items::CoinLootItem loot;
  loot.amount = 1;
  loot.collisionRadius = 300;
  f.AddItemTemplate("loot", loot);
  BattleCoinItem coin;
  coin.amount = 10;
  coin.collisionRadius = 300;
  f.AddItemTemplate("coin", coin);
  model::BattleTeamProgressTO team;
  team.teamId = 1;
  team.battleTeamScore = 7;
  f.progress.teamProgress.Set(1, team);
  model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
  chain.lootCollected = 4;
  for (const char* id : {"loot", "coin", "coin"}) {
    f.Place(id, LongPosition(0, 0));
    f.Touch(chain);
  }
  EXPECT_EQ(chain.lootCollected, 5);
  ASSERT_NE(chain.statsMVP.Find(model::MVPStat::Loot), nullptr);
  EXPECT_EQ(chain.statsMVP.Find(model::MVPStat::Loot)->count, 1);
  EXPECT_EQ(f.progress.teamProgress.Find(1)->battleTeamScore, 8);
  EXPECT_EQ(chain.battleCoins, 20);
}

// ---------------------------------------------------------------- mystery box

struct BoxFixture : ItemsFixture {
  BoxFixture() : random(ScriptRandom()) {
    BattleCoinItem coin;
    coin.amount = 1;
    AddItemTemplate("coin", coin);
    BattleCoinItem big;
    big.amount = 100;
    AddItemTemplate("big-coin", big);
    BombermanBombItemTemplate bomb;
    bomb.defaultHpDamageRatio = 25;
    bomb.explodeDelayTicks = 30;
    AddItemTemplate("bomb", bomb);
  }
  void Box(std::vector<std::string> good, std::vector<std::string> bad, int32_t n) {
    MysteryBoxItem box;
    box.itemIds = std::move(good);
    box.badItemIds = std::move(bad);
    box.numOfItems = n;
    box.collisionRadius = 300;
    AddItemTemplate("box", box);
  }
  testing::ScriptedRandom& random;
};

TEST(MysteryBox, OneRecordedDrawDecidesAndEachPickIsOneStateBasedDraw) {
  struct Case {
    int32_t draw;
    int32_t numOfItems;
    int32_t coins;      // good picks, one coin each
    size_t bombs;       // the bad pick
    int32_t stateDraws;
  };
  for (const Case c : {Case{1, 3, 3, 0, 3}, Case{4, 3, 3, 0, 3}, Case{0, 3, 2, 1, 3},
                       Case{0, 1, 0, 1, 1}, Case{0, 0, 0, 1, 1}}) {
    BoxFixture f;
    f.Box({"coin"}, {"bomb"}, c.numOfItems);
    f.random.next = c.draw;
    model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
    f.Place("box", LongPosition(0, 0));
    const int32_t pseudoBefore = f.progress.pseudoRandomCalls;
    f.Touch(chain);
    ASSERT_EQ(f.progress.randomCalls.size(), 1u);
    EXPECT_EQ(f.progress.randomCalls[0].min, 0);
    EXPECT_EQ(f.progress.randomCalls[0].max, 5);
    EXPECT_EQ(f.progress.pseudoRandomCalls - pseudoBefore, c.stateDraws) << "draw " << c.draw;
    EXPECT_EQ(chain.battleCoins, c.coins) << "draw " << c.draw << ", " << c.numOfItems << " items";
    EXPECT_EQ(f.progress.items.size(), c.bombs) << "the box is gone, a bad bomb stays";
  }
}

TEST(MysteryBox, EmptyListsStillAdvanceTheCounterAndUnknownIdsDoNothing) {
  struct Case {
    std::vector<std::string> good, bad;
    int32_t draw, stateDraws, coins;
  };
  const Case cases[] = {{{}, {"bomb"}, 1, 3, 0},
                        {{"coin"}, {}, 0, 3, 2},
                        {{"no-such-item"}, {}, 1, 3, 0}};
  for (const Case& c : cases) {
    BoxFixture f;
    f.Box(c.good, c.bad, 3);
    f.random.next = c.draw;
    model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
    f.Place("box", LongPosition(0, 0));
    const int32_t pseudoBefore = f.progress.pseudoRandomCalls;
    f.Touch(chain);
    EXPECT_EQ(f.progress.pseudoRandomCalls - pseudoBefore, c.stateDraws);
    EXPECT_EQ(chain.battleCoins, c.coins);
    EXPECT_TRUE(f.progress.items.empty());
  }
}

TEST(MysteryBox, TheBadBombLiesAtTheHeroWithAShareOfItsLevelHealth) {
  BoxFixture f;
  f.Box({"coin"}, {"bomb"}, 1);
  f.random.next = 0;
  model::TrelkTO& chain = f.Chain(1, LongPosition(2000, -1000));
  chain.hero->heroLevel = 2;  // level health 2000
  f.Place("box", LongPosition(2000, -1000));
  f.Touch(chain);
  ASSERT_EQ(f.progress.items.size(), 1u);
  const auto* bomb = f.progress.items.begin()->second.As<BombermanBombItemTO>();
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->damage, 500);
  EXPECT_EQ(bomb->ownerPlayerId, 0);
  EXPECT_EQ(*bomb->position, LongPosition(2000, -1000));
  EXPECT_NE(f.progress.scheduledActions.Find(30), nullptr) << "its trigger is filed";
}

TEST(MysteryBox, BoxesListingBoxesOpenOnlyToAFixedDepth) {
  BoxFixture f;
  f.Box({"box", "box"}, {}, 2);
  f.random.next = 3;
  model::TrelkTO& chain = f.Chain(1, LongPosition(0, 0));
  f.Place("box", LongPosition(0, 0));
  const int32_t idsBefore = f.progress.nextItemId;
  f.Touch(chain);
  // Two boxes per box on each of the opened levels below the first.
  int32_t expected = 0;
  for (int32_t level = 1, width = 2; level < model::items::MysteryBoxItemTO::kMaxNestedBoxes + 1;
       ++level, width *= 2) {
    expected += width;
  }
  EXPECT_EQ(f.progress.nextItemId - idsBefore, expected);
  EXPECT_TRUE(f.progress.items.empty());
}

// ---------------------------------------------------------------- bomb

struct BombFixture : ItemsFixture {
  BombFixture() {
    BombermanBombItemTemplate t;
    t.explodeDelayTicks = 20;
    t.explosionLength = 3001;
    t.explosionWidth = 2000;
    t.explosionVFX = "boom";
    t.explosionVFXDurationMS = 700;
    t.audioPlayerAsset = "bang";
    t.explosionShakeDurationMS = 300;
    AddItemTemplate("bomb", t);
  }
  BombermanBombItemTO& Lay(LongPosition at, int32_t owner, int32_t damage) {
    simulation::ProcessCreateItemContext itemContext(Context());
    auto* bomb = static_cast<BombermanBombItemTO*>(
        simulation::CreateItemInProgress(*Config().GetItemTemplate("bomb"), itemContext));
    bomb->position = at;
    bomb->ownerPlayerId = owner;
    bomb->damage = damage;
    simulation::ActivateItem(Context(), *bomb);
    return *bomb;
  }
};

TEST(BombItem, BlastsItsRectangleSparingTheOwnersTeam) {
  BombFixture f;
  f.Chain(2, LongPosition(9000, 5000));
  f.Chain(3, LongPosition(11000, 4500));
  f.Chain(3, LongPosition(13000, 5000));
  const int32_t allyHero = f.progress.trelks[0].hero->heroId;
  const int32_t enemyHero = f.progress.trelks[1].hero->heroId;
  const int32_t farHero = f.progress.trelks[2].hero->heroId;
  f.IndexHeroes();
  f.progress.tickNum = 100;
  BombermanBombItemTO& bomb = f.Lay(LongPosition(10000, 5000), 1, 50);
  const model::BoundingBoxTO box =
      bomb.ExplosionBox(*dynamic_cast<const BombermanBombItemTemplate*>(f.Config().GetItemTemplate("bomb")));
  EXPECT_EQ(box.x, 8500);
  EXPECT_EQ(box.y, 4000);
  EXPECT_EQ(box.width, 3001);
  EXPECT_EQ(box.height, 2000);
  f.RunTick(120);
  std::vector<int32_t> hit;
  for (const auto* d : EventsOf<simulation::DamageHeroesEvent>(f.events)) {
    EXPECT_TRUE(d->isPowerfulDamage);
    hit.push_back(d->heroId);
  }
  EXPECT_EQ(hit, std::vector<int32_t>{enemyHero}) << "ally " << allyHero << ", far " << farHero;
  const auto blasts = EventsOf<simulation::BombermanBombItemExplosionEvent>(f.events);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->ownerMappedPlayerId, 1);
  EXPECT_EQ(blasts[0]->position, LongPosition(10000, 5000));
  EXPECT_EQ(blasts[0]->explosionVFX, "boom");
  EXPECT_EQ(blasts[0]->explosionShakeDurationMS, 300);
  EXPECT_TRUE(f.progress.items.empty());
}

TEST(BombItem, DestroysDestructibleTilesInItsRectangleOnlyWhenItsTemplateSaysSo) {
  for (const bool canDestroy : {true, false}) {
    BombFixture f;
    auto* t = f.Config().items.Find("bomb")->As<BombermanBombItemTemplate>();
    t->canDestroyObstacles = canDestroy;
    gameconfig::tiles::InvisibleTileTemplate bush;
    bush.isDestroyable = true;
    bush.respawnTicks = 90;
    f.AddTileTemplate("bush", bush);
    gameconfig::TileEditorPointData data;
    data.tileTemplateId = "bush";
    model::tiles::TileTO* tile = simulation::CreateAddTile(
        *f.Config().GetTileTemplate("bush"), f.progress, model::BoundingBoxTO(9500, 4500, 1000, 1000), 0,
        data, 0);
    const int32_t tileId = tile->id;
    f.attackBlocking->Add<simulation::DestructibleTileNGCollidable>(
        tileId, LongPosition(10000, 5000), simulation::DestructibleTileNGCollidable::kHalfSize);
    f.progress.tickNum = 100;
    f.Lay(LongPosition(10000, 5000), 1, 50);
    f.RunTick(120);
    EXPECT_EQ(f.progress.GetTileById(tileId)->isDestroyed, canDestroy);
    EXPECT_EQ(EventsOf<simulation::DestroyTileEvent>(f.events).size(), canDestroy ? 1u : 0u);
    EXPECT_EQ(f.progress.scheduledActions.Contains(210), canDestroy) << "the respawn is filed";
  }
}

TEST(BombItem, WithoutDamageOnlyItsRemovalGoesOut) {
  BombFixture f;
  f.Chain(3, LongPosition(10000, 5000));
  f.IndexHeroes();
  f.progress.tickNum = 100;
  const int32_t id = f.Lay(LongPosition(10000, 5000), 1, 0).id;
  f.events.Clear();
  f.RunTick(120);
  ASSERT_EQ(f.events.Count(), 1u);
  const auto* removed = f.events.As<simulation::RemoveItemEvent>(0);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->itemId, id);
  EXPECT_EQ(removed->mappedPlayerIdWhoPickedItem, 0);
}

TEST(BombItem, ANoDelayBombLaidAfterTheStepExplodesOnTheNextTick) {
  BombFixture f;
  f.Config().items.Find("bomb")->As<BombermanBombItemTemplate>()->explodeDelayTicks = 0;
  f.Chain(3, LongPosition(10000, 5000));
  f.IndexHeroes();
  f.RunTick(100);
  f.Lay(LongPosition(10000, 5000), 1, 40);
  f.RunTick(101);
  EXPECT_EQ(EventsOf<simulation::BombermanBombItemExplosionEvent>(f.events).size(), 1u);
  EXPECT_TRUE(f.progress.items.empty());
  EXPECT_TRUE(f.progress.scheduledActions.empty()) << "no holder of a past tick stays";
}

}  // namespace
}  // namespace trelk::items
