/*
 * Drives the lag and signal panel, the blinking warning and the row of bars by calling their
 * methods directly inside a built-in battle. Two rigs build the panel and the warning from their
 * HUD templates and run one frame before a test starts. Icons are told apart by their sprite's
 * name, and blinks are followed by running a counted number of frames, 60 to a second, and reading
 * the image's alpha. Time moves only with those frames, so a check right after a call sees what
 * the call did at once.
 */
#include "hud/status/net_panels.h"

#include <gtest/gtest.h>

#include <string>

#include "hud/controls/testing/hud_scene.h"
#include "platform/tween/engine_tweens.h"
#include "resources/templates/hud_templates.h"
#include "shell/global_context.h"

namespace {

using net::rpc::NetworkIssueSignalType;

// The developer's panel from its template over a battle's screen.
struct PanelRig {
  // The environment and the flag have to be set before SetDisplayState, which decides from them
  // whether the panel shows.
  explicit PanelRig(const char* env = "dev", bool flag = true) {
    GlobalContext& global = *scene.services.global;
    global.buildConfig.envName = env;
    global.flagsService.SetFlag(FlagsService::Flag::ShowBattleLag, flag);
    panel = &trelk::templates::hud::BuildNetPanel(*scene.hudRoot);
    panel->SetDisplayState(global);
    scene.Frames(1);
  }
  // An icon without a sprite gives an empty name, so a comparison fails instead of crashing.
  std::string Icon() const {
    const auto& sprite = panel->signalPanel.Get()->currentSignal.Get()->GetSprite();
    return sprite ? sprite->name : "";
  }
  std::string Lag() const { return panel->lagPanel.Get()->lagLbl.Get()->Text(); }
  float IconAlpha() const { return panel->signalPanel.Get()->currentSignal.Get()->GetColor().a; }

