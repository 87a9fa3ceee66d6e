// Slot order of the state's maps, and snapshots that share nothing with the
// live state.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/protobuf/message.h"
#include "model/battle_state.h"
#include "model/testing/state_fixture.h"

namespace trelk::model {
namespace {

// Returns the keys in iteration order, so that a comparison also covers the order of the entries.
template <class Map>
std::vector<typename Map::key_type> Keys(const Map& m) {
  std::vector<typename Map::key_type> out;
  for (const auto& [k, v] : m) out.push_back(k);
  return out;
}

// The item lies at (x, 0), so x is also its distance from the origin, which the closest-item test
// relies on.
items::ItemTO* Item(BattleOngoingTO& p, int32_t id, const char* tmpl, int64_t x) {
  auto item = fixtures::Unknown<items::ItemTO>(600, id);
  item->id = id;
  item->templateId = tmpl;
  item->position = LongPosition(x, 0);
  return p.items.Set(id, std::move(item)).get();
}

void Effect(BattleOngoingTO& p, int32_t id) {
  auto effect = fixtures::Unknown<effects::PeriodicEffect>(900, id);
  effect->effectId = id;
  p.periodicEffects.Set(id, std::move(effect));
}

void Actions(BattleOngoingTO& p, int32_t tick) {
  action::ScheduledActionsTO actions;
  actions.startingTickNum = tick;
  p.scheduledActions.Set(tick, std::move(actions));
}

// Takes a trip through the bytes into a fresh state; a used one would keep its old list entries,
// since merging appends to lists.
BattleOngoingTO ReadBack(const BattleOngoingTO& p) {
  BattleOngoingTO read;
  protobuf::MessageReader::MergeFrom(read, protobuf::MessageWriter::ToBytes(p));
  return read;
}

// The live state, a snapshot (a copy), a state moved on and one read from
// bytes (a rejoin) iterate alike, and keep doing so through later removals
// and additions: a removed entry leaves no place for a later one.
TEST(ModelSlotOrder, LiveCopiedMovedAndReadStatesTakeNewEntriesAlike) {
  BattleOngoingTO live;
  for (int32_t id : {100, 200, 300}) Item(live, id, "coin", id);
  // Removing the middle entry leaves a gap that a map with reused slots would fill with the next
  // addition, putting 400 between 100 and 300.
  live.items.Remove(200);
  Effect(live, 1);
  Effect(live, 2);
  live.periodicEffects.Remove(1);
  Actions(live, 5);
  Actions(live, 6);
  live.scheduledActions.Remove(5);

  BattleOngoingTO copy = live;
  BattleOngoingTO source = live;
  BattleOngoingTO moved = std::move(source);
  BattleOngoingTO read = ReadBack(live);
  for (BattleOngoingTO* p : {&live, &copy, &moved, &read}) {
    Item(*p, 400, "coin", 400);
    Effect(*p, 3);
    Actions(*p, 7);
    p->items.Remove(100);
    Item(*p, 500, "coin", 500);
    EXPECT_EQ(Keys(p->items), (std::vector<int32_t>{300, 400, 500}));
    EXPECT_EQ(Keys(p->periodicEffects), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(Keys(p->scheduledActions), (std::vector<int32_t>{6, 7}));
    // live is first in the list, so it has had the same changes by the time the others are
    // compared with it.
    EXPECT_EQ(protobuf::MessageWriter::ToBytes(*p), protobuf::MessageWriter::ToBytes(live));
  }
}

TEST(ModelSlotOrder, FirstOfEqualCandidatesFollowsTheMapOrder) {
  BattleOngoingTO p;
  // Items 2 and 3 are equally far at 5000, and 8 and 9 tie at 3000, so the choice between them
  // shows the map order.
  for (int32_t id : {1, 2, 3}) Item(p, id, "coin", 5000);
  p.items.Remove(1);
  Item(p, 8, "coin", 3000);
  Item(p, 9, "coin", 3000);
  LongPosition origin(0, 0);
  EXPECT_EQ(p.GetClosestItem("coin", origin)->id, 8);
  EXPECT_EQ(p.GetClosestItemWithPriorities({"coin"}, origin, {})->id, 8);
  // Had 8 taken the place of the removed 1, it would be in front here.
  EXPECT_EQ(p.GetItems("coin").front()->id, 2);

  // In the copy 8 goes and 10 joins at the end, so 9 wins the tie; a reused slot would put 10
  // ahead of it. The original keeps answering 8.
  BattleOngoingTO copy = p;
  copy.items.Remove(8);
  Item(copy, 10, "coin", 3000);  // after 9 now
  EXPECT_EQ(copy.GetClosestItem("coin", origin)->id, 9);
  EXPECT_EQ(p.GetClosestItem("coin", origin)->id, 8);

  // The team-progress entry made on first use comes last.
  p.GetTeamProgressByTeamId(5);
  p.GetTeamProgressByTeamId(3);
  p.GetTeamProgressByTeamId(5);
  EXPECT_EQ(Keys(p.teamProgress), (std::vector<int32_t>{5, 3}));
}

// Changes scalars, owned records, list elements, map entries and polymorphic values of the live
// state, then checks that neither the copy nor the clone moved. A part that the copy shared with
// its source would show up in the bytes.
TEST(ModelSnapshot, SnapshotIsUnchangedByChangesEverywhere) {
  BattleOngoingTO live = fixtures::FullProgress();
  const BattleOngoingTO snapshot = live;
  const BattleOngoingTO twin = live.Clone();
  const protobuf::Bytes before = protobuf::MessageWriter::ToBytes(snapshot);

  // Scalars and nested records.
  live.tickNum += 1;
  live.NextHeroId();
  live.result->winnerIds.push_back(9);
  live.result->teamsScore.At(2).score = 99;
  live.tutorialSM->tutorialStage = tutorial::TutorialStage::End;
  TrelkTO& t = live.trelks[0];
  t.trelkPosition->x += 1;
  t.bound->width += 1;
  t.hero->hp = 0;
  t.hero->position->y -= 1;
  t.hero->stats->health = 1;
  t.hero->combinedStats->isInvisible = false;
  t.hero->behaviourState->path[0].x = 42;
  t.hero->behaviourState->behaviour->firstTime = true;
  t.turningPoints[0].position->x = 77;
  t.pathPoints[1].y = 3;
  t.appliedEffects.At(effects::EffectType::SpeedEffect).effect[0].amount = 1;
  t.statsMVP.At(MVPStat::Loot).count = 1000;
  t.npcAttributes->behaviourStage = "Other";
  t.powerUpStatus->attackIncreasePercentage = 90;
  live.towers[0].position->x = -1;
  live.bases[0].hp = -5;
  live.projectiles[0].position->x = 123;
  live.projectiles[0].continueToHeroIds.pop_back();
  live.destructableObstacles[0].position->y = 1;
  live.randomCalls.emplace_back(static_cast<int32_t>(live.randomCalls.size()), true, 0, 2);
  // Lists and maps.
  live.trelks.push_back(fixtures::FullTrelk(9, 9, 1));
  live.playerProgress.At(1).numberOfTimesDied = 50;
  live.teams.Remove(2);
  live.teams.Add(3, PlayerTeamTO(3, 3));
  live.itemSpawnPoints.At("north").isUsed = false;
  live.npcSpawnStats.At("npc-east").spawnCounter = 8;
  live.scheduledActions.At(60).actions.clear();
  // Polymorphic values.
  live.activeSpells[0]->remainingTicks = 0;
  live.items.At(1)->position->x = 555;
  live.items.At(2)->ngItemId.reset();
  live.activeTiles[0]->bound->x = 1;
  live.scheduledEvents[0]->eventKey->seqId = 100;
  live.periodicEffects.At(1)->heroIds.push_back(3);
  // This spell is held as an unknown type with its raw bytes; flipping one of them in place shows
  // whether the copy has a buffer of its own.
  auto* unknownSpell = live.activeSpells[1].As<spells::UnknownSpellTO>();
  ASSERT_NE(unknownSpell, nullptr);
  (*unknownSpell->_inheritanceBytes)[0] ^= 0xFF;

  EXPECT_EQ(protobuf::MessageWriter::ToBytes(snapshot), before);
  EXPECT_EQ(snapshot, twin);
  EXPECT_EQ(snapshot.GetHashCode(), twin.GetHashCode());
  // Guards the test itself: the changes above must have made live differ.
  EXPECT_FALSE(snapshot == live);

  // The reverse: changing the snapshot leaves a copy of the live state alone.
  BattleOngoingTO restored = snapshot;
  BattleOngoingTO liveCopy = live;
  restored.trelks[0].hero.reset();
  restored.items.Remove(1);
  EXPECT_EQ(live, liveCopy);
}

TEST(ModelSnapshot, TutorialCopyAndMoveKeepOnlyTheStage) {
  auto live = [] {
    tutorial::TutorialStateMachine sm;
    sm.tutorialStage = tutorial::TutorialStage::TriggerSpell;
    sm.shouldInitFirstState = false;
    sm.playerTrelkId = 7;
    sm.stateHandlers->emplace(tutorial::TutorialStage::TriggerSpell, nullptr);
    return sm;
  };
  const tutorial::TutorialStateMachine sm = live();
  // Returning the named local from the lambda may move it, and a move resets the transient
  // members. This makes sure that the source still carries them, without which the checks below
  // would prove nothing.
  ASSERT_FALSE(sm.shouldInitFirstState);
  tutorial::TutorialStateMachine copy = sm;
  tutorial::TutorialStateMachine assigned;
  // Set away from its default, so that assignment is seen to put it back to true instead of
  // leaving or copying it.
  assigned.shouldInitFirstState = false;
  assigned = sm;
  tutorial::TutorialStateMachine source = live();
  tutorial::TutorialStateMachine moved = std::move(source);
  // The stage alone travels; the id is back at 0, the handlers are empty and the first state is
  // due to be set up again.
  for (const auto* m : {&copy, &assigned, &moved}) {
    EXPECT_EQ(m->tutorialStage, tutorial::TutorialStage::TriggerSpell);
    EXPECT_TRUE(m->shouldInitFirstState);
    EXPECT_EQ(m->playerTrelkId.get(), 0);
    EXPECT_TRUE(m->stateHandlers->empty());
    EXPECT_EQ(*m, sm);  // transient members are not compared
  }
  EXPECT_TRUE(tutorial::TutorialStateMachine().shouldInitFirstState);
}

// The box edges are kept out of the format: a snapshot, a moved state and one
// read from bytes all start them at 0, and a box reset before it is grown
// (as every box the rules grow is) grows alike from each.
TEST(ModelSnapshot, BoxEdgesAreTheSameHoweverTheStateWasObtained) {
  BattleOngoingTO live = fixtures::FullProgress();
  ASSERT_FALSE(live.trelks.empty());
  // SetBB gives the live boxes edges that a plain copy of the members would carry along.
  for (TrelkTO& t : live.trelks) t.bound->SetBB(*t.trelkPosition, 300);
  const BattleOngoingTO snapshot = live;
  BattleOngoingTO source = live;
  const BattleOngoingTO moved = std::move(source);
  const BattleOngoingTO read = ReadBack(live);
  for (const BattleOngoingTO* p : {&snapshot, &moved, &read}) {
    ASSERT_EQ(p->trelks.size(), live.trelks.size());
    for (size_t i = 0; i < live.trelks.size(); ++i) {
      const BoundingBoxTO& box = *p->trelks[i].bound;
      EXPECT_EQ(box.maxX.get(), 0) << i;
      EXPECT_EQ(box.maxY.get(), 0) << i;
      EXPECT_EQ(box, *live.trelks[i].bound) << i;
      // Both sides grow a copy, so the states stay as they are. After Reset the outcome depends
      // only on the box grown in, which starts 300 below the position and is 600 wide.
      BoundingBoxTO grownLive = *live.trelks[i].bound;
      grownLive.Reset();
      grownLive.Grow(BoundingBoxTO(*live.trelks[i].trelkPosition, 300));
      BoundingBoxTO grownHere = box;
      grownHere.Reset();
      grownHere.Grow(BoundingBoxTO(*p->trelks[i].trelkPosition, 300));
      EXPECT_EQ(grownHere, grownLive) << i;
    }
  }
}

TEST(ModelSnapshot, EqualStatesHashAlike) {
  // Separately built equal states (different list and map objects).
  BattleTO a = fixtures::FullBattle();
  BattleTO b = fixtures::FullBattle();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  b.progress->randomCalls.back().max += 1;
  EXPECT_NE(a.GetHashCode(), b.GetHashCode());
}

TEST(ModelSnapshot, MergeOverwritesScalarsAndAppendsLists) {
  BattleOngoingTO target = fixtures::FullProgress();
  BattleOngoingTO other;
  // other holds one chain and default scalars, so the merge shows both rules at once: 2 + 1 = 3
  // chains, the added one at the end although its trelkId is already taken.
  other.trelks.push_back(target.trelks[0]);
  target.MergeFrom(other);
  EXPECT_EQ(target.tickNum, 0);  // 40 overwritten by the default
  EXPECT_EQ(target.trelks.size(), 3u);
  EXPECT_EQ(target.trelks[2], target.trelks[0]);
}

TEST(ModelDiff, NamesTheFirstDifferingFieldOfTwoStates) {
  BattleTO a = fixtures::FullBattle();
  BattleTO b = a;
  EXPECT_EQ(protobuf::FirstDifference(a, b), std::nullopt);
  b.progress->trelks[1].hero->stats->health += 1;
  // tickNum is changed second but reported first, since the walk meets it before trelks.
  b.progress->tickNum += 1;
  EXPECT_EQ(protobuf::FirstDifference(a, b),
            "BattleTO.progress.tickNum: " + std::to_string(a.progress->tickNum) + " != " +
                std::to_string(b.progress->tickNum));
  // With tickNum equal again the walk gets as far as the health, and the path names the list index
  // and each record on the way; the left value is from a.
  b.progress->tickNum = a.progress->tickNum;
  const int32_t health = a.progress->trelks[1].hero->stats->health;
  EXPECT_EQ(protobuf::FirstDifference(a, b),
            "BattleTO.progress.trelks[1].hero.stats.health: " + std::to_string(health) + " != " +
                std::to_string(health + 1));
}

}  // namespace
}  // namespace trelk::model
