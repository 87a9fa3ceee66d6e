// The wilds' essence practice as a new player meets it: his level-1 start
// deck alone on his side, the other side filled by battle creation's
// simulated player, his controls only after the start dialog. He walks up to
// the well, waits by it for its drops, takes the essence that falls near him
// and taps attack; a practice is there for him to win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/battle_state.h"
#include "model/results.h"
#include "resources/content/content.h"
#include "resources/content/tests/mode_battles.h"
#include "resources/content/tests/newcomer.h"
#include "simulation/battle_events.h"
#include "simulation/direction_service.h"
#include "simulation/testing/determinism_harness.h"
#include "wiring/client_types.h"

namespace trelk::content {
namespace {

namespace st = simulation::testing;
namespace ev = model::events;

constexpr const char* kPerson = "person";
constexpr const char* kLevel = "wildsessence";
constexpr const char* kEssence = "coinLootItem";
// The start dialog (both teams, then the goal) is over about then; the
// battle has run since its first tick.
constexpr int32_t kFirstLook = 7 * kTicksPerSecond;
// About a second between two of his looks at the battle.
constexpr int32_t kLookEvery = kTicksPerSecond;
constexpr int32_t kSpellEvery = 5 * kTicksPerSecond;
// Essence nearer than this he sees and takes; the well drops it farther out.
constexpr int64_t kSeesEssence = 1500;
// Nearer than this to the well he stops and waits.
constexpr int64_t kAtTheWell = 1200;
constexpr int32_t kTicks = 90 * kTicksPerSecond;

model::TrelkTO* PersonOf(model::BattleOngoingTO& progress, int32_t mapped) {
  return progress.GetUniquePlayerTrelkByPlayerId(mapped);
}

simulation::BattleEventPtr Steer(model::BattleOngoingTO& progress, int32_t mapped) {
  model::TrelkTO* person = PersonOf(progress, mapped);
  if (!person || !person->hero || !person->hero->position) return nullptr;
  const common::LongPosition& from = *person->hero->position;
  const model::items::ItemTO* essence = progress.GetClosestItem(std::string(kEssence), from);
  const bool seen = essence && essence->position &&
                    common::LongPosition::Distance(from, *essence->position) < kSeesEssence;
  const common::LongPosition to = seen ? *essence->position : common::LongPosition(0, 0);
  if (!seen && common::LongPosition::Distance(from, to) < kAtTheWell) {
    if (person->isStopped) return nullptr;
    return simulation::BattleEventPtr(ev::ToggleTrelkMovementEvent());
  }
  const model::Direction way = simulation::DirectionService().GetDirection(from, to);
  if (person->facing == way) {
    if (!person->isStopped) return nullptr;
    return simulation::BattleEventPtr(ev::ToggleTrelkMovementEvent());
  }
  ev::ChangeDirectionEvent turn;
  turn.direction = way;
  return simulation::BattleEventPtr(std::move(turn));
}

void PlayAsANewcomer(st::ScriptBuilder& b, int32_t mapped) {
  for (int32_t tick = kFirstLook; tick < kTicks; tick += kLookEvery) {
    b.LiveCommand(tick, mapped, [mapped](const model::BattleOngoingTO& state) {
      return Steer(const_cast<model::BattleOngoingTO&>(state), mapped);
    });
    b.LiveCommand(tick + kLookEvery / 2, mapped, [mapped](const model::BattleOngoingTO& state) {
      return newcomer::TapAttack(state, mapped);
    });
    if ((tick - kFirstLook) % kSpellEvery != 0) continue;
    b.LiveCommand(tick + 2, mapped, [mapped](const model::BattleOngoingTO& state) {
      return newcomer::CastAtNearestEnemy(state, mapped);
    });
  }
}

struct Outcome {
  bool over = false;
  bool won = false;
  int32_t own = 0;
  int32_t other = 0;
  int32_t seconds = 0;
};

Outcome Play(uint32_t seed) {
  st::ScriptBuilder b = newcomer::Battle(kLevel, kPerson, seed, kTicks);
  const mode_battles::Seat seat = mode_battles::SeatOf(b, kPerson);
  const int32_t mapped = seat.mapped;
  const int32_t team = seat.team;
  PlayAsANewcomer(b, mapped);
  // The harness plays every tick it is given; the battle is over where the
  // level's hold runs out, as the client stops there.
  Outcome o;
  b.BetweenTicks([&o, team] {
    return [&o, team](st::BattleRig& rig) {
      const model::BattleOngoingTO& progress = *rig.model->battle.progress;
      if (o.over || progress.battleEndByPlayerTick < 1 ||
          progress.tickNum < progress.battleEndByPlayerTick) {
        return;
      }
      o.over = true;
      const model::BattleResultTO result = rig.Result();
      o.won = result.winnerTeamId == team;
      o.seconds = progress.tickNum / kTicksPerSecond;
      for (const auto& [teamId, score] : result.teamsScore) {
        (teamId == team ? o.own : o.other) = score.score;
      }
    };
  });
  st::DeterminismHarness h(b.Build());
  (void)h.Straight();
  return o;
}

TEST(ContentPractice, ANewcomerWaitingByTheWellWinsTheEssencePractice) {
  wiring::RegisterClientTypes();
  int32_t wins = 0;
  std::string shown;
  for (uint32_t seed : {791900u, 799819u, 815657u, 823576u, 839414u, 855252u, 871090u, 886928u,
                        902766u, 926523u}) {
    const Outcome o = Play(seed);
    wins += o.won ? 1 : 0;
    shown += " seed " + std::to_string(seed) + ": " +
             (o.over ? std::to_string(o.own) + " : " + std::to_string(o.other) + " in " +
                           std::to_string(o.seconds) + " s" + (o.won ? " won;" : " lost;")
                     : std::string(" not over;"));
  }
  EXPECT_GE(wins, 8) << shown;
}

}  // namespace
}  // namespace trelk::content
