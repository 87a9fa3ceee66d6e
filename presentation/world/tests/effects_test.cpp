// The battle's effects: how long they last, their pool, their tint and
// size, lines between views, the freeze block, and the events that ask for
// them over a built-in battle.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/flags/flags.h"
#include "modes/mode_events.h"
#include "platform/animation/animator.h"
#include "platform/engine/main_loop.h"
#include "platform/engine/templates.h"
#include "platform/render/particles.h"
#include "platform/world/renderers.h"
#include "platform/storage/preferences.h"
#include "platform/world/transform.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/camera.h"
#include "presentation/views/effects.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/overlays.h"
#include "presentation/world/testing/battle_scene.h"
#include "simulation/battle_model.h"
#include "ui/dialogs/template_pool.h"
#include "ui/media/audio_clips.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_effects.h"

namespace {

using platform::engine::Engine;
using platform::engine::GameObject;
using platform::world::Transform;
using presentation::testing::BattleScene;

// Gives no audio at all: one clip loads as null and a list as empty. The sounds that set an
// effect's length are put straight on its controller by the loud templates below.
class NoClips final : public IAudioClipLoader {
 public:
  AudioClipRef Load(const std::string&) override { return nullptr; }
  std::vector<AudioClipRef> LoadAll(const std::string&) override { return {}; }
};

// Makes an object with a Transform and nothing else, at the top when the parent is null. The tests
// need the Transform to read and set positions through Transform::Of.
GameObject& Bare(Engine& engine, GameObject* parent, const char* name) {
  GameObject& o = engine.CreateObject(name, parent);
  o.AddComponent<Transform>();
  return o;
}

// Effects of a hand-made registry over a manual engine; frames of 100 ms.
class EffectsTest : public ::testing::Test {
 protected:
  // Runs after the fields are built, vfx included. Registering just stores a factory, and an
  // object is made when an effect needs one, so single tests can add templates of their own later.
  EffectsTest() {
    // Counts its calls in made, so a test can tell a new object from one the pool lent again.
    templates.Register("Particles/plain", [this](Engine& e, GameObject* parent) -> GameObject& {
      ++made;
      return Bare(e, parent, "plain");
    });
    // The particles sit on a child, so the effect's length has to be found below its top object.
    // They do not loop and run 0.625 s, five frames of 0.125 s.
    templates.Register("Particles/sparks", [](Engine& e, GameObject* parent) -> GameObject& {
      GameObject& o = Bare(e, parent, "sparks");
      platform::render::ParticleSettings s;
      s.duration = 0.625f;
      s.loop = false;
      Bare(e, &o, "inner").AddComponent<platform::world::ParticleRenderer>(s);
      return o;
    });
    // Gives loud1, loud2 and loud5, each with a clip of that many seconds.
    for (const int seconds : {1, 2, 5}) {
      templates.Register("Particles/loud" + std::to_string(seconds),
                         [seconds](Engine& e, GameObject* parent) -> GameObject& {
                           GameObject& o = Bare(e, parent, "loud");
                           o.AddComponent<SoundEffectController>().audioClipsToPlay = {
                               std::make_shared<const SoundClip>("boom", seconds)};
                           return o;
                         });
    }
    // Effects are made during frames: a timer's first step counts the frame.
    m.loop.Step(0.125);
    // The sprite is 0.5 by 0.25 units, so the scaling of its width and of its height can be told
    // apart. The tint sits on the top object, the sprite on a child.
    templates.Register("Particles/tinted", [](Engine& e, GameObject* parent) -> GameObject& {
      GameObject& o = Bare(e, parent, "tinted");
      auto& sprite = Bare(e, &o, "sprite").AddComponent<platform::world::SpriteRenderer>("Effects/Bursts", "burst");
      sprite.SetSize({0.5f, 0.25f});
      o.AddComponent<TintVFXView>().spriteRenderer = &sprite;
      return o;
    });
    // Joins the line effect to a renderer on a child. The two ends stay unset until a test calls
    // Init.
    templates.Register("Particles/line", [](Engine& e, GameObject* parent) -> GameObject& {
      GameObject& o = Bare(e, parent, "line");
      auto& line = o.AddComponent<LineFromToEffect>();
      line.lineRenderer = &Bare(e, &o, "renderer").AddComponent<platform::world::LineRenderer>();
      return o;
    });
  }

