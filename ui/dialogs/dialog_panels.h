#pragma once

// The pieces the home screen is made of: panels that it initialises with the
// global context and itself, panels shown and hidden by fading a canvas
// group, the bottom navigation bar, and tab pages that follow a toggle.

#include <map>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/tween/engine_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/widgets/panel_button.h"

class GlobalContext;
class SoundEffectController;
class ToggleButton;

class UIDialogPanel : public platform::engine::Component {
 public:
  // Stores both, then InitPanel.
  void InitDialogPanel(GlobalContext& context, AbstractMainDialog& dialog);

  virtual void InitPanel() = 0;

  GlobalContext* globalContext = nullptr;
  AbstractMainDialog* mainDialog = nullptr;
};

// Hidden means alpha 0 and click-through; the group's interactable flag is
// left to the template.
class UIDialogCanvasPanel : public UIDialogPanel {
 public:
  // Seconds a fade over the whole range (0 to 1) takes; shorter ones take
  // their share.
  static constexpr double kFullFadeSeconds = 0.2;

  // Gives the panel's object a hidden group (the one there is, if any).
  void InitCanvas();
  float GetAlpha() const;
  // On: fades in from where the group stands. Off: hidden at once. Hides
  // Component::SetEnabled on purpose: a panel is shown, never switched off.
  void SetEnabled(bool enabled);

  // Whether the panel's navigation button shows a badge.
  virtual bool HasNotifications() const { return false; }
  virtual void UpdateNotifications() {}

  platform::engine::WeakRef<platform::ui::CanvasGroup> canvasGroup;
  // The running fade; empty once it ended.
  platform::engine::TaskHandle fadeRoutine;

 protected:
  virtual void OnEnabledStateChanged(bool /*enabled*/) {}

 private:
  platform::engine::Task<> FadeRoutine(float target);
  void StopFade();
};

// The row of page buttons at the bottom of the home screen, and the back
// button that takes its place while a page other than the main one shows.
class NavigationArea : public UIDialogPanel {
 public:
  static constexpr double kTimeToFade = 0.1;

  // Null for a type without a button.
  PanelButton* GetButton(PanelType type) const;
  // Whether clicks make their sound; they switch pages either way.
  void Enable() { interactable = true; }
  void Disable() { interactable = false; }
  // A page other than the main one: the back button replaces the row.
  void EnterPanel();
  void ExitPanel();

  platform::engine::WeakRef<platform::ui::CanvasGroup> panelButtonsCanvas;
  platform::engine::WeakRef<platform::ui::CanvasGroup> backButtonCanvas;
  std::vector<platform::engine::WeakRef<PanelButton>> panelButtons;
  platform::engine::WeakRef<platform::ui::Button> backButton;
  platform::engine::WeakRef<SoundEffectController> soundEffectController;
  double timeToFade = kTimeToFade;
  bool interactable = true;

  void InitPanel() override;

 protected:
  void OnDestroy() override;

 private:
  void OnPanelClicked(PanelType type);
  void Fade(platform::ui::CanvasGroup* group, bool in);

  std::map<PanelType, platform::engine::WeakRef<PanelButton>> buttons_;
  platform::engine::WeakRef<platform::ui::Button> listenedBack_;
  int backListener_ = 0;
  platform::tween::EngineTweensRef tweens_;
};

// A page of a tab strip: its object is active exactly while its toggle is on,
// from the page's first frame on.
class UITab : public platform::engine::Component {
 public:
  ToggleButton* openTabButton() const { return m_openTabButton.Get(); }
  // Takes the toggle's state and shows it at the end of the frame; the
  // page follows the toggle's changes only when it had one at its first
  // frame.
  void SetOpenTabButton(ToggleButton* button);
  bool ShouldBeActive() const { return shouldBeActive; }
  void SetShouldBeActive(bool value) { shouldBeActive = value; }
  virtual void UpdateActiveState();

  virtual void InitDependencies(GlobalContext& /*context*/) {}

  platform::engine::WeakRef<ToggleButton> m_openTabButton;
  bool shouldBeActive = false;
  bool initialized = false;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  virtual void OnTabChangedState(bool state);

 private:
  platform::engine::Task<> UpdateAtEndOfFrame();

  platform::engine::WeakRef<ToggleButton> listened_;
  int listener_ = 0;
};
