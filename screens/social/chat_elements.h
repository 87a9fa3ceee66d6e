#pragma once

// The feed's chat line and its join or leave note. Senders' names, texts
// and players' names come from other players: they are shown escaped.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "player/notifications.h"
#include "screens/social/alliance_notification_element.h"

class TextComponentInterface;

// The milliseconds since 1970-01-01, without a time-zone shift, in the
// device's general date and time pattern ("3/7/2026 9:05 PM").
std::string FormatChatTime(int64_t unixMs, const platform::ui::Screen& screen);

class ChatElement : public AllianceNotificationElement {
 public:
  // Lines of other players, and the local player's own.
  static constexpr const char* kTemplatePath = "UI/Alliance/ChatElement";
  static constexpr const char* kOwnTemplatePath = "UI/Alliance/MyChatElement";

  // The click callback is kept for the rows that open a player; lines have none.
  void Init(const trelk::game::model::ChatMessageTO& line, std::function<void()> onClick = {});
  void Init(const trelk::game::model::AllianceNotificationTO& entry, std::function<void()> onClick = {});
  void RefreshInfo(const trelk::game::model::ChatMessageTO& line);
  void RefreshInfo(const trelk::game::model::AllianceNotificationTO& entry) override;

  platform::engine::WeakRef<platform::ui::Image> playerIcon;
  platform::engine::WeakRef<TextComponentInterface> senderNameText;
  platform::engine::WeakRef<TextComponentInterface> contentText;
  platform::engine::WeakRef<platform::ui::Label> dateText;
};

class JoinLeaveElement : public AllianceNotificationElement {
 public:
  static constexpr const char* kTemplatePath = "UI/Alliance/JoinLeaveElement";
  static constexpr const char* kJoinKey = "JoinMessage_MyAlliance";
  static constexpr const char* kLeftKey = "LeftMessage_MyAlliance";

  void RefreshInfo(const trelk::game::model::AllianceNotificationTO& entry) override;

  platform::engine::WeakRef<platform::ui::Label> playerName;
  platform::engine::WeakRef<platform::ui::Image> background;
  platform::ui::Color joinBgColor{0.82f, 0.93f, 0.80f, 1};
  platform::ui::Color leaveBgColor{0.95f, 0.84f, 0.80f, 1};
};
