// The battle tutorial: the stage machine held in the battle state, the stage
// handler interface, the service that starts the tutorial and places its
// objects, and the words every stage handler speaks in (pause, show a message,
// place a marker, ...).
//
// The machine's record keeps only the stage; the handlers and their progress
// are transient. A battle that restores a snapshot of a tutorial battle takes
// a TutorialProgress beside the snapshot and adopts it after the restore.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gameconfig/new_player.h"
#include "model/battle_state.h"
#include "modes/mode_events.h"
#include "simulation/battle_model.h"
#include "simulation/collision_world.h"
#include "simulation/mode_hooks.h"

namespace trelk::model::tutorial {

using gameconfig::tutorial::GameTutorialConfig;

// The one-time tutorials of the meta game, kept per player by the backend;
// stored as numbers. The battle tutorial does not use them.
enum class PassiveTutorialStage : int32_t {
  None = 0,
  FirstTimeHeroLevelUp = 2,
  FirstTimeAddHeroToDeck = 3,
  FirstTimeSepllLevelUp = 4,
  FirstTime10KeysCollected = 5,
  ShowAlliance = 9,
};

// One stage of the tutorial. Handlers keep no pointer into the battle state:
// objects they placed are remembered by id, and closing callbacks look them up
// in the context they are given.
class TutorialStateHandler : public std::enable_shared_from_this<TutorialStateHandler> {
 public:
  virtual ~TutorialStateHandler() = default;
  virtual void InitState(BattleProcessContext& context, const GameTutorialConfig& config,
                         TrelkTO& player, simulation::BattleEventLog& pending) = 0;
  // Whether the player may steer yet in this stage.
  virtual bool IsInited() const = 0;
  // The stage to be in after this tick (its own to stay).
  virtual TutorialStage Process(BattleProcessContext& context, const GameTutorialConfig& config,
                                TrelkTO& player) = 0;
  // A copy of the handler with its progress.
  virtual std::shared_ptr<TutorialStateHandler> Clone() const = 0;
};

// The stage's name as analytics and the log spell it; its number when it
// has no name.
std::string StageName(TutorialStage stage);

}  // namespace trelk::model::tutorial

namespace trelk::modes {

using common::LongPosition;
using model::BattleProcessContext;
using model::tutorial::GameTutorialConfig;
using model::tutorial::TutorialStage;
using model::tutorial::TutorialStateHandler;
using model::tutorial::TutorialStateMachine;

// ---------------------------------------------------------------- the machine

// Builds the nine registered handlers afresh and sets the stage.
void InitState(TutorialStateMachine& machine, TutorialStage startingStage);
// One tick of the tutorial. A machine without handlers (a copy, a decoded
// state, a restore without kept progress) builds them afresh for its stage,
// which then sets itself up again.
TutorialStateHandler* GetTutorialStateHandler(TutorialStateMachine& machine, TutorialStage stage);
void Tick(TutorialStateMachine& machine, BattleProcessContext& context,
          simulation::BattleEventLog& pending);
// The spell lock of stages 1 to 3 on its own (Tick applies it itself).
void MakeSurePlayerCannotUseSpell(const TutorialStateMachine& machine, model::TrelkTO& trelk,
                                  int32_t battleDurationInTicks);
void ResumePlayerTrelkMovement(TutorialStateMachine& machine, model::BattleOngoingTO& progress);

// What a snapshot of a tutorial battle must carry beside the battle state.
struct TutorialProgress final : simulation::KeptTutorialProgress {
  std::map<TutorialStage, std::shared_ptr<TutorialStateHandler>> handlers;
  bool shouldInitFirstState = true;
};
TutorialProgress CopyTutorialProgress(const TutorialStateMachine& machine);
// Gives a restored machine copies of the progress (the copy stays reusable).
void AdoptTutorialProgress(TutorialStateMachine& machine, const TutorialProgress& progress);

// ---------------------------------------------------------------- the service

class TutorialService final : public simulation::TutorialService {
 public:
  // A new machine at the starting stage in the battle's progress, replacing
  // any earlier one.
  static void InitializeTutorial(model::BattleTO& battle, TutorialStage startingStage);

