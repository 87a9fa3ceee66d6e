/*
 * Builds the scene that the feed and chat tests share. FeedSetup prepares the game config and the
 * English texts; the constructor then registers the templates, creates the flow services and binds
 * them to the scene's context before it fills in the local player and the cached cards. The
 * destructor undoes the binding.
 */
#include "screens/social/tests/feed_fixture.h"

#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "resources/templates/templates.h"
#include "shell/global_context.h"
#include "wiring/client_types.h"

namespace feed_testing {

namespace {

dialogs_testing::DialogSceneSetup FeedSetup() {
  // Built once and copied into each scene's setup; the client types are registered before the
  // config is built.
  static const trelk::gameconfig::GameConfig content = [] {
    trelk::wiring::RegisterClientTypes();
    trelk::gameconfig::GameConfig c = trelk::content::BuildGameConfig();
    c.root->maxChatMessageLength = kChatLimit;
    return c;
  }();
  dialogs_testing::DialogSceneSetup setup;
  setup.config = content;
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(content).label) {
    if (label.translation) setup.translations[key] = *label.translation;
  }
  return setup;
}

}  // namespace

FeedScene::FeedScene() : scene(FeedSetup()) {
  trelk::templates::RegisterBuiltInTemplates(scene.templates);
  GlobalContext& context = *scene.context;
  flows.emplace(FlowServices{context, context.GetBackendContext(), rpc, flowsUi, allianceFeed, analytics});
  context.BindFlowServices(&*flows);
  scene.player.playerId = kMe;
  auto& me = *scene.player.player;
  me.playerId = kMe;
  me.profile.GetOrCreate().playerName = "Ada";
  me.coreInfo->allianceId = "a1";
  // A sender without a card here, such as "zz", has no cached name to show.
  std::vector<trelk::game::model::PlayerInfoTO> cards(3);
  cards[0].playerId = kMe;
  cards[0].name = "Ada";
  cards[1].playerId = kBo;
  cards[1].name = kBoName;
  cards[2].playerId = "cy";
  cards[2].name = "Cy";
  scene.player.CachePlayerInfos(cards);
}

// The context holds a pointer into `flows`, which is destroyed before `scene`, so the pointer is
// cleared first.
FeedScene::~FeedScene() { scene.context->BindFlowServices(nullptr); }

trelk::game::model::ChatMessageTO Line(const std::string& sender, int64_t time, const std::string& text,
                                       const std::string& roomId) {
  trelk::game::model::ChatMessageTO line;
  line.senderId = sender;
  line.timeOfSending = time;
  line.text = text;
  if (!roomId.empty()) line.roomId = roomId;
  return line;
}

}  // namespace feed_testing
