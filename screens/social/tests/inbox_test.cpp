// The inbox on the home screen: the opener's count, the list with select-all,
// mark-read and delete (each an audit for the backend), the single view with
// previous and next, the expiry text, and the mock backend forgetting what
// was deleted.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/mock/testing/mock_fixture.h"
#include "net/backend/game_commands.h"
#include "net/social/testing/social_fixture.h"
#include "player/audits.h"
#include "resources/templates/social_templates.h"
#include "screens/home/main_dialog.h"
#include "screens/home/testing/home_scene.h"
#include "screens/social/chat_ui.h"
#include "screens/social/inbox.h"
#include "ui/widgets/toggle_button.h"
#include "shell/global_context.h"

namespace {

using trelk::game::model::NotificationTO;
namespace ui = platform::ui;

constexpr int64_t kMinute = 60000;

// The inbox family registers the real friends page.
home_testing::HomeSceneOptions NoFriendsStandIn() {
  // The translations give the two section titles known texts, which the chat test compares as
  // "Messages" and "Chat".
  home_testing::HomeSceneOptions options;
  options.testFriendsPage = false;
  options.translations = {{"MessagesTitle_MessagesPopup", "Messages"}, {"ChatTitle_MessagesPopup", "Chat"}};
  return options;
}

TEST(MessageExpiry, ShowsDaysHoursAndMinutesWithoutLeadingZeros) {
  // The time between sending and expiry may be zero or negative; both must show as "0:0" and not
  // as a minus sign.
  struct Case {
    int64_t spanMs;
    const char* shown;
  };
  // 1560 minutes are one day and two hours, shown as "1d 2:0", because neither hours nor minutes
  // are padded. The day part is left out below 24 hours. Parts of a minute are dropped, so 59
  // minutes and 59999 ms still read "0:59".
  const Case cases[] = {
      {(24 * 60 + 2 * 60) * kMinute, "1d 2:0"},
      {(2 * 60 + 5) * kMinute, "2:5"},
      {(3 * 24 * 60 + 7) * kMinute, "3d 0:7"},
      {(10 * 60 + 45) * kMinute, "10:45"},
      {59 * kMinute + 59999, "0:59"},
      {0, "0:0"},
      {-5 * kMinute, "0:0"},
  };
  const int64_t sent = 1'798'000'000'000;
  // Both arguments move with the same start, so the text can depend only on the difference between
  // them.
  for (const Case& c : cases) EXPECT_EQ(FormatMessageExpiry(sent, sent + c.spanMs), c.shown) << c.spanMs;
}

// The sending time in the device's own date and time patterns.
TEST(MessageDate, FollowsTheDevicesPatterns) {
  const common::ManualDeviceClock clock;
  const common::ServerTime server(clock);
  // 2026-03-07 21:05 on the device's clock, which is UTC.
  const int64_t sent = common::DateUtils::DateTimeToUnixMs(common::DateTime::FromCivil(2026, 3, 7, 21, 5));
  struct Case {
    const char* date;
    const char* time;
    const char* shown;
  };
  // One moment, 21:05 on 7 March, in three patterns. A single letter gives no leading zero and a
  // double one does, so M/d shows 3/7 where dd.MM shows 07.03, and h with tt turns 21 into 9 PM.
  const Case cases[] = {
      {"M/d/yyyy", "h:mm tt", "3/7/2026 9:05 PM"},
      {"dd.MM.yyyy", "HH:mm", "07.03.2026 21:05"},
      {"yyyy/MM/dd", "H:mm", "2026/03/07 21:05"},
  };
  for (const Case& c : cases) {
    platform::ui::Screen screen;
    // The patterns are read from the screen passed in, so each case gets a fresh one and nothing
    // carries over from the case before.
    screen.shortDatePattern = c.date;
    screen.shortTimePattern = c.time;
    EXPECT_EQ(FormatMessageDate(server, sent, screen), c.shown) << c.date;
  }
}

// Builds a notification of the Message type with its nested message line filled in.
NotificationTO Message(const std::string& id, int64_t sentMs, const std::string& from, const std::string& text) {
  NotificationTO n;
  n.notificationType = trelk::game::model::NotificationType::Message;
  n.notificationId = id;
  auto& line = n.messageNotificationTO.GetOrCreate().message.GetOrCreate();
  line.senderId = from;
  line.text = text;
  line.timeOfSending = sentMs;
  // 26 hours after sending, so messages dated a few minutes back are still far from expiring
  // during a test.
  n.expirationDate = sentMs + 26 * 60 * kMinute;
  return n;
}

// A home screen whose requests and audits go to a recording service. The tests put messages into
// the player cache, work the popup by clicks and read the outcome from the rows, the cache and
// rpc.audits.
class InboxTest : public ::testing::Test {
 protected:
  InboxTest() {
    trelk::templates::social::RegisterInboxTemplates(home.scene.templates);
    // The callback captures this and leads to the rpc member, so the binding is valid only as long
    // as the fixture lives; the destructor undoes it.
    home.scene.context->BindGameRpcService(
        &rpc, [this](std::shared_ptr<net::rpc::IAuditChange> change) { rpc.QueueAuditChange(std::move(change)); });
    home.scene.player.playerId = "me";
    home.Player().playerId = "me";
  }
  // Runs before any member is destroyed. rpc is declared after home and would go first, leaving
  // the context with a dangling service.
  ~InboxTest() override { home.scene.context->UnbindGameRpcService(); }

