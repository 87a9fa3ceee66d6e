/*
 * Turns finger drags and held keys into one of 16 compass directions and draws the stick that
 * shows them. Pointer events arrive through PointerEventTrigger and key events through the UI
 * system; both only change state or raise events, while Update repeats the current direction each
 * frame for as long as a finger or key steers. A held finger takes precedence over the keys, and
 * `hasTouch`, `keySteering_` and `keyTilt_` record who steers, who owes a halt and who moves the
 * pad. Drawing runs apart from steering: handlers set raw targets and the UpdatePosition task
 * smooths towards them. InitDependencies has to run before the first touch, since it sets the
 * radius that drags are measured against.
 */
#include "hud/controls/joystick.h"

#include <algorithm>
#include <cmath>

#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"

namespace {

using platform::ui::Vector2;
using trelk::gameconfig::Direction;

constexpr double kSectorDegrees = 22.5;
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// Clockwise from up, in the order SectorOf counts; GetDirection indexes it with that number.
constexpr std::array<Direction, 16> kSectors{
    Direction::N,  Direction::NNE, Direction::NE, Direction::ENE, Direction::E,  Direction::ESE,
    Direction::SE, Direction::SSE, Direction::S,  Direction::SSW, Direction::SW, Direction::WSW,
    Direction::W,  Direction::WNW, Direction::NW, Direction::NNW,
};

Vector2 ClampLength(Vector2 v, float maxLength) {
  const float length = v.Magnitude();
  if (length <= maxLength || length <= 0) return v;
  return {v.x * maxLength / length, v.y * maxLength / length};
}

// Degrees clockwise from screen up, 0 to 360.
double Bearing(Vector2 v) {
  // x comes first in atan2, which puts zero at up and makes angles grow to the right: (1, 0) gives
  // 90, and (-1, 0) gives -90, shifted to 270.
  double bearing = std::atan2(static_cast<double>(v.x), static_cast<double>(v.y)) * kDegreesPerRadian;
  if (bearing < 0) bearing += 360;
  return bearing;
}

}  // namespace

void PointerEventTrigger::Fire(EventType type, platform::ui::PointerEventData& e) {
  // A delegate may add more; those hear the next event.
  const size_t n = entries_.size();
  // The second bound covers a delegate that clears the list while it is being walked.
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    if (entries_[i].type == type && entries_[i].callback) {
      // Called through a copy, because an Add from inside the callback can reallocate the list and
      // a Clear would destroy the function while it runs.
      Delegate callback = entries_[i].callback;
      callback(e);
    }
  }
}

void ControlSystem::MoveInDirection(Direction direction) {
  // Listeners run before the direction is stored, so during the event `previousDirection` still
  // holds the one before.
  events.onDirectionInput.Invoke(direction);
  previousDirection = direction;
}

int32_t ControlSystem::SectorOf(double bearingDegrees) {
  // Halves go to the even sector: the current rounding mode is to nearest even.
  const auto sector = static_cast<int64_t>(std::nearbyint(bearingDegrees / kSectorDegrees));
  // Bearings just short of a full turn round up to 16 and wrap to up: 350 / 22.5 is 15.6, so 16,
  // then 0. Halves: 11.25 gives 0.5 and goes to 0, 33.75 gives 1.5 and goes to 2.
  return static_cast<int32_t>(((sector % 16) + 16) % 16);
}

Direction ControlSystem::GetDirection(Vector2 destination, Vector2 origin) {
  // Equal points have bearing 0 and come out as N, so callers rule out a zero offset where that
  // matters.
  return kSectors[static_cast<size_t>(SectorOf(Bearing(destination - origin)))];
}

void ControlSystem::AddEventTriggerDelegate(PointerEventTrigger::EventType type,
                                            std::function<void(platform::ui::PointerEventData&)> handler) {
  if (PointerEventTrigger* trigger = eventTrigger.Get()) trigger->Add(type, std::move(handler));
}

bool JoystickControl::graphicsVisible() const {
  const platform::engine::GameObject* root = graphicRoot.Get();
  return root != nullptr && root->ActiveSelf();
}

void JoystickControl::SetGraphicsVisible(bool visible) {
  if (platform::engine::GameObject* root = graphicRoot.Get()) root->SetActive(visible);
}

