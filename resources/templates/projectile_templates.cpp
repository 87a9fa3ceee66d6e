// Projectiles, the melee swing and the swung weapons in the built-in flat look.
// A projectile is drawn pointing up (+y, its flight) in a box of one unit;
// its body object's scale is its size when it flies on its own, and a
// simulated one is scaled to its collision box. Its trail of particles tells
// the shooter's side: red for an enemy's, cyan for everyone else's.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "platform/render/particles.h"
#include "platform/safe_path.h"
#include "presentation/views/projectile_view.h"
#include "resources/templates/templates.h"
#include "resources/templates/world_parts.h"

namespace trelk::templates {

namespace {

using namespace world_parts;  // NOLINT(google-build-using-namespace): the shapes of every template here
using MeshPtr = std::shared_ptr<const render::Mesh>;

constexpr int kShadowOrder = kGroundMarks + 3;
constexpr int kTrailOrder = kOverFigures - 3;
constexpr int kBodyOrder = kOverFigures - 2;

const Color kAllyTrail{0, 0.93f, 1, 0.6f};
const Color kEnemyTrail{0.96f, 0.25f, 0.47f, 0.6f};

MeshPtr Moved(const MeshPtr& mesh, float dx, float dy) {
  auto m = std::make_shared<render::Mesh>(*mesh);
  for (auto& p : m->positions) p = {p.x + dx, p.y + dy};
  return m;
}

// One mesh of several shapes, later ones over earlier ones. The box's corners
// are vertices no triangle uses, so the shape's bounds are always its box.
MeshPtr Merge(std::initializer_list<MeshPtr> parts) {
  auto m = std::make_shared<render::Mesh>();
  for (const MeshPtr& part : parts) {
    const auto base = static_cast<uint32_t>(m->positions.size());
    m->positions.insert(m->positions.end(), part->positions.begin(), part->positions.end());
    if (part->colors.empty()) {
      m->colors.insert(m->colors.end(), part->positions.size(), Color{1, 1, 1, 1});
    } else {
      m->colors.insert(m->colors.end(), part->colors.begin(), part->colors.end());
    }
    for (uint32_t i : part->indices) m->indices.push_back(base + i);
  }
  for (const render::Vec2 corner : {render::Vec2{-0.5f, -0.5f}, render::Vec2{0.5f, 0.5f}}) {
    m->positions.push_back(corner);
    m->colors.push_back({0, 0, 0, 0});
  }
  return m;
}

// The shape in one flat colour, for its shadow.
MeshPtr Silhouette(const MeshPtr& mesh, Color c) {
  auto m = std::make_shared<render::Mesh>(*mesh);
  for (Color& colour : m->colors) colour = colour.a > 0 ? c : colour;
  return m;
}

MeshPtr Rect(float x0, float y0, float x1, float y1, Color c) { return Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c); }

// A crescent over the top of the box, thickest in its middle.
MeshPtr Crescent(float outer, float inner, float cy, Color c) {
  std::vector<render::Vec2> rim;
  constexpr int kSteps = 14;
  for (int i = 0; i <= kSteps; ++i) {
    const double a = M_PI * (0.12 + 0.76 * i / kSteps);
    rim.push_back({static_cast<float>(outer * std::cos(a)), static_cast<float>(cy + outer * std::sin(a))});
  }
  auto m = std::make_shared<render::Mesh>();
  for (int i = 0; i <= kSteps; ++i) {
    const double a = M_PI * (0.12 + 0.76 * i / kSteps);
    // The inner edge meets the outer one at both tips.
    const double k = std::sin(M_PI * i / kSteps);
    const double r = outer - (outer - inner) * k;
    m->positions.push_back(rim[static_cast<size_t>(i)]);
    m->positions.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(cy + r * std::sin(a))});
  }
  m->colors.assign(m->positions.size(), c);
  for (uint32_t i = 0; i < kSteps; ++i) {
    const uint32_t a = 2 * i, b = a + 1, d = a + 2, e = a + 3;
    m->indices.insert(m->indices.end(), {a, b, d, b, e, d});
  }
  return m;
}

