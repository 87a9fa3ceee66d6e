/*
 * Implements two timed spells on the hero leading the caster's chain: one shields it, the other
 * shortens its attack cooldown. Both act only in the update where remainingTicks equals the full
 * duration, and EndSpell takes the effect back. The leader is looked up afresh each time, so the
 * hero at the end may not be the one at the start; the speed boost therefore notes whom it changed
 * in statsBoostedHeroIds. A new shield cast gets a blank record, while a new speed boost cast
 * first looks for the player's listed record and restarts it.
 */
#include "spells/shield_and_rate_spells.h"

#include <algorithm>
#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/hero_service.h"
#include "simulation/repository_factory.h"
#include "simulation/view_events.h"

namespace trelk::gameconfig::spells {

using model::spells::ShieldTeamSpellTO;
using model::spells::SpeedBoostSpellTO;
using trelk::spells::ResetAsNew;

// ---------------------------------------------------------------- team shield
std::unique_ptr<protobuf::IPolyMessage> ShieldTeamSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition*) const {
  // Returns a blank record without looking at the listed spells, so each shield cast has a record
  // of its own, unlike the speed boost below.
  return std::make_unique<ShieldTeamSpellTO>();
}

void ShieldTeamSpellTemplate::ResetSpellTO(model::BattleProcessContext&, const model::HeroTO&,
                                           protobuf::IPolyMessage& record,
                                           const common::LongPosition*) const {
  ResetAsNew(record, ShieldTeamSpellTO());
}

std::string ShieldTeamSpellTemplate::GetDescription(const GameConfig&,
                                                    LocalisationRepository& localisation,
                                                    int32_t) const {
  return trelk::spells::GetSpellDescription(localisation, id);
}

std::vector<SpellViewStat> ShieldTeamSpellTemplate::GetStats(const GameConfig& config,
                                                             LocalisationRepository& localisation,
                                                             int32_t level) const {
  // Shows only cooldown and duration, as this kind has no per-level stats class of its own to add
  // lines from.
  return {trelk::spells::GetCooldownStat(*this, config, localisation),
          trelk::spells::GetDurationStat(*this, config, localisation, level)};
}

// ---------------------------------------------------------------- speed boost
std::unique_ptr<protobuf::IPolyMessage> SpeedBoostSpellTemplate::CreateSpellTO(
    model::BattleProcessContext& context, const model::HeroTO& caster,
    const common::LongPosition*) const {
  // This changes battle state: the listed record itself is refilled with the new caster, level and
  // full duration, and the returned object is a copy of it. The copy also carries the hero ids
  // already boosted.
  if (auto listed =
          trelk::spells::RefilledListedRecord<SpeedBoostSpellTO>(context, *this, caster)) {
    return listed;
  }
  // Reached when the caster's player has no record of this kind listed; the blank one has no
  // boosted heroes yet.
  return std::make_unique<SpeedBoostSpellTO>();
}

void SpeedBoostSpellTemplate::ResetSpellTO(model::BattleProcessContext& context,
                                           const model::HeroTO& caster, protobuf::IPolyMessage& record,
                                           const common::LongPosition* aim) const {
  // Exactly what a new cast makes: a pooled record never lists a second one.
  std::unique_ptr<protobuf::IPolyMessage> made = CreateSpellTO(context, caster, aim);
  // The cast relies on both branches of CreateSpellTO returning a SpeedBoostSpellTO; a branch
  // returning another type would break it. The temporary is moved from because it is dropped right
  // afterwards.
  ResetAsNew(record, std::move(static_cast<SpeedBoostSpellTO&>(*made)));
}

std::string SpeedBoostSpellTemplate::GetDescription(const GameConfig&,
                                                    LocalisationRepository& localisation,
                                                    int32_t) const {
  return trelk::spells::GetSpellDescription(localisation, id);
}

std::vector<SpellViewStat> SpeedBoostSpellTemplate::GetStats(const GameConfig& config,
                                                             LocalisationRepository& localisation,
                                                             int32_t level) const {
  std::vector<SpellViewStat> lines{
      trelk::spells::GetCooldownStat(*this, config, localisation),
      trelk::spells::GetDurationStat(*this, config, localisation, level)};
  const auto* stats = trelk::spells::StatsAt<SpeedBoostSpellStats>(config, id, level);
  // Without stats for this level the cooldown and duration lines still stand; only the reduction
  // line is left out.
  if (!stats) return lines;
  const auto* next = trelk::spells::StatsAt<SpeedBoostSpellStats>(config, id, level + 1);
  lines.push_back(trelk::spells::LevelPercentStat(
      localisation.GetTranslation("CooldownReduction_SpellStat"), *stats, next,
      &SpeedBoostSpellStats::reducedAutoAttackCooldownPercentage));
  return lines;
}

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

using common::WrapAdd;
using gameconfig::spells::ShieldTeamSpellTemplate;
using gameconfig::spells::SpeedBoostSpellStats;
using gameconfig::spells::SpeedBoostSpellTemplate;
using simulation::BattleHeroService;
using trelk::spells::TemplateOf;

