/*
 * Plays the backend for the social tests: commands handed over are queued, and the test answers or
 * fails them in the order they came. The index answered splits the queue into settled and waiting
 * commands, and Answer and Fail both move it on. No method here removes a command, so its request
 * body can still be read after its reply.
 */
#include "net/social/testing/social_fixture.h"

#include <utility>

namespace social_testing {

void RecordingRpcService::ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool discardIfBusy) {
  commands.push_back(std::move(command));
  discardIfBusyFlags.push_back(discardIfBusy);
}

BackEndServiceCommand* RecordingRpcService::Waiting() {
  return answered < commands.size() ? commands[answered].get() : nullptr;
}

bool RecordingRpcService::Answer(const std::optional<protobuf::Bytes>& body) {
  BackEndServiceCommand* command = Waiting();
  if (command == nullptr) return false;
  // Advanced before the reply is handed over, because a callback may send a further command or ask
  // what waits, and must then not find this one again. The raw pointer survives a growing queue,
  // since the shared_ptr owns the command.
  ++answered;
  net::rpc::RpcResponse response;
  response.requestType = command->RpcType();
  response.responseBody = body;
  command->ReceivedResponseBody(response);
  return true;
}

bool RecordingRpcService::Fail(int32_t code) {
  BackEndServiceCommand* command = Waiting();
  if (command == nullptr) return false;
  ++answered;
  net::rpc::RpcResponse response;
  response.requestType = command->RpcType();
  response.error.emplace().code = code;
  if (command->OnFailed) command->OnFailed(response);
  return true;
}

std::optional<protobuf::Bytes> RecordingRpcService::BodyOf(size_t i) {
  if (i >= commands.size()) return std::nullopt;
  // The body is built on demand, so each call prepares the request anew.
  commands[i]->PrepareRpcRequest();
  return commands[i]->rpcRequest.requestBody;
}

trelk::gameconfig::GameConfig SocialConfig(int32_t friendsPageSize) {
  trelk::gameconfig::GameConfig config;
  auto& root = config.root.GetOrCreate();
  root.maxChatMessageLength = 20;
  auto& friends = root.friendsConfig.GetOrCreate();
  friends.maxFriendsToGetAtOnce = friendsPageSize;
  friends.minsSinceLastPollConsideredOnline = 5;
  friends.secondsBetweenGetFriendsCheck = 60;
  auto& alliance = root.allianceConfig.GetOrCreate();
  alliance.premiumCostOfCreatingAlliance = 500;
  alliance.maxAllianceTrophyLimit = 5000;
  auto& boards = root.leaderboardStorageConfig.GetOrCreate();
  boards.playersPerLeagueLeaderboard = 50;
  boards.minPlayersRequiredForLeaderboardRewards = 3;
  trelk::gameconfig::RequestWaitTime wait;
  wait.requestType = "GetAlliance";
  wait.waitTimeSecs = 7;
  root.requestWaitTimes.Add("GetAlliance", wait);
  return config;
}

}  // namespace social_testing
