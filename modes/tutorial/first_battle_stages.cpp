/*
 * Drives the first tutorial battle from steering to the closing message. InitState sets the scene
 * for a stage by locking or freeing the player's actions, placing markers or NPCs and showing a
 * message; Process then reads the battle state and returns the stage to be in, its own to stay or
 * the next to move on. The stages share no fields, only the battle progress, so a lock set in one
 * lasts until a later one lifts it. Markers are followed by item id and waves by the NPC kill
 * count.
 */
#include "modes/tutorial/first_battle_stages.h"

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/root_config.h"
#include "simulation/win_conditions.h"

namespace trelk::modes {

using namespace tutorial_ops;
using model::TrelkTO;

// ---------------------------------------------------------------- 1

void JoystickControlStateHandler::InitState(BattleProcessContext& context,
                                            const GameTutorialConfig& config, TrelkTO& player,
                                            simulation::BattleEventLog&) {
  Pause(context);
  const int32_t duration = BattleDuration(context);
  // Doubles as the sensor for the first steering input: Process waits for this flag to turn false,
  // so it has to start out true.
  player.isStopped = true;
  // Moving the next allowed tick out to the battle's duration locks the spell and the attack.
  // Stage 3 frees the attack and stage 4 the spell by writing 0.
  player.nextSpellAvailableTick = duration;
  player.nextAttackAvailableTick = duration;
  if (player.hero) player.hero->actionAvailabeTick = duration;
  ShowJoystickHint(context);
  ShowMessage(context, "Tutorial_Battle_Swipe_1", Icon(config));
  inited = true;
}

TutorialStage JoystickControlStateHandler::Process(BattleProcessContext& context,
                                                   const GameTutorialConfig& config,
                                                   TrelkTO& player) {
  // Runs once, at the first steering input; after that activatedJoystick keeps later moves from
  // placing a second marker.
  if (!activatedJoystick && !player.isStopped) {
    player.isStopped = true;
    activatedJoystick = true;
    markerId = PlaceMarker(context, config, LongPosition(-4000, -6000));
    HideHint(context);
    ShowMessage(context, "Tutorial_Battle_Swipe_2", Icon(config));
    LineToItem(context, player, markerId);
  }
  // Id 0 means that no marker is down yet, so the stage cannot end before the player has steered.
  // After that the marker's disappearance is the signal: with id 7 the stage holds for as long as
  // item 7 exists.
  if (markerId == 0 || ItemExists(context, markerId)) return TutorialStage::JoystickControl;
  // This message was shown without a tap to close it, so it is taken down here.
  HideMessage(context);
  return TutorialStage::MoveToMarker;
}

// ---------------------------------------------------------------- 2

void MoveToMarkerTutorialStateHandler::InitState(BattleProcessContext& context,
                                                 const GameTutorialConfig& config, TrelkTO& player,
                                                 simulation::BattleEventLog&) {
  Pause(context);
  // Clears the stop that stage 1 used, so that the player can walk to the markers.
  player.isStopped = false;
  markerId1 = PlaceMarker(context, config, LongPosition(3000, -4000));
  LineToItem(context, player, markerId1);
  inited = true;
}

TutorialStage MoveToMarkerTutorialStateHandler::Process(BattleProcessContext& context,
                                                        const GameTutorialConfig& config,
                                                        TrelkTO& player) {
  if (!inited) return TutorialStage::MoveToMarker;
  // Each marker is placed only when the one before it is gone, and an id still at 0 marks it as
  // not yet placed. Without that second test a new marker 2 would be put down on every call.
  if (!ItemExists(context, markerId1) && markerId2 == 0) {
    markerId2 = PlaceMarker(context, config, LongPosition(0, 0));
    LineToItem(context, player, markerId2);
  }
  if (markerId3 == 0) {
    // A marker 2 placed just above still exists, so this waits for a later call.
    if (markerId2 != 0 && !ItemExists(context, markerId2)) {
      markerId3 = PlaceMarker(context, config, LongPosition(0, 4000));
      LineToItem(context, player, markerId3);
    }
    if (markerId3 == 0) return TutorialStage::MoveToMarker;
  }
  // Reached once marker 3 has been placed. In the call that places it the item is still there and
  // the stage stays; the call that finds it gone moves on to the attack wave.
  if (!ItemExists(context, markerId3)) {
    player.isStopped = true;
    return TutorialStage::AttackWave;
  }
  return TutorialStage::MoveToMarker;
}

// ---------------------------------------------------------------- 3

void AttackWaveTutorialStateHandler::AddNPC(BattleProcessContext& context,
                                            const GameTutorialConfig& config,
                                            const LongPosition& offset) {
  // Offsets are relative to the wave's centre: (3000, 1500) around (0, 4000) lands at (3000,
  // 5500).
  PlaceNpc(context, config.stationaryNPCTemplateId,
           LongPosition(centerPoint.x + offset.x, centerPoint.y + offset.y),
           config.stionaryNPCBahaviourId, true);
  // This total is the kill target that Process compares with, so wave NPCs have to be added
  // through this method.
  ++numOfNPCs;
}

void AttackWaveTutorialStateHandler::InitState(BattleProcessContext& context,
                                               const GameTutorialConfig& config, TrelkTO& player,
                                               simulation::BattleEventLog& pending) {
  player.isStopped = true;
  // Turns are filed a batch ahead: drop every one that stage 2 could still
  // have in flight.
  const auto* root = context.GetBattleConfigHandler().Root();
  // Without a battle config the batch is 0 and only the current tick's entry is dropped.
  const int32_t batch = root && root->battleConfig ? root->battleConfig->battleTicksPerBatch : 0;
  const int32_t tick = context.GetProgress().tickNum;
  // Both ends are included: tick 10 with a batch of 3 clears 10, 11, 12 and 13. The 64-bit key
  // keeps tick plus batch from overflowing.
  for (int64_t key = tick; key <= static_cast<int64_t>(tick) + batch; ++key) {
    pending.erase(static_cast<int32_t>(key));
  }
  // The baseline for the stage: NPCs killed earlier must not count towards the waves.
  initKilledNPCs = context.GetProgress().numOfKilledNPCTrelks;
  // Lifts the attack lock that stage 1 set to the end of the battle.
  player.nextAttackAvailableTick = 0;
  AddNPC(context, config, LongPosition(3000, 1500));
  AddNPC(context, config, LongPosition(1000, 1500));
  AddNPC(context, config, LongPosition(-1000, 1500));
  AddNPC(context, config, LongPosition(-3000, 1500));
  AutoAim(context, false);
  ShowMessage(context, "Tutorial_Battle_Kill_Minion_1", Icon(config));
  AttackArrow(context, true);
  inited = true;
}

TutorialStage AttackWaveTutorialStateHandler::Process(BattleProcessContext& context,
                                                      const GameTutorialConfig& config, TrelkTO&) {
  const int32_t kills = context.GetProgress().numOfKilledNPCTrelks;
  // The first kill shows that the attack button has been understood, so its arrow goes. With a
  // baseline of 2 this is a count of 3.
  if (kills == common::WrapAdd(initKilledNPCs, 1)) {
    AttackArrow(context, false);
    return TutorialStage::AttackWave;
  }
  // The target moves with the waves. From a baseline of 2, a count of 6 brings the second wave and
  // raises numOfNPCs to 8, so the same 6 cannot bring a third; a count of 10 with finalWave set
  // ends the stage.
  if (kills == common::WrapAdd(initKilledNPCs, numOfNPCs)) {
    if (finalWave) return TutorialStage::TriggerSpell;
    ShowMessage(context, "Tutorial_Battle_Kill_Minion_2", Icon(config));
    AutoAim(context, true);
    AddNPC(context, config, LongPosition(2000, 0));
    AddNPC(context, config, LongPosition(1000, 1000));
    AddNPC(context, config, LongPosition(-1000, 1000));
    AddNPC(context, config, LongPosition(-2000, 0));
    finalWave = true;
  }
  return TutorialStage::AttackWave;
}

// ---------------------------------------------------------------- 4

void TriggerSpellTutorialStateHandler::InitState(BattleProcessContext& context,
                                                 const GameTutorialConfig& config, TrelkTO& player,
                                                 simulation::BattleEventLog&) {
  canMove = false;
  battleDurationInTicks = BattleDuration(context);
  player.isStopped = true;
  // Locks the attack again, so that the spell is what the player has left to use.
  player.nextAttackAvailableTick = battleDurationInTicks;
  if (player.hero) player.hero->actionAvailabeTick = battleDurationInTicks;
  model::items::ItemTO* coin =
      TutorialService::AddTutorialItem(context, LongPosition(0, 11000), "coinLootItem", false);
  // The writes through `player` come before this call, and the later one goes through a fresh
  // lookup, so nothing here depends on that reference surviving the growth of the trelk list.
  TrelkTO& boss = PlaceNpc(context, config.bossNPCTemplateId, LongPosition(0, 8500),
                           config.stionaryNPCBahaviourId, false);
  boss.isBossTrelk = true;
  boss.isStopped = true;
  // Zeroed on the trelk and, where there are any, in the hero's stats, so that neither holds a
  // speed for the boss.
  boss.speed = 0;
  if (boss.hero && boss.hero->stats) boss.hero->stats->heroSpeed = 0;
  TrelkTO* me = PlayerTrelk(context);
  CameraToItem(context, coin ? coin->id : 0);
  ShowMessage(context, "Tutorial_Battle_Trigger_Spell_1", Icon(config));
  // Makes the spell ready at once, lifting the lock from stage 1.
  if (me && me->hero) me->hero->nextSpellAvailableTick = 0;
  SpellArrow(context, true);
}

TutorialStage TriggerSpellTutorialStateHandler::Process(BattleProcessContext& context,
                                                        const GameTutorialConfig&,
                                                        TrelkTO& player) {
  const auto* level = context.tickConstants->mapLevelTemplate;
  // Null in three cases: no level, no win condition, or a condition of another kind.
  const auto* rule = level && level->winCondition
                         ? dynamic_cast<const simulation::wins::KillNPCTrelks*>(level->winCondition.get())
                         : nullptr;
  if (rule == nullptr) {
    // No kill target to reach: the stage holds (with the spell kept ready).
    if (!reportedNoKillTarget) {
      common::MWLogger::Warn("tutorial stage TriggerSpell: the level's win condition is not "
                             "the NPC-kill kind; the stage has no target");
      reportedNoKillTarget = true;
    }
  } else if (context.GetProgress().numOfKilledNPCTrelks >= rule->numOfNPCTrelksToKill) {
    // The count covers the whole battle, with no baseline as in stage 3, so the wave kills are
    // included. Overshooting is fine: with a target of 51, both 51 and 52 end the stage, while 50
    // holds it.
    SpellArrow(context, false);
    return TutorialStage::EndBattleTutorial;
  }
  // As soon as no spell is running the next one is ready, so a cast that misses does not leave the
  // player waiting. While one is active its cooldown stands.
  if (context.GetProgress().activeSpells.empty() && player.hero) {
    player.hero->nextSpellAvailableTick = 0;
  }
  return TutorialStage::TriggerSpell;
}

// ---------------------------------------------------------------- 20

void EndBattleTutorialStateHandler::InitState(BattleProcessContext& context,
                                              const GameTutorialConfig& config, TrelkTO&,
                                              simulation::BattleEventLog&) {
  Pause(context);
  // The stage counts as initialised only after the tap. The callback writes through `self` and
  // captures no `this`, because it may run against another copy of the handler.
  ShowMessageTapToClose(context, "Tutorial_Battle_End_Complete", Icon(config),
                        Then([](EndBattleTutorialStateHandler& self, BattleProcessContext&) {
                          self.inited = true;
                        }));
}

}  // namespace trelk::modes
