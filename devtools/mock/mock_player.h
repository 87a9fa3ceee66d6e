#pragma once

// The players of the offline mock backend: the new local player (large
// stocks, the starting heroes, every bundle on offer, map tokens for the
// first easy levels, quests in every state) and the other players that
// look-ups return. Times are UTC Unix milliseconds, like every other time of
// the mock, so nothing a new player holds has expired at creation in any
// time zone.

#include <cstdint>
#include <string>

#include "gameconfig/game_config.h"
#include "player/player_services.h"
#include "player/player_state.h"

class MockRandom;

class MockPlayer {
 public:
  using PlayerTO = trelk::game::model::PlayerTO;

  static constexpr int32_t MockPlayerTrophies = 100;

  // Builds the new player and installs it in `localPlayer` (the player and
  // its id, the user name).
  static void MockPlayerProfile(UserProfile& localPlayer, const trelk::gameconfig::GameConfig& config,
                                const std::string& userName, int64_t nowMs, MockRandom& random);
  // A new player's quests: achievements without prerequisites are ready; of
  // the daily quests the first two are under way, the rest ready, from the
  // sixth on claimed. The daily reset is a day after `nowMs`.
  static void MockQuestsProgress(PlayerTO& player, const trelk::gameconfig::GameConfig& config, int64_t nowMs);
  static PlayerTO NewLocalPlayer(const trelk::gameconfig::GameConfig& config, const std::string& userName,
                                 int64_t nowMs, MockRandom& random);
  // Another player, for detail look-ups; never stored.
  static PlayerTO CreatePlayerTO(const trelk::gameconfig::GameConfig& config, const std::string& userName,
                                 int64_t nowMs, MockRandom& random);

  static trelk::game::model::PlayerProfileTO CreatePlayerProfileTO(const trelk::gameconfig::GameConfig& config,
                                                                   int32_t trophies);
  static trelk::game::model::AllianceTO CreateMockAlliance(const std::string& allianceId, const std::string& leader);
  static trelk::game::model::PlayerAdditionalInfoTO CreatePlayerAdditionalInfo(MockRandom& random);
  // A mode's progress whose period ends 30 s after `nowMs`, or (expired) one
  // that ended 1 h 1 min before it.
  static trelk::game::model::BattleModeProgressTO CreateMapProgress(const trelk::gameconfig::WorldMapNode& node,
                                                                    trelk::gameconfig::BattleModeType mode,
                                                                    bool expired, int64_t nowMs);
  // Sets the balance, replacing an entry of the same id.
  static void AddCurrencyToPlayer(trelk::game::model::PlayerCoreTO& core, const std::string& currencyTemplateId,
                                  int32_t amount);
};
