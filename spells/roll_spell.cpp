/*
 * Runs a spell that sets a hero chain rolling and puts the chain back afterwards. The template
 * makes or resets the battle record, and UpdateSpell on that record drives the roll from
 * remainingTicks: the first tick applies the effects, later ticks query collisions, and reaching
 * the bounce limit ends it early. StartRolling writes speedBoostEndTick, rollingHeroOriginalAsset
 * and areSpellEffectsApplied, and EndSpell reads them to undo the roll, so they must survive in
 * between. Damage and speed come from the per-level stats, timings and limits from the template.
 */
#include "spells/roll_spell.h"

#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/collision_handlers.h"
#include "simulation/repository_factory.h"
#include "simulation/trelk_service.h"

namespace trelk::gameconfig::spells {

using model::spells::RollAndBounceSpellTO;
using trelk::spells::ResetAsNew;
using trelk::spells::StatsAt;

std::unique_ptr<protobuf::IPolyMessage> RollAndBounceSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition*) const {
  return std::make_unique<RollAndBounceSpellTO>();
}

// Overwrites a used record with a default one, so a reused record starts like a new one: no
// bounces counted, no blinking, and areSpellEffectsApplied false, which keeps EndSpell from
// undoing a roll that has not started.
void RollAndBounceSpellTemplate::ResetSpellTO(model::BattleProcessContext&, const model::HeroTO&,
                                              protobuf::IPolyMessage& record,
                                              const common::LongPosition*) const {
  ResetAsNew(record, RollAndBounceSpellTO());
}

std::string RollAndBounceSpellTemplate::GetDescription(const GameConfig& config,
                                                       LocalisationRepository& localisation,
                                                       int32_t level) const {
  const auto* stats = StatsAt<RollAndBounceSpellStats>(config, id, level);
  // Without stats for this level there is no damage number to put in the text, so the description
  // is empty.
  if (!stats) return "";
  return trelk::spells::GetSpellDescription(localisation, id,
                                            {std::to_string(stats->damageOnCollision)});
}

std::vector<SpellViewStat> RollAndBounceSpellTemplate::GetStats(
    const GameConfig& config, LocalisationRepository& localisation, int32_t level) const {
  std::vector<SpellViewStat> lines{
      trelk::spells::GetCooldownStat(*this, config, localisation),
      trelk::spells::GetDurationStat(*this, config, localisation, level)};
  const auto* stats = StatsAt<RollAndBounceSpellStats>(config, id, level);
  if (!stats) return lines;
  // Looks one level ahead, for example level 4 when showing level 3. The pointer goes on
  // unchecked, so the line helpers have to cope with null when no further level exists.
  const auto* next = StatsAt<RollAndBounceSpellStats>(config, id, level + 1);
  lines.push_back(trelk::spells::LevelIntStat(localisation.GetTranslation("Damage_SpellStat"),
                                              *stats, next,
                                              &RollAndBounceSpellStats::damageOnCollision));
  lines.push_back(trelk::spells::LevelPercentStat(localisation.GetTranslation("Speed_HeroStat"),
                                                  *stats, next,
                                                  &RollAndBounceSpellStats::speedBoost));
  return lines;
}

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

using common::WrapAdd;
using common::WrapMul;
using gameconfig::spells::RollAndBounceSpellStats;
using gameconfig::spells::RollAndBounceSpellTemplate;
using simulation::HeroEndSpellEvent;
using simulation::PlayHeroBlinkingAnimationEvent;
using simulation::SwapHeroViewModelEvent;
using trelk::spells::ConfigOf;
using trelk::spells::PositionOf;
using trelk::spells::StatsOf;
using trelk::spells::TemplateOf;

