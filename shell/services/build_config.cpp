/*
 * Turns the build configuration's JSON text into an EnvBuildConfig, checking types and integer
 * ranges as it goes. Parse starts from a default-constructed config and passes each member through
 * Read, which leaves the default in place when the member is missing; Object finds the nested
 * sections, which are created just when present. Any fault ends in a BuildConfigError through
 * Refuse or Parse itself. Load adds the resource lookup and the fixed client version, while
 * IsDevMode turns every such failure into false.
 */
#include "shell/services/build_config.h"

#include <limits>
#include <type_traits>

#include "platform/json/json.h"
#include "platform/resources/resources.h"

namespace {

using platform::json::Json;

// Marked noreturn so that a failed check needs no else branch. A text value for "port" gives:
// envBuildConfig: member "port" is not an integer.
[[noreturn]] void Refuse(std::string_view member, std::string_view expected) {
  throw BuildConfigError("envBuildConfig: member \"" + std::string(member) + "\" is not " +
                         std::string(expected));
}

// The type of `out` selects the check, so changing a field's type in the config also changes what
// the JSON may hold. On a missing member `out` is left untouched, which is how the defaults
// survive.
template <class T>
void Read(const Json& object, std::string_view name, T& out) {
  const auto it = object.find(name);
  // An explicit null counts as missing, not as a wrong type.
  if (it == object.end() || it->is_null()) return;
  // bool has to be tested before the integral branch, because std::is_integral_v is true for bool
  // as well.
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) Refuse(name, "a boolean");
    out = it->get<bool>();
  } else if constexpr (std::is_same_v<T, float>) {
    // Whole numbers are accepted for a float too, so 3 is read as 3.0.
    if (!it->is_number()) Refuse(name, "a number");
    out = it->get<float>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!it->is_number_integer()) Refuse(name, "an integer");
    // Out-of-range values are refused rather than wrapped.
    if (it->is_number_unsigned()) {
      // Compared as unsigned 64-bit, so large values cannot turn negative before the check. For an
      // int32_t field, 3000000000 exceeds 2147483647 and is refused.
      const uint64_t v = it->get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) Refuse(name, "in range");
      out = static_cast<T>(v);
    } else {
      // Negative values arrive here, so the lower bound matters: -1 is refused for an unsigned
      // field, whose minimum is 0.
      const int64_t v = it->get<int64_t>();
      if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          v > static_cast<int64_t>(std::numeric_limits<T>::max())) {
        Refuse(name, "in range");
      }
      out = static_cast<T>(v);
    }
  } else {
    if (!it->is_string()) Refuse(name, "a string");
    out = it->get<std::string>();
  }
}

// Returns a pointer into `parent`, not a copy, so it is valid just as long as the parent is alive
// and unmodified. Missing and null both give nullptr; any other non-object is refused.
const Json* Object(const Json& parent, std::string_view name) {
  const auto it = parent.find(name);
  if (it == parent.end() || it->is_null()) return nullptr;
  if (!it->is_object()) Refuse(name, "an object");
  return &*it;
}

// Takes the base settings, so the game and battle sections share one list of members.
void ReadNetwork(const Json& o, org::vazozevi::network::NetworkConfig& c) {
  Read(o, "host", c.host);
  Read(o, "port", c.port);
  Read(o, "useSsl", c.useSsl);
  Read(o, "frameLengthSize", c.frameLengthSize);
  Read(o, "inBufferSize", c.inBufferSize);
  Read(o, "maxUdpDatagramSize", c.maxUdpDatagramSize);
  Read(o, "sendTimeout", c.sendTimeout);
  Read(o, "receiveTimeout", c.receiveTimeout);
  Read(o, "autoReconnecting", c.autoReconnecting);
  Read(o, "maxAutoReconnectingMillsecs", c.maxAutoReconnectingMillsecs);
  Read(o, "tcpNoDelay", c.tcpNoDelay);
  Read(o, "tcpSendTimeoutSeconds", c.tcpSendTimeoutSeconds);
  Read(o, "tcpConnectingTimeoutSeconds", c.tcpConnectingTimeoutSeconds);
  Read(o, "tcpKeepAlive", c.tcpKeepAlive);
}

}  // namespace

