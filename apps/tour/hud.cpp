// Each mode's battle with its HUD, mid-fight, as the player sees it: the
// bots play every chain (the local one too), so the HUD shows a live battle;
// and the same HUD in replay mode with its controls.
#include <string>

#include "apps/tour/tour.h"
#include "hud/controls/testing/hud_scene.h"
#include "hud/testing/hud_battle.h"
#include "platform/present/frame.h"
#include "platform/world/world_pass.h"

namespace trelk::tour {

int WriteHud(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const char* const levels[] = {hud_testing::kKillPlayerLevel, hud_testing::kCollectLevel,
                                hud_testing::kSurviveLevel,    hud_testing::kKillTowerLevel,
                                hud_testing::kKillZombiesLevel, hud_testing::kDeathmatchLevel,
                                hud_testing::kCoopBossLevel,    hud_testing::kKillNpcLevel};
  std::filesystem::create_directories(tour.out / "hud");
  int written = 0;
  for (const char* level : levels) {
    for (const bool replay : {false, true}) {
      if (replay && std::string(level) != hud_testing::kKillPlayerLevel) continue;
      hud_testing::HudSceneOptions options;
      options.localPlayerPlays = false;
      options.resources = &tour.files;
      options.sheets = &tour.sheets;
      hud_testing::HudBattle battle(level, options);
      hud_testing::HudScene& scene = battle.Scene();
      if (replay) {
        battle.hud->Init(scene.Model().battle.initSettings->durationInTicks, true, [] {});
        battle.hud->ShowAfterFlagCheck();
      }
      platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
      platform::world::WorldPass pass(scene.M().engine);
      frame.AddPass([&](platform::render::DrawList& list) { pass.DrawAll(list, kW, kH); });
      // Well into the fight, with coins and kills to show.
      for (int i = 0; i < 900 && !scene.battle->Ended(); ++i) scene.TickAndFrame();
      scene.Frames(2);
      frame.Render();
      const std::string name = std::string(level) + (replay ? "-replay" : "");
      Save(tour, frame, tour.out / "hud" / (name + ".png"));
      ++written;
    }
  }
  return written;
}

}  // namespace trelk::tour
