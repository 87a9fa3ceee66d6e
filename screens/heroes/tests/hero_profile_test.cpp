/*
 * Tests the hero profile popup in a simulated scene, mostly by clicking a hero card and then the
 * popup's own buttons. ProfileConfig supplies the heroes, prices and skins that the expected
 * numbers rest on, and ProfileOpener turns a card press into an open popup. The HeroProfile
 * fixture covers stats, button states, level-ups, skins and spells, while HeroProfileOverHome adds
 * a home screen whose profile area is borrowed during the XP flight. Popups read the live player
 * record and balances in the scene, so a test changes these and looks at both the popup and the
 * record. Openings, closings and animations need stepped time before their results can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "platform/ui/rect_transform.h"
#include "player/hero_helpers.h"
#include "player/player_parts.h"
#include "player/player_state.h"
#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/meta_templates.h"
#include "resources/templates/templates.h"
#include "screens/cards/hero_cards.h"
#include "screens/heroes/hero_profile_popup.h"
#include "screens/heroes/spell_display.h"
#include "screens/home/main_dialog.h"
#include "screens/home/testing/home_scene.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/animation/animated_sprite_views.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/spinners.h"
#include "wiring/client_types.h"

namespace {

namespace gc = trelk::gameconfig;
using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using gc::CurrencyType;
using trelk::game::model::PlayerHeroTO;
using trelk::game::model::PlayerTO;

constexpr double kFrame = 1.0 / 60;

// Replaces the value under a key or adds it when the key is absent, so the same call serves for
// filling a config and for overriding a row already in it.
template <class Map, class K, class V>
void Put(Map& map, const K& key, const V& value) {
  if (auto* held = map.Find(key)) {
    *held = value;
  } else {
    map.Add(key, value);
  }
}

// The built-in heroes, with a price for the unlock (level 1: 5 pieces) and a
// skin for the ranger.
gc::GameConfig ProfileConfig(gc::GameConfig c) {
  // Heroes, levels and rank rows from the content replace those of the given config, but
  // currencies, root and battle config are filled in only where they are missing. A home screen
  // config thus keeps its own settings and still gains the heroes these tests expect.
  const gc::GameConfig content = trelk::content::BuildGameConfig();
  for (const auto& [id, hero] : content.heroes) Put(c.heroes, id, hero);
  for (const auto& [id, level] : content.heroLevels) Put(c.heroLevels, id, level);
  for (const auto& [id, row] : content.heroRankLevelUpMatrix) Put(c.heroRankLevelUpMatrix, id, row);
  for (const auto& [id, currency] : content.currencies) {
    if (c.currencies.Find(id) == nullptr) c.currencies.Add(id, currency);
  }
  if (c.root.get() == nullptr) c.root = content.root;
  if (c.root->battleConfig.get() == nullptr) c.root->battleConfig = content.root->battleConfig;
  // Written after the content's rows are copied, so this price wins. Unlocking takes 5 pieces and
  // no coins: 4 pieces leave a locked hero locked, 5 are enough.
  gc::RankLevelUpMatrix unlock;
  unlock.rankLevel = "1-1";
  unlock.cost = 0;
  unlock.piecesRequired = 5;
  Put(c.heroRankLevelUpMatrix, std::string("1-1"), unlock);
  for (const char* skinId : {"ranger_gold", "ranger_frost"}) {
    gc::SkinTemplate skin;
    skin.id = skinId;
    skin.iconName = std::string("skin_") + skinId;
    skin.piecesRequired = 20;
    Put(c.skins, std::string(skinId), skin);
    // The ranger must be in the config by now, as the result of Find is used unchecked. With the
    // default skin at index 0, the spinner reaches ranger_gold at 1 and ranger_frost at 2.
    c.heroes.Find("ranger")->skinIds.push_back(skinId);
  }
  return c;
}

// Builds a new setup on each call, with types registered before the content is built. The
// translations come from the finished config, after the extra rows and skins are in.
DialogSceneSetup ProfileSetup() {
  trelk::wiring::RegisterClientTypes();
  DialogSceneSetup setup;
  setup.config = ProfileConfig(trelk::content::BuildGameConfig());
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(setup.config).label) {
    if (label.translation) setup.translations[key] = *label.translation;
  }
  return setup;
}

void RegisterTemplates(platform::engine::TemplateRegistry& registry) {
  trelk::templates::RegisterPopupTemplates(registry);
  trelk::templates::meta::RegisterHeroProfileTemplates(registry);
}

// Sets id and level on the player's record and keeps what else an existing record holds, such as
// its spells and skins. The return value is a copy: later changes to the player's record do not
// show in it, so tests that need the live one use Record.
PlayerHeroTO Owned(PlayerTO& player, const std::string& id, int32_t level) {
  PlayerHeroTO hero = player.heroes.GetOrCreate().unlockedHeroes.Find(id) != nullptr
                          ? *player.heroes->unlockedHeroes.Find(id)
                          : PlayerHeroTO{};
  hero.heroTemplateId = id;
  hero.level = level;
  Put(player.heroes.GetOrCreate().unlockedHeroes, id, hero);
  return hero;
}

// Opens profiles the way the game does: a hero card pressed.
class ProfileOpener {
 public:
  // One card is built per opener and shown with a different hero at each Open. The scene is held
  // by reference and has to outlive the opener.
  ProfileOpener(DialogScene& scene, platform::engine::GameObject& parent) : scene_(scene) {
    card_ = &trelk::templates::cards::BuildPlayerHeroDisplay(parent, {120, 150});
    card_->InitDependencies(*scene.context);
  }
  // Shows the hero on the card, clicks it and waits until the popup stands open. The callbacks
  // push into the caller's vectors through plain pointers, so those must live as long as the popup
  // can call back. Returns null when something other than a hero profile is on top.
  HeroProfilePopup* Open(const PlayerHeroTO& hero, std::vector<std::string>* used = nullptr,
                         std::vector<std::string>* upgraded = nullptr) {
    IHeroProfilePopup::HeroCallback onUsed;
    IHeroProfilePopup::HeroCallback onUpgraded;
    if (used != nullptr) onUsed = [used](const std::string& id) { used->push_back(id); };
    if (upgraded != nullptr) onUpgraded = [upgraded](const std::string& id) { upgraded->push_back(id); };
    // Ownership is read from the player, not from the hero passed in. A hero not owned goes
    // through ShowHero, which gets only the id, so the two callback vectors stay untouched in that
    // case.
    if (scene_.player.player->heroes->unlockedHeroes.Find(hero.heroTemplateId.value_or("")) != nullptr) {
      card_->ShowPlayerHero(hero, onUsed, onUpgraded);
    } else {
      card_->ShowHero(hero.heroTemplateId.value_or(""), false);
    }
    scene_.ui.driver.Click(card_->Object());
    // The extra 0.1 s carries the wait past the frame's opening delay.
    Wait(scene_, PopUpDialog::kOpeningDelay + 0.1);
    return Current(scene_);
  }
  // The division is cut to whole frames and one frame is added, so at least the asked time passes.
  // For 0.31 s that is 18.6, cut to 18, plus 1: 19 frames, or about 0.317 s.
  static void Wait(DialogScene& scene, double seconds) { scene.Step(static_cast<int>(seconds / kFrame) + 1, kFrame); }
  static HeroProfilePopup* Current(DialogScene& scene) {
    PopUpDialog* frame = scene.root->GetTopLevelFrame();
    return frame != nullptr ? dynamic_cast<HeroProfilePopup*>(frame->GetCurrentPopup()) : nullptr;
  }

 private:
  DialogScene& scene_;
  PlayerHeroDisplay* card_ = nullptr;
};

// The player owns the ranger, who is in the deck, and the brawler, who is not, both at level 1.
// The sniper is added or removed by the tests that need it. The ranger and brawler members are
// copies from the time of setup and stay at level 1.
struct HeroProfile : ::testing::Test {
  HeroProfile() : scene(ProfileSetup()) {
    RegisterTemplates(scene.templates);
    PlayerTO& player = scene.player.player.GetOrCreate();
    player.playerId = "me";
    scene.player.playerId = "me";
    trelk::game::model::HeroDeck deck;
    // A deck with the ranger alone gives one hero whose use button is off and leaves the brawler
    // free to be used.
    deck.heroes = {"ranger"};
    player.profile.GetOrCreate().decks.Add(0, deck);
    ranger = Owned(player, "ranger", 1);
    brawler = Owned(player, "brawler", 1);
    // The core info must exist before a test reads the coins left, as it is dereferenced there
    // without a check.
    player.coreInfo.GetOrCreate();
    opener = std::make_unique<ProfileOpener>(scene, *scene.dialogs);
  }

  std::string Tr(const std::string& key) const { return scene.context->localisationRepository->GetTranslation(key); }
  // Takes the first label found under the button and returns empty text when there is none, so a
  // missing label fails the comparison instead of crashing the test.
  static std::string LabelOf(platform::ui::Button* button) {
    auto* label = button->Object().GetComponentInChildren<platform::ui::Label>();
    return label != nullptr ? label->Text() : "";
  }
  // Gives the live record, so writes through it change the player. The hero must be owned, as the
  // result of Find is not checked.
  PlayerHeroTO& Record(const std::string& id) { return *scene.player.player->heroes->unlockedHeroes.Find(id); }
  void Press(platform::ui::Button* button) { scene.ui.driver.Click(button->Object()); }
  // The confirmation opens as a child of the profile's frame, not as a new top-level one, so it is
  // looked up through childPopup. The result is null without a frame, without a child, or with a
  // child of another type.
  ConfirmationPurchasePopup* Confirmation() {
    PopUpDialog* frame = scene.root->GetTopLevelFrame();
    PopUpDialog* child = frame != nullptr ? frame->childPopup() : nullptr;
    return child != nullptr ? dynamic_cast<ConfirmationPurchasePopup*>(child->GetCurrentPopup()) : nullptr;
  }
  // Presses upgrade, then the confirmation's confirm button.
  void LevelUpThroughConfirmation(HeroProfilePopup& popup) {
    Press(popup.upgradeHeroButton);
    // The confirmation takes presses once it stands open.
    scene.Step(20, kFrame);
    ConfirmationPurchasePopup* confirm = Confirmation();
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(confirm->okButton.Get(), nullptr);
    Press(confirm->okButton.Get());
    scene.Step(2, kFrame);
  }
  // Matches on the sprite name, despite the method's name. The reference points into the vector
  // passed in; with a temporary vector it holds only until the end of the full expression, which
  // is enough inside an EXPECT.
  const HeroStat& StatByLabel(const std::vector<HeroStat>& stats, const std::string& sprite) {
    auto it = std::find_if(stats.begin(), stats.end(), [&](const HeroStat& s) { return s.statSpriteName == sprite; });
    EXPECT_NE(it, stats.end()) << sprite;
    return *it;
  }

  // The opener uses the scene and is declared last, so it is destroyed first.
  DialogScene scene;
  PlayerHeroTO ranger;
  PlayerHeroTO brawler;
  std::unique_ptr<ProfileOpener> opener;
};

TEST_F(HeroProfile, OpensFromAHeroCardWithTheHeroOnIt) {
  HeroProfilePopup* popup = opener->Open(ranger);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetPopupID(), "HeroProfile");
  EXPECT_EQ(popup->titleText->Text(), scene.context->localisationRepository->GetHeroName("ranger"));
  EXPECT_EQ(popup->heroStatDisplays.size(), 5u);
  ASSERT_TRUE(popup->playerHeroDisplay->playerHero.has_value());
  EXPECT_EQ(popup->playerHeroDisplay->playerHero->heroTemplateId, "ranger");
}

TEST_F(HeroProfile, StatListFollowsTheHeroAndTheConfiguredTick) {
  HeroProfilePopup* popup = opener->Open(brawler);
  ASSERT_NE(popup, nullptr);
  const std::vector<HeroStat> stats = popup->GetHeroStatObjects(1);
  ASSERT_EQ(stats.size(), 5u);
  // Health, angle, damage, reload, speed, in this order.
  EXPECT_EQ(stats[0].statSpriteName, "health");
  EXPECT_EQ(stats[1].statSpriteName, "attackanglefront_180");
  // The angle has no upgrade value at all, which is different from the empty text that other stats
  // carry when there is no difference to show.
  EXPECT_FALSE(stats[1].upgradeValue.has_value());
  EXPECT_EQ(stats[2].labelName, "Damage_HeroStat");
  EXPECT_EQ(stats[2].labelName2, "Damage2_HeroStat");
  // 30 ticks of 16 ms.
  EXPECT_EQ(stats[3].valueString, "0.5");
  // 30 times 16 ms is 480 ms, or 0.48 s. The value keeps that figure, while the text beside it is
  // rounded to one decimal and reads 0.5.
  EXPECT_FLOAT_EQ(stats[3].value, 0.48f);
  EXPECT_EQ(stats[4].valueString, Tr("HEROSPEED_70"));
  // A level without a level template has no stats.
  EXPECT_TRUE(popup->GetHeroStatObjects(9).empty());
}

// The same five stats in the same order as for an attacker, but the third is named for healing and
// the angle sprite is the full circle.
TEST_F(HeroProfile, HealersShowHealingPowerAndAllAroundAngle) {
  Owned(*scene.player.player, "mender", 1);
  HeroProfilePopup* popup = opener->Open(Record("mender"));
  ASSERT_NE(popup, nullptr);
  const std::vector<HeroStat> stats = popup->GetHeroStatObjects(1);
  ASSERT_EQ(stats.size(), 5u);
  EXPECT_EQ(stats[2].labelName, "HealingPower_HeroStat");
  EXPECT_EQ(stats[1].statSpriteName, "attackanglefull_360");
}

TEST_F(HeroProfile, NextLevelDifferencesShowOnlyWhileThePiecesSuffice) {
  HeroProfilePopup* popup = opener->Open(brawler);
  ASSERT_NE(popup, nullptr);
  {
    const std::vector<HeroStat> stats = popup->GetHeroStatObjects(1);
    // Index 1 is left out because the angle carries no upgrade value. The other four hold an empty
    // text here, as the pieces for level 2 are not there.
    for (size_t i : {0u, 2u, 3u, 4u}) EXPECT_EQ(stats[i].upgradeValue, std::string()) << i;
  }
  // Ten pieces are exactly the price of level 2. The popup is not reopened: the list is worked out
  // anew from the balance at each call.
  scene.SetBalance(CurrencyType::HeroPiece, 10);
  const std::vector<HeroStat> stats = popup->GetHeroStatObjects(1);
  // Level 2: health 1500 -> 1687, attack 160 -> 176; reload and speed stay.
  EXPECT_EQ(StatByLabel(stats, "health").upgradeValue, "187");
  EXPECT_EQ(StatByLabel(stats, "damage").upgradeValue, "16");
  // With enough pieces the reload has no upgrade value, while the unchanged speed has an empty
  // one. The two cases are distinct and both are pinned here.
  EXPECT_FALSE(StatByLabel(stats, "damagepersecond").upgradeValue.has_value());
  EXPECT_EQ(StatByLabel(stats, "speed").upgradeValue, std::string());
  // At level 1 to 2 the attack rises; a level whose attack does not still
  // shows its difference, "0".
  auto& levels = const_cast<gc::GameConfig*>(scene.context->GetGameConfig())->heroLevels;
  // Level 2 now has the same 160 attack as level 1, so the difference is 0. The config is edited
  // in place because the stats are read from it at each call.
  levels.Find(gc::HeroLevelIdHelper::GetLevelId("brawler", 2))->attackPower = 160;
  EXPECT_EQ(StatByLabel(popup->GetHeroStatObjects(1), "damage").upgradeValue, "0");
  // One piece short of 10 and the difference disappears again, even the "0".
  scene.SetBalance(CurrencyType::HeroPiece, 9);
  EXPECT_EQ(StatByLabel(popup->GetHeroStatObjects(1), "damage").upgradeValue, std::string());
}

// One row of ownership, deck and balance with the translation keys and states expected on the use
// and upgrade buttons.
struct ButtonCase {
  const char* name;
  bool owned;
  bool inDeck;
  int32_t pieces;
  const char* useLabel;
  bool useInteractable;
  const char* upgradeLabel;
  bool upgradeInteractable;
  // Makes gtest print the row's name in failure messages in place of its raw bytes.
  friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }
};

class HeroProfileButtons : public HeroProfile, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(HeroProfileButtons, LabelsAndStatesFollowOwnershipDeckAndPieces) {
  const ButtonCase& c = GetParam();
  PlayerTO& player = *scene.player.player;
  // Both branches set the ownership outright, so the case does not depend on whether the fixture
  // gave the player a sniper.
  if (!c.owned) player.heroes->unlockedHeroes.Remove("sniper");
  if (c.owned) Owned(player, "sniper", 1);
  if (c.inDeck) player.profile->decks.Find(0)->heroes.push_back("sniper");
  scene.SetBalance(CurrencyType::HeroPiece, c.pieces);
  PlayerHeroTO shown;
  shown.heroTemplateId = "sniper";
  shown.level = 1;
  HeroProfilePopup* popup = opener->Open(c.owned ? Record("sniper") : shown);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(LabelOf(popup->useHeroButton), Tr(c.useLabel));
  EXPECT_EQ(popup->useHeroButton->Interactable(), c.useInteractable);
  EXPECT_EQ(LabelOf(popup->upgradeHeroButton), Tr(c.upgradeLabel));
  EXPECT_EQ(popup->upgradeHeroButton->Interactable(), c.upgradeInteractable);
}

// The numbers sit at the edges: an owned hero at level 1 needs 10 pieces for the next level, a
// locked one 5 to unlock, so 4 is just short and 5 is just enough. The use button stays off for a
// locked hero even when the unlock can be paid. The last argument turns each row's name into the
// test name, which gtest allows to hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroProfileButtons,
    ::testing::Values(
        ButtonCase{"InDeck", true, true, 0, "HeroInDeck_HeroProfilePopup", false, "UpgradeHero_HeroProfilePopup", false},
        ButtonCase{"OwnedOutOfDeck", true, false, 10, "UseHero_HeroProfilePopup", true, "UpgradeHero_HeroProfilePopup",
                   true},
        ButtonCase{"LockedShort", false, false, 4, "HeroLocked_HeroProfilePopup", false, "HeroLocked_HeroProfilePopup",
                   false},
        ButtonCase{"LockedUnlockable", false, false, 5, "HeroLocked_HeroProfilePopup", false,
                   "UnlockHero_HeroProfilePopup", true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(HeroProfile, LastLevelCannotBeUpgraded) {
  Record("brawler").level = 5;
  // Far more pieces than any price used here, so a disabled button can only come from the level, 5
  // being the last one.
  scene.SetBalance(CurrencyType::HeroPiece, 500);
  HeroProfilePopup* popup = opener->Open(Record("brawler"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(LabelOf(popup->upgradeHeroButton), Tr("UpgradeHero_HeroProfilePopup"));
  EXPECT_FALSE(popup->upgradeHeroButton->Interactable());
  // An absent value and an empty text both mean no difference here, so value_or folds them
  // together.
  for (const HeroStat& stat : popup->GetHeroStatObjects(5)) EXPECT_TRUE(stat.upgradeValue.value_or("").empty());
}

// Runs the whole path: upgrade button, confirmation, rules, then the popup's refresh. Record,
// coins, callback, card, particles and stats all have to move on together from one confirmed
// press.
TEST_F(HeroProfile, LevelUpThroughTheConfirmationUpdatesThePopup) {
  scene.SetBalance(CurrencyType::HeroPiece, 10);
  scene.SetBalance(CurrencyType::Coins, 1000);
  std::vector<std::string> upgraded;
  HeroProfilePopup* popup = opener->Open(brawler, nullptr, &upgraded);
  ASSERT_NE(popup, nullptr);
  LevelUpThroughConfirmation(*popup);
  // One level, paid once: 100 coins and 10 pieces for level 2.
  EXPECT_EQ(Record("brawler").level, 2);
  // 1000 coins less 100 leaves 900. A level-up paid twice would leave 800.
  EXPECT_EQ(scene.context->GetPlayerCoreService().GetTotalAvailableCurrencyAmount(
                *scene.player.player->coreInfo, CurrencyType::Coins, std::nullopt),
            900);
  // Exactly one entry: the callback ran once, and only for this hero.
  EXPECT_EQ(upgraded, std::vector<std::string>{"brawler"});
  ASSERT_TRUE(popup->playerHeroDisplay->playerHero.has_value());
  EXPECT_EQ(popup->playerHeroDisplay->playerHero->level, 2);
  EXPECT_TRUE(popup->levelUpAnimation->Object().ActiveSelf());
  EXPECT_TRUE(popup->upgradeHeroParticles->isPlaying());
  // The pieces are spent: no next level to offer.
  EXPECT_FALSE(popup->upgradeHeroButton->Interactable());
  EXPECT_EQ(popup->heroStatDisplays.size(), 5u);
  // Health 1687 is the level 2 figure. The level is read through playerHero, so this also shows
  // that the popup follows the updated record and not the level 1 copy it was opened with.
  EXPECT_EQ(popup->GetHeroStatObjects(popup->playerHero().level)[0].valueString, "1687");
  EXPECT_TRUE(scene.Services().nativeDialogs.shown.empty());
  // The counter reached the new level.
  ProfileOpener::Wait(scene, 3);
  EXPECT_EQ(popup->levelUpAnimation->currencyAmountText.Get()->Text(), "2");
}

TEST_F(HeroProfile, TheLevelCounterLeavesOnceItHasCounted) {
  scene.SetBalance(CurrencyType::HeroPiece, 10);
  scene.SetBalance(CurrencyType::Coins, 1000);
  HeroProfilePopup* popup = opener->Open(brawler);
  ASSERT_NE(popup, nullptr);
  LevelUpThroughConfirmation(*popup);
  // The rect is taken while the counter is still in place and measured again after the wait.
  const auto* counter = platform::ui::RectTransform::Of(&popup->levelUpAnimation->Object());
  ProfileOpener::Wait(scene, 5);
  EXPECT_FALSE(popup->levelUpAnimation->IsAnimating());
  // Gone from the screen, not left behind under the card.
  const auto rect = counter->WorldRect();
  // Either way of leaving is accepted, being inactive or having shrunk to no width or height. Only
  // an active counter with a visible area fails.
  EXPECT_FALSE(popup->levelUpAnimation->Object().ActiveInHierarchy() && rect.width > 0 && rect.height > 0);
}

TEST_F(HeroProfile, TheUpgradeButtonShowsItsPriceAndWhyItIsOff) {
  // Label texts of the button that are numbers, as shown.
  const auto price = [](platform::ui::Button* button) {
    std::string shown;
    for (const platform::ui::Label* label : button->Object().GetComponentsInChildren<platform::ui::Label>()) {
      const std::string text = label->Text();
      if (label->IsActiveAndEnabled() && !text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
        shown = text;
      }
    }
    return shown;
  };
  struct Case {
    const char* name;
    int32_t level;
    int32_t pieces;
    bool on;
    std::string price;
    std::string hint;
  };
  // With 3 of 10 pieces the hint asks for 7 more and the price stays visible. With enough pieces
  // there is no hint, and at level 5 the price goes and the hint names the level as the reason.
  const Case cases[] = {
      {"pieces short", 1, 3, false, "100", "7 more hero pieces needed"},
      {"pieces enough", 1, 10, true, "100", ""},
      {"top level", 5, 500, false, "", "Highest level reached"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record("brawler").level = c.level;
    scene.SetBalance(CurrencyType::HeroPiece, c.pieces);
    // Coins cover the price in each case, so only pieces and level decide whether the button is
    // on.
    scene.SetBalance(CurrencyType::Coins, 1000);
    HeroProfilePopup* popup = opener->Open(Record("brawler"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->upgradeHeroButton->Interactable(), c.on);
    EXPECT_EQ(price(popup->upgradeHeroButton), c.price);
    ASSERT_NE(popup->upgradeHintText, nullptr);
    EXPECT_EQ(popup->upgradeHintText->Text(), c.hint);
    popup->Close();
    // The closing frame needs time to go before the next case clicks the card again.
    ProfileOpener::Wait(scene, 1);
  }
}

// The count on the card uses the unlock price: 2 of 5 pieces, so 3 are missing. The level text
// stays empty although the hero passed in says level 1, because nothing is owned yet.
TEST_F(HeroProfile, AHeroNotOwnedShowsTheUnlocksPiecesAndNoLevel) {
  scene.player.player->heroes->unlockedHeroes.Remove("sniper");
  scene.SetBalance(CurrencyType::HeroPiece, 2);
  PlayerHeroTO shown;
  shown.heroTemplateId = "sniper";
  shown.level = 1;
  HeroProfilePopup* popup = opener->Open(shown);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->playerHeroDisplay->heroLevelText->Text(), "");
  EXPECT_EQ(popup->playerHeroDisplay->heroNextLevelResources->Text(), "2 / 5");
  EXPECT_EQ(popup->upgradeHintText->Text(), "3 more hero pieces needed");
}

// The popup prices each upgrade on its own button: with too few pieces for
// the hero's level and coins for its spell, nothing on the card marks an
// upgrade beside the greyed level-up.
TEST_F(HeroProfile, TheCardShowsNoUpgradeMarkerBesideTheHerosOwnButtons) {
  trelk::game::model::PlayerHeroSpellTO volley;
  volley.spellTemplateId = "volley";
  volley.spellLevel = 1;
  // The live record is changed before the popup opens, so the profile starts with this spell at
  // level 1.
  Record("ranger").unlockedSpells.Add("volley", volley);
  Record("ranger").currentSpellTemplateId = "volley";
  scene.SetBalance(CurrencyType::HeroPiece, 0);
  scene.SetBalance(CurrencyType::Coins, 5000);
  HeroProfilePopup* popup = opener->Open(Record("ranger"));
  ASSERT_NE(popup, nullptr);
  scene.Step(2, kFrame);
  // The spell can be upgraded: a card in a list would show its marker.
  GameLogicHandler rules = scene.context->GetGameLogicHandler();
  // Guards the test against passing for the wrong reason: an upgrade really is available, so the
  // absent marker is the popup's doing and not a lack of anything to mark.
  ASSERT_TRUE(PlayerHeroHelper::EnoughPiecesToUpgradeAnything("ranger", rules, scene.player));
  EXPECT_FALSE(popup->upgradeHeroButton->IsInteractable());
  std::vector<const platform::engine::GameObject*> markers;
  // A std::function and not a plain lambda, as the walk has to call itself by name. It goes
  // through the whole tree under the card and collects only indicators that are active with all
  // their parents.
  const std::function<void(const platform::engine::GameObject&)> walk = [&](const platform::engine::GameObject& o) {
    if (o.Name() == "UpgradeIndicator" && o.ActiveInHierarchy()) markers.push_back(&o);
    for (size_t i = 0; i < o.ChildCount(); ++i) walk(*o.Child(i));
  };
  walk(popup->playerHeroDisplay->Object());
  EXPECT_TRUE(markers.empty());
}

// The confirmation is opened while the level-up can be paid, and the refusal comes from the rules
// when it is confirmed. Record, callback and animation must then be as if nothing had been
// pressed.
TEST_F(HeroProfile, RefusedLevelUpShowsTheNativeDialogAndChangesNothing) {
  scene.SetBalance(CurrencyType::HeroPiece, 10);
  std::vector<std::string> upgraded;
  HeroProfilePopup* popup = opener->Open(brawler, nullptr, &upgraded);
  ASSERT_NE(popup, nullptr);
  // The rule refuses: the level-up row wants a level the player lacks.
  scene.SetBalance(CurrencyType::Coins, 1000);
  Press(popup->upgradeHeroButton);
  scene.Step(20, kFrame);
  ASSERT_NE(Confirmation(), nullptr);
  // The pieces are taken away between the two presses. With none from the start the upgrade button
  // would be off and the confirmation would not open.
  scene.SetBalance(CurrencyType::HeroPiece, 0);
  Press(Confirmation()->okButton.Get());
  scene.Step(2, kFrame);
  EXPECT_EQ(Record("brawler").level, 1);
  EXPECT_TRUE(upgraded.empty());
  // The failure is told by one native dialog with a single OK button, not by another popup in the
  // scene.
  ASSERT_EQ(scene.Services().nativeDialogs.shown.size(), 1u);
  const auto& dialog = scene.Services().nativeDialogs.shown.back();
  EXPECT_EQ(dialog.title, Tr("UnlockHero_FailureTitle"));
  EXPECT_EQ(dialog.message, Tr("UnlockHero_FailureMessage"));
  ASSERT_EQ(dialog.buttons.size(), 1u);
  EXPECT_EQ(dialog.buttons[0].label, Tr("OK_Default"));
  EXPECT_FALSE(popup->levelUpAnimation->Object().ActiveSelf());
}

TEST_F(HeroProfile, UnlockInsideThePopupFollowsTheNewlyOwnedRecord) {
  scene.player.player->heroes->unlockedHeroes.Remove("sniper");
  // Exactly the unlock price, so the hero can be unlocked with nothing left over.
  scene.SetBalance(CurrencyType::HeroPiece, 5);
  PlayerHeroTO shown;
  shown.heroTemplateId = "sniper";
  shown.level = 1;
  HeroProfilePopup* popup = opener->Open(shown);
  ASSERT_NE(popup, nullptr);
  LevelUpThroughConfirmation(*popup);
  ASSERT_NE(scene.player.player->heroes->unlockedHeroes.Find("sniper"), nullptr);
  EXPECT_TRUE(popup->IsOwned());
  // Compares addresses, not values: after the unlock the popup must hold the player's own new
  // record and no longer the level 1 object it was opened with, or later changes would miss one of
  // them.
  EXPECT_EQ(&popup->playerHero(), &Record("sniper"));
  EXPECT_EQ(LabelOf(popup->useHeroButton), Tr("UseHero_HeroProfilePopup"));
  EXPECT_TRUE(popup->useHeroButton->Interactable());
  EXPECT_EQ(LabelOf(popup->upgradeHeroButton), Tr("UpgradeHero_HeroProfilePopup"));
}

TEST_F(HeroProfile, UseButtonReportsTheHeroThenCloses) {
  std::vector<std::string> used;
  std::vector<std::string> order;
  HeroProfilePopup* popup = opener->Open(brawler, &used);
  ASSERT_NE(popup, nullptr);
  // The close action notes how many uses had been reported when it ran. "closed:1" therefore
  // proves that the callback came before the close; the other order would give "closed:0".
  popup->AddCloseAction([&] { order.push_back("closed:" + std::to_string(used.size())); });
  Press(popup->useHeroButton);
  EXPECT_EQ(used, std::vector<std::string>{"brawler"});
  EXPECT_EQ(order, std::vector<std::string>{"closed:1"});
  ProfileOpener::Wait(scene, 1);
  EXPECT_EQ(ProfileOpener::Current(scene), nullptr);
}

TEST_F(HeroProfile, LockedSkinShowsItsBarAndClosingKeepsTheOldSkin) {
  HeroProfilePopup* popup = opener->Open(ranger);
  ASSERT_NE(popup, nullptr);
  // The ranger's two skins and the default make three entries, with one dot each and spinner
  // values from 0 to 2.
  ASSERT_EQ(popup->skinTemplateIds.size(), 3u);
  EXPECT_EQ(popup->skinSelectionDots.size(), 3u);
  EXPECT_EQ(popup->skinSelectionSpinner->maxValue(), 2);
  EXPECT_FALSE(popup->lockedSkinObject->ActiveSelf());
  scene.SetBalance(CurrencyType::SkinPiece, 7);
  // Steps from the default to index 1, ranger_gold, which the player does not own. The bar then
  // shows 7 of its 20 pieces, too few to unlock it.
  Press(popup->skinSelectionSpinner->increaseValueButton.Get());
  scene.Step(1, kFrame);
  ASSERT_EQ(popup->currentSkinIndex, 1);
  EXPECT_TRUE(popup->lockedSkinObject->ActiveSelf());
  EXPECT_EQ(popup->skinUnlockSlider->maxValue(), 20);
  EXPECT_EQ(popup->skinUnlockSlider->currentValue(), 7);
  EXPECT_FALSE(popup->skinUnlockSlider->canUpgrade());
  popup->Close();
  // Looking at a locked skin must not put it on: the record still has no skin set after the close.
  EXPECT_FALSE(Record("ranger").currentSkinId.has_value());
}

TEST_F(HeroProfile, OwnedSkinChangesOnceOnClose) {
  Record("ranger").unlockedSkinIds = {"ranger_frost"};
  HeroProfilePopup* popup = opener->Open(Record("ranger"));
  ASSERT_NE(popup, nullptr);
  // Index 2 is ranger_frost, the skin unlocked above. The choice is written to the record on
  // closing.
  popup->skinSelectionSpinner->SetValue(2, true);
  EXPECT_FALSE(popup->lockedSkinObject->ActiveSelf());
  popup->Close();
  EXPECT_EQ(Record("ranger").currentSkinId, "ranger_frost");
  // The close actions ran once: a second close changes nothing more.
  Record("ranger").currentSkinId = "ranger_gold";
  popup->Close();
  EXPECT_EQ(Record("ranger").currentSkinId, "ranger_gold");
}

TEST_F(HeroProfile, ClosingWithTheCurrentSkinChangesNothing) {
  Record("ranger").unlockedSkinIds = {"ranger_frost"};
  // The stored default id maps to index 0, and closing at that index must leave the stored id
  // exactly as it was.
  Record("ranger").currentSkinId = "DefaultSkin";
  HeroProfilePopup* popup = opener->Open(Record("ranger"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->currentSkinIndex, 0);
  popup->Close();
  EXPECT_EQ(Record("ranger").currentSkinId, "DefaultSkin");
}

// The default skin alone still gets its dot, and the spinner's range shrinks to the single value
// 0.
TEST_F(HeroProfile, HeroWithoutSkinsHasOneDot) {
  HeroProfilePopup* popup = opener->Open(brawler);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->skinSelectionSpinner->minValue(), 0);
  EXPECT_EQ(popup->skinSelectionSpinner->maxValue(), 0);
  EXPECT_EQ(popup->skinSelectionDots.size(), 1u);
}

// Each stage is checked as on while the next is still off. The waits of 0.31 s are 19 frames each,
// about 0.317 s, long enough for the next stage to appear but not the one after it.
TEST_F(HeroProfile, ParticlesPlayInThreeSteps) {
  HeroProfilePopup* popup = opener->Open(brawler);
  ASSERT_NE(popup, nullptr);
  HeroLevelUpAnimationParticles& particles = *popup->upgradeHeroParticles;
  particles.Play();
  scene.Step(1, kFrame);
  EXPECT_TRUE(particles.swirl.Get()->Object().ActiveSelf());
  EXPECT_FALSE(particles.ball.Get()->Object().ActiveSelf());
  ProfileOpener::Wait(scene, 0.31);
  EXPECT_TRUE(particles.ball.Get()->Object().ActiveSelf());
  EXPECT_FALSE(particles.shardLights.Get()->Object().ActiveSelf());
  ProfileOpener::Wait(scene, 0.31);
  EXPECT_TRUE(particles.shardLights.Get()->Object().ActiveSelf());
}

TEST_F(HeroProfile, OpenerShowsTheOwnedRecordOrALevelOneOne) {
  Record("brawler").level = 3;
  scene.player.player->heroes->unlockedHeroes.Remove("sniper");
  HeroDisplay& card = trelk::templates::cards::BuildHeroDisplay(*scene.dialogs, {120, 150});
  auto& leagueOpener = card.Object().AddComponent<HeroProfileOpener>();
  leagueOpener.setHeroDisplay(&card);
  // Passing null must not drop the card set just before, as the next check shows.
  leagueOpener.setHeroDisplay(nullptr);
  ASSERT_EQ(leagueOpener.heroDisplay(), &card);
  leagueOpener.showProfileButton = card.profileButton;
  leagueOpener.InitDependencies(*scene.context);
  // The owned brawler opens with the live level 3, while the sniper, removed above, opens as not
  // owned at level 1.
  for (const auto& [id, level, owned] : {std::tuple{"brawler", 3, true}, std::tuple{"sniper", 1, false}}) {
    leagueOpener.Init(id, false);
    EXPECT_EQ(card.heroTemplateId(), id);
    scene.ui.driver.Click(card.Object());
    ProfileOpener::Wait(scene, PopUpDialog::kOpeningDelay + 0.1);
    HeroProfilePopup* popup = ProfileOpener::Current(scene);
    ASSERT_NE(popup, nullptr) << id;
    EXPECT_EQ(popup->playerHero().heroTemplateId, id);
    EXPECT_EQ(popup->playerHero().level, level);
    EXPECT_EQ(popup->IsOwned(), owned);
    popup->Close();
    // Lets the first profile leave before the second click, so that Current cannot find the old
    // popup.
    ProfileOpener::Wait(scene, 1);
  }
}

// The spell panel's confirm handler, as its upgrade button calls it.
struct SpellCase {
  const char* name;
  int32_t coins;
  bool succeeds;
  friend void PrintTo(const SpellCase& c, std::ostream* os) { *os << c.name; }
};

class HeroProfileSpell : public HeroProfile, public ::testing::WithParamInterface<SpellCase> {};

TEST_P(HeroProfileSpell, UpgradeGoesThroughTheRulesAndReportsOnlySuccess) {
  const SpellCase& c = GetParam();
  trelk::game::model::PlayerHeroSpellTO volley;
  volley.spellTemplateId = "volley";
  volley.spellLevel = 1;
  Record("ranger").unlockedSpells.Add("volley", volley);
  Record("ranger").currentSpellTemplateId = "volley";
  scene.SetBalance(CurrencyType::Coins, c.coins);
  std::vector<std::string> upgraded;
  HeroProfilePopup* popup = opener->Open(Record("ranger"), nullptr, &upgraded);
  ASSERT_NE(popup, nullptr);
  // Calls the handler directly instead of pressing the spell panel's button. Its result has to
  // match what happened to the record: true with the spell at level 2, or false with it still at
  // 1.
  EXPECT_EQ(popup->OnUpgradeSpellClicked("ranger", "volley"), c.succeeds);
  const int32_t level = Record("ranger").unlockedSpells.Find("volley")->spellLevel;
  EXPECT_EQ(level, c.succeeds ? 2 : 1);
  // The panel is compared with the record in both cases, so a refused upgrade may not leave a
  // higher level on display.
  EXPECT_EQ(popup->spellStatsDisplay->playerHeroSpell.spellLevel, level);
  EXPECT_EQ(popup->upgradeSpellParticles->isPlaying(), c.succeeds);
  // The hero's callback reports the hero's id, not the spell's, and stays silent on a refusal,
  // when the native dialog speaks instead.
  EXPECT_EQ(upgraded, c.succeeds ? std::vector<std::string>{"ranger"} : std::vector<std::string>{});
  const auto& shown = scene.Services().nativeDialogs.shown;
  if (c.succeeds) {
    EXPECT_TRUE(shown.empty());
  } else {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back().title, Tr("LevelUpSpell_FailureTitle"));
    EXPECT_EQ(shown.back().message, Tr("LevelUpSpell_FailureMessage"));
  }
}

// 1000 coins pay for the upgrade from level 1 to 2, and 0 coins bring the refusal.
INSTANTIATE_TEST_SUITE_P(Cases, HeroProfileSpell,
                         ::testing::Values(SpellCase{"Paid", 1000, true}, SpellCase{"Short", 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- the XP flight over the home screen ------------------------------------

struct HeroProfileOverHome : ::testing::Test {
  HeroProfileOverHome() : home(home_testing::HomeSceneOptions{}, ProfileConfig(home_testing::HomeConfig())) {
    trelk::templates::meta::RegisterHeroProfileTemplates(home.scene.templates);
    PlayerTO& player = home.Player();
    player.playerId = "me";
    home.scene.player.playerId = "me";
    brawler = Owned(player, "brawler", 1);
    // Balances and the owned brawler are in place before the home screen opens, and the opener's
    // card is built after it. The 10 pieces and 1000 coins are enough for one level-up.
    home.scene.SetBalance(CurrencyType::HeroPiece, 10);
    home.scene.SetBalance(CurrencyType::Coins, 1000);
    home.Open();
    opener = std::make_unique<ProfileOpener>(home.scene, *home.scene.dialogs);
  }
  // Looked up anew at each call, so a test asks the home screen itself whether it still has its
  // area.
  ProfileAreaPanel* Area() { return home.Home()->GetHeadersBar(); }
  // The same two presses as in the other fixture, with the steps going through the home scene. A
  // failed ASSERT leaves only this helper.
  void LevelUp(HeroProfilePopup& popup) {
    home.scene.ui.driver.Click(popup.upgradeHeroButton->Object());
    // The confirmation takes presses once it stands open.
    home.Step(20);
    PopUpDialog* child = home.scene.root->GetTopLevelFrame()->childPopup();
    ASSERT_NE(child, nullptr);
    auto* confirm = dynamic_cast<ConfirmationPurchasePopup*>(child->GetCurrentPopup());
    ASSERT_NE(confirm, nullptr);
    home.scene.ui.driver.Click(confirm->okButton.Get()->Object());
    home.Step(2);
  }

  home_testing::HomeScene home;
  PlayerHeroTO brawler;
  std::unique_ptr<ProfileOpener> opener;
};

TEST_F(HeroProfileOverHome, ProfileAreaReturnsAfterTheFlight) {
  ASSERT_NE(Area(), nullptr);
  // Parent and place are noted before the popup opens, as the level-up changes the first and must
  // not change the second.
  platform::engine::GameObject* homeParent = Area()->Object().Parent();
  const platform::ui::Vector2 where = Area()->Object().GetComponent<platform::ui::RectTransform>()->WorldPosition();
  HeroProfilePopup* popup = opener->Open(brawler);
  ASSERT_NE(popup, nullptr);
  LevelUp(*popup);
  ASSERT_TRUE(popup->isAnimatingXP());
  // During the flight the area is a child of the popup and takes no input, yet it must stay where
  // it was on the screen, within half a unit, so that the player sees no jump.
  EXPECT_EQ(Area()->Object().Parent(), &popup->Object());
  EXPECT_FALSE(Area()->interactable());
  const platform::ui::Vector2 lifted = Area()->Object().GetComponent<platform::ui::RectTransform>()->WorldPosition();
  EXPECT_NEAR(lifted.x, where.x, 0.5f);
  EXPECT_NEAR(lifted.y, where.y, 0.5f);
  // Long enough for the flight to end, after which the area is under its old parent and takes
  // input again.
  home.StepSeconds(6);
  EXPECT_FALSE(popup->isAnimatingXP());
  EXPECT_EQ(Area()->Object().Parent(), homeParent);
  EXPECT_TRUE(Area()->interactable());
}

TEST_F(HeroProfileOverHome, ClosingDuringTheFlightGivesTheAreaBack) {
  platform::engine::GameObject* homeParent = Area()->Object().Parent();
  HeroProfilePopup* popup = opener->Open(brawler);
  ASSERT_NE(popup, nullptr);
  // Confirmed at once, so that no confirmation frame lies over the close
  // button while the flight runs.
  popup->OnIncreaseHeroLevelClicked({});
  home.Step(1);
  ASSERT_TRUE(popup->isAnimatingXP());
  ASSERT_EQ(Area()->Object().Parent(), &popup->Object());
  PopUpDialog* frame = home.scene.root->GetTopLevelFrame();
  ASSERT_NE(frame, nullptr);
  // Closes through the frame's own button while the area is still a child of the popup. If it
  // stayed there, it would go away together with the popup.
  home.scene.ui.driver.Click(frame->closeButton.Get()->Object());
  home.StepSeconds(1);
  EXPECT_EQ(ProfileOpener::Current(home.scene), nullptr);
  ASSERT_NE(Area(), nullptr);
  EXPECT_EQ(Area()->Object().Parent(), homeParent);
  EXPECT_TRUE(Area()->interactable());
  // Runs on for longer than a whole flight takes, so that anything left over from the interrupted
  // one would have shown itself and could not lock the area again.
  home.StepSeconds(6);
  EXPECT_TRUE(Area()->interactable());
}

// The hardest way out: the popup goes while it holds the area, and the usual closing path does not
// run. The area must still return to its old parent and take input, so giving it back cannot
// depend on the close actions alone.
TEST_F(HeroProfileOverHome, ReplacedFrameDoesNotTakeTheAreaWithIt) {
  platform::engine::GameObject* homeParent = Area()->Object().Parent();
  HeroProfilePopup* popup = opener->Open(brawler);
  ASSERT_NE(popup, nullptr);
  LevelUp(*popup);
  ASSERT_TRUE(popup->isAnimatingXP());
  // Another top-level popup replaces the frame without its close actions.
  home.scene.root->ShowPopup<UIPopup>(ConfirmationPopup::kTemplatePath);
  home.StepSeconds(1);
  ASSERT_NE(Area(), nullptr);
  EXPECT_EQ(Area()->Object().Parent(), homeParent);
  EXPECT_TRUE(Area()->interactable());
}

}  // namespace
