// The items lying on the map in the built-in flat look, seen from above:
// one template under "World/Items/" for every view name of a configuration,
// its look taken from the name (an orb of frost, an hourglass, a powder keg
// with a fuse for either side, a heart, an essence crystal, a shield, a
// mystery box, a coin, a tutorial waymark; a lettered gem for any other).
// Every part of an item shares one material, so the blink of a disappearing
// item fades it whole.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "platform/render/material.h"
#include "platform/safe_path.h"
#include "platform/tween/ease.h"
#include "presentation/views/animators.h"
#include "presentation/views/item_views.h"
#include "resources/templates/templates.h"
#include "resources/templates/world_parts.h"
#include "ui/animation/key_animation_clip.h"
#include "ui/animation/transform_animation.h"

namespace trelk::templates {

namespace {

using namespace world_parts;  // NOLINT(google-build-using-namespace): the shapes of every template here

// Under the figures: items lie on the ground.
constexpr int kShadow = kGroundMarks;
// Painters count upwards from this order, as far as kBody + 3, so one item spans kGroundMarks to
// kGroundMarks + 4. Anything that must lie over items needs a higher order than that.
constexpr int kBody = kGroundMarks + 1;

// The view names the battle's loading caches whatever the configuration.
constexpr const char* kCachedItemNames[] = {"HealingPotionItemView", "MisteryBoxItemView", "ShieldItemView",
                                            "SpellCooldownReduceItemView"};

// A new value needs a test in LookOf and a case in ItemViewTemplate's switch; without the case the
// item would show only its shadow.
enum class Look { Frost, Hourglass, Bomb, Heart, Loot, Shield, MysteryBox, Coin, Waymark, Other };

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Words match anywhere in the lowered name and the first hit wins, so the order of the tests
// matters. "LootBox" is Loot, not MysteryBox, and "IceBomb" is Bomb, not Frost;
// "SpellCooldownReduceItemView" reaches Hourglass through "cooldown". For Loot and Bomb the result
// also decides which view component the item gets, so moving a test can change more than the
// drawing.
Look LookOf(const std::string& name) {
  const std::string n = Lower(name);
  auto has = [&n](const char* word) { return n.find(word) != std::string::npos; };
  if (has("loot") || has("essence")) return Look::Loot;
  if (has("keg") || has("bomb")) return Look::Bomb;
  if (has("frost") || has("freeze") || has("ice")) return Look::Frost;
  if (has("hourglass") || has("cooldown")) return Look::Hourglass;
  if (has("heart") || has("heal") || has("potion")) return Look::Heart;
  if (has("shield")) return Look::Shield;
  if (has("mystery") || has("mistery") || has("box")) return Look::MysteryBox;
  if (has("coin")) return Look::Coin;
  if (has("waymark") || has("mark")) return Look::Waymark;
  return Look::Other;
}

// The item's parts, all drawn through its one material.
struct Painter {
  Engine& engine;
  std::shared_ptr<render::Material> material;
  // The renderer of the first shape drawn, kept so that the view can be given one renderer for the
  // whole item.
  world::MeshRenderer* first = nullptr;

