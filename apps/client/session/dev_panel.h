#pragma once

// The developer's panel over the screens: a button for each entry of the
// developer menu (the battle's own entries among them during a battle) and
// a toggle for each drawing of the battle's debug overlay.

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"

class GizmosWorld;

namespace platform::services {
class OfflineInGameConsole;
}

namespace trelk::client {

class DevPanel {
 public:
  explicit DevPanel(platform::engine::Engine& engine);
  ~DevPanel();
  DevPanel(const DevPanel&) = delete;
  DevPanel& operator=(const DevPanel&) = delete;

  bool Shown() const { return shown_; }
  void SetShown(bool shown);
  // Rebuilds the buttons when the menu's entries or the battle's world
  // changed since the last call; the toggles follow the world's switches.
  void Sync(platform::services::OfflineInGameConsole* menu, GizmosWorld* world);

  platform::engine::GameObject& Root() { return *root_; }
  // The entries and the world the buttons stand for now.
  const std::vector<std::string>& Entries() const { return entries_; }

 private:
  void Rebuild(platform::services::OfflineInGameConsole* menu, GizmosWorld* world);

  platform::engine::GameObject* root_ = nullptr;
  platform::engine::GameObject* list_ = nullptr;
  bool shown_ = false;
  bool built_ = false;
  std::vector<std::string> entries_;
  platform::engine::WeakRef<GizmosWorld> world_;
  bool hadWorld_ = false;
};

}  // namespace trelk::client