  hud_testing::HudScene scene{hud_testing::kKillPlayerLevel};
  NetPanel* panel = nullptr;
};

TEST(NetPanel, LagPicksTheSignalIconAndIsShownInMilliseconds) {
  PanelRig r;
  ASSERT_TRUE(r.panel->shouldDisplay);
  struct Case {
    int64_t lag;
    const char* icon;
  };
  // Takes the lags on both sides of each limit. Zero comes last, so the label drawn afterwards
  // reads "Lag: 0 ms".
  for (const Case& c : {Case{299, "Signal_3"}, Case{300, "Signal_2"}, Case{899, "Signal_2"}, Case{900, "Signal_1"},
                        Case{1499, "Signal_1"}, Case{1500, "Signal_0"}, Case{0, "Signal_3"}}) {
    r.panel->ShowLag(c.lag);
    EXPECT_EQ(r.Icon(), c.icon) << c.lag;
    EXPECT_EQ(r.Lag(), "Lag: " + std::to_string(c.lag) + " ms");
  }
  r.scene.Frames(1);
  const auto labels = r.scene.Driver().DrawnLabels();
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Lag: 0 ms"), labels.end());
}

TEST(NetPanel, HiddenInProductionOrWithoutTheFlag) {
  struct Case {
    const char* env;
    bool flag;
    bool shown;
  };
  for (const Case& c : {Case{"prod", true, false}, Case{"dev", false, false}, Case{"staging", true, true}}) {
    PanelRig r(c.env, c.flag);
    EXPECT_EQ(r.panel->shouldDisplay, c.shown) << c.env;
    EXPECT_EQ(r.panel->signalPanel.Get()->Object().ActiveSelf(), c.shown);
    EXPECT_EQ(r.panel->lagPanel.Get()->Object().ActiveSelf(), c.shown);
    // A hidden lag panel keeps the text it had.
    r.panel->ShowLag(1234);
    // Compares two truths: a shown panel must have the new text, and a hidden one must not.
    EXPECT_EQ(r.Lag() == "Lag: 1234 ms", c.shown) << c.env;
  }
}

TEST(NetPanel, SignalTypesSetTheIconAndReconnectingBlinks) {
  PanelRig r;
  struct Case {
    NetworkIssueSignalType type;
    const char* icon;
  };
  // Each from the best icon, so that "unchanged" shows.
  for (const Case& c : {Case{NetworkIssueSignalType::Sending, "Signal_0"},
                        Case{NetworkIssueSignalType::Receiving, "Signal_0"},
                        Case{NetworkIssueSignalType::FlushDelay, "Signal_1"},
                        Case{NetworkIssueSignalType::NoIssue, "Signal_3"},
                        Case{NetworkIssueSignalType::Connecting, "Signal_3"}}) {
    r.panel->ShowLag(10);
    r.panel->ShowSignal(c.type);
    EXPECT_EQ(r.Icon(), c.icon) << static_cast<int>(c.type);
  }
  r.scene.Frames(5);
  // None of the five types above started a blink; an even fade would have reached 1 - 0.9 * 5 / 60
  // = 0.925 by now.
  EXPECT_FLOAT_EQ(r.IconAlpha(), 1);

  r.panel->ShowLag(10);
  r.panel->ShowSignal(NetworkIssueSignalType::Reconnecting);
  EXPECT_EQ(r.Icon(), "Signal_1");
  // Fades to 0.1 over a second, twice (each from full), then back to full.
  r.scene.Frames(57);
  // Frame 57 of the first fade's 60: at an even rate, 1 - 0.9 * 57 / 60 = 0.145.
  EXPECT_LT(r.IconAlpha(), 0.2f);
  r.scene.Frames(5);
  // Frame 62, two frames into the second fade, which began again from full.
  EXPECT_GT(r.IconAlpha(), 0.85f);
  r.scene.Frames(56);
  EXPECT_LT(r.IconAlpha(), 0.2f);
  r.scene.Frames(32);
  // Frame 150, halfway through the return to full, about 0.55. Frame 185 below is past its end at
  // 180.
  EXPECT_GT(r.IconAlpha(), 0.4f);
  EXPECT_LT(r.IconAlpha(), 0.8f);
  r.scene.Frames(35);
  EXPECT_FLOAT_EQ(r.IconAlpha(), 1);
}

TEST(NetSignalPanel, AnIndexPastTheEndShowsTheLastSpriteAndNoSpritesChangeNothing) {
  PanelRig r;
  NetSignalPanel& s = *r.panel->signalPanel.Get();
  // Leaves Signal_0 to Signal_2, so index 3 is the first one past the end.
  s.signals.resize(3);
  s.ShowSignal(3);
  EXPECT_EQ(r.Icon(), "Signal_2");
  s.ShowSignal(0);
  EXPECT_EQ(r.Icon(), "Signal_0");
  s.signals.clear();
  s.ShowSignal(2);
  // Without sprites the icon keeps the last one it was given.
  EXPECT_EQ(r.Icon(), "Signal_0");
}

struct WarningRig {
  WarningRig() {
    warning = &trelk::templates::hud::BuildSignalWarning(*scene.hudRoot);
    scene.Frames(1);
  }
  bool Shown() const { return warning->Object().ActiveInHierarchy(); }
  hud_testing::HudScene scene{hud_testing::kKillPlayerLevel};
  SignalWarningUI* warning = nullptr;
};

TEST(SignalWarningUI, BlinksThreeSecondsOncePerEpisode) {
  WarningRig r;
  EXPECT_FALSE(r.Shown());
  EXPECT_FALSE(r.warning->IsBlinking());

  r.warning->StartBlinking();
  EXPECT_TRUE(r.Shown());
  EXPECT_TRUE(r.warning->IsBlinking());
  r.scene.Frames(15);
  EXPECT_LT(r.warning->image.Get()->GetColor().a, 0.9f);
  // Signals while it blinks neither restart nor lengthen it.
  r.scene.Frames(45);
  r.warning->StartBlinking();
  // This is frame 170, still inside the three seconds. Frame 195 below is past them, but a restart
  // at frame 60 would have kept the blink going until frame 240.
  r.scene.Frames(110);
  EXPECT_TRUE(r.warning->IsBlinking());
  r.scene.Frames(25);
  EXPECT_FALSE(r.warning->IsBlinking());
  EXPECT_FALSE(r.Shown());

  // A new episode blinks for three seconds again, from the full image.
  r.warning->StartBlinking();
  EXPECT_TRUE(r.Shown());
  // The last blink may have ended partly faded, so a new one must put the alpha back first.
  EXPECT_FLOAT_EQ(r.warning->image.Get()->GetColor().a, 1);
  r.scene.Frames(170);
  EXPECT_TRUE(r.warning->IsBlinking());
  r.warning->StopBlinking();
  EXPECT_FALSE(r.warning->IsBlinking());
  EXPECT_FALSE(r.Shown());
}

TEST(SignalWarningUI, DestroyedWhileBlinkingItsBlinkEnds) {
  WarningRig r;
  r.warning->StartBlinking();
  r.scene.Frames(5);
  r.warning->Object().Destroy();
  r.scene.Frames(2);
  // Looked up by name, as the warning itself is gone by now.
  EXPECT_FALSE(platform::tween::EngineTweens::Of(r.scene.M().engine).Tweens().IsTweening(
      SignalWarningUI::blinkingTweenName));
}

TEST(SignalIndicator, LightsTheFirstBars) {
  hud_testing::HudScene scene{hud_testing::kKillPlayerLevel};
  platform::ui::RectTransform& row = platform::ui::CreateUiObject(*scene.hudRoot, "Bars");
  SignalIndicator& bars = row.Object().AddComponent<SignalIndicator>();
  for (int i = 0; i < 4; ++i) {
    platform::ui::RectTransform& bar = platform::ui::CreateUiObject(row.Object(), "Bar" + std::to_string(i));
    bars.indicatorImages.push_back(&bar.Object().AddComponent<platform::ui::Image>());
  }
  const platform::ui::Color green{0x51 / 255.0f, 0xCE / 255.0f, 0, 1};
  // 0 lights none, and 9 is more than the four bars and lights them all. Unlit bars are white.
  for (int n : {0, 2, 4, 9}) {
    bars.SetSignal(n);
    for (int i = 0; i < 4; ++i) {
      const platform::ui::Color c = bars.indicatorImages[static_cast<size_t>(i)].Get()->GetColor();
      const platform::ui::Color want = i < n ? green : platform::ui::Color::White();
      EXPECT_NEAR(c.r, want.r, 1e-3) << n << " " << i;
      EXPECT_NEAR(c.g, want.g, 1e-3) << n << " " << i;
      EXPECT_NEAR(c.b, want.b, 1e-3) << n << " " << i;
    }
  }
}

}  // namespace
