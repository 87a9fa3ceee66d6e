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
#include "resources/templates/tests/drawn_scene.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/upgrade_bar.h"

namespace {

namespace ui = platform::ui;
using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using platform::engine::GameObject;
using trelk::gameconfig::CurrencyType;

// Half the 1280 x 720 design size on both axes, so one canvas unit is half an image pixel: an 80
// unit element is drawn 40 pixels wide.
constexpr int kW = 640;
constexpr int kH = 360;

using drawn_scene::Box;
using drawn_scene::Count;
using drawn_scene::Rgb;

class BarTemplatesTest : public ::testing::Test, protected drawn_scene::DrawnScene {
 protected:
  // The dark grey background (32, 32, 32) passes none of the three colour tests below, and neither
  // does pure white text, so what they count comes from the bars or the coins.
  BarTemplatesTest() : DrawnScene(drawn_scene::Sized(kW, kH), 0x202020) {}

  static bool Blue(Rgb c) { return c.b > 150 && c.b > c.r + 60 && c.g > 80; }
  static bool Green(Rgb c) { return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40; }
  static bool Gold(Rgb c) { return c.r > 200 && c.g > 140 && c.b < 110; }
};

TEST_F(BarTemplatesTest, AWrappingBarFillsItsShareAndSaysSo) {
  GameObject& o = Make(trelk::templates::kUpgradeBarPath, *scene.dialogs);
  UpgradeBar* bar = o.GetComponent<UpgradeBar>();
  ASSERT_NE(bar, nullptr);
  bar->InitDependencies(scene.context->templatePool.get());
  // Set before Init and kept for the second Init below. A value of 12 over laps of 5 leaves 2,
  // hence the label "2 / 5".
  bar->wrapValue = true;
  bar->Init(5, 12, false);
  scene.Step();
  const ui::RectTransform& rt = *o.GetComponent<ui::RectTransform>();
  // Four pixels in from each edge keeps the rim out of the counts. The box is reused for the
  // second drawing, so the bar has to keep its place and size between the two Init calls.
  const Box whole = BoxOf(rt, 4);
  const int mid = (whole.x0 + whole.x1) / 2;
  const platform::render::Texture image = Draw("bar_two_of_five");
  // Two fifths of the track is blue; the right half none.
  const Box left{whole.x0 + 4, whole.y0, whole.x0 + (whole.x1 - whole.x0) * 3 / 10, whole.y1};
  // The sample ends at 30% of the width, short of the 40% fill, and asks for only a third of it in
  // blue, which leaves room for shading and the label.
  EXPECT_GT(Count(image, left, Blue), left.Area() / 3);
  EXPECT_LT(Count(image, {mid, whole.y0, whole.x1, whole.y1}, Blue), 10);
  EXPECT_EQ(scene.ui.driver.LabelText("Canvas/Dialogs/UpgradeBar/ValueText"), "2 / 5");
  // A full lap that may be upgraded turns the whole bar green.
  bar->Init(5, 10, true);
  // 10 over laps of 5 leaves no remainder, yet the bar has to show a finished lap, "5 / 5", and
  // not an empty one.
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
  // A negative inset grows the box, here by 120 pixels on each side, to take in the pieces that
  // have already spread from the source.
  const Box around = BoxOf(source, -120);
  EXPECT_GT(Count(burst, around, Gold), 400);
  // Nothing has arrived after 20 frames. The target has no picture of its own, so any gold counted
  // there later belongs to flying pieces.
  EXPECT_EQ(Count(burst, BoxOf(target, -10), Gold), 0);
  // Pulled in: pieces pass the target and none is left afterwards.
  int atTarget = 0;
  // Pieces cross the target at different moments, so the gold is summed over twelve drawings, ten
  // frames apart, instead of relying on a single frame.
  for (int i = 0; i < 12; ++i) {
    scene.Step(10);
    atTarget += Count(Draw("fly_in_arriving_" + std::to_string(i)), BoxOf(target, -10), Gold);
  }
  EXPECT_GT(atTarget, 50);
  scene.Step(30);
  // The finished system stays in the list and reports itself free, so index 0 is still valid here.
  EXPECT_TRUE(flyIn->uiParticleSystems[0].Get()->IsFree());
  EXPECT_EQ(Count(Draw("fly_in_done"), {0, 0, kW, kH}, Gold), 0);
}

}  // namespace
