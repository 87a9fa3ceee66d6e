// Spell aim areas and the tutorial's target marker in the built-in flat look.
// An area is one unit by one before the area view scales it to the spell's
// size: centred on the aimed point for a spell aimed within a reach, else
// reaching forwards (+y) from the hero. Its first renderer takes the area's
// colour, so its fill is white.
#include <string>

#include "gameconfig/game_config.h"
#include "platform/safe_path.h"
#include "presentation/views/animators.h"
#include "presentation/views/spell_views.h"
#include "presentation/world/view_service.h"
#include "resources/templates/templates.h"
#include "resources/templates/world_parts.h"

namespace trelk::templates {

namespace {

using namespace world_parts;  // NOLINT(google-build-using-namespace): the shapes of every template
                              // here

constexpr Color kFill{1, 1, 1, 0.3f};
constexpr Color kEdge{1, 1, 1, 0.85f};

// A disc around the aimed point with a cross at its middle and an arrow from
// there to its rim: the area turns its up (+y) along the aim, and a reach
// much smaller than the disc moves it little, so the arrow shows the way.
GameObject& AimedAreaTemplate(Engine& engine, GameObject* parent, const std::string& name) {
  GameObject& root = engine.CreateObject(name, parent);
  root.AddComponent<world::Transform>();
  Shape(root, Ellipse(0.5f, 0.5f, kFill, 40), kGroundMarks);
  Shape(Part(engine, root, "Edge"), Ring(0.5f, 0.5f, 0.03f, kEdge, 40), kGroundMarks + 1);
  Shape(Part(engine, root, "Across"),
        Polygon({{-0.12f, -0.01f}, {0.12f, -0.01f}, {0.12f, 0.01f}, {-0.12f, 0.01f}}, kEdge),
        kGroundMarks + 1);
  Shape(Part(engine, root, "Along"),
        Polygon({{-0.01f, -0.12f}, {0.01f, -0.12f}, {0.01f, 0.12f}, {-0.01f, 0.12f}}, kEdge),
        kGroundMarks + 1);
  GameObject& pointer = Part(engine, root, "Pointer", {0, 0.35f, 0});
  Shape(pointer,
        Polygon({{-0.02f, -0.2f}, {0.02f, -0.2f}, {0.02f, 0.02f}, {0.09f, 0.02f}, {0, 0.12f},
                 {-0.09f, 0.02f}, {-0.02f, 0.02f}},
                kEdge),
        kGroundMarks + 1);
  return root;
}

// A lane from the hero forwards, its far end pointed.
GameObject& LaneAreaTemplate(Engine& engine, GameObject* parent, const std::string& name) {
  GameObject& root = engine.CreateObject(name, parent);
  root.AddComponent<world::Transform>();
  Shape(root, Polygon({{-0.5f, 0}, {0.5f, 0}, {0.5f, 0.85f}, {0, 1}, {-0.5f, 0.85f}}, kFill),
        kGroundMarks);
  Shape(Part(engine, root, "Left"),
        Polygon({{-0.5f, 0}, {-0.46f, 0}, {-0.46f, 0.85f}, {-0.5f, 0.85f}}, kEdge),
        kGroundMarks + 1);
  Shape(Part(engine, root, "Right"),
        Polygon({{0.46f, 0}, {0.5f, 0}, {0.5f, 0.85f}, {0.46f, 0.85f}}, kEdge), kGroundMarks + 1);
  Shape(Part(engine, root, "Tip"),
        Polygon({{-0.5f, 0.82f}, {0, 0.97f}, {0.5f, 0.82f}, {0.5f, 0.85f}, {0, 1}, {-0.5f, 0.85f}},
                kEdge),
        kGroundMarks + 1);
  return root;
}

// A golden ring on the ground that pulses, and an arrow above the figure
// that bobs, both over whatever they mark.
GameObject& TutorialTargetTemplate(Engine& engine, GameObject* parent) {
  GameObject& root = engine.CreateObject("TutorialBattleTarget", parent);
  root.AddComponent<world::Transform>();
  GameObject& pulse = Part(engine, root, "Pulse");
  Shape(pulse, Ring(0.72f, 0.36f, 0.08f, {1, 0.84f, 0.2f, 0.95f}, 36), kGroundMarks + 2);
  Shape(Part(engine, pulse, "Glow"), Ellipse(0.7f, 0.34f, {1, 0.9f, 0.4f, 0.22f}, 36),
        kGroundMarks + 1);
  auto& scale = root.AddComponent<BattleTutorialTargetScaleAnimation>();
  scale.target = &world::Transform::Of(pulse);

  GameObject& holder = Part(engine, root, "ArrowHolder", {0, 2.15f, 0});
  GameObject& arrow = Part(engine, holder, "Arrow");
  Shape(arrow,
        Polygon({{0, -0.2f},
                 {0.22f, 0.12f},
                 {0.08f, 0.12f},
                 {0.08f, 0.36f},
                 {-0.08f, 0.36f},
                 {-0.08f, 0.12f},
                 {-0.22f, 0.12f}},
                {1, 0.84f, 0.2f, 1}),
        kOverFigures + 3);
  auto& bob = root.AddComponent<ArrowAnimation>();
  bob.arrow = &world::Transform::Of(arrow);
  bob.YTarget = 0.25f;
  return root;
}

template <class Spells>
void RegisterAreasOf(platform::engine::TemplateRegistry& registry, const Spells& spells) {
  for (const auto& [id, spell] : spells) {
    if (!spell.get()) continue;
    const std::string name = spell->castAreaViewAsset.value_or("");
    const std::string path = SpellCastAreaView::kTemplateFolder + name;
    if (name.empty() || !platform::IsPlainRelativeName(path) || registry.Has(path)) continue;
    // The first spell that names a look decides its shape.
    const bool aimed = spell->manualAimExtraRange > 0;
    registry.Register(path, [name, aimed](Engine& engine, GameObject* parent) -> GameObject& {
      return aimed ? AimedAreaTemplate(engine, parent, name)
                   : LaneAreaTemplate(engine, parent, name);
    });
  }
}

}  // namespace

void RegisterSpellAreaTemplates(platform::engine::TemplateRegistry& registry,
                                const gameconfig::GameConfig& config) {
  RegisterAreasOf(registry, config.spells);
  RegisterAreasOf(registry, config.autoAttackSpells);
  if (!registry.Has(BattleViewService::kTutorialTargetPath)) {
    registry.Register(BattleViewService::kTutorialTargetPath, TutorialTargetTemplate);
  }
}

}  // namespace trelk::templates
