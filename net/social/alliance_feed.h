#pragma once

// The alliance feed between the store and the alliance chat screen: the
// entry the local player's feed keeps for a received one, and the screen's
// elements, one per entry id, of the kinds it shows. The player's own chat
// line is shown at once as an echo and, on the send reply, filed under the
// feed entry the backend made for it, so the backend's copy of that entry is
// held once.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/social/social_logic.h"
#include "net/social/social_ui.h"
#include "platform/engine/clock.h"
#include "proto/alliance_feed_messages.h"

// What the local player's feed keeps of an entry; none for an entry without
// an id, which could be neither deduplicated nor shown.
std::optional<UserProfile::AllianceFeedEntry> AllianceFeedEntryOf(trelk::game::model::AllianceNotificationTO entry);
// The feed handlers' step: false when the feed drops the entry.
bool AddAllianceNotification(UserProfile& localPlayer, trelk::game::model::AllianceNotificationTO entry);
// The element that shows an entry; none when no predicate holds for it or
// the room it invites to is closed.
std::optional<FeedElementKind> ShownAs(const trelk::game::model::AllianceNotificationTO& entry);

class AllianceFeedView : public std::enable_shared_from_this<AllianceFeedView> {
 public:
  // `ui` and the clock must outlive the view; replies after the view is
  // gone still file the entry in the feed.
  static std::shared_ptr<AllianceFeedView> Create(SocialLogicHandler logic, ISocialUi& ui,
                                                  const platform::engine::IDeviceClock& clock);

  // Matches the elements to the feed: the newest version of each id decides
  // (an invitation closed since removes its element), new ids are shown
  // oldest first, changed ones refreshed, ids gone from the feed removed.
  void Show();
  // False when nothing is sent: a send is under way, or the text is blank.
  bool Send(std::string_view typed);

  const std::map<std::string, FeedElementKind>& Elements() const { return kinds_; }
  const std::optional<std::string>& PendingKey() const { return pending_; }

 private:
  AllianceFeedView(SocialLogicHandler logic, ISocialUi& ui, const platform::engine::IDeviceClock& clock)
      : logic_(logic), ui_(&ui), clock_(&clock) {}
  void OnSent(const trelk::game::model::ChatMessageTO& echo, int64_t timeOfSending,
              const std::optional<std::string>& notificationId);
  void Forget(const std::string& id);

  SocialLogicHandler logic_;
  ISocialUi* ui_;
  const platform::engine::IDeviceClock* clock_;
  std::map<std::string, FeedElementKind> kinds_;
  // The entry each element shows, to refresh only what changed.
  std::map<std::string, std::shared_ptr<const trelk::game::model::AllianceNotificationTO>> shown_;
  std::optional<std::string> pending_;
};
