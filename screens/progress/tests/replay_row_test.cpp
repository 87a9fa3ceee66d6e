/*
 * Fills single replay rows and checks what a player would see: the two columns, the hero icons,
 * the age, the background, the names and the watch button with its error path. The rows come from
 * LoneRow, outside any list, and are often filled more than once, since a reused row must drop
 * what it showed before. The watch test answers the download by hand and follows the button from
 * locked to free again. A last test covers the filter tab, which needs no replay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/backend/game_commands.h"
#include "platform/ui/graphics.h"
#include "screens/cards/hero_cards.h"
#include "screens/cards/player_element.h"
#include "screens/progress/replay_popup.h"
#include "screens/progress/tests/replay_fixture.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_events.h"
#include "ui/widgets/color_changers.h"

namespace {

using replay_testing::Player;
using replay_testing::ReplayScene;
using trelk::model::BattlePlayerInitTO;

constexpr int64_t kSecond = 1000;

std::vector<std::string> Names(const std::vector<BattlePlayerInitTO>& players) {
  std::vector<std::string> names;
  for (const auto& p : players) names.push_back(p.playerName.value_or(""));
  return names;
}

// Counts entries switched on themselves; hidden spares and null slots do not count. ActiveSelf
// ignores the parents, so the count does not depend on whether the row's own parents are active.
size_t Active(const std::vector<ReplayPlayerData*>& entries) {
  size_t n = 0;
  for (ReplayPlayerData* e : entries) n += e != nullptr && e->Object().ActiveSelf() ? 1 : 0;
  return n;
}

class ReplayRowTest : public ::testing::Test {
 protected:
  int64_t Now() { return s.scene.context->serverTime.NowMs(); }
  ReplayScene s;
};

TEST_F(ReplayRowTest, ColumnsSplitCoopPlayersInHalfAndVersusPlayersByTeam) {
  struct Case {
    const char* name;
    const char* node;
    std::vector<BattlePlayerInitTO> players;
    std::vector<std::string> left, right;
    bool vs;
    size_t leftShown, rightShown;
  };
  // On the co-op node the players are halved in their order and the left column takes the odd one:
  // three become two and one. On the versus node two teams get a column each, even when their
  // players alternate. Three teams fit no such split, so they are halved like co-op and the versus
  // sign stays off. A team of seven keeps its seven names, while five entries are shown.
  const std::vector<Case> cases = {
      {"co-op of three", "lair", {Player("a", 1), Player("b", 1), Player("c", 1)}, {"a", "b"}, {"c"}, false, 2, 1},
      {"co-op of four", "lair",
       {Player("a", 1), Player("b", 1), Player("c", 1), Player("d", 1)}, {"a", "b"}, {"c", "d"}, false, 2, 2},
      {"two teams, interleaved", "meadow",
       {Player("a", 1), Player("b", 2), Player("c", 1), Player("d", 2)}, {"a", "c"}, {"b", "d"}, true, 2, 2},
      {"three teams", "meadow", {Player("a", 1), Player("b", 2), Player("c", 3)}, {"a", "b"}, {"c"}, false, 2, 1},
      {"a team of seven", "meadow",
       {Player("a", 1), Player("b", 1), Player("c", 1), Player("d", 1), Player("e", 1), Player("f", 1),
        Player("g", 1), Player("x", 2)},
       {"a", "b", "c", "d", "e", "f", "g"}, {"x"}, true, 5, 1},
  };
  ReplayScrollItem& row = s.LoneRow();
  // The same row is reused, as the list does.
  for (const Case& c : cases) {
    // The cases run from few players to many and from versus back to halves, so a leftover entry
    // or sign from the case before would show up in the counts.
    row.Init(s.Replay("r", c.node, Now(), c.players));
    EXPECT_EQ(Names(row.left()), c.left) << c.name;
    EXPECT_EQ(Names(row.right()), c.right) << c.name;
    EXPECT_EQ(row.vsObj->ActiveSelf(), c.vs) << c.name;
    EXPECT_EQ(Active(row.leftElements()), c.leftShown) << c.name;
    EXPECT_EQ(Active(row.rightElements()), c.rightShown) << c.name;
    EXPECT_EQ(row.leftElements()[0]->playerDisplay->nameText->CurrentLabel()->Text(), c.left[0]) << c.name;
  }
  // Checked after the team of seven: the column stopped at five entries, and the earlier cases'
  // entries were among them.
  EXPECT_EQ(row.leftElements().size(), 5u) << "entries are reused, never more than a column shows";
}

TEST_F(ReplayRowTest, AVersusReplayWithoutPlayersKeepsItsColumns) {
  ReplayScrollItem& row = s.LoneRow();
  row.Init(s.Replay("r", "meadow", Now(), {Player("a", 1), Player("b", 2)}));
  auto empty = s.Replay("r2", "meadow", Now());
  // Replay puts Ada and Bo in place of an empty list, so the players have to be removed from its
  // result.
  empty.players.clear();
  row.Init(empty);
  // Filling a versus row from a replay without players leaves the columns of the previous replay,
  // here a on the left.
  EXPECT_EQ(Names(row.left()), std::vector<std::string>{"a"});
  EXPECT_EQ(Active(row.leftElements()), 1u);
}

TEST_F(ReplayRowTest, TheDeckFillsTheHeroIconsAndTheRestShowEmpty) {
  ReplayScrollItem& row = s.LoneRow();
  // The left player brings two heroes and there are at least three icons, so the third one must be
  // empty rather than keep a template id.
  row.Init(s.Replay("r", "meadow", Now(), {Player("a", 1, {"ranger", "sniper"}), Player("b", 2, {})}));
  const auto& icons = row.leftElements()[0]->heroIcons;
  ASSERT_GE(icons.size(), 3u);
  EXPECT_EQ(icons[0]->heroTemplateId(), "ranger");
  EXPECT_EQ(icons[1]->heroTemplateId(), "sniper");
  EXPECT_EQ(icons[2]->heroTemplateId(), "");
}

TEST_F(ReplayRowTest, TheAgeIsShownOnlyForEndTimesAfter2009) {
  struct Case {
    const char* name;
    int64_t endTime;
    std::string shown;
  };
  const int64_t now = Now();
  // The second time is the first moment of 2009 in UTC and still gives no age, like a missing one.
  // The others count back from the scene's clock: 300 seconds are shown as 5 minutes, and 20
  // seconds fall under the first minute.
  const std::vector<Case> cases = {
      {"not recorded", 0, ""},
      {"in 2009", 1230768000000, ""},
      {"20 s ago", now - 20 * kSecond, "Just now"},
      {"5 minutes ago", now - 5 * 60 * kSecond, "5 min ago"},
  };
  ReplayScrollItem& row = s.LoneRow();
  for (const Case& c : cases) {
    row.Init(s.Replay("r", "meadow", c.endTime));
    EXPECT_EQ(row.battleTimeText->Text(), c.shown) << c.name;
  }
}

TEST_F(ReplayRowTest, RowsAtEvenPositionsUseTheAlternateBackground) {
  std::vector<ReplayScrollItem*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(&s.LoneRow());
  for (ReplayScrollItem* row : rows) row->Init(s.Replay("r", "meadow", Now()));
  const size_t first = rows[0]->Object().SiblingIndex();
  // The expected background follows the place among the siblings, not the loop's index: the rows
  // share their parent with whatever was there before. The message prints the place counted from
  // the first row.
  for (ReplayScrollItem* row : rows) {
    const bool even = row->Object().SiblingIndex() % 2 == 0;
    EXPECT_EQ(row->backgroundSpriteOverrider->UseOverrideSprite(), even) << row->Object().SiblingIndex() - first;
  }
}

TEST_F(ReplayRowTest, PlayerNamesFromTheBackendShowAsTyped) {
  ReplayScrollItem& row = s.LoneRow();
  const std::string name = "<color=red>Bo</color>";
  row.Init(s.Replay("r", "meadow", Now(), {Player(name, 1), Player("b", 2)}));
  s.scene.Step();
  const platform::ui::Label* label = row.leftElements()[0]->playerDisplay->nameText->CurrentLabel();
  ASSERT_NE(label, nullptr);
  // As typed: the label reads no markup, and a name too long for its
  // column is its start before an ellipsis.
  EXPECT_FALSE(label->RichText());
  const std::string& shown = label->Text();
  const std::string ellipsis = "\u2026";
  // The ellipsis is tested first, so the subtraction cannot go below zero. If the label shows the
  // first seven characters and the ellipsis, the cut leaves "<color=", which the full name starts
  // with.
  EXPECT_TRUE(shown == name ||
              (shown.ends_with(ellipsis) && name.starts_with(shown.substr(0, shown.size() - ellipsis.size()))))
      << shown;
}

TEST_F(ReplayRowTest, AFailedDownloadShowsTheErrorAndLetsThePlayerTryAgain) {
  ReplayScrollItem& row = s.LoneRow();
  row.Init(s.Replay("r7", "meadow", Now()));
  s.scene.Step();
  s.Click(row.watchButton->Object());
  // Locked from the tap on, so a second tap cannot ask for the same replay twice.
  EXPECT_FALSE(row.watchButton->Interactable());
  ASSERT_NE(s.scene.root->FindDialog(ReplayLoadingDialog::kDialogId), nullptr);
  auto* get = dynamic_cast<GetReplayCommand*>(s.rpc.commands.back().get());
  ASSERT_NE(get, nullptr);
  EXPECT_EQ(get->request.replayId, "r7");

  // A reply without a recording counts as a failed download, although the request itself was
  // answered.
  ASSERT_TRUE(s.rpc.AnswerWith(trelk::game::proto::RespGetReplay{}));
  s.scene.Step();
  auto& dialogs = s.scene.Services().nativeDialogs;
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "Error");
  EXPECT_EQ(dialogs.shown[0].message, "The replay could not be loaded. Please try again.");
  EXPECT_FALSE(row.watchButton->Interactable());
  // The loading dialog goes with the error: it lies over the popups and
  // would take the press meant for the error's button.
  EXPECT_EQ(s.scene.root->FindDialog(ReplayLoadingDialog::kDialogId), nullptr);
  // Only the press on the error frees the button; it was still locked while the error stood.
  dialogs.Press(0);
  s.scene.Step(2);
  EXPECT_TRUE(row.watchButton->Interactable());
}

}  // namespace

namespace {

TEST(ReplayFilterButtonTest, ATapFiltersThenSelectsTheTab) {
  ReplayScene s;
  platform::ui::Button& button = s.scene.ui.AddButton("Filter", s.scene.dialogs, "-", {0, 0}, {200, 60});
  ReplayFilterButton& tab = button.Object().AddComponent<ReplayFilterButton>();
  tab.button = &button;
  tab.bg = button.Object().GetComponent<platform::ui::Image>();
  tab.text = button.Object().GetComponentInChildren<platform::ui::Label>();
  int filtered = 0;
  tab.Init(*s.scene.context->localisationRepository, "Title_ReplayPopup", [&filtered] { ++filtered; });
  EXPECT_EQ(tab.text->Text(), "Replays");
  // Unselected first, so the selected colours checked below can only come from the tap.
  tab.UnSelect();
  EXPECT_EQ(tab.bg->GetColor(), ReplayFilterButton::BgUnSelectColor);
  s.Click(button.Object());
  EXPECT_EQ(filtered, 1);
  EXPECT_EQ(tab.bg->GetColor(), ReplayFilterButton::BgSelectColor);
  EXPECT_EQ(tab.text->GetColor(), ReplayFilterButton::TextSelectColor);
}

}  // namespace
