// What each reward of a draw shows, in the reveal and in the overview's
// detailed element: the currency's balance counting up, the hero's card, the
// skin's bar, the icon, the new hero's model. Opened and tapped as the
// player does, on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/progression_templates.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "platform/animation/animator.h"
#include "platform/ui/canvas.h"
#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "resources/templates/templates.h"
#include "screens/cards/hero_cards.h"
#include "screens/gacha/gacha_reward_dialog.h"
#include "screens/gacha/gacha_reward_elements.h"
#include "shell/global_context.h"
#include "shell/services/testing/log_recorder.h"
#include "ui/dialogs/popup_flows_ui.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sprite_pools.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/heroes/hero_display.h"
#include "wiring/client_types.h"

namespace {

using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using trelk::game::model::Currency;
using trelk::game::model::PlayerHeroTO;
using trelk::gameconfig::CurrencyType;

// One step of the manual clock in seconds. Wait, Watch and Revealing turn time into steps with it,
// so one second is 50 steps.
constexpr double kFrame = 0.02;

// Serves sprites from the in-memory lists in `sheets`, keyed by sheet path, so a test knows
// exactly which picture names exist. Only LoadAll returns pictures; single loads give null.
class ListLoader final : public ISpriteLoader {
 public:
  std::map<std::string, std::vector<std::string>> sheets;

  std::vector<platform::ui::SpriteRef> LoadAll(const std::string& path) override {
    std::vector<platform::ui::SpriteRef> out;
    // A path without a list gives an empty result rather than an error. Found names become 8 by 8
    // sprites that carry the path as their sheet.
    if (auto it = sheets.find(path); it != sheets.end()) {
      for (const std::string& name : it->second) out.push_back(platform::ui::MakeSprite(name, {8, 8}, path));
    }
    return out;
  }
  platform::ui::SpriteRef Load(const std::string&) override { return nullptr; }
  // Nothing is counted or cached here, so a release has nothing to undo.
  void Release(const platform::ui::SpriteRef&) override {}
};

// The built-in content with a rare skin of the knight, sold by pieces.
DialogSceneSetup ItemsSetup() {
  // The lambda runs on the first call only, so the types are registered and the content built once
  // per process. Changes to the config belong inside it, because `content` is const afterwards.
  static const trelk::gameconfig::GameConfig content = [] {
    trelk::wiring::RegisterClientTypes();
    trelk::gameconfig::GameConfig c = trelk::content::BuildGameConfig();
    trelk::gameconfig::IconTemplate star;
    star.name = "star";
    star.spriteName = "Star_Red_Profile";
    c.playerIcons.Add("star", star);
    // Replaces the knight's whole skin list, which leaves knightGold as the hero's one skin. Find
    // is dereferenced at once, so the built-in content has to contain the knight.
    c.heroes.Find("knight")->skinIds = {"knightGold"};
    trelk::gameconfig::SkinTemplate gold;
    gold.id = "knightGold";
    gold.iconName = "knightGold";
    // This becomes the maximum of the skin's bar: with 15 pieces held the bar stands at 15 of 20.
    gold.piecesRequired = 20;
    gold.rarity = trelk::game::model::CurrencyRarity::Rare;
    c.skins.Add("knightGold", gold);
    trelk::gameconfig::CurrencyTemplate pieces;
    pieces.id = "SkinPieceknightGold";
    pieces.currencyType = CurrencyType::SkinPiece;
    // Ties the currency to its skin: the value has to equal the skin's id, as this link is how
    // pieces lead to a picture, a rarity and a bar.
    pieces.bindToTemplateId = "knightGold";
    c.currencies.Add("SkinPieceknightGold", pieces);
    return c;
  }();
  DialogSceneSetup setup;
  setup.config = content;
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(content).label) {
    // Labels without a translation are left out of the map instead of being entered as empty text.
    if (label.translation) setup.translations[key] = *label.translation;
  }
  return setup;
}

