// The login through the global context: "GameNet" made and bound, the
// backend session over the context's tickets and settings, against the
// scripted backend behind the loopback gateway over TLS.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "net/backend/testing/offline_backend_ui.h"
#include "net/backend/testing/scripted_backend.h"
#include "net/login/net_login_sequence.h"
#include "net/login/secure_storage.h"
#include "net/login/testing/offline_login_ui.h"
#include "net/testing/log_lines.h"
#include "net/testing/loopback_host.h"
#include "net/testing/test_authority.h"
#include "net/testing/wait.h"
#include "platform/engine/main_loop.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/testing/scripted_http_client.h"
#include "platform/tests/test_support.h"
#include "shell/global_backend_context.h"
#include "shell/global_context.h"
#include "shell/global_login_context.h"
#include "shell/tests/shell_platform.h"

namespace {

using net::backend_testing::ScriptedBackend;
using net::backend_testing::ScriptedReply;
namespace mp = trelk::game::proto;

// Made on the first call and shared from then on, so the backend's certificate and the authority
// the client is told to trust belong together. Two separate authorities would make the TLS
// handshake fail.
const net::testing::TestAuthority& Authority() {
  static const net::testing::TestAuthority authority;
  return authority;
}

class GlobalLoginContextTest : public ::testing::Test, protected ShellPlatform {
 protected:
  GlobalLoginContextTest() {
    std::filesystem::create_directories(resourcesDir);
    const std::string build = R"({"envName": "dev", "devMode": true})";
    platform::testing::WriteFile(resourcesDir / "envBuildConfig.json", std::vector<uint8_t>(build.begin(), build.end()));
    trelk::gameconfig::GameConfig config;
    config.root.GetOrCreate().version = "7";
    platform::testing::WriteFile(resourcesDir / "config.bytes", protobuf::MessageWriter::ToBytes(config));
  }

  // Makes a context that is ready to log in: player and backend dialogs bound, and the connection
  // pointed at the scripted backend. A test has to store its preferences before calling it.
  GlobalContext& Create() {
    GlobalContext& context = GameContext::Create<GlobalContext>(
        m.engine, "", nullptr, {},
        Services());
    context.BindLocalPlayer(profile);
    context.GetGlobalBackendContext().BindUi(&backendUi);
    // Has to be a reference: the session reads these settings when it connects, and changes to a
    // copy would never reach it.
    auto& net = context.GetBackendContext().GetBuildConfig().gameNetConfig;
    net::testing::UseLoopbackHost(net);
    net.port = backend.Port();
    net.useSsl = true;
    net.trustedAuthoritiesPem = Authority().CertificatePem();
    return context;
  }

  // Steps the loop first and then tests the condition, up to 3000 times. Each turn is 0.02 s of
  // game time, 60 s in all, and waits up to 2 ms of real time so that the sockets can deliver.
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000; ++i) {
      m.loop.Step(0.02);
      if (done()) return true;
      net::testing::WaitUntil(done, std::chrono::milliseconds(2));
    }
    return false;
  }

  // The clock is fixed, so the backend's time is the same on every run. Declared before the
  // engine, the backend is destroyed after it and is there as long as the engine's objects may
  // talk to it.
  ScriptedBackend backend{[] { return int64_t{1'700'000'000'000}; }, Authority().Issue({net::testing::kTestServerName}, {})};
  // The backend's dialogs, as over a root UI; outlives the engine's context.
  OfflineBackendUi backendUi;
  platform::engine::ManualEngine m;
  UserProfile profile;
};