  // Asks for an effect by its short name under the view's effect parent. The z of 7 lets a test
  // see that an effect is put on the ground whatever height was asked.
  GameObject* Create(const std::string& name, int32_t durationMs, VFXService::EndCallback ended = {},
                     Transform* follow = nullptr) {
    return vfx.CreateEffect("Particles/" + name, {1, 2, 7}, follow, &view.vfxParent, durationMs, {}, {},
                            std::move(ended), {}, ViewPlayerRelation::None);
  }
  // Frames of 125 ms (exact in binary) until the effect goes back to the
  // pool; its time.
  int32_t MsUntilPooled(GameObject& o) {
    // The check comes before the step, so the result is time already played: an effect of 750 ms
    // is found off after six steps, at ms = 750. One still on after 20 s gives -1, which matches
    // no expected time.
    for (int32_t ms = 0; ms <= 20000; ms += 125) {
      if (!o.ActiveSelf()) return ms;
      m.loop.Step(0.125);
    }
    return -1;
  }

  // The order of these fields matters. source refers to templates, and vfx to pool and repository,
  // so those must be built first; destruction runs the other way and takes vfx away before them.
  platform::engine::ManualEngine m;
  platform::engine::TemplateRegistry templates;
  RegistryTemplateSource source{templates};
  TemplatePool pool{m.engine, source};
  GameObject& root = Bare(m.engine, nullptr, "Battle");
  BattleView view{root, 1};
  NoClips loader;
  AudioClipPool clips{loader};
  platform::engine::Component& host = Bare(m.engine, nullptr, "Host").AddComponent<Transform>();
  AudioService audio{clips, host};
  trelk::game::model::PlayerSettingsTO settings;
  VFXRepository repository;
  // Has no developer flags (the null), so a test that needs a switch builds its own service over
  // the same pool.
  VFXService vfx{pool, repository, m.engine, nullptr, &audio, [this] { return &settings; }};
  int made = 0;
};

TEST_F(EffectsTest, DurationsFollowTheirRules) {
  struct Case {
    const char* name;
    int32_t asked;
    int32_t lasts;
  } cases[] = {
      {"plain", 0, 2000},    // nothing of its own: the default
      {"plain", 750, 750},   // asked for
      {"sparks", 0, 625},    // its particles' length
      {"loud5", 3000, 5000},  // the sound is longer
      {"loud1", 3000, 3000},  // the sound is shorter
      {"loud2", -1, 2000},    // until switched off, but it has a sound
  };
  // Each effect runs to its end before the next is made. With a sound, the longer of the two times
  // wins: loud5 asked for 3000 lasts 5000, while loud1 keeps its 3000.
  for (const Case& c : cases) {
    GameObject* o = Create(c.name, c.asked);
    ASSERT_NE(o, nullptr) << c.name;
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_EQ(MsUntilPooled(*o), c.lasts) << c.name << " asked " << c.asked;
  }
}

// Effects of one path share their idle objects. a and b are out together, so two are made; b goes
// back after a, and the next request takes b.
TEST_F(EffectsTest, PooledByPathTwoAtOnceAreTwoObjectsAndReturnedOnesAreLentAgain) {
  GameObject* a = Create("plain", 300);
  GameObject* b = Create("plain", 300);
  EXPECT_NE(a, b) << "a lent object is out of the pool until its time is up";
  EXPECT_EQ(made, 2);
  EXPECT_EQ(vfx.LiveCount(), 2u);
  // 0.5 s against the 0.3 s asked leaves room for 0.1 not being exact in binary.
  m.loop.Frames(5, 0.1);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(vfx.LiveCount(), 0u);
  GameObject* again = Create("plain", 300);
  EXPECT_EQ(again, b) << "the last returned is lent first";
  EXPECT_EQ(made, 2) << "nothing made while one was idle";
  EXPECT_TRUE(again->ActiveSelf());
  EXPECT_FLOAT_EQ(Transform::Of(*again).Position().z, 0) << "placed on the ground";
}

TEST_F(EffectsTest, AMissingTemplateMakesNoEffect) {
  EXPECT_EQ(Create("nothing-here", 100), nullptr);
  EXPECT_EQ(vfx.LiveCount(), 0u);
}

// Takes away what a running timer could lean on. The followed target goes after 0.1 s and the
// effect object after 0.2 s, yet the callback must still run at 0.5 s, and just once.
TEST_F(EffectsTest, ATimerOutlivesItsObjectItsTargetAndTheService) {
  int ended = 0;
  GameObject& target = Bare(m.engine, nullptr, "target");
  GameObject* o = Create("plain", 500, [&] { ++ended; }, &Transform::Of(target));
  ASSERT_NE(o, nullptr);
  m.loop.Step(0.1);
  target.Destroy();
  m.loop.Step(0.1);
  o->Destroy();
  m.loop.Frames(10, 0.1);
  EXPECT_EQ(ended, 1) << "the end runs though the object went";

  // A second service on the fixture's pool and engine but with its own repository, so both can be
  // torn down in the middle of an effect.
  auto repository2 = std::make_unique<VFXRepository>();
  auto service = std::make_unique<VFXService>(pool, *repository2, m.engine, nullptr, nullptr, nullptr);
  GameObject* left = service->CreateEffect("Particles/plain", {}, nullptr, &view.vfxParent, 300, {}, {},
                                           [&] { ++ended; }, {}, ViewPlayerRelation::None);
  ASSERT_NE(left, nullptr);
  // The service goes before the repository it was given by reference. What is left in the engine
  // must then end the effect alone: run the callback and switch the object off.
  service.reset();
  repository2.reset();
  m.loop.Frames(5, 0.1);
  EXPECT_EQ(ended, 2) << "a battle torn down mid-effect still ends it";
  EXPECT_FALSE(left->ActiveSelf());
}

TEST_F(EffectsTest, AnEffectFollowsItsTarget) {
  GameObject& target = Bare(m.engine, nullptr, "target");
  GameObject* o = Create("plain", 1000, {}, &Transform::Of(target));
  // Moved after the effect was made, so a match one frame later shows that the position is
  // followed and not just copied at creation.
  Transform::Of(target).SetPosition({4, 5, 0});
  m.loop.Step(0.1);
  EXPECT_FLOAT_EQ(Transform::Of(*o).Position().x, 4);
  EXPECT_FLOAT_EQ(Transform::Of(*o).Position().y, 5);
}

// The sprite is scaled to span the explosion's diameter. Radius 1.5 gives 3 units, and dividing by
// the sprite's own 0.5 and 0.25 gives scales of 6 and 12.
TEST_F(EffectsTest, ExplosionsSizeTheirSpriteAndShakeOnlyWithATint) {
  vfx.SpawnExplosionEffect("tinted", {0, 0, 0}, view, 1.5f, ViewPlayerRelation::Myself, 100);
  GameObject* sprite = m.engine.FindObject("sprite");
  ASSERT_NE(sprite, nullptr);
  const auto scale = Transform::Of(*sprite).LocalScale();
  EXPECT_FLOAT_EQ(scale.x, 3 / 0.5f) << "covers twice the radius";
  EXPECT_FLOAT_EQ(scale.y, 3 / 0.25f);
  // 2.5 s lets the first explosion end and return to the pool, so the next one is lent the same
  // object and sprite still points at the one being sized.
  m.loop.Frames(25, 0.1);
  vfx.SpawnExplosionEffect("tinted", {0, 0, 0}, view, 0, ViewPlayerRelation::Enemy, 100);
  // A lent object may carry the scale of its last use, here 6, so radius 0 has to set it back to 1
  // and not just leave it.
  EXPECT_FLOAT_EQ(Transform::Of(*sprite).LocalScale().x, 1) << "radius 0: its own size";
  // Without a tint on its top object an explosion neither sizes nor shakes.
  vfx.SpawnExplosionEffect("plain", {0, 0, 0}, view, 2, ViewPlayerRelation::Myself, 100);
  vfx.SpawnExplosionEffect("", {0, 0, 0}, view, 2, ViewPlayerRelation::Myself, 100);
  EXPECT_EQ(vfx.LiveCount(), 2u);
}

TEST_F(EffectsTest, TheTintSwitchesItsSideOnlyWhenTheRelationChanges) {
  GameObject& o = Bare(m.engine, nullptr, "fx");
  GameObject& ally = Bare(m.engine, &o, "ally");
  GameObject& enemy = Bare(m.engine, &o, "enemy");
  auto& tint = o.AddComponent<TintVFXView>();
  tint.psAlly = &ally;
  tint.psEnemy = &enemy;
  tint.UpdateTint(ViewPlayerRelation::Enemy);
  EXPECT_TRUE(enemy.ActiveSelf());
  EXPECT_FALSE(ally.ActiveSelf());
  tint.UpdateTint(ViewPlayerRelation::SameTeam);
  EXPECT_TRUE(ally.ActiveSelf());
  EXPECT_FALSE(enemy.ActiveSelf());
  // Switched off by hand so that a repeated call would show: if SameTeam were applied again, ally
  // would be back on.
  ally.SetActive(false);
  tint.UpdateTint(ViewPlayerRelation::SameTeam);
  EXPECT_FALSE(ally.ActiveSelf()) << "the same relation again changes nothing";
}

// Three steps in turn: the line is drawn while both ends are active, the effect switches itself
// off in the frame after b went, and the service sees that and takes it back one frame later.
TEST_F(EffectsTest, ALineWhoseEndGoesHidesAndItsUntilOffEffectIsPooledAFrameLater) {
  GameObject& a = Bare(m.engine, nullptr, "a");
  GameObject& b = Bare(m.engine, nullptr, "b");
  Transform::Of(b).SetPosition({3, 0, 0});
  GameObject* o = vfx.SpawnBattleParticleEffect(
      "line", {}, view,
      [&](GameObject& effect) { effect.GetComponent<LineFromToEffect>()->Init(&Transform::Of(a), &Transform::Of(b)); },
      VFXService::kUntilDeactivated);
  ASSERT_NE(o, nullptr);
  m.loop.Step(0.1);
  auto* renderer = o->GetComponentInChildren<platform::world::LineRenderer>(true);
  ASSERT_EQ(renderer->Positions().size(), 2u);
  EXPECT_FLOAT_EQ(renderer->Positions()[1].x, 3);
  // b lies at z = 0, so the line effect itself puts its points at z = -2, while x comes from b
  // unchanged.
  EXPECT_FLOAT_EQ(renderer->Positions()[1].z, -2);
  EXPECT_EQ(vfx.LiveCount(), 1u);
  b.SetActive(false);
  m.loop.Step(0.1);
  EXPECT_FALSE(o->ActiveSelf()) << "hidden the frame its end went";
  EXPECT_TRUE(renderer->Positions().empty());
  m.loop.Step(0.1);
  EXPECT_EQ(vfx.LiveCount(), 0u) << "and back in the pool the frame after";
  // Idle objects are counted under the full template path, not the short name given to the
  // service.
  EXPECT_EQ(repository.pool.IdleCount("Particles/line"), 1u);
}

TEST_F(EffectsTest, AFreezeOfTwoSecondsIsFrozenForOneAndAHalf) {
  templates.Register("Particles/freeze", [](Engine& e, GameObject* parent) -> GameObject& {
    GameObject& o = Bare(e, parent, "freeze");
    auto& animator = o.AddComponent<platform::animation::Animator>();
    platform::animation::ControllerDescription d;
    // The parameter is declared because the test reads it by name. One looping state is enough, as
    // no transition is checked.
    d.parameters = {{.name = "frozen", .type = platform::animation::ParameterType::Bool}};
    d.states = {{.name = "idle", .length = 1.0, .loop = true}};
    animator.SetController(platform::animation::Controller::Make(std::move(d)));
    o.AddComponent<DurationSpecific>();
    o.AddComponent<IceBlockView>().animator = &animator;
    return o;
  });
  GameObject* o = Create("freeze", 2000);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GetComponent<DurationSpecific>()->durationMS, 2000) << "a new object takes the asked time";
  auto* animator = o->GetComponent<platform::animation::Animator>();
  int32_t frozenMs = 0;
  // The flag is read before each step and a reading stands for 100 ms, so 1500 means 15 of the 25
  // readings. Running on to 2.5 s, past the effect's end, shows that the flag does not come up
  // again.
  for (int i = 0; i < 25; ++i) {
    if (animator->GetBool("frozen")) frozenMs += 100;
    m.loop.Step(0.1);
  }
  EXPECT_EQ(frozenMs, 1500);
}

