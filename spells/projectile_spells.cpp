/*
 * Fires three kinds of projectile spell. The first shoots waves of fanned projectiles and keeps
 * its direction, wave count and next wave tick in the record. The second damages its target at
 * once and delays only the death and the visuals. The third fixes a destination, places a marker
 * projectile there and sends the visible shot after a delay. The Init methods supply a target or
 * an aim before the updates run, and where neither was given, the first and third fall back on the
 * caster's facing.
 */
#include "spells/projectile_spells.h"

#include <algorithm>
#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"
#include "gameconfig/progression_templates.h"
#include "model/hero.h"
#include "simulation/direction_service.h"
#include "simulation/hero_service.h"
#include "simulation/projectiles.h"
#include "simulation/repository_factory.h"
#include "simulation/view_events.h"

namespace trelk::gameconfig::spells {

using model::spells::AccurateProjectilesSpellTO;
using model::spells::DestinationProjectilesSpellTO;
using model::spells::MultiProjectilesSpellTO;
using trelk::spells::ResetAsNew;

std::unique_ptr<protobuf::IPolyMessage> MultiProjectilesSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition*) const {
  return std::make_unique<MultiProjectilesSpellTO>();
}

void MultiProjectilesSpellTemplate::ResetSpellTO(model::BattleProcessContext&, const model::HeroTO&,
                                                 protobuf::IPolyMessage& record,
                                                 const common::LongPosition*) const {
  // Resetting drops the wave count, direction and target of the earlier cast, which would
  // otherwise stop or misdirect the new one.
  ResetAsNew(record, MultiProjectilesSpellTO());
}

std::string MultiProjectilesSpellTemplate::GetDescription(const GameConfig& config,
                                                          LocalisationRepository& localisation,
                                                          int32_t level) const {
  // A level without stats gets an empty description instead of the general text.
  if (!trelk::spells::StatsAt<MultiProjectilesSpellStats>(config, id, level)) return "";
  return trelk::spells::GetSpellDescription(localisation, id);
}

std::unique_ptr<protobuf::IPolyMessage> AccurateProjectilesSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition*) const {
  return std::make_unique<AccurateProjectilesSpellTO>();
}

void AccurateProjectilesSpellTemplate::ResetSpellTO(model::BattleProcessContext&,
                                                    const model::HeroTO&,
                                                    protobuf::IPolyMessage& record,
                                                    const common::LongPosition*) const {
  ResetAsNew(record, AccurateProjectilesSpellTO());
}

std::unique_ptr<protobuf::IPolyMessage> DestinationProjectilesSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition*) const {
  return std::make_unique<DestinationProjectilesSpellTO>();
}

void DestinationProjectilesSpellTemplate::ResetSpellTO(model::BattleProcessContext&,
                                                       const model::HeroTO&,
                                                       protobuf::IPolyMessage& record,
                                                       const common::LongPosition*) const {
  ResetAsNew(record, DestinationProjectilesSpellTO());
}

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

using common::WrapAdd;
using gameconfig::spells::AccurateProjectilesSpellTemplate;
using gameconfig::spells::DestinationProjectilesSpellTemplate;
using gameconfig::spells::MultiProjectilesSpellTemplate;
using simulation::BattleHeroService;
using simulation::ShootProjectileEvent;
using trelk::spells::ConfigOf;
using trelk::spells::PositionOf;
using trelk::spells::ProjectileNamed;
using trelk::spells::TemplateOf;

// ---------------------------------------------------------------- multi-projectiles
void MultiProjectilesSpellTO::InitTargetHero(HeroTO& target) {
  // Stores the id and not the pointer, so the target is looked up again at each wave and may have
  // died in between.
  targetHeroId = target.heroId;
}

void MultiProjectilesSpellTO::InitAimPosition(const LongPosition& aim,
                                              const LongPosition& attacker) {
  // Only the direction is kept, not the aimed point. With it set, ShootProjectiles uses neither
  // the target's position nor the caster's facing.
  LongPosition d = aim - attacker;
  directionToEnemy = d.Normalize();
}

