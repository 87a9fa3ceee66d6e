// Effects of the battlefield drawn frame by frame from the built-in art: a
// fallen figure's cloud and a spring's ripples, as their templates build them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "platform/engine/main_loop.h"
#include "platform/engine/templates.h"
#include "platform/render/material.h"
#include "platform/world/renderers.h"
#include "resources/templates/templates.h"

namespace {

namespace engine = platform::engine;
namespace world = platform::world;
using engine::GameObject;

struct EffectScene {
  EffectScene() {
    trelk::templates::RegisterEffectTemplates(registry, config);
    trelk::templates::RegisterTileTemplates(registry, config);
  }
  GameObject& Make(const std::string& path) {
    auto t = registry.Load(path);
    EXPECT_NE(t, nullptr) << path;
    return t->Instantiate(m.engine);
  }

  trelk::gameconfig::GameConfig config;
  engine::TemplateRegistry registry;
  engine::ManualEngine m;
};

// What a renderer shows, frame after frame, without repeats; "off" while it
// is switched off.
std::vector<std::string> Shown(EffectScene& s, const world::SpriteRenderer& r, int frames, double step) {
  std::vector<std::string> seen;
  for (int i = 0; i < frames; ++i) {
    s.m.loop.Step(step);
    const std::string now = r.Enabled() ? r.SpriteName() : "off";
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  }
  return seen;
}

TEST(EffectFrames, AFallenFiguresCloudComesApartAndItsWispsStayForEitherSide) {
  for (const char* side : {"Ally", "Enemy"}) {
    SCOPED_TRACE(side);
    EffectScene s;
    GameObject& death = s.Make("BattleParticles/Character-Death");
    GameObject* shown = death.FindChild(std::string("Body/") + side);
    ASSERT_NE(shown, nullptr);
    shown->SetActive(true);
    const auto* r = shown->GetComponent<world::SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Shown(s, *r, 30, 1.0 / 30),
              (std::vector<std::string>{"puff_0", "puff_1", "puff_2", "puff_3", "puff_4", "puff_5"}));
    EXPECT_EQ(r->Sheet(), "Effects/Bursts");
  }
}

TEST(EffectFrames, ASpringsRipplesStepOverTheirGridBelowTheOwnersCross) {
  EffectScene s;
  GameObject& cell = s.Make("World/Tiles/Cells/Healing");
  ASSERT_GT(cell.ChildCount(), 0u);
  EXPECT_EQ(cell.Child(0)->Name(), "Overlay") << "the tile view shows the first child to the owner's side";
  GameObject* ripples = cell.FindChild("Ripples");
  ASSERT_NE(ripples, nullptr);
  const auto* quad = ripples->GetComponent<world::MeshRenderer>();
  ASSERT_NE(quad, nullptr);
  // 8 frames a second at 60 steps: a new cell every 7.5 steps, left to
  // right, then a row down; the top edge's offset is minus the rows above.
  std::vector<platform::render::Vec2> windows;
  for (int i = 0; i < 60 * 2 + 1; ++i) {
    s.m.loop.Step(1.0 / 60);
    ASSERT_NE(quad->GetMaterial(), nullptr);
    const platform::render::Vec2 w = quad->GetMaterial()->GetTextureOffset("_MainTex");
    if (windows.empty() || !(windows.back() == w)) windows.push_back(w);
  }
  EXPECT_EQ(quad->SpriteName(), "ripples");
  EXPECT_EQ(quad->GetMaterial()->GetTextureScale("_MainTex"), (platform::render::Vec2{0.25f, 0.25f}));
  ASSERT_EQ(windows.size(), 17u) << "16 cells, and the first again";
  EXPECT_EQ(windows[0], (platform::render::Vec2{0, 0}));
  EXPECT_EQ(windows[3], (platform::render::Vec2{0.75f, 0}));
  EXPECT_EQ(windows[4], (platform::render::Vec2{0, -0.25f}));
  EXPECT_EQ(windows[15], (platform::render::Vec2{0.75f, -0.75f}));
  EXPECT_EQ(windows[16], windows[0]);
}

}  // namespace
