#include "hud/controls/testing/hud_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/trelk.h"
#include "player/player_state.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/hero_view.h"
#include "presentation/world/battle_world.h"
#include "shell/global_context.h"
#include "ui/dialogs/messages.h"
#include "ui/media/audio_clips.h"
#include "ui/media/audio_service.h"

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

// The clips the sounds asked for: a clip is looked up only when it plays.
class AskedClips final : public IAudioClipLoader {
 public:
  AudioClipRef Load(const std::string& path) override {
    asked.push_back(path);
    return nullptr;
  }
  std::vector<AudioClipRef> LoadAll(const std::string&) override { return {}; }
  std::vector<std::string> asked;
};

TEST(HudScene, BattleSoundsReadTheSettingsAHeaderBroughtDuringTheBattle) {
  AskedClips loader;
  AudioClipPool clips(loader);
  hud_testing::HudSceneOptions options;
  options.beforeBattle = [&](GlobalContext& context) {
    context.audioService = std::make_shared<AudioService>(clips, context);
    context.GetLocalPlayer().player.GetOrCreate().additionalInfo.GetOrCreate().settings.GetOrCreate().soundEffectsOn =
        false;
  };
  hud_testing::HudScene scene(hud_testing::kKillPlayerLevel, options);
  scene.Ticks(2);
  const auto& model = scene.Model();
  const trelk::model::TrelkTO* chain = model.GetTrelkForPlayer(model.localMappedPlayerId);
  ASSERT_TRUE(chain != nullptr && chain->hero);
  Trelk3DView* view = scene.battle->world->battleView()->FindTrelk3DView(chain->trelkId);
  Hero3DView* hero = view != nullptr ? view->Find(chain->hero->heroId) : nullptr;
  ASSERT_NE(hero, nullptr);
  // A reply's header carries the settings part: the battle's views saw the
  // one it frees.
  trelk::game::model::PlayerTO header;
  header.additionalInfo.GetOrCreate().settings.GetOrCreate().soundEffectsOn = true;
  scene.dialogs.context->GetLocalPlayer().SetNonNullPlayerElements(std::move(header));
  hero->PlaySound("Hero_Hit");
  ASSERT_FALSE(loader.asked.empty());
  EXPECT_NE(loader.asked.back().find("Hero_Hit"), std::string::npos);
}

}  // namespace
