/*
 * Finds a hero's model template by hero and skin, makes the model under a stage object, hands its
 * skinned renderer to a UI mesh, and moves the model's bones by the state of its animator.
 * InitDependencies has to run before ShowHero, which does nothing without a configuration.
 * ShowHero replaces the model, while HideHero just switches off what is seen. The pose component
 * works apart from the controller and reads the animator anew in each Update.
 */
#include "ui/widgets/heroes/hero_display.h"

#include <cmath>
#include <exception>
#include <numbers>

#include "gameconfig/loading/config_handler.h"
#include "platform/world/skinned_renderer.h"
#include "shell/global_context.h"

namespace world = platform::world;
using platform::engine::GameObject;

std::string PlayerHeroViewService::HeroModelPath(const trelk::gameconfig::HeroTemplate& hero,
                                                 const std::string& skinId) {
  // The default look goes by the model name, other skins by the hero's id. A missing name or id
  // becomes empty text here, and it is left to the load to find nothing.
  if (skinId.empty() || skinId == "DefaultSkin") return "World/Heroes/" + hero.model.value_or("");
  return "World/Heroes/" + hero.id.value_or("") + "_Skins/" + skinId;
}

TemplateRef PlayerHeroViewService::LoadHeroModel(const trelk::gameconfig::HeroTemplate& hero,
                                                 const std::string& skinId) {
  if (pool_ == nullptr) return nullptr;
  try {
    return pool_->LoadTemplate(HeroModelPath(hero, skinId));
  } catch (const std::exception&) {
    // Ids come from the configuration and the player's data: a bad one is
    // a missing model.
    return nullptr;
  }
}

void UIHeroController::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  gameConfigHandler = context.gameConfigHandler.get();
  HideHero();
}

void UIHeroController::HideHero() {
  if (UIMeshAnimated* model = uiHeroModel.Get()) model->Object().SetActive(false);
  for (const auto& g : hideWhenEmpty) {
    if (platform::ui::Graphic* graphic = g.Get()) graphic->SetEnabled(false);
  }
}

void UIHeroController::ShowHero(const trelk::game::model::PlayerHeroTO& hero) {
  ShowHero(hero.heroTemplateId.value_or(""), hero.currentSkinId.value_or(""));
}

void UIHeroController::ShowHero(const std::string& heroTemplateId, const std::string& skinId) {
  // The checks come before any change, so an unknown hero leaves the stage as it was, with the
  // previous hero if there was one.
  if (gameConfigHandler == nullptr || gameConfigHandler->config == nullptr) return;
  const trelk::gameconfig::HeroTemplate* hero = gameConfigHandler->config->heroes.Find(heroTemplateId);
  if (hero == nullptr) return;
  UIMeshAnimated* model = uiHeroModel.Get();
  if (model != nullptr) model->Object().SetActive(true);
  TemplateRef source;
  if (globalContext != nullptr && globalContext->playerViewService != nullptr) {
    source = globalContext->playerViewService->LoadHeroModel(*hero, skinId);
  }
  // The previous hero goes in any case: a hero without a model shows an
  // empty stage, not the last hero under its name.
  if (GameObject* previous = heroObject3D.Get()) previous->Destroy();
  // Cleared here because the code below sets these again just when there is a template; otherwise
  // hero3DAnimator() must give null.
  heroObject3D = nullptr;
  _hero3DAnimator = nullptr;
  if (model != nullptr) model->SetSkinnedMeshRenderer(nullptr);
  if (source != nullptr) {
    GameObject* parent = hero3DParent.Get();
    GameObject& object = source->Instantiate(parent);
    heroObject3D = &object;
    // The animator is looked for on the model's top object, the renderer also below it.
    _hero3DAnimator = object.GetComponent<platform::animation::Animator>();
    if (auto* renderer = object.GetComponentInChildren<world::SkinnedMeshRenderer>()) {
      // The animator has no culling to switch off: it plays unseen.
      if (model != nullptr) {
        model->SetSkinnedMeshRenderer(renderer);
        model->UseTargetRendererTexture();
      }
      if (parent != nullptr) world::Transform::Of(*parent).SetRotation({});
    }
  }
  // Reached without a model too, so the name of such a hero still shows.
  for (const auto& g : hideWhenEmpty) {
    if (platform::ui::Graphic* graphic = g.Get()) graphic->SetEnabled(true);
  }
}

void HeroPoseAnimation::Update() {
  const platform::animation::Animator* a = animator.Get();
  world::Transform* c = chest.Get();
  world::Transform* h = hips.Get();
  if (a == nullptr || c == nullptr || h == nullptr || !a->HasState()) return;
  if (!restKnown_) {
    // Where the template left the bones, whatever order it set them in.
    chestRest_ = c->LocalPosition();
    hipsRest_ = h->LocalPosition();
    restKnown_ = true;
  }
  const double t = a->NormalizedTime();
  // The fraction of the current loop as an angle: a time of 2.25 gives a quarter turn, pi / 2.
  const double phase = 2 * std::numbers::pi * (t - std::floor(t));
  float tilt = 0, stretch = 1, lift = 0;
  if (a->IsInState("attack")) {
    // Wind up, strike forward, come back.
    const double p = std::min(1.0, t);
    // Time is held at 1 instead of looping. The tilt is about -6.7 degrees at p = 0.25, -18 at 0.5
    // and -18.7 at 0.75, and returns to 0 at the end, where the stretch is 1 again.
    tilt = static_cast<float>(-18 * std::sin(std::numbers::pi * p) + 6 * std::sin(2 * std::numbers::pi * p));
    stretch = 1 + static_cast<float>(0.05 * std::sin(std::numbers::pi * p));
  } else if (a->IsInState("victory") || a->IsInState("level-up")) {
    // The absolute value turns both halves of the sine into hops: two in a loop for "victory",
    // four for "level-up", at most 0.12 high.
    lift = static_cast<float>(0.12 * std::abs(std::sin(a->IsInState("level-up") ? 2 * phase : phase)));
    tilt = static_cast<float>(5 * std::sin(phase));
  } else {
    tilt = static_cast<float>(3 * std::sin(phase));
    stretch = 1 + static_cast<float>(0.025 * std::sin(2 * phase));
  }
  // The pose is built from the rest positions and not added to the last frame's, so nothing drifts
  // and a change of state leaves no remainder. The chest's own turn and scale are overwritten.
  c->SetLocalPosition(chestRest_);
  c->SetLocalEulerAngles({0, 0, tilt});
  c->SetLocalScale({1, stretch, 1});
  h->SetLocalPosition({hipsRest_.x, hipsRest_.y + lift, hipsRest_.z});
}
