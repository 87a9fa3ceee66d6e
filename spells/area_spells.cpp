/*
 * Runs three spells cast around a hero and builds the description and stat lines shown for them.
 * The template methods create or reset a spell record and format its numbers for a level; the
 * record methods act on the battle each time UpdateSpell is called. An update first fetches the
 * template and stats for its record, then compares remainingTicks with the template's full
 * duration to recognise the start of the spell. Damage, slow-downs and projectiles go through the
 * simulation services, while view changes are queued as action events.
 */
#include "spells/area_spells.h"

#include <algorithm>
#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/common/shapes.h"
#include "foundation/protobuf/operations.h"
#include "gameconfig/progression_templates.h"
#include "items/periodic_effects.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/direction_service.h"
#include "simulation/effect_services.h"
#include "simulation/projectiles.h"
#include "simulation/repository_factory.h"
#include "simulation/trelk_service.h"
#include "simulation/view_events.h"

namespace trelk::gameconfig::spells {

using model::spells::AreaSlowDownSpellTO;
using model::spells::LightningSpellTO;
using model::spells::PoisonCloudSpellTO;
using trelk::spells::IntStat;
using trelk::spells::ResetAsNew;
using trelk::spells::StatsAt;

// ---------------------------------------------------------------- lightning
std::unique_ptr<protobuf::IPolyMessage> LightningSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition* aim) const {
  // The aim is null when no point was chosen; it is passed on as it stands, and the spell's first
  // update then works from the caster's own position.
  return trelk::spells::NewAimedRecord<LightningSpellTO>(aim);
}

void LightningSpellTemplate::ResetSpellTO(model::BattleProcessContext&, const model::HeroTO&,
                                          protobuf::IPolyMessage& record,
                                          const common::LongPosition* aim) const {
  trelk::spells::ResetAimedRecord<LightningSpellTO>(record, aim);
}

std::string LightningSpellTemplate::GetDescription(const GameConfig& config,
                                                   LocalisationRepository& localisation,
                                                   int32_t level) const {
  // A level without lightning stats gives an empty text. The two numbers go in as an ordered list,
  // main damage before secondary, so swapping them would swap the values in the shown sentence.
  const auto* stats = StatsAt<LightningSpellStats>(config, id, level);
  if (!stats) return "";
  return trelk::spells::GetSpellDescription(
      localisation, id, {std::to_string(stats->damage), std::to_string(stats->secondaryDamage)});
}

std::vector<SpellViewStat> LightningSpellTemplate::GetStats(const GameConfig& config,
                                                            LocalisationRepository& localisation,
                                                            int32_t level) const {
  // Cooldown and duration need no lightning stats, so they are built first and are returned alone
  // when the level has none.
  std::vector<SpellViewStat> lines{
      trelk::spells::GetCooldownStat(*this, config, localisation),
      trelk::spells::GetDurationStat(*this, config, localisation, level)};
  const auto* stats = StatsAt<LightningSpellStats>(config, id, level);
  if (!stats) return lines;
  // The stats of the following level may be null, as they are at the highest level; only the
  // current level's are required, and the pointer goes on unchecked to the line builder.
  const auto* next = StatsAt<LightningSpellStats>(config, id, level + 1);
  lines.push_back(trelk::spells::LevelIntStat(localisation.GetTranslation("MainDamage_SpellStat"),
                                              *stats, next, &LightningSpellStats::damage));
  lines.push_back(
      trelk::spells::LevelIntStat(localisation.GetTranslation("SecondaryDamage_SpellStat"), *stats,
                                  next, &LightningSpellStats::secondaryDamage));
  return lines;
}

// ---------------------------------------------------------------- slow-down area
std::unique_ptr<protobuf::IPolyMessage> AreaSlowDownSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition*) const {
  // The aim is ignored here: each update measures the area from where the caster stands at that
  // moment, so a default record holds all that is needed.
  return std::make_unique<AreaSlowDownSpellTO>();
}

