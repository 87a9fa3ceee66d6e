// Who takes part in a battle and on which side.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/editor_points.h"
#include "model/hero.h"

namespace trelk::model {

// Used hero template ids per mapped player id.
using UsedHeroesByPlayer = protobuf::KeyedMap<int32_t, std::set<std::string>>;

// One entry of a player's deck. It carries no id of its own: the spawn queries tell entries apart
// by heroTemplateId alone.
class BattlePlayerInitHeroTO : public protobuf::Message<BattlePlayerInitHeroTO> {
 public:
  std::optional<std::string> heroTemplateId;
  int32_t level = 0;
  // Owned values can be absent, so test this before reading through it.
  protobuf::Owned<HeroStatsTO> heroInitStats;
  bool isDeckLeader = false;
  int32_t spellLevel = 0;
  std::optional<std::string> skinId;
  std::optional<std::string> spellTemplateId;
  int32_t stars = 0;

  // Numbering starts at 2. Protobuf data identifies a field by its number, so renumbering one
  // would make data already written read back wrongly.
  PB_FIELDS(PB_FIELD(2, heroTemplateId), PB_FIELD(3, level), PB_FIELD(4, heroInitStats),
            PB_FIELD(5, isDeckLeader), PB_FIELD(6, spellLevel), PB_FIELD(7, skinId),
            PB_FIELD(8, spellTemplateId), PB_FIELD(9, stars))
};

class BattlePlayerInitTO : public protobuf::Message<BattlePlayerInitTO> {
 public:
  // The bodies come from the matching PB_DEFINE_SPECIAL_MEMBERS line in model/message_copies.cpp;
  // the two lines belong together.
  PB_SPECIAL_MEMBERS(BattlePlayerInitTO);
  std::optional<std::string> id;
  // The key under which GetAvailableHeroesToSpawn finds this player's used heroes. An id with no
  // entry there yields the whole deck.
  int32_t mappedPlayerId = 0;
  int32_t teamId = 0;
  // The spawn queries return pointers into this vector. Adding or removing entries can leave those
  // pointers dangling, so finish with a result before changing the deck.
  std::vector<BattlePlayerInitHeroTO> initDeckHeros;
  int32_t trophiesWin = 0;
  int32_t trophiesLose = 0;
  int32_t trophiesDraw = 0;
  int32_t currentTrophies = 0;
  int32_t playerLevel = 0;
  bool isBot = false;
  std::optional<std::string> playerProfileIconId;
  std::optional<std::string> playerName;
  int32_t minionLevel = 0;
  // Above 0 and not 100 marks a beginner.
  int32_t damageReceivedPercentage = 0;
  protobuf::Owned<gameconfig::EditorPoint> initialSpawn;

  // Number 4 is skipped; a new field should take a number above 16 to stay clear of it.
  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, mappedPlayerId), PB_FIELD(3, teamId),
            PB_FIELD(5, initDeckHeros), PB_FIELD(6, trophiesWin), PB_FIELD(7, trophiesLose),
            PB_FIELD(8, trophiesDraw), PB_FIELD(9, currentTrophies), PB_FIELD(10, playerLevel),
            PB_FIELD(11, isBot), PB_FIELD(12, playerProfileIconId), PB_FIELD(13, playerName),
            PB_FIELD(14, minionLevel), PB_FIELD(15, damageReceivedPercentage),
            PB_FIELD(16, initialSpawn))

  // The deck entries not in `usedHeroes`, in deck order (pointers into the deck).
  std::vector<BattlePlayerInitHeroTO*> GetAvailableHeroesToSpawnFromDeck(
      const std::set<std::string>& usedHeroes);
  // Every deck entry when this player has no used heroes recorded.
  std::vector<BattlePlayerInitHeroTO*> GetAvailableHeroesToSpawn(
      const UsedHeroesByPlayer& usedHeroesByPlayer);
};

// Ties a player to a team, with a flag for NPCs that is false unless given.
class PlayerTeamTO : public protobuf::Message<PlayerTeamTO> {
 public:
  int32_t playerId = 0;
  int32_t teamId = 0;
  bool isNPC = false;

  // Declaring the constructor below suppresses the implicit default one, so it has to be asked for
  // here.
  PlayerTeamTO() = default;
  PlayerTeamTO(int32_t playerId_, int32_t teamId_, bool isNPC_ = false)
      : playerId(playerId_), teamId(teamId_), isNPC(isNPC_) {}

  PB_FIELDS(PB_FIELD(1, playerId), PB_FIELD(2, teamId), PB_FIELD(3, isNPC))
};

}  // namespace trelk::model

// Each of these pairs with a PB_DEFINE line in players.cpp; add or remove them together.
PB_EXTERN_MAP(int32_t, trelk::model::PlayerTeamTO);
PB_EXTERN_VECTOR(trelk::model::BattlePlayerInitHeroTO);
PB_EXTERN_VECTOR(trelk::model::BattlePlayerInitTO);
