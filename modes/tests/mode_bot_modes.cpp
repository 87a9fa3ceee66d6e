/*
 * Builds the table of battles that the parameterised tests play, and the line-up they share. A row
 * pairs a map function with a bot factory, so a test gets a fresh map and template for its own
 * BotBattle, and Populate then places the towers, bases and four chains. The draw count and digest
 * in a row belong to exactly that set-up: a change to a tuned value, a map, the line-up or its
 * order can alter the draws and break the pin.
 */
#include "modes/tests/mode_bot_modes.h"

#include <ostream>

#include "modes/mode_bot_aurex_hunt.h"
#include "modes/mode_bot_deathmatch.h"
#include "modes/mode_bot_kill_lives.h"
#include "modes/mode_bot_survive.h"
#include "modes/mode_bot_towers.h"
#include "modes/mode_bot_zombies.h"
#include "modes/testing/mode_bot_battles.h"

namespace trelk::modes::testing {

namespace bt = gameconfig::behaviours;

namespace {

// Returns a factory, not a template: a call makes a new T from the shared tuned values and then
// applies the tweak, so the tweak wins where both set a field. The tweak is copied into the
// factory and outlives this call.
template <class T, class Tweak>
std::function<std::unique_ptr<gameconfig::BehaviourTemplate>()> Bot(Tweak tweak) {
  return [tweak] {
    auto t = std::make_unique<T>(Tuned<T>());
    tweak(*t);
    return t;
  };
}

// Generic, so it fits any template type; Deathmatch plays with the tuned values as they are.
const auto kNothing = [](auto&) {};

gameconfig::MapTemplate Open() { return simulation::testing::OpenMap("open", 2); }
gameconfig::MapTemplate Walled() { return simulation::testing::WalledMap("walled"); }
// The open map with settings for dynamic tiles added to a copy, so Open itself is unaffected.
gameconfig::MapTemplate Poisoned() {
  gameconfig::MapTemplate m = Open();
  m.dynamicTileActivationTickGap = 100;
  m.dynamicTileLayers = 3;
  m.dynamicTileTickness = 1000;
  return m;
}

}  // namespace

// Built on the first call and kept for the whole run, so the reference stays valid. The names
// become test name suffixes, so they must be unique and hold only letters, digits and underscores.
const std::vector<BattleMode>& BattleModes() {
  static const std::vector<BattleMode> modes = {
      {"KillLives", Open,
       Bot<bt::KillLivesBehaviourTemplate>(
           [](auto& t) { t.percentageScoreForTrelkWithOneLive = 50; }),
       84, 16010799698118400476ull},
      {"AurexHunt", Open,
       Bot<bt::AurexHuntBehaviourTemplate>([](auto& t) {
         // The origin is the middle of the line-up. Chains start at x 6000 and y 2000 to either
         // side, about 6300 away and so outside the 4000 distances below.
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
         // Opposing chains start 12000 apart, twice this distance, so they have to close in first.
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
  return modes;
}

// The order of the AddBot calls is the order in which Run lets the chains behave, and so the order
// of their draws. Moving a line changes the traces even if the positions stay the same.
void Populate(BotBattle& battle, const gameconfig::BehaviourTemplate& bot) {
  battle.AddTowersAndBases();
  battle.AddBot(1, 1, LongPosition(-6000, -2000), bot, model::Direction::E, "bunny");
  battle.AddBot(2, 2, LongPosition(6000, -2000), bot, model::Direction::W, "knight");
  battle.AddBot(3, 1, LongPosition(-6000, 2000), bot, model::Direction::E, "archer");
  battle.AddBot(4, 2, LongPosition(6000, 2000), bot, model::Direction::W, "healer");
}

// The test library finds this by argument-dependent lookup, so it must stay in BattleMode's
// namespace.
void PrintTo(const BattleMode& mode, std::ostream* os) { *os << mode.name; }

}  // namespace trelk::modes::testing
