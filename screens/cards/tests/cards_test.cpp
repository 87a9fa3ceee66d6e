/*
 * Tests the hero card, the owned hero card and the player card as built from their real templates,
 * inside a dialog scene with made-up sprites. CardSetup supplies the configuration and the English
 * texts, and the Cards fixture fills the sprite sheets and puts its own UI helper into the context
 * before any card is bound. A test then builds a card with Hero, Owned or Player, feeds it a
 * record and reads back sprite names, texts and active flags. Taps and animations need frames to
 * pass, so those tests call Wait before they look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameconfig/constants.h"
#include "gameconfig/hero_templates.h"
#include "model/players.h"
#include "platform/ui/rect_transform.h"
#include "player/player_parts.h"
#include "player/player_state.h"
#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "resources/templates/card_templates.h"
#include "screens/cards/fit_label.h"
#include "screens/cards/hero_cards.h"
#include "screens/cards/player_element.h"
#include "gameconfig/loading/config_handler.h"
#include "shell/global_context.h"
#include "shell/services/testing/log_recorder.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/testing/test_templates.h"
#include "ui/dialogs/ui_events.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sprite_pools.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/color_x.h"
#include "wiring/client_types.h"

namespace {

namespace ui = platform::ui;
namespace cards = trelk::templates::cards;
using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using platform::engine::Engine;
using platform::engine::GameObject;
using trelk::game::model::LeaderboardChampion;
using trelk::game::model::PlayerHeroTO;

// One step of scene time, a sixtieth of a second.
constexpr double kFrame = 1.0 / 60;

// Sheets as lists of sprite names.
class ListLoader final : public ISpriteLoader {
 public:
  // Keyed by the sheet's path.
  std::map<std::string, std::vector<std::string>> sheets;

  // The sprites carry just a name and a small size, and the name is what the tests compare. An
  // unlisted path gives an empty sheet, not a failure.
  std::vector<ui::SpriteRef> LoadAll(const std::string& path) override {
    std::vector<ui::SpriteRef> out;
    if (auto it = sheets.find(path); it != sheets.end()) {
      for (const std::string& name : it->second) out.push_back(ui::MakeSprite(name, {8, 8}, path));
    }
    return out;
  }
  // No sprite can be loaded singly, so the pictures the tests see come from the sheets.
  ui::SpriteRef Load(const std::string&) override { return nullptr; }
  void Release(const ui::SpriteRef&) override {}
};

// The built-in content with a hero of each rarity and a skin, in English.
DialogSceneSetup CardSetup() {
  // Built on the first call and kept for the whole run, so the types are registered and the
  // content is built once however many tests run.
  static const trelk::gameconfig::GameConfig content = [] {
    trelk::wiring::RegisterClientTypes();
    trelk::gameconfig::GameConfig c = trelk::content::BuildGameConfig();
    // A rank of n is expected to light n gems: brawler with rank 3 lights three. Ranger is not
    // listed and lights one with the rank it has.
    const std::pair<const char*, int32_t> ranks[] = {{"sniper", 2}, {"brawler", 3}, {"bulwark", 4}};
    for (const auto& [id, rank] : ranks) c.heroes.Find(id)->rank = rank;
    // The icon name differs from the hero's own icon, so a test can tell which of the two was
    // drawn.
    trelk::gameconfig::SkinTemplate skin;
    skin.id = "ranger_gold";
    skin.iconName = "skin_ranger_gold";
    c.skins.Add("ranger_gold", skin);
    trelk::gameconfig::IconTemplate wolf;
    // The id "wolf" and the sprite "clan_wolf" differ on purpose of the lookup: a card that drew
    // the id directly would find no sprite.
    wolf.name = "wolf";
    wolf.spriteName = "clan_wolf";
    c.allianceIcons.Add("wolf", wolf);
    // The player tests expect the sprite of this name for a record that brings no picture id.
    c.root->newPlayerConfig->initPlayerProfileId = "default";
    return c;
  }();
  DialogSceneSetup setup;
  setup.config = content;
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(content).label) {
    // A label without a translation is left out, not entered as an empty text.
    if (label.translation) setup.translations[key] = *label.translation;
  }
  return setup;
}

// Stands in for the hero profile: remembers what the card gave it.
class FakeProfile final : public UIPopup, public IHeroProfilePopup {
 public:
  void InitDependencies(GlobalContext& context) override { bound = &context; }
  void Init(const PlayerHeroTO& record, HeroCallback usedCallback, HeroCallback modifiedCallback) override {
    hero = record;
    used = std::move(usedCallback);
    modified = std::move(modifiedCallback);
    // Counted so that a test can see that one tap fills the profile once.
    ++inits;
  }

  GlobalContext* bound = nullptr;
  PlayerHeroTO hero;
  HeroCallback used;
  HeroCallback modified;
  int inits = 0;
};

// The fixture gives each test a new scene, loader and sheet pool, so records, balances and
// registered templates do not carry over between tests.
struct Cards : ::testing::Test {
  Cards() : scene(CardSetup()) {
    dialogs_testing::RegisterTestFrames(scene.templates);
    // A sprite missing from these lists is one the cards cannot find. The medal test relies on
    // that: nothing here fits HallOfFameSecond. Brawler and bulwark have no hexagon icon, so
    // hexagon cases use ranger.
    loader.sheets = {
        {"HeroIcons", {"icon_ranger", "icon_ranger_hex", "icon_sniper", "icon_sniper_hex", "icon_brawler",
                       "icon_bulwark"}},
        {"HeroSkinIcons", {"skin_ranger_gold"}},
        {"League", {"league_bronze", "league_silver", "league_gold", "MedalIcon_1st", "TrophyIcon_1st"}},
        {"AllianceAndPlayerIcons", {"emptyPlayer", "default", "Star_Red_Profile", "clan_wolf"}},
    };
    sheets = std::make_shared<SpritesheetPool>(loader);
    // The names must match the keys filled in above, and the lists are complete before the pool is
    // asked for them.
    sheets->RefreshCache({"HeroIcons", "HeroSkinIcons", "League", "AllianceAndPlayerIcons"});
    // Replaced before any card exists, since a player card copies the helper's pointer when it is
    // bound and would keep the former one.
    scene.context->uiHelper =
        std::make_shared<UIHelper>(std::make_shared<SpritePool>(loader), sheets, scene.context->templatePool);
  }

  // Left to the tests that need it, because one test checks a tap while this template is missing.
  // Call it before the tap.
  void RegisterProfile() {
    scene.templates.Register(HeroDisplay::kHeroProfilePopupPath, [](Engine& e, GameObject* parent) -> GameObject& {
      ui::RectTransform& rt = ui::CreateUiObject(e, "HeroProfilePopup", parent);
      rt.Stretch();
      rt.Object().AddComponent<FakeProfile>();
      return rt.Object();
    });
  }
  // Null both when no frame is open and when the open popup is of another kind.
  FakeProfile* OpenProfile() {
    PopUpDialog* frame = scene.root->GetTopLevelFrame();
    return frame != nullptr ? dynamic_cast<FakeProfile*>(frame->GetCurrentPopup()) : nullptr;
  }
  // The division is cut to whole frames, so one is added to reach the time asked for: 0.51 s is
  // 30.6 frames, cut to 30, and 31 steps are run.
  void Wait(double seconds) { scene.Step(static_cast<int>(seconds / kFrame) + 1, kFrame); }

  // Builds and binds in one go. A test of an unbound card calls the template builder itself.
  HeroDisplay& Hero(ui::Vector2 size = {120, 150}) {
    HeroDisplay& card = cards::BuildHeroDisplay(*scene.dialogs, size);
    card.InitDependencies(*scene.context);
    return card;
  }
  PlayerHeroDisplay& Owned(ui::Vector2 size = {120, 160}) {
    PlayerHeroDisplay& card = cards::BuildPlayerHeroDisplay(*scene.dialogs, size);
    card.InitDependencies(*scene.context);
    return card;
  }
  // The compact form leaves out parts, whose pointers on the card are then null.
  PlayerElement& Player(ui::Vector2 size = {320, 80}, bool compact = false) {
    PlayerElement& card = cards::BuildPlayerElement(*scene.dialogs, size, compact);
    card.InitDependencies(*scene.context);
    return card;
  }
  // The owned record, held by the local player as well.
  PlayerHeroTO Own(const std::string& id, int32_t level) {
    // The id must be one of the configuration's heroes, as the template found is used unchecked.
    PlayerHeroTO hero = scene.context->GetGameConfig()->HeroById(id)->CreateNewPlayerHero(level);
    // The player gets a copy under the hero's id, so owning the same hero again at another level
    // replaces the former record.
    scene.player.player->heroes.GetOrCreate().unlockedHeroes.Set(id, hero);
    return hero;
  }

  // Gives "" for a missing image as well as for an image without a sprite, so a failed comparison
  // prints a name and nothing is dereferenced.
  static std::string SpriteOf(const ui::Image* image) {
    return image != nullptr && image->GetSprite() != nullptr ? image->GetSprite()->name : "";
  }
  // Counts the gems by their own flag, whatever the state of the row around them.
  static int Lit(const RarityDisplay& rarity) {
    return static_cast<int>(std::count_if(rarity.rarityIndicators.begin(), rarity.rarityIndicators.end(),
                                          [](GameObject* o) { return o->ActiveSelf(); }));
  }

  // Members go in reverse order, so the scene and the sheets are destroyed before the loader they
  // were built from.
  ListLoader loader;
  std::shared_ptr<SpritesheetPool> sheets;
  DialogScene scene;
};

// ---- rarity -------------------------------------------------------------------

TEST_F(Cards, RarityRowLightsOneGemPerStepAndTakesTheRarityColourAndName) {
  // The rarity counts from 0 while at least one gem is lit, so rarity 2 lights three.
  struct Case {
    int32_t rarity;
    int lit;
    const char* colour;
    const char* name;
  };
  const Case cases[] = {
      {0, 1, "#FFFFFF", "Common"}, {1, 2, "#15e9ff", "Rare"}, {2, 3, "#ff83fc", "Epic"}, {3, 4, "#ffa300", "Legendary"}};
  HeroDisplay& card = Hero();
  RarityDisplay& rarity = *card.rarityDisplay;
  ui::Label& name = ui::CreateUiObject(*scene.dialogs, "RarityName").Object().AddComponent<ui::Label>();
  // The test adds its own label for the rarity's name, on top of what the card's template has.
  rarity.levelDisplayText.push_back(&name);
  ASSERT_EQ(rarity.rarityIndicators.size(), 4u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rarity.ShowStars(c.rarity);
    EXPECT_EQ(Lit(rarity), c.lit);
    // The last lit gem is at index lit - 1, so rarity 2 is expected to return the third of the
    // four.
    EXPECT_EQ(rarity.GetLastActiveRarityIndicator(),
              rarity.rarityIndicators[c.lit - 1]->GetComponent<ui::RectTransform>());
    for (ui::Graphic* g : rarity.levelColoredElements) EXPECT_EQ(g->GetColor(), ColorX::FromHex(c.colour));
    EXPECT_EQ(name.Text(), c.name);
  }
  rarity.ClearStars();
  EXPECT_EQ(Lit(rarity), 0);
  // With no gem lit there is no last one, and the row answers null instead of the first gem.
  EXPECT_EQ(rarity.GetLastActiveRarityIndicator(), nullptr);
}

TEST_F(Cards, RarityBeforeBindingTintsButKeepsTheName) {
  // Built without InitDependencies. The colour needs no services and changes, while the name needs
  // a translation and keeps its old text.
  HeroDisplay& card = cards::BuildHeroDisplay(*scene.dialogs, {120, 150});
  RarityDisplay& rarity = *card.rarityDisplay;
  ui::Label& name = ui::CreateUiObject(*scene.dialogs, "RarityName").Object().AddComponent<ui::Label>();
  name.SetText("before");
  rarity.levelDisplayText.push_back(&name);
  rarity.ShowStars(1);
  EXPECT_EQ(rarity.levelColoredElements.front()->GetColor(), ColorX::FromHex("#15e9ff"));
  EXPECT_EQ(name.Text(), "before");
}

TEST_F(Cards, AFixedRarityShowsItselfOnceWhenFirstActive) {
  ui::RectTransform& row = ui::CreateUiObject(*scene.dialogs, "Row");
  // Switched off first, so that the gems and the level are in place before the component becomes
  // active for the first time.
  row.Object().SetActive(false);
  auto& rarity = row.Object().AddComponent<RarityDisplay>();
  for (int i = 0; i < 4; ++i) rarity.rarityIndicators.push_back(&ui::CreateUiObject(row.Object(), "Gem").Object());
  rarity.changeColorsAutomatically = true;
  rarity.currentLevel = 2;
  row.Object().SetActive(true);
  EXPECT_EQ(Lit(rarity), 3);
  // The row started at level 2 with three gems. It is now set to 0 and switched off and on; one
  // gem afterwards shows that the second activation did not bring level 2 back.
  rarity.ShowStars(0);
  row.Object().SetActive(false);
  row.Object().SetActive(true);
  EXPECT_EQ(Lit(rarity), 1);
}

// ---- hero card ----------------------------------------------------------------

TEST_F(Cards, HeroCardShowsTheHerosIconNameAndRarityAndEmptiesWhole) {
  HeroDisplay& card = Hero();
  card.ShowHero("brawler", false);
  EXPECT_EQ(card.heroTemplateId(), "brawler");
  EXPECT_FALSE(card.isEmpty());
  EXPECT_TRUE(card.heroIcon->Enabled());
  EXPECT_EQ(SpriteOf(card.heroIcon), "icon_brawler");
  EXPECT_EQ(card.heroNameText->Text(), "Brawler");
  EXPECT_EQ(Lit(*card.rarityDisplay), 3);

  // The same card goes from three gems to one, so this also checks that gems lit for the former
  // hero go out.
  card.ShowHero("ranger", true);
  EXPECT_EQ(SpriteOf(card.heroIcon), "icon_ranger_hex");
  EXPECT_EQ(Lit(*card.rarityDisplay), 1);
  EXPECT_EQ(card.rarityDisplay->levelColoredElements.front()->GetColor(), ColorX::FromHex("#FFFFFF"));

  // Set only to see that emptying the card drops it; a kept callback could answer a tap for a hero
  // no longer shown.
  card.SetOnClickCallback([](const std::string&) {});
  card.ShowEmpty();
  EXPECT_TRUE(card.isEmpty());
  EXPECT_EQ(card.heroTemplateId(), "");

  EXPECT_FALSE(card.heroIcon->Enabled());
  EXPECT_EQ(card.heroNameText->Text(), "");
  EXPECT_EQ(Lit(*card.rarityDisplay), 0);
  EXPECT_FALSE(card.onClickCallback);
  // Emptying clears the content but leaves the card's object on, so its place in a list stays
  // filled.
  EXPECT_TRUE(card.Object().ActiveSelf());

  card.ShowHero("no_such_hero", false);
  EXPECT_FALSE(card.heroIcon->Enabled()) << "an unknown hero draws no blank icon";
}

TEST_F(Cards, ATapWithoutTheProfileTemplateOpensNothingQuietlyAndStillCallsBack) {
  // The profile template is not registered in this test, so the tap has nothing to open.
  HeroDisplay& card = Hero();
  card.ShowHero("sniper", false);
  std::vector<std::string> clicked;
  card.SetOnClickCallback([&](const std::string& id) { clicked.push_back(id); });
  // Made before the click so that it catches whatever the tap logs.
  shell_testing::LogRecorder log;
  scene.ui.driver.Click(card.Object());
  Wait(1);
  EXPECT_EQ(clicked, std::vector<std::string>{"sniper"});
  EXPECT_EQ(scene.root->GetTopLevelFrame(), nullptr);
  EXPECT_EQ(log.sink->Count(common::LogLevel::Error), 0u);
  EXPECT_EQ(log.sink->Count(common::LogLevel::Warn), 0u);
}

TEST_F(Cards, ATapOpensTheProfileOfALevelOneHero) {
  // The card knows just a template here, not an owned hero, so the profile is expected to get a
  // fresh record of level 1 and no callbacks.
  RegisterProfile();
  HeroDisplay& card = Hero();
  card.ShowHero("ranger", false);
  std::vector<std::string> clicked;
  card.SetOnClickCallback([&](const std::string& id) { clicked.push_back(id); });
  scene.ui.driver.Click(card.Object());
  // The popup is looked for after a second of frames, not right after the click.
  Wait(1);
  FakeProfile* profile = OpenProfile();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->bound, scene.context);
  EXPECT_EQ(profile->inits, 1);
  EXPECT_EQ(profile->hero.heroTemplateId, "ranger");
  EXPECT_EQ(profile->hero.level, 1);
  EXPECT_FALSE(profile->used);
  EXPECT_FALSE(profile->modified);
  EXPECT_EQ(clicked, std::vector<std::string>{"ranger"});
}

TEST_F(Cards, ATapAfterANewConfigurationOpensTheProfileFromTheNewOne) {
  RegisterProfile();
  HeroDisplay& card = Hero();
  card.ShowHero("ranger", false);
  // A new configuration replaces the old one whole: the old templates go.
  auto fresh = std::make_shared<trelk::gameconfig::GameConfig>(*scene.context->GetGameConfig());
  scene.context->gameConfigHandler->config = fresh;
  scene.ui.driver.Click(card.Object());
  Wait(1);
  FakeProfile* profile = OpenProfile();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->hero.heroTemplateId, "ranger");
  // Compares addresses: the id is the same in both configurations, so only the pointer shows that
  // the card moved to the new one.
  EXPECT_EQ(card.ShownTemplate(), fresh->HeroById("ranger"));
  EXPECT_EQ(card.heroTemplateId(), "ranger");
}

TEST_F(Cards, AnOwnedHerosProfileGetsTheRecordAndTheOwnersCallbacks) {
  RegisterProfile();
  PlayerHeroDisplay& card = Owned();
  std::vector<std::string> used, modified;
  card.ShowPlayerHero(Own("sniper", 3), [&](const std::string& id) { used.push_back(id); },
                      [&](const std::string& id) { modified.push_back(id); });
  // Receives the popup the card hands out, which must be the very one the frame shows.
  UIPopup* given = nullptr;
  card.ShowHeroProfile([&](UIPopup& popup) { given = &popup; });
  Wait(1);
  FakeProfile* profile = OpenProfile();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(given, profile);
  EXPECT_EQ(profile->hero.level, 3);
  EXPECT_EQ(profile->hero.heroTemplateId, "sniper");
  // Called through the profile to show that the owner's callbacks went the whole way from the
  // card, each to its own list.
  profile->used("sniper");
  profile->modified("sniper");
  EXPECT_EQ(used, std::vector<std::string>{"sniper"});
  EXPECT_EQ(modified, std::vector<std::string>{"sniper"});
}

// ---- owned hero card ------------------------------------------------------------

TEST_F(Cards, OwnedHeroCardShowsLevelPiecesAndTheUpgradeMarker) {
  // The built-in levels go to 5; level L + 1 costs 10 L pieces.
  struct Case {
    const char* name;
    int32_t level;
    int32_t pieces;
    const char* levelText;
    const char* count;  // null: hidden
    int32_t barMax;
    bool upgradable;
  };
  // At level 2 the next level costs 20 pieces: 5 are too few, and 25 are shown as "25 / 20", not
  // capped. At level 4 exactly 40 are enough. The last level has no next cost, so the count is
  // hidden, the level text is empty and the bar falls back to a maximum of 1.
  const Case cases[] = {
      {"last level", 5, 0, "", nullptr, 1, false},
      {"short of pieces", 2, 5, "Lv. 2", "5 / 20", 20, false},
      {"enough pieces", 2, 25, "Lv. 2", "25 / 20", 20, true},
      {"exactly enough", 4, 40, "Lv. 4", "40 / 40", 40, true},
  };
  // One card for all: a card reused after a last-level hero shows its count again.
  PlayerHeroDisplay& card = Owned();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the hero is shown, since the count and the bar are expected to have the balance
    // right after that call.
    scene.SetBalance(trelk::gameconfig::CurrencyType::HeroPiece, c.pieces);
    card.ShowPlayerHero(Own("ranger", c.level), {}, {});
    EXPECT_EQ(card.heroLevelText->Text(), c.levelText);
    EXPECT_EQ(card.heroNextLevelResources->Object().ActiveSelf(), c.count != nullptr);
    if (c.count != nullptr) {
      EXPECT_EQ(card.heroNextLevelResources->Text(), c.count);
    }
    EXPECT_EQ(card.levelSlider->maxValue(), c.barMax);
    // At the last level the bar stays at 0 whatever the balance.
    EXPECT_EQ(card.levelSlider->currentValue(), c.count != nullptr ? c.pieces : 0);
    EXPECT_EQ(card.levelSlider->canUpgrade(), c.upgradable);
    EXPECT_EQ(card.upgradeIndicator->ActiveSelf(), c.upgradable);
    ASSERT_TRUE(card.playerHero.has_value());
    EXPECT_EQ(card.playerHero->level, c.level);
  }
  card.useLevelPrefix = false;
  card.ShowPlayerHero(Own("ranger", 3), {}, {});
  EXPECT_EQ(card.heroLevelText->Text(), "3");
}

TEST_F(Cards, AHeroNotOwnedAndAnEmptyCardShowNoLevelNoBarAndNoMarker) {
  // 50 pieces cover the 20 that level 3 costs, so the marker is on before the card is turned to a
  // hero not owned, and its going off means something.
  scene.SetBalance(trelk::gameconfig::CurrencyType::HeroPiece, 50);
  PlayerHeroDisplay& card = Owned();
  card.ShowPlayerHero(Own("ranger", 2), {}, {});
  ASSERT_TRUE(card.upgradeIndicator->ActiveSelf());
  card.ShowHero("ranger", false);
  EXPECT_FALSE(card.playerHero.has_value());
  EXPECT_EQ(card.heroLevelText->Text(), "");
  EXPECT_EQ(card.levelSlider->currentValue(), 0);
  EXPECT_EQ(card.levelSlider->maxValue(), 1);
  EXPECT_FALSE(card.heroNextLevelResources->Object().ActiveSelf());
  EXPECT_FALSE(card.upgradeIndicator->ActiveSelf());
  EXPECT_EQ(card.heroNameText->Text(), "Ranger");
  // The label sits in its clipping box on the pill.
  GameObject& pill = *card.heroLevelText->Object().Parent()->Parent();
  ASSERT_EQ(pill.Name(), "Level");
  // The pill is checked after a frame has run, as it follows the emptied label then and not within
  // the call.
  scene.Step(1, kFrame);
  EXPECT_FALSE(pill.ActiveSelf()) << "no level, no pill";

  card.ShowPlayerHero(Own("ranger", 2), {}, {});
  scene.Step(1, kFrame);
  EXPECT_TRUE(pill.ActiveSelf());
  card.ShowEmpty();
  EXPECT_TRUE(card.isEmpty());
  EXPECT_FALSE(card.playerHero.has_value());
  EXPECT_EQ(card.heroLevelText->Text(), "");
  EXPECT_EQ(Lit(*card.rarityDisplay), 0);
  EXPECT_FALSE(card.upgradeIndicator->ActiveSelf());
}

TEST_F(Cards, ASkinShowsItsIconOnlyOnAPortraitCardOfARealSkin) {
  struct Case {
    const char* skin;
    bool hexagon;
    const char* sprite;
  };
  // The skin's icon needs a known skin and a portrait card. The hexagon form keeps the hero's own
  // hexagon icon, and the default, an empty and an unknown skin fall back to the hero's icon.
  const Case cases[] = {{"ranger_gold", false, "skin_ranger_gold"},
                        {"DefaultSkin", false, "icon_ranger"},
                        {"ranger_gold", true, "icon_ranger_hex"},
                        {"", false, "icon_ranger"},
                        {"no_such_skin", false, "icon_ranger"}};
  PlayerHeroDisplay& card = Owned();
  // An extra image listed on the card must follow the main icon in each case.
  ui::Image& mirror = ui::CreateUiObject(*scene.dialogs, "Mirror").Object().AddComponent<ui::Image>();
  card.additionalHeroIcons.push_back(&mirror);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.skin) + (c.hexagon ? " hexagon" : ""));
    card.ShowHero("ranger", 2, c.skin, c.hexagon);
    EXPECT_EQ(SpriteOf(card.heroIcon), c.sprite);
    EXPECT_EQ(SpriteOf(&mirror), c.sprite);
  }
  // A battle record brings a level and a skin but is not an owned hero, so playerHero stays empty
  // although the level is shown.
  trelk::model::BattlePlayerInitHeroTO battleHero;
  battleHero.heroTemplateId = "ranger";
  battleHero.level = 3;
  battleHero.skinId = "ranger_gold";
  card.ShowHero(battleHero, false);
  EXPECT_EQ(SpriteOf(card.heroIcon), "skin_ranger_gold");
  EXPECT_EQ(card.heroLevelText->Text(), "Lv. 3");
  EXPECT_FALSE(card.playerHero.has_value());
}

TEST_F(Cards, PiecesAddedMoveTheBarAndAFullBarBecomesUpgradable) {
  scene.SetBalance(trelk::gameconfig::CurrencyType::HeroPiece, 5);
  PlayerHeroDisplay& card = Owned();
  card.ShowPlayerHero(Own("ranger", 2), {}, {});
  UpgradeBar& bar = *card.levelSlider;
  ui::Slider& slider = *bar.slider.Get();

  // Without animation the slider follows at once: 5 and 3 make 8.
  card.AddHeroPieces(3, false);
  EXPECT_EQ(bar.currentValue(), 8);
  EXPECT_FLOAT_EQ(slider.Value(), 8);
  EXPECT_FALSE(bar.canUpgrade());

  card.AddHeroPieces(4, true);
  // The value is 12 straight away while the slider still stands at 8, so code that needs the true
  // count must read the bar's value and not the slider.
  EXPECT_EQ(bar.currentValue(), 12);
  Wait(0.5);
  EXPECT_FLOAT_EQ(slider.Value(), 8) << "the pieces arrive after a second";
  Wait(2);
  EXPECT_FLOAT_EQ(slider.Value(), 12);
  EXPECT_EQ(card.heroNextLevelResources->Text(), "12 / 20");

  // Plays the gain of 6 again without adding anything: the slider jumps back to 12 - 6 = 6 and
  // then climbs to 12.
  card.AnimateHeroXP(6);
  EXPECT_FLOAT_EQ(slider.Value(), 6);
  Wait(2.5);
  EXPECT_FLOAT_EQ(slider.Value(), 12);

  // Level 3 costs 20 pieces, so 20 turns the upgrade on and 19 turns it off again.
  card.SetHeroPieces(20);
  EXPECT_TRUE(bar.canUpgrade());
  card.SetHeroPieces(19);
  EXPECT_FALSE(bar.canUpgrade());
}

// ---- player card ------------------------------------------------------------------

trelk::game::model::PlayerTO Record(const std::string& league, int32_t trophies, bool inAlliance) {
  // The record has no picture id and no additional info, so a card shows the default picture and
  // no medal unless a test adds them.
  trelk::game::model::PlayerTO p;
  p.playerId = "p-7";
  auto& profile = p.profile.GetOrCreate();
  profile.playerName = "Ada";
  profile.level = 12;
  profile.totalTrophyScore = trophies;
  profile.currentLeague = league;
  if (inAlliance) {
    auto& core = p.playerAlliance.GetOrCreate().coreInfo.GetOrCreate();
    core.name = "Wolves";
    // This is the id of the alliance icon in the configuration, not the name of its sprite.
    core.badgeId = "wolf";
  }
  return p;
}

TEST_F(Cards, PlayerCardShowsEachKindOfRecord) {
  // One card takes all the records in turn, so each step also checks that nothing of the former
  // player is left.
  PlayerElement& card = Player();
  ui::Label& name = *card.nameText->CurrentLabel();

  trelk::game::model::PlayerInfoTO info;
  info.playerId = "p-1";
  info.name = "Bo";
  info.level = 7;
  info.trophyCount = 420;
  card.Init(info);
  EXPECT_EQ(card.playerId, "p-1");
  EXPECT_EQ(name.Text(), "Bo");
  EXPECT_EQ(card.playerLevelText->Text(), "Lv. 7");
  EXPECT_EQ(card.biggestTrophyScoreText->Text(), "420");
  EXPECT_EQ(card.trophyBar->valueText.Get()->Text(), "420") << "no league: the bar is the count";
  EXPECT_EQ(SpriteOf(card.playerProfileIcon), "default");
  EXPECT_FALSE(card.clanIcon->Object().ActiveSelf());
  EXPECT_EQ(card.clanNameText->Text(), "");

  trelk::model::BattlePlayerInitTO battle;
  battle.id = "p-2";
  battle.playerLevel = 3;
  // Must not appear: a battle record is shown with a score of 0.
  battle.currentTrophies = 999;
  card.Init(battle);
  // The battle record has no name, which brings the fallback text.
  EXPECT_EQ(name.Text(), "empty player");
  EXPECT_EQ(card.biggestTrophyScoreText->Text(), "0");
  EXPECT_FALSE(card.clanIcon->Object().ActiveSelf());
  EXPECT_EQ(SpriteOf(card.playerProfileIcon), "default");
  // A bot the battle made has no picture: the default one, a hero's face,
  // would read as a hero it played.
  battle.isBot = true;
  card.Init(battle);
  EXPECT_EQ(SpriteOf(card.playerProfileIcon), UIHelper::kEmptyPlayerSprite);

  card.Init(Record("bronze", 250, true));
  EXPECT_EQ(card.playerId, "p-7");
  EXPECT_EQ(name.Text(), "Ada");
  // 400 is what the league after bronze requires in the built-in content, so 250 trophies fill the
  // bar to 250 of 400.
  EXPECT_EQ(card.trophyBar->maxValue(), 400);
  EXPECT_EQ(card.trophyBar->currentValue(), 250);
  EXPECT_FALSE(card.trophyBar->canUpgrade());
  EXPECT_EQ(card.trophyBar->valueText.Get()->Text(), "250 / 400");
  EXPECT_EQ(card.clanNameText->Text(), "Wolves");
  EXPECT_TRUE(card.clanIcon->Object().ActiveSelf());
  EXPECT_EQ(SpriteOf(card.clanIcon), "clan_wolf");
  ASSERT_NE(card.leagueIconImage, nullptr);
  EXPECT_TRUE(card.leagueIconImage->Object().ActiveSelf());
  EXPECT_EQ(SpriteOf(card.leagueIconImage), "league_bronze");
  // The badge hangs on the picture itself, which makes it move along with it.
  EXPECT_EQ(card.leagueIconImage->Object().GetComponent<ui::RectTransform>()->ParentRect(),
            card.playerProfileIcon->Object().GetComponent<ui::RectTransform>());

  card.Init(Record("gold", 1200, false));
  EXPECT_EQ(card.trophyBar->valueText.Get()->Text(), "1200") << "the top league has no bar";
  EXPECT_EQ(SpriteOf(card.leagueIconImage), "league_gold");
  EXPECT_FALSE(card.clanIcon->Object().ActiveSelf());

  // An unknown league hides the badge but keeps its image. The record after it has a real league
  // again, so there only the flag can be what keeps the badge off.
  card.Init(Record("no_such_league", 10, false));
  EXPECT_FALSE(card.leagueIconImage->Object().ActiveSelf());
  card.showLeagueIcon = false;
  card.Init(Record("gold", 1200, false));
  EXPECT_FALSE(card.leagueIconImage->Object().ActiveSelf());
}

TEST_F(Cards, AnAllianceWithoutBadgeShowsTheDefaultAndNoAllianceMayBeSaid) {
  PlayerElement& card = Player();
  trelk::game::model::PlayerTO p = Record("bronze", 0, true);
  // The alliance is still there with its name; just the badge id is empty, and that alone must
  // bring the default badge.
  p.playerAlliance->coreInfo->badgeId = "";
  card.Init(p);
  EXPECT_EQ(SpriteOf(card.clanIcon), "Star_Red_Profile");
  // The flag is read when the alliance is shown, so it is set before the call.
  card.showMessageWhenNoClan = true;
  card.ShowClan(nullptr);
  EXPECT_EQ(card.clanNameText->Text(), "No alliance");
  EXPECT_FALSE(card.clanIcon->Object().ActiveSelf());
}

TEST_F(Cards, TheChampionMedalShowsOnlyWhileItLasts) {
  // Taken once from the scene's server time, the clock the card compares with, so the expiry times
  // do not depend on the machine's clock.
  const int64_t now = scene.context->serverTime.NowMs();
  struct Case {
    const char* name;
    LeaderboardChampion icon;
    int64_t expiry;
    bool shown;
  };
  const Case cases[] = {{"current", LeaderboardChampion::LastLeagueSeasonFirst, now + 60'000, true},
                        {"expired", LeaderboardChampion::LastLeagueSeasonFirst, now - 1, false},
                        {"none", LeaderboardChampion::None, now + 60'000, false},
                        {"no sprite", LeaderboardChampion::HallOfFameSecond, now + 60'000, false}};
  // The first case shows the medal and the others reuse the card, so they check that the medal is
  // taken off again and not merely never made.
  PlayerElement& card = Player();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trelk::game::model::PlayerTO p = Record("bronze", 10, false);
    auto& medal = p.additionalInfo.GetOrCreate().iconInfo.GetOrCreate();
    medal.icon = c.icon;
    medal.expiryTime = c.expiry;
    card.Init(p);
    // The image is made on first need, so null counts as not shown.
    const bool shown = card.medalIconImage != nullptr && card.medalIconImage->Object().ActiveSelf();
    EXPECT_EQ(shown, c.shown);
    if (c.shown) {
      EXPECT_EQ(SpriteOf(card.medalIconImage), "MedalIcon_1st");
    }
  }
}

TEST_F(Cards, AnEmptiedPlayerCardKeepsNothingOfThePlayer) {
  PlayerElement& card = Player();
  // A full record first: with a league and an alliance each part has something to lose, and the
  // badge's image exists for the check below.
  card.Init(Record("bronze", 250, true));
  card.ShowEmpty();
  EXPECT_EQ(card.playerId, "");
  EXPECT_EQ(card.nameText->text(), "");
  EXPECT_EQ(card.playerLevelText->Text(), "");
  EXPECT_EQ(card.biggestTrophyScoreText->Text(), "");
  EXPECT_EQ(card.clanNameText->Text(), "");
  EXPECT_FALSE(card.clanIcon->Object().ActiveSelf());
  EXPECT_EQ(SpriteOf(card.playerProfileIcon), "emptyPlayer");
  EXPECT_EQ(card.trophyBar->valueText.Get()->Text(), "");
  EXPECT_FALSE(card.leagueIconImage->Object().ActiveSelf());

  // The updates work on an emptied card too, each changing its own text and nothing else.
  card.UpdatePlayerName("");
  EXPECT_EQ(card.nameText->text(), "") << "a name set directly has no fallback";
  card.UpdatePlayerLevel(4);
  EXPECT_EQ(card.playerLevelText->Text(), "Lv. 4");
}

TEST_F(Cards, ACompactPlayerCardHasOnlyThePictureAndTheName) {
  PlayerElement& card = Player({260, 60}, true);
  EXPECT_EQ(card.playerLevelText, nullptr);
  EXPECT_EQ(card.trophyBar, nullptr);
  EXPECT_EQ(card.clanNameText, nullptr);
  // The record has a level, trophies, a league and an alliance, for most of which this card has no
  // part. Filling it must skip those without failing.
  card.Init(Record("bronze", 250, true));
  EXPECT_EQ(card.nameText->text(), "Ada");
  EXPECT_EQ(SpriteOf(card.playerProfileIcon), "default");
}

// Other players' names and their alliance's are shown as they typed them.
TEST_F(Cards, APlayersOwnMarkupIsShownNotApplied) {
  PlayerElement& card = Player({300, 80}, false);
  trelk::game::model::PlayerTO record = Record("bronze", 250, true);
  record.profile->playerName = "<b>NOT</b> amused";
  record.playerAlliance->coreInfo->name = "<color=red>Wolves</color>";
  card.Init(record);
  // Reads the text as a player sees it. The label's raw text may hold escapes and would not
  // compare equal to what was typed.
  EXPECT_EQ(card.nameText->CurrentLabel()->PlainText(), "<b>NOT</b> amused");
  EXPECT_EQ(card.clanNameText->PlainText(), "<color=red>Wolves</color>");
  // Goes straight to the name without ShowPlayer, so the escaping is checked on this way as well.
  card.UpdatePlayerName("<i>x</i>");
  EXPECT_EQ(card.nameText->CurrentLabel()->PlainText(), "<i>x</i>");
}

// ---- layout ---------------------------------------------------------------------

// Every part inside the card's box, and every text within its width. The
// league badge and the upgrade marker may stand over the edge by design.
void ExpectLaidOutInside(GameObject& card, const std::vector<std::string>& overhanging) {
  const ui::Rect box = card.GetComponent<ui::RectTransform>()->WorldRect();
  // Inactive parts are asked for too, so a part hidden for this record is still measured.
  for (auto* rt : card.GetComponentsInChildren<ui::RectTransform>(true)) {
    const std::string& name = rt->Object().Name();
    if (std::find(overhanging.begin(), overhanging.end(), name) != overhanging.end()) continue;
    const ui::Rect r = rt->WorldRect();
    // Half a unit is allowed on each side for rounding in the layout.
    EXPECT_GE(r.XMin(), box.XMin() - 0.5f) << name;
    EXPECT_LE(r.XMax(), box.XMax() + 0.5f) << name;
    EXPECT_GE(r.YMin(), box.YMin() - 0.5f) << name;
    EXPECT_LE(r.YMax(), box.YMax() + 0.5f) << name;
  }
  for (auto* fit : card.GetComponentsInChildren<FitLabelWidth>(true)) {
    ui::Label* label = fit->label.Get();
    float widest = 0;
    for (const ui::TextLine& line : label->Lines(-1)) widest = std::max(widest, line.width);
    const float width = label->Object().GetComponent<ui::RectTransform>()->Size().x;
    // A text too long even at the readable floor is cut at its box.
    const float floor = std::min(fit->maxFontSize, std::max(fit->minFontSize, FitLabelWidth::kReadableSize));
    // Only a label still above the floor could have shrunk further, so only there must the widest
    // line fit.
    if (label->FontSize() > floor) {
      EXPECT_LE(widest, width + 0.5f) << label->Text();
    }
    EXPECT_GE(label->FontSize(), floor) << label->Text();
  }
}

TEST_F(Cards, CardsOfEverySizeKeepTheirPartsAndTextsInTheirBox) {
  for (const ui::Vector2 size : {ui::Vector2{90, 110}, ui::Vector2{150, 190}, ui::Vector2{240, 300}}) {
    SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
    HeroDisplay& hero = Hero(size);
    hero.ShowHero("bulwark", false);
    PlayerHeroDisplay& owned = Owned(size);
    // A four-digit balance makes the count long, which strains the narrowest card most.
    scene.SetBalance(trelk::gameconfig::CurrencyType::HeroPiece, 1234);
    owned.ShowPlayerHero(Own("bulwark", 4), {}, {});
    // Frames have to run before measuring, so that the layout and the font sizes have settled.
    scene.Step(2, kFrame);
    ExpectLaidOutInside(hero.Object(), {});
    ExpectLaidOutInside(owned.Object(), {});
  }
  for (const ui::Vector2 size : {ui::Vector2{300, 80}, ui::Vector2{460, 100}, ui::Vector2{700, 140}}) {
    SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
    PlayerElement& player = Player(size);
    // Long names and a five-digit score, so the texts have to shrink or be cut in the smaller
    // boxes.
    trelk::game::model::PlayerTO p = Record("bronze", 98765, true);
    p.profile->playerName = "Bartholomew the Unyielding";
    p.playerAlliance->coreInfo->name = "The Knights of the Long Table";
    player.Init(p);
    scene.Step(2, kFrame);
    // The league badge stands over the picture's top edge and is the one part excused here.
    ExpectLaidOutInside(player.Object(), {"LeagueImage"});
  }
}

TEST_F(Cards, TheLevelPillOfEverySizeHoldsTheArabicLevel) {
  // The longest level word of the languages, beside a two-digit level.
  const std::string arabic = "مستوى 12";
  const auto expectHeld = [&arabic](ui::Label& label) {
    label.SetText(arabic);
    // The text was put in after the last frame, so the fit is run by hand before the size is read.
    label.Object().GetComponent<FitLabelWidth>()->Fit();
    float widest = 0;
    for (const ui::TextLine& line : label.Lines(-1)) widest = std::max(widest, line.width);
    // Read at the readable size at least; above it, whole.
    EXPECT_GE(label.FontSize(), FitLabelWidth::kReadableSize);
    if (label.FontSize() > FitLabelWidth::kReadableSize) {
      EXPECT_LE(widest, label.Object().GetComponent<ui::RectTransform>()->Size().x + 0.5f) << label.FontSize();
    }
    // The text's box keeps off the pill's rounded ends and its rim, which
    // letters below the line, as Arabic has, would otherwise touch.
    const ui::Rect box = label.Object().GetComponent<ui::RectTransform>()->WorldRect();
    // The label sits in a clipping box, and that box sits on the pill, hence two parents up.
    const ui::Rect pill = label.Object().Parent()->Parent()->GetComponent<ui::RectTransform>()->WorldRect();
    const float h = pill.height;
    // The margins grow with the pill: one 20 high needs 5 free at each end and 3 above and below
    // the text's box.
    EXPECT_GE(box.x - pill.x, 0.25f * h);
    EXPECT_GE(pill.x + pill.width - (box.x + box.width), 0.25f * h);
    EXPECT_GE(box.y - pill.y, 0.15f * h);
    EXPECT_GE(pill.y + pill.height - (box.y + box.height), 0.15f * h);
  };
  for (const ui::Vector2 size : {ui::Vector2{90, 110}, ui::Vector2{150, 190}}) {
    SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
    PlayerHeroDisplay& owned = Owned(size);
    // The level given here fills the pill; its text is then replaced by the Arabic one, so only
    // the boxes and the font limits matter.
    owned.ShowPlayerHero(Own("bulwark", 12), {}, {});
    scene.Step(2, kFrame);
    expectHeld(*owned.heroLevelText);
  }
  for (const ui::Vector2 size : {ui::Vector2{300, 80}, ui::Vector2{440, 64}}) {
    SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
    PlayerElement& player = Player(size);
    // The player card's pill has to meet the same limits, in a flat card as well as in a higher
    // one.
    player.Init(Record("bronze", 98765, true));
    scene.Step(2, kFrame);
    expectHeld(*player.playerLevelText);
  }
}

}  // namespace
