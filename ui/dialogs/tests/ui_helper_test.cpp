/*
 * Tests a helper that puts sprites, colours, texts, templates and particle effects on UI objects,
 * inside a dialog scene with a small config. Load replaces the loader's sheets and refreshes the
 * pool the helper reads, so a test states which sprites exist. Placeholder then puts a known
 * picture on the image, and Shown gives the current one as "sheet/name", which tells a set, a kept
 * and a cleared image apart. Log lines gather over a whole test, so they are emptied wherever a
 * count or an exact source matters.
 */
#include "ui/dialogs/ui_helper.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "gameconfig/spell_templates.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/renderers.h"
#include "shell/global_context.h"
#include "shell/services/testing/log_recorder.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/media/sprite_pools.h"

namespace {

using common::LogLevel;
using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using platform::engine::GameObject;
using platform::ui::Image;
using platform::ui::SpriteRef;
namespace gc = trelk::gameconfig;

// Sheets as lists of sprite names.
class ListLoader final : public ISpriteLoader {
 public:
  std::map<std::string, std::vector<std::string>> sheets;

  std::vector<SpriteRef> LoadAll(const std::string& path) override {
    std::vector<SpriteRef> out;
    auto it = sheets.find(path);
    // An unknown sheet gives an empty list, the same as a sheet with no sprites.
    if (it == sheets.end()) return out;
    // The path becomes the sprite's sheet, which is what Shown prints before the slash.
    for (const std::string& name : it->second) out.push_back(platform::ui::MakeSprite(name, {8, 8}, path));
    return out;
  }
  // Single loads find nothing, so a sprite the helper shows must have come from a whole sheet.
  SpriteRef Load(const std::string&) override { return nullptr; }
  void Release(const SpriteRef&) override {}
};

// Sets up icons for three situations: "fox" and "wolf" have entries whose sprites the tests can
// supply, while "lost" has an entry whose sprite no test puts in a sheet. An id with no entry at
// all is a separate case.
DialogSceneSetup IconConfig() {
  DialogSceneSetup s;
  s.translations = {{"Play_Label", "Play"}};
  // Creates the root, which the next line reaches through the arrow and so needs to exist.
  s.config.root.GetOrCreate().version = "1";
  // The name of a sprite, not the id of an icon: playerIcons has no entry for it.
  s.config.root->newPlayerConfig.GetOrCreate().initPlayerProfileId = "profile_default";
  gc::IconTemplate fox;
  fox.name = "fox";
  fox.spriteName = "profile_fox";
  s.config.playerIcons.Add("fox", fox);
  gc::IconTemplate lost;
  lost.name = "lost";
  lost.spriteName = "profile_lost";
  s.config.playerIcons.Add("lost", lost);
  gc::IconTemplate wolf;
  wolf.name = "wolf";
  wolf.spriteName = "clan_wolf";
  s.config.allianceIcons.Add("wolf", wolf);
  return s;
}

struct UIHelperTest : ::testing::Test {
  UIHelperTest() {
    // The fixture keeps a share of the sheet pool given to the helper, so that refreshing it in
    // Load changes what the helper finds.
    pool = std::make_shared<SpritesheetPool>(loader);
    helper = std::make_unique<UIHelper>(std::make_shared<SpritePool>(loader), pool, scene.context->templatePool);
    image = &platform::ui::CreateUiObject(*scene.dialogs, "Icon").Object().AddComponent<Image>();
  }
  // Loads the sheets with these sprites (and only these).
  void Load(std::map<std::string, std::vector<std::string>> sheets) {
    // The loader must have the new sheets before the refresh reads them. The names are then taken
    // from the loader, because the argument has been moved from.
    loader.sheets = std::move(sheets);
    std::vector<std::string> names;
    for (const auto& [name, sprites] : loader.sheets) names.push_back(name);
    pool->RefreshCache(names);
  }
  // No test loads a sheet called "Old", so this picture cannot be mistaken for one the helper
  // found.
  void Placeholder() { image->SetSprite(platform::ui::MakeSprite("placeholder", {8, 8}, "Old")); }
  std::string Shown() const {
    // A cleared image has no sprite at all, so null is checked before the names are read.
    const SpriteRef& s = image->GetSprite();
    return s == nullptr ? "<none>" : s->sheet + "/" + s->name;
  }
  const gc::GameConfigHandler& Config() const { return *scene.context->gameConfigHandler; }