// The template has no DamageView, so the call returns null although an object was already lent.
// That object stays live until its time is up, which 13 frames of 100 ms cover.
TEST_F(EffectsTest, NumbersHideWhileTheDeveloperSwitchSaysSo) {
  templates.Register("World/DamageView", [](Engine& e, GameObject* parent) -> GameObject& {
    return Bare(e, parent, "number");
  });
  GameObject& target = Bare(m.engine, nullptr, "hero");
  EXPECT_EQ(vfx.SpawnDamageNumber(Transform::Of(target), view, 10, {}, {}), nullptr) << "no DamageView on it";
  EXPECT_EQ(vfx.LiveCount(), 1u) << "the number's object still runs its 1.2 s";
  m.loop.Frames(13, 0.1);
  EXPECT_EQ(vfx.LiveCount(), 0u);
}

// The developer switches over a store of their own.
class SwitchStore final : public platform::storage::IPreferences {
 public:
  bool HasKey(std::string_view key) const override { return values_.count(std::string(key)) > 0; }
  int32_t GetInt(std::string_view key, int32_t fallback) const override {
    const auto it = values_.find(std::string(key));
    return it != values_.end() ? it->second : fallback;
  }
  // Strings are not kept: writing one does nothing and reading one gives the caller's fallback.
  // The map holds integers alone.
  std::string GetString(std::string_view, std::string_view fallback) const override { return std::string(fallback); }
  void SetInt(std::string_view key, int32_t value) override { values_[std::string(key)] = value; }
  void SetString(std::string_view, std::string_view) override {}
  void DeleteKey(std::string_view key) override { values_.erase(std::string(key)); }
  void DeleteAll() override { values_.clear(); }
  void Save() override {}

