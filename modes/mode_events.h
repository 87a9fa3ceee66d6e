// The view events of the battle tutorial and the bosses. Like every view
// event they are plain records played once after the tick that queued them;
// the tutorial's message events also carry the closing callback, which the
// tutorial HUD keeps and runs between ticks.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "model/families.h"
#include "simulation/battle_services.h"
#include "simulation/view_events.h"

namespace trelk::modes {

using simulation::ActionEvent;

// Runs when the player taps the tutorial HUD's continue button, between two
// ticks, over a fresh context of the live battle.
using TutorialCallback = std::function<void(model::BattleProcessContext&)>;

enum class TutorialAdditionalInfo : int32_t { UIDoubleTap = 1, UIMoveJoystick = 2 };
enum class TutorialEntityType : int32_t { Hero = 0, Item = 1, Obstacle = 2 };

// Pauses the battle clock when played.
struct PauseTutorial final : ActionEvent {};

struct ShowTutorialMsg final : ActionEvent {
  ShowTutorialMsg(std::string messageId_, std::string heroImage_, bool shouldCloseMsgDialog_,
                  TutorialCallback callback_)
      : messageId(std::move(messageId_)),
        heroImage(std::move(heroImage_)),
        shouldCloseMsgDialog(shouldCloseMsgDialog_),
        callback(std::move(callback_)) {}
  std::string messageId;
  std::string heroImage;
  bool shouldCloseMsgDialog;
  TutorialCallback callback;  // empty: none
};
struct HideTutorialMsg final : ActionEvent {};

struct ShowTutorialExtraUI final : ActionEvent {
  ShowTutorialExtraUI(TutorialAdditionalInfo info_, bool shouldClose_, TutorialCallback callback_)
      : info(info_), shouldClose(shouldClose_), callback(std::move(callback_)) {}
  TutorialAdditionalInfo info;
  bool shouldClose;
  TutorialCallback callback;
};
struct HideTutorialExtraUI final : ActionEvent {};

struct ShowOrHideAttackButtonTutorialArrow final : ActionEvent {
  explicit ShowOrHideAttackButtonTutorialArrow(bool show_) : show(show_) {}
  bool show;
};
struct ShowOrHideSpellButtonTutorialArrow final : ActionEvent {
  ShowOrHideSpellButtonTutorialArrow(bool show_, int32_t buttonIndex_)
      : show(show_), buttonIndex(buttonIndex_) {}
  bool show;
  int32_t buttonIndex;
};
struct ShowOrHidePlayerUITutorialIndicator final : ActionEvent {
  explicit ShowOrHidePlayerUITutorialIndicator(bool show_) : show(show_) {}
  bool show;
};
struct ToggleAttackAutoAimEvent final : ActionEvent {
  explicit ToggleAttackAutoAimEvent(bool enable_) : enable(enable_) {}
  bool enable;
};

struct PlayLineConnectEffectEvent final : ActionEvent {
  PlayLineConnectEffectEvent(std::string effectName_, int32_t fromHeroId_, int32_t toViewId_,
                             int32_t durationMs_, bool isHero_)
      : effectName(std::move(effectName_)),
        fromHeroId(fromHeroId_),
        toViewId(toViewId_),
        durationMs(durationMs_),
        isHero(isHero_) {}
  std::string effectName;
  int32_t fromHeroId;
  int32_t toViewId;
  int32_t durationMs;
  bool isHero;
};

struct AddOrRemoveTutorialTargetViewToEntity final : ActionEvent {
  AddOrRemoveTutorialTargetViewToEntity(int32_t entityId_, TutorialEntityType entityType_,
                                        bool toRemove_)
      : entityId(entityId_), entityType(entityType_), toRemove(toRemove_) {}
  int32_t entityId;
  TutorialEntityType entityType;
  bool toRemove;
};

// Its own copy of the obstacle as it was removed.
struct RemoveDestructibleObstacleEvent final : ActionEvent {
  explicit RemoveDestructibleObstacleEvent(model::ObstacleTO obstacle_)
      : obstacle(std::move(obstacle_)) {}
  model::ObstacleTO obstacle;
};

// Sends the analytics event "tutorial" ("tutorialProgress", "tutorialStep").
struct LogBattleTutorialStageInAnanlytics final : ActionEvent {
  LogBattleTutorialStageInAnanlytics(std::string stepName_, int32_t step_)
      : stepName(std::move(stepName_)), step(step_) {}
  std::string stepName;
  int32_t step;
};

struct TriggerTrelkMovementEvent final : ActionEvent {
  TriggerTrelkMovementEvent(int32_t trelkId_, bool moving_) : trelkId(trelkId_), moving(moving_) {}
  int32_t trelkId;
  bool moving;
};

// Its own copy of the tile as it was switched.
struct UpdateTileEvent final : ActionEvent {
  explicit UpdateTileEvent(protobuf::Poly<model::tiles::TileTO> tile_) : tile(std::move(tile_)) {}
  protobuf::Poly<model::tiles::TileTO> tile;
};

}  // namespace trelk::modes