void MultiProjectilesSpellTO::UpdateSpell(BattleProcessContext& context) {
  const auto* spellTemplate = TemplateOf<MultiProjectilesSpellTemplate>(context, *this);
  if (!spellTemplate) return;
  const int32_t tick = context.GetProgress().tickNum;
  // The comparison is strict, so a wave leaves on the tick after nextWaveTick: shot at tick 50
  // with an interval of 5, the next one leaves at 56. With an interval of 0 or more the loop runs
  // at most once per update, since nextWaveTick is then no longer below the current tick.
  while (waveCount < spellTemplate->numberOfProjectileWaves && nextWaveTick < tick) {
    ShootProjectiles(context, *spellTemplate);
    // Counted whether or not anything was fired, so a wave lost to a missing caster or target is
    // not made up later.
    waveCount = WrapAdd(waveCount, 1);
    nextWaveTick = WrapAdd(tick, spellTemplate->waveIntervalInTicks);
    // Turns after shooting, so the first wave flies straight and the turns add up: with 15 per
    // wave the waves leave at 0, 15 and 30. If the angle cannot be turned, the old direction
    // stays.
    if (spellTemplate->rotateAnglePerWave >= 1 && directionToEnemy) {
      if (auto turned =
              trelk::spells::Rotated(*directionToEnemy, spellTemplate->rotateAnglePerWave, *this)) {
        directionToEnemy = *turned;
      }
    }
  }
}

void MultiProjectilesSpellTO::ShootProjectiles(BattleProcessContext& context,
                                               const MultiProjectilesSpellTemplate& spellTemplate) {
  HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
  if (!caster) return;
  const gameconfig::ProjectileTemplate* projectile =
      ProjectileNamed(context, spellTemplate.projectileTemplateId);
  if (!projectile) return;
  const LongPosition from = PositionOf(*caster);
  // A chosen target must still be found at each wave, or the wave fires nothing. Its position is
  // used only while no direction is set, so later waves do not follow a moving target.
  if (targetHeroId != 0) {
    HeroTO* target = context.LookupHeroById(targetHeroId);
    if (!target) return;
    if (!directionToEnemy) {
      LongPosition d = PositionOf(*target) - from;
      directionToEnemy = d.Normalize();
    }
  } else if (!directionToEnemy) {
    // With neither target nor aim, the caster's facing at the first wave is used and then kept,
    // even if the caster turns afterwards.
    LongPosition d =
        context.repositoryFactory->directionService->ConvertDirectionToPosition(caster->direction);
    directionToEnemy = d.Normalize();
  }
  // The result is dropped, because Normalize changes the object itself. This covers a direction
  // that was turned after the last wave.
  directionToEnemy->Normalize();

  // Every direction first: a fan with an angle off the table fires nothing.
  std::vector<LongPosition> directions{*directionToEnemy};
  for (int32_t i = 1; i < spellTemplate.numberOfProjectiles; ++i) {
    // Places the extra shots in pairs around the middle, odd ones to the negative side. With a gap
    // of 15 and five projectiles the angles are 0, -15, 15, -30 and 30. With an even count the
    // last pair stays half filled.
    const int32_t a = common::WrapMul(spellTemplate.projectileAngleGap, (i - 1) / 2 + 1);
    auto turned = trelk::spells::Rotated(*directionToEnemy, i % 2 == 1 ? -a : a, *this);
    if (!turned) return;
    directions.push_back(turned->Normalize());
  }

  // Each projectile flies on its own copies of the direction and of the way
  // back: shared, they would change with the spell and with each other, and
  // not in a restored snapshot.
  std::vector<int32_t> wayBack;
  if (projectile->backToAttacker) wayBack.push_back(caster->heroId);
  // Read once, so all the projectiles of a wave carry the same power.
  const int32_t power = BattleHeroService::GetHeroAttackPower(caster);
  simulation::ProjectileService& projectiles = *context.repositoryFactory->projectileService;
  // Runs only after every direction has been worked out. Each shot starts one direction step ahead
  // of the caster rather than on its exact position.
  for (const LongPosition& direction : directions) {
    model::ProjectileTO& shot = projectiles.AddProjectile(
        context.GetProgress(), *projectile, *caster, from + direction, direction, power);
    shot.continueToHeroIds = wayBack;
    context.actionEvents->Enqueue<ShootProjectileEvent>(shot.projectileId, true, false);
  }
}

// ---------------------------------------------------------------- accurate projectiles
void AccurateProjectilesSpellTO::InitTargetHero(HeroTO& target) {
  targetHeroId = target.heroId;
}

void AccurateProjectilesSpellTO::UpdateSpell(BattleProcessContext& context) {
  HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
  // Without a target this spell does nothing, as it has no fallback to the caster's facing.
  if (!caster || targetHeroId == 0) return;
  const auto* spellTemplate = TemplateOf<AccurateProjectilesSpellTemplate>(context, *this);
  if (!spellTemplate) return;
  HeroTO* target = context.LookupHeroById(targetHeroId);
  if (!target) return;
  // Damage is applied immediately, before the projectile is seen to arrive. The returned amount
  // goes into the event below.
  const int32_t dealt = context.repositoryFactory->heroService->DamageHero(
      context, *target, BattleHeroService::GetHeroAttackPower(caster), caster->mappedPlayerId);
  // Sets the death time to the end of the flight: at tick 300 with a duration of 12 it is 312. The
  // event gets the same duration, so the death and the visible hit coincide.
  BattleHeroService::ApplyDeathTime(
      target, WrapAdd(context.GetProgress().tickNum, spellTemplate->durationTicks));
  context.actionEvents->Enqueue<simulation::ShootAccurateProjectileEvent>(
      caster->heroId, target->heroId, dealt, spellTemplate->durationTicks);
}

