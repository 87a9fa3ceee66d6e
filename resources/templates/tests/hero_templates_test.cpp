// The built-in hero models as the player sees them on the tour's hero
// display: drawn in the built-in art inside their stage, in a skin's
// colours, gone when hidden, leaning when they strike; and which models a
// configuration registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/present/frame.h"
#include "platform/render/text.h"
#include "platform/resources/resources.h"
#include "platform/world/skinned_renderer.h"
#include "resources/art/loader/builtin_sheets.h"
#include "resources/templates/templates.h"
#include "resources/templates/tests/drawn_scene.h"
#include "shell/global_context.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/media/sprite_pools.h"
#include "ui/widgets/heroes/hero_display.h"

namespace {

namespace ui = platform::ui;
namespace world = platform::world;
using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using platform::engine::GameObject;

constexpr int kW = 1280;
constexpr int kH = 720;

using drawn_scene::Fonts;

trelk::gameconfig::HeroTemplate Hero(const std::string& id, bool player = true) {
  trelk::gameconfig::HeroTemplate h;
  h.id = id;
  h.model = id;
  h.isPlayerHero = player;
  return h;
}

DialogSceneSetup Config() {
  DialogSceneSetup s;
  trelk::gameconfig::HeroTemplate knight = Hero("knight");
  // A skin of the built-in content, whose frames the built-in art draws.
  knight.skinIds = {"knight-champion"};
  s.config.heroes.Add("knight", knight);
  s.config.heroes.Add("ranger", Hero("ranger"));
  return s;
}

class HeroTemplatesTest : public ::testing::Test {
 protected:
  HeroTemplatesTest() {
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    trelk::templates::RegisterHeroModelTemplates(scene.templates, *scene.context->gameConfigHandler->config);
    trelk::art::RegisterBuiltInSheets(sheets, content);
    GlobalContext& c = *scene.context;
    c.heroTemplatePool = std::make_shared<TemplatePool>(scene.M().engine, scene.source);
    c.playerViewService = std::make_shared<PlayerHeroViewService>(c.heroTemplatePool);
    TemplateRef t = c.templatePool->LoadTemplate(std::string(trelk::templates::kHeroDisplayPath));
    EXPECT_NE(t, nullptr);
    display = &t->Instantiate(&scene.ui.canvas.Object());
    stage = display->GetComponentsInChildren<UIHeroController>().at(0);
    stage->InitDependencies(c);
  }

  // The figure's pixels in the model's rectangle: saturated colours, which
  // neither the cream card nor the blue backdrop has.
  struct Figure {
    int count = 0;
    double centreX = 0;  // of the upper half
    double red = 0, green = 0, blue = 0;  // mean of its pixels
  };
  Figure Draw() {
    frame.Render();
    EXPECT_EQ(frame.Stats().missing, 0);
    const ui::Rect r = stage->Object().FindChild("HeroModel")->GetComponent<ui::RectTransform>()->WorldRect();
    const int x0 = static_cast<int>(r.XMin()), x1 = static_cast<int>(r.XMax());
    const int y0 = kH - static_cast<int>(r.YMax()), y1 = kH - static_cast<int>(r.YMin());
    Figure f;
    int upper = 0;
    for (int y = std::max(0, y0); y < std::min(kH, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(kW, x1); ++x) {
        const uint32_t p = frame.Image().At(x, y);
        const int c[3] = {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                          static_cast<int>(p & 0xFF)};
        const int spread = std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
        // The backdrop's blue is saturated too: only count what is not it.
        const bool backdrop = c[2] > c[0] + 40 && c[0] < 80;
        if (spread < 90 || backdrop) continue;
        ++f.count;
        f.red += c[0];
        f.green += c[1];
        f.blue += c[2];
        if (y < (y0 + y1) / 2) {
          f.centreX += x;
          ++upper;
        }
      }
    }
    if (upper > 0) f.centreX /= upper;
    if (f.count > 0) {
      f.red /= f.count;
      f.green /= f.count;
      f.blue /= f.count;
    }
    return f;
  }

