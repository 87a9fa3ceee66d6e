// The three built-in tutorial levels played to their end in the determinism
// harness by a scripted person: the moves and taps a pilot run found (it
// steers to what each stage asks for, attacks and casts, and taps continue
// a few ticks after every message that waits for it), then the same battle
// straight, late, in synctest and replayed, the same state at every tick.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "foundation/protobuf/message.h"
#include "gameconfig/new_player.h"
#include "model/battle_state.h"
#include "modes/testing/harness_battles.h"
#include "modes/tutorial/tutorial_goals.h"
#include "modes/tutorial/tutorial_machine.h"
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
using model::tutorial::TutorialStage;
using modes::TutorialDistance;
using modes::TutorialGoal;
using simulation::BattleEventPtr;

constexpr int32_t kPerson = 1;
// How close the person stops to a tower or base it shoots at.
constexpr int64_t kShootingDistance = 3500;

const TrelkTO* PersonOf(const BattleOngoingTO& progress) {
  return modes::PersonChainOf(progress, kPerson);
}

struct Flow {
  const char* level;
  TutorialStage last;
  // Ticks the pilot plays at most.
  int32_t ticks;
  // Whether the person's events may also come late. A tutorial battle gets
  // them at once; where its messages wait for taps, a late event would move
  // the message, and so the tap, to another tick.
  bool late;
  // Whether the person has won (a single-player battle is not stopped by the
  // tick loop: the pilot stops there).
  std::function<bool(const BattleOngoingTO&)> won;
  // Which of the new player's choosable first heroes leads it: the chosen
  // one leads the tutorial battles.
  size_t choice = 0;
  friend void PrintTo(const Flow& flow, std::ostream* os) { *os << flow.level << " " << flow.choice; }
};

struct Piloted {
  st::BattleScript script;
  TutorialStage reached = TutorialStage::None;
  model::BattleResultTO result;
  // What the stages placed off the map's playable area.
  std::set<std::string> outside;
};

// The items and NPC chains of the state that lie off the playable area.
void AddOutside(const BattleOngoingTO& progress, const gameconfig::MapTemplate& map,
                std::set<std::string>& outside) {
  const LongPosition area = map.playableArea ? *map.playableArea : LongPosition();
  const int64_t border = map.borderCollisionThinkness;
  auto off = [&](const LongPosition& p) {
    return std::llabs(p.x) > area.x / 2 - border || std::llabs(p.y) > area.y / 2 - border;
  };
  for (const auto& [id, item] : progress.items) {
    if (item && item->position && off(*item->position)) {
      outside.insert(item->templateId.value_or("?") + " item");
    }
  }
  for (const TrelkTO& t : progress.trelks) {
    if (t.isNpcTrelk && t.hero && t.trelkPosition && off(*t.trelkPosition)) {
      outside.insert(t.hero->templateId.value_or("?") + " chain");
    }
  }
}

