// The spell views on heroes and their aim areas.
#include "presentation/views/hero_view.h"
#include "presentation/world/spell_events.h"
#include "presentation/world/view_event_support.h"

namespace sim = trelk::simulation;

namespace {

using Context = ViewEventContext;
using view_events::Config;

// ---------------------------------------------------------------- spells on heroes

void OnAddSpellView(const sim::AddSpellViewToHero& e, Context& c) {
  // The view needs both its name and its spell's template id. The id is also what
  // OnRemoveSpellView later uses to find it, so a view without one could not be taken away again.
  if (!e.viewName || !e.spellTemplateId) return;
  const ViewPlayerRelation relation = ViewCreatingService::GetViewPlayerRelation(
      c.battleModel->battle.progress->teams, e.mappedPlayerId, c.GetSpectatingMappedPlayerId());
  // The event's sizes are whole tiles, one world unit each.
  c.services->battleViewService->AddSpellViewToHeroView(
      *c.battleModel, *c.battleView, relation, e.heroId, *e.spellTemplateId, *e.viewName,
      static_cast<float>(e.width), static_cast<float>(e.height), e.direction, e.fadeOut);
}

// Hero and spell template id are enough to remove the view; its name plays no part.
void OnRemoveSpellView(const sim::RemoveSpellViewFromHero& e, Context& c) {
  if (!e.spellTemplateId) return;
  c.services->battleViewService->DeleteSpellViewFromHeroView(*c.battleModel, *c.battleView,
                                                             e.heroId, *e.spellTemplateId);
}

// ---------------------------------------------------------------- aim areas

void OnHideCastArea(const sim::HideSpellCastAreaEvent& e, Context& c) {
  // Aim areas belong to the local player alone. The test is against localMappedPlayerId and not
  // the spectated player, so watching someone else does not touch their areas.
  if (e.mappedPlayerId != c.battleModel->localMappedPlayerId) return;
  c.services->battleViewService->HideSpellCastAreaView(*c.battleView, e.trelkId, e.heroId,
                                                       e.isAutoAttack);
}

}  // namespace

// The counterpart of OnHideCastArea, with the same test for the local player, so that showing and
// hiding apply to the same areas.
void ShowSpellCastAreaEvent::DoView(ViewEventContext& c) {
  if (spellAreaPlayerId != c.battleModel->localMappedPlayerId) return;
  const auto* config = Config(c);
  const auto* spell = config ? config->GetSpellTemplate(spellTemplateId) : nullptr;
  // A spell without a cast radius shows no area unless it is an auto attack. Even an auto attack
  // needs its template to be found in the configuration.
  if (!spell || !(spell->DoesSpellHaveCastRadius() || isAutoAttack)) return;
  c.services->battleViewService->ShowSpellCastAreaView(*c.battleView, trelkId, heroId, spellIndex,
                                                       isAutoAttack);
}

void AddSpellViewEvents(ViewEventHandlers& h) {
  AddViewEventHandler<sim::AddSpellViewToHero, OnAddSpellView>(h);
  AddViewEventHandler<sim::RemoveSpellViewFromHero, OnRemoveSpellView>(h);
  AddViewEventHandler<sim::HideSpellCastAreaEvent, OnHideCastArea>(h);
}
