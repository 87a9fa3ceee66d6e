/*
 * Opens, finds and closes dialogs through a map from dialog id to weak reference. A path becomes
 * an id by loading the template and asking its prototype, so an open dialog is found before
 * anything is instantiated. A new dialog goes under the shared parent, enters the map, gets its
 * creation callback and is then announced to the listeners. When it closes itself, its Closed
 * callback leads back here to drop the entry and destroy the object. RootUI adds the game context,
 * chains of popup frames and kept battle rewards; its InitDependencies must run first, as it
 * supplies the template pool.
 */
#include "ui/dialogs/root_ui.h"

#include <exception>
#include <utility>
#include <vector>

#include "foundation/common/logger.h"
#include "platform/ui/canvas.h"
#include "shell/services/localisation.h"
#include "shell/global_context.h"
#include "ui/media/music_player.h"
#include "platform/tween/engine_tweens.h"

using platform::engine::Engine;
using platform::engine::GameObject;
using platform::engine::WeakRef;

// The prototype is non-null exactly when the returned template is. A missing pool, a load that
// throws, an absent template and one without a dialog each log their own message and give null, so
// callers need only one check.
TemplateRef AbstractRootUI::LoadDialogTemplate(const std::string& path, UIDialog*& prototype) {
  prototype = nullptr;
  TemplatePool* pool = GetTemplatePool();
  if (pool == nullptr) {
    common::MWLogger::Error(0, "No template pool to show the dialog", path, "from");
    return nullptr;
  }
  TemplateRef t;
  try {
    t = pool->LoadTemplate(path);
  } catch (const std::exception& e) {
    common::MWLogger::Error(0, "Cannot load the dialog template", path + ":", e.what());
    return nullptr;
  }
  if (t == nullptr) {
    common::MWLogger::Error(0, "There is no dialog template at", path);
    return nullptr;
  }
  prototype = t->GetComponent<UIDialog>();
  if (prototype == nullptr) {
    common::MWLogger::Error(0, "The template", path, "holds no dialog");
    return nullptr;
  }
  return t;
}

std::string AbstractRootUI::DialogIdOf(const std::string& path) {
  UIDialog* prototype = nullptr;
  if (LoadDialogTemplate(path, prototype) == nullptr) return {};
  return prototype->GetDialogID();
}

// A lookup can change the map: an entry whose dialog is gone is erased on the way, which frees its
// id for the next dialog.
UIDialog* AbstractRootUI::FindDialog(const std::string& id) {
  auto it = dialogs_.find(id);
  if (it == dialogs_.end()) return nullptr;
  UIDialog* d = it->second.Get();
  // Destroyed by other means than the root's: it is not open any more.
  if (d == nullptr || d->IsDestroyed()) {
    dialogs_.erase(it);
    return nullptr;
  }
  return d;
}

// Sets no Closed callback, unlike ShowAnyDialog, so a dialog registered here is not dropped
// through OnClosed by this step.
bool AbstractRootUI::Register(UIDialog& dialog) {
  const std::string id = dialog.GetDialogID();
  if (FindDialog(id) != nullptr) return false;
  dialogs_[id] = &dialog;
  return true;
}

int AbstractRootUI::AddOpenedListener(OpenedListener listener) {
  // The counter is raised before use, so the first id is 1 and a caller can keep 0 for "no
  // listener".
  openedListeners_.emplace_back(++nextListenerId_, std::move(listener));
  return nextListenerId_;
}

void AbstractRootUI::RemoveOpenedListener(int id) {
  std::erase_if(openedListeners_, [id](const auto& l) { return l.first == id; });
}

void AbstractRootUI::NotifyOpened(UIDialog& dialog) {
  // A copy: a listener may remove itself.
  const auto listeners = openedListeners_;
  // A listener removed during this round is still called for this dialog, and one added during it
  // is first called for the next.
  for (const auto& [id, listener] : listeners) listener(dialog);
}

