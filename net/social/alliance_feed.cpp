/*
 * Turns alliance notifications into profile feed entries and keeps the on-screen feed in step with
 * them. Show compares the profile's feed with kinds_ and shown_, which record what is on screen,
 * and adds, refreshes or removes only what differs. Send puts an echo of the player's line on
 * screen under a temporary id held in pending_; when the reply names the real id, OnSent moves the
 * echo to it, files the line in the profile and calls Show. One line may be in flight at a time.
 */
#include "net/social/alliance_feed.h"

#include <set>
#include <utility>
#include <vector>

#include "net/social/chat.h"

using trelk::game::model::AllianceNotificationTO;
using trelk::game::model::AllianceNotificationType;
using trelk::game::model::ChatMessageTO;

namespace {

// The feed entry of the player's own line, as the send reply names it.
AllianceNotificationTO OwnLineEntry(const ChatMessageTO& echo, int64_t timeOfSending, const std::string& notificationId) {
  AllianceNotificationTO entry;
  entry.notificationType = AllianceNotificationType::MessageAlliance;
  entry.notificationId = notificationId;
  entry.timeSent = timeOfSending;
  auto& line = entry.messageAllianceNotificationTO.GetOrCreate().message.GetOrCreate();
  line = echo;
  // Set after the copy, which would otherwise bring back the local clock's time from the echo.
  line.timeOfSending = timeOfSending;
  return entry;
}

}  // namespace

std::optional<UserProfile::AllianceFeedEntry> AllianceFeedEntryOf(AllianceNotificationTO entry) {
  // The feed is keyed by id, so an entry without one cannot be kept.
  if (!entry.notificationId) return std::nullopt;
  UserProfile::AllianceFeedEntry kept;
  kept.notificationId = *entry.notificationId;
  kept.timeSent = entry.timeSent;
  // The chat line's sender whatever the type; join and leave payloads only
  // for their own type.
  if (entry.messageAllianceNotificationTO && entry.messageAllianceNotificationTO->message &&
      entry.messageAllianceNotificationTO->message->senderId) {
    kept.namedPlayerIds.push_back(*entry.messageAllianceNotificationTO->message->senderId);
  }
  if (entry.notificationType == AllianceNotificationType::LeaveAlliance && entry.leaveAllianceMessageNotificationTO &&
      entry.leaveAllianceMessageNotificationTO->playerId) {
    kept.namedPlayerIds.push_back(*entry.leaveAllianceMessageNotificationTO->playerId);
  }
  if (entry.notificationType == AllianceNotificationType::JoinAlliance && entry.joinAllianceMessageNotificationTO &&
      entry.joinAllianceMessageNotificationTO->playerId) {
    kept.namedPlayerIds.push_back(*entry.joinAllianceMessageNotificationTO->playerId);
  }
  // Moved last, because every field above is read from entry.
  kept.notification = std::make_shared<const AllianceNotificationTO>(std::move(entry));
  return kept;
}

bool AddAllianceNotification(UserProfile& localPlayer, AllianceNotificationTO entry) {
  auto kept = AllianceFeedEntryOf(std::move(entry));
  return kept && localPlayer.AddAllianceNotification(std::move(*kept));
}

std::optional<FeedElementKind> ShownAs(const AllianceNotificationTO& entry) {
  if (entry.IsMessageNotification()) return FeedElementKind::ChatLine;
  if (entry.IsJoinOrLeaveNotification()) return FeedElementKind::JoinOrLeave;
  if (entry.IsPrivateRoomNotification()) {
    // A closed room yields no kind, which makes Show take down an invitation that is already on
    // screen.
    if (!entry.privateBattleRequestAllianceNotificationTO->isOpen) return std::nullopt;
    return FeedElementKind::RoomInvitation;
  }
  if (entry.IsReplayNotification()) return FeedElementKind::Replay;
  return std::nullopt;
}

std::shared_ptr<AllianceFeedView> AllianceFeedView::Create(SocialLogicHandler logic, ISocialUi& ui,
                                                           const platform::engine::IDeviceClock& clock) {
  // The view must be owned by a shared_ptr: Send relies on weak_from_this to tell whether the view
  // still exists when the reply comes.
  return std::shared_ptr<AllianceFeedView>(new AllianceFeedView(logic, ui, clock));
}

void AllianceFeedView::Forget(const std::string& id) {
  kinds_.erase(id);
  shown_.erase(id);
}