// ---------------------------------------------------------------- the kinds

struct Look {
  MeshPtr body;
  float size = 0.6f;       // its size flying on its own, in world units
  // A shadow under it costs a fill per shot: only for the slow, big ones
  // a player follows with the eye.
  bool shadow = false;
  bool trail = true;       // particles behind it in its side's colour
  bool onGround = false;   // lies under the figures
};

Look Arrow() {
  const Color shaft{0.55f, 0.38f, 0.2f, 1}, head{0.76f, 0.79f, 0.84f, 1}, feather{0.96f, 0.95f, 0.9f, 1};
  return {Merge({Polygon({{-0.03f, -0.25f}, {-0.13f, -0.47f}, {-0.03f, -0.42f}}, feather),
                 Polygon({{0.03f, -0.25f}, {0.03f, -0.42f}, {0.13f, -0.47f}}, feather),
                 Rect(-0.03f, -0.44f, 0.03f, 0.28f, shaft), Polygon({{0, 0.5f}, {-0.11f, 0.24f}, {0.11f, 0.24f}}, head)}),
          0.75f};
}

Look Knife() {
  const Color blade{0.86f, 0.89f, 0.93f, 1}, edge{0.62f, 0.66f, 0.72f, 1}, guard{0.3f, 0.3f, 0.36f, 1},
      grip{0.45f, 0.28f, 0.16f, 1};
  return {Merge({Rect(-0.05f, -0.46f, 0.05f, -0.1f, grip), Rect(-0.15f, -0.12f, 0.15f, -0.05f, guard),
                 Polygon({{0, 0.5f}, {-0.1f, -0.05f}, {0.1f, -0.05f}}, blade),
                 Polygon({{0, 0.46f}, {0.02f, -0.05f}, {0.1f, -0.05f}}, edge)}),
          0.6f};
}

Look Bolt() {
  const Color glow{1, 0.9f, 0.4f, 0.28f}, outer{1, 0.93f, 0.5f, 1}, core{1, 1, 0.92f, 1};
  return {Merge({Ellipse(0.26f, 0.4f, glow), Polygon({{0, 0.5f}, {-0.15f, 0.02f}, {0, -0.42f}, {0.15f, 0.02f}}, outer),
                 Polygon({{0, 0.34f}, {-0.06f, 0.02f}, {0, -0.26f}, {0.06f, 0.02f}}, core)}),
          0.6f};
}

Look Dazebolt() {
  const Color ring{0.7f, 0.42f, 1, 0.6f}, star{0.72f, 0.45f, 1, 1}, core{0.97f, 0.9f, 1, 1};
  return {Merge({Ring(0.46f, 0.46f, 0.06f, ring), Star(0.36f, star), Ellipse(0.12f, 0.12f, core)}), 0.7f};
}

Look Hail() {
  const Color ice{0.74f, 0.92f, 1, 0.95f}, shine{1, 1, 1, 0.9f};
  return {Merge({Polygon({{0, 0.5f}, {-0.17f, 0.16f}, {-0.12f, -0.34f}, {0, -0.46f}, {0.12f, -0.34f}, {0.17f, 0.16f}}, ice),
                 Polygon({{0, 0.4f}, {-0.07f, 0.14f}, {0, -0.1f}}, shine)}),
          0.6f};
}

Look Shell() {
  const Color iron{0.2f, 0.2f, 0.25f, 1}, shine{0.6f, 0.62f, 0.68f, 1}, fuse{1, 0.6f, 0.15f, 1};
  return {Merge({Ellipse(0.36f, 0.36f, iron), Moved(Ellipse(0.1f, 0.08f, shine), -0.12f, 0.12f),
                 Rect(-0.04f, 0.34f, 0.04f, 0.48f, fuse)}),
          0.7f, true};
}

