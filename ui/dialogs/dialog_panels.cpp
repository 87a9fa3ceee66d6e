/*
 * Drives the main dialog's panels: it fades canvas panels in and hides them, switches pages from
 * the navigation area and lets a tab page follow its toggle. Clicks on panel buttons and the back
 * button go to the dialog's ToPanel, while EnterPanel and ExitPanel swap the button row with the
 * back button. Canvas groups and buttons are held by weak reference and looked up again when
 * needed, because they can disappear while a fade or a listener is still pending.
 */
#include "ui/dialogs/dialog_panels.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/tween.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_effects.h"
#include "ui/widgets/toggle_button.h"

namespace engine = platform::engine;
namespace ui = platform::ui;

// ---------------------------------------------------------------- UIDialogPanel

void UIDialogPanel::InitDialogPanel(GlobalContext& context, AbstractMainDialog& dialog) {
  // Both pointers are set before InitPanel, because panels such as NavigationArea read the context
  // there.
  globalContext = &context;
  mainDialog = &dialog;
  InitPanel();
}

// ---------------------------------------------------------------- UIDialogCanvasPanel

void UIDialogCanvasPanel::InitCanvas() {
  // A second group on the object would multiply into the first.
  ui::CanvasGroup* group = Object().GetComponent<ui::CanvasGroup>();
  if (group == nullptr) group = &Object().AddComponent<ui::CanvasGroup>();
  group->SetAlpha(0);
  group->SetBlocksRaycasts(false);
  canvasGroup = group;
}

float UIDialogCanvasPanel::GetAlpha() const {
  ui::CanvasGroup* group = canvasGroup.Get();
  return group == nullptr ? 0.0f : group->Alpha();
}

void UIDialogCanvasPanel::StopFade() {
  if (fadeRoutine) StopTask(fadeRoutine);
  fadeRoutine = {};
}

void UIDialogCanvasPanel::SetEnabled(bool enabled) {
  ui::CanvasGroup* group = canvasGroup.Get();
  if (enabled) {
    UpdateNotifications();
    // An earlier fade is stopped first, or two routines would write the same alpha. Disabling has
    // no fade: it hides the panel at once.
    StopFade();
    if (group != nullptr) {
      if (CanStartTasks()) {
        fadeRoutine = StartTask(FadeRoutine(1));
      } else {
        // An inactive panel runs no tasks: it is shown where the fade would
        // end rather than left hidden.
        group->SetAlpha(1);
        group->SetBlocksRaycasts(true);
      }
    }
  } else {
    StopFade();
    if (group != nullptr) {
      group->SetAlpha(0);
      group->SetBlocksRaycasts(false);
    }
  }
  OnEnabledStateChanged(enabled);
}

engine::Task<> UIDialogCanvasPanel::FadeRoutine(float target) {
  engine::WeakRef<ui::CanvasGroup> ref = canvasGroup;
  ui::CanvasGroup* group = ref.Get();
  if (group == nullptr) co_return;
  const float initial = group->Alpha();
  const double difference = std::fabs(static_cast<double>(target) - initial);
  double progress = 0;
  group->SetBlocksRaycasts(true);
  for (;;) {
    if (progress >= 1) {
      fadeRoutine = {};
      co_return;
    }
    // Nothing to cover: done at once (a zero frame time would make 0 / 0).
    progress = difference > 0 ? progress + GetEngine().GetTime().FrameTime() / (difference * kFullFadeSeconds) : 1;
    // Looked up again after each wait, since the group may have been destroyed in between.
    group = ref.Get();
    if (group == nullptr) co_return;
    // The cap keeps a long last frame from overshooting: progress 1.3 still gives exactly the
    // target.
    group->SetAlpha(initial + (target - initial) * static_cast<float>(std::min(progress, 1.0)));
    co_await engine::NextFrame();
  }
}

// ---------------------------------------------------------------- NavigationArea

PanelButton* NavigationArea::GetButton(PanelType type) const {
  auto it = buttons_.find(type);
  return it == buttons_.end() ? nullptr : it->second.Get();
}