// A scene with sprite pools, hero models and a player who has 1000 coins. Tests first set what the
// player owns and holds, then call Revealing, and may go on to Overview for the same rewards in
// their small form.
struct RewardItems : ::testing::Test {
  RewardItems() {
    // Has to be filled before RefreshCache below, which reads the sheets through the loader. The
    // keys must match the paths asked for, since LoadAll answers an unknown path with an empty
    // list.
    loader.sheets = {{"HeroIcons", {"icon_brawler", "icon_mender", "icon_sniper", "icon_knight"}},
                     {"HeroSkinIcons", {"knightGold"}}};
    sheets = std::make_shared<SpritesheetPool>(loader);
    sheets->RefreshCache({"HeroIcons", "HeroSkinIcons"});
    scene.context->uiHelper =
        std::make_shared<UIHelper>(std::make_shared<SpritePool>(loader), sheets, scene.context->templatePool);
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    // Takes the heroes from the scene's own config, so the models belong to the same content that
    // ItemsSetup prepared.
    trelk::templates::RegisterHeroModelTemplates(scene.templates, *scene.context->gameConfigHandler->config);
    scene.context->heroTemplatePool = std::make_shared<TemplatePool>(scene.M().engine, scene.source);
    scene.context->playerViewService = std::make_shared<PlayerHeroViewService>(scene.context->heroTemplatePool);
    auto& player = scene.player.player.GetOrCreate();
    player.playerId = "me";
    // Hold writes through coreInfo without creating it, so it has to exist from the start.
    player.coreInfo.GetOrCreate();
    // The balance after the draw, not before it. A reward of 250 coins is therefore expected to
    // count from 750 to 1000.
    scene.SetBalance(CurrencyType::Coins, 1000);
    // Revealing looks for the dialog under scene.root, so the popups have to open theirs there.
    popups.SetRoot(scene.root);
  }

  // Gives the player the hero at level 2, the level the hero pieces test reads back from the card.
  // Without `skins` the hero's skins are locked.
  void Own(const std::string& heroId, std::vector<std::string> skins = {}) {
    PlayerHeroTO hero = scene.context->GetGameConfig()->HeroById(heroId)->CreateNewPlayerHero(2);
    hero.unlockedSkinIds = std::move(skins);
    scene.player.player->heroes.GetOrCreate().unlockedHeroes.Set(heroId, hero);
  }
  // Sets the amount held after the draw, and belongs before Revealing. Holding 16 with 12 drawn
  // makes a bar start at 4 and end at 16.
  void Hold(const std::string& currencyId, int32_t amount) {
    scene.player.player->coreInfo->currencies.Set(currencyId, Currency(currencyId, amount));
  }

  // Opens the reveal, hands it the rewards and steps the clock until the first item is current.
  // The returned dialog belongs to the scene. Rewards come in three lists: currencies, icon ids
  // and ids of newly won heroes.
  GachaRewardDialog& Revealing(const std::vector<Currency>& currencies, const std::vector<std::string>& icons = {},
                               const std::vector<std::string>& heroes = {}) {
    trelk::gameconfig::GatchaTemplate gacha;
    gacha.gatchaId = "hero-chest";
    popups.OpenGachaReveal(gacha, 0);
    auto* d = dynamic_cast<GachaRewardDialog*>(scene.root->FindDialog(IGachaRevealDialog::kDialogId));
    // An exception, because the ASSERT macros of googletest work only in functions that return
    // void.
    if (d == nullptr) throw std::runtime_error("the reveal did not open");
    popups.ShowGachaData(currencies, icons, heroes);
    // Waits at most 500 steps, which is 10 seconds. If no item has come by then the dialog is
    // returned all the same, and the caller's check of CurrentItem reports it.
    for (int i = 0; i < 500 && d->CurrentItem() == nullptr; ++i) scene.Step(1, kFrame);
    return *d;
  }
  // Adding 0.5 rounds to the nearest step. A quotient such as 0.9 / 0.02 may come out just below
  // 45, and plain truncation would then lose a step.
  void Wait(double seconds) { scene.Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  // The step after the tap lets the dialog act on it before the test looks.
  void Tap() {
    scene.ui.driver.Tap({60, 360});
    scene.Step(1, kFrame);
  }
  // Taps through every reward to the overview's detailed elements.
  std::vector<GachaRewardElementDetail*> Overview(GachaRewardDialog& d) {
    // Each pass waits 3 seconds and then taps, until the overview area is active. The limit of 30
    // leaves room for the test with twenty rewards and ends the loop if the overview does not
    // come. No wait follows the last tap, so callers see the overview just after it appears.
    for (int i = 0; i < 30 && !d.overviewArea.Get()->ActiveSelf(); ++i) {
      Wait(3);
      Tap();
    }
    std::vector<GachaRewardElementDetail*> out;
    // Keeps the order of the overview. An element of another type would be entered as null.
    for (const auto& e : d.OverviewElements()) out.push_back(dynamic_cast<GachaRewardElementDetail*>(e.Get()));
    return out;
  }
  // Every value a label shows over `seconds`, the first as it stands now.
  std::vector<std::string> Watch(platform::ui::Label& label, double seconds) {
    std::vector<std::string> seen = {label.Text()};
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      scene.Step(1, kFrame);
      // Adds a text only when it differs from the last one, so a label that stands still yields
      // one entry and two or more entries prove a change.
      if (label.Text() != seen.back()) seen.push_back(label.Text());
    }
    return seen;
  }
  // Looks at the whole chain of parents, so an object under a hidden parent is inactive too. An
  // unset or dead reference also counts as inactive.
  static bool Active(const platform::engine::WeakRef<platform::engine::GameObject>& o) {
    return o.Get() != nullptr && o.Get()->ActiveInHierarchy();
  }

