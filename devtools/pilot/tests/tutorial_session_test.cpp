// The built-in first tutorial played through the whole client side of a
// single-player battle: the container builds it from the built-in
// configuration, the single-player manager runs it on its simulated clock,
// the pilot plays the person and taps the tutorial's messages, and the
// result is verified by the scripted backend behind the loopback TLS gateway.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "battleclient/session/result_verifier.h"
#include "battleclient/session/single_player_manager.h"
#include "battleclient/testing/recording_presentation.h"
#include "devtools/pilot/tutorial_pilot.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "gameconfig/loading/config_handler.h"
#include "gameconfig/new_player.h"
#include "gameconfig/root_config.h"
#include "net/backend/testing/scripted_backend.h"
#include "platform/http/http.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/tests/test_support.h"
#include "shell/game_container.h"
#include "shell/testing/recording_shell.h"
#include "simulation/init_helpers.h"
#include "wiring/client_types.h"

#ifndef TRELK_CONTENT_DIR
#error "TRELK_CONTENT_DIR names the folder the build writes the content into"
#endif

namespace {

namespace gp = trelk::game::proto;
using net::backend_testing::BackendFixture;
using net::backend_testing::ScriptedReply;
using trelk::model::tutorial::TutorialStage;

// One run of the parameterised test. The brace lists at the end of the file fill the fields by
// position, so a new field belongs last and with a default, or the existing lists shift.
struct Flow {
  const char* level;
  // Stages the person goes through, the last one where the battle ends.
  std::vector<TutorialStage> stages;
  // Messages that wait for the person's tap.
  int32_t minTaps;
  // Bounds the frames pumped, so a pilot that gets stuck fails the test instead of looping for
  // ever.
  int32_t maxFrames;
  // The person's hero; the new player's first one when empty.
  const char* hero = "";
  // gtest finds this through argument-dependent lookup and prints the level and hero for a failing
  // flow instead of the struct's raw bytes.
  friend void PrintTo(const Flow& flow, std::ostream* os) { *os << flow.level << " " << flow.hero; }
};

class TutorialSessionTest : public ::testing::TestWithParam<Flow> {
 protected:
  // gtest calls this once before the first flow, so the registration is not repeated for each
  // parameter.
  static void SetUpTestSuite() { trelk::wiring::RegisterClientTypes(); }
};

// Each flow to the end its level's rule gives it (the first one's ends with
// the boss, before its closing message), then the result screen's check.
TEST_P(TutorialSessionTest, APersonPlaysTheTutorialToItsEndAndTheBackendVerifiesIt) {
  const Flow& flow = GetParam();
  BackendFixture f;
  ASSERT_TRUE(f.StartAndConnect());
  platform::testing::TempDir dir;
  platform::resources::DirectoryResources resources(TRELK_CONTENT_DIR);
  platform::storage::LocalFileSystem files(dir.Path().string());
  platform::http::CurlHttpClient http;
  platform::patch::BsdiffPatchApplier patcher;
  // The config folder lies in the fresh temporary directory, so nothing stored by an earlier run
  // can stand in for the built-in configuration.
  trelk::gameconfig::GameConfigHandler configs({resources, files, http, patcher},
                                               dir.Path().string() + "/Configs/");
  ASSERT_TRUE(configs.config) << "the built-in configuration";
  const trelk::gameconfig::GameConfig& content = *configs.config;

  UserProfile profile;
  profile.playerId = "person";
  profile.isOnline = true;
  auto& connection = profile.player.GetOrCreate().battleConnection.GetOrCreate();
  connection.selectedMapLevelTemplateId = flow.level;
  connection.selectedWorldMapNodeId = flow.level;

  RecordingBattlePresentation screens;
  // Wraps the recorder: a tutorial world becomes the pilot, and a world of another kind is passed
  // on to screens.
  devtools::PilotPresentation presentation(screens, devtools::PilotSettings{});
  BattleGlobalContext global;
  global.serverTime = &f.context.serverTime;
  global.deviceClock = &f.context.deviceClock;
  global.ticketService = &f.context.tickets;
  global.localPlayer.playerId = "person";
  global.presentation = &presentation;
  OfflineGameContainerUi ui;

  auto& object = f.engine.engine.CreateObject("GlobalContext");
  GameContainer& container = object.AddComponent<GameContainer>();
  GameContainerDependencies deps;
  deps.battle = &global;
  deps.gameConfigHandler = &configs;
  deps.localPlayer = &profile;
  deps.notificationRepository = &f.context.notifications;
  deps.backendContext = &f.context;
  // A function rather than a pointer, so the container gets whichever service the fixture holds at
  // the moment it asks.
  deps.gameRpcService = [&f]() -> GameRpcService* { return f.service; };
  deps.ui = &ui;
  container.InitDependencies(std::move(deps));
  // The loading screen starts the prepared battle when its start is announced.
  f.context.notifications.AddReceiveListener(
      trelk::game::model::NotificationType::BattleStarted,
      [&](const trelk::game::model::NotificationTO& n) {
        // Nothing else in this test starts the prepared battle. The listener is added before the
        // session is created, so that an early announcement is not missed.
        container.StartPreparedBattleSession(n.battleStartNotificationTO->startTime);
      });

  // front() needs at least one initial hero in the configuration; a hero named by the flow skips
  // that list.
  const std::string heroId = *flow.hero != '\0' ? std::string(flow.hero)
                                                : content.root->newPlayerConfig->initHeroes.front();
  const std::string spellId = content.HeroById(heroId)->spellsTemplateId.front();
  container.StartTask(container.CreateSinglePlayerBattleSession(
      "tutorial-1", 3,
      {trelk::simulation::CreationService::CreateBattleParticipantTO("person", 1, {heroId},
                                                                     {spellId}, {1}, {1}, content)},
      nullptr));
  // Model, context and recording are read from the manager itself, hence the cast. It gives null
  // if no session or one of another type came up, and the assertion then prints the container's
  // last error.
  auto* manager = dynamic_cast<BattleSinglePlayerManager*>(container.GetCurrentBattleSession());
  ASSERT_NE(manager, nullptr) << container.lastError;
  ASSERT_TRUE(manager->tutorial);

  int frames = 0;
  // Model and context are tested on each pass, because the loop may begin before the manager has
  // them.
  while (frames < flow.maxFrames && !(manager->battleModel && manager->battleModel->IsEnded())) {
    // Asked for again on each frame, so double speed takes hold as soon as the context exists.
    if (manager->battleContext) manager->battleContext->battleTimeMultiplier.SetTimeMultiplier(2);
    f.Frame();
    ++frames;
  }
  ASSERT_TRUE(manager->battleModel && manager->battleModel->IsEnded())
      << "after " << frames << " frames";
  devtools::TutorialPilot* pilot = presentation.Pilot();
  ASSERT_NE(pilot, nullptr);
  trelk::simulation::BattleModel& model = *manager->battleModel;
  BattleContext& context = *manager->battleContext;
  // The pilot adds a stage only when it changes, so this compares the whole sequence: a skipped,
  // repeated or extra stage fails. It also means that the tutorial is already in its first stage
  // when the pilot first looks.
  EXPECT_EQ(pilot->stages, flow.stages)
      << "tick " << model.GetCurrentTickNum() << " frames " << frames << " ended " << pilot->ended
      << " taps " << pilot->taps << " commands " << pilot->commands << " messages "
      << pilot->messages.size() << " paused " << context.battleTimeMultiplier.IsPaused()
      << " killed " << model.battle.progress->numOfKilledNPCTrelks;
  EXPECT_GE(pilot->taps, flow.minTaps) << "the messages waited for their taps";
  RecordProperty("ticks", model.GetCurrentTickNum());
  RecordProperty("taps", pilot->taps);
  RecordProperty("commands", pilot->commands);
  // Guards against a battle that reaches its end while the pilot stands idle.
  EXPECT_GT(pilot->commands, 10);
  EXPECT_EQ(screens.uiServices.back()->matchOvers, 1);
  // Has to come before the verification below, which sends a request of its own.
  EXPECT_EQ(f.backend.Requests().size(), 0u) << "a single-player battle asks the backend nothing";

  // The result screen's check.
  const trelk::model::BattleResultTO result =
      BattleResultOf(model, *context.battleRepositoryFactory);
  EXPECT_EQ(result.winnerTeamId, 1) << protobuf::ToText(result);
  gp::RespVerifySinglePlayerBattleResult answer;
  // The scripted answer repeats the client's own result, so the two agree from the start. What is
  // tested is the round trip and what the client does with the answer, not how a backend judges a
  // battle.
  answer.result = result;
  answer.rewardedCurrencies.emplace_back("Premium", 10);
  f.backend.Script(gp::GameRequestType::VerifySinglePlayerBattleResult,
                   {ScriptedReply::AnswerWith(answer)});
  gp::ReqVerifySinglePlayerBattleResult request;
  request.result = result;
  request.gameConfigVersion = content.root->version;
  request.mapLevelTemplateId = model.mapLevelTemplate->levelId;
  request.initBattleTO = model.battle;
  SessionResultVerifier verifier(*global.backend, container,
                                 manager->GetBattleRecordingRepository());
  // Filled by the verifier's callback. The answer needs frames to arrive, so the pump below runs
  // until the optional holds a value.
  std::optional<SessionResultVerifier::Outcome> outcome;
  verifier.VerifySinglePlayer(request, [&](SessionResultVerifier::Outcome o,
                                           const trelk::model::BattleResultTO*) { outcome = o; });
  ASSERT_TRUE(f.PumpUntil([&] { return outcome.has_value(); }));
  EXPECT_EQ(*outcome, SessionResultVerifier::Outcome::Verified);
  const auto& recorded = manager->GetBattleRecording()->battleResult;
  ASSERT_TRUE(recorded);
  // The verdict must also reach the stored recording, not only the callback.
  EXPECT_TRUE(recorded->isVerified);
  EXPECT_EQ(recorded->winnerTeamId, 1);
  const auto sent = f.backend.RequestsOfType(
      static_cast<int32_t>(gp::GameRequestType::VerifySinglePlayerBattleResult));
  ASSERT_EQ(sent.size(), 1u);
  gp::ReqVerifySinglePlayerBattleResult got;
  // Decodes the body the backend received, so the checks below cover the encoding as well as the
  // values put into the request.
  protobuf::MessageReader::MergeFrom(got, *sent[0].request.requestBody);
  EXPECT_EQ(got.mapLevelTemplateId, flow.level);
  EXPECT_TRUE(got.events.empty());
  ASSERT_TRUE(got.initBattleTO);
  // Comparing serialised bytes covers the encoded battle as a whole instead of a list of chosen
  // fields.
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(*got.initBattleTO),
            protobuf::MessageWriter::ToBytes(model.battle))
      << "the battle as the model holds it";

