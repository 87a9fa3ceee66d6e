// The battle's effects in the built-in flat look: a template under
// "Particles/" for every effect name a configuration uses (spells, items,
// tiles, projectiles, heroes, periodic effects) and the fixed ones the
// presentation plays, and the few under "BattleParticles/". The look follows
// the name: explosions burst, heals glow green, freezes are ice blocks,
// lightning and links are lines, spell areas are flat zones; other names get
// a burst in a colour of their own, so two spells never look alike.
#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/render/particles.h"
#include "platform/safe_path.h"
#include "presentation/views/effects.h"
#include "resources/templates/templates.h"
#include "resources/templates/world_parts.h"
#include "ui/animation/sprite_animation.h"

namespace trelk::templates {

namespace {

using namespace world_parts;  // NOLINT(google-build-using-namespace): the shapes of every template here
namespace anim = platform::animation;

constexpr const char* kSheet = "Effects/Bursts";
// Sorting orders within layer 1. An area's zone, edge and mark take 5, 6 and 7 and a ring takes 8,
// all under the 30 of the effect bodies; sparks take 31 to stay above their body.
constexpr int kGround = 5;
constexpr int kOver = 30;

// Each look has a case in Effect, whose switch has no default: a look added here without one would
// give a bare root with nothing to draw.
enum class Look { Burst, Heal, Poison, Ice, Death, Wall, Pick, Ring, Essence, Lightning, Link, Area, Hit };

// True if any of the words occurs anywhere in the name, whatever the name's case. Only the name is
// lowered, so the words must be written in lower case or they can never match.
bool Has(const std::string& name, std::initializer_list<const char*> words) {
  std::string lower;
  // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
  // can hold.
  for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  for (const char* w : words) {
    if (lower.find(w) != std::string::npos) return true;
  }
  return false;
}

// The first matching row wins, so the order is part of the rule. "area" comes first so that a zone
// named after thunder or a rally stays a zone instead of becoming a lightning line or a heal glow;
// Area relies on this when it tests for those same words. "tower-destroyed-effect" matches nothing
// before "destroyed" and gets the death puff.
Look LookOf(const std::string& name) {
  if (Has(name, {"area"})) return Look::Area;
  if (Has(name, {"lightning", "thunder", "storm"})) return Look::Lightning;
  if (Has(name, {"connection", "link"})) return Look::Link;
  if (Has(name, {"freeze", "frost", "ice", "hail"})) return Look::Ice;
  if (Has(name, {"wallexplosion"})) return Look::Wall;
  if (Has(name, {"death", "removed", "destroyed"})) return Look::Death;
  if (Has(name, {"heal", "spring", "drain", "leech", "rally"})) return Look::Heal;
  if (Has(name, {"poison", "miasma", "mire"})) return Look::Poison;
  if (Has(name, {"pick", "collect"})) return Look::Pick;
  if (Has(name, {"essence", "loot", "coin"})) return Look::Essence;
  if (Has(name, {"deploy", "showin", "power", "shield"})) return Look::Ring;
  if (Has(name, {"hit"})) return Look::Hit;
  return Look::Burst;
}

// A bright colour of its own for every name.
Color ColourOf(const std::string& name) {
  // An FNV-1a hash, so a name keeps its colour from run to run, which std::hash does not promise.
  // The remainder by the table's length picks the entry; adding or removing a colour reshuffles
  // the names.
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  static const Color kColours[] = {{1.0f, 0.55f, 0.12f, 1}, {0.98f, 0.82f, 0.15f, 1}, {0.35f, 0.85f, 1.0f, 1},
                                   {0.72f, 0.45f, 1.0f, 1},  {1.0f, 0.42f, 0.68f, 1},  {0.45f, 1.0f, 0.55f, 1},
                                   {0.3f, 0.55f, 1.0f, 1},   {1.0f, 0.3f, 0.25f, 1}};
  return kColours[h % (sizeof(kColours) / sizeof(kColours[0]))];
}

world::SpriteRenderer& Sprite(GameObject& o, const char* sprite, float size, Color c, int order) {
  auto& r = o.AddComponent<world::SpriteRenderer>(kSheet, sprite);
  r.SetSize({size, size});
  r.SetColor(c);
  r.SetSortingLayer(1);
  r.SetSortingOrder(order);
  return r;
}

world::ParticleRenderer& Sparks(GameObject& o, Color c, float seconds, float speed, float size, int order) {
  render::ParticleSettings s;
  // At 50 a second and 0.45 s of life about 22 sparks are alive at once, so the cap of 48 leaves
  // room. Raise the cap along with the rate or the lifetime.
  s.emissionRate = 50;
  s.lifetime = 0.45f;
  s.startSpeed = speed;
  s.startSize = size;
  s.startColor = c;
  s.maxParticles = 48;
  s.loop = false;
  s.duration = seconds;
  s.emitInXYPlane = true;
  auto& p = o.AddComponent<world::ParticleRenderer>(s, 7);
  p.SetDiscSides(6);
  p.SetSortingLayer(1);
  p.SetSortingOrder(order);
  return p;
}

// The end alpha defaults to 0, a full fade; the poison cloud passes 0.6 instead so that it stays
// visible.
EffectBloom& Bloom(GameObject& o, float from, float to, float seconds, float toAlpha = 0) {
  auto& b = o.AddComponent<EffectBloom>();
  b.fromScale = from;
  b.toScale = to;
  b.seconds = seconds;
  b.toAlpha = toAlpha;
  return b;
}

// The relation colours the tint switches between: ally warm, enemy red.
void TintedBurst(Engine& engine, GameObject& root, const char* sprite, Color ally, float seconds) {
  auto& tint = root.AddComponent<TintVFXView>();
  GameObject& body = Part(engine, root, "Body");
  // The body's own sprite has alpha 0: what is seen at first comes from the Ally and Enemy
  // children, while the tint view holds this renderer.
  tint.spriteRenderer = &Sprite(body, sprite, 1.6f, {1, 1, 1, 0}, kOver);
  // The bloom sits on the body, the parent of both sides, so one component serves whichever side
  // is showing.
  Bloom(body, 0.7f, 1.2f, seconds);
  for (const auto& [childName, colour] : {std::pair{"Ally", ally}, std::pair{"Enemy", Color{0.95f, 0.25f, 0.3f, 1}}}) {
    GameObject& side = Part(engine, body, childName);
    Sprite(side, sprite, 1.6f, colour, kOver);
    Sparks(Part(engine, side, "Sparks"), colour, seconds, 1.8f, 0.12f, kOver + 1);
    (std::string(childName) == "Ally" ? tint.psAlly : tint.psEnemy) = &side;
  }
  // Both sides are built, then the enemy one is switched off, so an effect that nobody tints shows
  // the ally colour. The loop above has set psEnemy by now.
  tint.psEnemy.Get()->SetActive(false);
}

// A fallen figure's cloud comes apart over puff_0 to puff_5; the wisps stay
// while the effect fades.
void DissolvingPuffs(GameObject& root) {
  // Six frames at 8 a second last 0.75 s, just inside the 0.8 s bloom that Effect gives a death;
  // ClampForever then holds the last puff.
  SpriteAnimationClip clip;
  clip.name = "dissolve";
  clip.frameRate = 8;
  clip.wrapMode = static_cast<int32_t>(WrapMode::ClampForever);
  for (int f = 0; f < 6; ++f) clip.sprites.push_back(platform::ui::MakeSprite("puff_" + std::to_string(f), {128, 128}, kSheet));
  // These paths are the children TintedBurst makes, so it must run on the root first. A side that
  // is not found, or has no sprite renderer, is skipped and keeps its still picture.
  for (const char* side : {"Body/Ally", "Body/Enemy"}) {
    GameObject* o = root.FindChild(side);
    auto* renderer = o != nullptr ? o->GetComponent<world::SpriteRenderer>() : nullptr;
    if (renderer == nullptr) continue;
    auto& puffs = o->AddComponent<SpriteAnimation>();
    puffs.spriteRenderer = renderer;
    puffs.defaultClipName = "dissolve";
    puffs.clips = {clip};
  }
}

void LineEffect(Engine& engine, GameObject& root, bool lightning) {
  auto& line = Part(engine, root, "Line").AddComponent<world::LineRenderer>();
  line.SetWidth(lightning ? 0.14f : 0.08f);
  line.SetColor(lightning ? Color{0.75f, 0.95f, 1, 1} : Color{1, 0.86f, 0.2f, 0.9f});
  if (lightning) line.SetZigzag(5, 0.25f);
  line.SetSortingLayer(1);
  line.SetSortingOrder(kOver);
  // No end points are set here, so the line starts disabled; the effect component on the root is
  // handed the renderer to work with.
  line.SetEnabled(false);
  auto& effect = root.AddComponent<LineFromToEffect>();
  effect.lineRenderer = &line;
}

void IceBlock(Engine& engine, GameObject& root) {
  GameObject& body = Part(engine, root, "Ice", {0, 0.4f, 0});
  Sprite(body, "ice", 1.4f, {1, 1, 1, 0.8f}, kOver);
  auto& animator = root.AddComponent<anim::Animator>();
  // Built on the first ice block and shared by all later ones; it is const, and each block has an
  // Animator of its own.
  static const std::shared_ptr<const anim::Controller> controller = [] {
    anim::ControllerDescription d;
    d.parameters = {{.name = "frozen", .type = anim::ParameterType::Bool}};
    d.states = {{.name = "thaw", .length = 0.5}, {.name = "frozen", .length = 1.0, .loop = true}};
    // One bool drives both ways: true takes "thaw" to "frozen", false takes it back. "frozen"
    // names a parameter as well as a state, and the conditions refer to the parameter.
    d.transitions = {{.from = "thaw", .to = "frozen", .conditions = {{"frozen", anim::ConditionMode::If}}},
                     {.from = "frozen", .to = "thaw", .conditions = {{"frozen", anim::ConditionMode::IfNot}}}};
    return anim::Controller::Make(std::move(d));
  }();
  animator.SetController(controller);
  animator.SetLogWarnings(false);
  root.AddComponent<DurationSpecific>();
  root.AddComponent<IceBlockView>().animator = &animator;
}

// A flat zone one unit across; the hero view scales it to the spell's area
// and the event colours its meshes for the caster's side.
void Area(Engine& engine, GameObject& root, const std::string& name) {
  GameObject& zone = Part(engine, root, "Zone");
  const bool round = Has(name, {"whirl", "rally", "thunder"});
  // Both shapes span exactly one unit, a radius of 0.5 or corners at plus and minus 0.5, so a
  // scale factor is directly the width in world units. Keep that when changing either outline.
  if (round) {
    Shape(zone, Ellipse(0.5f, 0.5f, {1, 1, 1, 0.22f}, 40), kGround);
    Shape(Part(engine, zone, "Edge"), Ring(0.5f, 0.5f, 0.03f, {1, 1, 1, 0.8f}, 40), kGround + 1);
  } else {
    Shape(zone, Polygon({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, {1, 1, 1, 0.22f}), kGround);
  }
  // The zone's meshes are white and leave the colour to the caster's side, so this small mark is
  // what tells one spell's area from another's.
  const Color mark = ColourOf(name);
  Sprite(Part(engine, zone, "Mark"), Has(name, {"whirl"}) ? "swirl" : "spark", 0.35f, {mark.r, mark.g, mark.b, 0.7f},
         kGround + 2);
}

// Builds the whole object when a template is instantiated; the look is worked out from the name
// each time, not stored at registration.
GameObject& Effect(Engine& engine, GameObject* parent, const std::string& name) {
  GameObject& root = engine.CreateObject(name, parent);
  root.AddComponent<world::Transform>();
  const Color own = ColourOf(name);
  switch (LookOf(name)) {
    case Look::Burst: TintedBurst(engine, root, "burst", own, 0.6f); break;
    case Look::Hit: TintedBurst(engine, root, "spark", {1, 0.85f, 0.4f, 1}, 0.35f); break;
    case Look::Death:
      TintedBurst(engine, root, "puff", {0.85f, 0.85f, 0.9f, 1}, 0.8f);
      DissolvingPuffs(root);
      break;
    case Look::Heal: {
      GameObject& glow = Part(engine, root, "Glow", {0, 0.5f, 0});
      Sprite(glow, "cross", 1.1f, {0.4f, 1, 0.45f, 1}, kOver);
      Bloom(glow, 0.8f, 1.3f, 0.8f);
      Sparks(Part(engine, root, "Sparks"), {0.5f, 1, 0.5f, 1}, 0.8f, 0.8f, 0.1f, kOver + 1);
      break;
    }
    case Look::Poison: {
      GameObject& cloud = Part(engine, root, "Cloud", {0, 0.3f, 0});
      Sprite(cloud, "puff", 1.5f, {0.55f, 0.85f, 0.25f, 0.75f}, kOver);
      Bloom(cloud, 0.8f, 1.2f, 0.5f, 0.6f);
      break;
    }
    case Look::Ice: IceBlock(engine, root); break;
    case Look::Wall: {
      GameObject& debris = Part(engine, root, "Debris");
      auto& wall = root.AddComponent<WallExplosion>();
      wall.debrisSpriteRenderer = &Sprite(debris, "debris", 1.2f, {1, 1, 1, 1}, kOver);
      Bloom(debris, 0.6f, 1.5f, 0.7f);
      Sparks(Part(engine, root, "Dust"), {0.8f, 0.75f, 0.65f, 1}, 0.5f, 1.4f, 0.14f, kOver + 1);
      break;
    }
    case Look::Pick: {
      GameObject& flash = Part(engine, root, "Flash");
      Sprite(flash, "spark", 1.3f, {1, 0.95f, 0.5f, 1}, kOver);
      Bloom(flash, 0.6f, 1.3f, 0.4f);
      break;
    }
    case Look::Ring: {
      GameObject& ring = Part(engine, root, "Ring");
      // "power-up" gets the gold ring, while "DeployEffect" and "HeroShowInEffect" get the white
      // one.
      Sprite(ring, "ring", 1.4f, name.find("power") != std::string::npos ? Color{1, 0.8f, 0.2f, 1} : Color{1, 1, 1, 1},
             kGround + 3);
      Bloom(ring, 0.5f, 1.3f, 0.6f);
      break;
    }
    case Look::Essence: {
      GameObject& sparkle = Part(engine, root, "Sparkle", {0, 0.3f, 0});
      Sprite(sparkle, "spark", 1.2f, {0.75f, 0.5f, 1, 1}, kOver);
      Bloom(sparkle, 0.7f, 1.3f, 0.7f);
      Sparks(Part(engine, root, "Motes"), {0.8f, 0.6f, 1, 1}, 0.7f, 0.9f, 0.09f, kOver + 1);
      break;
    }
    case Look::Lightning: LineEffect(engine, root, true); break;
    case Look::Link: LineEffect(engine, root, false); break;
    case Look::Area: Area(engine, root, name); break;
  }
  return root;
}

// Effect names are the string fields of the configuration named like
// effects; cast-area, item, tile and model names live in other folders.
std::set<std::string> EffectNames(const gameconfig::GameConfig& config) {
  // A set, because many configuration entries can name the same effect and each needs one
  // template.
  std::set<std::string> names;
  // Scanning the printed text instead of the message's fields means a new effect field is picked
  // up with no change here, as long as its name holds one of the words below.
  const std::string text = protobuf::ToText(config);
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // The last line may have no newline. Without this check npos + 1 would wrap to 0 and the loop
    // would read the same text for ever.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Lines are `name: "value"` for a set text field.
    const size_t colon = line.find(": \"");
    // An empty line has no colon and leaves at the first test, so back() is not called on it.
    if (colon == std::string_view::npos || line.back() != '"') continue;
    std::string_view name = line.substr(0, colon);
    // find_first_not_of gives npos for a name of spaces only, and removing more than the view
    // holds is undefined; min limits it to the size.
    name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
    // Drops the three characters of the separator and the closing quote. For a 14-character line
    // hitVfx: "boom" the colon is at 6, so the value starts at 9 and is 14 - 6 - 4 = 4 long.
    const std::string_view value = line.substr(colon + 3, line.size() - colon - 4);
    bool effect = false;
    for (const char* word : {"VFX", "Vfx", "vfx", "Effect", "effect", "AreaViewAsset", "audioPlayerAsset",
                             "explosionPrefab"}) {
      effect = effect || name.find(word) != std::string_view::npos;
    }
    // "castAreaViewAsset" contains "AreaViewAsset" and would match, so it is excluded by its full
    // name. emplace copies the value into a string, which it must, as the view points into text
    // that ends with this function.
    if (effect && name != "castAreaViewAsset" && !value.empty()) names.emplace(value);
  }
  return names;
}

}  // namespace

void RegisterEffectTemplates(platform::engine::TemplateRegistry& registry, const gameconfig::GameConfig& config) {
  std::set<std::string> particles = EffectNames(config);
  // These join the same set, so one that the configuration also names is still registered once.
  for (const char* fixed : {"freeze-vfx", "freeze-tower-vfx", "power-up", "HeroShowInEffect", "HeroHealEffect",
                            "DeployEffect", "EssenceSpawned", "tower-hit-effect", "DefaultCollectItemEffect",
                            "ObjectsConnection", "DirectedLightning", "AttackRangeArea"}) {
    particles.insert(fixed);
  }
  auto add = [&registry](const std::string& folder, const std::string& name) {
    const std::string path = folder + name;
    // A path already taken keeps its first template, so whatever was registered before this call
    // wins. Configured names that do not form a plain relative path are dropped without a message.
    if (!platform::IsPlainRelativeName(path) || registry.Has(path)) return;
    // The name is captured by value because the template runs long after the set it came from is
    // gone.
    registry.Register(path, [name](Engine& engine, GameObject* parent) -> GameObject& {
      return Effect(engine, parent, name);
    });
  };
  for (const std::string& name : particles) add(VFXService::VFX_PATH, name);
  for (const char* name : {"Character-Death", "tower-destroyed-effect", "WallExplosion"}) {
    add(VFXService::BATTLE_PARTICLE_VFX_PATH, name);
  }
}

}  // namespace trelk::templates
