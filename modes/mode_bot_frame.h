// What every mode bot shares: the template fields most of them carry, the
// node layout (the template as field 100), the stage kept by name in the
// chain's NPC attributes, the shape of one tick and the shared tail.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "ai/behaviour_nodes.h"
#include "ai/behaviour_runtime.h"
#include "ai/shared_template.h"
#include "foundation/common/int_math.h"
#include "gameconfig/behaviour_templates.h"
#include "model/families.h"
#include "modes/mode_bot_tools.h"

// The members shared by the KillLives-style templates; each template gives
// its own field numbers.
#define TRELK_MODE_BOT_COMMON_MEMBERS                        \
  int32_t chanceToStopOnSpell = 0;                           \
  int32_t minSpellStopDuration = 0;                          \
  int32_t maxSpellStopDuration = 0;                          \
  int32_t chanceToStopOnAttack = 0;                          \
  int32_t minAttackStopDuration = 0;                         \
  int32_t maxAttackStopDuration = 0;                         \
  int32_t minTicksBetweenChangePath = 0;                     \
  int64_t minDistanceToPathEnd = 0;                          \
  int32_t minDelayBetweenHeroActionTicks = 0;                \
  int64_t gapToEnemyMelee = 0;                               \
  int64_t gapToEnemyRange = 0;                               \
  std::optional<std::string> dashSpellTemplateId;            \
  int64_t minDistanceToDash = 0;                             \
  int32_t initialStageLengthTicks = 0;                       \
  std::vector<std::string> initialItemsToCollect;            \
  std::vector<std::string> iniitalPriorityItems;             \
  int32_t minTicksBetweenStageChanges = 0;                   \
  int32_t percentageChanceToChooseWrongStage = 0;            \
  int64_t distanceAroundTrelksToConsiderForTeamScores = 0;   \
  int64_t distanceFromEdgeConsideredBlocking = 0;            \
  int64_t distanceEnemyTrelksConsideredBlocking = 0;         \
  std::vector<std::string> itemsToCollectWhenRunning;        \
  int64_t runFromEnemiesDistance = 0;                        \
  int64_t distanceToSearchWhenHiding = 0;                    \
  int32_t percentageScoreForHidingTrelk = 0;                 \
  std::vector<std::string> itemsToCollectEnRoute;            \
  int64_t enRouteItemsDistance = 0;                          \
  int64_t distanceToCastSpellAgainstEnemy = 0;               \
  int32_t healthPercentageToCastHealSpell = 0;               \
  int32_t chanceToCastSpellIncorrectly = 0;                  \
  int32_t ticksBetweenPotentialSpellMisfires = 0;            \
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override

#define TRELK_MODE_BOT_FIELDS_1_18                                                            \
  PB_FIELD(1, chanceToStopOnSpell), PB_FIELD(2, minSpellStopDuration),                        \
      PB_FIELD(3, maxSpellStopDuration), PB_FIELD(4, chanceToStopOnAttack),                   \
      PB_FIELD(5, minAttackStopDuration), PB_FIELD(6, maxAttackStopDuration),                 \
      PB_FIELD(7, minTicksBetweenChangePath), PB_FIELD(8, minDistanceToPathEnd),              \
      PB_FIELD(9, minDelayBetweenHeroActionTicks), PB_FIELD(10, gapToEnemyMelee),             \
      PB_FIELD(11, gapToEnemyRange), PB_FIELD(12, dashSpellTemplateId),                       \
      PB_FIELD(13, minDistanceToDash), PB_FIELD(14, initialStageLengthTicks),                 \
      PB_FIELD(15, initialItemsToCollect), PB_FIELD(16, iniitalPriorityItems),                \
      PB_FIELD(17, minTicksBetweenStageChanges), PB_FIELD(18, percentageChanceToChooseWrongStage)

// Fields 19 and 21 to 32 of the lives-style templates; those with a field
// 20 of their own put it between the two parts.
#define TRELK_MODE_BOT_FIELDS_LIVES_TAIL                                                      \
  TRELK_MODE_BOT_FIELD_19, TRELK_MODE_BOT_FIELDS_LIVES_21_32
