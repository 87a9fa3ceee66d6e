/*
 * Checks two alliance feed entries: one that offers a private battle room to join and one that
 * shows a shared replay. The tests build a notification by hand, pass it through RefreshInfo to an
 * element instantiated from its template, step the scene and read the widgets. Clicks end as
 * commands held by the recording backend, which the replay test also answers. Level ids come from
 * ContentLevels, which stays empty until the first SearchScene is constructed, so notes must be
 * built only once a fixture exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/backend/game_commands.h"
#include "resources/templates/social_templates.h"
#include "screens/alliance/feed_room_elements.h"
#include "screens/alliance/tests/search_fixture.h"
#include "screens/cards/player_element.h"
#include "screens/progress/replay_popup.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_events.h"

namespace {

namespace social = trelk::templates::social;
using search_testing::ContentLevels;
using search_testing::SearchScene;
using trelk::game::model::AllianceNotificationTO;
using trelk::game::model::AllianceNotificationType;
using trelk::game::model::BattleReplayInfo;
using trelk::game::model::PrivateBattleRequestAllianceNotificationTO;
using trelk::game::proto::PrivateRoomType;

// The defaults describe a room the local player can join: made by p9 rather than me, one of four
// places taken, on an unlocked level. A test changes just the fields it is about.
struct Room {
  std::string creator = "p9";
  std::string node = search_testing::kPlainNode;
  std::string level = ContentLevels().plain;
  int32_t players = 1;
  int32_t most = 4;
  PrivateRoomType type = PrivateRoomType::Friendly;
  std::string name = "Bo";
};

// The room reference points into entry, so the writes below land in the returned note. The join
// test expects room7 again in the command it finds.
AllianceNotificationTO RoomNote(const Room& r) {
  AllianceNotificationTO entry;
  entry.notificationId = "n1";
  entry.notificationType = AllianceNotificationType::PrivateBattleRequest;
  auto& room = entry.privateBattleRequestAllianceNotificationTO.GetOrCreate();
  room.playerId = r.creator;
  room.playerName = r.name;
  room.worldMapNodeId = r.node;
  room.mapLevelId = r.level;
  room.playersInLobby = r.players;
  room.maxPlayers = r.most;
  room.isOpen = true;
  room.roomId = "room7";
  room.privateRoomType = r.type;
  return entry;
}

class FeedRoomTest : public ::testing::Test {
 protected:
  // The member s is constructed before this body runs, so the player and its profile already exist
  // and can be dereferenced.
  FeedRoomTest() {
    // A full deck: joining is not refused for the deck.
    auto& me = *s.scene.player.player;
    me.heroes.GetOrCreate();
    auto& profile = *me.profile;
    profile.decks.Add(profile.currentDeckIndex, trelk::game::model::HeroDeck());
  }
  // The element gets its context here, before any RefreshInfo call. The instantiated object lives
  // under the scene's dialogs; callers only borrow the reference.
  template <class T>
  T& Make(const char* path) {
    auto made = s.scene.context->templatePool->LoadTemplate(path);
    T* element = made->Instantiate(s.scene.dialogs).GetComponent<T>();
    element->InitDependencies(*s.scene.context);
    return *element;
  }
  // Makes a new element on each call, so the cases of a table do not inherit button state from one
  // another. To test a second refresh of the same entry, call RefreshInfo on the returned
  // reference.
  PrivateRoomNotificationElement& ShowRoom(const Room& r) {
    auto& element = Make<PrivateRoomNotificationElement>(social::kPrivateRoomElementPath);
    element.RefreshInfo(RoomNote(r));
    s.scene.Step();
    return element;
  }
  std::string Tr(const char* key) { return s.scene.context->localisationRepository->GetTranslation(key); }

  SearchScene s;
};

TEST_F(FeedRoomTest, TheJoinButtonAndTheLock) {
  struct Case {
    const char* name;
    Room room;
    bool shown, interactable;
  };
  Room own;
  own.creator = search_testing::kMe;
  Room full;
  full.players = 4;
  Room locked;
  locked.level = search_testing::kLockedLevel;
  // The full room has 4 players of at most 4. The locked level needs a token the player is not
  // given, and it is the one case where the button is hidden instead of just disabled.
  const std::vector<Case> cases = {
      {"joinable", Room(), true, true},
      {"own room", own, true, false},
      {"full room", full, true, false},
      {"level locked", locked, false, false},
  };
  for (const Case& c : cases) {
    PrivateRoomNotificationElement& element = ShowRoom(c.room);
    EXPECT_EQ(element.btnJoinRoom->Object().ActiveInHierarchy(), c.shown) << c.name;
    EXPECT_EQ(element.btnJoinRoom->Interactable(), c.interactable) << c.name;
    EXPECT_EQ(element.lockSymbol->Object().ActiveInHierarchy(), !c.shown) << c.name;
  }
}

TEST_F(FeedRoomTest, TheModeTextNamesTheNodeOrTheBossLevelWithItsDifficulty) {
  const std::string boss = ContentLevels().boss;
  // Without a boss map in the content, the boss cases below would prove nothing.
  ASSERT_FALSE(boss.empty());
  const std::string bossName = s.scene.context->localisationRepository->GetMapLevelName(boss);
  struct Case {
    const char* name;
    std::string node, level, text;
  };
  // The difficulty depends on which of the node's lists holds the level. node_boss has the boss in
  // hellMapLevels, which gives Difficulty2; node_plain lists just the plain and locked levels, so
  // the same boss falls back to Difficulty0. An unknown node or level gives an empty text.
  const std::vector<Case> cases = {
      {"plain level: the node", search_testing::kPlainNode, ContentLevels().plain, Tr("Meadow_NodeName")},
      {"boss on hell", search_testing::kBossNode, boss, bossName + " (" + Tr("Difficulty2") + ")"},
      {"boss in no list", search_testing::kPlainNode, boss, bossName + " (" + Tr("Difficulty0") + ")"},
      {"unknown node", "nowhere", ContentLevels().plain, ""},
      {"unknown level", search_testing::kPlainNode, "no_such_level", ""},
  };
  for (const Case& c : cases) {
    Room room;
    room.node = c.node;
    room.level = c.level;
    EXPECT_EQ(ShowRoom(room).battleModeText->Text(), c.text) << c.name;
  }
}

TEST_F(FeedRoomTest, TheCreatorShowsAsTypedAndRankedRoomsCarryTheEmblem) {
  Room room;
  room.name = "<b>NOT</b> amused";
  room.type = PrivateRoomType::Ranked;
  PrivateRoomNotificationElement& element = ShowRoom(room);
  EXPECT_EQ(element.roomCreatorText->CurrentLabel()->PlainText(), "<b>NOT</b> amused's room");
  EXPECT_TRUE(element.rankedIndicator->Enabled());
  // Refreshing the same element with a friendly room shows that the emblem is switched off again,
  // not left over from the ranked one.
  element.RefreshInfo(RoomNote(Room()));
  EXPECT_FALSE(element.rankedIndicator->Enabled());
}

TEST_F(FeedRoomTest, JoiningGoesThroughTheRoomService) {
  PrivateRoomNotificationElement& element = ShowRoom(Room());
  s.Click(element.btnJoinRoom->Object());
  const auto sent = s.Sent<JoinPrivateRoomCommand>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->request.roomId, std::optional<std::string>("room7"));
  // No reply has been given yet, so the button is off while the join is pending.
  EXPECT_FALSE(element.btnJoinRoom->Interactable());
}

TEST_F(FeedRoomTest, ARoomOfAHigherLeagueSaysWhyAndStaysDisabled) {
  Room room;
  room.node = search_testing::kLeagueNode;
  PrivateRoomNotificationElement& element = ShowRoom(room);
  // The league does not affect the button when the entry is first drawn. The refusal comes on the
  // click, before any command is sent.
  ASSERT_TRUE(element.btnJoinRoom->Interactable());
  s.Click(element.btnJoinRoom->Object());
  s.scene.Step(30);
  EXPECT_TRUE(s.Sent<JoinPrivateRoomCommand>().empty());
  PopUpDialog* frame = s.scene.root->GetTopLevelFrame();
  ASSERT_NE(frame, nullptr);
  // The cast yields null for another kind of popup, so the assert below also checks the kind.
  auto* popup = dynamic_cast<ConfirmationPopup*>(frame->GetCurrentPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetTitle(), Tr("JoinLobby_FailureTitle"));
  const std::string league =
      s.scene.context->localisationRepository->GetLeagueName(ContentLevels().league);
  EXPECT_EQ(popup->messageText.Get()->PlainText(), "This room needs the " + league + " league.");
  // Seen again, the entry stays disabled.
  element.RefreshInfo(RoomNote(room));
  // The first refresh with this same note left the button enabled, so the refusal has to be
  // remembered across refreshes.
  EXPECT_FALSE(element.btnJoinRoom->Interactable());
  EXPECT_TRUE(element.btnJoinRoom->Object().ActiveInHierarchy());
}

AllianceNotificationTO ReplayNote(const std::string& replayId) {
  AllianceNotificationTO entry;
  entry.notificationId = "r1";
  entry.notificationType = AllianceNotificationType::AllianceReplay;
  BattleReplayInfo& info = entry.allianceReplayNotificationTO.GetOrCreate().replayInfo.GetOrCreate();
  info.replayId = replayId;
  info.playerId = "p9";
  info.worldMapNodeId = search_testing::kPlainNode;
  info.mapLevelTemplateId = ContentLevels().plain;
  // The calls below put the team 2 player between two of team 1, so sides filled by list position
  // instead of teamId would fail the test of the sides.
  const auto player = [&info](const std::string& name, int32_t team) {
    trelk::model::BattlePlayerInitTO p;
    p.playerName = name;
    p.teamId = team;
    info.players.push_back(p);
  };
  player("<b>NOT</b> amused", 1);
  player("Bo", 2);
  player("Cy", 1);
  return entry;
}

class FeedReplayTest : public FeedRoomTest {
 protected:
  // Unlike ShowRoom, this reuses one element, so a second call tests a refresh.
  ReplayNotificationElement& Show(const std::string& replayId) {
    if (element == nullptr) element = &Make<ReplayNotificationElement>(social::kReplayElementPath);
    element->RefreshInfo(ReplayNote(replayId));
    s.scene.Step();
    return *element;
  }
  ReplayNotificationElement* element = nullptr;
};

TEST_F(FeedReplayTest, TheSameReplayKeepsItsRowAndAnotherReplacesIt) {
  ReplayScrollItem* first = Show("rep1").scrollItem;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Show("rep1").scrollItem, first);
  ReplayScrollItem* second = Show("rep2").scrollItem;
  EXPECT_NE(second, first);
  EXPECT_EQ(element->displayedReplayId, "rep2");
  s.scene.Step();
  // Rows for rep1 and rep2 have both been shown by now; a single child means the old one was
  // removed, not stacked.
  EXPECT_EQ(element->Object().ChildCount(), 1u);
}

TEST_F(FeedReplayTest, TheSidesShowTheirPlayersAsTyped) {
  ReplayScrollItem& row = *Show("rep1").scrollItem;
  const auto name = [](ReplayPlayerData* entry) { return entry->playerDisplay->nameText->CurrentLabel()->PlainText(); };
  // A side may hold more entries than players, so only the minimum is checked, which also keeps
  // the indexing below in range.
  ASSERT_GE(row.leftElements().size(), 2u);
  ASSERT_GE(row.rightElements().size(), 1u);
  EXPECT_EQ(name(row.leftElements()[0]), "<b>NOT</b> amused");
  EXPECT_EQ(name(row.leftElements()[1]), "Cy");
  EXPECT_EQ(name(row.rightElements()[0]), "Bo");
  EXPECT_TRUE(row.vsObj->ActiveInHierarchy());
}

TEST_F(FeedReplayTest, WatchingFetchesTheReplayAndAFailureLetsThePlayerTryAgain) {
  ReplayScrollItem& row = *Show("rep1").scrollItem;
  s.Click(row.watchButton->Object());
  const auto sent = s.Sent<GetReplayCommand>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->RpcType(), 23);
  EXPECT_EQ(sent[0]->request.replayId, std::optional<std::string>("rep1"));
  EXPECT_FALSE(row.watchButton->Interactable());
  // No recording in the reply.
  ASSERT_TRUE(s.rpc.AnswerWith(tproto::RespGetReplay{}));
  s.scene.Step();
  auto& dialogs = s.scene.Services().nativeDialogs;
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown.back().message, Tr("Error_ReplayPopup"));
  // The error alone does not enable the button; it comes back once the dialog is answered.
  EXPECT_FALSE(row.watchButton->Interactable());
  dialogs.Press(0);
  EXPECT_TRUE(row.watchButton->Interactable());
}

}  // namespace
