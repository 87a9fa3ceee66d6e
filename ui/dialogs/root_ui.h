#pragma once

// The root of the screens: every dialog lives under one parent object (its
// child order is the drawing order, the last drawn on top), at most one per
// dialog id. The root opens dialogs by template path, reusing an open one of
// the same id, and initialises them with the context they belong to.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/scene.h"
#include "platform/ui/rect_transform.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_dialog.h"

class GlobalContext;
class BattleContext;
class MusicPlayer;
class ParticleCurrencyAnimator;
class MessageDisplayer;
class NetPanel;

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

 protected:
  UIDialog* ShowAnyDialog(const std::string& path, const std::function<void(UIDialog*)>& onCreated);
  // Registers a dialog under its id unless the id is taken; true when it
  // was registered.
  bool Register(UIDialog& dialog);

 private:
  // A dialog created here closed itself: it is forgotten, unless the id
  // has gone to another dialog since.
  void OnClosed(const std::string& id, const UIDialog* closing);
  TemplateRef LoadDialogTemplate(const std::string& path, UIDialog*& prototype);

  platform::engine::WeakRef<platform::engine::GameObject> dialogHuds_;
  platform::engine::WeakRef<platform::ui::RectTransform> canvasRect_;
  std::map<std::string, platform::engine::WeakRef<UIDialog>, std::less<>> dialogs_;
};

class RootUI final : public AbstractRootUI {
 public:
  static constexpr const char* kPopupDialogId = "PopupDialog";

  // Once at launch, before any dialog is shown through the root.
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

 private:
  void InitGame(GameUIDialog& dialog);
  static void PlaceBelowTopmost(UIDialog& dialog);

  GlobalContext* globalContext_ = nullptr;
  std::shared_ptr<TemplatePool> templatePool_;
  MusicPlayer* m_MusicPlayer = nullptr;
  ParticleCurrencyAnimator* m_ParticleAnimator = nullptr;
  MessageDisplayer* m_MessageDisplayer = nullptr;
};
