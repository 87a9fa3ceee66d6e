/*
 * Runs the alliance search panel against a recorded backend. The fixture's Init already sends a
 * search, so a test begins with one request open and has to answer it before the box and button
 * can be used. Results are then read from the panel's row list, where only active rows count, and
 * from the loading icon and the no-results text. Clicked ids are collected through the callback
 * given to Init.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/backend/game_commands.h"
#include "resources/templates/social_templates.h"
#include "screens/alliance/alliance_search.h"
#include "screens/alliance/tests/search_fixture.h"
#include "screens/cards/alliance_row.h"
#include "ui/dialogs/ui_events.h"

namespace {

namespace ui = platform::ui;
using search_testing::SearchScene;
using trelk::game::model::AllianceSearchInfo;

AllianceSearchInfo Alliance(const std::string& id, const std::string& name, int32_t members, int32_t trophies) {
  AllianceSearchInfo a;
  a.id = id;
  a.name = name;
  a.numberOfMembers = members;
  a.totalTrophies = trophies;
  return a;
}

// Wraps the results in a successful reply; an empty list means that nothing matched, which differs
// from a failed request.
tproto::RespSearchAlliances Found(std::vector<AllianceSearchInfo> alliances) {
  tproto::RespSearchAlliances reply;
  reply.alliances = std::move(alliances);
  return reply;
}

class AllianceSearchTest : public ::testing::Test {
 protected:
  AllianceSearchTest()
      : panel(trelk::templates::social::BuildFindAlliance(*s.scene.dialogs, {900, 600})) {
    panel.InitDependencies(*s.scene.context);
    // Both callbacks write to the fixture, so a test can see what the panel passes to its owner.
    panel.Init([this] { ++joined; }, [this](const std::string& id) { clicked.push_back(id); });
    s.scene.Step(2);
  }

  // Rows are kept for reuse, so the size of searchResultItems can exceed the number of results;
  // filtering by activity gives what the player sees.
  std::vector<AllianceSearchResultItem*> ActiveRows() {
    std::vector<AllianceSearchResultItem*> out;
    for (AllianceSearchResultItem* row : panel.searchResultItems) {
      if (row->Object().ActiveInHierarchy()) out.push_back(row);
    }
    return out;
  }
  bool LoadingShown() {
    ui::RectTransform* holder = panel.loadingIconParent;
    // The holder can be empty, so the child count is tested before the first child is read.
    return holder->Object().ChildCount() > 0 && holder->Object().Child(0)->ActiveInHierarchy();
  }
  bool NoResultsShown() { return panel.noResultsText->Object().ActiveInHierarchy(); }
  // Works only when no search is running, as the box and the button are off until the reply. It
  // leaves the new request open for the test to answer.
  void Search(const std::string& typed) {
    s.scene.ui.driver.TypeInto(panel.searchInput->Object(), typed);
    s.Click(panel.btnSearch->Object());
    s.scene.Step();
  }

  // Declared before panel, which the constructor builds inside s.scene.
  SearchScene s;
  FindAllianceContentPanel& panel;
  int joined = 0;
  std::vector<std::string> clicked;
};

TEST_F(AllianceSearchTest, TheFirstSearchSendsAnEmptyNameWithEveryFilterUnset) {
  const auto sent = s.Sent<SearchAlliancesCommand>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->RpcType(), 29);
  // The name is present and empty, not absent. The number filters use -1 for unset, while the
  // location is left out altogether.
  EXPECT_EQ(sent[0]->request.name, std::optional<std::string>(""));
  EXPECT_EQ(sent[0]->request.minMembers, -1);
  EXPECT_EQ(sent[0]->request.maxMembers, -1);
  EXPECT_EQ(sent[0]->request.maxTrophyPoints, -1);
  EXPECT_FALSE(sent[0]->request.location.has_value());
  EXPECT_EQ(panel.titleText.Get()->Text(), "Find an alliance");
}

TEST_F(AllianceSearchTest, TheNameGoesAsTypedSpacesIncluded) {
  // Answers the fixture's own search first; the box takes no typing while that runs. The typed
  // search is therefore sent[1].
  ASSERT_TRUE(s.rpc.AnswerWith(Found({})));
  s.scene.Step();
  Search("  Wolf pack ");
  const auto sent = s.Sent<SearchAlliancesCommand>();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]->request.name, std::optional<std::string>("  Wolf pack "));
  EXPECT_EQ(sent[1]->request.minMembers, -1);
}

TEST_F(AllianceSearchTest, TheButtonIsOffOnlyWhileASearchRuns) {
  // The first search runs: loading, the box and the button off, a press sends nothing.
  EXPECT_TRUE(LoadingShown());
  EXPECT_FALSE(panel.btnSearch->Interactable());
  EXPECT_FALSE(panel.searchInput->Interactable());
  s.Click(panel.btnSearch->Object());
  // Still the one request from Init: the press on the disabled button sent nothing.
  EXPECT_EQ(s.Sent<SearchAlliancesCommand>().size(), 1u);

  ASSERT_TRUE(s.rpc.AnswerWith(Found({Alliance("a1", "Wolves", 3, 900)})));
  s.scene.Step();
  EXPECT_FALSE(LoadingShown());
  EXPECT_TRUE(panel.btnSearch->Interactable());
  EXPECT_TRUE(panel.searchInput->Interactable());
  // An empty box still searches.
  panel.searchInput->SetText("");
  EXPECT_TRUE(panel.btnSearch->Interactable());
  s.Click(panel.btnSearch->Object());
  EXPECT_EQ(s.Sent<SearchAlliancesCommand>().size(), 2u);
  EXPECT_FALSE(panel.btnSearch->Interactable());
}

TEST_F(AllianceSearchTest, AFailedSearchLeavesTheLoadingOn) {
  // After a failure neither the icon nor the box returns to the idle state; only a reply with
  // results, even an empty list, does that.
  ASSERT_TRUE(s.rpc.Fail());
  s.scene.Step();
  EXPECT_TRUE(LoadingShown());
  EXPECT_FALSE(panel.searchInput->Interactable());
}

TEST_F(AllianceSearchTest, RowsFollowTheResultsAndTheNoResultsTextOnlyAnEmptyList) {
  ASSERT_TRUE(s.rpc.AnswerWith(Found({})));
  s.scene.Step();
  EXPECT_TRUE(NoResultsShown());
  EXPECT_EQ(panel.noResultsText->Text(), "No alliance matches that name.");
  EXPECT_TRUE(ActiveRows().empty());

  Search("w");
  // The first name contains markup on purpose, and the three sizes make it visible which alliance
  // fills which row.
  ASSERT_TRUE(s.rpc.AnswerWith(Found({Alliance("a1", "<b>NOT</b> amused", 3, 900), Alliance("a2", "Owls", 30, 12),
                                      Alliance("a3", "Foxes", 1, 0)})));
  s.scene.Step();
  EXPECT_FALSE(NoResultsShown());
  auto rows = ActiveRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->resultPositionText->Text(), "1");
  EXPECT_EQ(rows[2]->resultPositionText->Text(), "3");
  // Typed by a player: shown as typed, not as markup.
  EXPECT_EQ(rows[0]->allianceName->CurrentLabel()->PlainText(), "<b>NOT</b> amused");
  // The member count is shown against the capacity, here 30 members as "30/30".
  EXPECT_EQ(rows[1]->allianceMemberCount->Text(), "30/30");
  EXPECT_EQ(rows[1]->allianceTrophy->Text(), "12");
  EXPECT_TRUE(rows[1]->canJoinAlliance);

  // Fewer results reuse the rows and hide the rest.
  Search("o");
  ASSERT_TRUE(s.rpc.AnswerWith(Found({Alliance("a2", "Owls", 30, 12)})));
  s.scene.Step();
  rows = ActiveRows();
  ASSERT_EQ(rows.size(), 1u);
  // All three rows from the previous search still exist; one is active again and has been refilled
  // with a2 and position 1.
  EXPECT_EQ(panel.searchResultItems.size(), 3u);
  EXPECT_EQ(rows[0]->allianceId, "a2");
  EXPECT_EQ(rows[0]->resultPositionText->Text(), "1");
}

TEST_F(AllianceSearchTest, ARowClickHandsTheAllianceToTheTab) {
  ASSERT_TRUE(s.rpc.AnswerWith(Found({Alliance("a1", "Wolves", 3, 900), Alliance("a7", "Owls", 5, 50)})));
  s.scene.Step(2);
  ASSERT_EQ(ActiveRows().size(), 2u);
  // The second row is clicked, so handing over the first result or a position instead of the id
  // would be noticed.
  s.Click(ActiveRows()[1]->Object());
  EXPECT_EQ(clicked, std::vector<std::string>{"a7"});
}

TEST_F(AllianceSearchTest, ACharacterTheFontCannotDrawIsDropped) {
  auto measurer = std::make_shared<ui::FixedAdvanceTextMeasurer>();
  // Makes the measurer report U+E000 as a character without a glyph. The assertion below checks
  // that the box's font really sees it that way before the typing is tested.
  measurer->SetMissing(U"\uE000");
  s.scene.ui.ui.SetTextMeasurer(measurer);
  ASSERT_TRUE(s.rpc.AnswerWith(Found({})));
  s.scene.Step();
  const char32_t privateUse = 0xE000;
  ASSERT_FALSE(panel.searchInput->TextComponent()->FontHasCharacter(privateUse));
  // The three escaped bytes are U+E000 in UTF-8. The whole character has to go, leaving "Wolf"
  // with no stray bytes.
  s.scene.ui.driver.TypeInto(panel.searchInput->Object(), "Wo\xEE\x80\x80lf");
  EXPECT_EQ(panel.searchInput->Text(), "Wolf");
}

TEST_F(AllianceSearchTest, AReplyAfterTheScreenClosedChangesNothing) {
  platform::engine::GameObject& parent = *s.scene.dialogs;
  panel.Object().Destroy();
  // The step lets the destruction finish before the children are counted, so the comparison covers
  // only what the late reply does.
  s.scene.Step();
  const size_t children = parent.ChildCount();
  ASSERT_TRUE(s.rpc.AnswerWith(Found({Alliance("a1", "Wolves", 3, 900)})));
  s.scene.Step();
  EXPECT_EQ(parent.ChildCount(), children);
  EXPECT_TRUE(clicked.empty());
}

}  // namespace
