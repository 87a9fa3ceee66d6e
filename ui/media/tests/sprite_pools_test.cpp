/*
 * Runs the two sprite pools against sheets made in memory from lists of names. The fixture
 * registers a source function per sheet path, puts a RegistrySpriteLoader over that registry and a
 * SpritesheetPool over the loader; tests of SpritePool build their own on the same loader. A load
 * travels from pool to loader to registry, and the source runs when the registry has to make the
 * sheet. How far a call got is read from registry.Made() and from two counting wrappers that sit
 * between a SpritePool and the loader.
 */
#include "ui/media/sprite_pools.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/sprite_sheet.h"

namespace {

using platform::render::SheetRegistry;
using platform::render::SpriteSheet;
using platform::ui::SpriteRef;

// A sheet of 10 x 10 sprites with the given names.
SheetRegistry::Source Sheet(std::string name, std::vector<std::string> sprites) {
  // Captured by value because the registry calls the source after Sheet has returned, when
  // references to its parameters would dangle.
  return [name, sprites] {
    // The extra 10 pixels keep the texture from having zero width when there are no sprites; two
    // sprites give a width of 30.
    SpriteSheet sheet(name,
                      platform::render::Texture(10 * static_cast<int>(sprites.size()) + 10, 20));
    float x = 0;
    for (const std::string& s : sprites) {
      // The four borders all differ, so a test can tell when two sides are swapped.
      sheet.Add(s, {{x, 0, 10, 20}, {1, 2, 3, 4}});
      x += 10;
    }
    return sheet;
  };
}

// Counts the single loads it passes on.
class CountingLoader final : public ISpriteLoader {
 public:
  // The wrapped loader is kept by reference and must outlive this object.
  explicit CountingLoader(ISpriteLoader& inner) : inner_(inner) {}
  std::vector<SpriteRef> LoadAll(const std::string& path) override { return inner_.LoadAll(path); }
  SpriteRef Load(const std::string& path) override {
    ++loads;
    return inner_.Load(path);
  }
  void Release(const SpriteRef& sprite) override { inner_.Release(sprite); }
  int loads = 0;

 private:
  ISpriteLoader& inner_;
};

// Members are built in declaration order, so the loader is given a built registry and the pool a
// built loader. The constructor body runs after all three, which means the sources are registered
// once the loader already has its list of paths.
class SpritePoolsTest : public ::testing::Test {
 protected:
  SpritePoolsTest() {
    registry.Register("CommonUI", Sheet("CommonUI", {"coin", "gem"}));
    registry.Register("League", Sheet("League", {"Ribbon"}));
    registry.Register("Empty", Sheet("Empty", {}));
    registry.Register("Maps/x", Sheet("Maps/x", {"x", "x_small"}));
    registry.Register("Maps/y", Sheet("Maps/y", {"y"}));
    registry.Register("Maps/deep/z", Sheet("Maps/deep/z", {"z"}));
    // The return type has to be spelled out: the body just throws, so it would be deduced as void
    // and not fit a source that gives a SpriteSheet.
    registry.Register("Broken", []() -> SpriteSheet { throw std::runtime_error("bad png"); });
  }

