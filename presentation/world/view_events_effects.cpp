// The effects the simulation and the tutorial ask for: effects at a place
// or on a hero, its weapon or a tower, and lines between two views.
#include "foundation/common/logger.h"
#include "modes/mode_events.h"
#include "platform/world/transform.h"
#include "presentation/views/effects.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/item_views.h"
#include "presentation/views/tower_view.h"
#include "presentation/views/view_math.h"
#include "presentation/world/view_event_support.h"

namespace sim = trelk::simulation;

namespace {

using platform::engine::GameObject;
using platform::engine::WeakRef;
using platform::world::Transform;
using Context = ViewEventContext;
using view_events::HeroView;
using view_events::TowerView;

// An effect takes one of three routes: at a fixed place, on a hero's view, or on a tower's view.
// Without an effect service or an effect name nothing is drawn.
void OnPlay(const sim::VFXPlayEvent& e, Context& c) {
  VFXService* vfx = c.services->vfxService;
  const std::string name = e.effectName.value_or("");
  if (!vfx || name.empty()) return;
  const std::string path = VFXService::VFX_PATH + name;
  GameObject* parent = &c.battleView->vfxParent;
  // Ids below 1 stand for no hero. The effect then stays at the event's position, or at a default
  // LongPosition when there is none, and carries no player relation.
  if (e.followHeroId < 1) {
    vfx->CreateEffect(path, view_math::ToWorld(e.position.value_or(common::LongPosition{})), nullptr, parent,
                      e.durationMs, {}, {}, {}, {}, ViewPlayerRelation::None);
    return;
  }
  trelk::model::HeroTO* hero = BattleViewService::FindHero(*c.battleModel, e.followHeroId);
  if (!hero) return;
  // An effect on an invisible hero would show where it is, so it is dropped unless the hero's
  // player is on the spectated player's team.
  if (e.heroInvisible && !c.IsSameTeamWithSpectatingMappedPlayer(hero->mappedPlayerId)) return;
  const ViewPlayerRelation relation = ViewCreatingService::GetViewPlayerRelation(
      c.battleModel->battle.progress->teams, hero->mappedPlayerId, c.GetSpectatingMappedPlayerId());
  // Once a chain is found for the hero's trelk id, the tower branch below is not tried: a hero
  // missing from its chain gets no effect.
  if (Trelk3DView* chain = c.services->battleViewService->GetTrelk3DView(*c.battleView, hero->belongsTOTrelkId)) {
    Hero3DView* view = chain->Find(hero->heroId);
    if (!view) return;
    Transform* target = e.playOnWeapon ? view->GetWeapon() : nullptr;
    // A view without a weapon falls back to its own transform, so playOnWeapon still draws
    // something.
    if (!target) target = &Transform::Of(view->Object());
    VFXService::ObjectCallback turn;
    if (e.rotateWithTarget) {
      WeakRef<Hero3DView> facing = view;
      // The callback holds a weak reference and asks for the view each time it runs. When the view
      // is gone the effect keeps its last angle.
      turn = [facing](GameObject& effect) {
        if (Hero3DView* v = facing.Get()) {
          Transform::Of(effect).SetLocalEulerAngles({0, 0, view_math::CounterClockwiseAngle(v->currentDirection)});
        }
      };
    }
    vfx->CreateEffect(path, target->Position(), target, parent, e.durationMs, {}, {}, {}, std::move(turn), relation);
    return;
  }
  // The same id is tried as a tower. playOnWeapon and rotateWithTarget have no influence here.
  if (Tower3DView* tower = TowerView(c, hero->heroId)) {
    Transform& target = Transform::Of(tower->Object());
    vfx->CreateEffect(path, target.Position(), &target, parent, e.durationMs, {}, {}, {}, {}, relation);
  }
}

// A hero's view, else a tower's, as the end of a line.
Transform* HeroOrTower(Context& c, int32_t id) {
  if (Hero3DView* v = HeroView(c, id)) return &Transform::Of(v->Object());
  if (Tower3DView* t = TowerView(c, id)) return &Transform::Of(t->Object());
  return nullptr;
}

// The effect is spawned at the origin. Its real ends are set in the callback, which passes both
// transforms to the LineFromToEffect of the spawned object.
void Line(Context& c, const std::string& name, Transform& from, Transform& to, int32_t durationMs) {
  VFXService* vfx = c.services->vfxService;
  if (!vfx) return;
  // Weak references, so that the callback does not depend on both views still being there when it
  // runs.
  WeakRef<Transform> a = &from;
  WeakRef<Transform> b = &to;
  vfx->SpawnBattleParticleEffect(
      name, {0, 0, 0}, *c.battleView,
      [a, b, name](GameObject& effect) {
        auto* line = effect.GetComponent<LineFromToEffect>();
        if (!line) {
          common::MWLogger::Warn(name, " is a template without a LineFromToEffect");
          return;
        }
        line->Init(a.Get(), b.Get());
      },
      durationMs);
}

void OnLightning(const sim::PlayLightningEvent& e, Context& c) {
  Hero3DView* from = HeroView(c, e.fromHeroId);
  if (!from) return;
  // The far end may be a hero or a tower, but the near end must be a hero. If either is missing no
  // line is drawn.
  Transform* to = HeroOrTower(c, e.toHeroId);
  if (!to) return;
  Line(c, e.effectName.value_or(""), Transform::Of(from->Object()), *to, e.durationMs);
}

void OnLineConnect(const trelk::modes::PlayLineConnectEffectEvent& e, Context& c) {
  Hero3DView* from = HeroView(c, e.fromHeroId);
  if (!from) return;
  Transform* to = nullptr;
  // isHero decides what toViewId means: a hero or tower id when set, an item id otherwise.
  if (e.isHero) {
    to = HeroOrTower(c, e.toViewId);
  } else if (ItemView* item = c.services->battleViewService->GetItemView(e.toViewId, *c.battleView)) {
    to = &Transform::Of(item->Object());
  }
  if (!to) return;
  Line(c, e.effectName, Transform::Of(from->Object()), *to, e.durationMs);
}

}  // namespace

void AddEffectViewEvents(ViewEventHandlers& h) {
  AddViewEventHandler<sim::VFXPlayEvent, OnPlay>(h);
  AddViewEventHandler<sim::PlayLightningEvent, OnLightning>(h);
  AddViewEventHandler<trelk::modes::PlayLineConnectEffectEvent, OnLineConnect>(h);
}
