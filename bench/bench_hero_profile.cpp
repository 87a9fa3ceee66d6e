// The hero profile of an owned hero opened over the home screen with the
// built-in templates on a 1280 x 720 screen: the popup's frame and template
// made through the root UI, then InitDependencies and Init (card, model,
// spell panel, skins, the stat list). The frame of the previous round is
// cleared outside the timing. Goal: at most 5 ms a profile.

#include <benchmark/benchmark.h>

#include <string>

#include "gameconfig/game_config.h"
#include "resources/content/content.h"
#include "resources/templates/meta_templates.h"
#include "screens/heroes/hero_profile_popup.h"
#include "screens/home/main_dialog.h"
#include "screens/home/testing/home_scene.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "wiring/client_types.h"

namespace {

namespace gc = trelk::gameconfig;
using home_testing::HomeScene;

// The home screen's configuration with the built-in heroes and their prices.
gc::GameConfig Config() {
  trelk::wiring::RegisterClientTypes();
  gc::GameConfig c = home_testing::HomeConfig();
  const gc::GameConfig content = trelk::content::BuildGameConfig();
  for (const auto& [id, hero] : content.heroes) c.heroes.Add(id, hero);
  for (const auto& [id, level] : content.heroLevels) c.heroLevels.Add(id, level);
  for (const auto& [id, row] : content.heroRankLevelUpMatrix) c.heroRankLevelUpMatrix.Add(id, row);
  for (const auto& [id, currency] : content.currencies) {
    if (c.currencies.Find(id) == nullptr) c.currencies.Add(id, currency);
  }
  c.root->battleConfig = content.root->battleConfig;
  return c;
}

struct Rig {
  HomeScene home{home_testing::HomeSceneOptions{}, Config()};
  trelk::game::model::PlayerHeroTO ranger;
  Rig() {
    trelk::templates::meta::RegisterHeroProfileTemplates(home.scene.templates);
    trelk::game::model::PlayerTO& player = home.Player();
    for (const char* id : {"ranger", "knight", "mender", "brawler"}) {
      trelk::game::model::PlayerHeroTO hero;
      hero.heroTemplateId = id;
      hero.level = 3;
      hero.currentSpellTemplateId = home.scene.context->GetGameConfig()->HeroById(id)->spellsTemplateId.front();
      player.heroes.GetOrCreate().unlockedHeroes.Add(id, hero);
    }
    trelk::game::model::HeroDeck deck;
    deck.heroes = {"knight", "mender"};
    player.profile->decks.Add(0, deck);
    home.scene.SetBalance(gc::CurrencyType::Coins, 12500);
    home.scene.SetBalance(gc::CurrencyType::HeroPiece, 40);
    ranger = *player.heroes->GetUnlockedHeroByTemplateId("ranger");
    home.Open();
    home.StepSeconds(1);
  }
  HeroProfilePopup* OpenProfile() {
    auto* popup = home.scene.root->ShowPopupImmediate<HeroProfilePopup>(HeroProfilePopup::kTemplatePath,
                                                                         PopUpDialog::kDefaultFrame, false);
    if (popup == nullptr) return nullptr;
    popup->InitDependencies(*home.scene.context);
    popup->Init(ranger, [](const std::string&) {}, [](const std::string&) {});
    return popup;
  }
};

void BM_OpenOwnedHeroProfile(benchmark::State& state) {
  Rig r;
  for (auto _ : state) {
    HeroProfilePopup* popup = r.OpenProfile();
    benchmark::DoNotOptimize(popup);
    if (popup == nullptr) {
      state.SkipWithError("the hero profile did not open");
      break;
    }
    state.PauseTiming();
    // The next round's frame replaces this one; its objects go at a frame's end.
    r.home.scene.root->CloseDialog(RootUI::kPopupDialogId);
    r.home.Step(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenOwnedHeroProfile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
