// The alliance feed on screen: what the cache holds shows in time order with
// each kind's template, escaped; the refresh follows only near the newest
// end; a sent line shows at once, once, and moves to the backend's entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/mock/mock_game_rpc_service.h"
#include "net/backend/game_commands.h"
#include "net/social/alliance_feed.h"
#include "platform/ui/widgets.h"
#include "proto/chat_messages.h"
#include "resources/templates/social_templates.h"
#include "screens/social/alliance_messages_ui.h"
#include "screens/home/text_direction.h"
#include "screens/social/chat_elements.h"
#include "screens/social/tests/feed_fixture.h"
#include "shell/global_context.h"
#include "ui/dialogs/ui_events.h"

namespace {

using feed_testing::kBo;
using feed_testing::kBoName;
using feed_testing::kMe;
using trelk::game::model::AllianceNotificationTO;
namespace ui = platform::ui;
using Make = MockNotificationCreator;

constexpr int64_t kNow = 1'767'000'000'000;

// The alliance feed's screen over the fixture, initialised and stepped once. No call starts the
// refresh here: the screen runs it by itself while it is shown.
struct Feed : feed_testing::FeedScene {
  Feed() {
    screen = &trelk::templates::social::BuildAllianceMessages(*scene.dialogs, {760, 560});
    screen->InitDependencies(*scene.context);
    screen->Init();
    scene.Step();
  }
  void Add(AllianceNotificationTO entry) { AddAllianceNotification(scene.player, std::move(entry)); }
  // Each shown element in display order: its template's name and its texts.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    platform::engine::GameObject* root = screen->chatMsgsRoot.Get();
    for (size_t i = 0; i < root->ChildCount(); ++i) {
      platform::engine::GameObject* row = root->Child(i);
      if (row->IsDestroyed()) continue;
      std::string text = row->Name();
      if (auto* line = row->GetComponent<ChatElement>()) {
        text += " " + line->senderNameText.Get()->CurrentLabel()->PlainText() + ": " +
                line->contentText.Get()->CurrentLabel()->PlainText();
      } else if (auto* note = row->GetComponent<JoinLeaveElement>()) {
        // The label called playerName holds the whole sentence, such as "Cy joined the alliance".
        // An element of neither kind, such as a room or replay row, is listed by its object name
        // alone.
        text += " " + note->playerName.Get()->PlainText();
      }
      rows.push_back(text);
    }
    return rows;
  }
  ui::InputField& Input() { return *screen->chatInputField.Get(); }
  ui::Button& Send() { return *screen->sendBtn.Get(); }
  void Type(const std::string& text) { Driver().TypeInto(Input().Object(), text); }
  void PressSend() {
    Driver().Click(Send().Object());
    scene.Step();
  }

  AllianceMessagesUI* screen = nullptr;
};

