/*
 * Holds the steps that the mode bots share: timing the stages, choosing a target or a place to go,
 * and the closing moves and actions of a tick. RunStageFrame comes first, as its result tells the
 * bot which stage's moves to make. What lasts from tick to tick is kept on the bot, as a stage
 * name and the tick of the next change in its attributes, so the functions hold no state of their
 * own. Those that look for a position return it or nothing, and leave the moving to their caller.
 */
#include "modes/mode_bot_frame.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/common/int_math.h"
#include "simulation/direction_service.h"
#include "simulation/random_number_generator.h"
#include "simulation/repository_factory.h"

namespace trelk::modes {

namespace {

// stored == name, the text compared before the name is measured: the length
// matters only when the text agrees. A zero byte inside the stored stage ends
// its text early; the length test then tells the two apart.
bool SameName(const std::string& stored, const char* name) {
  return std::strcmp(stored.c_str(), name) == 0 && std::strlen(name) == stored.size();
}

}  // namespace

// Returns the position of the current stage in names, or nothing on a tick that replaces the
// stage; the new one then acts from the next call. With tick 100 and initialLength 50, the first
// stage acts on ticks 100 to 149, and tick 150 picks its successor.
std::optional<size_t> RunStageFrame(BattleProcessContext& context, TrelkTO& trelk,
                                    std::span<const char* const> names, const char* first,
                                    int32_t initialLength, int32_t minTicksBetweenStageChanges,
                                    StagePicker pickNextStage) {
  model::NpcAttributes& a = Attrs(trelk);
  const int32_t tick = Tick(context);
  if (!a.behaviourStage || a.behaviourStage->empty()) {
    // A mode with a fixed opening stage passes its name and gets initialLength for it; with null
    // the picker chooses the opening too, under the usual stage length.
    if (first != nullptr) {
      a.behaviourStage = std::string(first);
      a.nextStageChangeTick = common::WrapAdd(tick, initialLength);
    } else {
      a.behaviourStage = pickNextStage();
      a.nextStageChangeTick = common::WrapAdd(tick, minTicksBetweenStageChanges);
    }
  }
  std::optional<size_t> index;
  const std::string& stored = *a.behaviourStage;
  for (size_t i = 0; i < names.size(); ++i) {
    // The first letter rules most names out without a call.
    if (!stored.empty() && stored[0] == names[i][0] && SameName(stored, names[i])) {
      index = i;
      break;
    }
  }
  // A stored name that is not in the list is replaced without waiting for its time to run out, so
  // an unknown stage cannot hold the bot up.
  if (!index || tick >= a.nextStageChangeTick) {
    a.behaviourStage = pickNextStage();
    a.nextStageChangeTick = common::WrapAdd(tick, minTicksBetweenStageChanges);
    return std::nullopt;
  }
  return index;
}

// With one choice or none the answer is 0 and no number is drawn, unless drawAlways asks for the
// draw. A count of 0 also gives 0, which is no valid index, so callers must rule out an empty
// list.
size_t PickAmong(BattleProcessContext& context, size_t count, bool drawAlways) {
  if (count <= 1 && !drawAlways) return 0;
  return static_cast<size_t>(Draw(context, 0, static_cast<int32_t>(count)));
}

// The closest collectable item ahead, as the state's closest-item search
// finds it, when nearer than the en-route distance. The distance is tested
// first: most items lie beyond it, and the name and direction tests then
// need not run for them.
OptPos EnRouteItem(BattleProcessContext& context, const TrelkTO& trelk, const TailSettings& s) {
  const simulation::DirectionService dirs;
  const LongPosition head = HeadOf(trelk);
  // Built for the first item that passes the other tests; most calls see none.
  const std::vector<model::Direction>* ahead = nullptr;
  const std::vector<std::string>& wanted = *s.itemsToCollectEnRoute;
  const LongPosition* best = nullptr;
  int64_t bestDistance = s.enRouteItemsDistance;
  AtLeastApartFrom beyondBest(bestDistance);
  for (const auto& [key, item] : context.progress->items) {
    if (!item || !item->position) continue;
    if (beyondBest(head, *item->position)) continue;
    const int64_t d = LongPosition::Distance(head, *item->position);
    // The limit is strict: an item exactly at the en-route distance is left alone, and of two
    // equally near items the one met first stays.
    if (d >= bestDistance || !item->templateId) continue;
    if (std::find(wanted.begin(), wanted.end(), *item->templateId) == wanted.end()) continue;
    if (ahead == nullptr) ahead = &dirs.BuildEnrouteDirections(trelk.facing);
    if (std::find(ahead->begin(), ahead->end(), dirs.GetDirection(head, *item->position)) ==
        ahead->end()) {
      continue;
    }
    best = &*item->position;
    bestDistance = d;
    // The early test has to shrink along with bestDistance; otherwise it would let through items
    // that the exact test then rejects.
    beyondBest = AtLeastApartFrom(bestDistance);
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

// An item takes precedence over leaving an ally's path. If neither applies, the path chosen by the
// stage stands.
void TailMoves(BattleProcessContext& context, TrelkTO& trelk, const TailSettings& s) {
  if (OptPos item = EnRouteItem(context, trelk, s)) {
    MoveToPosition(context, trelk, *item);
  } else if (OnSamePathAsAllyTrelk(context, trelk)) {
    const Area area = PlayableArea(context);
    MoveToPosition(context, trelk, GetRandomLocation(context, area.topRight, area.bottomLeft));
  }
}

void TailActions(BattleProcessContext& context, model::ReActor& reactor, TrelkTO& trelk,
                 const TailSettings& s, bool castSpells, ai::PreferredTarget preferredTarget) {
  const NpcTools& tools = Tools();
  const SpellSettings& c = s.spells;
  // The flag holds back the spell casting alone; power-ups, attacks, stops and the dash go ahead
  // regardless.
  if (castSpells) {
    tools.spells.CastApplicableSpells(reactor, trelk, context, c.distanceAgainstEnemy, c.minStop,
                                c.maxStop, c.chanceToStop, c.healPercentage, c.misfireChance,
                                c.ticksBetweenMisfires);
  }
  tools.spells.PurchasePowerUps(trelk, context, reactor);
  tools.attacks.IfEnemyInRangeAttackWithPotentialStopDelay(
      context, trelk, s.chanceToStopOnAttack, s.minAttackStopDuration, s.maxAttackStopDuration,
      *context.repositoryFactory->randomNumberGenerator, preferredTarget);
  tools.stops.UpdateTrelkStop(trelk, *context.progress);
  tools.stops.UpdateCollidingWithObstacle(trelk, context);
  tools.movement.DashIfAvailable(trelk, context, *s.dashSpellTemplateId, s.minDistanceToDash,
                                 reactor);
}

// The advantage is own - value - allies + foes, with both sums seen from the candidate. Own 50
// against value 30, allies 20 and foes 10 gives 10. There is no lower bound, so a list with
// candidates yields one even at a negative advantage; an empty list yields null.
TrelkTO* PickByAdvantage(BattleProcessContext& context, int32_t own, const PowerScores& scores,
                         const std::vector<Scored>& candidates) {
  TrelkTO* best = nullptr;
  int32_t bestScore = std::numeric_limits<int32_t>::min();
  int32_t bestGap = std::numeric_limits<int32_t>::min();
  for (const Scored& c : candidates) {
    const int32_t allies = TotalScoreOfTrelksNearby(context, *c.trelk, scores, true);
    const int32_t foes = TotalScoreOfTrelksNearby(context, *c.trelk, scores, false);
    const int32_t advantage =
        common::WrapAdd(common::WrapSub(common::WrapSub(own, c.value), allies), foes);
    const int32_t gap = common::WrapSub(own, c.raw);
    // Equal advantages are settled by the larger lead over the raw score, and if that is equal
    // too, the later candidate wins. Reordering the candidates can therefore change the target.
    if (advantage > bestScore || (advantage == bestScore && gap >= bestGap)) {
      best = c.trelk;
      bestScore = advantage;
      bestGap = gap;
    }
  }
  return best;
}

// Tries three things in order: a near enemy gives a position at the gap from it, a bot still in
// sight gets the closest invisible tile, and a hidden bot may go for a near item. Near means
// strictly less than distance: at 1000, an enemy 999 away counts and one 1000 away does not.
OptPos FindHidingPosition(BattleProcessContext& context, TrelkTO& trelk, int64_t distance,
                          const std::vector<std::string>& items, int64_t gap) {
  model::BattleOngoingTO& p = *context.progress;
  const LongPosition head = HeadOf(trelk);
  TrelkTO* enemy = p.GetClosestEnemyTrelk(trelk);
  if (enemy != nullptr && enemy->trelkPosition &&
      LongPosition::Distance(head, *enemy->trelkPosition) < distance) {
    return GetPositionNearTrelkToMoveTo(context, trelk, *enemy, gap);
  }
  // A bot without a hero counts as visible. Past this line the bot is hidden, so finding no item
  // means staying put.
  if (!trelk.hero || !trelk.hero->IsInvisible()) return p.GetClosestInvisibleTile(head);
  auto* item = p.GetClosestItemWithPriorities(items, head, {});
  if (item != nullptr && item->position &&
      LongPosition::Distance(head, *item->position) < distance) {
    return *item->position;
  }
  return std::nullopt;
}

LongPosition PatrolLocation(BattleProcessContext& context, const model::HeroTO& base,
                            int64_t xDistance, int64_t yDistance) {
  const Area area = PlayableArea(context);
  // A base without a position is treated as standing at 0, so a location is still drawn.
  const int64_t x = base.position ? base.position->x : 0;
  const LongPosition topRight(std::min(x + xDistance, area.topRight.x),
                              std::min(x + yDistance, area.topRight.y));
  const LongPosition bottomLeft(std::max(x - xDistance, area.bottomLeft.x),
                                std::max(x - yDistance, area.bottomLeft.x));
  return GetRandomLocation(context, topRight, bottomLeft);
}

}  // namespace trelk::modes
