// The shared pieces as the player sees them: the toast, the callout, the
// hexagon background and the spinner, drawn in the built-in art and checked
// by the pixels of their parts.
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
#include "shell/global_context.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/ui_helper.h"

namespace {

namespace ui = platform::ui;
using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using platform::engine::GameObject;

constexpr int kW = 640;
constexpr int kH = 360;
// The alpha byte plays no part: the fixture masks it off for the renderer, and Split drops it when
// Sky takes the colour apart.
constexpr uint32_t kBackground = 0xFF3A86C8;

using drawn_scene::Box;
using drawn_scene::Count;
using drawn_scene::Rgb;
using drawn_scene::Split;

class CommonTemplatesTest : public ::testing::Test, protected drawn_scene::DrawnScene {
 protected:
  CommonTemplatesTest() : DrawnScene(drawn_scene::Sized(kW, kH), kBackground) {}

  static bool White(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }
  // The upper limit on blue keeps pure white out, so white pixels can't pass for the callout's
  // bubble.
  static bool Cream(Rgb c) { return c.r > 235 && c.g > 225 && c.b > 195 && c.b < 235; }
  // Allows each channel to be off by at most 3, enough for rounding but not for a tile or a tint
  // drawn over the background.
  static bool Sky(Rgb c) {
    const Rgb bg = Split(kBackground);
    return std::abs(c.r - bg.r) < 4 && std::abs(c.g - bg.g) < 4 && std::abs(c.b - bg.b) < 4;
  }
};

TEST_F(CommonTemplatesTest, TheToastShowsWhiteTextForItsTimeThenNothing) {
  GameObject& o = Make(MessageDisplayer::kTemplatePath, *scene.dialogs);
  MessageDisplayer* toast = o.GetComponent<MessageDisplayer>();
  ASSERT_NE(toast, nullptr);
  toast->ShowMessage("Changing panels is not allowed now", 1.0, "");
  scene.Step(20);
  // Measured while the toast is up and used again after it has gone, so both drawings are judged
  // over the same pixels.
  const Box line = BoxOf(*o.FindChild("MessageText"));
  const platform::render::Texture shown = Draw("toast_shown");
  EXPECT_GT(Count(shown, line, White), 40);
  // The dark band behind the text, as wide as the text and no wider than
  // the line may be.
  const auto band = [](Rgb c) { return c.r < 60 && c.g < 70 && c.b < 110; };
  // The background can't pass for the band: its red, 58, is under the limit, but its green of 134
  // and blue of 200 are far over theirs.
  EXPECT_GT(Count(shown, line, band), line.Area() / 3);
  // SizeDelta is in canvas units, not image pixels: the limits of 300 and 900 are 150 and 450
  // pixels in this frame.
  const float width = o.FindChild("MessageText")->GetComponent<ui::RectTransform>()->SizeDelta().x;
  EXPECT_GT(width, 300);
  EXPECT_LT(width, 900);
  // With the 20 frames above this makes 70, about 1.17 seconds at 60 a second, just past the one
  // second the message was given.
  scene.Step(50);
  const platform::render::Texture hidden = Draw("toast_hidden");
  EXPECT_EQ(Count(hidden, line, White), 0);
  EXPECT_EQ(Count(hidden, line, band), 0);
}

TEST_F(CommonTemplatesTest, TheCalloutBubbleAppearsWhenOpenedAndGoesWhenClosed) {
  GameObject& o = Make(Callout::kTemplatePath, *scene.dialogs);
  Callout* callout = o.GetComponent<Callout>();
  ASSERT_NE(callout, nullptr);
  scene.Step();
  // Taken from the root while the callout is closed and used for all three drawings, so opening
  // mustn't move or resize the root.
  const Box bubble = BoxOf(o, 12);
  EXPECT_EQ(Count(Draw("callout_closed"), bubble, Cream), 0);
  callout->Open("Tap to fight");
  scene.Step(20);
  const platform::render::Texture open = Draw("callout_open");
  EXPECT_GT(Count(open, bubble, Cream), bubble.Area() / 2);
  // Looks for the dark text on the bubble; the background's green of 134 is over the limit, so it
  // adds nothing.
  EXPECT_GT(Count(open, bubble, [](Rgb c) { return c.r < 120 && c.g < 120 && c.b < 150; }), 20);
  callout->Close();
  scene.Step(20);
  EXPECT_EQ(Count(Draw("callout_closed_again"), bubble, Cream), 0);
}

TEST_F(CommonTemplatesTest, TheBackgroundCoversItsParentBehindTheSpinner) {
  // Only the template pool is supplied, so this test has to keep to helper calls that work with
  // the first two arguments null.
  UIHelper helper(nullptr, nullptr, scene.context->templatePool);
  ui::RectTransform& panel = ui::CreateUiObject(*scene.dialogs, "Panel");
  panel.Stretch();
  // Stands in the panel before the helper adds anything. Without it, a background merely appended
  // would also be child 0, and the order check below would prove nothing.
  ui::RectTransform& inner = ui::CreateUiObject(panel.Object(), "Content");
  inner.SetSizeDelta({200, 200});
  GameObject* background = helper.AddHexagonBackground(panel.Object());
  GameObject* spinner = helper.ShowLoadingIcon(panel.Object());
  ASSERT_NE(background, nullptr);
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(panel.Object().Child(0), background);
  EXPECT_EQ(panel.Object().Child(2), spinner);
  scene.Step();
  const platform::render::Texture image = Draw("background_spinner");
  // No sky shows through, and the tiles repeat: every cell of the screen
  // holds hexagon edges.
  const Box whole{0, 0, kW, kH};
  // At most a fiftieth of the 230400 pixels, 4608, may look like the bare background.
  EXPECT_LT(Count(image, whole, Sky), whole.Area() / 50);
  const auto edge = [](Rgb c) { return std::abs(c.r - 0x4A) < 12 && std::abs(c.g - 0x8B) < 12 && c.b > 200; };
  // Whole 80 pixel cells only: eight columns by four rows. The bottom 40 pixels don't fill a cell
  // and are covered just by the count above.
  for (int y = 0; y + 80 <= kH; y += 80) {
    for (int x = 0; x + 80 <= kW; x += 80) {
      // Names the cell's corner in a failure message, since the same expectation runs for all 32
      // cells.
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_GT(Count(image, {x, y, x + 80, y + 80}, edge), 20);
    }
  }
  const Box middle = BoxOf(*spinner, 4);
  // The spinner is found by comparison, not by colour: its patch is set pixel by pixel against one
  // of equal size in the top left corner, and over a tenth must differ.
  const Box corner{0, 0, middle.x1 - middle.x0, middle.y1 - middle.y0};
  int differing = 0;
  for (int y = 0; y < corner.y1; ++y) {
    for (int x = 0; x < corner.x1; ++x) differing += image.At(middle.x0 + x, middle.y0 + y) != image.At(x, y) ? 1 : 0;
  }
  EXPECT_GT(differing, corner.Area() / 10);
}

}  // namespace