TEST(AllianceFeed, ShowsTheCachedFeedOldestFirstWithEachKindsTemplateAndOthersTextsAsTyped) {
  Feed f;
  // The entries go in as 5, 2, 1, 3, 4 and share one time, so the expected order 1 to 5 comes from
  // the number after each id and not from the order of adding.
  f.Add(Make::CreateLeaveAllianceNotification(kNow, "n5", 5, "zz"));
  f.Add(Make::CreateAllianceMessageNotification(kNow, "n2", 2, kMe, "mine <i>too</i>"));
  f.Add(Make::CreateAllianceMessageNotification(kNow, "n1", 1, kBo, kBoName));
  f.Add(Make::CreateJoinAllianceNotification(kNow, "n3", 3, "cy"));
  f.Add(Make::CreateAllianceMessageNotification(kNow, "n4", 4, "zz", "who am I"));
  // Not a kind the feed shows.
  AllianceNotificationTO beat;
  beat.notificationId = "n0";
  beat.timeSent = kNow;
  f.Add(beat);
  f.Seconds(2.1);

  // Five rows from six entries. "zz" has no cached card, so both its message and its leaving show
  // "?".
  EXPECT_EQ(f.Rows(), (std::vector<std::string>{
                          "ChatElement <b>NOT</b> amused: <b>NOT</b> amused",
                          "MyChatElement Ada: mine <i>too</i>",
                          "JoinLeaveElement Cy joined the alliance",
                          "ChatElement ?: who am I",
                          "JoinLeaveElement ? left the alliance",
                      }));
  const auto& shown = f.screen->ShownMessages();
  ASSERT_TRUE(shown.contains("n3") && shown.contains("n5"));
  // The map holds the elements by a base type; the cast gives access to the colours and also
  // proves that a join or leave element was made.
  auto* join = dynamic_cast<JoinLeaveElement*>(shown.at("n3").Get());
  auto* leave = dynamic_cast<JoinLeaveElement*>(shown.at("n5").Get());
  ASSERT_TRUE(join != nullptr && leave != nullptr);
  EXPECT_EQ(join->background.Get()->GetColor(), join->joinBgColor);
  EXPECT_EQ(leave->background.Get()->GetColor(), leave->leaveBgColor);
  EXPECT_EQ(shown.at("n1").Get()->elementId(), "n1");
  EXPECT_EQ(f.screen->titleText.Get()->PlainText(), "Alliance chat");
}

TEST(AllianceFeed, NewEntriesWaitWhileScrolledAwayFromTheNewestEnd) {
  Feed f;
  for (int i = 0; i < 20; ++i) {
    f.Add(Make::CreateAllianceMessageNotification(kNow, "n" + std::to_string(i), i, kBo, "line " + std::to_string(i)));
  }
  f.Seconds(2.1);
  ASSERT_EQ(f.Rows().size(), 20u);
  ui::ScrollRect& scroll = *f.screen->chatScrollRect.Get();
  f.scene.Step();
  // 0 is the newest end. Below 0.3 the feed counts as near it and takes in new entries; from 0.3
  // up it waits.
  EXPECT_LT(scroll.VerticalNormalizedPosition(), 0.3f) << "a growing feed stays at its newest end";

  // Up towards the oldest lines.
  const ui::Vector2 centre = f.Driver().CenterOf(scroll.Object());
  // The content follows the pointer, so dragging down by 250 brings older lines in from above. Two
  // drags, with a second after each, take the position to 0.3 or beyond.
  f.Driver().Drag(centre, {centre.x, centre.y - 250});
  f.Seconds(1);
  f.Driver().Drag(centre, {centre.x, centre.y - 250});
  f.Seconds(1);
  // Checks the set-up: below 0.3 the late entry would be let in, and the count of 20 rows would
  // fail for the wrong reason.
  ASSERT_GE(scroll.VerticalNormalizedPosition(), 0.3f);
  f.Add(Make::CreateAllianceMessageNotification(kNow, "late", 30, kBo, "late line"));
  // 4.5 seconds leave room for more than one pass, so the missing row is due to the scroll
  // position and not to a pass that has yet to run.
  f.Seconds(4.5);
  EXPECT_EQ(f.Rows().size(), 20u) << "the feed stands still while the player reads older lines";

  // Back down to the newest.
  for (int i = 0; i < 4 && scroll.VerticalNormalizedPosition() >= 0.3f; ++i) {
    f.Driver().Drag(centre, {centre.x, centre.y + 400});
    f.Seconds(1);
  }
  ASSERT_LT(scroll.VerticalNormalizedPosition(), 0.3f);
  f.Seconds(2.1);
  ASSERT_EQ(f.Rows().size(), 21u);
  EXPECT_EQ(f.Rows().back(), "ChatElement <b>NOT</b> amused: late line");
}

