/*
 * Runs two area spells around the caster, one healing allies again and again, the other handing
 * enemies to a periodic drain. Templates create or reset the cast records and build the stat lines
 * for the interface. Each record's UpdateSpell then looks up its template, stats and caster,
 * searches the heroes' collision index and queues view events. The heal keeps its own schedule in
 * the record, while the drain does all its work on the cast tick and leaves the rest to
 * PeriodicEffectService. Both recognise the cast tick by remainingTicks still being equal to the
 * full duration.
 */
#include "spells/heal_and_drain_spells.h"

#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"
#include "items/periodic_effects.h"
#include "model/hero.h"
#include "model/shapes_to.h"
#include "simulation/collision_world.h"
#include "simulation/effect_services.h"
#include "simulation/hero_service.h"
#include "simulation/repository_factory.h"
#include "simulation/view_events.h"

namespace trelk::gameconfig::spells {

using model::spells::HealTeamSpellTO;
using model::spells::VampireSpellTO;
using trelk::spells::IntStat;
using trelk::spells::ResetAsNew;
using trelk::spells::StatsAt;

// ---------------------------------------------------------------- team heal
std::unique_ptr<protobuf::IPolyMessage> HealTeamSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition*) const {
  // The default record has nextHealingTick at 0, so the first update already heals.
  return std::make_unique<HealTeamSpellTO>();
}

void HealTeamSpellTemplate::ResetSpellTO(model::BattleProcessContext&, const model::HeroTO&,
                                         protobuf::IPolyMessage& record,
                                         const common::LongPosition*) const {
  // A reused record must lose its old nextHealingTick. Otherwise a new cast would stay idle until
  // its elapsed time caught up with the previous cast's schedule.
  ResetAsNew(record, HealTeamSpellTO());
}

std::string HealTeamSpellTemplate::GetDescription(const GameConfig&,
                                                  LocalisationRepository& localisation,
                                                  int32_t) const {
  return trelk::spells::GetSpellDescription(localisation, id);
}

std::vector<SpellViewStat> HealTeamSpellTemplate::GetStats(const GameConfig& config,
                                                           LocalisationRepository& localisation,
                                                           int32_t level) const {
  // The cooldown line does not depend on the level's stats, so it is shown even when the level has
  // none.
  std::vector<SpellViewStat> lines{trelk::spells::GetCooldownStat(*this, config, localisation)};
  if (const auto* stats = StatsAt<HealTeamSpellStats>(config, id, level)) {
    // The stats one level up let the line show what an upgrade brings. The pointer is passed on
    // unchecked, since the highest level has nothing above it.
    const auto* next = StatsAt<HealTeamSpellStats>(config, id, level + 1);
    lines.push_back(
        trelk::spells::LevelIntStat(localisation.GetTranslation("HealHealthPoints_SpellStat"),
                                    *stats, next, &HealTeamSpellStats::healHealthPoint));
  }
  return lines;
}

// ---------------------------------------------------------------- vampire
std::unique_ptr<protobuf::IPolyMessage> VampireSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition*) const {
  return std::make_unique<VampireSpellTO>();
}

void VampireSpellTemplate::ResetSpellTO(model::BattleProcessContext&, const model::HeroTO&,
                                        protobuf::IPolyMessage& record,
                                        const common::LongPosition*) const {
  ResetAsNew(record, VampireSpellTO());
}

std::string VampireSpellTemplate::GetDescription(const GameConfig&,
                                                 LocalisationRepository& localisation,
                                                 int32_t) const {
  return trelk::spells::GetSpellDescription(localisation, id);
}