namespace {

constexpr const char* kHeroesPath = "World/Heroes/";

// The roll as the bounce handler sees it, for one hit query.
class RollingView final : public simulation::RollingSpell {
 public:
  RollingView(RollAndBounceSpellTO& spell, const RollAndBounceSpellTemplate& spellTemplate)
      : spell_(&spell), template_(&spellTemplate) {}
  const SpellTO& Spell() const override { return *spell_; }
  // Looks the stats up again on each call by the record's template and level. No config, or stats
  // of another type, gives an empty result rather than zero damage.
  std::optional<int32_t> DamageOnCollision(const gameconfig::GameConfig* config) const override {
    if (config == nullptr) return std::nullopt;
    const auto* stats = dynamic_cast<const RollAndBounceSpellStats*>(
        config->GetSpellStats(spell_->templateId, spell_->spellLevel));
    if (!stats) return std::nullopt;
    return stats->damageOnCollision;
  }
  int32_t BounceIntervalTicks() const override { return template_->bounceIntervalTicks; }
  // Both fields steer later ticks: UpdateSpell compares the count with maxBounces, and TickRolling
  // makes no collision query before nextTickToBecomeAvailable.
  void AddBounce(int32_t nextTickToBecomeAvailable) override {
    spell_->currentNumberOfBounces = WrapAdd(spell_->currentNumberOfBounces, 1);
    spell_->nextTickToBecomeAvailable = nextTickToBecomeAvailable;
  }

 private:
  RollAndBounceSpellTO* spell_;
  const RollAndBounceSpellTemplate* template_;
};

struct Roll {
  const RollAndBounceSpellTemplate* spellTemplate;
  const RollAndBounceSpellStats* stats;
};

// Gives template and stats together or nothing, so a caller needs one check before using either
// pointer.
std::optional<Roll> RollOf(BattleProcessContext& context, const RollAndBounceSpellTO& spell) {
  const auto* spellTemplate = TemplateOf<RollAndBounceSpellTemplate>(context, spell);
  if (!spellTemplate) return std::nullopt;
  const auto* stats = StatsOf<RollAndBounceSpellStats>(context, spell);
  if (!stats) return std::nullopt;
  return Roll{spellTemplate, stats};
}

const gameconfig::HeroTemplate* TemplateOfHero(BattleProcessContext& context, const HeroTO& hero) {
  return ConfigOf(context).HeroById(hero.templateId);
}

// A hero without a template is shown at its natural size, 1.
float ScaleOf(const gameconfig::HeroTemplate* heroTemplate) {
  return heroTemplate ? heroTemplate->scaleFactor : 1.0f;
}

}  // namespace

// With model "Knight" and skin "Gold" the result is "World/Heroes/Knight_Skins/Gold". A missing
// template or model adds nothing after the prefix, and an empty skin counts as no skin.
std::string RollAndBounceSpellTO::GetSpellCasterHeroAssetPath(
    const gameconfig::HeroTemplate* heroTemplate, const std::optional<std::string>& skinId) {
  std::string path = kHeroesPath;
  if (heroTemplate && heroTemplate->model) path += *heroTemplate->model;
  if (skinId && !skinId->empty()) path += "_Skins/" + *skinId;
  return path;
}

// Reads speedBoostEndTick when closing attacks, so StartRolling has to set that field first. Tick
// 0 has already passed in a running battle, which opens attacks at once. Without a leader the
// chain's own tick is left alone too.
void RollAndBounceSpellTO::ToggleAttack(TrelkTO& trelk, HeroTO* leader, bool allow) const {
  if (!leader) return;
  trelk.nextAttackAvailableTick = allow ? 0 : speedBoostEndTick;
  leader->actionAvailabeTick = allow ? 0 : speedBoostEndTick;
}

// Returns the leader only while it is still the hero that cast the spell; if another hero leads by
// now, the result is null and TickRolling skips the model swap.
HeroTO* RollAndBounceSpellTO::GetSpellCasterHero(TrelkTO& spellOwnerTrelk) const {
  HeroTO* hero = spellOwnerTrelk.hero.get();
  return hero && hero->heroId == spellCasterHeroId ? hero : nullptr;
}

