// The alliance feed and the chat view with 40 cached entries each (the
// cache's limit): a refresh pass once everything is shown (what every 2 s
// costs), and a pass that fills an empty screen with all 40.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "net/backend/backend_rpc_service.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "net/social/alliance_feed.h"
#include "resources/content/content.h"
#include "resources/templates/social_templates.h"
#include "resources/templates/templates.h"
#include "screens/social/alliance_messages_ui.h"
#include "screens/social/chat_ui.h"
#include "shell/global_context.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace {

using trelk::game::model::AllianceNotificationTO;
using trelk::game::model::AllianceNotificationType;
using trelk::game::model::ChatMessageTO;

// Both the number of entries stored and the number the checks expect to see on screen, so the two
// cannot drift apart.
constexpr int kEntries = 40;
// A fixed base time, so the entries carry the same times in every run. Entry i is stamped i * 1000
// later, which gives them distinct, rising times.
constexpr int64_t kNow = 1'767'000'000'000;

// Accepts every call and does nothing, so the screens can be wired up without a backend. Commands
// get no answer, and code that waits for one would not go on.
class QuietRpc final : public GameRpcService {
 public:
  void InitDependencies(BackendContext&) override {}
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange>) override {}
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>>) override {}
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand>, bool) override {}
  void Disconnect() override {}
  void SwitchOnSilentMode() override {}
  void SwitchOffSilentMode() override {}
};

dialogs_testing::DialogSceneSetup Setup() {
  // Built once, on the first call, and shared by later scenes. The types are registered before the
  // config is built. Each setup receives its own copy, so a scene cannot change the content of the
  // next.
  static const trelk::gameconfig::GameConfig content = [] {
    trelk::wiring::RegisterClientTypes();
    trelk::gameconfig::GameConfig c = trelk::content::BuildGameConfig();
    c.root->maxChatMessageLength = 200;
    return c;
  }();
  dialogs_testing::DialogSceneSetup setup;
  setup.config = content;
  return setup;
}

// Every third line is the player's own and the rest come from seven others: i = 9 is from "me", i
// = 8 from "p1" and i = 4 from "p4". The number at the end keeps the texts distinct.
ChatMessageTO Said(int i) {
  ChatMessageTO line;
  line.senderId = i % 3 == 0 ? "me" : "p" + std::to_string(i % 7);
  line.timeOfSending = kNow + i * 1000;
  line.text = "A line of chat of ordinary length, number " + std::to_string(i);
  return line;
}

// The order of the members matters: flows refers to the scene's context and to the four services,
// so it is declared after them and destroyed before them.
struct Scene {
  Scene() : scene(Setup()) {
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    GlobalContext& context = *scene.context;
    flows.emplace(FlowServices{context, context.GetBackendContext(), rpc, flowsUi, allianceFeed, analytics});
    // The context receives the address of the object inside flows, so a Scene has to stay where it
    // was built until the destructor takes the binding back.
    context.BindFlowServices(&*flows);
    scene.player.playerId = "me";
    scene.player.player->playerId = "me";
    std::vector<trelk::game::model::PlayerInfoTO> cards;
    // The cards p0 to p6 cover every sender that i % 7 can give, so the names of the other players
    // are in the cache.
    for (int i = 0; i < 7; ++i) {
      trelk::game::model::PlayerInfoTO card;
      card.playerId = "p" + std::to_string(i);
      card.name = "Player " + std::to_string(i);
      cards.push_back(card);
    }
    scene.player.CachePlayerInfos(cards);
    for (int i = 0; i < kEntries; ++i) {
      AllianceNotificationTO n;
      n.notificationId = "n" + std::to_string(i);
      n.timeSent = kNow + i * 1000;
      // Entries 4, 9, 14 and so on up to 39 are joins, 8 of the 40, and the other 32 are messages.
      // The matching optional part is filled along with the type.
      if (i % 5 == 4) {
        n.notificationType = AllianceNotificationType::JoinAlliance;
        n.joinAllianceMessageNotificationTO.emplace().playerId = "p" + std::to_string(i % 7);
      } else {
        n.notificationType = AllianceNotificationType::MessageAlliance;
        n.messageAllianceNotificationTO.emplace().message = Said(i);
      }
      AddAllianceNotification(scene.player, n);
    }
    std::vector<ChatMessageTO> lines;
    for (int i = 0; i < kEntries; ++i) lines.push_back(Said(i));
    scene.player.AddNewGlobalMessages(lines);
  }
  // Runs before the members are destroyed, so the context does not keep a pointer to flows after
  // it is gone.
  ~Scene() { scene.context->BindFlowServices(nullptr); }

