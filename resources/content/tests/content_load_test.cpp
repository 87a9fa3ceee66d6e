// The built-in content as start-up reads it: through the configuration
// handler over the generated resources folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "resources/content/content.h"
#include "resources/content/tests/start_up_content.h"

#ifndef TRELK_CONTENT_DIR
#error "TRELK_CONTENT_DIR names the folder the build writes the content into"
#endif

namespace trelk::content {
namespace {

using gameconfig::GameConfig;
using start_up::LoadAsStartUp;

protobuf::Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return protobuf::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

}  // namespace
}  // namespace trelk::content
