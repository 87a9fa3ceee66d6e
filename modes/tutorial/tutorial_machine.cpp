/*
 * Drives the battle tutorial through a table with one handler per playable stage. Tick runs the
 * current stage's handler, which names the next stage, and on a change prepares that stage's
 * handler before the machine moves on to it. Handlers act on the battle through tutorial_ops,
 * which mainly queues view events, and through TutorialService, which places items and chains in
 * the progress. The handler table and the first-stage flag can be copied out and put back as a
 * TutorialProgress, while the stage itself stays in the machine.
 */
#include "modes/tutorial/tutorial_machine.h"

#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/map_templates.h"
#include "modes/tutorial/first_battle_stages.h"
#include "modes/tutorial/tower_essence_stages.h"
#include "simulation/init_helpers.h"
#include "simulation/item_creation.h"
#include "simulation/repository_factory.h"
#include "simulation/trelk_service.h"

namespace trelk::model::tutorial {

// A value without a case leaves the switch and comes back as its number, so that a log line still
// identifies the stage.
std::string StageName(TutorialStage stage) {
  switch (stage) {
    case TutorialStage::None: return "None";
    case TutorialStage::JoystickControl: return "JoystickControl";
    case TutorialStage::MoveToMarker: return "MoveToMarker";
    case TutorialStage::AttackWave: return "AttackWave";
    case TutorialStage::TriggerSpell: return "TriggerSpell";
    case TutorialStage::EndBattleTutorial: return "EndBattleTutorial";
    case TutorialStage::ChangeName: return "ChangeName";
    case TutorialStage::ClaimQuestReward: return "ClaimQuestReward";
    case TutorialStage::End: return "End";
    case TutorialStage::DefendTower: return "DefendTower";
    case TutorialStage::DestroyEnemyTower: return "DestroyEnemyTower";
    case TutorialStage::DestroyEnemyBase: return "DestroyEnemyBase";
    case TutorialStage::CollectEssence: return "CollectEssence";
    case TutorialStage::Dash: return "Dash";
  }
  return std::to_string(static_cast<int32_t>(stage));
}

}  // namespace trelk::model::tutorial