EnvBuildConfig EnvBuildConfig::Parse(std::string_view jsonText) {
  Json root;
  try {
    root = platform::json::Parse(jsonText);
  } catch (const platform::json::JsonError& e) {
    // Rethrown as BuildConfigError, so callers handle one type for both bad syntax and bad
    // members.
    throw BuildConfigError(std::string("envBuildConfig: ") + e.what());
  }
  if (!root.is_object()) throw BuildConfigError("envBuildConfig: not a JSON object");
  EnvBuildConfig c;
  std::string text;
  // The presence check keeps an absent member as an empty optional. A member that is present but
  // null gives an engaged, empty string instead, because Read leaves `text` alone.
  if (root.contains("clientVersion")) {
    Read(root, "clientVersion", text);
    c.clientVersion = text;
  }
  if (root.contains("envName")) {
    // `text` is reused; without the clear, a null envName would pick up the client version read
    // just before.
    text.clear();
    Read(root, "envName", text);
    c.envName = text;
  }
  // Must be read before the gameNetConfig section, whose TLS decision depends on it.
  Read(root, "devMode", c.devMode);
  // Each pair points at a field of `c`, and the same absent, null and clearing rules apply as for
  // envName above.
  for (auto [name, field] : {std::pair{"debugServerHost", &c.debugServerHost},
                             std::pair{"testAppleUpgradeUrl", &c.testAppleUpgradeUrl},
                             std::pair{"testAndroidUpgradeUrl", &c.testAndroidUpgradeUrl}}) {
    if (!root.contains(name)) continue;
    text.clear();
    Read(root, name, text);
    *field = text;
  }
  Read(root, "replayWithReverting", c.replayWithReverting);
  Read(root, "missingEventFetchSize", c.missingEventFetchSize);
  Read(root, "quadTreeDefaultCapacity", c.quadTreeDefaultCapacity);
  Read(root, "eventRedSignalDelayedTicks", c.eventRedSignalDelayedTicks);
  Read(root, "battlePingTimes", c.battlePingTimes);
  Read(root, "battlePingDurationMS", c.battlePingDurationMS);
  if (const Json* o = Object(root, "gameNetConfig")) {
    // Created even for an empty object, so "{}" gives a section full of defaults while a missing
    // one stays absent.
    auto& g = c.gameNetConfig.emplace();
    ReadNetwork(*o, g);
    // TLS stays on outside developer builds, whatever the text says.
    bool ssl = true;
    // Kept apart from the value, so that an absent useSsl can be told from an explicit true. The
    // build setting is applied after ReadNetwork; in the other order the text's raw value would be
    // written last.
    const bool present = o->contains("useSsl");
    Read(*o, "useSsl", ssl);
    g.ApplyBuildSetting(c.devMode, present, ssl);
  }
  if (const Json* o = Object(root, "battleNetConfig")) {
    auto& b = c.battleNetConfig.emplace();
    ReadNetwork(*o, b);
    Read(*o, "isTcp", b.isTcp);
    Read(*o, "pollInterval", b.pollInterval);
  }
  if (const Json* o = Object(root, "rpcServiceConfig")) {
    auto& r = c.rpcServiceConfig.emplace();
    Read(*o, "FlushAuditDelaySeconds", r.FlushAuditDelaySeconds);
    Read(*o, "FlushAuditsAtCount", r.FlushAuditsAtCount);
    // The JSON name differs from the field's name, so renaming the field must not change this key.
    Read(*o, "CoroutineInterval", r.RequestTaskInterval);
    Read(*o, "MaxRequestWaitingSecs", r.MaxRequestWaitingSecs);
    Read(*o, "RpcMaxRetries", r.RpcMaxRetries);
    Read(*o, "isGatewayRequest", r.isGatewayRequest);
    Read(*o, "udpRequestIntervalMS", r.udpRequestIntervalMS);
    Read(*o, "udpWaitingWarningMS", r.udpWaitingWarningMS);
    Read(*o, "udpTimeoutMS", r.udpTimeoutMS);
    Read(*o, "udpContinousLoseTimeMs", r.udpContinousLoseTimeMs);
  }
  if (const Json* o = Object(root, "hostShortCuts")) {
    auto& m = c.hostShortCuts.emplace();
    for (auto it = o->begin(); it != o->end(); ++it) {
      // Stricter than Read: a null entry is refused as well, under a name such as
      // "hostShortCuts.a".
      if (!it->is_string()) Refuse("hostShortCuts." + it.key(), "a string");
      m[it.key()] = it->get<std::string>();
    }
  }
  return c;
}

EnvBuildConfig EnvBuildConfig::Load(const platform::resources::IResources& resources) {
  const std::optional<std::string> text = resources.LoadText(kResourceName);
  if (!text) throw BuildConfigError("envBuildConfig: the built-in resource is missing");
  EnvBuildConfig c = Parse(*text);
  // Done after parsing, so it wins over the text; a clientVersion of the wrong type in the text
  // still makes Parse throw.
  c.clientVersion = std::string(kClientVersion);
  return c;
}

// Parses the whole text, so a fault in any checked member, even one unrelated to devMode, makes
// the answer false.
bool EnvBuildConfig::IsDevMode(const platform::resources::IResources& resources) {
  try {
    const std::optional<std::string> text = resources.LoadText(kResourceName);
    return text && Parse(*text).devMode;
  } catch (const std::exception&) {
    return false;
  }
}