void AreaSlowDownSpellTemplate::ResetSpellTO(model::BattleProcessContext&, const model::HeroTO&,
                                             protobuf::IPolyMessage& record,
                                             const common::LongPosition*) const {
  ResetAsNew(record, AreaSlowDownSpellTO());
}

std::string AreaSlowDownSpellTemplate::GetDescription(const GameConfig& config,
                                                      LocalisationRepository& localisation,
                                                      int32_t level) const {
  const auto* stats = StatsAt<AreaSlowDownSpellStats>(config, id, level);
  if (!stats) return "";
  return trelk::spells::GetSpellDescription(localisation, id,
                                            {std::to_string(stats->slowdownPercentage)});
}

std::vector<SpellViewStat> AreaSlowDownSpellTemplate::GetStats(const GameConfig& config,
                                                               LocalisationRepository& localisation,
                                                               int32_t level) const {
  // This kind lists no cooldown line, unlike the other two.
  std::vector<SpellViewStat> lines{
      trelk::spells::GetDurationStat(*this, config, localisation, level)};
  const auto* stats = StatsAt<AreaSlowDownSpellStats>(config, id, level);
  if (!stats) return lines;
  const auto* next = StatsAt<AreaSlowDownSpellStats>(config, id, level + 1);
  lines.push_back(
      trelk::spells::LevelPercentStat(localisation.GetTranslation("AreaSlowDownAmount_SpellStat"),
                                      *stats, next, &AreaSlowDownSpellStats::slowdownPercentage));
  return lines;
}

// ---------------------------------------------------------------- poison cloud
std::unique_ptr<protobuf::IPolyMessage> PoisonCloudSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition* aim) const {
  return trelk::spells::NewAimedRecord<PoisonCloudSpellTO>(aim);
}

void PoisonCloudSpellTemplate::ResetSpellTO(model::BattleProcessContext&, const model::HeroTO&,
                                            protobuf::IPolyMessage& record,
                                            const common::LongPosition* aim) const {
  trelk::spells::ResetAimedRecord<PoisonCloudSpellTO>(record, aim);
}

std::string PoisonCloudSpellTemplate::GetDescription(const GameConfig& config,
                                                     LocalisationRepository& localisation,
                                                     int32_t level) const {
  // The text uses the level asked for, while the cast itself reads the caster's spellLevel, so the
  // two agree only when the caller passes that same level.
  const auto* stats = StatsAt<PoisonCloudSpellStats>(config, id, level);
  if (!stats) return "";
  return trelk::spells::GetSpellDescription(localisation, id,
                                            {std::to_string(stats->dotDamageAmount)});
}

std::vector<SpellViewStat> PoisonCloudSpellTemplate::GetStats(const GameConfig& config,
                                                              LocalisationRepository& localisation,
                                                              int32_t level) const {
  std::vector<SpellViewStat> lines{trelk::spells::GetCooldownStat(*this, config, localisation)};
  // The duration comes from the poison's own length and not from the spell's, since the poison is
  // what the player sees lasting. For example, 60 ticks of 50 ms are 3000 ms, so seconds is 3.0.
  const float seconds = static_cast<float>(common::WrapMul(poisonDurationTicks,
                                                           trelk::spells::TickIntervalMs(config))) /
                        1000.0f;
  lines.emplace_back(
      localisation.GetTranslation("Duration_SpellStat"),
      trelk::spells::FormatF1(seconds) + localisation.GetTranslation("Seconds_SpellStat"), seconds,
      std::nullopt);
  // Without stats of the kind at this level there is no damage to show; the
  // lines that need none stay.
  if (const auto* stats = StatsAt<PoisonCloudSpellStats>(config, id, level)) {
    const auto* next = StatsAt<PoisonCloudSpellStats>(config, id, level + 1);
    lines.push_back(
        trelk::spells::LevelIntStat(localisation.GetTranslation("DamageToTime_SpellStat"), *stats,
                                    next, &PoisonCloudSpellStats::dotDamageAmount));
  }
  // Whole intervals that fit in the poison's duration: 60 ticks with an interval of 20 show 3, and
  // 70 ticks also show 3. An interval of zero shows 1, which keeps the division from failing.
  lines.push_back(IntStat(localisation.GetTranslation("NumAttacks_SpellStat"),
                          dotIntervalTicks == 0 ? 1 : poisonDurationTicks / dotIntervalTicks,
                          std::nullopt));
  return lines;
}

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