namespace trelk::modes {

using common::MWLogger;
using model::TrelkTO;

// ---------------------------------------------------------------- the machine

void InitState(TutorialStateMachine& machine, TutorialStage startingStage) {
  auto& handlers = machine.stateHandlers.get();
  // A repeated call throws away the progress held in the old handlers.
  handlers.clear();
  // None, ChangeName, ClaimQuestReward, End and Dash get no handler, so looking them up gives null
  // and Tick does no stage work in them.
  handlers[TutorialStage::JoystickControl] = std::make_shared<JoystickControlStateHandler>();
  handlers[TutorialStage::MoveToMarker] = std::make_shared<MoveToMarkerTutorialStateHandler>();
  handlers[TutorialStage::AttackWave] = std::make_shared<AttackWaveTutorialStateHandler>();
  handlers[TutorialStage::TriggerSpell] = std::make_shared<TriggerSpellTutorialStateHandler>();
  handlers[TutorialStage::EndBattleTutorial] = std::make_shared<EndBattleTutorialStateHandler>();
  handlers[TutorialStage::CollectEssence] = std::make_shared<CollectEssenceStateHandler>();
  handlers[TutorialStage::DefendTower] = std::make_shared<DefendTowerStateHandler>();
  handlers[TutorialStage::DestroyEnemyTower] = std::make_shared<DestroyEnemyTowerStateHandler>();
  handlers[TutorialStage::DestroyEnemyBase] = std::make_shared<DestroyEnemyBaseStateHandler>();
  // Only the stage is chosen here. The handler's own InitState needs the battle context and
  // therefore waits for Tick, which runs it while shouldInitFirstState is set.
  machine.tutorialStage = startingStage;
}

// The table keeps ownership: the pointer is good until the table is cleared, which InitState and
// AdoptTutorialProgress both do.
TutorialStateHandler* GetTutorialStateHandler(TutorialStateMachine& machine, TutorialStage stage) {
  auto& handlers = machine.stateHandlers.get();
  auto it = handlers.find(stage);
  return it == handlers.end() ? nullptr : it->second.get();
}

namespace {

// Compares enum numbers, not the order in which stages are played. Renumbering a stage, or adding
// one numbered at or below AttackWave, changes whether the spell is locked in it.
bool LocksSpell(TutorialStage stage) {
  return static_cast<int32_t>(stage) <= static_cast<int32_t>(TutorialStage::AttackWave);
}

// The local player's chain, remembered by its id.
TrelkTO* RememberPlayer(TutorialStateMachine& machine, BattleProcessContext& context) {
  TrelkTO* player = tutorial_ops::PlayerTrelk(context);
  // 0 stands for no player chain, and ResumePlayerTrelkMovement does nothing for it.
  machine.playerTrelkId.get() = player != nullptr ? player->trelkId : 0;
  return player;
}

}  // namespace

void Tick(TutorialStateMachine& machine, BattleProcessContext& context,
          simulation::BattleEventLog& pending) {
  // A machine can arrive with its stage but without handlers; they are then built for that same
  // stage, so the tutorial does not start over.
  if (machine.stateHandlers.get().empty()) InitState(machine, machine.tutorialStage);
  TutorialStateHandler* handler = GetTutorialStateHandler(machine, machine.tutorialStage);
  if (handler == nullptr) {
    MWLogger::Warn("no tutorial state found: " + model::tutorial::StageName(machine.tutorialStage));
    return;
  }
  // Looked up every tick: a cached pointer into the chain list would dangle
  // as soon as a stage appends a chain.
  TrelkTO* player = RememberPlayer(machine, context);
  const GameTutorialConfig* config = tutorial_ops::Config(context);
  // Neither the stage nor the first-stage flag has changed yet, so the next tick tries the same
  // step again.
  if (player == nullptr || config == nullptr) {
    MWLogger::Warn("tutorial without ", player == nullptr ? "a local player chain" : "a configuration",
                   ": stage ", model::tutorial::StageName(machine.tutorialStage), " skipped");
    return;
  }
  auto& events = *context.actionEvents;
  // Applies to the starting stage alone. Later stages are initialised at the change of stage
  // below, one tick before their first Process, whereas the starting stage gets InitState and
  // Process in the same tick.
  if (machine.shouldInitFirstState.get()) {
    handler->InitState(context, *config, *player, pending);
    events.Enqueue<LogBattleTutorialStageInAnanlytics>("TutorialStarted", 0);
    // Cleared before the lookup that may return early, so a missing player cannot cause a second
    // InitState.
    machine.shouldInitFirstState.get() = false;
    // A stage that places chains moves the list: the player is looked up anew.
    player = RememberPlayer(machine, context);
    if (player == nullptr) return;
  }
  // Renewed on each tick of a locked stage, before Process runs. The value is an absolute tick: in
  // a battle of 3600 ticks the spell becomes available at tick 3600, however far the battle has
  // come. Past AttackWave it is merely no longer renewed.
  if (LocksSpell(machine.tutorialStage) && player->hero) {
    player->hero->nextSpellAvailableTick = tutorial_ops::BattleDuration(context);
  }
  const TutorialStage next = handler->Process(context, *config, *player);
  if (next == machine.tutorialStage) return;
  // Reports the stage being left, so it has to be queued before tutorialStage is overwritten.
  events.Enqueue<LogBattleTutorialStageInAnanlytics>(
      model::tutorial::StageName(machine.tutorialStage),
      static_cast<int32_t>(machine.tutorialStage));
  TutorialStateHandler* nextHandler = GetTutorialStateHandler(machine, next);
  if (nextHandler == nullptr) {
    MWLogger::Warn("no new tutorial state found: " + model::tutorial::StageName(next));
    return;
  }
  // Process may have placed chains and moved the list, which would leave the old pointer dangling.
  player = RememberPlayer(machine, context);
  if (player == nullptr) return;
  // Runs while tutorialStage still names the old stage. The stage is assigned only afterwards, so
  // a return above leaves the machine where it was.
  nextHandler->InitState(context, *config, *player, pending);
  machine.tutorialStage = next;
  // The new stage's InitState may have changed the chains too, and code running between ticks
  // relies on the remembered id.
  RememberPlayer(machine, context);
}

// Applies the same lock as Tick for a caller that has the machine and a chain but no process
// context; hence the battle's length is passed in.
void MakeSurePlayerCannotUseSpell(const TutorialStateMachine& machine, TrelkTO& trelk,
                                  int32_t battleDurationInTicks) {
  if (LocksSpell(machine.tutorialStage) && trelk.hero) {
    trelk.hero->nextSpellAvailableTick = battleDurationInTicks;
  }
}

// Goes by the remembered id because a chain pointer from the last tick may no longer be valid.
// With id 0, or when the chain is gone, nothing happens.
void ResumePlayerTrelkMovement(TutorialStateMachine& machine, model::BattleOngoingTO& progress) {
  const int32_t id = machine.playerTrelkId.get();
  if (TrelkTO* player = id != 0 ? progress.GetTrelk(id) : nullptr) player->isStopped = false;
}

// Clones the handlers, so that further ticks of the live machine do not alter the copy. The stage
// and the player's id are left out: the first belongs to the machine, the second is looked up
// again by Tick.
TutorialProgress CopyTutorialProgress(const TutorialStateMachine& machine) {
  TutorialProgress copy;
  for (const auto& [stage, handler] : machine.stateHandlers.get()) {
    copy.handlers[stage] = handler->Clone();
  }
  copy.shouldInitFirstState = machine.shouldInitFirstState.get();
  return copy;
}

void AdoptTutorialProgress(TutorialStateMachine& machine, const TutorialProgress& progress) {
  auto& handlers = machine.stateHandlers.get();
  handlers.clear();
  // Cloned once more rather than shared, so the same kept progress can be restored repeatedly and
  // each time starts from the same state.
  for (const auto& [stage, handler] : progress.handlers) handlers[stage] = handler->Clone();
  machine.shouldInitFirstState.get() = progress.shouldInitFirstState;
  // The restored battle may hold other chains, so the id is forgotten. Until the next Tick finds
  // the player, ResumePlayerTrelkMovement has no effect.
  machine.playerTrelkId.get() = 0;
}

// ---------------------------------------------------------------- the service

std::shared_ptr<const simulation::KeptTutorialProgress> TutorialService::KeepProgress(
    const TutorialStateMachine& machine) const {
  return std::make_shared<TutorialProgress>(CopyTutorialProgress(machine));
}

void TutorialService::RestoreProgress(TutorialStateMachine& machine,
                                      const simulation::KeptTutorialProgress& kept) const {
  // The simulation knows the kept progress only by its base type. Anything other than a
  // TutorialProgress leaves the machine as it was.
  const auto* progress = dynamic_cast<const TutorialProgress*>(&kept);
  if (progress == nullptr) {
    MWLogger::Warn("tutorial progress of an unknown kind: not restored");
    return;
  }
  AdoptTutorialProgress(machine, *progress);
}

void TutorialService::InitializeTutorial(model::BattleTO& battle, TutorialStage startingStage) {
  // Creates the progress if the battle has none yet. The emplace on the next line replaces any
  // earlier machine together with its handlers.
  auto& progress = battle.progress ? *battle.progress : battle.progress.emplace();
  InitState(progress.tutorialSM.emplace(), startingStage);
}

// Returns null when the template is unknown or the item could not be created; callers have to
// check before using the id.
model::items::ItemTO* TutorialService::AddTutorialItem(
    BattleProcessContext& context, const LongPosition& position,
    const std::optional<std::string>& itemTemplateId, bool withMarker) {
  const auto* itemTemplate =
      itemTemplateId ? context.GetBattleConfigHandler().config->GetItemTemplate(itemTemplateId)
                     : nullptr;
  if (itemTemplate == nullptr) {
    MWLogger::Warn("tutorial item template not found: ", itemTemplateId.value_or(""));
    return nullptr;
  }
  simulation::ProcessCreateItemContext itemContext(context);
  model::items::ItemTO* item = simulation::CreateItemInProgress(*itemTemplate, itemContext);
  if (item == nullptr) return nullptr;
  // Has to precede ActivateItem, which enters the item in the collision world and needs to know
  // where it is.
  item->position = position;
  // Through the installed item rules, which also enter it in the collision
  // world: a restored state rebuilds that world with the item in it.
  simulation::ActivateItem(context, *item);
  if (withMarker) {
    context.actionEvents->Enqueue<AddOrRemoveTutorialTargetViewToEntity>(
        item->id, TutorialEntityType::Item, false);
  }
  return item;
}

// The returned reference points into progress.trelks, so it holds only until the list next
// changes. Keep the trelkId if the chain is needed later.
TrelkTO& TutorialService::AddTutorialTrelk(BattleProcessContext& context,
                                           const LongPosition& position, model::Direction facing,
                                           const std::optional<std::string>& npcTemplateId,
                                           int32_t level,
                                           const std::optional<std::string>& behaviourId,
                                           bool withMarker) {
  model::BattleOngoingTO& progress = context.GetProgress();
  TrelkTO trelk;
  trelk.respawnTick = 0;
  trelk.killedTick = 0;
  trelk.isNpcTrelk = true;
  trelk.trelkId = progress.NextTrelkId();
  trelk.facing = facing;
  trelk.trelkPosition = position;
  trelk.bound.emplace();
  trelk.npcAttributes.emplace();
  trelk.powerUpStatus.emplace();
  model::TurningPoint point;
  point.position = position;
  point.direction = facing;
  // The path starts with a single turning point that matches the chain's own position and facing.
  trelk.turningPoints.push_back(std::move(point));
  progress.trelks.push_back(std::move(trelk));
  // The local chain has been moved from; from here on the work must go to the stored one.
  TrelkTO& added = progress.trelks.back();

  gameconfig::NPCSpawnUnit unit;
  unit.npcHeroLevelTemplateId =
      simulation::LevelIdHelper::GetLevelId(npcTemplateId.value_or(""), level);
  // AddNpcHeroToNpcTrelk is reached through the concrete service, hence the cast. If another
  // implementation is installed, the chain stays in the list without a hero:
  // IsTutorialNpcStillAlive then reports false for it.
  auto* trelks = dynamic_cast<simulation::BattleTrelkService*>(
      context.repositoryFactory->trelkService.get());
  if (trelks == nullptr) {
    MWLogger::Warn("tutorial chain ", added.trelkId, " without hero: no chain rules installed");
  } else {
    trelks->AddNpcHeroToNpcTrelk(added, progress, unit, 0, behaviourId, *context.actionEvents);
  }
  // The target view is attached to the hero's id, not the chain's, so a chain without a hero gets
  // none.
  if (withMarker && added.hero) {
    context.actionEvents->Enqueue<AddOrRemoveTutorialTargetViewToEntity>(
        added.hero->heroId, TutorialEntityType::Hero, false);
  }
  return added;
}

// A chain counts as alive while it is listed and has a hero. An id that was never placed gives
// false as well.
bool TutorialService::IsTutorialNpcStillAlive(const model::TrelkList& trelks,
                                              int32_t trelkId) {
  for (const TrelkTO& t : trelks) {
    if (t.trelkId == trelkId && t.hero) return true;
  }
  return false;
}

LongPosition TutorialService::GetFreePositionAroundPosition(
    const LongPosition& position, int32_t distance,
    simulation::CollisionRepository& staticRepository,
    simulation::NGCollisionRepository& attackBlockingRepository) {
  // Widened to 64 bits before multiplying, so a large distance cannot overflow. A distance of 3
  // becomes 3000 position units.
  const int64_t d = static_cast<int64_t>(distance) * 1000;
  // The order decides, as the first free spot wins. Around (5000, 5000) with distance 3 the tries
  // are (5000, 8000), (5000, 2000), (2000, 5000) and (8000, 5000).
  const LongPosition candidates[] = {
      LongPosition(position.x, position.y + d), LongPosition(position.x, position.y - d),
      LongPosition(position.x - d, position.y), LongPosition(position.x + d, position.y)};
  for (const LongPosition& c : candidates) {
    if (IsMapPositionFree(c, staticRepository, attackBlockingRepository)) return c;
  }
  // With all four spots taken the centre itself is returned, without having been tested.
  return position;
}

bool TutorialService::IsMapPositionFree(const LongPosition& position,
                                        simulation::CollisionRepository& staticRepository,
                                        simulation::NGCollisionRepository& attackBlockingRepository) {
  const model::BoundingBoxTO area(position, 1000);
  // Both worlds must be clear: a hit in either the static or the attack-blocking one makes the
  // spot taken.
  return staticRepository.FindCollisions(area).empty() &&
         attackBlockingRepository.FindCollisions(area).empty();
}

// Makes the same double test as IsMapPositionFree, but over a box laid out from the start along a
// direction.
bool TutorialService::IsMapDirectionFree(const LongPosition& start, model::Direction direction,
                                         int64_t distance,
                                         simulation::CollisionRepository& staticRepository,
                                         simulation::NGCollisionRepository& attackBlockingRepository) {
  const model::BoundingBoxTO area(start, direction, distance, 1000);
  return staticRepository.FindCollisions(area).empty() &&
         attackBlockingRepository.FindCollisions(area).empty();
}

// ---------------------------------------------------------------- the handlers' words

namespace tutorial_ops {

TrelkTO* PlayerTrelk(BattleProcessContext& context) {
  return context.GetProgress().GetUniquePlayerTrelkByPlayerId(
      context.tickConstants->localMappedPlayerId);
}

// Null when the battle has no map level or the level no tutorial configuration; Tick skips its
// work in that case. The pointer does not own the configuration.
const GameTutorialConfig* Config(BattleProcessContext& context) {
  const auto* level = context.tickConstants->mapLevelTemplate;
  return level && level->tutorialConfig ? level->tutorialConfig.get() : nullptr;
}

// Requires a map template in the tick constants; unlike Config, it does not check for one.
int32_t BattleDuration(BattleProcessContext& context) {
  return context.tickConstants->mapTemplate->battleDurationInTicks;
}

std::string Icon(const GameTutorialConfig& config) { return config.defaultDialogIcon.value_or(""); }

void Pause(BattleProcessContext& context) { context.actionEvents->Enqueue<PauseTutorial>(); }

// A tap does not close this message, and its empty callback leaves the one the HUD already keeps
// in place.
void ShowMessage(BattleProcessContext& context, std::string messageId, std::string heroImage) {
  context.actionEvents->Enqueue<ShowTutorialMsg>(std::move(messageId), std::move(heroImage), false,
                                                 TutorialCallback());
}

// `then` runs between ticks, after the current call has ended. It should therefore capture ids
// rather than chain pointers or references.
void ShowMessageTapToClose(BattleProcessContext& context, std::string messageId,
                           std::string heroImage, TutorialCallback then) {
  context.actionEvents->Enqueue<ShowTutorialMsg>(std::move(messageId), std::move(heroImage), true,
                                                 std::move(then));
}

void HideMessage(BattleProcessContext& context) {
  context.actionEvents->Enqueue<HideTutorialMsg>();
}

void ShowJoystickHint(BattleProcessContext& context) {
  context.actionEvents->Enqueue<ShowTutorialExtraUI>(TutorialAdditionalInfo::UIMoveJoystick, false,
                                                     TutorialCallback());
}

void HideHint(BattleProcessContext& context) {
  context.actionEvents->Enqueue<HideTutorialExtraUI>();
}

// Lines start at the player's hero: skipped while the chain has none.
void LineToItem(BattleProcessContext& context, const TrelkTO& player, int32_t itemId) {
  if (!player.hero) return;
  context.actionEvents->Enqueue<PlayLineConnectEffectEvent>("ObjectsConnection",
                                                            player.hero->heroId, itemId, -1, false);
}

void LineToHero(BattleProcessContext& context, const TrelkTO& player, int32_t heroId) {
  if (!player.hero) return;
  context.actionEvents->Enqueue<PlayLineConnectEffectEvent>("ObjectsConnection",
                                                            player.hero->heroId, heroId, 5000, true);
}

void AttackArrow(BattleProcessContext& context, bool show) {
  context.actionEvents->Enqueue<ShowOrHideAttackButtonTutorialArrow>(show);
}

void SpellArrow(BattleProcessContext& context, bool show) {
  context.actionEvents->Enqueue<ShowOrHideSpellButtonTutorialArrow>(show, 0);
}

void PlayerAreaIndicator(BattleProcessContext& context, bool show) {
  context.actionEvents->Enqueue<ShowOrHidePlayerUITutorialIndicator>(show);
}

void AutoAim(BattleProcessContext& context, bool enable) {
  context.actionEvents->Enqueue<ToggleAttackAutoAimEvent>(enable);
}

// The first argument takes a chain and the second an item, with -1 for the one not followed;
// CameraToPlayer fills them the other way round.
void CameraToItem(BattleProcessContext& context, int32_t itemId) {
  context.actionEvents->Enqueue<simulation::FollowTargetEvent>(-1, itemId, 1000, 0, 0);
}

void CameraToPlayer(BattleProcessContext& context, const TrelkTO& player) {
  context.actionEvents->Enqueue<simulation::FollowTargetEvent>(player.trelkId, -1);
}

// Queues view events only; the obstacle in the battle's progress is not changed here.
void RemoveObstacleViews(BattleProcessContext& context, const model::ObstacleTO& obstacle) {
  context.actionEvents->Enqueue<RemoveDestructibleObstacleEvent>(obstacle);
  context.actionEvents->Enqueue<simulation::DestroyObstacleEvent>(obstacle.id);
}

// Returns 0 when no item was made, so a stage can keep the plain id. No target view is requested
// for the marker.
int32_t PlaceMarker(BattleProcessContext& context, const GameTutorialConfig& config,
                    const LongPosition& at) {
  model::items::ItemTO* marker =
      TutorialService::AddTutorialItem(context, at, config.locationMarkerId, false);
  return marker ? marker->id : 0;
}

// Lets a stage notice from the id alone that its item has left the battle.
bool ItemExists(BattleProcessContext& context, int32_t itemId) {
  return context.GetProgress().items.Contains(itemId);
}

// Tutorial chains placed this way face S and are level 1. As with AddTutorialTrelk, the reference
// lasts only until the list changes.
TrelkTO& PlaceNpc(BattleProcessContext& context, const std::optional<std::string>& templateId,
                  const LongPosition& at, const std::optional<std::string>& behaviourId,
                  bool withMarker) {
  return TutorialService::AddTutorialTrelk(context, at, model::Direction::S, templateId, 1,
                                           behaviourId, withMarker);
}

// Pushes the next automatic attack to the battle's full length: tick 3600 in a battle of 3600
// ticks. Rearm undoes this with 0, a tick that has already been reached.
void Silence(BattleProcessContext& context, model::HeroTO& towerOrBase) {
  towerOrBase.noAutoAttackUntilTick = BattleDuration(context);
}

void Rearm(model::HeroTO& towerOrBase) { towerOrBase.noAutoAttackUntilTick = 0; }

}  // namespace tutorial_ops

}  // namespace trelk::modes
