// The parts of a deck slot stay inside its frame and clear of each other,
// and the spell shows its whole name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gameconfig/hero_templates.h"
#include "player/player_parts.h"
#include "resources/content/content.h"
#include "resources/templates/meta_templates.h"
#include "resources/templates/templates.h"
#include "screens/cards/hero_cards.h"
#include "screens/heroes/battle_deck_panel.h"
#include "screens/heroes/deck_editor.h"
#include "screens/heroes/spell_display.h"
#include "screens/home/main_dialog.h"
#include "screens/home/testing/home_scene.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/widgets/heroes/hero_display.h"
#include "wiring/client_types.h"

namespace {

namespace ui = platform::ui;
using home_testing::HomeScene;
using home_testing::HomeSceneOptions;

trelk::gameconfig::GameConfig Content() {
  trelk::wiring::RegisterClientTypes();
  return trelk::content::BuildGameConfig();
}

// The component must sit on a UI object: the RectTransform is used without a check.
ui::Rect RectOf(const platform::engine::Component* c) {
  return c->Object().GetComponent<ui::RectTransform>()->WorldRect();
}

// Shared edges count as inside, so a part may fill its frame right up to the border.
bool Inside(const ui::Rect& inner, const ui::Rect& outer) {
  return inner.XMin() >= outer.XMin() && inner.XMax() <= outer.XMax() && inner.YMin() >= outer.YMin() &&
         inner.YMax() <= outer.YMax();
}

// The comparisons are strict, so parts that only touch are apart: one ending at x 10 and one
// starting at x 10 do not overlap.
bool Overlap(const ui::Rect& a, const ui::Rect& b) {
  return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

TEST(DeckSlotLayout, PartsStayInsideTheSlotAndApart) {
  HomeScene home(HomeSceneOptions{.testDeckPage = false}, Content());
  trelk::templates::meta::RegisterDeckTemplates(home.scene.templates);
  trelk::templates::RegisterHeroModelTemplates(home.scene.templates, *home.scene.context->GetGameConfig());
  // Set before the home screen is opened, along with the templates, so that the deck page finds
  // its real parts when it is made.
  home.scene.context->playerViewService = std::make_shared<PlayerHeroViewService>(home.scene.context->templatePool);
  const std::vector<std::string> heroes = {"ranger", "brawler", "sniper"};
  for (const std::string& id : heroes) {
    home.Player().heroes.GetOrCreate().unlockedHeroes.Set(
        id, home.scene.context->GetGameConfig()->HeroById(id)->CreateNewPlayerHero(3));
  }
  trelk::game::model::HeroDeck deck;
  deck.heroes = heroes;
  // The deck names heroes the player was given just above; both are written to the player before
  // opening, so the slots fill on first show.
  home.Player().profile->decks.Set(0, deck);
  home.Player().profile->currentDeckIndex = 0;

  MainDialog& dialog = home.Open();
  dialog.ToPanel(PanelType::Deck);
  home.StepSeconds(0.5);
  auto* page = dynamic_cast<BattleDeckPanel*>(dialog.GetPanel(PanelType::Deck));
  ASSERT_NE(page, nullptr);
  // The loop below indexes the slots by hero, so a wrong count has to end the test here.
  ASSERT_EQ(page->playerDeck->inDeckHeroElements.size(), heroes.size());

  for (size_t i = 0; i < heroes.size(); ++i) {
    SCOPED_TRACE(heroes[i]);
    const SquadHero& slot = *page->playerDeck->inDeckHeroElements[i];
    const ui::Rect frame = RectOf(&slot);
    // Health and power are measured by the parent of their text, which is the box around the
    // number and not just the label.
    const std::vector<std::pair<const char*, ui::Rect>> parts = {
        {"hero card", RectOf(slot.playerHeroDisplay)},
        {"spell", RectOf(slot.spellDisplay)},
        {"health", RectOf(slot.healthText->Object().Parent()->GetComponent<ui::RectTransform>())},
        {"power", RectOf(slot.powerText->Object().Parent()->GetComponent<ui::RectTransform>())},
        {"swap", RectOf(slot.swapButton)},
    };
    for (size_t a = 0; a < parts.size(); ++a) {
      EXPECT_TRUE(Inside(parts[a].second, frame)) << parts[a].first;
      // Starting at a + 1 compares each pair once and no part with itself: five parts give ten
      // pairs.
      for (size_t b = a + 1; b < parts.size(); ++b) {
        EXPECT_FALSE(Overlap(parts[a].second, parts[b].second)) << parts[a].first << " / " << parts[b].first;
      }
    }
    // The expected name comes from the spell on the player's own hero record, so the slot is
    // checked against the data and not against itself.
    const std::string spellId = home.Player().heroes->unlockedHeroes.Find(heroes[i])->currentSpellTemplateId.value_or("");
    EXPECT_EQ(slot.spellDisplay->spellNameText->Text(),
              home.scene.context->localisationRepository->GetSpellName(spellId));
    // The name's box holds the whole name at the font it was fitted to.
    const ui::Label& name = *slot.spellDisplay->spellNameText;
    // Half a unit of tolerance allows for rounding in the font fitting. A larger preferred width
    // would mean the name is cut or wrapped.
    EXPECT_LE(name.PreferredSize(0), RectOf(&name).width + 0.5f);
  }
}

}  // namespace
