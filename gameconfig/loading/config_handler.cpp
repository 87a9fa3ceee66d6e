/*
 * Picks the configuration to run with at start and replaces it when the server announces another
 * version. The constructor weighs the built-in resource against the newest indexed cache file.
 * OnNewConfigReceived later turns an announcement into a patch or whole-file download, and
 * received bytes pass ParseAnnouncedConfig before Install puts them in force and raises the
 * listener. SaveAllConfig then writes the version's file and the index, with lastConfigVersion_ as
 * the mark a new version must exceed. The update tasks hold alive_ weakly and must check it after
 * a wait before they touch a member again.
 */
#include "gameconfig/loading/config_handler.h"

#include <charconv>
#include <exception>
#include <utility>

#include "foundation/common/logger.h"
#include "gameconfig/constants.h"
#include "platform/json/json.h"

namespace trelk::gameconfig {

namespace {

using platform::engine::NextFrame;
using platform::engine::Task;
using platform::engine::WaitSeconds;

// The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
// return, whatever the locale.
bool IsParseBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Decimal 32-bit integer with surrounding blanks and one leading sign; 0 for
// anything else.
int32_t ParseVersionNumber(std::string_view s) {
  while (!s.empty() && IsParseBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsParseBlank(s.back())) s.remove_suffix(1);
  bool negative = false;
  // One sign is removed here, so a second one reaches the digit loop and fails there: "--5" gives
  // 0, and so does "- 5" because of its inner blank.
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return 0;
  int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    // One more than INT32_MAX must pass until the sign is applied, because -2147483648 is a valid
    // result; without a minus the same digits are turned down after the loop. Stopping here also
    // keeps a long run of digits from overflowing the 64-bit value.
    if (value > int64_t{INT32_MAX} + 1) return 0;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return 0;
  return static_cast<int32_t>(value);
}


// Aborts a transfer that its task no longer waits for.
struct AbortUnlessDone {
  platform::http::HttpRequestPtr request;
  // Runs when the coroutine frame is destroyed, including while it is suspended in the wait; a
  // finished request is left alone.
  ~AbortUnlessDone() {
    if (request && !request->IsDone()) request->Abort();
  }
};

// Puts the error text before the place it was caught, as in "the patch is empty:
// GameConfigHandler.LoadRemoteDiffConfig".
std::string Failure(const std::exception& e, std::string_view where) {
  std::string out = e.what();
  out += ": ";
  out += where;
  return out;
}

}  // namespace

// ContentVersion

ContentVersion::ContentVersion(std::string_view text) {
  // The split yields at least one piece, an empty one for empty text, so pieces[0] below exists
  // for every input. "57.a.b" splits into "57", "a" and "b", giving num 57, tag "a" and version
  // "57.a".
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    const size_t dot = text.find('.', start);
    if (dot == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      break;
    }
    pieces.push_back(text.substr(start, dot - start));
    start = dot + 1;
  }
  num = ParseVersionNumber(pieces[0]);
  if (pieces.size() >= 2) tag = std::string(pieces[1]);
  // Built from the parsed number rather than the input, so " +057.a" becomes "57.a" and "57."
  // becomes "57". The download paths rely on this one spelling.
  version = std::to_string(num);
  if (!tag.empty()) version += "." + tag;
}

ContentVersion::ContentVersion(const std::optional<std::string>& text)
    : ContentVersion(text ? std::string_view(*text) : std::string_view()) {}

// Helpers shared with the battle configuration

std::shared_ptr<GameConfig> ParseAnnouncedConfig(std::span<const uint8_t> bytes,
                                                 const ContentVersion& announced) {
  // Zero bytes are a valid encoding of a message with no fields set, so the parser would not
  // object; this check gives the log the real reason.
  if (bytes.empty()) throw ConfigRejectedError("the configuration is empty");
  auto parsed = std::make_shared<GameConfig>();
  protobuf::MessageReader::MergeFrom(*parsed, bytes);
  if (!parsed->root) throw ConfigRejectedError("the configuration has no root");
  const ContentVersion got(parsed->root->version);
  // Tags are not compared: content marked 57.b is accepted for an announced 57.a, while 58 is
  // rejected.
  if (got.num != announced.num) {
    throw ConfigRejectedError("the configuration holds version " + got.version +
                              ", not the announced " + announced.version);
  }
  return parsed;
}

