/*
 * Steers four bosses, each by a node that advances a small state machine one battle tick at a
 * time. A template creates its node; Behave then fails without a template or a boss hero, and
 * otherwise handles minions, stage changes and spells before ending in the common Tail step.
 * Progress is kept in the node's own timers, which hold absolute ticks with 0 for not set, and
 * three of the nodes also publish their stage in the context's state. The order within a tick
 * matters, since a timer moved early decides what later branches do.
 */
#include "modes/bosses/boss_nodes.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "gameconfig/map_templates.h"
#include "modes/bosses/boss_tools.h"
#include "modes/mode_bot_tools.h"
#include "modes/mode_events.h"
#include "simulation/effect_services.h"
#include "simulation/hero_service.h"
#include "simulation/init_helpers.h"
#include "simulation/mode_hooks.h"
#include "simulation/npc_behaviour.h"
#include "simulation/projectiles.h"
#include "simulation/repository_factory.h"
#include "simulation/trelk_service.h"

namespace trelk::gameconfig::behaviours {

std::unique_ptr<protobuf::IPolyMessage> BossSamsaBehaviourTemplate::CreateBehaviourTO() const {
  return ai::WithTemplate<model::BossSamsaBehaviourTO>(*this);
}
std::unique_ptr<protobuf::IPolyMessage> BossNinjaCatBehaviourTemplate::CreateBehaviourTO() const {
  return ai::WithTemplate<model::BossNinjaCatBehaviourTO>(*this);
}
std::unique_ptr<protobuf::IPolyMessage> BossArcherBehaviourTemplate::CreateBehaviourTO() const {
  return ai::WithTemplate<model::BossArcherBehaviourTO>(*this);
}
std::unique_ptr<protobuf::IPolyMessage> BossTavikBehaviourTemplate::CreateBehaviourTO() const {
  return ai::WithTemplate<model::BossTavikBehaviourTO>(*this);
}

}  // namespace trelk::gameconfig::behaviours

