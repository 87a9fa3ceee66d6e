// The battle HUD on a phone whose notch and rounded corners cover part of
// the screen: the top panels and the controls keep inside the safe area.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hud/battle_hud.h"
#include "hud/controls/attack_buttons.h"
#include "hud/controls/joystick.h"
#include "hud/status/kill_feed.h"
#include "hud/status/net_panels.h"
#include "hud/testing/hud_battle.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_insets.h"

namespace {

namespace ui = platform::ui;
using hud_testing::HudBattle;

ui::Rect WorldRectOf(const platform::engine::GameObject& o) { return ui::RectTransform::Of(&o)->WorldRect(); }

bool Inside(const ui::Rect& inner, const ui::Rect& outer) {
  return inner.XMin() >= outer.XMin() - 0.5f && inner.XMax() <= outer.XMax() + 0.5f &&
         inner.YMin() >= outer.YMin() - 0.5f && inner.YMax() <= outer.YMax() + 0.5f;
}

TEST(HudSafeArea, OnANotchedPhoneTheTopPanelsAndTheControlsKeepInsideTheSafeArea) {
  HudBattle battle(hud_testing::kKillPlayerLevel);
  battle.Scene().Frames(2);
  ui::UiSystem& system = *ui::UiSystem::Of(battle.hud->GetEngine());
  ui::Screen phone = system.GetScreen();
  phone.width = 2340;
  phone.height = 1080;
  ui::SetInsets(phone, {132, 90, 0, 63});
  system.SetScreen(phone);
  battle.Scene().Frames(2);
  // Landscape: the bottom inset is not kept clear.
  const ui::Rect safe = ui::Rect::MinMax(132, 0, 2250, 1080);

  BattleHud& hud = *battle.hud;
  std::vector<const platform::engine::GameObject*> parts = {
      hud.playerUIAreaRoot, &hud.killReportDisplay->Object(), &hud.signalWarningUI->Object(),
      &hud.attackButtonsUI->Object(), &hud.controlSystem->Object(),
      &hud.spellUsedAnimator->Object()};
  for (const platform::engine::GameObject* part : parts) {
    const ui::Rect r = WorldRectOf(*part);
    EXPECT_TRUE(Inside(r, safe)) << part->Name() << " at " << r.XMin() << ".." << r.XMax();
  }
  // The panels of the player area, the timer and the scores among them.
  for (const ui::Graphic* g : hud.playerUIAreaRoot->GetComponentsInChildren<ui::Graphic>()) {
    EXPECT_TRUE(Inside(g->Rect().WorldRect(), safe)) << g->Object().Name();
  }
  // The attack bar still holds the bottom right corner of what is safe.
  const ui::Rect bar = WorldRectOf(hud.attackButtonsUI->Object());
  EXPECT_NEAR(bar.XMax(), safe.XMax(), 0.5f);
  EXPECT_NEAR(bar.YMin(), 0, 0.5f);
}

}  // namespace