  UserProfile& Player() { return home.scene.player; }
  int64_t Now() { return home.scene.context->serverTime.GetCurrentTimeLongMs(); }
  // Messages m0 (newest) to m<count - 1>, a minute apart.
  void AddMessages(int count, const std::string& prefix = "m") {
    // A higher index means an older message, so the ids count upwards in the order the list shows
    // them. The sender and the text carry the same index, which lets a check tell which message is
    // on display.
    for (int i = 0; i < count; ++i) {
      Player().AddMessageNotification(Message(prefix + std::to_string(i), Now() - i * kMinute, "sender" + std::to_string(i),
                                              "text " + std::to_string(i)));
    }
  }
  // Found again at each call under the home dialog, so the dialog has to be open first.
  MessageDialogOpener& Opener() {
    MessageDialogOpener* opener = home.Home()->Object().GetComponentInChildren<MessageDialogOpener>();
    EXPECT_NE(opener, nullptr);
    return *opener;
  }
  // Goes the player's way, through the button on the home screen. Messages added before this call
  // are the ones in the first listing; those added later take the slower path of the list's own
  // refresh.
  MessagesPopup& OpenInbox() {
    home.Open();
    Click(Opener().button->Object());
    home.StepSeconds(0.5);
    MessagesPopup* popup = Opener().messagesPopup();
    EXPECT_NE(popup, nullptr);
    return *popup;
  }
  // The step after the click lets the popup react before the test looks at it.
  void Click(platform::engine::GameObject& o) {
    home.scene.ui.driver.Click(o);
    home.Step(1);
  }
  // Ids in the order of the rows on screen, which can differ from the order of the cache.
  std::vector<std::string> RowIds(MessagesPopup& popup) {
    std::vector<std::string> ids;
    for (MessageElement* row : popup.Rows()) ids.push_back(row->NotificationId());
    return ids;
  }
  size_t AuditsOf(GameAuditChangeType type) {
    size_t n = 0;
    // AuditType() gives a plain integer, so the enum is cast to match. Audits of other types add
    // 0.
    for (const auto& a : rpc.audits) n += a->AuditType() == static_cast<int32_t>(type) ? 1 : 0;
    return n;
  }

