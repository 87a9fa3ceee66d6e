/*
 * Fills and holds the configuration of one battle, either by cloning a matching game configuration
 * or by downloading. A download picks a patch or the whole file by version distance, and the patch
 * path ends in the whole-file path when it yields nothing usable. The loaders return no result:
 * they replace the held configuration or leave it, and the caller then compares version numbers.
 * Since the handler can be destroyed while a coroutine is suspended, each coroutine keeps a weak
 * pointer to the handler's life token and tests it before using members again.
 */
#include "gameconfig/loading/battle_config_handler.h"

#include <stdexcept>
#include <utility>

#include "foundation/common/logger.h"
#include "gameconfig/constants.h"

namespace trelk::gameconfig {

namespace {

using platform::engine::NextFrame;
using platform::engine::Task;
using platform::engine::WaitSeconds;


void LogBattleConfigError(const std::string& message) {
  common::MWLogger::ErrorCh(GameConfigHandler::GAMECONFIG, 0, message);
}

}  // namespace

BattleConfigHandler::BattleConfigHandler() = default;

BattleConfigHandler::BattleConfigHandler(platform::http::IHttpClient& http,
                                         const platform::patch::IPatchApplier& patcher)
    : http_(&http), patcher_(&patcher) {}

BattleConfigHandler::BattleConfigHandler(std::shared_ptr<GameConfig> held)
    : config(std::move(held)) {
  // Tests the member because the parameter has been moved from; the order matters, as each pointer
  // is checked before the next one is reached through it.
  if (!config || !config->root || !config->root->battleConfig ||
      !config->root->battleConfig->trelkCollision) {
    throw std::invalid_argument(
        "a battle configuration needs root, battleConfig and trelkCollision");
  }
  trelkCollisionEnable = config->root->battleConfig->trelkCollision->enable;
}

BattleConfigHandler::~BattleConfigHandler() = default;

ContentVersion BattleConfigHandler::GetVersion() const {
  if (!config || !config->root) return ContentVersion();
  return ContentVersion(config->root->version);
}

BattleConfigSource BattleConfigHandler::ChooseSource(const ContentVersion& gameVersion,
                                                     const ContentVersion& battleVersion) {
  // With the game at 12, a battle at 12 copies, one at 13 updates the game configuration first,
  // and one at 11 downloads.
  if (battleVersion.num == gameVersion.num) return BattleConfigSource::CopyGameConfig;
  if (battleVersion.num > gameVersion.num) return BattleConfigSource::UpdateGameConfigThenCopy;
  return BattleConfigSource::DownloadForBattle;
}

bool BattleConfigHandler::UseCopyOf(const GameConfig* gameConfig,
                                    const game::proto::ConfigInfo& battleInfo) {
  const ContentVersion battle(battleInfo.version);
  if (battle.num <= 0 || gameConfig == nullptr || !gameConfig->root) return false;
  if (ContentVersion(gameConfig->root->version).num != battle.num) return false;
  // A clone rather than a shared pointer, so later changes to the game configuration do not reach
  // the battle.
  config = std::make_shared<GameConfig>(gameConfig->Clone());
  return true;
}

Task<bool> BattleConfigHandler::DownloadBattleConfig(
    std::optional<game::proto::ConfigInfo> configInfo) {
  // Kept as a local because the coroutine frame outlives the handler, whose own members cannot be
  // read once it is gone.
  const std::weak_ptr<char> life = alive_;
  if (!configInfo) {
    co_await NextFrame();
    co_return false;
  }
  const ContentVersion server(configInfo->version);
  const ContentVersion client = GetVersion();
  if (server.num <= 0) {
    LogBattleConfigError("The battle names no configuration version: " + server.version);
    co_await NextFrame();
    co_return false;
  }
  // A held version is never downgraded: holding 9 when the battle names 8 gives false without a
  // download, while holding 8 gives true.
  if (client.num >= server.num) {
    co_await NextFrame();
    co_return life.expired() ? false : (config != nullptr && client.num == server.num);
  }
  while (isConfigVersionUpdating_) {
    co_await WaitSeconds(GameConfigHandler::UpdateWaitSeconds);
    // Must precede the next loop test, which reads a member.
    if (life.expired()) co_return false;
  }

  {
    // The block confines the flag to the download itself, ending it before the closing frame wait.
    UpdateFlag downloading(isConfigVersionUpdating_, life);
    const std::string base = configInfo->urlToDownload.value_or("");
    std::string fullUrl = FullConfigUrl(base, server);
    // Widened to 64 bits so the sum cannot overflow. With a limit of 2, going from 5 to 7 takes
    // the patch and from 5 to 8 the whole file.
    if (int64_t{client.num} + GameConfigConstants::MaxDiffVersions < server.num) {
      co_await LoadRemoteFullConfig(std::move(fullUrl), server);
    } else {
      std::string diffUrl = DiffConfigUrl(base, client, server);
      co_await LoadRemoteDiffConfig(std::move(diffUrl), std::move(fullUrl), server);
    }
    if (life.expired()) co_return false;
  }
  co_await NextFrame();
  if (life.expired()) co_return false;
  co_return config != nullptr&& GetVersion().num == server.num;
}

Task<> BattleConfigHandler::LoadRemoteDiffConfig(std::string diffUrl, std::string fullUrl,
                                                 ContentVersion server) {
  const std::weak_ptr<char> life = alive_;
  if (http_ == nullptr || patcher_ == nullptr) {
    LogBattleConfigError("No HTTP client to download the battle config from url: " + diffUrl);
    co_return;
  }
  ConfigDownload patch = co_await DownloadBytes(*http_, diffUrl);
  if (life.expired()) co_return;
  // Success is carried out of the try block in a flag because co_await is not allowed inside a
  // catch handler, and the fallback has to await.
  bool applied = false;
  try {
    if (config && !patch.body.empty()) {
      const protobuf::Bytes old = protobuf::MessageWriter::ToBytes(*config);
      // The patch applies to the serialized form of the held configuration. Assignment comes last,
      // so an exception from patching or parsing keeps the old one.
      config = ParseAnnouncedConfig(patcher_->Apply(old, patch.body), server);
      applied = true;
    }
  } catch (const std::exception&) {
  }
  if (applied) co_return;
  common::MWLogger::Debug("Failled to apply diff from url: " + diffUrl + " , diff size " +
                          std::to_string(patch.body.size()));
  co_await LoadRemoteFullConfig(std::move(fullUrl), server);
}

Task<> BattleConfigHandler::LoadRemoteFullConfig(std::string url, ContentVersion server) {
  const std::weak_ptr<char> life = alive_;
  if (http_ == nullptr) {
    LogBattleConfigError("No HTTP client to download the battle config from url: " + url);
    co_return;
  }
  ConfigDownload download = co_await DownloadBytes(*http_, url);
  if (life.expired()) co_return;
  if (!download.error.empty()) {
    LogBattleConfigError("Error downloading battle config from url: " + url + ": " +
                         download.error);
    co_return;
  }
  std::optional<std::string> failure;
  try {
    // A parse that throws leaves the held configuration in place; the caller's version comparison
    // then reports false.
    config = ParseAnnouncedConfig(download.body, server);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (failure) {
    LogBattleConfigError("Failed to merge downloaded battle config from url: " + url +
                         ", Exception " + *failure);
  }
}

}  // namespace trelk::gameconfig
