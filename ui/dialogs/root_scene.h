#pragma once

// The scene the root UI expects, built as the client's start-up scene holds
// it: a canvas scaled to a reference resolution, the dialog parent, the music
// player with its two sources, and the toast drawn above every dialog.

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
};

// Builds it under `parent` and hands the music player and the toast to the
// root.
RootScene BuildRootScene(platform::engine::GameObject& parent, const platform::engine::TemplateRegistry& templates,
                         platform::ui::Vector2 referenceResolution);