  // Declared ahead of the pools and the scene because they are built on it; members are destroyed
  // in reverse order, so it outlives them.
  ListLoader loader;
  std::shared_ptr<SpritesheetPool> sheets;
  DialogScene scene{ItemsSetup()};
  OfflineFlowsUi offline;
  // Built on `offline`, which therefore has to be declared before it.
  PopupFlowsUi popups{offline};
};

// Where a bar's slider stands (its value moves to the target at once).
float Shown(const UpgradeBar& bar) { return bar.slider.Get()->Value(); }

// The count ran up from `from` to `to` without going back.
void ExpectCountUp(const std::vector<std::string>& seen, int from, int to) {
  // One entry would mean that the label never moved. A failed ASSERT leaves this helper only, and
  // the calling test runs on.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen.front(), std::to_string(from));
  EXPECT_EQ(seen.back(), std::to_string(to));
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(std::stoi(seen[i]), std::stoi(seen[i - 1])) << i;
}

TEST_F(RewardItems, TheRevealedCurrencyCountsUpToTheBalanceOnItsLargePicture) {
  // The fixture's 1000 coins already include these 250, so the balance starts at 1000 - 250 = 750.
  GachaRewardDialog& d = Revealing({{"Coins", 250}});
  GachaRewardCurrency& item = *d.gachaRewardCurrency.Get();
  EXPECT_EQ(d.CurrentItem(), &item);
  EXPECT_EQ(item.currencyDisplay.Get()->amountText.Get()->Text(), "250");
  EXPECT_EQ(item.mainCurrencyImage.Get()->GetSprite()->name, "alt-currency_Coins");
  // Ten seconds are 500 steps. The watch begins on the step on which the item became current, so
  // the first text is still the exact start value.
  ExpectCountUp(Watch(*item.gameCurrencyAmountText.Get()->currencyAmountText.Get(), 10), 750, 1000);
}

TEST_F(RewardItems, ADetailedCoinsElementNamesTheCurrencyAndCountsItsBalanceUp) {
  GachaRewardDialog& d = Revealing({{"Coins", 250}});
  const auto elements = Overview(d);
  ASSERT_EQ(elements.size(), 1u);
  GachaRewardElementDetail& coins = *elements[0];
  EXPECT_EQ(coins.title.Get()->Text(), "Coins");
  // The title alone names a plain currency, so the type line is hidden, and so is the frame
  // further down. Hero pieces show both.
  EXPECT_FALSE(Active(coins.typeTextObject));
  EXPECT_EQ(coins.quantityText.Get()->Text(), "250");
  EXPECT_TRUE(Active(coins.gameCurrencyObject));
  EXPECT_FALSE(Active(coins.heroPieceObject));
  EXPECT_FALSE(Active(coins.skinPieceObject));
  EXPECT_FALSE(coins.frame.Get()->Object().ActiveSelf());
  // It counts up and stands on the balance within the overview's first
  // second, before a tap may close it.
  const std::vector<std::string> seen = Watch(*coins.gameCurrencyAmountText.Get()->currencyAmountText.Get(), 1);
  ASSERT_GE(seen.size(), 2u);
  // By the time Overview returns the count may have moved, so the first value is checked as a
  // range from 750 to below 1000, and ExpectCountUp with its exact start does not fit here.
  EXPECT_GE(std::stoi(seen.front()), 750);
  EXPECT_LT(std::stoi(seen.front()), 1000);
  EXPECT_EQ(seen.back(), "1000");
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(std::stoi(seen[i]), std::stoi(seen[i - 1])) << i;
}

