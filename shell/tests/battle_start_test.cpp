/*
 * Checks how battle start requests reach the waiting dialog and the backend, with recording
 * screens and a recording rpc service in place of the real ones. A single-player start fills the
 * dialog directly; a multiplayer start sends a join command, which the test answers by hand. What
 * the dialog recorded then tells which path was taken. The fixture writes its configuration and
 * translation files before it creates the context, then binds the player and the rpc service to
 * it. Time moves only when a test advances the clock or steps frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "net/rooms/testing/lobby_rig.h"
#include "platform/engine/main_loop.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/testing/scripted_http_client.h"
#include "platform/tests/test_support.h"
#include "shell/battle_start.h"
#include "shell/tests/shell_platform.h"
#include "wiring/client_types.h"

namespace {

using rooms::RecordingLobbyScreens;
using rooms::testing::Participant;
using rooms::testing::RecordingGameRpcService;
using trelk::gameconfig::MatchMakingType;

// A global context over the lobby configuration, with the local player bound
// and a recording backend session.
class BattleStartTest : public ::testing::Test, protected ShellPlatform {
 protected:
  BattleStartTest() {
    trelk::wiring::RegisterClientTypes();
    std::filesystem::create_directories(resourcesDir);
    const std::string build = R"({"envName": "dev", "devMode": true})";
    platform::testing::WriteFile(resourcesDir / "envBuildConfig.json", std::vector<uint8_t>(build.begin(), build.end()));
    trelk::gameconfig::GameConfig config = rooms::testing::LobbyConfig();
    config.root->version = "7";
    platform::testing::WriteFile(resourcesDir / "config.bytes", protobuf::MessageWriter::ToBytes(config));
    trelk::i18n::TranslationConfiguration english;
    english.version = "1";
    // The failed join's popup is compared with these two texts.
    for (const auto& [id, text] : std::vector<std::pair<std::string, std::string>>{
             {"JoinLobby_FailureTitle", "No lobby"}, {"JoinLobby_FailureMessage", "Try again later"}}) {
      trelk::i18n::TranslationString s;
      s.id = id;
      s.translation = text;
      english.label.Add(id, s);
    }
    platform::testing::WriteFile(resourcesDir / "localisation-ENGLISH.bytes", protobuf::MessageWriter::ToBytes(english));
    // A time too large for 32 bits, so that a seed cut from it really loses its upper part:
    // 1766000000123 modulo 2^32 is 768441467.
    clock.SetUtc(common::DateUtils::UnixMsToDateTime(1'766'000'000'123));
    context = &GameContext::Create<GlobalContext>(
        m.engine, "", nullptr, {},
        Services());
    profile.SetPlayer(rooms::testing::LobbyPlayer());
    profile.playerId = rooms::testing::kLocalPlayerId;
    profile.isOnline = true;
    // Tests change profile.isOnline after this call and rely on the change being seen.
    context->BindLocalPlayer(profile);
    rpc = &m.engine.CreateObject("GameNet").AddComponent<RecordingGameRpcService>();
    context->BindGameRpcService(rpc);
  }

  rooms::RecordingWaitingDialog* Dialog() { return screens.RecordedWaiting(); }
  // The result is dereferenced unchecked, so the id must be in the lobby configuration.
  const trelk::gameconfig::MapLevelTemplate& Level(const std::string& id) {
    return *context->GetGameConfig()->GetMapLevelById(id);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) m.loop.Step(0.01);
  }
  // Answers the one join-lobby command sent.
  void AnswerJoin(tproto::JoinLobbyRespStatus status, bool withState) {
    // Exactly one join may be on record, so a test that joins again has to clear rpc->executed
    // first. A failed assertion here leaves this helper, not the test that called it.
    auto joins = rpc->Of<JoinLobbyCommand>();
    ASSERT_EQ(joins.size(), 1u);
    tproto::RespJoinLobby reply;
    reply.status = status;
    // Without a state the reply carries its status alone, as the offline cases need.
    if (withState) {
      auto& state = reply.notification.emplace();
      state.ready = true;
      state.battleId = "b-5";
      state.participants = {Participant("me", 1), Participant("p2", 2)};
    }
    joins[0]->OnResponded(reply);
  }

  platform::engine::ManualEngine m;
  UserProfile profile;
  RecordingLobbyScreens screens;
  GlobalContext* context = nullptr;
  RecordingGameRpcService* rpc = nullptr;
};

TEST_F(BattleStartTest, ASinglePlayerStartFeedsAReadyStateAtOnceWithoutTheBackend) {
  BattleStartRequests requests(*context, screens);
  const std::vector<trelk::game::model::BattleParticipantTO> players = {Participant("me", 1)};
  requests.StartSinglePlayerBattle("solo-1", "node-solo", players);
  // The same frame: nothing has been stepped.
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->calls, (std::vector<std::string>{"Init", "UpdateWaiting ready"}));
  // The empty second value is the battle slot: a single-player battle has none.
  EXPECT_EQ(Dialog()->inits[0], (rooms::WaitingDialogInit{MatchMakingType::ExactNumOfPlayers, std::nullopt,
                                                          "node-solo", "solo-1", false, false}));
  const rooms::LobbyValues& ready = Dialog()->values[0];
  EXPECT_TRUE(ready.ready);
  EXPECT_EQ(ready.battleId, "solo-1");
  EXPECT_FALSE(ready.battleHost.has_value());
  EXPECT_EQ(ready.battlePort, 0);
  EXPECT_FALSE(ready.configInfo);
  EXPECT_EQ(ready.participants, players);
  EXPECT_TRUE(rpc->executed.empty());

  // A millisecond later: another seed, each the low 32 bits of the server time.
  clock.AdvanceMs(1);
  // The open dialog is used again, so its records grow from start to start and the index tells
  // which start is meant.
  requests.StartSinglePlayerBattle("solo-1", "node-solo", players);
  ASSERT_EQ(Dialog()->values.size(), 2u);
  EXPECT_EQ(screens.waitingDialogsOpened, 1);
  const int64_t now = context->serverTime.NowMs();
  // The cast to unsigned drops the upper 32 bits and the second one reads the rest as signed, so a
  // seed can be negative. The first start was one millisecond earlier, hence now - 1 below.
  EXPECT_EQ(Dialog()->values[1].battleSeed, static_cast<int32_t>(static_cast<uint32_t>(now)));
  EXPECT_EQ(Dialog()->values[0].battleSeed, static_cast<int32_t>(static_cast<uint32_t>(now - 1)));
  EXPECT_NE(Dialog()->values[0].battleSeed, Dialog()->values[1].battleSeed);

  // Unknown ids: no node or level for the dialog, the id still names the battle.
  requests.StartSinglePlayerBattle("no-level", "no-node", players);
  EXPECT_EQ(Dialog()->inits[2].worldMapNodeId, std::nullopt);
  EXPECT_EQ(Dialog()->inits[2].mapLevelId, std::nullopt);
  EXPECT_EQ(Dialog()->values[2].battleId, "no-level");
}

TEST_F(BattleStartTest, AMultiplayerStartJoinsTheSlotsLobby) {
  BattleStartRequests requests(*context, screens);
  requests.StartMultiplayerBattle("slot-1", "node-arena", Level("arena-1"));
  ASSERT_EQ(rpc->executed.size(), 1u);
  EXPECT_FALSE(rpc->executed[0].discardIfBusy);
  auto join = rpc->Of<JoinLobbyCommand>().at(0);
  EXPECT_EQ(join->request.battleSlotId, "slot-1");
  EXPECT_EQ(Dialog()->inits[0], (rooms::WaitingDialogInit{MatchMakingType::ExactNumOfPlayers, "slot-1", "node-arena",
                                                          "arena-1", false, false}));
  AnswerJoin(tproto::JoinLobbyRespStatus::NoError, true);
  // The state from the reply arrives in the dialog's states, where the single-player start filled
  // its values, and updating is enabled after it.
  EXPECT_EQ(Dialog()->calls, (std::vector<std::string>{"Init", "UpdateWaiting", "EnableUpdate"}));
  EXPECT_EQ(Dialog()->states[0]->battleId, "b-5");
  EXPECT_TRUE(screens.OpenPopups().empty());

  // Both refusals come before anything is sent, so the count of commands below is still 1. The
  // service is unbound last because the first refusal is meant to come from the unknown node
  // alone.
  EXPECT_THROW(requests.StartMultiplayerBattle("slot-1", "no-node", Level("arena-1")), std::invalid_argument);
  context->UnbindGameRpcService();
  EXPECT_THROW(requests.StartMultiplayerBattle("slot-1", "node-arena", Level("arena-1")), std::logic_error);
  EXPECT_EQ(rpc->executed.size(), 1u);
}

TEST_F(BattleStartTest, ReadyInBattleIsAFailedJoin) {
  BattleStartRequests requests(*context, screens);
  requests.StartMultiplayerBattle("slot-1", "node-arena", Level("arena-1"));
  // A complete ready state comes with the reply, so it is the status that makes the join fail.
  AnswerJoin(tproto::JoinLobbyRespStatus::ReadyInBattle, true);
  ASSERT_EQ(screens.OpenPopups().size(), 1u);
  EXPECT_EQ(screens.OpenPopups()[0]->title, "No lobby");
  EXPECT_EQ(screens.OpenPopups()[0]->message, "Try again later");
  // The dialog stays open and never sees the ready state.
  ASSERT_NE(screens.GetWaitingDialog(), nullptr);
  EXPECT_EQ(Dialog()->calls, std::vector<std::string>{"Init"});
  // One second, twice the delay after which the offline mock battle would appear.
  Frames(100);
  EXPECT_EQ(Dialog()->calls, std::vector<std::string>{"Init"});
}

TEST_F(BattleStartTest, OfflineTheMockBattleIsReadyHalfASecondAfterTheReply) {
  for (auto status : {tproto::JoinLobbyRespStatus::NoError, tproto::JoinLobbyRespStatus::ReadyInBattle}) {
    // New screens for each status give each round a dialog with empty records.
    RecordingLobbyScreens fresh;
    BattleStartRequests requests(*context, fresh);
    profile.isOnline = false;
    rpc->executed.clear();
    requests.StartMultiplayerBattle("slot-1", "node-arena", Level("arena-1"));
    AnswerJoin(status, false);
    auto* dialog = fresh.RecordedWaiting();
    // Counted after the reply, so only what the delay brings is measured.
    const size_t before = dialog->states.size();
    // 49 frames of 10 ms are 490 ms, just short of the half second; two more make 510 ms and pass
    // it.
    Frames(49);
    EXPECT_EQ(dialog->states.size(), before);
    Frames(2);
    ASSERT_EQ(dialog->states.size(), before + 1);
    const auto& ready = *dialog->states.back();
    EXPECT_TRUE(ready.ready);
    EXPECT_EQ(ready.battleId, "mockbattle");
    ASSERT_EQ(ready.participants.size(), 1u);
    EXPECT_EQ(ready.participants[0].playerId, "me");
    EXPECT_EQ(dialog->calls.back(), "EnableUpdate");
  }
  // Online nothing follows; a state for a closed dialog is dropped.
  profile.isOnline = true;
  rpc->executed.clear();
  // These screens have not been used in this test yet, so the single state counted below is the
  // one from the reply.
  BattleStartRequests online(*context, screens);
  online.StartMultiplayerBattle("slot-1", "node-arena", Level("arena-1"));
  AnswerJoin(tproto::JoinLobbyRespStatus::NoError, true);
  Frames(100);
  EXPECT_EQ(Dialog()->states.size(), 1u);
  screens.CloseDialog(rooms::kWaitingDialogId);
  trelk::game::model::BattleWaitingNotificationTO late;
  // A state that comes after the dialog closed must not open it again.
  online.OnJoinLobbyNotificationResponded(&late);
  EXPECT_EQ(screens.GetWaitingDialog(), nullptr);
}

}  // namespace