#define TRELK_MODE_BOT_FIELD_19 PB_FIELD(19, distanceAroundTrelksToConsiderForTeamScores)
#define TRELK_MODE_BOT_FIELDS_LIVES_21_32                                                     \
  PB_FIELD(21, distanceFromEdgeConsideredBlocking),                                           \
      PB_FIELD(22, distanceEnemyTrelksConsideredBlocking),                                    \
      PB_FIELD(23, itemsToCollectWhenRunning), PB_FIELD(24, runFromEnemiesDistance),          \
      PB_FIELD(25, distanceToSearchWhenHiding), PB_FIELD(26, percentageScoreForHidingTrelk),  \
      PB_FIELD(27, itemsToCollectEnRoute), PB_FIELD(28, enRouteItemsDistance),                \
      PB_FIELD(29, distanceToCastSpellAgainstEnemy),                                          \
      PB_FIELD(30, healthPercentageToCastHealSpell),                                          \
      PB_FIELD(31, chanceToCastSpellIncorrectly), PB_FIELD(32, ticksBetweenPotentialSpellMisfires)

// Fields 19 to 31 of the essence and towers templates.
#define TRELK_MODE_BOT_FIELDS_19_31                                                           \
  PB_FIELD(19, distanceAroundTrelksToConsiderForTeamScores),                                  \
      PB_FIELD(20, distanceFromEdgeConsideredBlocking),                                       \
      PB_FIELD(21, distanceEnemyTrelksConsideredBlocking),                                    \
      PB_FIELD(22, itemsToCollectWhenRunning), PB_FIELD(23, runFromEnemiesDistance),          \
      PB_FIELD(24, distanceToSearchWhenHiding), PB_FIELD(25, percentageScoreForHidingTrelk),  \
      PB_FIELD(26, itemsToCollectEnRoute), PB_FIELD(27, enRouteItemsDistance),                \
      PB_FIELD(28, distanceToCastSpellAgainstEnemy),                                          \
      PB_FIELD(29, healthPercentageToCastHealSpell),                                          \
      PB_FIELD(30, chanceToCastSpellIncorrectly), PB_FIELD(31, ticksBetweenPotentialSpellMisfires)


namespace trelk::modes {

// A borrowed stage pick: it refers to a callable that outlives the call it is
// passed to. Every bot makes one each tick, so it allocates nothing.
class StagePicker {
 public:
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, StagePicker>) StagePicker(F&& pick)
      : object_(&pick), call_([](const void* o) {
          return (*static_cast<const std::remove_reference_t<F>*>(o))();
        }) {}
  std::string operator()() const { return call_(object_); }

 private:
  const void* object_;
  std::string (*call_)(const void*);
};

// The stage part of one tick. Gives a first stage to a chain without one
// (`first`, or the pick when there is none), then the index of the stored
// stage among `names` when it is still running, or nullopt when the tick was
// spent on a stage change.
std::optional<size_t> RunStageFrame(BattleProcessContext& context, TrelkTO& trelk,
                                    std::span<const char* const> names, const char* first,
                                    int32_t initialLength, int32_t minTicksBetweenStageChanges,
                                    StagePicker pickNextStage);

// A wrong-stage pick: the possible stages in order; the first alone needs no
// draw unless `drawAlways`.
size_t PickAmong(BattleProcessContext& context, size_t count, bool drawAlways);

// The arguments of the NPC spell cast, in the templates' names.
struct SpellSettings {
  int64_t distanceAgainstEnemy = 0;
  int32_t minStop = 0;
  int32_t maxStop = 0;
  int32_t chanceToStop = 0;
  int32_t healPercentage = 0;
  int32_t misfireChance = 0;
  int32_t ticksBetweenMisfires = 0;
};

