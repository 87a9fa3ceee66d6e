// The hero display: which model a hero and skin bring, what shows while a
// hero is shown or not, and the model's pose reaching the UI every frame.
#include "ui/widgets/heroes/hero_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/controller.h"
#include "platform/world/skinned_renderer.h"
#include "shell/global_context.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace {

namespace render = platform::render;
namespace world = platform::world;
namespace ui = platform::ui;
using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using platform::engine::GameObject;

// The heroes differ in what the fixture registers for them: the knight has a default and a "Gold"
// model, the ghost is configured but has no template, and the statue's template has no skinned
// renderer.
DialogSceneSetup Heroes() {
  DialogSceneSetup s;
  for (const char* id : {"knight", "ghost", "statue"}) {
    trelk::gameconfig::HeroTemplate hero;
    hero.id = id;
    hero.model = std::string(id) + "Model";
    hero.isPlayerHero = true;
    s.config.heroes.Add(id, hero);
  }
  return s;
}

// A model: an animator on the top, a skinned quad below whose top follows
// the chest bone, sampling `sprite`. The pose motion moves the chest.
GameObject& Model(platform::engine::Engine& engine, GameObject* parent, const std::string& sprite, bool skinned) {
  GameObject& root = engine.CreateObject("Model", parent);
  root.AddComponent<world::Transform>();
  auto& animator = root.AddComponent<platform::animation::Animator>();
  platform::animation::ControllerDescription d;
  // A looping state that is none of those HeroPoseAnimation names, so the model gets the idle
  // sway.
  d.states = {{.name = "idle", .length = 1.0, .loop = true}};
  animator.SetController(platform::animation::Controller::Make(std::move(d)));
  // The statue ends here: it has an animator to lend out but nothing for the UI mesh to draw, and
  // no pose motion.
  if (!skinned) return root;
  GameObject& body = engine.CreateObject("Body", &root);
  body.AddComponent<world::Transform>();
  auto& hips = engine.CreateObject("Hips", &body).AddComponent<world::Transform>();
  // Half a unit above the hips, so a tilt of the chest turns the top of the quad about the middle
  // of its height.
  auto& chest =
      engine.CreateObject("Chest", &hips.Object()).AddComponent<world::Transform>(world::Vec3{0, 0.5f, 0});
  auto mesh = std::make_shared<render::SkinnedMesh>();
  mesh->bind.positions = {{-0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {-0.5f, 1}};
  mesh->bind.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh->bind.indices = {0, 1, 2, 0, 2, 3};
  mesh->boneCount = 2;
  // One full-weight bone for each corner: the two bottom corners follow bone 0 and the two top
  // corners bone 1. The numbers index the list given to SetBones, so hips must stay before chest
  // there.
  for (uint32_t bone : {0u, 0u, 1u, 1u}) mesh->influences.push_back({{{bone, 1}, {}, {}, {}}});
  auto& skin = body.AddComponent<world::SkinnedMeshRenderer>();
  skin.SetSharedMesh(mesh);
  skin.SetBones({&hips, &chest});
  // Comes after the bones are placed and set, as it takes the pose they have at this moment.
  skin.BindToCurrentPose();
  // The sprite name goes into the texture, which lets a test tell from the UI mesh which template
  // made the model.
  skin.SetTexture("Heroes/" + sprite, sprite + "_idle_00");
  auto& pose = root.AddComponent<HeroPoseAnimation>();
  pose.animator = &animator;
  pose.hips = &hips;
  pose.chest = &chest;
  return root;
}

class HeroDisplayTest : public ::testing::Test {
 protected:
  // Registers templates under the very paths HeroModelPath builds: the model name for the default
  // look, the hero id for "Gold". There is none for the ghost or for a "Silver" skin, which the
  // tests of missing models rely on.
  HeroDisplayTest() {
    scene.templates.Register("World/Heroes/knightModel", [](platform::engine::Engine& e, GameObject* p) -> GameObject& {
      return Model(e, p, "knight", true);
    });
    scene.templates.Register("World/Heroes/knight_Skins/Gold", [](platform::engine::Engine& e, GameObject* p) -> GameObject& {
      return Model(e, p, "knight_gold", true);
    });
    scene.templates.Register("World/Heroes/statueModel", [](platform::engine::Engine& e, GameObject* p) -> GameObject& {
      return Model(e, p, "statue", false);
    });
    GlobalContext& c = *scene.context;
    c.heroTemplatePool = std::make_shared<TemplatePool>(scene.M().engine, scene.source);
    c.playerViewService = std::make_shared<PlayerHeroViewService>(c.heroTemplatePool);

    ui::RectTransform& stage = scene.ui.Add("Stage", nullptr, {0, 0}, {300, 400});
    ui::RectTransform& model = scene.ui.Add("HeroModel", &stage.Object(), {0, 0}, {200, 300});
    mesh = &model.Object().AddComponent<UIMeshAnimated>();
    mesh->fitToRect = true;
    ui::RectTransform& name = scene.ui.Add("Name", &stage.Object(), {0, -180}, {200, 30});
    label = &name.Object().AddComponent<ui::Label>();
    parent = &scene.M().engine.CreateObject("Hero3D", &stage.Object());
    // Turned on purpose, so that a test can see ShowHero set the rotation back.
    world::Transform::Of(*parent).SetLocalEulerAngles({0, 30, 0});
    controller = &stage.Object().AddComponent<UIHeroController>();
    controller->hero3DParent = parent;
    controller->uiHeroModel = mesh;
    controller->hideWhenEmpty = {label};
    // Must come last: it calls HideHero, which reaches the mesh and the label through the fields
    // set above.
    controller->InitDependencies(c);
  }

  // HideHero uses two switches, the active state of the mesh's object and the enabled state of the
  // label; both must be on.
  bool Shown() const { return mesh->Object().ActiveSelf() && label->Enabled(); }
  // Leaves out destroyed objects, so the counts are of live models whether or not the engine has
  // already taken the others off the parent.
  std::vector<GameObject*> Models() const {
    std::vector<GameObject*> out;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
      if (!parent->Child(i)->IsDestroyed()) out.push_back(parent->Child(i));
    }
    return out;
  }

  DialogScene scene{Heroes()};
  UIMeshAnimated* mesh = nullptr;
  ui::Label* label = nullptr;
  GameObject* parent = nullptr;
  UIHeroController* controller = nullptr;
};