std::vector<SpellViewStat> VampireSpellTemplate::GetStats(const GameConfig& config,
                                                          LocalisationRepository& localisation,
                                                          int32_t level) const {
  std::vector<SpellViewStat> lines{trelk::spells::GetCooldownStat(*this, config, localisation)};
  // Without stats for this level only the cooldown line is returned, because the remaining lines
  // all read from them.
  const auto* stats = StatsAt<VampireSpellStats>(config, id, level);
  if (!stats) return lines;
  const auto* next = StatsAt<VampireSpellStats>(config, id, level + 1);
  lines.push_back(trelk::spells::LevelIntStat(localisation.GetTranslation("DamageToTime_SpellStat"),
                                              *stats, next, &VampireSpellStats::dotDamageAmount));
  // A level may set its own duration. Values below 1 count as not set and fall back to the
  // template's durationTicks.
  const int32_t duration = stats->durationTicks >= 1 ? stats->durationTicks : durationTicks;
  // Counts the drains that fit in the duration. The added 1 lets a drain falling on the closing
  // boundary count: with a duration of 99 and an interval of 20, 100 / 20 gives 5, where 99 / 20
  // would give 4. An interval of 0 is shown as a single attack and never reaches the division.
  const int32_t drains =
      dotIntervalTicks == 0 ? 1 : common::SafeDiv(common::WrapAdd(duration, 1), dotIntervalTicks);
  // The count comes from the duration and the interval, not from one stats field, so it is passed
  // with no next-level value.
  lines.push_back(
      IntStat(localisation.GetTranslation("NumAttacks_SpellStat"), drains, std::nullopt));
  lines.push_back(trelk::spells::LevelPercentStat(
      localisation.GetTranslation("AmountDamageUsedToHeal_SpellStat"), *stats, next,
      &VampireSpellStats::healPercentage));
  return lines;
}

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

using common::WrapSub;
using gameconfig::spells::HealTeamSpellStats;
using gameconfig::spells::HealTeamSpellTemplate;
using gameconfig::spells::VampireSpellStats;
using gameconfig::spells::VampireSpellTemplate;
using simulation::BattleModelHelper;
using trelk::spells::PositionOf;
using trelk::spells::StatsOf;
using trelk::spells::TemplateOf;

namespace {

// The live hero behind a found item of the heroes index, or null.
HeroTO* HeroBehind(BattleProcessContext& context, common::NGQuadTreeItem* item) {
  // The cast has no run-time check, so only items found in heroesCollisionRepository may be passed
  // in. A null item stays null through it and is caught by the next test.
  auto* collidable = static_cast<simulation::NGCollidable*>(item);
  if (!collidable || !collidable->heroTarget) return nullptr;
  // The lookup can come back empty for a hero that is still indexed, so callers test the result
  // before using it.
  return collidable->heroTarget->GetHeroTO(context);
}

}  // namespace

// ---------------------------------------------------------------- team heal
void HealTeamSpellTO::UpdateSpell(BattleProcessContext& context) {
  // Template, stats and caster are looked up afresh on each update. If one is missing the update
  // does nothing and leaves nextHealingTick as it was.
  const auto* spellTemplate = TemplateOf<HealTeamSpellTemplate>(context, *this);
  if (!spellTemplate) return;
  const auto* stats = StatsOf<HealTeamSpellStats>(context, *this);
  if (!stats) return;
  HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
  if (!caster) return;
  const int32_t g = spellTemplate->GetDuration(stats);
  // True only while no tick has been counted off yet, so the area view is attached once per cast.
  // EndSpell takes it off again by caster and template id.
  if (remainingTicks == g) {
    // The area sizes are divided by 1000 as integers for the view, so fractions are cut off: 2500
    // becomes 2. The heal box below uses the undivided values.
    context.actionEvents->Enqueue<simulation::AddSpellViewToHero>(
        spellTemplate->spellAreaViewAsset, spellTemplate->id, spellCasterHeroId,
        caster->mappedPlayerId, spellTemplate->affectAreaWidth / 1000,
        spellTemplate->affectAreaHeight / 1000, false, Direction::N);
  }
  // Turns the countdown into time since the cast. With a duration of 100 and 70 ticks remaining,
  // 30 have elapsed.
  const int32_t elapsed = WrapSub(g, remainingTicks);
  if (elapsed < nextHealingTick) return;
  // The next heal is counted from this one and set before the search, so a heal that finds nobody
  // still uses up its turn. With an interval of 20 the heals fall on elapsed ticks 0, 20, 40 and
  // so on. An interval of 0 heals on every update.
  nextHealingTick = common::WrapAdd(elapsed, spellTemplate->dotIntervalTicks);

  // Built from the caster's present position at each heal, so the area moves along with the
  // caster.
  const BoundingBoxTO box(PositionOf(*caster), spellTemplate->affectAreaWidth,
                          spellTemplate->affectAreaHeight);
  const int32_t owner = caster->mappedPlayerId;
  const std::vector<common::NGQuadTreeItem*> found =
      context.heroesCollisionRepository->FindCollisions(box);
  for (common::NGQuadTreeItem* item : found) {
    HeroTO* hero = HeroBehind(context, item);
    if (!hero) continue;
    // Heroes of the caster's own player pass on the first test, without consulting the team list.
    // The caster is not excluded and is healed too if the search returns it.
    if (hero->mappedPlayerId != owner &&
        !BattleModelHelper::ArePlayersOnSameTeam(context.GetProgress().teams, hero->mappedPlayerId,
                                                 owner)) {
      continue;
    }
    // The event carries the amount HealHero reports rather than the configured one, so the view
    // follows what was applied.
    const int32_t healed = simulation::BattleHeroService::HealHero(*hero, stats->healHealthPoint);
    context.actionEvents->Enqueue<simulation::HeroHealEvent>(-1, hero->heroId, healed, false);
  }
}

