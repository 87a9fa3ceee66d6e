#pragma once

// The root of the screens: every dialog lives under one parent object (its
// child order is the drawing order, the last drawn on top), at most one per
// dialog id. The root opens dialogs by template path, reusing an open one of
// the same id, and initialises them with the context they belong to.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/rect_transform.h"
#include "player/notifications.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_dialog.h"

class GlobalContext;
class BattleContext;
class MusicPlayer;
class ParticleCurrencyAnimator;
class MessageDisplayer;
class NetPanel;
class ConfirmationPopup;
class ConfirmationPurchasePopup;

class AbstractRootUI : public platform::engine::Component {
 public:
  // The scene's set-up.
  void SetDialogHuds(platform::engine::GameObject* parent) { dialogHuds_ = parent; }
  platform::engine::GameObject* DialogHuds() const { return dialogHuds_.Get(); }
  void SetCanvasRect(platform::ui::RectTransform* rect) { canvasRect_ = rect; }

  virtual TemplatePool* GetTemplatePool() const = 0;

  // The open dialog of the template's id, created (drawn above every open
  // dialog) when there is none; null when it is not a T. `onCreated` gets a
  // dialog only when it was created here. A path without a dialog template
  // is logged as an error and gives null, with nothing created.
  template <class T = UIDialog>
  T* ShowDialog(const std::string& path, std::function<void(T*)> onCreated = {}) {
    static_assert(std::is_base_of_v<UIDialog, T>);
    std::function<void(UIDialog*)> created;
    if (onCreated) created = [&onCreated](UIDialog* d) { onCreated(dynamic_cast<T*>(d)); };
    return dynamic_cast<T*>(ShowAnyDialog(path, created));
  }
  // Destroys the open dialog of that id and forgets it, without its Close.
  void CloseDialog(const std::string& id);
  // Closes the active dialogs, parents before their children, and forgets
  // every dialog; a hidden one stays in the scene, unregistered.
  void CloseAll();

  float GetCanvasWidth() const;
  float GetCanvasHeight() const;

  // The open dialog of that id; null for an empty id or one not open.
  UIDialog* FindDialog(const std::string& id);
  // The dialog id a template answers; empty (and logged) without one.
  std::string DialogIdOf(const std::string& path);

  // Told of each dialog the root creates or adopts and of each popup frame
  // it makes, top-level or child, after the dialog's own set-up; a dialog
  // shown again while open is not news. A listener must not open or close
  // dialogs. The id removes the listener.
  using OpenedListener = std::function<void(UIDialog&)>;
  int AddOpenedListener(OpenedListener listener);
  void RemoveOpenedListener(int id);

 protected:
  UIDialog* ShowAnyDialog(const std::string& path, const std::function<void(UIDialog*)>& onCreated);
  // Registers a dialog under its id unless the id is taken; true when it
  // was registered.
  bool Register(UIDialog& dialog);
  void NotifyOpened(UIDialog& dialog);

 private:
  // A dialog created here closed itself: it is forgotten, unless the id
  // has gone to another dialog since.
  void OnClosed(const std::string& id, const UIDialog* closing);
  TemplateRef LoadDialogTemplate(const std::string& path, UIDialog*& prototype);

  platform::engine::WeakRef<platform::engine::GameObject> dialogHuds_;
  platform::engine::WeakRef<platform::ui::RectTransform> canvasRect_;
  std::map<std::string, platform::engine::WeakRef<UIDialog>, std::less<>> dialogs_;
  std::vector<std::pair<int, OpenedListener>> openedListeners_;
  int nextListenerId_ = 0;
};

class RootUI final : public AbstractRootUI {
 public:
  static constexpr const char* kPopupDialogId = "PopupDialog";

  // Once at launch, before any dialog is shown through the root; starts the
  // music player with the local player.
  void InitDependencies(GlobalContext& globalContext);
  TemplatePool* GetTemplatePool() const override { return templatePool_.get(); }
  GlobalContext* GetGlobalContext() const { return globalContext_; }

  // Adopts a dialog made elsewhere: registered unless its id is taken, and
  // moved under the dialogs in either case. Close it with CloseDialog.
  void BindDialog(UIDialog& dialog);
  // The first active dialog of that id anywhere in the scene outside the
  // root's dialogs: one made elsewhere, for BindDialog.
  UIDialog* FindUnboundDialog(const std::string& id) const;

