/*
 * Checks that the art generated from the game's content is complete, well formed and readable by
 * the sheet loader. The fixture writes the catalogue to a temporary directory once for its suite,
 * and each of its tests loads sheets from there through a registry of its own. Other tests look at
 * the catalogue directly, before anything is written, to check names, borders and packing. The
 * loader tests need no generated art: they feed small index, atlas and PNG texts from memory, both
 * good and broken, and look at the errors and the number of reads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "gameconfig/map_levels.h"
#include "gameconfig/meta_templates.h"
#include "gameconfig/new_player.h"
#include "gameconfig/progression_templates.h"
#include "gameconfig/quest_templates.h"
#include "gameconfig/root_config.h"
#include "gameconfig/spell_templates.h"
#include "gameconfig/world_map.h"
#include "resources/art/art.h"
#include "resources/art/loader/builtin_sheets.h"
#include "resources/content/content.h"

namespace trelk::art {
namespace {

namespace fs = std::filesystem;
namespace render = platform::render;
using ::testing::HasSubstr;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, not as an error.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The generated art of the built-in content, written once for the suite.
class BuiltInArt : public ::testing::Test {
 protected:
  // The config comes first because the catalogue is built from it. The process id in the
  // directory's name keeps test processes running side by side out of each other's files, and the
  // removal before writing clears what an earlier process with the same id may have left.
  static void SetUpTestSuite() {
    config_ = new gameconfig::GameConfig(content::BuildGameConfig());
    dir_ = new fs::path(fs::path(::testing::TempDir()) / ("trelk_art_" + std::to_string(getpid())));
    fs::remove_all(*dir_);
    WriteArt(*dir_, BuildCatalog(*config_));
  }
  static void TearDownTestSuite() {
    // The directory must go before the path that names it is deleted.
    fs::remove_all(*dir_);
    delete dir_;
    delete config_;
  }
  // Runs before each test, so every test starts with a registry that has made no sheet yet; the
  // counts of Made() depend on that.
  void SetUp() override { RegisterBuiltInSheets(registry_, files_); }

  // Static because gtest builds a new fixture object for each test, while the config and the
  // written files must outlast them all.
  static gameconfig::GameConfig* config_;
  static fs::path* dir_;
  // Initialised with the fixture object, which gtest builds after SetUpTestSuite, so dir_ is
  // already set. Declared before registry_, it is also destroyed after it, which matters because
  // sheets are read from these files only when first asked for.
  platform::resources::DirectoryResources files_{*dir_};
  render::SheetRegistry registry_;
};
gameconfig::GameConfig* BuiltInArt::config_ = nullptr;
fs::path* BuiltInArt::dir_ = nullptr;

// Every (sheet, sprite) the screens look up, by the rules they look them up with.
std::set<std::pair<std::string, std::string>> Lookups(const gameconfig::GameConfig& c) {
  std::set<std::pair<std::string, std::string>> out;
  // An absent or empty name means the content asks for no picture and is skipped. The test comes
  // before the suffix is added: otherwise an empty icon would ask for a sprite called just "_hex".
  auto want = [&](const std::string& sheet, const std::optional<std::string>& sprite,
                  const std::string& suffix = "") {
    if (sprite && !sprite->empty()) out.insert({sheet, *sprite + suffix});
  };
  for (const auto* heroes : {&c.heroes, &c.npcs}) {
    for (const auto& [id, hero] : *heroes) {
      want("HeroIcons", hero.icon);
      want("HeroIcons", hero.icon, "_hex");
      // The model names both the sheet and the start of the sprite's name, and the id stands in
      // when there is no model. A hero "ranger" without one needs "ranger_idle_00" in the sheet
      // "Heroes/ranger".
      want("Heroes/" + hero.model.value_or(id), hero.model.value_or(id), "_idle_00");
      for (const std::string& skin : hero.skinIds) {
        if (const auto* s = c.skins.Find(skin)) want("HeroSkinIcons", s->iconName);
      }
    }
  }
  for (const auto* spells : {&c.spells, &c.autoAttackSpells}) {
    for (const auto& [id, spell] : *spells) {
      want("SpellIcons", spell->spritesheet);
      want("SpellIcons", spell->spritesheet, "_hexagon");
    }
  }
  for (const auto& [id, node] : c.worldNodes) {
    want("WorldMapNodeImages", node.spriteName);
    want("WorldMapNodeImages", node.spriteName, "_small");
    want("CommonUI", node.battleModeSpriteName);
  }
  for (const auto& [id, level] : c.mapLevels) {
    for (const auto& boss : level.bossTrelk) want("CommonUI", boss.bossProfileIcon);
    if (const auto* t = level.tutorialConfig.get()) {
      want("TutorialSheet", t->defaultDialogIcon);
      want("TutorialSheet", t->collectHeroDialogIcon);
      want("TutorialSheet", t->bossNPCDialogIcon);
    }
  }
  for (const auto& [id, p] : c.powerUps) want("CommonUI", p.imageName);
  for (const auto& [id, league] : c.leagues) want("League", league.icon);
  for (const auto& [id, g] : c.availableGatchas) {
    // One name wanted in two sheets: the sprite has to be in both of them.
    want("HomeScreen", g.spriteName);
    want("League", g.spriteName);
  }
  for (const auto& [id, currency] : c.currencies) {
    // A currency may name its own sheet; without one it is looked up in CommonUI. The HomeScreen
    // offer picture is a second, separate sprite with a prefix to its name, so a currency with an
    // icon asks for two.
    want(currency.spritesheetName.value_or("CommonUI"), currency.icon);
    if (currency.icon) want("HomeScreen", "offercurrency-" + *currency.icon);
  }
  for (const auto* icons : {&c.playerIcons, &c.allianceIcons}) {
    for (const auto& [id, icon] : *icons) want("AllianceAndPlayerIcons", icon.spriteName);
  }
  if (c.root && c.root->newPlayerConfig) {
    want("AllianceAndPlayerIcons", c.root->newPlayerConfig->initPlayerProfileId);
  }
  for (const auto& [id, q] : c.quests) want("HomeScreen", q->iconName);
  for (const auto& [id, p] : c.products) want("HomeScreen", p.spriteName);
  for (const auto& [id, s] : c.shopCurrencyItems) want("HomeScreen", s.spriteName);
  // Names the screens fix in code.
  const std::pair<const char*, std::vector<const char*>> fixed[] = {
      {"AllianceAndPlayerIcons", {"emptyPlayer", "Star_Red_Profile"}},
      {"Popups", {"Graphic_Scroll_Item_Selected"}},
      {"CommonUI", {"Graphic_Locked_Icon", "Graphic_Video_Camera"}},
      {"TutorialSheet", {"zire_dialog"}},
      {"League",
       {"Ribbon_1st", "Ribbon_2nd", "Ribbon_3rd", "Ribbon", "TrophyIcon_1st", "TrophyIcon_2nd",
        "TrophyIcon_3rd", "MedalIcon_1st", "MedalIcon_2nd", "MedalIcon_3rd"}},
      {"HeroProfilePopup",
       {"health", "damage", "damagepersecond", "speed", "attackanglefull_360", "attackanglesides",
        "attackanglefront_180", "attackangleback", "attackanglecode_front_central_point"}},
  };
  for (const auto& [sheet, names] : fixed) {
    for (const char* n : names) out.insert({sheet, n});
  }
  return out;
}

TEST_F(BuiltInArt, EverySpriteTheContentNamesIsInItsSheet) {
  const auto lookups = Lookups(*config_);
  // Guards against an empty pass: with hardly any lookups the loop below would find nothing
  // missing and prove nothing.
  ASSERT_GT(lookups.size(), 100u);  // the content's heroes, spells, nodes and the fixed names
  // Gathered in a list, so that one run reports all the missing sprites and not just the first.
  std::vector<std::string> missing;
  for (const auto& [sheet, sprite] : lookups) {
    auto s = registry_.Get(sheet);
    if (!s || !s->Find(sprite)) missing.push_back(sheet + ": " + sprite);
  }
  EXPECT_THAT(missing, ::testing::IsEmpty());
}

TEST_F(BuiltInArt, NewContentGetsArt) {
  // A changed copy of the content goes straight to BuildCatalog; the files written for the suite
  // are not touched.
  gameconfig::GameConfig c = content::BuildGameConfig();
  gameconfig::HeroTemplate hero = *c.heroes.Find("ranger");
  hero.id = "newcomer";
  hero.icon = "icon_newcomer";
  hero.model = "newcomer";
  c.heroes.Add("newcomer", hero);
  gameconfig::LeagueTemplate league;
  league.id = "diamond";
  league.icon = "league_icon_diamond";
  league.requiredTrophies = 5000;
  c.leagues.Add("diamond", league);
  // The content's own Keys, drawn under another icon name.
  gameconfig::CurrencyTemplate keys = *c.currencies.Find("Keys");
  // With its sheet name cleared the currency falls back to CommonUI, which is where its icon is
  // expected below.
  keys.spritesheetName.reset();
  keys.icon = "icon_keys";
  c.currencies.Set("Keys", keys);
  // Looking up a sheet that was not made gives an empty set here, so the expectation fails
  // cleanly.
  std::map<std::string, std::set<std::string>> names;
  for (const SheetArt& s : BuildCatalog(c)) {
    for (const SpriteArt& a : s.sprites) names[s.name].insert(a.name);
  }
  EXPECT_TRUE(names["HeroIcons"].contains("icon_newcomer_hex"));
  EXPECT_TRUE(names["Heroes/newcomer"].contains("newcomer_attack_03"));
  EXPECT_TRUE(names["League"].contains("league_icon_diamond"));
  EXPECT_TRUE(names["CommonUI"].contains("icon_keys"));
  EXPECT_TRUE(names["HomeScreen"].contains("offercurrency-icon_keys"));
}

TEST_F(BuiltInArt, NineSliceBordersLeaveAMiddleToStretch) {
  int sliced = 0;
  for (const SheetArt& sheet : BuildCatalog(*config_)) {
    for (const SpriteArt& s : sheet.sprites) {
      if (!s.borders.Any()) continue;
      ++sliced;
      // Strictly less, because borders that add up to the full size leave nothing to stretch.
      // Borders of 24 on both sides of a sprite 96 wide leave 48.
      EXPECT_LT(s.borders.left + s.borders.right, s.w) << sheet.name << " " << s.name;
      EXPECT_LT(s.borders.top + s.borders.bottom, s.h) << sheet.name << " " << s.name;
    }
  }
  EXPECT_GE(sliced, 10);
  // The frames the screens stretch come back with their borders.
  for (const auto& [sheet, sprite] : std::vector<std::pair<const char*, const char*>>{
           {"CommonUI", "Button_Green"}, {"CommonUI", "Panel"}, {"Popups", "Popup_Frame"},
           {"CommonUI", "ProgressBar_Fill"}, {"League", "Ribbon"}}) {
    // Read through the registry this time, so the borders must have survived being written to the
    // atlas and parsed again.
    const render::Sprite* s = registry_.Get(sheet)->Find(sprite);
    ASSERT_NE(s, nullptr) << sprite;
    EXPECT_TRUE(s->borders.Any()) << sprite;
  }
}

TEST_F(BuiltInArt, SpritesDoNotOverlapAndStayInTheirTexture) {
  for (const SheetArt& art : BuildCatalog(*config_)) {
    const PackedSheet packed = Pack(art);
    for (size_t i = 0; i < packed.atlas.size(); ++i) {
      const render::Rect& a = packed.atlas[i].sprite.rect;
      EXPECT_LE(a.Right(), packed.texture.Width());
      EXPECT_LE(a.Bottom(), packed.texture.Height());
      // Starting at i + 1 compares each pair once and no sprite with itself.
      for (size_t j = i + 1; j < packed.atlas.size(); ++j) {
        const render::Rect& b = packed.atlas[j].sprite.rect;
        // Two rectangles are apart if one ends before the other begins on either axis. Touching
        // edges count as apart: one ending at x = 10 and another starting at 10 share no pixel.
        const bool apart = a.Right() <= b.x || b.Right() <= a.x || a.Bottom() <= b.y || b.Bottom() <= a.y;
        EXPECT_TRUE(apart) << art.name << ": " << packed.atlas[i].name << " and " << packed.atlas[j].name;
      }
    }
  }
}

struct Channels {
  int a, r, g, b;
};
// The position is given as fractions of the sprite and must stay below 1. In a sprite at x = 10
// and 64 wide, 0.5 reads column 42, while 1 would read column 74, the first one past its edge. A
// missing sprite fails the test and gives zeros, so the caller can go on.
Channels At(const render::SpriteSheet& sheet, const std::string& sprite, float fx, float fy) {
  const render::Sprite* s = sheet.Find(sprite);
  EXPECT_NE(s, nullptr) << sprite;
  if (!s) return {};
  const uint32_t p = sheet.GetTexture().At(static_cast<int>(s->rect.x + s->rect.w * fx),
                                           static_cast<int>(s->rect.y + s->rect.h * fy));
  return {static_cast<int>(p >> 24), static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
          static_cast<int>(p & 0xFF)};
}

TEST_F(BuiltInArt, LoadedPixelsAreTheDrawnColours) {
  auto ui = registry_.Get("CommonUI");
  ASSERT_NE(ui, nullptr);
  // The gap around sprites stays clear.
  EXPECT_EQ(ui->GetTexture().At(0, 0), 0u);
  const Channels green = At(*ui, "Button_Green", 0.5f, 0.45f);
  EXPECT_EQ(green.a, 255);
  // Shaded pictures are tested by how far one channel leads the others, so small changes of
  // shading do not break the test.
  EXPECT_GT(green.g, green.r + 40);
  EXPECT_GT(green.g, green.b + 40);
  const Channels red = At(*ui, "Badge_Red", 0.5f, 0.5f);
  EXPECT_GT(red.r, red.g + 80);
  const Channels coin = At(*ui, "currency_Coins", 0.5f, 0.3f);
  EXPECT_GT(coin.r, 200);
  EXPECT_GT(coin.g, coin.b + 60);
  // A flat fill: navy darkened, at 60 % alpha, premultiplied.
  auto popups = registry_.Get("Popups");
  const Channels dim = At(*popups, "Popup_Dim", 0.5f, 0.5f);
  // Red enters as 46 of 255 times 0.4, and an alpha of 0.6 is 153 of 255. The tolerance of 1 below
  // leaves room for rounding.
  const uint32_t want = render::PackArgb(0x2E / 255.0f * 0.4f, 0x3A / 255.0f * 0.4f, 0x59 / 255.0f * 0.4f, 0.6f);
  EXPECT_NEAR(dim.a, static_cast<int>(want >> 24), 1);
  EXPECT_NEAR(dim.r, static_cast<int>(want >> 16 & 0xFF), 1);
  EXPECT_NEAR(dim.g, static_cast<int>(want >> 8 & 0xFF), 1);
  EXPECT_NEAR(dim.b, static_cast<int>(want & 0xFF), 1);
}

TEST_F(BuiltInArt, ASheetIsMadeOnceHoweverManyGets) {
  EXPECT_EQ(registry_.Made(), 0);  // registering reads nothing but the index
  EXPECT_FALSE(registry_.IsLoaded("CommonUI"));
  auto first = registry_.Get("CommonUI");
  auto second = registry_.Get("CommonUI");
  auto third = registry_.Get("CommonUI");
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(first.get(), third.get());
  EXPECT_EQ(registry_.Made(), 1);
  ASSERT_NE(registry_.Get("Heroes/ranger"), nullptr);
  ASSERT_NE(registry_.Get("Background/Ground"), nullptr);
  EXPECT_EQ(registry_.Made(), 3);
  // An unknown name gives null; it does not throw as a broken sheet does.
  EXPECT_EQ(registry_.Get("NoSuchSheet"), nullptr);
}

TEST_F(BuiltInArt, TheBuildWritesTheSameBytesEveryRun) {
  // The build's own run of the generator against this one: same files, same bytes.
  const fs::path built(TRELK_CONTENT_DIR);
  // Without the build's own output there is nothing to compare with, so the test stops here.
  ASSERT_TRUE(fs::exists(built / std::string(kSheetIndex)));
  int compared = 0;
  for (const auto& e : fs::recursive_directory_iterator(*dir_)) {
    if (!e.is_regular_file()) continue;
    // The path relative to this run's directory finds the same file in the build's tree. One
    // absent there reads as empty and so differs from any file with content.
    const fs::path rel = fs::relative(e.path(), *dir_);
    EXPECT_EQ(Read(e.path()), Read(built / rel)) << rel;
    ++compared;
  }
  EXPECT_GT(compared, 20);
}

// Resources held in memory, counting the reads.
class MemoryResources final : public platform::resources::IResources {
 public:
  // The transparent comparison lets find() take a string_view without making a string.
  std::map<std::string, std::string, std::less<>> files;
  mutable int reads = 0;

  // Goes through LoadText, so bytes and text share one counter and a load counts once. Failed
  // loads count too; Exists does not.
  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name) const override {
    auto t = LoadText(name);
    if (!t) return std::nullopt;
    return std::vector<uint8_t>(t->begin(), t->end());
  }
  std::optional<std::string> LoadText(std::string_view name) const override {
    ++reads;
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool Exists(std::string_view name) const override { return files.find(name) != files.end(); }
};

// WritePng takes a path, so the bytes make a detour through a temporary file, removed before
// returning.
std::string SmallPng(int w, int h) {
  render::Texture t(w, h);
  const fs::path p = fs::path(::testing::TempDir()) / ("trelk_art_small_" + std::to_string(getpid()) + ".png");
  t.WritePng(p.string());
  std::string bytes = Read(p);
  fs::remove(p);
  return bytes;
}

// An atlas of nullopt means the file does not exist, an empty string that it exists with nothing
// in it; the two must give different errors. The error is only a part of the expected message.
struct BadSheet {
  const char* what;
  std::string png;
  std::optional<std::string> atlas;
  const char* error;
};

TEST(BuiltInSheetLoader, BadSheetsGiveClearErrorsNamingTheSheet) {
  const std::string png = SmallPng(8, 8);
  std::string huge = png;
  // A PNG has 8 bytes of signature, then 4 of length and 4 of chunk type, so the width is at bytes
  // 16 to 19, highest first. Here 8 becomes 0x7F7F0008, over two billion. The header's checksum is
  // left as it was, yet the expected error is about the size.
  huge[16] = huge[17] = '\x7F';  // the header's width
  const std::vector<BadSheet> cases = {
      {"truncated line", png, "atlas 8 8\nicon 0 0 4", "line 2"},
      {"size unlike the texture", png, "atlas 16 8\nicon 0 0 4 4 0 0 0 0\n", "texture is 8x8"},
      {"not a number", png, "atlas 8 8\nicon 0 0 x 4 0 0 0 0\n", "line 2"},
      {"negative", png, "atlas 8 8\nicon -1 0 4 4 0 0 0 0\n", "line 2"},
      {"huge number", png, "atlas 8 8\nicon 0 0 99999999999 4 0 0 0 0\n", "line 2"},
      {"empty atlas", png, "", "empty"},
      {"no header", png, "icon 0 0 4 4 0 0 0 0\n", "line 1"},
      {"outside the texture", png, "atlas 8 8\nicon 6 6 4 4 0 0 0 0\n", "leaves the texture"},
      {"borders wider than the sprite", png, "atlas 8 8\nicon 0 0 4 4 3 0 3 0\n", "borders"},
      {"no atlas", png, std::nullopt, "no atlas"},
      {"not a PNG", "nope, just text of some length", "atlas 8 8\n", "not a PNG"},
      {"truncated PNG", png.substr(0, 40), "atlas 8 8\n", "cannot decode PNG"},
      {"PNG claiming a huge image", huge, "atlas 8 8\n", "too large"},
  };
  for (const BadSheet& c : cases) {
    MemoryResources files;
    files.files["Sheets/index.txt"] = "Broken Sheets/Broken\n";
    files.files["Sheets/Broken.png"] = c.png;
    if (c.atlas) files.files["Sheets/Broken.atlas"] = *c.atlas;
    render::SheetRegistry registry;
    // Registering succeeds even for a broken sheet, because only the index is read; the error
    // belongs to the first Get.
    ASSERT_EQ(RegisterBuiltInSheets(registry, files), 1);
    try {
      registry.Get("Broken");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const BuiltInSheetError& e) {
      EXPECT_THAT(e.what(), HasSubstr("Broken")) << c.what;
      EXPECT_THAT(e.what(), HasSubstr(c.error)) << c.what;
    }
    // A failed attempt must not leave a half-made sheet behind as loaded.
    EXPECT_FALSE(registry.IsLoaded("Broken")) << c.what;
  }
}

TEST(BuiltInSheetLoader, AGoodSheetIsReadOnce) {
  MemoryResources files;
  // No files are given for "Heroes/x": registering it must still work, and it stays unloaded as
  // long as nobody asks for it.
  files.files["Sheets/index.txt"] = "Tiny Sheets/Tiny\nHeroes/x Heroes/x\n";
  files.files["Sheets/Tiny.png"] = SmallPng(8, 8);
  files.files["Sheets/Tiny.atlas"] = "atlas 8 8\nwhole 0 0 8 8 2 2 2 2\ncorner 4 4 4 4 0 0 0 0\n";
  render::SheetRegistry registry;
  EXPECT_EQ(RegisterBuiltInSheets(registry, files), 2);
  // Taken after registering, so that reading the index is left out of the count.
  const int afterIndex = files.reads;
  auto sheet = registry.Get("Tiny");
  registry.Get("Tiny");
  registry.Get("Tiny");
  EXPECT_EQ(files.reads - afterIndex, 2);  // the PNG and the atlas, once
  ASSERT_NE(sheet->Find("corner"), nullptr);
  EXPECT_EQ(sheet->Find("corner")->rect, (render::Rect{4, 4, 4, 4}));
  EXPECT_EQ(sheet->Find("whole")->borders, (render::Borders{2, 2, 2, 2}));
  EXPECT_FALSE(registry.IsLoaded("Heroes/x"));
}

TEST(BuiltInSheetLoader, BadIndexesAreRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"A Sheets/A extra\n", "line 1"},
      {"A\n", "line 1"},
      {"A Sheets/A\n\n", "line 2"},
      {"A ../outside\n", "plain relative"},
      {"A /etc/passwd\n", "plain relative"},
      {"A Sheets/A\nA Sheets/B\n", "listed twice"},
      {"A Sheets/A b\n", "line 1"},
  };
  for (const auto& [text, error] : cases) {
    try {
      ParseSheetIndex(text);
      ADD_FAILURE() << text << ": no error";
    } catch (const BuiltInSheetError& e) {
      EXPECT_THAT(e.what(), HasSubstr(error)) << text;
    }
  }
  // A missing index is an error, not an empty list of sheets.
  MemoryResources none;
  render::SheetRegistry registry;
  EXPECT_THROW(RegisterBuiltInSheets(registry, none), BuiltInSheetError);
}

TEST(BuiltInSheetLoader, TheFormatsReadBackWhatTheyWrite) {
  const std::vector<SheetEntry> index = {{"CommonUI", "Sheets/CommonUI"}, {"Heroes/a", "Heroes/a"}};
  EXPECT_EQ(ParseSheetIndex(WriteSheetIndex(index)), index);
  // The second sprite has four different borders, so two swapped sides would show up when read
  // back.
  const std::vector<AtlasSprite> atlas = {{"a", {{1, 2, 3, 4}, {}}}, {"b_1", {{0, 0, 30, 20}, {5, 6, 7, 8}}}};
  const auto back = ParseAtlas(WriteAtlas(32, 32, atlas), "S", 32, 32);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].name, "b_1");
  EXPECT_EQ(back[1].sprite.rect, atlas[1].sprite.rect);
  EXPECT_EQ(back[1].sprite.borders, atlas[1].sprite.borders);
}

}  // namespace
}  // namespace trelk::art