// The stage choice of the bots that fight, run or hide. With the template's
// wrong-stage chance a random pick among RunAway, AttackEnemy (with an enemy
// listed) and Hide (with a hiding tile); else AttackEnemy when
// `shouldAttack`, Hide when hiding pays, else RunAway.
template <class Stage>
Stage PickRandomFightStage(BattleProcessContext& context, TrelkTO& trelk) {
  std::vector<Stage> possible{Stage::RunAway};
  if (context.progress->GetClosestEnemyTrelk(trelk) != nullptr) possible.push_back(Stage::AttackEnemy);
  if (context.progress->GetClosestInvisibleTile(HeadOf(trelk))) possible.push_back(Stage::Hide);
  return possible[PickAmong(context, possible.size(), false)];
}

template <class Stage, class T, class ShouldAttack>
Stage PickFightStage(BattleProcessContext& context, TrelkTO& trelk, const T& t,
                     ShouldAttack shouldAttack) {
  if (Draw(context, 0, 100) < t.percentageChanceToChooseWrongStage) {
    return PickRandomFightStage<Stage>(context, trelk);
  }
  if (shouldAttack()) return Stage::AttackEnemy;
  if (ShouldHide(context, trelk, t.itemsToCollectWhenRunning,
                 t.distanceAroundTrelksToConsiderForTeamScores, t.runFromEnemiesDistance)) {
    return Stage::Hide;
  }
  return Stage::RunAway;
}

struct TailSettings {
  const std::vector<std::string>* itemsToCollectEnRoute = nullptr;
  int64_t enRouteItemsDistance = 0;
  SpellSettings spells;
  int32_t chanceToStopOnAttack = 0;
  int32_t minAttackStopDuration = 0;
  int32_t maxAttackStopDuration = 0;
  const std::optional<std::string>* dashSpellTemplateId = nullptr;
  int64_t minDistanceToDash = 0;
};

template <class T>
TailSettings TailOf(const T& t) {
  TailSettings s;
  s.itemsToCollectEnRoute = &t.itemsToCollectEnRoute;
  s.enRouteItemsDistance = t.enRouteItemsDistance;
  s.spells = {t.distanceToCastSpellAgainstEnemy, t.minSpellStopDuration, t.maxSpellStopDuration,
              t.chanceToStopOnSpell,            t.healthPercentageToCastHealSpell,
              t.chanceToCastSpellIncorrectly,   t.ticksBetweenPotentialSpellMisfires};
  s.chanceToStopOnAttack = t.chanceToStopOnAttack;
  s.minAttackStopDuration = t.minAttackStopDuration;
  s.maxAttackStopDuration = t.maxAttackStopDuration;
  s.dashSpellTemplateId = &t.dashSpellTemplateId;
  s.minDistanceToDash = t.minDistanceToDash;
  return s;
}

// True only when LongPosition::Distance(a, b) >= limit, found from the
// longer axis alone; false says nothing. The estimate takes 1007/1024 of the
// longer axis, less 40/1024 of it near the diagonal, plus a share of the
// shorter one: never below 967/1024 of the longer axis. Axes of 2^40 and
// more are left to the estimate itself.
inline bool AtLeastApart(const LongPosition& a, const LongPosition& b, int64_t limit) {
  const int64_t dx = common::WrapAbs(common::WrapSub(a.x, b.x));
  const int64_t dy = common::WrapAbs(common::WrapSub(a.y, b.y));
  constexpr int64_t kBig = int64_t{1} << 40;
  if (dx < 0 || dy < 0 || dx >= kBig || dy >= kBig) return false;
  return ((967 * std::max(dx, dy) + 512) >> 10) >= limit;
}

// AtLeastApart for one limit: the bound turned once into the least longer
// axis that reaches the limit, so each pair costs two comparisons.
class AtLeastApartFrom {
 public:
  explicit AtLeastApartFrom(int64_t limit) : threshold_(Threshold(limit)) {}
  bool operator()(const LongPosition& a, const LongPosition& b) const {
    // As unsigned, the one negative magnitude (of INT64_MIN) is past kBig too.
    const auto dx = static_cast<uint64_t>(common::WrapAbs(common::WrapSub(a.x, b.x)));
    const auto dy = static_cast<uint64_t>(common::WrapAbs(common::WrapSub(a.y, b.y)));
    constexpr uint64_t kBig = uint64_t{1} << 40;
    return dx < kBig && dy < kBig && (dx >= threshold_ || dy >= threshold_);
  }

