#pragma once

// The movement control: presses on the HUD's control area, or the arrow
// keys and W, A, S, D, become compass directions for the local trelk. The
// battle world listens to `events`; the HUD switches the control on and off
// with its enabled flag.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "gameconfig/direction.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/geometry.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "presentation/world/battle_world.h"
#include "ui/animation/interpolation.h"

class GlobalContext;
class RootUI;

// Hands the pointer events of its element to the delegates registered for
// each kind. A drag follows the finger from the first move, without the
// event system's threshold.
class PointerEventTrigger final : public platform::engine::Component,
                                  public platform::ui::IPointerDownHandler,
                                  public platform::ui::IPointerUpHandler,
                                  public platform::ui::IDragHandler,
                                  public platform::ui::IInitializePotentialDragHandler {
 public:
  enum class EventType : int32_t { PointerDown, PointerUp, Drag };
  using Delegate = std::function<void(platform::ui::PointerEventData&)>;

  void Add(EventType type, Delegate callback) { entries_.push_back({type, std::move(callback)}); }
  void Clear() { entries_.clear(); }

  void OnPointerDown(platform::ui::PointerEventData& e) override { Fire(EventType::PointerDown, e); }
  void OnPointerUp(platform::ui::PointerEventData& e) override { Fire(EventType::PointerUp, e); }
  void OnDrag(platform::ui::PointerEventData& e) override { Fire(EventType::Drag, e); }
  void OnInitializePotentialDrag(platform::ui::PointerEventData& e) override { e.useDragThreshold = false; }

 private:
  struct Entry {
    EventType type;
    Delegate callback;
  };
  void Fire(EventType type, platform::ui::PointerEventData& e);
  std::vector<Entry> entries_;
};

class ControlSystem : public platform::engine::Component {
 public:
  using Direction = trelk::gameconfig::Direction;

  // The battle world's two: a direction, and the end of a touch.
  ControlSystemEvents events;
  platform::ui::Event<platform::ui::Vector2> onTouchBegan;
  platform::ui::Event<> onDash;
  Direction previousDirection = Direction::E;
  // Seconds of game time; -1 before any tap.
  float lastTapEndTime = -1;
  platform::engine::WeakRef<PointerEventTrigger> eventTrigger;

  virtual bool graphicsVisible() const = 0;
  virtual void SetGraphicsVisible(bool visible) = 0;
  virtual void InitDependencies(GlobalContext& globalContext) = 0;

  void MoveInDirection(Direction direction);
  // The compass direction of destination − origin: 16 sectors of 22.5
  // degrees clockwise from screen up, halves to the even sector.
  static Direction GetDirection(platform::ui::Vector2 destination, platform::ui::Vector2 origin);
  // The sector (0 up, counting clockwise) of a bearing in degrees.
  static int32_t SectorOf(double bearingDegrees);

 protected:
  void Start() override { AddListeners(); }
  virtual void AddListeners() = 0;
  void AddEventTriggerDelegate(PointerEventTrigger::EventType type,
                               std::function<void(platform::ui::PointerEventData&)> handler);
};

class JoystickControl final : public ControlSystem {
 public:
  static constexpr float kSmoothTime = 0.1f;
  static constexpr float kIdleAlpha = 0.2f;
  // While the world takes no directions: a grey stick that stays centred.
  static constexpr float kOffAlpha = 0.45f;
  static constexpr platform::ui::Color kOffTint{0.42f, 0.42f, 0.42f, 1};
  static constexpr float kDoubleTapSeconds = 0.5f;

  RootUI* rootUI = nullptr;
  // Set in the template.
  platform::engine::WeakRef<platform::ui::Image> joystickPadImage;
  platform::engine::WeakRef<platform::ui::RectTransform> joystickAreaImage;
  platform::engine::WeakRef<platform::ui::RectTransform> directionIndicator;
  // Fraction of the radius inside which a drag sets no direction.
  float deadArea = 0.25f;
  float previousJoystickAmount = 1;
  bool hasTouch = false;
  int32_t touchId = -10;
  platform::engine::TaskHandle positionUpdateRoutine;
  bool centerOnTouch = true;
  SmoothedVector2 smoothedPadPosition{kSmoothTime, {0, 0}};
  SmoothedAngle smoothedDirectionAngle{kSmoothTime, 90};
  SmoothedVector2 joystickCenter{kSmoothTime};
  // Canvas units.
  float joystickRadius = 0;
  platform::engine::WeakRef<platform::ui::CanvasGroup> canvasGroup;
  platform::engine::WeakRef<platform::engine::GameObject> graphicRoot;

  bool graphicsVisible() const override;
  void SetGraphicsVisible(bool visible) override;
  void InitDependencies(GlobalContext& globalContext) override;

  void OnPointerDown(platform::ui::PointerEventData& e);
  void OnDrag(platform::ui::PointerEventData& e);
  void OnPointerUp(platform::ui::PointerEventData& e);
  void CancelTouch(platform::ui::Vector2 position);
  void CancelTouch() { CancelTouch({0, 0}); }

  // Screen units per canvas unit at the joystick.
  float UiScale() const;
  // The steering keys held now, as a direction; false when none gives one.
  bool KeyDirection(Direction& out) const;
  // Whether the world takes directions now.
  bool SteeringAllowed() const { return !events.steeringAllowed || events.steeringAllowed(); }
  // Whether the control shows itself off.
  bool ShowsOff() const { return showsOff_; }

 protected:
  void AddListeners() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  enum KeyAxis : int32_t { kUp, kDown, kLeft, kRight, kAxes };

  void ToggleJoystickVisibility(bool visible);
  void SetDirectionIndicatorVisibitly(bool visible);
  void SetScreenPositionPadIcon(platform::ui::Vector2 pointer) { SetScreenPositionPadIcon(pointer, centerOnTouch); }
  void SetScreenPositionPadIcon(platform::ui::Vector2 pointer, bool followPointer);
  // The pad tilted to the rim the keys' way, as a drag there would.
  void TiltPadWithKeys();
  void ShowOff(bool off);
  platform::ui::Vector2 ClampPadPositionWithinRange(platform::ui::Vector2 pointer) const;
  void DashIfDoubleTap();
  void ApplyGraphics();
  platform::engine::Task<> UpdatePosition();
  void OnKey(const platform::ui::KeyEventData& e);
  void ReleaseKeys();

  std::array<bool, kAxes> keys_{};
  bool keySteering_ = false;
  // The pad shows the keys' tilt.
  bool keyTilt_ = false;
  bool showsOff_ = false;
  // The touch's last drag lay past the dead area.
  bool dragSteers_ = false;
  int keyListener_ = -1;
  platform::engine::WeakRef<platform::ui::UiSystem> keySource_;
};
