// The stages of the first tutorial battle: steer (1), follow three markers
// (2), beat two waves with the attack button (3), cast the spell (4) and the
// closing message (20).
#pragma once

#include <cstdint>

#include "modes/tutorial/stage_handler_base.h"

namespace trelk::modes {

// Waits for the first steering input, then for the marker it placed to be reached. Like the other
// handlers it is cloned by copy construction, so its state is plain values, with items held by id
// and not by pointer.
class JoystickControlStateHandler final : public StageHandler<JoystickControlStateHandler> {
 public:
  void InitState(BattleProcessContext& context, const GameTutorialConfig& config,
                 model::TrelkTO& player, simulation::BattleEventLog& pending) override;
  bool IsInited() const override { return inited; }
  TutorialStage Process(BattleProcessContext& context, const GameTutorialConfig& config,
                        model::TrelkTO& player) override;

  // 0 until the player first steers.
  int32_t markerId = 0;
  bool inited = false;
  // Makes the reaction to the first steering input happen once.
  bool activatedJoystick = false;
};

// Leads the player along three markers, of which at most one is down at a time.
class MoveToMarkerTutorialStateHandler final
    : public StageHandler<MoveToMarkerTutorialStateHandler> {
 public:
  void InitState(BattleProcessContext& context, const GameTutorialConfig& config,
                 model::TrelkTO& player, simulation::BattleEventLog& pending) override;
  bool IsInited() const override { return inited; }
  TutorialStage Process(BattleProcessContext& context, const GameTutorialConfig& config,
                        model::TrelkTO& player) override;

  // The ids fill in order, and 0 means not placed yet; Process reads its position in the chain
  // from them.
  int32_t markerId1 = 0;
  int32_t markerId2 = 0;
  int32_t markerId3 = 0;
  bool inited = false;
};

// Two waves of four NPCs, measured by kills since the stage began.
class AttackWaveTutorialStateHandler final : public StageHandler<AttackWaveTutorialStateHandler> {
 public:
  void InitState(BattleProcessContext& context, const GameTutorialConfig& config,
                 model::TrelkTO& player, simulation::BattleEventLog& pending) override;
  bool IsInited() const override { return inited; }
  TutorialStage Process(BattleProcessContext& context, const GameTutorialConfig& config,
                        model::TrelkTO& player) override;

  // The battle's NPC kill count when the stage was set up.
  int32_t initKilledNPCs = 0;
  // Running total over both waves, 4 and then 8; added to initKilledNPCs it gives the count to
  // reach.
  int32_t numOfNPCs = 0;
  bool inited = false;
  // Set once the second wave stands; reaching the target after that ends the stage.
  bool finalWave = false;
  // The point from which both waves' offsets are measured.
  LongPosition centerPoint{0, 4000};

 private:
  void AddNPC(BattleProcessContext& context, const GameTutorialConfig& config,
              const LongPosition& offset);
};

// Leaves the spell as the player's means against a motionless boss, and ends by the level's own
// kill target.
class TriggerSpellTutorialStateHandler final
    : public StageHandler<TriggerSpellTutorialStateHandler> {
 public:
  void InitState(BattleProcessContext& context, const GameTutorialConfig& config,
                 model::TrelkTO& player, simulation::BattleEventLog& pending) override;
  // Answers with canMove, where the other handlers in this header use inited.
  bool IsInited() const override { return canMove; }
  TutorialStage Process(BattleProcessContext& context, const GameTutorialConfig& config,
                        model::TrelkTO& player) override;

  bool canMove = false;
  // Used as the tick up to which the attack and the hero's action are locked.
  int32_t battleDurationInTicks = 0;
  // The level's rule is of another kind than the NPC-kill one (logged once).
  bool reportedNoKillTarget = false;
};

// The last stage of this battle: it shows one message and leads nowhere further.
class EndBattleTutorialStateHandler final : public StageHandler<EndBattleTutorialStateHandler> {
 public:
  void InitState(BattleProcessContext& context, const GameTutorialConfig& config,
                 model::TrelkTO& player, simulation::BattleEventLog& pending) override;
  bool IsInited() const override { return inited; }
  TutorialStage Process(BattleProcessContext&, const GameTutorialConfig&,
                        model::TrelkTO&) override {
    return TutorialStage::EndBattleTutorial;
  }

  // Set by the tap that closes the message, not by InitState.
  bool inited = false;
};

}  // namespace trelk::modes
