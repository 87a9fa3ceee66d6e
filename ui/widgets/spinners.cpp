#include "ui/widgets/spinners.h"

#include <algorithm>
#include <string>

namespace ui = platform::ui;
namespace engine = platform::engine;

// Put on an arrow: hands its press and release to the spinner. A press on an
// arrow that is not interactable does not reach the spinner, and neither does
// the release that ends it.
class IntSpinner::ArrowListener final : public engine::Component,
                                        public ui::IPointerDownHandler,
                                        public ui::IPointerUpHandler {
 public:
  ArrowListener(IntSpinner& spinner, bool raise) : spinner_(&spinner), raise_(raise) {}

  void OnPointerDown(ui::PointerEventData&) override {
    const ui::Button* arrow = Object().GetComponent<ui::Button>();
    IntSpinner* s = spinner_.Get();
    pressAccepted_ = s != nullptr && (arrow == nullptr || arrow->IsInteractable());
    if (!pressAccepted_) return;
    if (raise_) {
      s->OnIncreasePressed();
    } else {
      s->OnReducePressed();
    }
  }
  void OnPointerUp(ui::PointerEventData&) override {
    if (!pressAccepted_) return;
    pressAccepted_ = false;
    IntSpinner* s = spinner_.Get();
    if (s == nullptr) return;
    if (raise_) {
      s->OnIncreaseReleased();
    } else {
      s->OnReduceReleased();
    }
  }

 private:
  engine::WeakRef<IntSpinner> spinner_;
  bool raise_;
  bool pressAccepted_ = false;
};

void IntSpinner::SetMinValue(int32_t v) {
  if (m_Value < v) SetValue(v, true);
  m_MinValue = v;
}

void IntSpinner::SetMaxValue(int32_t v) {
  if (v < m_Value) SetValue(v, true);
  m_MaxValue = v;
}

void IntSpinner::SetInteractable(bool v) {
  m_Interactable = v;
  ToggleInteractable(v);
}

bool IntSpinner::SetValue(int32_t newValue, bool invokeCallbacks) {
  bool changed = false;
  if (newValue != m_Value && newValue >= m_MinValue && newValue <= m_MaxValue) {
    m_Value = newValue;
    DisplayValue();
    if (invokeCallbacks) onValueChanged.Invoke(newValue);
    changed = true;
  }
  RefreshArrows();
  return changed;
}

void IntSpinner::RefreshArrows() {
  // By the range alone: a value set while the spinner is switched off
  // brings its arrows back. A single value leaves them off even when looping,
  // as a tap would change nothing.
  const bool choice = m_MinValue < m_MaxValue;
  if (ui::Button* b = reduceValueButton.Get()) b->SetInteractable(choice && (m_MinValue < m_Value || loop));
  if (ui::Button* b = increaseValueButton.Get()) b->SetInteractable(choice && (m_Value < m_MaxValue || loop));
}

void IntSpinner::DisplayValue() {
  if (ui::Label* l = valueDisplay.Get()) l->SetText(std::to_string(m_Value));
}

void IntSpinner::ToggleInteractable(bool flag) {
  if (flag) {
    RefreshArrows();
    return;
  }
  if (ui::Button* b = reduceValueButton.Get()) b->SetInteractable(false);
  if (ui::Button* b = increaseValueButton.Get()) b->SetInteractable(false);
}

void IntSpinner::OnEnable() {
  if (listenersAdded) return;
  listenersAdded = true;
  if (ui::Button* b = reduceValueButton.Get()) b->Object().AddComponent<ArrowListener>(*this, false);
  if (ui::Button* b = increaseValueButton.Get()) b->Object().AddComponent<ArrowListener>(*this, true);
}

void IntSpinner::Start() {
  m_Value = std::clamp(m_Value, std::min(m_MinValue, m_MaxValue), m_MaxValue);
  // Shown at once: a first value equal to the one set on the template would
  // otherwise leave the template's text on the label.
  DisplayValue();
  SetValue(m_Value, false);
}

void IntSpinner::StopScrollTask() {
  scrollTask.Stop();
  scrollTask = {};
}

void IntSpinner::OnArrowPressed(bool raise) {
  StopScrollTask();
  if (!loop) scrollTask = StartTask(HoldRoutine(raise));
}

engine::Task<> IntSpinner::HoldRoutine(bool raise) {
  co_await engine::WaitSeconds(ScrollDelay);
  isScrolling_ = true;
  const int32_t direction = raise ? 1 : -1;
  for (;;) {
    if (raise ? m_Value >= m_MaxValue : m_Value <= m_MinValue) co_return;
    SetValue(m_Value + direction, true);
    co_await engine::WaitSeconds(1.0 / MaxChangesPerSecond);
  }
}

void IntSpinner::OnReduceReleased() {
  if (!isScrolling_) {
    // Computed wide: a step past the int range is a step out of the range.
    const int64_t next = static_cast<int64_t>(m_Value) - increment;
    if (next >= m_MinValue) {
      SetValue(static_cast<int32_t>(next), true);
    } else if (loop) {
      SetValue(m_MaxValue, true);
    }
  }
  EndScrolling();
}

void IntSpinner::OnIncreaseReleased() {
  if (!isScrolling_) {
    const int64_t next = static_cast<int64_t>(m_Value) + increment;
    if (next <= m_MaxValue) {
      SetValue(static_cast<int32_t>(next), true);
    } else if (loop) {
      SetValue(m_MinValue, true);
    }
  }
  EndScrolling();
}

void IntSpinner::EndScrolling() {
  StopScrollTask();
  isScrolling_ = false;
}

void TextSpinner::DisplayValue() {
  if (ui::Label* l = valueDisplay.Get()) l->SetText(stringValue());
}

void TextSpinner::SetStringValues(const std::vector<std::string>& strings) {
  stringValues = strings;
  SetMaxValue(static_cast<int32_t>(stringValues.size()) - 1);
  SetMinValue(0);
  increment = 1;
  DisplayValue();
}

std::string TextSpinner::stringValue() const {
  if (m_Value < 0 || static_cast<size_t>(m_Value) >= stringValues.size()) return {};
  return stringValues[static_cast<size_t>(m_Value)];
}