namespace trelk::model {

namespace {

using Code = BehaviourReturnCode;
using common::WrapAdd;
namespace tools = modes::boss_tools;

bool IsBossTick(const BehaviourContext& context) {
  return context.trelk->hero && context.trelk->hero->isBossHero;
}

int32_t Tick(const BehaviourContext& context) { return context.Progress().tickNum; }

// Spawns a wave once the timer has passed and HasBossSpawnedNPCs reports none left. The comparison
// is strict: a timer set to 150 spawns on tick 151 and, with 50 preparation ticks, is then set to
// 201. While minions remain the timer is not moved, so an overdue wave comes on the first tick
// without them. A timer below 1 is off.
template <class Template>
void MinionRule(BehaviourContext& context, int32_t& nextTickForSpawn, const Template& t) {
  const int32_t tick = Tick(context);
  if (nextTickForSpawn < 1 || tools::HasBossSpawnedNPCs(context.Progress(), *context.trelk) ||
      nextTickForSpawn >= tick) {
    return;
  }
  tools::SpawnMinions(*context.battleProcessContext, t.spawnMinionUnits, t.spawnMinionBehaviour);
  nextTickForSpawn = WrapAdd(tick, t.spawnPreparationTicks);
}

// The stop that may come with a boss's spell, in the template's spell-stop terms.
template <class Template>
void SpellStop(BehaviourContext& context, const Template& t) {
  BattleProcessContext& process = *context.battleProcessContext;
  modes::Tools().stops.RandomStopTrelk(*context.trelk, t.chanceToStopOnSpell,
                                       t.minSpellStopDuration, t.maxSpellStopDuration,
                                       process.GetProgress(),
                                       *process.repositoryFactory->randomNumberGenerator, true);
}

// Null when the factory holds another kind of service, so callers test it and skip the step;
// Heroes works the same way.
simulation::BattleTrelkService* Trelks(BattleProcessContext& context) {
  return dynamic_cast<simulation::BattleTrelkService*>(context.repositoryFactory->trelkService.get());
}

simulation::BattleHeroService* Heroes(BattleProcessContext& context) {
  return dynamic_cast<simulation::BattleHeroService*>(context.repositoryFactory->heroService.get());
}

// Through the spell rules' caster when one is installed, else the battle's
// spell repository; null when nothing was cast.
spells::SpellTO* Cast(BattleProcessContext& context, const gameconfig::SpellTemplate& spell,
                      HeroTO& caster) {
  auto& factory = *context.repositoryFactory;
  if (factory.spellCaster) return factory.spellCaster->CastSpell(context, spell, caster, nullptr);
  if (factory.spellRepository) return factory.spellRepository->CastSpell(&spell, caster, context, nullptr);
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- archer

void BossArcherBehaviourTO::SeekPlayer(BehaviourContext& context) {
  TrelkTO& boss = *context.trelk;
  // The shooting stage leaves the boss stopped; the event goes out only when that really changes.
  if (boss.isStopped) {
    boss.isStopped = false;
    context.battleProcessContext->actionEvents->Enqueue<modes::TriggerTrelkMovementEvent>(
        boss.trelkId, true);
  }
  context.State().behaviourStage = static_cast<int32_t>(BossArcherStage::SeekPlayer);
  nextStageTick = WrapAdd(Tick(context), template_->seekPlayerStageTicks);
}

void BossArcherBehaviourTO::BackToBase(BehaviourContext& context) {
  TrelkTO& boss = *context.trelk;
  // Behave takes an empty path as arrival, so leftover points of the chase would delay the
  // shooting stage when no new path can be set.
  simulation::BattleTrelkService::AbortCurrentPath(boss);
  BattleProcessContext& process = *context.battleProcessContext;
  const gameconfig::EditorPoint* home = process.tickConstants->mapTemplate->GetBossSpawnPoint();
  if (home == nullptr || !home->position) {
    // No path is set: the stage ends on the next tick (the path is empty).
    common::MWLogger::Warn("boss archer: the map has no boss spawn point to return to");
    return;
  }
  if (auto* trelks = Trelks(process)) trelks->UpdateCurrentTrelkPath(process, boss, *home->position);
}

void BossArcherBehaviourTO::ShootPlayer(BehaviourContext& context) {
  BattleProcessContext& process = *context.battleProcessContext;
  auto& trelks = context.Progress().trelks;
  if (trelks.empty()) return;
  // The first player chain alive, else the last chain of the list.
  int32_t targetId = trelks.back().trelkId;
  for (const TrelkTO& t : trelks) {
    if (!t.isNpcTrelk && t.hero) {
      targetId = t.trelkId;
      break;
    }
  }
  HeroTO& caster = *context.behavingHero;
  if (!caster.spellTemplateId) return;
  const gameconfig::SpellTemplate* spell =
      process.GetBattleConfigHandler().config->GetSpellTemplate(caster.spellTemplateId);
  if (spell == nullptr) return;
  spells::SpellTO* cast = Cast(process, *spell, caster);
  // The target is looked up by id after the cast and its hero tested again; the fallback chain may
  // have none, and then the spell goes out without a target.
  TrelkTO* target = context.Progress().GetTrelk(targetId);
  if (cast != nullptr && target != nullptr && target->hero) cast->InitTargetHero(*target->hero);
}

// Cycles through seeking, returning to base and shooting on the spot. Seeking and shooting end by
// nextStageTick, the return by an empty path, so nextStageTick is left alone meanwhile.
Code BossArcherBehaviourTO::Behave(BehaviourContext& context, ReActor&) {
  if (!template_) return Code::Failure;
  const bt::BossArcherBehaviourTemplate& t = *template_;
  const int32_t tick = Tick(context);
  if (nextStageTick == 0) SeekPlayer(context);
  if (nextTickForSpawn == 0) nextTickForSpawn = WrapAdd(tick, t.spawnPreparationTicks);
  if (!IsBossTick(context)) return Code::Failure;
  MinionRule(context, nextTickForSpawn, t);
  auto& stage = context.State().behaviourStage;
  if (stage == static_cast<int32_t>(BossArcherStage::StationaryShoot)) {
    if (tick >= nextStageTick) {
      SeekPlayer(context);
    } else if (tick >= nextShootTick) {
      // nextShootTick is not reset between stages: if it has passed, the first shot comes on the
      // tick after arrival.
      SpellStop(context, t);
      ShootPlayer(context);
      nextShootTick = WrapAdd(tick, t.shootIntervalTicks);
    }
  } else if (stage == static_cast<int32_t>(BossArcherStage::BackToBase)) {
    if (context.trelk->pathPoints.empty()) {
      context.trelk->isStopped = true;
      context.battleProcessContext->actionEvents->Enqueue<modes::TriggerTrelkMovementEvent>(
          context.trelk->trelkId, false);
      stage = static_cast<int32_t>(BossArcherStage::StationaryShoot);
      nextStageTick = WrapAdd(tick, t.stationaryShootStageTicks);
    }
  } else if (tick >= nextStageTick) {
    // The path is first examined on the next tick, after BackToBase has had the chance to set one.
    stage = static_cast<int32_t>(BossArcherStage::BackToBase);
    BackToBase(context);
  }
  tools::Tail(context, t.chanceToStopOnAttack, t.minAttackStopDuration, t.maxAttackStopDuration);
  return Code::Success;
}

// ---------------------------------------------------------------- lightning

void BossTavikBehaviourTO::SwitchLightning(BehaviourContext& context, bool enabled) {
  for (auto& tile : context.Progress().activeTiles) {
    if (!tile || !simulation::IsLightningTile(*tile)) continue;
    simulation::SetLightningTileEnabled(*tile, enabled);
    context.battleProcessContext->actionEvents->Enqueue<modes::UpdateTileEvent>(tile);
  }
  const auto& t = *template_;
  context.State().behaviourStage = static_cast<int32_t>(enabled ? BossTavikStage::LightningTile
                                                                : BossTavikStage::SeekPlayer);
  nextStageTick =
      WrapAdd(Tick(context), enabled ? t.lightningStageTicks : t.seekPlayerStageTicks);
}

Code BossTavikBehaviourTO::Behave(BehaviourContext& context, ReActor&) {
  if (!template_) return Code::Failure;
  const bt::BossTavikBehaviourTemplate& t = *template_;
  const int32_t tick = Tick(context);
  if (nextStageTick == 0) SwitchLightning(context, false);
  if (nextTickForSpawn == 0) nextTickForSpawn = WrapAdd(tick, t.spawnPreparationTicks);
  if (!IsBossTick(context)) return Code::Failure;
  MinionRule(context, nextTickForSpawn, t);
  const bool lightning =
      context.State().behaviourStage == static_cast<int32_t>(BossTavikStage::LightningTile);
  // Each expiry flips the stage. With 100 seeking and 40 lightning ticks and a start at tick 10,
  // lightning is on from 110 to 149 and off again at 150.
  if (tick >= nextStageTick) SwitchLightning(context, !lightning);
  tools::Tail(context, t.chanceToStopOnAttack, t.minAttackStopDuration, t.maxAttackStopDuration);
  return Code::Success;
}

// ---------------------------------------------------------------- ninja cat

void BossNinjaCatBehaviourTO::SetStage(BehaviourContext& context, BossNinjaCatStage stage) {
  // Behave reads bossStage, while behaviourStage is the published copy; setting both here keeps
  // them equal.
  bossStage = static_cast<int32_t>(stage);
  context.State().behaviourStage = bossStage;
}

void BossNinjaCatBehaviourTO::KillAllMirrors(BattleProcessContext& context) {
  auto* trelks = Trelks(context);
  if (trelks == nullptr) return;
  // The ids are collected first because killing may change the list being walked; a chain gone by
  // its turn is skipped.
  std::vector<int32_t> mirrors;
  for (const TrelkTO& t : context.GetProgress().trelks) {
    if (t.isMirror) mirrors.push_back(t.trelkId);
  }
  for (int32_t id : mirrors) {
    if (TrelkTO* t = context.GetProgress().GetTrelk(id)) trelks->KillTrelk(*t, context);
  }
}

// Builds a chain from a copy of the source with a hero, ids and behaviour of its own. It is
// returned and not added to the battle, which is up to the caller. The result is empty when the
// behaviour, a service, the source's hero or a valid level id is missing, or when no hero could be
// created.
std::optional<TrelkTO> BossNinjaCatBehaviourTO::CreateMirrorSpellTrelk(
    BattleProcessContext& context, const TrelkTO& source,
    const std::optional<std::string>& behaviourId, const std::optional<std::string>& levelId) {
  const gameconfig::GameConfig& config = *context.GetBattleConfigHandler().config;
  const auto* behaviour = behaviourId ? config.GetPredefinedBehaviourTemplate(behaviourId) : nullptr;
  auto* heroes = Heroes(context);
  auto* trelks = Trelks(context);
  if (!source.hero || behaviour == nullptr || !behaviour->behaviourTemplate || heroes == nullptr ||
      trelks == nullptr) {
    common::MWLogger::Warn("boss mirror: no behaviour ", behaviourId.value_or(""),
                           " or no hero rules; no mirror made");
    return std::nullopt;
  }
  std::pair<std::string, int32_t> split;
  try {
    split = simulation::LevelIdHelper::SplitLevelId(levelId.value_or(""));
  } catch (const std::invalid_argument&) {
    common::MWLogger::Warn("boss mirror: bad level id ", levelId.value_or(""));
    return std::nullopt;
  }
  model::BattleOngoingTO& progress = context.GetProgress();
  TrelkTO mirror = source;
  mirror.hero = nullptr;
  mirror.trelkId = progress.NextTrelkId();
  mirror.isNpcTrelk = true;
  mirror.isMirror = true;
  mirror.isBossTrelk = false;
  std::optional<HeroTO> made =
      heroes->CreateNpcHero(split.first, split.second, progress.NextHeroId(), source.hero->skinId);
  if (!made) return std::nullopt;
  made->position = source.hero->position;
  made->isMirror = true;
  // Kept because made is moved from before the id is used again.
  const int32_t heroId = made->heroId;
  protobuf::Poly<BehaviourTO> tree = simulation::BuildBehaviourTree(behaviour);
  trelks->SetTrelkHero(mirror, std::move(*made), context.tickConstants->mapTemplate, 0);
  for (auto& [id, effect] : progress.periodicEffects) {
    (void)id;
    auto& ids = effect->heroIds;
    if (std::find(ids.begin(), ids.end(), source.hero->heroId) != ids.end()) ids.push_back(heroId);
  }
  HeroTO& hero = *mirror.hero;
  hero.behaviourState.emplace().behaviour = std::move(tree);
  // Queued before the chain is in the battle's list, where the caller puts it after this returns.
  context.actionEvents->Enqueue<simulation::NewHeroAddedEvent>(heroId, mirror.trelkId, 0,
                                                               std::nullopt);
  model::TurningPoint turn;
  turn.position = hero.position;
  turn.direction = mirror.facing;
  mirror.turningPoints.push_back(std::move(turn));
  return mirror;
}

// Cycles NoAction, SpeedBoost, Mirror, Shoot and back. Mirror is handled in a block of its own
// ahead of the other stages.
Code BossNinjaCatBehaviourTO::Behave(BehaviourContext& context, ReActor&) {
  if (!template_) return Code::Failure;
  const bt::BossNinjaCatBehaviourTemplate& t = *template_;
  BattleProcessContext& process = *context.battleProcessContext;
  const int32_t tick = Tick(context);
  if (nextStageTick == 0) {
    SetStage(context, BossNinjaCatStage::NoAction);
    nextStageTick = WrapAdd(tick, t.noActionStageTicks);
  }
  if (nextTickForSpawn == 0) nextTickForSpawn = WrapAdd(tick, t.spawnPreparationTicks);
  if (!IsBossTick(context)) return Code::Failure;
  MinionRule(context, nextTickForSpawn, t);
  auto* heroes = Heroes(process);
  if (bossStage == static_cast<int32_t>(BossNinjaCatStage::Mirror)) {
    if (tick >= nextStageTick) {
      KillAllMirrors(process);
      SetStage(context, BossNinjaCatStage::Shoot);
      // Negated so that the buff lowers the cooldown: a cooldownReduce of 4 is passed as -4. The
      // end of the Shoot stage sets it back to 0.
      if (heroes != nullptr) heroes->SetAttackCooldownBuff(*context.behavingHero, -t.cooldownReduce);
      nextStageTick = WrapAdd(tick, t.shootStageTicks);
    } else if (tick >= nextMirrorTick) {
      SpellStop(context, t);
      std::optional<TrelkTO> mirror = CreateMirrorSpellTrelk(
          process, *context.trelk, t.mirrorBehaviourTemplateId, t.mirrorBossLevelTemplateId);
      // The list keeps its chains in place when one joins, so context.trelk stays valid for the
      // rest of the tick.
      if (mirror) context.Progress().trelks.push_back(std::move(*mirror));
      // Moved on even when no mirror was made, so a failed attempt waits a full interval as well.
      nextMirrorTick = WrapAdd(tick, t.mirrorIntervalTicks);
    }
  }
  // Also reached on the tick that Mirror turns into Shoot; nextStageTick already lies
  // shootStageTicks ahead, so Shoot is not ended at once. The last branch serves NoAction, since a
  // running Mirror stage still has tick below nextStageTick.
  if (bossStage == static_cast<int32_t>(BossNinjaCatStage::SpeedBoost)) {
    if (tick < nextStageTick) {
      simulation::BattleTrelkService::AddSpeedBoostEffect(
          *context.trelk, t.speedBoost, WrapAdd(tick, t.speedBoostStageTicks), std::nullopt);
    } else {
      SetStage(context, BossNinjaCatStage::Mirror);
      nextStageTick = WrapAdd(tick, t.mirrorStageTicks);
      // Holds fire for the whole Mirror stage; as the limit is inclusive, it no longer blocks
      // shots on the tick the stage ends.
      context.trelk->nextAttackAvailableTick = nextStageTick;
    }
  } else if (bossStage == static_cast<int32_t>(BossNinjaCatStage::Shoot)) {
    if (tick >= nextStageTick) {
      SetStage(context, BossNinjaCatStage::NoAction);
      if (heroes != nullptr) heroes->SetAttackCooldownBuff(*context.behavingHero, 0);
      nextStageTick = WrapAdd(tick, t.noActionStageTicks);
    }
  } else if (tick >= nextStageTick) {
    SetStage(context, BossNinjaCatStage::SpeedBoost);
    nextStageTick = WrapAdd(tick, t.speedBoostStageTicks);
    context.trelk->nextAttackAvailableTick = nextStageTick;
  }
  tools::Tail(context, t.chanceToStopOnAttack, t.minAttackStopDuration, t.maxAttackStopDuration);
  return Code::Success;
}

// ---------------------------------------------------------------- spell caster

void BossSamsaBehaviourTO::CastSpell(BehaviourContext& context) {
  // Casts once and counts it. With 3 casts at an interval of 20, a round begun at tick 100 casts
  // at 100, 120 and 140; the third clears the counter and the spell timer and starts the wait for
  // the next minions.
  const bt::BossSamsaBehaviourTemplate& t = *template_;
  BattleProcessContext& process = *context.battleProcessContext;
  const int32_t tick = Tick(context);
  const auto* spell = t.spellTemplate
                          ? process.GetBattleConfigHandler().config->GetSpellTemplate(t.spellTemplate)
                          : nullptr;
  if (spell != nullptr) Cast(process, *spell, *context.behavingHero);
  nextTickForSpell = WrapAdd(tick, t.spellCastingInterval);
  spellingCounter = WrapAdd(spellingCounter, 1);
  if (spellingCounter >= t.spellCastingTimes) {
    spellingCounter = 0;
    nextTickForSpell = 0;
    nextTickForSpawn = WrapAdd(tick, t.spawnPreparationTicks);
  }
}

// Alternates between minions and rounds of spells, with the timers in place of a stage number:
// nextTickForSpawn above 0 means waiting to spawn, else nextTickForSpell above 0 means a round is
// due or under way, and with both at 0 the boss waits for its minions to be gone.
Code BossSamsaBehaviourTO::Behave(BehaviourContext& context, ReActor&) {
  if (!template_) return Code::Failure;
  if (!IsBossTick(context)) return Code::Failure;
  const bt::BossSamsaBehaviourTemplate& t = *template_;
  const int32_t tick = Tick(context);
  context.trelk->hero->spellLevel = t.spellLevel;
  if (nextTickForSpawn < 1) {
    if (nextTickForSpell < 1) {
      // Asked only while minions are believed to be left; once they are gone the flag stays false
      // until the next wave, and the preparation time starts on this same tick.
      if (hasSpawnedMinions) hasSpawnedMinions = tools::HasBossSpawnedNPCs(context.Progress(), *context.trelk);
      if (!hasSpawnedMinions) nextTickForSpell = WrapAdd(tick, t.spellPreparationTicks);
    } else if (tick >= nextTickForSpell) {
      SpellStop(context, t);
      CastSpell(context);
    }
  } else if (nextTickForSpawn < tick) {
    tools::SpawnMinions(*context.battleProcessContext, t.spawnMinionUnits, t.spawnMinionBehaviour);
    hasSpawnedMinions = true;
    nextTickForSpawn = 0;
  }
  tools::Tail(context, t.chanceToStopOnAttack, t.minAttackStopDuration, t.maxAttackStopDuration);
  return Code::Success;
}

}  // namespace trelk::model