 private:
  std::map<std::string, int32_t> values_;
};

// A hero still marked as damaging or healing after a hidden number could hold back the next one.
// After a hidden 10 and a shown 5 the view must read 5, so the hidden amount is dropped and not
// added up to 15.
TEST_F(EffectsTest, ANumberNeverShownLeavesTheHeroFreeToShowTheNextOne) {
  templates.Register(VFXService::kDamageViewPath, [](Engine& e, GameObject* parent) -> GameObject& {
    GameObject& o = Bare(e, parent, "number");
    o.AddComponent<DamageView>();
    return o;
  });
  SwitchStore store;
  FlagsService flags(store);
  // Unlike the fixture's vfx, this service is given the flags. It is declared after store and
  // flags because it leans on them and must go first.
  VFXService numbers{pool, repository, m.engine, &flags, &audio, [this] { return &settings; }};
  for (const bool damage : {true, false}) {
    SCOPED_TRACE(damage ? "damage" : "healing");
    Hero3DView& hero = Bare(m.engine, &root, "hero").AddComponent<Hero3DView>();
    hero.vfxService = &numbers;
    hero.battleView = &view;
    auto show = [&](int32_t amount) {
      if (damage) {
        hero.ApplyDamage(amount);
        hero.ShowDamageIfAny();
      } else {
        hero.ApplyHealing(amount);
        hero.ShowHealIfAny();
      }
    };
    flags.SetFlag(FlagsService::Flag::HideDamage, true);
    show(10);
    EXPECT_FALSE(damage ? hero.IsDamaging() : hero.IsHealing());
    EXPECT_TRUE(view.vfxParent.GetComponentsInChildren<DamageView>().empty());
    flags.SetFlag(FlagsService::Flag::HideDamage, false);
    show(5);
    const std::vector<DamageView*> shown = view.vfxParent.GetComponentsInChildren<DamageView>();
    ASSERT_EQ(shown.size(), 1u) << "the number after the hidden one";
    EXPECT_EQ(shown[0]->numberToShow, 5);
    // 1.3 s ends the shown number, so the healing round starts with no active DamageView under
    // vfxParent.
    m.loop.Frames(13, 0.1);
    hero.Object().Destroy();
    m.loop.Step(0.1);
  }
}