  AllianceMessagesUI& Feed() {
    AllianceMessagesUI& feed = trelk::templates::social::BuildAllianceMessages(*scene.dialogs, {760, 560});
    feed.InitDependencies(*scene.context);
    feed.Init();
    // Stops the feed's own periodic refresh, so that the passes measured are the ones the
    // benchmark asks for.
    feed.StopRefreshUI();
    return feed;
  }
  ChatUI& Chat() {
    ChatUI& chat = trelk::templates::social::BuildChatUI(*scene.dialogs, {620, 480});
    chat.InitDependencies(*scene.context);
    chat.Init("Global chat", ChatUI::kGlobalRoom);
    return chat;
  }

  dialogs_testing::DialogScene scene;
  QuietRpc rpc;
  OfflineFlowsUi flowsUi;
  OfflineAllianceFeed allianceFeed;
  RecordingFlowAnalytics analytics;
  std::optional<FlowServices> flows;
};

void BM_FeedRefreshPass(benchmark::State& state) {
  Scene s;
  AllianceMessagesUI& feed = s.Feed();
  // This pass and the frame after it fill the feed before timing starts, so the timed passes meet
  // entries that are already shown.
  feed.RefreshPass();
  s.scene.Step();
  // An error raised before the loop makes the loop run no iterations, so no time is reported for a
  // half-filled feed.
  if (feed.ShownMessages().size() != kEntries) state.SkipWithError("the feed is not filled");
  for (auto _ : state) feed.RefreshPass();
}
BENCHMARK(BM_FeedRefreshPass)->Unit(benchmark::kMicrosecond);

void BM_ChatRefreshPass(benchmark::State& state) {
  Scene s;
  ChatUI& chat = s.Chat();
  chat.RefreshPass();
  s.scene.Step();
  if (chat.ShownLines().size() != kEntries) state.SkipWithError("the chat is not filled");
  for (auto _ : state) chat.RefreshPass();
}
BENCHMARK(BM_ChatRefreshPass)->Unit(benchmark::kMicrosecond);

void BM_FeedFirstPassOf40(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    state.PauseTiming();
    // Made over an empty feed, whose first pass runs as it is made.
    auto entries = std::move(s.scene.player.allianceNotifications);
    auto ids = std::move(s.scene.player.allianceNotificationsIds);
    // A moved-from container is valid but its content is unspecified, so both are cleared
    // explicitly before the feed is built over them.
    s.scene.player.allianceNotifications.clear();
    s.scene.player.allianceNotificationsIds.clear();
    AllianceMessagesUI& feed = s.Feed();
    // Entries and their ids go back together, after the feed is made and before the clock starts,
    // so the timed pass is the one that finds all 40.
    s.scene.player.allianceNotifications = std::move(entries);
    s.scene.player.allianceNotificationsIds = std::move(ids);
    state.ResumeTiming();
    feed.RefreshPass();
    state.PauseTiming();
    if (feed.ShownMessages().size() != kEntries) state.SkipWithError("the feed is not filled");
    feed.Object().Destroy();
    // Runs a frame after the destruction, outside the timed part, before the next iteration builds
    // another feed in the same scene.
    s.scene.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FeedFirstPassOf40)->Unit(benchmark::kMicrosecond);

void BM_ChatFirstPassOf40(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    state.PauseTiming();
    // The cached lines stay in place while the chat is built, and building it is not timed. Only
    // the explicit pass that follows is.
    ChatUI& chat = s.Chat();
    state.ResumeTiming();
    chat.RefreshPass();
    state.PauseTiming();
    chat.Object().Destroy();
    s.scene.Step();
    // The clock has to be running again when the iteration ends, so the pause for the clean-up is
    // closed here.
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ChatFirstPassOf40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
