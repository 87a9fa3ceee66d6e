// The developer tools' pictures: the minimap of every built-in level, each
// part of the battle's debug overlay switched on over a built-in battle, and
// the headless simulator's screen over the built-in content.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "apps/tour/tour.h"
#include "devtools/minimap/minimap_creator.h"
#include "devtools/simulation/command_line.h"
#include "devtools/simulation_screen/simulation_screen.h"
#include "platform/http/http.h"
#include "platform/patch/bspatch.h"
#include "platform/services/platform_services.h"
#include "platform/storage/files.h"
#include "platform/ui/testing/ui_scene.h"
#include "resources/templates/templates.h"
#include "platform/present/frame.h"
#include "platform/world/transform.h"
#include "platform/world/world_pass.h"
#include "presentation/views/camera.h"
#include "presentation/world/gizmos.h"
#include "presentation/world/testing/battle_scene.h"
#include "simulation/battle_model.h"

namespace trelk::tour {

namespace {

// Whole pixels blown up, so that each atlas pixel shows as a block.
platform::render::Texture ScaledUp(const platform::render::Texture& from, int factor) {
  platform::render::Texture to(from.Width() * factor, from.Height() * factor);
  for (int y = 0; y < to.Height(); ++y) {
    // Integer division sends each block of factor by factor pixels to one source pixel: with a
    // factor of 3, x of 0 to 2 reads source column 0 and x of 3 to 5 reads column 1. The target's
    // size is an exact multiple of the source's, so the last block ends on the last source pixel.
    for (int x = 0; x < to.Width(); ++x) to.Set(x, y, from.At(x / factor, y / factor));
  }
  return to;
}

// Returns the number of pictures written. A level with no map id, with an id the content doesn't
// hold, or with an empty minimap is passed over and not counted.
int WriteMinimaps(TourContext& tour) {
  const auto& config = presentation::testing::BattleScene::Content();
  int written = 0;
  for (const auto& [id, level] : config.mapLevels) {
    const gameconfig::MapTemplate* map = level.mapId ? config.MapById(*level.mapId) : nullptr;
    if (!map) continue;
    const platform::render::Texture minimap = devtools::MinimapCreator::CreateMinimapTexture(*map);
    if (minimap.Width() == 0 || minimap.Height() == 0) continue;
    // The largest whole factor that keeps the longer side within 720: a minimap of 50 by 90 gets 8
    // and comes out at 400 by 720. For one longer than 720 the division gives 0, and the lower
    // bound of 1 keeps it at its own size instead of shrinking it to nothing.
    const int factor = std::max(1, 720 / std::max(minimap.Width(), minimap.Height()));
    ScaledUp(minimap, factor)
        .WritePng((tour.out / "devtools" / ("Minimap-" + id + ".png")).string());
    ++written;
  }
  return written;
}

// The level that shows a part best, and where to look.
struct GizmoShot {
  GizmoDrawing drawing;
  const char* level;
  // Picks which positions of the battle are averaged into the point the camera follows; it has no
  // effect on what the overlay draws.
  enum class Focus { Heroes, Towers, Obstacles, LocalTrelk, Projectiles } focus;
};

int WriteGizmos(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  using F = GizmoShot::Focus;
  const GizmoShot shots[] = {
      {GizmoDrawing::TrelkTurninPointsPath, "lairmossjaw", F::LocalTrelk},
      {GizmoDrawing::TrelkBoundingBoxes, "meadow", F::Heroes},
      {GizmoDrawing::StaticCollidableObjectsBoundingBoxes, "quarry", F::Obstacles},
      {GizmoDrawing::NonMovableCollidableObjectsBoundingBoxes, "quarry", F::Obstacles},
      {GizmoDrawing::HeroAttackingBoundingBoxes, "meadow", F::Heroes},
      {GizmoDrawing::TurningIndicator, "meadow", F::Heroes},
      {GizmoDrawing::NpcTrelkGizmos, "lairmossjaw", F::Heroes},
      {GizmoDrawing::ProjectilesGizmos, "meadow", F::Projectiles},
      {GizmoDrawing::BaseGizmos, "bastion", F::Towers},
      {GizmoDrawing::TowerGizmos, "bastion", F::Towers},
      {GizmoDrawing::SpecialTilesGizmos, "marsh", F::Heroes},
      {GizmoDrawing::TrelkPathPoints, "meadow", F::Heroes},
      {GizmoDrawing::DestructibleObstacles, "quarry", F::Obstacles},
  };
  int written = 0;
  // Every shot builds its own battle, so a part switched on for one picture is not still on in the
  // next.
  for (const GizmoShot& shot : shots) {
    presentation::testing::SceneOptions options;
    options.width = kW;
    options.height = kH;
    options.resources = &tour.files;
    options.sheets = &tour.sheets;
    presentation::testing::BattleScene scene(shot.level, options);
    platform::present::FrameRenderer frame(scene.engine.engine, kW, kH, tour.sheets, tour.text);
    platform::world::WorldPass pass(scene.engine.engine);
    frame.AddPass([&](platform::render::DrawList& list) { pass.DrawAll(list, kW, kH); });
    scene.Build();
    scene.Ticks(300);
    auto& progress = *scene.model->battle.progress;
    // Waits for two projectiles in the air at once, for at most 1500 more steps or until the
    // battle ends. The picture is taken either way, with however many there are by then.
    if (shot.focus == F::Projectiles) {
      for (int i = 0; i < 1500 && progress.projectiles.size() < 2 && !scene.Ended(); ++i)
        scene.TickAndFrame();
    }
    // The camera on the middle of what the part draws.
    float x = 0, y = 0;
    int n = 0;
    // Sums positions for the average below. Battle positions are in thousandths of a world unit,
    // so 2500 becomes 2.5. A null position, such as the one passed for a trelk without a hero,
    // adds nothing to the sum or to the count.
    auto add = [&](const common::LongPosition* p) {
      if (!p) return;
      x += static_cast<float>(p->x) / 1000;
      y += static_cast<float>(p->y) / 1000;
      ++n;
    };
    switch (shot.focus) {
      case F::Heroes:
        for (const auto& t : progress.trelks) add(t.hero ? t.hero->position.get() : nullptr);
        break;
      // Towers and bases go into one average, so the camera ends up between them.
      case F::Towers:
        for (const auto& t : progress.towers) add(t.position.get());
        for (const auto& t : progress.bases) add(t.position.get());
        break;
      case F::Obstacles:
        for (const auto& o : progress.destructableObstacles) add(o.position.get());
        break;
      case F::LocalTrelk:
        // Takes the trelk's own position and not its hero's, so this focus doesn't look at whether
        // the hero is there.
        if (const auto* t = scene.model->GetTrelkForPlayer(scene.model->localMappedPlayerId))
          add(t->trelkPosition.get());
        break;
      case F::Projectiles:
        for (const auto& p : progress.projectiles) add(p.position.get());
        break;
    }
    platform::engine::GameObject& focus = scene.engine.engine.CreateObject("TourFocus");
    // With nothing to average the camera goes to the origin, which also avoids dividing by zero.
    // Two positions with x of 2 and 6 put it at 4.
    platform::world::Transform::Of(focus).SetPosition({n > 0 ? x / n : 0, n > 0 ? y / n : 0, 0});
    if (FollowTarget* follow = scene.world->battleView()->GetFollowTarget()) {
      follow->SetTarget(&platform::world::Transform::Of(focus));
    }
    // The target is set before these frames so that the camera has time to move to it. The overlay
    // part is switched on after them, and the render that follows draws it.
    scene.Frames(40);
    scene.world->SetGizmo(shot.drawing, true);
    frame.Render();
    const std::string name(GizmoDrawingName(shot.drawing));
    Save(tour, frame, tour.out / "devtools" / ("Gizmos-" + name + ".png"));
    ++written;
  }
  return written;
}

// The simulator's screen: as it opens, with a level's players set up and a
// hero list open, and with the summary of a few battles.
int WriteSimulationScreen(TourContext& tour) {
  namespace ui = platform::ui;
  constexpr int kW = 1280, kH = 720;
  const std::filesystem::path data = tour.out / "devtools" / "simulation-data";
  // Clears what an earlier run left behind, so that the screen opens on an empty data folder each
  // time. Only this subfolder goes; the other pictures in devtools stay.
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  platform::storage::LocalFileSystem files(data.string());
  platform::http::CurlHttpClient http;
  platform::patch::BsdiffPatchApplier patcher;
  platform::services::OfflineInGameConsole console;
  platform::engine::TemplateRegistry templates;
  // The templates have to be registered before the screen is opened from them below.
  templates::RegisterDevtoolsSimulationTemplates(templates);
  ui::testing::UiScene scene(kW, kH);
  platform::present::FrameRenderer frame(scene.m.engine, kW, kH, tour.sheets, tour.text);
  ::devtools::HeadlessSimulationUI* screen =
      ::devtools::OpenHeadlessSimulationScreen(templates, scene.canvas.Object(), {tour.files, files, http, patcher, console});
  if (screen == nullptr) return 0;
  int written = 0;
  // By default runs one frame first, so that changes made since the last picture show in this one.
  // With `step` false it draws the scene as it stands.
  const auto shot = [&](const std::string& name, bool step = true) {
    if (step) scene.driver.Frames(1);
    frame.Render();
    Save(tour, frame, tour.out / "devtools" / ("Simulator-" + name + ".png"));
    ++written;
  };
  shot("open");

  const std::vector<std::string> levels = trelk::devtools::DefaultLevels(*screen->Simulation());
  // Without a default level there is nothing to set up, and the opening picture is the only one
  // counted.
  if (levels.empty()) return written;
  const std::vector<std::string>& ids = screen->Simulation()->mapLevelIds;
  // The selection's value is the level's index in `mapLevelIds`: the third id gives 2.
  screen->mapSelection->SetValue(static_cast<int32_t>(std::find(ids.begin(), ids.end(), levels.front()) - ids.begin()));
  // The player rows are read after a frame has run with the new level selected, since they belong
  // to that level.
  scene.driver.Frames(1);
  const auto& rows = screen->Rows();
  for (size_t p = 0; p < rows.size(); ++p) {
    for (size_t k = 0; k < rows[p]->heroSelection.size(); ++k) {
      // Gives values from 1 to 6 that run on from row to row: with three heroes a row, the first
      // row gets 1, 2, 3, the second 4, 5, 6, and the third starts again at 1.
      rows[p]->heroSelection[k]->SetValue(static_cast<int32_t>(1 + (p * 3 + k) % 6));
    }
    // Only the first hero's level is changed, going round 0, 1, 2 by row; the teams alternate
    // between 0 and 1.
    rows[p]->heroLevelSelection[0]->SetValue(static_cast<int32_t>(p % 3));
    rows[p]->teamSelection->SetValue(static_cast<int32_t>(p % 2));
  }
  shot("players");
  if (!rows.empty()) {
    scene.driver.Click(rows[0]->heroSelection[1]->Object());
    shot("hero-list");
    // The open list is hidden again so that it doesn't cover the pictures that follow; the level
    // list below is treated the same way.
    rows[0]->heroSelection[1]->Hide();
  }
  scene.driver.Click(screen->mapSelection->Object());
  shot("level-list");
  screen->mapSelection->Hide();
  screen->numSimulations->SetText("2");
  screen->OnStartSimulationClicked();
  // Drawn before the frame in which the battles run.
  shot("waiting", false);
  // The frame that this call runs first is the one in which the battles are played, so the picture
  // shows their summary. A frame added before the waiting picture would spoil that one.
  shot("result");
  // The screen is destroyed, and one more frame run, while the scene and the services handed to it
  // are still alive.
  screen->Object().Destroy();
  scene.driver.Frames(1);
  return written;
}

}  // namespace

int WriteDevtools(TourContext& tour) {
  // The writers save straight into this folder, so it is made first. They can run in any order, as
  // their file names start differently: Minimap-, Gizmos- and Simulator-.
  std::filesystem::create_directories(tour.out / "devtools");
  return WriteMinimaps(tour) + WriteGizmos(tour) + WriteSimulationScreen(tour);
}

}  // namespace trelk::tour
