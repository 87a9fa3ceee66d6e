/*
 * Exercises how a home page reacts as time passes and when its battle button is pressed. The
 * PollTest cases swap the configuration or change the player under a live page, let frames run,
 * and count the rebuilds and the logged change lines. The RejoinTest cases store a battle in the
 * player's connection, press Battle, accept the popup and, where a ticket was stored, feed a reply
 * to the recorded backend command. Whatever is stored or swapped has to be in place before the
 * click that depends on it.
 */
#include "screens/home/map_panel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "net/backend/game_commands.h"
#include "screens/home/main_panel.h"
#include "screens/home/tests/map_scene.h"
#include "shell/global_context.h"
#include "shell/services/testing/log_recorder.h"

namespace {

using map_testing::MapScene;
using trelk::gameconfig::GameConfig;
namespace gp = trelk::game::proto;

// A page that counts its rebuilds.
class CountingPage final : public MapPanel {
 public:
  void RefreshMapNodeList() override { ++rebuilds; }
  bool OpenMenuForMapLevel(const std::string&) override { return false; }
  int rebuilds = 0;
};

struct PollTest : ::testing::Test {
  CountingPage& NewPage() {
    auto& home = s.OpenHome();
    auto& o = s.scene.ui.Add("Page", &home.Object(), {0, 0}, {10, 10}).Object();
    CountingPage& page = o.AddComponent<CountingPage>();
    page.InitDialogPanel(*s.scene.context, home);
    return page;
  }
  size_t ChangedLines() const {
    size_t n = 0;
    for (const auto& line : log.sink->lines) n += line.text == MapPanel::kConfigChangedLine ? 1 : 0;
    return n;
  }
  // A newer configuration, as a download replaces it.
  void Replace(const std::function<void(GameConfig&)>& change) {
    // The copy is edited before it is installed, so the object that was current until now keeps
    // its old values and the two differ only by the change.
    auto next = std::make_shared<GameConfig>(s.Config());
    change(*next);
    s.scene.context->gameConfigHandler->config = next;
  }

  // Declared ahead of the scene, so it exists before the scene is set up and outlives it at
  // teardown.
  shell_testing::LogRecorder log;
  MapScene s;
};

TEST_F(PollTest, OnlyAChangeOfValueRebuildsThePage) {
  CountingPage& page = NewPage();
  s.Step(3);
  ASSERT_EQ(page.rebuilds, 1);
  // Equal by value, though a new object.
  Replace([](GameConfig&) {});
  // 150 frames, longer than the two seconds within which the next test expects a change to be
  // noticed.
  s.Seconds(2.5);
  EXPECT_EQ(page.rebuilds, 1);
  EXPECT_EQ(ChangedLines(), 0u);
  Replace([](GameConfig& c) { c.worldNodes.Find("node-duel")->color = "#FF0000"; });
  s.Seconds(2.5);
  EXPECT_EQ(page.rebuilds, 2);
  EXPECT_EQ(ChangedLines(), 1u);
  // 270 frames leave time for another look at the configuration. A page that still compared
  // against the replaced one would rebuild again here.
  s.Seconds(4.5);
  EXPECT_EQ(page.rebuilds, 2);
}

TEST_F(PollTest, ANewHeroOrLeagueRebuildsWithinTwoSeconds) {
  struct Case {
    const char* name;
    std::function<void(trelk::game::model::PlayerTO&)> change;
  };
  const Case cases[] = {
      {"hero", [](auto& p) {
         trelk::game::model::PlayerHeroTO hero;
         hero.heroTemplateId = "ranger";
         p.heroes->unlockedHeroes.Add("ranger", hero);
       }},
      {"league", [](auto& p) { p.profile->currentLeague = "silver"; }},
  };
  CountingPage& page = NewPage();
  s.Step(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = page.rebuilds;
    // The change is not undone, so the league case runs on a player who already has the ranger.
    // Reading the count afresh for each case keeps the expected step at exactly one.
    c.change(s.Player());
    s.Seconds(2.05);
    EXPECT_EQ(page.rebuilds, before + 1);
  }
}

TEST_F(PollTest, ABattleClickDuringAChangeOnlyRefreshes) {
  s.scene.context->Preferences().SetString("LastPlayedSlot", "slot-solo");
  MainPanel& page = s.BuildMainPage(s.OpenHome());
  // The changed node is the arena's while the slot to be played is the solo one, so the click is
  // held back even though its own node is unchanged. The test does not wait for a poll: the click
  // has to notice the difference.
  Replace([](GameConfig& c) { c.worldNodes.Find("node-arena")->cost = {trelk::game::model::Currency("Coins", 0)}; });
  s.Driver().ClickButton("Battle");
  s.Step();
  EXPECT_TRUE(s.HomeOpen());
  EXPECT_EQ(s.screens.RecordedWaiting(), nullptr);
  EXPECT_EQ(ChangedLines(), 1u);
  // The next click starts.
  s.Driver().ClickButton("Battle");
  EXPECT_FALSE(s.HomeOpen());
  (void)page;
}

// ---------------------------------------------------------------- rejoin

struct RejoinTest : ::testing::Test {
  // Needs StoreBattle first, because the popup asserted here depends on what the connection holds.
  // A failing ASSERT leaves only this helper, and the calling test goes on.
  void Press() {
    s.scene.context->Preferences().SetString("LastPlayedSlot", "slot-arena");
    s.BuildMainPage(s.OpenHome());
    s.Driver().ClickButton("Battle");
    ASSERT_EQ(s.PopupTitle(), "Rejoin?");
    ASSERT_TRUE(s.PressPopupOk());
  }
  // Replies to the one recorded request with a status and nothing else, so the host, port and seed
  // that a lobby holds afterwards must come from the stored connection.
  void Answer(gp::GetBattleRespStatus status) {
    auto asked = s.rpc.Of<GetBattleCommand>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->request.battleTicket, std::optional<std::string>("ticket-7"));
    gp::RespGetBattle reply;
    reply.status = status;
    asked[0]->OnResponded(reply);
    s.Step();
  }
  void StoreBattle(bool ticket) {
    auto& c = s.Connection();
    if (ticket) c.lastBattleTicket = "ticket-7";
    c.lastBattleId = "battle-7";
    c.battleHost = "10.0.0.9";
    c.battlePort = 7001;
    c.battleSeed = 99;
    c.selectedBattleSlotId = "slot-arena";
    c.selectedWorldMapNodeId = "node-arena";
    c.selectedMapLevelTemplateId = "arena-1";
  }
  void ExpectLobbyFromConnection() {
    auto* lobby = s.screens.RecordedWaiting();
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(lobby->values.size(), 1u);
    EXPECT_TRUE(lobby->values[0].ready);
    EXPECT_EQ(lobby->values[0].battleId, std::optional<std::string>("battle-7"));
    EXPECT_EQ(lobby->values[0].battleHost, std::optional<std::string>("10.0.0.9"));
    EXPECT_EQ(lobby->values[0].battlePort, 7001);
    EXPECT_EQ(lobby->values[0].battleSeed, 99);
    EXPECT_EQ(lobby->inits.back().worldMapNodeId, std::optional<std::string>("node-arena"));
    EXPECT_EQ(lobby->inits.back().mapLevelId, std::optional<std::string>("arena-1"));
    EXPECT_EQ(lobby->enableUpdates, 1);
    EXPECT_FALSE(s.HomeOpen());
  }

