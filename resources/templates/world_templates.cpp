// The battle world's views in the built-in flat look, seen from above: the
// hero view around a figure (shadow, relation ring, direction arrow, bars,
// name, shield, dizzy stars, loot counter, aim areas), the tower view and a
// tower model for every tower and base of a configuration, and the floating
// number. One world unit is one map tile; figures stand about 1.3 high.
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gameconfig/game_config.h"
#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/safe_path.h"
#include "platform/world/renderers.h"
#include "platform/world/skinned_renderer.h"
#include "platform/world/transform.h"
#include "presentation/views/item_views.h"
#include "presentation/views/projectile_view.h"
#include "presentation/views/animators.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/effects.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/overlays.h"
#include "presentation/views/tower_view.h"
#include "resources/templates/templates.h"
#include "resources/templates/world_parts.h"
#include "ui/animation/sprite_animation.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/color_changers.h"

namespace trelk::templates {

namespace {

namespace anim = platform::animation;
using namespace world_parts;  // NOLINT(google-build-using-namespace): the shapes of every template here

// Builds the parts around a hero and gives the view pointers to them. The figure itself is not
// made here: heroAngle stays an empty holder. Parts that show a passing state, such as the dash,
// aim areas, shield, dizzy stars and loot, start inactive, so a new view shows none of them.
GameObject& Hero3DViewTemplate(Engine& engine, GameObject* parent) {
  GameObject& root = engine.CreateObject("Hero3DView", parent);
  root.AddComponent<world::Transform>();
  auto& view = root.AddComponent<Hero3DView>();
  view.audioSource = &root.AddComponent<SoundSource>();

  Shape(Part(engine, root, "Shadow"), Ellipse(0.42f, 0.16f, {0, 0, 0, 0.30f}), kGroundMarks);
  // Shape returns the renderer, not the object, so the shadow is found again by its name; both
  // strings must stay the same.
  view.heroShadow = root.FindChild("Shadow");

  GameObject& ring = Part(engine, root, "RelationIndicator");
  view.relationIndicator = &Shape(ring, Ring(0.5f, 0.22f, 0.06f, {1, 1, 1, 1}), kGroundMarks + 1);

  // The arrowhead is a child 0.72 away from this part's origin. Turning the part therefore swings
  // the head round the hero, where a mesh on the part itself would spin on the spot.
  GameObject& arrow = Part(engine, root, "DirectionArrow");
  Shape(Part(engine, arrow, "Arrow", {0, 0.72f, 0}),
        Polygon({{0, 0.22f}, {-0.16f, -0.02f}, {0.16f, -0.02f}}, {1, 1, 1, 0.9f}), kGroundMarks + 2);
  view.directionArrow = &arrow;

  // The dash's streak takes its side's colour: the view's relation picks
  // the ally or the enemy look.
  GameObject& dash = Part(engine, root, "DashEffect");
  auto& dashTint = dash.AddComponent<TintVFXView>();
  // Both looks are built with the same shape and differ in colour. The side's name is compared as
  // a string view below, since the pair holds a plain char pointer.
  for (const auto& [side, colour] : {std::pair{"Ally", Color{0.7f, 0.9f, 1, 0.45f}},
                                     std::pair{"Enemy", Color{0.96f, 0.45f, 0.55f, 0.45f}}}) {
    GameObject& look = Part(engine, dash, side);
    // The streak starts 0.2 behind the origin and widens to 0.56 at 1.1 behind it, so it trails
    // when the part's upward axis points along the movement.
    Shape(look, Polygon({{0, -0.2f}, {-0.28f, -1.1f}, {0.28f, -1.1f}}, colour), kGroundMarks + 1);
    (std::string_view(side) == "Ally" ? dashTint.psAlly : dashTint.psEnemy) = &look;
  }
  // The ally look is the one left on inside the dash, which is itself switched off next. Showing
  // the dash before a side is chosen thus shows one streak and not two.
  dashTint.psEnemy.Get()->SetActive(false);
  dash.SetActive(false);
  view.dashEffect = &dash;

  // The aim areas: the look of each spell's area comes from "World/Spells/"
  // when the area is prepared; the ring shows the manual aim's reach (one
  // unit across before its scale) and turns red while the spell cannot fire.
  for (const auto& [name, autoAttack] : {std::pair{"SpellCastArea", false}, std::pair{"AutoSpellCastArea", true}}) {
    // The manual and the automatic area are built alike; the flag in the pair decides which field
    // of the view receives the component.
    GameObject& area = Part(engine, root, name);
    auto& component = area.AddComponent<SpellCastAreaView>();
    GameObject& reach = Part(engine, area, "AimDistance");
    // With a radius of 0.5 the scale equals the diameter in tiles: a scale of 6 draws a reach of 3
    // tiles. The line's width grows with it, which is why it is as thin as 0.015, and 48 sides
    // keep the enlarged circle round.
    auto& reachRing = Shape(reach, Ring(0.5f, 0.5f, 0.015f, {1, 1, 1, 0.55f}, 48), kGroundMarks);
    auto& changer = reach.AddComponent<MeshColorChanger>();
    changer.Add(&reachRing);
    changer.alternateColor = {1, 0.25f, 0.25f, 1};
    // The ring is switched off separately from its area, so showing the area does not bring up the
    // ring with it.
    reach.SetActive(false);
    component.aimDistanceIndicator = &world::Transform::Of(reach);
    // The area gets the changer, which already knows the ring and its red, and so needs no pointer
    // to the renderer.
    component.spriteColorChangers.emplace_back(&changer);
    area.SetActive(false);
    (autoAttack ? view.autoSpellCastAreaView : view.spellCastAreaView) = &component;
  }

  // The figures of the built-in art are a unit high with room around them:
  // half as large again stands them about 1.3 high.
  GameObject& angle = Part(engine, root, "HeroAngle");
  // The scale sits on the holder and not on the root, so it enlarges what hangs under it and
  // leaves bars, name, ring and shadow at their own size.
  platform::world::Transform::Of(angle).SetLocalScale({1.5f, 1.5f, 1.5f});
  view.heroAngle = &angle;
  // A child of the root and not of heroAngle, so spell views are neither enlarged nor turned with
  // the figure.
  view.spellViewParent = &Part(engine, root, "SpellViews", {0, 0.5f, 0});

  GameObject& shield = Part(engine, root, "Shield");
  // Centred at 0.62 with a vertical radius of 0.78, the ring runs from -0.16 to 1.40 and so
  // encloses a figure 1.3 high. The glow is a child one order lower, so the ring's edge stays on
  // top and one switch hides both.
  Shape(shield, Ring(0.62f, 0.78f, 0.07f, {0.45f, 0.85f, 1, 0.85f}, 36, 0.62f), kOverFigures);
  Shape(Part(engine, shield, "Glow"), Ellipse(0.6f, 0.76f, {0.45f, 0.85f, 1, 0.18f}, 36, 0.62f), kOverFigures - 1);
  shield.SetActive(false);
  view.shieldVFX = &shield;

  // The two stars sit 0.3 to either side of this part's origin, above the figure's head, so a turn
  // of the part carries them round that point.
  GameObject& dizzy = Part(engine, root, "Dizzy", {0, 1.25f, 0});
  auto& stars = Shape(Part(engine, dizzy, "Stars", {0.3f, 0, 0}), Star(0.13f, {1, 0.9f, 0.2f, 1}), kOverFigures);
  Shape(Part(engine, dizzy, "Star2", {-0.3f, 0, 0}), Star(0.1f, {1, 0.95f, 0.5f, 1}), kOverFigures);
  auto& rotator = dizzy.AddComponent<CollideDizzyRotator>();
  rotator.meshRenderer = &stars;
  dizzy.SetActive(false);
  view.dizzyRotator = &rotator;

  HealthBar& health = BuildHealthBar(engine, root, false);
  view.healthBar = &health;
  AttackCooldownBar& cooldown = BuildAttackCooldownBar(engine, root);
  view.attackCoolDownBar = &cooldown;

  // Drawn two orders above the shield and the coin, so the name stays readable where they meet.
  GameObject& name = Part(engine, root, "PlayerName", {0, 1.85f, 0});
  view.playerName = &Text(name, 17, {1, 1, 1, 1}, true, kOverFigures + 2);

  // The coin and the amount hang under one object, so a single switch shows or hides both. The
  // text's centre lies 0.34 from the coin's, whose radius is 0.16.
  GameObject& loot = Part(engine, root, "Loot", {0.62f, 1.1f, 0});
  Shape(Part(engine, loot, "Coin"), Ellipse(0.16f, 0.16f, {1, 0.82f, 0.2f, 1}), kOverFigures);
  view.lootAmount = &Text(Part(engine, loot, "LootAmount", {0.34f, 0, 0}), 18, {1, 0.95f, 0.6f, 1}, true,
                          kOverFigures + 1);
  loot.SetActive(false);
  view.lootRoot = &loot;
  return root;
}

// The model is not part of this template: towerParent is an empty holder for it. The bars are
// placed at 2.0 and 1.86, clear of the model's sprite, whose top edge is at about 1.56.
GameObject& Tower3DViewTemplate(Engine& engine, GameObject* parent) {
  GameObject& root = engine.CreateObject("Tower3DView", parent);
  root.AddComponent<world::Transform>();
  auto& view = root.AddComponent<Tower3DView>();
  view.audioSource = &root.AddComponent<SoundSource>();
  view.towerParent = &Part(engine, root, "Tower");
  view.healthBar = &BuildHealthBar(engine, root, true, {0, 2.0f, 0});
  view.attackCoolDownBar = &BuildAttackCooldownBar(engine, root, {0, 1.86f, 0});
  return root;
}

// A tower or base: its figure on a round stone foot in the colours of its
// side, with a barrel that aims.
GameObject& TowerModelTemplate(Engine& engine, GameObject* parent, const std::string& model, bool shoots) {
  // The model string serves as object name, sheet name and start of the frame name, so it has to
  // match the art exactly.
  GameObject& root = engine.CreateObject(model, parent);
  root.AddComponent<world::Transform>();
  auto& tower = root.AddComponent<TowerModel>();
  // The materials are made anew for this tower, unlike the animation controller below, so
  // recolouring one tower's material leaves other towers as they are.
  auto ally = std::make_shared<render::Material>();
  ally->SetColor("_Color", {0.75f, 0.9f, 1, 1});
  auto enemy = std::make_shared<render::Material>();
  enemy->SetColor("_Color", {1, 0.72f, 0.72f, 1});
  tower.allyMaterial = ally;
  tower.enemyMaterial = enemy;

  GameObject& foot = Part(engine, root, "Foot");
  auto& footMesh = Shape(foot, Ellipse(0.8f, 0.34f, {0.55f, 0.55f, 0.6f, 1}), kGroundMarks);
  // The foot, the body and, if there is one, the barrel go into this list to take the side's
  // material. A new visible part that should show the side has to be added too.
  tower.renderers.emplace_back(&footMesh);

  GameObject& body = Part(engine, root, "Body");
  auto& sprite = body.AddComponent<world::SpriteRenderer>("Heroes/" + model, model + "_idle_00");
  sprite.SetFacing(world::Facing::Billboard);
  sprite.SetSize({1.7f, 1.7f});
  // The pivot lies 0.08 of the height above the lower edge. At 1.7 high, that puts 0.136 below the
  // origin and about 1.56 above it, so the figure stands on the foot and not behind it.
  sprite.SetPivot({0.5f, 0.08f});
  sprite.SetSortingLayer(1);
  sprite.SetSortingOrder(kFigures);
  tower.spriteRenderer = &sprite;
  tower.renderers.emplace_back(&sprite);
  // The figure breathes through its idle frames; the sheet lists its poses
  // by name: attack, idle, walk, four frames each.
  auto& idle = body.AddComponent<SpriteAnimator>();
  idle.spriteRenderer = &sprite;
  idle.spritesheet = model;
  // With four frames for each pose in the order attack, idle, walk, idle takes the indices 4 to 7.
  // At 5 frames a second one round lasts 0.8 seconds. A sheet with another order needs other
  // numbers.
  idle.clips = {{.frames = {4, 5, 6, 7}, .fps = 5}};
  auto& changer = body.AddComponent<SpriteColorChanger>();
  changer.spriteRenderers.emplace_back(&sprite);
  tower.meshColorChangers.emplace_back(&changer);

  auto& animator = root.AddComponent<anim::Animator>();
  // Built on the first call and shared by all towers after that; each tower has its own animator
  // to hold its state. The description must therefore contain nothing that belongs to one tower,
  // and the lambda captures nothing.
  static const std::shared_ptr<const anim::Controller> controller = [] {
    anim::ControllerDescription d;
    d.parameters = {{.name = "takeDamage", .type = anim::ParameterType::Trigger},
                    {.name = "readyToFire", .type = anim::ParameterType::Bool},
                    {.name = "fire0", .type = anim::ParameterType::Trigger},
                    {.name = "fire1", .type = anim::ParameterType::Trigger}};
    d.states = {{.name = "idle", .length = 1.0, .loop = true}, {.name = "fire", .length = 0.3}};
    // An empty from ties the transition to no particular state, so a shot can start the fire state
    // at any moment. Both triggers lead to the same state, which runs its full 0.3 seconds, an
    // exit time of 1, and then returns to idle.
    d.transitions = {{.from = "", .to = "fire", .conditions = {{"fire0", anim::ConditionMode::If}}},
                     {.from = "", .to = "fire", .conditions = {{"fire1", anim::ConditionMode::If}}},
                     {.from = "fire", .to = "idle", .hasExitTime = true, .exitTime = 1}};
    return anim::Controller::Make(std::move(d));
  }();
  animator.SetController(controller);
  animator.SetLogWarnings(false);
  tower.animator = &animator;

  // Without an attack there is no turret: turretPivot stays unset and projectileLocations stays
  // empty, and code that aims or fires has to allow for that.
  if (shoots) {
    GameObject& pivot = Part(engine, root, "Turret", {0, 0.9f, 0});
    // The barrel is drawn upwards from the pivot's origin, so turning the pivot swings it round
    // its base. The muzzles are children of the same pivot and move along.
    auto& barrel = Shape(Part(engine, pivot, "Barrel"),
                         Polygon({{-0.09f, 0}, {0.09f, 0}, {0.07f, 0.62f}, {-0.07f, 0.62f}}, {0.25f, 0.25f, 0.3f, 1}),
                         kFigures + 1);
    tower.renderers.emplace_back(&barrel);
    tower.turretPivot = &platform::world::Transform::Of(pivot);
    for (int i = 0; i < 2; ++i) {
      // Both muzzles sit at the barrel's far end, 0.05 to either side, within its half width of
      // 0.07 there. The names stored with them must equal the controller's triggers, fire0 and
      // fire1, or a shot plays no animation.
      GameObject& muzzle = Part(engine, pivot, i == 0 ? "Muzzle0" : "Muzzle1", {i == 0 ? -0.05f : 0.05f, 0.62f, 0});
      tower.projectileLocations.push_back({&platform::world::Transform::Of(muzzle), i == 0 ? "fire0" : "fire1"});
    }
  }
  return root;
}

// The root needs its transform before BuildDamageView adds the look to it.
GameObject& DamageViewTemplate(Engine& engine, GameObject* parent) {
  GameObject& root = engine.CreateObject("DamageView", parent);
  root.AddComponent<world::Transform>();
  BuildDamageView(engine, root);
  return root;
}

}  // namespace

// These paths are fixed and need no configuration, unlike the tower models below.
void RegisterWorldTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register("World/Hero3DView", Hero3DViewTemplate);
  registry.Register("World/Tower3DView", Tower3DViewTemplate);
  registry.Register("World/DamageView", DamageViewTemplate);
}

