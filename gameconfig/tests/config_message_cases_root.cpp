/*
 * Appends the rows for the global settings, from the small sections up to the root message that
 * holds such sections. The order of rows only affects the order in which cases run.
 */
#include "gameconfig/tests/config_message_cases.h"

#include "gameconfig/testing/fixture_builder.h"

namespace trelk::gameconfig::message_cases {

void AddRootCases(std::vector<Case>& c) {
  using namespace trelk::gameconfig::fixtures;
  // Global settings.
  c.push_back(Plain("ClientVersion", FullClientVersion(), {1, 2, 3, 4}));
  c.push_back(Plain("ChatConfig", FullChat(), {1, 2, 4}));
  c.push_back(Plain("FriendsConfig", FullFriends(), {1, 2, 3}));
  c.push_back(Plain("AllianceConfig", FullAlliance(), {1, 2, 3, 5, 7, 8, 9, 10}));
  c.push_back(Plain("NotificationConfig", FullNotification(), {1}));
  c.push_back(Plain("RequestWaitTime", WaitTime("Sync", 3), {1, 2}));
  c.push_back(Plain("LeaderboardStorageConfig", FullLeaderboardStorage(), {1, 2, 3}));
  // Field 38 has the default 600000, so the fixture needs another value for it to be listed.
  // Numbers 29 and 55 are absent because the root skips them on reading.
  c.push_back(Plain("RootConfig", FullRootConfig(),
                    {1,  2,  16, 17, 27, 28, 30, 31, 32, 33, 37, 38, 39, 40, 41, 42, 43, 44, 45,
                     46, 47, 48, 50, 51, 52, 53, 54, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65}));
}

}  // namespace trelk::gameconfig::message_cases
