/*
 * Carries out two spells that work on the caster's whole chain. The mirror adds a
 * computer-controlled copy to the battle on the cast tick, remembers its id, and in EndSpell kills
 * and removes it from the list, the lookups and the collision index. The dash reveals the hero and
 * adds a speed boost on the cast tick, then watches for the chain to stop, in which case it
 * cancels the boost and ends itself early. Both find the cast tick by comparing remainingTicks
 * with the full duration.
 */
#include "spells/mirror_and_dash_spells.h"

#include <algorithm>
#include <string>
#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "foundation/protobuf/operations.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/collision_world.h"
#include "simulation/hero_service.h"
#include "simulation/npc_service.h"
#include "simulation/repository_factory.h"
#include "simulation/trelk_service.h"
#include "simulation/view_events.h"
#include "spells/shield_and_rate_spells.h"

namespace trelk::gameconfig::spells {

using model::spells::DashSpellTO;
using model::spells::MirrorSpellTO;
using trelk::spells::ResetAsNew;

// ---------------------------------------------------------------- mirror
std::unique_ptr<protobuf::IPolyMessage> MirrorSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition*) const {
  // A fresh record has mirrorTrelkId 0, which EndSpell reads as no copy made yet.
  return std::make_unique<MirrorSpellTO>();
}

void MirrorSpellTemplate::ResetSpellTO(model::BattleProcessContext&, const model::HeroTO&,
                                       protobuf::IPolyMessage& record,
                                       const common::LongPosition*) const {
  // Clearing the old mirrorTrelkId matters: left in place, the end of the new cast could look for
  // the previous cast's copy.
  ResetAsNew(record, MirrorSpellTO());
}

std::string MirrorSpellTemplate::GetDescription(const GameConfig&,
                                                LocalisationRepository& localisation,
                                                int32_t) const {
  return trelk::spells::GetSpellDescription(localisation, id);
}

std::vector<SpellViewStat> MirrorSpellTemplate::GetStats(const GameConfig& config,
                                                         LocalisationRepository& localisation,
                                                         int32_t level) const {
  std::vector<SpellViewStat> lines{
      trelk::spells::GetCooldownStat(*this, config, localisation),
      trelk::spells::GetDurationStat(*this, config, localisation, level)};
  const auto* stats = trelk::spells::StatsAt<MirrorSpellStats>(config, id, level);
  // Cooldown and duration are shown for any level, but the copy's hero level needs the level's
  // stats.
  if (!stats) return lines;
  const auto* next = trelk::spells::StatsAt<MirrorSpellStats>(config, id, level + 1);
  lines.push_back(
      trelk::spells::LevelIntStat(localisation.GetTranslation("MirrorHeroLevel_SpellStat"), *stats,
                                  next, &MirrorSpellStats::heroLevel));
  return lines;
}

// ---------------------------------------------------------------- dash
std::unique_ptr<protobuf::IPolyMessage> DashSpellTemplate::CreateSpellTO(
    model::BattleProcessContext& context, const model::HeroTO& caster,
    const common::LongPosition*) const {
  // A record already listed for this spell and caster is preferred. Only when there is none does
  // the cast get a new one.
  if (auto listed = trelk::spells::RefilledListedRecord<DashSpellTO>(context, *this, caster)) {
    return listed;
  }
  return std::make_unique<DashSpellTO>();
}

void DashSpellTemplate::ResetSpellTO(model::BattleProcessContext& context,
                                     const model::HeroTO& caster, protobuf::IPolyMessage& record,
                                     const common::LongPosition* aim) const {
  // Exactly what a new cast makes: a pooled record never lists a second one.
  std::unique_ptr<protobuf::IPolyMessage> made = CreateSpellTO(context, caster, aim);
  // The downcast holds because both branches of CreateSpellTO produce a DashSpellTO. The made
  // record is a temporary, so its contents can be moved out.
  ResetAsNew(record, std::move(static_cast<DashSpellTO&>(*made)));
}

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

