#pragma once

// A chat screen's rows and its sends. Rows are kept under their line's key:
// a line of the history gets a row, a line arriving again refreshes it, and
// the screen's refresh drops rows the history no longer holds. A sent text
// is cut to the configured length and shown at once as the local echo with
// the device's time; the send reply's time re-keys the echo, so the copy the
// backend returns later lands on the same row.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/social/social_logic.h"
#include "net/social/social_ui.h"
#include "platform/engine/clock.h"

// Whether nothing but white space is left (Unicode spaces included).
bool IsBlankChatText(std::string_view text);

// The text as it is sent: cut to the configuration's length (uncut without
// one); none when the cut leaves nothing but white space.
std::optional<std::string> ChatTextToSend(const trelk::gameconfig::GameConfig* config, std::string_view typed);

// The echo of the local player's line before the backend has it.
trelk::game::model::ChatMessageTO EchoLine(const UserProfile& localPlayer, std::string text, int64_t deviceUtcMs);

class ChatView : public std::enable_shared_from_this<ChatView> {
 public:
  // The global chat for "@global", else the room's. `ui` and the clock must
  // outlive the view; replies after the view is gone change nothing.
  static std::shared_ptr<ChatView> Create(SocialLogicHandler logic, ISocialUi& ui,
                                          const platform::engine::IDeviceClock& clock, std::string roomId);

  // Rows for the lines of the history that are new, refreshed for changed ones.
  void Show();
  // The screen's timer: rows whose key the history no longer holds go, all
  // but the echo still waiting for its reply.
  void Refresh();
  // False when nothing is sent: a send is under way, or the text is blank.
  bool Send(std::string_view typed);

  const std::map<std::string, trelk::game::model::ChatMessageTO>& Rows() const { return rows_; }
  const std::optional<std::string>& PendingKey() const { return pending_; }

 private:
  ChatView(SocialLogicHandler logic, ISocialUi& ui, const platform::engine::IDeviceClock& clock, std::string roomId)
      : logic_(logic), ui_(&ui), clock_(&clock), roomId_(std::move(roomId)) {}
  void OnSent(int64_t timeOfSending);
  void OnSendFailed();
  const UserProfile::ChatList& History() const;

  SocialLogicHandler logic_;
  ISocialUi* ui_;
  const platform::engine::IDeviceClock* clock_;
  std::string roomId_;
  std::map<std::string, trelk::game::model::ChatMessageTO> rows_;
  std::optional<std::string> pending_;
};
