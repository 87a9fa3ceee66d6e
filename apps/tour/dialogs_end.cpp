// The two-team scoreboard over the battle it ends: a won battle once every
// card has slid in and the MVP's has pulsed, and a draw.
#include <string>

#include "apps/tour/tour.h"
#include "battleclient/session/battle_simulator.h"
#include "gameconfig/constants.h"
#include "hud/controls/testing/hud_scene.h"
#include "hud/dialogs/battle_end_dialog.h"
#include "hud/testing/hud_battle.h"
#include "platform/present/frame.h"
#include "platform/world/world_pass.h"
#include "shell/global_context.h"
#include "ui/media/sprite_pools.h"
#include "simulation/battle_model.h"
#include "ui/dialogs/root_ui.h"

namespace trelk::tour {

namespace {

namespace model = trelk::model;

// The battle's own outcome made a win of the local team (or a draw), with
// scores and an MVP to show.
model::BattleResultTO Shaped(const trelk::simulation::BattleModel& battle, model::BattleResultTO result, bool draw) {
  const int32_t local =
      trelk::simulation::battle_model_helper::GetTeamId(battle.localMappedPlayerId, battle.battle.progress->teams);
  result.winnerIds.clear();
  result.winnerTeamId = draw ? 0 : local;
  for (const auto& p : battle.battle.initSettings->players) {
    const int32_t team = trelk::simulation::battle_model_helper::GetTeamId(p.mappedPlayerId, battle.battle.progress->teams);
    if (!draw && team == local) result.winnerIds.push_back(p.mappedPlayerId);
  }
  if (result.rankings.empty()) {
    int32_t points = 120;
    for (const auto& p : battle.battle.initSettings->players) {
      model::BattlePlayerRankTO rank;
      rank.mappedPlayerId = p.mappedPlayerId;
      rank.points = points;
      points -= 25;
      result.rankings.push_back(rank);
    }
  }
  bool anyMvp = false;
  for (const auto& r : result.rankings) anyMvp = anyMvp || r.isMVP;
  if (!anyMvp && !result.rankings.empty()) result.rankings.front().isMVP = true;
  const auto& teamIds = battle.battle.initSettings->teamIds;
  result.teamsScore.Clear();
  {
    for (size_t i = 0; i < teamIds.size(); ++i) {
      model::BattleTeamScoreTO score;
      score.teamId = teamIds[i];
      score.score = draw ? 2 : (teamIds[i] == local ? 3 : 1);
      result.teamsScore.Add(teamIds[i], score);
    }
  }
  return result;
}

}  // namespace

int WriteBattleEndDialogs(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  int written = 0;
  for (const bool draw : {false, true}) {
    hud_testing::HudSceneOptions options;
    options.localPlayerPlays = false;
    options.resources = &tour.files;
    options.sheets = &tour.sheets;
    // The players' pictures, which the client has cached by the battle's end.
    options.beforeBattle = [](GlobalContext& global) {
      global.spritesheetPool->LoadSpritesheet(std::string(trelk::gameconfig::GameConfigConstants::AllianceAndPlayersProfileSheetName));
    };
    hud_testing::HudBattle battle(hud_testing::kKillPlayerLevel, options);
    hud_testing::HudScene& scene = battle.Scene();
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    platform::world::WorldPass pass(scene.M().engine);
    frame.AddPass([&](platform::render::DrawList& list) { pass.DrawAll(list, kW, kH); });
    // Into the fight, with kills and deaths on the cards.
    for (int i = 0; i < 1500 && !scene.battle->Ended(); ++i) scene.TickAndFrame();

    // Trophy counts as a ladder would give them.
    int32_t trophies = 340;
    for (auto& p : scene.Model().battle.initSettings->players) {
      p.currentTrophies = trophies;
      p.trophiesWin = 28;
      p.trophiesLose = -18;
      p.trophiesDraw = 4;
      trophies += 45;
    }
    BattleContext& context = scene.Context();
    auto* dialog = scene.dialogs.root->ShowBattleDialog<BattleEndDialog>(BattleEndDialog::kTemplatePath, context);
    if (!dialog) continue;
    dialog->battleResult = Shaped(scene.Model(), dialog->battleResult, draw);
    dialog->Init(context);
    // The opening, the slide-in and the MVP's pulse.
    scene.Frames(150);
    frame.Render();
    Save(tour, frame, tour.out / "dialogs" / (std::string(BattleEndDialog::kDialogId) + (draw ? "-draw" : "-won") + ".png"));
    ++written;
  }
  return written;
}

}  // namespace trelk::tour
