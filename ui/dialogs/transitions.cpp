/*
 * Runs a fade as one tween over a single alpha value, written to the canvas group and to the
 * material of each mesh collected beneath it. Both public calls lead to Play, which kills the
 * tween holding the shared id, collects meshes while the list is empty, sets the starting alpha
 * and starts a new tween whose steps go through Apply.
 */
#include "ui/dialogs/transitions.h"

#include "platform/render/material.h"
#include "platform/tween/tween.h"

namespace ui = platform::ui;

void TransitionUI::PlayOpenAnimation(std::function<void()> callback) { Play(1, std::move(callback)); }

void TransitionUI::PlayCloseAnimation(std::function<void()> callback) { Play(0, std::move(callback)); }

void TransitionUI::Play(float target, std::function<void()> callback) {
  platform::tween::TweenManager& tweens = tweens_.For(GetEngine());
  if (tweens.IsTweening(kTweenId)) tweens.Kill(kTweenId, false);

  ui::CanvasGroup* group = canvasGroup.Get();
  if (listMeshes.empty() && group != nullptr) {
    for (IFadableUIMesh* mesh : group->Object().GetComponentsInChildren<IFadableUIMesh>()) {
      // The stored mesh pointer is raw; the token taken from its component lets Apply skip a mesh
      // that has since been destroyed.
      auto* component = dynamic_cast<platform::engine::Component*>(mesh);
      if (component == nullptr || !component->IsActiveAndEnabled()) continue;
      listMeshes.push_back({component->LifeToken(), mesh});
    }
  }

  // The meshes keep their alpha until the tween's first step.
  alpha_ = 1 - target;
  // Opening has target 1, so it starts at 1 - 1 = 0; closing starts at 1, even when it interrupts
  // a half-finished fade.
  if (group != nullptr) group->SetAlpha(alpha_);
  // Linked to this component: the lambdas never outlive it.
  tweens
      .To(
          [this] {
            ui::CanvasGroup* g = canvasGroup.Get();
            return g == nullptr ? alpha_ : g->Alpha();
          },
          [this](float a) { Apply(a); }, target, durationMS / 1000.0)
      .SetEase(platform::tween::Ease::OutCubic)
      .SetId(kTweenId)
      .SetLink(LifeToken())
      .OnComplete([callback = std::move(callback)] {
        if (callback) callback();
      });
}

void TransitionUI::Apply(float alpha) {
  alpha_ = alpha;
  for (const Mesh& m : listMeshes) {
    if (m.life.expired()) continue;
    if (platform::render::Material* material = m.mesh->FadeMaterial()) {
      material->SetFloat(IFadableUIMesh::kAlphaProperty, alpha);
    }
  }
  if (ui::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(alpha);
}