UIDialog* AbstractRootUI::ShowAnyDialog(const std::string& path, const std::function<void(UIDialog*)>& onCreated) {
  UIDialog* prototype = nullptr;
  TemplateRef t = LoadDialogTemplate(path, prototype);
  if (t == nullptr) return nullptr;
  // The match is by id and not by path: two templates whose prototypes answer the same id share
  // one slot, and the one already open is shown.
  if (UIDialog* open = FindDialog(prototype->GetDialogID())) {
    open->Show();
    return open;
  }
  GameObject* parent = dialogHuds_.Get();
  if (parent == nullptr) {
    common::MWLogger::Error(0, "The root UI has no dialog parent to show", path, "under");
    return nullptr;
  }
  GameObject& instance = t->Instantiate(parent);
  UIDialog* dialog = instance.GetComponent<UIDialog>();
  if (dialog == nullptr) {
    instance.Destroy();
    common::MWLogger::Error(0, "The template", path, "made no dialog");
    return nullptr;
  }
  const std::string id = dialog->GetDialogID();
  dialogs_[id] = dialog;
  // Both references are weak, so the callback does not keep the root or the dialog alive. `self`
  // lets OnClosed tell this dialog from a later one with the same id.
  dialog->Closed = [root = WeakRef<AbstractRootUI>(this), self = WeakRef<UIDialog>(dialog)](const std::string& closedId) {
    if (AbstractRootUI* r = root.Get()) r->OnClosed(closedId, self.Get());
  };
  // The dialog is already in the map here, so the callback can find it by id.
  if (onCreated) onCreated(dialog);
  NotifyOpened(*dialog);
  return dialog;
}

void AbstractRootUI::OnClosed(const std::string& id, const UIDialog* closing) {
  auto it = dialogs_.find(id);
  if (it == dialogs_.end()) return;
  const UIDialog* registered = it->second.Get();
  // If dialog A was replaced by B under the same id and A then reports its closing, B is
  // registered and A is closing, so B stays open. An entry whose dialog is already gone is still
  // removed.
  if (registered != nullptr && registered != closing) return;
  CloseDialog(id);
}

void AbstractRootUI::CloseDialog(const std::string& id) {
  if (id.empty()) return;
  auto it = dialogs_.find(id);
  if (it == dialogs_.end()) return;
  UIDialog* d = it->second.Get();
  // Erased before the object is destroyed, so a Closed report arriving during the destruction
  // finds no entry and does nothing.
  dialogs_.erase(it);
  if (d != nullptr) d->Object().Destroy();
}

void AbstractRootUI::CloseAll() {
  if (GameObject* parent = dialogHuds_.Get()) {
    // Depth first: parents before their children.
    std::vector<WeakRef<UIDialog>> open;
    for (UIDialog* d : parent->GetComponentsInChildren<UIDialog>()) {
      if (&d->Object() != parent) open.emplace_back(d);
    }
    for (const WeakRef<UIDialog>& w : open) {
      // Closing a parent may take nested dialogs with it; the list holds weak references so that
      // those are skipped instead of used after their end.
      if (UIDialog* d = w.Get()) d->Close();
    }
  }
  dialogs_.clear();
}

float AbstractRootUI::GetCanvasWidth() const {
  const platform::ui::RectTransform* r = canvasRect_.Get();
  // Zero stands for a canvas rect that is not set or is gone, so check before dividing by it.
  return r != nullptr ? r->Size().x : 0;
}

float AbstractRootUI::GetCanvasHeight() const {
  const platform::ui::RectTransform* r = canvasRect_.Get();
  return r != nullptr ? r->Size().y : 0;
}

void RootUI::InitDependencies(GlobalContext& globalContext) {
  globalContext_ = &globalContext;
  templatePool_ = globalContext.templatePool;
  // SetSceneComponents has to come before this, or the music player is not initialised here.
  if (m_MusicPlayer != nullptr) {
    m_MusicPlayer->Init(globalContext.GetLocalPlayerOrNull(), &platform::tween::EngineTweens::Of(GetEngine()).Tweens());
  }
  ApplyDevicePatterns();
}