  DialogScene scene{Config()};
  platform::resources::DirectoryResources content{TRELK_CONTENT_DIR};
  platform::render::SheetRegistry sheets;
  platform::present::FrameRenderer frame{scene.ui.m.engine, kW, kH, sheets, Fonts()};
  GameObject* display = nullptr;
  UIHeroController* stage = nullptr;
};

TEST_F(HeroTemplatesTest, AShownHeroIsDrawnOnItsStageAndNothingIsOnceHidden) {
  scene.Step();
  EXPECT_EQ(Draw().count, 0);
  stage->ShowHero("knight", "");
  scene.Step(2);
  const Figure shown = Draw();
  // The knight's orange coat, teal helmet and grey sword.
  EXPECT_GT(shown.count, 2000);
  stage->HideHero();
  scene.Step();
  EXPECT_EQ(Draw().count, 0);
}

TEST_F(HeroTemplatesTest, AHeroInASkinIsDrawnInTheSkinsColours) {
  stage->ShowHero("knight", "");
  scene.Step(2);
  const Figure plain = Draw();
  stage->ShowHero("knight", "knight-champion");
  scene.Step(2);
  const Figure skinned = Draw();
  EXPECT_GT(skinned.count, 2000) << "the skin's figure stands on the stage";
  const double shift = std::abs(skinned.red - plain.red) + std::abs(skinned.green - plain.green) +
                       std::abs(skinned.blue - plain.blue);
  EXPECT_GT(shift, 20) << "in other colours than the hero's own";
}

TEST_F(HeroTemplatesTest, AStrikingHeroLeansTowardsItsTarget) {
  stage->ShowHero("ranger", "");
  scene.Step(2);
  platform::animation::Animator* animator = stage->hero3DAnimator();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->IsInState("idle"));
  animator->Play("idle", 0);
  animator->SetSpeed(0);
  scene.Step(2);
  const Figure idle = Draw();
  animator->Play("attack", 0.45f);
  scene.Step(2);
  const Figure striking = Draw();
  EXPECT_GT(striking.count, 1000);
  // The upper body turns clockwise about the waist: it moves right.
  EXPECT_GT(striking.centreX - idle.centreX, 4);
  // And it comes back once the strike is over.
  animator->SetSpeed(1);
  animator->SetTrigger("attack");
  scene.Step(60);
  EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(HeroTemplatesTest, EachHeroAndPlayerSkinOfTheConfigurationGetsAModel) {
  trelk::gameconfig::GameConfig config;
  trelk::gameconfig::HeroTemplate knight = Hero("knight");
  knight.skinIds = {"Gold", "Plain"};
  config.heroes.Add("knight", knight);
  trelk::gameconfig::HeroTemplate grub = Hero("grub", false);
  grub.skinIds = {"Shiny"};  // an NPC's skins have no art
  config.npcs.Add("grub", grub);
  config.npcs.Add("evil", Hero("../evil", false));
  config.npcs.Add("nameless", trelk::gameconfig::HeroTemplate{});
  trelk::gameconfig::SkinTemplate gold;
  gold.id = "Gold";
  gold.iconName = "knight_gold";
  config.skins.Add("Gold", gold);
  platform::engine::TemplateRegistry registry;
  trelk::templates::RegisterHeroModelTemplates(registry, config);
  // Twice changes nothing.
  trelk::templates::RegisterHeroModelTemplates(registry, config);
  EXPECT_EQ(registry.Paths(), (std::vector<std::string>{"World/Heroes/grub", "World/Heroes/knight",
                                                        "World/Heroes/knight_Skins/Gold",
                                                        "World/Heroes/knight_Skins/Plain"}));
  // A skin's model wears the skin's frames: its icon name, else its id.
  struct Case {
    const char* path;
    const char* sheet;
    const char* sprite;
  };
  const Case cases[] = {{"World/Heroes/knight", "Heroes/knight", "knight_idle_00"},
                        {"World/Heroes/knight_Skins/Gold", "Heroes/knight_gold", "knight_gold_idle_00"},
                        {"World/Heroes/knight_Skins/Plain", "Heroes/Plain", "Plain_idle_00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    GameObject& model = registry.Load(c.path)->Instantiate(scene.M().engine);
    auto* skin = model.GetComponentInChildren<world::SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->Sheet(), c.sheet);
    EXPECT_EQ(skin->SpriteName(), c.sprite);
    // A skin's model has put its own figure on the hero's body as it was made.
    const GameObject* own = model.FindChild("Skin");
    const auto* figure = own ? own->GetComponentInChildren<world::SkinnedMeshRenderer>(true) : nullptr;
    EXPECT_EQ(figure != nullptr, std::string(c.path).find("_Skins/") != std::string::npos);
    if (figure != nullptr) {
      EXPECT_EQ(skin->SharedMesh().get(), figure->SharedMesh().get());
    }
    EXPECT_NE(model.GetComponent<platform::animation::Animator>(), nullptr);
    model.Destroy();
  }
}


// A tower on the battlefield breathes through its hero sheet's idle frames,
// loaded from the built-in art at creation.
TEST_F(HeroTemplatesTest, ATowersFigureStepsThroughItsIdleFrames) {
  trelk::templates::RegisterTowerModelTemplates(scene.templates, *scene.context->gameConfigHandler->config);
  RegistrySpriteLoader loader{sheets};
  scene.context->spritePool = std::make_shared<SpritePool>(loader);
  TemplateRef t = scene.context->templatePool->LoadTemplate("World/Towers/knight");
  ASSERT_NE(t, nullptr);
  GameObject& tower = t->Instantiate(nullptr);
  auto* body = tower.FindChild("Body");
  ASSERT_NE(body, nullptr);
  const auto* sprite = body->GetComponent<world::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  std::vector<std::string> seen;
  for (int i = 0; i < 10; ++i) {
    scene.M().loop.Step(0.1);
    if (seen.empty() || seen.back() != sprite->SpriteName()) seen.push_back(sprite->SpriteName());
  }
  EXPECT_EQ(sprite->Sheet(), "Heroes/knight");
  EXPECT_EQ(seen, (std::vector<std::string>{"knight_idle_00", "knight_idle_01", "knight_idle_02", "knight_idle_03",
                                            "knight_idle_00", "knight_idle_01"}));
  tower.Destroy();
  scene.M().loop.Step();
  scene.context->spritePool = nullptr;
}

}  // namespace
