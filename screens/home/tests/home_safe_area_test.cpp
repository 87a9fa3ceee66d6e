// The home screen on a phone whose notch and rounded corners cover part of
// the screen: what the player reads and presses stays inside the safe area,
// the bars' panels still reach the screen's edges.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/safe_insets.h"
#include "platform/ui/widgets.h"
#include "screens/home/main_dialog.h"
#include "screens/home/menu_bar.h"
#include "screens/home/testing/home_scene.h"
#include "screens/home/top_bar.h"
#include "ui/dialogs/dialog_panels.h"

namespace {

namespace ui = platform::ui;
using home_testing::HomeScene;

ui::Rect WorldRectOf(const platform::engine::GameObject& o) { return ui::RectTransform::Of(&o)->WorldRect(); }

// Within half a pixel.
bool Inside(const ui::Rect& inner, const ui::Rect& outer) {
  return inner.XMin() >= outer.XMin() - 0.5f && inner.XMax() <= outer.XMax() + 0.5f &&
         inner.YMin() >= outer.YMin() - 0.5f && inner.YMax() <= outer.YMax() + 0.5f;
}

bool Near(float a, float b) { return std::abs(a - b) < 0.5f; }

const platform::engine::GameObject& Backdrop(const platform::engine::GameObject& bar) {
  const platform::engine::GameObject* back = bar.FindChild("Backdrop");
  EXPECT_NE(back, nullptr) << bar.Name();
  return back != nullptr ? *back : bar;
}

TEST(HomeSafeArea, OnANotchedPhoneTheBarsAndPagesKeepInsideTheSafeAreaTheirPanelsReachTheEdges) {
  HomeScene home;
  // Canvas units are not pixels here: the insets are converted.
  home.scene.ui.canvas.SetScaleMode(ui::Canvas::ScaleMode::ScaleWithScreenSize);
  home.scene.ui.canvas.SetReferenceResolution({1280, 720});
  home.scene.ui.canvas.SetMatchWidthOrHeight(1);
  MainDialog& dialog = home.Open();

  // Turned to a landscape phone: the notch on the left, a rounded corner on
  // the right; the bottom inset is ignored in landscape.
  ui::Screen phone = home.scene.ui.ui.GetScreen();
  phone.width = 2340;
  phone.height = 1080;
  ui::SetInsets(phone, {132, 90, 0, 63});
  home.scene.ui.ui.SetScreen(phone);
  home.StepSeconds(0.5);
  const ui::Rect safe = ui::Rect::MinMax(132, 0, 2250, 1080);

  const platform::engine::GameObject& topBar = dialog.topBar.Get()->Object();
  const ui::Rect bar = WorldRectOf(topBar);
  EXPECT_TRUE(Inside(bar, safe)) << bar.XMin() << ".." << bar.XMax();
  EXPECT_TRUE(Near(bar.XMin(), safe.XMin()) && Near(bar.XMax(), safe.XMax()) && Near(bar.YMax(), 1080));
  for (const ui::Button* b : topBar.GetComponentsInChildren<ui::Button>()) {
    EXPECT_TRUE(Inside(WorldRectOf(b->Object()), safe)) << b->Object().Name();
  }
  EXPECT_TRUE(Inside(WorldRectOf(dialog.playerProfileArea.Get()->Object()), safe));

  NavigationArea& nav = *dialog.GetNavigationArea();
  EXPECT_TRUE(Inside(WorldRectOf(nav.Object()), safe));
  for (const ui::Button* b : nav.Object().GetComponentsInChildren<ui::Button>(true)) {
    EXPECT_TRUE(Inside(WorldRectOf(b->Object()), safe)) << b->Object().Name();
  }

  // The panels behind the bars cover the notch's strip as well.
  const platform::engine::GameObject* bars[] = {&topBar, &nav.Object()};
  for (const platform::engine::GameObject* b : bars) {
    const ui::Rect back = WorldRectOf(Backdrop(*b));
    EXPECT_TRUE(Near(back.XMin(), 0) && Near(back.XMax(), 2340)) << b->Name() << " " << back.XMin() << ".." << back.XMax();
  }
  EXPECT_TRUE(Near(WorldRectOf(Backdrop(topBar)).YMax(), 1080));
  EXPECT_TRUE(Near(WorldRectOf(Backdrop(nav.Object())).YMin(), 0));

  // The row of pages is swiped from edge to edge of the screen; the page in
  // view fills the safe area's width, whichever it is.
  const ui::Rect view = WorldRectOf(dialog.pageScroll.Get()->Object());
  EXPECT_TRUE(Near(view.XMin(), 0) && Near(view.XMax(), 2340)) << view.XMin() << ".." << view.XMax();
  for (const PanelType type : {PanelType::Main, PanelType::Shop, PanelType::ModeSelector}) {
    SCOPED_TRACE(std::string(PanelTypeName(type)));
    if (type != PanelType::Main) dialog.ToPanel(type);
    home.StepSeconds(1.5);
    const ui::Rect page = WorldRectOf(dialog.GetPanel(type)->Object());
    EXPECT_TRUE(Near(page.XMin(), safe.XMin()) && Near(page.XMax(), safe.XMax()))
        << page.XMin() << ".." << page.XMax();
  }

  // Back to a screen without insets: everything spans the screen again.
  ui::Screen plain = home.scene.ui.ui.GetScreen();
  plain.width = 2400;
  ui::SetInsets(plain, {});
  home.scene.ui.ui.SetScreen(plain);
  home.StepSeconds(0.5);
  const ui::Rect whole = WorldRectOf(topBar);
  EXPECT_TRUE(Near(whole.XMin(), 0) && Near(whole.XMax(), 2400)) << whole.XMin() << ".." << whole.XMax();
  const ui::Rect page = WorldRectOf(dialog.GetPanel(PanelType::ModeSelector)->Object());
  EXPECT_TRUE(Near(page.XMin(), 0) && Near(page.XMax(), 2400)) << page.XMin() << ".." << page.XMax();
}

}  // namespace
