/*
 * Runs four small screen pieces: a scale-up animation, a timed toast, a callout driven by an
 * animator flag, and the button that opens the news page. The toast is shown by a task that starts
 * the animation, waits frame by frame until the hide time and then hides the label; messages
 * arriving before Start are queued for it. The news button gets its browser and labels from the
 * global context when the opener is initialised.
 */
#include "ui/dialogs/messages.h"

#include <utility>

#include "foundation/common/logger.h"
#include "gameconfig/constants.h"
#include "platform/animation/animator.h"
#include "platform/services/web_view.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "shell/global_context.h"
#include "shell/services/label_keys.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/color_x.h"

using platform::engine::WeakRef;

// ------------------------------------------------------------ appearing

void PopInAnimation::Play(const std::string&) {
  platform::ui::RectTransform* rect = Object().GetComponent<platform::ui::RectTransform>();
  if (rect == nullptr) return;
  platform::tween::TweenManager& tweens = tweens_.For(GetEngine());
  const int64_t id = Object().InstanceId();
  // The object's instance id names its tween. A tween still running from an earlier play would
  // otherwise keep writing the scale together with the new one.
  tweens.Kill(id);
  played_ = true;
  rect->SetLocalScale({fromScale, fromScale, 1});
  WeakRef<platform::ui::RectTransform> target(rect);
  tweens
      .To(
          [target] {
            // The tween holds a weak reference, so it can outlast the rect: reading then gives the
            // end value 1 and writing does nothing.
            platform::ui::RectTransform* r = target.Get();
            return r != nullptr ? r->LocalScale().x : 1.0f;
          },
          [target](float s) {
            if (platform::ui::RectTransform* r = target.Get()) r->SetLocalScale({s, s, 1});
          },
          1.0f, duration)
      .SetEase(platform::tween::Ease::OutBack)
      .SetId(id);
}

// Without a play there is no tween, and no reason to make the tween host.
void PopInAnimation::OnDestroy() {
  if (played_) tweens_.For(GetEngine()).Kill(Object().InstanceId());
}

// ------------------------------------------------------------ toast

double MessageDisplayer::Now() const { return GetEngine().GetTime().GameTime(); }

// Text and colour are applied at once in every case; only the timing differs. Before Start the
// duration is queued, the latest one winning. While a toast runs, the new duration is ignored:
// with a 2 second toast begun at 10.0, a message at 11.5 asking for 3 seconds still disappears at
// 12.0.
void MessageDisplayer::ShowMessage(const std::string& text, double durationSeconds, const std::string& colorHex) {
  if (messageText != nullptr) {
    messageText->SetText(text);
    messageText->SetColor(colorHex.empty() ? platform::ui::Color::White() : ColorX::FromHex(colorHex));
  }
  if (!initialized_) {
    queuedMessagePresent_ = true;
    queuedMessageDuration_ = durationSeconds;
    return;
  }
  if (!hideMessageRoutine_.IsRunning()) hideMessageRoutine_ = StartTask(ShowRoutine(durationSeconds));
}

// Also drops a queued message, and zeroes the hide time so that showingMessage() turns false
// immediately.
void MessageDisplayer::HideMessage() {
  messageHideTime_ = 0;
  queuedMessagePresent_ = false;
  // The member is emptied before the task is stopped, so a later ShowMessage finds no running
  // routine and starts a fresh one.
  platform::engine::TaskHandle running = std::exchange(hideMessageRoutine_, {});
  running.Stop();
  if (messageText != nullptr) messageText->SetEnabled(false);
}

// Shows the message queued before the first frame, or else hides the label in case the template
// left it visible. From here on ShowMessage starts the routine itself.
void MessageDisplayer::Start() {
  if (queuedMessagePresent_ && !hideMessageRoutine_.IsRunning()) {
    hideMessageRoutine_ = StartTask(ShowRoutine(queuedMessageDuration_));
  } else {
    HideMessage();
  }
  initialized_ = true;
}

platform::engine::Task<> MessageDisplayer::ShowRoutine(double durationSeconds) {
  if (animationPlayer != nullptr) animationPlayer->Play(appearAnimationName);
  // The end is fixed once, in game time, when the routine begins; the loop below only compares
  // against it.
  messageHideTime_ = Now() + durationSeconds;
  if (messageText != nullptr) messageText->SetEnabled(true);
  queuedMessagePresent_ = false;
  while (Now() < messageHideTime_) co_await platform::engine::NextFrame();
  // This task is ending by itself: forget it before the hide would stop it.
  hideMessageRoutine_ = {};
  HideMessage();
}

// ------------------------------------------------------------ callout

void Callout::Open(const std::string& text) {
  SetText(text);
  Open();
}

void Callout::Open() { SetOpen(true); }

void Callout::SetText(const std::string& text) {
  if (textDisplay != nullptr) textDisplay->SetText(text);
}

void Callout::Close() { SetOpen(false); }

void Callout::ToggleActiveState() { SetOpen(!m_isOpen); }

void Callout::SetOpen(bool open) {
  m_isOpen = open;
  // An inactive animator keeps its state; the next change brings it along.
  if (animator != nullptr && animator->Object().ActiveInHierarchy()) animator->SetBool("open", m_isOpen);
}

// ------------------------------------------------------------ openers

void DialogOpener::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  rootUI = context.GetRootUI();
  uiHelper = context.uiHelper.get();
  localisation = context.localisationRepository.get();
  // Must stay last: the derived opener reads the pointers set above.
  InitDialogOpener();
}

NewsDialogOpener::NewsDialogOpener() : newsUrl(trelk::gameconfig::GameConfigConstants::URL_News) {}

std::string NewsDialogOpener::PageUrl() const {
  // Without a '?' find returns npos and substr keeps the whole text, so "page" and "page?x=1" both
  // become "page?lang=en".
  return newsUrl.substr(0, newsUrl.find('?')) + "?lang=en";
}

void NewsDialogOpener::InitDialogOpener() {
  if (button == nullptr) return;
  if (browser == nullptr && globalContext != nullptr) browser = globalContext->Platform().browser;
  // With no browser on the device the button would do nothing: not shown.
  if (browser == nullptr || !browser->Available()) {
    button->Object().SetActive(false);
    return;
  }
  if (localisation != nullptr) UIHelper::SetControlLabel(&button->Object(), std::string(UILabelConstants::Title_News), *localisation);
  // Keeps a repeated initialisation from stacking listeners, which would call OpenNews several
  // times per click. It clears the button's other listeners as well.
  button->onClick.RemoveAllListeners();
  WeakRef<NewsDialogOpener> self(this);
  button->onClick.AddListener([self] {
    if (NewsDialogOpener* opener = self.Get()) opener->OpenNews();
  });
}

void NewsDialogOpener::OpenNews() {
  // A further click while the page is showing is ignored.
  if (browser == nullptr || browser->IsOpen()) return;
  platform::services::WebPage page;
  page.url = PageUrl();
  if (localisation != nullptr) {
    page.pageTitle = localisation->GetTranslation(UILabelConstants::Title_News);
    page.backButtonText = localisation->GetTranslation(UILabelConstants::Exit_News);
  }
  browser->Open(page);
}
