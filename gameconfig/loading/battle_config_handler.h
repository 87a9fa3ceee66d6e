#pragma once

// The configuration one battle runs on. An online battle names its
// configuration version: the game configuration's copy when the versions
// agree (after updating the game configuration when the battle's is newer),
// else a download for the battle alone, by patch or whole file like the game
// configuration, kept nowhere. A battle is never built on a configuration of
// another version: the operations that fill `config` report whether it now
// holds the battle's version.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gameconfig/config_info.h"
#include "gameconfig/game_config.h"
#include "gameconfig/loading/config_handler.h"
#include "platform/engine/task.h"
#include "platform/http/http.h"
#include "platform/patch/bspatch.h"

namespace trelk::gameconfig {

// Where an online battle's configuration comes from, by the numbers of the
// game configuration in force and of the battle.
enum class BattleConfigSource : int32_t {
  // Same number: a copy of the game configuration.
  CopyGameConfig = 0,
  // The battle's is newer: update the game configuration, then copy it.
  UpdateGameConfigThenCopy = 1,
  // The battle's is older: DownloadBattleConfig.
  DownloadForBattle = 2,
};

class BattleConfigHandler {
 public:
  // No configuration and no way to download one.
  BattleConfigHandler();
  // No configuration yet; downloads through these services, which must
  // outlive the handler.
  BattleConfigHandler(platform::http::IHttpClient& http,
                      const platform::patch::IPatchApplier& patcher);
  // Holds `config`, which must have root, battleConfig and trelkCollision
  // (std::invalid_argument otherwise); takes trelkCollisionEnable from it.
  explicit BattleConfigHandler(std::shared_ptr<GameConfig> config);
  ~BattleConfigHandler();
  BattleConfigHandler(const BattleConfigHandler&) = delete;
  BattleConfigHandler& operator=(const BattleConfigHandler&) = delete;

  // The battle's configuration; null until filled. Not replaced while the
  // battle runs.
  std::shared_ptr<GameConfig> config;
  // Set only by the constructor that receives a configuration; assigning
  // `config` later leaves it.
  bool trelkCollisionEnable = false;

  bool IsConfigVersionUpdating() const { return isConfigVersionUpdating_; }
  // The version of `config`'s root; version 0 without one.
  ContentVersion GetVersion() const;

  // Fetches the battle's configuration when it is newer than the one held:
  // the patch when at most two versions ahead, else the whole file; a failed
  // patch falls back to the whole file. Waits in 0.2 s steps while another
  // download of this handler runs. Gives true when `config` then holds the
  // battle's version number; false when the info is absent, names a version
  // at or below 0, or no configuration of that version could be had (the
  // held configuration then stays).
  platform::engine::Task<bool> DownloadBattleConfig(
      std::optional<game::proto::ConfigInfo> configInfo);

  // Makes `config` a deep copy of `gameConfig` when that holds the battle's
  // version number (above 0); otherwise false and `config` stays.
  bool UseCopyOf(const GameConfig* gameConfig, const game::proto::ConfigInfo& battleInfo);

  static BattleConfigSource ChooseSource(const ContentVersion& gameVersion,
                                         const ContentVersion& battleVersion);

 private:
  platform::engine::Task<> LoadRemoteDiffConfig(std::string diffUrl, std::string fullUrl,
                                                ContentVersion server);
  platform::engine::Task<> LoadRemoteFullConfig(std::string url, ContentVersion server);

  platform::http::IHttpClient* http_ = nullptr;
  const platform::patch::IPatchApplier* patcher_ = nullptr;
  bool isConfigVersionUpdating_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace trelk::gameconfig
