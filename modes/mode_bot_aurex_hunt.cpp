/*
 * Plays one tick of a bot whose team competes for essence. Behave has RunStageFrame keep the
 * current stage or ask PickNextStage for another; the stage then looks for a destination and sets
 * a path, and RunTail closes the tick. Stages are chosen by comparing the teams' loot tallies, the
 * chain's strength and the surroundings of the essence spawn with thresholds from the template.
 * Random choices draw through the battle context, so adding, dropping or reordering a draw changes
 * the ones that follow.
 */
#include "modes/mode_bot_aurex_hunt.h"

#include <algorithm>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"

namespace trelk::model {

using namespace modes;
using Stage = AurexHuntBehaviourTO::AurexHuntStages;

namespace {

// Without a spawn point the rules around it do nothing.
std::optional<LongPosition> SpawnOf(const gameconfig::behaviours::AurexHuntBehaviourTemplate& t) {
  if (!t.essenceSpawnPoint) return std::nullopt;
  return *t.essenceSpawnPoint;
}

// The tallies count player chains only; a chain whose player has no
// progress entry leaves them empty rather than failing the tick.
AurexHuntBehaviourTO::Tallies TalliesOf(const BattleOngoingTO& p) {
  // With empty tallies the score helpers below return 0, so the bot sees no leading team and the
  // total counts only the essence lying on the map.
  try {
    return p.GetTeamsCollectedLoot();
  } catch (const std::out_of_range&) {
    return {};
  }
}

}  // namespace

// Adds the loot of the tallied teams to the number of essence items on the map: teams with 12 and
// 8 and 5 items lying about give 25. The sums wrap on overflow, where plain signed addition would
// be undefined.
int32_t AurexHuntBehaviourTO::TotalEssenceCollectedOrAvailable(const Tallies& tallies,
                                                               const BattleOngoingTO& p) {
  int32_t sum = 0;
  for (const auto& [team, loot] : tallies) sum = common::WrapAdd(sum, loot.totalLoot);
  return common::WrapAdd(sum, p.CountItems(std::string(essenceTemplateId)));
}

int32_t AurexHuntBehaviourTO::HighestEssenceScoreForTeam(const Tallies& tallies) {
  int32_t best = 0;
  bool any = false;
  for (const auto& [team, loot] : tallies) {
    // The first team's total is taken as it is instead of being compared with 0, so negative
    // totals would not be hidden. Only an empty tally gives the initial 0.
    best = any ? std::max(best, loot.totalLoot) : loot.totalLoot;
    any = true;
  }
  return best;
}

// Returns 0 both when the chain's player has no progress entry and when the tally lacks its team,
// so a caller cannot tell either case from a team without loot.
int32_t AurexHuntBehaviourTO::EssenceScoreForOwnTeam(const TrelkTO& trelk, BattleOngoingTO& p,
                                                     const Tallies& tallies) {
  const BattlePlayerOngoingTO* own = p.GetPlayerProgress(trelk.mappedPlayerId);
  if (own == nullptr) return 0;
  for (const auto& [team, loot] : tallies) {
    if (loot.teamId == own->teamId) return loot.totalLoot;
  }
  return 0;
}

int32_t AurexHuntBehaviourTO::GreatestEssenceScoreForEnemyTeams(const TrelkTO& trelk,
                                                                BattleOngoingTO& p,
                                                                const Tallies& tallies) {
  const BattlePlayerOngoingTO* own = p.GetPlayerProgress(trelk.mappedPlayerId);
  if (own == nullptr) return 0;
  // Starting at 0 means that a battle without enemy teams yields 0: a team with 5 is then ahead by
  // 5.
  int32_t best = 0;
  for (const auto& [team, loot] : tallies) {
    if (loot.teamId != own->teamId) best = std::max(best, loot.totalLoot);
  }
  return best;
}

// True when the team of x meets the requirement only thanks to what x carries. With 10 required
// and a team total of 12, an x carrying 3 counts, since 9 is too little without it; an x carrying
// 2 does not, since 10 still suffices.
bool AurexHuntBehaviourTO::HasEnoughEssenceToStopCountdown(const TrelkTO& x, BattleOngoingTO& p,
                                                           const Tallies& tallies,
                                                           int32_t requiredLoot) {
  const BattlePlayerOngoingTO* progress = p.GetPlayerProgress(x.mappedPlayerId);
  if (progress == nullptr) return false;
  for (const auto& [team, loot] : tallies) {
    if (loot.teamId != progress->teamId) continue;
    return loot.totalLoot >= requiredLoot &&
           common::WrapSub(loot.totalLoot, x.lootCollected) < requiredLoot;
  }
  return false;
}

// The limit is inclusive: with a duration of 3000 and a margin of 300, tick 2700 is already near
// the end.
bool AurexHuntBehaviourTO::NearEndOfBattleTime(const BattleProcessContext& context, int32_t ticks) {
  return common::WrapAdd(Tick(context), ticks) >=
         context.tickConstants->battleInitSettings->durationInTicks;
}

bool AurexHuntBehaviourTO::EnemiesHaveGoodAmountOfEssence(TrelkTO& trelk,
                                                          BattleProcessContext& context,
                                                          int32_t amountRequired) {
  for (const TrelkTO& x : context.progress->trelks) {
    if (x.mappedPlayerId == trelk.mappedPlayerId || x.IsDead() ||
        SameTeam(context, x.mappedPlayerId, trelk.mappedPlayerId)) {
      continue;
    }
    if (trelk.lootCollected >= amountRequired) return true;
  }
  return false;
}

// Only living chains of other teams that have a position count. A chain at exactly the given
// distance is near.
bool AurexHuntBehaviourTO::EnemiesNearSpawnPoint(TrelkTO& trelk, BattleProcessContext& context,
                                                 const LongPosition& spawn, int64_t distance) {
  for (const TrelkTO& x : context.progress->trelks) {
    if (x.mappedPlayerId == trelk.mappedPlayerId || x.IsDead() || !x.trelkPosition ||
        SameTeam(context, x.mappedPlayerId, trelk.mappedPlayerId)) {
      continue;
    }
    if (LongPosition::Distance(spawn, *x.trelkPosition) <= distance) return true;
  }
  return false;
}

bool AurexHuntBehaviourTO::LotsOfEssenceAroundSpawnPoint(BattleOngoingTO& p,
                                                         const LongPosition& spawn,
                                                         int64_t distance,
                                                         int32_t amountRequired) {
  // Counts items, whatever each one is worth. An amountRequired of 0 is met even with nothing on
  // the ground.
  int32_t n = 0;
  for (const auto* item : p.GetItems(std::string(essenceTemplateId))) {
    if (item->position && LongPosition::Distance(spawn, *item->position) <= distance) ++n;
  }
  return n >= amountRequired;
}

// Scores the other chains by power, adjusts the scores of valid candidates according to the loot
// situation and leaves the choice to PickByAdvantage. Returns a pointer that the caller must test
// for null.
TrelkTO* AurexHuntBehaviourTO::PickTrelkToAttack(TrelkTO& trelk, BattleProcessContext& context) {
  const auto& t = *template_;
  BattleOngoingTO& p = *context.progress;
  const PowerScores scores = CalculateOtherTrelkPowerScores(context, trelk);
  // The picking reads the state only: one tally serves every candidate.
  const Tallies tallies = TalliesOf(p);
  const int32_t enemyBest = GreatestEssenceScoreForEnemyTeams(trelk, p, tallies);
  std::vector<Scored> candidates;
  const CandidateTest isCandidate(context, trelk);
  for (const auto& [x, s] : scores) {
    // Chains that fail the test are left out of the candidates only; PickByAdvantage still
    // receives the full score list.
    if (!isCandidate(*x)) continue;
    int32_t v = s;
    if (enemyBest < t.requiredEssence) {
      // While no enemy team has the required essence, carried loot lowers the score: 500 with 4
      // loot at 20 each becomes 420.
      v = common::WrapSub(s, common::WrapMul(x->lootCollected, t.negativeScorePerEssenceOwned));
    } else if (HasEnoughEssenceToStopCountdown(*x, p, tallies, t.requiredEssence)) {
      // Once an enemy team has enough, only carriers their team depends on are adjusted: 500 at 50
      // percent becomes 250. Multiplying before dividing keeps small scores alive, as 7 at 50
      // percent gives 3, while 7 / 100 would already be 0.
      v = common::SafeDiv(
          common::WrapMul(s, t.percentageScoreForTrelkWithEnoughEssenceToStopCountdown), 100);
    }
    // Carries both the adjusted and the raw score, so the power of the chain is not lost to the
    // loot adjustment.
    candidates.push_back({x, v, s});
  }
  return PickByAdvantage(context, CalculateTrelkPowerScore(context, trelk), scores, candidates);
}

Stage AurexHuntBehaviourTO::PickRandomStage(TrelkTO& trelk, BattleProcessContext& context) {
  BattleOngoingTO& p = *context.progress;
  // These three need no target to be offered, so the list is never empty when an index is drawn.
  // Their order matters: the drawn index selects the stage, and a reordering would turn the same
  // draw into another stage.
  std::vector<Stage> possible{Stage::RunAway, Stage::CollectHeroes, Stage::DefendEssenceSpawn};
  if (p.GetClosestEnemyTrelk(trelk) != nullptr) possible.push_back(Stage::AttackEnemy);
  if (p.GetClosestInvisibleTile(HeadOf(trelk))) possible.push_back(Stage::HideNearEssenceSpawn);
  return possible[PickAmong(context, possible.size(), true)];
}

// Tests run from the most general to the most specific and the first match wins: a deliberate
// wrong choice, too little essence in play, the normal phase, then the end phase. Returns the
// stage's name, as RunStageFrame works with names.
std::string AurexHuntBehaviourTO::PickNextStage(TrelkTO& trelk, BattleProcessContext& context) {
  const auto& t = *template_;
  BattleOngoingTO& p = *context.progress;
  const Tallies tallies = TalliesOf(p);
  const int32_t own = EssenceScoreForOwnTeam(trelk, p, tallies);
  const int32_t best = GreatestEssenceScoreForEnemyTeams(trelk, p, tallies);
  // A lambda, so that ShouldHide is evaluated only in the branches that use its answer.
  const auto hideTest = [&] {
    return modes::ShouldHide(context, trelk, t.itemsToCollectWhenRunning,
                             t.distanceFromEdgeConsideredBlocking, t.runFromEnemiesDistance)
               ? Stage::HideNearEssenceSpawn
               : Stage::RunAway;
  };
  // The lead must reach the gap: with a gap of 5 and a best enemy score of 8, own 12 is not
  // winning and own 13 is.
  const bool winning = common::WrapSub(own, best) >= t.essenceGapToBeConsideredWinning;
  Stage stage;
  // The draw happens on each call, even with a chance of 0, so the number of draws here does not
  // depend on that setting.
  if (Draw(context, 0, 100) < t.percentageChanceToChooseWrongStage) {
    stage = PickRandomStage(trelk, context);
  } else if (TotalEssenceCollectedOrAvailable(tallies, p) <
             t.minEssenceBeforeStopCollectingOtherItems) {
    // As long as the essence collected and lying about is below the minimum, neither strength nor
    // score matters.
    stage = Stage::CollectHeroes;
  } else if (HighestEssenceScoreForTeam(tallies) <
                 t.essenceRequiredByTeamToBeConsideredNearEndGame &&
             !NearEndOfBattleTime(context, t.numberOfTicksConsideredNearEnd)) {
    if (StrongerThanEnemies(context, trelk, 100)) {
      // An unset spawn point makes the two checks around it count as false; the choice then falls
      // to hiding if an invisible tile exists, and otherwise to DefendEssenceSpawn.
      const std::optional<LongPosition> spawn = SpawnOf(t);
      if (EnemiesHaveGoodAmountOfEssence(trelk, context,
                                         t.amountOfEssenceForOpponentsToBeWorthAttacking)) {
        stage = Stage::AttackEnemy;
      } else if (spawn && (EnemiesNearSpawnPoint(trelk, context, *spawn,
                                                 t.distanceAroundEssenceSpawnToLook) ||
                           LotsOfEssenceAroundSpawnPoint(p, *spawn,
                                                         t.distanceAroundEssenceSpawnToLook,
                                                         t.lotsOfEssenceAmount))) {
        stage = Stage::DefendEssenceSpawn;
      } else if (p.GetClosestInvisibleTile(HeadOf(trelk))) {
        stage = Stage::HideNearEssenceSpawn;
      } else {
        stage = Stage::DefendEssenceSpawn;
      }
    } else {
      // A weaker chain protects a lead by hiding or running, and without a lead goes on
      // collecting.
      stage = winning ? hideTest() : Stage::CollectHeroes;
    }
  } else if (!winning && !StrongerThanEnemies(context, trelk,
                                              t.percentageTrelkConsiderWeakerInEndGame)) {
    stage = Stage::AttackEnemy;
  } else {
    stage = hideTest();
  }
  // kStageNames must follow the order of the enum, because the value is its index here and Behave
  // casts the index back to a stage.
  return kStageNames[static_cast<size_t>(stage)];
}

// A near enemy comes first, then reaching cover, then items. An empty result means that the caller
// leaves the current path alone.
std::optional<LongPosition> AurexHuntBehaviourTO::FindPositionToMoveToWhilstHiding(
    TrelkTO& trelk, BattleProcessContext& context) {
  const auto& t = *template_;
  BattleOngoingTO& p = *context.progress;
  const LongPosition head = HeadOf(trelk);
  TrelkTO* enemy = p.GetClosestEnemyTrelk(trelk);
  if (enemy != nullptr && enemy->trelkPosition &&
      LongPosition::Distance(head, *enemy->trelkPosition) < t.distanceToSearchWhenHiding) {
    return GetPositionNearTrelkToMoveTo(context, trelk, *enemy, GapOf(context, trelk, t));
  }
  // A chain without a hero is treated as visible and so looks for cover.
  if (!trelk.hero || !trelk.hero->IsInvisible()) {
    const std::optional<LongPosition> spawn = SpawnOf(t);
    if (!spawn) return std::nullopt;
    const std::vector<LongPosition> tiles =
        p.GetInvisibleTileLocationsInRange(*spawn, t.distanceToHideAroundEssenceSpawn);
    if (!trelk.pathPoints.empty() &&
        std::find(tiles.begin(), tiles.end(), trelk.pathPoints.back()) != tiles.end()) {
      // The path already ends on one of these tiles. Picking again would draw another random tile
      // and keep the chain changing direction without arriving.
      return std::nullopt;
    }
    // With no cover around the spawn, the tile closest to the head will do; this can be empty as
    // well.
    if (tiles.empty()) return p.GetClosestInvisibleTile(head);
    return tiles[PickAmong(context, tiles.size(), false)];
  }
  // Reached only while invisible, so cover is left just for an item closer than the search
  // distance.
  auto* item = p.GetClosestItemWithPriorities(t.itemsToCollectWhenRunning, head, {});
  if (item != nullptr && item->position &&
      LongPosition::Distance(head, *item->position) < t.distanceToSearchWhenHiding) {
    return *item->position;
  }
  return std::nullopt;
}

// Distances are measured from the spawn point and not from the head, which keeps the defender from
// being drawn away by items or enemies near itself. Items take precedence over enemies.
std::optional<LongPosition> AurexHuntBehaviourTO::FindPositionToMoveToWhilstDefendingSpawnPoint(
    TrelkTO& trelk, BattleProcessContext& context) {
  const auto& t = *template_;
  BattleOngoingTO& p = *context.progress;
  if (!SpawnOf(t)) return std::nullopt;
  const LongPosition spawn = *SpawnOf(t);
  auto* item = p.GetClosestItemWithPriorities(t.itemsToCollectWhenRunning, spawn, {});
  if (item != nullptr && item->position &&
      LongPosition::Distance(spawn, *item->position) < t.distanceToSearchWhenDefending) {
    return *item->position;
  }
  TrelkTO* enemy = p.GetClosestEnemyTrelk(trelk);
  if (enemy == nullptr || !enemy->trelkPosition ||
      LongPosition::Distance(spawn, *enemy->trelkPosition) >= t.distanceToSearchWhenDefending) {
    return std::nullopt;
  }
  // Compared /100: the defender approaches only a far weaker enemy.
  if (CalculateTrelkPowerScore(context, trelk) / 100 < CalculateTrelkPowerScore(context, *enemy)) {
    // For example, power 90000 gives 900 and approaches an enemy of 800, while 70000 gives 700 and
    // ends here.
    return std::nullopt;
  }
  return GetPositionNearTrelkToMoveTo(context, trelk, *enemy, GapOf(context, trelk, t));
}

BehaviourReturnCode AurexHuntBehaviourTO::Behave(BehaviourContext& bc, ReActor& reactor) {
  if (!template_ || bc.trelk == nullptr) return BehaviourReturnCode::Success;
  BattleProcessContext& context = *bc.battleProcessContext;
  TrelkTO& trelk = *bc.trelk;
  // Must stay a named local: it lives until Behave returns and so covers the stage and the tail,
  // while an unnamed temporary would be destroyed at the end of this statement.
  const ai::ObstacleMemoScope obstacles(context);
  const auto& t = *template_;
  // The stage picker runs only if RunStageFrame calls it. An empty result skips the stage work
  // below but not the tail.
  const std::optional<size_t> stage =
      RunStageFrame(context, trelk, kStageNames, kStageNames[0], t.initialStageLengthTicks,
                    t.minTicksBetweenStageChanges, [&] { return PickNextStage(trelk, context); });
  const Area area = PlayableArea(context);
  // Asked only by the stages that approach: it is a configuration lookup.
  const auto gap = [&] { return GapOf(context, trelk, t); };
  const auto canChange = [&](int64_t d) {
    return CanChangePath(context, trelk, t.minTicksBetweenChangePath, d);
  };
  if (stage) {
    switch (static_cast<Stage>(*stage)) {
      case Stage::CollectHeroes: {
        // No canChange test here, because AttemptMoveToPosition is given the change interval and
        // the path end distance itself.
        auto* item = context.progress->GetClosestItemWithPriorities(
            t.initialItemsToCollect, HeadOf(trelk), t.iniitalPriorityItems);
        if (item != nullptr && item->position) {
          AttemptMoveToPosition(context, trelk, *item->position, t.minTicksBetweenChangePath,
                                t.minDistanceToPathEnd);
        } else if (trelk.pathPoints.empty()) {
          AttemptMoveToPosition(context, trelk,
                                GetRandomLocation(context, area.topRight, area.bottomLeft),
                                t.minTicksBetweenChangePath, t.minDistanceToPathEnd);
        }
        break;
      }
      case Stage::AttackEnemy:
        // Asked before picking a target, so the scoring of all chains is spared in ticks when the
        // path may not change.
        if (canChange(t.minDistanceToPathEnd)) {
          if (TrelkTO* target = PickTrelkToAttack(trelk, context)) {
            MoveToPosition(context, trelk,
                           GetPositionNearTrelkToMoveTo(context, trelk, *target, gap()));
          } else if (trelk.pathPoints.empty()) {
            MoveToPosition(context, trelk, GetRandomLocation(context, area.topRight, area.bottomLeft));
          }
        }
        break;
      case Stage::RunAway:
        if (canChange(t.minDistanceToPathEnd)) {
          // The last argument is the melee gap plus half the ranged gap: 200 and 300 give 350.
          if (OptPos p = FindPositionToRunTo(context, trelk, t.distanceFromEdgeConsideredBlocking,
                                             t.distanceEnemyTrelksConsideredBlocking,
                                             t.itemsToCollectWhenRunning,
                                             t.gapToEnemyMelee + t.gapToEnemyRange / 2)) {
            MoveToPosition(context, trelk, *p);
          }
        }
        break;
      case Stage::HideNearEssenceSpawn:
        if (canChange(t.distanceToSearchWhenHiding)) {
          if (OptPos p = FindPositionToMoveToWhilstHiding(trelk, context)) {
            MoveToPosition(context, trelk, *p);
          }
        }
        break;
      case Stage::DefendEssenceSpawn:
        if (canChange(t.minDistanceToPathEnd)) {
          if (OptPos p = FindPositionToMoveToWhilstDefendingSpawnPoint(trelk, context)) {
            MoveToPosition(context, trelk, *p);
          } else if (trelk.pathPoints.empty() && t.essenceSpawnPoint) {
            // With nothing to fetch or fight and no path left, wander in a square around the
            // spawn: spawn (5000, 5000) and d 1000 span (4000, 4000) to (6000, 6000).
            const LongPosition spawn = *t.essenceSpawnPoint;
            const int64_t d = t.distanceToSearchWhenHiding;
            MoveToPosition(context, trelk,
                           GetRandomLocation(context, LongPosition(spawn.x + d, spawn.y + d),
                                             LongPosition(spawn.x - d, spawn.y - d)));
          }
        }
        break;
    }
  }
  // Runs whether or not a stage was active or a path was set; only the guard at the top of Behave
  // skips it.
  RunTail(context, reactor, trelk, t);
  return BehaviourReturnCode::Success;
}

}  // namespace trelk::model

namespace trelk::gameconfig::behaviours {
// Makes the runtime node that belongs to this template and hands its ownership to the caller.
std::unique_ptr<protobuf::IPolyMessage> AurexHuntBehaviourTemplate::CreateBehaviourTO() const {
  return ai::WithTemplate<model::AurexHuntBehaviourTO>(*this);
}
}  // namespace trelk::gameconfig::behaviours

PB_DEFINE_POLY(trelk::model::AurexHuntBehaviourTO);