using common::WrapAdd;
using gameconfig::spells::DashSpellTemplate;
using gameconfig::spells::MirrorSpellStats;
using gameconfig::spells::MirrorSpellTemplate;
using trelk::spells::TemplateOf;

namespace {

constexpr int32_t kMirrorStatsMissing = 10016;

}  // namespace

// ---------------------------------------------------------------- mirror
void MirrorSpellTO::UpdateSpell(BattleProcessContext& context) {
  const auto* spellTemplate = TemplateOf<MirrorSpellTemplate>(context, *this);
  if (!spellTemplate) return;
  const auto* stats = trelk::spells::StatsOf<MirrorSpellStats>(context, *this);
  if (!stats) {
    // templateId is optional, so an unset one is logged as empty text rather than read directly.
    common::MWLogger::Error(kMirrorStatsMissing,
                            "MirrorSpellStats template is missing. id: " + templateId.value_or("") +
                                ", spellLevel:" + std::to_string(spellLevel));
    return;
  }
  // The copy is made on the cast tick only. Without this test each update would add another chain.
  if (remainingTicks != spellTemplate->GetDuration(stats)) return;
  TrelkTO* chain = context.LookupTrelkById(spellCasterTrelkId);
  // Both the chain and its hero are needed, since the copy is built from them. If either is
  // missing, mirrorTrelkId stays 0 and EndSpell has nothing to remove.
  if (!chain || !chain->hero) return;
  HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
  if (!caster) return;
  context.actionEvents->Enqueue<simulation::VFXPlayEvent>(
      spellTemplate->spellVFX, trelk::spells::PositionOf(*caster),
      spellTemplate->spellVFXDurationMS, spellCasterHeroId, false, false, false);
  CreateMirrorTrelk(context, *chain, *stats, *spellTemplate);
}

void MirrorSpellTO::CreateMirrorTrelk(BattleProcessContext& context, const TrelkTO& targetTrelk,
                                      const MirrorSpellStats& stats,
                                      const MirrorSpellTemplate& spellTemplate) {
  // The service builds the copy from the caster's chain, with the behaviour named by the template
  // and the hero level from the spell's stats instead of the caster's own.
  TrelkTO copy = context.repositoryFactory->npcService->CreateMirrorSpellTrelk(
      context, targetTrelk, spellTemplate.npcBehaviourTemplateId, stats.heroLevel,
      *context.actionEvents);
  // The id has to be read before the move in the next line. It is the only link EndSpell has to
  // the copy.
  mirrorTrelkId = copy.trelkId;
  // targetTrelk may refer into this same list, and appending can move its elements, so it must not
  // be read after this point.
  context.GetProgress().trelks.push_back(std::move(copy));
}

void MirrorSpellTO::EndSpell(BattleProcessContext& context) {
  // Before the cast tick there is no copy; no chain of id 0 is ever its.
  if (mirrorTrelkId == 0) return;
  model::TrelkList& chains = context.GetProgress().trelks;
  // Searches the battle's list itself, because the iterator is needed for the erase below. A copy
  // that has already left the battle is simply not found, and nothing more is done.
  auto copy = std::find_if(chains.begin(), chains.end(),
                           [this](const TrelkTO& t) { return t.trelkId == mirrorTrelkId; });
  if (copy == chains.end()) return;
  // A chain without a hero skips the death handling but is still removed below.
  if (HeroTO* hero = copy->hero.get()) {
    // The hero dies with the no-attacker marker both in its own record and in the event, so no
    // player is named as the killer.
    hero->hp = 0;
    hero->lastAttackedFromMappedPlayerId = kNoAttackerMappedPlayerId;
    context.actionEvents->Enqueue<simulation::HeroDeathEvent>(hero->heroId, hero->belongsTOTrelkId,
                                                              hero->mappedPlayerId,
                                                              kNoAttackerMappedPlayerId, true);
    // Nothing of the tick may reach the hero once it is gone.
    context.heroLookup->erase(hero->heroId);
    // The collision index is keyed by kind and id, so the entry can be removed without the item
    // itself.
    context.heroesCollisionRepository->DestroyItem(
        simulation::NGItemKey{simulation::NGKind::Hero, hero->heroId});
  }
  // Comes after the hero's last use: the hero belongs to the copy, and erasing the chain ends its
  // life. The lookup entry goes too, so that no later search by id leads to the erased chain.
  chains.erase(copy);
  context.trelkLookup->erase(mirrorTrelkId);
}