using common::WrapAdd;
using gameconfig::GameConfig;
using gameconfig::SpellStats;
using gameconfig::SpellTemplate;
using gameconfig::spells::AreaSlowDownSpellStats;
using gameconfig::spells::AreaSlowDownSpellTemplate;
using gameconfig::spells::LightningSpellStats;
using gameconfig::spells::LightningSpellTemplate;
using gameconfig::spells::PoisonCloudSpellStats;
using gameconfig::spells::PoisonCloudSpellTemplate;
using simulation::PointHelper;
using simulation::SpellService;
using trelk::spells::ConfigOf;
using trelk::spells::LogUnusable;
using trelk::spells::PositionOf;
using trelk::spells::ProjectileNamed;
using trelk::spells::StatsOf;
using trelk::spells::TemplateOf;

namespace {

// Turns an area's sides into a reach around its centre, taking the longer side: 7000 by 5000 gives
// 3500. The division is done on integers, so 5001 gives 2500.
int64_t HalfOfLarger(int32_t a, int32_t b) {
  return std::max(a, b) / 2;
}

// Shared by the first update and by ResyncSpellView, so both queue the same event. The area's
// sides are divided by 1000 as integers before widening, so a side of 2500 is sent as 2.
void EnqueueAreaView(simulation::ActionEventQueue& events, const SpellTemplate& spellTemplate,
                     const std::optional<std::string>& viewAsset, int32_t heroId,
                     int32_t mappedPlayerId) {
  events.Enqueue<simulation::AddSpellViewToHero>(
      viewAsset, spellTemplate.id, heroId, mappedPlayerId,
      int64_t{spellTemplate.affectAreaWidth / 1000}, int64_t{spellTemplate.affectAreaHeight / 1000},
      false, Direction::N);
}

}  // namespace

// ---------------------------------------------------------------- lightning
void LightningSpellTO::InitTargetHero(HeroTO& target) {
  // A target set before the first update makes that update skip its own search, and the aim
  // position is then left as it was.
  primaryTargetHeroId = target.heroId;
}

