/*
 * Puts NPC chains, mirror copies, drops and bot behaviour into a running battle. A spawn goes
 * point by point: units are drawn at random, a chain is made at the point and given a hero per
 * unit, then it is stored and the alive count rises. Both spawners are gated by
 * progress.nextNpcSpawnTick and push it on after a spawn. A mirror copy is returned to the caller
 * instead of being stored. For a simulated player, the hero is first given a behaviour state if it
 * has none, then its tree runs, the working copies are written back and the next tick is set.
 */
#include "simulation/npc_service.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "gameconfig/behaviour_templates.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/map_templates.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/hero_service.h"
#include "simulation/item_creation.h"
#include "simulation/loot_service.h"
#include "simulation/npc_behaviour.h"
#include "simulation/random_number_generator.h"
#include "simulation/repository_factory.h"
#include "simulation/trelk_service.h"
#include "simulation/view_events.h"

namespace trelk::simulation {

namespace {

// Replaces any state the hero had, so both callers first check that it has none. `predefined` may
// be null when it comes from PrepareBotTrelk, but not when it comes from PrepareBotHeroForContext.
void GiveTree(model::HeroTO& hero, const gameconfig::PredefinedBehaviourTemplate* predefined,
              const gameconfig::MapTemplate& map) {
  auto& state = hero.behaviourState.emplace();
  state.nextSimulationTick = 0;
  state.simulationTicksBehaveInterval = map.playerNpcTicksBehaveInterval;
  state.behaviour = BuildBehaviourTree(predefined);
}

// Null means there is no NPC spawn data to read. The spawners skip such a point, while
// CreateEmptyNpcTrelk falls back to defaults.
const gameconfig::NpcSpawnEditorPointData* NpcDataOf(const gameconfig::EditorPoint& point) {
  return point.data ? point.data.As<gameconfig::NpcSpawnEditorPointData>() : nullptr;
}

}  // namespace

void NPCService::PrepareBotTrelk(model::TrelkTO& trelk, const gameconfig::MapTemplate& map,
                                 bool isBeginnerBot) {
  // The state check also makes a second call harmless, as GiveTree would otherwise throw away the
  // running tree.
  if (!trelk.hero || trelk.hero->behaviourState) return;
  const bool beginner = isBeginnerBot && map.npcBehaviourForBeginnerPlayer &&
                        !map.npcBehaviourForBeginnerPlayer->empty();
  const auto& behaviourId =
      beginner ? map.npcBehaviourForBeginnerPlayer : map.npcBehaviourForMissingPlayer;
  // A missing configuration or id ends in null here, and the hero still gets a state.
  // PrepareBotHeroForContext differs: it leaves the hero without one.
  const auto* predefined = battleConfigHandler_->config && behaviourId
                               ? battleConfigHandler_->config->GetPredefinedBehaviourTemplate(behaviourId)
                               : nullptr;
  GiveTree(*trelk.hero, predefined, map);
}

// ---------------------------------------------------------------- chains

model::TrelkTO NPCService::CreateEmptyNpcTrelk(model::BattleOngoingTO& progress,
                                               const gameconfig::EditorPoint& spawnPosition) {
  model::TrelkTO trelk;
  // Takes an id from the battle's counter, so the order of calls decides which ids later chains
  // get.
  trelk.trelkId = progress.NextTrelkId();
  const gameconfig::NpcSpawnEditorPointData* data = NpcDataOf(spawnPosition);
  trelk.mappedPlayerId = data ? data->playerId : 0;
  trelk.facing = data ? data->direction : model::Direction::E;
  // A point without a position puts the chain at the origin. The same value goes into the first
  // turning point, so the two agree from the start.
  const LongPosition at = spawnPosition.position ? *spawnPosition.position : LongPosition(0, 0);
  trelk.trelkPosition = at;
  trelk.bound.emplace();
  trelk.npcAttributes.emplace();
  trelk.powerUpStatus.emplace();
  trelk.isNpcTrelk = true;
  trelk.isMirror = false;
  model::TurningPoint point;
  point.position = at;
  point.direction = trelk.facing;
  trelk.turningPoints.push_back(std::move(point));
  return trelk;
}

model::TrelkTO NPCService::CreateNpcTrelk(model::BattleOngoingTO& progress,
                                          const gameconfig::EditorPoint& spawnPosition,
                                          const std::vector<gameconfig::NPCSpawnUnit>& heroes,
                                          const std::optional<std::string>& behaviour,
                                          ActionEventQueue& actionEvents) {
  model::TrelkTO trelk = CreateEmptyNpcTrelk(progress, spawnPosition);
  if (trelkService_ == nullptr) return trelk;
  // A level without a behaviour id gives heroes an empty state (their chain
  // reports the missing behaviour) instead of failing the tick.
  const std::optional<std::string> id = behaviour ? behaviour : std::optional<std::string>("");
  // Units are added in list order together with their index: three units are passed on with 0, 1
  // and 2.
  for (size_t i = 0; i < heroes.size(); ++i) {
    trelkService_->AddNpcHeroToNpcTrelk(trelk, progress, heroes[i], static_cast<int32_t>(i), id,
                                        actionEvents);
  }
  return trelk;
}

// The reference points into progress.trelks, so a caller must finish with it before another chain
// is added.
model::TrelkTO& NPCService::AddNpcTrelkToProgress(model::BattleOngoingTO& progress,
                                                  const gameconfig::EditorPoint& spawnPosition,
                                                  const std::vector<gameconfig::NPCSpawnUnit>& heroes,
                                                  const std::optional<std::string>& behaviour,
                                                  ActionEventQueue& actionEvents) {
  // The chain is complete before it is appended. The count must rise with it, because SpawnNPCs
  // compares it with the level's cap.
  progress.trelks.push_back(CreateNpcTrelk(progress, spawnPosition, heroes, behaviour, actionEvents));
  progress.aliveNpcTrelks = common::WrapAdd(progress.aliveNpcTrelks, 1);
  return progress.trelks.back();
}

// Draws with replacement, so a unit can come up more than once. With a generator there is one draw
// per requested unit, but the result can be shorter: num 3 with no candidates makes three draws
// and returns no units.
std::vector<gameconfig::NPCSpawnUnit> NPCService::GetRandomNPCHeroes(
    const std::vector<gameconfig::NPCSpawnUnit>& candidates, int32_t num, bool recordRandomCalls,
    int32_t playerLevel, model::BattleOngoingTO& progress) {
  std::vector<gameconfig::NPCSpawnUnit> units;
  if (random_ == nullptr) return units;
  const int32_t count = static_cast<int32_t>(candidates.size());
  const auto& config = battleConfigHandler_->config;
  for (int32_t n = 0; n < num; ++n) {
    const int32_t index = recordRandomCalls ? random_->GetInRangeWithRecord(progress, 0, count)
                                            : random_->GetInRange(0, count);
    // An empty list still draws, as the count of draws is part of the rule.
    if (index < 0 || index >= count) continue;
    gameconfig::NPCSpawnUnit unit = candidates[static_cast<size_t>(index)];
    // A positive player level swaps the unit's level id for the one its hero template has at that
    // level. SpawnNPCs passes -1 to keep the configured level, SpawnPvPNPCs the team's level. If
    // the lookup finds nothing, the unit keeps its own id.
    if (playerLevel > 0 && unit.npcTemplateId && !unit.npcTemplateId->empty() && config) {
      if (const auto* level = config->GetHeroLevelTemplate(unit.npcTemplateId, playerLevel)) {
        unit.npcHeroLevelTemplateId = level->heroLevelId;
      }
    }
    units.push_back(std::move(unit));
  }
  return units;
}

void NPCService::SpawnNPCs(const gameconfig::MapTemplate& map,
                           const gameconfig::MapLevelTemplate& level,
                           model::BattleOngoingTO& progress, ActionEventQueue& actionEvents,
                           bool recordRandomCalls) {
  if (trelkService_ == nullptr || random_ == nullptr) return;
  const int32_t tick = progress.tickNum;
  // Read once, before the loop. Moving nextNpcSpawnTick inside the loop therefore holds back later
  // ticks, not the remaining points of this one.
  if (tick < progress.nextNpcSpawnTick) return;
  for (const gameconfig::EditorPoint& point : map.GetNpcSpawnPoints()) {
    // Tested again at each point, since chains added in this loop raise the count. With a cap of 5
    // and 3 alive, two ordinary points spawn and the loop stops at the next.
    if (progress.aliveNpcTrelks >= level.maxNpcTrelks) break;
    const gameconfig::NpcSpawnEditorPointData* data = NpcDataOf(point);
    if (data == nullptr) continue;
    if (data->isBoss) {
      for (const gameconfig::NPCTrelkUnit& boss : level.bossTrelk) {
        // The tick must match exactly. When no entry matches, a boss point spawns nothing and
        // leaves the next spawn tick alone.
        if (boss.createAtTick != tick) continue;
        model::TrelkTO& trelk =
            AddNpcTrelkToProgress(progress, point, boss.heroes, level.bossBehaviourId, actionEvents);
        // The chain is already stored, so the flags must go through the returned reference; set on
        // a copy, they would not reach the battle.
        trelk.isBossTrelk = true;
        if (trelk.hero) trelk.hero->isBossHero = true;
        // At tick 100 with an interval of 50, the next spawn is due at 150.
        progress.nextNpcSpawnTick = common::WrapAdd(tick, level.npcSpawnIntervalTicks);
      }
      continue;
    }
    // Tested before the draw, so a level without ordinary units uses up no random numbers here.
    if (level.npcs.empty()) continue;
    std::vector<gameconfig::NPCSpawnUnit> units =
        GetRandomNPCHeroes(level.npcs, level.npcTrelkLength, recordRandomCalls, -1, progress);
    AddNpcTrelkToProgress(progress, point, units, level.npcBehaviourId, actionEvents);
    progress.nextNpcSpawnTick = common::WrapAdd(tick, level.npcSpawnIntervalTicks);
  }
}

void NPCService::SpawnPvPNPCs(const gameconfig::MapTemplate& map,
                              const gameconfig::MapLevelTemplate& level,
                              model::BattleOngoingTO& progress,
                              const protobuf::KeyedMap<int32_t, int32_t>& levelsByTeam,
                              ActionEventQueue& actionEvents, bool recordRandomCalls,
                              bool initNPCTeams) {
  if (trelkService_ == nullptr || random_ == nullptr) return;
  const int32_t tick = progress.tickNum;
  // Repeats the test the tick loop can make beforehand, so the rule holds for other callers too.
  // Unlike SpawnNPCs, this method does not look at maxNpcTrelks.
  if (!IsPvPSpawnDue(level, progress)) return;
  for (const gameconfig::EditorPoint& point : map.GetNpcSpawnPoints()) {
    const gameconfig::NpcSpawnEditorPointData* data = NpcDataOf(point);
    if (data == nullptr) continue;
    // The team is registered before the level lookup, so it exists in the battle even when its
    // point spawns nothing. The entry is keyed by player id, not by team id.
    if (initNPCTeams) {
      model::PlayerTeamTO team;
      team.teamId = data->teamId;
      team.playerId = data->playerId;
      team.isNPC = true;
      progress.teams.Set(data->playerId, std::move(team));
    }
    // A point whose team has no level (no player of that team in the battle)
    // spawns nothing.
    const int32_t* teamLevel = levelsByTeam.Find(data->teamId);
    if (teamLevel == nullptr) continue;
    std::vector<gameconfig::NPCSpawnUnit> units = GetRandomNPCHeroes(
        level.npcs, level.npcTrelkLength, recordRandomCalls, *teamLevel, progress);
    AddNpcTrelkToProgress(progress, point, units, level.npcBehaviourId, actionEvents);
    // Reached only after a spawn. If no point's team has a level, the spawn stays due and is tried
    // again on the next tick.
    progress.nextNpcSpawnTick = common::WrapAdd(tick, level.npcSpawnIntervalTicks);
  }
}

model::TrelkTO NPCService::CreateNpcTrelkMirrorSpell(int32_t trelkId, const model::TrelkTO& source) {
  // Copies the whole chain, then drops the head hero, which would otherwise carry the original's
  // hero id. Position and facing stay, as CreateMirrorSpellTrelk needs them for the turning point.
  model::TrelkTO copy = source;
  copy.hero.reset();
  copy.trelkId = trelkId;
  copy.isNpcTrelk = true;
  copy.isMirror = true;
  return copy;
}

model::TrelkTO NPCService::CreateMirrorSpellTrelk(
    BattleProcessContext& context, const model::TrelkTO& source,
    const std::optional<std::string>& npcBehaviourTemplateId, int32_t heroLevel,
    ActionEventQueue& actionEvents) {
  model::BattleOngoingTO& progress = context.GetProgress();
  model::TrelkTO chain = CreateNpcTrelkMirrorSpell(progress.NextTrelkId(), source);
  // For a summon or a source without a hero, the copy takes no hero id, gets no behaviour and
  // queues no event.
  if (source.hero && !source.hero->isSummon) {
    const gameconfig::GameConfig& config = *battleConfigHandler_->config;
    model::HeroTO hero =
        BattleHeroService::CreateClonedHeroFromOriginal(progress.NextHeroId(), *source.hero);
    hero.isMirror = true;
    // The attack power set below needs stats to be written to, even if the clone came without
    // them.
    if (!hero.stats) hero.stats.emplace();
    // A missing level or tree is configuration the copy cannot honour: it
    // keeps the source's attack power, or stands without a tree.
    if (const gameconfig::HeroLevelTemplate* level =
            config.GetHeroLevelTemplate(source.hero->templateId, heroLevel)) {
      // Only the attack power comes from the level; the other stats stay as cloned.
      hero.stats->attackPower = level->attackPower;
    } else {
      common::MWLogger::Warn("mirror copy: no level ", heroLevel, " of hero ",
                             source.hero->templateId.value_or(""));
    }
    // Read now, because the hero is moved away in the next step while the id is still needed for
    // the effects and the event.
    const int32_t heroId = hero.heroId;
    if (trelkService_ != nullptr) {
      trelkService_->SetTrelkHero(chain, std::move(hero), context.tickConstants->mapTemplate, 0);
    } else {
      // Without the chain service the link is set by hand, before the hero is moved into the
      // chain.
      hero.belongsTOTrelkId = chain.trelkId;
      chain.hero = std::move(hero);
    }
    BattleModelHelper::PropagateHeroInEffects(progress, source.hero->heroId, heroId);
    // Starts a fresh state in place of any the clone brought along, so the copy does not run on
    // the original's. It is created even when the named tree turns out to be missing.
    auto& state = chain.hero->behaviourState.emplace();
    const auto* predefined = npcBehaviourTemplateId
                                 ? config.GetPredefinedBehaviourTemplate(npcBehaviourTemplateId)
                                 : nullptr;
    if (predefined != nullptr && predefined->behaviourTemplate) {
      state.behaviour = BuildBehaviourTree(predefined);
    } else {
      common::MWLogger::Warn("mirror copy: no behaviour ", npcBehaviourTemplateId.value_or(""));
    }
    // Queued once the hero sits in the chain, so the event's ids can already be found on the copy.
    actionEvents.Enqueue<NewHeroAddedEvent>(heroId, chain.trelkId, 0, std::nullopt);
  }
  // A copy without a hero turns where its chain stands.
  model::TurningPoint point;
  point.position = chain.hero && chain.hero->position ? *chain.hero->position
                   : chain.trelkPosition              ? *chain.trelkPosition
                                                      : LongPosition(0, 0);
  point.direction = chain.facing;
  chain.turningPoints.push_back(std::move(point));
  return chain;
}

void NPCService::OnNPCHeroKilled(BattleProcessContext& context, const model::HeroTO& killedNpc) {
  if (loot_ == nullptr) return;
  const gameconfig::MapTemplate* map = context.tickConstants ? context.tickConstants->mapTemplate
                                                             : nullptr;
  if (map == nullptr) return;
  // With no drops configured at all, the loot service is not even asked.
  if (map->specialNPCDrop.empty() && map->itemsDropWhenHeroKilled.empty()) return;
  const std::vector<gameconfig::WeightedItem>* candidates = &map->itemsDropWhenHeroKilled;
  // A hero's own list replaces the general one and is not added to it. If its entry lists no
  // items, the general list still applies.
  if (const gameconfig::DeathDrop* special = map->specialNPCDrop.Find(killedNpc.templateId.value_or(""))) {
    if (!special->itemDrops.empty()) candidates = &special->itemDrops;
  }
  // Special drops only for other NPCs and no general list: nothing to drop.
  if (candidates->empty()) return;
  // Both the choice and the creation can yield null, and then the death leaves nothing behind.
  const gameconfig::ItemTemplate* itemTemplate = loot_->GetRandomDrop(*candidates, context);
  if (itemTemplate == nullptr) return;
  ProcessCreateItemContext itemContext(context);
  model::items::ItemTO* item = CreateItemInProgress(*itemTemplate, itemContext);
  if (item == nullptr) return;
  // Set before ActivateItem, so the item is activated where the hero died, or at the origin if the
  // hero had no position.
  item->position = killedNpc.position ? *killedNpc.position : LongPosition(0, 0);
  ActivateItem(context, *item);
}

// ---------------------------------------------------------------- reactor and simulated players

void NPCReActor::ChangeDirection(model::TrelkTO& trelk, model::Direction direction) {
  if (!trelk.hero) return;
  trelkService_->AddTurningPoint(&trelk, direction);
}

void PrepareBotHeroForContext(BattleProcessContext& context, const model::TrelkTO& trelk,
                              model::HeroTO& hero) {
  if (hero.behaviourState) return;
  const BattleTickConstants* constants = context.tickConstants;
  // When the constants, map or configuration are missing, the hero is left as it was.
  // SimulatePlayerTick then finds no state and ends that player's turn.
  if (constants == nullptr || constants->mapTemplate == nullptr) return;
  const gameconfig::MapTemplate& map = *constants->mapTemplate;
  const auto& handler = context.repositoryFactory->battleConfigHandler;
  if (!handler || !handler->config) return;
  std::optional<std::string> name = map.npcBehaviourForMissingPlayer;
  if (const model::BattleInitTO* init = constants->battleInitSettings) {
    const model::BattlePlayerInitTO* player = init->GetPlayer(trelk.mappedPlayerId);
    const std::vector<int32_t> beginners = init->GetBeginnerTeamIds();
    const bool onBeginnerTeam = player != nullptr && std::find(beginners.begin(), beginners.end(),
                                                               player->teamId) != beginners.end();
    // With team 1 as the only beginner team, a player of team 2 gets the beginner tree and one of
    // team 1 the tree for missing players. A player the init settings do not know also gets the
    // latter.
    if (player != nullptr && !beginners.empty() && !onBeginnerTeam &&
        map.npcBehaviourForBeginnerPlayer && !map.npcBehaviourForBeginnerPlayer->empty()) {
      name = map.npcBehaviourForBeginnerPlayer;
    }
  }
  const auto* predefined = name ? handler->config->GetPredefinedBehaviourTemplate(name) : nullptr;
  // An undefined name leaves the hero without a tree; its player does not act.
  if (predefined == nullptr || !predefined->behaviourTemplate) return;
  GiveTree(hero, predefined, map);
}

// Start and End enclose the players' turns and are called even when no player is simulated.
void PlayerSimulator::SimulateTick(BattleProcessContext& context, model::ReActor& reactor) {
  reactor.Start(context);
  model::BattleOngoingTO& progress = context.GetProgress();
  if (const BattleTickConstants* constants = context.tickConstants;
      constants != nullptr && constants->battleInitSettings != nullptr) {
    // The init settings give the order of play, so a later player acts on what earlier ones
    // changed.
    for (const model::BattlePlayerInitTO& player : constants->battleInitSettings->players) {
      model::BattlePlayerOngoingTO* playerProgress = progress.GetPlayerProgress(player.mappedPlayerId);
      if (playerProgress != nullptr && playerProgress->isSimulated) {
        SimulatePlayerTick(*playerProgress, context, reactor);
      }
    }
  }
  reactor.End(context);
}

void PlayerSimulator::SimulatePlayerTick(model::BattlePlayerOngoingTO& playerProgress,
                                         BattleProcessContext& context, model::ReActor& reactor) {
  model::BattleOngoingTO& progress = context.GetProgress();
  model::TrelkTO* trelk = progress.GetUniquePlayerTrelkByPlayerId(playerProgress.mappedPlayerId);
  // isSimulated is tested again because this method can also be called directly.
  if (trelk == nullptr || !playerProgress.isSimulated || !trelk->hero) return;
  model::HeroTO& hero = *trelk->hero;
  // A hero without a state gets one here, on first need, before the context is built around that
  // hero.
  PrepareBotHeroForContext(context, *trelk, hero);
  model::BehaviourContext behaviourContext(context, *trelk, LongPosition(0, 0), hero);
  if (!hero.behaviourState) return;
  // A state without a tree is allowed: the player does nothing, but its next tick still moves on.
  if (hero.behaviourState->behaviour) {
    try {
      hero.behaviourState->behaviour->Behave(behaviourContext, reactor);
    } catch (const std::exception&) {
      // Counts as the root's failure; the tick goes on.
    }
  }
  // Reached after a caught error too, so what the tree did before failing is written back as well.
  behaviourContext.WriteBack();
  // The tree may have replaced the chain list's storage; look the hero up again.
  model::TrelkTO* again = progress.GetUniquePlayerTrelkByPlayerId(playerProgress.mappedPlayerId);
  if (again != nullptr && again->hero && again->hero->behaviourState) {
    // At tick 100 with an interval of 5 this gives 105.
    again->hero->behaviourState->nextSimulationTick =
        common::WrapAdd(progress.tickNum, again->hero->behaviourState->simulationTicksBehaveInterval);
  }
}

}  // namespace trelk::simulation