// ---------------------------------------------------------------- destination projectiles
void DestinationProjectilesSpellTO::InitTargetHero(HeroTO& target) {
  // Copies the target's position at this moment, so the shot goes to that spot even if the target
  // moves away.
  destination = PositionOf(target);
}

void DestinationProjectilesSpellTO::InitAimPosition(const LongPosition& aim, const LongPosition&) {
  // The attacker's position is not needed, because the aimed point itself is the destination.
  destination = aim;
}

void DestinationProjectilesSpellTO::UpdateSpell(BattleProcessContext& context) {
  HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
  if (!caster) return;
  const auto* spellTemplate = TemplateOf<DestinationProjectilesSpellTemplate>(context, *this);
  if (!spellTemplate) return;
  // Chosen once and stored, so the marker and the later shot share one point even if the caster
  // moves or turns in between. The distance ahead is the larger side of the affected area.
  if (!destination) {
    LongPosition ahead = PositionOf(*caster);
    simulation::PointHelper::GetFrontDestination(
        caster->direction, ahead,
        std::max(spellTemplate->affectAreaWidth, spellTemplate->affectAreaHeight));
    destination = ahead;
  }
  // Here 0 means that nothing has been shot yet. The call replaces it with an absolute tick, so
  // the marker is placed once.
  if (nextProjectTileIn == 0) ShootProjectTile(context, *spellTemplate, *caster);
  // Tested after the call above, so that with a delay of 0 the visible shot goes out in the same
  // update.
  if (nextProjectTileIn == context.GetProgress().tickNum) {
    context.actionEvents->Enqueue<simulation::ShootDestinationProjectileEvent>(
        caster->heroId, *destination, spellTemplate->durationTicks,
        spellTemplate->projectileTemplateId);
  }
}

void DestinationProjectilesSpellTO::ShootProjectTile(
    BattleProcessContext& context, const DestinationProjectilesSpellTemplate& spellTemplate,
    const HeroTO& attacker) {
  // Set before the marker is looked up, so a missing marker template is logged once instead of on
  // every update, and the visible shot still follows.
  nextProjectTileIn =
      WrapAdd(context.GetProgress().tickNum, spellTemplate.showProjectileAfterTicks);
  const gameconfig::ProjectileTemplate* marker =
      ConfigOf(context).ProjectileById("projectileTarget");
  if (!marker) {
    trelk::spells::LogUnusable(*this, "no projectile template projectileTarget for the marker");
    return;
  }
  // The marker is created at the destination, not at the attacker. Its time is the delay plus the
  // flight: placed at tick 200 with a delay of 10 and a flight of 30 it gets 40, and the shot sent
  // at 210 also arrives at 240.
  model::ProjectileTO& shot = context.repositoryFactory->projectileService->AddProjectile(
      context.GetProgress(), *marker, attacker, *destination, *destination,
      BattleHeroService::GetHeroAttackPower(&attacker), 0,
      WrapAdd(spellTemplate.durationTicks, spellTemplate.showProjectileAfterTicks));
  // The marker takes its obstacle, type and radius values from the projectile the player sees. If
  // that template is not found, the marker keeps its own.
  if (const gameconfig::ProjectileTemplate* shown =
          ProjectileNamed(context, spellTemplate.projectileTemplateId)) {
    shot.affectsDestructableObstacles = shown->canDestroyObstacle;
    shot.projectileType = shown->projectileType;
    shot.damageRadius = shown->damageRadius;
  }
  context.actionEvents->Enqueue<ShootProjectileEvent>(shot.projectileId, true, false);
}

}  // namespace trelk::model::spells

// Kept at global scope with full names, one line for each message type used by these spells.
PB_DEFINE_POLY(trelk::gameconfig::spells::MultiProjectilesSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::MultiProjectilesSpellStats);
PB_DEFINE_POLY(trelk::gameconfig::spells::AccurateProjectilesSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::DestinationProjectilesSpellTemplate);
PB_DEFINE_POLY(trelk::model::spells::MultiProjectilesSpellTO);
PB_DEFINE_POLY(trelk::model::spells::AccurateProjectilesSpellTO);
PB_DEFINE_POLY(trelk::model::spells::DestinationProjectilesSpellTO);
