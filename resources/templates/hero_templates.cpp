// The hero models of the built-in art, and a tour screen that shows them.
//
// A model stands on its origin, one unit high: a skinned quad that samples
// the hero's first idle frame, bent by two bones (the hips carry the legs,
// the chest the upper body) that its pose motion moves by the animator's
// state ("idle", "attack" on the trigger "attack", "victory" while the bool
// "victory" holds, "level-up" once on its trigger). A skin's model is the
// hero's model carrying the skin's own figure, which it swaps onto its rig
// as it is made.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/safe_path.h"
#include "platform/render/mesh.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/skinned_renderer.h"
#include "platform/world/transform.h"
#include "presentation/views/hero_view.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"
#include "resources/templates/world_parts.h"
#include "ui/widgets/heroes/hero_display.h"
#include "ui/widgets/ui_mesh.h"
#include "ui/widgets/world_meshes.h"

namespace trelk::templates {

namespace {

using parts::kWhite;

namespace ui = platform::ui;
namespace world = platform::world;
namespace render = platform::render;
namespace anim = platform::animation;
using platform::engine::Engine;
using platform::engine::GameObject;

constexpr int kColumns = 2;
constexpr int kRows = 6;
// Where the upper body begins to follow the chest, and where it follows it
// wholly, in model heights.
constexpr float kWaist = 0.32f;
constexpr float kChest = 0.58f;

std::shared_ptr<const anim::Controller> HeroController() {
  static const std::shared_ptr<const anim::Controller> controller = [] {
    anim::ControllerDescription d;
    d.parameters = {{.name = "attack", .type = anim::ParameterType::Trigger},
                    {.name = "victory", .type = anim::ParameterType::Bool},
                    {.name = "moving", .type = anim::ParameterType::Bool},
                    {.name = "spell-in-progress", .type = anim::ParameterType::Bool},
                    {.name = "spell", .type = anim::ParameterType::Trigger},
                    {.name = "end-spell", .type = anim::ParameterType::Trigger},
                    {.name = "dizzy", .type = anim::ParameterType::Trigger},
                    {.name = "undizzy", .type = anim::ParameterType::Trigger},
                    {.name = "level-up", .type = anim::ParameterType::Trigger},
                    {.name = "speed", .type = anim::ParameterType::Float, .defaultFloat = 1}};
    d.states = {{.name = "idle", .length = 2.0, .loop = true},
                {.name = "attack", .length = 0.6},
                {.name = "victory", .length = 0.8, .loop = true},
                // A won battle's cheer on the result screen: two hops.
                {.name = "level-up", .length = 1.6},
                {.name = "walk", .length = 0.8, .speedParameter = "speed", .loop = true}};
    d.transitions = {
        {.from = "", .to = "attack", .conditions = {{"attack", anim::ConditionMode::If}}},
        {.from = "", .to = "attack", .conditions = {{"spell", anim::ConditionMode::If}}},
        {.from = "attack", .to = "walk", .conditions = {{"moving", anim::ConditionMode::If}}, .hasExitTime = true,
         .exitTime = 1},
        {.from = "attack", .to = "idle", .hasExitTime = true, .exitTime = 1},
        {.from = "",
         .to = "victory",
         .conditions = {{"victory", anim::ConditionMode::If}},
         .canTransitionToSelf = false},
        {.from = "victory", .to = "idle", .conditions = {{"victory", anim::ConditionMode::IfNot}}},
        {.from = "", .to = "level-up", .conditions = {{"level-up", anim::ConditionMode::If}}},
        {.from = "level-up", .to = "idle", .hasExitTime = true, .exitTime = 1},
        {.from = "idle", .to = "walk", .conditions = {{"moving", anim::ConditionMode::If}}},
        {.from = "walk", .to = "idle", .conditions = {{"moving", anim::ConditionMode::IfNot}}},
    };
    return anim::Controller::Make(std::move(d));
  }();
  return controller;
}

// A unit-high quad over (-0.5, 0) .. (0.5, 1), weighted from the hips to the
// chest across the waist.
std::shared_ptr<const render::SkinnedMesh> FigureMesh() {
  static const std::shared_ptr<const render::SkinnedMesh> mesh = [] {
    auto m = std::make_shared<render::SkinnedMesh>();
    m->boneCount = 2;
    for (int row = 0; row <= kRows; ++row) {
      const float y = static_cast<float>(row) / kRows;
      const float chest = std::clamp((y - kWaist) / (kChest - kWaist), 0.0f, 1.0f);
      for (int col = 0; col <= kColumns; ++col) {
        const float u = static_cast<float>(col) / kColumns;
        m->bind.positions.push_back({u - 0.5f, y});
        m->bind.uvs.push_back({u, y});
        m->influences.push_back({{{0, 1 - chest}, {1, chest}, {}, {}}});
      }
    }
    for (uint32_t row = 0; row < kRows; ++row) {
      for (uint32_t col = 0; col < kColumns; ++col) {
        const uint32_t v = row * (kColumns + 1) + col;
        m->bind.indices.insert(m->bind.indices.end(),
                               {v, v + kColumns + 1, v + 1, v + 1, v + kColumns + 1, v + kColumns + 2});
      }
    }
    return m;
  }();
  return mesh;
}

// A skin's figure: the same quad rigged on a skeleton of its own whose bones
// come in the other order, chest first.
std::shared_ptr<const render::SkinnedMesh> SkinFigureMesh() {
  static const std::shared_ptr<const render::SkinnedMesh> mesh = [] {
    auto m = std::make_shared<render::SkinnedMesh>(*FigureMesh());
    for (auto& influence : m->influences) {
      for (auto& weight : influence) {
        if (weight.weight > 0) weight.bone = 1 - weight.bone;
      }
    }
    return m;
  }();
  return mesh;
}

GameObject& HeroModel(Engine& engine, GameObject* parent, const std::string& name, const std::string& frames) {
  GameObject& root = engine.CreateObject(name, parent);
  root.AddComponent<world::Transform>();
  auto& animator = root.AddComponent<anim::Animator>();
  animator.SetController(HeroController());

  GameObject& armature = engine.CreateObject("Armature", &root);
  armature.AddComponent<world::Transform>();
  GameObject& hips = engine.CreateObject("Hips", &armature);
  auto& hipsBone = hips.AddComponent<world::Transform>();
  GameObject& chest = engine.CreateObject("Chest", &hips);
  auto& chestBone = chest.AddComponent<world::Transform>(world::Vec3{0, kWaist, 0});

  GameObject& body = engine.CreateObject("Body", &root);
  body.AddComponent<world::Transform>();
  auto& skin = body.AddComponent<world::SkinnedMeshRenderer>();
  skin.SetSharedMesh(FigureMesh());
  skin.SetBones({&hipsBone, &chestBone});
  skin.BindToCurrentPose();
  skin.SetTexture("Heroes/" + frames, frames + "_idle_00");
  skin.SetFacing(world::Facing::Billboard);
  // Over the marks on the ground under it (its shadow, ring and arrow).
  skin.SetSortingLayer(1);
  skin.SetSortingOrder(world_parts::kFigures);

  // Where shots and attack effects start: the figure's hand.
  GameObject& weapon = engine.CreateObject("Weapon", &root);
  weapon.AddComponent<world::Transform>(world::Vec3{0.28f, 0.5f, 0});
  auto& rig = root.AddComponent<HeroRig>();
  rig.weapon = &weapon;

  auto& pose = root.AddComponent<HeroPoseAnimation>();
  pose.animator = &animator;
  pose.hips = &hipsBone;
  pose.chest = &chestBone;
  return root;
}

// The hero's model with the skin's figure beside its own: the skin's mesh on
// a skeleton of its own, never drawn, which the model's swapper puts on the
// hero's body and rig (so the pose motion bends it) with the skin's frames.
GameObject& SkinModel(Engine& engine, GameObject* parent, const std::string& name, const std::string& heroFrames,
                      const std::string& skinFrames) {
  GameObject& root = HeroModel(engine, parent, name, heroFrames);
  GameObject& skin = engine.CreateObject("Skin", &root);
  skin.AddComponent<world::Transform>();
  skin.SetActive(false);
  GameObject& armature = engine.CreateObject("Armature", &skin);
  armature.AddComponent<world::Transform>();
  GameObject& hips = engine.CreateObject("Hips", &armature);
  auto& hipsBone = hips.AddComponent<world::Transform>();
  GameObject& chest = engine.CreateObject("Chest", &hips);
  auto& chestBone = chest.AddComponent<world::Transform>(world::Vec3{0, kWaist, 0});
  GameObject& body = engine.CreateObject("Body", &skin);
  body.AddComponent<world::Transform>();
  auto& figure = body.AddComponent<world::SkinnedMeshRenderer>();
  figure.SetSharedMesh(SkinFigureMesh());
  figure.SetBones({&chestBone, &hipsBone});
  figure.BindToCurrentPose();

  // Built while the model is inactive, so that the swapper wakes, and swaps,
  // with its renderers set, as a model read from a file would.
  root.SetActive(false);
  auto& swapper = root.AddComponent<SkinnedMeshSwapper>();
  swapper.targetRenderer = root.FindChild("Body")->GetComponent<world::SkinnedMeshRenderer>();
  swapper.otherRenderer = &figure;
  swapper.replacementTexture = {"Heroes/" + skinFrames, skinFrames + "_idle_00"};
  swapper.replaceMeshAutomatically = true;
  root.SetActive(true);
  return root;
}

// Paths come from the configuration: one that is no plain name has no model.
bool Registrable(const platform::engine::TemplateRegistry& registry, const std::string& path,
                 const std::string& frames) {
  return !frames.empty() && platform::IsPlainRelativeName(path) && !registry.Has(path);
}

void RegisterModel(platform::engine::TemplateRegistry& registry, const std::string& path, const std::string& name,
                   const std::string& frames) {
  if (!Registrable(registry, path, frames)) return;
  registry.Register(path, [name, frames](Engine& engine, GameObject* parent) -> GameObject& {
    return HeroModel(engine, parent, name, frames);
  });
}

void RegisterSkinModel(platform::engine::TemplateRegistry& registry, const std::string& path,
                       const std::string& heroFrames, const std::string& skinFrames) {
  if (heroFrames.empty() || !Registrable(registry, path, skinFrames)) return;
  registry.Register(path, [heroFrames, skinFrames](Engine& engine, GameObject* parent) -> GameObject& {
    return SkinModel(engine, parent, skinFrames, heroFrames, skinFrames);
  });
}

// The tour's hero display: four stages in a row, each a card with a live
// model and its name.
constexpr int kStages = 4;

ui::RectTransform& Place(GameObject& parent, std::string name, ui::Vector2 anchor, ui::Vector2 pivot,
                         ui::Vector2 position, ui::Vector2 size) {
  ui::RectTransform& rt = ui::CreateUiObject(parent, std::move(name));
  rt.SetAnchors(anchor, anchor);
  rt.SetPivot(pivot);
  rt.SetAnchoredPosition(position);
  rt.SetSizeDelta(size);
  return rt;
}

GameObject& HeroDisplay(Engine& engine, GameObject* parent) {
  ui::RectTransform& root = ui::CreateUiObject(engine, "HeroDisplay", parent);
  root.Stretch();
  root.Object().AddComponent<ui::Image>().SetColor({0.22f, 0.30f, 0.52f, 1});
  ui::RectTransform& title = Place(root.Object(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -24}, {800, 60});
  ui::Label& titleText = title.Object().AddComponent<ui::Label>();
  titleText.SetText("<b>Heroes</b>");
  titleText.SetFontSize(40);
  titleText.SetColor(kWhite);
  titleText.SetAlignment(ui::TextAnchor::MiddleCenter);

  for (int i = 0; i < kStages; ++i) {
    const float x = (static_cast<float>(i) - (kStages - 1) / 2.0f) * 290;
    ui::RectTransform& slot =
        Place(root.Object(), "Stage" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -20}, {260, 440});
    ui::Image& card = slot.Object().AddComponent<ui::Image>();
    card.SetSprite(ui::MakeSprite("Panel", {96, 96}, "CommonUI"));
    card.SetType(ui::Image::Type::Sliced);

    // The frames hold space around the figure: the model may reach past the
    // card's sides.
    ui::RectTransform& model = Place(slot.Object(), "HeroModel", {0.5f, 0}, {0.5f, 0.5f}, {0, 212}, {280, 280});
    UIMeshAnimated& mesh = model.Object().AddComponent<UIMeshAnimated>();
    mesh.fitToRect = true;
    mesh.SetRaycastTarget(false);

    ui::RectTransform& name = Place(slot.Object(), "HeroName", {0.5f, 0}, {0.5f, 0}, {0, 24}, {230, 48});
    ui::Label& label = name.Object().AddComponent<ui::Label>();
    label.SetFontSize(30);
    label.SetColor({0.16f, 0.20f, 0.32f, 1});
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);

