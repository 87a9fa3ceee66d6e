/*
 * Runs the command-line program from its arguments to an exit code. HeadlessMain parses the
 * arguments, installs the error log as the logging sink, loads a configuration, builds the factory
 * and the HeadlessSimulation over it, and passes them to RunHeadless. Exceptions from these steps
 * become an exit code and one line on the error stream. LoadHeadlessConfig either decodes the file
 * named in the options or lets the configuration handler load the built-in one, with
 * MemoryFileSystem standing in for its disk cache.
 */
#include "devtools/simulation/headless_program.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <span>
#include <stdexcept>
#include <string_view>

#include "devtools/simulation/headless_log.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "gameconfig/loading/config_handler.h"
#include "platform/http/http.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "simulation/battle_services.h"
#include "simulation/repository_factory.h"
#include "wiring/client_types.h"

namespace trelk::devtools {

namespace {

// Files held in memory and gone with it: the configuration handler's cache
// starts empty and writes nothing to disk.
class MemoryFileSystem final : public platform::storage::IFileSystem {
 public:
  const std::string& PersistentDataPath() const override { return root_; }
  bool FileExists(const std::string& path) const override { return files_.count(path) > 0; }
  bool DirectoryExists(const std::string& path) const override {
    return directories_.count(path) > 0;
  }
  std::vector<uint8_t> ReadBytes(const std::string& path) const override { return File(path); }
  std::string ReadText(const std::string& path) const override {
    const std::vector<uint8_t>& bytes = File(path);
    return std::string(bytes.begin(), bytes.end());
  }
  void WriteBytes(const std::string& path, std::span<const uint8_t> bytes) override {
    // Creates the file or replaces its whole content; the folder need not have been created first.
    files_[path].assign(bytes.begin(), bytes.end());
  }
  void WriteText(const std::string& path, std::string_view text) override {
    files_[path].assign(text.begin(), text.end());
  }
  void CreateDirectories(const std::string& path) override { directories_.insert(path); }
  void DeleteDirectory(const std::string& path) override {
    // The folder must have been recorded by CreateDirectories, even if files are stored under its
    // path; otherwise this throws and removes none of them.
    if (directories_.erase(path) == 0) {
      throw platform::storage::FileError(path + ": no such directory");
    }
    std::erase_if(files_, [&](const auto& file) { return file.first.starts_with(path); });
  }
  void DeleteFile(const std::string& path) override { files_.erase(path); }
  void AppendLine(const std::string& path, std::string_view line) override {
    // The first append to a path creates the file, because operator[] inserts an empty one.
    std::vector<uint8_t>& file = files_[path];
    file.insert(file.end(), line.begin(), line.end());
    file.push_back('\n');
  }

 private:
  // Gives both read methods the same failure, a FileError for an unknown path. The reference
  // points into the map, so the callers copy the bytes before returning.
  const std::vector<uint8_t>& File(const std::string& path) const {
    const auto it = files_.find(path);
    if (it == files_.end()) throw platform::storage::FileError(path + ": no such file");
    return it->second;
  }

  std::string root_;
  std::map<std::string, std::vector<uint8_t>> files_;
  std::set<std::string> directories_;
};

}  // namespace

std::shared_ptr<gameconfig::GameConfig> LoadHeadlessConfig(
    const HeadlessRunOptions& options, const platform::resources::IResources& builtIn) {
  if (options.configFile) {
    std::ifstream in(*options.configFile, std::ios::binary);
    if (!in) throw UsageError("cannot read " + *options.configFile);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    auto config = std::make_shared<gameconfig::GameConfig>();
    protobuf::MessageReader::MergeFrom(*config, bytes);
    return config;
  }
  // These three are declared before the handler that is given them, so they are destroyed after
  // it. The returned shared_ptr keeps the configuration alive once all four are gone.
  MemoryFileSystem noCache;
  platform::http::CurlHttpClient http;
  platform::patch::BsdiffPatchApplier patcher;
  gameconfig::GameConfigHandler handler({builtIn, noCache, http, patcher}, "/Configs/");
  if (!handler.config) throw std::runtime_error("no built-in configuration was found");
  return handler.config;
}

int HeadlessMain(const std::vector<std::string>& args,
                 const platform::resources::IResources& builtIn, std::ostream& out,
                 std::ostream& err, const TickRunnerFactory& makeLogic) {
  HeadlessRunOptions options;
  try {
    options = ParseHeadlessArguments(args);
  } catch (const UsageError& e) {
    err << "trelk_headless: " << e.what() << "\n\n" << HeadlessUsage();
    return 2;
  }
  if (options.help) {
    out << HeadlessUsage();
    return 0;
  }
  // Installed after the early returns and outside the try block, so the earlier sinks come back
  // only after a handler below has run.
  const ScopedLogSink logging(std::make_shared<HeadlessErrorLog>(err, HeadlessErrorLog::IsTerminal(err)));
  // Done before a configuration is read. The HeadlessSimulation constructor calls it again, so the
  // registration has to bear being repeated.
  wiring::RegisterClientTypes();
  try {
    const std::shared_ptr<gameconfig::GameConfig> config = LoadHeadlessConfig(options, builtIn);
    simulation::NoLocalisation localisation;
    // The simulation keeps a pointer to this factory, so the factory must be declared first and
    // destroyed last.
    BattleRepositoryFactory factory(localisation, 100);
    HeadlessSimulation simulation(factory, *config, makeLogic);
    // Only the report writes here, so a run refused makes no folder.
    platform::storage::LocalFileSystem files(
        std::filesystem::absolute(options.dataDirectory).string());
    return RunHeadless(options, simulation, files, out, err);
  } catch (const UsageError& e) {
    // This handler stands before the general one so that a usage error gives exit code 2 and not
    // 1.
    err << "trelk_headless: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    err << "trelk_headless: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace trelk::devtools
