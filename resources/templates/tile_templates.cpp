// The special tiles, their cells and the obstacles in the built-in flat look,
// seen from above. A tile view sits at its box's corner and each cell covers
// one tile from its own corner; an obstacle is centred on its place. Poison
// bubbles purple-green, the spring is water with a green cross for its side,
// the essence well is stone with a golden glow that rises before it gives,
// the storm rod is a pair of crystals, tall grass is a dark bush bed.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "items/tile_kinds.h"
#include "platform/render/curve.h"
#include "platform/safe_path.h"
#include "platform/ui/graphics.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"
#include "presentation/views/tile_views.h"
#include "resources/templates/templates.h"
#include "resources/templates/world_parts.h"
#include "ui/animation/sprite_animation.h"
#include "ui/animation/animated_sprite_views.h"
#include "ui/animation/transform_animation.h"
#include "ui/widgets/color_changers.h"

namespace trelk::templates {

namespace {

namespace tl = gameconfig::tiles;
using namespace world_parts;  // NOLINT(google-build-using-namespace): the shapes of every template here

// Over the map's ground, under the ground marks of the figures.
constexpr int kTileFloor = 1;
// Leaves order 2 free between floor and marks: the spring's ripples and the grass patch's edge
// shadows are drawn there.
constexpr int kTileMarks = 3;

// Put before the view names that the config gives. The cells below share this prefix but are
// registered first, so a config name that led to the same path would not replace them.
constexpr const char* kTilesPath = "World/Tiles/";
constexpr const char* kPoisonCellPath = "World/Tiles/Cells/Poison";
constexpr const char* kPoisonDecorationPath = "World/Tiles/Cells/PoisonDecoration";
constexpr const char* kHealingCellPath = "World/Tiles/Cells/Healing";
constexpr const char* kWellCellPath = "World/Tiles/Cells/EssenceWell";
constexpr const char* kGrassCellPath = "World/Tiles/Cells/Grass";
constexpr const char* kPlainCellPath = "World/Tiles/Cells/Plain";
// Shared by the glow's clip and the well view's lead time, so that the glow ends just as that time
// is over. Change it here and not in one of the two places.
constexpr float kWellAnimationSeconds = 1.5f;

// Chooses the view component and the cell template in TileViewTemplate; a new kind needs a case
// there and a way to be recognised in KindOf.
enum class TileKind { Poison, Healing, EssenceWell, Lightning, Grass, Plain };

// Matches anywhere in the text and minds upper and lower case.
bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// By the template's kind; a kind this client does not know goes by its name.
TileKind KindOf(const gameconfig::TileTemplate& t) {
  // The type is asked before the name, so a poison tile whose asset is called "grass_patch" is
  // still Poison.
  if (dynamic_cast<const tl::PoisonTileTemplate*>(&t)) return TileKind::Poison;
  if (dynamic_cast<const tl::HealingTileTemplate*>(&t)) return TileKind::Healing;
  if (dynamic_cast<const tl::EssenceWellTileTemplate*>(&t)) return TileKind::EssenceWell;
  if (dynamic_cast<const tl::LightningTileTemplate*>(&t)) return TileKind::Lightning;
  if (dynamic_cast<const tl::InvisibleTileTemplate*>(&t)) return TileKind::Grass;
  // The blank keeps a match from running across the two names: asset "sp" and id "ring" do not
  // make a "spring". A missing name counts as empty. The first test that matches wins, so
  // "healing_well" is Healing although it also contains "well".
  const std::string name = t.tileViewAsset.value_or("") + " " + t.id.value_or("");
  if (Has(name, "poison")) return TileKind::Poison;
  if (Has(name, "spring") || Has(name, "heal")) return TileKind::Healing;
  if (Has(name, "well") || Has(name, "essence")) return TileKind::EssenceWell;
  if (Has(name, "storm") || Has(name, "lightning")) return TileKind::Lightning;
  if (Has(name, "grass") || Has(name, "invisible")) return TileKind::Grass;
  return TileKind::Plain;
}

// A square of `side` centred on the cell's middle.
std::shared_ptr<const render::Mesh> Square(float side, Color c) {
  // With a side of 0.96 the corners lie at 0.48 from the middle, which leaves a gap of 0.04
  // between two neighbouring plain cells.
  const float h = side / 2;
  return Polygon({{-h, -h}, {h, -h}, {h, h}, {-h, h}}, c);
}

// A cell's root: its middle half a tile in from its corner.
GameObject& CellRoot(Engine& engine, GameObject* parent, const char* name) {
  // Since the root stands in the tile's middle, the shapes of a cell are written in coordinates
  // from -0.5 to 0.5, and what goes beyond them reaches over the neighbouring tiles.
  GameObject& root = engine.CreateObject(name, parent);
  root.AddComponent<world::Transform>(world::Vec3{0.5f, 0.5f, 0});
  return root;
}

// Stretches the sprite to exactly one tile, whatever its picture's own size, and puts it in the
// same sorting layer as the other sprites here, so that the order alone decides what covers what.
world::SpriteRenderer& FloorSprite(GameObject& o, const char* sheet, const char* sprite, Color tint, int order) {
  auto& r = o.AddComponent<world::SpriteRenderer>(sheet, sprite);
  r.SetSize({1, 1});
  r.SetColor(tint);
  r.SetSortingLayer(1);
  r.SetSortingOrder(order);
  return r;
}

// ---------------------------------------------------------------- cells

GameObject& PoisonCell(Engine& engine, GameObject* parent) {
  // The puddle fills the whole tile so that neighbouring cells join without a seam, and its alpha
  // of 0.45 lets the map's ground show through.
  GameObject& root = CellRoot(engine, parent, "PoisonCell");
  Shape(root, Square(1, {0.55f, 0.25f, 0.7f, 0.45f}), kTileFloor);
  Shape(Part(engine, root, "Bubble0", {-0.22f, 0.18f, 0}), Ring(0.1f, 0.1f, 0.03f, {0.6f, 1, 0.35f, 0.8f}), kTileMarks);
  Shape(Part(engine, root, "Bubble1", {0.2f, -0.15f, 0}), Ring(0.07f, 0.07f, 0.025f, {0.6f, 1, 0.35f, 0.8f}),
        kTileMarks);
  return root;
}

// A toxic puddle with a skull-white bone across it.
GameObject& PoisonDecoration(Engine& engine, GameObject* parent) {
  // Has a cell root of its own, half a tile in like the cell's, so it lies centred on the tile
  // when placed at the same corner. The bone is one order above the puddle, or the two would
  // compete for the same place.
  GameObject& root = CellRoot(engine, parent, "PoisonDecoration");
  Shape(root, Ellipse(0.32f, 0.22f, {0.35f, 0.85f, 0.2f, 0.75f}), kTileMarks);
  Shape(Part(engine, root, "Bone"), Polygon({{-0.2f, -0.03f}, {0.2f, -0.03f}, {0.2f, 0.03f}, {-0.2f, 0.03f}},
                                            {0.95f, 0.95f, 0.88f, 1}),
        kTileMarks + 1);
  return root;
}

// Rings widening over the water, from the 4 x 4 frames of "ripples": the
// spring's calm look; the flag's other clip, a quicker stir, is there for
// whoever stirs it.
void SpringRipples(Engine& engine, GameObject& root) {
  GameObject& ripples = Part(engine, root, "Ripples");
  auto& quad = ripples.AddComponent<world::MeshRenderer>();
  // Built on the first call and shared by all springs after it; it is const because a change would
  // show in each of them. The corners run from -0.5 to 0.5 and the texture coordinates from 0 to
  // 1, so the quad spans one tile and one whole picture.
  static const std::shared_ptr<const render::Mesh> mesh = [] {
    auto m = std::make_shared<render::Mesh>();
    m->positions = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->indices = {0, 1, 2, 0, 2, 3};
    return m;
  }();
  quad.SetMesh(mesh);
  quad.SetColor({0.85f, 1, 1, 0.7f});
  quad.SetSortingLayer(1);
  quad.SetSortingOrder(kTileFloor + 1);
  auto& frames = ripples.AddComponent<SpritesheetAnimator>();
  frames.meshRenderer = &quad;
  frames.texture = {"Effects/Bursts", "ripples"};
  // The frame numbers 0 to 15, for both clips. At 8 frames a second the calm clip takes 2 seconds
  // for a round; at 20 the quicker one takes 0.8.
  std::vector<int32_t> all(16);
  for (int32_t i = 0; i < 16; ++i) all[static_cast<size_t>(i)] = i;
  frames.second = {.frames = all, .fps = 8};
  frames.first = {.frames = all, .fps = 20};
}

// Water; its first child, the green cross, shows to the owner's side only.
GameObject& HealingCell(Engine& engine, GameObject* parent) {
  GameObject& root = CellRoot(engine, parent, "HealingCell");
  FloorSprite(root, "Background/Ground", "water", {1, 1, 1, 0.85f}, kTileFloor);
  // Must stay the first child made under the root. The upright bar hangs on this object and not on
  // the root, so hiding the overlay takes the whole cross away.
  GameObject& cross = Part(engine, root, "Overlay");
  const Color green{0.32f, 1, 0.2f, 0.85f};
  Shape(cross, Polygon({{-0.28f, -0.08f}, {0.28f, -0.08f}, {0.28f, 0.08f}, {-0.28f, 0.08f}}, green), kTileMarks);
  Shape(Part(engine, cross, "Upright"), Polygon({{-0.08f, -0.28f}, {0.08f, -0.28f}, {0.08f, 0.28f}, {-0.08f, 0.28f}}, green),
        kTileMarks);
  // After the cross, which the tile view finds as the first child.
  SpringRipples(engine, root);
  return root;
}

// Stone with a golden glow that swells and fades before the well gives.
GameObject& WellCell(Engine& engine, GameObject* parent) {
  GameObject& root = CellRoot(engine, parent, "EssenceWellCell");
  FloorSprite(root, "Background/Ground", "stone", {1, 0.95f, 0.8f, 1}, kTileFloor);
  Shape(Part(engine, root, "Rim"), Ring(0.46f, 0.46f, 0.06f, {0.85f, 0.65f, 0.2f, 1}), kTileMarks);
  GameObject& glow = Part(engine, root, "Glow");
  // Scaled to nothing, so the glow can't be seen until its clip runs.
  world::Transform::Of(glow).SetLocalScale({0, 0, 1});
  Shape(glow, Ellipse(0.4f, 0.4f, {1, 0.85f, 0.25f, 0.7f}), kTileMarks + 1);
  auto clip = std::make_shared<KeyAnimationClip>();
  clip->name = "wellRise";
  clip->wrapMode = static_cast<int32_t>(WrapMode::Once);
  // The glow grows from 0.1 to 1.1 of its size in the first 1.2 seconds, then shrinks to nothing
  // by 1.5. Ending at zero matters because the clip runs once: the last key is what remains on the
  // tile.
  clip->scaleAnimation.keys = {{0, {0.1f, 0.1f, 1}, 1},
                               {kWellAnimationSeconds * 0.8f, {1.1f, 1.1f, 1}, 3},
                               {kWellAnimationSeconds, {0, 0, 1}, 2}};
  auto& animation = glow.AddComponent<SimpleTransformAnimation>();
  animation.targetTransform = &glow;
  // Must be the same text as the clip's name above, since the clip is chosen by it.
  animation.defaultClipName = "wellRise";
  animation.animationClips = {clip};
  return root;
}

// A tall-grass bed over dark ground; it waves when shot through, is mown
// when destroyed, and casts shadows along the patch's edges.
GameObject& GrassCell(Engine& engine, GameObject* parent) {
  // The root carries the components, and under it stand four separate objects: the whole grass,
  // the mown grass and two edge shadows. They are siblings so that each can be shown or hidden
  // without the others.
  GameObject& root = CellRoot(engine, parent, "GrassCell");
  auto& cell = root.AddComponent<GrassTileCell>();
  auto& changer = root.AddComponent<SpriteColorChanger>();

  GameObject& complete = Part(engine, root, "Complete");
  GameObject& bottom = Part(engine, complete, "Bottom");
  auto& ground = FloorSprite(bottom, "Background/Ground", "grass_dark", {1, 1, 1, 1}, kTileFloor);
  GameObject& top = Part(engine, complete, "Top");
  // At 1.35 tiles the bush reaches 0.175 over each edge, so neighbouring bushes overlap and the
  // patch looks closed. Its order is above kFigures, so it covers a figure drawn at that order.
  auto& bush = top.AddComponent<world::SpriteRenderer>("Background/Props", "bush");
  bush.SetSize({1.35f, 1.35f});
  bush.SetColor({0.55f, 0.8f, 0.45f, 1});
  bush.SetSortingLayer(1);
  bush.SetSortingOrder(kFigures + 2);
  // The ground and the bush change colour together; the mown look is not in the list and keeps its
  // own colours.
  changer.spriteRenderers = {&ground, &bush};

  // All six frames are the same sprite, so the wave comes from the scale curve alone: up to 1.12,
  // down to 0.94 and back to 1. Ending at 1 leaves the plant at its normal size. Six frames of 50
  // ms make about 0.3 seconds, and it does not start by itself when the object is enabled.
  const auto wave = [](GameObject& o, const char* sheet, const char* sprite) -> AnimatedCustomSpritesView& {
    auto& view = o.AddComponent<AnimatedCustomSpritesView>();
    view.startOnEable = false;
    view.lastFrameStay = true;
    view.intervalMS = 50;
    view.sprites = std::vector<platform::ui::SpriteRef>(6, platform::ui::MakeSprite(sprite, {1, 1}, sheet));
    view.scaleAnimation = render::AnimationCurve(
        {{0, 1, 0, 0}, {0.3f, 1.12f, 0, 0}, {0.65f, 0.94f, 0, 0}, {1, 1, 0, 0}});
    view.scalaAnimationEnabled = true;
    return view;
  };
  cell.topView = &wave(top, "Background/Props", "bush");
  cell.bottomView = &wave(bottom, "Background/Ground", "grass_dark");

  GameObject& mown = Part(engine, root, "Destroyed");
  FloorSprite(mown, "Background/Ground", "dirt", {0.8f, 0.75f, 0.6f, 1}, kTileFloor);
  // Three tufts at x = -0.3, 0 and 0.3, the middle one raised by 0.05 so that they don't stand in
  // a line.
  for (int i = 0; i < 3; ++i) {
    const float x = -0.3f + 0.3f * static_cast<float>(i);
    Shape(Part(engine, mown, "Stubble", {x, 0.05f * static_cast<float>(i % 2), 0}),
          Polygon({{-0.05f, -0.05f}, {0.05f, -0.05f}, {0, 0.08f}}, {0.45f, 0.6f, 0.3f, 1}), kTileMarks);
  }
  // A new cell starts whole; without this the dirt and the stubble would be drawn together with
  // the grass.
  mown.SetActive(false);

  const Color shade{0, 0, 0, 0.28f};
  // Both strips lie outside the tile, from 0.5 to 0.62 to the left and below, and so fall on the
  // neighbouring ground. Their order is one above the floor, or a neighbour's floor sprite could
  // hide them.
  GameObject& side = Part(engine, root, "ShadowSide");
  Shape(side, Polygon({{-0.62f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.5f}, {-0.62f, 0.5f}}, shade), kTileFloor + 1);
  GameObject& below = Part(engine, root, "ShadowBottom");
  Shape(below, Polygon({{-0.5f, -0.62f}, {0.5f, -0.62f}, {0.5f, -0.5f}, {-0.5f, -0.5f}}, shade), kTileFloor + 1);

  // Plain pointers to objects of this same tree, so these parts must not be destroyed or replaced
  // while the cell lives.
  cell.complete = &complete;
  cell.destroyed = &mown;
  cell.shadowSide = &side;
  cell.shadowBottom = &below;
  return root;
}

GameObject& PlainCell(Engine& engine, GameObject* parent) {
  // The fallback for a tile of unknown kind: a faint white square that marks the place without
  // claiming any effect.
  GameObject& root = CellRoot(engine, parent, "PlainCell");
  Shape(root, Square(0.96f, {1, 1, 1, 0.25f}), kTileFloor);
  return root;
}

// ---------------------------------------------------------------- tile views

// A storm rod: a crystal that flickers while the tile is on.
AnimatedCustomSpritesView& Rod(Engine& engine, GameObject& parent, const char* name) {
  // The foot's shadow hangs on the rod, so it moves and scales with the crystal.
  GameObject& rod = Part(engine, parent, name);
  auto& sprite = rod.AddComponent<world::SpriteRenderer>("Background/Props", "crystal");
  sprite.SetSize({0.7f, 0.7f});
  sprite.SetColor({0.7f, 0.85f, 1, 1});
  sprite.SetSortingLayer(1);
  sprite.SetSortingOrder(kFigures);
  Shape(Part(engine, rod, "Foot", {0, -0.3f, 0}), Ellipse(0.22f, 0.1f, {0, 0, 0, 0.3f}), kGroundMarks);
  auto& view = rod.AddComponent<AnimatedCustomSpritesView>();
  view.spriteRenderer = &sprite;
  view.loop = true;
  view.lastFrameStay = true;
  view.intervalMS = 80;
  view.sprites = std::vector<platform::ui::SpriteRef>(4, platform::ui::MakeSprite("crystal", {1, 1}, "Background/Props"));
  // The curve begins and ends at 1, so the loop repeats without a jump. Four equal frames of 80 ms
  // make a round of about 0.32 seconds, with the crystal at 1.15 of its size halfway through.
  view.scaleAnimation = render::AnimationCurve({{0, 1, 0, 0}, {0.5f, 1.15f, 0, 0}, {1, 1, 0, 0}});
  view.scalaAnimationEnabled = true;
  return view;
}

// Builds the view alone. Cells are named by template path and not made here, so those paths must
// be in the registry by the time a view makes its cells; RegisterTileTemplates sees to that.
GameObject& TileViewTemplate(Engine& engine, GameObject* parent, const std::string& name, TileKind kind) {
  GameObject& root = engine.CreateObject(name, parent);
  root.AddComponent<world::Transform>();
  switch (kind) {
    case TileKind::Poison: {
      auto& view = root.AddComponent<PoisonTileView>();
      view.tileCellTemplate = kPoisonCellPath;
      view.extraTileTemplate = kPoisonDecorationPath;
      break;
    }
    case TileKind::Healing:
      root.AddComponent<HealingTileView>().tileCellTemplate = kHealingCellPath;
      break;
    case TileKind::EssenceWell: {
      auto& view = root.AddComponent<EssenceWellTileView>();
      view.tileCellTemplate = kWellCellPath;
      // The same constant as the glow's clip in WellCell, so the view's lead time and the glow
      // have one length.
      view.preActiveAnimationLength = kWellAnimationSeconds;
      break;
    }
    case TileKind::Lightning: {
      // The one kind with no cell template: its look is the two rods, which are made with the root
      // and handed to the view as its two ends.
      auto& view = root.AddComponent<LightningTileView>();
      view.startPos = &Rod(engine, root, "StartPos");
      view.endPos = &Rod(engine, root, "EndPos");
      break;
    }
    case TileKind::Grass:
      root.AddComponent<InvisibleTileView>().tileCellTemplate = kGrassCellPath;
      break;
    case TileKind::Plain:
      root.AddComponent<TileView>().tileCellTemplate = kPlainCellPath;
      break;
  }
  return root;
}

// ---------------------------------------------------------------- obstacles

struct ObstacleLook {
  // The colours of an obstacle while it stands and of its pieces once broken; a crate also uses
  // the second for its lid.
  Color body;
  Color debris;
};

// Tests the names in the same order as ObstacleViewTemplate does, so shape and colour agree:
// "crate_barrel" is a crate in both. A name that matches nothing gets the greys that go with the
// rock drawn for it.
ObstacleLook LookOf(const std::string& name) {
  if (Has(name, "crate")) return {{0.62f, 0.42f, 0.22f, 1}, {0.74f, 0.53f, 0.3f, 1}};
  if (Has(name, "barrel")) return {{0.5f, 0.3f, 0.16f, 1}, {0.58f, 0.36f, 0.2f, 1}};
  if (Has(name, "fence")) return {{0.66f, 0.5f, 0.32f, 1}, {0.72f, 0.56f, 0.36f, 1}};
  return {{0.6f, 0.62f, 0.66f, 1}, {0.55f, 0.57f, 0.6f, 1}};
}

// An obstacle: a prop of the built-in backgrounds, or a crate or a barrel;
// broken, a scatter of pieces in its colour.
GameObject& ObstacleViewTemplate(Engine& engine, GameObject* parent, const std::string& name) {
  GameObject& root = engine.CreateObject(name, parent);
  root.AddComponent<world::Transform>();
  auto& view = root.AddComponent<ObstacleView>();
  const ObstacleLook look = LookOf(name);
  // The same colour as the pieces drawn below, so what the view scatters matches what stays on the
  // ground.
  view.destroyedPieceColor = look.debris;

  GameObject& intact = Part(engine, root, "Intact");
  Shape(Part(engine, intact, "Shadow", {0, -0.35f, 0}), Ellipse(0.5f, 0.18f, {0, 0, 0, 0.28f}), kGroundMarks);
  GameObject& body = Part(engine, intact, "Body");
  if (Has(name, "crate")) {
    // Three layers, each one order higher. The lid's side of 0.72 puts its corners at 0.36, which
    // is where the brace ends, so the brace runs across the lid from corner to corner.
    Shape(body, Square(0.9f, look.body), kFigures);
    Shape(Part(engine, body, "Lid"), Square(0.72f, look.debris), kFigures + 1);
    Shape(Part(engine, body, "Brace"),
          Polygon({{-0.36f, -0.3f}, {-0.3f, -0.36f}, {0.36f, 0.3f}, {0.3f, 0.36f}}, look.body), kFigures + 2);
  } else if (Has(name, "barrel")) {
    Shape(body, Ellipse(0.42f, 0.42f, look.body), kFigures);
    Shape(Part(engine, body, "Hoop"), Ring(0.42f, 0.42f, 0.06f, {0.3f, 0.3f, 0.34f, 1}), kFigures + 1);
  } else {
    // Any other name falls back to the rock, so an obstacle new to the config is still visible.
    auto& sprite = body.AddComponent<world::SpriteRenderer>("Background/Props", Has(name, "fence") ? "fence" : "rock");
    sprite.SetSize({1.2f, 1.2f});
    sprite.SetSortingLayer(1);
    sprite.SetSortingOrder(kFigures);
  }
  view.obstacleView = &intact;

  GameObject& broken = Part(engine, root, "Destroyed");
  // Each row is a piece's x, y and size. The size scales an uneven four-sided shape, so the first
  // row, with 0.18, has its lower left corner at (-0.18, -0.108) from its own middle.
  const float pieces[][3] = {{-0.3f, -0.2f, 0.18f}, {0.25f, -0.25f, 0.14f}, {0.05f, 0.2f, 0.16f}, {-0.1f, -0.35f, 0.1f}};
  for (const auto& p : pieces) {
    Shape(Part(engine, broken, "Piece", {p[0], p[1], 0}),
          Polygon({{-p[2], -p[2] * 0.6f}, {p[2], -p[2]}, {p[2] * 0.7f, p[2]}, {-p[2] * 0.8f, p[2] * 0.7f}}, look.debris),
          kGroundMarks + 1);
  }
  // The obstacle starts intact, so the pieces wait hidden until it is broken.
  broken.SetActive(false);
  view.destroyedView = &broken;

  const Color shade{0, 0, 0, 0.25f};
  // Both shadows hang on the root and not on the intact part, so the view can switch them on their
  // own. They begin at 0.45, the edge of the 0.9 wide crate, and lean away from it.
  GameObject& side = Part(engine, root, "SideShadow");
  Shape(side, Polygon({{0.45f, -0.45f}, {0.62f, -0.55f}, {0.62f, 0.3f}, {0.45f, 0.45f}}, shade), kGroundMarks);
  view.sideShadowView = &side;
  GameObject& bottom = Part(engine, root, "BottomShadow");
  Shape(bottom, Polygon({{-0.45f, -0.45f}, {0.45f, -0.45f}, {0.55f, -0.6f}, {-0.35f, -0.6f}}, shade), kGroundMarks);
  view.bottomShadowView = &bottom;
  return root;
}

// Registers nothing, and reports nothing, when the path is not a plain relative name or is already
// taken. The names come from the config, hence the first test; the second lets the first
// registration win, so templates already in the registry are kept.
template <class Builder>
void RegisterOnce(platform::engine::TemplateRegistry& registry, const std::string& path, Builder build) {
  if (!platform::IsPlainRelativeName(path) || registry.Has(path)) return;
  registry.Register(path, std::move(build));
}

}  // namespace

// The cells come first and whatever the config holds, because the tile views refer to them by
// path. The config is read during this call alone: the builders keep copies of name and kind, so
// it need not outlive the registry.
void RegisterTileTemplates(platform::engine::TemplateRegistry& registry, const gameconfig::GameConfig& config) {
  RegisterOnce(registry, kPoisonCellPath, PoisonCell);
  RegisterOnce(registry, kPoisonDecorationPath, PoisonDecoration);
  RegisterOnce(registry, kHealingCellPath, HealingCell);
  RegisterOnce(registry, kWellCellPath, WellCell);
  RegisterOnce(registry, kGrassCellPath, GrassCell);
  RegisterOnce(registry, kPlainCellPath, PlainCell);

  for (const auto& [id, tile] : config.tiles) {
    if (!tile) continue;
    const std::string name = tile->tileViewAsset.value_or("");
    // Without a name there is no path for a view to be asked by, and the bare prefix would be
    // registered instead.
    if (name.empty()) continue;
    // Settled now, while the tile's type is at hand. When two tiles share one asset name, the
    // first in the map's order decides the kind for both.
    const TileKind kind = KindOf(*tile);
    RegisterOnce(registry, kTilesPath + name, [name, kind](Engine& engine, GameObject* parent) -> GameObject& {
      return TileViewTemplate(engine, parent, name, kind);
    });
  }
  for (const auto& [id, obstacle] : config.obstacles) {
    const std::string name = obstacle.viewName.value_or("");
    if (name.empty()) continue;
    // The name is both the end of the path and the choice of look: "wood_crate" is registered as
    // "World/Obstacles/wood_crate" and drawn as a crate. The look is worked out when the template
    // is built, not here.
    RegisterOnce(registry, "World/Obstacles/" + name, [name](Engine& engine, GameObject* parent) -> GameObject& {
      return ObstacleViewTemplate(engine, parent, name);
    });
  }
}

}  // namespace trelk::templates
