// Each built-in boss level won in the determinism harness by a team of four
// scripted persons, whose moves, attacks and casts a pilot run found (each
// goes for the boss, stops in reach, attacks and casts whenever it may):
// the same battle straight, late, in synctest and replayed, the same state
// at every tick, the boss going through its stages on the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "foundation/protobuf/message.h"
#include "items/tile_kinds.h"
#include "model/battle_state.h"
#include "modes/bosses/boss_nodes.h"
#include "modes/testing/harness_battles.h"
#include "resources/content/content.h"
#include "simulation/init_helpers.h"
#include "simulation/testing/determinism_harness.h"
#include "wiring/client_types.h"

namespace trelk::content {
namespace {

namespace st = simulation::testing;
using common::LongPosition;
using model::BattleOngoingTO;
using model::TrelkTO;
using simulation::BattleEventPtr;

// The returned pointer aims into progress.trelks, so it holds only while that state stays as it
// is. It is null while no boss stands in the state. Asking for hero and behaviourState here is
// what lets BossStage dereference both without a check.
const TrelkTO* BossOf(const BattleOngoingTO& progress) {
  for (const TrelkTO& t : progress.trelks) {
    if (t.isBossTrelk && t.hero && t.hero->behaviourState) return &t;
  }
  return nullptr;
}

// The boss's stage as its node keeps it; the spell caster's: 0 waiting,
// 1 casting, 2 its minions out.
int32_t BossStage(const TrelkTO& boss) {
  const model::BehaviourStateTO& state = *boss.hero->behaviourState;
  const model::BehaviourTO* root = state.behaviour.get();
  const model::BehaviourTO* node = root;
  // A boss may have its node wrapped in a sequence; the first child is then the one that carries
  // the stage. A null or empty root falls through the casts below to the plain counter.
  if (const auto* always = dynamic_cast<const model::SequencialAlwaysBehaviourTO*>(root)) {
    if (!always->behaviour.empty()) node = always->behaviour.front().get();
  }
  if (const auto* cat = dynamic_cast<const model::BossNinjaCatBehaviourTO*>(node)) {
    return cat->bossStage;
  }
  // Minions are tested first, so stage 2 wins even if spellingCounter is still above 0.
  if (const auto* caster = dynamic_cast<const model::BossSamsaBehaviourTO*>(node)) {
    return caster->hasSpawnedMinions ? 2 : caster->spellingCounter > 0 ? 1 : 0;
  }
  return state.behaviourStage;
}

// Sum of the two axis distances, not the straight line: 3000 across and 4000 up gives 7000, so
// reach is shorter on diagonals.
int64_t Distance(const LongPosition& a, const LongPosition& b) {
  return std::llabs(a.x - b.x) + std::llabs(a.y - b.y);
}

struct BossLevel {
  const char* level;
  // The stages the boss goes through before it falls.
  std::set<int32_t> stages;
  friend void PrintTo(const BossLevel& boss, std::ostream* os) { *os << boss.level; }
};

// What a pilot run yields: the commands as a script to run again, and what was seen on the way.
// lightningOn stays true once any lightning tile was enabled.
struct Piloted {
  st::BattleScript script;
  std::set<int32_t> stages;
  bool lightningOn = false;
};

// The coop lineup: two ranged heroes and two melee ones, none with a dash.
const HeroSpell kTeam[] = {
    {"ranger", "meteors"}, {"sniper", "thunder"}, {"brawler", "whirl"}, {"bulwark", "aegis"}};

// Plays the battle live on a rig, choosing each person's command from the current state and noting
// it in the builder under the tick it was sent for. The finished script therefore repeats the
// choices without deciding anew. Stops at the boss's fall or after the given ticks.
Piloted Pilot(const BossLevel& boss, int32_t ticks) {
  const gameconfig::GameConfig content = BuildGameConfig();
  st::ScriptBuilder b;
  b.Configure([](gameconfig::GameConfig& c) { c = BuildGameConfig(); });
  b.Level(boss.level).Seed(9).Ticks(ticks);
  std::map<int32_t, int64_t> reach;
  for (int32_t p = 0; p < 4; ++p) {
    const HeroSpell& pick = kTeam[p];
    b.Player(simulation::CreationService::CreateBattleParticipantTO(
        "person" + std::to_string(p + 1), 1, {pick.heroId}, {pick.spellId}, {1}, {1}, content));
  }
  // Built before any command exists, only to supply the config and battle the rig starts from; the
  // builder goes on collecting afterwards.
  st::DeterminismHarness base(b.Build());
  st::BattleRig rig(base.Config(), base.Battle(), std::string("person1"));
  std::map<int32_t, int32_t> seq;
  std::map<int32_t, int32_t> lastCommand;
  std::map<int32_t, std::optional<model::Direction>> lastTurn;
  // Each command goes two ways: into the script, and into the running model stamped with its tick
  // and a key. The per-player count keeps two events of one player from sharing a key.
  auto send = [&](int32_t player, int32_t tick, BattleEventPtr e) {
    BattleEventPtr copy = e;
    b.Command(tick, player, [copy](const model::BattleTO&) { return copy; });
    e->tickNum = tick;
    e->eventKey = model::events::EventKey(player, seq[player]++);
    rig.model->AddBattleEvent(std::move(e));
    lastCommand[player] = tick;
  };
  Piloted out;
  int32_t played = 0;
  for (; played < ticks; ++played) {
    const BattleOngoingTO& progress = *rig.model->battle.progress;
    if (progress.numOfKilledBosses > 0) break;
    const TrelkTO* bossTrelk = BossOf(progress);
    if (bossTrelk != nullptr) out.stages.insert(BossStage(*bossTrelk));
    for (const auto& tile : progress.activeTiles) {
      const auto* rod = dynamic_cast<const model::tiles::LightningTileTO*>(tile.get());
      out.lightningOn = out.lightningOn || (rod != nullptr && rod->enabled);
    }
    const int32_t next = progress.tickNum + 1;
    for (const TrelkTO& person : progress.trelks) {
      if (!person.IsPlayerTrelk() || !person.hero || !person.trelkPosition) continue;
      // The id also picks the post below: ids 1, 2, 3 and 4 get y of -750, 750, 2250 and -2250, so
      // four consecutive ids never share one.
      const int32_t id = person.mappedPlayerId;
      auto last = lastCommand.find(id);
      // Commands of one person are at least three ticks apart: after one for tick 10, the next can
      // be for tick 13.
      if (last != lastCommand.end() && next - last->second < 3) continue;
      // Each holds a point west of the middle; the boss comes for them.
      const LongPosition post(-3000, 1500 * (id % 4) - 2250);
      const gameconfig::HeroTemplate* hero = content.HeroById(person.hero->templateId.value_or(""));
      const int64_t range = hero != nullptr ? hero->attackRange : 1000;
      bool bossInReach = false;
      bool enemyInReach = false;
      for (const TrelkTO& t : progress.trelks) {
        if (!t.isNpcTrelk || !t.hero || !t.trelkPosition) continue;
        // Half as much again as the attack range: 1000 gives 1500.
        const bool inReach = Distance(*t.trelkPosition, *person.trelkPosition) <= range * 3 / 2;
        enemyInReach = enemyInReach || inReach;
        bossInReach = bossInReach || (inReach && t.isBossTrelk);
      }
      // The order is the priority: a spell is kept for the boss, an attack goes to any enemy in
      // reach, and moving comes last.
      if (bossInReach && person.hero->nextSpellAvailableTick <= progress.tickNum) {
        model::events::ApplySpellEvent e;
        e.heroId = person.hero->heroId;
        e.spellTemplateId = person.hero->spellTemplateId;
        send(id, next, BattleEventPtr(std::move(e)));
      } else if (enemyInReach && person.nextAttackAvailableTick <= progress.tickNum) {
        model::events::ApplyAttackEvent e;
        e.heroId = person.hero->heroId;
        send(id, next, BattleEventPtr(std::move(e)));
      } else if (Distance(post, *person.trelkPosition) <= 1000) {
        // The event is a toggle, so sending it to a person already stopped would set him walking
        // again.
        if (!person.isStopped) {
          send(id, next, BattleEventPtr(model::events::ToggleTrelkMovementEvent()));
        }
      } else {
        // Turns pass through send as well, so they land in the script with the other commands.
        modes::testing::SteerTowards(person, modes::testing::Towards(*person.trelkPosition, post),
                                     lastTurn[id],
                                     [&](BattleEventPtr e) { send(id, next, std::move(e)); });
      }
    }
    rig.Tick();
  }
  // Replaces the tick limit set at the start: a boss down after 1200 ticks gives a script of 1202.
  b.Ticks(played + 2);
  out.script = b.Build();
  out.script.keepStates = false;
  return out;
}

class ContentBossTest : public ::testing::TestWithParam<BossLevel> {
 protected:
  static void SetUpTestSuite() { wiring::RegisterClientTypes(); }
};

TEST_P(ContentBossTest, AScriptedTeamDefeatsTheBossTheSameEveryWay) {
  const BossLevel& boss = GetParam();
  const bool lightning = std::string(boss.level) == "lairstormhorn";
  Piloted piloted = Pilot(boss, 3000);
  // Equality of sets: a stage skipped fails, and so does one not listed.
  EXPECT_EQ(piloted.stages, boss.stages);
  EXPECT_EQ(piloted.lightningOn, lightning);

  st::DeterminismHarness h(std::move(piloted.script));
  // Runs first, as its recording feeds the replay and the other three are compared with it.
  const st::RunRecord straight = h.Straight();
  const st::RunRecord late = h.Late({5, 12, 5});
  const st::RunRecord sync = h.SyncTest(3);
  const st::RunRecord replayed = h.Replayed(*straight.recording);
  // Without a rollback the late run would show nothing about late events.
  EXPECT_GT(late.rollbacks, 0);
  EXPECT_EQ(st::DeterminismHarness::Compare(straight, late), "");
  EXPECT_EQ(st::DeterminismHarness::Compare(straight, sync), "");
  EXPECT_EQ(st::DeterminismHarness::Compare(straight, replayed), "");
  model::BattleResultTO result;
  protobuf::MessageReader::MergeFrom(result, straight.result);
  // Team 1 is the one Pilot puts all four persons in.
  EXPECT_EQ(result.winnerTeamId, 1) << protobuf::ToText(result);
}

// The level id becomes the test's name, so it must keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryBoss, ContentBossTest,
    ::testing::Values(BossLevel{"lairmossjaw", {0, 1, 2}}, BossLevel{"lairshadepaw", {0, 1, 2, 3}},
                      BossLevel{"lairthornbow", {0, 1, 2}}, BossLevel{"lairstormhorn", {0, 1}}),
    [](const ::testing::TestParamInfo<BossLevel>& p) { return std::string(p.param.level); });

}  // namespace
}  // namespace trelk::content
