// The home screen's rejoin in the whole client: with a battle ticket kept
// from the last battle, the Main page's battle button asks to rejoin, and a
// backend that still runs the battle answers with its initial state: the
// battle is rebuilt and its HUD shows in place of the home screen.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "apps/client/session/client_script.h"
#include "hud/battle_hud.h"
#include "net/backend/game_commands.h"
#include "platform/engine/engine.h"
#include "platform/tests/test_support.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_driver.h"
#include "platform/ui/widgets.h"
#include "screens/home/main_dialog.h"
#include "screens/home/main_panel.h"
#include "shell/game_container.h"
#include "simulation/battle_services.h"
#include "simulation/creation.h"
#include "simulation/init_helpers.h"
#include "simulation/repository_factory.h"
#include "shell/global_context.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"

namespace {

namespace gp = trelk::game::proto;
using trelk::client::ClientDriver;
using trelk::client::ClientOptions;

// The offline backend, but the battle lookups wait for the test's answer.
class HeldBattleLookups final : public GameRpcService {
 public:
  // Borrows the service that gets everything but the battle lookups. Call it before any other
  // method, because the forwards use inner_ without a null check, and keep that service alive for
  // as long as this one takes calls.
  void Over(GameRpcService& inner) { inner_ = &inner; }
  void InitDependencies(BackendContext& context) override { inner_->InitDependencies(context); }
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange> change) override {
    inner_->QueueAuditChange(std::move(change));
  }
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>> changes) override {
    inner_->QueueAuditChanges(std::move(changes));
  }
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool discardIfBusy) override {
    // A lookup is kept and nothing is answered, so the client goes on waiting until the test calls
    // OnResponded on it. For any other command the cast gives null and leaves the command
    // untouched, so it can still be moved on to the inner service.
    if (auto lookup = std::dynamic_pointer_cast<GetBattleCommand>(command)) {
      lookups.push_back(std::move(lookup));
      return;
    }
    inner_->ExecuteCmd(std::move(command), discardIfBusy);
  }
  void Disconnect() override { inner_->Disconnect(); }
  void SwitchOnSilentMode() override { inner_->SwitchOnSilentMode(); }
  void SwitchOffSilentMode() override { inner_->SwitchOffSilentMode(); }

  // The held commands in the order they came. The test reads the request from here and answers
  // through the same object.
  std::vector<std::shared_ptr<GetBattleCommand>> lookups;

 private:
  GameRpcService* inner_ = nullptr;
};

// Null means "not showing": there is no root, the main dialog is of another type, or it is there
// but inactive. The test relies on this at both ends, for the home screen being up and for it
// being gone.
MainDialog* Home(GlobalContext& context) {
  RootUI* root = context.GetRootUI();
  auto* home = root != nullptr ? dynamic_cast<MainDialog*>(root->GetMainDialog()) : nullptr;
  return home != nullptr && home->Object().ActiveInHierarchy() ? home : nullptr;
}

// A HUD that exists but is still inactive counts as none, so a loop waiting on this goes on until
// it can be seen.
BattleHud* ShownHud(GlobalContext& context) {
  auto* hud = context.GetEngine().FindComponent<BattleHud>();
  return hud != nullptr && hud->Object().ActiveInHierarchy() ? hud : nullptr;
}

// A battle of the player against one other on "meadow", as the backend made it.
trelk::model::BattleTO BackendBattle(const trelk::gameconfig::GameConfig& content, const std::string& playerId) {
  trelk::simulation::NoLocalisation localisation;
  BattleRepositoryFactory factory(localisation, 100);
  // The factory works on a GameConfig object of its own, copied from the const content, and
  // RememberLookups is called on that copy. The level and heroes below are looked up there too, so
  // their pointers last as long as the factory.
  factory.battleConfigHandler->SetConfig(std::make_shared<trelk::gameconfig::GameConfig>(content));
  factory.battleConfigHandler->config->RememberLookups();
  const trelk::gameconfig::GameConfig& config = *factory.battleConfigHandler->config;
  const trelk::gameconfig::MapLevelTemplate* level = config.GetMapLevelById(std::string("meadow"));
  // Thrown and not asserted, because the fatal gtest assertions need a function that returns void.
  // The exception still fails the test that called.
  if (level == nullptr) throw std::invalid_argument("no level meadow");
  // One participant with a single hero and that hero's first spell. The empty check must come
  // before front(), which is undefined on an empty list.
  auto participant = [&config](const std::string& id, int32_t team, const std::string& heroId) {
    const trelk::gameconfig::HeroTemplate* hero = config.HeroById(heroId);
    if (hero == nullptr || hero->spellsTemplateId.empty()) throw std::invalid_argument("no hero " + heroId);
    return trelk::simulation::CreationService::CreateBattleParticipantTO(id, team, {heroId},
                                                                        {hero->spellsTemplateId.front()}, {1}, {1},
                                                                        config);
  };
  // The two stand on different teams. The first must carry the id of the player logged in to the
  // client, or the rebuilt battle would have no participant for them.
  std::vector<trelk::simulation::BattleParticipantTO> people{participant(playerId, 1, "ranger"),
                                                             participant("rival", 2, "sniper")};
  gp::ConfigInfo info;
  if (config.root != nullptr) info.version = config.root->version;
  return factory.battleCreationService->CreateNewBattle("battle-7", "meadow", 77, people, *level, &info, false);
}

