#pragma once

// The built-in content in English over a dialog scene, with one change:
// spells' level 3 needs hero level 5. The local player can be given the
// sniper, whose first spell has stat lines, at any level; the scene has an
// audio service, so that count-ups hold the counting sound.

#include <memory>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "player/meta_kinds.h"
#include "player/player_parts.h"
#include "player/player_state.h"
#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "shell/global_context.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/testing/test_templates.h"
#include "ui/media/audio_clips.h"
#include "ui/media/audio_service.h"
#include "wiring/client_types.h"

namespace hero_widgets_testing {

inline constexpr const char* kHero = "sniper";
inline constexpr const char* kSpell = "daze";
inline constexpr int32_t kGatedSpellLevel = 3;
inline constexpr int32_t kGateHeroLevel = 5;
inline constexpr double kFrame = 1.0 / 60;

inline dialogs_testing::DialogSceneSetup Setup() {
  static const trelk::gameconfig::GameConfig content = [] {
    trelk::wiring::RegisterClientTypes();
    trelk::gameconfig::GameConfig c = trelk::content::BuildGameConfig();
    trelk::gameconfig::requirements::HeroLevelGateRequirement gate;
    gate.level = kGateHeroLevel;
    c.spellLevelUpMatrix.Find("1-" + std::to_string(kGatedSpellLevel))->requirements.push_back(gate);
    return c;
  }();
  dialogs_testing::DialogSceneSetup setup;
  setup.config = content;
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(content).label) {
    if (label.translation) setup.translations[key] = *label.translation;
  }
  return setup;
}

class NameClips final : public IAudioClipLoader {
 public:
  AudioClipRef Load(const std::string& path) override { return std::make_shared<SoundClip>(path, 1.0); }
  std::vector<AudioClipRef> LoadAll(const std::string&) override { return {}; }
};

struct HeroScene {
  HeroScene() : scene(Setup()) {
    dialogs_testing::RegisterTestFrames(scene.templates);
    dialogs_testing::RegisterTestConfirmations(scene.templates);
    scene.context->audioService = std::make_shared<AudioService>(clips, *scene.context);
    scene.player.player->additionalInfo.GetOrCreate().settings.GetOrCreate().soundEffectsOn = true;
  }

  const trelk::gameconfig::GameConfig& Config() { return *scene.context->GetGameConfig(); }

  // The ranger owned at `level`, its first spell at `spellLevel`.
  trelk::game::model::PlayerHeroSpellTO OwnHero(int32_t level, int32_t spellLevel) {
    trelk::game::model::PlayerHeroTO hero = Config().HeroById(kHero)->CreateNewPlayerHero(level);
    hero.unlockedSpells.Find(kSpell)->spellLevel = spellLevel;
    scene.player.player->heroes.GetOrCreate().unlockedHeroes.Set(kHero, hero);
    return *hero.unlockedSpells.Find(kSpell);
  }
  const trelk::game::model::PlayerHeroSpellTO& Spell() {
    return *scene.player.player->heroes->GetUnlockedHeroByTemplateId(kHero)->unlockedSpells.Find(kSpell);
  }
  void Wait(double seconds) { scene.Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

  NameClips loader;
  AudioClipPool clips{loader};
  dialogs_testing::DialogScene scene;
};

}  // namespace hero_widgets_testing
