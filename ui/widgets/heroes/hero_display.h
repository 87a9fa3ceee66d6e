#pragma once

// Heroes in the screens: the hero model templates by hero and skin, the
// component that shows one in a live UI mesh, and the motion of a model's
// bones by its animator's state.

#include <memory>
#include <string>
#include <vector>

#include "gameconfig/hero_templates.h"
#include "platform/animation/animator.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/world/transform.h"
#include "player/records/player_records.h"
#include "ui/dialogs/template_pool.h"
#include "ui/widgets/ui_mesh.h"

class GlobalContext;
namespace trelk::gameconfig {
class GameConfigHandler;
}

// The app-wide loader of hero models.
class PlayerHeroViewService {
 public:
  // The pool must outlive the service.
  explicit PlayerHeroViewService(std::shared_ptr<TemplatePool> heroTemplatePool)
      : pool_(std::move(heroTemplatePool)) {}

  // "World/Heroes/" and the model name for the default look (an empty skin
  // or "DefaultSkin"), else "World/Heroes/", the template id, "_Skins/" and
  // the skin id.
  static std::string HeroModelPath(const trelk::gameconfig::HeroTemplate& hero, const std::string& skinId);
  // The model template, or null when the pool has none there (a path that
  // is no plain name, from bad data, included).
  TemplateRef LoadHeroModel(const trelk::gameconfig::HeroTemplate& hero, const std::string& skinId);

 private:
  std::shared_ptr<TemplatePool> pool_;
};

// Shows a hero's model with a skin in a UI mesh and lends out its animator.
class UIHeroController : public platform::engine::Component {
 public:
  static constexpr std::string_view kTypeName = "UIHeroController";

  GlobalContext* globalContext = nullptr;
  trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;
  // Where the model is made.
  platform::engine::WeakRef<platform::engine::GameObject> hero3DParent;
  platform::engine::WeakRef<platform::engine::GameObject> heroObject3D;
  platform::engine::WeakRef<platform::animation::Animator> _hero3DAnimator;
  platform::engine::WeakRef<UIMeshAnimated> uiHeroModel;
  // Shown only while a hero is.
  std::vector<platform::engine::WeakRef<platform::ui::Graphic>> hideWhenEmpty;

  void InitDependencies(GlobalContext& context);
  void ShowHero(const trelk::game::model::PlayerHeroTO& hero);
  void ShowHero(const std::string& heroTemplateId, const std::string& skinId);
  // The model object stays.
  void HideHero();
  platform::animation::Animator* hero3DAnimator() const { return _hero3DAnimator.Get(); }
};

// Moves the bones of a hero model by what its animator plays: a slow
// breathing sway while idle, a lunge while attacking, a hop while
// celebrating.
class HeroPoseAnimation : public platform::engine::Component {
 public:
  platform::engine::WeakRef<platform::animation::Animator> animator;
  // The upper body, turned and stretched about its base.
  platform::engine::WeakRef<platform::world::Transform> chest;
  // The whole figure, lifted.
  platform::engine::WeakRef<platform::world::Transform> hips;

 protected:
  void Update() override;

 private:
  bool restKnown_ = false;
  platform::world::Vec3 chestRest_;
  platform::world::Vec3 hipsRest_;
};
