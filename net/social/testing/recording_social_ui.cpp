/*
 * Stands in for the real screen by writing each call as a line of text to `calls` and keeping the
 * latest state beside it. Chat rows and feed elements are held by key, and a call that doesn't fit
 * them, such as a refresh of an unknown row, adds a line to `faults` instead of stopping the run.
 * Questions wait in `confirmations` until `Confirm` runs one, so the caller decides when the
 * player agrees.
 */
#include "net/social/testing/recording_social_ui.h"

#include <utility>

#include "foundation/common/enum_names.h"

using trelk::game::model::AllianceNotificationTO;
using trelk::game::model::ChatMessageTO;

namespace {
const char* KindName(FeedElementKind kind) {
  switch (kind) {
    case FeedElementKind::ChatLine: return "chat";
    case FeedElementKind::JoinOrLeave: return "joinleave";
    case FeedElementKind::RoomInvitation: return "room";
    case FeedElementKind::Replay: return "replay";
  }
  // Reached only by a value outside the enumerators. With no default case, compilers can warn when
  // a new kind is left out.
  return "?";
}
}  // namespace

void RecordingSocialUi::ShowChatRow(const std::string& key, const ChatMessageTO& line) {
  calls.push_back("chat show " + key);
  // Checked before the assignment, which would create the key. A repeated show is a fault but
  // still replaces the line.
  if (chatRows.contains(key)) faults.push_back("a second chat row " + key);
  chatRows[key] = line;
}

void RecordingSocialUi::RefreshChatRow(const std::string& key, const ChatMessageTO& line) {
  calls.push_back("chat refresh " + key);
  if (!chatRows.contains(key)) faults.push_back("refresh of no chat row " + key);
  // Stores the line even after a fault, so an unknown key exists from here on.
  chatRows[key] = line;
}

void RecordingSocialUi::RekeyChatRow(const std::string& from, const std::string& to) {
  calls.push_back("chat rekey " + from + " " + to);
  auto it = chatRows.find(from);
  // A taken target is a fault, and so is renaming a key to itself, as the target then exists.
  // Either way the rows stay as they were.
  if (it == chatRows.end() || chatRows.contains(to)) {
    faults.push_back("chat rekey " + from + " " + to);
    return;
  }
  ChatMessageTO line = std::move(it->second);
  chatRows.erase(it);
  chatRows[to] = std::move(line);
}

void RecordingSocialUi::RemoveChatRow(const std::string& key) {
  calls.push_back("chat remove " + key);
  // `erase` returns how many entries went, so 0 means the key was unknown.
  if (chatRows.erase(key) == 0) faults.push_back("removal of no chat row " + key);
}

void RecordingSocialUi::SetChatInputEnabled(bool enabled) {
  calls.push_back(enabled ? "chat input on" : "chat input off");
  chatInputEnabled = enabled;
}

void RecordingSocialUi::ShowFeedElement(const std::string& id, FeedElementKind kind, const AllianceNotificationTO&) {
  // The first piece is made a `std::string` because two C strings can't be joined with `+`.
  calls.push_back(std::string("feed show ") + KindName(kind) + " " + id);
  if (feedElements.contains(id)) faults.push_back("a second feed element " + id);
  // Only the kind is kept; the entry's content is not recorded.
  feedElements[id] = kind;
}

void RecordingSocialUi::RefreshFeedElement(const std::string& id, FeedElementKind kind,
                                           const AllianceNotificationTO&) {
  calls.push_back(std::string("feed refresh ") + KindName(kind) + " " + id);
  if (!feedElements.contains(id)) faults.push_back("refresh of no feed element " + id);
  feedElements[id] = kind;
}

void RecordingSocialUi::RekeyFeedElement(const std::string& from, const std::string& to) {
  calls.push_back("feed rekey " + from + " " + to);
  auto it = feedElements.find(from);
  if (it == feedElements.end() || feedElements.contains(to)) {
    faults.push_back("feed rekey " + from + " " + to);
    return;
  }
  // Copied out first, as erasing makes the iterator invalid.
  const FeedElementKind kind = it->second;
  feedElements.erase(it);
  feedElements[to] = kind;
}

void RecordingSocialUi::RemoveFeedElement(const std::string& id) {
  calls.push_back("feed remove " + id);
  if (feedElements.erase(id) == 0) faults.push_back("removal of no feed element " + id);
}

void RecordingSocialUi::ShowFriends(const std::vector<FriendRow>& rows) {
  // Logs just the count, so three friends give "friends 3"; the rows themselves are kept for
  // closer checks.
  calls.push_back("friends " + std::to_string(rows.size()));
  friends = rows;
}

void RecordingSocialUi::ShowPlayerLeaderboard(const PlayerLeaderboardView& view) {
  calls.push_back("players board " + std::to_string(view.rows.size()));
  playerBoard = view;
}

void RecordingSocialUi::ShowAllianceLeaderboard(const AllianceLeaderboardView& view) {
  calls.push_back("alliance board " + std::to_string(view.rows.size()));
  allianceBoard = view;
}

void RecordingSocialUi::ShowHallOfFame(const std::vector<HallOfFameSeason>& seasons) {
  calls.push_back("hall of fame " + std::to_string(seasons.size()));
  hallOfFame = seasons;
}

void RecordingSocialUi::ShowAlliance(const trelk::game::model::AllianceTO* shown) {
  // An alliance without an id logs "alliance " with nothing after it, which still differs from
  // "alliance empty" for null.
  calls.push_back(shown ? "alliance " + shown->id.value_or("") : std::string("alliance empty"));
  // Copies the alliance, since the pointer may lead into a reply that ends with the call.
  alliance = shown ? std::optional<trelk::game::model::AllianceTO>(*shown) : std::nullopt;
}

void RecordingSocialUi::ShowNotice(const std::string& text) {
  calls.push_back("notice " + text);
  notices.push_back(text);
}

void RecordingSocialUi::SetAllianceButtonEnabled(const std::string& button, bool enabled) {
  calls.push_back("button " + button + (enabled ? " on" : " off"));
  buttons[button] = enabled;
}

void RecordingSocialUi::SetMemberActions(const MemberActions& actions) {
  // Flags are added in a fixed order, so lines can be compared as text: promote and remove while
  // busy give "actions promote remove (off)".
  std::string line = "actions";
  if (actions.promote) line += " promote";
  if (actions.demote) line += " demote";
  if (actions.remove) line += " remove";
  if (!actions.enabled) line += " (off)";
  calls.push_back(line);
  memberActions = actions;
}

void RecordingSocialUi::AskConfirmation(const std::string& key, std::function<void()> onConfirm) {
  calls.push_back("confirm? " + key);
  confirmations.emplace_back(key, std::move(onConfirm));
}

// Answers the newest question first and returns false when none waits.
bool RecordingSocialUi::Confirm() {
  if (confirmations.empty()) return false;
  // Moved out and removed before it runs, so an action that asks another question adds to a list
  // that no longer holds this one.
  auto action = std::move(confirmations.back().second);
  confirmations.pop_back();
  if (action) action();
  return true;
}
