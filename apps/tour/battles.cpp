// Built-in battles played by bots, drawn as the client draws them: each
// mode's level and a boss level at the start, mid-fight and at the end,
// the camera on the middle of the fight rather than on the local chain.
#include <algorithm>
#include <string>

#include "apps/tour/tour.h"
#include "platform/present/frame.h"
#include "platform/world/transform.h"
#include "platform/world/world_pass.h"
#include "presentation/views/camera.h"
#include "presentation/world/testing/battle_scene.h"
#include "simulation/battle_model.h"

namespace trelk::tour {

int WriteBattles(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const char* const levels[] = {"meadow", "quarry", "marsh", "bastion", "graveyard", "arena", "lairmossjaw"};
  std::filesystem::create_directories(tour.out / "battles");
  int written = 0;
  for (const char* level : levels) {
    presentation::testing::SceneOptions options;
    options.width = kW;
    options.height = kH;
    options.resources = &tour.files;
    options.sheets = &tour.sheets;
    presentation::testing::BattleScene scene(level, options);
    platform::present::FrameRenderer frame(scene.engine.engine, kW, kH, tour.sheets, tour.text);
    platform::world::WorldPass pass(scene.engine.engine);
    frame.AddPass([&](platform::render::DrawList& list) { pass.DrawAll(list, kW, kH); });
    scene.Build();
    platform::engine::GameObject& focus = scene.engine.engine.CreateObject("TourFocus");
    platform::world::Transform::Of(focus);
    auto shot = [&](const char* when) {
      // A shot of the fight with most chains on the field: past the
      // respawns when too many are down.
      for (int i = 0; i < 600 && !scene.Ended(); ++i) {
        auto& progress = *scene.model->battle.progress;
        const auto* local = progress.GetUniquePlayerTrelkByPlayerId(scene.model->localMappedPlayerId);
        size_t alive = 0;
        for (const auto& trelk : progress.trelks) alive += trelk.hero ? 1 : 0;
        if (local && local->hero && alive * 4 >= progress.trelks.size() * 3) break;
        scene.TickAndFrame();
      }
      // The camera on the middle of the fight, so that both sides show.
      float x = 0, y = 0;
      int n = 0;
      for (const auto& trelk : scene.model->battle.progress->trelks) {
        if (!trelk.hero) continue;
        x += static_cast<float>(trelk.hero->position->x) / 1000;
        y += static_cast<float>(trelk.hero->position->y) / 1000;
        ++n;
      }
      if (FollowTarget* follow = scene.world->battleView()->GetFollowTarget(); follow && n > 0) {
        platform::world::Transform::Of(focus).SetPosition({x / n, y / n, 0});
        follow->SetTarget(&platform::world::Transform::Of(focus));
      }
      scene.Frames(40);
      frame.Render();
      frame.WritePng((tour.out / "battles" / (std::string(level) + "-" + when + ".png")).string());
      ++written;
    };
    scene.Ticks(40);
    shot("start");
    const int32_t duration = scene.model->battle.initSettings->durationInTicks;
    // Well into the fight: battles that end early are decided later than this.
    scene.Ticks(std::min(duration / 2, 700) - 40);
    shot("mid");
    // On to the end, or to the last seconds of a battle that lasts its time.
    while (!scene.Ended() && scene.model->GetCurrentTickNum() < duration - 40) scene.TickAndFrame();
    scene.Frames(20);
    shot("end");
  }
  return written;
}

}  // namespace trelk::tour
