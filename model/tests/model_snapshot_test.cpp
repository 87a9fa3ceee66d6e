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

template <class Map>
std::vector<typename Map::key_type> Keys(const Map& m) {
  std::vector<typename Map::key_type> out;
  for (const auto& [k, v] : m) out.push_back(k);
  return out;
}

items::ItemTO* Item(BattleOngoingTO& p, int32_t id, const char* tmpl, int64_t x) {
  auto item = fixtures::Unknown<items::ItemTO>(600, id);
  item->id = id;
  item->templateId = tmpl;
  item->position = LongPosition(x, 0);
  return p.items.Set(id, std::move(item)).get();
}

TEST(ModelSlotOrder, FreedSlotIsReusedAndCopiesAndReadsKeepTheOrder) {
  BattleOngoingTO p;
  for (int32_t id : {1, 2, 3, 4}) Item(p, id, "coin", 1000 * id);
  p.items.Remove(2);
  Item(p, 9, "coin", 500);
  ASSERT_EQ(Keys(p.items), (std::vector<int32_t>{1, 9, 3, 4}));

  BattleOngoingTO copy = p;
  EXPECT_EQ(Keys(copy.items), (std::vector<int32_t>{1, 9, 3, 4}));
  BattleOngoingTO read;
  protobuf::MessageReader::MergeFrom(read, protobuf::MessageWriter::ToBytes(p));
  EXPECT_EQ(Keys(read.items), (std::vector<int32_t>{1, 9, 3, 4}));

  // A read map has consecutive slots: a new key comes last.
  Item(read, 5, "coin", 0);
  EXPECT_EQ(Keys(read.items), (std::vector<int32_t>{1, 9, 3, 4, 5}));
  // A copy (a snapshot) keeps its source's freed slots, so that a restored
  // battle iterates as the live one does.
  p.items.Remove(3);
  BattleOngoingTO snapshot = p;
  Item(p, 5, "coin", 0);
  Item(snapshot, 5, "coin", 0);
  EXPECT_EQ(Keys(snapshot.items), (std::vector<int32_t>{1, 9, 5, 4}));
  EXPECT_EQ(Keys(p.items), Keys(snapshot.items));
  p.items.Remove(5);
  Item(p, 3, "coin", 3000);
  ASSERT_EQ(Keys(p.items), (std::vector<int32_t>{1, 9, 3, 4}));
  // Of two freed slots the most recently freed is taken first.
  p.items.Remove(1);
  p.items.Remove(3);
  Item(p, 7, "coin", 0);
  EXPECT_EQ(Keys(p.items), (std::vector<int32_t>{9, 7, 4}));
  Item(p, 6, "coin", 0);
  EXPECT_EQ(Keys(p.items), (std::vector<int32_t>{6, 9, 7, 4}));
}

TEST(ModelSlotOrder, FirstOfEqualCandidatesFollowsSlotOrder) {
  BattleOngoingTO p;
  for (int32_t id : {1, 2, 3}) Item(p, id, "coin", 5000);
  p.items.Remove(1);
  Item(p, 8, "coin", 3000);  // takes the first slot
  Item(p, 9, "coin", 3000);  // appended
  LongPosition origin(0, 0);
  EXPECT_EQ(p.GetClosestItem("coin", origin)->id, 8);
  EXPECT_EQ(p.GetClosestItemWithPriorities({"coin"}, origin, {})->id, 8);
  EXPECT_EQ(p.GetItems("coin").front()->id, 8);

  BattleOngoingTO copy = p;
  copy.items.Remove(8);
  Item(copy, 10, "coin", 3000);  // reuses 8's slot in the copy
  EXPECT_EQ(copy.GetClosestItem("coin", origin)->id, 10);
  EXPECT_EQ(p.GetClosestItem("coin", origin)->id, 8);

  // The team-progress entry made on first use takes the next slot.
  p.GetTeamProgressByTeamId(5);
  p.GetTeamProgressByTeamId(3);
  p.GetTeamProgressByTeamId(5);
  EXPECT_EQ(Keys(p.teamProgress), (std::vector<int32_t>{5, 3}));
}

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
  auto* unknownSpell = live.activeSpells[1].As<spells::UnknownSpellTO>();
  ASSERT_NE(unknownSpell, nullptr);
  (*unknownSpell->_inheritanceBytes)[0] ^= 0xFF;

  EXPECT_EQ(protobuf::MessageWriter::ToBytes(snapshot), before);
  EXPECT_EQ(snapshot, twin);
  EXPECT_EQ(snapshot.GetHashCode(), twin.GetHashCode());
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
  ASSERT_FALSE(sm.shouldInitFirstState);
  tutorial::TutorialStateMachine copy = sm;
  tutorial::TutorialStateMachine assigned;
  assigned.shouldInitFirstState = false;
  assigned = sm;
  tutorial::TutorialStateMachine source = live();
  tutorial::TutorialStateMachine moved = std::move(source);
  for (const auto* m : {&copy, &assigned, &moved}) {
    EXPECT_EQ(m->tutorialStage, tutorial::TutorialStage::TriggerSpell);
    EXPECT_TRUE(m->shouldInitFirstState);
    EXPECT_EQ(m->playerTrelkId.get(), 0);
    EXPECT_TRUE(m->stateHandlers->empty());
    EXPECT_EQ(*m, sm);  // transient members are not compared
  }
  EXPECT_TRUE(tutorial::TutorialStateMachine().shouldInitFirstState);
}

// The box edges are kept out of the format but used by Grow: a snapshot must
// hold the same edges as the state it was taken from, or a restored battle
// grows its boxes differently from the live one.
TEST(ModelSnapshot, SnapshotKeepsTheBoxEdges) {
  BattleOngoingTO live = fixtures::FullProgress();
  ASSERT_FALSE(live.trelks.empty());
  for (TrelkTO& t : live.trelks) t.bound->SetBB(*t.trelkPosition, 300);
  const BattleOngoingTO snapshot = live;
  ASSERT_EQ(snapshot.trelks.size(), live.trelks.size());
  for (size_t i = 0; i < live.trelks.size(); ++i) {
    const BoundingBoxTO& a = *live.trelks[i].bound;
    const BoundingBoxTO& b = *snapshot.trelks[i].bound;
    EXPECT_EQ(b.maxX.get(), a.maxX.get()) << i;
    EXPECT_EQ(b.maxY.get(), a.maxY.get()) << i;
    BoundingBoxTO grownLive;
    grownLive.Reset();
    grownLive.Grow(a);
    BoundingBoxTO grownRestored;
    grownRestored.Reset();
    grownRestored.Grow(b);
    EXPECT_EQ(grownRestored, grownLive) << i;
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
  b.progress->tickNum += 1;
  EXPECT_EQ(protobuf::FirstDifference(a, b),
            "BattleTO.progress.tickNum: " + std::to_string(a.progress->tickNum) + " != " +
                std::to_string(b.progress->tickNum));
  b.progress->tickNum = a.progress->tickNum;
  const int32_t health = a.progress->trelks[1].hero->stats->health;
  EXPECT_EQ(protobuf::FirstDifference(a, b),
            "BattleTO.progress.trelks[1].hero.stats.health: " + std::to_string(health) + " != " +
                std::to_string(health + 1));
}

}  // namespace
}  // namespace trelk::model