TEST_F(HeroDisplayTest, ModelPathsFollowTheSkin) {
  trelk::gameconfig::HeroTemplate hero;
  hero.id = "knight";
  // Differs in its capital letter from the registered "knightModel", so the default look finds no
  // template below, while "Gold" goes by the id and loads.
  hero.model = "KnightModel";
  EXPECT_EQ(PlayerHeroViewService::HeroModelPath(hero, ""), "World/Heroes/KnightModel");
  EXPECT_EQ(PlayerHeroViewService::HeroModelPath(hero, "DefaultSkin"), "World/Heroes/KnightModel");
  EXPECT_EQ(PlayerHeroViewService::HeroModelPath(hero, "Gold"), "World/Heroes/knight_Skins/Gold");
  // A skin id from bad data names no model rather than a file elsewhere.
  PlayerHeroViewService views(scene.context->heroTemplatePool);
  EXPECT_EQ(views.LoadHeroModel(hero, "../../secrets"), nullptr);
  EXPECT_NE(views.LoadHeroModel(hero, "Gold"), nullptr);
  EXPECT_EQ(views.LoadHeroModel(hero, ""), nullptr);  // no such model
  // Without a model name the path is the bare "World/Heroes/", which must give null as well.
  hero.model.reset();
  EXPECT_EQ(views.LoadHeroModel(hero, ""), nullptr);
}

