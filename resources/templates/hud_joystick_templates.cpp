// The battle HUD's movement control, connection displays and tutorial
// markers in the built-in art. Sizes are canvas units of the 1280 x 720
// reference screen.
#include <cmath>

#include "hud/controls/joystick.h"
#include "hud/controls/tutorial_indicator.h"
#include "hud/status/net_panels.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "resources/templates/hud_templates.h"
#include "resources/templates/template_parts.h"

namespace trelk::templates::hud {

namespace {

namespace ui = platform::ui;
using platform::engine::Engine;
using platform::engine::GameObject;
using parts::kClear;
using parts::kDim;
using parts::kWhite;

constexpr const char* kSheet = "BattleHud";
constexpr float kJoystickSize = 220;
constexpr float kPadSize = 96;
// Where the idle joystick rests inside the control area.
constexpr ui::Vector2 kJoystickRest{0.4f, 0.4f};

ui::Image& Picture(GameObject& o, const char* sprite, ui::Vector2 spriteSize) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(sprite, spriteSize, kSheet));
  img.SetRaycastTarget(false);
  return img;
}

// Bobs the hand toward its control, a tap a second. The fingertip touches
// the control's lower edge, off its label; where that would put the hand
// below the screen, it points down at the upper edge instead.
class TapBob final : public platform::engine::Component {
 public:
  static constexpr float kLift = 10;
  static constexpr double kPeriod = 1;
  // How far the fingertip reaches into the control.
  static constexpr float kReach = 14;

 protected:
  void Update() override {
    auto* rect = Object().GetComponent<ui::RectTransform>();
    ui::RectTransform* control = rect != nullptr ? rect->ParentRect() : nullptr;
    if (rect == nullptr || control == nullptr) return;
    const float height = rect->Size().y;
    const float scale = height > 0 ? rect->WorldRect().height / height : 1;
    const bool fitsBelow = control->WorldRect().YMin() - scale * (height - kReach) >= 0;
    if (fitsBelow == above_ || !placed_) Place(*rect, !fitsBelow);
    const double phase = std::fmod(GetEngine().GetTime().GameTime(), kPeriod) / kPeriod;
    const auto lift = static_cast<float>(std::abs(std::sin(phase * 3.14159265358979323846)) * kLift);
    const ui::Vector2 base = above_ ? ui::Vector2{0, height / 2 - kReach} : ui::Vector2{0, kReach};
    rect->SetAnchoredPosition({base.x, base.y + (above_ ? -lift : lift)});
  }

 private:
  void Place(ui::RectTransform& rect, bool above) {
    placed_ = true;
    above_ = above;
    // Above, turned about its centre so that the fingertip points down.
    rect.SetAnchors({0.5f, above ? 1.f : 0.f}, {0.5f, above ? 1.f : 0.f});
    rect.SetPivot({0.5f, above ? 0.5f : 1.f});
    rect.SetRotation(above ? 180.f : 0.f);
  }

  bool placed_ = false;
  bool above_ = false;
};

GameObject& HandClickAnim(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "HandClickAnim", parent);
  top.Stretch();
  ui::RectTransform& hand =
      parts::Place(top.Object(), "Hand", {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, TapBob::kReach}, {96, 96});
  Picture(hand.Object(), "Tutorial_Hand", {96, 96});
  hand.Object().AddComponent<TapBob>();
  return top.Object();
}

GameObject& TargetSelector(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "TargetSelector", parent);
  top.SetSizeDelta({160, 160});
  Picture(top.Object(), "Tutorial_Ring", {160, 160});
  return top.Object();
}

}  // namespace

