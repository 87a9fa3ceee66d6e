#pragma once

// The replay browser over the built-in content, templates and English, with
// a backend that records the commands and lets the test answer them. The
// configuration offers replays of EssenceMine, Lives and Coop.

#include <cstdint>
#include <string>
#include <vector>

#include "model/players.h"
#include "net/social/testing/social_fixture.h"
#include "proto/replay_messages.h"
#include "screens/progress/replay_popup.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace replay_testing {

dialogs_testing::DialogSceneSetup ReplaySetup();
// The built-in content as it ships, with the modes it names for replays.
dialogs_testing::DialogSceneSetup BuiltInReplaySetup();

trelk::model::BattlePlayerInitTO Player(const std::string& name, int32_t team,
                                        std::vector<std::string> heroes = {"ranger"});

struct ReplayScene {
  ReplayScene();
  explicit ReplayScene(dialogs_testing::DialogSceneSetup setup);
  ~ReplayScene();

  // A replay of the node's own level.
  trelk::game::model::BattleReplayInfo Replay(const std::string& id, const std::string& node, int64_t endTime,
                                              std::vector<trelk::model::BattlePlayerInitTO> players = {});
  // Opens the popup as the home screen's opener does and waits out the frame.
  ReplayPopup& Open(trelk::gameconfig::BattleModeType mode = trelk::gameconfig::BattleModeType::EssenceMine);
  ReplayPopup& Popup();
  // A lone row, as the alliance feed shows one.
  ReplayScrollItem& LoneRow();
  void Answer(const std::vector<trelk::game::model::BattleReplayInfo>& replays);
  // The replay ids of the active rows, top down.
  std::vector<std::string> ShownIds();
  void Click(platform::engine::GameObject& o) { scene.ui.driver.Click(o); }
  void Seconds(double seconds) { scene.Step(static_cast<int>(seconds * 60 + 0.5)); }

  dialogs_testing::DialogScene scene;
  social_testing::RecordingRpcService rpc;
};

}  // namespace replay_testing
