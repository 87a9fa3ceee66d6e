// The spell views on heroes and their aim areas.
#include "platform/world/renderers.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/view_math.h"
#include "platform/world/transform.h"
#include "presentation/world/view_event_support.h"

namespace sim = trelk::simulation;

namespace {

using platform::engine::GameObject;
using platform::world::Transform;
using Context = ViewEventContext;
using view_events::HeroView;

// ---------------------------------------------------------------- spells on heroes

void OnAddSpellView(const sim::AddSpellViewToHero& e, Context& c) {
  if (!e.viewName || !e.spellTemplateId) return;
  Hero3DView* view = HeroView(c, e.heroId);
  if (!view || view->HasSpellView(*e.spellTemplateId) || !c.services->viewCreatingService) return;
  TemplateRef t = c.services->viewCreatingService->templatePool.LoadTemplate("Particles/" + *e.viewName);
  if (!t) return;
  GameObject& effect = t->Instantiate(nullptr);
  Transform::Of(effect).SetLocalEulerAngles({0, 0, view_math::CounterClockwiseAngle(e.direction)});
  const ViewPlayerRelation relation = ViewCreatingService::GetViewPlayerRelation(
      c.battleModel->battle.progress->teams, e.mappedPlayerId, c.GetSpectatingMappedPlayerId());
  if (relation != ViewPlayerRelation::None) {
    const auto colour = ViewCreatingHelper::GetPlayerColorWithoutSelf(relation);
    for (auto* r : effect.GetComponentsInChildren<platform::world::MeshRenderer>(true)) {
      if (!r->GetMaterial()) r->SetMaterial(std::make_shared<platform::render::Material>());
      r->GetMaterial()->SetColor("_Color", ToRenderColor(colour));
    }
  }
  view->AddSpellView(effect, *e.spellTemplateId, e.width / 1000.0f, e.height / 1000.0f, e.fadeOut);
}

void OnRemoveSpellView(const sim::RemoveSpellViewFromHero& e, Context& c) {
  if (!e.spellTemplateId) return;
  c.services->battleViewService->DeleteSpellViewFromHeroView(*c.battleModel, *c.battleView, e.heroId,
                                                             *e.spellTemplateId);
}

void OnHideCastArea(const sim::HideSpellCastAreaEvent& e, Context& c) {
  c.services->battleViewService->HideSpellCastAreaView(*c.battleView, e.trelkId, e.heroId, e.isAutoAttack);
}

}  // namespace

void AddSpellViewEvents(ViewEventHandlers& h) {
  AddViewEventHandler<sim::AddSpellViewToHero, OnAddSpellView>(h);
  AddViewEventHandler<sim::RemoveSpellViewFromHero, OnRemoveSpellView>(h);
  AddViewEventHandler<sim::HideSpellCastAreaEvent, OnHideCastArea>(h);
}