JoystickControl& BuildJoystick(GameObject& hud) {
  // The left 45 % of the screen below its top quarter.
  ui::RectTransform& root = ui::CreateUiObject(hud, "Joystick");
  root.SetAnchors({0, 0}, {0.45f, 0.75f});
  root.SetOffsetMin({0, 0});
  root.SetOffsetMax({0, 0});

  // An invisible surface that takes the presses.
  ui::RectTransform& touch = parts::Stretched(root.Object(), "TouchArea");
  ui::Image& surface = touch.Object().AddComponent<ui::Image>();
  surface.SetColor(kClear);
  surface.SetRaycastTarget(true);
  PointerEventTrigger& trigger = touch.Object().AddComponent<PointerEventTrigger>();

  ui::RectTransform& graphics = parts::Stretched(root.Object(), "Graphics");
  ui::CanvasGroup& group = graphics.Object().AddComponent<ui::CanvasGroup>();
  group.SetAlpha(JoystickControl::kIdleAlpha);

  ui::RectTransform& area =
      parts::Place(graphics.Object(), "Area", kJoystickRest, {0, 0}, {kJoystickSize, kJoystickSize});
  Picture(area.Object(), "Joystick_Area", {256, 256});
  // The indicator turns over the ring and carries its marker round inside
  // the rim, where the pad at full tilt still leaves it in sight.
  ui::RectTransform& indicator = parts::Stretched(area.Object(), "Direction");
  ui::RectTransform& marker = parts::Place(indicator.Object(), "Marker", {0.5f, 1}, {0, -58}, {40, 40});
  Picture(marker.Object(), "Joystick_Marker", {48, 48});
  indicator.Object().SetActive(false);
  ui::RectTransform& pad = parts::Place(graphics.Object(), "Pad", kJoystickRest, {0, 0}, {kPadSize, kPadSize});
  ui::Image& padImage = Picture(pad.Object(), "Joystick_Pad", {112, 112});

  JoystickControl& control = root.Object().AddComponent<JoystickControl>();
  control.eventTrigger = &trigger;
  control.joystickPadImage = &padImage;
  control.joystickAreaImage = &area;
  control.directionIndicator = &indicator;
  control.canvasGroup = &group;
  control.graphicRoot = &graphics.Object();
  control.joystickRadius = kJoystickSize / 2;
  return control;
}

SignalWarningUI& BuildSignalWarning(GameObject& hud) {
  ui::RectTransform& rt = parts::Place(hud, "SignalWarning", {0, 1}, {0, 1}, {0, 1}, {16, -16}, {80, 72});
  Picture(rt.Object(), "Signal_Warning", {80, 72});
  SignalWarningUI& warning = rt.Object().AddComponent<SignalWarningUI>();
  warning.target = 0.15f;
  rt.Object().SetActive(false);
  return warning;
}

NetPanel& BuildNetPanel(GameObject& parent) {
  ui::RectTransform& rt = parts::Place(parent, "NetPanel", {1, 1}, {1, 1}, {1, 1}, {-12, -12}, {236, 52});
  NetPanel& panel = rt.Object().AddComponent<NetPanel>();

  ui::RectTransform& signal = parts::Place(rt.Object(), "Signal", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {64, 48});
  NetSignalPanel& signalPanel = signal.Object().AddComponent<NetSignalPanel>();
  signalPanel.currentSignal = &Picture(signal.Object(), "Signal_3", {64, 48});
  for (const char* name : {"Signal_0", "Signal_1", "Signal_2", "Signal_3"}) {
    signalPanel.signals.push_back(ui::MakeSprite(name, {64, 48}, kSheet));
  }

  // Light text on a dark backing, wide enough for "Lag: 99999 ms".
  ui::RectTransform& lag = parts::Place(rt.Object(), "Lag", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {164, 44});
  ui::Image& backing = lag.Object().AddComponent<ui::Image>();
  backing.SetColor(kDim);
  backing.SetRaycastTarget(false);
  ui::RectTransform& text = parts::Stretched(lag.Object(), "Text", 6);
  LagPanel& lagPanel = lag.Object().AddComponent<LagPanel>();
  ui::Label& label = parts::Text(text.Object(), 22, kWhite);
  label.SetText("Lag: 0 ms");
  lagPanel.lagLbl = &label;

  panel.signalPanel = &signalPanel;
  panel.lagPanel = &lagPanel;
  // Hidden until the battle manager's set-up says otherwise.
  signal.Object().SetActive(false);
  lag.Object().SetActive(false);
  return panel;
}

void RegisterTutorialArrowTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(TutorialUIIndicator::kHandClickPath, HandClickAnim);
  registry.Register(TutorialUIIndicator::kTargetSelectorPath, TargetSelector);
}

}  // namespace trelk::templates::hud
