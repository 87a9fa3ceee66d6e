#include "hud/controls/testing/hud_scene.h"

#include <gtest/gtest.h>

#include "model/trelk.h"
#include "ui/dialogs/messages.h"

namespace {

// The scene's battle stands still for the person: with no input the local
// chain keeps its place while the battle runs.
TEST(HudScene, LocalChainWaitsForInput) {
  hud_testing::HudScene scene(hud_testing::kKillPlayerLevel);
  auto& model = scene.Model();
  const trelk::model::TrelkTO* chain = model.GetTrelkForPlayer(model.localMappedPlayerId);
  ASSERT_NE(chain, nullptr);
  const auto start = chain->trelkPosition;
  scene.Ticks(30);
  chain = model.GetTrelkForPlayer(model.localMappedPlayerId);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->trelkPosition, start);
  scene.messages->ShowMessage("hello", 1.5, "");
  scene.Frames(1);
  EXPECT_EQ(scene.Driver().LabelText("Canvas/Dialogs/Hud/Message"), "hello");
}

}  // namespace
