/*
 * Opens the leaderboard popup as a player would and checks its four tabs: league, global players,
 * alliances and hall of fame. A shared configuration with one made-up league feeds a dialog scene,
 * whose requests go to a recording service that holds them until the test replies. A test opens
 * the popup, shows a tab, which sends its request, hands over a reply and then reads the rows.
 * Replies are matched to requests in the order these were sent, so a test that leaves the league's
 * request open has to move the service's position past it. Tests that open the popup more than
 * once close it and step the scene on before the next opening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/mock/testing/mock_fixture.h"
#include "net/backend/game_commands.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "net/social/testing/social_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "resources/templates/templates.h"
#include "screens/cards/alliance_row.h"
#include "screens/cards/player_element.h"
#include "screens/profile/profile_popup.h"
#include "screens/social/leaderboards.h"
#include "shell/global_context.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/ui_events.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/toggle_button.h"
#include "wiring/client_types.h"

namespace {

namespace ui = platform::ui;
namespace tproto = trelk::game::proto;
using platform::engine::GameObject;
using trelk::game::model::AllianceSearchInfo;
using trelk::game::model::PlayerInfoTO;

constexpr const char* kMe = "me";
// Written into the configuration and also used by the reward test, so the case with one player too
// few stays right if the number changes.
constexpr int kMinPlayers = 5;

dialogs_testing::DialogSceneSetup LeaderboardSetup() {
  // Built on the first call and kept for the later tests, since registering the types and building
  // the full content is needed just once.
  static const trelk::gameconfig::GameConfig content = [] {
    trelk::wiring::RegisterClientTypes();
    trelk::gameconfig::GameConfig c = trelk::content::BuildGameConfig();
    c.root->leaderboardStorageConfig.GetOrCreate().minPlayersRequiredForLeaderboardRewards = kMinPlayers;
    c.root->allianceConfig.GetOrCreate().maxMembersPerAlliance = 30;
    // The sprite name follows from the id, so a reward row can be checked by its picture: tier A
    // shows chest_A.
    for (const char* id : {"A", "B", "C"}) {
      trelk::gameconfig::GatchaTemplate g;
      g.gatchaId = id;
      g.spriteName = std::string("chest_") + id;
      c.availableGatchas.Add(id, g);
    }
    trelk::gameconfig::LeagueTemplate league;
    league.id = "lb-league";
    // Far above the test player's 420 trophies: the player belongs to this league because the
    // profile names it, not because of the score.
    league.requiredTrophies = 1000000;
    league.icon = "league_gold";
    // Out of order on purpose: the tiers go by their positions.
    for (auto [position, gacha] : {std::pair{10, "C"}, std::pair{1, "A"}, std::pair{3, "B"}}) {
      // minPosition is the last position a tier covers, counted from the end of the tier before.
      // Sorted, the tiers are 1, 3 and 10, so A covers row 1, B rows 2 and 3, and C rows 4 to 10.
      trelk::gameconfig::LeaderboardRewards tier;
      tier.minPosition = position;
      tier.gachaId = gacha;
      league.leaderboardRewards.push_back(tier);
    }
    c.leagues.Add("lb-league", league);
    return c;
  }();
  dialogs_testing::DialogSceneSetup setup;
  setup.config = content;
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(content).label) {
    // Labels without a translation are left out and not stored as empty texts.
    if (label.translation) setup.translations[key] = *label.translation;
  }
  return setup;
}

// Without a name the player is called after the id, as in "Player b", so a row's name tells which
// entry it shows.
PlayerInfoTO Player(const std::string& id, int32_t trophies, const std::string& name = "") {
  PlayerInfoTO p;
  p.playerId = id;
  p.name = name.empty() ? "Player " + id : name;
  p.trophyCount = trophies;
  p.level = 3;
  return p;
}

// The trophies fall by 10 from 1000, so there are no ties and the list is already in order: p0
// stands in row 1 and p11 in row 12.
std::vector<PlayerInfoTO> Players(int n) {
  std::vector<PlayerInfoTO> out;
  for (int i = 0; i < n; ++i) out.push_back(Player("p" + std::to_string(i), 1000 - 10 * i));
  return out;
}

// A dialog scene with a recording service and the flow services bound to its context, and a player
// named Ada in the league made above. The helpers open the popup, switch its tabs, answer its
// requests and read its rows.
class LeaderboardsTest : public ::testing::Test {
 protected:
  LeaderboardsTest() {
    trelk::templates::RegisterBuiltInTemplates(s.templates);
    GlobalContext& global = *s.context;
    global.BindGameRpcService(&rpc);
    // Without sheets: the rows' ribbons are switched, not drawn.
    if (!global.uiHelper) global.uiHelper = std::make_shared<UIHelper>(nullptr, nullptr, global.templatePool);
    // Built here and not as a plain member, because it takes references to the context and to the
    // other members and needs the game service bound first. It sits in an optional so that it can
    // be made this late.
    flows.emplace(FlowServices{global, global.GetBackendContext(), rpc, flowsUi, feed, analytics});
    global.BindFlowServices(&*flows);
    s.player.playerId = kMe;
    auto& me = *s.player.player;
    me.playerId = kMe;
    auto& profile = me.profile.GetOrCreate();
    profile.playerName = "Ada";
    profile.level = 4;
    // The own row takes this score and the name from the profile; the replies built by Players()
    // do not contain the test player.
    profile.totalTrophyScore = 420;
    profile.currentLeague = "lb-league";
    s.Step();
  }
  ~LeaderboardsTest() override {
    // The context keeps plain pointers to both services, so they are taken back before the members
    // go. flows is declared last and would be the first to be destroyed.
    s.context->BindFlowServices(nullptr);
    s.context->UnbindGameRpcService();
  }

  // The home screen's button, pressed.
  LeaderBoardPopup& Open() {
    // A new button for each call, so a test can open the popup again after closing it.
    GameObject& button = ui::CreateUiObject(*s.dialogs, "LeaderboardButton").Object();
    button.GetComponent<ui::RectTransform>()->SetSizeDelta({100, 100});
    button.AddComponent<ui::Image>();
    LeaderboardDialogOpener& opener = button.AddComponent<LeaderboardDialogOpener>();
    opener.button = &button.AddComponent<ui::Button>();
    opener.InitDependencies(*s.context);
    s.ui.driver.Click(button);
    s.Step(30);
    PopUpDialog* frame = s.root->GetTopLevelFrame();
    auto* popup = frame != nullptr ? dynamic_cast<LeaderBoardPopup*>(frame->GetCurrentPopup()) : nullptr;
    // The method returns a reference and has no way to report a missing popup, so it throws, which
    // ends the test as failed.
    if (popup == nullptr) throw std::logic_error("no leaderboard popup");
    return *popup;
  }
  void ShowTab(LeaderBoardPopup& popup, LeaderboardKind kind) {
    ToggleButton* toggle = popup.Tab(kind)->openTabButton();
    // Presses the button an unlit tab shows, so this is for switching to another tab and not for
    // pressing the open one.
    s.ui.driver.Click(toggle->deselectedButton.Get()->Object());
    s.Step();
  }
  template <class M>
  void Answer(const M& reply) {
    // The assertion leaves this helper only. After a reply that finds no matching request the test
    // is marked as failed but runs on.
    ASSERT_TRUE(rpc.AnswerWith(reply));
    s.Step();
  }
  tproto::RespGetLeagueLeaderboard League(std::vector<PlayerInfoTO> players, int32_t position = 0) {
    tproto::RespGetLeagueLeaderboard reply;
    auto& board = reply.leaderboard.emplace();
    board.players = std::move(players);
    // Three hours ahead of the server clock, so the countdown still runs unless a test sets
    // another time. Position 0, the default, means that the player has no place on the board.
    board.nextResetTime = s.context->serverTime.GetCurrentTimeLongMs() + 3 * 3600 * 1000;
    reply.playerPosition = position;
    return reply;
  }
  // The medal's sprite under a row, "" without one.
  static std::string Medal(const GameObject* medalParent) {
    if (medalParent == nullptr) return "";
    for (size_t i = 0; i < medalParent->ChildCount(); ++i) {
      const GameObject* child = medalParent->Child(i);
      // A medal that has been replaced can still hang under its parent as a destroyed object, so
      // it is passed over to find the one in use.
      if (child->IsDestroyed()) continue;
      if (auto* img = child->GetComponentInChildren<ui::Image>()) return img->GetSprite()->name;
    }
    return "";
  }
  static std::string Name(LeaderBoardElement& row) {
    return row.playerDisplay->nameText->CurrentLabel()->PlainText();
  }
  static std::vector<LeaderBoardElement*> Shown(const std::vector<LeaderBoardElement*>& rows) {
    std::vector<LeaderBoardElement*> out;
    for (LeaderBoardElement* r : rows) {
      // The tab may hold rows that are switched off, so a plain count of its rows can exceed what
      // the player sees.
      if (r->Object().ActiveSelf()) out.push_back(r);
    }
    return out;
  }

  // Declared first and so destroyed last: the services below it are gone before the scene whose
  // context they were bound to.
  dialogs_testing::DialogScene s{LeaderboardSetup()};
  social_testing::RecordingRpcService rpc;
  OfflineFlowsUi flowsUi;
  OfflineAllianceFeed feed;
  RecordingFlowAnalytics analytics;
  std::optional<FlowServices> flows;
};

TEST_F(LeaderboardsTest, TiesShareARankAndTheTopThreeRowsWearMedals) {
  LeaderBoardPopup& popup = Open();
  // Sent out of order on purpose. Sorted, the trophies are 500, 400, 400 and 300, which gives the
  // ranks 1, 2, 2 and 4.
  Answer(League({Player("a", 400), Player("b", 500), Player("c", 300), Player("d", 400)}));
  const auto rows = Shown(popup.Tab(LeaderboardKind::League)->PlayerRows());
  ASSERT_EQ(rows.size(), 4u);
  // No row has rank 3, so no bronze medal is given. The player after the tie gets the number 4;
  // counting distinct scores would have made it 3, with a medal.
  const char* medals[] = {"Leaderboard_MedalGold", "Leaderboard_MedalSilver", "Leaderboard_MedalSilver", ""};
  const char* numbers[] = {"", "", "", "4"};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_EQ(Medal(rows[i]->medalParent), medals[i]);
    EXPECT_EQ(rows[i]->positionText->Text(), numbers[i]);
  }
  EXPECT_EQ(Name(*rows[0]), "Player b");
  EXPECT_EQ(Name(*rows[3]), "Player c");
}

TEST_F(LeaderboardsTest, RewardTiersCoverRowsUpToTheirPositionAndNeedEnoughPlayers) {
  struct Case {
    int players;
    std::vector<std::string> rewards;  // the chest shown per row, "" for none
    bool notice;
  };
  // Twelve players reach past the last tier: the rows 11 and 12 lie beyond position 10 and get no
  // chest.
  const std::vector<std::string> twelve = {"chest_A", "chest_B", "chest_B", "chest_C", "chest_C", "chest_C",
                                           "chest_C", "chest_C", "chest_C", "chest_C", "",        ""};
  // With 4 players the board is one short of the minimum, so even the first row gets no chest and
  // the notice explains it.
  const Case cases[] = {{12, twelve, false}, {kMinPlayers - 1, {"", "", "", ""}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + " players");
    LeaderBoardPopup& popup = Open();
    Answer(League(Players(c.players)));
    LeaderboardTabView& tab = *popup.Tab(LeaderboardKind::League);
    const auto rows = Shown(tab.PlayerRows());
    ASSERT_EQ(rows.size(), c.rewards.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE("row " + std::to_string(i + 1));
      EXPECT_EQ(rows[i]->RewardShown() ? rows[i]->rewardImage->GetSprite()->name : "", c.rewards[i]);
    }
    EXPECT_EQ(tab.notEnoughPlayersObject->ActiveSelf(), c.notice);
    // Each case starts with a popup of its own. The 60 steps let the old one leave, so that Open()
    // does not take it for the new one.
    popup.Close();
    s.Step(60);
  }
}

TEST_F(LeaderboardsTest, EachTabAsksOnceWhenFirstShown) {
  LeaderBoardPopup& popup = Open();
  ASSERT_EQ(rpc.commands.size(), 1u) << "only the league tab is shown";
  EXPECT_NE(dynamic_cast<GetLeagueLeaderboardCommand*>(rpc.commands[0].get()), nullptr);
  ShowTab(popup, LeaderboardKind::GlobalPlayers);
  ShowTab(popup, LeaderboardKind::Alliances);
  ShowTab(popup, LeaderboardKind::HallOfFame);
  // Four tabs, four requests: a tab sends its own when first shown, and not when the popup opens.
  EXPECT_EQ(rpc.commands.size(), 4u);
  ShowTab(popup, LeaderboardKind::League);
  ShowTab(popup, LeaderboardKind::Alliances);
  ShowTab(popup, LeaderboardKind::GlobalPlayers);
  EXPECT_EQ(rpc.commands.size(), 4u) << "switching back sends nothing";
  // Each tab is a page of its own: exactly the selected one is shown.
  for (LeaderboardKind kind : {LeaderboardKind::League, LeaderboardKind::GlobalPlayers,
                               LeaderboardKind::Alliances, LeaderboardKind::HallOfFame}) {
    // The global players tab was the last one chosen, so it must be the active one and the other
    // three must be off.
    EXPECT_EQ(popup.Tab(kind)->Object().ActiveSelf(), kind == LeaderboardKind::GlobalPlayers)
        << static_cast<int>(kind);
  }
  EXPECT_TRUE(popup.Tab(LeaderboardKind::GlobalPlayers)->content->ActiveInHierarchy());
}

// A reply for a tab the player has left counts down once the tab is back.
TEST_F(LeaderboardsTest, AReplyToAHiddenTabStartsItsCountdownWhenTheTabShows) {
  LeaderBoardPopup& popup = Open();
  ShowTab(popup, LeaderboardKind::GlobalPlayers);
  LeaderboardTabView& league = *popup.Tab(LeaderboardKind::League);
  ASSERT_FALSE(league.Object().ActiveSelf());
  // Two requests are waiting, and the league's was sent first, so this reply goes to the tab that
  // is now hidden.
  Answer(League(Players(2)));
  EXPECT_TRUE(league.endTimeText->PlainText().empty());
  ShowTab(popup, LeaderboardKind::League);
  // The countdown starts when the tab becomes active, so one more step is allowed for the text to
  // be drawn.
  s.Step();
  EXPECT_FALSE(league.endTimeText->PlainText().empty());
}

TEST_F(LeaderboardsTest, TheOwnRowShowsThePlayersPosition) {
  struct Case {
    int32_t position;
    std::string number;
    std::string medal;
    bool ribbon;
  };
  // Position 0 shows neither number nor medal, a place among the first three shows the medal in
  // place of the number, and 12 shows the number alone. The ribbon is on in the first two cases
  // and off in the last.
  const Case cases[] = {
      {0, "", "", true},
      {2, "", "Leaderboard_MedalSilver", true},
      {12, "12", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("position " + std::to_string(c.position));
    LeaderBoardPopup& popup = Open();
    LeaderboardTabView& tab = *popup.Tab(LeaderboardKind::League);
    // The own row is hidden by its opacity and not switched off, so its alpha is what tells
    // loading from loaded.
    EXPECT_EQ(tab.localPlayerCanvasGroup->Alpha(), 0) << "hidden while loading";
    Answer(League(Players(3), c.position));
    EXPECT_EQ(tab.localPlayerCanvasGroup->Alpha(), 1);
    LeaderBoardElement* own = tab.localPlayerElement;
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Name(*own), "Ada");
    EXPECT_EQ(own->positionText->Text(), c.number);
    EXPECT_EQ(Medal(own->medalParent), c.medal);
    EXPECT_EQ(own->ribbonImage->Enabled(), c.ribbon);
    EXPECT_EQ(own->playerDisplay->biggestTrophyScoreText->Text(), "420");
    popup.Close();
    s.Step(60);
  }
}

TEST_F(LeaderboardsTest, TheListShowsWholeRowsAboveTheOwnRow) {
  LeaderBoardPopup& popup = Open();
  LeaderboardTabView& tab = *popup.Tab(LeaderboardKind::League);
  Answer(League(Players(20), 12));
  s.Step(2);
  // The parent of the rows' container is the window that clips the list; the container itself
  // grows with the rows and would not show what is cut.
  const ui::RectTransform& view = *tab.elementParent->Parent()->GetComponent<ui::RectTransform>();
  const ui::Rect shown = view.WorldRect();
  ASSERT_NE(tab.localPlayerParent, nullptr);
  // Heights count upwards here, so the top of the own row must not be above the bottom of the
  // list. The half unit allows for rounding in the layout.
  EXPECT_LE(tab.localPlayerParent->GetComponent<ui::RectTransform>()->WorldRect().YMax(), shown.YMin() + 0.5f);
  int whole = 0;
  for (LeaderBoardElement* row : Shown(tab.PlayerRows())) {
    const ui::Rect r = row->Object().GetComponent<ui::RectTransform>()->WorldRect();
    // A row must lie wholly within the window or wholly beyond it. One that is neither is cut
    // through by an edge of the list.
    const bool inside = r.YMin() >= shown.YMin() - 0.5f && r.YMax() <= shown.YMax() + 0.5f;
    const bool outside = r.YMax() <= shown.YMin() + 0.5f || r.YMin() >= shown.YMax() - 0.5f;
    EXPECT_TRUE(inside || outside) << Name(*row) << " is cut at the list's edge";
    if (inside) ++whole;
  }
  // Keeps the check above from passing on an empty window, where all rows would count as outside.
  EXPECT_GE(whole, 3);
}

TEST_F(LeaderboardsTest, TheScrollThumbShowsWhereALongListStandsAndTheOwnRowIsCaptioned) {
  struct Case {
    int players;
    bool thumb;
  };
  // Two rows fit into the window, so there is nothing to scroll and no track. Twenty do not fit.
  for (const Case c : {Case{2, false}, Case{20, true}}) {
    SCOPED_TRACE(std::to_string(c.players) + " players");
    LeaderBoardPopup& popup = Open();
    LeaderboardTabView& tab = *popup.Tab(LeaderboardKind::League);
    Answer(League(Players(c.players), 12));
    s.Step(2);
    ASSERT_NE(tab.scrollTrack, nullptr);
    ASSERT_NE(tab.ownRowCaption, nullptr);
    EXPECT_EQ(tab.ownRowCaption->PlainText(), "Your rank");
    // The caption sits between the list and the own row, over neither.
    const ui::Rect list = tab.elementParent->Parent()->GetComponent<ui::RectTransform>()->WorldRect();
    const ui::Rect caption = tab.ownRowCaption->Object().GetComponent<ui::RectTransform>()->WorldRect();
    const ui::Rect own = tab.localPlayerParent->GetComponent<ui::RectTransform>()->WorldRect();
    // Together with the next line this stacks the three from top to bottom: list, caption, own
    // row.
    EXPECT_LE(caption.YMax(), list.YMin() + 0.5f);
    EXPECT_GE(caption.YMin(), own.YMax() - 0.5f);
    EXPECT_EQ(tab.scrollTrack->Object().ActiveInHierarchy(), c.thumb);
    if (c.thumb) {
      const ui::Rect track = tab.scrollTrack->WorldRect();
      // Reads the rectangle again at each use, because the thumb moves when the list is scrolled
      // below.
      auto thumb = [&] { return tab.scrollThumb->WorldRect(); };
      EXPECT_NEAR(track.YMax(), list.YMax(), 0.5f);
      EXPECT_NEAR(track.YMin(), list.YMin(), 0.5f);
      EXPECT_LT(thumb().height, track.height);
      EXPECT_NEAR(thumb().YMax(), track.YMax(), 0.5f) << "at the top first";
      auto* scroll = tab.elementParent->Parent()->GetComponent<ui::ScrollRect>();
      ASSERT_NE(scroll, nullptr);
      // The normalized position runs from 1 at the top to 0 at the bottom, so this jumps to the
      // last row. The thumb follows within the next steps.
      scroll->SetVerticalNormalizedPosition(0);
      s.Step(2);
      EXPECT_NEAR(thumb().YMin(), track.YMin(), 0.5f) << "at the bottom after the last row";
    }
    popup.Close();
    s.Step(60);
  }
}

TEST_F(LeaderboardsTest, ARowOpensThePlayersProfile) {
  LeaderBoardPopup& popup = Open();
  Answer(League({Player("x", 300, "<b>NOT</b> amused"), Player("y", 200)}));
  const auto rows = Shown(popup.Tab(LeaderboardKind::League)->PlayerRows());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Name(*rows[0]), "<b>NOT</b> amused");
  // Taken after the board's own request, so any growth past this number comes from the profile.
  const size_t sent = rpc.commands.size();
  s.ui.driver.Click(rows[1]->Object());
  s.Step(30);
  PopUpDialog* frame = s.root->GetTopLevelFrame();
  ASSERT_NE(frame, nullptr);
  // The profile opens as a child of the leaderboard's frame, so closing it leads back to the
  // board.
  ASSERT_NE(frame->childPopup(), nullptr) << "over the leaderboard";
  EXPECT_NE(dynamic_cast<PlayerProfilePopup*>(frame->childPopup()->GetCurrentPopup()), nullptr);
  ASSERT_GT(rpc.commands.size(), sent) << "the profile asks for the player";
}

TEST_F(LeaderboardsTest, TheAllianceBoardShowsTheOwnAllianceOnlyWithAPosition) {
  auto& me = *s.player.player;
  auto& alliance = me.playerAlliance.GetOrCreate();
  alliance.id = "mine";
  auto& core = alliance.coreInfo.GetOrCreate();
  core.id = "mine";
  core.name = "Own <i>band</i>";
  core.totalTrophies = 777;
  // Position 3 has to show the own alliance with a bronze trophy; 0 means it has no place, and the
  // row is switched off.
  for (const int32_t position : {3, 0}) {
    SCOPED_TRACE("own position " + std::to_string(position));
    LeaderBoardPopup& popup = Open();
    ShowTab(popup, LeaderboardKind::Alliances);
    tproto::RespGetAlliancesLeaderBoard reply;
    for (int i = 0; i < 5; ++i) {
      AllianceSearchInfo a;
      a.id = "a" + std::to_string(i);
      a.name = "Alliance " + std::to_string(i);
      // The trophies rise from 0 to 400, so the reply comes in reverse and "Alliance 4" is first
      // only if the tab sorts it.
      a.totalTrophies = 100 * i;
      a.numberOfMembers = i + 1;
      reply.alliances.push_back(a);
    }
    reply.ownAlliancePosition = position;
    ASSERT_TRUE(rpc.commands.size() >= 2);
    // Request 0 is the league's and request 1 the alliances'. Moving the position to 1 sends the
    // reply to the second while the first stays open.
    rpc.answered = 1;  // the league's request waits
    Answer(reply);
    LeaderboardTabView& tab = *popup.Tab(LeaderboardKind::Alliances);
    ASSERT_EQ(tab.AllianceRows().size(), 5u);
    // The reply names no reset time: no "ends in 0 s" for a season that goes on.
    ASSERT_NE(tab.endTimeObject, nullptr);
    EXPECT_FALSE(tab.endTimeObject->ActiveInHierarchy());
    LeaderboardAllianceElement& top = *tab.AllianceRows()[0];
    EXPECT_EQ(top.allianceSearchResultItem->allianceName->CurrentLabel()->PlainText(), "Alliance 4");
    EXPECT_EQ(Medal(top.medalParent), "Leaderboard_TrophyGold");
    EXPECT_FALSE(top.positionObject->ActiveSelf());
    // The fourth row has no trophy picture, so its number is shown; the first row has the picture
    // in place of the number.
    EXPECT_TRUE(tab.AllianceRows()[3]->positionObject->ActiveSelf());
    EXPECT_EQ(tab.localPlayerParent->ActiveSelf(), position > 0);
    if (position > 0) {
      ASSERT_NE(tab.localAllianceElement, nullptr);
      EXPECT_EQ(tab.localAllianceElement->allianceSearchResultItem->allianceName->CurrentLabel()->PlainText(),
                "Own <i>band</i>");
      EXPECT_EQ(Medal(tab.localAllianceElement->medalParent), "Leaderboard_TrophyBronze");
    }
    popup.Close();
    s.Step(60);
    // The next round opens a new popup with requests of its own. Emptying the record and resetting
    // the position puts the alliances' request at 1 again.
    rpc.commands.clear();
    rpc.answered = 0;
  }
}

TEST_F(LeaderboardsTest, RepliesAfterThePopupClosedChangeNothing) {
  LeaderBoardPopup& popup = Open();
  LeaderboardTabView& tab = *popup.Tab(LeaderboardKind::League);
  popup.Close();
  // Answered directly and not through Answer(), which would step the scene. The closed popup's tab
  // can still be looked at here, so the check covers the moment between closing and removal.
  ASSERT_TRUE(rpc.AnswerWith(League(Players(6))));
  EXPECT_TRUE(Shown(tab.PlayerRows()).empty());
  s.Step(60);
  EXPECT_EQ(s.root->GetTopLevelFrame(), nullptr);
}

TEST_F(LeaderboardsTest, TheCountdownRunsToTheResetAndStopsAtZero) {
  LeaderBoardPopup& popup = Open();
  auto reply = League(Players(2));
  // 90 seconds are left at first. Moving the clock by 31 leaves 59 at most, which crosses from one
  // full minute to none, so the text has to change.
  reply.leaderboard->nextResetTime = s.context->serverTime.GetCurrentTimeLongMs() + 90 * 1000;
  Answer(reply);
  LeaderboardTabView& tab = *popup.Tab(LeaderboardKind::League);
  const std::string first = tab.endTimeText->PlainText();
  EXPECT_FALSE(first.empty());
  auto passed = League(Players(2));
  // A time long past, for a board whose season is over by the time the reply comes.
  passed.leaderboard->nextResetTime = 1;
  // The server clock moves on; the text follows within 10 s.
  s.context->serverTime.debugOffsetMs += 31000;
  // 660 steps, 11 seconds at 60 steps a second, which is longer than the 10 seconds the text may
  // take to follow.
  s.Step(60 * 11);
  EXPECT_NE(tab.endTimeText->PlainText(), first) << "redrawn as the minute changes";
  popup.Close();
  s.Step(60);
  LeaderBoardPopup& other = Open();
  Answer(passed);
  LeaderboardTabView& stale = *other.Tab(LeaderboardKind::League);
  const std::string zero = stale.endTimeText->PlainText();
  EXPECT_NE(zero, first);
  s.Step(600);
  // 600 more steps must leave the text as it is: a countdown that has run out does not go below
  // zero.
  EXPECT_EQ(stale.endTimeText->PlainText(), zero) << "shown once, then left";
}

TEST_F(LeaderboardsTest, TheHallOfFameNumbersItsRowsUnderSeasonHeaders) {
  LeaderBoardPopup& popup = Open();
  ShowTab(popup, LeaderboardKind::HallOfFame);
  tproto::RespGetHallOfFame reply;
  for (int season = 0; season < 2; ++season) {
    trelk::game::model::HallOfFameTO hall;
    // The two seasons are stored one day apart, 86400000 milliseconds, so their headers have
    // different dates.
    hall.storedTime = 1700000000000 + season * 86400000LL;
    hall.leaderboard.GetOrCreate().players = {Player("h1", 100), Player("h2", 300), Player("h3", 300),
                                              Player("h4", 50)};
    reply.hallsOfFame.push_back(hall);
  }
  // The league's request from opening the popup is still open and comes first, so it is skipped.
  rpc.answered = 1;
  Answer(reply);
  LeaderboardTabView& tab = *popup.Tab(LeaderboardKind::HallOfFame);
  const auto rows = tab.HallOfFameRows();
  // Two seasons of four players each. The season headers are not counted among these rows.
  ASSERT_EQ(rows.size(), 8u);
  // Within a season the positions run on from 1 to 4 although two players have 300 trophies each.
  // The league board would give such players the same rank.
  EXPECT_EQ(Medal(rows[1]->medalParent), "Leaderboard_TrophySilver");
  EXPECT_EQ(Medal(rows[2]->medalParent), "Leaderboard_TrophyBronze") << "ties are numbered apart";
  EXPECT_EQ(rows[3]->positionText->Text(), "4");
  EXPECT_FALSE(tab.noResultsText->Object().ActiveSelf());

  // Headers and rows stand inside the list's clipped view: a row wider
  // than the view lost its ends and the date its first digit.
  s.Step(2);
  const ui::Rect view = tab.elementParent->Parent()->GetComponent<ui::RectTransform>()->WorldRect();
  // Goes through the container's children and not the tab's rows, so that the season headers are
  // measured too.
  for (size_t i = 0; i < tab.elementParent->ChildCount(); ++i) {
    GameObject& child = *tab.elementParent->Child(i);
    const ui::Rect r = child.GetComponent<ui::RectTransform>()->WorldRect();
    EXPECT_GE(r.x, view.x) << child.Name() << " " << i;
    EXPECT_LE(r.x + r.width, view.x + view.width) << child.Name() << " " << i;
  }
}

// The mock backend's own replies, handed to the recording session.
TEST_F(LeaderboardsTest, OnTheMockEveryTabShowsRows) {
  trelk::mock::fixture::MockHarness h;
  h.NewPlayer("me");
  // The callbacks below fill these through references. The replies are collected first and then
  // played into the popup, whose own requests go to the recording service.
  tproto::RespGetLeagueLeaderboard league;
  tproto::RespGetGlobalBestTrophyLeaderBoard global;
  tproto::RespGetAlliancesLeaderBoard alliances;
  tproto::RespGetHallOfFame halls;
  {
    auto l = std::make_shared<GetLeagueLeaderboardCommand>(0, 20);
    l->OnResponded = [&](const auto& r) { league = r; };
    h.Run(l);
    auto g = std::make_shared<GetGlobalBestTrophyLeaderBoardCommand>();
    g->OnResponded = [&](const auto& r) { global = r; };
    h.Run(g);
    auto a = std::make_shared<GetAlliancesLeaderboardCommand>();
    a->OnResponded = [&](const auto& r) { alliances = r; };
    h.Run(a);
    auto f = std::make_shared<GetHallOfFameCommand>();
    f->OnResponded = [&](const auto& r) { halls = r; };
    h.Run(f);
  }
  LeaderBoardPopup& popup = Open();
  // Each request is answered before the next tab is shown, so the order of the replies matches the
  // order of the requests and nothing has to be skipped.
  Answer(league);
  ShowTab(popup, LeaderboardKind::GlobalPlayers);
  Answer(global);
  ShowTab(popup, LeaderboardKind::Alliances);
  Answer(alliances);
  ShowTab(popup, LeaderboardKind::HallOfFame);
  Answer(halls);
  // Only the last tab is on screen now. Shown() asks whether a row itself is switched on, not
  // whether its tab is, so the rows of the hidden tabs still count.
  EXPECT_FALSE(Shown(popup.Tab(LeaderboardKind::League)->PlayerRows()).empty());
  EXPECT_FALSE(Shown(popup.Tab(LeaderboardKind::GlobalPlayers)->PlayerRows()).empty());
  EXPECT_FALSE(popup.Tab(LeaderboardKind::Alliances)->AllianceRows().empty());
  EXPECT_FALSE(popup.Tab(LeaderboardKind::HallOfFame)->HallOfFameRows().empty());
}

}  // namespace