  // Puts the shape on the given object itself, while the overload below first makes a named child
  // for it. Shapes that turn, scale or switch on their own need an object of their own.
  world::MeshRenderer& Draw(GameObject& at, std::shared_ptr<const render::Mesh> mesh, int order) {
    world::MeshRenderer& r = Shape(at, std::move(mesh), order);
    r.SetMaterial(material);
    if (!first) first = &r;
    return r;
  }
  world::MeshRenderer& Draw(GameObject& parent, const char* name, std::shared_ptr<const render::Mesh> mesh,
                            int order, world::Vec3 offset = {}) {
    return Draw(Part(engine, parent, name, offset), std::move(mesh), order);
  }
};

std::shared_ptr<const render::Mesh> Quad(float x0, float y0, float x1, float y1, Color c) {
  return Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c);
}

// A heart around the origin, `size` across.
std::shared_ptr<const render::Mesh> Heart(float size, Color c) {
  // The origin leads the list as a point inside the outline: the dip between the lobes lies 7k
  // above it and the tip 15k below.
  std::vector<render::Vec2> points{{0, 0}};
  constexpr int kSteps = 36;
  // The curve is 32 units wide, so dividing by 34 leaves a small margin: a size of 0.66 gives a
  // heart about 0.62 across.
  const float k = size / 34.0f;
  // The last step repeats the first point at a full turn. Stopping one short would leave out the
  // wedge between the last point, the origin and the dip.
  for (int i = 0; i <= kSteps; ++i) {
    const double t = 2 * M_PI * i / kSteps;
    const double s = std::sin(t);
    const double x = 16 * s * s * s;
    const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // Unshifted, y runs from -17 to about 12; adding 2 roughly balances the heart about the
    // origin.
    points.push_back({static_cast<float>(x * k), static_cast<float>((y + 2) * k)});
  }
  return Polygon(std::move(points), c);
}

// The rotator sits on the flake's own child, so the rim and the off-centre shine stay still. At 40
// degrees a second a full turn takes nine seconds.
void DrawFrost(Painter& p, GameObject& body) {
  p.Draw(body, Ellipse(0.34f, 0.34f, {0.55f, 0.85f, 1, 1}), kBody);
  p.Draw(body, "Rim", Ring(0.34f, 0.34f, 0.05f, {0.92f, 0.98f, 1, 1}), kBody + 1);
  // The flake turns slowly, each orb from its own angle.
  p.Draw(body, "Flake", Star(0.2f, {1, 1, 1, 0.95f}), kBody + 2).Object().AddComponent<RotatorConstant>()
      .degreesPerSecond = 40;
  p.Draw(body, "Shine", Ellipse(0.07f, 0.05f, {1, 1, 1, 0.8f}), kBody + 3, {-0.14f, 0.16f, 0});
}

void DrawHourglass(Painter& p, GameObject& body) {
  const Color wood{0.45f, 0.28f, 0.12f, 1};
  p.Draw(body, Polygon({{-0.22f, 0.3f}, {0.22f, 0.3f}, {0, 0}}, {0.85f, 0.93f, 1, 0.9f}), kBody);
  p.Draw(body, "Lower", Polygon({{0, 0}, {0.22f, -0.3f}, {-0.22f, -0.3f}}, {0.85f, 0.93f, 1, 0.9f}), kBody);
  const Color sand{1, 0.74f, 0.22f, 1};
  p.Draw(body, "SandTop", Polygon({{-0.12f, 0.16f}, {0.12f, 0.16f}, {0, 0}}, sand), kBody + 1);
  p.Draw(body, "SandPile", Polygon({{0, -0.14f}, {0.17f, -0.3f}, {-0.17f, -0.3f}}, sand), kBody + 1);
  p.Draw(body, "Top", Quad(-0.27f, 0.3f, 0.27f, 0.38f, wood), kBody + 2);
  p.Draw(body, "Bottom", Quad(-0.27f, -0.38f, 0.27f, -0.3f, wood), kBody + 2);
}

void DrawHeart(Painter& p, GameObject& body) {
  p.Draw(body, Heart(0.66f, {0.9f, 0.14f, 0.26f, 1}), kBody);
  p.Draw(body, "Leaf", Ellipse(0.1f, 0.05f, {0.3f, 0.75f, 0.25f, 1}), kBody + 1, {0.06f, 0.34f, 0});
  p.Draw(body, "Shine", Ellipse(0.07f, 0.05f, {1, 0.8f, 0.85f, 0.85f}), kBody + 2, {-0.14f, 0.14f, 0});
}

void DrawLoot(Painter& p, GameObject& body) {
  // The glow is a child with its own scalator, so its pulsing leaves the crystal alone and does
  // not collide with the spawn clip, which scales the body.
  auto& glow = p.Draw(body, "Glow", Ellipse(0.38f, 0.38f, {0.7f, 0.4f, 1, 0.3f}), kBody).Object()
                   .AddComponent<SpriteScalator>();
  glow.scaleInterval = 0.06f;
  glow.scaleIncrement = 0.02f;
  glow.scaleMinimum = 0.9f;
  glow.scaleMaximum = 1.2f;
  p.Draw(body, "Crystal", Polygon({{0, 0.42f}, {0.26f, 0.05f}, {0, -0.36f}, {-0.26f, 0.05f}}, {0.6f, 0.28f, 0.95f, 1}),
         kBody + 1);
  // Shares the crystal's top, bottom and left corners to lighten its left half; move those corners
  // in both polygons together.
  p.Draw(body, "Facet", Polygon({{0, 0.42f}, {0, -0.36f}, {-0.26f, 0.05f}}, {0.8f, 0.62f, 1, 1}), kBody + 2);
}

void DrawShield(Painter& p, GameObject& body) {
  p.Draw(body, Polygon({{-0.31f, 0.33f}, {0.31f, 0.33f}, {0.31f, 0}, {0, -0.4f}, {-0.31f, 0}}, {0.18f, 0.45f, 0.92f, 1}),
         kBody);
  p.Draw(body, "Face", Polygon({{-0.22f, 0.25f}, {0.22f, 0.25f}, {0.22f, 0.01f}, {0, -0.29f}, {-0.22f, 0.01f}},
                              {0.85f, 0.9f, 0.96f, 1}),
         kBody + 1);
  // Near its foot the stripe is wider than the face, which is only about 0.04 across at y = -0.26.
  // Its corners spill onto the border, where they don't show because both have the same blue.
  p.Draw(body, "Stripe", Quad(-0.05f, -0.26f, 0.05f, 0.25f, {0.18f, 0.45f, 0.92f, 1}), kBody + 2);
}

void DrawMysteryBox(Painter& p, GameObject& body) {
  p.Draw(body, Quad(-0.33f, -0.33f, 0.33f, 0.33f, {0.52f, 0.28f, 0.72f, 1}), kBody);
  // Band and knot cross at the same order, which is harmless only while they share one colour.
  p.Draw(body, "Band", Quad(-0.33f, 0.06f, 0.33f, 0.16f, {1, 0.8f, 0.2f, 1}), kBody + 1);
  p.Draw(body, "Knot", Quad(-0.05f, -0.33f, 0.05f, 0.33f, {1, 0.8f, 0.2f, 1}), kBody + 1);
  Text(Part(p.engine, body, "Mark", {0.17f, -0.14f, 0}), 20, {1, 1, 1, 1}, true, kBody + 2).SetText("?");
}

void DrawCoin(Painter& p, GameObject& body) {
  p.Draw(body, Ellipse(0.3f, 0.3f, {1, 0.8f, 0.15f, 1}), kBody);
  p.Draw(body, "Edge", Ring(0.3f, 0.3f, 0.05f, {0.8f, 0.55f, 0.05f, 1}), kBody + 1);
  // The star twinkles by a tenth of a turn at a time.
  auto& twinkle = p.Draw(body, "Star", Star(0.14f, {1, 0.95f, 0.6f, 1}), kBody + 2).Object()
                      .AddComponent<SpriteRotator>();
  // Ten steps of a quarter second bring the star round in 2.5 seconds.
  twinkle.rotateAngle = 36;
  twinkle.rotatingInterval = 0.25f;
}

void DrawWaymark(Painter& p, GameObject& body) {
  p.Draw(body, Ring(0.45f, 0.22f, 0.07f, {0.3f, 0.9f, 1, 1}), kBody);
  // The pole's foot is at the body's origin, the centre of the ring, so the marked spot is where
  // the pole meets the ground.
  p.Draw(body, "Pole", Quad(-0.02f, 0, 0.02f, 0.62f, {0.35f, 0.3f, 0.28f, 1}), kBody + 1);
  p.Draw(body, "Flag", Polygon({{0.02f, 0.62f}, {0.3f, 0.52f}, {0.02f, 0.42f}}, {0.3f, 0.9f, 1, 1}), kBody + 2);
}

void DrawOther(Painter& p, GameObject& body, const std::string& name) {
  p.Draw(body, Polygon({{0, 0.36f}, {0.3f, 0}, {0, -0.36f}, {-0.3f, 0}}, {0.92f, 0.92f, 0.86f, 1}), kBody);
  p.Draw(body, "Edge", Ring(0.12f, 0.12f, 0.03f, {0.4f, 0.4f, 0.45f, 1}), kBody + 1);
  // A name such as "gem" shows "G". RegisterItem turns empty names away, so the question mark is
  // only a fallback.
  const std::string letter = name.empty() ? "?" : std::string(1, static_cast<char>(std::toupper(
                                                                     static_cast<unsigned char>(name[0]))));
  Text(Part(p.engine, body, "Letter", {0.1f, -0.1f, 0}), 16, {0.2f, 0.2f, 0.25f, 1}, true, kBody + 2).SetText(letter);
}

// The bomb's two fuses: a cyan spark for one's own side, a red one for the
// other.
void DrawBomb(Painter& p, GameObject& body, BombermanBombItemView& view) {
  p.Draw(body, Ellipse(0.3f, 0.36f, {0.5f, 0.3f, 0.15f, 1}), kBody);
  p.Draw(body, "HoopTop", Quad(-0.3f, 0.14f, 0.3f, 0.2f, {0.28f, 0.28f, 0.32f, 1}), kBody + 1);
  p.Draw(body, "HoopBottom", Quad(-0.3f, -0.2f, 0.3f, -0.14f, {0.28f, 0.28f, 0.32f, 1}), kBody + 1);
  p.Draw(body, "Fuse", Quad(-0.02f, 0.34f, 0.02f, 0.5f, {0.2f, 0.2f, 0.2f, 1}), kBody + 2);
  GameObject& ally = Part(p.engine, body, "AllyFuse", {0, 0.52f, 0});
  p.Draw(ally, Star(0.11f, {0.3f, 0.95f, 1, 1}), kBody + 3);
  GameObject& enemy = Part(p.engine, body, "EnemyFuse", {0, 0.52f, 0});
  p.Draw(enemy, Star(0.11f, {1, 0.25f, 0.3f, 1}), kBody + 3);
  // Both fuses occupy the same spot at the same order, so just one should be active. A new bomb
  // starts with the ally's; the view holds both objects to switch between them.
  enemy.SetActive(false);
  view.allyBombFuse = &ally;
  view.enemyBombFuse = &enemy;
}

// The loot's clips, on its body: a pop when it spawns, a hop when it is
// dropped, then a slow bob.
std::vector<std::shared_ptr<const KeyAnimationClip>> LootClips() {
  const int32_t linear = static_cast<int32_t>(platform::tween::Ease::Linear);
  const int32_t outBack = static_cast<int32_t>(platform::tween::Ease::OutBack);
  const int32_t outBounce = static_cast<int32_t>(platform::tween::Ease::OutBounce);
  const int32_t inOutSine = static_cast<int32_t>(platform::tween::Ease::InOutSine);
  auto spawn = std::make_shared<KeyAnimationClip>();
  spawn->name = LootView::spawnAnimationName;
  spawn->wrapMode = static_cast<int32_t>(WrapMode::Once);
  // Must end at full size, since neither of the other clips has scale keys to restore it.
  spawn->scaleAnimation.keys = {{0, {0.1f, 0.1f, 0.1f}, linear}, {0.4f, {1, 1, 1}, outBack}};
  auto drop = std::make_shared<KeyAnimationClip>();
  drop->name = LootView::dropAnimationName;
  drop->wrapMode = static_cast<int32_t>(WrapMode::Once);
  // Ends at the zero offset where the loop begins, so the bob can take over without a jump.
  drop->positionAnimation.keys = {{0, {0, 0.7f, 0}, linear}, {0.5f, {0, 0, 0}, outBounce}};
  auto loop = std::make_shared<KeyAnimationClip>();
  loop->name = LootView::loopAnimationName;
  loop->wrapMode = static_cast<int32_t>(WrapMode::Loop);
  // The last key equals the first, so the 1.2-second bob repeats without a jerk.
  loop->positionAnimation.keys = {
      {0, {0, 0, 0}, linear}, {0.6f, {0, 0.12f, 0}, inOutSine}, {1.2f, {0, 0, 0}, inOutSine}};
  return {spawn, drop, loop};
}

// Builds one item: the view component on the root, the shadow beside a separate body, the look's
// shapes on that body, and last the wiring that needs them all.
GameObject& ItemViewTemplate(Engine& engine, GameObject* parent, const std::string& name) {
  GameObject& root = engine.CreateObject(name, parent);
  root.AddComponent<world::Transform>();
  const Look look = LookOf(name);
  ItemView* view = nullptr;
  LootView* loot = nullptr;
  BombermanBombItemView* bomb = nullptr;
  if (look == Look::Loot) {
    // The base pointer serves the wiring common to all looks; the typed one stays null for other
    // looks and later tells whether to add the clips.
    view = loot = &root.AddComponent<LootView>();
  } else if (look == Look::Bomb) {
    view = bomb = &root.AddComponent<BombermanBombItemView>();
  } else {
    view = &root.AddComponent<ItemView>();
  }

  // Made anew for each item, so fading one does not fade others built from the same template.
  auto material = std::make_shared<render::Material>();
  material->SetFloat(ItemView::kAlphaProperty, 1);
  Painter p{engine, material};
  // Hangs from the root rather than the body, so it stays on the ground while loot hops. Being
  // drawn before the switch, it is also the shape that p.first records, whatever the look.
  p.Draw(root, "Shadow", Ellipse(0.34f, 0.12f, {0, 0, 0, 0.25f}), kShadow, {0, -0.34f, 0});
  GameObject& body = Part(engine, root, "Body");
  switch (look) {
    case Look::Frost: DrawFrost(p, body); break;
    case Look::Hourglass: DrawHourglass(p, body); break;
    // The dereference relies on the branch above having created the bomb view for this same look.
    case Look::Bomb: DrawBomb(p, body, *bomb); break;
    case Look::Heart: DrawHeart(p, body); break;
    case Look::Loot: DrawLoot(p, body); break;
    case Look::Shield: DrawShield(p, body); break;
    case Look::MysteryBox: DrawMysteryBox(p, body); break;
    case Look::Coin: DrawCoin(p, body); break;
    case Look::Waymark: DrawWaymark(p, body); break;
    case Look::Other: DrawOther(p, body, name); break;
  }
  // The shadow's renderer can stand for the item because it holds the material that Painter gives
  // to every shape it draws.
  view->meshRenderer = p.first;
  if (loot) {
    auto& clips = root.AddComponent<SimpleTransformAnimation>();
    // The clips move the body within the root, leaving the root's own position to whatever places
    // the item on the map.
    clips.targetTransform = &body;
    clips.animationClips = LootClips();
    loot->animation = &clips;
    loot->viewTransform = &world::Transform::Of(root);
  }
  return root;
}

void RegisterItem(platform::engine::TemplateRegistry& registry, const std::string& name) {
  const std::string path = std::string("World/Items/") + name;
  // The name is tested by itself because the prefix keeps the path from ever being empty. The Has
  // test lets several items share one view name: the first registers it and the rest are skipped.
  if (name.empty() || !platform::IsPlainRelativeName(path) || registry.Has(path)) return;
  // The name is captured by copy because the builder is kept and runs after this call has
  // returned.
  registry.Register(path, [name](Engine& engine, GameObject* parent) -> GameObject& {
    return ItemViewTemplate(engine, parent, name);
  });
}

}  // namespace

void RegisterItemTemplates(platform::engine::TemplateRegistry& registry, const gameconfig::GameConfig& config) {
  for (const auto& [id, item] : config.items) {
    // Null entries are skipped, and an item without a view asset yields an empty name, which
    // RegisterItem ignores.
    if (item.get()) RegisterItem(registry, item->itemViewAsset.value_or(""));
  }
  // Names the configuration has already supplied are passed over here, so the list may overlap
  // with it.
  for (const char* name : kCachedItemNames) RegisterItem(registry, name);
}

}  // namespace trelk::templates