void JoystickControl::InitDependencies(GlobalContext& globalContext) {
  rootUI = globalContext.GetRootUI();
  if (platform::ui::RectTransform* area = joystickAreaImage.Get()) {
    const Vector2 size = area->Size();
    // Half the longer side: an area of 200 by 160 gives a radius of 100.
    joystickRadius = std::max(size.x, size.y) / 2;
  }
}

void JoystickControl::AddListeners() {
  using Type = PointerEventTrigger::EventType;
  // The delegates hold a weak reference, so one that outlives the control does nothing.
  platform::engine::WeakRef<JoystickControl> self = this;
  AddEventTriggerDelegate(Type::PointerDown, [self](platform::ui::PointerEventData& e) {
    if (auto* me = self.Get(); me != nullptr && me->IsActiveAndEnabled()) me->OnPointerDown(e);
  });
  AddEventTriggerDelegate(Type::PointerUp, [self](platform::ui::PointerEventData& e) {
    // Passed on even while the control is off; OnPointerUp itself drops a release that does not
    // belong to the held touch.
    if (auto* me = self.Get()) me->OnPointerUp(e);
  });
  AddEventTriggerDelegate(Type::Drag, [self](platform::ui::PointerEventData& e) {
    if (auto* me = self.Get(); me != nullptr && me->IsActiveAndEnabled()) me->OnDrag(e);
  });
}

float JoystickControl::UiScale() const {
  const auto* rect = Object().GetComponent<platform::ui::RectTransform>();
  if (rect == nullptr) return 1;
  // The length of a transformed unit vector stays positive under a mirrored HUD, where the x scale
  // alone would be negative.
  const Vector2 unit = rect->LocalToWorld().ApplyVector({1, 0});
  const float scale = unit.Magnitude();
  return scale > 0 ? scale : 1;
}

void JoystickControl::OnPointerDown(platform::ui::PointerEventData& e) {
  // An off stick stays as it is under the finger.
  if (!SteeringAllowed()) return;
  // A further finger never takes over the stick; it only counts as a tap towards a dash, and
  // `touchId` stays with the first.
  if (hasTouch) {
    DashIfDoubleTap();
    return;
  }
  touchId = e.pointerId;
  hasTouch = true;
  // The finger takes the pad over from the keys; Update tilts it again if keys are still held
  // after the release.
  keyTilt_ = false;
  dragSteers_ = false;
  // Drags are measured from where the finger landed, even when the area itself stays put.
  joystickCenter.UpdateWithoutSmoothing(e.position);
  if (platform::ui::RectTransform* area = joystickAreaImage.Get()) {
    area->SetSizeDelta({2 * joystickRadius, 2 * joystickRadius});
    if (centerOnTouch) area->SetWorldPosition(joystickCenter.rawValue);
    if (platform::ui::RectTransform* indicator = directionIndicator.Get()) {
      indicator->SetWorldPosition(area->WorldPosition());
    }
  }
  smoothedPadPosition.UpdateWithoutSmoothing(joystickCenter.rawValue);
  if (platform::ui::Image* pad = joystickPadImage.Get()) {
    pad->Rect().SetWorldPosition(smoothedPadPosition.smoothedValue);
  }
  ToggleJoystickVisibility(true);
  SetDirectionIndicatorVisibitly(false);
  onTouchBegan.Invoke(e.position);
}

void JoystickControl::OnDrag(platform::ui::PointerEventData& e) {
  if (!hasTouch || e.pointerId != touchId) return;
  const float scale = UiScale();
  const float reach = joystickRadius * scale;
  // The drag as a fraction of the radius in screen units. With radius 100 and scale 2 the reach is
  // 200: a 40 unit drag gives 0.2 and sets no direction at the default dead area of 0.25, a 60
  // unit drag gives 0.3 and steers.
  const float amount = reach > 0 ? (e.position - joystickCenter.rawValue).Magnitude() / reach : 0;
  dragSteers_ = amount >= deadArea;
  if (amount >= deadArea) {
    SetDirectionIndicatorVisibitly(true);
    MoveInDirection(GetDirection(e.position, joystickCenter.rawValue));
  } else if (previousJoystickAmount >= deadArea && events.onTouchEnded.ListenerCount() > 0) {
    SetDirectionIndicatorVisibitly(false);
  }
  previousJoystickAmount = amount;
  SetScreenPositionPadIcon(e.position);
}

void JoystickControl::OnPointerUp(platform::ui::PointerEventData& e) {
  if (!hasTouch || e.pointerId != touchId) return;
  CancelTouch(e.position);
}

