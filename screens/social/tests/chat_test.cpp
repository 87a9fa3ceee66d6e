// The chat view of the global chat and of a private room: choosing the room
// sets what the headers pull, the cached lines show oldest first, a sent
// line shows at once and takes the backend's time, and leaving stops the
// pulling (and forgets a room's lines).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/backend/repositories.h"
#include "platform/ui/widgets.h"
#include "proto/chat_messages.h"
#include "resources/templates/social_templates.h"
#include "screens/home/text_direction.h"
#include "screens/lobby/matchmaking_room_dialog.h"
#include "screens/social/chat_elements.h"
#include "screens/social/chat_ui.h"
#include "screens/social/tests/feed_fixture.h"
#include "shell/global_context.h"
#include "ui/dialogs/ui_events.h"

namespace {

using feed_testing::kBo;
using feed_testing::kBoName;
using feed_testing::kMe;
using feed_testing::Line;
namespace ui = platform::ui;

// A shown chat line is keyed by its sender id and time run together, so lines from one sender get
// different offsets from this base to stay apart.
constexpr int64_t kNow = 1'767'000'000'000;
constexpr const char* kRoom = "room-7";

// One chat view that is already refreshing. The constructor hands over the dependencies first,
// then the room through Init, then starts the refresh, and steps once so that start-up work is
// done before the first expectation.
struct Chat : feed_testing::FeedScene {
  explicit Chat(const std::string& roomId = ChatUI::kGlobalRoom) {
    chat = &trelk::templates::social::BuildChatUI(*scene.dialogs, {620, 480});
    chat->InitDependencies(*scene.context);
    chat->Init("Global chat", roomId);
    chat->StartRefreshUI();
    scene.Step();
  }
  PullingRepository& Pulling() { return *scene.context->pullingRepository; }
  // `global` alone picks the cache; a room's line therefore needs both `false` here and the room
  // id given to Line.
  void AddLines(const std::vector<trelk::game::model::ChatMessageTO>& lines, bool global = true) {
    if (global) {
      scene.player.AddNewGlobalMessages(lines);
    } else {
      scene.player.AddNewBattleMessages(lines);
    }
  }
  // Reads the rows in child order, so a comparison checks the display order as well as the texts.
  // The object's name comes first and tells the template: MyChatElement for the local player's
  // lines, ChatElement for others'.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    platform::engine::GameObject* root = chat->chatMsgsRoot.Get();
    for (size_t i = 0; i < root->ChildCount(); ++i) {
      platform::engine::GameObject* row = root->Child(i);
      // A destroyed row can still be listed under its parent, and counting it would make a removed
      // line look shown.
      if (row->IsDestroyed()) continue;
      auto* line = row->GetComponent<ChatElement>();
      rows.push_back(row->Name() + " " + line->senderNameText.Get()->CurrentLabel()->PlainText() + ": " +
                     line->contentText.Get()->CurrentLabel()->PlainText());
    }
    return rows;
  }
  ui::InputField& Input() { return *chat->chatInputField.Get(); }
  ui::Button& Send() { return *chat->sendBtn.Get(); }
  // Types and clicks through the driver, so the state of the field and the button decides whether
  // anything is sent. The step lets the view react before the test looks.
  void SendText(const std::string& text) {
    Driver().TypeInto(Input().Object(), text);
    Driver().Click(Send().Object());
    scene.Step();
  }

  ChatUI* chat = nullptr;
};

TEST(ChatView, TheGlobalChatPullsGlobalLinesAndShowsThemOldestFirst) {
  Chat c;
  EXPECT_TRUE(c.Pulling().pullingFlags.pullGlobalChat);
  EXPECT_FALSE(c.Pulling().pullingFlags.battleChatRoomId);
  // Added in the order +2000, +3000, +1000, while the expected rows run +1000, +2000, +3000: the
  // view has to sort by time.
  c.AddLines({Line(kBo, kNow + 2000, "<b>NOT</b> amused"), Line(kMe, kNow + 3000, "me too"),
              Line("zz", kNow + 1000, "first")});
  c.AddLines({Line(kBo, kNow, "a room's line", kRoom)}, false);
  // 2.1 seconds make 126 frames (2.1 * 60 + 0.5, cut to a whole number), enough for a refresh pass
  // to pick up the cached lines.
  c.Seconds(2.1);
  // The sender "zz" has no cached player card, so its name shows as "?". Bo's name and text are
  // the same marked-up string, and both must come out with their tags as typed.
  EXPECT_EQ(c.Rows(), (std::vector<std::string>{"ChatElement ?: first",
                                                "ChatElement <b>NOT</b> amused: <b>NOT</b> amused",
                                                "MyChatElement Ada: me too"}));
  auto* line = c.chat->ShownLines().at(std::string(kBo) + std::to_string(kNow + 2000)).Get();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->dateText.Get()->PlainText(), FormatChatTime(kNow + 2000, platform::ui::Screen()));
}

