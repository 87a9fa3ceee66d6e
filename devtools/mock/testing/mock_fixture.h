#pragma once

// A small configuration with everything the mock reads (leagues, a gacha,
// quests, bundles, slots, nodes, a four-player map), and the mock service on
// "GameNet" of a manual engine over the offline backend context, a fresh
// data folder, a fixed seed and a fixed clock.
//
// Leagues: bronze (0), silver (108, 100 to remain), gold (300, 280 to
// remain). Heroes: brawler (rank 1, skins brawler-red and brawler-blue),
// ranger (rank 2), mender (rank 1), and the NPC golem. The new player gets
// brawler and ranger. Gacha "chest": pool "all" draws all 3 of its items
// (Coins 50, HeroPiecemender 4, icon "deer"), pool "some" draws 2 of 5;
// an opening costs 100 Premium.
// Map "arena" (11250 ticks): players 1 and 2 in team 1, 3 and 4 in team 2,
// a tower of player 1 and one of player 3. Level "arena-1" rewards Coins 40
// and PlayerXP 10 for a win and Premium 5 once; "default-1" is the plain
// level on the same map.
// Nodes: "arena-node" (Lives, 60 min), "mine-node" (EssenceMine, 120 min),
// "pve-node" (PvELevel, 30 min). Slot "slot1" rotates arena-node and
// mine-node; "event" has time-limited nodes. Boost "coins-boost": +50 %
// Coins for 60 minutes. Quests: seven repeatable (amounts 100 to 700), then
// "once-open" (one-time, 3) and "once-hidden" (one-time, 5, shown after
// once-open).

#include <cstdint>
#include <memory>
#include <string>

#include "devtools/mock/mock_game_rpc_service.h"
#include "devtools/mock/mock_random.h"
#include "gameconfig/game_config.h"
#include "devtools/mock/mock_login_sequence.h"
#include "net/backend/testing/scripted_backend.h"
#include "net/login/offline_login.h"
#include "net/login/testing/login_fixture.h"
#include "net/login/testing/offline_login_ui.h"
#include "platform/engine/main_loop.h"
#include "devtools/flags/flags.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/tests/test_support.h"

namespace trelk::mock::fixture {

gameconfig::GameConfig MockConfig();

class MockHarness {
 public:
  static constexpr uint64_t kSeed = 20261228;

  explicit MockHarness(uint64_t seed = kSeed);
  ~MockHarness();

  template <class C>
  std::shared_ptr<C> Run(std::shared_ptr<C> command) {
    service->ExecuteCmd(command, false);
    return command;
  }
  // Hands the audits the rules queued on the client context to the service.
  void ForwardAudits();
  // A new mock player of `name` installed as the local player.
  void NewPlayer(const std::string& name = "mock");
  game::model::PlayerTO& Player() { return *context.client.profile.player; }
  // A fresh service on a new "GameNet" object, as after a login or reload.
  void RestartService();

  platform::testing::TempDir dir;
  platform::storage::LocalFileSystem files{dir.Path().string()};
  platform::storage::FilePreferences preferences{files};
  FlagsService flags{preferences};
  SeededMockRandom random;
  gameconfig::GameConfig config = MockConfig();
  net::backend_testing::OfflineBackendContext context;
  platform::engine::ManualEngine engine;
  platform::engine::GameObject* gameNet = nullptr;
  MockGameRpcService* service = nullptr;
};

// The login's context around a harness: recorded screens and sign-ins, the
// SkipTutorial flag, and the mock's "GameNet" on the harness's engine.
class MockLoginContext final : public LoginContext {
 public:
  explicit MockLoginContext(MockHarness& harness);

  BackendContext& GetBackendContext() override { return harness_->context; }
  ILoginUi& GetLoginUi() override { return ui; }
  ILoginPlatform& GetLoginPlatform() override { return social; }
  SecureStorage& GetSecureStorage() override { return storage; }
  platform::engine::TaskHost& GetLoginTasks() override { return harness_->engine.engine.FreeTasks(); }
  BackendRpcService* GetBackendRpcService() override { return nullptr; }
  // The mock login never starts the network service.
  BackendRpcService& StartGameNet() override;
  BackendRpcService::ConfigCallback ConfigUpdater() override { return {}; }
  BackendRpcService::LocalisationCallback LocalisationUpdater() override { return {}; }
  bool SkipTutorialFlag() override { return skipTutorial; }
  bool LinkAccountOnLoginFlag() override { return false; }
  void SetBattleServer(const std::optional<std::string>&, std::optional<int32_t>) override {}
  void InitComponentsAfterLogin() override { ++componentsInited; }
  void LogOnLoggly(const std::string&, const std::string&) override {}

  // Logs in with a fresh sequence, as a restart would.
  void Login(const std::optional<std::string>& username);

  OfflineLoginUi ui;
  OfflineLoginPlatform social;
  platform::credentials::MemoryCredentialStore credentials;
  net::login_testing::MemoryPreferences loginPreferences;
  SecureStorage storage{credentials, loginPreferences};
  EngineMockGameNet gameNet;
  MockLoginSequence sequence;
  bool skipTutorial = false;
  int32_t componentsInited = 0;

 private:
  MockHarness* harness_;
};

}  // namespace trelk::mock::fixture
