/*
 * Runs the tutorial stages about towers, bases and the essence well. InitState sets the scene and
 * opens a chain of tap-to-close messages, in which each callback shows the next message and the
 * last one sets the handler's flags. Process reads those flags together with the battle state and
 * returns the stage to be in. The defence leads to the enemy tower and that to the enemy base; the
 * base and essence stages return themselves throughout. Callbacks capture ids, positions and
 * strings by value and look up the objects again when they run, since the battle may have changed
 * by then.
 */
#include "modes/tutorial/tower_essence_stages.h"

#include <string>

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "gameconfig/constants.h"

namespace trelk::modes {

using namespace tutorial_ops;
using model::TrelkTO;

namespace {

std::string BossIcon(const GameTutorialConfig& config) {
  return config.bossNPCDialogIcon.value_or("");
}

LongPosition Offset(const LongPosition& p, int64_t dx, int64_t dy) {
  return LongPosition(p.x + dx, p.y + dy);
}

// Handlers keep trelk ids across ticks and resolve them here at the moment of use; callers check
// for null.
TrelkTO* TrelkById(BattleProcessContext& context, int32_t trelkId) {
  return context.GetProgress().GetTrelk(trelkId);
}

// Skips empty slots and returns null when no tile has the id. The tile stays owned by the list, so
// the pointer is for use on the spot and the id is what a handler keeps.
model::tiles::TileTO* TileById(BattleProcessContext& context, int32_t tileId) {
  for (auto& tile : context.GetProgress().activeTiles) {
    if (tile && tile->id == tileId) return tile.get();
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- 101

void DefendTowerStateHandler::AddNPC(BattleProcessContext& context,
                                     const GameTutorialConfig& config, const LongPosition& at,
                                     const std::optional<std::string>& templateId) {
  PlaceNpc(context, templateId, at, config.npcBehaviourId, false);
  // Process takes this count as its kill target, so the stage's NPCs have to be added through this
  // method.
  ++numOfNPCs;
}

void DefendTowerStateHandler::InitState(BattleProcessContext& context,
                                        const GameTutorialConfig& config, TrelkTO& player,
                                        simulation::BattleEventLog&) {
  Pause(context);
  auto& progress = context.GetProgress();
  // Lifted in steps: the player's own base after this stage's third message, the towers in the
  // next stage, and all the bases in the one after that.
  for (auto& tower : progress.towers) Silence(context, tower);
  for (auto& base : progress.bases) Silence(context, base);
  // Earlier kills are left out of the stage's target.
  initKilledNPCs = progress.numOfKilledNPCTrelks;
  const int32_t owner = player.mappedPlayerId;
  // Stays at the origin when the player has no base with a position. The attackers are placed
  // relative to it: for a base at (0, -8000) they stand at (1000, -4000), (-1000, -4000) and (0,
  // -3500).
  LongPosition own(0, 0);
  for (const auto& base : progress.bases) {
    if (base.mappedPlayerId == owner && base.position) own = *base.position;
  }
  AddNPC(context, config, Offset(own, 1000, 4000), config.minionNPCTemplateId2);
  AddNPC(context, config, Offset(own, -1000, 4000), config.minionNPCTemplateId2);
  AddNPC(context, config, Offset(own, 0, 4500), config.minionNPCTemplateId1);
  // Copied into a string because the callbacks run after this call has returned, when references
  // to its arguments can no longer be relied on.
  const std::string icon = Icon(config);
  ShowMessageTapToClose(
      context, "Tutorial_Battle_Defend_Tower_1", icon,
      Then([icon, owner](DefendTowerStateHandler& self, BattleProcessContext& c) {
        Pause(c);
        // The next link is made from `self`, the handler this callback was given, so the chain
        // goes on with the copy that belongs to the current battle state.
        ShowMessageTapToClose(
            c, "Tutorial_Battle_Defend_Tower_2", icon,
            self.Then([icon, owner](DefendTowerStateHandler& self2, BattleProcessContext& c2) {
              Pause(c2);
              ShowMessageTapToClose(
                  c2, "Tutorial_Battle_Defend_Tower_3", icon,
                  self2.Then([owner](DefendTowerStateHandler& self3, BattleProcessContext& c3) {
                    // Only the player's own bases are armed again; the enemy's stays silent until
                    // its own stage.
                    for (auto& base : c3.GetProgress().bases) {
                      if (base.mappedPlayerId == owner) Rearm(base);
                    }
                    self3.inited = true;
                  }));
            }));
      }));
}

TutorialStage DefendTowerStateHandler::Process(BattleProcessContext& context,
                                               const GameTutorialConfig& config, TrelkTO&) {
  // Tested first, because the kill count still matches after the message is closed and would show
  // it again.
  if (moveToNextState) return TutorialStage::DestroyEnemyTower;
  // With 8 kills at the start and three NPCs placed, the stage holds until the count is 11.
  if (context.GetProgress().numOfKilledNPCTrelks != common::WrapAdd(initKilledNPCs, numOfNPCs)) {
    return TutorialStage::DefendTower;
  }
  Pause(context);
  ShowMessageTapToClose(
      context, "Tutorial_Battle_Defend_Tower_4", Icon(config),
      Then([](DefendTowerStateHandler& self, BattleProcessContext& c) {
        // Without a config the row's position is unknown, so no obstacle is removed, but the stage
        // still moves on.
        const GameTutorialConfig* cfg = Config(c);
        auto& obstacles = c.GetProgress().destructableObstacles;
        // Walks from the back so that erasing does not shift entries still to be visited: with
        // three obstacles the indices are 2, 1, 0. The decrement inside the test keeps the
        // unsigned index from being used below zero.
        for (size_t i = obstacles.size(); cfg != nullptr && i-- > 0;) {
          const model::ObstacleTO& o = obstacles[i];
          if (!o.position || o.position->y != cfg->obstacleRow1YPos) continue;
          // The views and the collision item go first, since both need `o`, which refers into the
          // list and is no longer valid once the entry is erased.
          RemoveObstacleViews(c, o);
          // The key is the prefix followed by the obstacle's id in decimal, so it has to match the
          // way the item was registered.
          c.attackBlockingCollisionRepository->DestroyItem(
              std::string(gameconfig::GameConfigConstants::DestructibleObstacleNGCollidablePrefixId) +
              std::to_string(o.id));
          obstacles.erase(obstacles.begin() + static_cast<std::ptrdiff_t>(i));
        }
        self.moveToNextState = true;
      }));
  return TutorialStage::DefendTower;
}

// ---------------------------------------------------------------- 102

void DestroyEnemyTowerStateHandler::AddNPC(BattleProcessContext& context,
                                           const GameTutorialConfig& config,
                                           const LongPosition& at,
                                           const std::optional<std::string>& templateId) {
  // Ids are kept because the NPCs are looked up again when the tower has fallen, and some may be
  // gone by then.
  npcs.push_back(PlaceNpc(context, templateId, at, config.npcBehaviourId, false).trelkId);
}

void DestroyEnemyTowerStateHandler::InitState(BattleProcessContext& context,
                                              const GameTutorialConfig& config, TrelkTO&,
                                              simulation::BattleEventLog&) {
  Pause(context);
  const auto& towers = context.GetProgress().towers;
  // The last tower in the list is the target. With no towers the NPCs are placed around the origin
  // and the id stays 0.
  LongPosition at(0, 0);
  int32_t towerId = 0;
  if (!towers.empty()) {
    if (towers.back().position) at = *towers.back().position;
    towerId = towers.back().heroId;
  }
  // For a tower at (0, 6000) the two guards stand at (1000, 7000) and (-1000, 7000).
  AddNPC(context, config, Offset(at, 1000, 1000), config.minionNPCTemplateId2);
  AddNPC(context, config, Offset(at, -1000, 1000), config.minionNPCTemplateId1);
  const std::string icon = Icon(config);
  ShowMessageTapToClose(
      context, "Tutorial_Battle_Attack_Enemy_Tower_1", icon,
      Then([icon, towerId](DestroyEnemyTowerStateHandler& self, BattleProcessContext& c) {
        Pause(c);
        ShowMessageTapToClose(
            c, "Tutorial_Battle_Attack_Enemy_Tower_2", icon,
            self.Then([towerId](DestroyEnemyTowerStateHandler& self2, BattleProcessContext& c2) {
              // Ends the silence that the defence stage put on the towers, once both messages have
              // been read.
              for (auto& tower : c2.GetProgress().towers) Rearm(tower);
              self2.inited = true;
              if (TrelkTO* me = PlayerTrelk(c2)) LineToHero(c2, *me, towerId);
            }));
      }));
}

TutorialStage DestroyEnemyTowerStateHandler::Process(BattleProcessContext& context,
                                                     const GameTutorialConfig& config, TrelkTO&) {
  if (moveToNextState) return TutorialStage::DestroyEnemyBase;
  // Any tower still in the list holds the stage, not just the one the line points to.
  if (!context.GetProgress().towers.empty()) return TutorialStage::DestroyEnemyTower;
  Pause(context);
  ShowMessageTapToClose(context, "Tutorial_Battle_Attack_Enemy_Tower_3", Icon(config),
                        Then([](DestroyEnemyTowerStateHandler& self, BattleProcessContext& c) {
                          // Clears away the guards left over from the fight by taking their hit
                          // points to 0; those no longer found are skipped.
                          for (int32_t id : self.npcs) {
                            TrelkTO* t = TrelkById(c, id);
                            if (t != nullptr && t->hero) t->hero->hp = 0;
                          }
                          self.moveToNextState = true;
                        }));
  return TutorialStage::DestroyEnemyTower;
}

// ---------------------------------------------------------------- 103

void DestroyEnemyBaseStateHandler::InitState(BattleProcessContext& context,
                                             const GameTutorialConfig& config, TrelkTO& player,
                                             simulation::BattleEventLog&) {
  Pause(context);
  auto& progress = context.GetProgress();
  // Only the second row still needs its views removed, since the first row went when the defence
  // stage ended. This has to come before the list is cleared below.
  for (const auto& o : progress.destructableObstacles) {
    if (o.position && o.position->y == config.obstacleRow2YPos) RemoveObstacleViews(context, o);
  }
  // Empties the whole repository at once instead of destroying items by key, and the obstacle list
  // follows whatever the row.
  context.attackBlockingCollisionRepository->Clear();
  progress.destructableObstacles.clear();
  LongPosition at(0, 0);
  int32_t baseId = 0;
  for (auto& base : progress.bases) {
    // Every base is armed again, which ends the silence from the defence stage for the enemy's
    // too.
    Rearm(base);
    if (base.mappedPlayerId != player.mappedPlayerId) {
      // Position and id are copied for the callbacks; if several bases belong to others, the last
      // one counts.
      at = base.position ? *base.position : LongPosition(0, 0);
      baseId = base.heroId;
    }
  }
  const std::string bossIcon = BossIcon(config);
  ShowMessageTapToClose(
      context, "Tutorial_Battle_Destroy_Enemy_Base_1", Icon(config),
      Then([at, baseId, bossIcon](DestroyEnemyBaseStateHandler& self, BattleProcessContext& c) {
        Pause(c);
        const GameTutorialConfig* cfg = Config(c);
        if (cfg != nullptr) {
          // The returned reference is used at once, before the next NPC is added. For a base at
          // (0, 10000) the boss stands at (0, 11500) and the minions at (1500, 11000) and (-1500,
          // 11000).
          PlaceNpc(c, cfg->bossNPCTemplateId, Offset(at, 0, 1500), cfg->npcBehaviourId, false)
              .isBossTrelk = true;
          PlaceNpc(c, cfg->minionNPCTemplateId2, Offset(at, 1500, 1000), cfg->npcBehaviourId,
                   false);
          PlaceNpc(c, cfg->minionNPCTemplateId2, Offset(at, -1500, 1000), cfg->npcBehaviourId,
                   false);
        }
        ShowMessageTapToClose(
            c, "Tutorial_Battle_Destroy_Enemy_Base_2", bossIcon,
            self.Then([baseId](DestroyEnemyBaseStateHandler& self2, BattleProcessContext& c2) {
              // Process ignores the number of bases until this is set, so the closing message
              // cannot cut into the introduction.
              self2.inited = true;
              if (TrelkTO* me = PlayerTrelk(c2)) LineToHero(c2, *me, baseId);
            }));
      }));
}

TutorialStage DestroyEnemyBaseStateHandler::Process(BattleProcessContext& context,
                                                    const GameTutorialConfig& config, TrelkTO&) {
  // Holds while the introduction is open, after the closing message has been tapped away, and
  // while more than one base stands. With two bases, the loss of either one lets the closing
  // message through.
  if (!inited || displayedLastMsg || context.GetProgress().bases.size() > 1) {
    return TutorialStage::DestroyEnemyBase;
  }
  Pause(context);
  ShowMessageTapToClose(context, "Tutorial_Battle_End_Complete", BossIcon(config),
                        Then([](DestroyEnemyBaseStateHandler& self, BattleProcessContext&) {
                          // Keeps the closing message from coming back; the stage goes on
                          // returning itself.
                          self.displayedLastMsg = true;
                        }));
  return TutorialStage::DestroyEnemyBase;
}

// ---------------------------------------------------------------- 111

void CollectEssenceStateHandler::InitState(BattleProcessContext& context,
                                           const GameTutorialConfig& config, TrelkTO& player,
                                           simulation::BattleEventLog&) {
  auto& progress = context.GetProgress();
  const int32_t duration = BattleDuration(context);
  essenceWell.reset();
  for (auto& tile : progress.activeTiles) {
    if (!tile || !simulation::IsEssenceWellTile(*tile)) continue;
    // Keeps the well from becoming active during the lesson, until the last callback moves this
    // tick back.
    tile->nextActiveTick = duration;
    // Every well on the map is held back, but only the last one found is remembered.
    essenceWell = tile->id;
  }
  if (!essenceWell) {
    // Nothing to teach on this map: the stage stands aside and lets the
    // player play.
    common::MWLogger::Warn("tutorial stage CollectEssence: the map has no essence well");
    // afterFollowTarget makes Process return at once from now on. Leaving before the pause below
    // also means the battle is not stopped for a lesson that has no subject.
    canMove = inited = afterFollowTarget = true;
    return;
  }
  Pause(context);
  for (auto& t : progress.trelks) {
    // The first trelk other than the player is taken as the opponent, and its spell is locked for
    // the whole battle.
    if (t.trelkId == player.trelkId) continue;
    enemy = t.trelkId;
    if (t.hero) t.hero->nextSpellAvailableTick = duration;
    break;
  }
  const std::string icon = Icon(config);
  ShowMessageTapToClose(
      context, "Tutorial_Battle_CollectAurex_1", icon,
      Then([icon](CollectEssenceStateHandler& self, BattleProcessContext& c) {
        Pause(c);
        ShowMessageTapToClose(
            c, "Tutorial_Battle_CollectAurex_2", icon,
            self.Then([icon](CollectEssenceStateHandler& self2, BattleProcessContext& c2) {
              Pause(c2);
              ShowMessageTapToClose(
                  c2, "Tutorial_Battle_CollectAurex_3", icon,
                  self2.Then([](CollectEssenceStateHandler& self3, BattleProcessContext& c3) {
                    const GameTutorialConfig* cfg = Config(c3);
                    model::tiles::TileTO* well =
                        self3.essenceWell ? TileById(c3, *self3.essenceWell) : nullptr;
                    // Config, well and bounds are all needed to place the item. It goes 1000 below
                    // the well's centre, so a centre of (0, 2000) gives (0, 1000).
                    if (cfg != nullptr && well != nullptr && well->bound) {
                      const LongPosition centre = well->bound->GetIntPositionCenter();
                      model::items::ItemTO* item = TutorialService::AddTutorialItem(
                          c3, Offset(centre, 0, -1000), cfg->heroItemId, true);
                      // 0 when the item could not be added.
                      self3.essenceId = item ? item->id : 0;
                    }
                    if (TrelkTO* me = PlayerTrelk(c3)) LineToItem(c3, *me, self3.essenceId);
                    CameraToItem(c3, self3.essenceId);
                    self3.canMove = true;
                    // Until this third tap Process does nothing, so it cannot take the item for
                    // collected before it has been placed.
                    self3.inited = true;
                  }));
            }));
      }));
}

TutorialStage CollectEssenceStateHandler::Process(BattleProcessContext& context,
                                                  const GameTutorialConfig& config,
                                                  TrelkTO& player) {
  if (!inited || afterFollowTarget) return TutorialStage::CollectEssence;
  TrelkTO* enemyTrelk = enemy ? TrelkById(context, *enemy) : nullptr;
  // Repeated on each call, so the opponent stays put however it was set in between. The last
  // callback sets afterFollowTarget, which ends this before it lets the opponent go.
  if (enemyTrelk != nullptr) enemyTrelk->isStopped = true;
  const std::string icon = Icon(config);
  if (!askedToCollectEssence) {
    Pause(context);
    // An empty callback: nothing follows this message, and the stage waits for the item to be
    // collected.
    ShowMessageTapToClose(context, "Tutorial_Battle_CollectAurex_4", icon, TutorialCallback());
    askedToCollectEssence = true;
  }
  if (finishInstruction || ItemExists(context, essenceId)) return TutorialStage::CollectEssence;
  // Set before the messages open, so the missing item starts this chain just once.
  finishInstruction = true;
  canMove = false;
  player.isStopped = true;
  Pause(context);
  // Stays on through all three messages; the last callback turns it off.
  PlayerAreaIndicator(context, true);
  ShowMessageTapToClose(
      context, "Tutorial_Battle_CollectAurex_5", icon,
      Then([icon](CollectEssenceStateHandler& self, BattleProcessContext& c) {
        Pause(c);
        ShowMessageTapToClose(
            c, "Tutorial_Battle_CollectAurex_6", icon,
            self.Then([icon](CollectEssenceStateHandler& self2, BattleProcessContext& c2) {
              Pause(c2);
              ShowMessageTapToClose(
                  c2, "Tutorial_Battle_CollectAurex_7", icon,
                  self2.Then([](CollectEssenceStateHandler& self3, BattleProcessContext& c3) {
                    PlayerAreaIndicator(c3, false);
                    // Process returns early from here on; otherwise its next call would stop the
                    // opponent again.
                    self3.afterFollowTarget = true;
                    if (TrelkTO* me = PlayerTrelk(c3)) CameraToPlayer(c3, *me);
                    // The absolute tick 50, long past: the well is due at once.
                    if (model::tiles::TileTO* well =
                            self3.essenceWell ? TileById(c3, *self3.essenceWell) : nullptr) {
                      well->nextActiveTick = 50;
                    }
                    self3.canMove = true;
                    if (TrelkTO* e = self3.enemy ? TrelkById(c3, *self3.enemy) : nullptr) {
                      // Undoes the stop that Process kept renewing during the lesson.
                      e->isStopped = false;
                    }
                  }));
            }));
      }));
  return TutorialStage::CollectEssence;
}

}  // namespace trelk::modes