TEST_F(RewardItems, HeroPiecesShowThePlayersCardOrALevelZeroOneFillingItsBar) {
  // One draw of 12 pieces for each row. With 16 held the bar runs from 4 to 16; with 24 held it
  // runs from 12 and stops at 20, where the level is full.
  struct Case {
    bool owned;
    int32_t level;
    int32_t held;  // after the draw; the next level takes 20
    bool levelUp;
  };
  // The order matters: the player is shared by the rows and Own is not undone, so the row without
  // the hero has to come first.
  for (const Case c : {Case{false, 0, 16, false}, Case{true, 2, 16, false}, Case{true, 2, 24, true}}) {
    SCOPED_TRACE(c.held);
    if (c.owned) Own("mender");
    Hold("HeroPiecemender", c.held);
    GachaRewardDialog& d = Revealing({{"HeroPiecemender", 12}});
    PlayerHeroDisplay& card = *d.gachaRewardHeroPiece.Get()->playerHeroDisplay.Get();
    EXPECT_EQ(d.CurrentItem(), d.gachaRewardHeroPiece.Get());
    EXPECT_EQ(d.rewardTitleText.Get()->Text(), "Hero pieces");
    EXPECT_EQ(d.gachaRewardHeroPiece.Get()->quantityText.Get()->Text(), "+12");
    EXPECT_EQ(card.heroTemplateId(), "mender");
    // A hero the player lacks still gets a player record for the card, at level 0.
    ASSERT_TRUE(card.playerHero.has_value());
    EXPECT_EQ(card.playerHero->level, c.level);
    if (c.owned) {
      // From the pieces before the draw to those after it.
      EXPECT_FLOAT_EQ(Shown(*card.levelSlider), static_cast<float>(c.held - 12));
      Wait(3);
      // The slider does not go past the 20 pieces of the next level: min(24, 20) is 20, while 16
      // stays 16.
      EXPECT_FLOAT_EQ(Shown(*card.levelSlider), static_cast<float>(std::min(c.held, 20)));
    }

    const auto elements = Overview(d);
    ASSERT_EQ(elements.size(), 1u);
    GachaRewardElementDetail& e = *elements[0];
    EXPECT_EQ(e.playerHeroDisplay.Get()->heroTemplateId(), "mender");
    EXPECT_EQ(e.playerHeroDisplay.Get()->playerHero->level, c.level);
    EXPECT_EQ(e.title.Get()->Text(), "Mender");
    EXPECT_EQ(e.typeText.Get()->Text(), "Hero pieces");
    EXPECT_TRUE(Active(e.typeTextObject));
    // The plain amount here, where the large item in the reveal shows it as "+12".
    EXPECT_EQ(e.quantityText.Get()->Text(), "12");
    EXPECT_TRUE(e.frame.Get()->Object().ActiveSelf());
    EXPECT_EQ(e.iconMaskImage.Get()->GetSprite()->name, "Reveal_HeroMask");
    EXPECT_TRUE(Active(e.heroPieceObject));
    // Lit only in the last row, where 24 pieces cover the 20 needed.
    EXPECT_EQ(Active(e.heroLevelUpgradeIndicator), c.levelUp);
    // Revealing finds the dialog by its id, so the old reveal is closed and given a step to go
    // before the next row opens one.
    scene.root->CloseAll();
    scene.Step(1);
  }
}

TEST_F(RewardItems, ATapOnTheHeroCardMovesOnRatherThanOpeningTheHero) {
  Own("mender");
  // The second reward is what the tap should lead to; with one reward there would be no next item
  // to recognise.
  GachaRewardDialog& d = Revealing({{"HeroPiecemender", 12}, {"Coins", 5}});
  const platform::ui::Rect card =
      d.gachaRewardHeroPiece.Get()->playerHeroDisplay.Get()->Object().GetComponent<platform::ui::RectTransform>()->WorldRect();
  Wait(1);
  // The centre of the card, so the tap lands on the hero display itself and not on the space
  // beside it.
  scene.ui.driver.Tap({card.x + card.width / 2, card.y + card.height / 2});
  scene.Step(1, kFrame);
  EXPECT_EQ(d.CurrentItem(), d.gachaRewardCurrency.Get());
  // No frame on top means the tap did not open a page for the hero as well.
  EXPECT_EQ(scene.root->GetTopLevelFrame(), nullptr);
}

