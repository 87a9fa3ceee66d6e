#pragma once

// The root UI as the shell calls it, by dialog id: the shell sits below the
// screens and cannot name the root's own type. Once the root is destroyed
// the calls find no dialogs.

#include <set>
#include <string>

#include "platform/engine/scene.h"
#include "shell/game.h"
#include "ui/dialogs/root_ui.h"

class ShellRootUIAdapter final : public IRootUI {
 public:
  explicit ShellRootUIAdapter(RootUI& root) : root_(&root) {}

  void InitDependencies(GlobalContext& context) override {
    if (RootUI* r = root_.Get()) r->InitDependencies(context);
  }
  // Binds the dialog of that id that was made outside the root. A dialog of
  // the shell's own that is none of the framework's (a stand-in) is kept by
  // its id, so that the shell's questions about it are answered the same.
  void BindDialog(const std::string& id) override {
    RootUI* r = root_.Get();
    if (UIDialog* d = r != nullptr ? r->FindUnboundDialog(id) : nullptr) {
      r->BindDialog(*d);
    } else {
      byIdOnly_.insert(id);
    }
  }
  bool IsDialogOpen(const std::string& id) const override {
    RootUI* r = root_.Get();
    return (r != nullptr && r->GetDialog(id) != nullptr) || byIdOnly_.contains(id);
  }
  void CloseDialog(const std::string& id) override {
    byIdOnly_.erase(id);
    if (RootUI* r = root_.Get()) r->CloseDialog(id);
  }
  void CloseAll() override {
    byIdOnly_.clear();
    if (RootUI* r = root_.Get()) r->CloseAll();
  }

  RootUI* Root() const { return root_.Get(); }

 private:
  platform::engine::WeakRef<RootUI> root_;
  std::set<std::string> byIdOnly_;
};
