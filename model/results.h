// The outcome of a battle.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/protobuf/message.h"

namespace trelk::model {

// Lose is 0 and therefore what a default-constructed result holds. The numbers are the stored
// values, so a new outcome needs a new number.
enum class BattleRewardType : int32_t { Lose = 0, Win = 1, Draw = 2 };

class BattlePlayerResultTO : public protobuf::Message<BattlePlayerResultTO> {
 public:
  int32_t mappedPlayerId = 0;
  BattleRewardType rewardType = BattleRewardType::Lose;

  PB_FIELDS(PB_FIELD(1, mappedPlayerId), PB_FIELD(2, rewardType))
};

class BattlePlayerRankTO : public protobuf::Message<BattlePlayerRankTO> {
 public:
  int32_t mappedPlayerId = 0;
  int32_t rank = 0;
  int32_t points = 0;
  bool isMVP = false;

  PB_FIELDS(PB_FIELD(1, mappedPlayerId), PB_FIELD(2, rank), PB_FIELD(3, points),
            PB_FIELD(4, isMVP))
};

class BattleTeamScoreTO : public protobuf::Message<BattleTeamScoreTO> {
 public:
  int32_t teamId = 0;
  int32_t score = 0;

  // The score is field 9, not 2. The number is part of the serialised form, so changing it would
  // make existing bytes lose their score.
  PB_FIELDS(PB_FIELD(1, teamId), PB_FIELD(9, score))
};

class BattleResultTO : public protobuf::Message<BattleResultTO> {
 public:
  std::vector<int32_t> winnerIds;
  int32_t winnerTeamId = 0;
  bool isVerified = false;
  std::vector<BattlePlayerResultTO> results;
  std::vector<BattlePlayerRankTO> rankings;
  int32_t winnerInGameCoins = 0;
  // The field list names teamId as the key member, so an entry's key and the teamId inside it have
  // to agree.
  protobuf::KeyedMap<int32_t, BattleTeamScoreTO> teamsScore;

  // Declared order, not ascending numbers: 2, 4, 5, 3, 6, 7, 8.
  PB_FIELDS(PB_FIELD(2, winnerIds), PB_FIELD(4, winnerTeamId), PB_FIELD(5, isVerified),
            PB_FIELD(3, results), PB_FIELD(6, rankings), PB_FIELD(7, winnerInGameCoins),
            PB_MAP(8, teamsScore, teamId))

  // The first entry of the player counts; no entry is a loss.
  BattleRewardType GetPlayerRewardType(int32_t mappedPlayerId) const {
    // A linear scan in list order. With entries for player 1 (Win) and player 2 (Draw), asking for
    // 2 gives Draw and asking for 3 runs off the end.
    for (const BattlePlayerResultTO& r : results) {
      if (r.mappedPlayerId == mappedPlayerId) return r.rewardType;
    }
    return BattleRewardType::Lose;
  }
};

}  // namespace trelk::model

PB_EXTERN_MAP(int32_t, trelk::model::BattleTeamScoreTO);
PB_EXTERN_OWNED(trelk::model::BattleResultTO);
PB_EXTERN_VECTOR(trelk::model::BattlePlayerRankTO);
PB_EXTERN_VECTOR(trelk::model::BattlePlayerResultTO);