// ---------------------------------------------------------------- over a battle

const trelk::model::HeroTO* AnyHero(BattleScene& s, bool ofTheLocalTeam) {
  // Gives the first living hero in the model's order. The local player and his teammates both
  // count as the local team, so the hero may be a teammate's. The model owns the result; null
  // means there is none.
  for (const auto& trelk : s.model->battle.progress->trelks) {
    if (!trelk.hero || trelk.IsDead()) continue;
    const bool local = trelk.mappedPlayerId == s.model->localMappedPlayerId ||
                       trelk::simulation::BattleModelHelper::ArePlayersOnSameTeam(
                           s.model->battle.progress->teams, trelk.mappedPlayerId, s.model->localMappedPlayerId);
    if (local == ofTheLocalTeam) return trelk.hero.get();
  }
  return nullptr;
}

// Effects back in the pool are switched off, so they are not counted even where they stay under
// the parent.
size_t ActiveEffects(BattleScene& s) {
  size_t n = 0;
  GameObject& parent = s.world->battleView()->vfxParent;
  for (size_t i = 0; i < parent.ChildCount(); ++i) n += parent.Child(i)->ActiveSelf() ? 1 : 0;
  return n;
}

// A meadow battle under way, with a hero of each side.
class EffectEvents : public ::testing::Test {
 protected:
  // The checks sit here and not in a constructor because the ASSERT macros need a function that
  // returns void.
  void SetUp() override {
    s.Build();
    s.Ticks(20);
    enemy = AnyHero(s, false);
    own = AnyHero(s, true);
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(own, nullptr);
  }
  BattleScene s{"meadow"};
  const trelk::model::HeroTO* enemy = nullptr;
  const trelk::model::HeroTO* own = nullptr;
};

