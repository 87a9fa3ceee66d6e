// The first-hero choice on the login's road: a new player synced from the
// scripted backend (behind the loopback gateway, over TLS) meets the choice
// from its built-in template in the tutorial frame, chooses by pressing, and
// the login goes on; the choice reaches the backend as one audit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/constants.h"
#include "gameconfig/game_config.h"
#include "net/backend/backend_command.h"
#include "net/backend/testing/scripted_backend.h"
#include "net/login/net_login_sequence.h"
#include "net/rooms/lobby_screens.h"
#include "net/rooms/testing/recording_lobby_screens.h"
#include "net/testing/loopback_host.h"
#include "net/testing/test_authority.h"
#include "net/testing/wait.h"
#include "platform/ui/rect_transform.h"
#include "player/audits.h"
#include "resources/templates/templates.h"
#include "screens/heroes/choose_first_hero.h"
#include "screens/login/login_ui.h"
#include "shell/global_context.h"
#include "shell/global_login_context.h"
#include "shell/services/testing/log_recorder.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/testing/test_templates.h"

namespace {

using net::backend_testing::RecordedRequest;
using net::backend_testing::ScriptedBackend;
using net::backend_testing::ScriptedReply;
using trelk::model::tutorial::TutorialStage;
namespace mp = trelk::game::proto;
namespace model = trelk::game::model;

const net::testing::TestAuthority& Authority() {
  // Created on first use and shared from then on. The backend's certificate is issued by this
  // authority and the client is told to trust the same one; with two different authorities the TLS
  // handshake would fail.
  static const net::testing::TestAuthority authority;
  return authority;
}

// Two choosable heroes and one that every choice brings along, each with
// one spell; the tutorial battle's level and node.
dialogs_testing::DialogSceneSetup LoginSetup() {
  dialogs_testing::DialogSceneSetup setup;
  auto& root = setup.config.root.GetOrCreate();
  root.version = "1";
  auto& newPlayer = root.newPlayerConfig.GetOrCreate();
  // The ids reappear in the checks: the test picks hero-b, hero-c must come along with it, and
  // hero-a must stay locked.
  newPlayer.choosableHeroes = {"hero-a", "hero-b"};
  newPlayer.initHeroes = {"hero-c"};
  auto& tutorial = root.tutorialConfig.GetOrCreate();
  // This level id is what the waiting dialog later receives as its battle id.
  tutorial.tutorialMapLevelId = "tutorial-level";
  tutorial.worldMapNodeId = "tutorial-node";
  for (const char* id : {"hero-a", "hero-b", "hero-c"}) {
    trelk::gameconfig::HeroTemplate hero;
    hero.id = id;
    hero.isPlayerHero = true;
    hero.rank = 1;
    // Gives hero-a the spell hero-a-spell, and so on for the others.
    hero.spellsTemplateId = {std::string(id) + "-spell"};
    setup.config.heroes.Add(id, hero);
  }
  setup.translations = {{"hero-a_HeroName", "Alder"},
                        {"hero-b_HeroName", "Bramble"},
                        {"hero-c_HeroName", "Cinder"},
                        {"Confirm_ChooseFirstHeroPopup", "Confirm"}};
  return setup;
}

// Joins a dialog scene to a scripted backend and runs the real login sequence between them. The
// constructor scripts the answers to Login and Sync, so a test only has to start the login and
// step frames.
struct FirstHeroLogin : ::testing::Test {
  FirstHeroLogin() {
    // The choice popup is built from these templates; without them the login would log an error
    // and wait.
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    auto& net = scene.context->GetBackendContext().GetBuildConfig().gameNetConfig;
    net::testing::UseLoopbackHost(net);
    // The port is read from the running backend, so the backend must exist before this constructor
    // body runs.
    net.port = backend.Port();
    net.useSsl = true;
    net.trustedAuthoritiesPem = Authority().CertificatePem();
    // The sequence reaches its screens through the login context and the battle start goes to the
    // lobby, so both are bound before a test calls Login.
    loginContext.BindUi(&loginUi);
    scene.context->BindLobbyScreens(&lobby, &sessions);
    sequence.InitDependencies(loginContext);

    mp::RespLogin login;
    login.ticket = "ticket-1";
    login.guestUUID = "guest-1";
    backend.Script(mp::GameRequestType::Login, {ScriptedReply::AnswerWith(login)});
    mp::RespSync sync;
    auto& player = sync.player.emplace();
    player.playerId = "new-player";
    // No tutorial stage is completed and no heroes are set: this is the new player who gets the
    // choice.
    player.additionalInfo.emplace().lastCompletedTutorialStage = TutorialStage::None;
    player.profile.emplace();
    backend.Script(mp::GameRequestType::Sync, {ScriptedReply::AnswerWith(sync)});
  }

