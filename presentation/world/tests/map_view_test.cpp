/*
 * Checks how a map's background is built from view data, as one object per layer with one child
 * per tile, and how such objects are turned back into data and saved. The detailed cases run on
 * MapScene, which joins an engine, a table of made-up sprites and the service under test; they
 * load data and then read the resulting objects. The last two tests use the content folder the
 * build writes, first checking every map's data against the real sheets and then drawing the
 * meadow and sampling its pixels. Log output is checked through a sink that replaces the
 * process-wide logger, so the fixture resets it after each test.
 */
#include "presentation/world/map_view.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "foundation/common/logger.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "gameconfig/loading/map_view_loader.h"
#include "platform/engine/main_loop.h"
#include "platform/engine/templates.h"
#include "platform/render/cairo_backend.h"
#include "platform/render/sprite_sheet.h"
#include "platform/render/text.h"
#include "platform/resources/resources.h"
#include "platform/safe_path.h"
#include "platform/storage/files.h"
#include "platform/world/camera.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"
#include "platform/world/world_pass.h"
#include "resources/art/loader/builtin_sheets.h"
#include "resources/templates/templates.h"
#include "ui/media/sprite_pools.h"
#include "wiring/client_types.h"

#ifndef TRELK_CONTENT_DIR
#error "TRELK_CONTENT_DIR names the folder the build writes the content into"
#endif

namespace {

namespace fs = std::filesystem;
namespace world = platform::world;
using platform::engine::GameObject;
using trelk::gameconfig::MapViewData;
using trelk::gameconfig::MapViewLayer;
using trelk::gameconfig::MapViewTile;

// Sheets of named sprites of given pixel sizes; counts how often each sheet
// is read whole.
class TableSprites final : public ISpriteLoader {
 public:
  // The outer key is the full path the loader is asked for, with the Background/ prefix that view
  // data leaves out; the inner map gives each sprite's size in pixels.
  std::map<std::string, std::map<std::string, platform::ui::Vector2>> sheets;
  std::map<std::string, int> reads;

  std::vector<platform::ui::SpriteRef> LoadAll(const std::string& path) override {
    // The read is counted before the lookup, so asking for a sheet that is not in the table leaves
    // a trace as well.
    ++reads[path];
    std::vector<platform::ui::SpriteRef> out;
    auto it = sheets.find(path);
    if (it == sheets.end()) return out;
    for (const auto& [name, size] : it->second)
      out.push_back(platform::ui::MakeSprite(name, size, path));
    return out;
  }
  // Single loads yield nothing, so a tile can get its sprite only through a sheet read whole.
  platform::ui::SpriteRef Load(const std::string&) override { return nullptr; }
  void Release(const platform::ui::SpriteRef&) override {}
};

class Lines final : public common::LineLogger {
 public:
  std::vector<std::string> lines;

 protected:
  void WriteLine(common::LogLevel, const std::string_view*, std::string_view text) override {
    // The text arrives as a view that need not outlive the call, so a copy is stored. Level and
    // tags are dropped, because the tests compare wording and number of lines.
    lines.emplace_back(text);
  }
};

// Flip, rotation and sorting layer keep their defaults; a test that needs them sets them on the
// returned tile.
MapViewTile Tile(const char* sheet, const char* sprite, float x, float y, int32_t order = 0) {
  MapViewTile t;
  t.spritesheet = sheet;
  t.spriteName = sprite;
  t.x = x;
  t.y = y;
  t.sortingOrder = order;
  return t;
}

MapViewLayer Layer(const char* name, float z, std::vector<MapViewTile> tiles) {
  MapViewLayer l;
  l.name = name;
  l.z = z;
  l.tiles = std::move(tiles);
  return l;
}

struct MapScene : ::testing::Test {
  MapScene() {
    sprites.sheets["Background/Ground"] = {{"grass", {128, 128}}, {"water", {128, 128}}};
    sprites.sheets["Background/Props"] = {{"tree", {128, 256}}, {"rock", {64, 64}}};
    GameObject& top = m.engine.CreateObject("Map");
    top.AddComponent<world::Transform>();
    // The layers' root is a child of the object that carries the view. A test that clears the root
    // can therefore tell the two apart: new layers then appear beside this object and not inside
    // it.
    layers = &m.engine.CreateObject("Layers", &top);
    layers->AddComponent<world::Transform>();
    view = &top.AddComponent<MapView>();
    view->root = layers;
    view->material = std::make_shared<platform::render::Material>();
  }
  // The logger is shared by the whole process, so without the reset the next test would go on
  // writing into this one's sink.
  ~MapScene() override { common::MWLogger::ResetForTesting(); }