Look Meteor() {
  const Color flame{1, 0.5f, 0.1f, 0.85f}, heat{1, 0.88f, 0.3f, 0.95f}, rock{0.5f, 0.24f, 0.16f, 1},
      crust{0.32f, 0.15f, 0.1f, 1};
  return {Merge({Polygon({{-0.26f, 0.16f}, {0, -0.5f}, {0.26f, 0.16f}}, flame),
                 Polygon({{-0.13f, 0.14f}, {0, -0.3f}, {0.13f, 0.14f}}, heat), Ellipse(0.27f, 0.27f, rock, 24, 0.2f),
                 Moved(Ellipse(0.08f, 0.07f, crust), 0.1f, 0.3f)}),
          1.2f, true};
}

Look Miasma() {
  const Color cloud{0.45f, 0.76f, 0.26f, 0.5f}, dark{0.3f, 0.55f, 0.18f, 0.5f};
  return {Merge({Moved(Ellipse(0.24f, 0.22f, dark), 0.04f, -0.2f), Ellipse(0.3f, 0.28f, cloud),
                 Moved(Ellipse(0.22f, 0.2f, cloud), -0.24f, 0.1f), Moved(Ellipse(0.24f, 0.22f, cloud), 0.22f, 0.12f)}),
          1.2f, false};
}

Look Swing() {
  const Color arc{0.95f, 0.96f, 1, 0.85f}, edge{0.75f, 0.85f, 1, 0.55f};
  return {Merge({Crescent(0.5f, 0.3f, -0.02f, edge), Crescent(0.46f, 0.36f, -0.02f, arc)}), 0.9f, false};
}

Look Target() {
  const Color mark{0.95f, 0.25f, 0.3f, 0.9f};
  return {Merge({Ring(0.48f, 0.48f, 0.05f, mark), Ring(0.24f, 0.24f, 0.035f, mark), Rect(-0.02f, 0.3f, 0.02f, 0.44f, mark),
                 Rect(-0.02f, -0.44f, 0.02f, -0.3f, mark), Rect(0.3f, -0.02f, 0.44f, 0.02f, mark),
                 Rect(-0.44f, -0.02f, -0.3f, 0.02f, mark)}),
          1.0f, false, false, true};
}

// A glowing orb in a colour of its own name, for names of no known kind.
Look Orb(const std::string& name) {
  const auto hue = static_cast<double>(std::hash<std::string>{}(name) % 360) * M_PI / 180;
  const Color c{static_cast<float>(0.6 + 0.4 * std::cos(hue)), static_cast<float>(0.6 + 0.4 * std::cos(hue - 2.1)),
                static_cast<float>(0.6 + 0.4 * std::cos(hue + 2.1)), 1};
  return {Merge({Ellipse(0.42f, 0.42f, {c.r, c.g, c.b, 0.3f}), Ellipse(0.26f, 0.26f, c),
                 Ellipse(0.1f, 0.1f, {1, 1, 1, 0.9f})}),
          0.6f};
}

Look LookOf(const std::string& name) {
  std::string n = name;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  auto has = [&n](const char* word) { return n.find(word) != std::string::npos; };
  // The more particular names first: a daze bolt is no plain bolt.
  if (has("target") || has("marker")) return Target();
  if (has("daze") || has("dizzy") || has("stun")) return Dazebolt();
  if (has("meteor")) return Meteor();
  if (has("miasma") || has("cloud") || has("poison")) return Miasma();
  if (has("swing") || has("slash")) return Swing();
  if (has("hail") || has("ice") || has("frost")) return Hail();
  if (has("shell") || has("bomb") || has("mortar") || has("cannon")) return Shell();
  if (has("knife") || has("dagger") || has("blade")) return Knife();
  if (has("arrow")) return Arrow();
  if (has("bolt")) return Bolt();
  return Orb(name);
}