  MapScene s;
};

TEST_F(RejoinTest, AStoredTicketRejoinsAndABackendBattleClosesTheHomeScreen) {
  StoreBattle(true);
  Press();
  // The cover is up while the backend is asked.
  EXPECT_EQ(s.containerUi.rejoinDialogOpens, 1);
  ASSERT_NE(s.containerUi.FindRejoinDialog(), nullptr);
  Answer(gp::GetBattleRespStatus::BattleStarted);
  EXPECT_FALSE(s.HomeOpen());
  EXPECT_TRUE(s.rpc.Of<JoinLobbyCommand>().empty());
}

// The container rebuilds the battle under the cover the home screen opened:
// without it, it gave up before it looked at the reply.
TEST_F(RejoinTest, TheRebuildFindsTheCoverTheHomeScreenOpened) {
  StoreBattle(true);
  Press();
  auto asked = s.rpc.Of<GetBattleCommand>();
  ASSERT_EQ(asked.size(), 1u);
  gp::RespGetBattle reply;
  reply.status = gp::GetBattleRespStatus::BattleStarted;
  // Present but empty, which lets the rebuild get past the cover check and stop at the missing
  // state, the error expected below.
  reply.initialBattle.GetOrCreate();
  asked[0]->OnResponded(reply);
  s.Step(3);
  EXPECT_NE(s.container->lastError, "no rejoin dialog is open");
  EXPECT_EQ(s.container->lastError, "the backend's battle has no initial state");
}

TEST_F(RejoinTest, ABattleStillWaitingReentersItsLobby) {
  StoreBattle(true);
  Press();
  Answer(gp::GetBattleRespStatus::BattleWaitingToStart);
  ExpectLobbyFromConnection();
  EXPECT_EQ(s.containerUi.FindRejoinDialog(), nullptr) << "no cover behind the lobby";
}

TEST_F(RejoinTest, AFailedRejoinForgetsTheLastBattle) {
  StoreBattle(true);
  Press();
  Answer(gp::GetBattleRespStatus::FailedToGetBattle);
  EXPECT_TRUE(s.HomeOpen());
  EXPECT_EQ(s.PopupMessage(), "That battle is over.");
  ASSERT_TRUE(s.PressPopupOk());
  EXPECT_EQ(s.Connection().lastBattleTicket, std::nullopt);
  EXPECT_EQ(s.Connection().lastBattleId, std::nullopt);
  EXPECT_EQ(s.screens.RecordedWaiting(), nullptr);
  EXPECT_EQ(s.containerUi.FindRejoinDialog(), nullptr) << "the OK takes the cover down";
}

TEST_F(RejoinTest, OnlyABattleIdAsksTooButGoesStraightBackToTheLobby) {
  // The popup still appears, as Press asserts, but without a ticket no request goes to the
  // backend. The lobby opens with no reply given.
  StoreBattle(false);
  Press();
  EXPECT_TRUE(s.rpc.Of<GetBattleCommand>().empty());
  ExpectLobbyFromConnection();
}

}  // namespace