TEST_F(GlobalLoginContextTest, AReturningPlayerLogsInThroughTheGlobalContextAndGoesHome) {
  prefs.SetString("@guestID", "guest-kept-by-an-older-client");
  mp::RespLogin login;
  login.ticket = "ticket-1";
  login.guestUUID = "guest-kept-by-an-older-client";
  backend.Script(mp::GameRequestType::Login, {ScriptedReply::AnswerWith(login)});
  mp::RespSync sync;
  auto& player = sync.player.emplace();
  player.playerId = "player-9";
  // With the tutorial at its end, the login is expected to go to the home screen and start no
  // battle.
  player.additionalInfo.emplace().lastCompletedTutorialStage = trelk::model::tutorial::TutorialStage::End;
  trelk::game::model::PlayerHeroTO hero;
  hero.heroTemplateId = "hero-a";
  player.heroes.emplace().unlockedHeroes.Add("hero-a", hero);
  // Followed through the login: it must end up as the battle port in the context's build
  // configuration.
  player.battleConnection.emplace().battlePort = 7001;
  backend.Script(mp::GameRequestType::Sync, {ScriptedReply::AnswerWith(sync)});

  GlobalContext& context = Create();
  GlobalLoginContext loginContext(context);
  OfflineLoginUi ui;
  loginContext.BindUi(&ui);
  NetLoginSequence sequence;
  sequence.InitDependencies(loginContext);
  sequence.Login(false, true, false);
  ASSERT_TRUE(PumpUntil([&] { return !sequence.isLogining; }));

  // The guest id moved out of the plain preferences and logged the device in.
  EXPECT_FALSE(prefs.HasKey("@guestID"));
  const auto logins = backend.RequestsOfType(static_cast<int32_t>(mp::GameRequestType::Login));
  // One reply was scripted and one request must have come, so the login went through without a
  // repeat.
  ASSERT_EQ(logins.size(), 1u);
  // Comparing the bytes with a message that holds just the guest id shows that no other field was
  // sent.
  mp::ReqLogin only;
  only.guestUUID = "guest-kept-by-an-older-client";
  EXPECT_EQ(logins[0].request.requestBody, protobuf::MessageWriter::ToBytes(only));
  EXPECT_EQ(context.ticketService.ticket, "ticket-1");
  const auto syncs = backend.RequestsOfType(static_cast<int32_t>(mp::GameRequestType::Sync));
  ASSERT_EQ(syncs.size(), 1u);
  // The ticket from the login's reply is already used by the very next request, the sync.
  EXPECT_EQ(syncs[0].request.authenticationTicket, "ticket-1");
  // The request header carries the context's configuration version.
  ASSERT_TRUE(syncs[0].headers);
  EXPECT_EQ(syncs[0].headers->gameConfigVersion, "7");

  ASSERT_NE(context.GetBackendRpcService(), nullptr);
  EXPECT_EQ(context.GetBackendRpcService()->Object().Name(), "GameNet");
  // The fixture's own profile, which Create() bound by reference, has been filled from the sync.
  EXPECT_EQ(profile.playerId, "player-9");
  // The build configuration text has no battle section; the port comes from the sync's reply. The
  // assertion guards the access after it.
  ASSERT_TRUE(context.buildConfig.battleNetConfig);
  EXPECT_EQ(context.buildConfig.battleNetConfig->port, 7001);
  EXPECT_TRUE(context.areComponentsInited);
  // The order counts: the login dialog is closed after the home screen is shown.
  EXPECT_EQ(ui.events,
            (std::vector<std::string>{"label Connecting", "home", "close login dialog"}));
  EXPECT_TRUE(backendUi.shown.empty());

  // "GameNet" going unbinds it from the context.
  context.GetBackendRpcService()->Object().Destroy();
  // The unbinding is checked after a step, which carries out the destruction.
  m.loop.Step();
  EXPECT_EQ(context.GetGameRpcService(), nullptr);
}

// Before the start-up binds the screens, each call on them is an error that
// is logged, and none is taken for done.
TEST_F(GlobalLoginContextTest, TheLoginsScreensBeforeTheyAreBoundAreAnError) {
  GlobalLoginContext loginContext(Create());
  // Shared with the log scope, so the lines can still be read once the scope has ended.
  auto recorder = std::make_shared<net::testing::LineRecorder>();
  {
    // Ends with its block, so nothing logged later, such as by the calls on the bound screens,
    // adds to the four expected errors.
    net::testing::ScopedLog scope(recorder);
    ILoginUi& ui = loginContext.GetLoginUi();
    // Besides logging, a call that returns a value has to give the cautious answer: no dialog is
    // there.
    EXPECT_FALSE(ui.HasLoginDialog());
    ui.ShowMainDialog();
    ui.StartSinglePlayerBattle(TutorialBattleStart{});
    ui.CloseLoginDialog();
  }
  const auto errors = recorder->Lines(common::LogLevel::Error);
  ASSERT_EQ(errors.size(), 4u);
  for (const char* call :
       {"HasLoginDialog", "ShowMainDialog", "StartSinglePlayerBattle", "CloseLoginDialog"}) {
    // Looks for the call's name anywhere in a line, so neither the wording nor the order of the
    // errors matters.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [call](const std::string& line) {
      return line.find(call) != std::string::npos;
    })) << call;
  }

  // Once bound, the calls reach the screens.
  OfflineLoginUi bound;
  loginContext.BindUi(&bound);
  loginContext.GetLoginUi().ShowMainDialog();
  // Exactly one event: the four earlier calls were dropped, not kept and replayed once screens
  // were bound.
  EXPECT_EQ(bound.events, std::vector<std::string>{"home"});
}

}  // namespace
