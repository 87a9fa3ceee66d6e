#pragma once

// An area made from its mode's template under the HUD scene's root, given
// its dependencies, and what the tests read of the centre message line.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "hud/controls/testing/hud_scene.h"
#include "model/battle_state.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "simulation/battle_model.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/template_pool.h"
#include "ui/widgets/color_x.h"

namespace area_testing {

template <class Area>
struct AreaScene {
  AreaScene(const char* level, const char* path, bool initDependencies = true) : scene(level) {
    // Texts of their own, so that each message is told apart.
    for (const char* key : {"Last_Minute", "SpellCountdownReduced", "LastLifeLeft", "WinCondition_AllyWinning",
                            "WinCondition_EnemyWinning", "SelfHoldXSecs", "EnemyCollectEnoughLoots",
                            "SurviveZoneReduced", "LeaveReplayButton_BattleHud"}) {
      scene.services.global->localisationRepository->AddMockTranslation(key, std::string("text of ") + key);
    }
    TemplateRef made = scene.services.global->templatePool->LoadTemplate(path);
    if (!made) throw std::runtime_error(std::string("no template at ") + path);
    object = &made->Instantiate(scene.hudRoot);
    area = object->GetComponent<Area>();
    if (area == nullptr) throw std::runtime_error(std::string("no area at ") + path);
    scene.Frames(1);
    if (initDependencies) area->InitDependencies(scene.Context(), scene.services);
  }

  trelk::simulation::BattleModel& Model() { return scene.Model(); }
  trelk::model::BattleOngoingTO& Progress() { return *scene.Model().battle.progress; }
  trelk::model::BattleInitTO& InitSettings() { return *scene.Model().battle.initSettings; }
  int32_t Local() { return scene.Model().localMappedPlayerId; }

  std::string Tr(const char* key) { return scene.services.global->localisationRepository->GetTranslation(key); }

  // Forgets the line's text, so that a test sees whether a new message came.
  void ClearMessage() { scene.messages->messageText->SetText(""); }
  std::string Message() const { return scene.messages->messageText->Text(); }
  platform::ui::Color MessageColor() const { return scene.messages->messageText->GetColor(); }

  hud_testing::HudScene scene;
  platform::engine::GameObject* object = nullptr;
  Area* area = nullptr;
};

inline platform::ui::Color Hex(const char* hex) { return ColorX::FromHex(hex); }

}  // namespace area_testing
