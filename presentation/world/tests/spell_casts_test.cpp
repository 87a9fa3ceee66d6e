// Every spell of the built-in content, cast by the local chain's hero in a
// built-in battle, shows on screen (an effect, a projectile or a view on the
// hero), and a view the simulation ends leaves the hero.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "presentation/views/hero_view.h"
#include "presentation/world/testing/battle_scene.h"
#include "simulation/battle_model.h"

namespace {

using presentation::testing::BattleScene;
namespace sim = trelk::simulation;

// What is on screen of the battle's effects and projectiles.
size_t Shown(BattleScene& s) {
  BattleView& view = *s.world->battleView();
  size_t n = 0;
  for (size_t i = 0; i < view.vfxParent.ChildCount(); ++i) n += view.vfxParent.Child(i)->ActiveSelf() ? 1 : 0;
  for (size_t i = 0; i < view.projectilesParent.ChildCount(); ++i) {
    n += view.projectilesParent.Child(i)->ActiveSelf() ? 1 : 0;
  }
  return n;
}

struct Seen {
  bool cast = false;
  bool shown = false;
  int viewsAdded = 0;
  int viewsRemoved = 0;
};

TEST(SpellCasts, EveryBuiltInSpellShowsItsEffectAndItsViewGoesWhenItEnds) {
  BattleScene s("arena");
  s.Build();
  s.Ticks(200);  // past the start
  std::map<std::string, Seen> seen;
  for (const auto& [id, unused] : BattleScene::Content().spells) {
   // A spell that needs an enemy in reach is tried again until one comes.
   for (int attempt = 0; attempt < 8 && !seen[id].shown; ++attempt) {
    trelk::model::TrelkTO* chain = nullptr;
    // The local chain, back from a respawn if need be.
    for (int i = 0; i < 400 && !(chain && chain->hero); ++i) {
      s.TickAndFrame();
      chain = s.model->battle.progress->GetUniquePlayerTrelkByPlayerId(s.model->localMappedPlayerId);
    }
    ASSERT_TRUE(chain && chain->hero) << id;
    trelk::model::HeroTO& hero = *chain->hero;
    hero.spellTemplateId = id;
    hero.nextSpellAvailableTick = 0;
    // Aimed at the nearest enemy, as a player would.
    common::LongPosition aim = *hero.position;
    aim.y += 3000;
    if (auto* enemy = s.model->battle.progress->GetClosestEnemyTrelk(hero.mappedPlayerId, *hero.position, 100000);
        enemy && enemy->hero) {
      aim = *enemy->hero->position;
    }
    s.model->AddLocalBattleEvent(sim::battle_model_helper::CreateLocalApplySpellEvent(
        s.model->localMappedPlayerId, id, hero.heroId, s.model->GetCurrentTickNum() + 1, aim));
    // The spell runs its course; what each tick asks of the views is checked
    // in the frame that plays it.
    for (int i = 0; i < 160 && !s.Ended(); ++i) {
      s.Tick();
      std::vector<std::pair<int32_t, std::string>> adds, removes;
      for (size_t k = 0; k < s.model->actionEvents.Count(); ++k) {
        if (const auto* e = s.model->actionEvents.As<sim::HeroCastSpellEvent>(k); e && e->spellTemplateId == id) {
          seen[id].cast = true;
        }
        if (const auto* e = s.model->actionEvents.As<sim::AddSpellViewToHero>(k); e && e->spellTemplateId) {
          adds.emplace_back(e->heroId, *e->spellTemplateId);
        }
        if (const auto* e = s.model->actionEvents.As<sim::RemoveSpellViewFromHero>(k); e && e->spellTemplateId) {
          removes.emplace_back(e->heroId, *e->spellTemplateId);
        }
      }
      const size_t before = Shown(s);
      s.Frames(1);
      if (seen[id].cast && Shown(s) > before) seen[id].shown = true;
      for (const auto& [heroId, spell] : adds) {
        Hero3DView* v = s.world->battleViewService->GetHero3DViewById(*s.model, *s.world->battleView(), heroId);
        if (v && v->HasSpellView(spell)) {
          ++seen[spell].viewsAdded;
          seen[spell].shown = true;
        }
      }
      for (const auto& [heroId, spell] : removes) {
        Hero3DView* v = s.world->battleViewService->GetHero3DViewById(*s.model, *s.world->battleView(), heroId);
        EXPECT_FALSE(v && v->HasSpellView(spell)) << spell << " stays on its hero after it ended";
        ++seen[spell].viewsRemoved;
      }
    }
    ASSERT_FALSE(s.Ended()) << "the battle ended before " << id;
   }
  }
  for (const auto& [id, unused] : BattleScene::Content().spells) {
    const Seen& v = seen[id];
    EXPECT_TRUE(v.shown) << id << " showed nothing";
    EXPECT_EQ(v.viewsRemoved, v.viewsAdded) << id << ": every view it put on a hero went";
  }
}

}  // namespace
