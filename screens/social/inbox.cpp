/*
 * Lists the player's message notifications in a popup, shows one of them at a time or a chat
 * section, and keeps a count on the button that opens it. The opener asks for the popup, gives it
 * the two tab callbacks and calls InitMessages, which wires the list's buttons and starts a
 * repeating pass that adds missing rows. The notification list held by UserProfile is the shared
 * state: the pass, the previous and next steps and the count all read it. Dependencies have to be
 * set first, since a pass without them does nothing. Button handlers hold weak references, so a
 * press after their owner is gone has no effect.
 */
#include "screens/social/inbox.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "foundation/common/clocks.h"
#include "net/flows/flows_ui.h"
#include "net/social/social_logic.h"
#include "screens/social/chat_ui.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/widgets/toggle_button.h"

namespace engine = platform::engine;
namespace ui = platform::ui;
using trelk::game::model::ChatMessageTO;
using trelk::game::model::NotificationTO;

namespace {

// Reads and deletes go with the session's flows, else the bound backend.
std::optional<SocialLogicHandler> SocialOf(GlobalContext* context) {
  if (context == nullptr) return std::nullopt;
  if (FlowServices* flows = context->GetFlowServices()) return SocialLogicHandler(flows->client, flows->rpc);
  // Before the session's flows exist (or without them), the bound backend.
  if (GameRpcService* rpc = context->GetGameRpcService()) return SocialLogicHandler(*context, *rpc);
  // With no backend at all the callers skip the request but still make their local change.
  return std::nullopt;
}

// The result points into the notification, so it is usable only while that is held. Null covers a
// missing notification, message part or message alike, which leaves callers one check.
ChatMessageTO* MessageOf(const NotificationTO* n) {
  return n != nullptr && n->messageNotificationTO ? n->messageNotificationTO->message.get() : nullptr;
}

void SetText(ui::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

void TranslateFixed(GlobalContext& context, const std::vector<std::pair<ui::Label*, std::string>>& labels) {
  for (const auto& [label, key] : labels) {
    // Without a repository the labels keep the text they already have.
    if (label != nullptr && context.localisationRepository) label->SetText(context.localisationRepository->GetTranslation(key));
  }
}

// The device's patterns, as the screen's UI holds them.
platform::ui::Screen ScreenOf(const engine::Component& c) {
  const ui::UiSystem* system = ui::UiSystem::Of(c.GetEngine());
  return system != nullptr ? system->GetScreen() : platform::ui::Screen();
}

void SetActive(engine::GameObject* o, bool active) {
  if (o != nullptr) o->SetActive(active);
}

void SetInteractable(ui::Button* b, bool on) {
  if (b != nullptr) b->SetInteractable(on);
}

}  // namespace

// Whole minutes are split, and seconds are cut off. A span of 93,900,000 ms is 1565 minutes: 1
// day, 26 % 24 = 2 hours and 5 minutes, giving "1d 2:5". A span of 59,999 ms gives "0:0".
std::string FormatMessageExpiry(int64_t sentMs, int64_t expiresMs) {
  const int64_t minutesTotal = std::max<int64_t>(0, expiresMs - sentMs) / 60000;
  const int64_t days = minutesTotal / (24 * 60);
  const int64_t hours = minutesTotal / 60 % 24;
  const int64_t minutes = minutesTotal % 60;
  char clock[48];
  std::snprintf(clock, sizeof clock, "%lld:%lld", static_cast<long long>(hours), static_cast<long long>(minutes));
  return days > 0 ? std::to_string(days) + "d " + clock : std::string(clock);
}

std::string FormatMessageDate(const common::ServerTime& serverTime, int64_t serverMs,
                              const platform::ui::Screen& screen) {
  // Converted before it is split into fields, because the shift to local time can change the day,
  // month or year as well as the hour.
  const common::DateTime t = serverTime.ServerToLocalTime(serverMs);
  return platform::ui::FormatGeneralDateTime(screen, t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute());
}

// ---------------------------------------------------------------- row

void MessageElement::InitDependencies(GlobalContext& globalContext) {
  globalContext_ = &globalContext;
  serverTime_ = &globalContext.serverTime;
  // The template's own sprite serves as the read look. It is taken only once, because by a later
  // call RefreshReadElements may have put the unread sprite on the background.
  if (background != nullptr && !readSprite_) readSprite_ = background->GetSprite();
  TranslateFixed(globalContext, fixedLabels);
}

void MessageElement::Init(Notification notification, Clicked onClicked) {
  notification_ = std::move(notification);
  const ChatMessageTO* message = MessageOf(notification_.get());
  // Escaped so that markup characters in a sender's id appear as plain text instead of formatting
  // the label.
  SetText(fromLabel, ui::EscapeRichText(message != nullptr ? message->senderId.value_or("") : ""));
  if (serverTime_ != nullptr && message != nullptr) {
    SetText(dateSendingLabel, FormatMessageDate(*serverTime_, message->timeOfSending, ScreenOf(*this)));
  }
  if (message != nullptr && notification_ != nullptr) {
    SetText(expirationLabel, FormatMessageExpiry(message->timeOfSending, notification_->expirationDate));
  }
  RefreshReadElements();
  if (readButton == nullptr) return;
  // Cleared first so that a second Init on the same row does not leave two handlers, which would
  // process one press twice.
  readButton->onClick.RemoveAllListeners();
  engine::WeakRef<MessageElement> self(this);
  readButton->onClick.AddListener([self, onClicked] {
    MessageElement* row = self.Get();
    if (row == nullptr) return;
    // The row is marked before the callback runs, so it already looks read when the popup swaps
    // the list for the single view.
    row->ProcessMessage();
    if (onClicked) onClicked(row->notification_, *row);
  });
}

std::string MessageElement::NotificationId() const {
  return notification_ != nullptr ? notification_->notificationId.value_or("") : std::string();
}

// A row without a message counts as unread and so gets the unread icon.
bool MessageElement::IsRead() const {
  const ChatMessageTO* message = MessageOf(notification_.get());
  return message != nullptr && message->isRead;
}

ui::Toggle* MessageElement::SelectionToggle() const {
  return readToggleBtn != nullptr ? readToggleBtn : Object().GetComponentInChildren<ui::Toggle>(true);
}

void MessageElement::ProcessMessage() {
  ChatMessageTO* message = MessageOf(notification_.get());
  if (message == nullptr) return;
  if (auto social = SocialOf(globalContext_)) social->ProcessMessageNotification(NotificationId());
  // Set at once, without waiting for an answer. The message belongs to the notification that the
  // player's list also points to, so the flag is seen there too and not just in this row.
  message->isRead = true;
  RefreshReadElements();
}

void MessageElement::RefreshReadElements() {
  const bool read = IsRead();
  if (background != nullptr) background->SetSprite(read ? readSprite_ : unreadSprite);
  SetActive(iconRead, read);
  SetActive(iconUnread, !read);
}

// ---------------------------------------------------------------- popup

void MessagesPopup::InitDependencies(GlobalContext& globalContext) {
  globalContext_ = &globalContext;
  localPlayer_ = globalContext.GetLocalPlayerOrNull();
  serverTime_ = &globalContext.serverTime;
  TranslateFixed(globalContext, fixedLabels);
  // A chat set on the template wins; the search below chatParent is the fallback.
  if (chatUI == nullptr && chatParent != nullptr) chatUI = chatParent->GetComponentInChildren<ChatUI>(true);
  if (chatUI != nullptr) chatUI->InitDependencies(globalContext);
}

std::string MessagesPopup::GlobalChatName() const { return Translate(kGlobalChatNameKey); }

std::string MessagesPopup::Translate(std::string_view key) const {
  // Falls back to the key itself, so a label shows something even without a repository.
  return globalContext_ != nullptr && globalContext_->localisationRepository
             ? globalContext_->localisationRepository->GetTranslation(key)
             : std::string(key);
}

void MessagesPopup::Init(std::function<void()> chatCallback, std::function<void()> messagesCallback) {
  chatCallback_ = std::move(chatCallback);
  messagesCallback_ = std::move(messagesCallback);
  ToggleButtonGroup* group = messageChatToggleGroup;
  if (group == nullptr) return;
  group->onMemberChanged.RemoveAllListeners();
  engine::WeakRef<MessagesPopup> self(this);
  group->onMemberChanged.AddListener([self](int32_t index) {
    MessagesPopup* p = self.Get();
    // A press on the open section's tab opens nothing again.
    if (p == nullptr || index == p->shownTab_) return;
    // Recorded before the callback, so that a further event for the same tab is already ignored
    // while the section opens.
    p->shownTab_ = index;
    if (index == 0 && p->messagesCallback_) p->messagesCallback_();
    if (index == 1 && p->chatCallback_) p->chatCallback_();
  });
  // The count is checked before each lookup by index, so a group with one tab or none is accepted.
  if (group->ToggleCount() >= 2) {
    if (ToggleButton* chat = group->GetToggleButtonByIndex(1)) chat->SetAllLabels(Translate("ChatButton_MessagesPopup"));
  }
  if (group->ToggleCount() >= 1) {
    if (ToggleButton* messages = group->GetToggleButtonByIndex(0)) {
      messages->SetAllLabels(Translate("MessagesButton_MessagesPopup"));
    }
  }
}

void MessagesPopup::ShowTab(int32_t index) {
  // The listener in Init compares against this value. It starts at -1, which matches neither tab,
  // so before a section has been opened a press on either one goes through.
  shownTab_ = index;
  if (messageChatToggleGroup != nullptr) messageChatToggleGroup->SetToggleOn(index, false);
}

void MessagesPopup::InitMessages() {
  ShowTab(0);
  SetText(titleText, Translate("MessagesTitle_MessagesPopup"));
  // The chat stops refreshing before it is hidden; InitChat starts it again.
  if (chatUI != nullptr) chatUI->StopRefreshUI();
  SetActive(chatParent, false);
  ShowList();
  // This method runs on each return to the messages tab, but the handlers need wiring only once:
  // they ask Rows() at the time of the press and so include rows added later.
  if (!listWired_) {
    listWired_ = true;
    engine::WeakRef<MessagesPopup> self(this);
    if (toggleSelectAllMessages != nullptr) {
      toggleSelectAllMessages->onValueChanged.RemoveAllListeners();
      toggleSelectAllMessages->onValueChanged.AddListener([self](bool on) {
        if (MessagesPopup* p = self.Get()) {
          for (MessageElement* row : p->Rows()) {
            if (ui::Toggle* t = row->SelectionToggle()) t->SetIsOn(on);
          }
        }
      });
    }
    if (MarkSelectedAsReadBtn != nullptr) {
      MarkSelectedAsReadBtn->onClick.RemoveAllListeners();
      MarkSelectedAsReadBtn->onClick.AddListener([self] {
        if (MessagesPopup* p = self.Get()) {
          for (MessageElement* row : p->Rows()) {
            ui::Toggle* t = row->SelectionToggle();
            if (t == nullptr || !t->IsOn()) continue;
            row->ProcessMessage();
            // Deselected once processed, so the next press does not send the same message again.
            t->SetIsOn(false);
          }
        }
      });
    }
    if (DeletedSelectedBtn != nullptr) {
      DeletedSelectedBtn->onClick.RemoveAllListeners();
      DeletedSelectedBtn->onClick.AddListener([self] {
        MessagesPopup* p = self.Get();
        if (p == nullptr) return;
        // The ids are gathered before anything is deleted, because Delete destroys row objects and
        // the pointers from Rows() must not be used after that.
        std::vector<std::string> selected;
        for (MessageElement* row : p->Rows()) {
          if (ui::Toggle* t = row->SelectionToggle(); t != nullptr && t->IsOn()) selected.push_back(row->NotificationId());
        }
        for (const std::string& id : selected) p->Delete(id);
        // Switched off without its event, which would otherwise run the select-all handler over
        // the remaining rows.
        if (p->toggleSelectAllMessages != nullptr) p->toggleSelectAllMessages->SetIsOnWithoutNotify(false);
      });
    }
  }
  // One loop is enough for the popup. InitChat does not stop it, so on coming back from the chat
  // it is normally still running and must not be started twice.
  if (!refresh_.IsRunning()) refresh_ = StartTask(RefreshRoutine());
}

engine::Task<> MessagesPopup::RefreshRoutine() {
  while (true) {
    // The pass comes before the wait, so the first rows do not have to wait out the interval.
    RefreshPass();
    co_await engine::WaitSeconds(kRefreshSeconds);
  }
}

// Only adds rows; taking them away is left to Delete. With A, B and C in the player's list and
// live rows for A and B, a pass makes just the row for C.
void MessagesPopup::RefreshPass() {
  if (localPlayer_ == nullptr || messagesParent == nullptr || globalContext_ == nullptr) return;
  TemplateRef row = globalContext_->templatePool ? globalContext_->templatePool->LoadTemplate(messageElementTemplate)
                                                 : nullptr;
  // Nothing is recorded on this early return, so the next pass simply tries again.
  if (row == nullptr) return;
  // A copy: a row's set-up may not change the list, but the pass must not
  // depend on it.
  const std::vector<UserProfile::NotificationPtr> list = localPlayer_->GetMessageNotifications();
  for (const UserProfile::NotificationPtr& n : list) {
    // The id is the key in shownMessages_, so an entry without one cannot be tracked and gets no
    // row.
    if (n == nullptr || !n->notificationId) continue;
    auto found = shownMessages_.find(*n->notificationId);
    // An entry whose row has been destroyed does not count as shown; a new row is made and
    // replaces it in the map.
    if (found != shownMessages_.end() && found->second.Get() != nullptr) continue;
    engine::GameObject& made = row->Instantiate(&messagesParent->Object());
    if (ui::RectTransform* rt = ui::RectTransform::Of(&made)) rt->SetLocalScale({1, 1, 1});
    MessageElement* element = made.GetComponent<MessageElement>();
    if (element == nullptr) {
      // Removed again so that no object without a MessageElement stays in the list.
      made.Destroy();
      continue;
    }
    // Has to come before Init, which formats the date with the server time and picks the
    // background from the sprite captured here.
    element->InitDependencies(*globalContext_);
    engine::WeakRef<MessagesPopup> self(this);
    element->Init(n, [self](const MessageElement::Notification& clicked, MessageElement& r) {
      if (MessagesPopup* p = self.Get()) p->OnMessageClicked(clicked, r);
    });
    shownMessages_[*n->notificationId] = engine::WeakRef<MessageElement>(element);
  }
}

std::vector<MessageElement*> MessagesPopup::Rows() const {
  std::vector<MessageElement*> rows;
  if (messagesParent == nullptr) return rows;
  engine::GameObject& parent = messagesParent->Object();
  for (size_t i = 0; i < parent.ChildCount(); ++i) {
    engine::GameObject* child = parent.Child(i);
    // Skips rows that Delete has destroyed but the parent may still list.
    if (child == nullptr || child->IsDestroyed()) continue;
    if (MessageElement* row = child->GetComponent<MessageElement>()) rows.push_back(row);
  }
  return rows;
}

void MessagesPopup::ShowList() {
  // An empty id means no message is open, and Neighbour then returns null.
  singleId_.clear();
  SetActive(listMessagesParent, true);
  SetActive(singleMessageParent, false);
}

void MessagesPopup::OnMessageClicked(const MessageElement::Notification& notification, MessageElement&) {
  if (notification == nullptr) return;
  SetActive(listMessagesParent, false);
  SetActive(singleMessageParent, true);
  engine::WeakRef<MessagesPopup> self(this);
  if (BackButton != nullptr) {
    BackButton->onClick.RemoveAllListeners();
    BackButton->onClick.AddListener([self] {
      if (MessagesPopup* p = self.Get()) p->ShowList();
    });
  }
  ShowSingle(notification);
}

void MessagesPopup::ShowSingle(const MessageElement::Notification& notification) {
  // Set before the buttons are wired below, because Neighbour searches for this id to decide
  // whether each of them is enabled.
  singleId_ = notification->notificationId.value_or("");
  const ChatMessageTO* message = MessageOf(notification.get());
  SetText(messageContent, ui::EscapeRichText(message != nullptr ? message->text.value_or("") : ""));
  SetText(fromPlayerLabel, ui::EscapeRichText(message != nullptr ? message->senderId.value_or("") : ""));
  if (message != nullptr && serverTime_ != nullptr) {
    SetText(sendingDateLabel, FormatMessageDate(*serverTime_, message->timeOfSending, ScreenOf(*this)));
    SetText(remainingTime, FormatMessageExpiry(message->timeOfSending, notification->expirationDate));
  }
  engine::WeakRef<MessagesPopup> self(this);
  struct Step {
    ui::Button* button;
    int32_t step;
  };
  for (const Step& s : {Step{PrevMessageBtn, -1}, Step{NextMessageBtn, 1}}) {
    if (s.button == nullptr) continue;
    s.button->SetInteractable(Neighbour(s.step) != nullptr);
    s.button->onClick.RemoveAllListeners();
    // Copied because s refers to a temporary list that is gone by the time the button is pressed.
    const int32_t step = s.step;
    s.button->onClick.AddListener([self, step] {
      // OpenNeighbour looks the neighbour up again on the press, so a list that changed since the
      // buttons were drawn is taken into account.
      if (MessagesPopup* p = self.Get()) p->OpenNeighbour(step);
    });
  }
  if (DeleteMessageBtn != nullptr) {
    DeleteMessageBtn->onClick.RemoveAllListeners();
    DeleteMessageBtn->onClick.AddListener([self] {
      MessagesPopup* p = self.Get();
      if (p == nullptr) return;
      // Copied first, because ShowList clears singleId_ and Delete would then get an empty id and
      // return.
      const std::string id = p->singleId_;
      p->ShowList();
      p->Delete(id);
    });
  }
}

MessageElement::Notification MessagesPopup::Neighbour(int32_t step) const {
  if (localPlayer_ == nullptr || singleId_.empty()) return nullptr;
  const auto& list = localPlayer_->GetMessageNotifications();
  const auto at = std::find_if(list.begin(), list.end(),
                               [this](const auto& n) { return n != nullptr && n->notificationId == singleId_; });
  if (at == list.end()) return nullptr;
  // With A, B, C in the list and B shown, index 1 becomes 0 (A) for step -1 and 2 (C) for step 1.
  // From A, step -1 gives -1, which is out of range and yields null.
  const auto index = (at - list.begin()) + step;
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)];
}

