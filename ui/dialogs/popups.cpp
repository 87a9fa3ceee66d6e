/*
 * Runs a popup's life inside its frame: waiting out the opening delay, loading and placing the
 * template, replacing an earlier popup, and closing. Popup and frame are tied by one keyed close
 * action that the frame adds to the popup it opens, so closing from either side ends in the
 * frame's StartClosing. Callbacks that ask for the popup before it exists are queued on the frame
 * and run after a successful open. Handlers that may outlive their frame hold it by weak
 * reference.
 */
#include "ui/dialogs/popups.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "foundation/common/logger.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"

using platform::engine::GameObject;
using platform::engine::WeakRef;

namespace {

constexpr std::string_view kFrameCloseAction = "OnClosedFromWithinPopup";

// A share of the frame's area: 0 to 1; what is no number fills it.
float Share(float v) { return std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void UIPopup::AddCloseAction(std::function<void()> action, ActionKey key) {
  // Empty functions are dropped here, which lets Close call each stored action without checking
  // it.
  if (action) OnClosedActions.emplace_back(key, std::move(action));
}

bool UIPopup::RemoveCloseAction(ActionKey key) {
  // Actions added without a key all share the empty one, so matching on it would remove an
  // unrelated action.
  if (key.Empty()) return false;
  auto it = std::find_if(OnClosedActions.begin(), OnClosedActions.end(),
                         [&](const auto& a) { return a.first == key; });
  if (it == OnClosedActions.end()) return false;
  OnClosedActions.erase(it);
  return true;
}

void UIPopup::Close() {
  // Taken first: an action that closes the popup again finds nothing to run.
  auto actions = std::move(OnClosedActions);
  OnClosedActions.clear();
  for (auto& [key, action] : actions) action();
  // Drops whatever the actions themselves added while running; it would otherwise wait for a
  // second close.
  OnClosedActions.clear();
  StopAllTasks();
}

void ColorChangingUIPopup::AddColorChangeAction(std::function<void(bool)> action, ActionKey key) {
  if (action) colorChangeActions.emplace_back(key, std::move(action));
}

bool ColorChangingUIPopup::RemoveColorChangeAction(ActionKey key) {
  if (key.Empty()) return false;
  auto it = std::find_if(colorChangeActions.begin(), colorChangeActions.end(),
                         [&](const auto& a) { return a.first == key; });
  if (it == colorChangeActions.end()) return false;
  colorChangeActions.erase(it);
  return true;
}

void ColorChangingUIPopup::SetAlternateColor(bool alternate) {
  // The loop runs over a copy, so an action may add or remove actions without breaking the
  // iteration; such changes count from the next call.
  const auto actions = colorChangeActions;
  for (const auto& [key, action] : actions) action(alternate);
}

double PopUpDialog::Now() const { return GetEngine().GetTime().GameTime(); }

void PopUpDialog::Awake() {
  const WeakRef<PopUpDialog> self(this);
  auto on = [&self](platform::ui::Button* b, void (PopUpDialog::*handler)()) {
    if (b == nullptr) return;
    b->onClick.AddListener([self, handler] {
      if (PopUpDialog* f = self.Get()) (f->*handler)();
    });
  };
  on(closeButton.Get(), &PopUpDialog::OnPopupDialogClosed);
  on(btnBehindPopup.Get(), &PopUpDialog::OnPopupDialogClosed);
  on(popupBackground.Get(), &PopUpDialog::OnPopupBackgroundClicked);
  if (platform::animation::Animator* a = animator.Get()) {
    a->SetEventHandler("CloseImmediate", [self] {
      if (PopUpDialog* f = self.Get()) f->CloseImmediate();
    });
  }
  isClosing = false;
  // The opening delay is measured from this moment.
  timeDialogOpened = Now();
}

// Code that still reaches the frame now sees it as closing, and StartClosing does nothing more.
void PopUpDialog::OnDestroy() { isClosing = true; }

TemplatePool* PopUpDialog::Pool() const {
  return globalContext_ != nullptr ? globalContext_->templatePool.get() : nullptr;
}

// A frame 0.1 s old opens its popup after another 0.2 s; one 0.3 s old or more opens it now. The
// caller's `onOpened` runs before the queued callbacks. When the open fails neither runs, and the
// queue is kept for a later open.
void PopUpDialog::OpenPopupAs(const std::string& popupPath, std::function<void(UIPopup*)> onOpened) {
  const double elapsed = Now() - timeDialogOpened;
  if (elapsed < kOpeningDelay) {
    StartTask(DelayedOpening(popupPath, kOpeningDelay - elapsed, std::move(onOpened)));
    return;
  }
  UIPopup* popup = Open(popupPath, false);
  if (popup == nullptr) return;
  if (onOpened) onOpened(popup);
  RunWaitingCallbacks(popup);
}

// The path and callback are taken by value because the coroutine outlives the call that started
// it; a reference could dangle after the wait.
platform::engine::Task<> PopUpDialog::DelayedOpening(std::string popupPath, double delay,
                                                     std::function<void(UIPopup*)> onOpened) {
  // The frame takes its final shape while it opens.
  TemplatePool* pool = Pool();
  TemplateRef t;
  try {
    if (pool != nullptr) t = pool->LoadTemplate(popupPath);
  } catch (const std::exception& e) {
    common::MWLogger::Error(0, "Cannot load the popup template", popupPath + ":", e.what());
    co_return;
  }
  const UIPopup* prototype = t != nullptr ? t->GetComponent<UIPopup>() : nullptr;
  if (prototype == nullptr) {
    common::MWLogger::Error(0, "There is no popup template at", popupPath);
    co_return;
  }
  // The size comes from the template's own popup, as no instance exists yet; Open sets it again
  // from the instance.
  SetPopupSize(prototype->width(), prototype->height());
  co_await platform::engine::WaitSeconds(delay);
  UIPopup* popup = Open(popupPath, false);
  if (popup == nullptr) co_return;
  if (onOpened) onOpened(popup);
  RunWaitingCallbacks(popup);
}

void PopUpDialog::RunWaitingCallbacks(UIPopup* popup) {
  // The queue is emptied before any callback runs, so each runs once. The weak reference then
  // skips the rest if a callback gets rid of the popup.
  auto waiting = std::move(onOpenedCallbacks);
  onOpenedCallbacks.clear();
  const WeakRef<UIPopup> open(popup);
  for (auto& callback : waiting) {
    if (UIPopup* p = open.Get()) callback(p);
  }
}

UIPopup* PopUpDialog::OpenPopupImmediate(const std::string& popupPath, bool withoutBackground) {
  UIPopup* popup = Open(popupPath, withoutBackground);
  if (popup != nullptr) RunWaitingCallbacks(popup);
  return popup;
}

// Every failure returns before the current popup is touched, so a template that can't be loaded
// leaves the earlier popup in place.
UIPopup* PopUpDialog::Open(const std::string& popupPath, bool withoutBackground) {
  if (GameObject* dim = bgDarker.Get()) dim->SetActive(!withoutBackground);
  TemplatePool* pool = Pool();
  if (pool == nullptr) {
    common::MWLogger::Error(0, "The popup frame opens", popupPath, "before it has its context");
    return nullptr;
  }
  TemplateRef t;
  try {
    t = pool->LoadTemplate(popupPath);
  } catch (const std::exception& e) {
    common::MWLogger::Error(0, "Cannot load the popup template", popupPath + ":", e.what());
    return nullptr;
  }
  if (t == nullptr || t->GetComponent<UIPopup>() == nullptr) {
    common::MWLogger::Error(0, "There is no popup template at", popupPath);
    return nullptr;
  }
  platform::ui::RectTransform* parentRect = popupParent.Get();
  GameObject& instance = t->Instantiate(parentRect != nullptr ? &parentRect->Object() : &Object());
  UIPopup* popup = instance.GetComponent<UIPopup>();

  if (UIPopup* old = currentPopup.Get()) {
    // Replaced, not closed by the player: the frame stays open.
    old->RemoveCloseAction({this, kFrameCloseAction});
    // The old popup's other close actions still run, so those waiting on it hear of its end.
    old->Close();
    old->Object().Destroy();
    currentPopup = nullptr;
    // The old title objects were moved out of their popup into this area, so destroying the popup
    // doesn't take them along.
    if (platform::ui::RectTransform* title = titleObjectParent.Get()) {
      for (size_t i = 0; i < title->Object().ChildCount(); ++i) title->Object().Child(i)->Destroy();
    }
  }

  const WeakRef<PopUpDialog> self(this);
  // Added before InitDependencies, so it stands ahead of actions the popup registers there, and a
  // popup that closes itself during that call still closes its frame.
  popup->AddCloseAction(
      [self] {
        if (PopUpDialog* f = self.Get()) f->OnClosedFromWithinPopup();
      },
      {this, kFrameCloseAction});
  currentPopup = popup;
  // The context can't be null here, since Pool gave a pool only by way of it.
  popup->InitDependencies(*globalContext_);
  SetPopupSize(popup->width(), popup->height());
  platform::ui::RectTransform* title = titleObjectParent.Get();
  platform::ui::RectTransform* titleObjects = popup->GetTitleObjects();
  if (title != nullptr && titleObjects != nullptr) {
    titleObjects->Object().SetActive(true);
    titleObjects->Object().SetParent(&title->Object());
  }
  return popup;
}

void PopUpDialog::RemoveAllDialogListeners() {
  for (platform::ui::Button* b : {closeButton.Get(), btnBehindPopup.Get(), popupBackground.Get()}) {
    if (b != nullptr) b->onClick.RemoveAllListeners();
  }
}

void PopUpDialog::SetPopupSize(float width, float height) {
  platform::ui::RectTransform* frame = popupFrame.Get();
  if (frame == nullptr) return;
  const float w = Share(width);
  const float h = Share(height);
  const float c = Share(verticalPopupCenter);
  // With width 0.8, height 0.5 and centre 0.4 the frame spans 0.1 to 0.9 across and 0.2 to 0.7
  // upwards: of the free half, 0.2 lies below and 0.3 above.
  frame->SetAnchors({(1 - w) / 2, (1 - h) * c}, {1 - (1 - w) / 2, 1 - (1 - h) * (1 - c)});
}

GameObject& PopUpDialog::ChildFrameParent() {
  platform::ui::RectTransform* p = childPopupDialogParent.Get();
  return p != nullptr ? p->Object() : Object();
}

void PopUpDialog::SetPopupAsChild(PopUpDialog& child) {
  child.Object().SetParent(&ChildFrameParent());
  m_ChildPopup = &child;
  // The flag makes CloseImmediate destroy the child directly instead of going through the root.
  child.isChild = true;
}

PopUpDialog* PopUpDialog::childPopup() const {
  PopUpDialog* c = m_ChildPopup.Get();
  // A child already destroyed counts as none, even while the reference still resolves.
  return c != nullptr && !c->IsDestroyed() ? c : nullptr;
}

void PopUpDialog::CloseChildren() {
  if (PopUpDialog* c = childPopup()) c->Close();
}

std::string PopUpDialog::currentPopupId() const {
  const UIPopup* p = currentPopup.Get();
  return p != nullptr ? p->GetPopupID() : std::string();
}

// A queued action runs once, for the first popup that opens; RunWaitingCallbacks hands it over.
void PopUpDialog::GetPopupWhenOpened(std::function<void(UIPopup*)> action) {
  if (!action) return;
  if (UIPopup* p = currentPopup.Get()) {
    action(p);
  } else {
    onOpenedCallbacks.push_back(std::move(action));
  }
}

void PopUpDialog::StartClosing() {
  if (isClosing) return;
  // Set before anything else, so a close request arriving during the closing is ignored.
  isClosing = true;
  if (platform::animation::Animator* a = animator.Get()) {
    // The frame stays until the animator raises its "CloseImmediate" event, which Awake bound to
    // the method of that name.
    a->SetBool("open", false);
  } else {
    // Nothing would play the closing to its end.
    CloseImmediate();
  }
}

void PopUpDialog::OnPopupDialogClosed() {
  if (UIPopup* p = currentPopup.Get()) p->Close();
  // Usually the popup's close action has already started the closing and this returns at once; it
  // matters for a frame with no popup yet.
  StartClosing();
}

void PopUpDialog::OnClosedFromWithinPopup() { StartClosing(); }

void PopUpDialog::OnPopupBackgroundClicked() {
  if (UIPopup* p = currentPopup.Get()) p->OnBackgroundClicked();
}

void PopUpDialog::CloseImmediate() {
  // The animator event can arrive without StartClosing having run, so the flag is set here too.
  isClosing = true;
  RootUI* root = globalContext_ != nullptr ? globalContext_->GetRootUI() : nullptr;
  // Only the registered frame is the root's to close; any other closes itself.
  if (!isChild && root != nullptr && root->FindDialog(kDialogId) == this) {
    root->CloseDialog(kDialogId);
  } else {
    Object().Destroy();
  }
}

void PopupDialogColorChanger::Awake() {
  PopUpDialog* frame = popUpDialog.Get();
  if (frame == nullptr) return;
  const WeakRef<PopupDialogColorChanger> self(this);
  // The popup may not be open when the frame awakes, so the wiring waits for it. Popups of another
  // kind are left alone.
  frame->GetPopupWhenOpened([self](UIPopup* popup) {
    auto* changing = dynamic_cast<ColorChangingUIPopup*>(popup);
    PopupDialogColorChanger* changer = self.Get();
    if (changing == nullptr || changer == nullptr) return;
    changing->AddColorChangeAction(
        [overrider = changer->spriteOverrider](bool alternate) {
          if (SpriteOverrider* o = overrider.Get()) o->SetUseOverrideSprite(alternate);
        },
        {changer, "SetUseOverrideSprite"});
  });
}
