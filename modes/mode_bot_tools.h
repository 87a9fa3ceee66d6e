// What the mode bots share around the NPC tools: state-based draws, the
// playable area, and context-first calls into the ai services (path changes,
// approach points, running and hiding, power scores). The stops, attacks,
// spells, power-ups and dashes are called on the ai services directly.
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
#include "ai/npc_tools.h"

namespace trelk::modes {

using common::LongPosition;
using model::BattleProcessContext;
using model::TrelkTO;
using OptPos = std::optional<LongPosition>;
using PowerScores = std::vector<std::pair<TrelkTO*, int32_t>>;

// The ai services the bots and bosses call. They hold nothing, so one set
// serves every chain.
struct NpcTools {
  NpcTools() = default;
  NpcTools(const NpcTools&) = delete;
  NpcTools& operator=(const NpcTools&) = delete;
  ai::NPCStopService stops;
  ai::NPCAttackService attacks{&stops};
  ai::NPCSpellService spells;
  ai::NPCMovementService movement;
};
const NpcTools& Tools();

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
inline model::NpcAttributes& Attrs(TrelkTO& trelk) { return ai::AttributesOf(trelk); }
const LongPosition& HeadOf(const TrelkTO& trelk);
bool SameTeam(const BattleProcessContext& context, int32_t a, int32_t b);

// Two draws: x, then y with x mod 1000 mixed in.
LongPosition GetRandomLocation(BattleProcessContext& context, const LongPosition& topRight,
                               const LongPosition& bottomLeft);

bool CanChangePath(BattleProcessContext& context, TrelkTO& trelk, int32_t minTicks,
                   int64_t acceptableDistance);
void MoveToPosition(BattleProcessContext& context, TrelkTO& trelk, const LongPosition& position);
void AttemptMoveToPosition(BattleProcessContext& context, TrelkTO& trelk,
                           const LongPosition& position, int32_t minTicks,
                           int64_t acceptableDistance);

LongPosition GetPositionNearTrelkToMoveTo(BattleProcessContext& context, const TrelkTO& mover,
                                          const TrelkTO& target, int64_t distance);
LongPosition GetPositionNearHeroToMoveTo(BattleProcessContext& context, const TrelkTO& mover,
                                         const model::HeroTO& target, int64_t distance);

OptPos FindPositionToRunTo(BattleProcessContext& context, TrelkTO& trelk, int64_t sideDistance,
                           int64_t runFromDistance, const std::vector<std::string>& items,
                           int64_t allyGap);
OptPos FindPositionToRunTo(BattleProcessContext& context, TrelkTO& trelk, int64_t sideDistance,
                           int64_t runFromDistance, const std::vector<std::string>& items,
                           int64_t allyGap, const Area& bounds);
bool ShouldHide(BattleProcessContext& context, TrelkTO& trelk,
                const std::vector<std::string>& items, int64_t sideDistance,
                int64_t runFromDistance);
bool OnSamePathAsAllyTrelk(BattleProcessContext& context, TrelkTO& trelk);

int32_t CalculateTrelkPowerScore(BattleProcessContext& context, const TrelkTO& trelk);
PowerScores CalculateOtherTrelkPowerScores(BattleProcessContext& context, const TrelkTO& trelk);
// The distance is not consulted: the sum covers the whole battle.
int32_t TotalScoreOfTrelksNearby(BattleProcessContext& context, const TrelkTO& trelk,
                                 const PowerScores& scores, bool allyTrelks);
bool StrongerThanEnemies(BattleProcessContext& context, TrelkTO& trelk, int32_t percentage);
// The candidates of the attack pickers: not on the team, alive, location
// known. One self is tested against many others, its team entry found once.
class CandidateTest {
 public:
  CandidateTest(BattleProcessContext& context, const TrelkTO& self);
  bool operator()(const TrelkTO& other) const;

 private:
  BattleProcessContext* context_;
  model::TeamTest onTeam_;
};

// Health in percent of the maximum, 0 for a maximum of 0.
int32_t HealthPercentage(const model::HeroTO& hero);
bool IsMelee(BattleProcessContext& context, const TrelkTO& trelk);

}  // namespace trelk::modes