// Picks a target once, at the start, then strikes it at a fixed interval for as long as it can be
// found and stays in reach of the caster. The target is stored as an id and looked up again at
// each strike, because the hero may be gone by then. A missing caster sets remainingTicks to zero.
void LightningSpellTO::UpdateSpell(BattleProcessContext& context) {
  const auto* spellTemplate = TemplateOf<LightningSpellTemplate>(context, *this);
  if (!spellTemplate) return LogUnusable(*this, "a template of another kind");
  const auto* stats = StatsOf<LightningSpellStats>(context, *this);
  if (!stats) return LogUnusable(*this, "no lightning stats at the spell's level");
  HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
  if (!caster) {
    remainingTicks = 0;
    return;
  }
  const int32_t tick = context.GetProgress().tickNum;
  // The remaining time equals the full duration only at the start, so the target search and the
  // cast area view belong to that update. Changing remainingTicks before this test would skip
  // both.
  if (remainingTicks == spellTemplate->GetDuration(stats)) {
    if (primaryTargetHeroId == 0) {
      int64_t radius;
      if (aimPosition) {
        // With a chosen point, the search covers half the longer side of the cast area around that
        // point; without one, it covers half the longer side of the affect area around the caster.
        // The target must still pass the reach test from the caster below.
        radius = HalfOfLarger(spellTemplate->castAreaWidth, spellTemplate->castAreaHeight);
      } else {
        aimPosition = PositionOf(*caster);
        radius = HalfOfLarger(spellTemplate->affectAreaWidth, spellTemplate->affectAreaHeight);
      }
      if (HeroTO* target =
              trelk::spells::GetClosestTarget(context, *caster, *aimPosition, radius)) {
        primaryTargetHeroId = target->heroId;
      }
    }
    // Scheduling the strike for the current tick lets the first one happen in this same update,
    // through the test below.
    nextActiveTick = tick;
    SpellService::AddSpellCastArea(*caster, *spellTemplate, *context.actionEvents,
                                   spellTemplate->spellAreaViewAsset);
  }
  // The test is for equality, so a strike needs an update that runs on exactly the scheduled tick.
  if (nextActiveTick != tick) return;

  HeroTO* target = primaryTargetHeroId != 0 ? context.LookupHeroById(primaryTargetHeroId) : nullptr;
  const LongPosition from = PositionOf(*caster);
  // Reach is measured from the caster at every strike, and the limit itself is outside: with an
  // affect area of 8000 by 6000, a target at 3999 is struck and one at 4000 is not.
  if (target && LongPosition::Distance(PositionOf(*target), from) <
                    HalfOfLarger(spellTemplate->affectAreaWidth, spellTemplate->affectAreaHeight)) {
    // The strike may kill the target; its position is kept before it.
    const LongPosition at = PositionOf(*target);
    simulation::LightningHelper::AttackPrimaryTarget(
        mappedOwnerPlayerId, caster->heroId, *target, spellTemplate->spellVFX,
        spellTemplate->spellVFXDurationMS, stats->damage, stats->secondaryDamage, context);
    // Obstacles are broken along the line to the kept position, so this works the same whether or
    // not the target survived the strike.
    DestroyObstaclesBetweenOwnerAndTarget(context, from, at);
    PointHelper::FaceToTarget(context, *caster, at, 20);
  } else {
    // No target was found, it is gone, or it moved out of reach. The spell does not look for
    // another one; its remaining time is dropped instead.
    remainingTicks = 0;
  }
  // With an interval of 10, a spell started at tick 100 strikes at 100, 110 and 120 while its time
  // lasts.
  nextActiveTick = WrapAdd(tick, spellTemplate->attackIntervalTicks);
}

// Takes away the cast area added in the first update. It works from the stored ids alone, so the
// caster need not be found.
void LightningSpellTO::EndSpell(BattleProcessContext& context) {
  SpellService::RemoveSpellCastArea(spellCasterHeroId, templateId, *context.actionEvents);
}

void LightningSpellTO::DestroyObstaclesBetweenOwnerAndTarget(BattleProcessContext& context,
                                                             const LongPosition& owner,
                                                             const LongPosition& target) {
  const common::Line line(owner.x, owner.y, target.x, target.y);
  simulation::ProjectileObstacleAndTileCollisionHandler& handler =
      *context.repositoryFactory->projectileCollisionHandler;
  // The handler belongs to the repository factory and is not created for this call, so it is reset
  // before the pass to keep results of an earlier use out of this one.
  handler.Reset();
  context.attackBlockingCollisionRepository->ProcessCollisions<BattleProcessContext*>(
      line, handler, &context, false);
}

