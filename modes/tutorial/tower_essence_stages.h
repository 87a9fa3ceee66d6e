// The stages of the tower tutorial (defend the own base 101, destroy the
// enemy tower 102, destroy the enemy base 103) and of the essence tutorial
// (111). They talk to the player in chains of tap-to-close messages whose
// callbacks run between ticks.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "modes/tutorial/stage_handler_base.h"

namespace trelk::modes {

// The machine's Tick calls InitState as the stage is entered and then Process tick by tick;
// Process answers with the stage to be in next, its own stage meaning stay. Progress has to sit in
// fields, because no local survives from one tick to the next.
class DefendTowerStateHandler final : public StageHandler<DefendTowerStateHandler> {
 public:
  void InitState(BattleProcessContext& context, const GameTutorialConfig& config,
                 model::TrelkTO& player, simulation::BattleEventLog& pending) override;
  bool IsInited() const override { return inited; }
  TutorialStage Process(BattleProcessContext& context, const GameTutorialConfig& config,
                        model::TrelkTO& player) override;

  int32_t initKilledNPCs = 0;
  int32_t numOfNPCs = 0;
  bool moveToNextState = false;
  bool inited = false;

 private:
  // Appending a chain can move the chain list. Once a chain was placed, a TrelkTO reference taken
  // earlier, such as the `player` handed to InitState, may dangle, so look the chain up again by
  // id.
  void AddNPC(BattleProcessContext& context, const GameTutorialConfig& config,
              const LongPosition& at, const std::optional<std::string>& templateId);
};

class DestroyEnemyTowerStateHandler final : public StageHandler<DestroyEnemyTowerStateHandler> {
 public:
  void InitState(BattleProcessContext& context, const GameTutorialConfig& config,
                 model::TrelkTO& player, simulation::BattleEventLog& pending) override;
  bool IsInited() const override { return inited; }
  TutorialStage Process(BattleProcessContext& context, const GameTutorialConfig& config,
                        model::TrelkTO& player) override;

  bool moveToNextState = false;
  // Handlers that the machine's InitState builds anew start out false again.
  bool inited = false;
  // The chains it placed, by id.
  std::vector<int32_t> npcs;

 private:
  // Ids kept in `npcs` stay usable when the list moves; TutorialService::IsTutorialNpcStillAlive
  // answers false for one whose chain is gone or has no hero.
  void AddNPC(BattleProcessContext& context, const GameTutorialConfig& config,
              const LongPosition& at, const std::optional<std::string>& templateId);
};

class DestroyEnemyBaseStateHandler final : public StageHandler<DestroyEnemyBaseStateHandler> {
 public:
  void InitState(BattleProcessContext& context, const GameTutorialConfig& config,
                 model::TrelkTO& player, simulation::BattleEventLog& pending) override;
  bool IsInited() const override { return inited; }
  TutorialStage Process(BattleProcessContext& context, const GameTutorialConfig& config,
                        model::TrelkTO& player) override;

  bool displayedLastMsg = false;
  bool inited = false;
};

class CollectEssenceStateHandler final : public StageHandler<CollectEssenceStateHandler> {
 public:
  void InitState(BattleProcessContext& context, const GameTutorialConfig& config,
                 model::TrelkTO& player, simulation::BattleEventLog& pending) override;
  bool IsInited() const override { return inited; }
  TutorialStage Process(BattleProcessContext& context, const GameTutorialConfig& config,
                        model::TrelkTO& player) override;

  bool canMove = false;
  bool inited = false;
  bool afterFollowTarget = false;
  bool askedToCollectEssence = false;
  bool finishInstruction = false;
  // Starts at 0, the value tutorial_ops::PlaceMarker also returns when no item was made.
  int32_t essenceId = 0;
  // The well and the enemy chain, by id.
  std::optional<int32_t> essenceWell;
  // Empty means no chain is recorded, so no id value has to be reserved for that.
  std::optional<int32_t> enemy;
};

}  // namespace trelk::modes
