// The lobby road once through the client's own parts: the global context
// over the built-in content, its root UI and battle-session container, the
// battle start request of an offline (mock) player. The lobby dialog opens,
// the mock battle comes half a second after the join reply, the container
// builds it and announces its start at the server's now plus the warm-up,
// the bar fills, and the prepared battle starts at that time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battleclient/session/battle_context.h"
#include "net/backend/game_commands.h"
#include "net/rooms/testing/lobby_rig.h"
#include "presentation/world/testing/battle_scene.h"
#include "resources/localisation/english.h"
#include "resources/templates/match_templates.h"
#include "resources/templates/templates.h"
#include "screens/lobby/root_lobby_screens.h"
#include "screens/lobby/waiting_for_players_dialog.h"
#include "shell/battle_start.h"
#include "shell/game_container.h"
#include "shell/global_context.h"
#include "shell/testing/recording_shell.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace {

namespace gm = trelk::game::model;
// The one id stands for both the map level and the world map node: MockPlayer selects it in both
// fields, and the tests look the level up by it. The built-in content must hold a level of this
// id, or the null check on the level ends the test.
constexpr const char* kLevel = "meadow";

// The client types are registered before the content is built. Labels with no translation are
// skipped, as the optional is dereferenced to copy its text. This runs for each scene, so five
// times in the second test, and the type registration is repeated with it.
dialogs_testing::DialogSceneSetup ContentSetup() {
  trelk::wiring::RegisterClientTypes();
  dialogs_testing::DialogSceneSetup setup;
  setup.config = presentation::testing::BattleScene::Content();
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(setup.config).label) {
    if (label.translation) setup.translations[key] = *label.translation;
  }
  return setup;
}

// The container's sessions, with the start times asked of them kept.
class WatchedSessions final : public rooms::IBattleSessions {
 public:
  // The inner sessions are borrowed, not owned, and have to outlive this wrapper. Both tests
  // declare them just before it, so they are destroyed after it.
  explicit WatchedSessions(rooms::IBattleSessions& inner) : inner_(&inner) {}
  void CreateBattleSession(const rooms::OptText& id, uint32_t seed, const rooms::ConfigInfo* info,
                           const rooms::Participants& participants, bool friendly, Progress progress) override {
    // The id is kept before the call goes on, so an entry means "asked for", not "built". A
    // request without an id is kept as an empty string, which leaves the list's size equal to the
    // number of requests.
    created.push_back(id.value_or(""));
    inner_->CreateBattleSession(id, seed, info, participants, friendly, std::move(progress));
  }
  void CreateSinglePlayerBattleSession(const rooms::OptText& id, uint32_t seed, const rooms::Participants& participants,
                                       Progress progress) override {
    // Both ways of creating a battle add to the same list, so the size checks in the tests would
    // also catch a second request that came the other way.
    created.push_back(id.value_or(""));
    inner_->CreateSinglePlayerBattleSession(id, seed, participants, std::move(progress));
  }
  void StartPreparedBattleSession(int64_t startTimeMs) override {
    startedAt.push_back(startTimeMs);
    inner_->StartPreparedBattleSession(startTimeMs);
  }
  // Stopping, ending and clearing are passed on without a record. The tests judge them by what is
  // left in the container and the engine.
  void StopBattleSessionCreation() override { inner_->StopBattleSessionCreation(); }
  void EndCurrentBattleSession(bool clear) override { inner_->EndCurrentBattleSession(clear); }
  void ClearBattleCache() override { inner_->ClearBattleCache(); }

  std::vector<std::string> created;
  std::vector<int64_t> startedAt;

 private:
  rooms::IBattleSessions* inner_;
};

// The ids have to agree across the parts: "ranger" is in the deck, is the hero's template and is
// the key of the unlocked heroes, while "meteors" is the hero's current spell, the spell's
// template and the key of the unlocked spells. Change one and the player's deck points at
// something the player does not have.
gm::PlayerTO MockPlayer() {
  gm::PlayerTO p;
  p.playerId = "me";
  auto& profile = p.profile.GetOrCreate();
  profile.playerName = "Ada";
  profile.level = 1;
  gm::HeroDeck deck;
  deck.heroes = {"ranger"};
  profile.decks.Add(0, deck);
  gm::PlayerHeroTO hero;
  hero.heroTemplateId = "ranger";
  hero.level = 1;
  hero.currentSpellTemplateId = "meteors";
  gm::PlayerHeroSpellTO spell;
  spell.spellLevel = 1;
  spell.spellTemplateId = "meteors";
  hero.unlockedSpells.Add("meteors", spell);
  p.heroes.GetOrCreate().unlockedHeroes.Add("ranger", hero);
  p.additionalInfo.GetOrCreate().lastCompletedTutorialStage = static_cast<trelk::model::tutorial::TutorialStage>(100);
  auto& connection = p.battleConnection.GetOrCreate();
  connection.selectedMapLevelTemplateId = kLevel;
  connection.selectedWorldMapNodeId = kLevel;
  p.coreInfo.GetOrCreate();
  return p;
}