// Adds one template per distinct model. Paths already registered are skipped, so a second call
// with the same configuration adds no further towers.
void RegisterTowerModelTemplates(platform::engine::TemplateRegistry& registry, const gameconfig::GameConfig& config) {
  for (const auto* heroes : {&config.heroes, &config.npcs}) {
    for (const auto& [id, hero] : *heroes) {
      const std::string model = hero.model.value_or("");
      const std::string path = "World/Towers/" + model;
      // An entry without a model would end in the bare folder path, so it is left out, as are
      // names that fail the path check, since the model also becomes part of a sheet path. When
      // several entries share a model, the first one met, heroes before npcs, decides whether the
      // tower has a barrel.
      if (model.empty() || !platform::IsPlainRelativeName(path) || registry.Has(path)) continue;
      const bool shoots = hero.attackRange > 0;
      // The lambda copies the model and the flag, because it runs long after this loop's variables
      // are gone.
      registry.Register(path, [model, shoots](Engine& engine, GameObject* parent) -> GameObject& {
        return TowerModelTemplate(engine, parent, model, shoots);
      });
    }
  }
}

}  // namespace trelk::templates

namespace trelk::templates {

// Registers what depends on the configuration, all into the same registry. The fixed views are not
// included: RegisterWorldTemplates has to be called for them as well.
void RegisterBattleTemplates(platform::engine::TemplateRegistry& registry, const gameconfig::GameConfig& config) {
  RegisterTowerModelTemplates(registry, config);
  RegisterEffectTemplates(registry, config);
  RegisterProjectileTemplates(registry, config);
  RegisterItemTemplates(registry, config);
  RegisterTileTemplates(registry, config);
  RegisterSpellAreaTemplates(registry, config);
}

}  // namespace trelk::templates
