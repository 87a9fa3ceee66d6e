// The small per-player, per-team and per-spawn-point records of the battle
// progress, and the log of recorded random draws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/protobuf/message.h"

namespace trelk::model {

// What changes for a player during the battle, kept apart from the setup in BattlePlayerInitTO.
// Both carry mappedPlayerId and teamId.
class BattlePlayerOngoingTO : public protobuf::Message<BattlePlayerOngoingTO> {
 public:
  int32_t mappedPlayerId = 0;
  int32_t numberOfTimesDied = 0;
  int32_t teamId = 0;
  bool isSimulated = false;

  // The numbers have gaps (2 to 5, and 8); keep the existing ones as they are, since they identify
  // the fields in written data.
  PB_FIELDS(PB_FIELD(1, mappedPlayerId), PB_FIELD(6, numberOfTimesDied), PB_FIELD(7, teamId),
            PB_FIELD(9, isSimulated))
};

class BattleTeamProgressTO : public protobuf::Message<BattleTeamProgressTO> {
 public:
  int32_t teamId = 0;
  int32_t battleTeamScore = 0;

  PB_FIELDS(PB_FIELD(1, teamId), PB_FIELD(9, battleTeamScore))
};

class ItemSpawnPointStateTO : public protobuf::Message<ItemSpawnPointStateTO> {
 public:
  // Optional, so an absent name and an empty one are different values.
  std::optional<std::string> spawnPointName;
  bool isUsed = false;

  PB_FIELDS(PB_FIELD(1, spawnPointName), PB_FIELD(2, isUsed))
};

class NPCSpawnStats : public protobuf::Message<NPCSpawnStats> {
 public:
  std::optional<std::string> npcLevelId;
  int32_t spawnCounter = 0;

  PB_FIELDS(PB_FIELD(1, npcLevelId), PB_FIELD(2, spawnCounter))
};

// One recorded draw; replaying the log from the seed restores the generator.
class RandomCallTO : public protobuf::Message<RandomCallTO> {
 public:
  // The draw's number in the log. Order matters on replay, because each draw moves the generator
  // on from the state the previous one left.
  int32_t seqId = 0;
  bool inRange = false;
  int32_t min = 0;
  int32_t max = 0;

  // Lets a record be created empty, with zero bounds and inRange false; the other constructor sets
  // all four fields at once.
  RandomCallTO() = default;
  RandomCallTO(int32_t seqId_, bool inRange_, int32_t min_, int32_t max_)
      : seqId(seqId_), inRange(inRange_), min(min_), max(max_) {}

  PB_FIELDS(PB_FIELD(1, seqId), PB_FIELD(2, inRange), PB_FIELD(3, min), PB_FIELD(4, max))
};

}  // namespace trelk::model

// The maps are keyed by int32_t or by string, and the key type must match the PB_DEFINE_MAP line
// in progress.cpp.
PB_EXTERN_MAP(int32_t, trelk::model::BattlePlayerOngoingTO);
PB_EXTERN_MAP(int32_t, trelk::model::BattleTeamProgressTO);
PB_EXTERN_MAP(std::string, trelk::model::ItemSpawnPointStateTO);
PB_EXTERN_MAP(std::string, trelk::model::NPCSpawnStats);
PB_EXTERN_VECTOR(trelk::model::RandomCallTO);
