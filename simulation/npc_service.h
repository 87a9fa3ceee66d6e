// The NPC side of battle creation and of the tick: spawning NPC chains at the
// map's spawn points, mirror copies, loot where an NPC hero dies, bot chains'
// behaviour, the reactor NPC trees act through, and the simulated players.
// Everything made here lives in the battle state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simulation/battle_services.h"
#include "simulation/local_simulator.h"

namespace trelk::simulation {

class BattleTrelkService;
class LootService;
class RandomNumberGenerator;

class NPCService {
 public:
  // Without the chain rules and the generator nothing spawns (a service for
  // creation tests); without the loot service deaths drop nothing.
  explicit NPCService(BattleConfigHandler& battleConfigHandler,
                      BattleTrelkService* trelkService = nullptr,
                      RandomNumberGenerator* randomNumberGenerator = nullptr,
                      LootService* lootService = nullptr)
      : battleConfigHandler_(&battleConfigHandler),
        trelkService_(trelkService),
        random_(randomNumberGenerator),
        loot_(lootService) {}
  virtual ~NPCService() = default;

  virtual void SpawnNPCs(const gameconfig::MapTemplate& map, const gameconfig::MapLevelTemplate& level,
                         model::BattleOngoingTO& progress, ActionEventQueue& actionEvents,
                         bool recordRandomCalls);
  // Whether SpawnPvPNPCs may spawn at this tick: before it, the tick loop
  // need not work out the team levels.
  static bool IsPvPSpawnDue(const gameconfig::MapLevelTemplate& level,
                            const model::BattleOngoingTO& progress) {
    return progress.tickNum >= progress.nextNpcSpawnTick && !level.npcs.empty();
  }
  // A spawn point whose team has no entry in the levels spawns nothing.
  virtual void SpawnPvPNPCs(const gameconfig::MapTemplate& map,
                            const gameconfig::MapLevelTemplate& level,
                            model::BattleOngoingTO& progress,
                            const protobuf::KeyedMap<int32_t, int32_t>& levelsByTeam,
                            ActionEventQueue& actionEvents, bool recordRandomCalls,
                            bool initNPCTeams);
  // The map's beginner behaviour for a beginner bot when it names one, else
  // its behaviour for missing players; a hero that has a behaviour keeps it.
  virtual void PrepareBotTrelk(model::TrelkTO& trelk, const gameconfig::MapTemplate& map,
                               bool isBeginnerBot);
  // Drops one item of the map's lists at the dead NPC hero's position.
  virtual void OnNPCHeroKilled(BattleProcessContext& context, const model::HeroTO& killedNpc);

  model::TrelkTO& AddNpcTrelkToProgress(model::BattleOngoingTO& progress,
                                        const gameconfig::EditorPoint& spawnPosition,
                                        const std::vector<gameconfig::NPCSpawnUnit>& heroes,
                                        const std::optional<std::string>& behaviour,
                                        ActionEventQueue& actionEvents);
  model::TrelkTO CreateNpcTrelk(model::BattleOngoingTO& progress,
                                const gameconfig::EditorPoint& spawnPosition,
                                const std::vector<gameconfig::NPCSpawnUnit>& heroes,
                                const std::optional<std::string>& behaviour,
                                ActionEventQueue& actionEvents);
  // The point must carry NPC spawn data; null data gives a chain of player 0
  // facing E.
  static model::TrelkTO CreateEmptyNpcTrelk(model::BattleOngoingTO& progress,
                                            const gameconfig::EditorPoint& spawnPosition);
  // Copies of the chosen units: the level set for a player level lands on
  // the copy, never on the level template the configuration holds.
  std::vector<gameconfig::NPCSpawnUnit> GetRandomNPCHeroes(
      const std::vector<gameconfig::NPCSpawnUnit>& candidates, int32_t num, bool recordRandomCalls,
      int32_t playerLevel, model::BattleOngoingTO& progress);
  static model::TrelkTO CreateNpcTrelkMirrorSpell(int32_t trelkId, const model::TrelkTO& source);
  // The Mirror spell's copy of a chain, not yet in the battle: a clone of its
  // hero (none for a summon) with the attack power of `heroLevel`, steered by
  // the named predefined tree, and one turning point where it stands.
  model::TrelkTO CreateMirrorSpellTrelk(BattleProcessContext& context, const model::TrelkTO& source,
                                        const std::optional<std::string>& npcBehaviourTemplateId,
                                        int32_t heroLevel, ActionEventQueue& actionEvents);

 protected:
  BattleConfigHandler* battleConfigHandler_;
  BattleTrelkService* trelkService_;
  RandomNumberGenerator* random_;
  LootService* loot_;
};

// The reactor of NPC chains: they turn at once and cannot cast, dash or buy.
class NPCReActor final : public model::ReActor {
 public:
  explicit NPCReActor(TrelkService& trelkService) : trelkService_(&trelkService) {}
  void Start(BattleProcessContext&) override {}
  void ChangeDirection(model::TrelkTO& trelk, model::Direction direction) override;
  void UseSpell(int32_t, std::optional<std::string>, int32_t, int32_t,
                std::optional<common::LongPosition>) override {}
  void UseTrelkSpell(int32_t, std::optional<std::string>, int32_t, int32_t) override {}
  void BuyPowerUp(int32_t, int32_t, int32_t, int32_t) override {}
  void End(BattleProcessContext&) override {}

 private:
  TrelkService* trelkService_;
};

// Runs, once per tick, the tree of every simulated player. An error that
// escapes a root counts as its failure; the working copies are written back.
class PlayerSimulator {
 public:
  void SimulateTick(BattleProcessContext& context, model::ReActor& reactor);
  void SimulatePlayerTick(model::BattlePlayerOngoingTO& playerProgress, BattleProcessContext& context,
                          model::ReActor& reactor);
};

// A hero without a behaviour state gets the map's bot tree: the beginner one
// when the battle has beginner teams and the player is on none of them (and
// the map names it), else the missing-player one. A name the configuration
// does not define leaves the hero without a state.
void PrepareBotHeroForContext(BattleProcessContext& context, const model::TrelkTO& trelk,
                              model::HeroTO& hero);

}  // namespace trelk::simulation