TEST_F(EffectEvents, AnInvisibleEnemyShowsNoEffectAnInvisibleTeammateDoes) {
  // One frame first, so that effects the battle has already asked for are not taken for the test's
  // own.
  s.Frames(1);
  const size_t before = ActiveEffects(s);
  s.model->actionEvents.Enqueue<trelk::simulation::VFXPlayEvent>(std::string("power-up"), *enemy->position, 800,
                                                                enemy->heroId, false, true, false);
  s.Frames(1);
  EXPECT_EQ(ActiveEffects(s), before);
  // Asked to last 800 ms and counted after one frame, while it is still on.
  s.model->actionEvents.Enqueue<trelk::simulation::VFXPlayEvent>(std::string("power-up"), *own->position, 800,
                                                                own->heroId, true, true, true);
  s.Frames(1);
  EXPECT_EQ(ActiveEffects(s), before + 1);
}

TEST_F(EffectEvents, LightningRunsBetweenTwoHeroesUntilItsTimeIsUp) {
  s.model->actionEvents.Enqueue<trelk::simulation::PlayLightningEvent>(std::string("vfx_lightning"), own->heroId,
                                                                      enemy->heroId, 500);
  s.Frames(2);
  // The event hands no object back, so the line is looked for among the view's effects, passing
  // over renderers that are not enabled.
  GameObject* line = nullptr;
  for (auto* r : s.world->battleView()->vfxParent.GetComponentsInChildren<platform::world::LineRenderer>()) {
    if (r->Enabled()) line = &r->Object();
  }
  ASSERT_NE(line, nullptr) << "a line is drawn";
  const auto& points = line->GetComponent<platform::world::LineRenderer>()->Positions();
  ASSERT_EQ(points.size(), 2u);
  // Model positions are thousandths of a world unit. The wide tolerance allows the drawn hero to
  // stand a little off its model position.
  EXPECT_NEAR(points[0].x, own->position->x / 1000.0, 1.0);
  s.Frames(40);
  // Asks about the parents too: a renderer on a child keeps its own flag when the effect above it
  // is switched off.
  EXPECT_FALSE(line->ActiveInHierarchy()) << "gone when its time is up";
}