    // The model itself lives outside the canvas's drawing, under the stage.
    GameObject& models = engine.CreateObject("Hero3D", &slot.Object());
    models.AddComponent<world::Transform>();

    auto& controller = slot.Object().AddComponent<UIHeroController>();
    controller.hero3DParent = &models;
    controller.uiHeroModel = &mesh;
    controller.hideWhenEmpty = {&label};
  }
  return root.Object();
}

}  // namespace

void RegisterHeroModelTemplates(platform::engine::TemplateRegistry& registry, const gameconfig::GameConfig& config) {
  for (const auto* heroes : {&config.heroes, &config.npcs}) {
    for (const auto& [id, hero] : *heroes) {
      const std::string model = hero.model.value_or("");
      RegisterModel(registry, "World/Heroes/" + model, model, model);
      if (!hero.isPlayerHero) continue;
      for (const std::string& skinId : hero.skinIds) {
        const auto* skin = config.skins.Find(skinId);
        const std::string frames = skin && !skin->iconName.value_or("").empty() ? *skin->iconName : skinId;
        RegisterSkinModel(registry, "World/Heroes/" + id + "_Skins/" + skinId, model, frames);
      }
    }
  }
}

void RegisterHeroTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(std::string(kHeroDisplayPath), HeroDisplay);
}

}  // namespace trelk::templates
