/*
 * Loads the built-in content through the real configuration handler, using a temporary data folder
 * so that no earlier cache can be picked up.
 */
#include "resources/content/tests/start_up_content.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "gameconfig/loading/config_handler.h"
#include "platform/http/http.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "wiring/client_types.h"

#ifndef TRELK_CONTENT_DIR
#error "TRELK_CONTENT_DIR names the folder the build writes the content into"
#endif

namespace trelk::content::start_up {
namespace {

// A data folder of its own for each handler.
std::string FreshDataFolder() {
  // The process id keeps parallel test processes apart and the counter keeps calls within one
  // process apart. A folder left by an earlier process with the same id is emptied first.
  static std::atomic<int> n{0};
  const auto dir = std::filesystem::temp_directory_path() /
                   ("trelk_content_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace

std::shared_ptr<gameconfig::GameConfig> LoadAsStartUp() {
  wiring::RegisterClientTypes();
  const std::string data = FreshDataFolder();
  // Declared outside the block so that the configuration outlives the handler; the block ends the
  // handler and its file system before their folder is deleted.
  std::shared_ptr<gameconfig::GameConfig> config;
  {
    platform::resources::DirectoryResources resources(TRELK_CONTENT_DIR);
    platform::storage::LocalFileSystem files(data);
    platform::http::CurlHttpClient http;
    platform::patch::BsdiffPatchApplier patcher;
    gameconfig::GameConfigHandler handler({resources, files, http, patcher},
                                          files.PersistentDataPath() + "/Configs/");
    config = handler.config;
  }
  std::filesystem::remove_all(data);
  return config;
}

}  // namespace trelk::content::start_up