TEST(LobbyClientRoadTest, AnOfflinePlayersMockBattleStartsAtTheServersNowPlusTheWarmUp) {
  dialogs_testing::DialogScene scene(ContentSetup());
  trelk::templates::RegisterPopupTemplates(scene.templates);
  trelk::templates::RegisterCommonTemplates(scene.templates);
  trelk::templates::match::RegisterLobbyTemplates(scene.templates);
  GlobalContext& context = *scene.context;
  scene.player.SetPlayer(MockPlayer());
  scene.player.playerId = "me";
  scene.player.isOnline = false;
  context.serverTime.SetCurrentTime(1'766'000'000'000, 10);
  // The engine's object holds the service and the test keeps a plain pointer to it. It is unbound
  // from the context at the end, while the scene still exists.
  auto* rpc = &scene.M().engine.CreateObject("GameNet").AddComponent<rooms::testing::RecordingGameRpcService>();
  context.BindGameRpcService(rpc);

  // What the client's start-up gives its battles, without drawing them.
  BattleGlobalContext battle;
  battle.deviceClock = &scene.M().engine.DeviceClock();
  OfflineGameContainerUi containerUi;
  GameContainer& container = scene.M().engine.CreateObject("GameContainer").AddComponent<GameContainer>();
  container.InitDependencies(context.ContainerDependencies(battle, containerUi, nullptr));
  context.BindGameContainer(&container);
  ContainerBattleSessions containerSessions(container, context.localisationRepository.get());
  // The wrapper, not the container's own sessions, is what the context is given below, so requests
  // made through the context pass through the two lists first.
  WatchedSessions sessions(containerSessions);
  RootLobbyScreens screens(context);
  context.BindLobbyScreens(&screens, &sessions);

  const auto* config = context.GetGameConfig();
  const auto* level = config->GetMapLevelById(std::string(kLevel));
  ASSERT_NE(level, nullptr);
  BattleStartRequests(context, screens).StartMultiplayerBattle(std::nullopt, kLevel, *level);
  auto* dialog = dynamic_cast<WaitingForPlayersDialog*>(scene.root->FindDialog(rooms::kWaitingDialogId));
  ASSERT_NE(dialog, nullptr);
  // Replies come when the test hands them over: the recorded join command is fetched here and
  // answered through OnResponded, which fixes the frame from which the wait is counted.
  auto joins = rpc->Of<JoinLobbyCommand>();
  ASSERT_EQ(joins.size(), 1u);
  tproto::RespJoinLobby reply;
  reply.notification = context.findBattleDialogViewService->CreateBattleWaitingNotificationOffline(
      *scene.player.player, false);
  joins[0]->OnResponded(reply);
  // The two steps bracket the half second: after 27 frames nothing may have been asked for, and
  // after 27 + 6 = 33 the battle must have been. The exact frame in between is left open.
  scene.Step(27);
  EXPECT_TRUE(sessions.created.empty());
  scene.Step(6);
  ASSERT_EQ(sessions.created, std::vector<std::string>{"mockbattle"});
  EXPECT_TRUE(dialog->loadingBarObject->ActiveInHierarchy());

  // The container builds the battle and announces its start; the bar runs
  // on to full, then the session is started and the dialog goes.
  // The session's steps reach the dialog: a loading tip in the count label.
  bool tipShown = false;
  // The loop stops in the very frame in which the start is asked for, or after 600 frames if it
  // never is. The label is read before each step, because the dialog may be gone one step after
  // the start; a tip seen once stays noted.
  for (int i = 0; i < 600 && sessions.startedAt.empty(); ++i) {
    tipShown = tipShown || dialog->playerCountText->Text().starts_with("Tip:");
    scene.Step(1);
  }
  ASSERT_EQ(sessions.startedAt.size(), 1u) << container.lastError;
  EXPECT_TRUE(tipShown);
  const auto* settings = config->root->battleConfig.get();
  ASSERT_NE(settings, nullptr);
  // A warm-up of zero would make the sum below equal to the plain server time, and the comparison
  // would no longer show that the warm-up is added.
  ASSERT_GT(settings->battleWarmUpTimeSeconds, 0);
  // No frame passes between the recorded start and this reading of the server's clock, so the two
  // can be compared exactly. The seconds are widened to 64 bits before the multiplication: a
  // warm-up of 5 would give now + 5000.
  EXPECT_EQ(sessions.startedAt[0],
            context.serverTime.NowMs() + static_cast<int64_t>(settings->battleWarmUpTimeSeconds) * 1000);
  EXPECT_NE(container.GetCurrentBattleSession(), nullptr);
  scene.Step(1);
  EXPECT_EQ(scene.root->FindDialog(rooms::kWaitingDialogId), nullptr);
  EXPECT_TRUE(containerUi.popups.empty());

  // The session and the dialogs go first, while the screens and sessions they may call are still
  // bound. The bindings are cleared next, since both are locals that die before the scene and its
  // context.
  container.EndCurrentBattleSession(true);
  scene.root->CloseAll();
  scene.Step(1);
  context.BindLobbyScreens(nullptr, nullptr);
  context.BindGameContainer(nullptr);
  // The container was set up with the battle context and the container UI, which are locals too,
  // so its object is destroyed, and a frame is run, before they go out of scope.
  container.Object().Destroy();
  scene.Step(1);
  context.UnbindGameRpcService();
}