  // The sink is shared between the logger and the caller, which reads its lines later. Calling
  // this after the set-up keeps the set-up's messages out of the count.
  std::shared_ptr<Lines> Listen() {
    auto sink = std::make_shared<Lines>();
    common::MWLogger::Init(common::LoggerList{sink});
    return sink;
  }
  // Builds one layer of these tiles.
  void Load(std::vector<MapViewTile> tiles) {
    MapViewData data;
    data.spritesheets = {"Ground", "Props"};
    data.layers = {Layer("Ground", 0, std::move(tiles))};
    service.LoadBackgroundSpritesFromData(data, *view);
  }
  GameObject& TileObject(size_t layer, size_t tile) const {
    // Children are in the order of the data, so the indexes are those of the layer in the data and
    // of the tile in its layer.
    return *layers->Child(layer)->Child(tile);
  }

  platform::engine::ManualEngine m;
  // The table is declared before the service because members are initialised in this order and the
  // service is constructed with it.
  TableSprites sprites;
  MapViewService service{sprites};
  GameObject* layers = nullptr;
  MapView* view = nullptr;
};

TEST_F(MapScene, BuildsEachLayerAtItsDepthAndEachTileWithItsSprite) {
  MapViewData data;
  data.spritesheets = {"Ground", "Props"};
  MapViewTile tree = Tile("Props", "tree", -3.5f, 2.25f, 7);
  tree.sortingLayerID = 2;
  tree.rotation = 30;
  data.layers = {
      Layer("Ground", 0,
            {Tile("Ground", "grass", 0.5f, -0.5f), Tile("Ground", "water", 1.5f, -0.5f)}),
      Layer("Props", 2.5f, {tree})};
  // The root may sit anywhere: a layer's depth is its world position.
  world::Transform::Of(view->Object()).SetLocalPosition({4, 5, 6});

  std::vector<std::string> added;
  // The callback runs once per tile, in data order, with the tile's data, the object made for it
  // and the layer's name. The recorded strings show that the object is named after the sprite.
  service.LoadBackgroundSpritesFromData(
      data, *view, [&](const MapViewTile& t, GameObject& o, const std::string& layer) {
        added.push_back(layer + ":" + *t.spriteName + "@" + o.Name());
      });

  EXPECT_EQ(sprites.reads,
            (std::map<std::string, int>{{"Background/Ground", 1}, {"Background/Props", 1}}))
      << "each sheet is read once, before the tiles";
  EXPECT_EQ(added, (std::vector<std::string>{"Ground:grass@grass", "Ground:water@water",
                                             "Props:tree@tree"}));
  ASSERT_EQ(layers->ChildCount(), 2u);

  GameObject& ground = *layers->Child(0);
  EXPECT_EQ(ground.Name(), "Ground");
  // The view was moved to (4, 5, 6) above, so a layer placed relative to its parent would fail
  // here.
  EXPECT_EQ(world::Transform::Of(ground).Position(), (world::Vec3{0, 0, 0}));
  GameObject& grass = TileObject(0, 0);
  const auto* g = grass.GetComponent<world::SpriteRenderer>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Sheet(), "Background/Ground");
  EXPECT_EQ(g->SpriteName(), "grass");
  EXPECT_EQ(g->Size(), (platform::render::Vec2{1, 1})) << "a 128-pixel tile covers one map tile";
  EXPECT_EQ(g->GetMaterial(), view->material);
  const auto& gt = *grass.GetComponent<world::Transform>();
  EXPECT_EQ(gt.LocalPosition(), (world::Vec3{0.5f, -0.5f, 0}));
  EXPECT_EQ(gt.LocalRotation(), world::Quaternion{}) << "no rotation without one in the data";
  EXPECT_EQ(gt.LocalScale(), (world::Vec3{1, 1, 1}));