 private:
  // The least m with (967 m + 512) >> 10 >= limit; none below 2^40 for a
  // limit of 2^41 or more.
  static uint64_t Threshold(int64_t limit) {
    if (limit <= 0) return 0;
    if (limit >= (int64_t{1} << 41)) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>((1024 * limit - 512 + 966) / 967);
  }
  uint64_t threshold_;
};

// The nearest en-route item ahead within its radius, if any.
OptPos EnRouteItem(BattleProcessContext& context, const TrelkTO& trelk, const TailSettings& s);
// Tail steps 1 and 2: en-route pickup, else leave an ally's path.
void TailMoves(BattleProcessContext& context, TrelkTO& trelk, const TailSettings& s);
// Tail steps 3 to 7: spells (when `castSpells`), power-ups, attack, stop,
// obstacle, dash.
void TailActions(BattleProcessContext& context, model::ReActor& reactor, TrelkTO& trelk,
                 const TailSettings& s, bool castSpells, ai::PreferredTarget preferredTarget);

// The whole tail of a bot that may always cast and prefers no target.
template <class T>
void RunTail(BattleProcessContext& context, model::ReActor& reactor, TrelkTO& trelk, const T& t) {
  const TailSettings tail = TailOf(t);
  TailMoves(context, trelk, tail);
  TailActions(context, reactor, trelk, tail, true, nullptr);
}

template <class T>
int64_t GapOf(BattleProcessContext& context, const TrelkTO& trelk, const T& t) {
  return IsMelee(context, trelk) ? t.gapToEnemyMelee : t.gapToEnemyRange;
}

// The advantage pick shared by the fighting bots: the greatest
// own - v - allies + foes, on equal advantage the greater own - raw (the
// weaker target), on a full tie the later candidate.
struct Scored {
  TrelkTO* trelk;
  int32_t value;  // the target value v
  int32_t raw;    // its unscaled power
};
TrelkTO* PickByAdvantage(BattleProcessContext& context, int32_t own, const PowerScores& scores,
                         const std::vector<Scored>& candidates);

// The hiding search of the lives-style bots: approach a near enemy, else the
// nearest invisibility tile, else (already invisible) a near listed item.
OptPos FindHidingPosition(BattleProcessContext& context, TrelkTO& trelk, int64_t distance,
                          const std::vector<std::string>& items, int64_t gap);

// The defenders' patrol point around the own base: both axes of the box are
// taken from the base's x, and the lower y bound is clamped at -W/2 (two draws).
LongPosition PatrolLocation(BattleProcessContext& context, const model::HeroTO& base,
                            int64_t xDistance, int64_t yDistance);

// Where a defender of the own base goes: a listed item near the base, else
// toward an enemy near it, else (with no path) a patrol point.
template <class T>
OptPos DefendBasePosition(BattleProcessContext& context, TrelkTO& trelk, const T& t) {
  model::BattleOngoingTO& p = *context.progress;
  model::HeroTO* own = p.GetBaseForTrelk(trelk);
  if (own == nullptr || !own->position) return std::nullopt;
  const LongPosition at = *own->position;
  auto* item = p.GetClosestItemWithPriorities(t.itemsToCollectWhenRunning, at, {});
  if (item != nullptr && item->position &&
      LongPosition::Distance(at, *item->position) < t.distanceToSearchWhenDefending) {
    return *item->position;
  }
  TrelkTO* intruder = p.GetClosestEnemyTrelk(trelk.mappedPlayerId, at, -1);
  if (intruder != nullptr && intruder->trelkPosition &&
      LongPosition::Distance(at, *intruder->trelkPosition) < t.distanceToSearchWhenDefending) {
    return GetPositionNearTrelkToMoveTo(context, trelk, *intruder, GapOf(context, trelk, t));
  }
  if (!trelk.pathPoints.empty()) return std::nullopt;
  return PatrolLocation(context, *own, t.xDistanceAroundTowerToDefend,
                        t.yDistanceAroundTowerToDefend);
}

}  // namespace trelk::modes
