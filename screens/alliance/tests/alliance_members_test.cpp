/*
 * Runs an AllianceMemberLister in a test scene with a recorded backend. A test hands it alliance
 * members, checks which player cards it requests through s.Sent, answers with s.rpc.AnswerWith,
 * steps the scene and then reads the rows. ShowFive supplies a shared set of members with mixed
 * roles, one cached card and both spellings of a member id. The sorting and id helpers are static
 * and are tested directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/backend/game_commands.h"
#include "resources/templates/social_templates.h"
#include "screens/alliance/alliance_members.h"
#include "screens/alliance/tests/search_fixture.h"
#include "screens/cards/alliance_row.h"
#include "screens/cards/player_element.h"
#include "screens/profile/profile_popup.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_events.h"

namespace {

using search_testing::SearchScene;
using trelk::game::model::AlliancePlayerInfo;
using trelk::game::model::AllianceRole;
using trelk::game::model::PlayerInfoTO;

// The id is passed on unchanged, so a test chooses whether it carries the "Member" prefix.
AlliancePlayerInfo Member(const std::string& memberId, AllianceRole role, int32_t trophies) {
  AlliancePlayerInfo m;
  m.memberId = memberId;
  m.allianceRole = role;
  m.trophyCount = trophies;
  return m;
}

// Sets no trophies, so a trophy count seen in a row has to come from the member entry.
PlayerInfoTO Card(const std::string& id, const std::string& name) {
  PlayerInfoTO card;
  card.playerId = id;
  card.name = name;
  card.level = 4;
  return card;
}

// The invalid ids are those the backend reports as unknown; they have no card in the reply.
tproto::RespGetPlayerInfos Cards(std::vector<PlayerInfoTO> cards, std::vector<std::string> invalid = {}) {
  tproto::RespGetPlayerInfos reply;
  reply.playerInfos = std::move(cards);
  reply.invalidPlayerIds = std::move(invalid);
  return reply;
}

class AllianceMembersTest : public ::testing::Test {
 protected:
  AllianceMembersTest()
      : lister(trelk::templates::social::BuildAllianceMembers(*s.scene.dialogs, {900, 600})) {
    lister.InitDependencies(*s.scene.context);
    s.scene.Step();
  }

  // Counts only rows active in the hierarchy, so a row that was made but hidden is not taken for a
  // member on screen.
  std::vector<AllianceMemberElement*> ActiveRows() {
    std::vector<AllianceMemberElement*> out;
    for (AllianceMemberElement* row : lister.allianceMemberItems) {
      if (row->Object().ActiveInHierarchy()) out.push_back(row);
    }
    return out;
  }
  // Joins position, name and role into one string such as "2 Di Lord". PlainText is what the label
  // displays after markup, so an unescaped tag in a name would be missing from it.
  static std::string Shown(const AllianceMemberElement& row) {
    return row.resultPositionText->Text() + " " + row.playerDisplay->nameText->CurrentLabel()->PlainText() + " " +
           row.playerRole->Text();
  }
  // Five members, one of them already cached and one the backend does not know.
  void ShowFive() {
    // Cached before the list is shown; otherwise p2 would be requested like the others.
    s.scene.player.CachePlayerInfos({Card("p2", "Cy")});
    lister.GetMissingPlayerInfosAndShowMembers({Member("Memberp1", AllianceRole::Lord, 100),
                                                Member("p2", AllianceRole::Owner, 5),
                                                Member("Memberp3", AllianceRole::Member, 900),
                                                Member("p4", AllianceRole::Lord, 300),
                                                Member("p5", AllianceRole::Member, 50)});
  }

  // Must stay declared before lister: members are initialised in declaration order, and lister is
  // built inside s.scene.
  SearchScene s;
  AllianceMemberLister& lister;
};

TEST_F(AllianceMembersTest, OnlyTheMissingCardsAreAskedForWithoutThePrefix) {
  ShowFive();
  const auto sent = s.Sent<GetPlayerInfosCommand>();
  ASSERT_EQ(sent.size(), 1u);
  // The ids keep the members' order and lose the prefix: "Memberp1" is asked for as "p1", while
  // "p4" goes unchanged. Only the cached p2 is left out.
  EXPECT_EQ(sent[0]->GetPlayerIds(), (std::vector<std::string>{"p1", "p3", "p4", "p5"}));
}

TEST_F(AllianceMembersTest, MembersShowByRoleThenTrophiesAndThoseWithoutACardAreLeftOut) {
  ShowFive();
  ASSERT_TRUE(s.rpc.AnswerWith(
      Cards({Card("p1", "Bo"), Card("p3", "<b>NOT</b> amused"), Card("p4", "Di")}, {"p5"})));
  s.scene.Step();
  std::vector<std::string> shown;
  for (AllianceMemberElement* row : ActiveRows()) shown.push_back(Shown(*row));
  // Role outranks trophies: Cy leads as owner with 5, the lords follow with 300 and 100, and the
  // member with 900 comes last. p5 has no card and takes no position number.
  EXPECT_EQ(shown, (std::vector<std::string>{"1 Cy Owner", "2 Di Lord", "3 Bo Lord", "4 <b>NOT</b> amused Member"}));
  EXPECT_EQ(lister.allianceMemberItems.size(), 4u);
  // The row's trophies are the member's, not the card's.
  EXPECT_EQ(ActiveRows()[1]->playerDisplay->biggestTrophyScoreText->Text(), "300");
  EXPECT_EQ(lister.memberParentCanvasGroup->Alpha(), 1);
}

TEST_F(AllianceMembersTest, TheRequestGoesOutWhenNothingIsMissing) {
  s.scene.player.CachePlayerInfos({Card("p2", "Cy")});
  lister.GetMissingPlayerInfosAndShowMembers({Member("Memberp2", AllianceRole::Owner, 5)});
  const auto sent = s.Sent<GetPlayerInfosCommand>();
  ASSERT_EQ(sent.size(), 1u);
  // The request is sent even with an empty id list, and the test expects the row after its reply.
  EXPECT_TRUE(sent[0]->GetPlayerIds().empty());
  ASSERT_TRUE(s.rpc.AnswerWith(Cards({})));
  s.scene.Step();
  ASSERT_EQ(ActiveRows().size(), 1u);
  EXPECT_EQ(Shown(*ActiveRows()[0]), "1 Cy Owner");
}

// Each case sorts a copy and compares only the ids. With equal roles 20, 15, 10 gives b, c, a;
// with different roles the trophies do not count, so an owner with 1 stands before a member with
// 999.
TEST_F(AllianceMembersTest, SortOrder) {
  struct Case {
    const char* name;
    std::vector<AlliancePlayerInfo> members;
    std::vector<std::string> order;
  };
  const std::vector<Case> cases = {
      {"an owner with few trophies leads", {Member("a", AllianceRole::Member, 999), Member("b", AllianceRole::Owner, 1)},
       {"b", "a"}},
      {"same role by trophies", {Member("a", AllianceRole::Lord, 10), Member("b", AllianceRole::Lord, 20),
                                 Member("c", AllianceRole::Lord, 15)}, {"b", "c", "a"}},
      {"lords before members", {Member("a", AllianceRole::Member, 50), Member("b", AllianceRole::Lord, 40)},
       {"b", "a"}},
  };
  for (const Case& c : cases) {
    std::vector<AlliancePlayerInfo> members = c.members;
    AllianceMemberLister::SortMembers(members);
    std::vector<std::string> order;
    for (const auto& m : members) order.push_back(m.memberId.value_or(""));
    EXPECT_EQ(order, c.order) << c.name;
  }
  EXPECT_EQ(AllianceMemberLister::PlayerIdOf(std::string("Memberp7")), "p7");
  EXPECT_EQ(AllianceMemberLister::PlayerIdOf(std::string("p7")), "p7");
}

TEST_F(AllianceMembersTest, AClickOpensTheProfileWithItsAllianceControls) {
  ShowFive();
  ASSERT_TRUE(s.rpc.AnswerWith(Cards({Card("p1", "Bo"), Card("p3", "Ed"), Card("p4", "Di")})));
  s.scene.Step();
  // Row 1 is Di, p4, the lord with 300 trophies, behind the owner in row 0. That is why the
  // details request below must name p4.
  s.Click(ActiveRows()[1]->Object());
  // Several steps give the popup time to open before the frame is inspected.
  s.scene.Step(30);
  PopUpDialog* frame = s.scene.root->GetTopLevelFrame();
  ASSERT_NE(frame, nullptr);
  auto* popup = dynamic_cast<PlayerProfilePopup*>(frame->GetCurrentPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->allianceControlsActive());
  ASSERT_NE(popup->allianceDisplay, nullptr);
  EXPECT_FALSE(popup->allianceDisplay->buttonInteractable());
  // The popup fetches the member it was opened for.
  const auto details = s.Sent<GetPlayerDetailsCommand>();
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0]->request.playerIds, std::vector<std::string>{"p4"});
}

TEST_F(AllianceMembersTest, ShowEmptyIsTheLoadingLook) {
  // The rows are hidden through the group's alpha, while the icon sits as the first child of its
  // own holder and stays visible.
  lister.ShowEmpty();
  EXPECT_EQ(lister.memberParentCanvasGroup->Alpha(), 0);
  platform::engine::GameObject& holder = lister.loadingIconParent->Object();
  ASSERT_GT(holder.ChildCount(), 0u);
  EXPECT_TRUE(holder.Child(0)->ActiveInHierarchy());
}

TEST_F(AllianceMembersTest, CardsAfterTheScreenClosedChangeNothing) {
  ShowFive();
  // Taken before the lister is destroyed, because the lister reference must not be used
  // afterwards.
  platform::engine::GameObject& parent = *s.scene.dialogs;
  lister.Object().Destroy();
  s.scene.Step();
  const size_t children = parent.ChildCount();
  // The request is still open and accepts its answer; the late reply must not build rows under the
  // dialogs.
  ASSERT_TRUE(s.rpc.AnswerWith(Cards({Card("p1", "Bo")})));
  s.scene.Step();
  EXPECT_EQ(parent.ChildCount(), children);
}

}  // namespace
