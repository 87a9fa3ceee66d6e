/*
 * Turns pointer, key and selection calls into widget state, then into visuals and change events.
 * Selectable keeps the pressed and hovered flags and reduces them to one shown state; the derived
 * widgets call its handlers first where they add to a press or an enable. Value widgets funnel
 * their setters and input through a private Set or Replace, which stores the value, updates the
 * visuals and raises the event last, so listeners see a finished widget. Links to labels,
 * graphics, groups and the open list are weak references, checked at each use, because those
 * objects can be destroyed independently.
 */
#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"

namespace platform::ui {

// ---- Selectable -----------------------------------------------------------

UiSystem* Selectable::System() const { return UiSystem::Of(GetEngine()); }

// A graphic assigned before waking is kept; otherwise the one on the same object takes the tint.
void Selectable::Awake() {
  if (targetGraphic_.Get() == nullptr) targetGraphic_ = Object().GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  // A press in progress is dropped, so switching the widget back on does not show it as Pressed.
  // The hover flag stays, so a widget still under the pointer returns as Highlighted.
  if (!on) pressed_ = false;
  RefreshState();
}

void Selectable::SetTransition(Transition t) {
  transition_ = t;
  if (t == Transition::None) {
    // With no transition nothing sets the tint any more, so the last state's colour would stick
    // unless it were reset here.
    if (Graphic* g = TargetGraphic()) g->SetTint(Color::White());
  }
  RefreshState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(Object()); }

// Disabled wins over everything. Pressed needs the pointer to be over the widget too: a press
// dragged off shows Normal and shows Pressed again when the pointer comes back before the release.
SelectionState Selectable::ComputeState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_ && hovered_) return SelectionState::Pressed;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshState() {
  // An inactive widget counts as Normal whatever its flags say. The comparison with the shown
  // state below keeps onStateChanged to real changes, so this may be called freely.
  const SelectionState s = IsActiveAndEnabled() ? ComputeState() : SelectionState::Normal;
  if (s == shown_) return;
  shown_ = s;
  DoStateTransition(s);
}

void Selectable::DoStateTransition(SelectionState state) {
  if (transition_ == Transition::ColorTint) {
    if (Graphic* g = TargetGraphic()) {
      switch (state) {
        case SelectionState::Normal: g->SetTint(colors_.normal); break;
        case SelectionState::Highlighted: g->SetTint(colors_.highlighted); break;
        case SelectionState::Pressed: g->SetTint(colors_.pressed); break;
        case SelectionState::Disabled: g->SetTint(colors_.disabled); break;
      }
    }
  }
  // Raised for either transition kind, so listeners can draw their own look with the tint switched
  // off.
  onStateChanged.Invoke(state);
}

void Selectable::OnEnable() {
  if (ComputeState() != shown_) RefreshState();
}

void Selectable::OnDisable() {
  // Both flags are cleared so that a widget enabled again later does not start out Pressed or
  // Highlighted from an old pointer.
  pressed_ = hovered_ = false;
  // A widget that is going away tells nobody about its look.
  if (IsDestroyed()) {
    shown_ = SelectionState::Normal;
    return;
  }
  if (shown_ != SelectionState::Normal) {
    shown_ = SelectionState::Normal;
    DoStateTransition(SelectionState::Normal);
  }
}

void Selectable::OnPointerDown(PointerEventData& /*e*/) {
  if (!IsInteractable()) return;
  pressed_ = true;
  // A press also moves the selection to this object. For an input field this is what gives it
  // focus, through OnSelect, before the click arrives.
  if (UiSystem* s = System()) s->Events().SetSelected(&Object());
  RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& /*e*/) {
  // There is no interactable check here: a widget disabled during a press must still forget it.
  pressed_ = false;
  RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData& /*e*/) {
  hovered_ = true;
  RefreshState();
}

void Selectable::OnPointerExit(PointerEventData& /*e*/) {
  hovered_ = false;
  RefreshState();
}

void Selectable::OnSelect() { selected_ = true; }
void Selectable::OnDeselect() { selected_ = false; }

// ---- Button ---------------------------------------------------------------

