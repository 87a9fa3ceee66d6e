// The pictures of the social screens, in the sheet "SocialScreens": each
// family of screens draws its own in a file of its own.
#pragma once

#include "resources/art/art.h"

namespace trelk::art::social {

inline constexpr const char* kSheet = "SocialScreens";

// The alliance tab, its lock and card, the badge picker (social_alliance_art.cpp).
void AddAllianceTabArt(SheetArt& sheet);
// The search, member and feed room and replay rows (social_search_art.cpp).
void AddAllianceSearchArt(SheetArt& sheet);
// The feed, its chat bubbles and notes, the chat view (social_feed_art.cpp).
void AddSocialFeedArt(SheetArt& sheet);
// The inbox and the friends page (social_inbox_art.cpp).
void AddInboxArt(SheetArt& sheet);
// The leaderboards, their medals and tiers (social_leaders_art.cpp).
void AddLeaderboardArt(SheetArt& sheet);

}  // namespace trelk::art::social
