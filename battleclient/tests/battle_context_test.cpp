/*
 * Tests the parts of a session's set-up and input that need no server: how battle data is marked
 * as a rejoin, what the start listener reports, and how the world service turns player input into
 * battle events. The input tests run a real model in a small scripted battle, where the model's
 * callback and a recording turn indicator collect what the service caused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battleclient/session/battle_context.h"
#include "battleclient/testing/recording_presentation.h"
#include "gameconfig/spell_templates.h"
#include "simulation/testing/determinism_harness.h"

namespace battleclient::testing {
namespace {

namespace simtest = trelk::simulation::testing;
using Steps = BattleStartListener::BattleStartSteps;

// Returns the key as its own text, so a test can recognise which tip was chosen without any
// translation table.
class KeysAsTexts final : public LocalisationRepository {
 public:
  std::string GetTranslation(const std::optional<std::string>& key) const override {
    return key.value_or(kInvalidText);
  }
};

// Progress at tick 40 and a received event aren't enough; the dialog alone decides, even when
// there is no progress.
TEST(BattleDataTest, OnlyARejoinDialogMakesARejoin) {
  trelk::model::BattleOngoingTO progress;
  progress.tickNum = 40;
  std::vector<trelk::proto::BattleEventPtr> events(1);
  EXPECT_FALSE(BattleData(trelk::model::BattleTO(), progress, events, nullptr, nullptr).isRejoin);
  EXPECT_TRUE(BattleData(trelk::model::BattleTO(), std::nullopt, {}, nullptr,
                         std::make_shared<RecordingRejoinDialog>())
                  .isRejoin);
}

TEST(BattleStartListenerTest, ReportsEachStepWithItsFractionAndTip) {
  KeysAsTexts texts;
  std::vector<std::pair<float, std::string>> reports;
  BattleStartListener listener([&](float f, const std::string& tip) { reports.emplace_back(f, tip); }, &texts);
  // ReadyCommandSent comes twice to show that a repeated step is reported again and stays at 0.7.
  for (Steps s : {Steps::None, Steps::ConfigReady, Steps::DataCreated, Steps::RpcServiceCreated,
                  Steps::ModelCreated, Steps::WorldCreated, Steps::ReadyCommandSent, Steps::ReadyCommandSent}) {
    listener.OnNextStep(s);
  }
  const std::vector<float> fractions = {0.f, 0.1f, 0.2f, 0.3f, 0.45f, 0.6f, 0.7f, 0.7f};
  ASSERT_EQ(reports.size(), fractions.size());
  for (size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].first, fractions[i]) << i;
    // Indices 1 and 4 are ConfigReady and ModelCreated, the steps that come with a tip.
    const bool tip = i == 1 || i == 4;
    if (tip) {
      // rfind with position 0 can match only at the start, so this is a prefix test. The last
      // character may be 1, 2 or 3, as the test doesn't fix which tip is picked.
      EXPECT_EQ(reports[i].second.rfind("Battle_Loading_Tips_", 0), 0u) << reports[i].second;
      const char n = reports[i].second.back();
      EXPECT_TRUE(n >= '1' && n <= '3') << reports[i].second;
    } else {
      EXPECT_EQ(reports[i].second, "") << i;
    }
  }
  BattleStartListener silent(nullptr, nullptr);
  silent.OnNextStep(Steps::ModelCreated);  // no callback: nothing to see, nothing breaks
  EXPECT_EQ(silent.currentStep, Steps::ModelCreated);
}

// A two-player battle seen by player "a", with batches of 6 ticks. The model's callback captures
// this, so the fixture must not be copied or moved. The rig is declared after the harness and is
// therefore destroyed before it.
struct InputFixture {
  InputFixture() {
    simtest::ScriptBuilder b;
    b.Level("open-1")
        .Player(simtest::Participant("a", 1, {"knight"}))
        .Player(simtest::Participant("b", 2, {"archer"}))
        .Configure([](trelk::gameconfig::GameConfig& c) { c.root->battleConfig->battleTicksPerBatch = 6; })
        .Ticks(20);
    harness = std::make_unique<simtest::DeterminismHarness>(b.Build());
    rig = std::make_unique<simtest::BattleRig>(harness->Config(), harness->Battle(), "a");
    rig->model->OnReceivedBattleEvent = [this](int32_t tick, const trelk::model::events::BattleEvent& e) {
      reported.push_back({tick, e.eventKey->seqId});
    };
  }
  std::unique_ptr<simtest::DeterminismHarness> harness;
  std::unique_ptr<simtest::BattleRig> rig;
  std::vector<std::pair<int32_t, int32_t>> reported;
};

TEST(TrelkWorldServiceTest, InputsOfOneTickTakeConsecutiveIdsAndTheSameTick) {
  InputFixture f;
  for (int i = 0; i < 3; ++i) f.rig->Tick();
  RecordingTurnIndication turns;
  TrelkWorldService service(*f.rig->factory.battleEventFactory, &turns);
  trelk::simulation::BattleModel& model = *f.rig->model;
  service.ChangeTrelkDirection(model, nullptr, trelk::model::Direction::N, nullptr);
  service.ToggleTrelkEvent(model, nullptr);
  // Three ticks have run, so input given now takes effect one batch later, at tick 3 + 6 = 9. The
  // reports checked below carry tick 3, when the input was made.
  const auto* events = model.EventsAtTick(3 + 6);
  ASSERT_NE(events, nullptr);
  ASSERT_EQ(events->size(), 2u);
  std::vector<int32_t> seqs;
  for (const auto& e : *events) seqs.push_back(e->eventKey->seqId);
  // Sorted because the test fixes which ids were given, not the order in which the tick stores its
  // events.
  std::sort(seqs.begin(), seqs.end());
  EXPECT_EQ(seqs, (std::vector<int32_t>{0, 1}));
  // Not a single-player map: one report each.
  EXPECT_EQ(f.reported, (std::vector<std::pair<int32_t, int32_t>>{{3, 0}, {3, 1}}));
  // Two inputs leave one turn record; its text holds the delay of 6 and the current tick 3.
  ASSERT_EQ(turns.turns.size(), 1u);
  EXPECT_NE(turns.turns[0].find("+6@3"), std::string::npos) << turns.turns[0];
}

TEST(TrelkWorldServiceTest, SpellDelayIsTheLargerOfBatchAndCastDelay) {
  trelk::gameconfig::BattleConfig config;
  config.battleTicksPerBatch = 6;
  struct Case {
    int32_t castDelay;
    int32_t expected;
  };
  // The cases put the cast delay above, below and level with the batch of 6: 10 stays 10, 2 is
  // raised to 6, and 6 stays 6.
  for (const Case c : {Case{10, 10}, Case{2, 6}, Case{6, 6}}) {
    trelk::gameconfig::spells::UnknownSpellTemplate spell;
    spell.castDelayTicks = c.castDelay;
    EXPECT_EQ(TrelkWorldService::GetSpellCastDelayTicks(config, spell), c.expected) << c.castDelay;
  }
}

}  // namespace
}  // namespace battleclient::testing