void RootUI::Update() { ApplyDevicePatterns(); }

void RootUI::ApplyDevicePatterns() {
  if (globalContext_ == nullptr || globalContext_->localisationRepository == nullptr) return;
  const trelk::i18n::Language language = globalContext_->localisationRepository->GetLanguage();
  // Runs on each update, so the unchanged language leaves early. The stored value starts empty,
  // which equals no language, and the first pass always goes on.
  if (patternsLanguage_ == static_cast<int32_t>(language)) return;
  platform::ui::UiSystem* system = platform::ui::UiSystem::Of(GetEngine());
  if (system == nullptr) return;
  // Stored only once the UI system is found; storing it earlier would stop the next update from
  // trying again.
  patternsLanguage_ = static_cast<int32_t>(language);
  const ClientLocalisationRepository::DateTimePatterns patterns = ClientLocalisationRepository::DevicePatterns(language);
  system->SetShortDatePattern(std::string(patterns.shortDate));
  system->SetShortTimePattern(std::string(patterns.shortTime));
}

void RootUI::InitGame(GameUIDialog& dialog) {
  if (globalContext_ == nullptr) {
    // The dialog stays open but without its context; only the log tells of it.
    common::MWLogger::Error(0, "The root UI shows", dialog.GetDialogID(), "before it has its context");
    return;
  }
  dialog.InitDependencies(*globalContext_);
}

void RootUI::BindDialog(UIDialog& dialog) {
  const bool registered = Register(dialog);
  if (GameObject* parent = DialogHuds()) dialog.Object().SetParent(parent);
  // Announced after the move, so listeners see the dialog in its final place. One whose id was
  // taken is moved but not announced.
  if (registered) NotifyOpened(dialog);
}

UIDialog* RootUI::FindUnboundDialog(const std::string& id) const {
  const GameObject* huds = DialogHuds();
  const Engine& engine = GetEngine();
  for (size_t i = 0; i < engine.RootCount(); ++i) {
    for (UIDialog* d : engine.Root(i)->GetComponentsInChildren<UIDialog>()) {
      if (d->GetDialogID() != id) continue;
      bool underRoot = false;
      // Climbs from the dialog to its root object. Without a dialog parent nothing counts as being
      // under the root, so the first match is returned.
      for (const GameObject* o = &d->Object(); o != nullptr && !underRoot; o = o->Parent()) underRoot = o == huds;
      if (!underRoot) return d;
    }
  }
  return nullptr;
}

void RootUI::PlaceBelowTopmost(UIDialog& dialog) {
  GameObject* parent = dialog.Object().Parent();
  if (parent == nullptr || parent->ChildCount() < 2) return;
  // With four children the index is 2: a dialog just created at 3 moves down one place and the
  // former topmost is on top again.
  dialog.Object().SetSiblingIndex(parent->ChildCount() - 2);
}

AbstractMainDialog* RootUI::ShowMainDialog(bool checkTutorialAndBundle) {
  AbstractMainDialog* main = ShowDialogByDefault<AbstractMainDialog>(AbstractMainDialog::kTemplatePath);
  // Also runs when the main dialog was already open.
  if (main != nullptr && checkTutorialAndBundle) main->CheckTutorialAndBundle();
  return main;
}

AbstractMainDialog* RootUI::GetMainDialog() {
  return dynamic_cast<AbstractMainDialog*>(FindDialog(AbstractMainDialog::kDialogId));
}

GameObject* RootUI::GetDialog(const std::string& id) {
  UIDialog* d = FindDialog(id);
  return d != nullptr ? &d->Object() : nullptr;
}