TEST(ChatView, ARoomsChatPullsOnlyThatRoomAndShowsItsLines) {
  Chat c(kRoom);
  EXPECT_FALSE(c.Pulling().pullingFlags.pullGlobalChat);
  EXPECT_EQ(c.Pulling().pullingFlags.battleChatRoomId, kRoom);
  c.AddLines({Line(kBo, kNow, "global line")});
  c.AddLines({Line(kBo, kNow + 1000, "ready?", kRoom), Line(kMe, kNow + 2000, "go", kRoom)}, false);
  c.Seconds(2.1);
  EXPECT_EQ(c.Rows(),
            (std::vector<std::string>{"ChatElement <b>NOT</b> amused: ready?", "MyChatElement Ada: go"}));
}

TEST(ChatView, LeavingStopsAllChatPullingAndForgetsOnlyARoomsLines) {
  for (const bool global : {true, false}) {
    SCOPED_TRACE(global ? "global" : "room");
    Chat c(global ? ChatUI::kGlobalRoom : kRoom);
    c.AddLines({Line(kBo, kNow, "hi", global ? "" : kRoom)}, global);
    c.Seconds(2.1);
    // Deactivating the object is the whole of leaving here: the refresh, the room and both pulling
    // flags must be cleared by it, with no separate close call.
    c.chat->Object().SetActive(false);
    EXPECT_FALSE(c.chat->Refreshing());
    EXPECT_FALSE(c.chat->ChatRoomId());
    EXPECT_FALSE(c.Pulling().pullingFlags.pullGlobalChat);
    EXPECT_FALSE(c.Pulling().pullingFlags.battleChatRoomId);
    // Global lines stay cached, so empty() is false and so is !global; a room's lines are dropped,
    // so both are true.
    EXPECT_EQ(c.scene.player.GetChatRoomMessages(global ? ChatUI::kGlobalRoom : kRoom).empty(), !global);
  }
}

TEST(ChatView, ASentLineShowsAtOnceAndTakesTheBackendsTimeSoItsCopyLandsOnIt) {
  for (const bool global : {true, false}) {
    SCOPED_TRACE(global ? "global" : "room");
    Chat c(global ? ChatUI::kGlobalRoom : kRoom);
    c.SendText("hello <b>all</b>");
    ASSERT_EQ(c.rpc.commands.size(), 1u);
    if (global) {
      EXPECT_EQ(c.Sent<trelk::game::proto::ReqSendGlobalChatMessage>(0).message, "hello <b>all</b>");
    } else {
      const auto sent = c.Sent<trelk::game::proto::ReqSendBattleChatMessage>(0);
      EXPECT_EQ(sent.message, "hello <b>all</b>");
      EXPECT_EQ(sent.roomId, kRoom);
    }
    // No reply has come yet, so this row is the view's own echo. The field and the button stay
    // locked until the reply.
    EXPECT_EQ(c.Rows(), (std::vector<std::string>{"MyChatElement Ada: hello <b>all</b>"}));
    EXPECT_EQ(c.Input().Text(), "");
    EXPECT_FALSE(c.Input().Interactable());
    EXPECT_FALSE(c.Send().Interactable());

    const int64_t backendTime = kNow + 5000;
    // This one reply type answers the room's command as well as the global one.
    trelk::game::proto::RespSendGlobalChatMessage reply;
    reply.timeOfSending = backendTime;
    ASSERT_TRUE(c.rpc.AnswerWith(reply));
    c.scene.Step();
    // The reply moves the row from its local time to the backend's, which gives the key
    // "me1767000005000".
    const std::string key = std::string(kMe) + std::to_string(backendTime);
    EXPECT_TRUE(c.chat->ShownLines().contains(key));
    EXPECT_TRUE(c.Input().Interactable());
    EXPECT_TRUE(c.Send().Interactable());

    // The backend's copy has the same sender and time, and therefore the same key, so it meets the
    // existing row instead of adding a second.
    c.AddLines({Line(kMe, backendTime, "hello <b>all</b>", global ? "" : kRoom)}, global);
    c.Seconds(4.1);
    EXPECT_EQ(c.Rows(), (std::vector<std::string>{"MyChatElement Ada: hello <b>all</b>"}));
    ASSERT_EQ(c.chat->ShownLines().size(), 1u);
    EXPECT_EQ(c.chat->ShownLines().begin()->first, key);
  }
}

TEST(ChatView, BlankTextsAreNotSentAndLongOnesAreCut) {
  Chat c;
  c.SendText("   ");
  EXPECT_TRUE(c.rpc.commands.empty());
  EXPECT_TRUE(c.Send().Interactable()) << "the button stays pressable";
  // Starts the next text from an empty field; leftover spaces would take up some of the 20
  // characters and change the expected cut.
  c.Input().SetText("");
  c.SendText("abcdefghijklmnopqrstuvwxyz");
  ASSERT_EQ(c.rpc.commands.size(), 1u);
  EXPECT_EQ(c.Sent<trelk::game::proto::ReqSendGlobalChatMessage>(0).message, "abcdefghijklmnopqrst");
}

