/*
 * Drives a spell stats panel and its spell card through a live dialog scene and checks the texts,
 * bars, buttons and popups that result. The fixture builds the panel once per test; a test then
 * sets the coin balance, calls Init to write a hero and spell level into the player state, and
 * reads the widgets. That order matters, because the expected button state and next-level
 * differences depend on the balance at the time of Init. Upgrades run through one handler, which
 * applies the real game rules to the player and feeds the new level back into the panel. Expected
 * prices come from a local formula, not from the config.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameconfig/spell_templates.h"
#include "model/players.h"
#include "platform/ui/rect_transform.h"
#include "player/game_logic.h"
#include "resources/templates/meta_templates.h"
#include "screens/heroes/spell_display.h"
#include "screens/heroes/stat_widgets.h"
#include "screens/heroes/tests/hero_widget_scene.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/popups.h"
#include "ui/widgets/bars/upgrade_bar.h"

namespace {

namespace ui = platform::ui;
namespace meta = trelk::templates::meta;
using hero_widgets_testing::HeroScene;
using platform::engine::GameObject;
using hero_widgets_testing::kHero;
using hero_widgets_testing::kSpell;
using trelk::game::model::PlayerHeroSpellTO;
using trelk::gameconfig::CurrencyType;

// Stands in for the hero profile: the panel sits on its object.
class ProfileStandIn final : public UIPopup {
 public:
  void InitDependencies(GlobalContext&) override {}
  std::string GetPopupID() const override { return "HeroProfile"; }
};

// Coins needed to reach `level` from the one below: 50 for level 2, 150 for 3, 300 for 4.
// Multiplying before halving keeps the integer division exact, since one of two neighbouring
// numbers is even.
int32_t SpellPrice(int32_t level) { return 50 * (level - 1) * level / 2; }

// HeroScene comes first among the bases, so the scene is ready before the constructor body builds
// widgets in it and is destroyed after the fixture's own members.
struct SpellPanel : HeroScene, ::testing::Test {
  SpellPanel() {
    ui::RectTransform& host = ui::CreateUiObject(*scene.dialogs, "HeroProfile");
    host.Stretch();
    host.Object().AddComponent<ProfileStandIn>();
    // The builder hands back a reference, so the panel is not owned here. It needs its
    // dependencies before the first Init.
    panel = &meta::BuildSpellStatsPanel(host.Object(), {560, 460});
    panel->InitDependencies(*scene.context);
  }

  std::string T(const char* key) { return scene.context->localisationRepository->GetTranslation(key); }

  // The profile's upgrade: the rules, then the lines count up.
  SpellStatsPopup::ConfirmHandler Handler() {
    // The inner Handler() call makes a fresh handler for the following upgrade; it runs when an
    // upgrade succeeds, so there is no endless recursion.
    return [this](const std::string& hero, const std::string& spell) {
      // Counted before the rules are asked, so refused attempts show up in the total too.
      ++upgrades;
      UserProfile& player = *scene.context->GetLocalPlayerOrNull();
      const bool ok = scene.context->GetGameLogicHandler().LevelUpHeroSpell(player, hero, spell) ==
                      UpgradeHeroSpellResult::Success;
      // Spell() is read after the rules have run and therefore carries the new level. On a refusal
      // the panel keeps what it shows.
      if (ok) panel->UpdateSpell(Spell(), hero, Handler());
      return ok;
    };
  }
  // Overwrites the player's hero entry, so a second Init in the same test starts from the levels
  // given and not from earlier upgrades.
  void Init(int32_t heroLevel, int32_t spellLevel) { panel->Init(OwnHero(heroLevel, spellLevel), kHero, Handler()); }

  // Null both when no frame is open and when the top frame holds another kind of popup.
  ConfirmationPurchasePopup* Confirmation() {
    PopUpDialog* frame = scene.root->GetTopLevelFrame();
    return frame != nullptr ? dynamic_cast<ConfirmationPurchasePopup*>(frame->GetCurrentPopup()) : nullptr;
  }
  void Press(ui::Button* button) {
    scene.ui.driver.Click(button->Object());
    scene.Step(2);
  }
  // The number on the upgrade button, as shown.
  std::string ButtonPrice() {
    std::string shown;
    // Labels with anything but digits are passed over, which leaves out captions. If several
    // qualify the last one wins, and with none the result is empty.
    for (const ui::Label* label : panel->upgradeButton->Object().GetComponentsInChildren<ui::Label>()) {
      const std::string text = label->Text();
      if (label->IsActiveAndEnabled() && !text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
        shown = text;
      }
    }
    return shown;
  }
  // One entry per stat line in display order; an empty string means the line offers no next-level
  // change.
  std::vector<std::string> Differences() {
    std::vector<std::string> out;
    for (SpellViewStatDisplay* line : panel->spellViewStatDisplays) out.push_back(line->valueDifferenceText->Text());
    return out;
  }

  SpellStatsPopup* panel = nullptr;
  int upgrades = 0;
};

TEST_F(SpellPanel, CardShowsNameLevelCooldownAndCoinsAgainstThePrice) {
  scene.SetBalance(CurrencyType::Coins, 120);
  Init(5, 3);
  SpellDisplay& card = *panel->spellDisplay;
  EXPECT_EQ(card.levelDisplayText->Text(), T("HeroLevelPrefix") + " 3");
  EXPECT_EQ(card.spellNameText->Text(), scene.context->localisationRepository->GetSpellName(kSpell));
  // The cooldown beside the clock is named and in seconds, not in ticks.
  const std::string cooldown = card.costDisplayText->Text();
  const std::string name = T("Cooldown_SpellStat") + " ";
  const std::string unit = T("Seconds_SpellStat");
  // Must hold before the cut below, whose length would otherwise wrap around or take the wrong
  // characters.
  ASSERT_TRUE(cooldown.starts_with(name) && cooldown.ends_with(unit)) << cooldown;
  const double seconds = std::stod(cooldown.substr(name.size(), cooldown.size() - name.size() - unit.size()));
  // Ticks times milliseconds per tick, over 1000, gives seconds: 50 ticks of 100 ms would be 5.
  // The tolerance leaves room for a text rounded to one decimal.
  EXPECT_NEAR(seconds,
              Config().GetSpellTemplate(kSpell)->cooldownTicks * Config().root->battleConfig->battleTickIntervalMs / 1000.0,
              0.05);
  // The spell is at level 3, so the bar runs to the price of level 4: 120 of 300 coins, not
  // enough.
  EXPECT_EQ(card.spellUpgradeBar->maxValue(), SpellPrice(4));
  EXPECT_EQ(card.spellUpgradeBar->currentValue(), 120);
  EXPECT_FALSE(card.spellUpgradeBar->canUpgrade());

  // A balance above the price: the bar is full and its label reads the
  // balance against the price, so spending coins shows in it.
  scene.SetBalance(CurrencyType::Coins, 19530);
  card.ShowPlayerSpell(Spell(), kHero);
  EXPECT_EQ(card.spellUpgradeBar->currentValue(), 19530);
  EXPECT_TRUE(card.spellUpgradeBar->isSliderAtMax());
  EXPECT_EQ(card.spellUpgradeBar->valueText.Get()->Text(), "19530 / " + std::to_string(SpellPrice(4)));

  // The flag takes effect when the spell is shown again, hence the repeated call.
  card.useLevelPrefix = false;
  card.ShowPlayerSpell(Spell(), kHero);
  EXPECT_EQ(card.levelDisplayText->Text(), "3");
}

TEST_F(SpellPanel, CardAtTheTopLevelSaysSo) {
  Init(5, 5);
  EXPECT_EQ(panel->spellDisplay->spellUpgradeBar->valueText.Get()->Text(), T("SpellAtMaxLevel"));
}

TEST_F(SpellPanel, CardOfABattleSetUpFindsTheHerosEntry) {
  SpellDisplay& card = meta::BuildSpellDisplay(*scene.dialogs, {280, 96}, false);
  card.InitDependencies(*scene.context);
  trelk::model::BattlePlayerInitHeroTO other;
  other.heroTemplateId = "ranger";
  other.spellTemplateId = "volley";
  other.spellLevel = 4;
  // The hero's entry differs in level and stands second in the list, so taking the first entry
  // would show 4 instead of 2.
  trelk::model::BattlePlayerInitHeroTO mine = other;
  mine.heroTemplateId = kHero;
  mine.spellTemplateId = kSpell;
  mine.spellLevel = 2;
  card.ShowPlayerSpell({other, mine}, kHero);
  EXPECT_EQ(card.levelDisplayText->Text(), T("HeroLevelPrefix") + " 2");
  EXPECT_EQ(card.spellNameText->Text(), scene.context->localisationRepository->GetSpellName(kSpell));
  // With no entry for the hero, the card must clear what the previous call left on it.
  card.ShowPlayerSpell({other}, kHero);
  EXPECT_FALSE(card.icon->Enabled());
  EXPECT_EQ(card.levelDisplayText->Text(), "");
}

TEST_F(SpellPanel, HeroLevelGateHidesTheUpgradeButton) {
  scene.SetBalance(CurrencyType::Coins, 5000);
  // Going from spell level 2 to 3 meets the gate at hero level 5. The balance covers the price of
  // 150, so the hero's level 4 is what blocks it.
  Init(4, 2);
  EXPECT_FALSE(panel->upgradeButton->Object().ActiveSelf());
  EXPECT_TRUE(panel->cannotUpgradeText->Object().ActiveInHierarchy());
  EXPECT_EQ(panel->cannotUpgradeText->Text(), FormatIndexed(T("UpgradeLevelNotReached_HeroProfilePopup"), {"5"}));
  // Checked apart from the line above, which would also match if the translation had no slot for
  // the level.
  EXPECT_NE(panel->cannotUpgradeText->Text().find('5'), std::string::npos);

  Init(5, 2);
  EXPECT_TRUE(panel->upgradeButton->Object().ActiveSelf());
  EXPECT_FALSE(panel->cannotUpgradeText->Object().ActiveInHierarchy());
  EXPECT_TRUE(panel->upgradeButton->IsInteractable());
}

TEST_F(SpellPanel, TopLevelHasNoGateAndNoUpgrade) {
  scene.SetBalance(CurrencyType::Coins, 5000);
  Init(5, 5);
  // At the top level the button stays visible but disabled, unlike the gated case, where it is
  // hidden behind the text.
  EXPECT_TRUE(panel->upgradeButton->Object().ActiveSelf());
  EXPECT_FALSE(panel->cannotUpgradeText->Object().ActiveSelf());
  EXPECT_FALSE(panel->upgradeButton->IsInteractable());
  for (const std::string& d : Differences()) EXPECT_EQ(d, "");
}

TEST_F(SpellPanel, LinesShowTheNextLevelOnlyWhenItCanBeBought) {
  scene.SetBalance(CurrencyType::Coins, 0);
  // Hero level 5 passes the gate, so the two halves of this test differ in balance alone.
  Init(5, 2);
  ASSERT_FALSE(panel->spellViewStatDisplays.empty());
  EXPECT_FALSE(panel->upgradeButton->IsInteractable());
  for (const std::string& d : Differences()) EXPECT_EQ(d, "");

  scene.SetBalance(CurrencyType::Coins, 5000);
  Init(5, 2);
  const std::vector<std::string> differences = Differences();
  // At least one line must show a change; stats that stay the same at the next level may leave
  // theirs empty.
  EXPECT_NE(std::count(differences.begin(), differences.end(), std::string()),
            static_cast<long>(differences.size()));
  // A fresh Init replaces the lines rather than adding to them.
  scene.Step(1);
  EXPECT_EQ(panel->statDisplayParent->Object().ChildCount(), panel->spellViewStatDisplays.size());
}

TEST_F(SpellPanel, InfoButtonTogglesTheDescriptionAndTheBackgroundHidesIt) {
  Init(5, 2);
  GameObject* bubble = panel->spellDescriptionObject;
  EXPECT_FALSE(bubble->ActiveSelf());
  EXPECT_FALSE(panel->spellDescriptionText->Text().empty());
  Press(panel->infoButton);
  EXPECT_TRUE(bubble->ActiveSelf());
  Press(panel->infoButton);
  EXPECT_FALSE(bubble->ActiveSelf());
  Press(panel->infoButton);
  ASSERT_TRUE(bubble->ActiveSelf());
  Press(panel->backgroundButton);
  EXPECT_FALSE(bubble->ActiveSelf());
  // A new spell starts with the bubble closed.
  Press(panel->infoButton);
  // The press before this left the bubble open, so Init itself has to close it.
  Init(5, 2);
  EXPECT_FALSE(bubble->ActiveSelf());
}

TEST_F(SpellPanel, EachConfirmationAsksTheNextLevelsPrice) {
  scene.SetBalance(CurrencyType::Coins, 5000);
  Init(5, 1);
  // The button shows the price it asks, beside its coin.
  EXPECT_EQ(ButtonPrice(), std::to_string(SpellPrice(2)));
  Press(panel->upgradeButton);
  ConfirmationPurchasePopup* first = Confirmation();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->okTextDisplay.Get()->Text(), std::to_string(SpellPrice(2)));
  // Pressed once it stands open.
  scene.Step(20);
  scene.ui.driver.Click(first->okButton.Get()->Object());
  scene.Step(30);
  EXPECT_EQ(upgrades, 1);
  EXPECT_EQ(Spell().spellLevel, 2);
  EXPECT_EQ(panel->spellDisplay->levelDisplayText->Text(), T("HeroLevelPrefix") + " 2");
  // The bar reads the coins left against the next level's price.
  EXPECT_EQ(panel->spellDisplay->spellUpgradeBar->valueText.Get()->Text(),
            std::to_string(5000 - SpellPrice(2)) + " / " + std::to_string(SpellPrice(3)));
  // The first popup must be gone, or the lookup below could find it again in place of a second
  // one.
  ASSERT_EQ(Confirmation(), nullptr);

  ASSERT_TRUE(panel->upgradeButton->IsInteractable());
  EXPECT_EQ(ButtonPrice(), std::to_string(SpellPrice(3)));
  Press(panel->upgradeButton);
  ConfirmationPurchasePopup* second = Confirmation();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->okTextDisplay.Get()->Text(), std::to_string(SpellPrice(3)));
}

TEST_F(SpellPanel, UpgradeCountsTheLinesUpToTheNewLevel) {
  scene.SetBalance(CurrencyType::Coins, 5000);
  Init(5, 1);
  const std::vector<SpellViewStatDisplay*> lines = panel->spellViewStatDisplays;
  // Runs the handler directly, without the button or the popup: the first call makes it, the
  // second performs the upgrade to level 2.
  ASSERT_TRUE(Handler()(kHero, kSpell));
  // Compares pointers, so lines rebuilt for the new level would fail here even with the right
  // texts.
  EXPECT_EQ(panel->spellViewStatDisplays, lines);  // the same lines, counted in place
  // Four seconds are 240 frames, time for the count-up to reach its final values before the texts
  // are read.
  Wait(4);
  const auto stats = Config().GetSpellTemplate(kSpell)->GetStats(Config(), *scene.context->localisationRepository, 2);
  // Stops the test on a mismatch, since the loop indexes both lists with the same i.
  ASSERT_EQ(stats.size(), lines.size());
  for (size_t i = 0; i < stats.size(); ++i) EXPECT_EQ(lines[i]->valueText->Text(), stats[i].valueString) << i;
}

TEST_F(SpellPanel, ALevelWithoutAPriceIsNotOffered) {
  scene.SetBalance(CurrencyType::Coins, 5000);
  Init(5, 5);
  // Called directly because the upgrade button is disabled at level 5. Level 6 lies past the top,
  // so no popup may open and the handler must not run.
  panel->ShowConfirmationSpellUpdate(6, kHero, Handler());
  scene.Step(2);
  EXPECT_EQ(Confirmation(), nullptr);
  EXPECT_EQ(upgrades, 0);
  EXPECT_EQ(Spell().spellLevel, 5);
}

}  // namespace