TEST_F(HeroDisplayTest, NothingShowsAfterSetUpAndAHeroShowsWithItsModelsTexture) {
  // Both are off through InitDependencies alone; no frame has run yet.
  EXPECT_FALSE(mesh->Object().ActiveSelf());
  EXPECT_FALSE(label->Enabled());
  trelk::game::model::PlayerHeroTO hero;
  hero.heroTemplateId = "knight";
  hero.currentSkinId = "DefaultSkin";
  // Uses the overload for a player's hero record, so the unpacking of its two ids is covered too.
  controller->ShowHero(hero);
  scene.Step();
  EXPECT_TRUE(Shown());
  ASSERT_EQ(Models().size(), 1u);
  auto* renderer = Models()[0]->GetComponentInChildren<world::SkinnedMeshRenderer>();
  EXPECT_EQ(mesh->meshRenderer.Get(), renderer);
  EXPECT_EQ(mesh->overrideTexture(), (TextureRef{"Heroes/knight", "knight_idle_00"}));
  EXPECT_EQ(controller->hero3DAnimator(), Models()[0]->GetComponent<platform::animation::Animator>());
  ASSERT_NE(mesh->CanvasMesh(), nullptr);
  // One position for each of the quad's four corners.
  EXPECT_EQ(mesh->CanvasMesh()->positions.size(), 4u);
  // The parent faces the camera again.
  EXPECT_EQ(world::Transform::Of(*parent).Rotation(), world::Quaternion{});
  // Hiding keeps the model.
  controller->HideHero();
  EXPECT_FALSE(mesh->Object().ActiveSelf());
  EXPECT_FALSE(label->Enabled());
  EXPECT_EQ(Models().size(), 1u);
}

TEST_F(HeroDisplayTest, ASecondHeroOrSkinReplacesTheModel) {
  controller->ShowHero("knight", "");
  scene.Step();
  // Kept for its address alone; the next ShowHero destroys the object, so it must not be used
  // after that.
  GameObject* first = Models().at(0);
  controller->ShowHero("knight", "Gold");
  scene.Step();
  const auto models = Models();
  // A single live model shows that the knight in the default look was destroyed and not merely
  // covered.
  ASSERT_EQ(models.size(), 1u);
  EXPECT_NE(models[0], first);
  EXPECT_EQ(mesh->overrideTexture(), (TextureRef{"Heroes/knight_gold", "knight_gold_idle_00"}));
}

TEST_F(HeroDisplayTest, AnUnknownHeroChangesNothingAndAMissingModelShowsAnEmptyStage) {
  // No such id is configured, so ShowHero returns before it switches anything on.
  controller->ShowHero("nobody", "");
  scene.Step();
  EXPECT_FALSE(mesh->Object().ActiveSelf());
  EXPECT_FALSE(label->Enabled());

  struct Case {
    const char* name;
    const char* hero;
    const char* skin;
  };
  // The first three find no template, for instance at "World/Heroes/ghostModel" or
  // "World/Heroes/knight_Skins/Silver", and make no model. The statue does get a model, and with
  // it an animator, but no renderer to show.
  const Case cases[] = {{"no template", "ghost", ""},
                        {"no skin template", "knight", "Silver"},
                        {"a skin id that is no name", "knight", "../../Gold"},
                        {"no skinned renderer", "statue", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // After another hero, whose figure must not stay.
    controller->HideHero();
    controller->ShowHero("knight", "");
    scene.Step();
    // Proves that the knight was drawn, so that the null mesh further down comes from the second
    // ShowHero.
    ASSERT_NE(mesh->CanvasMesh(), nullptr);
    controller->ShowHero(c.hero, c.skin);
    scene.Step();
    // The stage counts as shown although its mesh has nothing to draw.
    EXPECT_TRUE(Shown());
    EXPECT_EQ(mesh->CanvasMesh(), nullptr);
    const bool modelMade = std::string(c.hero) == "statue";
    EXPECT_EQ(Models().size(), modelMade ? 1u : 0u);
    EXPECT_EQ(controller->hero3DAnimator() != nullptr, modelMade);
  }
}

TEST_F(HeroDisplayTest, TheIdleSwayOfTheModelReachesTheUiMeshFrameByFrame) {
  controller->ShowHero("knight", "");
  scene.Step();
  ASSERT_NE(mesh->CanvasMesh(), nullptr);
  std::vector<float> tops;
  for (int i = 0; i < 4; ++i) {
    scene.Step(7);
    // Position 2 is a top corner, bound to the chest. The idle tilt of up to 3 degrees, half a
    // unit below that corner, shifts it by up to about 5 canvas units at the 200 to 1 scale seen
    // in the last check.
    tops.push_back(mesh->CanvasMesh()->positions[2].x);
  }
  // The chest turns back and forth: the top corner moves between samples.
  EXPECT_NE(tops[0], tops[1]);
  EXPECT_NE(tops[1], tops[2]);
  // The hips do not: the feet stay where they stand.
  EXPECT_FLOAT_EQ(mesh->CanvasMesh()->positions[0].x, -100);
}

}  // namespace
