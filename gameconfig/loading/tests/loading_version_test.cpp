/*
 * Checks the parts that need no server or engine: parsing and comparing version texts, the JSON
 * form of the cache index, and loading map view data from gzip resources. The map tests write
 * files into a temporary directory and read them back through a loader, so each failure can be
 * placed at the name, the decompression or the message parsing.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/compression.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/loading/config_handler.h"
#include "gameconfig/loading/map_view_loader.h"
#include "platform/resources/resources.h"
#include "platform/safe_path.h"
#include "platform/tests/test_support.h"

namespace trelk::gameconfig {
namespace {

TEST(ContentVersion, ParsesTheVersionTextTable) {
  // `version` is rebuilt from the other two parts: the number, then a dot and the tag if there is
  // one. "0057.b.2" thus becomes "57.b", losing its zeros and its third part.
  struct Case {
    std::string text;
    int32_t num;
    std::string tag;
    std::string version;
  };
  // Outer white space is ignored, but "5 5" is no number. A number that cannot be read or does not
  // fit 32 bits becomes 0 and is not clamped, as with 2147483648, while the tag is still kept:
  // "x.3" gives "0.3". In "57..b" the second part is empty, so there is no tag. The lowest value
  // is written as a subtraction because 2147483648 alone does not fit an int.
  const std::vector<Case> cases = {
      {"57", 57, "", "57"},
      {"57.b", 57, "b", "57.b"},
      {"0057.b.2", 57, "b", "57.b"},
      {"57.", 57, "", "57"},
      {"x.3", 0, "3", "0.3"},
      {"", 0, "", "0"},
      {" 8 ", 8, "", "8"},
      {"\t8\r\n", 8, "", "8"},
      {"-2", -2, "", "-2"},
      {"+7", 7, "", "7"},
      {"2147483647", 2147483647, "", "2147483647"},
      {"-2147483648", -2147483647 - 1, "", "-2147483648"},
      {"2147483648", 0, "", "0"},
      {"99999999999999999999", 0, "", "0"},
      {"5 5", 0, "", "0"},
      {"--5", 0, "", "0"},
      {"+", 0, "", "0"},
      {"0x10", 0, "", "0"},
      {".5", 0, "5", "0.5"},
      {"57..b", 57, "", "57"},
  };
  for (const Case& c : cases) {
    const ContentVersion v(c.text);
    EXPECT_EQ(v.num, c.num) << '"' << c.text << '"';
    EXPECT_EQ(v.tag, c.tag) << '"' << c.text << '"';
    EXPECT_EQ(v.version, c.version) << '"' << c.text << '"';
  }
  const ContentVersion none;
  EXPECT_EQ(none.num, 0);
  EXPECT_EQ(none.version, "0");
  // An absent text gives the same version as an empty one.
  EXPECT_EQ(ContentVersion(std::optional<std::string>()).version, "0");
}

TEST(ContentVersion, ComparesByNumberOnly) {
  // Tags play no part in equality, which is why an announced "57.b" does not update a plain 57.
  EXPECT_EQ(ContentVersion("57.a"), ContentVersion("57.b"));
  EXPECT_EQ(ContentVersion("57"), ContentVersion("0057.x"));
  EXPECT_LT(ContentVersion("56.z"), ContentVersion("57.a"));
  EXPECT_GT(ContentVersion("58"), ContentVersion("57.b"));
  EXPECT_NE(ContentVersion("-1"), ContentVersion("1"));
}

TEST(ConfigIndex, WritesVersionNumbersToPathsAndReadsThemBack) {
  // The keys are written in numeric order, 9 before 40; sorted as text, "40" would come first.
  const std::map<int32_t, std::string> versions = {{9, "/d/9v-config.bytes"},
                                                   {40, "/d/40v-config.bytes"}};
  const std::string text = GameConfigHandler::WriteIndex(versions);
  EXPECT_EQ(text, R"({"9":"/d/9v-config.bytes","40":"/d/40v-config.bytes"})");
  EXPECT_EQ(GameConfigHandler::ParseIndex(text), versions);
  EXPECT_EQ(GameConfigHandler::WriteIndex({}), "{}");
  EXPECT_TRUE(GameConfigHandler::ParseIndex(" { } ").empty());
}

TEST(ConfigIndex, RefusesAnythingButAnObjectOfVersionsToPaths) {
  // Keys must be plain decimal numbers in their shortest form. "040" and "4e1" are refused though
  // both could be read as 40, and 99999999999 does not fit 32 bits.
  for (const char* text :
       {"", "not json", "[]", "\"x\"", R"({"40": 5})", R"({"forty": "/a"})", R"({"040": "/a"})",
        R"({"4e1": "/a"})", R"({"99999999999": "/a"})", R"({"": "/a"})", R"({"40": null})"}) {
    EXPECT_ANY_THROW(GameConfigHandler::ParseIndex(text)) << text;
  }
}

// Map view data.

MapViewData SampleView() {
  MapViewData d;
  // The reference stays valid because no further layer is added after it.
  MapViewLayer& layer = d.layers.emplace_back();
  layer.name = "ground";
  layer.z = 2.5f;
  MapViewTile& tile = layer.tiles.emplace_back();
  tile.x = 1.5f;
  tile.spritesheet = "sheet-a";
  tile.spriteName = "grass";
  tile.flipY = -1.0f;
  d.spritesheets = {"sheet-a"};
  return d;
}

class MapViewLoaderTest : public ::testing::Test {
 protected:
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    platform::testing::WriteFile(dir.Path() / name, bytes);
  }
  // Declared before `resources`, whose initializer reads its path.
  platform::testing::TempDir dir;
  platform::resources::DirectoryResources resources{dir.Path()};
};

TEST_F(MapViewLoaderTest, ReadsTheGzipResourceNamedByTheMapId) {
  const MapViewData view = SampleView();
  Put("map-1.bytes", common::Compression::Compress(protobuf::MessageWriter::ToBytes(view)));
  // Valid gzip around no bytes loads as default data, whereas a resource that does not exist gives
  // no value.
  Put("empty.bytes", common::Compression::Compress(std::vector<uint8_t>{}));
  const MapViewLoader loader(resources);
  EXPECT_EQ(loader.Load("map-1"), view);
  EXPECT_EQ(loader.Load("empty"), MapViewData());
  EXPECT_EQ(loader.Load("map-2"), std::nullopt);
}

TEST_F(MapViewLoaderTest, RefusesIdsThatAreNotPlainNamesAndBadData) {
  const MapViewLoader loader(resources);
  for (const char* id : {"", "../map-1", "/etc/passwd", "a\\b", "a/../b", "./a", "a//b"}) {
    // No file has been written yet, and a merely missing one would give no value. The exception
    // therefore comes from the id itself, and TryLoad turns it into no value.
    EXPECT_THROW(loader.Load(id), platform::UnsafePathError) << id;
    EXPECT_EQ(loader.TryLoad(id), std::nullopt) << id;
  }
  // The message is valid but not compressed, so loading stops at decompression; the garbage below
  // decompresses and stops at parsing.
  Put("plain.bytes", protobuf::MessageWriter::ToBytes(SampleView()));
  EXPECT_THROW(loader.Load("plain"), common::CompressionError);
  Put("garbage.bytes", common::Compression::Compress(std::vector<uint8_t>{0x0A, 0x7F, 0x01}));
  EXPECT_THROW(loader.Load("garbage"), protobuf::InvalidMessageError);
  EXPECT_EQ(loader.TryLoad("garbage"), std::nullopt);

  // 4096 zeros compress to far less than 1024 bytes, so the limit that refuses them applies to the
  // decompressed size.
  Put("big.bytes", common::Compression::Compress(std::vector<uint8_t>(4096, 0)));
  const MapViewLoader capped(resources, 1024);
  EXPECT_THROW(capped.Load("big"), common::CompressionError);
}

}  // namespace
}  // namespace trelk::gameconfig
