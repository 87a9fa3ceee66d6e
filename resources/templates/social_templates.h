#pragma once

// The social screens in the built-in art, one family per file:
//   - social_alliance_templates.cpp: "UI/Panel/AlliancePanel" (the tab, its
//     lock, the alliance card) and the badge picker;
//   - social_search_templates.cpp: the alliance search and its rows, the
//     member list and its rows, and the feed's rows of private rooms and
//     shared replays;
//   - social_feed_templates.cpp: the alliance feed with its chat lines and
//     join and leave notes, and the global and room chat view;
//   - social_inbox_templates.cpp: the inbox opener, "UI/MessageUI/
//     MessagesPopup" and its rows, and "UI/Panel/FriendsPanel";
//   - social_leaders_templates.cpp: the leaderboard opener and popup with
//     its four tabs.
// Sizes are canvas units of the 1280 x 720 reference screen; the pictures
// are in the sheet "SocialScreens" (resources/art/social_art.h).

#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/ui/rect_transform.h"

class AllianceMemberLister;
class AllianceMessagesUI;
class ChatUI;
class FindAllianceContentPanel;

namespace trelk::templates::social {

// The feed's rows of the search family, placed by the feed.
inline constexpr const char* kPrivateRoomElementPath = "UI/Alliance/PrivateRoomNotificationElement";
inline constexpr const char* kReplayElementPath = "UI/Alliance/ReplayNotificationElement";

void RegisterAllianceTabTemplates(platform::engine::TemplateRegistry& registry);
void RegisterAllianceSearchTemplates(platform::engine::TemplateRegistry& registry);
void RegisterSocialFeedTemplates(platform::engine::TemplateRegistry& registry);
void RegisterInboxTemplates(platform::engine::TemplateRegistry& registry);
void RegisterLeaderboardTemplates(platform::engine::TemplateRegistry& registry);

// The content screens the alliance tab places, each under `parent`, sized
// `size`: the search and the member list (social_search_templates.cpp), the
// feed (social_feed_templates.cpp).
FindAllianceContentPanel& BuildFindAlliance(platform::engine::GameObject& parent, platform::ui::Vector2 size);
AllianceMemberLister& BuildAllianceMembers(platform::engine::GameObject& parent, platform::ui::Vector2 size);
AllianceMessagesUI& BuildAllianceMessages(platform::engine::GameObject& parent, platform::ui::Vector2 size);
// A chat view (social_feed_templates.cpp), for the inbox and the private room.
ChatUI& BuildChatUI(platform::engine::GameObject& parent, platform::ui::Vector2 size);

}  // namespace trelk::templates::social
