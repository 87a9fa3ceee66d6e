// Every spell of the built-in content, cast by the local chain's hero in a
// built-in battle, shows on screen (an effect, a projectile or a view on the
// hero), and a view the simulation ends leaves the hero.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "presentation/views/effects.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/projectile_view.h"
#include "presentation/world/testing/battle_scene.h"
#include "presentation/world/weapon_view_service.h"
#include "simulation/battle_model.h"
#include "simulation/repository_factory.h"

namespace {

using presentation::testing::BattleScene;
namespace sim = trelk::simulation;

struct Seen {
  bool shown = false;
  int viewsAdded = 0;
  int viewsRemoved = 0;
};

// What the caster's own events of one tick asked the views for.
struct Asked {
  std::vector<int32_t> projectiles;
  bool effects = false;
  bool shots = false;
  bool shield = false;
  std::vector<int32_t> items;
  std::vector<std::pair<int32_t, std::string>> adds, removes;
};

Asked AskedOf(BattleScene& s, int32_t casterId, int32_t caster) {
  Asked a;
  const sim::ActionEventQueue& q = s.model->actionEvents;
  for (size_t k = 0; k < q.Count(); ++k) {
    if (const auto* e = q.As<sim::ShootProjectileEvent>(k)) {
      const auto* p = s.model->GetProjectileById(e->projectileId);
      if (p && p->mappedPlayerId == caster) a.projectiles.push_back(e->projectileId);
    }
    if (const auto* e = q.As<sim::VFXPlayEvent>(k); e && e->followHeroId == casterId) a.effects = true;
    if (const auto* e = q.As<sim::PlayLightningEvent>(k); e && e->fromHeroId == casterId) a.effects = true;
    if (const auto* e = q.As<sim::ShootDestinationProjectileEvent>(k); e && e->attackerId == casterId) a.shots = true;
    if (const auto* e = q.As<sim::ShootAccurateSpellProjectileEvent>(k); e && e->attackerId == casterId) a.shots = true;
    if (const auto* e = q.As<sim::TriggerHeroShieldEvent>(k); e && e->heroId == casterId && e->triggerShield) {
      a.shield = true;
    }
    if (const auto* e = q.As<sim::ItemActivatedEvent>(k); e && e->item.get()) a.items.push_back(e->item->id);
    if (const auto* e = q.As<sim::AddSpellViewToHero>(k); e && e->spellTemplateId) {
      a.adds.emplace_back(e->heroId, *e->spellTemplateId);
    }
    if (const auto* e = q.As<sim::RemoveSpellViewFromHero>(k); e && e->spellTemplateId) {
      a.removes.emplace_back(e->heroId, *e->spellTemplateId);
    }
  }
  return a;
}

const std::string* HeroWith(const std::string& spell) {
  for (const auto& [id, hero] : BattleScene::Content().heroes) {
    for (const auto& s : hero.spellsTemplateId) {
      if (s == spell) return &id;
    }
  }
  return nullptr;
}

TEST(SpellCasts, EveryBuiltInSpellShowsItsEffectAndItsViewGoesWhenItEnds) {
  BattleScene s("arena");
  s.Build();
  s.Ticks(200);  // past the start
  BattleView& view = *s.world->battleView();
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
      const int32_t heroId = hero.heroId;
      hero.spellTemplateId = id;
      hero.nextSpellAvailableTick = 0;
      // Cast by a hero of a kind that carries it: some spells act by the
      // caster's kind (a swing by its attack angle).
      if (const std::string* kind = HeroWith(id)) hero.templateId = *kind;
      // Aimed at the nearest enemy, as a player would.
      common::LongPosition aim = *hero.position;
      aim.y += 3000;
      if (auto* enemy = s.model->battle.progress->GetClosestEnemyTrelk(hero.mappedPlayerId, *hero.position, 100000);
          enemy && enemy->hero) {
        aim = *enemy->hero->position;
      }
      // As the spell button sends it: a key of its own, a batch ahead.
      s.model->AddLocalBattleEvent(s.context->battleRepositoryFactory->battleEventFactory->ApplySpell(
          s.model->localMappedPlayerId, s.model->GetCurrentTickNum(), 2, s.model->NextEventSeqId(), id, heroId, aim));
      // The spell runs its course; what each tick asks of the views is
      // checked in the frame that plays it.
      for (int i = 0; i < 160 && !s.Ended(); ++i) {
        s.Tick();
        const Asked asked = AskedOf(s, heroId, s.model->localMappedPlayerId);
        s.Frames(1);
        for (const int32_t p : asked.projectiles) {
          const auto it = view.projectileViews.find(p);
          ProjectileView* v = it == view.projectileViews.end() ? nullptr : it->second.Get();
          if (v && v->Object().ActiveSelf()) seen[id].shown = true;
        }
        if (asked.effects && s.world->Kit()->vfx->LiveCount() > 0) seen[id].shown = true;
        if (asked.shots && s.world->Kit()->weaponViewService->InFlight() > 0) seen[id].shown = true;
        if (asked.shield) {
          Hero3DView* v = s.world->battleViewService->GetHero3DViewById(*s.model, view, heroId);
          if (v && v->shieldVFX && v->shieldVFX.Get()->ActiveSelf()) seen[id].shown = true;
        }
        for (const int32_t item : asked.items) {
          if (s.world->battleViewService->GetItemView(item, view)) seen[id].shown = true;
        }
        for (const auto& [target, spell] : asked.adds) {
          Hero3DView* v = s.world->battleViewService->GetHero3DViewById(*s.model, view, target);
          if (v && v->HasSpellView(spell)) {
            ++seen[spell].viewsAdded;
            seen[spell].shown = true;
          }
        }
        for (const auto& [target, spell] : asked.removes) {
          Hero3DView* v = s.world->battleViewService->GetHero3DViewById(*s.model, view, target);
          EXPECT_FALSE(v && v->HasSpellView(spell)) << spell << " stays on its hero after it ended";
          ++seen[spell].viewsRemoved;
        }
      }
      ASSERT_FALSE(s.Ended()) << "the battle ended before " << id;
    }
  }
  for (const auto& [id, unused] : BattleScene::Content().spells) {
    EXPECT_TRUE(seen[id].shown) << id << " showed nothing";
  }
}

}  // namespace
