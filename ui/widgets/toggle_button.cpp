/*
 * Keeps an on/off value, shows it by swapping two buttons and holds radio groups to one choice. A
 * click runs the listener wired in Create(), which calls Set(); that stores the value, lets the
 * group respond, raises the event and swaps the buttons. The group answers by calling Set() on its
 * other members, and these nested calls end because m_IsOn is stored before the group is told.
 * Membership follows enabling and disabling, while m_Group remembers the group in between. The
 * lockable toggle joins the same path through CanSwitchOn() and ShowButtons().
 */
#include "ui/widgets/toggle_button.h"

#include <algorithm>

#include "foundation/common/logger.h"

namespace {

namespace ui = platform::ui;
using platform::engine::WeakRef;

void SetShown(const WeakRef<ui::Button>& button, bool shown) {
  if (ui::Button* b = button.Get()) b->Object().SetActive(shown);
}

// A missing button counts as interactable, so a toggle with a single button answers for that one
// alone.
bool IsInteractable(const WeakRef<ui::Button>& button) {
  const ui::Button* b = button.Get();
  return b == nullptr || b->Interactable();
}

// The buttons are hidden half of the time: their labels are found hidden too.
ui::Label* FirstLabelUnder(const platform::engine::GameObject* o) {
  return o != nullptr ? o->GetComponentInChildren<ui::Label>(true) : nullptr;
}

}  // namespace

// ---- ToggleButton -----------------------------------------------------------

void ToggleButton::Create() {
  // The buttons are separate objects and may outlive the toggle, so their listeners hold it
  // weakly.
  WeakRef<ToggleButton> self(this);
  auto wire = [&](const WeakRef<ui::Button>& ref, bool value) {
    ui::Button* b = ref.Get();
    if (b == nullptr) return;
    const int id = b->onClick.AddListener([self, value] {
      if (ToggleButton* t = self.Get()) t->Set(value, true);
    });
    wired_.push_back({b, id});
  };
  // The button shown while on asks for off, and the other one for on.
  wire(selectedButton, false);
  wire(deselectedButton, true);
  ShowButtons();
}

// One button wired in Create() is enough to skip this, so both have to be set by the same time.
void ToggleButton::Start() {
  // Buttons set after the object became active are wired before the first frame.
  if (!ButtonsWired()) Create();
}

// The group is unchanged here, so a toggle that is on rejoins without switching the others off.
void ToggleButton::OnEnable() { SetToggleGroup(m_Group.Get(), false); }

// Leaves the member list but keeps m_Group, which OnEnable() needs to rejoin.
void ToggleButton::OnDisable() { SetToggleGroup(nullptr, false); }

void ToggleButton::OnDestroy() {
  for (const Wired& w : wired_) {
    if (ui::Button* b = w.button.Get()) b->onClick.RemoveListener(w.listener);
  }
  wired_.clear();
}

void ToggleButton::Set(bool value, bool sendEvents) {
  if (value == m_IsOn) return;
  // Only switching on can be refused, and this comes before anything is changed, so a refusal
  // raises no event.
  if (value && !CanSwitchOn()) {
    common::MWLogger::Warn("toggle refused to switch on, it is locked:", Object().Name());
    return;
  }
  m_IsOn = value;
  ToggleButtonGroup* group = m_Group.Get();
  // Only a member has its group's say: a disabled toggle is none.
  if (group != nullptr && group->IndexOf(*this) >= 0) {
    // Switching off the only member that is on, in a group that must keep one, turns it back on:
    // m_IsOn is already false, so AnyTogglesOn() finds none. CanSwitchOn() exempts a toggle that
    // is being locked.
    if (m_IsOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff() && CanSwitchOn())) {
      m_IsOn = true;
      group->NotifyToggleOn(*this);
    }
  }
  // Sends m_IsOn and not value, since the group may have reversed the request. Listeners run
  // before the buttons are swapped; if one sets the toggle again, the last line still shows the
  // final state.
  if (sendEvents) onValueChanged.Invoke(m_IsOn);
  ShowButtons();
}

