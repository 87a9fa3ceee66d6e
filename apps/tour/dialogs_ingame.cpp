// The dialogs of a battle's moments, each over a drawn battle as the player
// sees it: the start countdown mid-intro, the respawn countdown, the revive
// offer (free and paid), the rejoin cover after a lost connection, and the
// match over (a time-up count and the message).
#include <functional>
#include <memory>
#include <string>

#include "apps/tour/tour.h"
#include "hud/battle_hud.h"
#include "hud/battle_ui_service.h"
#include "hud/controls/testing/hud_scene.h"
#include "hud/dialogs/dialogs_presentation.h"
#include "hud/dialogs/root_battle_dialogs.h"
#include "hud/testing/hud_battle.h"
#include "model/trelk.h"
#include "platform/present/frame.h"
#include "platform/world/world_pass.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"

namespace trelk::tour {

namespace {

constexpr int kW = 1280, kH = 720;

// A battle with the real in-battle dialogs; `frames` of play first.
struct Shot {
  Shot(TourContext& tour, const char* level, int frames) : tour_(tour), battle(level, Options(tour)) {
    layer.BindGlobal(battle.Scene().dialogs.context);
    hud_testing::HudScene& scene = battle.Scene();
    // Stops early when the battle ends, so `frames` is an upper limit. With 0 the battle is left
    // at its start.
    for (int i = 0; i < frames && !scene.battle->Ended(); ++i) scene.TickAndFrame();
  }

  hud_testing::HudSceneOptions Options(TourContext& tour) {
    hud_testing::HudSceneOptions options;
    options.localPlayerPlays = false;
    options.resources = &tour.files;
    options.sheets = &tour.sheets;
    // The callback keeps the address of this Shot, so the Shot must stay where it was built and
    // not be moved.
    options.beforeBattle = [this](GlobalContext& global) {
      dialogs = std::make_unique<RootBattleDialogs>(global);
      battle.presentation.SetDialogs(dialogs.get());
    };
    return options;
  }

  hud_testing::HudScene& Scene() { return battle.Scene(); }
  trelk::simulation::BattleModel& Model() { return Scene().Model(); }

  // Runs one more frame, draws it and returns 1, so that callers can add up their pictures. The
  // dialogs folder must already exist; WriteDialogs makes it.
  int Write(const std::string& name) {
    platform::present::FrameRenderer frame(Scene().M().engine, kW, kH, tour_.sheets, tour_.text);
    platform::world::WorldPass pass(Scene().M().engine);
    frame.AddPass([&](platform::render::DrawList& list) { pass.DrawAll(list, kW, kH); });
    Scene().Frames(1);
    frame.Render();
    Save(tour_, frame, tour_.out / "dialogs" / (name + ".png"));
    return 1;
  }

  TourContext& tour_;
  // The order of these members matters. The dialogs come before the battle, which is given a plain
  // pointer to them, so they are destroyed after it. The layer is built from the battle's
  // presentation and so comes last.
  std::unique_ptr<RootBattleDialogs> dialogs;
  hud_testing::HudBattle battle;
  DialogsPresentation layer{battle.presentation};
};

int Countdown(TourContext& tour) {
  Shot shot(tour, hud_testing::kKillPlayerLevel, 0);
  trelk::simulation::BattleModel& model = shot.Model();
  // Puts the start three seconds ahead of the server's clock before the dialog opens, so that
  // there is time left to count down.
  model.battle.initSettings->startTime = shot.Scene().dialogs.context->serverTime.GetCurrentTimeLongMs() + 3000;
  shot.battle.hud->Hide();
  shot.layer.ShowWaitingDialog(shot.Scene().Context(), model, [] {});
  // Into the teams' phase, the fade-ins done.
  shot.Scene().Frames(90);
  return shot.Write("WaitingToStartDialog");
}

int Respawn(TourContext& tour) {
  Shot shot(tour, hud_testing::kKillPlayerLevel, 600);
  trelk::simulation::BattleModel& model = shot.Model();
  const int32_t local = model.localMappedPlayerId;
  trelk::model::TrelkTO* chain = model.GetTrelkForPlayer(local);
  if (chain == nullptr) return 0;
  // Five seconds from now, counted in ticks: at 50 ms a tick that would be 100 ticks. The dialog
  // below is given this same tick, so it agrees with the model.
  chain->respawnTick = model.GetCurrentTickNum() + 5000 / model.tickConstants->tickIntervalMs;
  // Ends up as the last player in the list who isn't the local one, or stays -1 when there is no
  // other.
  int32_t other = -1;
  for (const auto& p : model.battle.initSettings->players) {
    if (p.mappedPlayerId != local) other = p.mappedPlayerId;
  }
  shot.battle.hud->ShowKilledTrelk(other, local, chain->respawnTick);
  shot.Scene().Frames(75);
  return shot.Write("RespawnDialog");
}

int Revive(TourContext& tour, bool free) {
  Shot shot(tour, hud_testing::kKillNpcLevel, 400);
  // The battle's local player is the client's, as in a real session.
  trelk::simulation::BattleModel& model = shot.Model();
  if (auto* player = model.battle.initSettings->GetPlayer(model.localMappedPlayerId)) {
    player->id = shot.Scene().dialogs.player.playerId;
  }
  // The balance is set before the popup opens, and only for the paid offer.
  if (!free) shot.Scene().dialogs.SetBalance(trelk::gameconfig::CurrencyType::Premium, 250);
  if (free) {
    shot.battle.service->ShowTutorialRevivePopup([] {});
  } else {
    shot.battle.service->ShowRevivePopup([] {}, [] {});
  }
  return shot.Write(std::string("RevivePvE-") + (free ? "free" : "paid"));
}

int Rejoin(TourContext& tour) {
  Shot shot(tour, hud_testing::kCollectLevel, 500);
  std::shared_ptr<IRejoinDialog> rejoin = shot.layer.ShowRejoinDialog();
  // The picture is written even when no dialog comes back. The pointer is held until Write has
  // returned, so the dialog isn't released before it is drawn.
  if (rejoin) rejoin->ShowLostConnection();
  return shot.Write("RejoinBattleDialog-lostConnection");
}

int MatchOver(TourContext& tour, bool message) {
  // The two endings are shown on different levels and need different waits before the picture: 160
  // frames for the message, 70 for the count.
  Shot shot(tour, message ? hud_testing::kSurviveLevel : hud_testing::kKillPlayerLevel, 900);
  if (message) {
    shot.battle.service->ShowMatchOver();
    shot.Scene().Frames(160);
  } else {
    shot.battle.service->ShowBattleTimeUp();
    shot.Scene().Frames(70);
  }
  return shot.Write(std::string("MatchOverTransitionDialog-") + (message ? "message" : "count"));
}

}  // namespace

int WriteInBattleDialogs(TourContext& tour) {
  // Each call plays a battle of its own, so nothing carries over and the order is free. The sum is
  // seven, or six when Respawn finds no trelk for the local player.
  return Countdown(tour) + Respawn(tour) + Revive(tour, true) + Revive(tour, false) + Rejoin(tour) +
         MatchOver(tour, false) + MatchOver(tour, true);
}

}  // namespace trelk::tour
