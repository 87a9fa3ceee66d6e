#pragma once

// The build configuration: the built-in JSON resource "envBuildConfig", read
// into EnvBuildConfig. Members missing from the text keep the defaults below;
// nested settings missing from it stay absent.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "net/rpc/rpc_commands.h"
#include "net/transport/network_config.h"

namespace platform::resources {
class IResources;
}

// A build configuration text that is not the expected JSON object, or a
// member of the wrong type; the message names the member.
class BuildConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct EnvBuildConfig {
  // Replaces whatever the text says: every request carries it.
  static constexpr std::string_view kClientVersion = "1.1.12.2";
  static constexpr std::string_view kResourceName = "envBuildConfig";
  static constexpr std::string_view kProductionEnvName = "prod";

  std::optional<std::string> clientVersion;
  std::optional<std::string> envName;
  bool devMode = false;
  bool replayWithReverting = false;
  int32_t missingEventFetchSize = 5;
  int32_t quadTreeDefaultCapacity = 100;
  int32_t eventRedSignalDelayedTicks = 4;
  int32_t battlePingTimes = 20;
  int32_t battlePingDurationMS = 1000;
  std::optional<org::vazozevi::network::GameNetworkConfig> gameNetConfig;
  std::optional<BattleNetworkConfig> battleNetConfig;
  std::optional<net::rpc::RpcServiceConfig> rpcServiceConfig;
  std::optional<std::map<std::string, std::string>> hostShortCuts;
  // The developer server's host (its award endpoints on port 8030); without
  // one the developer menu opens no award page.
  std::optional<std::string> debugServerHost;
  // The store pages the developer menu's upgrade tests link to.
  std::optional<std::string> testAppleUpgradeUrl;
  std::optional<std::string> testAndroidUpgradeUrl;

  // Only "prod", exactly.
  bool IsProduction() const { return envName && *envName == kProductionEnvName; }
  // The backend connection's settings: the section, or without one the
  // defaults, TLS on.
  org::vazozevi::network::GameNetworkConfig GameNetConfigOrDefault() const {
    return gameNetConfig.value_or(org::vazozevi::network::GameNetworkConfig{});
  }

  // The text as written; throws BuildConfigError.
  static EnvBuildConfig Parse(std::string_view jsonText);
  // The resource, with the client version replaced; throws BuildConfigError
  // when the resource is missing or unreadable.
  static EnvBuildConfig Load(const platform::resources::IResources& resources);
  // The start-up's probe: false when the resource is missing or unreadable.
  static bool IsDevMode(const platform::resources::IResources& resources);
};