void HealTeamSpellTO::EndSpell(BattleProcessContext& context) {
  // Needs only ids, so the view is removed even when the caster can no longer be looked up.
  context.actionEvents->Enqueue<simulation::RemoveSpellViewFromHero>(spellCasterHeroId, templateId);
}

// ---------------------------------------------------------------- vampire
void VampireSpellTO::UpdateSpell(BattleProcessContext& context) {
  const auto* spellTemplate = TemplateOf<VampireSpellTemplate>(context, *this);
  if (!spellTemplate) return;
  const auto* stats = StatsOf<VampireSpellStats>(context, *this);
  if (!stats) return;
  const int32_t g = spellTemplate->GetDuration(stats);
  // Everything below happens once, on the cast tick. Later updates return here, and the periodic
  // effect does the draining.
  if (remainingTicks != g) return;
  HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
  if (!caster) return;

  // Kept in a local because the search circle and the caster's own visual must share the same
  // centre.
  const LongPosition centre = PositionOf(*caster);
  const BoundingCircleTO circle(centre, spellTemplate->affectAreaWidth);
  const std::vector<common::NGQuadTreeItem*> found =
      context.heroesCollisionRepository->FindCollisions(circle);
  // Ids are collected instead of pointers, since the effect outlives this call and the heroes may
  // be gone by a later drain. The list is fixed here: an enemy who walks into the circle
  // afterwards is not added.
  std::vector<int32_t> victims;
  simulation::ActionEventQueue& events = *context.actionEvents;
  for (common::NGQuadTreeItem* item : found) {
    HeroTO* hero = HeroBehind(context, item);
    // The caster is skipped by hero id before the team test, so it can never be listed as its own
    // victim.
    if (!hero || hero->heroId == caster->heroId) continue;
    if (BattleModelHelper::ArePlayersOnSameTeam(context.GetProgress().teams, caster->mappedPlayerId,
                                                hero->mappedPlayerId)) {
      continue;
    }
    victims.push_back(hero->heroId);
    events.Enqueue<simulation::VFXPlayEvent>(spellTemplate->effectVfxAsset, PositionOf(*hero),
                                             spellTemplate->spellVFXDurationMS, hero->heroId, false,
                                             false, false);
  }
  // Played even when no victim was found, so the cast stays visible. The caster's invisibility is
  // passed along with the event.
  events.Enqueue<simulation::VFXPlayEvent>(
      spellTemplate->spellVFX, centre, spellTemplate->spellVFXDurationMS, caster->heroId, false,
      simulation::BattleHeroService::IsHeroInvisible(caster), false);

  simulation::PeriodicEffectService& effects = *context.repositoryFactory->periodicEffectService;
  // The effect takes over the victim list, which must not be read after the move. It gets the
  // spell's full duration, because it runs on its own after this update.
  model::effects::VampireEffect* drain = trelk::items::CreateVampireEffect(
      effects, context.GetProgress(), spellTemplate->dotIntervalTicks, g,
      spellTemplate->effectVfxAsset, stats->dotDamageAmount, stats->healPercentage, *caster,
      std::move(victims));
  if (!drain) return;
  // The first drain comes one interval after the cast, not on the cast tick itself: cast at tick
  // 100 with an interval of 20, it is due at tick 120.
  effects.ActivateEffectAtTick(
      context.GetProgress(), *drain,
      common::WrapAdd(context.GetProgress().tickNum, drain->tickIntervals));
}

}  // namespace trelk::model::spells

// These stand outside the namespaces and use full names. Each matches a PB_EXTERN_POLY line in the
// header, so a new message type needs both.
PB_DEFINE_POLY(trelk::gameconfig::spells::HealTeamSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::HealTeamSpellStats);
PB_DEFINE_POLY(trelk::gameconfig::spells::VampireSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::VampireSpellStats);
PB_DEFINE_POLY(trelk::model::spells::HealTeamSpellTO);
PB_DEFINE_POLY(trelk::model::spells::VampireSpellTO);