  // Steps the scene by 0.02 seconds a frame and, while the condition is false, gives the network
  // up to 2 milliseconds of real time. The default 3000 frames are 60 seconds of scene time but
  // only about 6 seconds of waiting. The condition is evaluated repeatedly, so it must have no
  // side effects. Returns false when the frames run out.
  bool PumpUntil(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames; ++i) {
      scene.M().loop.Step(0.02);
      if (done()) return true;
      net::testing::WaitUntil(done, std::chrono::milliseconds(2));
    }
    return false;
  }
  // Null while no frame is open, so it can serve as a condition for PumpUntil.
  UIPopup* Shown() {
    PopUpDialog* frame = scene.root->GetTopLevelFrame();
    return frame != nullptr ? frame->GetCurrentPopup() : nullptr;
  }
  // Gathers the audits of all the requests the backend has recorded, in order. An audit sent with
  // two requests appears twice, which lets a test prove that it went out once.
  std::vector<sharedlibs::rpc::AuditChangeRequest> SentAudits() {
    std::vector<sharedlibs::rpc::AuditChangeRequest> out;
    for (const RecordedRequest& r : backend.Requests()) {
      out.insert(out.end(), r.request.auditChanges.begin(), r.request.auditChanges.end());
    }
    return out;
  }
  model::PlayerTO& Player() { return *scene.player.player; }

  // Outlive the scene whose context they are bound to.
  rooms::RecordingLobbyScreens lobby;
  rooms::RecordingBattleSessions sessions;
  ScriptedBackend backend{[] { return int64_t{1'700'000'000'000}; },
                          Authority().Issue({net::testing::kTestServerName}, {})};
  dialogs_testing::DialogScene scene{LoginSetup()};
  // This member and the login context take the scene's context by reference, so they are declared
  // after the scene: they are built later and destroyed earlier.
  LoginUi loginUi{*scene.context};
  GlobalLoginContext loginContext{*scene.context};
  NetLoginSequence sequence;
};