void RollAndBounceSpellTO::UpdateSpell(BattleProcessContext& context) {
  const auto* spellTemplate = TemplateOf<RollAndBounceSpellTemplate>(context, *this);
  if (!spellTemplate) return;
  const auto* stats = StatsOf<RollAndBounceSpellStats>(context, *this);
  const int32_t g = spellTemplate->GetDuration(stats);
  if (!stats) {
    // Logged only while the full duration remains, so a record without stats is not reported again
    // on each tick.
    if (remainingTicks == g) trelk::spells::LogUnusable(*this, "no roll stats for its level");
    return;
  }
  TrelkTO* trelk = context.LookupTrelkById(spellCasterTrelkId);
  if (!trelk || trelk->IsDead()) return;

  // Blinking starts once the time left fits the configured span: at 50 ms a tick and a span of
  // 1000 ms, that is when 20 ticks remain. isBlinking keeps the event from being queued again, and
  // nothing blinks before StartRolling has applied the effects.
  if (WrapMul(remainingTicks, context.tickConstants->tickIntervalMs) <=
          spellTemplate->blickingBeforeEndDurationMS &&
      !isBlinking && areSpellEffectsApplied) {
    isBlinking = true;
    context.actionEvents->Enqueue<PlayHeroBlinkingAnimationEvent>(
        trelk->hero->heroId, spellCasterTrelkId, spellTemplate->blickingBeforeEndDurationMS);
  }
  // The full duration remaining marks the first tick. Returning here means collisions are first
  // queried on the next update.
  if (remainingTicks == g) {
    StartRolling(context, *trelk, *stats, *spellTemplate);
    return;
  }
  if (!areSpellEffectsApplied) return;
  // The limit is tested before rolling on, so with maxBounces 3 the third bounce is recorded in
  // one update and the roll ends in the next. A limit of 0 ends it on the first update after the
  // start.
  if (currentNumberOfBounces != spellTemplate->maxBounces) {
    TickRolling(context, *trelk, *spellTemplate, *stats);
  } else {
    EndSpell(context);
    // Cleared only after EndSpell, which does nothing when the flag is already false. From here
    // on, further updates and a second EndSpell leave the chain alone.
    areSpellEffectsApplied = false;
  }
}

void RollAndBounceSpellTO::StartRolling(BattleProcessContext& context, TrelkTO& spellOwnerTrelk,
                                        const RollAndBounceSpellStats& stats,
                                        const RollAndBounceSpellTemplate& spellTemplate) {
  // Set before anything else because the speed effect, the attack lock and the later removal of
  // the effect all use this tick. Starting at tick 1000 with 60 ticks left gives 1060.
  speedBoostEndTick = WrapAdd(context.GetProgress().tickNum, remainingTicks);
  spellOwnerTrelk.dynamicAutoCollision = false;
  HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
  if (caster && caster->combinedStats) {
    caster->combinedStats->defencePercentage = spellTemplate.defencePercentage;
  }
  const int32_t baseSpeed = caster && caster->stats ? caster->stats->heroSpeed : 0;
  // Multiplies before dividing so that the percentage is not lost in integer division: speed 250
  // with a boost of 30 gives 7500 / 100 = 75, while 30 / 100 alone would be 0. Without caster
  // stats the boost is 0.
  simulation::BattleTrelkService::AddSpeedBoostEffect(
      spellOwnerTrelk, WrapMul(baseSpeed, stats.speedBoost) / 100, speedBoostEndTick, std::nullopt);
  HeroTO& leader = *spellOwnerTrelk.hero;
  // Kept so that EndSpell can bring the model back after TickRolling has swapped it.
  rollingHeroOriginalAsset =
      GetSpellCasterHeroAssetPath(TemplateOfHero(context, leader), leader.skinId);
  ToggleAttack(spellOwnerTrelk, &leader, false);
  areSpellEffectsApplied = true;
  context.actionEvents->Enqueue<simulation::VFXPlayEvent>(
      spellTemplate.spellVFX,
      caster ? std::optional<LongPosition>(PositionOf(*caster)) : std::nullopt,
      WrapMul(spellTemplate.GetDuration(&stats), trelk::spells::TickIntervalMs(ConfigOf(context))),
      leader.heroId, true, caster && caster->IsInvisible(), false);
}