// The tag is part of the name: version 57.a is requested as "/config-57.a.bytes". The slash is
// added here, whatever `base` ends with.
std::string FullConfigUrl(std::string_view base, const ContentVersion& server) {
  std::string url(base);
  url += "/config-";
  url += server.version;
  url += ".bytes";
  return url;
}

// The version to patch from comes first: client 55 and server 57 give "/diffs/diff-55-57.bytes".
std::string DiffConfigUrl(std::string_view base, const ContentVersion& client,
                          const ContentVersion& server) {
  std::string url(base);
  url += "/diffs/diff-";
  url += client.version;
  url += "-";
  url += server.version;
  url += ".bytes";
  return url;
}

Task<ConfigDownload> DownloadBytes(platform::http::IHttpClient& http, std::string url) {
  // Held in a local of the coroutine, so that destroying the task during the wait below runs the
  // abort.
  AbortUnlessDone transfer{http.Get(std::move(url))};
  co_await platform::http::WaitFor(transfer.request);
  ConfigDownload out{transfer.request->Error(), transfer.request->Body()};
  co_return out;
}

// GameConfigHandler

GameConfigHandler::GameConfigHandler(Services services, std::string configDirectoryPath,
                                     RemoteLogFunction remoteLogFunc, Action onGameConfigLoaded)
    : OnGameConfigLoaded(std::move(onGameConfigLoaded)),
      RemoteLogFunc(std::move(remoteLogFunc)),
      services_(services),
      configDirectoryPath_(std::move(configDirectoryPath)) {
  // A missing cache directory does not stop start-up, since the built-in configuration can be used
  // without it.
  bool created = true;
  try {
    services_.files.CreateDirectories(configDirectoryPath_);
  } catch (const std::exception&) {
    created = false;
  }
  if (!created) LogError("Could not create cache config path " + configDirectoryPath_, 0);
  configVersionsFilePath_ =
      configDirectoryPath_ + std::string(GameConfigConstants::ConfigVersionsFileName);
  // Has to come last: it reads the index path set just above. It can also raise
  // OnGameConfigLoaded, so that listener may run before the constructor has returned.
  ChooseStartConfig();
}

GameConfigHandler::~GameConfigHandler() = default;

// Loads the built-in configuration first even if a cached one wins, because its version is the one
// the cache must beat. With 57 built in, a cached 58 is tried and a cached 57 is not.
void GameConfigHandler::ChooseStartConfig() {
  std::shared_ptr<GameConfig> baked;
  ContentVersion bakedVersion("0");
  std::optional<std::string> bakedFailure;
  try {
    auto bytes = services_.resources.LoadBytes(BuiltInConfigResource);
    if (!bytes) throw ConfigRejectedError("the resource \"config\" is missing");
    auto parsed = std::make_shared<GameConfig>();
    protobuf::MessageReader::MergeFrom(*parsed, *bytes);
    // Assigned before the root check, so a built-in configuration that parses but lacks a root can
    // still be put in force, counted as version 0.
    baked = parsed;
    if (!parsed->root) throw ConfigRejectedError("the configuration has no root");
    bakedVersion = ContentVersion(parsed->root->version);
  } catch (const std::exception& e) {
    bakedFailure = e.what();
  }
  if (bakedFailure) LogError("failed to load baked config. Exception: " + *bakedFailure, 0);

  // The newest cached version, when it is newer than the built-in one and
  // loads; an index that cannot be read counts as no cache.
  if (services_.files.FileExists(configVersionsFilePath_)) {
    std::map<int32_t, std::string> index;
    std::optional<std::string> indexFailure;
    try {
      index = ParseIndex(services_.files.ReadText(configVersionsFilePath_));
    } catch (const std::exception& e) {
      indexFailure = e.what();
    }
    if (indexFailure) {
      LogError(
          "Cannot read config index " + configVersionsFilePath_ + ". Exception " + *indexFailure,
          0);
    }
    configVersions_.clear();
    // The map is ordered by number, so its last entry is the newest. If the built-in configuration
    // failed, bakedVersion is still 0 and any positive cached version qualifies.
    const int32_t newest = index.empty() ? -1 : index.rbegin()->first;
    if (newest > 0 && newest > bakedVersion.num) {
      const std::string& path = index.rbegin()->second;
      // Only the newest entry is tried; when it does not load, the built-in configuration is used
      // rather than an older cached one.
      if (LoadLocalConfig(path, newest)) {
        // Only the version in use is carried over: an index of 55, 57 and 58 leaves just 58 here,
        // and the next index written starts from that.
        configVersions_[newest] = path;
        return;
      }
    }
  }
  configVersions_.clear();
  config = std::move(baked);
  // Makes SaveAllConfig refuse the built-in version and anything below it.
  lastConfigVersion_ = bakedVersion.num;
  if (config) RaiseLoaded();
}