// ---------------------------------------------------------------- dash
void DashSpellTO::UpdateSpell(BattleProcessContext& context) {
  const auto* spellTemplate = TemplateOf<DashSpellTemplate>(context, *this);
  if (!spellTemplate) return;
  TrelkTO* chain = context.LookupTrelkById(spellCasterTrelkId);
  if (!chain || !chain->hero) return;
  // The dash reads no stats, so its duration comes from the template alone.
  if (remainingTicks == spellTemplate->GetDuration(nullptr)) {
    dashStartFacing = chain->facing;
    // Reveals the hero before boosting. The state change and the event go together, as the view
    // learns of it only through the event.
    simulation::BattleHeroService::SetInvisible(chain->hero.get(), false);
    context.actionEvents->Enqueue<simulation::HeroInvisibilityEvent>(spellCasterHeroId, false);
    BoostTrelk(context, *chain, *spellTemplate);
    // The stop test is left for later updates, so a chain standing still at the cast is not
    // cancelled on the same tick.
    return;
  }
  if (chain->isStopped) CancelBoost(context, *chain, *spellTemplate);
}

void DashSpellTO::BoostTrelk(BattleProcessContext& context, TrelkTO& spellCasterTrelk,
                             const DashSpellTemplate& spellTemplate) {
  // The boost ends at an absolute tick, the current one plus the ticks remaining. Cast at tick 200
  // with 30 remaining, it ends at 230.
  simulation::BattleTrelkService::AddSpeedBoostEffect(
      spellCasterTrelk, spellTemplate.boostedSpeed,
      WrapAdd(context.GetProgress().tickNum, remainingTicks), std::nullopt);
  context.actionEvents->Enqueue<simulation::ShowOrHideDashEffect>(spellCasterHeroId, true);
}

void DashSpellTO::CancelBoost(BattleProcessContext& context, TrelkTO& spellCasterTrelk,
                              const DashSpellTemplate& spellTemplate) {
  // Cancels by adding an opposite boost that ends on the same tick as the first. Stopped at tick
  // 210 with 20 remaining, the end is again 230: a boost of 500 and one of -500 add up to nothing
  // until both expire together.
  simulation::BattleTrelkService::AddSpeedBoostEffect(
      spellCasterTrelk, common::WrapSub(0, spellTemplate.boostedSpeed),
      WrapAdd(context.GetProgress().tickNum, remainingTicks), std::nullopt);
  // Must follow the call above, which still needs the remaining ticks to work out the end. Zero
  // leaves the spell no time to run.
  remainingTicks = 0;
}

void DashSpellTO::EndSpell(BattleProcessContext& context) {
  // Counterpart of the event in BoostTrelk. It needs only the caster's id, so it works even if the
  // chain is gone.
  context.actionEvents->Enqueue<simulation::ShowOrHideDashEffect>(spellCasterHeroId, false);
}

}  // namespace trelk::model::spells

// One line for each type the header declares with PB_EXTERN_POLY.
PB_DEFINE_POLY(trelk::gameconfig::spells::MirrorSpellTemplate);
PB_DEFINE_POLY(trelk::gameconfig::spells::MirrorSpellStats);
PB_DEFINE_POLY(trelk::gameconfig::spells::DashSpellTemplate);
PB_DEFINE_POLY(trelk::model::spells::MirrorSpellTO);
PB_DEFINE_POLY(trelk::model::spells::DashSpellTO);
