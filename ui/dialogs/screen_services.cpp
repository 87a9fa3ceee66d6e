/*
 * Turns the platform's engine, sheets, templates and audio into the services that screens use, and
 * places them in the global context. The constructor prepares the shared sources and picks a clip
 * loader; Install then builds the pools on those sources, and the services that need a pool after
 * it.
 */
#include "ui/dialogs/screen_services.h"

#include "shell/global_context.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_source.h"
#include "ui/media/time_service.h"

namespace {

// Clips of a run without sound: none is found.
class NoClips final : public IAudioClipLoader {
 public:
  AudioClipRef Load(const std::string&) override { return nullptr; }
  std::vector<AudioClipRef> LoadAll(const std::string&) override { return {}; }
};

}  // namespace

// Members are initialised in the order the class declares them, and the sprites and templates read
// platform_, so platform_ must stay declared before both.
ScreenServices::ScreenServices(ScreenPlatform platform)
    : platform_(std::move(platform)),
      sprites_(platform_.sheets, platform_.sheetNames),
      templates_(platform_.templates) {
  // Either branch sets a loader, so Install can dereference it without a check even when there is
  // no audio.
  if (platform_.audio != nullptr) {
    clips_ = std::make_unique<platform::audio::BuiltInClips>(*platform_.audio, platform_.resources);
    clipLoader_ = std::make_unique<BuiltInClipLoader>(*clips_);
  } else {
    clipLoader_ = std::make_unique<NoClips>();
  }
}

ScreenServices::~ScreenServices() = default;

void ScreenServices::Install(GlobalContext& context) {
  context.spritePool = std::make_shared<SpritePool>(sprites_);
  context.spritesheetPool = std::make_shared<SpritesheetPool>(sprites_);
  // The callbacks hold the pool weakly, so they do not prolong its life; once it is gone, a call
  // does nothing.
  std::weak_ptr<SpritesheetPool> sheets = context.spritesheetPool;
  context.BindSpritesheetFunctions(
      [sheets](std::string_view name) {
        if (auto pool = sheets.lock()) pool->LoadSpritesheet(std::string(name));
      },
      [sheets](std::string_view name) {
        if (auto pool = sheets.lock()) pool->UnloadSpritesheet(std::string(name));
      });
  context.audioClipPool = std::make_shared<AudioClipPool>(*clipLoader_);
  context.audioService = std::make_shared<AudioService>(*context.audioClipPool, context);
  // A repeated Install finds the output already on the context's object and adds no second one.
  if (platform_.audio != nullptr && context.Object().GetComponent<AudioOutput>() == nullptr) {
    context.Object().AddComponent<AudioOutput>(*platform_.audio);
  }
  context.templatePool = std::make_shared<TemplatePool>(platform_.engine, templates_);
  context.heroTemplatePool = std::make_shared<TemplatePool>(platform_.engine, templates_);
  context.battleTemplatePool = std::make_shared<TemplatePool>(platform_.engine, templates_);
  context.timeService = std::make_shared<TimeService>(context.serverTime);
  // Made once and never replaced: screens keep it.
  if (context.uiHelper == nullptr) {
    context.uiHelper = std::make_shared<UIHelper>(context.spritePool, context.spritesheetPool, context.templatePool);
  }
}