  home_testing::HomeScene home{NoFriendsStandIn()};
  social_testing::RecordingRpcService rpc;
};

TEST_F(InboxTest, TheOpenerCountsTheMessagesHeldAndFollowsTheCache) {
  AddMessages(2);
  home.Open();
  MessageDialogOpener& opener = Opener();
  ASSERT_NE(opener.messageCountText, nullptr);
  EXPECT_EQ(opener.messageCountText->PlainText(), "2");
  // Added while the home screen is already open: the opener has to follow the cache within a step,
  // with no reopening.
  Player().AddMessageNotification(Message("late", Now(), "x", "y"));
  home.Step(1);
  EXPECT_EQ(opener.messageCountText->PlainText(), "3");
  Player().DeleteMessageNotification("m0");
  home.Step(1);
  EXPECT_EQ(opener.messageCountText->PlainText(), "2");
  EXPECT_TRUE(opener.messageCountText->Object().ActiveInHierarchy());
  // With none held the pill goes, and comes back with the next message.
  Player().DeleteMessageNotification("m1");
  Player().DeleteMessageNotification("late");
  home.Step(1);
  // Checks the hierarchy because the pill may be hidden by switching off a parent of the text and
  // not the text itself.
  EXPECT_FALSE(opener.messageCountText->Object().ActiveInHierarchy());
  Player().AddMessageNotification(Message("later", Now(), "x", "y"));
  home.Step(1);
  EXPECT_TRUE(opener.messageCountText->Object().ActiveInHierarchy());
  EXPECT_EQ(opener.messageCountText->PlainText(), "1");
}

TEST_F(InboxTest, SelectAllAndDeleteSendsOneAuditPerMessageAndEmptiesTheCacheAndTheList) {
  AddMessages(20);
  MessagesPopup& popup = OpenInbox();
  ASSERT_EQ(popup.Rows().size(), 20u);
  Click(popup.toggleSelectAllMessages->Object());
  for (MessageElement* row : popup.Rows()) EXPECT_TRUE(row->SelectionToggle()->IsOn());
  Click(popup.DeletedSelectedBtn->Object());
  EXPECT_EQ(AuditsOf(GameAuditChangeType::DeleteNotification), 20u);
  // Together with the line above this shows that nothing else was sent: 20 audits in total, all of
  // them deletions and none a mark-read.
  EXPECT_EQ(rpc.audits.size(), 20u);
  EXPECT_TRUE(Player().GetMessageNotifications().empty());
  EXPECT_TRUE(popup.Rows().empty());
  EXPECT_TRUE(popup.shownMessages().empty());
  // A later pass brings nothing back.
  home.StepSeconds(2.5);
  // New messages take up to about two seconds to reach the list, so the 2.5 seconds above include
  // at least one refresh. Deleted messages must not be listed again by it.
  EXPECT_TRUE(popup.Rows().empty());
}

TEST_F(InboxTest, MarkReadProcessesOnlyTheSelectedRows) {
  AddMessages(3);
  MessagesPopup& popup = OpenInbox();
  // The pointers are taken once and used after the clicks, which works because marking as read
  // updates the rows in place and does not build new ones.
  const std::vector<MessageElement*> rows = popup.Rows();
  ASSERT_EQ(rows.size(), 3u);
  Click(rows[1]->SelectionToggle()->Object());
  Click(popup.MarkSelectedAsReadBtn->Object());
  EXPECT_EQ(AuditsOf(GameAuditChangeType::ProcessMessageNotification), 1u);
  EXPECT_FALSE(rows[0]->IsRead());
  EXPECT_TRUE(rows[1]->IsRead());
  // Marking as read also clears the selection, so a second press of the button would not process
  // the same message again.
  EXPECT_FALSE(rows[1]->SelectionToggle()->IsOn());
  EXPECT_TRUE(rows[1]->iconRead->ActiveSelf());
  EXPECT_FALSE(rows[1]->iconUnread->ActiveSelf());
}

TEST_F(InboxTest, NewMessagesArriveBelowTheRowsShownFirst) {
  AddMessages(2);
  MessagesPopup& popup = OpenInbox();
  EXPECT_EQ(RowIds(popup), (std::vector<std::string>{"m0", "m1"}));
  // Dated a minute later than any other message, so a list sorted again by time would put it on
  // top. The rows already shown keep their places and the new one is added below them.
  Player().AddMessageNotification(Message("new", Now() + kMinute, "x", "y"));
  // The list picks up messages at intervals and not at once; 2.1 seconds is enough to cover one.
  home.StepSeconds(2.1);
  EXPECT_EQ(RowIds(popup), (std::vector<std::string>{"m0", "m1", "new"}));
}

TEST_F(InboxTest, PreviousAndNextFindTheMessageByItsIdWhenPressed) {
  AddMessages(3);
  MessagesPopup& popup = OpenInbox();
  const std::vector<MessageElement*> rows = popup.Rows();
  Click(rows[1]->readButton->Object());
  EXPECT_EQ(popup.singleMessageId(), "m1");
  // Opening a message marks it as read without any use of the mark-read button.
  EXPECT_TRUE(rows[1]->IsRead());
  EXPECT_TRUE(popup.singleMessageParent->ActiveSelf());
  EXPECT_FALSE(popup.listMessagesParent->ActiveSelf());
  EXPECT_EQ(popup.messageContent->PlainText(), "text 1");

  // A newer message lands in front: m1's place in the list moves by one.
  Player().AddMessageNotification(Message("front", Now() + kMinute, "x", "y"));
  // With the new message in front, the order is front, m0, m1, m2. A place remembered from before,
  // 1, would lead on to place 2, which is m1 itself; looking up the id of m1 leads to m2.
  Click(popup.NextMessageBtn->Object());
  EXPECT_EQ(popup.singleMessageId(), "m2");
  EXPECT_TRUE(rows[2]->IsRead());
  // m2 is the oldest message and so the last, with nothing to go on to.
  EXPECT_FALSE(popup.NextMessageBtn->IsInteractable());
  Click(popup.PrevMessageBtn->Object());
  EXPECT_EQ(popup.singleMessageId(), "m1");
  Click(popup.PrevMessageBtn->Object());
  EXPECT_EQ(popup.singleMessageId(), "m0");
  // One audit for each time a message is shown: m1, m2, m1 again and m0. Returning to a message
  // already read sends another.
  EXPECT_EQ(AuditsOf(GameAuditChangeType::ProcessMessageNotification), 4u);
}

TEST_F(InboxTest, TheFirstMessageHasNoPreviousAndDeleteReturnsToTheList) {
  AddMessages(2);
  MessagesPopup& popup = OpenInbox();
  Click(popup.Rows()[0]->readButton->Object());
  EXPECT_FALSE(popup.PrevMessageBtn->IsInteractable());
  EXPECT_TRUE(popup.NextMessageBtn->IsInteractable());
  // Deletes the message on display, m0, so the single view has nothing left to show and gives way
  // to the list.
  Click(popup.DeleteMessageBtn->Object());
  EXPECT_TRUE(popup.listMessagesParent->ActiveSelf());
  EXPECT_EQ(AuditsOf(GameAuditChangeType::DeleteNotification), 1u);
  EXPECT_EQ(RowIds(popup), (std::vector<std::string>{"m1"}));
  ASSERT_EQ(Player().GetMessageNotifications().size(), 1u);
}

TEST_F(InboxTest, SendersAndTextsShowAsTyped) {
  Player().AddMessageNotification(Message("m", Now(), "<b>NOT</b> amused", "<color=red>hi</color>"));
  MessagesPopup& popup = OpenInbox();
  ASSERT_EQ(popup.Rows().size(), 1u);
  EXPECT_EQ(popup.Rows()[0]->fromLabel->PlainText(), "<b>NOT</b> amused");
  Click(popup.Rows()[0]->readButton->Object());
  EXPECT_EQ(popup.fromPlayerLabel->PlainText(), "<b>NOT</b> amused");
  // Text taken as markup would lose its tags in the plain text. The sender's runs are checked for
  // bold as well, since a formatted name could otherwise pass unnoticed.
  EXPECT_EQ(popup.messageContent->PlainText(), "<color=red>hi</color>");
  for (const ui::TextRun& run : popup.fromPlayerLabel->Runs()) EXPECT_FALSE(run.bold);
}

TEST_F(InboxTest, ClosingThePopupFreesTheButtonAndLaterMessagesChangeNothing) {
  AddMessages(1);
  MessagesPopup& popup = OpenInbox();
  // The button is locked while the popup is open, so a second popup cannot be opened over the
  // first.
  EXPECT_FALSE(Opener().button->IsInteractable());
  popup.Close();
  home.StepSeconds(1);
  // The opener must forget the popup once it has closed; the count, the button and the next
  // opening all go through the opener.
  EXPECT_EQ(Opener().messagesPopup(), nullptr);
  EXPECT_TRUE(Opener().button->IsInteractable());
  AddMessages(2, "later");
  // Longer than the interval at which an open list takes in new messages, so a popup that still
  // listened would have done so by now.
  home.StepSeconds(3);
  EXPECT_TRUE(rpc.audits.empty());
  // It opens again, with every message held.
  Click(Opener().button->Object());
  home.StepSeconds(0.5);
  ASSERT_NE(Opener().messagesPopup(), nullptr);
  // The one message from the start and the two that came while the popup was closed: a new popup
  // lists all that the cache holds.
  EXPECT_EQ(Opener().messagesPopup()->Rows().size(), 3u);
}

TEST_F(InboxTest, TheChatSectionReplacesTheListAndTheListComesBack) {
  AddMessages(1);
  MessagesPopup& popup = OpenInbox();
  popup.InitChat("Global", "@global");
  // The list, the single message and the chat exclude one another, so switching one on has to
  // switch the others off.
  EXPECT_TRUE(popup.chatParent->ActiveSelf());
  EXPECT_FALSE(popup.listMessagesParent->ActiveSelf());
  EXPECT_FALSE(popup.singleMessageParent->ActiveSelf());
  ASSERT_NE(popup.chatUI, nullptr);
  EXPECT_EQ(popup.titleText->PlainText(), "Chat");
  popup.InitMessages();
  EXPECT_FALSE(popup.chatParent->ActiveSelf());
  EXPECT_TRUE(popup.listMessagesParent->ActiveSelf());
  EXPECT_EQ(popup.titleText->PlainText(), "Messages");
  EXPECT_EQ(popup.Rows().size(), 1u);
}

TEST_F(InboxTest, TheTabsOfTheHomeScreensInboxSwitchToTheGlobalChatAndBack) {
  AddMessages(2);
  MessagesPopup& popup = OpenInbox();
  ASSERT_NE(popup.messageChatToggleGroup, nullptr);
  ASSERT_NE(popup.chatUI, nullptr);
  // The group's order is fixed: the messages tab is at 0 and the chat tab at 1.
  ToggleButton* messages = popup.messageChatToggleGroup->GetToggleButtonByIndex(0);
  ToggleButton* chat = popup.messageChatToggleGroup->GetToggleButtonByIndex(1);
  ASSERT_NE(messages, nullptr);
  ASSERT_NE(chat, nullptr);
  // The open section's tab is the lit one; the other is drawn to be pressed,
  // neither greyed out.
  const auto lit = [](ToggleButton& tab) {
    // Each tab holds two buttons, one for each state, and shows one of them at a time.
    ui::Button* on = tab.selectedButton.Get();
    ui::Button* off = tab.deselectedButton.Get();
    // Both buttons must accept a press, even on the open tab, because a disabled button would be
    // drawn greyed out.
    EXPECT_TRUE(on->Interactable());
    EXPECT_TRUE(off->Interactable());
    // The two states need different pictures, or the player could not tell which section is open.
    EXPECT_NE(on->Object().GetComponent<ui::Image>()->GetSprite()->name,
              off->Object().GetComponent<ui::Image>()->GetSprite()->name);
    return tab.IsOn() && on->Object().ActiveInHierarchy() && !off->Object().ActiveInHierarchy();
  };
  EXPECT_TRUE(lit(*messages));
  EXPECT_FALSE(lit(*chat));
  // An unlit tab shows its deselected button, so that is the one to press; the selected one is
  // hidden at this moment.
  Click(chat->deselectedButton.Get()->Object());
  EXPECT_TRUE(popup.chatParent->ActiveSelf());
  EXPECT_FALSE(popup.listMessagesParent->ActiveSelf());
  EXPECT_EQ(popup.chatUI->ChatRoomId(), std::optional<std::string>(ChatUI::kGlobalRoom));
  // The chat asks for news only while its section is open. It starts here and must have stopped
  // once the messages tab is back.
  EXPECT_TRUE(popup.chatUI->Refreshing());
  EXPECT_TRUE(lit(*chat));
  EXPECT_FALSE(lit(*messages));
  // A press on the open tab leaves its section as it is.
  Click(chat->selectedButton.Get()->Object());
  // The press above lands on the tab that is already lit. It must not act as a toggle that turns
  // the section off.
  EXPECT_TRUE(popup.chatParent->ActiveSelf());
  EXPECT_TRUE(lit(*chat));
  Click(messages->deselectedButton.Get()->Object());
  EXPECT_FALSE(popup.chatParent->ActiveSelf());
  EXPECT_TRUE(popup.listMessagesParent->ActiveSelf());
  EXPECT_FALSE(popup.chatUI->Refreshing());
  EXPECT_TRUE(lit(*messages));
  EXPECT_EQ(popup.Rows().size(), 2u);
}

TEST(InboxOnTheMock, DeletedMessagesAreGoneFromLaterPolls) {
  trelk::mock::fixture::MockHarness mock;
  mock.NewPlayer();
  // The mock sends its messages in the headers of a poll reply, and a new player gets 20 of them.
  auto poll = mock.Run(std::make_shared<PollCommand>());
  ASSERT_TRUE(poll->respHeaders.has_value());
  ASSERT_EQ(poll->respHeaders->notifications.size(), 20u);

  home_testing::HomeScene home{NoFriendsStandIn()};
  trelk::templates::social::RegisterInboxTemplates(home.scene.templates);
  // A copy of the pointer for the callback to capture, so that the audits reach the same mock that
  // is polled again at the end.
  MockGameRpcService* service = mock.service;
  home.scene.context->BindGameRpcService(
      service, [service](std::shared_ptr<net::rpc::IAuditChange> change) { service->QueueAuditChange(std::move(change)); });
  // The poll ran in the mock's own harness and not in this scene, so its messages are handed to
  // the scene's cache by hand.
  for (const NotificationTO& n : poll->respHeaders->notifications) home.scene.player.AddMessageNotification(n);
  home.Open();
  auto* opener = home.Home()->Object().GetComponentInChildren<MessageDialogOpener>();
  ASSERT_NE(opener, nullptr);
  home.scene.ui.driver.Click(opener->button->Object());
  home.StepSeconds(0.5);
  MessagesPopup* popup = opener->messagesPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Rows().size(), 20u);
  home.scene.ui.driver.Click(popup->toggleSelectAllMessages->Object());
  home.scene.ui.driver.Click(popup->DeletedSelectedBtn->Object());
  home.Step(1);
  EXPECT_TRUE(home.scene.player.GetMessageNotifications().empty());

  // The same backend is asked again. An empty reply shows that the delete audits reached it and
  // that the messages were not just removed from the cache.
  auto later = mock.Run(std::make_shared<PollCommand>());
  ASSERT_TRUE(later->respHeaders.has_value());
  EXPECT_TRUE(later->respHeaders->notifications.empty());
  // There is no fixture here to do this, so the test itself parts the context from the mock's
  // service.
  home.scene.context->UnbindGameRpcService();
}

}  // namespace
