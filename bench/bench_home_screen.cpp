// The home screen with the built-in templates on a 1280 x 720 screen: an idle
// frame with the Main page shown (the bars' per-frame work, the badge task's
// wait, the layout), the same frame drawn, and one pass of the badge task.

#include <benchmark/benchmark.h>

#include "screens/home/main_dialog.h"
#include "screens/home/testing/home_scene.h"

namespace {

using home_testing::HomeScene;

struct Rig {
  HomeScene home;
  MainDialog* dialog = nullptr;
  Rig() {
    trelk::game::model::PlayerTO& player = home.Player();
    for (const char* id : {"ranger", "knight", "mender", "brawler"}) {
      trelk::game::model::PlayerHeroTO hero;
      hero.heroTemplateId = id;
      hero.level = 3;
      player.heroes.GetOrCreate().unlockedHeroes.Add(id, hero);
    }
    trelk::game::model::HeroDeck deck;
    deck.heroes = {"ranger", "knight", "mender"};
    player.profile->decks.Add(0, deck);
    home.scene.SetBalance(trelk::gameconfig::CurrencyType::Coins, 12500);
    home.scene.SetBalance(trelk::gameconfig::CurrencyType::Premium, 340);
    dialog = &home.Open();
    home.StepSeconds(2);
  }
};

void BM_HomeIdleFrame(benchmark::State& state) {
  Rig r;
  for (auto _ : state) r.home.Step(1);
}
BENCHMARK(BM_HomeIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_HomeBadgePass(benchmark::State& state) {
  Rig r;
  for (auto _ : state) r.dialog->RefreshBadges();
}
BENCHMARK(BM_HomeBadgePass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
