// The battle tutorial's overlay over a built-in battle with its HUD, in the
// built-in content and its English: a message in the speech bubble with the
// tap-to-continue line, the boss speaking, and the double-tap and steering
// hints.
#include <string>
#include <utility>

#include "apps/tour/tour.h"
#include "hud/controls/testing/hud_scene.h"
#include "hud/testing/hud_battle.h"
#include "hud/tutorial_battle_hud.h"
#include "modes/mode_events.h"
#include "platform/present/frame.h"
#include "platform/world/world_pass.h"

namespace trelk::tour {

namespace {

enum class Case { Message, Boss, Hints };

}  // namespace

int WriteTutorialHudScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  // Does nothing if the folder is already there.
  std::filesystem::create_directories(tour.out / "progress");
  int written = 0;
  const std::pair<Case, const char*> shots[] = {{Case::Message, "TutorialBattleHud"},
                                                {Case::Boss, "TutorialBattleHud-boss"},
                                                {Case::Hints, "TutorialBattleHud-hints"}};
  for (const auto& [kind, name] : shots) {
    hud_testing::HudSceneOptions options;
    options.localPlayerPlays = false;
    // The options hold addresses into tour, which outlives every battle made here.
    options.resources = &tour.files;
    options.sheets = &tour.sheets;
    hud_testing::HudBattle battle(hud_testing::kKillPlayerLevel, options);
    hud_testing::HudScene& scene = battle.Scene();
    BattleContext& context = scene.Context();
    auto* overlay = dynamic_cast<TutorialBattleHud*>(battle.presentation.ShowTutorialBattleHud(context));
    // Covers both a null result and an overlay of another type. The shot is then skipped and not
    // counted, so the returned number can be below three.
    if (overlay == nullptr) continue;
    context.BindTutorialBattleHud(overlay);
    // The overlay is registered with the context and with the HUD before the first tick.
    battle.hud->tutorialBattleHud = overlay;
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    platform::world::WorldPass pass(scene.M().engine);
    // The pass is captured by reference, so the frame may be rendered only while pass is in scope.
    frame.AddPass([&](platform::render::DrawList& list) { pass.DrawAll(list, kW, kH); });
    // The battle plays 240 ticks first, so the overlay lies over a battle under way rather than
    // its first moment.
    for (int i = 0; i < 240; ++i) scene.TickAndFrame();
    auto& events = scene.Model().actionEvents;
    // Queued ahead of the message or hint, so the pause is first in line.
    events.Enqueue<modes::PauseTutorial>();
    if (kind == Case::Message) {
      events.Enqueue<modes::ShowTutorialMsg>("Tutorial_Battle_Trigger_Spell_1", "dialog_guide", true,
                                             modes::TutorialCallback());
    } else if (kind == Case::Boss) {
      events.Enqueue<modes::ShowTutorialMsg>("Tutorial_Battle_Destroy_Enemy_Base_2", "dialog_grubking", true,
                                             modes::TutorialCallback());
    } else {
      // Two events go in, so both hints can stand in one picture.
      events.Enqueue<modes::ShowTutorialExtraUI>(modes::TutorialAdditionalInfo::UIMoveJoystick, false,
                                                 modes::TutorialCallback());
      events.Enqueue<modes::ShowTutorialExtraUI>(modes::TutorialAdditionalInfo::UIDoubleTap, true,
                                                 modes::TutorialCallback());
    }
    // Past the bubble's opening.
    scene.Frames(40);
    // The one explicit render of each shot, so world and overlay are drawn as they stand after the
    // 40 frames.
    frame.Render();
    Save(tour, frame, tour.out / "progress" / (std::string(name) + ".png"));
    ++written;
  }
  return written;
}

}  // namespace trelk::tour
