// The built-in content as start-up reads it: through the configuration
// handler over the generated resources folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ai/behaviour_nodes.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "gameconfig/loading/config_handler.h"
#include "gameconfig/testing/fixture_builder.h"
#include "platform/http/http.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "resources/content/content.h"
#include "wiring/client_types.h"

#ifndef TRELK_CONTENT_DIR
#error "TRELK_CONTENT_DIR names the folder the build writes the content into"
#endif

namespace trelk::content {
namespace {

using gameconfig::GameConfig;

protobuf::Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return protobuf::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A data folder of its own for each handler.
std::string FreshDataFolder() {
  static std::atomic<int> n{0};
  const auto dir = std::filesystem::temp_directory_path() /
                   ("trelk_content_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// The configuration start-up installs from the resources folder, with no cache.
std::shared_ptr<GameConfig> LoadAsStartUp() {
  wiring::RegisterClientTypes();
  const std::string data = FreshDataFolder();
  std::shared_ptr<GameConfig> config;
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

// The subtype line of every polymorphic value the text dump met that the
// runtime read as its fallback (which keeps an unknown type number and bytes).
std::vector<std::string> FallbackValues(const GameConfig& config) {
  std::vector<std::string> found;
  const std::string text = protobuf::ToText(config);
  size_t at = 0;
  while ((at = text.find("_inheritanceType:", at)) != std::string::npos) {
    const size_t open = text.rfind('[', at);
    const size_t close = text.find(']', open);
    found.push_back(text.substr(open, close - open + 1) + " " +
                    text.substr(at, text.find('\n', at) - at));
    at = text.find('\n', at);
  }
  return found;
}

TEST(BuiltInContent, StartUpInstallsTheGeneratedResourceAsBuilt) {
  const std::shared_ptr<GameConfig> loaded = LoadAsStartUp();
  ASSERT_TRUE(loaded) << "the handler installed no configuration from " TRELK_CONTENT_DIR;
  const GameConfig built = BuildGameConfig();
  const std::optional<std::string> difference = protobuf::FirstDifference(built, *loaded);
  EXPECT_FALSE(difference) << *difference;
  ASSERT_TRUE(loaded->root);
  EXPECT_EQ(loaded->root->version, "1");
}

TEST(BuiltInContent, RewritesToTheResourceBytes) {
  const protobuf::Bytes file = ReadFile(std::filesystem::path(TRELK_CONTENT_DIR) / "config.bytes");
  ASSERT_FALSE(file.empty());
  const std::shared_ptr<GameConfig> loaded = LoadAsStartUp();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(*loaded), file);
  // And the generator writes what the sources build today, bytes and text
  // dump alike: a stale file fails.
  const GameConfig built = BuildGameConfig();
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(built), file);
  const protobuf::Bytes text = ReadFile(std::filesystem::path(TRELK_CONTENT_DIR) / "config.txt");
  EXPECT_EQ(std::string(text.begin(), text.end()), protobuf::ToText(built));
}

TEST(BuiltInContent, EveryPolymorphicValueIsOfARegisteredKind) {
  const std::shared_ptr<GameConfig> loaded = LoadAsStartUp();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(FallbackValues(*loaded), std::vector<std::string>{});
}

// The check itself: a value of an unknown kind, planted at the depths where
// the content holds polymorphic values, is found after a round trip.
TEST(BuiltInContent, FallbackCheckFindsAnUnknownKindAtAnyDepth) {
  namespace fx = gameconfig::fixtures;
  struct Case {
    const char* where;
    std::function<void(GameConfig&)> plant;
  };
  const std::vector<Case> cases = {
      {"win condition",
       [](GameConfig& c) {
         c.mapLevels.Find("meadow")->winCondition = fx::UnknownKind<gameconfig::WinCondition>();
       }},
      {"item", [](GameConfig& c) { c.items.Set("odd", fx::FullUnknownItemTemplate("odd")); }},
      {"spell stats",
       [](GameConfig& c) { c.spellLevels.Set("odd-1", fx::FullUnknownSpellStats("odd-1")); }},
      {"editor point",
       [](GameConfig& c) {
         auto& lists = c.maps.Find("arena")->elements;
         lists.begin()->second.editorPoints.front().data =
             fx::UnknownKind<gameconfig::EditorPointData>();
       }},
      {"behaviour node inside a tree",
       [](GameConfig& c) {
         auto* tree = c.definedBehaviours.Find("npchunter")->behaviourTemplate.get();
         auto* always = dynamic_cast<gameconfig::behaviours::SequencialAlwaysBehaviour*>(tree);
         ASSERT_NE(always, nullptr);
         always->behaviour.push_back(fx::UnknownKind<gameconfig::BehaviourTemplate>());
       }},
  };
  for (const Case& c : cases) {
    GameConfig config = BuildGameConfig();
    c.plant(config);
    GameConfig back;
    protobuf::MessageReader::MergeFrom(back, protobuf::MessageWriter::ToBytes(config));
    EXPECT_EQ(FallbackValues(back).size(), 1u) << c.where;
  }
}

}  // namespace
}  // namespace trelk::content
