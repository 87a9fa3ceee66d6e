#pragma once

// The feed and chat screens over the built-in content, templates and
// English: a local player "me" named "Ada" in the alliance "a1", the players
// "bo" (named "<b>NOT</b> amused", as the mock names one) and "cy" cached,
// chat cut at 20 characters, and a backend that records the commands and
// lets the test answer them.

#include <memory>
#include <optional>
#include <string>

#include "net/flows/testing/offline_flows_ui.h"
#include "net/social/testing/social_fixture.h"
#include "player/notifications.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace feed_testing {

constexpr const char* kMe = "me";
constexpr const char* kBo = "bo";
constexpr const char* kBoName = "<b>NOT</b> amused";
constexpr int32_t kChatLimit = 20;

struct FeedScene {
  FeedScene();
  ~FeedScene();

  void Seconds(double seconds) { scene.Step(static_cast<int>(seconds * 60 + 0.5)); }
  platform::ui::UiDriver& Driver() { return scene.ui.driver; }
  // What the command at `i` sends, read as the request message M.
  template <class M>
  M Sent(size_t i) {
    M m;
    auto body = rpc.BodyOf(i);
    if (body) protobuf::MessageReader::MergeFrom(m, *body);
    return m;
  }

  dialogs_testing::DialogScene scene;
  social_testing::RecordingRpcService rpc;
  OfflineFlowsUi flowsUi;
  OfflineAllianceFeed allianceFeed;
  RecordingFlowAnalytics analytics;
  std::optional<FlowServices> flows;
};

trelk::game::model::ChatMessageTO Line(const std::string& sender, int64_t time, const std::string& text,
                                       const std::string& roomId = "");

}  // namespace feed_testing
