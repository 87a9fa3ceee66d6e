// The trelk_headless program as a person starts it: its configuration, its
// data folder and its answers to bad arguments.
#include "devtools/simulation/headless_program.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "devtools/simulation/tests/headless_fixture.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "gameconfig/loading/config_handler.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/root_config.h"
#include "platform/http/http.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"

namespace trelk::devtools {
namespace {

namespace fs = std::filesystem;

// A temporary folder holding the built-in content (the fixture's
// configuration, version 5) and room for a data folder.
class HeadlessProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("headless-program-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "resources");
    gameconfig::GameConfig config = fixtures::Config();
    // A known version lets a test tell this content from a configuration cached under another
    // number.
    config.root->version = "5";
    const std::vector<uint8_t> bytes = protobuf::MessageWriter::ToBytes(config);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it.
    std::ofstream(root / "resources" / "config.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    resources = std::make_unique<platform::resources::DirectoryResources>(root / "resources");
    // Only the path is set. The folder is not created, so that a test can see whether the program
    // made it.
    data = (root / "data").string();
  }
  void TearDown() override { fs::remove_all(root); }

  // Runs the whole program in this process, with every data path inside the temporary folder and
  // battles that end at tick 3.
  int Run(std::vector<std::string> args) {
    args.insert(args.end(), {"--data-dir", data});
    return HeadlessMain(args, *resources, out, err, [](BattleRepositoryFactory&) {
      return std::make_unique<fixtures::EndAtTick>(3, nullptr);
    });
  }

  fs::path root;
  std::string data;
  std::unique_ptr<platform::resources::DirectoryResources> resources;
  // Both streams gather the output of all runs in a test, so tests search them for text rather
  // than compare them whole.
  std::ostringstream out, err;
};

TEST_F(HeadlessProgram, ArgumentsThatRunNothingMakeNoDataFolder) {
  const std::vector<std::vector<std::string>> cases = {
      {"--battles", "99999999999"},
      {"--level", "nowhere"},
      {"--level", "open-1", "--player", "dragon"},
      {"--config", "/nonexistent/config.bytes"},
      {"--list"},
      {"-h"},
  };
  for (const auto& args : cases) {
    // The exit code is ignored because the list mixes refusals with --list and -h, which succeed.
    // What they share is that no battle is played and so no folder is needed.
    Run(args);
    EXPECT_FALSE(fs::exists(data)) << args.front() << " " << args.back();
  }
  // The counterpart: a run that does play creates the folder, which shows that the checks above
  // look at the right path.
  ASSERT_EQ(Run({"--level", "open-1", "--battles", "1"}), 0) << err.str();
  EXPECT_TRUE(fs::exists(data + HeadlessSimulation::kReportPath));
}

TEST_F(HeadlessProgram, HelpAndBadArgumentsAnswerWithTheirExitCodes) {
  EXPECT_EQ(Run({"-h"}), 0);
  EXPECT_NE(out.str().find("-h, --help"), std::string::npos) << out.str();
  EXPECT_EQ(Run({"--battles", "99999999999"}), 2);
  EXPECT_NE(err.str().find("trelk_headless: --battles: 99999999999 is out of range"),
            std::string::npos)
      << err.str();
}

TEST_F(HeadlessProgram, TheBuiltInContentIsPlayedNotAConfigurationCachedInTheDataFolder) {
  // A client's cache in the data folder, newer than the built-in content and
  // with a level of its own; the client's own handler would take it.
  platform::storage::LocalFileSystem files(data);
  platform::http::CurlHttpClient http;
  platform::patch::BsdiffPatchApplier patcher;
  {
    // This handler lives in its own block, so it is gone before a second one reads what it saved.
    gameconfig::GameConfigHandler client({*resources, files, http, patcher}, data + "/Configs/");
    // Starts from a copy of the built-in configuration and changes only the version and one added
    // level, cached-1, so either of them reveals which configuration was loaded.
    auto cached = std::make_shared<gameconfig::GameConfig>(*client.config);
    cached->root->version = "9";
    gameconfig::MapLevelTemplate level = *cached->mapLevels.Find("open-1");
    level.levelId = "cached-1";
    cached->mapLevels.Add("cached-1", level);
    client.OnConfigLoaded(cached, 5);
    client.SaveAllConfig();
  }
  gameconfig::GameConfigHandler client({*resources, files, http, patcher}, data + "/Configs/");
  // Proves that the cache is in place and preferred by a client's handler. Without this check the
  // test would also pass if nothing had been saved.
  ASSERT_EQ(client.GetVersion().num, 9);

  ASSERT_EQ(Run({"--list"}), 0) << err.str();
  EXPECT_NE(out.str().find("  open-1\n"), std::string::npos) << out.str();
  // The listing goes through the whole program; the load below checks the version directly, with
  // the same data folder given in the options.
  EXPECT_EQ(out.str().find("cached-1"), std::string::npos) << out.str();
  HeadlessRunOptions options;
  options.dataDirectory = data;
  EXPECT_EQ(LoadHeadlessConfig(options, *resources)->root->version, "5");
}

}  // namespace
}  // namespace trelk::devtools
