// The deck page over the built-in content, for a player owning every player
// hero with three in the deck: redrawing the page (deck slots and list, as
// each opening of the page does), and the badge check the home screen runs
// every 2 s (asked, then stored), over every hero and its spells.

#include <benchmark/benchmark.h>

#include <memory>

#include "gameconfig/hero_templates.h"
#include "player/player_parts.h"
#include "resources/content/content.h"
#include "resources/templates/meta_templates.h"
#include "resources/templates/templates.h"
#include "screens/heroes/battle_deck_panel.h"
#include "screens/home/main_dialog.h"
#include "screens/home/testing/home_scene.h"
#include "shell/global_context.h"
#include "ui/widgets/heroes/hero_display.h"
#include "wiring/client_types.h"

namespace {

using home_testing::HomeScene;
using home_testing::HomeSceneOptions;

trelk::gameconfig::GameConfig Content() {
  trelk::wiring::RegisterClientTypes();
  return trelk::content::BuildGameConfig();
}

struct Rig {
  HomeScene home{HomeSceneOptions{.testDeckPage = false}, Content()};
  BattleDeckPanel* page = nullptr;
  Rig() {
    trelk::templates::meta::RegisterDeckTemplates(home.scene.templates);
    const trelk::gameconfig::GameConfig& config = *home.scene.context->GetGameConfig();
    trelk::templates::RegisterHeroModelTemplates(home.scene.templates, config);
    home.scene.context->playerViewService = std::make_shared<PlayerHeroViewService>(home.scene.context->templatePool);
    trelk::game::model::PlayerTO& player = home.Player();
    for (const auto& [id, hero] : config.heroes) {
      if (hero.isPlayerHero) player.heroes.GetOrCreate().unlockedHeroes.Set(id, hero.CreateNewPlayerHero(3));
    }
    trelk::game::model::HeroDeck deck;
    deck.heroes = {"ranger", "brawler", "mender"};
    player.profile->decks.Set(0, deck);
    home.scene.SetBalance(trelk::gameconfig::CurrencyType::Coins, 12500);
    home.scene.SetBalance(trelk::gameconfig::CurrencyType::HeroPiece, 5);
    MainDialog& dialog = home.Open();
    dialog.ToPanel(PanelType::Deck);
    home.StepSeconds(1);
    page = dynamic_cast<BattleDeckPanel*>(dialog.GetPanel(PanelType::Deck));
  }
};

void BM_DeckPageRefresh(benchmark::State& state) {
  Rig r;
  if (r.page == nullptr) {
    state.SkipWithError("no deck page");
    return;
  }
  for (auto _ : state) r.page->RefreshDeckUI();
}
BENCHMARK(BM_DeckPageRefresh)->Unit(benchmark::kMicrosecond);

void BM_DeckBadgeCheck(benchmark::State& state) {
  Rig r;
  if (r.page == nullptr) {
    state.SkipWithError("no deck page");
    return;
  }
  for (auto _ : state) {
    // Every hero is asked each time, as on a page that has not been shown.
    r.page->upgradableHeroes.clear();
    benchmark::DoNotOptimize(r.page->HasNotifications());
    r.page->UpdateNotifications();
  }
}
BENCHMARK(BM_DeckBadgeCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
