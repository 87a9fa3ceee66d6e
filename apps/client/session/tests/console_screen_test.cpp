/*
 * Checks the console screen at two levels: in-process on a hand-stepped engine, and through
 * ClientMain with command-line arguments, judged by exit code, printed text and saved PNG frames.
 * The ClientMain tests write into temporary directories and then sample single pixels, so their
 * coordinates hold only for the 1280x720 layout. Frame files are named by a two-digit position in
 * the run and the step's name.
 */
#include "apps/client/session/console_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/engine/main_loop.h"
#include "platform/render/texture.h"
#include "platform/tests/test_support.h"
#include "platform/ui/testing/ui_driver.h"

namespace trelk::client {
namespace {

TEST(ConsoleScreenTest, AStepButtonPressedThroughTheEventSystemIsHandedOver) {
  // Declared before the console and the driver, which use its engine and loop and so must be
  // destroyed first.
  platform::engine::ManualEngine m;
  ConsoleScreen console(m.engine, Steps(), 1280, 720);
  platform::ui::testing::UiDriver driver(console.Ui(), &m.loop);
  m.loop.Step();
  driver.ClickButton("gacha");
  driver.ClickButton("quit");
  // Both clicks come before the first read, so this shows that presses queue up in order and that
  // each read removes one.
  EXPECT_EQ(console.TakePressed(), "gacha");
  EXPECT_EQ(console.TakePressed(), "quit");
  EXPECT_EQ(console.TakePressed(), std::nullopt);
}

TEST(ConsoleScreenTest, PrintedLinesAreShownAsTheyAreAndTheOldestGo) {
  platform::engine::ManualEngine m;
  ConsoleScreen console(m.engine, Steps(), 1280, 720);
  platform::ui::testing::UiDriver driver(console.Ui(), &m.loop);
  // A player's name with markup in it stays text.
  console.AddLine("player: <color=red>Boss</color>");
  m.loop.Step();
  EXPECT_EQ(driver.LabelText("ClientConsole/Transcript/Content"), "player: <color=red>Boss</color>");
  for (size_t i = 0; i < ConsoleScreen::kMaxLines + 5; ++i) console.AddLine("line " + std::to_string(i));
  EXPECT_EQ(console.Lines().size(), ConsoleScreen::kMaxLines);
  EXPECT_EQ(console.Lines().front(), "line 5");
}

TEST(ClientFramesTest, EachStepWritesAFrameAndTheWindowRunsUnderTheOffscreenDriver) {
  // Must be set before ClientMain starts SDL's video. It stays set for the rest of the process.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::testing::TempDir data, frames;
  std::ostringstream out, err;
  const int code = ClientMain({"--data", data.Path().string(), "--frames", frames.Path().string(), "--window",
                               "--window-frames", "2", "login-mock"},
                              TRELK_CONTENT_DIR, out, err);
  ASSERT_EQ(code, 0) << err.str();
  for (const char* name : {"01-login-mock.png", "02-window.png"}) {
    SCOPED_TRACE(name);
    const auto path = frames.Path() / name;
    ASSERT_TRUE(std::filesystem::exists(path));
    const platform::render::Texture t = platform::render::Texture::LoadPng(path.string());
    EXPECT_EQ(t.Width(), 1280);
    EXPECT_EQ(t.Height(), 720);
    // The first step button's face, right of its label: the built-in blue
    // button, not the plain fill of a client without art.
    const uint32_t face = t.At(240, 104);
    // Shifts bind tighter than &, so each channel is moved down before it is masked. Signed ints
    // keep r + 60 a plain comparison.
    const int r = face >> 16 & 0xFF, g = face >> 8 & 0xFF, b = face & 0xFF;
    EXPECT_GT(b, r + 60) << std::hex << face;
    EXPECT_GT(b, g) << std::hex << face;
    // This colour is 56, 128, 220 and would pass both checks above, so it has to be ruled out by
    // itself. The mask drops the top byte.
    EXPECT_NE(face & 0xFFFFFF, 0x3880DCu);
  }
  EXPECT_NE(out.str().find("== login-mock"), std::string::npos);
}

TEST(ClientFramesTest, TheWindowOpensOnTheDeveloperLoginDialog) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::testing::TempDir data, frames;
  std::ostringstream out, err;
  const int code = ClientMain({"--data", data.Path().string(), "--frames", frames.Path().string(), "--window",
                               "--window-frames", "3"},
                              TRELK_CONTENT_DIR, out, err);
  ASSERT_EQ(code, 0) << err.str();
  // No step is named in the arguments, so the window's frame is numbered 01 here, not 02.
  const platform::render::Texture t = platform::render::Texture::LoadPng((frames.Path() / "01-window.png").string());
  // The dialog's cream panel below its buttons, over the console of steps.
  const uint32_t panel = t.At(640, 540);
  const int r = panel >> 16 & 0xFF, g = panel >> 8 & 0xFF, b = panel & 0xFF;
  EXPECT_GT(r, 200) << std::hex << panel;
  EXPECT_GT(g, 190) << std::hex << panel;
  // A neutral white or grey would pass the two limits above; less blue than red makes the colour a
  // warm one.
  EXPECT_LT(b, r) << std::hex << panel;
}

TEST(ClientFramesTest, APopupOpensThroughTheRealRootUIAndItsOkButtonAnswersIt) {
  platform::testing::TempDir data, frames;
  std::ostringstream out, err;
  const int code = ClientMain({"--data", data.Path().string(), "--frames", frames.Path().string(), "login-mock",
                               "popup", "popup-ok"},
                              TRELK_CONTENT_DIR, out, err);
  ASSERT_EQ(code, 0) << err.str();
  const std::string shown = out.str();
  const size_t opened = shown.find("screen: popup \"Leave the game?\" open");
  const size_t answered = shown.find("screen: popup answered OK");
  // npos is the largest size_t, so without these two checks a missing answer would still satisfy
  // the order comparison below.
  ASSERT_NE(opened, std::string::npos) << shown;
  ASSERT_NE(answered, std::string::npos) << shown;
  EXPECT_LT(opened, answered);
  EXPECT_NE(shown.find("screen: popup closed"), std::string::npos);

  // The popup's cream panel in the middle of the frame, the console dimmed
  // around it; after the press the console is bright again.
  const auto open = platform::render::Texture::LoadPng((frames.Path() / "02-popup.png").string());
  const auto closed = platform::render::Texture::LoadPng((frames.Path() / "03-popup-ok.png").string());
  const uint32_t panel = open.At(640, 420);
  EXPECT_GT(panel >> 16 & 0xFF, 230u) << std::hex << panel;
  EXPECT_GT(panel & 0xFF, 180u) << std::hex << panel;
  auto brightness = [](uint32_t c) { return (c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF); };
  // The same pixel is compared across the two frames, so the check needs no exact colour or
  // dimming strength.
  EXPECT_LT(brightness(open.At(240, 104)), brightness(closed.At(240, 104)));
}

}  // namespace
}  // namespace trelk::client