  // A meta-game dialog, initialised only when it was not open before.
  template <class T>
  T* ShowDialogByDefault(const std::string& path) {
    static_assert(std::is_base_of_v<GameUIDialog, T>);
    const bool wasOpen = IsDialogOpen(path);
    T* dialog = ShowDialog<T>(path);
    if (dialog != nullptr && !wasOpen) InitGame(*dialog);
    return dialog;
  }
  // An in-battle dialog, initialised every time.
  template <class T>
  T* ShowBattleDialog(const std::string& path, BattleContext& battleContext) {
    static_assert(std::is_base_of_v<BattleUIDialog, T>);
    T* dialog = ShowDialog<T>(path);
    if (dialog != nullptr) static_cast<BattleUIDialog*>(dialog)->InitDependencies(battleContext);
    return dialog;
  }
  // As ShowBattleDialog, placed just below the topmost dialog.
  template <class T>
  T* ShowBattleDialogBelowCurrent(const std::string& path, BattleContext& battleContext) {
    static_assert(std::is_base_of_v<BattleUIDialog, T>);
    T* dialog = ShowDialog<T>(path);
    if (dialog == nullptr) return nullptr;
    PlaceBelowTopmost(*dialog);
    static_cast<BattleUIDialog*>(dialog)->InitDependencies(battleContext);
    return dialog;
  }

  AbstractMainDialog* ShowMainDialog(bool checkTutorialAndBundle);
  AbstractMainDialog* GetMainDialog();
  // The object of the open dialog with that id.
  platform::engine::GameObject* GetDialog(const std::string& id);
  // Whether the template's dialog id is open; false without a template.
  bool IsDialogOpen(const std::string& path);

  // Popups. Each new top-level frame replaces the open one at once: it is
  // destroyed with its children and popups, without their closing and
  // without the popups' close actions. Opening "delayed" waits until the
  // frame is PopUpDialog::kOpeningDelay old; the callback gets the popup.
  template <class T = UIPopup>
  void ShowPopup(const std::string& popupPath, std::function<void(T*)> onOpened = {}) {
    ShowPopup<T>(PopUpDialog::kDefaultFrame, popupPath, std::move(onOpened));
  }
  template <class T = UIPopup>
  void ShowPopup(const std::string& framePath, const std::string& popupPath, std::function<void(T*)> onOpened) {
    if (PopUpDialog* frame = NewTopLevelFrame(framePath)) Innermost(*frame).OpenPopup<T>(popupPath, std::move(onOpened));
  }
  template <class T = UIPopup>
  T* ShowPopupImmediate(const std::string& popupPath, const std::string& framePath, bool withoutBackground) {
    PopUpDialog* frame = NewTopLevelFrame(framePath);
    return frame != nullptr ? dynamic_cast<T*>(Innermost(*frame).OpenPopupImmediate(popupPath, withoutBackground))
                            : nullptr;
  }
  // In a frame whose close controls do nothing: the popup closes itself.
  template <class T = UIPopup>
  void ShowTutorialPopup(const std::string& popupPath, std::function<void(T*)> onOpened = {}) {
    ShowTutorialPopup<T>(PopUpDialog::kDefaultFrame, popupPath, std::move(onOpened));
  }
  template <class T = UIPopup>
  void ShowTutorialPopup(const std::string& framePath, const std::string& popupPath,
                         std::function<void(T*)> onOpened) {
    if (PopUpDialog* frame = NewTopLevelFrame(framePath)) frame->OpenTutorialPopup<T>(popupPath, std::move(onOpened));
  }
  template <class T = UIPopup>
  T* ShowTutorialPopupImmediate(const std::string& popupPath, const std::string& framePath) {
    PopUpDialog* frame = NewTopLevelFrame(framePath);
    return frame != nullptr ? frame->OpenTutorialPopupImmediate<T>(popupPath) : nullptr;
  }
  // In a new child frame of the frame showing `parentPopupId`, else of the
  // chain's last frame; without an open frame, in a new top-level one.
  // `flexibleSize` changes nothing.
  template <class T = UIPopup>
  void ShowPopupAsChild(const std::string& parentPopupId, const std::string& popupPath, bool flexibleSize,
                        std::function<void(T*)> onOpened = {},
                        const std::string& framePath = PopUpDialog::kDefaultFrame) {
    (void)flexibleSize;
    PopUpDialog* parent = FindChainFrame(parentPopupId, true);
    if (parent == nullptr) {
      ShowPopup<T>(framePath, popupPath, std::move(onOpened));
    } else if (PopUpDialog* child = NewChildFrame(*parent, framePath)) {
      child->OpenPopup<T>(popupPath, std::move(onOpened));
    }
  }
  // In a new child frame of the frame showing `parentPopupId`; when none
  // shows it, in a new default top-level frame, whatever `framePath` says.
  template <class T = UIPopup>
  T* ShowPopupAsChildImmediate(const std::string& parentPopupId, const std::string& popupPath,
                               const std::string& framePath = PopUpDialog::kDefaultFrame) {
    PopUpDialog* parent = FindChainFrame(parentPopupId, false);
    if (parent == nullptr) return ShowPopupImmediate<T>(popupPath, PopUpDialog::kDefaultFrame, false);
    PopUpDialog* child = NewChildFrame(*parent, framePath);
    return child != nullptr ? dynamic_cast<T*>(child->OpenPopupImmediate(popupPath, false)) : nullptr;
  }
  // The open top-level frame, unless it is closing.
  PopUpDialog* GetTopLevelFrame();

