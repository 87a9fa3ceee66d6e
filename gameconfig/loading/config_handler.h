#pragma once

// The game configuration of the running client: chosen at start from the
// built-in resource "config" or the newest cached version, and brought up to
// date when the backend announces a newer one, by a bsdiff patch over the
// canonical bytes of the configuration in force or by the whole file. Every
// version installed from the server is cached, one file per version, and
// listed in the JSON index "configVersions.json".
//
// A downloaded or patched configuration is installed only when it parses,
// holds `root` and carries the announced version number; otherwise the one in
// force stays. Everything runs on the main thread; the HTTP transfers run in
// the client's background and the tasks wait for them frame by frame.

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gameconfig/config_info.h"
#include "gameconfig/game_config.h"
#include "platform/engine/task.h"
#include "platform/http/http.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"

namespace trelk::gameconfig {

struct ErrorCodes {
  // A configuration to be saved is not newer than the last one saved.
  static constexpr int32_t NewContentVersionIsOlderThanCurrent = 10013;
};

// A configuration version text: a number, optionally "." and a tag. Only the
// number takes part in comparisons, so 57.a and 57.b are the same version.
class ContentVersion {
 public:
  // Version 0: no tag, text "0".
  ContentVersion() = default;
  // The first "."-separated piece is the number (surrounding blanks and one
  // sign allowed; anything else, or a value beyond 32 bits, gives 0), the
  // second the tag; further pieces are dropped.
  explicit ContentVersion(std::string_view text);
  explicit ContentVersion(const char* text) : ContentVersion(std::string_view(text)) {}
  explicit ContentVersion(const std::string& text) : ContentVersion(std::string_view(text)) {}
  // An absent text reads as the empty one.
  explicit ContentVersion(const std::optional<std::string>& text);

  int32_t num = 0;
  std::string tag;
  // Rebuilt from `num` and `tag`; used in download paths, logs and headers.
  std::string version = "0";

  const std::string& ToString() const { return version; }

  friend bool operator==(const ContentVersion& a, const ContentVersion& b) {
    return a.num == b.num;
  }
  friend std::strong_ordering operator<=>(const ContentVersion& a, const ContentVersion& b) {
    return a.num <=> b.num;
  }
};

// A configuration received from the server that may not be installed.
class ConfigRejectedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses bytes received from the server into a configuration that may be
// installed: non-empty, well-formed, holding `root` with the version number
// `announced`. Throws ConfigRejectedError or protobuf::InvalidMessageError.
std::shared_ptr<GameConfig> ParseAnnouncedConfig(std::span<const uint8_t> bytes,
                                                 const ContentVersion& announced);

// The server paths of a configuration below the announced base address.
std::string FullConfigUrl(std::string_view base, const ContentVersion& server);
std::string DiffConfigUrl(std::string_view base, const ContentVersion& client,
                          const ContentVersion& server);

// What one GET brought: the transfer's error text (empty on success) and the
// body, also after an error (possibly empty).
struct ConfigDownload {
  std::string error;
  std::vector<uint8_t> body;
};

// GETs `url` and waits frame by frame until it is done; ending the task
// earlier aborts the transfer.
platform::engine::Task<ConfigDownload> DownloadBytes(platform::http::IHttpClient& http,
                                                     std::string url);

// Holds an "updating" flag for the life of an update and clears it on every
// way out, the destruction of a stopped task included, unless the owner is gone.
class UpdateFlag {
 public:
  UpdateFlag(bool& flag, std::weak_ptr<char> life) : flag_(&flag), life_(std::move(life)) {
    *flag_ = true;
  }
  ~UpdateFlag() { Clear(); }
  UpdateFlag(const UpdateFlag&) = delete;
  UpdateFlag& operator=(const UpdateFlag&) = delete;
  void Clear() {
    if (flag_ != nullptr && !life_.expired()) *flag_ = false;
    flag_ = nullptr;
  }

 private:
  bool* flag_;
  std::weak_ptr<char> life_;
};

class GameConfigHandler {
 public:
  using RemoteLogFunction =
      std::function<void(const std::string& type, const std::string& message)>;
  using Action = std::function<void()>;

  // Log channel and remote-log type.
  static constexpr std::string_view GAMECONFIG = "GAMECONFIG";
  static constexpr std::string_view BuiltInConfigResource = "config";
  static constexpr double UpdateWaitSeconds = 0.2;