TEST_F(RewardItems, ANewHeroElementShowsItsMarksInTheHerosRarity) {
  GachaRewardDialog& d = Revealing({{"Coins", 5}});
  // The element belongs to the dialog, so the reference outlives the temporary list. It showed
  // coins first, and ShowNewHero has to replace that content.
  GachaRewardElementDetail& e = *Overview(d).at(0);
  e.ShowNewHero("sniper");
  EXPECT_EQ(e.title.Get()->Text(), "Sniper");
  EXPECT_EQ(e.typeText.Get()->Text(), "New hero!");
  EXPECT_EQ(e.quantityText.Get()->Text(), "");
  EXPECT_FALSE(Active(e.extraObjectParent));
  // Without this the loop below would pass on an empty list.
  ASSERT_FALSE(e.newHeroObjects.empty());
  for (const auto& o : e.newHeroObjects) EXPECT_TRUE(Active(o));
  EXPECT_TRUE(e.frame.Get()->Object().ActiveSelf());
  EXPECT_EQ(e.icon.Get()->GetSprite()->name, "icon_sniper");
  EXPECT_EQ(e.playerHeroDisplay.Get()->heroTemplateId(), "sniper");
}

TEST_F(RewardItems, SkinPiecesShowTheBarOnlyWhileTheSkinIsLocked) {
  // Held after the draw, as in Hold: with 5 pieces drawn the bar runs from 10 to 15.
  Hold("SkinPieceknightGold", 15);
  {
    // Owned without any skin, so knightGold is still locked and its bar has a use.
    Own("knight");
    GachaRewardDialog& d = Revealing({{"SkinPieceknightGold", 5}});
    GachaRewardSkinPiece& item = *d.gachaRewardSkinPiece.Get();
    EXPECT_EQ(d.CurrentItem(), &item);
    EXPECT_EQ(d.rewardTitleText.Get()->Text(), "Skin pieces\nKnight");
    EXPECT_EQ(item.playerHeroDisplay.Get()->heroIcon->GetSprite()->name, "knightGold");
    UpgradeBar& bar = *item.skinPiecesBar.Get();
    EXPECT_TRUE(bar.Object().ActiveSelf());
    EXPECT_EQ(bar.maxValue(), 20);
    EXPECT_FLOAT_EQ(Shown(bar), 10);
    // The bar rests on its old value first: after 0.9 seconds it still shows 10, and the next wait
    // sees it reach 15.
    Wait(0.9);
    EXPECT_FLOAT_EQ(Shown(bar), 10);
    Wait(3);
    EXPECT_FLOAT_EQ(Shown(bar), 15);

    GachaRewardElementDetail& e = *Overview(d).at(0);
    EXPECT_TRUE(Active(e.skinPieceObject));
    EXPECT_EQ(e.title.Get()->Text(), "Skin pieces");
    EXPECT_EQ(e.typeText.Get()->Text(), "Knight");
    EXPECT_EQ(e.icon.Get()->GetSprite()->name, "knightGold");
    EXPECT_EQ(e.iconMaskImage.Get()->GetSprite()->name, "Reveal_SkinMask");
    // Rare: "#15e9ff".
    const platform::ui::Color tint = e.frame.Get()->GetColor();
    // 0x15 is 21, so red is about 0.082; 0xe9 is 233, so green is about 0.914. The tolerance of
    // 0.001 is finer than one byte step of about 0.004.
    EXPECT_NEAR(tint.r, 0x15 / 255.0f, 1e-3);
    EXPECT_NEAR(tint.g, 0xe9 / 255.0f, 1e-3);
    EXPECT_NEAR(tint.b, 1.0f, 1e-3);
    Wait(3);
    EXPECT_FLOAT_EQ(Shown(*e.skinPiecesBar.Get()), 15);
    scene.root->CloseAll();
    scene.Step(1);
  }
  {
    // Unlocks the skin on the hero the player already has. The same draw then goes to the hero
    // animation item, and the overview drops the bar but keeps the title.
    scene.player.player->heroes->unlockedHeroes.Find("knight")->unlockedSkinIds = {"knightGold"};
    GachaRewardDialog& d = Revealing({{"SkinPieceknightGold", 5}});
    EXPECT_EQ(d.CurrentItem(), d.gachaRewardHeroAnimation.Get());
    GachaRewardElementDetail& e = *Overview(d).at(0);
    EXPECT_FALSE(Active(e.skinPieceObject));
    EXPECT_EQ(e.title.Get()->Text(), "Skin pieces");
  }
}

