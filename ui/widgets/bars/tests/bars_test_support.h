#pragma once

// Shared by the bar and counter tests: a UI scene with an audio service whose
// clips are names only, a dialog that owns the counting sound, and a label.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/testing/ui_scene.h"
#include "player/records/player_records.h"
#include "ui/media/audio_clips.h"
#include "ui/media/audio_service.h"

namespace bars_test {

namespace ui = platform::ui;
using platform::engine::GameObject;

class NameClips final : public IAudioClipLoader {
 public:
  AudioClipRef Load(const std::string& path) override {
    return std::make_shared<SoundClip>(path, 1.0);
  }
  std::vector<AudioClipRef> LoadAll(const std::string&) override { return {}; }
};

class ServiceHost final : public platform::engine::Component {};

class SoundDialog final : public INumberSoundDialog {
 public:
  SoundDialog(platform::engine::Engine& engine, std::string id)
      : object(engine.CreateObject(id)), id_(std::move(id)) {}
  GameObject& DialogObject() override { return object; }
  std::string GetDialogID() const override { return id_; }
  GameObject& object;

 private:
  std::string id_;
};

struct BarsScene {
  BarsScene() { settings.soundEffectsOn = true; }
  void Frames(int n, double seconds = 1.0 / 60) { scene.m.loop.Frames(n, seconds); }
  double Now() const { return scene.m.engine.GetTime().GameTime(); }
  // Holds of the counting sound that the dialog has now.
  int32_t Holds() const {
    return audio.RegisteredOwnerId() == std::optional<std::string>(dialog.GetDialogID())
               ? audio.NumberSoundCount()
               : 0;
  }
  ui::Label& AddLabel(const std::string& name, GameObject* parent = nullptr) {
    ui::RectTransform& rt = scene.Add(name, parent, {640, 360}, {200, 40});
    return rt.Object().AddComponent<ui::Label>();
  }

  ui::testing::UiScene scene;
  NameClips loader;
  AudioClipPool clips{loader};
  ServiceHost& host = scene.m.engine.CreateObject("GlobalContext").AddComponent<ServiceHost>();
  AudioService audio{clips, host};
  SoundDialog dialog{scene.m.engine, "RewardDialog"};
  trelk::game::model::PlayerSettingsTO settings;
};

}  // namespace bars_test
