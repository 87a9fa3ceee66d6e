/*
 * Builds each built-in template in a bare UI scene and checks that it lays out, then presses the
 * sample screen's buttons, starting both times from a registry that RegisterBuiltInTemplates has
 * just filled.
 */
#include "resources/templates/templates.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/ui_scene.h"

namespace trelk::templates {
namespace {

TEST(BuiltInTemplatesTest, EveryTemplateBuildsUnderACanvasAndLaysOut) {
  platform::engine::TemplateRegistry registry;
  RegisterBuiltInTemplates(registry);
  ASSERT_FALSE(registry.Paths().empty());
  for (const std::string& path : registry.Paths()) {
    SCOPED_TRACE(path);
    // A fresh scene for each path keeps one template's objects out of the next one's layout.
    platform::ui::testing::UiScene s;
    auto t = registry.Load(path);
    ASSERT_NE(t, nullptr);
    platform::engine::GameObject& o = t->Instantiate(s.m.engine, &s.canvas.Object());
    EXPECT_EQ(o.Parent(), &s.canvas.Object());
    s.m.loop.Step();
    EXPECT_FALSE(s.ui.LayoutPending());
  }
}

TEST(BuiltInTemplatesTest, TheSampleScreensButtonsArePressable) {
  platform::engine::TemplateRegistry registry;
  RegisterBuiltInTemplates(registry);
  platform::ui::testing::UiScene s;
  registry.Load("UI/Tour/SampleScreen")->Instantiate(s.m.engine, &s.canvas.Object());
  s.m.loop.Step();
  int battles = 0;
  s.driver.GetButtonByLabel("BATTLE").onClick.AddListener([&] { ++battles; });
  s.driver.ClickButton("BATTLE");
  s.driver.ClickButton("Shop");
  // The press on Shop must not count, since the listener hangs on BATTLE.
  EXPECT_EQ(battles, 1);
}

}  // namespace
}  // namespace trelk::templates
