// The NPC tools the mode bots act through: state-based draws, path changes,
// approach points, running and hiding, power scores, stops, attacks, spells
// and dashes. They keep no state: everything they change is in the chain, its
// NPC attributes and the battle progress, so snapshots carry it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/common/long_position.h"
#include "model/battle_state.h"
#include "model/direction.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/battle_services.h"
#include "simulation/direction_service.h"
#include "simulation/local_simulator.h"

namespace trelk::modes {

using common::LongPosition;
using model::BattleProcessContext;
using model::TrelkTO;
using OptPos = std::optional<LongPosition>;
using PowerScores = std::vector<std::pair<TrelkTO*, int32_t>>;

// A state-based draw in [min, max) (min for an empty range; it still counts).
int32_t Draw(BattleProcessContext& context, int32_t min, int32_t max, int32_t extra = 0);

// The playable area centred on the origin, halves truncated toward zero.
struct Area {
  LongPosition bottomLeft;
  LongPosition topRight;
};
Area PlayableArea(const BattleProcessContext& context);

int32_t Tick(const BattleProcessContext& context);
// Every chain is created with its attributes; one read without them gets them.
inline model::NpcAttributes& Attrs(TrelkTO& trelk) {
  if (!trelk.npcAttributes) trelk.npcAttributes.emplace();
  return *trelk.npcAttributes;
}
const LongPosition& HeadOf(const TrelkTO& trelk);
bool SameTeam(const BattleProcessContext& context, int32_t a, int32_t b);

// Two draws: x, then y with x mod 1000 mixed in.
LongPosition GetRandomLocation(BattleProcessContext& context, const LongPosition& topRight,
                               const LongPosition& bottomLeft);

bool CanChangePath(BattleProcessContext& context, const TrelkTO& trelk, int32_t minTicks,
                   int64_t acceptableDistance);
void MoveToPosition(BattleProcessContext& context, TrelkTO& trelk, const LongPosition& position);
void AttemptMoveToPosition(BattleProcessContext& context, TrelkTO& trelk,
                           const LongPosition& position, int32_t minTicks,
                           int64_t acceptableDistance);
bool CollidingWithObstacle(BattleProcessContext& context, const TrelkTO& trelk);

LongPosition GetPositionNearPositionToMoveTo(BattleProcessContext& context, const TrelkTO& mover,
                                             const LongPosition& target, int64_t distance);
LongPosition GetPositionNearTrelkToMoveTo(BattleProcessContext& context, const TrelkTO& mover,
                                          const TrelkTO& target, int64_t distance);
LongPosition GetPositionNearHeroToMoveTo(BattleProcessContext& context, const TrelkTO& mover,
                                         const model::HeroTO& target, int64_t distance);

// Directions left free by the sides of the area and by nearby enemies.
std::vector<model::Direction> AllowedRunDirections(BattleProcessContext& context,
                                                   const TrelkTO& trelk, int64_t sideDistance,
                                                   int64_t runFromDistance, const Area& bounds);
OptPos FindPositionToRunTo(BattleProcessContext& context, TrelkTO& trelk, int64_t sideDistance,
                           int64_t runFromDistance, const std::vector<std::string>& items,
                           int64_t allyGap);
OptPos FindPositionToRunTo(BattleProcessContext& context, TrelkTO& trelk, int64_t sideDistance,
                           int64_t runFromDistance, const std::vector<std::string>& items,
                           int64_t allyGap, const Area& bounds);
bool ShouldHide(BattleProcessContext& context, TrelkTO& trelk,
                const std::vector<std::string>& items, int64_t sideDistance,
                int64_t runFromDistance);
bool OnSamePathAsAllyTrelk(BattleProcessContext& context, const TrelkTO& trelk);
void DashIfAvailable(BattleProcessContext& context, TrelkTO& trelk,
                     const std::optional<std::string>& dashSpell, int64_t minDistance,
                     model::ReActor& reactor);

int32_t CalculateTrelkPowerScore(BattleProcessContext& context, const TrelkTO& trelk);
PowerScores CalculateOtherTrelkPowerScores(BattleProcessContext& context, const TrelkTO& trelk);
// The distance is not consulted: the sum covers the whole battle.
int32_t TotalScoreOfTrelksNearby(BattleProcessContext& context, const TrelkTO& trelk,
                                 const PowerScores& scores, bool allyTrelks);
bool StrongerThanEnemies(BattleProcessContext& context, const TrelkTO& trelk, int32_t percentage);
// The candidates of the attack pickers: not on the team, alive, location known.
bool IsCandidate(BattleProcessContext& context, const TrelkTO& self, const TrelkTO& other);

void RandomStopTrelk(BattleProcessContext& context, TrelkTO& trelk, int32_t chance, int32_t min,
                     int32_t max, bool delayAction);
void UpdateTrelkStop(BattleProcessContext& context, TrelkTO& trelk);
void UpdateCollidingWithObstacle(BattleProcessContext& context, TrelkTO& trelk);
void IfEnemyInRangeAttack(BattleProcessContext& context, TrelkTO& trelk);
void IfEnemyInRangeAttackWithPotentialStopDelay(BattleProcessContext& context, TrelkTO& trelk,
                                                int32_t chance, int32_t min, int32_t max,
                                                model::HeroTO* preferred);

struct SpellSettings {
  int64_t distanceAgainstEnemy = 0;
  int32_t minStop = 0;
  int32_t maxStop = 0;
  int32_t chanceToStop = 0;
  int32_t healPercentage = 0;
  int32_t misfireChance = 0;
  int32_t ticksBetweenMisfires = 0;
};
void CastApplicableSpells(BattleProcessContext& context, model::ReActor& reactor, TrelkTO& trelk,
                          const SpellSettings& s);
void PurchasePowerUps(BattleProcessContext& context, TrelkTO& trelk, model::ReActor& reactor);

// Health in percent of the maximum, 0 for a maximum of 0.
int32_t HealthPercentage(const model::HeroTO& hero);
bool IsMelee(BattleProcessContext& context, const TrelkTO& trelk);

}  // namespace trelk::modes
