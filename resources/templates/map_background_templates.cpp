// The battle's map backgrounds, one per look a map's `sceneTemplate` names:
// the root holds the MapView, whose sprite layers the battle builds under
// "Layers" from the map's view data, over a backdrop of the look's colour
// that reaches well past every map's edges.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"
#include "presentation/world/map_view.h"
#include "resources/templates/templates.h"

namespace trelk::templates {

namespace {

namespace render = platform::render;
namespace world = platform::world;
using platform::engine::Engine;
using platform::engine::GameObject;

// World units a side: the largest map with the camera's view around it.
constexpr float kBackdropSide = 160;
// Beneath the ground tiles of the view data.
constexpr int kBackdropOrder = -100;

struct BackgroundLook {
  const char* name;
  uint32_t backdrop;  // close to the look's ground, so any gap reads as ground
};

constexpr BackgroundLook kLooks[] = {
    {"meadow", 0x4E8F3A},
    {"desert", 0xCFAE6E},
    {"snow", 0xC9D9EA},
    {"swamp", 0x4B6438},
};

std::shared_ptr<const render::Mesh> Quad(float side) {
  auto mesh = std::make_shared<render::Mesh>();
  const float h = side / 2;
  mesh->positions = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  mesh->indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

GameObject& MapBackground(Engine& engine, GameObject* parent, const BackgroundLook& look) {
  GameObject& root = engine.CreateObject(std::string("Map_") + look.name, parent);
  root.AddComponent<world::Transform>();

  GameObject& backdrop = engine.CreateObject("Backdrop", &root);
  backdrop.AddComponent<world::Transform>();
  auto& quad = backdrop.AddComponent<world::MeshRenderer>();
  static const std::shared_ptr<const render::Mesh> mesh = Quad(kBackdropSide);
  quad.SetMesh(mesh);
  quad.SetColor(render::Color::Rgb(look.backdrop));
  quad.SetSortingOrder(kBackdropOrder);

  GameObject& layers = engine.CreateObject("Layers", &root);
  layers.AddComponent<world::Transform>();

  auto& view = root.AddComponent<MapView>();
  view.root = &layers;
  // One per instance: a battle may tint its own background.
  view.material = std::make_shared<render::Material>();
  return root;
}

}  // namespace

void RegisterMapBackgroundTemplates(platform::engine::TemplateRegistry& registry) {
  for (const BackgroundLook& look : kLooks) {
    registry.Register(std::string(kMapBackgroundFolder) + look.name,
                      [look](Engine& engine, GameObject* parent) -> GameObject& {
                        return MapBackground(engine, parent, look);
                      });
  }
}

}  // namespace trelk::templates