// Leave on the loading screen, at any point of the battle's creation: no
// battle session is left over and none starts later.
TEST(LobbyClientRoadTest, LeavingWhileTheBattleIsCreatedLeavesNoSession) {
  // Each count gets a scene, container and context of its own, so a session left over from one
  // round cannot hide in or spoil the next. The trace names the count in a failure.
  for (const int framesBeforeLeave : {0, 1, 2, 5, 20}) {
    SCOPED_TRACE(framesBeforeLeave);
    dialogs_testing::DialogScene scene(ContentSetup());
    trelk::templates::RegisterPopupTemplates(scene.templates);
    trelk::templates::RegisterCommonTemplates(scene.templates);
    trelk::templates::match::RegisterLobbyTemplates(scene.templates);
    GlobalContext& context = *scene.context;
    scene.player.SetPlayer(MockPlayer());
    scene.player.playerId = "me";
    scene.player.isOnline = false;
    context.serverTime.SetCurrentTime(1'766'000'000'000, 10);
    auto* rpc = &scene.M().engine.CreateObject("GameNet").AddComponent<rooms::testing::RecordingGameRpcService>();
    context.BindGameRpcService(rpc);
    BattleGlobalContext battle;
    battle.deviceClock = &scene.M().engine.DeviceClock();
    OfflineGameContainerUi containerUi;
    GameContainer& container = scene.M().engine.CreateObject("GameContainer").AddComponent<GameContainer>();
    container.InitDependencies(context.ContainerDependencies(battle, containerUi, nullptr));
    context.BindGameContainer(&container);
    ContainerBattleSessions containerSessions(container, context.localisationRepository.get());
    WatchedSessions sessions(containerSessions);
    RootLobbyScreens screens(context);
    context.BindLobbyScreens(&screens, &sessions);

    const auto* level = context.GetGameConfig()->GetMapLevelById(std::string(kLevel));
    ASSERT_NE(level, nullptr);
    BattleStartRequests(context, screens).StartMultiplayerBattle(std::nullopt, kLevel, *level);
    auto* dialog = dynamic_cast<WaitingForPlayersDialog*>(scene.root->FindDialog(rooms::kWaitingDialogId));
    ASSERT_NE(dialog, nullptr);
    auto joins = rpc->Of<JoinLobbyCommand>();
    ASSERT_EQ(joins.size(), 1u);
    tproto::RespJoinLobby reply;
    reply.notification = context.findBattleDialogViewService->CreateBattleWaitingNotificationOffline(
        *scene.player.player, false);
    joins[0]->OnResponded(reply);
    // Stepping until the creation is asked for makes the count start there and not at the join
    // reply: 5 means five frames into the battle's creation.
    for (int i = 0; i < 100 && sessions.created.empty(); ++i) scene.Step(1);
    ASSERT_EQ(sessions.created.size(), 1u);
    scene.Step(framesBeforeLeave);
    // Leaving has to interrupt something: the dialog must still be open and no start asked for, or
    // the checks after it would prove nothing.
    ASSERT_NE(scene.root->FindDialog(rooms::kWaitingDialogId), nullptr);
    ASSERT_TRUE(sessions.startedAt.empty());
    dialog->Leave();
    // This is the same number of frames the first test allows a battle to reach its start, so a
    // creation that ran on after the leave would have time to show itself.
    scene.Step(600);
    EXPECT_TRUE(sessions.startedAt.empty());
    EXPECT_EQ(container.GetCurrentBattleSession(), nullptr);
    // The session getter alone could be null while objects of the battle remain, so the engine is
    // searched by name as well.
    EXPECT_EQ(scene.M().engine.FindObject("BattleContext"), nullptr);
    EXPECT_EQ(scene.root->FindDialog(rooms::kWaitingDialogId), nullptr);

    scene.root->CloseAll();
    scene.Step(1);
    context.BindLobbyScreens(nullptr, nullptr);
    context.BindGameContainer(nullptr);
    container.Object().Destroy();
    scene.Step(1);
    context.UnbindGameRpcService();
  }
}

}  // namespace
