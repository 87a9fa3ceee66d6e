/*
 * Turns typed text into a chat line and keeps a chat screen's rows in step with the history. Send
 * files the echo in rows_ under a key made with the device's time, and pending_ names that row
 * until the reply comes. OnSent then moves it to the key made with the backend's time, while
 * OnSendFailed leaves it where it is. Show only adds and refreshes rows and Refresh only removes
 * them, so a full match with the history takes both.
 */
#include "net/social/chat.h"

#include <set>
#include <utility>
#include <vector>

#include "gameconfig/game_config.h"

namespace {

// The code point at `i` and its length; a byte that starts no whole
// sequence stands for itself.
std::pair<uint32_t, size_t> DecodeAt(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  // The lead byte's top bits give the length: 0xE3 >> 4 is 0xE, so three bytes. A stray
  // continuation byte falls through to 1.
  size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  if (i + len > s.size()) return {c, 1};
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return {c, 1};
    // Each continuation byte adds six bits: E3 80 80 goes 0x3, 0xC0, 0x3000, which IsSpace
    // accepts.
    cp = (cp << 6) | (b & 0x3Fu);
  }
  return {cp, len};
}

bool IsSpace(uint32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
         cp == 0x3000;
}

}  // namespace

bool IsBlankChatText(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto [cp, len] = DecodeAt(text, i);
    if (!IsSpace(cp)) return false;
    // The length is at least 1 even for malformed bytes, so the loop ends; empty text never enters
    // it and is blank.
    i += len;
  }
  return true;
}

std::optional<std::string> ChatTextToSend(const trelk::gameconfig::GameConfig* config, std::string_view typed) {
  // Cutting comes before the blank test, so a text whose visible part lies beyond the cut is not
  // sent.
  std::string text = config != nullptr && config->root ? config->root->CutChatMessage(typed) : std::string(typed);
  if (IsBlankChatText(text)) return std::nullopt;
  return text;
}

trelk::game::model::ChatMessageTO EchoLine(const UserProfile& localPlayer, std::string text, int64_t deviceUtcMs) {
  trelk::game::model::ChatMessageTO line;
  line.senderId = localPlayer.playerId;
  line.timeOfSending = deviceUtcMs;
  line.isRead = true;
  line.text = std::move(text);
  return line;
}

std::shared_ptr<ChatView> ChatView::Create(SocialLogicHandler logic, ISocialUi& ui,
                                           const platform::engine::IDeviceClock& clock, std::string roomId) {
  // The shared owner is what lets Send call weak_from_this.
  return std::shared_ptr<ChatView>(new ChatView(logic, ui, clock, std::move(roomId)));
}

const UserProfile::ChatList& ChatView::History() const {
  return logic_.Client().GetLocalPlayer().GetChatRoomMessages(roomId_);
}

void ChatView::Show() {
  const auto& history = History();
  // Oldest first, as a chat reads.
  for (auto it = history.rbegin(); it != history.rend(); ++it) {
    const trelk::game::model::ChatMessageTO& line = **it;
    std::string key = line.GetId();
    auto row = rows_.find(key);
    if (row == rows_.end()) {
      ui_->ShowChatRow(key, line);
      rows_.emplace(std::move(key), line);
    } else if (!(row->second == line)) {
      row->second = line;
      ui_->RefreshChatRow(key, line);
    }
  }
}

void ChatView::Refresh() {
  std::set<std::string> held;
  for (const auto& line : History()) held.insert(line->GetId());
  for (auto it = rows_.begin(); it != rows_.end();) {
    // An empty pending_ equals no key, so without a send under way the history alone decides.
    if (held.contains(it->first) || it->first == pending_) {
      ++it;
      continue;
    }
    ui_->RemoveChatRow(it->first);
    it = rows_.erase(it);
  }
}

bool ChatView::Send(std::string_view typed) {
  if (pending_) return false;
  auto text = ChatTextToSend(logic_.Client().GetGameConfig(), typed);
  if (!text) return false;
  auto echo = EchoLine(logic_.Client().GetLocalPlayer(), *text, clock_->UtcNowMs());
  std::string key = echo.GetId();
  if (rows_.contains(key)) {
    ui_->RefreshChatRow(key, echo);
  } else {
    ui_->ShowChatRow(key, echo);
  }
  // Row and pending key are in place before SendChat, so the reply handlers find them however
  // early they run.
  rows_.insert_or_assign(key, echo);
  pending_ = std::move(key);
  ui_->SetChatInputEnabled(false);
  std::weak_ptr<ChatView> weak = weak_from_this();
  logic_.SendChat(
      roomId_, std::move(*text),
      [weak](int64_t timeOfSending) {
        if (auto self = weak.lock()) self->OnSent(timeOfSending);
      },
      [weak](const net::rpc::RpcResponse&) {
        if (auto self = weak.lock()) self->OnSendFailed();
      });
  return true;
}

void ChatView::OnSent(int64_t timeOfSending) {
  if (!pending_) return;
  const std::string from = *pending_;
  pending_.reset();
  auto row = rows_.find(from);
  if (row != rows_.end()) {
    trelk::game::model::ChatMessageTO echo = std::move(row->second);
    // The echo leaves rows_ before the new key is looked up. If the backend's time equals the
    // device's, both keys are the same, and the echo would otherwise be taken for the backend's
    // copy and removed.
    rows_.erase(row);
    echo.timeOfSending = timeOfSending;
    std::string to = echo.GetId();
    if (rows_.contains(to)) {
      // The backend's copy is shown already: one row for the line.
      ui_->RemoveChatRow(from);
    } else {
      ui_->RekeyChatRow(from, to);
      ui_->RefreshChatRow(to, echo);
      rows_.emplace(std::move(to), std::move(echo));
    }
  }
  ui_->SetChatInputEnabled(true);
}

// Once pending_ is cleared, the next Refresh drops the echo's row unless the history holds its
// key.
void ChatView::OnSendFailed() {
  // The echo keeps the device's time; the player may send again.
  pending_.reset();
  ui_->SetChatInputEnabled(true);
}
