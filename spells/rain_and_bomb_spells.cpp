/*
 * Runs two spells that deliver their hits one at a time, and builds their texts and stat lines.
 * The template half creates or resets a record and reads the level's stats; the record half is
 * driven by UpdateSpell, which resolves the configuration, checks interval and count, and then
 * fires at most one hit per call. Both records keep the aim between hits: if none was given, the
 * first hit that finds one stores it, and later hits build on it. The missile rain counts a shot
 * even if it had nowhere to land, while the bomb drop counts a bomb only once it exists.
 */
#include "spells/rain_and_bomb_spells.h"

#include <algorithm>
#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"
#include "gameconfig/progression_templates.h"
#include "items/item_kinds.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/direction_service.h"
#include "simulation/item_creation.h"
#include "simulation/projectiles.h"
#include "simulation/repository_factory.h"
#include "simulation/view_events.h"

namespace trelk::gameconfig::spells {

using model::spells::BombermanSpellTO;
using model::spells::MissileRainSpellTO;
using trelk::spells::IntStat;
using trelk::spells::StatsAt;

// ---------------------------------------------------------------- missile rain
std::unique_ptr<protobuf::IPolyMessage> MissileRainSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition* aim) const {
  // A cast without an aim is a normal case: UpdateSpell picks a point itself as long as the
  // record's aimPosition is empty.
  return trelk::spells::NewAimedRecord<MissileRainSpellTO>(aim);
}

void MissileRainSpellTemplate::ResetSpellTO(model::BattleProcessContext&, const model::HeroTO&,
                                            protobuf::IPolyMessage& record,
                                            const common::LongPosition* aim) const {
  // The record arrives as the general interface, so the type named here has to match the one
  // CreateSpellTO makes.
  trelk::spells::ResetAimedRecord<MissileRainSpellTO>(record, aim);
}

std::string MissileRainSpellTemplate::GetDescription(const GameConfig& config,
                                                     LocalisationRepository& localisation,
                                                     int32_t level) const {
  const auto* stats = StatsAt<MissileRainSpellStats>(config, id, level);
  // A level without stats gives an empty text rather than one with gaps.
  if (!stats) return "";
  // The list order is part of the contract with the localised text: missile count first, damage
  // second. The count comes from the template and is the same at all levels; the damage comes from
  // the level's stats.
  return trelk::spells::GetSpellDescription(
      localisation, id, {std::to_string(numberOfMissiles), std::to_string(stats->damage)});
}

std::vector<SpellViewStat> MissileRainSpellTemplate::GetStats(const GameConfig& config,
                                                              LocalisationRepository& localisation,
                                                              int32_t level) const {
  // The cooldown line needs no level stats, so it is present even when the level has none and is
  // then the only line.
  std::vector<SpellViewStat> lines{trelk::spells::GetCooldownStat(*this, config, localisation)};
  const auto* stats = StatsAt<MissileRainSpellStats>(config, id, level);
  if (!stats) return lines;
  // Null if there are no stats at level + 1, for example at the highest level. It is handed on
  // unchecked, so LevelIntStat has to cope with null.
  const auto* next = StatsAt<MissileRainSpellStats>(config, id, level + 1);
  lines.push_back(trelk::spells::LevelIntStat(localisation.GetTranslation("Damage_SpellStat"),
                                              *stats, next, &MissileRainSpellStats::damage));
  // The missile count does not depend on the level, so there is no next value to give.
  lines.push_back(IntStat(localisation.GetTranslation("NumMissiles_SpellStat"), numberOfMissiles,
                          std::nullopt));
  return lines;
}

// ---------------------------------------------------------------- bomb drop
std::unique_ptr<protobuf::IPolyMessage> BombermanSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition* aim) const {
  return trelk::spells::NewAimedRecord<BombermanSpellTO>(aim);
}

void BombermanSpellTemplate::ResetSpellTO(model::BattleProcessContext&, const model::HeroTO&,
                                          protobuf::IPolyMessage& record,
                                          const common::LongPosition* aim) const {
  trelk::spells::ResetAimedRecord<BombermanSpellTO>(record, aim);
}

std::string BombermanSpellTemplate::GetDescription(const GameConfig& config,
                                                   LocalisationRepository& localisation,
                                                   int32_t level) const {
  const auto* stats = StatsAt<BombermanSpellStats>(config, id, level);
  if (!stats) return "";
  // Unlike the missile count, the number of bombs comes from the level's stats, so the first value
  // can change with the level too.
  return trelk::spells::GetSpellDescription(
      localisation, id, {std::to_string(stats->bombsAmount), std::to_string(stats->damage)});
}