// Puts a cached file through the same checks as a download, so its content must carry the number
// the index lists it under. On failure it logs, leaves `config` as it was and returns false, which
// lets the caller fall back.
bool GameConfigHandler::LoadLocalConfig(const std::string& configPath, int32_t version) {
  std::shared_ptr<GameConfig> cached;
  std::optional<std::string> failure;
  try {
    if (configPath.empty() || !services_.files.FileExists(configPath)) {
      throw ConfigRejectedError("the cached file \"" + configPath + "\" is missing");
    }
    const std::vector<uint8_t> bytes = services_.files.ReadBytes(configPath);
    cached = ParseAnnouncedConfig(bytes, ContentVersion(std::to_string(version)));
  } catch (const std::exception& e) {
    failure = Failure(e, "GameConfigHandler.LoadLocalConfig");
  }
  if (failure) {
    LogError("Cannot merge previous config file. Exception " + *failure, 0);
    return false;
  }
  Install(std::move(cached));
  return true;
}

void GameConfigHandler::Install(std::shared_ptr<GameConfig> newConfig) {
  // The new configuration is in place before the listener runs, so a listener that reads `config`
  // or GetVersion sees the new one.
  config = std::move(newConfig);
  RaiseLoaded();
}

void GameConfigHandler::RaiseLoaded() {
  // Calling an empty std::function throws, hence the test.
  if (OnGameConfigLoaded) OnGameConfigLoaded();
}

ContentVersion GameConfigHandler::GetVersion() const {
  if (!config || !config->root) return ContentVersion();
  return ContentVersion(config->root->version);
}

// Uses the number alone, so 57.a and 57.b share one cache file.
std::string GameConfigHandler::CachedFilePath(int32_t version) const {
  return configDirectoryPath_ + std::to_string(version) +
         std::string(GameConfigConstants::ConfigBaseFileName);
}