  GameObject& props = *layers->Child(1);
  EXPECT_EQ(props.Name(), "Props");
  EXPECT_EQ(world::Transform::Of(props).Position(), (world::Vec3{0, 0, 2.5f}));
  GameObject& treeObject = TileObject(1, 0);
  const auto* t = treeObject.GetComponent<world::SpriteRenderer>();
  // The tree is 128 by 256 pixels, so at 128 pixels a unit it covers one unit across and two up.
  EXPECT_EQ(t->Size(), (platform::render::Vec2{1, 2}));
  EXPECT_EQ(t->SortingOrder(), 7);
  EXPECT_EQ(t->SortingLayer(), 2);
  EXPECT_NEAR(treeObject.GetComponent<world::Transform>()->LocalEulerAngles().z, 30, 1e-3);
  // The tile itself has no depth: x and y come from its own data and the 2.5 from its layer.
  EXPECT_EQ(treeObject.GetComponent<world::Transform>()->Position(),
            (world::Vec3{-3.5f, 2.25f, 2.5f}));
}

TEST_F(MapScene, FlipsBecomeTheTilesScale) {
  struct Case {
    float flipX, flipY;
    world::Vec3 scale;
  };
  // A flip of 0 means that none was given, and that axis stays at 1. As soon as one axis has a
  // flip, the z scale becomes 0; with no flip at all the scale is left at (1, 1, 1). Values other
  // than -1 are taken over as they are, so 2 and 0.5 stretch the tile.
  const Case cases[] = {
      {-1, 0, {-1, 1, 0}},     {0, -1, {1, -1, 0}}, {-1, -1, {-1, -1, 0}},
      {2, 0.5f, {2, 0.5f, 0}}, {0, 0, {1, 1, 1}},  // as created
  };
  std::vector<MapViewTile> tiles;
  for (const Case& c : cases) {
    MapViewTile t = Tile("Ground", "grass", 0, 0);
    t.flipX = c.flipX;
    t.flipY = c.flipY;
    tiles.push_back(t);
  }
  Load(tiles);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TileObject(0, i).GetComponent<world::Transform>()->LocalScale(), cases[i].scale);
  }
}

TEST_F(MapScene, AFlattenedMirroredTileStillDrawsInTheTopDownView) {
  MapViewTile flipped = Tile("Ground", "grass", 0, 0);
  // This flip gives the scale (-1, 1, 0). With a z scale of 0 the tile's matrix cannot be
  // inverted, so drawing must not depend on an inverse.
  flipped.flipX = -1;
  Load({flipped});
  GameObject& camera = m.engine.CreateObject("Camera");
  world::Transform::Of(camera).SetLocalPosition({0, 0, -10});
  auto& cam = camera.AddComponent<world::Camera>(100, 100);
  cam.SetOrthographicSize(5);  // ten pixels a tile

  world::WorldPass pass(m.engine);
  platform::render::DrawList list;
  pass.Draw(cam, list);
  std::vector<const platform::render::SpriteDraw*> drawn;
  for (const auto& item : list.Items()) {
    // The list can hold other kinds of drawing, so sprites are picked out before they are counted.
    if (const auto* sprite = std::get_if<platform::render::SpriteDraw>(&item)) drawn.push_back(sprite);
  }
  ASSERT_EQ(drawn.size(), 1u) << "a mirrored tile is still a box on the screen";
  const auto* sprite = drawn[0];
  EXPECT_EQ(sprite->sprite, "grass");
  // Mirrored: the sprite's pixel x runs right to left over its one tile.
  EXPECT_EQ(sprite->turn, (std::array<int8_t, 4>{-1, 0, 0, 1}));
  // The tile is centred on the origin, which is pixel 50 of 100, and is ten pixels wide, so its
  // box starts at 45. Mirroring must leave the width positive and the corner where it was.
  EXPECT_NEAR(sprite->dest.x, 45, 1e-3);
  EXPECT_NEAR(sprite->dest.y, 45, 1e-3);
  EXPECT_NEAR(sprite->dest.w, 10, 1e-3);
  EXPECT_NEAR(sprite->dest.h, 10, 1e-3);
}

