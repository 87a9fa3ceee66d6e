/*
 * Decides which world component a battle session gets and remembers it through a weak reference,
 * so the camera calls reach the newest world and do nothing once it is gone. The pools and other
 * services come from the constructor, MutableServices or BindGlobal, and must be set before a
 * battle is added: with either pool absent, the battle goes to the wrapped screens.
 */
#include "presentation/world/scene_presentation.h"

#include "battleclient/session/battle_context.h"
#include "presentation/views/camera.h"
#include "shell/global_context.h"

ScenePresentation::ScenePresentation(WorldServices services, IBattlePresentation& screens)
    : services_(std::move(services)), screens_(screens) {}

IBattleWorld& ScenePresentation::AddBattleWorld(platform::engine::GameObject& sessionObject, BattleContext& context,
                                                BattleSession& session, BattleWorldKind kind) {
  // Without pools there is nothing to draw the battle with.
  if (!services_.battleTemplatePool || !services_.heroTemplatePool) {
    // world_ keeps its old value on this path, so camera calls still go to an earlier world while
    // one is alive.
    return screens_.AddBattleWorld(sessionObject, context, session, kind);
  }
  // The sessions' own recording worlds settle nothing here: this world plays
  // the battle's end itself.
  switch (kind) {
    case BattleWorldKind::Replay: {
      auto& world = sessionObject.AddComponent<BattleReplayWorld>(services_);
      world.InitDependencies(context, session);
      world_ = &world;
      return world;
    }
    case BattleWorldKind::Tutorial: {
      auto& world = sessionObject.AddComponent<BattleTutorialWorld>(services_);
      world.InitDependencies(context, session);
      world_ = &world;
      return world;
    }
    // Online has no case body of its own and gets the plain BattleWorld below.
    case BattleWorldKind::Online:
      break;
  }
  auto& world = sessionObject.AddComponent<BattleWorld>(services_);
  world.InitDependencies(context, session);
  world_ = &world;
  return world;
}

void ScenePresentation::BindGlobal(GlobalContext& global) {
  services_.global = &global;
  services_.battleTemplatePool = global.battleTemplatePool.get();
  services_.heroTemplatePool = global.heroTemplatePool.get();
  services_.audioService = global.audioService.get();
  services_.resources = &global.Resources();
}

// Gives null when the world, its battle view or the follow target is absent, so callers check one
// pointer.
FollowTarget* ScenePresentation::Camera() const {
  GizmosWorld* world = world_.Get();
  BattleView* view = world ? world->battleView() : nullptr;
  return view ? view->GetFollowTarget() : nullptr;
}

void ScenePresentation::MoveCameraToTarget(float seconds) {
  FollowTarget* camera = Camera();
  if (!camera) return;
  if (seconds <= 0) {
    camera->setPauseFollowing(false);
    return;
  }
  camera->ZoomOut();
  // With seconds = 3 the second argument is 1.5.
  camera->MoveToTarget(seconds, seconds / 2, 5);
}

void ScenePresentation::ResumeCameraFollowing() {
  if (FollowTarget* camera = Camera()) camera->setPauseFollowing(false);
}