// ---------------------------------------------------------------- slow-down area
void AreaSlowDownSpellTO::UpdateSpell(BattleProcessContext& context) {
  const auto* spellTemplate = TemplateOf<AreaSlowDownSpellTemplate>(context, *this);
  if (!spellTemplate) return LogUnusable(*this, "a template of another kind");
  const auto* stats = StatsOf<AreaSlowDownSpellStats>(context, *this);
  if (!stats) return LogUnusable(*this, "no slow-down stats at the spell's level");
  BattleOngoingTO& progress = context.GetProgress();
  const int32_t tick = progress.tickNum;
  if (tick < nextActiveTick) return;
  HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
  if (!caster) return;
  // The view is queued once, at the start, while the slow-down below is applied again by later
  // updates.
  if (remainingTicks == spellTemplate->GetDuration(stats)) {
    EnqueueAreaView(*context.actionEvents, *spellTemplate, spellTemplate->spellAreaViewAsset,
                    caster->heroId, caster->mappedPlayerId);
  }
  // Half the shorter side here, where the lightning takes the longer: 6000 by 4000 gives a radius
  // of 2000. A leader at exactly that distance is still slowed.
  const int64_t radius =
      std::min(spellTemplate->affectAreaWidth, spellTemplate->affectAreaHeight) / 2;
  const LongPosition centre = PositionOf(*caster);
  // The id depends only on the caster, so it stays the same from update to update, and two casters
  // slowing the same chain use different ids.
  const std::optional<std::string> uniqueId = "AreaSlowDownSpell-" + std::to_string(caster->heroId);
  // Each application ends by itself: at tick 200 with 10 interval ticks it ends at 210. A chain
  // that leaves the area gets no new one, so nothing has to be taken back from it here.
  const int32_t endTick = WrapAdd(tick, spellTemplate->dotIntervalTicks);
  for (TrelkTO& chain : progress.trelks) {
    // Skips the caster's own chain, chains of the same team, and chains without a leader. The last
    // test must come before the leader is dereferenced below.
    if (chain.trelkId == spellCasterTrelkId ||
        progress.ArePlayersOnSameTeam(chain.mappedPlayerId, mappedOwnerPlayerId) || !chain.hero) {
      continue;
    }
    const HeroTO& leader = *chain.hero;
    if (LongPosition::Distance(PositionOf(leader), centre) > radius) continue;
    const int32_t speed = leader.stats ? leader.stats->heroSpeed : 0;
    // Dividing by -100 turns the percentage into a negative boost: 30 percent of speed 200 is 6000
    // / -100 = -60. The fraction is dropped towards zero, so 33 percent of 50 gives -16. A leader
    // without stats counts as speed 0 and gets an amount of 0.
    const int32_t amount = common::WrapMul(stats->slowdownPercentage, speed) / -100;
    simulation::BattleTrelkService::AddSpeedBoostEffect(chain, amount, endTick, uniqueId);
  }
}

void AreaSlowDownSpellTO::EndSpell(BattleProcessContext& context) {
  context.actionEvents->Enqueue<simulation::RemoveSpellViewFromHero>(spellCasterHeroId, templateId);
}

// Uses the record's own caster and owner ids where the first update read them from the living
// hero. Without a matching template and stats it queues nothing, the same condition under which
// UpdateSpell shows no view.
void AreaSlowDownSpellTO::ResyncSpellView(::BattleRepositoryFactory& factory,
                                          simulation::ActionEventQueue& actionEvents) const {
  const GameConfig& config = *factory.battleConfigHandler->config;
  const auto* spellTemplate =
      dynamic_cast<const AreaSlowDownSpellTemplate*>(config.GetSpellTemplate(templateId));
  if (!spellTemplate ||
      !dynamic_cast<const AreaSlowDownSpellStats*>(config.GetSpellStats(templateId, spellLevel))) {
    return;
  }
  EnqueueAreaView(actionEvents, *spellTemplate, spellTemplate->spellAreaViewAsset,
                  spellCasterHeroId, mappedOwnerPlayerId);
}

// ---------------------------------------------------------------- poison cloud
void PoisonCloudSpellTO::UpdateSpell(BattleProcessContext& context) {
  const auto* spellTemplate = TemplateOf<PoisonCloudSpellTemplate>(context, *this);
  if (!spellTemplate) return LogUnusable(*this, "a template of another kind");
  // The stats serve only to work out the duration here, so their kind is not checked;
  // ShootPoisonCloud makes its own check at the caster's level.
  const SpellStats* stats = trelk::spells::AnyStatsOf(context, *this);
  if (remainingTicks == spellTemplate->GetDuration(stats)) {
    ShootPoisonCloud(context, ConfigOf(context), *spellTemplate);
  }
}