void Button::OnPointerClick(PointerEventData& /*e*/) { Press(); }

// Shared by real clicks and by code, so both obey the same active and interactable checks.
void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

// ---- Toggle ---------------------------------------------------------------

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  // Stored before the group is told. When B goes on and the group switches A off, A's own check
  // below finds B on and lets A stay off.
  isOn_ = on;
  ToggleGroup* g = group_.Get();
  if (g != nullptr && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // Switching off the last member of a group that forbids it is undone. Clicking the only toggle
    // that is on sets isOn_ to false, AnyTogglesOn finds none, isOn_ goes back to true, and
    // listeners are called with true.
    if (isOn_ || (!g->AnyTogglesOn() && !g->AllowSwitchOff())) {
      isOn_ = true;
      g->NotifyToggleOn(*this, notify);
    }
  }
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
  // Leaves the old group first, so a toggle is never counted in two groups.
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  group_ = g;
  // An inactive toggle only remembers its group and joins it in OnEnable. An active one that is on
  // switches the other members off at once, with their events.
  if (g != nullptr && IsActiveAndEnabled()) {
    g->Register(*this);
    if (isOn_) g->NotifyToggleOn(*this, true);
  }
}

void Toggle::OnPointerClick(PointerEventData& /*e*/) {
  if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) g->Register(*this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  // A disabled toggle leaves the list, so it no longer counts in AnyTogglesOn and is not switched
  // off by the others. It keeps its group reference for the next OnEnable.
  if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

// Adding a member twice has no effect, so SetGroup and OnEnable can both register the same toggle.
void ToggleGroup::Register(Toggle& t) {
  for (const auto& w : toggles_) {
    if (w.Get() == &t) return;
  }
  toggles_.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
  // References to destroyed toggles are swept out in the same pass. Removing a toggle that is not
  // in the list is harmless, which lets OnDisable and OnDestroy both call this.
  std::erase_if(toggles_, [&t](const auto& w) { return w.Get() == &t || w.Get() == nullptr; });
}

void ToggleGroup::NotifyToggleOn(Toggle& t, bool notify) {
  // Walks a copy, because the value listeners run inside the loop and may enable, disable or
  // regroup toggles, which changes toggles_.
  const auto members = toggles_;
  for (const auto& w : members) {
    Toggle* other = w.Get();
    if (other != nullptr && other != &t) other->Set(false, notify);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const auto& w) { return w.Get() != nullptr && w.Get()->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& w : toggles_) {
    if (Toggle* t = w.Get(); t != nullptr && t->IsOn()) out.push_back(t);
  }
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool old = allowSwitchOff_;
  // Lifted for the loop; with switching off forbidden, the last member would turn itself back on
  // in Toggle::Set. The former setting is restored at the end.
  allowSwitchOff_ = true;
  const auto members = toggles_;
  for (const auto& w : members) {
    if (Toggle* t = w.Get()) t->Set(false, notify);
  }
  allowSwitchOff_ = old;
}

// ---- Slider ---------------------------------------------------------------

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  // Setting the current value again clamps it to the new range, redraws, and raises the event if
  // clamping changed it.
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

float Slider::Clamp(float v) const {
  // The range may run backwards, with min above max, but std::clamp needs its bounds in order.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero, so it reads as 0. A backwards range works: min 10, max 0
  // and value 2.5 give -7.5 / -10 = 0.75.
  if (max_ == min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::Set(float v, bool notify) {
  const float nv = Clamp(v);
  const bool changed = nv != value_;
  value_ = nv;
  // Redrawn even when the value is the same, since the range may have changed: 5 moves from 0.5 to
  // 0.25 of the way when 0..10 becomes 0..20.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

// The result indexes a Vector2: 0 is x, 1 is y.
int Slider::Axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

void Slider::SetFillRect(RectTransform* r) {
  fill_ = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handle_ = r;
  UpdateVisuals();
}

// Moves only the anchors along the slider's axis, so the parents of fill and handle act as the
// track. At 0.25 from right to left the fill spans 0.75 to 1 and the handle sits at 0.75.
void Slider::UpdateVisuals() {
  const int axis = Axis();
  const float n = NormalizedValue();
  if (RectTransform* f = fill_.Get()) {
    Vector2 amin = f->AnchorMin(), amax = f->AnchorMax();
    amin[axis] = Reversed() ? 1 - n : 0;
    amax[axis] = Reversed() ? 1 : n;
    f->SetAnchors(amin, amax);
  }
  if (RectTransform* h = handle_.Get()) {
    Vector2 amin = h->AnchorMin(), amax = h->AnchorMax();
    amin[axis] = amax[axis] = Reversed() ? 1 - n : n;
    h->SetAnchors(amin, amax);
  }
}

// The inverse of UpdateVisuals: the pointer's place in the track becomes the value. The handle's
// parent is the track, or the fill's parent when there is no handle; with neither, the value
// stays.
void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* area = nullptr;
  if (RectTransform* h = handle_.Get()) area = h->ParentRect();
  if (area == nullptr) {
    if (RectTransform* f = fill_.Get()) area = f->ParentRect();
  }
  if (area == nullptr) return;
  Vector2 local;
  if (!area->ScreenPointToLocal(e.position, local)) return;
  const Rect r = area->GetRect();
  const int axis = Axis();
  // A track without length would divide by zero below.
  if (r.Size()[axis] <= 0) return;
  // With a track from -100 and 200 long, a local position of 50 gives 150 / 200 = 0.75, or 0.25
  // after the reversal.
  float n = std::clamp((local[axis] - r.Min()[axis]) / r.Size()[axis], 0.0f, 1.0f);
  if (Reversed()) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // The value jumps to the pressed point at once, without waiting for a drag.
  if (IsInteractable()) UpdateDrag(e);
}

// The press has already moved the value, so even small movements are to count as dragging.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
  if (IsActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

// ---- InputField -----------------------------------------------------------

namespace {
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Everything from U+00C0 up counts as a letter, which lets accented and non-Latin letters into
// names without a character table.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || c >= 0xC0; }

// Counts characters, not UTF-8 bytes. A limit of 0 or less leaves the string whole.
std::u32string Truncated(std::u32string s, int32_t limit) {
  if (limit > 0 && s.size() > static_cast<size_t>(limit)) s.resize(static_cast<size_t>(limit));
  return s;
}
}  // namespace

void InputField::SetTextComponent(Label* l) {
  textComponent_ = l;
  // What people type is shown as typed, never as markup.
  if (l != nullptr) l->SetRichText(false);
  ShowText();
}

void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = g;
  ShowText();
}

void InputField::SetCharacterLimit(int32_t n) {
  // A negative limit becomes 0, which means none. Existing text is cut at once, with a change
  // event if it got shorter.
  characterLimit_ = std::max(n, 0);
  Set(text_, true);
}

void InputField::SetCaretPosition(int32_t p) { Collapse(p); }

// Caret and anchor count decoded characters, so the length comes from the decoded text. Clamping
// here lets callers pass one step too far, such as caret_ - 1 at the start.
void InputField::Collapse(int32_t at) {
  caret_ = anchor_ = std::clamp(at, 0, static_cast<int32_t>(DecodeUtf8(text_).size()));
  ShowCaret();
}

void InputField::SelectAll() {
  anchor_ = 0;
  caret_ = static_cast<int32_t>(DecodeUtf8(text_).size());
  ShowCaret();
}

void InputField::ShowCaret() {
  if (Label* l = textComponent_.Get()) {
    // A read-only field shows no caret but still shows its selection, so its text can be selected.
    l->SetCaret(focused_ && !readOnly_ ? caret_ : -1);
    l->SetSelection(focused_ ? SelectionStart() : 0, focused_ ? SelectionEnd() : 0);
  }
}

void InputField::Set(std::string text, bool notify) {
  // Only the length limit applies to text set by code; the content type and onValidateInput are
  // asked for typed and pasted characters. The comparison comes after the cut: with limit 3,
  // setting "abcd" over "abc" is no change.
  std::string next = EncodeUtf8(Truncated(DecodeUtf8(text), characterLimit_));
  if (next == text_) return;
  text_ = std::move(next);
  // Runs after the new text is stored, because it clamps the caret to that text's length. Any
  // selection is lost.
  Collapse(caret_);
  ShowText();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
  if (Label* l = textComponent_.Get()) l->SetText(text_);
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
  ShowCaret();
}

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  UiSystem* s = System();
  if (s != nullptr && s->Events().Selected() != &Object()) {
    s->Events().SetSelected(&Object());
  } else {
    // Reached when the object is already selected but may not be focused, for instance because it
    // was selected while not interactable, or when there is no UI system. No selection change
    // would come then, so focus is taken directly.
    OnSelect();
  }
}

void InputField::DeactivateInputField() {
  UiSystem* s = System();
  if (s != nullptr && s->Events().Selected() == &Object()) {
    s->Events().SetSelected(nullptr);
  } else {
    OnDeselect();
  }
}

void InputField::OnPointerDown(PointerEventData& e) {
  // Must be read before the base call, which selects the object and so can focus the field. Read
  // later, the first tap would look like a tap on a focused field and would place the caret
  // instead of leaving it at the end.
  focusedAtPress_ = focused_;
  Selectable::OnPointerDown(e);
}

void InputField::OnPointerClick(PointerEventData& e) {
  // The second test covers a field that lost its focus between press and click.
  if (!focusedAtPress_ || !focused_) {
    ActivateInputField();
    return;
  }
  Label* l = textComponent_.Get();
  Vector2 local;
  if (l == nullptr || !l->Rect().ScreenPointToLocal(e.position, local)) return;
  const int32_t at = l->CharacterAt(local);
  if (e.clickCount >= 3) {
    SelectAll();
  } else if (e.clickCount == 2) {
    SelectWordAt(at);
  } else {
    Collapse(at);
  }
}

// Selects the run of equal kind around a position, words or spaces. In "ab  cd", position 2 steps
// back and selects "ab", position 3 selects the two spaces, and position 6, past the end, is
// clamped to 5 and selects "cd". An empty text has nothing to select.
void InputField::SelectWordAt(int32_t at) {
  const std::u32string t = DecodeUtf8(text_);
  const int32_t length = static_cast<int32_t>(t.size());
  if (length == 0) return;
  auto space = [&t](int32_t i) { return t[static_cast<size_t>(i)] == U' ' || t[static_cast<size_t>(i)] == U'\n'; };
  int32_t i = std::clamp(at, 0, length - 1);
  // At the end of a word the word is meant, not the spaces after it.
  if (i > 0 && space(i) && !space(i - 1)) --i;
  const bool kind = space(i);
  int32_t from = i, to = i + 1;
  while (from > 0 && space(from - 1) == kind) --from;
  while (to < length && space(to) == kind) ++to;
  anchor_ = from;
  caret_ = to;
  ShowCaret();
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  // A field that is not interactable can be selected without gaining focus, so keys do nothing in
  // it.
  if (!IsInteractable()) return;
  focused_ = true;
  caret_ = anchor_ = static_cast<int32_t>(DecodeUtf8(text_).size());
  ShowText();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  // Keeps onEndEdit to one call per edit, however often the field is deactivated.
  if (!focused_) return;
  // Cleared before the redraw, which then hides the caret and selection, and before the event,
  // whose listeners see the field unfocused.
  focused_ = false;
  ShowText();
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
  // A field that is going away ends its edit without telling anyone.
  if (IsDestroyed()) focused_ = false;
  // A focused field that is merely disabled does raise onEndEdit here.
  DeactivateInputField();
  Selectable::OnDisable();
}

// Returns the character to insert, possibly altered, or 0 to refuse it. The text passed in already
// lacks the selection being replaced, and caret is the insertion point in it.
char32_t InputField::Validate(const std::u32string& text, int32_t caret, char32_t c) const {
  const bool hasMinus = !text.empty() && text.front() == U'-';
  switch (contentType_) {
    case ContentType::Standard:
      return c;
    case ContentType::IntegerNumber:
      // A digit at the very start would end up in front of the minus sign, so it is refused there.
      if (IsDigit(c)) return caret == 0 && hasMinus ? 0 : c;
      return c == U'-' && caret == 0 && !hasMinus ? c : 0;
    case ContentType::DecimalNumber:
      if (IsDigit(c)) return caret == 0 && hasMinus ? 0 : c;
      if (c == U'-') return caret == 0 && !hasMinus ? c : 0;
      // A comma is stored as a point, so "1,5" becomes "1.5". A second separator is refused, as is
      // one in front of the minus sign.
      if (c == U'.' || c == U',') return text.find(U'.') == std::u32string::npos && !(caret == 0 && hasMinus) ? U'.' : 0;
      return 0;
    case ContentType::Alphanumeric:
      return IsAsciiLetter(c) || IsDigit(c) ? c : 0;
    case ContentType::Name: {
      // The start of the text counts as following a space, so the first letter is capitalised too.
      // Typing "anna o'neil" gives "Anna O'neil": the letter after the apostrophe stays as typed.
      const char32_t before = caret > 0 ? text[static_cast<size_t>(caret - 1)] : U' ';
      if (IsLetter(c)) {
        // Each word starts with a capital.
        if (before == U' ' && c >= U'a' && c <= U'z') return c - U'a' + U'A';
        return c;
      }
      // Spaces and apostrophes are taken only right after a letter, so typing cannot put one at
      // the start or double them.
      if ((c == U' ' || c == U'\'') && caret > 0 && IsLetter(before)) return c;
      return 0;
    }
    case ContentType::EmailAddress: {
      if (IsAsciiLetter(c) || IsDigit(c)) return c;
      if (c == U'@') return text.find(U'@') == std::u32string::npos ? c : 0;
      static constexpr std::u32string_view kAllowed = U"!#$%&'*+-/=?^_`{|}~.";
      if (kAllowed.find(c) == std::u32string_view::npos) return 0;
      if (c == U'.' && caret > 0 && text[static_cast<size_t>(caret - 1)] == U'.') return 0;
      return c;
    }
  }
  return 0;
}

// Edits a decoded copy and stores it only if at least one character was taken. With limit 5 and
// "ll" selected in "hello", pasting "xyz" first leaves "heo", then takes x and y and stops at five
// characters: "hexyo", with the caret at 4.
bool InputField::Replace(std::u32string_view typed) {
  std::u32string t = DecodeUtf8(text_);
  const int32_t length = static_cast<int32_t>(t.size());
  const int32_t from = std::clamp(SelectionStart(), 0, length);
  const int32_t to = std::clamp(SelectionEnd(), 0, length);
  t.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  int32_t at = from;
  bool taken = false;
  for (char32_t c : typed) {
    if (characterLimit_ > 0 && t.size() >= static_cast<size_t>(characterLimit_)) break;
    // Control characters such as tabs and carriage returns are skipped while the rest of a paste
    // goes on. A newline passes here in a multi-line field but must still get through Validate.
    if (c < 0x20 && !(c == U'\n' && lineType_ == LineType::MultiLineNewline)) continue;
    c = Validate(t, at, c);
    // The callback sees the text as built so far, in UTF-8, while the caret it gets counts
    // characters, not bytes. What it returns is inserted without another content type check.
    if (c != 0 && onValidateInput) c = onValidateInput(EncodeUtf8(t), at, c);
    if (c == 0) continue;
    t.insert(t.begin() + at, c);
    ++at;
    taken = true;
  }
  // A character refused keeps the selection it would have replaced.
  if (!taken) return false;
  text_ = EncodeUtf8(t);
  caret_ = anchor_ = at;
  ShowText();
  // Raised once for the whole insertion, not per character.
  onValueChanged.Invoke(text_);
  return true;
}

void InputField::Paste(std::string_view utf8) {
  if (!readOnly_) Replace(DecodeUtf8(utf8));
}

void InputField::Remove(int32_t from, int32_t to) {
  std::u32string t = DecodeUtf8(text_);
  // These bounds make Backspace at the start, asking for -1 to 0, and Delete at the end quietly do
  // nothing.
  if (readOnly_ || from < 0 || to > static_cast<int32_t>(t.size()) || from >= to) return;
  t.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  caret_ = anchor_ = from;
  text_ = EncodeUtf8(t);
  ShowText();
  onValueChanged.Invoke(text_);
}

void InputField::OnKey(KeyEventData& e) {
  if (!e.down || !focused_) return;
  const int32_t length = static_cast<int32_t>(DecodeUtf8(text_).size());
  caret_ = std::clamp(caret_, 0, length);
  anchor_ = std::clamp(anchor_, 0, length);
  const int32_t from = SelectionStart(), to = SelectionEnd();
  const bool selected = from < to;
  switch (e.key) {
    case Key::Character:
      if (!readOnly_) Replace(std::u32string_view(&e.character, 1));
      break;
    case Key::Paste: Paste(e.text); break;
    case Key::SelectAll: SelectAll(); break;
    case Key::Backspace: selected ? Remove(from, to) : Remove(caret_ - 1, caret_); break;
    case Key::Delete: selected ? Remove(from, to) : Remove(caret_, caret_ + 1); break;
    // With a selection the arrows go to its edge and no further: for characters 2 to 5, Left gives
    // 2 and Right gives 5.
    case Key::Left: Collapse(selected ? from : caret_ - 1); break;
    case Key::Right: Collapse(selected ? to : caret_ + 1); break;
    case Key::Home: Collapse(0); break;
    case Key::End: Collapse(length); break;
    case Key::Return:
      if (lineType_ == LineType::MultiLineNewline) {
        if (!readOnly_) Replace(U"\n");
        break;
      }
      // Submit comes first, while the field is still focused; deactivating it then raises
      // onEndEdit.
      onSubmit.Invoke(text_);
      DeactivateInputField();
      break;
    case Key::Escape: DeactivateInputField(); break;
    case Key::Tab:
    case Key::Up:
    case Key::Down: break;
  }
  ShowCaret();
}

// ---- Dropdown -------------------------------------------------------------

void Dropdown::SetOptions(std::vector<Option> options) {
  options_ = std::move(options);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options_.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  // The choice goes back to 0 without raising onValueChanged.
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::SetCaptionText(Label* l) {
  caption_ = l;
  RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* i) {
  captionImage_ = i;
  RefreshShownValue();
}

void Dropdown::Set(int32_t v, bool notify) {
  // An index outside the list goes to the nearest option: with three options, 7 becomes 2. With no
  // options the value is 0.
  v = options_.empty() ? 0 : std::clamp(v, 0, static_cast<int32_t>(options_.size()) - 1);
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  // An index without an option, as in an empty list, yields an empty caption and a hidden image.
  const Option* o = value_ >= 0 && static_cast<size_t>(value_) < options_.size() ? &options_[static_cast<size_t>(value_)] : nullptr;
  if (Label* l = caption_.Get()) l->SetText(o != nullptr ? o->text : std::string());
  if (Image* i = captionImage_.Get()) {
    i->SetSprite(o != nullptr ? o->image : nullptr);
    i->SetEnabled(o != nullptr && o->image != nullptr);
  }
}

void Dropdown::OnPointerClick(PointerEventData& /*e*/) {
  if (IsActiveAndEnabled() && IsInteractable()) Show();
}

// Builds the list from the options as they are now; later changes to them do not reach an open
// list. Needs a canvas above the widget, and does nothing when the list is already open.
void Dropdown::Show() {
  if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable()) return;
  Canvas* canvas = Canvas::Of(&Object());
  if (canvas == nullptr) return;
  Canvas* root = canvas->RootCanvas();
  engine::GameObject& top = root->Object();
  RectTransform& rootRect = root->Rect();
  // Divides the width below, so a scale of 0 or less is replaced by 1.
  const float scale = root->ScaleFactor() > 0 ? root->ScaleFactor() : 1.0f;

  // A full-screen blocker above everything closes the list on a press
  // outside it.
  RectTransform& blocker = CreateUiObject(top, "Blocker");
  blocker.Stretch();
  auto& blockerCanvas = blocker.Object().AddComponent<Canvas>();
  blockerCanvas.SetOverrideSorting(true);
  // One below the list's order, so the list's items are reached first and the blocker catches
  // presses elsewhere.
  blockerCanvas.SetSortingOrder(29999);
  blocker.Object().AddComponent<Image>().SetColor(Color::Clear());
  // Blocker and list hang under the root canvas, not under the drop-down, so their listeners hold
  // a weak reference in case it is destroyed first.
  const engine::WeakRef<Dropdown> self(this);
  blocker.Object().AddComponent<Button>().onClick.AddListener([self] {
    if (Dropdown* d = self.Get()) d->Hide();
  });
  blocker_ = &blocker.Object();

  const float height = itemHeight_ * static_cast<float>(options_.size());
  const Rect own = RectTransform::Of(&Object())->WorldRect();
  Vector2 below, above;
  rootRect.ScreenPointToLocal(own.Min(), below);
  rootRect.ScreenPointToLocal({own.XMin(), own.YMax()}, above);
  const Rect rootLocal = rootRect.GetRect();
  RectTransform& list = CreateUiObject(top, "Dropdown List");
  auto& listCanvas = list.Object().AddComponent<Canvas>();
  listCanvas.SetOverrideSorting(true);
  listCanvas.SetSortingOrder(30000);
  list.SetAnchors({0, 0}, {0, 0});
  // Below the drop-down, or above it when the screen ends first.
  const bool fitsBelow = below.y - height >= rootLocal.YMin();
  list.SetPivot({0, fitsBelow ? 1.0f : 0.0f});
  // The anchors sit at the root's lower left corner, so its local minimum is subtracted: a point
  // at (-100, -200) in a root starting at (-400, -300) lands at (300, 100). The pivot puts the
  // list's top edge there when it opens downwards, its bottom edge when upwards.
  list.SetAnchoredPosition((fitsBelow ? below : above) - rootLocal.Min());
  list.SetSizeDelta({own.width / scale, height});
  list.Object().AddComponent<Image>();
  for (size_t i = 0; i < options_.size(); ++i) {
    RectTransform& item = CreateUiObject(list.Object(), "Item " + std::to_string(i) + ": " + options_[i].text);
    item.SetAnchors({0, 1}, {1, 1});
    item.SetPivot({0.5f, 1});
    item.SetSizeDelta({0, itemHeight_});
    // Items hang from the list's top edge, y pointing up: at height 40, item 2 sits at -80.
    item.SetAnchoredPosition({0, -itemHeight_ * static_cast<float>(i)});
    item.Object().AddComponent<Image>();
    const int32_t index = static_cast<int32_t>(i);
    item.Object().AddComponent<Button>().onClick.AddListener([self, index] {
      if (Dropdown* d = self.Get()) {
        // Picking the option already chosen raises no event but still closes the list.
        d->SetValue(index);
        d->Hide();
      }
    });
    RectTransform& check = CreateUiObject(item.Object(), "Item Checkmark");
    check.SetAnchors({0, 0.5f}, {0, 0.5f});
    check.SetSizeDelta({itemHeight_ * 0.5f, itemHeight_ * 0.5f});
    check.SetAnchoredPosition({itemHeight_ * 0.5f, 0});
    auto& mark = check.Object().AddComponent<Image>();
    // Mark and label lie over the item; were they raycast targets, they would be hit in place of
    // the item's own image.
    mark.SetRaycastTarget(false);
    mark.SetEnabled(index == value_);
    RectTransform& text = CreateUiObject(item.Object(), "Item Label");
    text.Stretch();
    text.SetOffsetMin({itemHeight_, 0});
    auto& label = text.Object().AddComponent<Label>();
    label.SetRichText(false);
    label.SetText(options_[i].text);
    label.SetAlignment(TextAnchor::MiddleLeft);
    label.SetRaycastTarget(false);
  }
  list_ = &list.Object();
}

void Dropdown::Hide() {
  if (engine::GameObject* l = list_.Get()) l->Destroy();
  if (engine::GameObject* b = blocker_.Get()) b->Destroy();
  // Emptied right away, so IsExpanded is false on return whenever the objects actually go. Calling
  // this with nothing open does nothing.
  list_ = {};
  blocker_ = {};
}

void Dropdown::OnDisable() {
  // The list is not a child of the drop-down and would stay on the screen after it is disabled.
  Hide();
  Selectable::OnDisable();
}

}  // namespace platform::ui
