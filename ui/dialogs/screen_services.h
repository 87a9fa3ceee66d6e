#pragma once

// What the screens keep in the global context, made over the platform's
// sheets, sounds and templates when the context is created: the sprite and
// sprite-sheet pools, the clip pool and the audio service, the three
// template pools, the time service and the UI helper.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/builtin_clips.h"
#include "platform/engine/templates.h"
#include "platform/render/sprite_sheet.h"
#include "platform/resources/resources.h"
#include "ui/dialogs/template_pool.h"
#include "ui/media/audio_clips.h"
#include "ui/media/sprite_pools.h"

class GlobalContext;

struct ScreenPlatform {
  platform::engine::Engine& engine;
  const platform::resources::IResources& resources;
  platform::render::SheetRegistry& sheets;
  // The sheet names the registry holds, for folder lookups.
  std::vector<std::string> sheetNames;
  const platform::engine::TemplateRegistry& templates;
  // None: the screens are silent.
  platform::audio::AudioDevice* audio = nullptr;
};

class ScreenServices {
 public:
  // Everything given must outlive this, and this every context it installed.
  explicit ScreenServices(ScreenPlatform platform);
  ~ScreenServices();
  ScreenServices(const ScreenServices&) = delete;
  ScreenServices& operator=(const ScreenServices&) = delete;

  // Fills the context's pools and services and binds its sheet functions to
  // the sheet pool; with an audio device, the context's object gets the
  // scene's audio output.
  void Install(GlobalContext& context);

 private:
  ScreenPlatform platform_;
  RegistrySpriteLoader sprites_;
  RegistryTemplateSource templates_;
  std::unique_ptr<platform::audio::BuiltInClips> clips_;
  std::unique_ptr<IAudioClipLoader> clipLoader_;
};