std::vector<SpellViewStat> BombermanSpellTemplate::GetStats(const GameConfig& config,
                                                            LocalisationRepository& localisation,
                                                            int32_t level) const {
  std::vector<SpellViewStat> lines{trelk::spells::GetCooldownStat(*this, config, localisation)};
  const auto* stats = StatsAt<BombermanSpellStats>(config, id, level);
  if (!stats) return lines;
  const auto* next = StatsAt<BombermanSpellStats>(config, id, level + 1);
  lines.push_back(trelk::spells::LevelIntStat(localisation.GetTranslation("Damage_SpellStat"),
                                              *stats, next, &BombermanSpellStats::damage));
  // Uses the next level as well, because bombsAmount is a per-level value.
  lines.push_back(trelk::spells::LevelIntStat(localisation.GetTranslation("BombNumber_SpellStat"),
                                              *stats, next, &BombermanSpellStats::bombsAmount));
  return lines;
}

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

using common::WrapAdd;
using gameconfig::items::BombermanBombItemTemplate;
using gameconfig::spells::BombermanSpellStats;
using gameconfig::spells::BombermanSpellTemplate;
using gameconfig::spells::MissileRainSpellStats;
using gameconfig::spells::MissileRainSpellTemplate;
using simulation::PointHelper;
using trelk::spells::ConfigOf;
using trelk::spells::LogUnusable;
using trelk::spells::PositionOf;
using trelk::spells::ProjectileNamed;
using trelk::spells::StatsOf;
using trelk::spells::TemplateOf;

namespace {

// Fixed in code rather than configured per spell. The log text in MissileRainSpellTO::UpdateSpell
// repeats the id, so change both together.
const char kMarkerId[] = "projectileTarget";

// The pattern around the aim: centre, north, west, south, east, then the
// centre again.
LongPosition PatternPoint(const LongPosition& aim, int32_t shot, int64_t f) {
  LongPosition at = aim;
  // With the aim at (1000, 2000) and f = 300, shots 0 to 5 land on (1000, 2000), (1000, 2300),
  // (700, 2000), (1000, 1700), (1300, 2000) and (1000, 2000). The pattern does not start over:
  // from shot 5 on, all land on the centre. A negative f swaps north with south and west with
  // east.
  switch (shot) {
    case 1:
      at.y = common::WrapAdd(at.y, f);
      break;
    case 2:
      at.x = common::WrapSub(at.x, f);
      break;
    case 3:
      at.y = common::WrapSub(at.y, f);
      break;
    case 4:
      at.x = common::WrapAdd(at.x, f);
      break;
    default:
      break;
  }
  return at;
}

const BombermanBombItemTemplate* BombTemplateOf(BattleProcessContext& context,
                                                const BombermanSpellTemplate& spellTemplate) {
  // Null stands for three cases: no id configured, no item under that id, or an item of another
  // kind, for which the dynamic_cast gives null.
  if (!spellTemplate.bombItemTemplateId) return nullptr;
  return dynamic_cast<const BombermanBombItemTemplate*>(
      ConfigOf(context).GetItemTemplate(spellTemplate.bombItemTemplateId));
}

}  // namespace