void NavigationArea::InitPanel() {
  if (ui::CanvasGroup* row = panelButtonsCanvas.Get()) {
    row->SetAlpha(1);
    row->SetInteractable(true);
    row->SetBlocksRaycasts(true);
  }
  if (ui::CanvasGroup* back = backButtonCanvas.Get()) {
    back->SetAlpha(0);
    back->SetInteractable(false);
    back->SetBlocksRaycasts(false);
  }

  buttons_.clear();
  for (const auto& ref : panelButtons) {
    PanelButton* button = ref.Get();
    if (button == nullptr) continue;
    // The first button of a type is the one asked for; a second one of the
    // same type still switches pages.
    buttons_.emplace(button->Type(), ref);
    button->Init([this](PanelType type) { OnPanelClicked(type); });
  }

  // Removes the handler of an earlier InitPanel, so a repeated call does not make one press count
  // twice.
  if (ui::Button* old = listenedBack_.Get()) old->onClick.RemoveListener(backListener_);
  listenedBack_ = {};
  if (ui::Button* back = backButton.Get()) {
    backListener_ = back->onClick.AddListener([this] { OnPanelClicked(PanelType::Main); });
    listenedBack_ = back;
    if (globalContext != nullptr && globalContext->localisationRepository != nullptr) {
      UIHelper::SetControlLabel(&back->Object(), "Back_MessagesPopup", *globalContext->localisationRepository);
    }
  }

  if (SoundEffectController* sound = soundEffectController.Get()) {
    UserProfile* player = globalContext->GetLocalPlayerOrNull();
    if (globalContext->audioService != nullptr && player != nullptr) {
      sound->Init(*globalContext->audioService, SettingsOf(*player));
    }
  }
}

// The back button may outlive this area, and its handler captures this, so it is removed here.
void NavigationArea::OnDestroy() {
  if (ui::Button* back = listenedBack_.Get()) back->onClick.RemoveListener(backListener_);
  listenedBack_ = {};
}

void NavigationArea::OnPanelClicked(PanelType type) {
  if (mainDialog != nullptr) mainDialog->ToPanel(type);
  if (!interactable) return;
  if (SoundEffectController* sound = soundEffectController.Get()) sound->PlaySound(false);
}

void NavigationArea::EnterPanel() {
  Fade(panelButtonsCanvas.Get(), false);
  Fade(backButtonCanvas.Get(), true);
}

void NavigationArea::ExitPanel() {
  Fade(backButtonCanvas.Get(), false);
  Fade(panelButtonsCanvas.Get(), true);
}

// Runs the alpha to its end value over timeToFade and only then switches interaction and raycasts.
// A group fading in therefore takes no presses until fully shown, and one fading out keeps its
// settings until hidden. The link ties the sequence to the group's life.
void NavigationArea::Fade(ui::CanvasGroup* group, bool in) {
  if (group == nullptr) return;
  engine::WeakRef<ui::CanvasGroup> ref = group;
  platform::tween::TweenManager& tweens = tweens_.For(GetEngine());
  platform::tween::Tween alpha = tweens.To(
      [ref] {
        ui::CanvasGroup* g = ref.Get();
        return g == nullptr ? 0.0f : g->Alpha();
      },
      [ref](float a) {
        if (ui::CanvasGroup* g = ref.Get()) g->SetAlpha(a);
      },
      in ? 1.0f : 0.0f, timeToFade);
  tweens.NewSequence()
      .Append(alpha)
      .AppendCallback([ref, in] {
        if (ui::CanvasGroup* g = ref.Get()) {
          g->SetInteractable(in);
          g->SetBlocksRaycasts(in);
        }
      })
      .SetLink(group->LifeToken());
}

// ---------------------------------------------------------------- UITab

void UITab::Start() {
  if (ToggleButton* toggle = m_openTabButton.Get()) {
    // The listener stays attached while the page is inactive; that is how a page hidden here is
    // shown again when its toggle turns on.
    listener_ = toggle->onValueChanged.AddListener([this](bool on) { OnTabChangedState(on); });
    listened_ = toggle;
    shouldBeActive = toggle->IsOn();
  }
  initialized = true;
  UpdateActiveState();
}

void UITab::OnEnable() {
  // Start takes the toggle's state and makes the first update itself, so enabling the page earlier
  // changes nothing.
  if (!initialized) return;
  // Without a toggle there is nothing to follow: the page stays as shown.
  ToggleButton* toggle = m_openTabButton.Get();
  if (toggle == nullptr) return;
  shouldBeActive = toggle->IsOn();
  UpdateActiveState();
}

void UITab::OnDestroy() {
  // Start recorded the toggle it subscribed to in listened_, because SetOpenTabButton can replace
  // m_openTabButton.
  if (ToggleButton* toggle = listened_.Get()) toggle->onValueChanged.RemoveListener(listener_);
  listened_ = {};
}

void UITab::OnTabChangedState(bool state) {
  shouldBeActive = state;
  UpdateActiveState();
}

void UITab::UpdateActiveState() { Object().SetActive(shouldBeActive); }

// A null button leaves shouldBeActive as it was.
void UITab::SetOpenTabButton(ToggleButton* button) {
  m_openTabButton = button;
  if (button != nullptr) shouldBeActive = button->IsOn();
  // An inactive page runs no tasks; it takes its state now instead.
  if (CanStartTasks()) {
    StartTask(UpdateAtEndOfFrame());
  } else {
    UpdateActiveState();
  }
}

engine::Task<> UITab::UpdateAtEndOfFrame() {
  // The state is read after the wait, so a toggle change later in the same frame is the one
  // applied.
  co_await engine::WaitForEndOfFrame();
  UpdateActiveState();
}