// The test plays both sides: it taps as the player, then answers as the backend. The order
// matters, since the lookup service and the ticket must be in place before the battle button is
// tapped.
TEST(HomeRejoin, ABattleTheBackendStillRunsIsRebuiltAndItsHudReplacesTheHomeScreen) {
  platform::testing::TempDir dir;
  ClientOptions options;
  options.resourcesDir = TRELK_CONTENT_DIR;
  options.dataDir = (dir.Path() / "data").string();
  options.skipTutorial = true;
  std::ostringstream out;
  ClientDriver driver(options, out);
  driver.Run("login-mock");
  // Through the pages once: the guided first steps are over.
  driver.Run("home");
  GlobalContext& context = *driver.Context();
  ASSERT_NE(Home(context), nullptr) << out.str();

  // Kept for two uses: the held service forwards to it, and the context gets it back at the end.
  GameRpcService* mock = context.GetGameRpcService();
  ASSERT_NE(mock, nullptr);
  // The held service is a component of a scene object, so the engine owns it and the test has only
  // a reference. Over comes before the binding, so no command can reach it while inner_ is null.
  auto& backend = context.GetEngine().CreateObject("HeldBattleLookups").AddComponent<HeldBattleLookups>();
  backend.Over(*mock);
  context.BindGameRpcService(&backend);
  context.GetLocalPlayerOrNull()->player->battleConnection.GetOrCreate().lastBattleTicket = "ticket-7";

  for (int i = 0; i < 60; ++i) driver.Frame();
  auto* page = context.GetEngine().FindComponent<MainPanel>();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->GetBattleButton(), nullptr);
  platform::ui::UiDriver hands(*platform::ui::UiSystem::Of(context.GetEngine()));
  hands.Tap(hands.CenterOf(page->GetBattleButton()->Object()));
  ConfirmationPopup* ask = nullptr;
  // The popup sits somewhere below the top frame, so it is searched for among the children. The
  // loop ends at the first find and gives up after 120 frames with ask still null.
  for (int i = 0; i < 120 && ask == nullptr; ++i) {
    driver.Frame();
    PopUpDialog* frame = context.GetRootUI()->GetTopLevelFrame();
    ask = frame != nullptr ? frame->Object().GetComponentInChildren<ConfirmationPopup>() : nullptr;
  }
  ASSERT_NE(ask, nullptr) << "the battle button asks to rejoin\n" << out.str();
  for (int i = 0; i < 30; ++i) driver.Frame();
  platform::engine::GameObject* ok = ask->Object().FindChild("Buttons/OKButton");
  ASSERT_NE(ok, nullptr);
  hands.Tap(hands.CenterOf(*ok));
  // The wait ends with the first held lookup. The exact count after it also catches one tap
  // sending two.
  for (int i = 0; i < 30 && backend.lookups.empty(); ++i) driver.Frame();
  ASSERT_EQ(backend.lookups.size(), 1u);
  EXPECT_EQ(backend.lookups[0]->request.battleTicket, std::optional<std::string>("ticket-7"));

  // The backend's battle on the Main page's level, begun two seconds ago
  // on the configuration in force.
  const trelk::gameconfig::GameConfig& config = *context.GetGameConfig();
  gp::RespGetBattle reply;
  reply.status = gp::GetBattleRespStatus::BattleStarted;
  trelk::model::BattleTO battle = BackendBattle(config, context.GetLocalPlayerOrNull()->playerId.value_or(""));
  // The start is set by the client's view of server time, in milliseconds: if NowMs gives 50000,
  // the battle began at 48000. It is set before the battle is copied into the reply, as a later
  // change would not be in it.
  battle.initSettings->startTime = context.serverTime.NowMs() - 2000;
  reply.initialBattle = battle;
  backend.lookups[0]->OnResponded(reply);

  BattleHud* hud = nullptr;
  // The HUD takes some frames to appear after the answer, so up to 1200 are run, stopping as soon
  // as it shows.
  for (int i = 0; i < 1200 && hud == nullptr; ++i) {
    driver.Frame();
    hud = ShownHud(context);
  }
  ASSERT_NE(hud, nullptr) << "no HUD; " << context.GetGameContainer()->lastError;
  EXPECT_EQ(Home(context), nullptr) << "the home screen closed";
  EXPECT_TRUE(context.GetGameContainer()->lastError.empty()) << context.GetGameContainer()->lastError;
  EXPECT_NE(context.GetGameContainer()->GetCurrentBattleSession(), nullptr);
  // The context gets its first service back before the driver is destroyed at the end of the test,
  // so calls made while closing go straight to it.
  context.BindGameRpcService(mock);
}

}  // namespace