// Whether the backend's copy reaches the feed before or after the reply,
// the sent line is one element, filed under the backend's entry.
TEST(AllianceFeed, ASentLineShowsAtOnceAndOnceUnderTheEntryTheReplyNames) {
  for (const bool copyFirst : {false, true}) {
    SCOPED_TRACE(copyFirst ? "the feed's copy first" : "the reply first");
    Feed f;
    // An entry by someone else, so that the sent line can be picked out below as the one key that
    // is not "n1".
    f.Add(Make::CreateAllianceMessageNotification(kNow, "n1", 1, kBo, "hi all"));
    f.Seconds(2.1);
    f.Type("hello <b>you</b>");
    ASSERT_TRUE(f.Send().IsInteractable());
    f.PressSend();

    ASSERT_EQ(f.rpc.commands.size(), 1u);
    EXPECT_EQ(f.Sent<trelk::game::proto::ReqSendAllianceMessage>(0).message, "hello <b>you</b>");
    EXPECT_EQ(f.Rows().back(), "MyChatElement Ada: hello <b>you</b>");
    EXPECT_EQ(f.Input().Text(), "");
    EXPECT_FALSE(f.Input().Interactable());
    EXPECT_FALSE(f.Send().IsInteractable());
    std::string localKey;
    for (const auto& [key, element] : f.screen->ShownMessages()) {
      if (key != "n1") localKey = key;
    }
    // rfind from position 0 matches only at the very beginning, so this is a starts-with test.
    // Until the reply names an entry, the line is filed under this local key.
    ASSERT_EQ(localKey.rfind(kMe, 0), 0u) << "keyed by the line's sender and time";

    const int64_t backendTime = kNow + 9000;
    AllianceNotificationTO copy = Make::CreateAllianceMessageNotification(kNow, "idLocal0", 9, kMe, "hello <b>you</b>");
    copy.messageAllianceNotificationTO->message->timeOfSending = backendTime;
    // With the copy first, the cache holds "idLocal0" before anything ties it to the local line,
    // and the reply has to join the two. With the reply first, the line is already filed under
    // "idLocal0" when the copy comes. Either way one row must remain.
    if (copyFirst) {
      f.Add(copy);
      f.Seconds(2.1);
    }
    trelk::game::proto::RespSendAllianceMessage reply;
    reply.timeOfSending = backendTime;
    reply.notificationId = "idLocal0";
    ASSERT_TRUE(f.rpc.AnswerWith(reply));
    f.scene.Step();
    if (!copyFirst) f.Add(copy);
    f.Seconds(4.1);

    EXPECT_EQ(f.Rows(), (std::vector<std::string>{"ChatElement <b>NOT</b> amused: hi all",
                                                  "MyChatElement Ada: hello <b>you</b>"}));
    EXPECT_TRUE(f.screen->ShownMessages().contains("idLocal0"));
    EXPECT_FALSE(f.screen->ShownMessages().contains(localKey));
    EXPECT_TRUE(f.Input().Interactable());
    EXPECT_FALSE(f.Send().IsInteractable()) << "the emptied input has nothing to send";
  }
}

TEST(AllianceFeed, BlankTextsCannotBeSentAndLongOnesAreCutToTheLimit) {
  Feed f;
  // Unlike in the chat view, the button itself is disabled while the text is blank, and clicking
  // it anyway sends nothing.
  f.Type(" \t  ");
  EXPECT_FALSE(f.Send().IsInteractable());
  f.PressSend();
  EXPECT_TRUE(f.rpc.commands.empty());

  f.Input().SetText("");
  f.Type("abcdefghijklmnopqrstuvwxyz");
  // The field itself stops at 20 characters, so the player sees the cut before sending: of 26
  // letters typed, "a" to "t" are kept.
  EXPECT_EQ(f.Input().Text(), "abcdefghijklmnopqrst");
  f.PressSend();
  ASSERT_EQ(f.rpc.commands.size(), 1u);
  EXPECT_EQ(f.Sent<trelk::game::proto::ReqSendAllianceMessage>(0).message, "abcdefghijklmnopqrst");
}