void ToggleButton::ShowButtons() {
  SetShown(selectedButton, m_IsOn);
  SetShown(deselectedButton, !m_IsOn);
}

bool ToggleButton::Interactable() const {
  return IsInteractable(selectedButton) && IsInteractable(deselectedButton);
}

void ToggleButton::SetInteractable(bool on) {
  if (ui::Button* b = selectedButton.Get()) b->SetInteractable(on);
  if (ui::Button* b = deselectedButton.Get()) b->SetInteractable(on);
}

void ToggleButton::FindLabels() const {
  if (labelsFound_) return;
  // Set even when no label is found: the search is made once, so buttons assigned later are not
  // looked at.
  labelsFound_ = true;
  if (const ui::Button* b = selectedButton.Get()) selectedLabel_ = FirstLabelUnder(&b->Object());
  if (const ui::Button* b = deselectedButton.Get()) deselectedLabel_ = FirstLabelUnder(&b->Object());
}

ui::Label* ToggleButton::SelectedButtonLabel() const {
  FindLabels();
  return selectedLabel_.Get();
}

ui::Label* ToggleButton::DeselectedButtonLabel() const {
  FindLabels();
  return deselectedLabel_.Get();
}

void ToggleButton::SetLabelText(ui::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

void ToggleButton::SetLabels(const std::string& onLabel, const std::string& offLabel) {
  SetLabelText(SelectedButtonLabel(), onLabel);
  SetLabelText(DeselectedButtonLabel(), offLabel);
}

void ToggleButton::SetAllLabels(const std::string& labelText) {
  SetLabelText(SelectedButtonLabel(), labelText);
  SetLabelText(DeselectedButtonLabel(), labelText);
}

void ToggleButton::SetGroup(ToggleButtonGroup* group) {
  ToggleButtonGroup* former = m_Group.Get();
  // Written before SetToggleGroup(), which then sees no change of group and joins without
  // notifying it.
  m_Group = group;
  // A toggle left in its former group's list would still be switched off and
  // counted by it.
  if (former != nullptr && former != group) former->UnregisterToggle(*this);
  // An inactive toggle only records the group; OnEnable() registers it later.
  if (IsActiveAndEnabled()) SetToggleGroup(group, true);
}

void ToggleButton::SetToggleGroup(ToggleButtonGroup* newGroup, bool setMemberValue) {
  ToggleButtonGroup* previous = m_Group.Get();
  if (previous != nullptr) previous->UnregisterToggle(*this);
  if (setMemberValue) m_Group = newGroup;
  if (newGroup == nullptr) return;
  newGroup->RegisterToggle(*this);
  // Reached only when a group other than the stored one is passed in directly.
  if (newGroup != previous && m_IsOn) newGroup->NotifyToggleOn(*this);
}

// ---- ToggleButtonGroup ------------------------------------------------------

ToggleButton* ToggleButtonGroup::GetToggleButtonByIndex(int32_t index) const {
  if (index < 0 || index >= ToggleCount()) return nullptr;
  return m_Toggles[static_cast<size_t>(index)].Get();
}

std::vector<ToggleButton*> ToggleButtonGroup::ActiveToggles() const {
  // Callers loop over this copy, because the events raised by Set() may add or remove members
  // meanwhile.
  std::vector<ToggleButton*> out;
  for (const auto& ref : m_Toggles) {
    if (ToggleButton* t = ref.Get()) out.push_back(t);
  }
  return out;
}

int32_t ToggleButtonGroup::IndexOf(const ToggleButton& toggle) const {
  for (size_t i = 0; i < m_Toggles.size(); ++i) {
    if (m_Toggles[i].Get() == &toggle) return static_cast<int32_t>(i);
  }
  return -1;
}

void ToggleButtonGroup::RegisterToggle(ToggleButton& toggle) {
  if (IndexOf(toggle) < 0) m_Toggles.emplace_back(&toggle);
  Sort();
}

void ToggleButtonGroup::UnregisterToggle(ToggleButton& toggle) {
  std::erase_if(m_Toggles, [&toggle](const auto& ref) { return ref.Get() == &toggle; });
  Sort();
}

void ToggleButtonGroup::Sort() {
  // Destroyed members must go first, as the comparison below dereferences both sides. Sibling
  // places repeat under different parents; the stable sort keeps such members in their former
  // order.
  std::erase_if(m_Toggles, [](const auto& ref) { return ref.Get() == nullptr; });
  std::stable_sort(m_Toggles.begin(), m_Toggles.end(), [](const auto& a, const auto& b) {
    return a.Get()->Object().SiblingIndex() < b.Get()->Object().SiblingIndex();
  });
}

bool ToggleButtonGroup::AnyTogglesOn() const {
  return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](const auto& ref) {
    const ToggleButton* t = ref.Get();
    return t != nullptr && t->IsOn();
  });
}

