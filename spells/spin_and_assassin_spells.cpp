/*
 * Builds the stat lines of two area spells and runs their effect on the battle. Each template
 * creates or resets the record of a cast; the record's UpdateSpell then looks up its template and
 * level stats on each call and measures the box around where the caster stands at that moment. The
 * spin attack takes the caster's bullets on its first tick, hits at intervals counted in
 * nextAttackTick and hands bullets back in EndSpell. The assassin adds no state of its own: it
 * picks a target, deals the damage at once and sends an event that shows a projectile.
 */
#include "spells/spin_and_assassin_spells.h"

#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/collision_handlers.h"
#include "simulation/collision_world.h"
#include "simulation/projectiles.h"
#include "simulation/repository_factory.h"
#include "simulation/view_events.h"

namespace trelk::gameconfig::spells {

using model::spells::AssassinSpellTO;
using model::spells::SpinAttackSpellTO;
using trelk::spells::GetDifference;
using trelk::spells::IntStat;
using trelk::spells::ResetAsNew;
using trelk::spells::StatsAt;

namespace {

// Whole seconds of the level's active ticks, cut toward zero.
int32_t SpinSeconds(const SpinAttackSpellTemplate& spell, const SpinAttackSpellStats& stats,
                    const GameConfig& config) {
  // The level's duration replaces the template's only when positive. With 49 ticks of 50 ms the
  // product is 50 * 50 = 2500 ms, shown as 2 whole seconds.
  const int32_t d = stats.durationTicks > 0 ? stats.durationTicks : spell.durationTicks;
  return common::WrapMul(common::WrapAdd(d, 1), trelk::spells::TickIntervalMs(config)) / 1000;
}

}  // namespace

// ---------------------------------------------------------------- spin attack
std::unique_ptr<protobuf::IPolyMessage> SpinAttackSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition*) const {
  return std::make_unique<SpinAttackSpellTO>();
}

void SpinAttackSpellTemplate::ResetSpellTO(model::BattleProcessContext&, const model::HeroTO&,
                                           protobuf::IPolyMessage& record,
                                           const common::LongPosition*) const {
  // A pooled spin must not wait for its previous cast's next hit.
  ResetAsNew(record, SpinAttackSpellTO());
}

std::string SpinAttackSpellTemplate::GetDescription(const GameConfig&,
                                                    LocalisationRepository& localisation,
                                                    int32_t) const {
  return trelk::spells::GetSpellDescription(localisation, id);
}

std::vector<SpellViewStat> SpinAttackSpellTemplate::GetStats(const GameConfig& config,
                                                             LocalisationRepository& localisation,
                                                             int32_t level) const {
  // The cooldown line needs no level stats, so it is the only line left when the level has none.
  std::vector<SpellViewStat> lines{trelk::spells::GetCooldownStat(*this, config, localisation)};
  const auto* stats = StatsAt<SpinAttackSpellStats>(config, id, level);
  if (!stats) return lines;
  const auto* next = StatsAt<SpinAttackSpellStats>(config, id, level + 1);
  lines.push_back(trelk::spells::LevelIntStat(localisation.GetTranslation("DamageToTime_SpellStat"),
                                              *stats, next, &SpinAttackSpellStats::damage));
  const int32_t seconds = SpinSeconds(*this, *stats, config);
  lines.emplace_back(localisation.GetTranslation("SpellDuration_SpellStat"),
                     std::to_string(seconds) + "s", static_cast<float>(seconds),
                     next ? GetDifference(static_cast<float>(seconds),
                                          static_cast<float>(SpinSeconds(*this, *next, config)))
                          : std::nullopt);
  // The count takes the duration plus one tick, divides it by the interval and adds one: 49 ticks
  // with an interval of 10 give 50 / 10 + 1 = 6.
  const int32_t d = stats->durationTicks > 0 ? stats->durationTicks : durationTicks;
  lines.push_back(
      IntStat(localisation.GetTranslation("NumSpinAttacks_SpellStat"),
              common::WrapAdd(common::SafeDiv(common::WrapAdd(d, 1), attackIntervalTicks), 1),
              std::nullopt));
  return lines;
}

// ---------------------------------------------------------------- assassin
std::unique_ptr<protobuf::IPolyMessage> AssassinSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition*) const {
  return std::make_unique<AssassinSpellTO>();
}

void AssassinSpellTemplate::ResetSpellTO(model::BattleProcessContext&, const model::HeroTO&,
                                         protobuf::IPolyMessage& record,
                                         const common::LongPosition*) const {
  ResetAsNew(record, AssassinSpellTO());
}

std::string AssassinSpellTemplate::GetDescription(const GameConfig&,
                                                  LocalisationRepository& localisation,
                                                  int32_t) const {
  return trelk::spells::GetSpellDescription(localisation, id);
}