// Raises onTouchEnded whether or not a finger was held, which OnApplicationFocus relies on to halt
// key steering too. The touch is cleared first, so listeners already see it as over.
void JoystickControl::CancelTouch(Vector2 position) {
  hasTouch = false;
  ToggleJoystickVisibility(false);
  // Zero disarms a pending first tap, since DashIfDoubleTap wants a previous time above zero.
  lastTapEndTime = 0;
  events.onTouchEnded.Invoke(position);
}

// Showing changes only the alpha. Hiding also puts the pad back on the area and the angle to 0 at
// once, because UpdatePosition stops without a touch or key tilt and would not carry them there.
void JoystickControl::ToggleJoystickVisibility(bool visible) {
  if (platform::ui::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(visible ? 1.0f : kIdleAlpha);
  if (visible) return;
  if (platform::ui::RectTransform* area = joystickAreaImage.Get()) {
    smoothedPadPosition.UpdateWithoutSmoothing(area->WorldPosition());
  }
  smoothedDirectionAngle.UpdateWithoutSmoothing(0);
  ApplyGraphics();
}

void JoystickControl::SetDirectionIndicatorVisibitly(bool visible) {
  if (platform::ui::RectTransform* indicator = directionIndicator.Get()) indicator->Object().SetActive(visible);
}

Vector2 JoystickControl::ClampPadPositionWithinRange(Vector2 pointer) const {
  const platform::ui::RectTransform* area = joystickAreaImage.Get();
  const Vector2 origin = area != nullptr ? area->WorldPosition() : joystickCenter.rawValue;
  // Carries the finger's offset from the touch point over to the area's centre. With the area at x
  // 100, a touch at 110 and the finger now at 130, the pad sits at 120, given a reach of at least
  // 20.
  return origin + ClampLength(pointer - joystickCenter.rawValue, joystickRadius * UiScale());
}

void JoystickControl::SetScreenPositionPadIcon(Vector2 pointer, bool followPointer) {
  const float reach = joystickRadius * UiScale();
  if (followPointer) {
    smoothedPadPosition.rawValue = pointer;
    // The stick trails a finger that leaves its rim. With reach 100, the shown centre at x 0 and
    // the finger at 150, the offset -150 is cut to -100 and the new centre is 50; within the rim
    // the centre stays where it is shown.
    joystickCenter.rawValue = pointer + ClampLength(joystickCenter.smoothedValue - pointer, reach);
    if (platform::ui::RectTransform* area = joystickAreaImage.Get()) {
      area->SetWorldPosition(joystickCenter.smoothedValue);
    }
  } else {
    smoothedPadPosition.rawValue = ClampPadPositionWithinRange(pointer);
  }
  const Vector2 v = pointer - joystickCenter.rawValue;
  // A pointer exactly on the centre has no direction, so the indicator keeps its last target.
  if (v.SqrMagnitude() > 0) {
    // Counter-clockwise from screen up, as the indicator turns.
    double angle = std::atan2(-static_cast<double>(v.x), static_cast<double>(v.y)) * kDegreesPerRadian;
    if (angle < 0) angle += 360;
    // The target is taken as the turn the short way from the shown angle, so
    // that the two meet and the smoothing ends (225 and -135 never compare equal).
    const double snapped = SectorOf(angle) * kSectorDegrees;
    const double shown = smoothedDirectionAngle.SmoothedValue();
    // Shown at 350 with a snapped angle of 22.5, the difference -327.5 becomes a turn of 32.5 and
    // the target 382.5, rather than a long way back.
    const double turn = std::remainder(snapped - shown, 360.0);
    smoothedDirectionAngle.UpdateValue(static_cast<float>(shown + turn));
  }
  // One task serves all drags: while it runs, new targets are picked up on its next frame.
  if (!positionUpdateRoutine.IsRunning()) positionUpdateRoutine = StartTask(UpdatePosition());
}

void JoystickControl::ApplyGraphics() {
  if (platform::ui::Image* pad = joystickPadImage.Get()) {
    pad->Rect().SetWorldPosition(smoothedPadPosition.smoothedValue);
  }
  if (platform::ui::RectTransform* indicator = directionIndicator.Get()) {
    // The angle is the one seen on screen: under a mirrored HUD (the left
    // hand's layout) a local turn shows the other way round.
    const platform::ui::RectTransform* parent = indicator->ParentRect();
    // A negative determinant means an odd number of flipped axes, which reverses the sense of
    // rotation.
    const bool mirrored = parent != nullptr && parent->LocalToWorld().Determinant() < 0;
    const float angle = smoothedDirectionAngle.SmoothedValue();
    indicator->SetRotation(mirrored ? -angle : angle);
  }
}

platform::engine::Task<> JoystickControl::UpdatePosition() {
  for (;;) {
    co_await platform::engine::NextFrame();
    // Stops before drawing, so the pad that ToggleJoystickVisibility has just centred is not moved
    // again.
    if (!hasTouch && !keyTilt_) break;
    const auto dt = static_cast<float>(GetEngine().GetTime().FrameTime());
    joystickCenter.UpdateSmoothing(dt);
    smoothedPadPosition.UpdateSmoothing(dt);
    smoothedDirectionAngle.UpdateSmoothing(dt);
    ApplyGraphics();
    // Only a finger moves the area; keys tilt the pad around an area that stays in place.
    if (centerOnTouch && hasTouch) {
      if (platform::ui::RectTransform* area = joystickAreaImage.Get()) {
        area->SetWorldPosition(joystickCenter.smoothedValue);
      }
    }
    if (!joystickCenter.SmoothingInProgress() && !smoothedPadPosition.SmoothingInProgress() &&
        !smoothedDirectionAngle.SmoothingInProgress()) {
      break;
    }
  }
  // Clears the handle so that the next target starts a new task.
  positionUpdateRoutine = {};
}

void JoystickControl::DashIfDoubleTap() {
  // A second finger twice within the window dashes; the first only arms it.
  const auto now = static_cast<float>(GetEngine().GetTime().GameTime());
  const float previous = lastTapEndTime;
  lastTapEndTime = now;
  // Second-finger taps at 10.0 and 10.4 seconds are 0.4 apart and dash. The -1 then makes a third
  // tap at 10.6 arm a new pair instead of dashing again.
  if (previous > 0 && now - previous <= kDoubleTapSeconds) {
    lastTapEndTime = -1;
    onDash.Invoke();
  }
}

void JoystickControl::OnEnable() {
  platform::ui::UiSystem* system = platform::ui::UiSystem::Of(GetEngine());
  if (system == nullptr) return;
  // Remembered so that OnDisable removes the listener from the same system it was added to.
  keySource_ = system;
  platform::engine::WeakRef<JoystickControl> self = this;
  keyListener_ = system->Events().KeyListeners().AddListener([self](const platform::ui::KeyEventData& e) {
    if (auto* me = self.Get()) me->OnKey(e);
  });
}

void JoystickControl::OnDisable() {
  if (platform::ui::UiSystem* system = keySource_.Get()) system->Events().KeyListeners().RemoveListener(keyListener_);
  keySource_ = nullptr;
  keyListener_ = -1;
  // Keys let go while off would otherwise stay held.
  keys_ = {};
  keySteering_ = false;
  keyTilt_ = false;
  // A finger held when the control goes off is dropped without a halt: its
  // release belongs to no touch.
  if (hasTouch) {
    hasTouch = false;
    ToggleJoystickVisibility(false);
  }
}

void JoystickControl::OnApplicationFocus(bool focused) {
  // Acts on the return of focus, not on its loss.
  if (!focused || !IsActiveAndEnabled()) return;
  // Releases made while away were never heard.
  keys_ = {};
  keySteering_ = false;
  CancelTouch({0, 0});
}

void JoystickControl::OnKey(const platform::ui::KeyEventData& e) {
  using platform::ui::Key;
  int axis = -1;
  switch (e.key) {
    case Key::Up: axis = kUp; break;
    case Key::Down: axis = kDown; break;
    case Key::Left: axis = kLeft; break;
    case Key::Right: axis = kRight; break;
    case Key::Character:
      switch (e.character) {
        case U'w': case U'W': axis = kUp; break;
        case U's': case U'S': axis = kDown; break;
        case U'a': case U'A': axis = kLeft; break;
        case U'd': case U'D': axis = kRight; break;
        default: break;
      }
      break;
    default: break;
  }
  if (axis < 0) return;
  const bool wasHeld = std::any_of(keys_.begin(), keys_.end(), [](bool b) { return b; });
  keys_[static_cast<size_t>(axis)] = e.down;
  const bool held = std::any_of(keys_.begin(), keys_.end(), [](bool b) { return b; });
  // Halts only when the last steering key goes up, so changing from one key to another without a
  // gap keeps the trelk moving.
  if (wasHeld && !held) ReleaseKeys();
}

// `keySteering_` is set by Update, so a key pressed and let go between two frames gave no
// direction and raises no halt.
void JoystickControl::ReleaseKeys() {
  const bool steered = keySteering_;
  keySteering_ = false;
  // A finger on the joystick owns the trelk's halt.
  if (steered && !hasTouch) events.onTouchEnded.Invoke({0, 0});
}

// Opposite keys cancel: left with right alone gives false. Up with right gives (1, 1), bearing 45,
// sector 2, NE. Keys therefore reach only the eight directions at multiples of 45 degrees.
bool JoystickControl::KeyDirection(Direction& out) const {
  const int dx = (keys_[kRight] ? 1 : 0) - (keys_[kLeft] ? 1 : 0);
  const int dy = (keys_[kUp] ? 1 : 0) - (keys_[kDown] ? 1 : 0);
  if (dx == 0 && dy == 0) return false;
  out = GetDirection({static_cast<float>(dx), static_cast<float>(dy)}, {0, 0});
  return true;
}

void JoystickControl::TiltPadWithKeys() {
  platform::ui::RectTransform* area = joystickAreaImage.Get();
  if (area == nullptr) return;
  // Done once as a tilt begins: the centre may still lie where the last finger left it, and the
  // offsets below are taken from it.
  if (!keyTilt_) {
    keyTilt_ = true;
    ToggleJoystickVisibility(true);
    joystickCenter.UpdateWithoutSmoothing(area->WorldPosition());
    smoothedPadPosition.UpdateWithoutSmoothing(area->WorldPosition());
    if (platform::ui::RectTransform* indicator = directionIndicator.Get()) {
      indicator->SetWorldPosition(area->WorldPosition());
    }
  }
  SetDirectionIndicatorVisibitly(true);
  const float dx = static_cast<float>((keys_[kRight] ? 1 : 0) - (keys_[kLeft] ? 1 : 0));
  const float dy = static_cast<float>((keys_[kUp] ? 1 : 0) - (keys_[kDown] ? 1 : 0));
  const float length = std::hypot(dx, dy);
  if (length <= 0) return;
  const float reach = joystickRadius * UiScale();
  // Dividing by the length keeps diagonals on the rim: with reach 100, up and right give about
  // 70.7 each. Following is turned off, or the centre would be pulled along as under a finger.
  SetScreenPositionPadIcon(joystickCenter.rawValue + Vector2{dx / length * reach, dy / length * reach}, false);
}

// Called from Update when the state changes. `keys_` is left alone, so a key still held steers
// again once the world takes directions.
void JoystickControl::ShowOff(bool off) {
  showsOff_ = off;
  if (off) {
    // As when switched off: a held finger is dropped without a halt.
    hasTouch = false;
    keyTilt_ = false;
    ToggleJoystickVisibility(false);
    SetDirectionIndicatorVisibitly(false);
  }
  const platform::ui::Color tint = off ? kOffTint : platform::ui::Color::White();
  if (platform::ui::Image* pad = joystickPadImage.Get()) pad->SetColor(tint);
  if (platform::ui::RectTransform* area = joystickAreaImage.Get()) {
    if (auto* ring = area->Object().GetComponent<platform::ui::Image>()) ring->SetColor(tint);
  }
  // Comes after ToggleJoystickVisibility, which has just set the idle alpha and would otherwise
  // override the off look.
  if (platform::ui::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(off ? kOffAlpha : kIdleAlpha);
}

void JoystickControl::Update() {
  const bool off = !SteeringAllowed();
  if (off != showsOff_) ShowOff(off);
  if (off) return;
  if (hasTouch) {
    // A finger held still past the dead area keeps steering, as held keys do.
    if (dragSteers_) MoveInDirection(previousDirection);
    return;
  }
  Direction direction;
  // Also reached with opposite keys held: the tilt goes, but `keySteering_` stays set so that the
  // final release still halts the trelk.
  if (!KeyDirection(direction)) {
    if (keyTilt_) {
      keyTilt_ = false;
      ToggleJoystickVisibility(false);
      SetDirectionIndicatorVisibitly(false);
    }
    return;
  }
  // Notes that a halt is now owed; ReleaseKeys pays it when the last key goes up, unless a finger
  // has the stick.
  keySteering_ = true;
  TiltPadWithKeys();
  MoveInDirection(direction);
}