void MessagesPopup::OpenNeighbour(int32_t step) {
  MessageElement::Notification next = Neighbour(step);
  if (next == nullptr) return;
  auto row = shownMessages_.find(next->notificationId.value_or(""));
  // The row is what marks a message as read, so a neighbour without a live row is not opened; the
  // refresh pass is what makes such rows.
  if (row == shownMessages_.end() || row->second.Get() == nullptr) return;
  row->second.Get()->ProcessMessage();
  ShowSingle(next);
}

void MessagesPopup::Delete(const std::string& notificationId) {
  if (notificationId.empty()) return;
  if (auto social = SocialOf(globalContext_)) social->DeleteNotification(notificationId);
  // Dropped from the player's list as well as from the screen; if it stayed there, the next
  // refresh pass would find no row for it and make one again.
  if (localPlayer_ != nullptr) localPlayer_->DeleteMessageNotification(notificationId);
  auto row = shownMessages_.find(notificationId);
  if (row == shownMessages_.end()) return;
  if (MessageElement* element = row->second.Get()) element->Object().Destroy();
  shownMessages_.erase(row);
}

void MessagesPopup::InitChat(const std::string& roomName, const std::string& roomId) {
  ShowTab(1);
  SetText(titleText, Translate("ChatTitle_MessagesPopup"));
  SetActive(listMessagesParent, false);
  SetActive(singleMessageParent, false);
  // Leaving for the chat also closes the single view, so no message counts as open.
  singleId_.clear();
  SetActive(chatParent, true);
  if (chatUI != nullptr) {
    // The room is chosen before refreshing starts.
    chatUI->Init(roomName, roomId);
    chatUI->StartRefreshUI();
  }
}

