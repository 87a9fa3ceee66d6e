#pragma once

// A value between two arrow buttons: taps step it by `increment` within a
// range (wrapping to the other end when `loop`), and holding an arrow of a
// spinner that does not loop repeats single steps after a delay. IntSpinner
// shows the number, TextSpinner one text of a list indexed by the value.
//
// The spinner listens to the arrows' press and release itself, not to their
// clicks. Its `interactable` flag acts through the arrows' own state.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/event_system.h"
#include "platform/ui/geometry.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"

using IntSpinnerEvent = platform::ui::Event<int32_t>;

class IntSpinner : public platform::engine::Component {
 public:
  static constexpr float ScrollDelay = 1.0f;
  static constexpr int32_t MaxChangesPerSecond = 9;

  platform::engine::WeakRef<platform::ui::Button> reduceValueButton;
  platform::engine::WeakRef<platform::ui::Button> increaseValueButton;
  platform::engine::WeakRef<platform::ui::Label> valueDisplay;
  int32_t increment = 1;
  bool loop = false;
  IntSpinnerEvent onValueChanged;

  int32_t minValue() const { return m_MinValue; }
  void SetMinValue(int32_t v);
  int32_t maxValue() const { return m_MaxValue; }
  void SetMaxValue(int32_t v);
  int32_t value() const { return m_Value; }
  bool interactable() const { return m_Interactable; }
  void SetInteractable(bool v);
  bool isScrolling() const { return isScrolling_; }
  void SetIsScrolling(bool v) { isScrolling_ = v; }

  // False, storing nothing, for the current value or one outside the range;
  // the arrows are re-evaluated either way.
  virtual bool SetValue(int32_t newValue, bool invokeCallbacks);
  virtual void DisplayValue();
  void ToggleInteractable(bool flag);
  void EndScrolling();

  // The arrows' press and release, as their listeners call them.
  void OnReducePressed() { OnArrowPressed(false); }
  void OnIncreasePressed() { OnArrowPressed(true); }
  void OnReduceReleased();
  void OnIncreaseReleased();

  // Initial values the template sets before the spinner first runs.
  int32_t m_MinValue = 0;
  int32_t m_MaxValue = 10;
  int32_t m_Value = 0;
  bool m_Interactable = true;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  class ArrowListener;
  void OnArrowPressed(bool raise);
  void RefreshArrows();
  void StopScrollTask();
  platform::engine::Task<> HoldRoutine(bool raise);

  platform::engine::TaskHandle scrollTask;
  bool listenersAdded = false;
  bool isScrolling_ = false;
};

class TextSpinner : public IntSpinner {
 public:
  std::vector<std::string> stringValues;

  void DisplayValue() override;
  void SetStringValues(const std::vector<std::string>& strings);
  // Empty for a value outside the list.
  std::string stringValue() const;
};