void AllianceFeedView::Show() {
  const auto& feed = logic_.Client().GetLocalPlayer().GetAllianceNotifications();
  // The newest version of each id, in the order of the ids' first entries
  // from the oldest.
  std::vector<std::string> order;
  std::map<std::string, const UserProfile::AllianceFeedEntry*> newest;
  for (auto it = feed.rbegin(); it != feed.rend(); ++it) {
    const auto& entry = **it;
    if (!entry.notification) continue;
    auto [at, added] = newest.try_emplace(entry.notificationId, &entry);
    if (added) {
      order.push_back(entry.notificationId);
    } else if (entry.timeSent >= at->second->timeSent) {
      at->second = &entry;
    }
  }
  for (auto it = kinds_.begin(); it != kinds_.end();) {
    // The id is copied and the iterator advanced before Forget erases the node that holds both.
    const std::string id = it->first;
    ++it;
    // The pending echo is not in the feed yet and has to survive. Once pending_ is empty, an echo
    // whose send failed is removed here like any other id the feed lacks.
    if (!newest.contains(id) && id != pending_) {
      ui_->RemoveFeedElement(id);
      Forget(id);
    }
  }
  for (const std::string& id : order) {
    const UserProfile::AllianceFeedEntry& entry = *newest.at(id);
    const std::optional<FeedElementKind> kind = ShownAs(*entry.notification);
    const bool held = kinds_.contains(id);
    if (!kind) {
      if (held) {
        ui_->RemoveFeedElement(id);
        Forget(id);
      }
      continue;
    }
    if (!held) {
      ui_->ShowFeedElement(id, *kind, *entry.notification);
    } else if (shown_[id] != entry.notification) {
      ui_->RefreshFeedElement(id, *kind, *entry.notification);
    }
    kinds_[id] = *kind;
    shown_[id] = entry.notification;
  }
}

bool AllianceFeedView::Send(std::string_view typed) {
  // A second line is refused until the first is answered, since pending_ holds a single id.
  if (pending_) return false;
  auto text = ChatTextToSend(logic_.Client().GetGameConfig(), typed);
  if (!text) return false;
  ChatMessageTO echo = EchoLine(logic_.Client().GetLocalPlayer(), *text, clock_->UtcNowMs());
  AllianceNotificationTO shown;
  shown.notificationType = AllianceNotificationType::MessageAlliance;
  shown.notificationId = echo.GetId();
  shown.timeSent = echo.timeOfSending;
  shown.messageAllianceNotificationTO.GetOrCreate().message = echo;
  pending_ = *shown.notificationId;
  if (kinds_.contains(*pending_)) {
    ui_->RefreshFeedElement(*pending_, FeedElementKind::ChatLine, shown);
  } else {
    ui_->ShowFeedElement(*pending_, FeedElementKind::ChatLine, shown);
  }
  kinds_[*pending_] = FeedElementKind::ChatLine;
  // The move comes after the last use of shown by the interface calls.
  shown_[*pending_] = std::make_shared<const AllianceNotificationTO>(std::move(shown));
  ui_->SetChatInputEnabled(false);
  std::weak_ptr<AllianceFeedView> weak = weak_from_this();
  // Captured as a plain pointer for the case where the view is gone, so the profile has to outlive
  // the request.
  UserProfile* profile = &logic_.Client().GetLocalPlayer();
  logic_.SendAllianceMessage(
      std::move(*text),
      [weak, profile, echo](int64_t timeOfSending, const std::optional<std::string>& notificationId) {
        if (auto self = weak.lock()) {
          self->OnSent(echo, timeOfSending, notificationId);
          return;
        }
        // The screen is gone; the feed still learns of the line.
        if (notificationId) AddAllianceNotification(*profile, OwnLineEntry(echo, timeOfSending, *notificationId));
      },
      [weak](const net::rpc::RpcResponse&) {
        if (auto self = weak.lock()) {
          // The echo stays on screen for now; with pending_ cleared, the next Show removes it.
          self->pending_.reset();
          self->ui_->SetChatInputEnabled(true);
        }
      });
  return true;
}

void AllianceFeedView::OnSent(const ChatMessageTO& echo, int64_t timeOfSending,
                              const std::optional<std::string>& notificationId) {
  // Copied before the reset, as the echo's bookkeeping is still filed under this id.
  const std::string from = pending_.value_or("");
  pending_.reset();
  ui_->SetChatInputEnabled(true);
  // Without the entry's id the echo cannot be filed; the next Show drops it.
  if (!notificationId) return;
  if (kinds_.contains(from) && from != *notificationId) {
    if (kinds_.contains(*notificationId)) {
      // The backend's entry is shown already.
      ui_->RemoveFeedElement(from);
    } else {
      // Renaming must precede Show, which would otherwise remove the echo as unknown and add the
      // line anew. With echo "a1" and reply "n7", the element becomes "n7" and "a1" is forgotten;
      // if "n7" is already shown, only "a1" is removed.
      ui_->RekeyFeedElement(from, *notificationId);
      kinds_[*notificationId] = kinds_[from];
      shown_[*notificationId] = shown_[from];
    }
    Forget(from);
  }
  AddAllianceNotification(logic_.Client().GetLocalPlayer(), OwnLineEntry(echo, timeOfSending, *notificationId));
  // Replaces the echo's contents with the filed entry, whose notification pointer differs from the
  // one carried over in shown_.
  Show();
}
