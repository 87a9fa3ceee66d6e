#pragma once

// The inbox: the home screen's button with the number of messages held, the
// popup that lists them (select, mark read, delete), shows one at a time
// with previous and next, and holds a chat section, and one row of the list.
// Reading and deleting travel to the backend as audits with the next request.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "player/player_services.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/popups.h"

class ChatUI;
class GlobalContext;
class ToggleButtonGroup;

namespace common {
class ServerTime;
}

// The time from sending to expiry, hours and minutes without leading zeros:
// "2:5", or "1d 2:0" past a day; never below "0:0".
std::string FormatMessageExpiry(int64_t sentMs, int64_t expiresMs);
// The sending time on the device's clock in the device's general date and
// time pattern ("12/31/2026 9:05 AM").
std::string FormatMessageDate(const common::ServerTime& serverTime, int64_t serverMs,
                              const platform::ui::Screen& screen);

class MessageElement final : public platform::engine::Component {
 public:
  using Notification = UserProfile::NotificationPtr;
  using Clicked = std::function<void(const Notification&, MessageElement&)>;

  void InitDependencies(GlobalContext& globalContext);
  void Init(Notification notification, Clicked onClicked);
  // Marks the row's message as read (audit, local flag, look).
  void ProcessMessage();
  // The row's selection toggle: the one set, else the first found below it.
  platform::ui::Toggle* SelectionToggle() const;
  const Notification& notificationTO() const { return notification_; }
  std::string NotificationId() const;
  bool IsRead() const;

  // Set on the template.
  platform::ui::Toggle* readToggleBtn = nullptr;
  platform::ui::Image* background = nullptr;
  platform::ui::Button* readButton = nullptr;
  platform::ui::Label* fromLabel = nullptr;
  platform::ui::Label* dateSendingLabel = nullptr;
  platform::ui::Label* expirationLabel = nullptr;
  platform::ui::SpriteRef unreadSprite;
  platform::engine::GameObject* iconRead = nullptr;
  platform::engine::GameObject* iconUnread = nullptr;
  // Fixed labels and the keys of their texts.
  std::vector<std::pair<platform::ui::Label*, std::string>> fixedLabels;

 private:
  void RefreshReadElements();

  GlobalContext* globalContext_ = nullptr;
  common::ServerTime* serverTime_ = nullptr;
  platform::ui::SpriteRef readSprite_;
  Notification notification_;
};

class MessagesPopup final : public UIPopup {
 public:
  static constexpr const char* kPopupId = "MessagesPopup";
  static constexpr const char* kTemplatePath = "UI/MessageUI/MessagesPopup";
  static constexpr const char* kRowTemplatePath = "UI/MessageUI/MessageElement";
  static constexpr double kRefreshSeconds = 2.0;
  static constexpr const char* kGlobalChatNameKey = "GlobalChat_MessagesPopup";

  void InitDependencies(GlobalContext& globalContext) override;
  std::string GetPopupID() const override { return kPopupId; }
  // The section tabs call these when given.
  void Init(std::function<void()> chatCallback = {}, std::function<void()> messagesCallback = {});
  void InitMessages();
  void InitChat(const std::string& roomName, const std::string& roomId);
  // The global chat's room name, translated.
  std::string GlobalChatName() const;
  void OnMessageClicked(const MessageElement::Notification& notification, MessageElement& row);

  // The rows shown, by notification id.
  const std::map<std::string, platform::engine::WeakRef<MessageElement>>& shownMessages() const {
    return shownMessages_;
  }
  // The rows under the list, in their order.
  std::vector<MessageElement*> Rows() const;
  // The notification the single view shows; empty on the list.
  const std::string& singleMessageId() const { return singleId_; }

  // Set on the template.
  platform::ui::Label* titleText = nullptr;
  platform::ui::RectTransform* messagesParent = nullptr;
  std::string messageElementTemplate = kRowTemplatePath;
  platform::engine::GameObject* listMessagesParent = nullptr;
  platform::engine::GameObject* singleMessageParent = nullptr;
  platform::engine::GameObject* chatParent = nullptr;
  // The section tabs: toggle 0 the messages, toggle 1 the chat; the open
  // section's tab is the one switched on.
  ToggleButtonGroup* messageChatToggleGroup = nullptr;
  platform::ui::Toggle* toggleSelectAllMessages = nullptr;
  platform::ui::Button* MarkSelectedAsReadBtn = nullptr;
  platform::ui::Button* DeletedSelectedBtn = nullptr;
  platform::ui::Label* remainingTime = nullptr;
  platform::ui::Label* fromPlayerLabel = nullptr;
  platform::ui::Label* sendingDateLabel = nullptr;
  platform::ui::Label* messageContent = nullptr;
  platform::ui::Button* BackButton = nullptr;
  platform::ui::Button* NextMessageBtn = nullptr;
  platform::ui::Button* PrevMessageBtn = nullptr;
  platform::ui::Button* DeleteMessageBtn = nullptr;
  ChatUI* chatUI = nullptr;
  // Fixed labels and the keys of their texts.
  std::vector<std::pair<platform::ui::Label*, std::string>> fixedLabels;

 private:
  platform::engine::Task<> RefreshRoutine();
  void RefreshPass();
  void ShowList();
  void ShowSingle(const MessageElement::Notification& notification);
  // The neighbour `step` places from the shown message in the list as it
  // stands now; null at either end or when the shown one is gone.
  MessageElement::Notification Neighbour(int32_t step) const;
  void OpenNeighbour(int32_t step);
  void Delete(const std::string& notificationId);
  std::string Translate(std::string_view key) const;
  // Switches the section's tab on without its event.
  void ShowTab(int32_t index);

  GlobalContext* globalContext_ = nullptr;
  UserProfile* localPlayer_ = nullptr;
  common::ServerTime* serverTime_ = nullptr;
  std::map<std::string, platform::engine::WeakRef<MessageElement>> shownMessages_;
  std::string singleId_;
  platform::engine::TaskHandle refresh_;
  bool listWired_ = false;
  // The section whose tab is on: 0 the messages, 1 the chat.
  int32_t shownTab_ = -1;
  std::function<void()> chatCallback_;
  std::function<void()> messagesCallback_;
};

class MessageDialogOpener final : public DialogOpener {
 public:
  // Set on the template; either may be missing.
  platform::ui::Label* messageCountText = nullptr;
  platform::engine::GameObject* newMessageNotification = nullptr;
  // The pill behind the count: hidden while there is nothing to count, so
  // that no "0" flashes before the messages arrive after a login.
  platform::engine::GameObject* countBadge = nullptr;

  void RefreshMessageDisplay();
  void OpenMessagesPopup();
  MessagesPopup* messagesPopup() const { return popup_.Get(); }

 protected:
  void InitDialogOpener() override;
  // The count follows the cache while the home screen stays.
  void Update() override;

 private:
  UserProfile* localPlayer_ = nullptr;
  platform::engine::WeakRef<MessagesPopup> popup_;
  int32_t shownCount_ = -1;
  bool opening_ = false;
};