TEST(ChatView, APassWithoutNewLinesLeavesTheScrollPositionAlone) {
  Chat c;
  std::vector<trelk::game::model::ChatMessageTO> lines;
  for (int i = 0; i < 15; ++i) lines.push_back(Line(kBo, kNow + i * 1000, "line " + std::to_string(i)));
  c.AddLines(lines);
  c.Seconds(2.1);
  ui::ScrollRect& scroll = *c.chat->chatScrollRect.Get();
  EXPECT_LT(scroll.VerticalNormalizedPosition(), 0.01f) << "new lines bring the newest into sight";
  // 0 is the newest end, so 0.8 is far up among the older lines.
  scroll.SetVerticalNormalizedPosition(0.8f);
  c.Seconds(4.1);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.8f, 0.01f);
  // Later than the last of the 15 lines (+14000), so it belongs at the newest end, and its arrival
  // scrolls there even from 0.8.
  c.AddLines({Line(kBo, kNow + 99000, "new")});
  c.Seconds(2.1);
  EXPECT_LT(scroll.VerticalNormalizedPosition(), 0.01f);
}

TEST(ChatView, AReplyAfterTheViewClosedChangesNothing) {
  Chat c;
  c.SendText("bye");
  ASSERT_EQ(c.rpc.commands.size(), 1u);
  c.chat->Object().Destroy();
  c.scene.Step();
  trelk::game::proto::RespSendGlobalChatMessage reply;
  reply.timeOfSending = kNow;
  // The command outlives the view: the reply still finds it waiting, and handling it must not
  // touch the destroyed view.
  EXPECT_TRUE(c.rpc.AnswerWith(reply));
  c.Seconds(2.1);
}

// The private room's chat follows the room from its id and leaves it as
// the dialog closes.
TEST(ChatView, ThePrivateRoomShowsTheRoomsLinesWhileItIsOpen) {
  feed_testing::FeedScene f;
  auto* dialog = f.scene.root->ShowDialog<MatchmakingRoomDialog>(MatchmakingRoomDialog::kTemplatePath);
  ASSERT_NE(dialog, nullptr);
  dialog->InitDependencies(*f.scene.context);
  ChatUI* chat = dialog->chatUI.Get();
  ASSERT_NE(chat, nullptr);
  EXPECT_FALSE(chat->ChatRoomId());
  dialog->Flow()->InitRoom("K7Q2X", kMe);
  f.scene.Step();
  EXPECT_EQ(chat->ChatRoomId(), "K7Q2X");
  PullingRepository& pulling = *f.scene.context->pullingRepository;
  EXPECT_EQ(pulling.pullingFlags.battleChatRoomId, "K7Q2X");
  f.scene.player.AddNewBattleMessages({Line(kBo, kNow, "ready?", "K7Q2X")});
  f.Seconds(2.1);
  ASSERT_EQ(chat->ShownLines().size(), 1u);
  EXPECT_EQ(chat->ShownLines().begin()->second.Get()->contentText.Get()->CurrentLabel()->PlainText(), "ready?");

  f.scene.root->CloseAll();
  f.scene.Step(30);
  EXPECT_EQ(f.scene.root->FindDialog(MatchmakingRoomDialog::kDialogId), nullptr);
  EXPECT_FALSE(pulling.pullingFlags.battleChatRoomId);
  EXPECT_TRUE(f.scene.player.GetChatRoomMessages("K7Q2X").empty());
}

TEST(ChatView, TypedArabicReadsJoinedRightToLeftOverTheClearedField) {
  const std::string arabic = "\u0645\u0631\u062d\u0628\u0627";  // "hello"
  // "hi 12" is the control: the conversion must leave it unchanged, while the Arabic must come out
  // different.
  for (const std::string& typed : {std::string("hi 12"), arabic}) {
    SCOPED_TRACE(typed);
    Chat c;
    auto* fixer = c.Input().Object().GetComponent<TextInputDirectionFixer>();
    ASSERT_NE(fixer, nullptr);
    ui::Label* shown = fixer->displayText.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(c.Input().TextComponent()->GetColor().a, 0) << "the typed letters are read through the fixer's label";
    c.Driver().TypeInto(c.Input().Object(), typed);
    c.scene.Step();
    EXPECT_EQ(shown->PlainText(), fixer->Convert(typed, true));
    // Compares two answers: true with true for "hi 12", false with false for the Arabic.
    EXPECT_EQ(shown->PlainText() == typed, typed != arabic) << "only Arabic letters change";
    c.Driver().Click(c.Send().Object());
    c.scene.Step();
    EXPECT_EQ(shown->PlainText(), "") << "a sent line leaves the field and its shown text empty";
  }
}

}  // namespace