  // Shortcuts, returned at once for the caller to initialise; an empty
  // parent id means none.
  ConfirmationPopup* ShowConfirmationPopup(const std::string& parentPopupId = {});
  ConfirmationPurchasePopup* ShowPurchaseConfirmationPopup(const std::string& parentPopupId = {});
  template <class T = UIPopup>
  T* ShowChangePlayerNamePopup(const std::string& parentPopupId = {}, bool withoutBackground = false) {
    static constexpr const char* kPath = "UI/PlayerProfile/ChangePlayerNamePopup";
    if (!parentPopupId.empty()) return ShowPopupAsChildImmediate<T>(parentPopupId, kPath, PopUpDialog::kDefaultFrame);
    return ShowPopupImmediate<T>(kPath, PopUpDialog::kDefaultFrame, withoutBackground);
  }

  // A battle's rewards notification that came while no result screen was
  // open (the listener credits it at once): the result screen of that
  // battle takes it when it opens. A newer one replaces it.
  void KeepBattleRewards(const trelk::game::model::BattleRewardsNotificationTO& rewards) { keptRewards_ = rewards; }
  // The kept notification when it names this battle, or names none and
  // this battle's map level.
  std::optional<trelk::game::model::BattleRewardsNotificationTO> TakeBattleRewards(
      const std::optional<std::string>& battleId, const std::optional<std::string>& mapLevelId);
  // A battle started: a notification kept since the one before belongs to
  // that one (its screen was left), and no later screen takes it.
  void DropBattleRewards() { keptRewards_.reset(); }

  // The components placed beside the dialogs in the scene.
  MusicPlayer* musicPlayer() const { return m_MusicPlayer; }
  ParticleCurrencyAnimator* particleAnimator() const { return m_ParticleAnimator; }
  MessageDisplayer* messageDisplayer() const { return m_MessageDisplayer; }
  void SetSceneComponents(MusicPlayer* music, ParticleCurrencyAnimator* particles, MessageDisplayer* messages,
                          NetPanel* panel) {
    m_MusicPlayer = music;
    m_ParticleAnimator = particles;
    m_MessageDisplayer = messages;
    netPanel = panel;
  }
  NetPanel* netPanel = nullptr;

 protected:
  void Update() override;

 private:
  // The screen's short date and time patterns follow the game's language,
  // as a phone's follow its own.
  void ApplyDevicePatterns();
  void InitGame(GameUIDialog& dialog);
  PopUpDialog* NewTopLevelFrame(const std::string& framePath);
  PopUpDialog* NewChildFrame(PopUpDialog& parent, const std::string& framePath);
  static PopUpDialog& Innermost(PopUpDialog& frame);
  // The frame of the chain showing `popupId`; else, when `orLast`, the
  // chain's last frame; null without an open top-level frame.
  PopUpDialog* FindChainFrame(const std::string& popupId, bool orLast);
  // The confirmation shortcuts: a child frame, or a new top-level one with
  // the dimming background.
  UIPopup* ShowConfirmationFrame(const std::string& parentPopupId, const std::string& popupPath);
  static void PlaceBelowTopmost(UIDialog& dialog);

  GlobalContext* globalContext_ = nullptr;
  std::optional<int32_t> patternsLanguage_;
  std::shared_ptr<TemplatePool> templatePool_;
  MusicPlayer* m_MusicPlayer = nullptr;
  ParticleCurrencyAnimator* m_ParticleAnimator = nullptr;
  MessageDisplayer* m_MessageDisplayer = nullptr;
  std::optional<trelk::game::model::BattleRewardsNotificationTO> keptRewards_;
};
