#pragma once

// The profile screens over the built-in content, templates and English: a
// local player "me" (Owner of the alliance "a1", level 1) and a backend that
// records the commands and lets the test answer them.

#include <memory>
#include <string>

#include "net/social/testing/social_fixture.h"
#include "player/player_state.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace profile_testing {

constexpr const char* kMe = "me";
constexpr const char* kAlliance = "a1";

dialogs_testing::DialogSceneSetup ProfileSetup();

struct ProfileScene {
  ProfileScene();
  ~ProfileScene();

  trelk::game::model::PlayerTO& Me() { return *scene.player.player; }
  // A player of the local player's alliance with that role.
  static trelk::game::model::PlayerTO Other(const std::string& id, trelk::game::model::AllianceRole role,
                                            const std::string& allianceId = kAlliance);
  void SetXp(int32_t amount);
  int32_t Xp();
  // Steps until the frame's delayed opening has run.
  void Open() { scene.Step(30); }
  void Seconds(double seconds) { scene.Step(static_cast<int>(seconds * 60 + 0.5)); }
  void Click(platform::engine::GameObject& o) { scene.ui.driver.Click(o); }

  dialogs_testing::DialogScene scene;
  social_testing::RecordingRpcService rpc;
};

}  // namespace profile_testing
