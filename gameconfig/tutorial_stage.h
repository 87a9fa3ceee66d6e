#pragma once

// The stages of the battle and meta-game tutorials. Held by the configuration
// (the stage a map level's tutorial starts at), so it sits this low; the
// tutorial itself lives in the game-mode subsystem.

#include <cstdint>
#include <string_view>

namespace trelk::model::tutorial {

enum class TutorialStage : int32_t {
  None = 0,
  JoystickControl = 1,
  MoveToMarker = 2,
  AttackWave = 3,
  TriggerSpell = 4,
  EndBattleTutorial = 20,
  ChangeName = 21,
  ClaimQuestReward = 22,
  End = 100,
  DefendTower = 101,
  DestroyEnemyTower = 102,
  DestroyEnemyBase = 103,
  CollectEssence = 111,
  Dash = 200,
};

}  // namespace trelk::model::tutorial