// Follows one login from the first request to the audit. The popup holds the login back, the
// confirmed choice releases it, the heroes are granted on the device at once, and the backend
// hears of the choice only with the next request.
TEST_F(FirstHeroLogin, ANewPlayerChoosesInTheTutorialFrameAndTheLoginGoesOnWithTheGrantedDeck) {
  sequence.Login(false, true, false);
  ASSERT_TRUE(PumpUntil([&] { return Shown() != nullptr; }));
  UIPopup* popup = Shown();
  EXPECT_TRUE(sequence.isLogining);

  // A tap behind the popup does nothing: the login waits for the choice.
  scene.M().loop.Step(0.5);
  scene.ui.driver.Tap({20, 360});
  scene.M().loop.Frames(30);
  // The same pointer shows that the popup was neither closed nor replaced by the tap.
  EXPECT_EQ(Shown(), popup);
  EXPECT_TRUE(sequence.isLogining);

  auto* choice = dynamic_cast<ChooseFirstHeroPopup*>(popup);
  ASSERT_NE(choice, nullptr);
  // Both heroes are pressed before confirming, so the later press must replace the earlier one:
  // hero-b is granted and hero-a is not.
  scene.ui.driver.Click(choice->hero1Display.Get()->Object());
  scene.ui.driver.Click(choice->hero2Display.Get()->Object());
  scene.ui.driver.Click(choice->confirmButton.Get()->Object());
  // The login ends only after the popup has run its closing callback, so this also proves that the
  // callback was handed over.
  ASSERT_TRUE(PumpUntil([&] { return !sequence.isLogining; }));
  scene.M().loop.Frames(30);
  EXPECT_EQ(scene.root->GetTopLevelFrame(), nullptr);
  // The continuation: the new player's tutorial battle, started through the
  // lobby screens as a single-player one that is ready at once.
  ASSERT_EQ(lobby.waitingDialogsOpened, 1);
  rooms::RecordingWaitingDialog* waiting = lobby.RecordedWaiting();
  ASSERT_NE(waiting, nullptr);
  ASSERT_EQ(waiting->inits.size(), 1u);
  // A single-player battle has no slot id.
  EXPECT_FALSE(waiting->inits[0].battleSlotId);
  ASSERT_EQ(waiting->values.size(), 1u);
  EXPECT_TRUE(waiting->values[0].ready);
  EXPECT_EQ(waiting->values[0].battleId, "tutorial-level");
  ASSERT_EQ(waiting->values[0].participants.size(), 1u);
  EXPECT_EQ(waiting->values[0].participants[0].playerId, "new-player");

  ASSERT_TRUE(Player().heroes);
  EXPECT_TRUE(Player().heroes->unlockedHeroes.Contains("hero-b"));
  EXPECT_TRUE(Player().heroes->unlockedHeroes.Contains("hero-c"));
  EXPECT_FALSE(Player().heroes->unlockedHeroes.Contains("hero-a"));
  ASSERT_NE(Player().profile->GetCurrentDeck(), nullptr);
  // The order counts: the chosen hero comes first, then the one from initHeroes.
  EXPECT_EQ(Player().profile->GetCurrentDeck()->heroes, (std::vector<std::string>{"hero-b", "hero-c"}));

  // The next request carries the choice, once.
  EXPECT_TRUE(SentAudits().empty());
  ASSERT_NE(scene.context->GetBackendRpcService(), nullptr);
  // Login and Sync are recorded already, so the poll is recognised by the count growing past this
  // value.
  const size_t before = backend.Requests().size();
  // The poll is only a carrier here: any audit still waiting goes out with it.
  scene.context->GetBackendRpcService()->ExecuteCmd(std::make_shared<PollCommand>(), false);
  ASSERT_TRUE(PumpUntil([&] { return backend.Requests().size() > before; }));
  scene.M().loop.Frames(5);
  const auto audits = SentAudits();
  // Counted over all requests so far, so the choice was neither lost nor sent twice.
  ASSERT_EQ(audits.size(), 1u);
  EXPECT_EQ(audits[0].auditType, static_cast<int32_t>(GameAuditChangeType::ChooseFirstHero));
  trelk::game::audit::proto::ChooseFirstHeroAudit sent;
  protobuf::MessageReader::MergeFrom(sent, audits[0].body.value());
  EXPECT_EQ(sent.heroTemplateId, "hero-b");
}

// A popup kind the login cannot hand its continuation to.
class OtherPopup final : public UIPopup {
 public:
  // Nothing is needed from the context. What matters is that this popup does not implement
  // IChooseFirstHeroPopup.
  void InitDependencies(GlobalContext&) override {}
};

// Covers both ways the choice can fail: in the first round its template is not registered, in the
// second the template builds a popup of another kind. Either way there must be an error, an empty
// screen and no callback.
TEST(FirstHeroLoginUi, IsAnErrorWithoutAChoiceTemplate) {
  const std::string path(trelk::gameconfig::GameConfigConstants::ChooseFirstHeroPopup);
  for (const bool otherKind : {false, true}) {
    SCOPED_TRACE(otherKind);
    dialogs_testing::DialogScene scene(LoginSetup());
    // The frame is registered in both rounds, so the failure comes from the choice itself and not
    // from a missing frame.
    scene.templates.Register(PopUpDialog::kLeagueFrame,
                             [](platform::engine::Engine& e, platform::engine::GameObject* parent)
                                 -> platform::engine::GameObject& { return dialogs_testing::BuildTestFrame(e, parent); });
    if (otherKind) {
      scene.templates.Register(path, [](platform::engine::Engine& e, platform::engine::GameObject* parent)
                                         -> platform::engine::GameObject& {
        platform::ui::RectTransform& rt = platform::ui::CreateUiObject(e, "Other", parent);
        rt.Object().AddComponent<OtherPopup>();
        return rt.Object();
      });
    }
    LoginUi loginUi(*scene.context);
    // Set up before the call so that the error is recorded.
    shell_testing::LogRecorder log;
    int closed = 0;
    loginUi.ShowChooseFirstHeroPopup([&] { ++closed; });
    // Leaves time for the wrong popup's frame to close, and for a late callback to be noticed.
    scene.Step(30);
    EXPECT_TRUE(log.sink->Has(common::LogLevel::Error, "The first-hero choice could not be shown"));
    // Nothing is left on screen, and the login is not told of a choice.
    EXPECT_EQ(scene.root->GetTopLevelFrame(), nullptr);
    EXPECT_EQ(closed, 0);
  }
}

}  // namespace