std::vector<SpellViewStat> AssassinSpellTemplate::GetStats(const GameConfig& config,
                                                           LocalisationRepository& localisation,
                                                           int32_t level) const {
  std::vector<SpellViewStat> lines;
  const auto* stats = StatsAt<AssassinSpellStats>(config, id, level);
  if (!stats) return lines;
  const auto* next = StatsAt<AssassinSpellStats>(config, id, level + 1);
  lines.push_back(trelk::spells::LevelIntStat(localisation.GetTranslation("Damage_SpellStat"),
                                              *stats, next, &AssassinSpellStats::damage));
  return lines;
}

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

using common::WrapAdd;
using common::WrapMul;
using gameconfig::spells::AssassinSpellStats;
using gameconfig::spells::AssassinSpellTemplate;
using gameconfig::spells::SpinAttackSpellStats;
using gameconfig::spells::SpinAttackSpellTemplate;
using simulation::BattleModelHelper;
using simulation::DamageHeroesEvent;
using trelk::spells::LogUnusable;
using trelk::spells::PositionOf;
using trelk::spells::StatsOf;
using trelk::spells::TemplateOf;

namespace {

// The template's affected area centred on the hero.
BoundingBoxTO AreaAround(const HeroTO& hero, const gameconfig::SpellTemplate& spellTemplate) {
  // Built anew on each use, so the area moves with the hero; a hero without a position puts it at
  // (0, 0).
  return BoundingBoxTO(PositionOf(hero), int64_t{spellTemplate.affectAreaWidth},
                       int64_t{spellTemplate.affectAreaHeight});
}

}  // namespace

// ---------------------------------------------------------------- spin attack
void SpinAttackSpellTO::ToggleAttack(HeroTO& hero, bool allow, int32_t untilTicks) {
  if (allow) {
    // Three bullets are given whatever the hero held before the spin, and untilTicks is not read
    // on this path.
    hero.numAvailableBullets = 3;
    return;
  }
  hero.numAvailableBullets = 0;
  // UpdateSpell passes the current tick plus the remaining ones: a cast at tick 100 with 50 left
  // sets 150.
  hero.actionAvailabeTick = untilTicks;
}

void SpinAttackSpellTO::UpdateSpell(BattleProcessContext& context) {
  const auto* spellTemplate = TemplateOf<SpinAttackSpellTemplate>(context, *this);
  if (!spellTemplate) return;
  const auto* stats = StatsOf<SpinAttackSpellStats>(context, *this);
  // Remaining ticks equal to the full duration mark the cast's first update without a separate
  // flag. This is worked out before the stats check because the log needs it too.
  const bool castTick = remainingTicks == spellTemplate->GetDuration(stats);
  if (!stats) {
    if (castTick) LogUnusable(*this, "no spin stats for its level");
    return;
  }
  HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
  if (!caster) return;
  const int32_t tick = context.GetProgress().tickNum;

  if (castTick) {
    ToggleAttack(*caster, false, WrapAdd(tick, remainingTicks));
    // The view takes whole units of 1000: an area 4500 wide is sent as 4.
    context.actionEvents->Enqueue<simulation::AddSpellViewToHero>(
        spellTemplate->spellAreaViewAsset, spellTemplate->id, caster->heroId,
        caster->mappedPlayerId, int64_t{spellTemplate->affectAreaWidth / 1000},
        int64_t{spellTemplate->affectAreaHeight / 1000}, false, Direction::N);
  }
  // A new or reset record holds 0, so the first hit falls on the cast tick itself.
  if (tick < nextAttackTick) return;

  const BoundingBoxTO box = AreaAround(*caster, *spellTemplate);
  simulation::HeroService* heroes = context.repositoryFactory->heroService.get();
  // Copied before the loop, which then compares ids without reading the caster again while damage
  // is being dealt.
  const int32_t casterId = caster->heroId;
  const int32_t casterPlayer = caster->mappedPlayerId;
  for (common::NGQuadTreeItem* item : context.heroesCollisionRepository->FindCollisions(box)) {
    HeroTO* hit = simulation::HeroOfTarget(item, context);
    // Skips the caster itself, the same player's other heroes and the heroes of players on its
    // team, so only enemies are left.
    if (!hit || hit->heroId == casterId || hit->mappedPlayerId == casterPlayer ||
        BattleModelHelper::ArePlayersOnSameTeam(context.GetProgress().teams, hit->mappedPlayerId,
                                                casterPlayer)) {
      continue;
    }
    if (!heroes) continue;
    // The event carries what DamageHero returns, not the configured damage, so the view gets the
    // amount reported as dealt.
    const int32_t dealt = heroes->DamageHero(context, *hit, stats->damage, casterPlayer);
    context.actionEvents->Enqueue<DamageHeroesEvent>(hit->heroId, dealt, true);
  }
  if (simulation::ObstacleHelper* obstacles = context.repositoryFactory->obstacleHelper.get()) {
    for (common::NGQuadTreeItem* item :
         context.attackBlockingCollisionRepository->FindCollisions(box)) {
      // Tiles stay; an obstacle goes only when it is destroyable.
      if (simulation::CollidableAs<simulation::DestructibleObstacleNGCollidable>(item)) {
        obstacles->MarkObstacleAndTileAsDestroyed(item, context, false);
      }
    }
  }
  // Counted from the tick of this hit, whether or not anything stood in the box: an interval of 10
  // from tick 100 gives hits at 110 and 120. An interval of 0 hits on every update.
  nextAttackTick = WrapAdd(tick, spellTemplate->attackIntervalTicks);
}