  void TickMachine(BattleProcessContext& context, TutorialStateMachine& machine,
                   simulation::BattleEventLog& pending) override {
    Tick(machine, context, pending);
  }
  std::shared_ptr<const simulation::KeptTutorialProgress> KeepProgress(
      const TutorialStateMachine& machine) const override;
  // Progress kept by another service is refused (logged); the machine keeps
  // what it has.
  void RestoreProgress(TutorialStateMachine& machine,
                       const simulation::KeptTutorialProgress& kept) const override;

  // A new activated item of the template at the position; null (logged) when
  // the configuration has no such template or its kind makes no item.
  static model::items::ItemTO* AddTutorialItem(BattleProcessContext& context,
                                               const LongPosition& position,
                                               const std::optional<std::string>& itemTemplateId,
                                               bool withMarker);
  // A new NPC chain of the template's hero at the level with the behaviour;
  // the chain is appended even when its hero cannot be made.
  static model::TrelkTO& AddTutorialTrelk(BattleProcessContext& context,
                                          const LongPosition& position, model::Direction facing,
                                          const std::optional<std::string>& npcTemplateId,
                                          int32_t level,
                                          const std::optional<std::string>& behaviourId,
                                          bool withMarker);
  static bool IsTutorialNpcStillAlive(const model::TrelkList& trelks, int32_t trelkId);
  static LongPosition GetFreePositionAroundPosition(
      const LongPosition& position, int32_t distance,
      simulation::CollisionRepository& staticRepository,
      simulation::NGCollisionRepository& attackBlockingRepository);
  static bool IsMapPositionFree(const LongPosition& position,
                                simulation::CollisionRepository& staticRepository,
                                simulation::NGCollisionRepository& attackBlockingRepository);
  static bool IsMapDirectionFree(const LongPosition& start, model::Direction direction,
                                 int64_t distance,
                                 simulation::CollisionRepository& staticRepository,
                                 simulation::NGCollisionRepository& attackBlockingRepository);
};

// ---------------------------------------------------------------- the handlers' words

namespace tutorial_ops {

// The local player's chain: the first chain that is no mirror and belongs to
// the local player; null when there is none.
model::TrelkTO* PlayerTrelk(BattleProcessContext& context);
// The level's tutorial configuration; null for a level without one.
const GameTutorialConfig* Config(BattleProcessContext& context);
int32_t BattleDuration(BattleProcessContext& context);
std::string Icon(const GameTutorialConfig& config);

void Pause(BattleProcessContext& context);
void ShowMessage(BattleProcessContext& context, std::string messageId, std::string heroImage);
void ShowMessageTapToClose(BattleProcessContext& context, std::string messageId,
                           std::string heroImage, TutorialCallback then);
void HideMessage(BattleProcessContext& context);
void ShowJoystickHint(BattleProcessContext& context);
void HideHint(BattleProcessContext& context);
void LineToItem(BattleProcessContext& context, const model::TrelkTO& player, int32_t itemId);
void LineToHero(BattleProcessContext& context, const model::TrelkTO& player, int32_t heroId);
void AttackArrow(BattleProcessContext& context, bool show);
void SpellArrow(BattleProcessContext& context, bool show);
void PlayerAreaIndicator(BattleProcessContext& context, bool show);
void AutoAim(BattleProcessContext& context, bool enable);
void CameraToItem(BattleProcessContext& context, int32_t itemId);
void CameraToPlayer(BattleProcessContext& context, const model::TrelkTO& player);
void RemoveObstacleViews(BattleProcessContext& context, const model::ObstacleTO& obstacle);
// The marker's item id, 0 when none could be placed.
int32_t PlaceMarker(BattleProcessContext& context, const GameTutorialConfig& config,
                    const LongPosition& at);
bool ItemExists(BattleProcessContext& context, int32_t itemId);
// Level 1, facing S.
model::TrelkTO& PlaceNpc(BattleProcessContext& context, const std::optional<std::string>& templateId,
                         const LongPosition& at, const std::optional<std::string>& behaviourId,
                         bool withMarker);
void Silence(BattleProcessContext& context, model::HeroTO& towerOrBase);
void Rearm(model::HeroTO& towerOrBase);

}  // namespace tutorial_ops

}  // namespace trelk::modes
