/*
 * Drives the replay popup through its buttons and a scripted backend, and checks the requests it
 * sends, the order of its list and the rows it makes. The usual path is Open, which sends a list
 * request, Answer, which delivers the replays, and a wait of a second or more before the rows are
 * read. Requests pile up in the recording backend over a whole test, so a command's index tells
 * which download it was. The clock and the game configuration come from the scene, and end times
 * are given relative to that clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "hud/dialogs/root_battle_dialogs.h"
#include "net/backend/game_commands.h"
#include "screens/progress/replay_popup.h"
#include "screens/progress/tests/replay_fixture.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/widgets/spinners.h"

namespace {

using replay_testing::Player;
using replay_testing::ReplayScene;
using trelk::game::model::BattleReplayInfo;
using trelk::gameconfig::BattleModeType;

constexpr int64_t kDay = 24LL * 3600 * 1000;
constexpr const char* kNoReplays = "No replays of this mode yet. Come back after a few battles!";

class ReplayPopupTest : public ::testing::Test {
 protected:
  // Null both for an index past the end and for a command of another type, so a test can assert on
  // the result without checking the size first.
  ListRecentAllPlayersReplaysCommand* List(size_t i) {
    return i < s.rpc.commands.size() ? dynamic_cast<ListRecentAllPlayersReplaysCommand*>(s.rpc.commands[i].get())
                                     : nullptr;
  }
  int64_t Now() { return s.scene.context->serverTime.NowMs(); }
  // Both parts matter: an inactive label may still hold the text, and an active one could show
  // another.
  bool NoReplaysShown() {
    const ReplayPopup& p = s.Popup();
    return p.noReplaysText->Object().ActiveInHierarchy() && p.noReplaysText->Text() == kNoReplays;
  }

  ReplayScene s;
};

// The whole path from the button is taken here, where the other tests open the popup with Open.
// The reply is never given, so the popup stays in its loading state for the checks.
TEST_F(ReplayPopupTest, TheHomeScreensButtonOpensEssenceMineAndAsksForItsListAtOnce) {
  platform::ui::Button& button = s.scene.ui.AddButton("ReplayButton", s.scene.dialogs, "-", {0, 0}, {160, 70});
  ReplayDialogOpener& opener = button.Object().AddComponent<ReplayDialogOpener>();
  opener.button = &button;
  opener.InitDependencies(*s.scene.context);
  s.Click(button.Object());
  s.scene.Step(30);

  ReplayPopup& popup = s.Popup();
  EXPECT_EQ(popup.GetPopupID(), "ReplayTVPopup");
  EXPECT_EQ(popup.shownMode(), BattleModeType::EssenceMine);
  ASSERT_EQ(s.rpc.commands.size(), 1u);
  ASSERT_NE(List(0), nullptr);
  EXPECT_EQ(List(0)->request.battleModeType, BattleModeType::EssenceMine);
  // The number is the maxReplays that ReplaySetup puts into the configuration.
  EXPECT_EQ(List(0)->request.maxNumberOfReplays, 100);
  EXPECT_FALSE(s.rpc.discardIfBusyFlags[0]);
  EXPECT_TRUE(popup.loading());
  EXPECT_FALSE(popup.mapSelector->interactable()) << "locked while the list is asked for";
  EXPECT_EQ(popup.mapSelector->stringValue(), "Essence Mine");
}

TEST(ReplayPopupContentTest, TheBuiltInContentListsTheLobbysBattlesAndTheButtonOpensOnThem) {
  // A plain TEST, since the fixture class would make its scene with the three modes set by
  // ReplaySetup instead of those the content names.
  ReplayScene s(replay_testing::BuiltInReplaySetup());
  platform::ui::Button& button = s.scene.ui.AddButton("ReplayButton", s.scene.dialogs, "-", {0, 0}, {160, 70});
  ReplayDialogOpener& opener = button.Object().AddComponent<ReplayDialogOpener>();
  opener.button = &button;
  opener.InitDependencies(*s.scene.context);
  s.Click(button.Object());
  s.scene.Step(30);

  // The content lists replays of every mode of the Modes board, the lobby's
  // among them; the button asks for the essence hunt, which the spinner names.
  ReplayPopup& popup = s.Popup();
  const std::vector<BattleModeType> modes = popup.modes();
  EXPECT_GT(modes.size(), 1u) << "the spinner has modes to turn through";
  for (BattleModeType mode : {BattleModeType::Lives, BattleModeType::EssenceMine}) {
    EXPECT_NE(std::find(modes.begin(), modes.end(), mode), modes.end()) << static_cast<int>(mode);
  }
  EXPECT_EQ(popup.shownMode(), BattleModeType::EssenceMine);
  // Compared with the repository's name for the mode, so the check holds when the English wording
  // changes.
  EXPECT_EQ(popup.mapSelector->stringValue(), s.scene.context->localisationRepository->GetBattleModeName(
                                                  BattleModeType::EssenceMine));
  ASSERT_EQ(s.rpc.commands.size(), 1u);
  auto* list = dynamic_cast<ListRecentAllPlayersReplaysCommand*>(s.rpc.commands[0].get());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->request.battleModeType, BattleModeType::EssenceMine);
  EXPECT_GT(list->request.maxNumberOfReplays, 1);

  s.Answer({s.Replay("hunt", "quarry", s.scene.context->serverTime.NowMs() - kDay)});
  s.Seconds(1);
  EXPECT_EQ(s.ShownIds(), std::vector<std::string>{"hunt"});
  EXPECT_FALSE(popup.noReplaysText->Object().ActiveInHierarchy());
}

TEST_F(ReplayPopupTest, TheListIsNewestFirstAndEqualEndTimesByTheGreaterId) {
  ReplayPopup& popup = s.Open();
  const int64_t t = Now() - kDay;
  // Sent out of order on purpose. d ends last, at t + 1000, and comes first; c and b both end at
  // t, and the greater id c goes ahead; a, at t - 5000, is last.
  s.Answer({s.Replay("a", "quarry", t - 5000), s.Replay("c", "quarry", t), s.Replay("b", "quarry", t),
            s.Replay("d", "quarry", t + 1000)});
  s.Seconds(1);
  std::vector<std::string> held;
  for (const BattleReplayInfo& r : *popup.shownList()) held.push_back(*r.replayId);
  EXPECT_EQ(held, (std::vector<std::string>{"d", "c", "b", "a"}));
  const std::vector<std::string> shown = s.ShownIds();
  ASSERT_GE(shown.size(), 2u);
  // Rows exist just for the part in view, so the shown ids are a prefix of the held list: with
  // three rows in view, d, c and b.
  EXPECT_EQ(shown, std::vector<std::string>(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(shown.size())))
      << "the rows in view, from the top";
  EXPECT_FALSE(popup.loading());
  EXPECT_TRUE(popup.mapSelector->interactable());
  EXPECT_FALSE(popup.noReplaysText->Object().ActiveInHierarchy());
}

TEST_F(ReplayPopupTest, EachModeIsDownloadedOncePerPopup) {
  ReplayPopup& popup = s.Open();
  s.Answer({s.Replay("q1", "quarry", Now() - kDay)});
  // One step up from EssenceMine is Lives, the next mode in the fixture's configuration.
  s.Click(popup.mapSelector->increaseValueButton.Get()->Object());
  s.scene.Step();
  EXPECT_EQ(popup.shownMode(), BattleModeType::Lives);
  ASSERT_EQ(s.rpc.commands.size(), 2u);
  EXPECT_EQ(List(1)->request.battleModeType, BattleModeType::Lives);
  EXPECT_TRUE(popup.loading());
  EXPECT_FALSE(popup.mapSelector->interactable());
  // The row q1 was filled before the switch; it must not stay in sight under the new mode's name.
  EXPECT_TRUE(s.ShownIds().empty()) << "rows hidden while loading";
  s.Answer({s.Replay("m1", "meadow", Now() - kDay), s.Replay("m2", "meadow", Now() - 2 * kDay)});
  s.Seconds(1);
  EXPECT_EQ(s.ShownIds(), (std::vector<std::string>{"m1", "m2"}));

  s.Click(popup.mapSelector->reduceValueButton.Get()->Object());
  s.scene.Step();
  EXPECT_EQ(popup.shownMode(), BattleModeType::EssenceMine);
  // Still the two requests from before: going back to a mode whose reply has come sends nothing,
  // and its rows return without an Answer.
  EXPECT_EQ(s.rpc.commands.size(), 2u) << "a listed mode is shown from memory";
  EXPECT_FALSE(popup.loading());
  EXPECT_EQ(s.ShownIds(), (std::vector<std::string>{"q1"}));
}

TEST_F(ReplayPopupTest, AnEmptyReplyOrAnUnknownNodeShowsTheNoReplaysText) {
  struct Case {
    const char* name;
    std::vector<BattleReplayInfo> replies;
  };
  ReplayScene& scene = s;
  // The second case mixes a replay on an unknown node with a good one on quarry. The good one is
  // not shown either: one unknown node empties the whole list.
  const std::vector<Case> cases = {
      {"empty", {}},
      {"unknown node", {scene.Replay("x", "nowhere", Now() - kDay), scene.Replay("y", "quarry", Now())}},
  };
  for (const Case& c : cases) {
    ReplayPopup& popup = s.Open();
    s.Answer(c.replies);
    EXPECT_TRUE(NoReplaysShown()) << c.name;
    EXPECT_TRUE(s.ShownIds().empty()) << c.name;
    EXPECT_FALSE(popup.loading()) << c.name;
    EXPECT_TRUE(popup.mapSelector->interactable()) << c.name;
    // Closing gives the next case a new popup, which asks for its list again; the lists held by
    // the old one go with it.
    s.scene.root->CloseAll();
    s.scene.Step(2);
  }
}

TEST_F(ReplayPopupTest, AHundredReplaysMakeOnlyTheRowsInView) {
  ReplayPopup& popup = s.Open();
  std::vector<BattleReplayInfo> replays;
  // Starting at 100 keeps the ids the same length, and each replay ends a second before the one
  // ahead of it, so r100 is the newest and heads the list.
  for (int i = 0; i < 100; ++i) replays.push_back(s.Replay("r" + std::to_string(100 + i), "quarry", Now() - i * 1000));
  s.Answer(replays);
  s.Seconds(5);
  const float rowHeight = popup.rows()->DefaultItemHeight();
  const float view = popup.scrollRect->Viewport()->Size().y;
  // Two more than the whole rows that fit, for a row cut off at either edge: a view of 500 over
  // rows of 120 gives 4 + 2 = 6.
  const size_t inView = static_cast<size_t>(view / rowHeight) + 2;
  EXPECT_LE(popup.rows()->ItemCount(), inView + ReplayPopup::kPreloadedRows);
  EXPECT_GE(s.ShownIds().size(), 2u);
  EXPECT_EQ(s.ShownIds().front(), "r100");
}

// A row at the list's end was made for the mode shown when it came in.
TEST_F(ReplayPopupTest, RowsAddedWhileScrollingAreFilledFromTheirIndex) {
  ReplayPopup& popup = s.Open();
  std::vector<BattleReplayInfo> replays;
  for (int i = 0; i < 20; ++i) replays.push_back(s.Replay("r" + std::to_string(10 + i), "quarry", Now() - i * 1000));
  s.Answer(replays);
  s.Seconds(2);
  // Taken before any drag, so the later comparison proves that rows were added by scrolling and
  // not by the first fill.
  const size_t before = popup.rows()->ItemCount();
  const platform::ui::Vector2 centre = s.scene.ui.driver.CenterOf(popup.scrollRect->Viewport()->Object());
  for (int i = 0; i < 6; ++i) {
    s.scene.ui.driver.Drag(centre, centre + platform::ui::Vector2{0, 250}, 10);
    s.Seconds(0.5);
  }
  const std::vector<std::string> ids = s.ShownIds();
  ASSERT_GT(ids.size(), before);
  // Row i must hold the i-th newest replay, so row 0 is r10 and row 7 is r17. A row that kept the
  // content it was created with would break the sequence.
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], "r" + std::to_string(10 + i));
}

}  // namespace

namespace {

// After a replay watched on its own the battle's end opens the browser again.
TEST_F(ReplayPopupTest, TheBattlesEndReopensTheBrowserOnTheReplaysMode) {
  struct Case {
    std::optional<BattleModeType> mode;
    BattleModeType shown;
  };
  for (const Case& c : {Case{BattleModeType::Lives, BattleModeType::Lives},
                        Case{std::nullopt, BattleModeType::EssenceMine}}) {
    // Made anew for each case, as the mode is passed on the call; without one the browser falls
    // back to EssenceMine.
    RootBattleDialogs dialogs(*s.scene.context);
    dialogs.ShowReplayPopup(c.mode);
    s.scene.Step(30);
    EXPECT_EQ(s.Popup().shownMode(), c.shown);
    // The commands of the first case are still recorded, so the request to look at is the last
    // one, not the one at index 0.
    EXPECT_EQ(List(s.rpc.commands.size() - 1)->request.battleModeType, c.shown);
    s.scene.root->CloseAll();
    s.scene.Step(2);
  }
}

}  // namespace
