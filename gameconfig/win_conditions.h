#pragma once

// The battle-end rule that a map level holds: the family base. Its kinds, with
// their battle rules, come with the battle simulation; until then (and for any
// number this build does not know) a level's rule reads as the fallback kind,
// which keeps its bytes.

#include <cstdint>
#include <string>

#include "foundation/protobuf/poly.h"
#include "gameconfig/forward.h"

namespace trelk::gameconfig::wins {

// No base fields. The defaults are those of a rule this build does not know:
// no chain respawns, the battle is over at the first check, the result stays
// bare and there is no description.
class WinCondition : public protobuf::PolyBase<WinCondition> {
 public:
  PB_BASE_FIELDS()

  // Told as the last step of a chain's death.
  virtual void OnTrelkKilled(model::BattleProcessContext& /*context*/,
                             model::TrelkTO& /*trelk*/) {}
  virtual bool ShouldRespawnTrelk(model::BattleProcessContext& /*context*/,
                                  model::TrelkTO& /*trelk*/) {
    return false;
  }
  // May move a kind's hold timer in the battle state. Reads the state and
  // the tick constants only, never the context's lookups: the check before
  // a tick runs with lookups the previous tick left.
  virtual bool IsBattleEnded(model::BattleProcessContext& /*context*/) { return true; }
  // Fills `result`, a new result made by the caller, with the battle's
  // outcome in its current state; may create missing team-progress entries.
  virtual void GetBattleResult(model::BattleOngoingTO& /*progress*/,
                               const model::BattleTickConstants& /*tickConstants*/,
                               BattleRepositoryFactory& /*repositoryFactory*/,
                               model::BattleResultTO& /*result*/) const {}
  virtual bool IsBattleEndedForPlayer(model::BattleProcessContext& context,
                                      int32_t /*mappedPlayerId*/) {
    return IsBattleEnded(context);
  }
  // The localised description shown before the battle. Takes what the rules
  // read of the battle context: its translations, the battle state and the
  // local player.
  virtual std::string GetWinConditionString(const LocalisationRepository& /*localisation*/,
                                            const model::BattleOngoingTO& /*progress*/,
                                            int32_t /*localMappedPlayerId*/) const {
    return {};
  }
};

using UnknownWinCondition = protobuf::UnknownPoly<WinCondition>;
using WinConditionFieldReader = protobuf::PolyFieldReader<WinCondition>;

// The kinds' type numbers, for tests of a level's kind by number.
inline constexpr int32_t kKillPlayerTeamType = 102;
inline constexpr int32_t kKillBossesType = 103;
inline constexpr int32_t kKillNPCTrelksType = 104;
inline constexpr int32_t kCollectLootType = 105;
inline constexpr int32_t kSurviveWinType = 106;
inline constexpr int32_t kKillTowerType = 107;
inline constexpr int32_t kKillZombiesType = 108;
inline constexpr int32_t kDeathmatchTeamType = 109;

}  // namespace trelk::gameconfig::wins

namespace trelk::gameconfig {
using wins::UnknownWinCondition;
using wins::WinCondition;
using wins::WinConditionFieldReader;
}  // namespace trelk::gameconfig