// The field's own text is clear (a label over it shows what is typed, for
// right-to-left scripts): that label draws the text and the caret, and
// Return sends as the button does.
TEST(AllianceFeed, WhatIsTypedShowsWithItsCaretAndReturnSendsIt) {
  Feed f;
  // The tab sets its screens up once they have started, as the page opens.
  f.scene.Step();
  // This is the second Init, after the one in the constructor. One press of Return must still send
  // one command, so setting up again may not double the handlers.
  f.screen->Init();
  auto* fixer = f.Input().Object().GetComponent<TextInputDirectionFixer>();
  ASSERT_NE(fixer, nullptr);
  ui::Label& shown = *fixer->displayText.Get();
  f.Type("hello");
  f.scene.Step();
  EXPECT_EQ(shown.Text(), "hello");
  EXPECT_GT(shown.GetColor().a, 0.0f);
  EXPECT_EQ(shown.Caret(), 5);
  f.Driver().Press(ui::Key::Left);
  f.scene.Step();
  EXPECT_EQ(shown.Caret(), 4) << "the caret follows the keys";

  f.Driver().Press(ui::Key::Return);
  f.scene.Step();
  ASSERT_EQ(f.rpc.commands.size(), 1u);
  EXPECT_EQ(f.Sent<trelk::game::proto::ReqSendAllianceMessage>(0).message, "hello");
  EXPECT_EQ(shown.Text(), "");
  EXPECT_EQ(shown.Caret(), -1) << "no caret once the field lets go";
}

TEST(AllianceFeed, AReplyAfterTheScreenClosedChangesNothingOnScreen) {
  Feed f;
  f.Type("bye");
  f.PressSend();
  ASSERT_EQ(f.rpc.commands.size(), 1u);
  // The reply comes when the screen is gone. The command still takes it, and the entry must reach
  // the cache although there is no element left to move.
  f.screen->Object().Destroy();
  f.scene.Step();
  trelk::game::proto::RespSendAllianceMessage reply;
  reply.timeOfSending = kNow;
  reply.notificationId = "idLocal0";
  ASSERT_TRUE(f.rpc.AnswerWith(reply));
  f.Seconds(2.1);
  // The feed still learns of the line for the next time it is shown.
  EXPECT_TRUE(f.scene.player.HasAllianceNotification("idLocal0"));
}

TEST(AllianceFeed, TheRefreshRunsOnlyWhileTheScreenIsShown) {
  Feed f;
  EXPECT_TRUE(f.screen->Refreshing());
  f.screen->Hide();
  EXPECT_FALSE(f.screen->Refreshing());
  // Added while the screen is hidden: the entry goes into the cache, but 246 frames bring no row
  // because no pass runs.
  f.Add(Make::CreateJoinAllianceNotification(kNow, "n1", 1, "cy"));
  f.Seconds(4.1);
  EXPECT_TRUE(f.Rows().empty());
  // Showing the screen makes a pass at once: a single step is enough here, not the two seconds
  // waited elsewhere.
  f.screen->Show();
  f.scene.Step();
  EXPECT_EQ(f.Rows(), (std::vector<std::string>{"JoinLeaveElement Cy joined the alliance"}));
  // Deactivating the object stops the refresh just as Hide does, and activating it starts the
  // refresh again without a new Init.
  f.screen->Object().SetActive(false);
  EXPECT_FALSE(f.screen->Refreshing());
  f.screen->Object().SetActive(true);
  EXPECT_TRUE(f.screen->Refreshing());
}