  SheetRegistry registry;
  RegistrySpriteLoader loader{
      registry, {"CommonUI", "League", "Empty", "Maps/x", "Maps/y", "Maps/deep/z", "Broken"}};
  SpritesheetPool pool{loader};
};

// Comparing the pointers, not the names, shows that two lookups share one sprite object.
TEST_F(SpritePoolsTest, ASheetLoadsOnceAndItsSpritesAreShared) {
  pool.LoadSpritesheet("CommonUI");
  pool.LoadSpritesheet("CommonUI");
  EXPECT_EQ(registry.Made(), 1);
  const SpriteRef coin = pool.GetSprite("CommonUI", "coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(pool.GetSprite("CommonUI", "coin"), coin);
  EXPECT_EQ(coin->sheet, "CommonUI");
  EXPECT_EQ(coin->name, "coin");
  EXPECT_EQ(coin->size, (platform::ui::Vector2{10, 20}));
  // The sheet's {1, 2, 3, 4} reads as left, top, right, bottom.
  EXPECT_EQ(coin->borderLeft, 1);
  EXPECT_EQ(coin->borderTop, 2);
  EXPECT_EQ(coin->borderRight, 3);
  EXPECT_EQ(coin->borderBottom, 4);
}

TEST_F(SpritePoolsTest, LookupsNeverLoadAndAMissingSpriteGivesItsFallback) {
  EXPECT_EQ(pool.GetSprite("CommonUI", "coin"), nullptr);
  EXPECT_FALSE(pool.IsLoaded("CommonUI"));
  EXPECT_EQ(registry.Made(), 0);
  pool.LoadSpritesheet("CommonUI");
  EXPECT_EQ(pool.GetSprite("CommonUI", "ruby"), nullptr);
  const SpriteRef fallback = platform::ui::MakeSprite("default", {4, 4}, "CommonUI");
  EXPECT_EQ(pool.GetSpriteOr("CommonUI", "ruby", fallback), fallback);
  // League was not loaded here, so the fallback covers an unloaded sheet as well as a sprite
  // missing from a loaded one.
  EXPECT_EQ(pool.GetSpriteOr("League", "Ribbon", fallback), fallback);
  EXPECT_EQ(pool.GetSpriteOr("CommonUI", "gem", fallback)->name, "gem");
}

TEST_F(SpritePoolsTest, UnloadByNameReleasesTheSheetUntilItIsLoadedAgain) {
  pool.UnloadSpritesheet("CommonUI");  // not loaded: nothing
  pool.LoadSpritesheet("CommonUI");
  pool.LoadSpritesheet("League");
  pool.UnloadSpritesheet("CommonUI");
  EXPECT_FALSE(pool.IsLoaded("CommonUI"));
  EXPECT_FALSE(registry.IsLoaded("CommonUI"));
  EXPECT_EQ(pool.GetSprite("CommonUI", "coin"), nullptr);
  EXPECT_NE(pool.GetSprite("League", "Ribbon"), nullptr);
  pool.LoadSpritesheet("CommonUI");
  EXPECT_NE(pool.GetSprite("CommonUI", "coin"), nullptr);
  // The two makes are the first loads of CommonUI and League; making CommonUI again would give 3.
  EXPECT_EQ(registry.Made(), 2) << "loaded again from the rectangles kept, without its picture";
  EXPECT_FALSE(registry.IsLoaded("CommonUI")) << "the renderer makes it when it draws from it";
}

TEST_F(SpritePoolsTest, ASheetLoadedAgainTakesTheRectanglesOfTheSheetTheRegistryHolds) {
  pool.LoadSpritesheet("CommonUI");
  pool.UnloadSpritesheet("CommonUI");
  // Made again by a draw after a new source came: its sprites win.
  registry.Register("CommonUI", Sheet("CommonUI", {"ruby"}));
  // Get makes the sheet from the new source, the second make after the first load. The pool's load
  // below then finds it held and adds none, so Made() stays at 2.
  ASSERT_NE(registry.Get("CommonUI"), nullptr);
  pool.LoadSpritesheet("CommonUI");
  EXPECT_EQ(pool.GetSprite("CommonUI", "coin"), nullptr);
  const SpriteRef ruby = pool.GetSprite("CommonUI", "ruby");
  ASSERT_NE(ruby, nullptr);
  EXPECT_EQ(ruby->size, (platform::ui::Vector2{10, 20}));
  EXPECT_EQ(ruby->borderTop, 2);
  EXPECT_EQ(registry.Made(), 2);
}

// Three different causes end alike: a sheet without sprites, a path the loader was not given, and
// a source that throws. The exception must not leave LoadSpritesheet, and the name still counts as
// loaded.
TEST_F(SpritePoolsTest, EmptyMissingAndBrokenSheetsLoadAsEmptyTables) {
  pool.LoadSpritesheet("Empty");
  pool.LoadSpritesheet("Nowhere");
  pool.LoadSpritesheet("Broken");
  for (const char* sheet : {"Empty", "Nowhere", "Broken"}) {
    EXPECT_TRUE(pool.IsLoaded(sheet)) << sheet;
    EXPECT_TRUE(pool.Spritesheets().at(sheet).empty()) << sheet;
  }
}

TEST_F(SpritePoolsTest, RefreshLeavesExactlyTheListedSheetsAndTheFoldersSheets) {
  pool.LoadSpritesheet("League");
  const std::vector<std::string> folders = {"Maps"};
  pool.RefreshCache({"CommonUI", "Empty"}, &folders);
  std::vector<std::string> names;
  // The names are compared by position below, so the order in which the pool lists its sheets
  // matters too, capitals before small letters.
  for (const auto& [name, sheet] : pool.Spritesheets()) names.push_back(name);
  // The folder's sprites x, x_small and y name sheets Maps/<name>; Maps/x_small
  // does not exist and Maps/deep is not directly in the folder.
  EXPECT_EQ(names, (std::vector<std::string>{"CommonUI", "Empty", "x", "x_small", "y"}));
  // The pool's key is the bare sprite name, while the sprite keeps the full path of its sheet.
  EXPECT_EQ(pool.GetSprite("x", "x_small")->sheet, "Maps/x");
  EXPECT_EQ(pool.GetSprite("y", "y")->sheet, "Maps/y");
  EXPECT_TRUE(pool.Spritesheets().at("x_small").empty());
  // Dropped, not released.
  EXPECT_FALSE(pool.IsLoaded("League"));
  EXPECT_TRUE(registry.IsLoaded("League"));

  // Without folders the sheets that came from Maps go as well, leaving League alone.
  pool.RefreshCache({"League"});
  EXPECT_EQ(pool.Spritesheets().size(), 1u);
}

TEST_F(SpritePoolsTest, SingleSpritesAreCachedFoundOrNot) {
  CountingLoader counting(loader);
  SpritePool sprites(counting);
  EXPECT_EQ(sprites.GetSprite("Nowhere/coin"), nullptr);
  EXPECT_EQ(sprites.GetSprite("Nowhere/coin"), nullptr);
  // The null result was cached, so the second lookup did not reach the loader.
  EXPECT_EQ(counting.loads, 1);
  const SpriteRef gem = sprites.GetSprite("CommonUI/gem");
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gem->name, "gem");
  EXPECT_EQ(sprites.GetSprite("CommonUI/gem"), gem);
  // A sheet's path gives its sprite of the path's name, else its first.
  EXPECT_EQ(sprites.GetSprite("Maps/y")->name, "y");
  EXPECT_EQ(sprites.GetSprite("League")->name, "Ribbon");
  // One load for each distinct path: Nowhere/coin, CommonUI/gem, Maps/y and League.
  EXPECT_EQ(counting.loads, 4);
}

TEST_F(SpritePoolsTest, SpriteArraysAreAddedOncePerPath) {
  SpritePool sprites(loader);
  EXPECT_FALSE(sprites.ContainsSpritesheet("Heroes/a"));
  const std::vector<SpriteRef> first = loader.LoadAll("CommonUI");
  EXPECT_TRUE(sprites.AddSpritesheet("Heroes/a", first));
  // A refused add leaves the stored array as it was, which the comparison with the first array
  // proves.
  EXPECT_FALSE(sprites.AddSpritesheet("Heroes/a", {}));
  EXPECT_TRUE(sprites.ContainsSpritesheet("Heroes/a"));
  EXPECT_EQ(*sprites.FindSpritesheet("Heroes/a"), first);
  // Null means the path is unknown; a known path without sprites gives an empty array instead.
  EXPECT_EQ(sprites.FindSpritesheet("Heroes/b"), nullptr);
}

// Counts the sheet loads it passes on.
class CountingSheetLoader final : public ISpriteLoader {
 public:
  // Counts LoadAll, where CountingLoader counts Load, because whole sheets are fetched through
  // LoadAll.
  explicit CountingSheetLoader(ISpriteLoader& inner) : inner_(inner) {}
  std::vector<SpriteRef> LoadAll(const std::string& path) override {
    ++loads;
    return inner_.LoadAll(path);
  }
  SpriteRef Load(const std::string& path) override { return inner_.Load(path); }
  void Release(const SpriteRef& sprite) override { inner_.Release(sprite); }
  int loads = 0;