// ---------------------------------------------------------------- opener

void MessageDialogOpener::InitDialogOpener() {
  localPlayer_ = globalContext != nullptr ? globalContext->GetLocalPlayerOrNull() : nullptr;
  if (button != nullptr) {
    button->onClick.RemoveAllListeners();
    engine::WeakRef<MessageDialogOpener> self(this);
    button->onClick.AddListener([self] {
      if (MessageDialogOpener* o = self.Get()) o->OpenMessagesPopup();
    });
  }
  RefreshMessageDisplay();
}

void MessageDialogOpener::RefreshMessageDisplay() {
  // Without a player the count is 0, which also hides the badge.
  shownCount_ = localPlayer_ != nullptr ? localPlayer_->messageNotificationCount() : 0;
  SetText(messageCountText, std::to_string(shownCount_));
  SetActive(countBadge, shownCount_ > 0);
  SetActive(newMessageNotification, false);
}

void MessageDialogOpener::Update() {
  // Compared every frame, but the label is rewritten only on a change. One message gone and
  // another arrived between two frames leaves the count, and so the label, correct.
  if (localPlayer_ != nullptr && localPlayer_->messageNotificationCount() != shownCount_) RefreshMessageDisplay();
}

void MessageDialogOpener::OpenMessagesPopup() {
  // While a popup is open, a call closes it instead of opening another.
  if (MessagesPopup* open = popup_.Get()) {
    open->Close();
    return;
  }
  if (rootUI == nullptr || opening_) return;
  // Covers the time between the request and its callback, when popup_ is still empty and a second
  // call would ask for a second popup.
  opening_ = true;
  SetInteractable(button, false);
  engine::WeakRef<MessageDialogOpener> self(this);
  rootUI->ShowPopup<MessagesPopup>(MessagesPopup::kTemplatePath, [self](MessagesPopup* popup) {
    MessageDialogOpener* o = self.Get();
    if (o == nullptr) return;
    o->opening_ = false;
    if (popup == nullptr) {
      // With no popup there is no close action to enable the button again, so it is done here.
      SetInteractable(o->button, true);
      return;
    }
    o->popup_ = engine::WeakRef<MessagesPopup>(popup);
    // The tabs switch the sections: the chat tab opens the global chat.
    engine::WeakRef<MessagesPopup> shown(popup);
    popup->Init(
        [shown] {
          if (MessagesPopup* p = shown.Get()) p->InitChat(p->GlobalChatName(), ChatUI::kGlobalRoom);
        },
        [shown] {
          if (MessagesPopup* p = shown.Get()) p->InitMessages();
        });
    // Called directly because ShowTab switches the tab on without its event, so the messages
    // callback would not run by itself.
    popup->InitMessages();
    // Undoes the disabling done when the popup was requested.
    popup->AddCloseAction([self] {
      if (MessageDialogOpener* opener = self.Get()) SetInteractable(opener->button, true);
    });
  });
}
