// A new player's first lobby battles: his level-1 start deck on the lives
// level, the other three places filled by battle creation's simulated
// players. Played plainly, the way a newcomer plays with the HUD (steer at
// the nearest enemy, let go to shoot, tap attack, drag the spell at the
// enemy), he must be able to win against them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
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
// Ticks between two of the person's looks at the battle (about a second, a
// newcomer's pace): a steer and a tap.
constexpr int32_t kLookEvery = 60;
// Ticks between two spell drags (a multiple of the looks).
constexpr int32_t kSpellEvery = 300;
// Nearer than this the person lets go of the stick and shoots.
constexpr int64_t kHoldDistance = 3500;

model::TrelkTO* PersonOf(model::BattleOngoingTO& progress, int32_t mapped) {
  return progress.GetUniquePlayerTrelkByPlayerId(mapped);
}

model::TrelkTO* NearestEnemyOf(model::BattleOngoingTO& progress, const model::TrelkTO& person) {
  if (!person.hero || !person.hero->position) return nullptr;
  return progress.GetClosestEnemyTrelk(person.mappedPlayerId, *person.hero->position, -1);
}

void PlayPlainly(st::ScriptBuilder& b, int32_t mapped) {
  for (int32_t tick = kLookEvery; tick < kThreeMinutes; tick += kLookEvery) {
    b.LiveCommand(tick, mapped, [mapped](const model::BattleOngoingTO& state) -> simulation::BattleEventPtr {
      auto& progress = const_cast<model::BattleOngoingTO&>(state);
      model::TrelkTO* person = PersonOf(progress, mapped);
      model::TrelkTO* enemy = person ? NearestEnemyOf(progress, *person) : nullptr;
      if (!enemy || !enemy->hero || !enemy->hero->position) return nullptr;
      const common::LongPosition& from = *person->hero->position;
      const common::LongPosition& to = *enemy->hero->position;
      if (common::LongPosition::Distance(from, to) < kHoldDistance) {
        if (person->isStopped) return nullptr;
        return simulation::BattleEventPtr(ev::ToggleTrelkMovementEvent());
      }
      const model::Direction way = simulation::DirectionService().GetDirection(from, to);
      if (!person->isStopped && person->facing == way) return nullptr;
      ev::ChangeDirectionEvent turn;
      turn.direction = way;
      return simulation::BattleEventPtr(std::move(turn));
    });
    b.LiveCommand(tick + kLookEvery / 2, mapped, [mapped](const model::BattleOngoingTO& state) {
      return newcomer::TapAttack(state, mapped);
    });
    if (tick % kSpellEvery == 0) {
      b.LiveCommand(tick + 2, mapped, [mapped](const model::BattleOngoingTO& state) {
        return newcomer::CastAtNearestEnemy(state, mapped);
      });
    }
  }
}

struct Outcome {
  bool won = false;
  int32_t kills = 0;
  int32_t deaths = 0;
  int32_t ownDeaths = 0;
  int32_t enemyDeaths = 0;
  int32_t ticks = 0;
};

Outcome Play(uint32_t seed) {
  // On the lives level.
  st::ScriptBuilder plain = newcomer::Battle("meadow", kPerson, seed, kThreeMinutes);
  const mode_battles::Seat seat = mode_battles::SeatOf(plain, kPerson);
  const int32_t mapped = seat.mapped;
  const int32_t team = seat.team;
  PlayPlainly(plain, mapped);
  Outcome o;
  plain.BetweenTicks([&o, mapped] {
    return [&o, mapped](st::BattleRig& rig) {
      if (model::TrelkTO* person = PersonOf(*rig.model->battle.progress, mapped)) {
        o.kills = person->GetStat(model::MVPStat::PlayerKill);
        o.deaths = person->GetStat(model::MVPStat::Death);
      }
    };
  });
  st::DeterminismHarness h(plain.Build());
  const st::RunRecord run = h.Straight();
  model::BattleResultTO result;
  protobuf::MessageReader::MergeFrom(result, run.result);
  o.won = result.winnerTeamId == team;
  o.ticks = run.finalTick;
  for (const auto& [teamId, score] : result.teamsScore) {
    // A team's score is its kills: the other side's deaths.
    (teamId == team ? o.enemyDeaths : o.ownDeaths) = score.score;
  }
  return o;
}

TEST(ContentNewcomer, APlainNewcomerWinsMostFirstLobbyBattles) {
  wiring::RegisterClientTypes();
  int32_t wins = 0;
  std::string shown;
  for (uint32_t seed : {3u, 11u, 29u, 47u, 58u}) {
    const Outcome o = Play(seed);
    wins += o.won ? 1 : 0;
    shown += " seed " + std::to_string(seed) + ": " + std::to_string(o.enemyDeaths) + " : " +
             std::to_string(o.ownDeaths) + " (own " + std::to_string(o.kills) + "/" + std::to_string(o.deaths) + ") in " + std::to_string(o.ticks / kTicksPerSecond) + " s" +
             (o.won ? " won;" : " lost;");
  }
  EXPECT_GE(wins, 4) << shown;
}

}  // namespace
}  // namespace trelk::content
