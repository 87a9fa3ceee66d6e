#pragma once

// The root UI as the shell calls it, by dialog id: the shell sits below the
// screens and cannot name the root's own type.

#include <string>

#include "foundation/common/logger.h"
#include "shell/game.h"
#include "ui/dialogs/root_ui.h"

class ShellRootUIAdapter final : public IRootUI {
 public:
  // The root must outlive the adapter.
  explicit ShellRootUIAdapter(RootUI& root) : root_(root) {}

  void InitDependencies(GlobalContext& context) override { root_.InitDependencies(context); }
  // Binds the dialog of that id that was made outside the root.
  void BindDialog(const std::string& id) override {
    if (UIDialog* d = root_.FindUnboundDialog(id)) {
      root_.BindDialog(*d);
    } else {
      common::MWLogger::Warn("No dialog", id, "in the scene to bind to the root UI");
    }
  }
  bool IsDialogOpen(const std::string& id) const override { return root_.GetDialog(id) != nullptr; }
  void CloseDialog(const std::string& id) override { root_.CloseDialog(id); }
  void CloseAll() override { root_.CloseAll(); }

  RootUI& Root() const { return root_; }

 private:
  RootUI& root_;
};