// ---------------------------------------------------------------- missile rain
void MissileRainSpellTO::UpdateSpell(BattleProcessContext& context) {
  // Every piece of configuration is checked before anything changes, so a
  // configuration that cannot shoot loses the tick and nothing else.
  const auto* spellTemplate = TemplateOf<MissileRainSpellTemplate>(context, *this);
  if (!spellTemplate) return LogUnusable(*this, "a template of another kind");
  const auto* stats = StatsOf<MissileRainSpellStats>(context, *this);
  if (!stats) return LogUnusable(*this, "no missile rain stats at the spell's level");
  // Two projectile templates take part: the missile supplies radius, type and obstacle behaviour,
  // the marker is what gets placed. Both must exist before a shot is taken.
  const gameconfig::ProjectileTemplate* missile =
      ProjectileNamed(context, spellTemplate->projectileId);
  if (!missile) return LogUnusable(*this, "no projectile template for the missiles");
  const gameconfig::ProjectileTemplate* marker = ConfigOf(context).ProjectileById(kMarkerId);
  if (!marker) return LogUnusable(*this, "no projectile template projectileTarget for the marker");
  // A missing caster is no configuration error, so this leaves without a log entry, and still
  // before any state has changed.
  HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
  if (!caster) return;

  const int32_t tick = context.GetProgress().tickNum;
  // With lastShotTick 100 and an interval of 10, tick 109 returns and tick 110 shoots. Once
  // numberOfMissiles is reached, further updates do nothing.
  if (tick < WrapAdd(lastShotTick, spellTemplate->attackIntervalTicks) ||
      numMisslesShot >= spellTemplate->numberOfMissiles) {
    return;
  }
  // Counts from the actual tick, not from the planned one: if the shot due at 110 happens at 113,
  // the next is due at 123. It is set before a destination is known, so a shot without one uses up
  // its interval too.
  lastShotTick = tick;

  std::optional<LongPosition> destination;
  if (aimPosition) {
    // Half the longer side of the area less half the damage radius: for 700 by 500 and a radius of
    // 200, f = 350 - 100 = 250. A radius larger than the longer side makes f negative.
    const int64_t f =
        std::max(spellTemplate->affectAreaWidth, spellTemplate->affectAreaHeight) / 2 -
        missile->damageRadius / 2;
    // The count before this shot is the index into the pattern.
    destination = PatternPoint(*aimPosition, numMisslesShot, f);
  } else {
    // No aim yet: take the closest target within manualAimExtraRange, else the point in front of
    // the caster.
    if (HeroTO* target = trelk::spells::GetClosestTarget(context, *caster, PositionOf(*caster),
                                                         spellTemplate->manualAimExtraRange)) {
      destination = PositionOf(*target);
    } else {
      destination = GetInFrontDestination(context, *caster, *spellTemplate);
    }
    // Storing the point fixes the centre for the rest of the rain. This shot lands on the centre
    // itself; the following ones take the branch above and spread around it, even if the target
    // has moved on.
    if (destination) aimPosition = *destination;
  }

  // Without any destination the missile is spent unseen rather than landing
  // on no position.
  if (destination) {
    // The flight time is an even share of the duration: 100 ticks and 5 missiles give 20 ticks
    // each. It is independent of attackIntervalTicks, which spaces the shots.
    ShootToDestination(
        context, *caster, *spellTemplate, *missile, *marker,
        common::SafeDiv(spellTemplate->durationTicks, spellTemplate->numberOfMissiles),
        *destination, stats->damage);
    // Played once per missile, at the caster and not at the destination. A caster without a
    // position yields an event without one.
    context.actionEvents->Enqueue<simulation::VFXPlayEvent>(
        spellTemplate->spellVFX, caster->position ? std::optional(*caster->position) : std::nullopt,
        0, caster->heroId, true, caster->IsInvisible(), true);
  }
  // Outside the block above, so a rain that finds no destination still runs out after
  // numberOfMissiles shots.
  numMisslesShot = WrapAdd(numMisslesShot, 1);
}

std::optional<LongPosition> MissileRainSpellTO::GetInFrontDestination(
    BattleProcessContext& context, const HeroTO& caster,
    const MissileRainSpellTemplate& spellTemplate) const {
  if (!context.GetProgress().GetUniquePlayerTrelkByPlayerId(caster.mappedPlayerId)) {
    return std::nullopt;
  }
  // GetFrontDestination moves the point it is given, so it has to start out as the caster's
  // position.
  LongPosition ahead = PositionOf(caster);
  PointHelper::GetFrontDestination(caster.direction, ahead, spellTemplate.manualAimExtraRange);
  return ahead;
}

void MissileRainSpellTO::ShootToDestination(BattleProcessContext& context, const HeroTO& caster,
                                            const MissileRainSpellTemplate& spellTemplate,
                                            const gameconfig::ProjectileTemplate& missile,
                                            const gameconfig::ProjectileTemplate& marker,
                                            int32_t flightTicks, const LongPosition& destination,
                                            int32_t damage) {
  // Names the missile's projectile id, whereas the projectile created next is built from the
  // marker template.
  context.actionEvents->Enqueue<simulation::ShootDestinationProjectileEvent>(
      caster.heroId, destination, flightTicks, spellTemplate.projectileId);
  // Both position arguments are the destination, so the marker does not travel. Its time is the
  // flight plus showProjectileAfterTicks, for example 20 + 5 = 25. Keep the result as a reference:
  // the lines below have to change the stored projectile, not a copy.
  model::ProjectileTO& shot = context.repositoryFactory->projectileService->AddProjectile(
      context.GetProgress(), marker, caster, destination, destination, damage, 0,
      WrapAdd(flightTicks, spellTemplate.showProjectileAfterTicks));
  // The hit should behave like the missile, so these values replace what the marker's template
  // provided.
  shot.affectsDestructableObstacles = missile.canDestroyObstacle;
  shot.projectileType = missile.projectileType;
  shot.damageRadius = missile.damageRadius;
  // Needs the id of the new projectile, so it can only follow AddProjectile.
  context.actionEvents->Enqueue<simulation::ShootProjectileEvent>(shot.projectileId, true, false);
}