// The person's moves, attacks and casts found by a live run of the level,
// with the tapping HUD the harness gives every run.
Piloted Pilot(const Flow& flow) {
  const gameconfig::GameConfig content = BuildGameConfig();
  const gameconfig::MapLevelTemplate& level = *content.GetMapLevelById(flow.level);
  const TutorialStage start = level.tutorialConfig->initStage;
  const std::string essenceId = level.tutorialConfig->heroItemId.value_or("");
  const std::string heroId = content.root->newPlayerConfig->choosableHeroes.at(flow.choice);
  const std::string spellId = content.HeroById(heroId)->spellsTemplateId.front();

  st::ScriptBuilder b;
  b.Configure([](gameconfig::GameConfig& c) { c = BuildGameConfig(); });
  b.Level(flow.level).Seed(3).Ticks(flow.ticks);
  b.Player(simulation::CreationService::CreateBattleParticipantTO("person", 1, {heroId}, {spellId},
                                                                  {1}, {1}, content));
  b.SetUp([start](model::BattleTO& battle) {
    modes::TutorialService::InitializeTutorial(battle, start);
  });
  b.BetweenTicks(modes::testing::TappingHud(6));

  st::DeterminismHarness base(b.Build());
  st::BattleRig rig(base.Config(), base.Battle(), std::string("person"), base.Script().hooks,
                    base.Script().factory);
  const auto hud = base.Script().betweenTicks();
  int32_t seq = 0;
  std::optional<model::Direction> lastTurn;
  int32_t lastCommandTick = -100;
  auto send = [&](int32_t tick, BattleEventPtr e) {
    BattleEventPtr copy = e;
    b.Command(tick, kPerson, [copy](const model::BattleTO&) { return copy; });
    e->tickNum = tick;
    e->eventKey = model::events::EventKey(kPerson, seq++);
    rig.model->AddBattleEvent(std::move(e));
    lastCommandTick = tick;
  };
  // The attack stage drops the person's input queued for its first ticks
  // (where a straight run already holds it): nothing is sent for them.
  const int32_t batch = content.root->battleConfig->battleTicksPerBatch;
  std::optional<int32_t> attackWaveFrom;
  Piloted out;
  int32_t played = 0;
  for (; played < flow.ticks; ++played) {
    hud(rig);
    const BattleOngoingTO& progress = *rig.model->battle.progress;
    AddOutside(progress, *content.MapById(level.mapId), out.outside);
    if (flow.won(progress) && modes::testing::StageOf(progress) == flow.last) break;
    const int32_t next = progress.tickNum + 1;
    const TrelkTO* person = PersonOf(progress);
    const TutorialStage stage = progress.tutorialSM->tutorialStage;
    if (stage == TutorialStage::AttackWave && !attackWaveFrom) attackWaveFrom = progress.tickNum;
    const bool dropped = attackWaveFrom && next <= *attackWaveFrom + batch;
    if (person != nullptr && person->hero && person->trelkPosition && !dropped &&
        next - lastCommandTick >= 3) {
      const std::optional<TutorialGoal> goal =
          modes::TutorialGoalOf(progress, *person, kPerson, essenceId, kShootingDistance);
      const std::optional<TutorialGoal> npc =
          modes::NearestNpcGoal(progress, *person->trelkPosition);
      const bool enemyNear = npc && TutorialDistance(npc->at, *person->trelkPosition) <= 6000;
      const bool shooting = goal && goal->stopWithin > 0 &&
                            TutorialDistance(goal->at, *person->trelkPosition) <= goal->stopWithin;
      if (stage == TutorialStage::TriggerSpell) {
        if (person->hero->nextSpellAvailableTick <= progress.tickNum &&
            progress.activeSpells.empty()) {
          model::events::ApplySpellEvent e;
          e.heroId = person->hero->heroId;
          e.spellTemplateId = person->hero->spellTemplateId;
          send(next, BattleEventPtr(std::move(e)));
        }
      } else if (person->nextAttackAvailableTick <= progress.tickNum &&
                 (stage == TutorialStage::AttackWave || enemyNear || shooting)) {
        model::events::ApplyAttackEvent e;
        e.heroId = person->hero->heroId;
        send(next, BattleEventPtr(std::move(e)));
      } else if (stage == TutorialStage::AttackWave) {
        // Stands and fights.
      } else if (shooting) {
        if (!person->isStopped) {
          send(next, BattleEventPtr(model::events::ToggleTrelkMovementEvent()));
        }
      } else if (goal) {
        modes::testing::SteerTowards(*person,
                                     modes::testing::Towards(*person->trelkPosition, goal->at),
                                     lastTurn, [&](BattleEventPtr e) { send(next, std::move(e)); });
      } else if (person->isStopped && stage == TutorialStage::JoystickControl) {
        send(next, BattleEventPtr(model::events::ToggleTrelkMovementEvent()));
      }
    }
    rig.Tick();
  }
  out.reached = modes::testing::StageOf(*rig.model->battle.progress);
  out.result = rig.Result();
  b.Ticks(played + 2);
  out.script = b.Build();
  out.script.keepStates = false;
  return out;
}

class ContentTutorialTest : public ::testing::TestWithParam<Flow> {
 protected:
  static void SetUpTestSuite() { wiring::RegisterClientTypes(); }
};

TEST_P(ContentTutorialTest, APersonPlaysTheFlowToItsLastStageAndWinsTheSameEveryWay) {
  const Flow& flow = GetParam();
  Piloted piloted = Pilot(flow);
  EXPECT_EQ(piloted.reached, flow.last);
  EXPECT_EQ(piloted.outside, std::set<std::string>{});
  EXPECT_EQ(piloted.result.winnerTeamId, 1) << protobuf::ToText(piloted.result);

  st::DeterminismHarness h(std::move(piloted.script));
  const st::RunRecord straight = h.Straight();
  if (flow.late) {
    const st::RunRecord late = h.Late({5, 12, 5});
    EXPECT_GT(late.rollbacks, 0);
    EXPECT_EQ(st::DeterminismHarness::Compare(straight, late), "");
  }
  const st::RunRecord sync = h.SyncTest(3);
  const st::RunRecord replayed = h.Replayed(*straight.recording);
  EXPECT_GT(sync.rollbacks, 0);
  EXPECT_EQ(st::DeterminismHarness::Compare(straight, sync), "");
  EXPECT_EQ(st::DeterminismHarness::Compare(straight, replayed), "");
  model::BattleResultTO result;
  protobuf::MessageReader::MergeFrom(result, straight.result);
  EXPECT_EQ(result.winnerTeamId, 1) << protobuf::ToText(result);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFlow, ContentTutorialTest,
    ::testing::Values(
        // The two waves and the boss.
        Flow{"training", TutorialStage::EndBattleTutorial, 4000, true,
             [](const BattleOngoingTO& p) { return p.numOfKilledNPCTrelks >= 9; }},
        Flow{"training", TutorialStage::EndBattleTutorial, 4000, true,
             [](const BattleOngoingTO& p) { return p.numOfKilledNPCTrelks >= 9; }, 1},
        Flow{"trainingtowers", TutorialStage::DestroyEnemyBase, 12000, false,
             [](const BattleOngoingTO& p) { return p.bases.size() < 2; }},
        Flow{"trainingessence", TutorialStage::CollectEssence, 6000, false,
             [](const BattleOngoingTO& p) {
               const model::TrelkTO* person = PersonOf(p);
               return person != nullptr && person->lootCollected >= 3;
             }}),
    [](const ::testing::TestParamInfo<Flow>& p) {
      return std::string(p.param.level) + (p.param.choice > 0 ? "_choice" + std::to_string(p.param.choice) : "");
    });

}  // namespace
}  // namespace trelk::content
