// Built-in battles played by bots, drawn as the client draws them: each
// mode's level and a boss level at the start, mid-fight and at the end,
// the camera on the middle of the fight rather than on the local chain.
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>
#include <string>

#include "apps/tour/tour.h"
#include "platform/present/frame.h"
#include "platform/world/transform.h"
#include "platform/world/world_pass.h"
#include "platform/world/renderers.h"
#include "presentation/views/camera.h"
#include "presentation/views/effects.h"
#include "presentation/world/testing/battle_scene.h"
#include "gameconfig/tutorial_stage.h"
#include "simulation/battle_model.h"

namespace trelk::tour {

namespace {

// Every kind of effect the built-in content plays, laid out in a grid on a
// quiet battlefield, caught early in its life, each named under it.
void WriteEffects(TourContext& tour, int width, int height) {
  presentation::testing::SceneOptions options;
  options.width = width;
  options.height = height;
  options.resources = &tour.files;
  options.sheets = &tour.sheets;
  presentation::testing::BattleScene scene("meadow", options);
  platform::present::FrameRenderer frame(scene.engine.engine, width, height, tour.sheets, tour.text);
  platform::world::WorldPass pass(scene.engine.engine);
  frame.AddPass([&](platform::render::DrawList& list) { pass.DrawAll(list, width, height); });
  scene.Build();
  BattleView& view = *scene.world->battleView();
  VFXService& vfx = *scene.world->Kit()->vfx;
  platform::engine::GameObject& focus = scene.engine.engine.CreateObject("TourFocus");
  platform::world::Transform::Of(focus).SetPosition({0, 0, 0});
  if (FollowTarget* follow = view.GetFollowTarget()) follow->SetTarget(&platform::world::Transform::Of(focus));
  scene.Frames(60);
  // Only the effects on the ground.
  view.viewRoot.SetActive(false);
  const std::vector<std::pair<std::string, ViewPlayerRelation>> effects = {
      {"Particles/vfx_blast", ViewPlayerRelation::Myself},     {"Particles/vfx_blast", ViewPlayerRelation::Enemy},
      {"Particles/vfx_meteor", ViewPlayerRelation::SameTeam},  {"BattleParticles/WallExplosion", ViewPlayerRelation::None},
      {"BattleParticles/Character-Death", ViewPlayerRelation::Enemy},
      {"Particles/HeroHealEffect", ViewPlayerRelation::None},  {"Particles/freeze-vfx", ViewPlayerRelation::None},
      {"Particles/vfx_miasma_poison", ViewPlayerRelation::None}, {"Particles/vfx_pick", ViewPlayerRelation::None},
      {"Particles/power-up", ViewPlayerRelation::None},         {"Particles/EssenceSpawned", ViewPlayerRelation::None},
      {"Particles/DeployEffect", ViewPlayerRelation::None},     {"Particles/tower-hit-effect", ViewPlayerRelation::None},
      {"Particles/area_whirl", ViewPlayerRelation::None},       {"Particles/vfx_leech_drain", ViewPlayerRelation::None},
  };
  const float top = 4.6f, left = -9.5f;
  std::vector<platform::engine::GameObject*> ends;
  auto label = [&](const std::string& name, float x, float y) {
    platform::engine::GameObject& o = scene.engine.engine.CreateObject("Label", &view.vfxParent);
    platform::world::Transform::Of(o).SetPosition({x, y - 1.1f, 0});
    auto& text = o.AddComponent<platform::world::TextRenderer>();
    text.SetText(name);
    text.MutableStyle().size = 15;
    text.MutableStyle().color = {1, 1, 1, 1};
    text.SetBoxSize({220, 24});
    text.SetSortingLayer(1);
    text.SetSortingOrder(40);
  };
  for (size_t i = 0; i < effects.size(); ++i) {
    const float x = left + static_cast<float>(i % 5) * 4.75f;
    const float y = top - static_cast<float>(i / 5) * 3.2f;
    vfx.CreateEffect(effects[i].first, {x, y, 0}, nullptr, &view.vfxParent, 3000, {}, {}, {}, {}, effects[i].second);
    label(effects[i].first.substr(effects[i].first.find('/') + 1), x, y);
  }
  label("vfx_lightning", left + 2.25f, top - 9.2f);
  // A lightning between two marks on the last row.
  for (const float x : {left + 1.0f, left + 3.5f}) {
    platform::engine::GameObject& end = scene.engine.engine.CreateObject("End", &view.vfxParent);
    platform::world::Transform::Of(end).SetPosition({x, top - 9.2f, 0});
    ends.push_back(&end);
  }
  vfx.SpawnBattleParticleEffect(
      "vfx_lightning", {}, view,
      [&](platform::engine::GameObject& o) {
        if (auto* line = o.GetComponent<LineFromToEffect>()) {
          line->Init(&platform::world::Transform::Of(*ends[0]), &platform::world::Transform::Of(*ends[1]));
        }
      },
      3000);
  scene.Frames(8);
  frame.Render();
  Save(tour, frame, tour.out / "battles" / "effects.png");
}

// Each stage of the built-in tutorials, played by the developer pilot with
// the presentation attached, a moment into the stage.
int WriteTutorialStages(TourContext& tour, int width, int height) {
  using Stage = trelk::model::tutorial::TutorialStage;
  const std::pair<const char*, std::vector<std::pair<Stage, const char*>>> tutorials[] = {
      {"training",
       {{Stage::JoystickControl, "joystick"}, {Stage::MoveToMarker, "marker"}, {Stage::AttackWave, "attack-wave"},
        {Stage::TriggerSpell, "spell"}}},
      {"trainingtowers",
       {{Stage::DefendTower, "defend-tower"}, {Stage::DestroyEnemyTower, "enemy-tower"},
        {Stage::DestroyEnemyBase, "enemy-base"}}},
      {"trainingessence", {{Stage::CollectEssence, "essence"}}},
  };
  int written = 0;
  for (const auto& [level, stages] : tutorials) {
    presentation::testing::SceneOptions options;
    options.width = width;
    options.height = height;
    options.resources = &tour.files;
    options.sheets = &tour.sheets;
    options.tutorial = true;
    presentation::testing::BattleScene scene(level, options);
    platform::present::FrameRenderer frame(scene.engine.engine, width, height, tour.sheets, tour.text);
    platform::world::WorldPass pass(scene.engine.engine);
    frame.AddPass([&](platform::render::DrawList& list) { pass.DrawAll(list, width, height); });
    scene.Build();
    for (const auto& [stage, name] : stages) {
      if (!scene.PlayTutorialUntil(stage, 6000)) {
        std::fprintf(stderr, "tour: the %s tutorial did not reach its %s stage\n", level, name);
        continue;
      }
      for (int i = 0; i < 40; ++i) scene.TutorialStep();
      frame.Render();
      Save(tour, frame, tour.out / "battles" / ("tutorial-" + std::string(name) + ".png"));
      ++written;
    }
  }
  return written;
}

}  // namespace

int WriteBattles(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const char* const levels[] = {"meadow", "quarry", "marsh", "bastion", "graveyard", "arena", "lairmossjaw"};
  std::filesystem::create_directories(tour.out / "battles");
  WriteEffects(tour, kW, kH);
  int written = 1 + WriteTutorialStages(tour, kW, kH);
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
      Save(tour, frame, tour.out / "battles" / (std::string(level) + "-" + when + ".png"));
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