namespace {

// SetAttackCooldownBuff is reached through the concrete service, so the repository's interface
// pointer is cast down. The result is null for any other implementation, and callers must check
// it.
BattleHeroService* HeroRules(BattleProcessContext& context) {
  return dynamic_cast<BattleHeroService*>(context.repositoryFactory->heroService.get());
}

// The hero leading the chain of the id, or null.
HeroTO* LeaderOf(BattleProcessContext& context, int32_t trelkId) {
  TrelkTO* chain = context.LookupTrelkById(trelkId);
  return chain && chain->hero ? chain->hero.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- team shield
void ShieldTeamSpellTO::UpdateSpell(BattleProcessContext& context) {
  const auto* spellTemplate = TemplateOf<ShieldTeamSpellTemplate>(context, *this);
  if (!spellTemplate) return;
  // The shield has no stats type of its own, so whatever stats the record's level has are used to
  // find the duration.
  const int32_t g = spellTemplate->GetDuration(trelk::spells::AnyStatsOf(context, *this));
  // Only the first tick does any work. Later updates leave the shield to run until the end tick
  // set below.
  if (remainingTicks != g) return;
  HeroTO* leader = LeaderOf(context, spellCasterTrelkId);
  if (!leader) return;
  // Has to be asked before SetHeroShield, which would change the answer. A hero already shielded
  // gets a new end tick but no second trigger event.
  if (!BattleHeroService::IsHeroShielded(leader)) {
    context.actionEvents->Enqueue<simulation::TriggerHeroShieldEvent>(leader->heroId, true);
  }
  // The shield is given as an absolute tick, not a length: cast at tick 200 with a duration of 80
  // it is set to 280.
  context.repositoryFactory->heroService->SetHeroShield(*leader,
                                                        WrapAdd(context.GetProgress().tickNum, g));
}

void ShieldTeamSpellTO::EndSpell(BattleProcessContext& context) {
  // Whoever leads the chain now loses the shield, whether or not it had it.
  if (HeroTO* leader = LeaderOf(context, spellCasterTrelkId)) {
    // Zero takes the place of the end tick. Unlike the start, no shield event is queued here.
    context.repositoryFactory->heroService->SetHeroShield(*leader, 0);
  }
}

// ---------------------------------------------------------------- speed boost
void SpeedBoostSpellTO::UpdateSpell(BattleProcessContext& context) {
  const auto* spellTemplate = TemplateOf<SpeedBoostSpellTemplate>(context, *this);
  if (!spellTemplate) return;
  const auto* stats = trelk::spells::StatsOf<SpeedBoostSpellStats>(context, *this);
  if (!stats) return;
  // True on the first tick, and again after a recast, because refilling the listed record sets
  // remainingTicks back to the full duration.
  if (remainingTicks == spellTemplate->GetDuration(stats)) {
    BoostAttackRate(context, *spellTemplate, *stats);
  }
}

void SpeedBoostSpellTO::BoostAttackRate(BattleProcessContext& context,
                                        const SpeedBoostSpellTemplate& spellTemplate,
                                        const SpeedBoostSpellStats& stats) {
  HeroTO* leader = LeaderOf(context, spellCasterTrelkId);
  // The caster must still be found as well as the leader, although the boost goes to the leader;
  // otherwise nothing is changed, noted or shown.
  if (!leader || !context.LookupHeroById(spellCasterHeroId)) return;
  BattleHeroService* heroes = HeroRules(context);
  if (!heroes) return;
  // Noted only after the checks above, so EndSpell does not reset a hero that was never boosted. A
  // recast can add the same id twice, which is fine because EndSpell only asks whether it is
  // present.
  statsBoostedHeroIds.push_back(leader->heroId);
  const int32_t base = leader->stats ? leader->stats->attackCooldownTicks : 0;
  // The change is negative to shorten the cooldown. A base of 20 ticks with 25 percent gives -(500
  // / 100) = -5. Fractions are dropped: 7 ticks with 30 percent give -(210 / 100) = -2. A leader
  // without stats gets 0.
  const int32_t amount = -(common::WrapMul(base, stats.reducedAutoAttackCooldownPercentage) / 100);
  heroes->SetAttackCooldownBuff(*leader, amount);
  simulation::ActionEventQueue& events = *context.actionEvents;
  events.Enqueue<simulation::HeroPlayCoolDownAnimaitonEvent>(leader->heroId);
  events.Enqueue<simulation::VFXPlayEvent>(
      spellTemplate.spellVFX, trelk::spells::PositionOf(*leader), spellTemplate.spellVFXDurationMS,
      leader->heroId, false, BattleHeroService::IsHeroInvisible(leader), false);
  // The caster gets its own animation event because it need not be the leader; when it is, the
  // same id is sent twice.
  events.Enqueue<simulation::HeroPlayCoolDownAnimaitonEvent>(spellCasterHeroId);
}

void SpeedBoostSpellTO::EndSpell(BattleProcessContext& context) {
  HeroTO* leader = LeaderOf(context, spellCasterTrelkId);
  if (!leader) return;
  // The chain may have a new leader by now. If that hero was never boosted through this record,
  // its cooldown is left as it is.
  const bool boosted = std::find(statsBoostedHeroIds.begin(), statsBoostedHeroIds.end(),
                                 leader->heroId) != statsBoostedHeroIds.end();
  if (boosted) {
    if (BattleHeroService* heroes = HeroRules(context)) heroes->SetAttackCooldownBuff(*leader, 0);
  }
  // The stop events mirror the two play events of BoostAttackRate and are sent even when the
  // present leader was not boosted.
  context.actionEvents->Enqueue<simulation::HeroStopCoolDownAnimaitonEvent>(leader->heroId);
  context.actionEvents->Enqueue<simulation::HeroStopCoolDownAnimaitonEvent>(spellCasterHeroId);
}

}  // namespace trelk::model::spells

// These definitions match the header's PB_EXTERN_POLY lines. The shield has no stats entry because
// it declares no such type.
PB_DEFINE_POLY(trelk::gameconfig::spells::ShieldTeamSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::SpeedBoostSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::SpeedBoostSpellStats);
PB_DEFINE_POLY(trelk::model::spells::ShieldTeamSpellTO);
PB_DEFINE_POLY(trelk::model::spells::SpeedBoostSpellTO);
