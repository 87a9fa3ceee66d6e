#pragma once

// On/off controls made of two toolkit buttons (the one shown while on, the
// one shown while off), radio groups of them, and toggles that a lock
// overlay can take out of play.
//
// The buttons, labels, group and initial values are set on the template
// before its object first becomes active: the creation step wires the
// buttons' clicks then (or, when no button was set by then, before the first
// frame).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/geometry.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"

class ToggleButtonGroup;

class ToggleButton : public platform::engine::Component {
 public:
  bool IsOn() const { return m_IsOn; }
  void SetIsOn(bool value) { Set(value, true); }
  void Set(bool value, bool sendEvents);

  // Both buttons are interactable; writing sets both.
  bool Interactable() const;
  void SetInteractable(bool on);

  platform::ui::Label* SelectedButtonLabel() const;
  platform::ui::Label* DeselectedButtonLabel() const;
  virtual void SetLabels(const std::string& onLabel, const std::string& offLabel);
  virtual void SetAllLabels(const std::string& labelText);

  ToggleButtonGroup* Group() const { return m_Group.Get(); }
  // Leaves the former group and joins this one (without telling it).
  void SetGroup(ToggleButtonGroup* group);
  void SetToggleGroup(ToggleButtonGroup* newGroup, bool setMemberValue);

  // Whether the toggle may be switched on now.
  virtual bool CanSwitchOn() const { return true; }

  platform::engine::WeakRef<platform::ui::Button> selectedButton;
  platform::engine::WeakRef<platform::ui::Button> deselectedButton;
  platform::engine::WeakRef<ToggleButtonGroup> m_Group;
  bool m_IsOn = false;
  platform::ui::Event<bool> onValueChanged;

 protected:
  void Awake() override { Create(); }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The creation steps: wire the clicks, show the button of the value.
  virtual void Create();
  bool ButtonsWired() const { return !wired_.empty(); }
  // The button of the value shown, the other hidden.
  virtual void ShowButtons();
  static void SetLabelText(platform::ui::Label* label, const std::string& text);

 private:
  void FindLabels() const;

  mutable bool labelsFound_ = false;
  mutable platform::engine::WeakRef<platform::ui::Label> selectedLabel_;
  mutable platform::engine::WeakRef<platform::ui::Label> deselectedLabel_;
  struct Wired {
    platform::engine::WeakRef<platform::ui::Button> button;
    int listener = 0;
  };
  std::vector<Wired> wired_;
};

// A radio group: at most one member on, members in the order of their places
// under their parents. A toggle is a member while it is enabled.
class ToggleButtonGroup : public platform::engine::Component {
 public:
  bool AllowSwitchOff() const { return m_AllowSwitchOff; }
  void SetAllowSwitchOff(bool on) { m_AllowSwitchOff = on; }
  int32_t ToggleCount() const { return static_cast<int32_t>(m_Toggles.size()); }
  // Null outside the members.
  ToggleButton* GetToggleButtonByIndex(int32_t index) const;
  // Every member, on or off, in order.
  std::vector<ToggleButton*> ActiveToggles() const;
  // The member's place in the list, -1 for a toggle that is not one.
  int32_t IndexOf(const ToggleButton& toggle) const;

  void RegisterToggle(ToggleButton& toggle);
  void UnregisterToggle(ToggleButton& toggle);
  bool AnyTogglesOn() const;

  // Switches every other member off, then reports the toggle's place.
  void NotifyToggleOn(ToggleButton& toggle);
  // Every member off, then onMemberChanged(-1).
  void SetAllTogglesOff();
  // Nothing for a place outside the members. Without events no event of any
  // kind is raised.
  void SetToggleOn(int32_t toggleIndex, bool sendEvents);

  bool m_AllowSwitchOff = false;
  // The place of the member switched on, or -1 when all were switched off.
  platform::ui::Event<int32_t> onMemberChanged;

 private:
  void Sort();
  std::vector<platform::engine::WeakRef<ToggleButton>> m_Toggles;
};

// A toggle that a lock overlay can replace: locked, it is off, both buttons
// are hidden and switching it on is refused.
class LockableToggleButton : public ToggleButton {
 public:
  bool Locked() const { return m_Locked; }
  // The property write: a value it already has changes nothing.
  void SetLockedIfChanged(bool value) {
    if (value != m_Locked) SetLocked(value);
  }
  void SetLocked(bool value);
  platform::ui::Label* LockedObjectLabel() const;

  void SetLabels(const std::string& onLabel, const std::string& offLabel) override;
  void SetAllLabels(const std::string& labelText) override;
  bool CanSwitchOn() const override { return !m_Locked; }

  platform::engine::WeakRef<platform::engine::GameObject> lockedObject;
  bool m_Locked = false;

 protected:
  // The toggle's creation steps, then the lock as set.
  void Create() override;
  void ShowButtons() override;

 private:
  mutable bool labelFound_ = false;
  mutable platform::engine::WeakRef<platform::ui::Label> lockedLabel_;
};