GameObject& Trail(Engine& engine, GameObject& root, const char* name, Color c) {
  GameObject& o = Part(engine, root, name);
  render::ParticleSettings s;
  s.emissionRate = 30;
  s.lifetime = 0.25f;
  s.startSpeed = 0.12f;
  s.startSize = 0.1f;
  s.startColor = c;
  s.maxParticles = 8;
  s.emitInXYPlane = true;
  auto& particles = o.AddComponent<world::ParticleRenderer>(s);
  particles.SetDiscSides(8);
  particles.SetSortingLayer(1);
  particles.SetSortingOrder(kTrailOrder);
  particles.System().Play();
  o.SetActive(false);
  return o;
}

// A disc under a marker in its side's colour.
GameObject& Patch(Engine& engine, GameObject& root, const char* name, Color c) {
  GameObject& o = Part(engine, root, name);
  Shape(o, Ellipse(0.22f, 0.22f, {c.r, c.g, c.b, 0.35f}), kGroundMarks);
  o.SetActive(false);
  return o;
}

GameObject& ProjectileTemplate(Engine& engine, GameObject* parent, const std::string& name) {
  const Look look = LookOf(name);
  GameObject& root = engine.CreateObject(name, parent);
  root.AddComponent<world::Transform>();
  auto& view = root.AddComponent<ProjectileView>();
  const world::Vec3 size{look.size, look.size, look.size};
  if (look.shadow) {
    GameObject& shadow = Part(engine, root, "Shadow", {0.05f, -0.1f, 0});
    view.shadow = &Shape(shadow, Silhouette(look.body, {0, 0, 0, 0.22f}), kShadowOrder);
    world::Transform::Of(shadow).SetLocalScale(size);
  }
  if (look.trail) {
    view.psAlly = &Trail(engine, root, "AllyTrail", kAllyTrail);
    view.psEnemy = &Trail(engine, root, "EnemyTrail", kEnemyTrail);
  } else {
    view.psAlly = &Patch(engine, root, "AllyMark", kAllyTrail);
    view.psEnemy = &Patch(engine, root, "EnemyMark", kEnemyTrail);
  }
  GameObject& body = Part(engine, root, "Sprite");
  view.spriteRenderer = &Shape(body, look.body, look.onGround ? kGroundMarks + 1 : kBodyOrder);
  world::Transform::Of(body).SetLocalScale(size);
  return root;
}

// The swing: an arc over the hero's front, the weapon held at its root.
GameObject& MeleeSwingTemplate(Engine& engine, GameObject* parent) {
  GameObject& root = engine.CreateObject("MeleeSwing", parent);
  root.AddComponent<world::Transform>();
  auto& swing = root.AddComponent<MeleeSwing>();
  GameObject& arc = Part(engine, root, "Arc", {0, 0.2f, 0});
  Shape(arc, Crescent(0.9f, 0.62f, 0, {0.95f, 0.96f, 1, 0.6f}), kOverFigures - 1);
  swing.root = &Part(engine, root, "Root");
  return root;
}

}  // namespace

void RegisterProjectileTemplates(platform::engine::TemplateRegistry& registry, const gameconfig::GameConfig& config) {
  for (const auto& [id, projectile] : config.projectiles) {
    const std::string name = projectile.viewName.value_or("");
    const std::string path = "BattleParticles/" + name;
    if (name.empty() || !platform::IsPlainRelativeName(path) || registry.Has(path)) continue;
    registry.Register(path, [name](Engine& engine, GameObject* parent) -> GameObject& {
      return ProjectileTemplate(engine, parent, name);
    });
  }
  if (!registry.Has("World/Weapons/Helpers/MeleeSwing")) {
    registry.Register("World/Weapons/Helpers/MeleeSwing", MeleeSwingTemplate);
  }
  // The heroes' templates name no swung weapon, so there are none under
  // "World/Weapons/": a swing then shows its arc alone.
}

}  // namespace trelk::templates
