#pragma once

// What the world-map, battle-slot, league and leaderboard screens ask of the
// local player's profile, and the few profile updates the client makes
// itself: battle-mode progress after a battle, map levels and difficulties,
// league order, battle-slot and world-map node availability, and champion
// icons. The services hold no state of their own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/clocks.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/meta_templates.h"
#include "gameconfig/world_map.h"
#include "player/player_services.h"

enum class BattleSlotAvailable : int32_t {
  Available = 0,
  LockedByLeague = 1,
  LockedByHeroes = 2,
  DuplicateWorldMapNode = 3,
  Error = 4,
};

enum class WorldMapNodeAvailable : int32_t {
  Available = 0,
  Error = 1,
  LockedByLeague = 2,
  Ended = 3,
  NotYetStarted = 4,
  InPreparation = 5,
  InsufficientFunds = 6,
};

class PlayerProfileService {
 public:
  template <class V>
  using ById = protobuf::KeyedMap<std::string, V>;
  using Leagues = ById<trelk::gameconfig::LeagueTemplate>;
  using SlotTemplates = ById<trelk::gameconfig::BattleSlotTemplate>;

  // After a battle: the mode's record exists, trophies move (never below 0)
  // and the result is counted (an MVP result also as the plain one).
  void UpdateBattleModeProgress(trelk::game::model::PlayerProfileTO& profile,
                                trelk::gameconfig::BattleModeType battleMode, int32_t trophyChange,
                                trelk::game::model::ResultType resultType) const;
  bool IsMapLevelCompleted(const trelk::game::model::PlayerProfileTO& profile,
                           const std::optional<std::string>& mapLevelId) const;
  // Unlocked without required tokens (a single blank token counts as none),
  // else when every required token is held as written.
  bool IsMapLevelUnlocked(const trelk::game::model::PlayerProfileTO& profile,
                          const trelk::gameconfig::MapLevelTemplate* mapLevel) const;
  // 0 to 3: how many of easy, hard and hell are completed in that order.
  int32_t GetHighestCompletedDifficulty(const trelk::gameconfig::WorldMapNode& node,
                                        const trelk::game::model::PlayerProfileTO& profile) const;
  bool isDifficultyStageComplete(const std::vector<std::string>& mapLevelIds,
                                 const trelk::game::model::PlayerProfileTO& profile) const;
  BattleSlotAvailable IsBattleSlotUnlocked(const trelk::game::model::PlayerHeroesTO& heroes,
                                           const std::optional<std::string>& battleSlotId,
                                           const SlotTemplates& slotTemplates,
                                           const trelk::game::model::PlayerProfileTO& profile,
                                           const Leagues& leagues) const;
  // The league needs more trophies than the reference; false when either
  // names no league or they are the same.
  bool IsLeagueHigher(const std::optional<std::string>& leagueId,
                      const std::optional<std::string>& referenceLeagueId,
                      const Leagues& leagues) const;
  trelk::game::model::PlayerInfoTO CreatePlayerInfoTO(
      const trelk::game::model::PlayerProfileTO& profile,
      const std::optional<std::string>& playerId) const;
};

class PlayerService {
 public:
  template <class V>
  using ById = protobuf::KeyedMap<std::string, V>;
  using Nodes = ById<trelk::gameconfig::WorldMapNode>;
  using Leagues = PlayerProfileService::Leagues;
  using SlotTemplates = PlayerProfileService::SlotTemplates;
  using MapLevels = ById<trelk::gameconfig::MapLevelTemplate>;

  PlayerService(PlayerCoreService& playerCoreService, PlayerProfileService& playerProfileService)
      : playerCoreService_(&playerCoreService), playerProfileService_(&playerProfileService) {}

  // By league, calendar dates (midnight UTC), weekdays (UTC), the
  // preparation window and the cost, in that order; a date that is no
  // "dd/MM/yyyy" text gives Error.
  WorldMapNodeAvailable GetWorldMapNodeAvailabilityState(
      const std::optional<std::string>& worldMapNodeId, common::ClockTime& serverTime,
      const trelk::game::model::PlayerProfileTO& profile, trelk::game::model::PlayerCoreTO& core,
      const Nodes& nodes, const Leagues& leagues, bool needToCheckLeague) const;
  bool CanPlayBattleSlot(common::ClockTime& serverTime, const trelk::game::model::BattleSlotTO& slot,
                         const trelk::game::model::PlayerHeroesTO& heroes,
                         const trelk::game::model::PlayerProfileTO& profile,
                         trelk::game::model::PlayerCoreTO& core, const SlotTemplates& slotTemplates,
                         const Nodes& nodes, const Leagues& leagues,
                         const MapLevels& mapLevels) const;
  // The first listed time-limited node that is open, preparing or only
  // unaffordable (league not checked); none otherwise.
  std::optional<std::string> GetTimeLimitedWorldMapNode(
      const trelk::gameconfig::BattleSlotTemplate& slotTemplate, common::ClockTime& serverTime,
      const trelk::game::model::PlayerProfileTO& profile, trelk::game::model::PlayerCoreTO& core,
      const Nodes& nodes, const Leagues& leagues) const;

 private:
  PlayerCoreService* playerCoreService_;
  PlayerProfileService* playerProfileService_;
};

class PlayerAdditionalInfoService {
 public:
  // The icon becomes the current one and is counted under its kind. On a
  // first win the current and the stored record both carry the count; on a
  // repeat only the stored one is counted.
  void AddSpecialIcon(trelk::game::model::PlayerAdditionalInfoTO& info,
                      const trelk::game::model::SpecialIconInfo* icon) const;
};