TEST_F(RewardItems, AnUnknownIconShowsNoPictureAndIsLogged) {
  // Has to exist before the reveal opens, since the first of the two lines is logged there.
  shell_testing::LogRecorder log;
  GachaRewardDialog& d = Revealing({}, {"nowhere"});
  EXPECT_EQ(d.CurrentItem(), d.gachaRewardIcon.Get());
  EXPECT_FALSE(d.gachaRewardIcon.Get()->icon.Get()->Object().ActiveSelf());
  EXPECT_EQ(d.rewardTitleText.Get()->Text(), "");
  GachaRewardElementDetail& e = *Overview(d).at(0);
  EXPECT_FALSE(e.icon.Get()->Object().ActiveSelf());
  EXPECT_FALSE(Active(e.extraObjectParent));
  // One line from the reveal's item and one from the overview's element: both look the icon up.
  ASSERT_EQ(log.sink->lines.size(), 2u);
  for (const auto& line : log.sink->lines) {
    EXPECT_EQ(line.code, 10016);
    EXPECT_EQ(line.text, "icon template nowhere is not found");
  }
}

TEST_F(RewardItems, ANewHeroShowsItsModelAndRarityUntilTheNextReward) {
  Own("sniper");
  // The pieces and the new hero of the same name make one reward, shown as the hero. That is why a
  // single tap below already leads to the coins.
  GachaRewardDialog& d = Revealing({{"HeroPiecesniper", 20}, {"Coins", 5}}, {}, {"sniper"});
  GachaRewardHeroAnimation& item = *d.gachaRewardHeroAnimation.Get();
  ASSERT_EQ(d.CurrentItem(), &item);
  UIHeroController& stage = *item.uiHeroController.Get();
  ASSERT_NE(stage.heroObject3D.Get(), nullptr);
  EXPECT_TRUE(stage.uiHeroModel.Get()->Object().ActiveSelf());
  EXPECT_EQ(item.heroNameText.Get()->Text(), "Sniper");
  EXPECT_EQ(item.heroIcon.Get()->GetSprite()->name, "icon_sniper");
  // Rank 1: the first gem, Common.
  const auto& gems = item.heroRarityDisplay.Get()->rarityIndicators;
  EXPECT_TRUE(gems[0]->ActiveSelf());
  EXPECT_FALSE(gems[1]->ActiveSelf());
  EXPECT_TRUE(item.unlockHeroAnimator.Get()->GetBool(GachaRewardHeroAnimation::kShowUnlockedHero));

  Wait(3);
  Tap();
  EXPECT_EQ(d.CurrentItem(), d.gachaRewardCurrency.Get());
  // Leaving the item has to undo three things: its visibility, the animator's flag and the model
  // on the stage.
  EXPECT_FALSE(item.isVisible());
  EXPECT_FALSE(item.unlockHeroAnimator.Get()->GetBool(GachaRewardHeroAnimation::kShowUnlockedHero));
  EXPECT_FALSE(stage.uiHeroModel.Get()->Object().ActiveSelf());
}

TEST_F(RewardItems, TwentyRewardsFitTheOverviewWithoutOverlapping) {
  std::vector<Currency> many;
  // Two currencies in turn, with amounts from 10 to 29, so the overview gets twenty separate
  // entries.
  for (int i = 0; i < 20; ++i) many.push_back({i % 2 == 0 ? "Coins" : "Premium", 10 + i});
  GachaRewardDialog& d = Revealing(many);
  // Called only to reach the overview; the cells are read from the dialog after a further wait.
  Overview(d);
  Wait(2);
  const auto area = d.overviewArea.Get()->GetComponent<platform::ui::RectTransform>()->WorldRect();
  std::vector<platform::ui::Rect> cells;
  for (const auto& e : d.OverviewElements()) {
    const auto r = e.Get()->Object().GetComponent<platform::ui::RectTransform>()->WorldRect();
    EXPECT_GE(r.x, area.x);
    EXPECT_GE(r.y, area.y);
    EXPECT_LE(r.x + r.width, area.x + area.width);
    EXPECT_LE(r.y + r.height, area.y + area.height);
    // Still large enough to read.
    EXPECT_GE(r.width, 100);
    for (const auto& other : cells) {
      // Two cells are apart if one ends where the other begins, or earlier, on either axis. Shared
      // edges are allowed: a cell from 0 to 100 and one starting at 100 pass.
      const bool apart = r.x >= other.x + other.width || other.x >= r.x + r.width || r.y >= other.y + other.height ||
                         other.y >= r.y + r.height;
      EXPECT_TRUE(apart);
    }
    // Added after the comparison, so a cell is not compared with itself and each pair is checked
    // once.
    cells.push_back(r);
  }
  // Proves that the loop above saw all twenty cells and did not pass on a shorter list.
  EXPECT_EQ(cells.size(), 20u);
}

}  // namespace