TEST_F(MapScene, ATileWithoutItsSpriteKeepsItsPlaceAndShowsNothing) {
  auto log = Listen();
  MapViewData data;
  // The three names cover three outcomes: a sheet that is found, a path that is refused before any
  // read, and a sheet that is read but turns out empty.
  data.spritesheets = {"Ground", "../Secrets", "Missing"};
  data.layers = {Layer(
      "Ground", 0,
      {Tile("Ground", "lava", 0, 0), Tile("Ground", "lava", 1, 0), Tile("Missing", "grass", 2, 0),
       Tile("../Secrets", "grass", 3, 0), Tile("Ground", "grass", 4, 0)})};
  // With no root the layers go under the view's own object.
  view->root = nullptr;  // and with its root gone, it builds under the view itself
  service.LoadBackgroundSpritesFromData(data, *view);

  EXPECT_EQ(sprites.reads,
            (std::map<std::string, int>{{"Background/Ground", 1}, {"Background/Missing", 1}}))
      << "a sheet name that leaves the folder is never read";
  // Child 0 is the fixture's Layers object, so the new layer is the second child.
  GameObject& layer = *view->Object().Child(1);
  ASSERT_EQ(layer.Name(), "Ground");
  // Tiles without a sprite still get an object, so the children keep matching the data by index.
  ASSERT_EQ(layer.ChildCount(), 5u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_FALSE(layer.Child(i)->GetComponent<world::SpriteRenderer>()->HasSprite()) << i;
  EXPECT_TRUE(layer.Child(4)->GetComponent<world::SpriteRenderer>()->HasSprite());
  // The four lines are one for the refused sheet and one each for lava in Ground, grass in Missing
  // and grass in ../Secrets. The second lava tile adds none.
  EXPECT_EQ(log->lines.size(), 4u) << "the refused sheet, then each missing sprite once";
}

TEST_F(MapScene, SavedDataLoadsBackAsItWas) {
  MapViewData data;
  // The tiles between them set every optional field, with negative, fractional and mixed values,
  // so that a field lost on the way back shows up as a difference.
  MapViewTile water = Tile("Ground", "water", -1.5f, 0.5f, -30);
  water.flipX = -1;
  water.rotation = 90;
  MapViewTile grass = Tile("Ground", "grass", 2.25f, -3.75f, -30);
  grass.flipY = -1;
  grass.rotation = 33.333f;
  MapViewTile rock = Tile("Props", "rock", 0.1f, 0.2f, 4);
  rock.sortingLayerID = 3;
  rock.flipX = 0.5f;
  rock.flipY = 2;
  // The second layer also holds a tile from the Ground sheet, which shows that the sheet is
  // recorded per tile and not taken from the layer.
  data.layers = {Layer("Ground", 0, {water, grass}),
                 Layer("Props", -1.5f, {rock, Tile("Ground", "grass", 9, 9)})};
  data.spritesheets = {"Ground", "Props"};
  service.LoadBackgroundSpritesFromData(data, *view);
  // The whole message is compared for equality; on a failure FirstDifference names the first field
  // that does not match.
  EXPECT_EQ(MapViewService::CollectBackgroundSpritesData(*view), data)
      << protobuf::FirstDifference(MapViewService::CollectBackgroundSpritesData(*view), data)
             .value_or("");

  // The process id in the name keeps test runs on one machine apart, and the folder is cleared
  // first in case an earlier process with the same id left it behind.
  const fs::path home =
      fs::temp_directory_path() / ("trelk_map_view_" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::create_directories(home);
  platform::storage::LocalFileSystem files(home.string());
  MapViewService writer(sprites, &files);
  // Listening starts after the load and the collecting above, so exactly the two lines of the save
  // are expected.
  auto log = Listen();
  const std::string path = writer.SaveBackgroundSpritesData(*view, "meadow-original");

  const fs::path folder = home / MapViewService::defaultConfigFile;
  EXPECT_EQ(fs::path(path), folder / "meadow.bytes");
  EXPECT_EQ(log->lines, (std::vector<std::string>{"total tiles: 4", "saved to " + path}));
  const platform::resources::DirectoryResources saved(folder);
  // The view is saved as meadow-original and read as meadow, because the suffix is dropped from
  // the file name. Reading goes through the loader the game data uses, so the written format is
  // checked as well.
  const std::optional<MapViewData> read = trelk::gameconfig::MapViewLoader(saved).Load("meadow");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, data);
  fs::remove_all(home);
}

TEST_F(MapScene, TheWriterSkipsSpritesItCannotNameAgain) {
  Load({Tile("Ground", "grass", 0, 0)});
  // Both objects are put into the loaded layer next to the good tile. The first has a renderer
  // with no sprite; the second shows a sprite from a sheet outside Background/, which view data
  // cannot express.
  GameObject& bare = m.engine.CreateObject("bare", layers->Child(0));
  bare.AddComponent<world::SpriteRenderer>();
  GameObject& foreign = m.engine.CreateObject("foreign", layers->Child(0));
  foreign.AddComponent<world::SpriteRenderer>("CommonUI", "Panel");
  auto log = Listen();
  const MapViewData data = MapViewService::CollectBackgroundSpritesData(*view);
  ASSERT_EQ(data.layers.size(), 1u);
  ASSERT_EQ(data.layers[0].tiles.size(), 1u);
  EXPECT_EQ(data.layers[0].tiles[0].spriteName, "grass");
  // Each skipped object is logged once, so leaving it out does not go unnoticed.
  EXPECT_EQ(log->lines.size(), 2u);
}

TEST(MapViewFileName, DropsTheOriginalSuffixAndRefusesNamesThatLeaveTheFolder) {
  EXPECT_EQ(MapViewService::DataFileName("meadow-original"), "meadow.bytes");
  EXPECT_EQ(MapViewService::DataFileName("meadow"), "meadow.bytes");
  // Only one suffix is dropped, from the very end of the name; a name that merely contains the
  // word, as the next one does, is kept whole.
  EXPECT_EQ(MapViewService::DataFileName("a-original-original"), "a-original.bytes");
  EXPECT_EQ(MapViewService::DataFileName("originals"), "originals.bytes");
  EXPECT_EQ(MapViewService::DataFileName("caves/deep-original"), "caves/deep.bytes");

  const fs::path home =
      fs::temp_directory_path() / ("trelk_map_view_refused_" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::create_directories(home);
  platform::storage::LocalFileSystem files(home.string());
  TableSprites sprites;
  MapViewService writer(sprites, &files);
  platform::engine::ManualEngine m;
  MapView& view = m.engine.CreateObject("Map").AddComponent<MapView>();
  // The name -original is refused because nothing is left once the suffix is gone. The others
  // climb out of the folder, start at the root, or contain a backslash, an empty part or a dot
  // part.
  for (const char* name :
       {"", "-original", "../meadow", "../x-original", "/tmp/meadow", "a\\b", "a//b", "./a"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(MapViewService::DataFileName(name), platform::UnsafePathError);
    // Saving has to refuse the name as well, before it creates a file or folder; the emptiness
    // check after the loop depends on that.
    EXPECT_THROW(writer.SaveBackgroundSpritesData(view, name), platform::UnsafePathError);
  }
  EXPECT_TRUE(fs::is_empty(home)) << "nothing is written for a refused name";
  fs::remove_all(home);

  // This name is valid, so the exception here comes from the missing file system and has a
  // different type from a refused name.
  MapViewService noFiles(sprites);
  EXPECT_THROW(noFiles.SaveBackgroundSpritesData(view, "meadow"), std::logic_error);
}

// Every built-in map has view data, drawn only with sprites of the built-in
// sheets, and a background template of its look that builds it.
TEST(BuiltInMapViews, EveryMapHasABackgroundOfBuiltInSprites) {
  trelk::wiring::RegisterClientTypes();
  const platform::resources::DirectoryResources content{TRELK_CONTENT_DIR};
  const auto configBytes = content.LoadBytes("config");
  ASSERT_TRUE(configBytes) << "no built-in configuration in " TRELK_CONTENT_DIR;
  trelk::gameconfig::GameConfig config;
  protobuf::MessageReader::MergeFrom(config, *configBytes);
  // With no maps the loop below would check nothing and the test would pass, so an empty
  // configuration is a failure.
  ASSERT_GT(config.maps.size(), 0u);

  platform::render::SheetRegistry sheets;
  trelk::art::RegisterBuiltInSheets(sheets, content);
  RegistrySpriteLoader loader(sheets);
  platform::engine::TemplateRegistry templates;
  trelk::templates::RegisterBuiltInTemplates(templates);
  const trelk::gameconfig::MapViewLoader views(content);

  for (const auto& [id, map] : config.maps) {
    SCOPED_TRACE(id);
    const std::optional<MapViewData> data = views.Load(id);
    ASSERT_TRUE(data) << "no view data resource";
    for (const std::string& sheet : data->spritesheets) {
      EXPECT_NE(sheets.Get("Background/" + sheet), nullptr) << sheet;
    }
    // The box around the ground starts at the origin and grows with every tile. Tiles are placed
    // by their centres, hence the half unit on each side.
    float left = 0, right = 0, bottom = 0, top = 0;
    for (const MapViewLayer& layer : data->layers) {
      for (const MapViewTile& tile : layer.tiles) {
        const std::string sheet = tile.spritesheet.value_or("");
        // The listed sheets are the ones read before the tiles are built, so a tile naming any
        // other sheet would be left without its sprite.
        EXPECT_NE(std::find(data->spritesheets.begin(), data->spritesheets.end(), sheet),
                  data->spritesheets.end())
            << sheet << " is not among the data's sheets";
        const auto found = sheets.Get("Background/" + sheet);
        ASSERT_NE(found, nullptr) << sheet;
        EXPECT_NE(found->Find(tile.spriteName.value_or("")), nullptr)
            << sheet << "/" << tile.spriteName.value_or("");
        // Other layers do not count, so a prop standing outside the field cannot make up for
        // ground that stops short.
        if (layer.name == "Ground") {
          left = std::min(left, tile.x - 0.5f);
          right = std::max(right, tile.x + 0.5f);
          bottom = std::min(bottom, tile.y - 0.5f);
          top = std::max(top, tile.y + 0.5f);
        }
      }
    }
    // Map sizes are in thousandths of a unit, so dividing by 2000 gives half the size in units: a
    // width of 24000 reaches 12 to either side.
    const float halfWidth = static_cast<float>(map.width) / 2000,
                halfHeight = static_cast<float>(map.height) / 2000;
    EXPECT_LE(left, -halfWidth);
    EXPECT_GE(right, halfWidth);
    EXPECT_LE(bottom, -halfHeight);
    EXPECT_GE(top, halfHeight);

    const std::optional<std::string> path = map.GetSceneTemplateResource();
    ASSERT_TRUE(path);
    const auto background = templates.Load(*path);
    ASSERT_NE(background, nullptr) << *path;
    platform::engine::ManualEngine m;
    GameObject& instance = background->Instantiate(m.engine);
    // The view is searched for in the whole instance, so a template may place it below its top
    // object.
    MapView* view = instance.GetComponentInChildren<MapView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->root);
    size_t tiles = 0;
    MapViewService(loader).LoadBackgroundSpritesFromData(
        *data, *view, [&](const MapViewTile&, GameObject& o, const std::string&) {
          ++tiles;
          EXPECT_TRUE(o.GetComponent<world::SpriteRenderer>()->HasSprite()) << o.Name();
        });
    // The sprite check sits inside the callback and would be skipped without a sound if no tile
    // were built; the count rules that out.
    EXPECT_GT(tiles, 0u);
  }
}

// The meadow drawn from above as the battle sees it: grass over the field,
// the water ring just outside it, the backdrop's colour beyond the props.
TEST(BuiltInMapViews, TheMeadowDrawsItsFieldRingAndBackdrop) {
  trelk::wiring::RegisterClientTypes();
  const platform::resources::DirectoryResources content{TRELK_CONTENT_DIR};
  platform::render::SheetRegistry sheets;
  trelk::art::RegisterBuiltInSheets(sheets, content);
  RegistrySpriteLoader loader(sheets);
  platform::engine::TemplateRegistry templates;
  trelk::templates::RegisterBuiltInTemplates(templates);
  const std::optional<MapViewData> data = trelk::gameconfig::MapViewLoader(content).Load("meadow");
  ASSERT_TRUE(data);

  platform::engine::ManualEngine m;
  GameObject& instance = templates.Load("Maps/meadow")->Instantiate(m.engine);
  MapViewService(loader).LoadBackgroundSpritesFromData(*data, *instance.GetComponent<MapView>());
  GameObject& camera = m.engine.CreateObject("Camera");
  world::Transform::Of(camera).SetLocalPosition({0, 0, -10});
  constexpr int kWidth = 640, kHeight = 360;
  auto& cam = camera.AddComponent<world::Camera>(kWidth, kHeight);
  // The view is 20 units high in 360 pixels. Its 640 pixels of width reach about 17.8 units to
  // each side, so the boxes sampled below lie inside the picture.
  cam.SetOrthographicSize(10);  // 18 pixels a tile
  world::WorldPass pass(m.engine);
  platform::render::DrawList list;
  pass.Draw(cam, list);
  platform::render::PangoText text;
  platform::render::CairoBackend backend(kWidth, kHeight, sheets, text);
  backend.Draw(list);
  // A sprite the backend could not find would leave a hole, so this is checked before any colours
  // are compared.
  EXPECT_EQ(backend.Stats().missing, 0);

  const platform::render::Texture& image = backend.Image();
  // The share of pixels in a world box whose colour passes `test`.
  const auto share = [&](float x0, float y0, float x1, float y1, auto test) {
    // World y grows upwards and screen y downwards, so the box's upper left pixel comes from x0
    // with y1, and its lower right from x1 with y0.
    const platform::render::Vec2 a = cam.WorldToScreen({x0, y1, 0}),
                                 b = cam.WorldToScreen({x1, y0, 0});
    int hits = 0, all = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y) {
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
        const uint32_t argb = image.At(x, y);
        hits += test(static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF),
                     static_cast<int>(argb & 0xFF))
                    ? 1
                    : 0;
        ++all;
      }
    }
    // A box that covers no pixel yields 0, which fails every check below and avoids a division by
    // zero.
    return all > 0 ? static_cast<double>(hits) / all : 0.0;
  };
  // Green and blue are told by how far one channel exceeds the others, so shading within a tile
  // still passes. The backdrop is one flat colour and is matched to within 8 per channel.
  const auto green = [](int r, int g, int b) { return g > r + 20 && g > b + 40; };
  const auto blue = [](int r, int g, int b) { return b > r + 60 && b > g; };
  const auto backdrop = [](int r, int g, int b) {
    return std::abs(r - 0x4E) < 8 && std::abs(g - 0x8F) < 8 && std::abs(b - 0x3A) < 8;
  };
  EXPECT_GT(share(-10, -5, 10, 5, green), 0.8) << "the field";
  // The box keeps a tenth of a unit away from the ring's edges at 12 and 13. It covers pixel
  // columns 537 to 551, inside the tile's 536 to 554, so neighbouring tiles do not blur the share.
  EXPECT_GT(share(12.1f, -6, 12.9f, 6, blue), 0.95) << "the ring east of the field";
  EXPECT_GT(share(-6, 7.1f, 6, 7.9f, blue), 0.95) << "the ring north of the field";
  EXPECT_GT(share(15, -8, 17, 8, backdrop), 0.99) << "the backdrop beyond the map";
}

}  // namespace