// The rows of open rooms and shared replays are the search family's; where
// they are not built yet, plain elements stand in at their paths.
TEST(AllianceFeed, RoomAndReplayRowsShowAndAClosedRoomLeavesAtTheNextPass) {
  Feed f;
  using trelk::templates::social::kPrivateRoomElementPath;
  using trelk::templates::social::kReplayElementPath;
  for (const char* path : {kPrivateRoomElementPath, kReplayElementPath}) {
    // A template that is already registered is kept, so the test uses the real row where there is
    // one.
    if (f.scene.templates.Has(path)) continue;
    f.scene.templates.Register(path, [](platform::engine::Engine& e, platform::engine::GameObject* parent)
                                         -> platform::engine::GameObject& {
      ui::RectTransform& rt = ui::CreateUiObject(e, "StandIn", parent);
      rt.SetSizeDelta({560, 80});
      rt.Object().AddComponent<AllianceNotificationElement>();
      return rt.Object();
    });
  }
  AllianceNotificationTO room = Make::CreatePrivateRoomNotification(kNow, "room1", 1, kBo);
  AllianceNotificationTO replay = Make::CreateAllianceReplayNotification(kNow, "replay1", std::nullopt, 2);
  replay.allianceReplayNotificationTO->replayInfo.emplace().replayId = "r1";
  f.Add(room);
  f.Add(replay);
  f.Seconds(2.1);
  ASSERT_EQ(f.Rows().size(), 2u);
  EXPECT_TRUE(f.screen->ShownMessages().contains("room1"));
  EXPECT_TRUE(f.screen->ShownMessages().contains("replay1"));

  // The change comes as another copy of the same entry: the same id, now closed and with a time
  // 500 later. The next pass removes the shown row, while the replay beside it stays.
  room.privateBattleRequestAllianceNotificationTO->isOpen = false;
  room.timeSent += 500;
  f.Add(room);
  f.Seconds(2.1);
  EXPECT_FALSE(f.screen->ShownMessages().contains("room1"));
  EXPECT_TRUE(f.screen->ShownMessages().contains("replay1"));
  EXPECT_EQ(f.Rows().size(), 1u);
}

// The feed the mock generates, and a line sent and answered as the mock
// answers (an "idLocal<n>" entry that the next poll brings back).
TEST(AllianceFeed, TheMocksFeedShowsItsLinesAndASentLineAppearsOnce) {
  Feed f;
  for (int32_t i = 0; i < 12; ++i) {
    const std::string id = "id" + std::to_string(i);
    // Odd numbers are messages and even ones leavings, six of each from 0 to 11. With the joining
    // numbered 100 that makes 13 rows, a leaving first and the joining last.
    f.Add(i % 2 == 1 ? Make::CreateAllianceMessageNotification(kNow, id, i, kBo, "Example content")
                     : Make::CreateLeaveAllianceNotification(kNow, id, i, "OldUser" + std::to_string(i)));
  }
  f.Add(Make::CreateJoinAllianceNotification(kNow, "id100", 100, "cy"));
  f.Seconds(2.1);
  std::vector<std::string> rows = f.Rows();
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows.front(), "JoinLeaveElement ? left the alliance");
  EXPECT_EQ(rows[1], "ChatElement <b>NOT</b> amused: Example content");
  EXPECT_EQ(rows.back(), "JoinLeaveElement Cy joined the alliance");

  f.Type("Example reply");
  f.PressSend();
  // The cast checks that the waiting command is the feed's send; its text then goes into the entry
  // that stands for the backend's copy.
  auto* send = dynamic_cast<SendAllianceMessageCommand*>(f.rpc.Waiting());
  ASSERT_NE(send, nullptr);
  // Numbered 200, above the joining's 100, so it must become the last row.
  AllianceNotificationTO entry = Make::CreateAllianceMessageNotification(kNow, "idLocal0", 200, kMe, send->GetMessage());
  trelk::game::proto::RespSendAllianceMessage reply;
  reply.timeOfSending = entry.timeSent;
  reply.notificationId = entry.notificationId;
  ASSERT_TRUE(f.rpc.AnswerWith(reply));
  f.Add(entry);
  f.Seconds(4.1);
  rows = f.Rows();
  // The 13 rows and the sent line: the entry added after the reply meets the row already filed
  // under "idLocal0".
  ASSERT_EQ(rows.size(), 14u);
  EXPECT_EQ(rows.back(), "MyChatElement Ada: Example reply");
}

}  // namespace
