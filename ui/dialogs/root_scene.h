#pragma once

// The scene the root UI expects, built as the client's start-up scene holds
// it: a canvas scaled to a reference resolution, the dialog parent, the music
// player with its two sources, and the toast drawn above every dialog.

#include <string>
#include <vector>

#include "platform/engine/templates.h"
#include "platform/ui/geometry.h"
#include "platform/ui/rect_transform.h"
#include "ui/dialogs/root_ui.h"

struct RootScene {
  platform::ui::RectTransform* canvas = nullptr;
  platform::engine::GameObject* dialogs = nullptr;
  RootUI* root = nullptr;
  MusicPlayer* music = nullptr;
  // Null when the registry has no toast template.
  MessageDisplayer* messages = nullptr;
  // The extra templates asked for, in order; null for a missing one.
  std::vector<platform::engine::GameObject*> overlays;
};

namespace platform::ui {
class Canvas;
}

// Scales the root canvas to the screen as the start-up scene does: the
// reference area whole on every aspect, the extra room around it.
void ScaleRootCanvas(platform::ui::Canvas& canvas, platform::ui::Vector2 referenceResolution);

// Builds it under `parent` and hands the music player and the toast to the
// root. The overlay templates (a currency fly-in, say) are drawn over the
// dialogs and under the toast. Templates are built while their holder is
// inactive, so that their components wake with their settings made.
RootScene BuildRootScene(platform::engine::GameObject& parent,
                         const platform::engine::TemplateRegistry& templates,
                         platform::ui::Vector2 referenceResolution,
                         const std::vector<std::string>& overlayPaths = {});