Task<> GameConfigHandler::OnNewConfigReceived(std::optional<game::proto::ConfigInfo> configInfo,
                                              Action onNewConfigUpgraded) {
  // Taken before the first suspension, while the handler is known to exist. After a wait it is the
  // only way to tell whether `this` may still be used.
  const std::weak_ptr<char> life = alive_;
  // A loop rather than a single test, because another waiting task may resume first and start its
  // own update. Once it ends, nothing suspends before UpdateFlag sets the flag, so two tasks
  // cannot both pass.
  while (isConfigVersionUpdating_) {
    co_await WaitSeconds(UpdateWaitSeconds);
    if (life.expired()) co_return;
  }
  // Both versions are read after the wait, since the update waited for may have already installed
  // the announced version.
  const ContentVersion server = configInfo ? ContentVersion(configInfo->version) : ContentVersion();
  const ContentVersion client = GetVersion();
  if (!configInfo || server.num == client.num) {
    // Nothing to fetch; whoever waits on the action (a popup after a failed
    // request) is still released.
    if (onNewConfigUpgraded) onNewConfigUpgraded();
    co_await NextFrame();
    co_return;
  }

  UpdateFlag updating(isConfigVersionUpdating_, life);
  // Keeps an exception until the flag is cleared and the action has run; failures that the loaders
  // log themselves do not arrive here.
  std::exception_ptr error;
  try {
    const bool downgrade = server.num < client.num;
    // Also resets lastConfigVersion_ to 0; otherwise SaveAllConfig would refuse the lower version
    // once it is installed.
    if (downgrade) DeleteCachedConfig();
    const std::string base = configInfo->urlToDownload.value_or("");
    std::string fullUrl = FullConfigUrl(base, server);
    // The sum is made in 64 bits so that a client number near INT32_MAX cannot overflow. With a
    // limit of two versions, client 55 patches to 57 (55 + 2 >= 57), while client 54 fetches the
    // whole file.
    if (!downgrade && int64_t{client.num} + GameConfigConstants::MaxDiffVersions >= server.num) {
      std::string diffUrl = DiffConfigUrl(base, client, server);
      co_await LoadRemoteDiffConfig(std::move(diffUrl), std::move(fullUrl), server);
    } else {
      co_await LoadRemoteFullConfig(std::move(fullUrl), server);
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (life.expired()) co_return;
  // Cleared before the action, so the action sees the update as finished. Clear also drops its
  // pointer, so the destructor later leaves alone a flag that a newer update has set in the
  // meantime.
  updating.Clear();
  if (onNewConfigUpgraded) onNewConfigUpgraded();
  if (error) std::rethrow_exception(error);
  co_await NextFrame();
}

// Tries the patch and turns to the whole file when anything between download and installation
// fails. The strings are taken by value because the coroutine needs them after its suspensions.
Task<> GameConfigHandler::LoadRemoteDiffConfig(std::string diffUrl, std::string fullUrl,
                                               ContentVersion server) {
  const std::weak_ptr<char> life = alive_;
  ConfigDownload patch = co_await DownloadBytes(services_.http, diffUrl);
  if (life.expired()) co_return;
  // A transfer error is only logged here; the body decides what follows. An empty one raises "the
  // patch is empty" below and so leads to the whole file.
  if (!patch.error.empty()) LogError("Error downloading config: " + patch.error, 0);

  std::optional<std::string> failure;
  try {
    if (!config) throw ConfigRejectedError("no configuration in force to patch");
    if (patch.body.empty()) throw ConfigRejectedError("the patch is empty");
    // The patch is made against exact bytes, so the serialised form of `config` must match the
    // server's copy of that version byte for byte.
    const protobuf::Bytes old = protobuf::MessageWriter::ToBytes(*config);
    const std::vector<uint8_t> patched = services_.patcher.Apply(old, patch.body);
    // The patched bytes are checked before Install, so a bad result leaves the old configuration
    // in force for the fallback.
    Install(ParseAnnouncedConfig(patched, server));
    SaveAllConfig();
  } catch (const std::exception& e) {
    failure = Failure(e, "GameConfigHandler.LoadRemoteDiffConfig");
  }
  // The fallback stands outside the handler above because co_await is not allowed inside a catch
  // block.
  if (!failure) co_return;
  LogError("Failed to apply diff from url: " + diffUrl + " , diff size " +
               std::to_string(patch.body.size()) + ", Exception " + *failure,
           0);
  co_await LoadRemoteFullConfig(std::move(fullUrl), server);
}

Task<> GameConfigHandler::LoadRemoteFullConfig(std::string url, ContentVersion server) {
  const std::weak_ptr<char> life = alive_;
  ConfigDownload download = co_await DownloadBytes(services_.http, url);
  if (life.expired()) co_return;
  // Unlike the patch download, an error ends the attempt here even if a body came with it; the
  // configuration in force stays.
  if (!download.error.empty()) {
    LogError("Error downloading config: " + download.error, 0);
    co_return;
  }
  std::shared_ptr<GameConfig> received;
  std::optional<std::string> failure;
  try {
    received = ParseAnnouncedConfig(download.body, server);
  } catch (const std::exception& e) {
    failure = Failure(e, "GameConfigHandler.DownloadConfig");
  }
  if (failure) {
    LogError("Failed to merge downloaded config from url: " + url + ", Exception " + *failure, 0);
    co_return;
  }
  // Separate from the parse above so that the log tells rejected content from a failure during
  // installation, such as an exception from the listener. SaveAllConfig catches its own write
  // errors, so a failed save leaves the new configuration in force.
  try {
    Install(std::move(received));
    SaveAllConfig();
  } catch (const std::exception& e) {
    failure = Failure(e, "GameConfigHandler.LoadRemoteFullConfig");
  }
  if (failure)
    LogError("Failed to download config file via url: " + url + ", Exception " + *failure, 0);
}

void GameConfigHandler::SaveAllConfig() {
  std::optional<std::string> failure;
  std::optional<ContentVersion> refused;
  try {
    if (!config) throw ConfigRejectedError("no configuration in force");
    if (!config->root) throw ConfigRejectedError("the configuration has no root");
    const ContentVersion next(config->root->version);
    // Equal numbers are refused too: after 57 has been saved, 57.b is turned down and 58 is
    // written.
    if (lastConfigVersion_ >= next.num) {
      refused = next;
    } else {
      lastConfigVersion_ = next.num;
      const std::string path = CachedFilePath(lastConfigVersion_);
      // The file is written before the index, so a failure here leaves the stored index without an
      // entry for a file that was not completed.
      SaveConfigBytes(path);
      configVersions_[lastConfigVersion_] = path;
      services_.files.WriteText(configVersionsFilePath_, WriteIndex(configVersions_));
    }
  } catch (const std::exception& e) {
    failure = Failure(e, "GameConfigHandler.SaveAllConfig");
  }
  if (refused) {
    LogError("new content version: " + refused->version +
                 " is old than current version: " + std::to_string(lastConfigVersion_),
             ErrorCodes::NewContentVersionIsOlderThanCurrent);
  }
  if (failure) LogError("Failed to save config file. Exception " + *failure, 0);
}

void GameConfigHandler::SaveConfigBytes(const std::string& path) {
  if (!config) throw ConfigRejectedError("no configuration in force");
  const protobuf::Bytes bytes = protobuf::MessageWriter::ToBytes(*config);
  services_.files.WriteBytes(path, bytes);
}

// Takes `version` as given, without comparing it to the root's, and writes nothing to the cache. A
// later SaveAllConfig accepts only numbers above it.
void GameConfigHandler::OnConfigLoaded(std::shared_ptr<GameConfig> newConfig, int32_t version) {
  config = std::move(newConfig);
  lastConfigVersion_ = version;
  RaiseLoaded();
}

void GameConfigHandler::DeleteCachedConfig() {
  std::optional<std::string> failure;
  try {
    if (services_.files.DirectoryExists(configDirectoryPath_)) {
      services_.files.DeleteDirectory(configDirectoryPath_);
    }
  } catch (const std::exception& e) {
    failure = Failure(e, "GameConfigHandler.DeleteCachedConfig");
  }
  if (failure) {
    LogError("Failed to delete cache. Exception " + *failure, 0);
  } else {
    common::MWLogger::Debug("Cache folder: " + configDirectoryPath_ + " is deleted");
  }

  // Whatever the deletion left, nothing cached so far counts any more, and
  // later saves need the directory.
  configVersions_.clear();
  lastConfigVersion_ = 0;
  bool created = true;
  try {
    services_.files.CreateDirectories(configDirectoryPath_);
  } catch (const std::exception&) {
    created = false;
  }
  if (!created) {
    LogError("Could not create cache config path " + configDirectoryPath_, 0);
    // Without the directory there is nowhere to put the index, so the empty one is not written.
    return;
  }
  // The variable is used for both steps; without the reset a failed deletion would be logged again
  // as a failed save.
  failure.reset();
  try {
    services_.files.WriteText(configVersionsFilePath_, WriteIndex(configVersions_));
  } catch (const std::exception& e) {
    failure = Failure(e, "GameConfigHandler.DeleteCachedConfig");
  }
  if (failure) LogError("Failed to save config file. Exception " + *failure, 0);
}

void GameConfigHandler::LogError(const std::string& message, int32_t errorCode) {
  SendRemoteLog(message);
  common::MWLogger::ErrorCh(GAMECONFIG, errorCode, message);
}

void GameConfigHandler::SendRemoteLog(const std::string& message) {
  if (RemoteLogFunc) RemoteLogFunc(std::string(GAMECONFIG), message);
}

std::string GameConfigHandler::WriteIndex(const std::map<int32_t, std::string>& versions) {
  // Starting from an explicit object makes an empty map produce an empty object, which ParseIndex
  // accepts.
  platform::json::OrderedJson index = platform::json::OrderedJson::object();
  for (const auto& [version, path] : versions) index[std::to_string(version)] = path;
  return platform::json::Write(index);
}

// Takes the index as a whole or not at all: one bad member throws, and ChooseStartConfig then
// treats the cache as absent.
std::map<int32_t, std::string> GameConfigHandler::ParseIndex(std::string_view text) {
  const platform::json::Json index = platform::json::Parse(text);
  if (!index.is_object()) throw ConfigRejectedError("the index is not a JSON object");
  std::map<int32_t, std::string> out;
  for (const auto& [name, value] : index.items()) {
    int32_t version = 0;
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data(), end, version);
    // Comparing with the number written back rejects other spellings: "057" parses as 57 but does
    // not equal "57". Two different member names therefore cannot stand for one version.
    if (name.empty() || ec != std::errc() || ptr != end || std::to_string(version) != name) {
      throw ConfigRejectedError("the index member \"" + name + "\" is not a version number");
    }
    if (!value.is_string())
      throw ConfigRejectedError("the index member \"" + name + "\" is not a path");
    out[version] = value.get<std::string>();
  }
  return out;
}

}  // namespace trelk::gameconfig
