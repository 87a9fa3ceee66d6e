#pragma once

// The interactive widgets: selectables with their Normal / Highlighted /
// Pressed / Disabled states, buttons, toggles and toggle groups, sliders,
// input fields and drop-downs. They react to the event system's calls.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/geometry.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

enum class SelectionState : int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

// The base of the interactive widgets. Interactable when its own flag is set
// and every canvas group above allows interaction.
class Selectable : public engine::Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool IsInteractable() const;
  Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition t);
  ColorBlock& Colors() { return colors_; }

  SelectionState CurrentState() const { return shown_; }
  // Raised whenever the shown state changes; the hook for custom transitions.
  Event<SelectionState> onStateChanged;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;

  // The state the widget is in now.
  SelectionState ComputeState() const;
  // Re-evaluates the state, e.g. after a canvas group changed.
  void RefreshState();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Called with every change of the shown state.
  virtual void DoStateTransition(SelectionState state);
  bool Pressed() const { return pressed_; }
  UiSystem* System() const;

 private:
  bool interactable_ = true;
  engine::WeakRef<Graphic> targetGraphic_;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  bool pressed_ = false;
  bool hovered_ = false;
  bool selected_ = false;
  SelectionState shown_ = SelectionState::Normal;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // Clicks it as a tap would when interactable.
  void Press();
};

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  // Shown while on (the check mark).
  void SetGraphic(Graphic* g);
  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* g);
  Event<bool> onValueChanged;

  void OnPointerClick(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  engine::WeakRef<Graphic> graphic_;
  engine::WeakRef<ToggleGroup> group_;
};

// Keeps at most one member on; with allowSwitchOff false, exactly one once a
// member is on.
class ToggleGroup final : public engine::Component {
 public:
  bool AllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Register(Toggle& t);
  void Unregister(Toggle& t);
  void NotifyToggleOn(Toggle& t, bool notify);
  std::vector<engine::WeakRef<Toggle>> toggles_;
  bool allowSwitchOff_ = false;
};

class Slider final : public Selectable,
                     public IInitializePotentialDragHandler,
                     public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  float Value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float n);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction d);
  // The fill is stretched from the start to the value; the handle sits at it.
  void SetFillRect(RectTransform* r);
  RectTransform* FillRect() const { return fill_.Get(); }
  void SetHandleRect(RectTransform* r);
  Event<float> onValueChanged;

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  int Axis() const;
  bool Reversed() const;

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  engine::WeakRef<RectTransform> fill_;
  engine::WeakRef<RectTransform> handle_;
};

// A single- or multi-line text entry: focused by a click, fed by the keys.
// The characters between the selection's anchor and the caret are selected:
// typing or pasting replaces them, Backspace and Delete remove them, the
// arrows, Home and End collapse them.
class InputField final : public Selectable, public IPointerClickHandler, public IKeyHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress };
  enum class LineType { SingleLine, MultiLineNewline };
  // Returns the character to insert, or 0 to drop it.
  using Validator = std::function<char32_t(const std::string& text, int32_t caret, char32_t c)>;

  const std::string& Text() const { return text_; }
  // Cut to the character limit; raises onValueChanged when it changed.
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
  // The label that shows the text, and the graphic shown while it is empty.
  void SetTextComponent(Label* l);
  Label* TextComponent() const { return textComponent_.Get(); }
  void SetPlaceholder(Graphic* g);
  Graphic* Placeholder() const { return placeholder_.Get(); }
  // Characters; 0 is no limit.
  int32_t CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int32_t n);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on) { readOnly_ = on; }
  ContentType GetContentType() const { return contentType_; }
  void SetContentType(ContentType t) { contentType_ = t; }
  LineType GetLineType() const { return lineType_; }
  void SetLineType(LineType t) { lineType_ = t; }
  // Asked for every typed character after the content type's own rule.
  Validator onValidateInput;

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // In characters, 0..length. Setting it collapses the selection there.
  int32_t CaretPosition() const { return caret_; }
  void SetCaretPosition(int32_t p);
  // The selected characters [start, end); empty when nothing is selected.
  int32_t SelectionStart() const { return std::min(anchor_, caret_); }
  int32_t SelectionEnd() const { return std::max(anchor_, caret_); }
  bool HasSelection() const { return anchor_ != caret_; }
  // Selects the whole text, the caret after it.
  void SelectAll();
  // Puts the text in place of the selection, each character as if typed
  // (newlines only where the field takes them); nothing changes when no
  // character is taken.
  void Paste(std::string_view utf8);

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Event<const std::string&> onSubmit;

  // The first tap focuses the field with the caret at the end; a tap on the
  // focused field places the caret, a double tap selects the word there and
  // a triple tap the whole text.
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnKey(KeyEventData& e) override;

 protected:
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  bool Replace(std::u32string_view typed);
  void Remove(int32_t from, int32_t to);
  void Collapse(int32_t at);
  void SelectWordAt(int32_t at);
  char32_t Validate(const std::u32string& text, int32_t caret, char32_t c) const;
  void ShowText();
  void ShowCaret();

  std::string text_;
  engine::WeakRef<Label> textComponent_;
  engine::WeakRef<Graphic> placeholder_;
  int32_t characterLimit_ = 0;
  bool readOnly_ = false;
  ContentType contentType_ = ContentType::Standard;
  LineType lineType_ = LineType::SingleLine;
  bool focused_ = false;
  bool focusedAtPress_ = false;
  int32_t caret_ = 0;
  int32_t anchor_ = 0;
};

// A caption showing the chosen option; a press opens a list of the options
// (under the root canvas, above everything, with a blocker behind it that
// closes the list); choosing an item sets the value and closes it.
class Dropdown final : public Selectable, public IPointerClickHandler {
 public:
  struct Option {
    std::string text;
    SpriteRef image;
  };

  const std::vector<Option>& Options() const { return options_; }
  void SetOptions(std::vector<Option> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  int32_t Value() const { return value_; }
  // Clamped to the options; raises onValueChanged when it changed.
  void SetValue(int32_t v) { Set(v, true); }
  void SetValueWithoutNotify(int32_t v) { Set(v, false); }
  void SetCaptionText(Label* l);
  void SetCaptionImage(Image* i);
  // Height of one list item in canvas units.
  void SetItemHeight(float h) { itemHeight_ = h; }
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return list_.Get() != nullptr; }
  // The open list's object, or nullptr.
  engine::GameObject* List() const { return list_.Get(); }

  Event<int32_t> onValueChanged;

  void OnPointerClick(PointerEventData& e) override;

 protected:
  void OnDisable() override;

 private:
  void Set(int32_t v, bool notify);

  std::vector<Option> options_;
  int32_t value_ = 0;
  engine::WeakRef<Label> caption_;
  engine::WeakRef<Image> captionImage_;
  engine::WeakRef<engine::GameObject> list_;
  engine::WeakRef<engine::GameObject> blocker_;
  float itemHeight_ = 40;
};

}  // namespace platform::ui