// The others raise their own events first, then onMemberChanged follows, and only after that does
// Set() raise the event of the toggle switched on.
void ToggleButtonGroup::NotifyToggleOn(ToggleButton& toggle) {
  for (ToggleButton* other : ActiveToggles()) {
    if (other != &toggle) other->Set(false, true);
  }
  onMemberChanged.Invoke(IndexOf(toggle));
}

void ToggleButtonGroup::SetAllTogglesOff() {
  const bool allowed = m_AllowSwitchOff;
  // Without this, the last member to go off would be turned back on by Set().
  m_AllowSwitchOff = true;
  for (ToggleButton* t : ActiveToggles()) t->Set(false, true);
  m_AllowSwitchOff = allowed;
  onMemberChanged.Invoke(-1);
}

void ToggleButtonGroup::SetToggleOn(int32_t toggleIndex, bool sendEvents) {
  ToggleButton* member = GetToggleButtonByIndex(toggleIndex);
  if (member == nullptr) return;
  if (sendEvents) {
    member->Set(true, true);
  } else {
    // Outside the group, Set() cannot reach NotifyToggleOn(), which raises events. Rejoining is
    // silent too and sorts the member back into its place.
    member->SetGroup(nullptr);
    member->Set(true, false);
    member->SetGroup(this);
  }
  // A member that refused (a locked one) leaves the others as they are.
  if (!member->IsOn()) return;
  // After the silent path the others may still be on. They do not turn themselves back on, because
  // the chosen member already is.
  for (ToggleButton* other : ActiveToggles()) {
    if (other != member) other->Set(false, false);
  }
}

// ---- LockableToggleButton ---------------------------------------------------

void LockableToggleButton::Create() {
  ToggleButton::Create();
  SetLocked(m_Locked);
}

void LockableToggleButton::SetLocked(bool value) {
  // Stored before Set(), so that a group that must keep one member on cannot switch this one back
  // on.
  m_Locked = value;
  if (platform::engine::GameObject* o = lockedObject.Get()) o->SetActive(value);
  // Locking switches it off with its event; ShowButtons hides both meanwhile.
  if (value) Set(false, true);
  // Set() returns early when the value is unchanged, and unlocking does not call it, so the
  // buttons are refreshed here.
  ShowButtons();
}

void LockableToggleButton::ShowButtons() {
  if (!m_Locked) {
    ToggleButton::ShowButtons();
    return;
  }
  SetShown(selectedButton, false);
  SetShown(deselectedButton, false);
}

ui::Label* LockableToggleButton::LockedObjectLabel() const {
  if (!labelFound_) {
    labelFound_ = true;
    lockedLabel_ = FirstLabelUnder(lockedObject.Get());
  }
  return lockedLabel_.Get();
}

void LockableToggleButton::SetLabels(const std::string& onLabel, const std::string& offLabel) {
  ToggleButton::SetLabels(onLabel, offLabel);
  // A locked toggle is off, so the overlay carries the off text.
  SetLabelText(LockedObjectLabel(), offLabel);
}

void LockableToggleButton::SetAllLabels(const std::string& labelText) {
  ToggleButton::SetAllLabels(labelText);
  SetLabelText(LockedObjectLabel(), labelText);
}