 private:
  ISpriteLoader& inner_;
};

TEST_F(SpritePoolsTest, ASheetsSpritesAreLoadedOnceAndFoundByTheirExactName) {
  CountingSheetLoader counting(loader);
  SpritePool sprites(counting);
  // The reference points into the pool's own array and is read again after further lookups in the
  // same sheet, so those must not replace the array.
  const std::vector<SpriteRef>& all = sprites.GetAllSpritesFromSpritesheet("Maps/x");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(sprites.GetSpriteFromSpritesheet("Maps/x", "x_small"), all[1]);
  EXPECT_EQ(sprites.GetSpriteFromSpritesheet("Maps/x", "X_small"), nullptr);
  EXPECT_EQ(sprites.GetSpriteFromSpritesheet("Maps/x", "x"), all[0]);
  EXPECT_EQ(counting.loads, 1);
  // Nothing at a path caches an empty array, not tried again.
  EXPECT_TRUE(sprites.GetAllSpritesFromSpritesheet("Nowhere").empty());
  EXPECT_EQ(sprites.GetSpriteFromSpritesheet("Nowhere", "x"), nullptr);
  EXPECT_TRUE(sprites.ContainsSpritesheet("Nowhere"));
  EXPECT_EQ(counting.loads, 2);
  // An array added by hand is what the lookups read.
  const std::vector<SpriteRef> league = loader.LoadAll("League");
  ASSERT_TRUE(sprites.AddSpritesheet("Heroes/a", league));
  EXPECT_EQ(sprites.GetSpriteFromSpritesheet("Heroes/a", "Ribbon"), league[0]);
  // League was fetched through the plain loader, past the counter, and the lookup found the added
  // array without a load.
  EXPECT_EQ(counting.loads, 2);
}

}  // namespace
