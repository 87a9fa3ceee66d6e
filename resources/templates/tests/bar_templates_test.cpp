// The bars and the fly-in as the player sees them, drawn in the built-in
// art and checked by the pixels of their parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/present/frame.h"
#include "platform/render/text.h"
#include "platform/resources/resources.h"
#include "resources/art/loader/builtin_sheets.h"
#include "resources/templates/templates.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/upgrade_bar.h"

namespace {

namespace ui = platform::ui;
using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using platform::engine::GameObject;
using trelk::gameconfig::CurrencyType;

constexpr int kW = 640;
constexpr int kH = 360;

platform::render::PangoText& Fonts() {
  static platform::render::PangoText text;
  return text;
}

DialogSceneSetup Small() {
  DialogSceneSetup s;
  s.width = kW;
  s.height = kH;
  return s;
}

struct Rgb {
  int r, g, b;
};
Rgb Split(uint32_t argb) {
  return {static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF),
          static_cast<int>(argb & 0xFF)};
}
struct Box {
  int x0, y0, x1, y1;
  int Area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

class BarTemplatesTest : public ::testing::Test {
 protected:
  BarTemplatesTest() {
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    scene.ui.canvas.SetScaleMode(ui::Canvas::ScaleMode::ScaleWithScreenSize);
    scene.ui.canvas.SetReferenceResolution({1280, 720});
    trelk::art::RegisterBuiltInSheets(sheets, content);
    frame.SetBackground(platform::render::Color::Rgb(0x202020));
  }

  GameObject& Make(const std::string& path, GameObject& parent) {
    TemplateRef t = scene.context->templatePool->LoadTemplate(path);
    EXPECT_NE(t, nullptr) << path;
    return t->Instantiate(&parent);
  }
  platform::render::Texture Draw(const std::string& name) {
    frame.Render();
    EXPECT_EQ(frame.Stats().missing, 0);
    std::filesystem::create_directories(TRELK_FRAMES_DIR);
    const std::string path = std::string(TRELK_FRAMES_DIR) + "/" + name + ".png";
    frame.WritePng(path);
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    return trelk::art::DecodePng(bytes, path);
  }
  static Box BoxOf(const ui::RectTransform& rt, int inset = 0) {
    const ui::Rect r = rt.WorldRect();
    return {static_cast<int>(std::ceil(r.XMin())) + inset,
            kH - static_cast<int>(std::floor(r.YMax())) + inset,
            static_cast<int>(std::floor(r.XMax())) - inset,
            kH - static_cast<int>(std::ceil(r.YMin())) - inset};
  }
  static int Count(const platform::render::Texture& t, Box b,
                   const std::function<bool(Rgb)>& test) {
    int n = 0;
    for (int y = std::max(0, b.y0); y < std::min(t.Height(), b.y1); ++y) {
      for (int x = std::max(0, b.x0); x < std::min(t.Width(), b.x1); ++x)
        n += test(Split(t.At(x, y))) ? 1 : 0;
    }
    return n;
  }
  static bool Blue(Rgb c) { return c.b > 150 && c.b > c.r + 60 && c.g > 80; }
  static bool Green(Rgb c) { return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40; }
  static bool Gold(Rgb c) { return c.r > 200 && c.g > 140 && c.b < 110; }

  DialogScene scene{Small()};
  platform::resources::DirectoryResources content{TRELK_CONTENT_DIR};
  platform::render::SheetRegistry sheets;
  platform::present::FrameRenderer frame{scene.ui.m.engine, kW, kH, sheets, Fonts()};
};

TEST_F(BarTemplatesTest, AWrappingBarFillsItsShareAndSaysSo) {
  GameObject& o = Make(trelk::templates::kUpgradeBarPath, *scene.dialogs);
  UpgradeBar* bar = o.GetComponent<UpgradeBar>();
  ASSERT_NE(bar, nullptr);
  bar->InitDependencies(scene.context->templatePool.get());
  bar->wrapValue = true;
  bar->Init(5, 12, false);
  scene.Step();
  const ui::RectTransform& rt = *o.GetComponent<ui::RectTransform>();
  const Box whole = BoxOf(rt, 4);
  const int mid = (whole.x0 + whole.x1) / 2;
  const platform::render::Texture image = Draw("bar_two_of_five");
  // Two fifths of the track is blue; the right half none.
  const Box left{whole.x0 + 4, whole.y0, whole.x0 + (whole.x1 - whole.x0) * 3 / 10, whole.y1};
  EXPECT_GT(Count(image, left, Blue), left.Area() / 3);
  EXPECT_LT(Count(image, {mid, whole.y0, whole.x1, whole.y1}, Blue), 10);
  EXPECT_EQ(scene.ui.driver.LabelText("Canvas/Dialogs/UpgradeBar/ValueText"), "2 / 5");
  // A full lap that may be upgraded turns the whole bar green.
  bar->Init(5, 10, true);
  scene.Step();
  const platform::render::Texture full = Draw("bar_full_upgradable");
  EXPECT_GT(Count(full, whole, Green), whole.Area() / 3);
  EXPECT_EQ(scene.ui.driver.LabelText("Canvas/Dialogs/UpgradeBar/ValueText"), "5 / 5");
}

TEST_F(BarTemplatesTest, ACoinGainFliesGoldPiecesIntoTheTarget) {
  GameObject& o = Make(trelk::templates::kParticleCurrencyAnimatorPath, *scene.dialogs);
  auto* flyIn = o.GetComponent<ParticleCurrencyAnimator>();
  ASSERT_NE(flyIn, nullptr);
  ui::RectTransform& source = ui::CreateUiObject(*scene.dialogs, "Chest");
  source.SetAnchors({0.3f, 0.4f}, {0.3f, 0.4f});
  source.SetSizeDelta({80, 80});
  ui::RectTransform& target = ui::CreateUiObject(*scene.dialogs, "TopBarCoins");
  target.SetAnchors({0.9f, 0.9f}, {0.9f, 0.9f});
  target.SetSizeDelta({48, 48});
  scene.Step();
  flyIn->AddCurrency(source, target, CurrencyChange(CurrencyType::Coins, 100, 600));
  scene.Step(20);
  ASSERT_EQ(flyIn->uiParticleSystems.size(), 1u);
  const UiParticleSystem& system = *flyIn->uiParticleSystems[0].Get()->particleSystem.Get();
  EXPECT_EQ(system.ShownCount(), 20u);  // a third of a second of 60 a second
  const platform::render::Texture burst = Draw("fly_in_burst");
  const Box around = BoxOf(source, -120);
  EXPECT_GT(Count(burst, around, Gold), 400);
  EXPECT_EQ(Count(burst, BoxOf(target, -10), Gold), 0);
  // Pulled in: pieces pass the target and none is left afterwards.
  int atTarget = 0;
  for (int i = 0; i < 12; ++i) {
    scene.Step(10);
    atTarget += Count(Draw("fly_in_arriving_" + std::to_string(i)), BoxOf(target, -10), Gold);
  }
  EXPECT_GT(atTarget, 50);
  scene.Step(30);
  EXPECT_TRUE(flyIn->uiParticleSystems[0].Get()->IsFree());
  EXPECT_EQ(Count(Draw("fly_in_done"), {0, 0, kW, kH}, Gold), 0);
}

}  // namespace
