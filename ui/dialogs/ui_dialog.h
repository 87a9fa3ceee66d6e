#pragma once

// The base of every dialog: a component on the top object of a screen made
// from a template and kept under the root UI. Meta-game dialogs are
// initialised with the global context, in-battle ones with the battle
// context.

#include <functional>
#include <string>

#include "platform/engine/scene.h"
#include "ui/widgets/panel_button.h"

class GlobalContext;
class BattleContext;

class UIDialog : public platform::engine::Component {
 public:
  // Set by the root for the dialogs it creates; called with the dialog id.
  std::function<void(const std::string&)> Closed;

  // Whether closing destroys the dialog rather than hiding it.
  virtual bool IsCloseByDestroy() const = 0;
  // A fixed string of the dialog kind; answered by the template as well.
  virtual std::string GetDialogID() const = 0;

  void Show() { Object().SetActive(true); }
  void Hide() { Object().SetActive(false); }
  // Destroys (or hides) the dialog's object, then tells `Closed`.
  void Close();

 protected:
  // The editor's reset hook; nothing here runs it.
  virtual void Reset() {}
};

class GameUIDialog : public UIDialog {
 public:
  virtual void InitDependencies(GlobalContext& globalContext) = 0;
};

class BattleUIDialog : public UIDialog {
 public:
  virtual void InitDependencies(BattleContext& battleContext) = 0;
};

// What the root needs of the home screen, which the shell's screens build.
class AbstractMainDialog : public GameUIDialog {
 public:
  static constexpr const char* kDialogId = "MainDialog";
  static constexpr const char* kTemplatePath = "UI/MainDialog";

  // The pages the panel buttons name.
  using PanelType = ::PanelType;

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }

  // After the home screen is shown, when asked: the tutorial, a passive
  // tutorial or a bundle offer.
  virtual void CheckTutorialAndBundle() = 0;
  virtual void ToPanel(PanelType panel) = 0;
  // The player's new league, shown once the home screen is on top again.
  virtual void ShowLeagueChange(const std::string& /*newLeagueId*/) {}
};