void RollAndBounceSpellTO::TickRolling(BattleProcessContext& context, TrelkTO& spellOwnerTrelk,
                                       const RollAndBounceSpellTemplate& spellTemplate,
                                       const RollAndBounceSpellStats& stats) {
  if (!spellOwnerTrelk.hero) return;
  simulation::BattleRepositoryFactory& factory = *context.repositoryFactory;
  // While the wait after a bounce lasts, neither handler runs, so attack-blocking objects are not
  // hit either.
  if (simulation::BattleTrelkService::IsTrelkAlive(spellOwnerTrelk) &&
      context.GetProgress().tickNum >= nextTickToBecomeAvailable) {
    const auto* rules = dynamic_cast<simulation::BattleTrelkService*>(factory.trelkService.get());
    std::optional<BoundingBoxTO> box = rules ? rules->GetTrelkLeaderDirectionBoundingBox(
                                                   spellOwnerTrelk, spellOwnerTrelk.facing, 0)
                                             : std::nullopt;
    simulation::RollAndBounceCollisionHandler* bounce = factory.rollAndBounceCollisionHandler.get();
    simulation::RollAndBounceAttackBlockingCollisionHandler* smash =
        factory.rollAndBounceAttackBlockingCollisionHandler.get();
    if (box && bounce && smash) {
      RollingView view(*this, spellTemplate);
      // The handler belongs to the factory and outlives this block, while the view is a local. Its
      // pointers therefore have to be set right before the query and dropped right after it.
      bounce->SetStates(view, spellOwnerTrelk);
      context.heroesCollisionRepository->ProcessCollisions<BattleProcessContext*>(*box, *bounce,
                                                                                  &context, false);
      // The view lives for this query only.
      bounce->spell = nullptr;
      bounce->spellOwnerTrelk = nullptr;
      // Uses the same box as the bounce query and does not test the wait again, so a bounce
      // recorded just above does not stop this query in the same tick.
      context.attackBlockingCollisionRepository->ProcessCollisions<BattleProcessContext*>(
          *box, *smash, &context, false);
    }
  }
  // Duration minus remaining time is the time elapsed: with 60 ticks in all and
  // beginAnimationTicks 5, the swap comes when 55 remain. Equality makes it happen once. A value
  // of 0 never matches here, since UpdateSpell spends that tick in StartRolling.
  if (common::WrapSub(spellTemplate.GetDuration(&stats), remainingTicks) ==
      spellTemplate.beginAnimationTicks) {
    if (HeroTO* hero = GetSpellCasterHero(spellOwnerTrelk)) {
      context.actionEvents->Enqueue<SwapHeroViewModelEvent>(
          hero->heroId,
          std::string(kHeroesPath) + spellTemplate.heroReplaceAsset.value_or("") +
              hero->skinId.value_or(""),
          ScaleOf(TemplateOfHero(context, *hero)), mappedOwnerPlayerId, 0, nullptr, 0);
    }
  }
}

void RollAndBounceSpellTO::EndSpell(BattleProcessContext& context) {
  // Effects that were never applied must not be undone: the chain may hold attack ticks or a
  // defence value that this spell did not set.
  if (!areSpellEffectsApplied) return;
  const std::optional<Roll> roll = RollOf(context, *this);
  if (!roll) return;
  TrelkTO* trelk = context.LookupTrelkById(spellCasterTrelkId);
  if (!trelk) return;
  if (HeroTO* hero = trelk->hero.get()) {
    ToggleAttack(*trelk, hero, true);
    // The hero stays free of collisions for a while after the roll: ending at tick 1060 with
    // noCollisionTicksAfter 10 gives 1070. The swap event below gets the same span in
    // milliseconds, 500 at 50 ms a tick.
    hero->noCollisionUntilTick =
        WrapAdd(context.GetProgress().tickNum, roll->spellTemplate->noCollisionTicksAfter);
    if (hero->combinedStats) hero->combinedStats->defencePercentage = 0;
    context.actionEvents->Enqueue<SwapHeroViewModelEvent>(
        hero->heroId, rollingHeroOriginalAsset.value_or(""),
        ScaleOf(TemplateOfHero(context, *hero)), mappedOwnerPlayerId, 0,
        std::make_unique<HeroEndSpellEvent>(templateId, mappedOwnerPlayerId),
        WrapMul(roll->spellTemplate->noCollisionTicksAfter,
                trelk::spells::TickIntervalMs(ConfigOf(context))));
  }
  // Names the effect by its type and the end tick it was added with, so speedBoostEndTick must not
  // change during the roll. This stands outside the hero check, so a chain without a leader loses
  // the effect too.
  simulation::BattleTrelkService::RemoveEffect(*trelk, effects::EffectType::SpeedEffect,
                                               speedBoostEndTick);
  trelk->dynamicAutoCollision = true;
}

// UpdateSpell returns early for a dead chain, so the effects are undone here before the record is
// given up for removal.
bool RollAndBounceSpellTO::ShouldRemoveSpellOnOwnerKilled(BattleProcessContext& context) {
  EndSpell(context);
  return true;
}

}  // namespace trelk::model::spells

// These pair with the PB_EXTERN_POLY lines in the header; a new message type needs both, written
// outside the namespaces with its full name.
PB_DEFINE_POLY(trelk::gameconfig::spells::RollAndBounceSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::RollAndBounceSpellStats);
PB_DEFINE_POLY(trelk::model::spells::RollAndBounceSpellTO);