// Asks without logging, since a missing template is a plain "no" here. ShowDialogByDefault must
// ask before it shows the dialog; afterwards the answer would be true for a new one too.
bool RootUI::IsDialogOpen(const std::string& path) {
  TemplatePool* pool = GetTemplatePool();
  if (pool == nullptr) return false;
  TemplateRef t;
  try {
    t = pool->LoadTemplate(path);
  } catch (const std::exception&) {
    return false;
  }
  UIDialog* prototype = t != nullptr ? t->GetComponent<UIDialog>() : nullptr;
  return prototype != nullptr && FindDialog(prototype->GetDialogID()) != nullptr;
}

PopUpDialog* RootUI::NewTopLevelFrame(const std::string& framePath) {
  // Frees the id first. Otherwise ShowDialog would find the old frame and show it again with its
  // popup instead of making a new one.
  CloseDialog(PopUpDialog::kDialogId);
  PopUpDialog* frame = ShowDialog<PopUpDialog>(framePath);
  if (frame == nullptr) {
    common::MWLogger::Error(0, "There is no popup frame at", framePath);
    return nullptr;
  }
  if (globalContext_ != nullptr) frame->InitDependencies(*globalContext_);
  return frame;
}

// A child frame is not entered in the dialog map. It is reached through its parent's childPopup
// link, so the popup id keeps pointing to the top-level frame.
PopUpDialog* RootUI::NewChildFrame(PopUpDialog& parent, const std::string& framePath) {
  TemplatePool* pool = GetTemplatePool();
  TemplateRef t;
  try {
    if (pool != nullptr) t = pool->LoadTemplate(framePath);
  } catch (const std::exception& e) {
    common::MWLogger::Error(0, "Cannot load the popup frame", framePath + ":", e.what());
    return nullptr;
  }
  if (t == nullptr || t->GetComponent<PopUpDialog>() == nullptr) {
    common::MWLogger::Error(0, "There is no popup frame at", framePath);
    return nullptr;
  }
  GameObject& o = t->Instantiate(&parent.ChildFrameParent());
  PopUpDialog* frame = o.GetComponent<PopUpDialog>();
  if (globalContext_ != nullptr) frame->InitDependencies(*globalContext_);
  parent.SetPopupAsChild(*frame);
  NotifyOpened(*frame);
  return frame;
}

PopUpDialog& RootUI::Innermost(PopUpDialog& frame) {
  PopUpDialog* f = &frame;
  while (PopUpDialog* c = f->childPopup()) f = c;
  return *f;
}

PopUpDialog* RootUI::GetTopLevelFrame() {
  auto* frame = dynamic_cast<PopUpDialog*>(FindDialog(PopUpDialog::kDialogId));
  // A closing frame can still be registered, so it is filtered out here; a popup meant as its
  // child then gets a new top-level frame.
  return frame != nullptr && !frame->IsClosing() ? frame : nullptr;
}

std::optional<trelk::game::model::BattleRewardsNotificationTO> RootUI::TakeBattleRewards(
    const std::optional<std::string>& battleId, const std::optional<std::string>& mapLevelId) {
  if (!keptRewards_) return std::nullopt;
  // A kept battle id decides alone: kept "b7" is refused to battle "b8" even on the same map
  // level. The map level is compared only when no battle id was kept.
  const bool ours = keptRewards_->battleId ? keptRewards_->battleId == battleId
                                           : keptRewards_->mapLevelTemplateId == mapLevelId;
  if (!ours) return std::nullopt;
  std::optional<trelk::game::model::BattleRewardsNotificationTO> kept = std::move(keptRewards_);
  // Moving from an optional leaves it engaged, so without this reset a second call could hand out
  // the emptied notification.
  keptRewards_.reset();
  return kept;
}

// For a chain of frames showing p1, p2 and p3, asking for p2 gives the second. An unknown id gives
// the third with `orLast` and null without it.
PopUpDialog* RootUI::FindChainFrame(const std::string& popupId, bool orLast) {
  for (PopUpDialog* f = GetTopLevelFrame(); f != nullptr; f = f->childPopup()) {
    if (f->currentPopupId() == popupId) return f;
    if (orLast && f->childPopup() == nullptr) return f;
  }
  return nullptr;
}