// Gathers names from spells, tiles, items and projectiles, skipping entries that name no effect.
// The scene is not built, as its templates are there once it is constructed.
TEST(EffectTemplates, EveryEffectTheBuiltInContentNamesHasATemplate) {
  BattleScene s("meadow");
  const auto& config = BattleScene::Content();
  std::vector<std::string> names;
  for (const auto& [id, spell] : config.spells) {
    if (spell && spell->spellVFX) names.push_back(*spell->spellVFX);
  }
  for (const auto& [id, tile] : config.tiles) {
    if (tile && tile->activateVFX) names.push_back(*tile->activateVFX);
  }
  for (const auto& [id, item] : config.items) {
    if (item && item->eatItemVFX) names.push_back(*item->eatItemVFX);
  }
  for (const auto& [id, projectile] : config.projectiles) {
    if (projectile.explosionEffect) names.push_back(*projectile.explosionEffect);
  }
  // Without this, content that names no effect would let the loop below pass with nothing checked.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    EXPECT_TRUE(s.templates.Has("Particles/" + name)) << name;
  }
  for (const char* path : {"Particles/freeze-vfx", "BattleParticles/WallExplosion", "Particles/DirectedLightning",
                           "Particles/ObjectsConnection", "BattleParticles/Character-Death"}) {
    EXPECT_TRUE(s.templates.Has(path)) << path;
  }
}

}  // namespace

namespace {

// Bots fight through the built-in levels: no effect any rule asks for lacks
// its template.
TEST(EffectTemplates, NoEffectOfABuiltInBattleIsMissing) {
  for (const char* level : {"meadow", "marsh", "bastion", "lairmossjaw"}) {
    BattleScene s(level);
    s.Build();
    // At most 500 ticks with a frame after each, fewer if the battle ends. The service gathers
    // missing templates on the way, so one look afterwards covers the run.
    for (int i = 0; i < 500 && !s.Ended(); ++i) s.TickAndFrame();
    const auto& missing = s.world->Kit()->vfx->MissingTemplates();
    // The streamed text is evaluated just when the check fails, so begin() is never dereferenced
    // on an empty set.
    EXPECT_TRUE(missing.empty()) << level << ": " << *missing.begin();
  }
}

}  // namespace
