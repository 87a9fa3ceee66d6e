#pragma once

// A playable level on a map: its NPC and boss trelks, battle-end rule,
// optional battle tutorial, unlock tokens and rewards.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/new_player.h"
#include "gameconfig/win_conditions.h"
#include "player/records/player_records.h"

namespace trelk::gameconfig {

// One NPC hero to spawn.
class NPCSpawnUnit : public protobuf::Message<NPCSpawnUnit> {
 public:
  // A hero level id: hero template id, "-", level.
  std::optional<std::string> npcHeroLevelTemplateId;
  std::optional<std::string> skinId;
  std::optional<std::string> npcTemplateId;

  PB_FIELDS(PB_FIELD(1, npcHeroLevelTemplateId), PB_FIELD(2, skinId), PB_FIELD(4, npcTemplateId))
};

// One boss trelk of a level.
class NPCTrelkUnit : public protobuf::Message<NPCTrelkUnit> {
 public:
  std::vector<NPCSpawnUnit> heroes;
  int32_t createAtTick = 0;
  std::optional<std::string> bossProfileIcon;

  PB_FIELDS(PB_FIELD(1, heroes), PB_FIELD(2, createAtTick), PB_FIELD(3, bossProfileIcon))
};

class MapLevelTemplate : public protobuf::Message<MapLevelTemplate> {
 public:
  PB_SPECIAL_MEMBERS(MapLevelTemplate);
  std::optional<std::string> levelId;
  std::optional<std::string> mapId;
  std::vector<NPCSpawnUnit> npcs;
  std::optional<std::string> npcBehaviourId;
  std::optional<std::string> bossBehaviourId;
  int32_t npcSpawnIntervalTicks = 0;
  std::vector<NPCTrelkUnit> bossTrelk;
  protobuf::Poly<WinCondition> winCondition;
  protobuf::Owned<tutorial::GameTutorialConfig> tutorialConfig;
  int32_t maxNpcTrelks = 0;
  int32_t npcTrelkLength = 0;
  std::vector<std::string> requiredMapTokens;
  int32_t requiredTrophies = 0;
  std::vector<game::model::Currency> rewardsForPvPWin;
  std::vector<game::model::Currency> rewardsForPvPDraw;
  std::vector<game::model::Currency> rewardsForPvPLose;
  std::vector<game::model::Currency> oneTimeOnlyRewardsForPvEWin;
  int32_t amountHeroPiecesWin = 0;
  int32_t amountHeroPiecesDraw = 0;
  int32_t amountHeroPiecesLose = 0;
  int32_t oneTimeOnlyPvEHeroPiecesWin = 0;
  int32_t maxCoinsThatCanBeCollectedOnLevel = 0;
  protobuf::KeyedMap<int32_t, game::model::RankReward> rewardsForRank;
  bool isMVPEnabled = false;
  std::vector<game::model::Currency> additionalRewardsForWinMVP;
  int32_t additionalHeroPiecesForWinMVP = 0;
  std::vector<game::model::Currency> additionalRewardsForLoseMVP;
  int32_t additionalHeroPiecesForLoseMVP = 0;

  // Tests of the rule's exact kind by its type number, so that a rule read
  // before its kind is registered answers like the kind itself. A level
  // without a rule is none of them.
  bool IsCollectLootMap() const { return IsWinConditionOfType(wins::kCollectLootType); }
  bool IsBossMap() const { return IsWinConditionOfType(wins::kKillBossesType); }
  bool IsTowerMap() const { return IsWinConditionOfType(wins::kKillTowerType); }
  bool HasTutorial() const { return static_cast<bool>(tutorialConfig); }
  // "Easy", "Hard" or "Hell" by the first of the words easy, hard, hell (in
  // that order, case-sensitive) found in `levelId`; none otherwise.
  std::optional<std::string> GetLevelDifficulty() const;
  // True when the player must hold tokens: not for an empty list, nor for a
  // list of one blank entry.
  bool NeedsMapTokens() const;

  PB_FIELDS(PB_FIELD(1, levelId), PB_FIELD(2, mapId), PB_FIELD(3, npcs),
            PB_FIELD(5, npcBehaviourId), PB_FIELD(6, bossBehaviourId),
            PB_FIELD(7, npcSpawnIntervalTicks), PB_FIELD(8, bossTrelk),
            PB_FIELD(9, winCondition), PB_FIELD(10, tutorialConfig), PB_FIELD(11, maxNpcTrelks),
            PB_FIELD(12, npcTrelkLength), PB_FIELD(14, requiredMapTokens),
            PB_FIELD(15, requiredTrophies), PB_FIELD(18, rewardsForPvPWin),
            PB_FIELD(19, rewardsForPvPDraw), PB_FIELD(20, rewardsForPvPLose),
            PB_FIELD(21, oneTimeOnlyRewardsForPvEWin), PB_FIELD(22, amountHeroPiecesWin),
            PB_FIELD(23, amountHeroPiecesDraw), PB_FIELD(24, amountHeroPiecesLose),
            PB_FIELD(25, oneTimeOnlyPvEHeroPiecesWin),
            PB_FIELD(26, maxCoinsThatCanBeCollectedOnLevel), PB_MAP(27, rewardsForRank, rank),
            PB_FIELD(28, isMVPEnabled), PB_FIELD(29, additionalRewardsForWinMVP),
            PB_FIELD(30, additionalHeroPiecesForWinMVP), PB_FIELD(31, additionalRewardsForLoseMVP),
            PB_FIELD(32, additionalHeroPiecesForLoseMVP))

 private:
  bool IsWinConditionOfType(int32_t typeNumber) const {
    return winCondition && winCondition->GetInheritanceType() == typeNumber;
  }
};

}  // namespace trelk::gameconfig

PB_EXTERN_MAP(std::string, trelk::gameconfig::MapLevelTemplate);
PB_EXTERN_VECTOR(trelk::gameconfig::MapLevelTemplate);
PB_EXTERN_VECTOR(trelk::gameconfig::NPCSpawnUnit);
PB_EXTERN_VECTOR(trelk::gameconfig::NPCTrelkUnit);