  // Declared before the scene, so it is there while the scene is built and is destroyed after it.
  shell_testing::LogRecorder log;
  DialogScene scene{IconConfig()};
  // The pools use this object and not a copy, as Load changes its sheets after they are built. It
  // is declared before them so that it outlives them.
  ListLoader loader;
  std::shared_ptr<SpritesheetPool> pool;
  std::unique_ptr<UIHelper> helper;
  Image* image = nullptr;
};

gc::HeroTemplate Hero() {
  gc::HeroTemplate h;
  // The base name from which the other hero sprites follow: the hexagon setter looks for
  // "knight_hex".
  h.icon = "knight";
  return h;
}

// A spell of a kind this client does not know: all the helper reads is the base.
const gc::spells::SpellTemplate& Spell() {
  // Static, because the function returns a reference that callers keep using.
  static const gc::UnknownSpellTemplate spell = [] {
    gc::UnknownSpellTemplate s;
    s.spritesheet = "fireball";
    return s;
  }();
  return spell;
}

// Each setter with its sprite in place, and with its sheet empty.
struct IconCase {
  const char* what;
  std::function<void(const UIHelper&, Image*)> set;
  const char* sheet;
  const char* sprite;
  // True when a missing sprite empties the image, false when the previous picture stays.
  bool clearsWhenMissing;
  const char* missingError;  // logged as an error when missing; null: nothing logged
};

TEST_F(UIHelperTest, IconSettersFindTheirSpriteOrFallBackAsTheirKindDoes) {
  // Static locals can be named in a lambda without being captured, which the table below relies
  // on.
  static const gc::HeroTemplate hero = Hero();
  static const gc::spells::SpellTemplate& spell = Spell();
  // The sprite column shows how names are derived: heroes add "_hex", spells add "_hexagon" and
  // small maps add "_small". The error texts carry the derived name, so "fireball_hexagon" is
  // reported, not "fireball".
  const std::vector<IconCase> cases = {
      {"hero", [](const UIHelper& h, Image* i) { h.SetHeroIcon(&hero, i); }, "HeroIcons", "knight", false, nullptr},
      {"hero hex", [](const UIHelper& h, Image* i) { h.SetHeroHexIcon(&hero, i); }, "HeroIcons", "knight_hex", false,
       nullptr},
      {"spell by name", [](const UIHelper& h, Image* i) { h.SetSpellIcon(std::string("fireball"), i); },
       "SpellIcons", "fireball", true, "sprite is missing. spellSpriteName: fireball"},
      {"spell hex by name", [](const UIHelper& h, Image* i) { h.SetSpellHexIcon(std::string("fireball"), i); },
       "SpellIcons", "fireball_hexagon", true, "sprite is missing. spellSpriteName: fireball_hexagon"},
      {"spell template", [](const UIHelper& h, Image* i) { h.SetSpellIcon(&spell, i); }, "SpellIcons", "fireball",
       true, "spellSpriteName: fireball"},
      {"spell as icon", [](const UIHelper& h, Image* i) { h.SetSpellIcon(&spell, i, SpellDisplayType::Icon); },
       "SpellIcons", "fireball", true, "spellSpriteName: fireball"},
      {"spell as hexagon",
       [](const UIHelper& h, Image* i) { h.SetSpellIcon(&spell, i, SpellDisplayType::Hexagon); }, "SpellIcons",
       "fireball_hexagon", true, "spellSpriteName: fireball_hexagon"},
      {"boss", [](const UIHelper& h, Image* i) { h.SetBossIcon("boss_ogre", i); }, "CommonUI", "boss_ogre", false,
       nullptr},
      {"map", [](const UIHelper& h, Image* i) { h.SetMapIcon("forest", i, false); }, "WorldMapNodeImages", "forest",
       true, "sprite is missing. mapSpriteName: forest"},
      {"small map", [](const UIHelper& h, Image* i) { h.SetMapIcon("forest", i, true); }, "WorldMapNodeImages",
       "forest_small", true, "sprite is missing. mapSpriteName: forest_small"},
      {"battle mode", [](const UIHelper& h, Image* i) { h.SetBattleModeIcon("mode_duel", i); }, "CommonUI",
       "mode_duel", true, "sprite is missing. SpriteName: mode_duel"},
      {"power-up", [](const UIHelper& h, Image* i) { h.SetPowerUpIcon("powerup_speed", i); }, "CommonUI",
       "powerup_speed", true, "sprite is missing. powerUpSpriteName: powerup_speed"},
      {"empty player", [](const UIHelper& h, Image* i) { h.SetEmptyPlayerProfileIcon(i); },
       "AllianceAndPlayerIcons", "emptyPlayer", true, "sprite is missing. sprite name: emptyPlayer"},
      {"any sprite", [](const UIHelper& h, Image* i) { h.SetSpriteImage("League", "Ribbon", i); }, "League",
       "Ribbon", false, nullptr},
  };
  for (const IconCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The sheet holds just the expected sprite, so the setter has to ask for exactly this sheet
    // and this name.
    Load({{c.sheet, {c.sprite}}});
    Placeholder();
    c.set(*helper, image);
    EXPECT_EQ(Shown(), std::string(c.sheet) + "/" + c.sprite);

    // The sheet is still known but empty, so it is the name that cannot be found.
    Load({{c.sheet, {}}});
    Placeholder();
    // Emptied after the reload, so that what is counted below comes from the setter alone.
    log.sink->lines.clear();
    c.set(*helper, image);
    EXPECT_EQ(Shown(), c.clearsWhenMissing ? "<none>" : "Old/placeholder");
    if (c.missingError != nullptr) {
      // Stops the test here when there is no line, since the checks below index the first one.
      ASSERT_EQ(log.sink->lines.size(), 1u);
      EXPECT_EQ(log.sink->lines[0].level, LogLevel::Error);
      EXPECT_EQ(log.sink->lines[0].code, 0);
      // A search within the text, so the table needs to give only the telling part of each
      // message.
      EXPECT_NE(log.sink->lines[0].text.find(c.missingError), std::string::npos) << log.sink->lines[0].text;
    } else {
      EXPECT_TRUE(log.sink->lines.empty());
    }
  }
}

TEST_F(UIHelperTest, AbsentTemplatesAndNamesLeaveTheImageAlone) {
  // The hero and spell sprites are there, so an unchanged image is due to the absent argument and
  // not to a missing sprite.
  Load({{"HeroIcons", {"knight"}}, {"SpellIcons", {"fireball"}}});
  const gc::HeroTemplate hero = Hero();
  gc::SkinTemplate skin;
  skin.iconName = "knight_gold";
  Placeholder();
  helper->SetHeroIcon(nullptr, image);
  helper->SetHeroSkinIcon(&hero, nullptr, image);
  // A skin without its hero is ignored too, although the skin names an icon of its own.
  helper->SetHeroSkinIcon(nullptr, &skin, image);
  helper->SetSpellIcon(static_cast<const gc::spells::SpellTemplate*>(nullptr), image);
  helper->SetBossIcon("", image);
  EXPECT_EQ(Shown(), "Old/placeholder");
  // Null images are ignored throughout.
  helper->SetSpellIcon(std::string("fireball"), nullptr);
  helper->SetRibbonImage(1, nullptr);
  // Absent input is treated as nothing to do, so it is not logged, unlike most sprites that are
  // named but missing.
  EXPECT_TRUE(log.sink->lines.empty());
}

TEST_F(UIHelperTest, AWorldSpriteKeepsItsPictureWhenTheSheetLacksTheName) {
  GameObject& o = platform::ui::CreateUiObject(*scene.dialogs, "Marker").Object();
  auto& renderer = o.AddComponent<platform::world::SpriteRenderer>("Old", "placeholder");
  Load({{"CommonUI", {"flag"}}});
  // The sheet is there but has no "pennant", so the renderer keeps both its name and its sheet
  // until "flag" is found.
  helper->SetSpriteImage("CommonUI", "pennant", &renderer);
  EXPECT_EQ(renderer.SpriteName(), "placeholder");
  helper->SetSpriteImage("CommonUI", "flag", &renderer);
  EXPECT_EQ(renderer.SpriteName(), "flag");
  EXPECT_EQ(renderer.Sheet(), "CommonUI");
}

TEST_F(UIHelperTest, NoneDisplayTypeClearsTheImageEvenWithoutASpell) {
  Placeholder();
  // The display type is looked at before the spell. A null spell without a type leaves the image
  // alone, but None clears it.
  helper->SetSpellIcon(nullptr, image, SpellDisplayType::None);
  EXPECT_EQ(Shown(), "<none>");
}

TEST_F(UIHelperTest, AMissingSkinIconWarnsAndShowsTheHerosIcon) {
  const gc::HeroTemplate hero = Hero();
  gc::SkinTemplate skin;
  skin.iconName = "knight_gold";
  // The skin sheet has a sprite, just not the wanted one, so the fallback goes to the hero's own
  // icon in the other sheet.
  Load({{"HeroIcons", {"knight"}}, {"HeroSkinIcons", {"other"}}});
  helper->SetHeroSkinIcon(&hero, &skin, image);
  EXPECT_EQ(Shown(), "HeroIcons/knight");
  EXPECT_TRUE(log.sink->Has(LogLevel::Warn,
                            "Hero skin icon is missing: knight_gold Using default hero icon instead."));

  // With the skin's sprite in place the same call shows it, so the earlier fallback came from the
  // missing name alone.
  Load({{"HeroIcons", {"knight"}}, {"HeroSkinIcons", {"knight_gold"}}});
  helper->SetHeroSkinIcon(&hero, &skin, image);
  EXPECT_EQ(Shown(), "HeroSkinIcons/knight_gold");
}

TEST_F(UIHelperTest, ProfileIconsFallBackToTheConfiguredDefault) {
  const std::vector<std::string> all = {"profile_fox", "profile_default", "clan_wolf", "Star_Red_Profile"};
  struct Case {
    const char* id;
    std::vector<std::string> sprites;
    const char* shown;
    // A warning means the requested icon was not found; an error means the default was not found
    // either. "lost" with only the fox sprite gives one of each, while "default" with no sprites
    // gives just the error. An empty id counts as asking for the default and does not warn.
    size_t warnings;
    const char* error;
  } cases[] = {
      {"fox", all, "profile_fox", 0, nullptr},
      {"default", all, "profile_default", 0, nullptr},
      {"", all, "profile_default", 0, nullptr},
      {"unknown", all, "profile_default", 1, nullptr},
      {"lost", all, "profile_default", 1, nullptr},  // its sprite is missing
      {"lost", {"profile_fox"}, "<none>", 1, "Default profile sprite is missing: profile_default"},
      {"default", {}, "<none>", 0, "Default profile sprite is missing: profile_default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " with " + std::to_string(c.sprites.size()) + " sprites");
    Load({{"AllianceAndPlayerIcons", c.sprites}});
    // Each case counts its own messages, so those of the case before must go.
    log.sink->lines.clear();
    Placeholder();
    helper->SetPlayerProfileIconByID(c.id, image, Config());
    // Converted to std::string so that the text is compared and not the address of the literal.
    EXPECT_EQ(Shown(), std::string(c.shown) == "<none>" ? "<none>" : std::string("AllianceAndPlayerIcons/") + c.shown);
    EXPECT_EQ(log.sink->Count(LogLevel::Warn), c.warnings);
    if (c.warnings > 0) {
      EXPECT_TRUE(log.sink->Has(LogLevel::Warn, "Cannot find requested profile image: "));
    }
    EXPECT_EQ(log.sink->Count(LogLevel::Error), c.error != nullptr ? 1u : 0u);
    if (c.error != nullptr) {
      EXPECT_TRUE(log.sink->Has(LogLevel::Error, c.error));
    }
  }
}

TEST_F(UIHelperTest, AllianceIconsFallBackToTheRedStar) {
  Load({{"AllianceAndPlayerIcons", {"clan_wolf", "Star_Red_Profile"}}});
  // The id is looked up in the config and its sprite name in the sheet: "wolf" leads to
  // "clan_wolf".
  helper->SetAllianceProfileIconByID("wolf", image, Config());
  EXPECT_EQ(Shown(), "AllianceAndPlayerIcons/clan_wolf");
  // An unknown id is the default, quietly.
  helper->SetAllianceProfileIconByID("bear", image, Config());
  EXPECT_EQ(Shown(), "AllianceAndPlayerIcons/Star_Red_Profile");
  // Player icons differ here: an unknown player id logs a warning.
  EXPECT_TRUE(log.sink->lines.empty());

  // Now the id is known but its sprite is not, and this case does warn before the star is shown.
  Load({{"AllianceAndPlayerIcons", {"Star_Red_Profile"}}});
  helper->SetAllianceProfileIconByID("wolf", image, Config());
  EXPECT_EQ(Shown(), "AllianceAndPlayerIcons/Star_Red_Profile");
  EXPECT_TRUE(log.sink->Has(LogLevel::Warn, "Cannot find requested alliance image: clan_wolf"));

  Load({{"AllianceAndPlayerIcons", {}}});
  log.sink->lines.clear();
  helper->SetAllianceProfileIconByID("wolf", image, Config());
  // When the star is missing too, the image is cleared so that no old picture stays up.
  EXPECT_EQ(Shown(), "<none>");
  EXPECT_TRUE(log.sink->Has(LogLevel::Error, "Default profile sprite is missing: Star_Red_Profile"));
  log.sink->lines.clear();
  helper->SetAllianceProfileIconByID("default", image, Config());
  // Asking for the default directly gives a differently worded error than falling back to it, so
  // the log shows which of the two happened.
  EXPECT_TRUE(log.sink->Has(LogLevel::Error, "Default alliance profile sprite is missing: Star_Red_Profile"));
}

TEST_F(UIHelperTest, RibbonsByLeaguePosition) {
  Load({{"League", {"Ribbon_1st", "Ribbon_2nd", "Ribbon_3rd", "Ribbon"}}});
  // Positions 1 to 3 have their own ribbons. Position 4, 10, zero and a negative one get the plain
  // ribbon, and 11 gets none.
  const std::pair<int, const char*> cases[] = {{1, "Ribbon_1st"}, {2, "Ribbon_2nd"}, {3, "Ribbon_3rd"},
                                               {4, "Ribbon"},     {10, "Ribbon"},    {0, "Ribbon"},
                                               {-3, "Ribbon"},    {11, nullptr}};
  for (const auto& [position, sprite] : cases) {
    SCOPED_TRACE(position);
    // Starts as the opposite of what is expected, so the helper has to switch the image on or off
    // itself.
    image->SetEnabled(sprite == nullptr);
    Placeholder();
    helper->SetRibbonImage(position, image);
    EXPECT_EQ(image->Enabled(), sprite != nullptr);
    // Past the last ribbon the image is only disabled; its sprite is not touched.
    EXPECT_EQ(Shown(), sprite != nullptr ? std::string("League/") + sprite : "Old/placeholder");
  }
}

TEST_F(UIHelperTest, HighlightIsAnOverrideOverTheOwnSprite) {
  Load({{"Popups", {"Graphic_Scroll_Item_Selected"}}});
  Placeholder();
  helper->HighlightListItem(image);
  // Checked first because the next line reads through it.
  ASSERT_NE(image->OverrideSprite(), nullptr);
  EXPECT_EQ(image->OverrideSprite()->name, "Graphic_Scroll_Item_Selected");
  // The image's own sprite is still there underneath, so the highlight loses nothing.
  EXPECT_EQ(Shown(), "Old/placeholder");
}

TEST_F(UIHelperTest, ColoursAndAlpha) {
  UIHelper::SetToTeamColor(image, true);
  // Colours are bytes scaled to the range 0 to 1: 0x29 is 41, so red is about 0.161, and 0xE2 is
  // 226, so blue is about 0.886.
  EXPECT_NEAR(image->GetColor().r, 0x29 / 255.0f, 1e-6);
  EXPECT_NEAR(image->GetColor().b, 0xE2 / 255.0f, 1e-6);
  UIHelper::SetToTeamColor(image, false);
  EXPECT_NEAR(image->GetColor().r, 0xC1 / 255.0f, 1e-6);
  EXPECT_NEAR(image->GetColor().g, 0x27 / 255.0f, 1e-6);

  image->SetColor(platform::ui::Color::White());
  // Alpha is given from 0 to 255, so 128 becomes about 0.502, and the other three channels stay as
  // they were.
  UIHelper::SetImageAlpha(image, 128);
  const platform::ui::Color c = image->GetColor();
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_EQ(c.g, 1.0f);
  EXPECT_EQ(c.b, 1.0f);
  EXPECT_NEAR(c.a * 255.0f, 128.0f, 1e-4);
}

TEST_F(UIHelperTest, ControlLabelPrefersTheActiveRichTextLabel) {
  GameObject& control = platform::ui::CreateUiObject(*scene.dialogs, "Control").Object();
  // The "-" marks a label that nobody has written to. Labels become children in the order of the
  // calls, so the plain one comes first.
  auto label = [&](const char* name, bool rich, bool active) -> platform::ui::Label& {
    GameObject& o = platform::ui::CreateUiObject(control, name).Object();
    platform::ui::Label& l = o.AddComponent<platform::ui::Label>();
    l.SetRichText(rich);
    l.SetText("-");
    o.SetActive(active);
    return l;
  };
  platform::ui::Label& plain = label("Plain", false, true);
  platform::ui::Label& hiddenRich = label("HiddenRich", true, false);
  platform::ui::Label& rich = label("Rich", true, true);
  // The plain label comes first and is active, and the hidden one is rich, but only the label that
  // is both rich and active gets the text.
  UIHelper::SetControlLabel(&control, "Play_Label", *scene.context->localisationRepository);
  EXPECT_EQ(rich.Text(), "Play");
  EXPECT_EQ(plain.Text(), "-");
  EXPECT_EQ(hiddenRich.Text(), "-");

  // With no active rich label left, the active plain one is used; being rich does not make up for
  // being hidden.
  rich.Object().SetActive(false);
  UIHelper::SetControlLabel(&control, "Play_Label", *scene.context->localisationRepository);
  EXPECT_EQ(plain.Text(), "Play");

  // Set up while its screen is hidden: the label that shows with it.
  rich.Object().SetActive(true);
  rich.SetText("-");
  // Under an inactive parent no label is active in the hierarchy, so the choice must rest on each
  // label's own flag. That is still set for "Rich" and not for "HiddenRich".
  control.SetActive(false);
  UIHelper::SetControlLabel(&control, "Play_Label", *scene.context->localisationRepository);
  EXPECT_EQ(rich.Text(), "Play");
  EXPECT_EQ(hiddenRich.Text(), "-");
}

TEST_F(UIHelperTest, BackgroundGoesBehindAndSpinnerOnTop) {
  auto plain = [](const char* name) {
    // The name is captured by value because the inner lambda is stored and runs after the outer
    // one has returned.
    return [name](platform::engine::Engine& e, GameObject* p) -> GameObject& {
      return platform::ui::CreateUiObject(e, name, p).Object();
    };
  };
  scene.templates.Register(UIHelper::kBackgroundPath, [](platform::engine::Engine& e, GameObject* p) -> GameObject& {
    platform::ui::RectTransform& rt = platform::ui::CreateUiObject(e, "Background", p);
    // An offset other than zero, so the check below can see that the template's own position
    // survives being parented.
    rt.SetAnchoredPosition({5, 7});
    rt.Object().AddComponent<UIBackground>();
    return rt.Object();
  });
  scene.templates.Register(UIHelper::kLoadingSpinnerPath, plain("LoadingSpinner"));
  GameObject& parent = platform::ui::CreateUiObject(*scene.dialogs, "Panel").Object();
  // Content between the two, so that first and last place can be told apart. The order ends up as
  // background, content, spinner.
  platform::ui::CreateUiObject(parent, "Content");

  GameObject* background = helper->AddHexagonBackground(parent);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(parent.Child(0), background);
  EXPECT_EQ(background->GetComponent<platform::ui::RectTransform>()->AnchoredPosition().x, 5);
  GameObject* spinner = helper->ShowLoadingIcon(parent);
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(parent.Child(parent.ChildCount() - 1), spinner);
  EXPECT_EQ(parent.ChildCount(), 3u);
}

TEST_F(UIHelperTest, AMissingBuiltInTemplateIsLoggedNotFatal) {
  GameObject& parent = platform::ui::CreateUiObject(*scene.dialogs, "Panel").Object();
  // This test registers no template for the spinner, so the load comes back empty; the helper logs
  // the path and returns null, which callers have to expect.
  EXPECT_EQ(helper->ShowLoadingIcon(parent), nullptr);
  EXPECT_TRUE(log.sink->Has(LogLevel::Error, UIHelper::kLoadingSpinnerPath));
  // Nothing is left half added under the parent.
  EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(UIHelperTest, ParticlesRestartWhenActiveAndOnlyActivateOtherwise) {
  GameObject& top = platform::ui::CreateUiObject(*scene.dialogs, "Effect").Object();
  auto& own = top.AddComponent<platform::world::ParticleRenderer>();
  GameObject& child = platform::ui::CreateUiObject(top, "Child").Object();
  auto& childSystem = child.AddComponent<platform::world::ParticleRenderer>();
  // A third level, to show how far down the helper goes.
  GameObject& grandChild = platform::ui::CreateUiObject(child, "GrandChild").Object();
  auto& deep = grandChild.AddComponent<platform::world::ParticleRenderer>();

  UIHelper::PlayParticleSystemHierarchy(&top);
  EXPECT_TRUE(own.System().IsPlaying());
  EXPECT_TRUE(childSystem.System().IsPlaying());
  // Only the object itself and its direct children are played; the grandchild is left alone.
  EXPECT_FALSE(deep.System().IsPlaying());

  // Stopped first, so that a system still playing from the call above cannot be taken for a
  // restart.
  own.System().Stop(true);
  top.SetActive(false);
  UIHelper::PlayParticleSystemHierarchy(&top);
  // An inactive object is only switched on by this call. Its particles are not started by the
  // helper.
  EXPECT_TRUE(top.ActiveSelf());
  EXPECT_FALSE(own.System().IsPlaying());
  // A null object is ignored.
  UIHelper::PlayParticleSystemHierarchy(nullptr);
}

}  // namespace