void SpinAttackSpellTO::EndSpell(BattleProcessContext& context) {
  // A spin that could not start took no bullets and showed no area.
  const auto* spellTemplate = TemplateOf<SpinAttackSpellTemplate>(context, *this);
  // The same two lookups that UpdateSpell needs before it takes the bullets decide here whether
  // there is anything to give back.
  if (!spellTemplate || !StatsOf<SpinAttackSpellStats>(context, *this)) return;
  if (HeroTO* caster = context.LookupHeroById(spellCasterHeroId)) {
    ToggleAttack(*caster, true, 0);
  }
  // Sent also when the caster cannot be found; the ids come from the record, not from the hero.
  context.actionEvents->Enqueue<simulation::RemoveSpellViewFromHero>(spellCasterHeroId, templateId);
}

// ---------------------------------------------------------------- assassin
void AssassinSpellTO::UpdateSpell(BattleProcessContext& context) {
  const auto* spellTemplate = TemplateOf<AssassinSpellTemplate>(context, *this);
  if (!spellTemplate) return;
  const auto* stats = StatsOf<AssassinSpellStats>(context, *this);
  const gameconfig::ProjectileTemplate* projectile =
      trelk::spells::ProjectileNamed(context, spellTemplate->projectileId);
  // GetDuration is asked with the stats even when they are null, so the first tick can still be
  // told and the failure is logged then, not on each tick of the spell.
  if (!stats || !projectile) {
    if (remainingTicks == spellTemplate->GetDuration(stats)) {
      LogUnusable(*this, stats ? "no projectile template" : "no assassin stats for its level");
    }
    return;
  }
  HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
  if (!caster) return;

  HeroTO* target = nullptr;
  for (common::NGQuadTreeItem* item :
       context.heroesCollisionRepository->FindCollisions(AreaAround(*caster, *spellTemplate))) {
    auto* heroItem = simulation::CollidableAs<simulation::HeroNGCollidable>(item);
    HeroTO* candidate = heroItem ? heroItem->GetHeroTO() : nullptr;
    // No team test: an ally of another player is a candidate too.
    if (!candidate || candidate->mappedPlayerId == mappedOwnerPlayerId) continue;
    // Only a strictly lower hp replaces the pick, so among equals the one found first stays: 80,
    // 50, 50 keeps the first 50.
    if (!target || candidate->hp < target->hp) target = candidate;
  }
  if (!target) return;

  simulation::HeroService* heroes = context.repositoryFactory->heroService.get();
  // Damage is dealt now and not on arrival; the event below carries the result to the view.
  // Without a hero service the shot is still shown, with 0.
  const int32_t dealt =
      heroes ? heroes->DamageHero(context, *target, stats->damage, mappedOwnerPlayerId) : 0;
  // The flight time serves only the event, which wants milliseconds: 6 ticks of 50 ms are sent as
  // 300.
  const int32_t flightTicks = simulation::ProjectileService::GetProjectilesTicks(
      *projectile, LongPosition::Distance(PositionOf(*caster), PositionOf(*target)));
  context.actionEvents->Enqueue<simulation::ShootAccurateSpellProjectileEvent>(
      caster->heroId, target->heroId, spellTemplate->projectileId, dealt,
      WrapMul(flightTicks, context.tickConstants->tickIntervalMs));
}

}  // namespace trelk::model::spells

// These macro calls stand outside the namespaces with full type names; each has its PB_EXTERN_POLY
// line in the header, and the two lists must agree.
PB_DEFINE_POLY(trelk::gameconfig::spells::SpinAttackSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::SpinAttackSpellStats);
PB_DEFINE_POLY(trelk::gameconfig::spells::AssassinSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::AssassinSpellStats);
PB_DEFINE_POLY(trelk::model::spells::SpinAttackSpellTO);
PB_DEFINE_POLY(trelk::model::spells::AssassinSpellTO);
