// Battles of bots only, one mode at a time: a run restored from a mid-way
// snapshot reaches the same state bytes as the straight run, and each bot's
// draws (tick, kind, range, result) are pinned so a changed order fails.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/protobuf/message.h"
#include "modes/mode_bot_aurex_hunt.h"
#include "modes/mode_bot_deathmatch.h"
#include "modes/mode_bot_kill_lives.h"
#include "modes/mode_bot_survive.h"
#include "modes/mode_bot_towers.h"
#include "modes/mode_bot_zombies.h"
#include "modes/testing/mode_bot_battles.h"
#include "modes/tests/mode_bot_fixture.h"

namespace trelk::modes::testing {
namespace {

namespace bt = gameconfig::behaviours;
using protobuf::MessageWriter;

struct Mode {
  const char* name;
  std::function<gameconfig::MapTemplate()> map;
  std::function<std::unique_ptr<gameconfig::BehaviourTemplate>()> bot;
  size_t expectedDraws;
  uint64_t expectedDigest;
};

template <class T, class Tweak>
std::function<std::unique_ptr<gameconfig::BehaviourTemplate>()> Bot(Tweak tweak) {
  return [tweak] {
    auto t = std::make_unique<T>(Tuned<T>());
    tweak(*t);
    return t;
  };
}

const auto kNothing = [](auto&) {};

gameconfig::MapTemplate Open() { return simulation::testing::OpenMap("open", 2); }
gameconfig::MapTemplate Walled() { return simulation::testing::WalledMap("walled"); }
gameconfig::MapTemplate Poisoned() {
  gameconfig::MapTemplate m = Open();
  m.dynamicTileActivationTickGap = 100;
  m.dynamicTileLayers = 3;
  m.dynamicTileTickness = 1000;
  return m;
}

const Mode kModes[] = {
    {"KillLives", Open,
     Bot<bt::KillLivesBehaviourTemplate>(
         [](auto& t) { t.percentageScoreForTrelkWithOneLive = 50; }),
     84, 16010799698118400476ull},
    {"AurexHunt", Open,
     Bot<bt::AurexHuntBehaviourTemplate>([](auto& t) {
       t.essenceSpawnPoint = LongPosition(0, 0);
       t.minEssenceBeforeStopCollectingOtherItems = 0;
       t.distanceAroundEssenceSpawnToLook = 4000;
       t.distanceToSearchWhenDefending = 4000;
       t.distanceToHideAroundEssenceSpawn = 4000;
       t.requiredEssence = 10;
       t.numberOfTicksConsideredNearEnd = 100;
       t.essenceRequiredByTeamToBeConsideredNearEndGame = 10;
     }),
     79, 10555989716595314416ull},
    {"Survive", Poisoned,
     Bot<bt::SurviveBehaviourTemplate>([](auto& t) {
       t.ticksToCheckForIncomingPoison = 10;
       t.percentageScoreForOwnTrelk = 100;
     }),
     135, 13818762993352387848ull},
    {"Towers", Walled,
     Bot<bt::TowersBehaviourTemplate>([](auto& t) {
       t.numTicksConsideredNearEndOfBattle = 200;
       t.minHealthForBaseToBeConsideredVunerable = 50;
       t.distanceToCheckAroundBasesForPotentialAttackingEnemies = 4000;
       t.distanceForTrelksToBeConsideredAttacking = 4000;
       t.distanceToBaseToAwardExtraScore = 3000;
       t.extraScoreForCloseToBase = 10;
       t.minPercentageAttackBaseWhenOwnBaseNotVulnerable = 20;
       t.distanceToSearchWhenDefending = 3000;
       t.xDistanceAroundTowerToDefend = 3000;
       t.yDistanceAroundTowerToDefend = 3000;
       t.ownBaseAttackDirectRatio = 1;
       t.enemyBaseAttackDirectRatio = 2;
     }),
     699, 14648498758670427970ull},
    {"Zombies", Walled,
     Bot<bt::ZombiesBehaviourTemplate>([](auto& t) {
       t.minHealthForBaseToBeConsideredVunerable = 50;
       t.distanceToCheckAroundBasesForPotentialAttackingEnemies = 4000;
       t.distanceToSearchWhenDefending = 3000;
       t.xDistanceAroundTowerToDefend = 3000;
       t.yDistanceAroundTowerToDefend = 3000;
       t.minPercentageAttackBase = 30;
       t.distanceToSearchForEnemyTrelks = 6000;
       t.distanceToSearchForHidingPoint = 6000;
       t.probabilityShouldHideOverItemCollecting = 50;
       t.numTicksConsideredNearEndOfBattle = 100;
     }),
     350, 4474694801236431530ull},
    {"ZombiesNPC", Walled,
     Bot<bt::ZombiesNPCBehaviourTemplate>([](auto& t) {
       t.distanceEnemyConsideredClose = 5000;
       t.distanceBaseConsideredClose = 3000;
     }),
     7, 7185324912521925466ull},
    {"Deathmatch", Open, Bot<bt::DeathmatchBehaviourTemplate>(kNothing), 102,
     9978579280176655824ull},
};

// Two chains a side (odd players west, even players east, as the walled
// map's towers and bases are owned), facing each other across the middle.
void Populate(BotBattle& battle, const gameconfig::BehaviourTemplate& bot) {
  battle.AddTowersAndBases();
  battle.AddBot(1, 1, LongPosition(-6000, -2000), bot, model::Direction::E, "bunny");
  battle.AddBot(2, 2, LongPosition(6000, -2000), bot, model::Direction::W, "knight");
  battle.AddBot(3, 1, LongPosition(-6000, 2000), bot, model::Direction::E, "archer");
  battle.AddBot(4, 2, LongPosition(6000, 2000), bot, model::Direction::W, "healer");
}

constexpr int32_t kMid = 150;
constexpr int32_t kEnd = 400;

void PrintTo(const Mode& mode, std::ostream* os) { *os << mode.name; }

class ModeBattleTest : public ::testing::TestWithParam<Mode> {};

TEST_P(ModeBattleTest, ARunRestoredFromAMidWaySnapshotReachesTheSameBytes) {
  const Mode& mode = GetParam();
  const auto bot = mode.bot();
  BotBattle battle(mode.map());
  Populate(battle, *bot);
  battle.Run(0, kMid);
  const model::BattleOngoingTO snapshot = battle.Progress();
  battle.Run(kMid, kEnd);
  const model::BattleOngoingTO straight = battle.Progress();
  const protobuf::Bytes straightBytes = MessageWriter::ToBytes(straight);

  battle.Progress() = snapshot;
  battle.rules.factory.randomNumberGenerator->ReseedAndReplay(battle.Progress());
  battle.Run(kMid, kEnd);
  EXPECT_EQ(MessageWriter::ToBytes(battle.Progress()), straightBytes)
      << protobuf::FirstDifference(battle.Progress(), straight).value_or("");
  // The bots did something worth comparing: stages were chosen and kept.
  for (const model::TrelkTO& t : straight.trelks) {
    ASSERT_TRUE(t.npcAttributes);
    EXPECT_TRUE(t.npcAttributes->behaviourStage && !t.npcAttributes->behaviourStage->empty());
  }
}

TEST_P(ModeBattleTest, TheDrawTraceIsPinned) {
  const Mode& mode = GetParam();
  const auto bot = mode.bot();
  BotBattle battle(mode.map());
  Populate(battle, *bot);
  battle.Run(0, kEnd);
  for (const Draw& d : battle.draws) {
    ASSERT_EQ(d.kind, simulation::DrawKind::StateBased) << "tick " << d.tick;
    ASSERT_TRUE(d.max <= d.min || (d.min <= d.result && d.result < d.max)) << "tick " << d.tick;
  }
  EXPECT_EQ(battle.draws.size(), mode.expectedDraws) << mode.name;
  EXPECT_EQ(Digest(battle.draws), mode.expectedDigest) << mode.name;
}

INSTANTIATE_TEST_SUITE_P(EveryBot, ModeBattleTest, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<Mode>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace trelk::modes::testing
