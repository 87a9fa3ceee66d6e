// Plays complete battles of the configuration's map levels with
// computer-controlled players, as fast as the processor allows, and reports
// who won. See --help.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "devtools/simulation/command_line.h"
#include "devtools/simulation/headless_simulation.h"
#include "foundation/common/logger.h"
#include "foundation/protobuf/message.h"
#include "foundation/protobuf/wire.h"
#include "gameconfig/game_config.h"
#include "gameconfig/loading/config_handler.h"
#include "platform/http/http.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "simulation/battle_services.h"
#include "simulation/repository_factory.h"
#include "wiring/client_types.h"

#ifndef TRELK_RESOURCES_DIR
#define TRELK_RESOURCES_DIR "resources"
#endif

namespace {

using trelk::devtools::HeadlessRunOptions;

// A configuration file given on the command line, or the built-in one as
// start-up chooses it.
std::shared_ptr<trelk::gameconfig::GameConfig> LoadConfig(const HeadlessRunOptions& options,
                                                          platform::storage::IFileSystem& files) {
  if (options.configFile) {
    std::ifstream in(*options.configFile, std::ios::binary);
    if (!in) throw trelk::devtools::UsageError("cannot read " + *options.configFile);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    auto config = std::make_shared<trelk::gameconfig::GameConfig>();
    protobuf::MessageReader::MergeFrom(*config, bytes);
    return config;
  }
  const char* fromEnvironment = std::getenv("TRELK_RESOURCES");
  platform::resources::DirectoryResources resources(fromEnvironment != nullptr ? fromEnvironment
                                                                               : TRELK_RESOURCES_DIR);
  platform::http::CurlHttpClient http;
  platform::patch::BsdiffPatchApplier patcher;
  trelk::gameconfig::GameConfigHandler handler({resources, files, http, patcher},
                                               files.PersistentDataPath() + "/Configs/");
  if (!handler.config) throw std::runtime_error("no built-in configuration was found");
  return handler.config;
}

}  // namespace

int main(int argc, char** argv) {
  HeadlessRunOptions options;
  try {
    options = trelk::devtools::ParseHeadlessArguments(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const trelk::devtools::UsageError& e) {
    std::cerr << "trelk_headless: " << e.what() << "\n\n" << trelk::devtools::HeadlessUsage();
    return 2;
  }
  if (options.help) {
    std::cout << trelk::devtools::HeadlessUsage();
    return 0;
  }
  // The rules' own log lines would drown the progress; errors still show.
  common::MWLogger::Init(common::LoggerList{});
  trelk::wiring::RegisterClientTypes();
  try {
    std::filesystem::create_directories(options.dataDirectory);
    platform::storage::LocalFileSystem files(std::filesystem::absolute(options.dataDirectory));
    const std::shared_ptr<trelk::gameconfig::GameConfig> config = LoadConfig(options, files);
    trelk::simulation::NoLocalisation localisation;
    BattleRepositoryFactory factory(localisation, 100);
    trelk::devtools::HeadlessSimulation simulation(factory, *config);
    return trelk::devtools::RunHeadless(options, simulation, files, std::cout, std::cerr);
  } catch (const trelk::devtools::UsageError& e) {
    std::cerr << "trelk_headless: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "trelk_headless: " << e.what() << "\n";
    return 1;
  }
}