// Fires the whole cloud in one go: choose a direction, work out the fan, start one poison, then
// launch the projectiles that carry it. Everything that can refuse the shot is tested before the
// poison is created, so a refused cast leaves no effect behind.
void PoisonCloudSpellTO::ShootPoisonCloud(BattleProcessContext& context, const GameConfig& config,
                                          const PoisonCloudSpellTemplate& spellTemplate) {
  const gameconfig::ProjectileTemplate* projectile =
      ProjectileNamed(context, spellTemplate.projectileTemplateId);
  if (!projectile) return LogUnusable(*this, "no projectile template for the cloud");
  HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
  if (!caster) return;
  // The poison's damage comes from the caster's current level.
  const auto* stats = dynamic_cast<const PoisonCloudSpellStats*>(
      config.GetSpellStats(templateId, caster->spellLevel));
  if (!stats) return LogUnusable(*this, "no poison cloud stats at the caster's level");

  const LongPosition from = PositionOf(*caster);
  std::optional<LongPosition> aim;
  if (aimPosition) aim = *aimPosition;
  LongPosition d;
  if (!aim) {
    // The full longer side is used as the search radius, not half of it as for the lightning.
    const int64_t radius = std::max(spellTemplate.affectAreaWidth, spellTemplate.affectAreaHeight);
    if (HeroTO* target = trelk::spells::GetClosestTarget(context, *caster, from, radius)) {
      aim = PositionOf(*target);
    }
  }
  if (aim) {
    d = *aim - from;
  } else {
    // With neither a chosen point nor a target in range, the cloud goes the way the caster is
    // facing.
    d = context.repositoryFactory->directionService->ConvertDirectionToPosition(caster->direction);
  }
  LongPosition base = d;
  base.Normalize();

  // Every direction first: a fan with an angle off the table shoots nothing
  // and starts no poison.
  std::vector<LongPosition> directions{base};
  for (int32_t i = 1; i < spellTemplate.numberOfProjectiles; ++i) {
    // Shots alternate sides and widen after each pair. With a gap of 15 and five projectiles the
    // angles are 0, -15, 15, -30 and 30; with four, the last is left out. A count of one or less
    // still fires the straight shot.
    const int32_t a = common::WrapMul(spellTemplate.projectileAngleGap, (i - 1) / 2 + 1);
    auto turned = trelk::spells::Rotated(base, i % 2 == 1 ? -a : a, *this);
    if (!turned) return;
    directions.push_back(turned->Normalize());
  }
  // A target's position found above is stored only once the fan is known to be good; a point
  // chosen by the player is kept.
  if (aim && !aimPosition) aimPosition = *aim;

  BattleOngoingTO& progress = context.GetProgress();
  model::effects::DotDamageEffect* poison = trelk::items::CreateDotPoisonDamage(
      *context.repositoryFactory->periodicEffectService, progress,
      spellTemplate.poisonDurationTicks, spellTemplate.dotIntervalTicks,
      spellTemplate.effectVfxAsset, stats->dotDamageAmount, *caster);
  // All shots carry the same effect id, so they share one poison. If none was created the id is 0
  // and the projectiles still fly.
  const int32_t effectId = poison ? poison->effectId : 0;
  simulation::ProjectileService& projectiles = *context.repositoryFactory->projectileService;
  for (const LongPosition& direction : directions) {
    // Each shot starts one normalised step from the caster along its own direction, so the fan is
    // already spread at launch.
    model::ProjectileTO& shot =
        projectiles.AddProjectile(progress, *projectile, *caster, from + direction, direction, 0);
    shot.periodicEffectId = effectId;
    context.actionEvents->Enqueue<simulation::ShootProjectileEvent>(shot.projectileId, true, false);
  }
  // Without a stored aim the shot followed the caster's facing, so there is nothing to turn
  // towards.
  if (aimPosition) PointHelper::FaceToTarget(context, *caster, *aimPosition, 20);
}

}  // namespace trelk::model::spells
