// The NPC side of battle creation and of the tick: spawning NPC chains and
// giving bot chains their behaviour. Chains are spawned by the NPC rules,
// which derive from this class; until then spawning adds nothing.
#pragma once

#include <cstdint>

#include "simulation/battle_services.h"

namespace trelk::simulation {

class NPCService {
 public:
  explicit NPCService(BattleConfigHandler& battleConfigHandler)
      : battleConfigHandler_(&battleConfigHandler) {}
  virtual ~NPCService() = default;

  virtual void SpawnNPCs(const gameconfig::MapTemplate& /*map*/,
                         const gameconfig::MapLevelTemplate& /*level*/,
                         model::BattleOngoingTO& /*progress*/, ActionEventQueue& /*actionEvents*/,
                         bool /*recordRandomCalls*/) {}
  virtual void SpawnPvPNPCs(const gameconfig::MapTemplate& /*map*/,
                            const gameconfig::MapLevelTemplate& /*level*/,
                            model::BattleOngoingTO& /*progress*/,
                            const protobuf::KeyedMap<int32_t, int32_t>& /*levelsByTeam*/,
                            ActionEventQueue& /*actionEvents*/, bool /*recordRandomCalls*/,
                            bool /*initNPCTeams*/) {}
  // The tick's removal of a dead NPC hero (its loot drop).
  virtual void OnNPCHeroKilled(BattleProcessContext& /*context*/, model::HeroTO& /*killedNpc*/) {}
  // The map's beginner behaviour for a beginner bot when it names one, else
  // its behaviour for missing players; a hero that has a behaviour keeps it.
  virtual void PrepareBotTrelk(model::TrelkTO& trelk, const gameconfig::MapTemplate& map,
                               bool isBeginnerBot);

 protected:
  BattleConfigHandler* battleConfigHandler_;
};

}  // namespace trelk::simulation