// ---------------------------------------------------------------- bomb drop
void BombermanSpellTO::UpdateSpell(BattleProcessContext& context) {
  const auto* spellTemplate = TemplateOf<BombermanSpellTemplate>(context, *this);
  if (!spellTemplate) return LogUnusable(*this, "a template of another kind");
  const auto* stats = StatsOf<BombermanSpellStats>(context, *this);
  if (!stats) return LogUnusable(*this, "no bomb drop stats at the spell's level");
  // DeployBomb looks the item up again. Checking here as well keeps a spell without a bomb item
  // from changing lastBombTick.
  if (!BombTemplateOf(context, *spellTemplate)) {
    return LogUnusable(*this, "no bomb item template");
  }
  const TrelkTO* chain = context.LookupTrelkById(spellCasterTrelkId);
  if (!chain || !chain->hero) return;
  const int32_t tick = context.GetProgress().tickNum;
  // The same timing rule as in the missile rain, but the limit is the level's bombsAmount.
  if (tick < WrapAdd(lastBombTick, spellTemplate->attackIntervalTicks) ||
      bombsDropped >= stats->bombsAmount) {
    return;
  }
  // Set before the attempt: if no bomb comes out of it, the next try waits a full interval, but
  // bombsDropped stays as it was and the bomb is not lost.
  lastBombTick = tick;
  DeployBomb(context, *stats);
}

void BombermanSpellTO::DeployBomb(BattleProcessContext& context, const BombermanSpellStats& stats) {
  const auto* spellTemplate = TemplateOf<BombermanSpellTemplate>(context, *this);
  if (!spellTemplate) return;
  // UpdateSpell found the chain by its trelk id; this lookup goes by hero id and can fail on its
  // own.
  HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
  if (!caster) return;
  const LongPosition p = PositionOf(*caster);
  // With the aim at (500, 500) and the caster gone from (100, 100) to (130, 90), the aim becomes
  // (530, 490). At the first bomb lastCasterPosition is empty, so a given aim is used as it is.
  if (aimPosition) {
    // The aim keeps its offset from the caster.
    if (lastCasterPosition) aimPosition = *aimPosition + (p - *lastCasterPosition);
  } else {
    HeroTO* target =
        trelk::spells::GetClosestTarget(context, *caster, p, spellTemplate->manualAimExtraRange);
    // Without a target in range the bomb goes to the caster's own spot. Either way the aim is set
    // from here on, and later bombs follow the caster's movement, not the target's.
    aimPosition = target ? PositionOf(*target) : p;
  }
  // Must come after the shift above; stored earlier, the difference would be zero and the aim
  // would stand still.
  lastCasterPosition = p;

  if (const BombermanBombItemTemplate* bombTemplate = BombTemplateOf(context, *spellTemplate)) {
    simulation::ProcessCreateItemContext creation(context);
    model::items::ItemTO* made = simulation::CreateItemInProgress(*bombTemplate, creation);
    // Null if nothing was made or the item is of another kind; then nothing is activated or
    // counted.
    if (auto* bomb = dynamic_cast<model::items::BombermanBombItemTO*>(made)) {
      // Both branches above leave aimPosition filled. Position, owner and damage are set before
      // ActivateItem, so that it gets a complete bomb.
      bomb->position = *aimPosition;
      bomb->ownerPlayerId = caster->mappedPlayerId;
      bomb->damage = stats.damage;
      simulation::ActivateItem(context, *bomb);
      bombsDropped = WrapAdd(bombsDropped, 1);
    }
  }
  // The caster turns to the aim even if no bomb was made.
  PointHelper::FaceToTarget(context, *caster, *aimPosition, 10);
}

}  // namespace trelk::model::spells

// One definition for each PB_EXTERN_POLY in the header. A new message type here needs both lines,
// and its entry in registration.cpp.
PB_DEFINE_POLY(trelk::gameconfig::spells::MissileRainSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::MissileRainSpellStats);
PB_DEFINE_POLY(trelk::gameconfig::spells::BombermanSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::BombermanSpellStats);
PB_DEFINE_POLY(trelk::model::spells::MissileRainSpellTO);
PB_DEFINE_POLY(trelk::model::spells::BombermanSpellTO);
