// The purchase's waiting screen as the player meets it: opened through the
// root UI over a screen, it dims everything, shows its spinner and takes
// every press until the purchase flow closes it by id.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/present/frame.h"
#include "platform/render/text.h"
#include "platform/resources/resources.h"
#include "resources/art/loader/builtin_sheets.h"
#include "resources/templates/templates.h"
#include "resources/templates/tests/drawn_scene.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/transitions.h"

namespace {

namespace ui = platform::ui;
using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using platform::engine::GameObject;

constexpr int kW = 640;
constexpr int kH = 360;

class TransitionTemplatesTest : public ::testing::Test, protected drawn_scene::DrawnScene {
 protected:
  TransitionTemplatesTest() : DrawnScene(drawn_scene::Sized(kW, kH), 0xFFFFFF) {}

  static int Brightness(uint32_t argb) {
    return static_cast<int>((argb >> 16 & 0xFF) + (argb >> 8 & 0xFF) + (argb & 0xFF));
  }
};

TEST_F(TransitionTemplatesTest, ItDimsAndBlocksTheScreenUntilClosedById) {
  int presses = 0;
  ui::Button& shop = scene.ui.AddButton("Buy", scene.dialogs, "Buy", {-200, -100}, {160, 60});
  shop.onClick.AddListener([&] { ++presses; });
  scene.Step();
  const uint32_t before = Draw("transition_before").At(kW / 2 - 100, kH / 2 + 50);

  UITransitionDialog* dialog = scene.root->ShowDialogByDefault<UITransitionDialog>(UITransitionDialog::kTemplatePath);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(scene.root->GetDialog("UITransitionDialog"), &dialog->Object());
  GameObject* spinner = dialog->Object().FindChild("Spinner");
  ASSERT_NE(spinner, nullptr);
  scene.Step(15);
  // A quarter of a round in a quarter of a second, clockwise.
  EXPECT_NEAR(spinner->GetComponent<ui::RectTransform>()->Rotation(), -90, 1);

  const platform::render::Texture shown = Draw("transition_shown");
  // Everything away from the spinner is darker than it was.
  EXPECT_LT(Brightness(shown.At(kW / 2 - 100, kH / 2 + 50)), Brightness(before) / 2);
  EXPECT_LT(Brightness(shown.At(10, 10)), 765 / 2);
  // The spinner draws something of its own in the middle.
  int differing = 0;
  for (int y = kH / 2 - 20; y < kH / 2 + 20; ++y) {
    for (int x = kW / 2 - 20; x < kW / 2 + 20; ++x) differing += shown.At(x, y) != shown.At(10, 10) ? 1 : 0;
  }
  EXPECT_GT(differing, 100);
  EXPECT_THROW(scene.ui.driver.Click(shop.Object()), ui::testing::UiDriverError);
  EXPECT_EQ(presses, 0);

  scene.root->CloseDialog("UITransitionDialog");
  scene.Step();
  EXPECT_EQ(scene.root->GetDialog("UITransitionDialog"), nullptr);
  scene.ui.driver.Click(shop.Object());
  EXPECT_EQ(presses, 1);
}

}  // namespace