  // The services the handler asks for; they must outlive it.
  struct Services {
    const platform::resources::IResources& resources;
    platform::storage::IFileSystem& files;
    platform::http::IHttpClient& http;
    const platform::patch::IPatchApplier& patcher;
  };

  // Runs the whole start-up choice. `configDirectoryPath` ends with the path
  // separator; file names are appended to it directly.
  GameConfigHandler(Services services, std::string configDirectoryPath,
                    RemoteLogFunction remoteLogFunc = {}, Action onGameConfigLoaded = {});
  // Tasks still running notice it and end without touching it.
  ~GameConfigHandler();
  GameConfigHandler(const GameConfigHandler&) = delete;
  GameConfigHandler& operator=(const GameConfigHandler&) = delete;

  // The configuration in force; null until one is installed. Replaced as a
  // whole by every installation, never changed in place, so holders of an
  // earlier one keep what they took.
  std::shared_ptr<GameConfig> config;
  // Raised after every installation.
  Action OnGameConfigLoaded;
  // Receives every error message with the type "GAMECONFIG".
  RemoteLogFunction RemoteLogFunc;

  // The version of `config`'s root; version 0 without one.
  ContentVersion GetVersion() const;

  // Brings the configuration to the version `configInfo` names. Waits in
  // 0.2 s steps while another update runs; does nothing (after one frame)
  // when the info is absent or names the version in force. Otherwise
  // patches when the server is at most two versions ahead, else fetches the
  // whole file (a downgrade first deletes the cache). Every exit of the
  // update clears the update flag, a stopped task included, and raises
  // `onNewConfigUpgraded` (failures included, before an error goes on to the
  // caller); a stopped task does not raise it.
  platform::engine::Task<> OnNewConfigReceived(std::optional<game::proto::ConfigInfo> configInfo,
                                               Action onNewConfigUpgraded = {});

  // Empties the cache: the directory is deleted and made again with an
  // empty index, and the next save starts afresh. `config` stays.
  void DeleteCachedConfig();
  // Caches `config` as its version's file and rewrites the index; refused
  // (code 10013) unless newer than the last version saved.
  void SaveAllConfig();
  // Installs `newConfig` with `version` as the last saved version.
  void OnConfigLoaded(std::shared_ptr<GameConfig> newConfig, int32_t version);
  // Writes the canonical bytes of `config` to `path`.
  void SaveConfigBytes(const std::string& path);

  // To the remote log (when set) and the facade's error channel "GAMECONFIG".
  void LogError(const std::string& message, int32_t errorCode);
  void SendRemoteLog(const std::string& message);

  const std::string& ConfigDirectoryPath() const { return configDirectoryPath_; }
  const std::string& ConfigVersionsFilePath() const { return configVersionsFilePath_; }
  // Version number to the full path of its cached file: what the next index
  // written will hold.
  const std::map<int32_t, std::string>& ConfigVersions() const { return configVersions_; }
  int32_t LastConfigVersion() const { return lastConfigVersion_; }
  bool IsConfigVersionUpdating() const { return isConfigVersionUpdating_; }

  // The index text for `versions`: one member per version, its decimal
  // number to its path. ParseIndex throws on anything else.
  static std::string WriteIndex(const std::map<int32_t, std::string>& versions);
  static std::map<int32_t, std::string> ParseIndex(std::string_view text);

 private:
  void ChooseStartConfig();
  bool LoadLocalConfig(const std::string& configPath, int32_t version);
  void Install(std::shared_ptr<GameConfig> newConfig);
  void RaiseLoaded();
  std::string CachedFilePath(int32_t version) const;

  platform::engine::Task<> LoadRemoteDiffConfig(std::string diffUrl, std::string fullUrl,
                                                ContentVersion server);
  platform::engine::Task<> LoadRemoteFullConfig(std::string url, ContentVersion server);

  Services services_;
  std::string configDirectoryPath_;
  std::string configVersionsFilePath_;
  std::map<int32_t, std::string> configVersions_;
  int32_t lastConfigVersion_ = 0;
  bool isConfigVersionUpdating_ = false;
  // Tasks hold it weakly to learn that the handler is gone.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace trelk::gameconfig