  container.EndCurrentBattleSession(true);
  // The container lives in the fixture's engine, and the fixture, declared first, is destroyed
  // last. The container was given pointers to locals declared after it, such as global and
  // configs, so it is taken down here while they still exist.
  object.Destroy();
  f.Frame();
}

INSTANTIATE_TEST_SUITE_P(
    BuiltIn, TutorialSessionTest,
    ::testing::Values(Flow{"training",
                           {TutorialStage::JoystickControl, TutorialStage::MoveToMarker,
                            TutorialStage::AttackWave, TutorialStage::TriggerSpell},
                           0,
                           20000},
                      // A melee hero walks up to the wave and the boss to hit them.
                      Flow{"training",
                           {TutorialStage::JoystickControl, TutorialStage::MoveToMarker,
                            TutorialStage::AttackWave, TutorialStage::TriggerSpell},
                           0,
                           20000,
                           "brawler"},
                      Flow{"trainingtowers",
                           {TutorialStage::DefendTower, TutorialStage::DestroyEnemyTower,
                            TutorialStage::DestroyEnemyBase},
                           4,
                           30000}),
    [](const ::testing::TestParamInfo<Flow>& p) {
      // Gives the names training, training_brawler and trainingtowers. gtest wants them unique, so
      // the hero tells the two training flows apart, and it takes only letters, digits and
      // underscores, which limits the ids usable here.
      return std::string(p.param.level) +
             (*p.param.hero != '\0' ? std::string("_") + p.param.hero : "");
    });

}  // namespace
