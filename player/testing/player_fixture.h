#pragma once

// Player states for tests, fuzz seeds and benchmarks.

#include <cstdint>

#include "player/notifications.h"
#include "player/player_state.h"

namespace trelk::game::model::fixture {

struct PlayerSize {
  int32_t heroes = 3;
  int32_t spellsPerHero = 2;
  int32_t currencies = 4;
  int32_t quests = 3;
  int32_t modeProgresses = 2;
};

// Every part present and every field of every record set to a value that is
// written (no defaults), sized as asked.
PlayerTO FullPlayer(const PlayerSize& size = PlayerSize{});

// A late-game player: 60 heroes with spells, 200 currencies, 40 quests and
// 12 mode progresses.
inline PlayerTO LateGamePlayer() { return FullPlayer(PlayerSize{60, 3, 200, 40, 12}); }

// A notification carrying every one of its thirteen payloads, each full.
NotificationTO FullNotification();

}  // namespace trelk::game::model::fixture
