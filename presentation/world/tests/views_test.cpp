// The views' own rules over a built-in battle: the pool, relations, a view
// lent again, the looks and the camera's flight.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/tween/engine_tweens.h"
#include "platform/world/transform.h"
#include "presentation/views/camera.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/overlays.h"
#include "presentation/world/testing/battle_scene.h"
#include "presentation/world/view_creation.h"
#include "simulation/battle_model.h"

namespace {

using presentation::testing::BattleScene;

TEST(Pool, LendsTheLastReturnedAndKeepsEveryOne) {
  GenericObjectPool<std::string, int> pool(2);
  int made = 0;
  EXPECT_EQ(pool.Borrow("a", [&] { return 100 + made++; }), 100) << "an empty key makes one";
  EXPECT_EQ(pool.IdleCount("a"), 0u) << "and keeps none of it";
  for (int i = 0; i < 25; ++i) pool.Return("a", i);
  EXPECT_EQ(pool.IdleCount("a"), 25u) << "no upper bound";
  EXPECT_EQ(pool.Borrow("a", [&] { return -1; }), 24);
  int destroyed = 0;
  pool.Clear([&](int&) { ++destroyed; });
  EXPECT_EQ(destroyed, 24);
  EXPECT_EQ(pool.IdleCount("a"), 0u);
}

TEST(Relations, TheFirstMatchWins) {
  protobuf::KeyedMap<int32_t, trelk::model::PlayerTeamTO> teams;
  auto join = [&](int32_t player, int32_t team) {
    trelk::model::PlayerTeamTO t;
    t.playerId = player;
    t.teamId = team;
    teams.Add(player, t);
  };
  join(1, 1);
  join(2, 1);
  join(3, 2);
  struct Case {
    int32_t a, b;
    ViewPlayerRelation relation;
  };
  for (const Case c : {Case{-1, -1, ViewPlayerRelation::Myself}, Case{5, -1, ViewPlayerRelation::None},
                       Case{1, 2, ViewPlayerRelation::SameTeam}, Case{1, 3, ViewPlayerRelation::Enemy},
                       Case{3, 3, ViewPlayerRelation::Myself}}) {
    EXPECT_EQ(ViewCreatingService::GetViewPlayerRelation(teams, c.a, c.b), c.relation) << c.a << " " << c.b;
  }
}

Hero3DView* LocalHero(BattleScene& s) {
  auto* trelk = s.model->battle.progress->GetUniquePlayerTrelkByPlayerId(s.model->localMappedPlayerId);
  Trelk3DView* chain = trelk ? s.world->battleView()->FindTrelk3DView(trelk->trelkId) : nullptr;
  return chain && trelk->hero ? chain->Find(trelk->hero->heroId) : nullptr;
}

TEST(HeroView, ALentViewIsPrimedForItsNewHero) {
  BattleScene s("meadow");
  s.Build();
  s.Ticks(2);
  Hero3DView* hero = LocalHero(s);
  ASSERT_NE(hero, nullptr);
  const std::string key = hero->HeroKey();
  HeroViewRepository& repository = *s.world->Kit()->heroViewRepository;
  repository.RemoveHeroView(hero);
  EXPECT_FALSE(hero->Object().ActiveSelf());
  EXPECT_EQ(repository.IdleCount(key), 1u);
  // The same template and skin under another id.
  trelk::model::HeroTO other = *s.model->battle.progress->GetUniquePlayerTrelkByPlayerId(s.model->localMappedPlayerId)->hero;
  other.heroId = 777;
  other.hp = 10;
  Hero3DView* again = repository.CreateHeroView(*s.model, *s.world->battleView(), other, *other.position);
  EXPECT_EQ(again, hero) << "the idle view is lent again";
  EXPECT_EQ(again->HeroId(), 777);
  EXPECT_EQ(again->healthBar.Get()->currentHealth, 10);
  again->PlayBlinkAnimation(1000);
  auto& tweens = platform::tween::EngineTweens::Of(s.engine.engine).Tweens();
  EXPECT_TRUE(tweens.IsTweening("heroBlinkAnimation777"));
  s.Frames(70);  // five half-cycles of 0.2 s
  EXPECT_FALSE(tweens.IsTweening("heroBlinkAnimation777"));
  EXPECT_FLOAT_EQ(again->AlphaMesh(), 1.0f) << "the alpha comes back";
}

TEST(HeroView, InvisibleFrozenAndMirrorLooks) {
  BattleScene s("meadow");
  s.Build();
  s.Ticks(2);
  Hero3DView* hero = LocalHero(s);
  ASSERT_NE(hero, nullptr);
  hero->Hide(true);
  EXPECT_FLOAT_EQ(hero->AlphaMesh(), 0.5f);
  EXPECT_FLOAT_EQ(hero->healthBar.Get()->currentAlpha, 0.5f);
  hero->Hide(false);
  EXPECT_FLOAT_EQ(hero->healthBar.Get()->currentAlpha, 0.0f);
  hero->Show(true);
  EXPECT_FLOAT_EQ(hero->AlphaMesh(), 1.0f);
  EXPECT_FLOAT_EQ(hero->healthBar.Get()->currentAlpha, 1.0f);
  hero->MirrorTint();
  hero->FreezeTint();
  EXPECT_TRUE(hero->IsFrozen());
  EXPECT_NEAR(hero->CurrentTint().b, 1.0f, 1e-4);
  EXPECT_NEAR(hero->CurrentTint().r, 0x30 / 255.0f, 1e-4);
  hero->UnFreezeTint();
  EXPECT_NEAR(hero->CurrentTint().r, 1.0f, 1e-4) << "not the watched player's mirror: back to white";
}

TEST(HeroView, TheDashTakesTheLookOfTheHerosSide) {
  BattleScene s("meadow");
  s.Build();
  s.Ticks(2);
  Hero3DView* own = LocalHero(s);
  Hero3DView* enemy = nullptr;
  for (const auto& trelk : s.model->battle.progress->trelks) {
    if (!trelk.hero || trelk.mappedPlayerId == s.model->localMappedPlayerId) continue;
    if (ViewCreatingService::GetViewPlayerRelation(s.model->battle.progress->teams, s.model->localMappedPlayerId,
                                                   trelk.mappedPlayerId) != ViewPlayerRelation::Enemy) {
      continue;
    }
    if (Trelk3DView* chain = s.world->battleView()->FindTrelk3DView(trelk.trelkId)) enemy = chain->Find(trelk.hero->heroId);
    if (enemy != nullptr) break;
  }
  ASSERT_NE(own, nullptr);
  ASSERT_NE(enemy, nullptr);
  // The enemy look is shown exactly while the dash's side is the enemy's.
  auto enemyLook = [](Hero3DView& hero) -> std::optional<bool> {
    platform::engine::GameObject* dash = hero.dashEffect.Get();
    platform::engine::GameObject* ally = dash ? dash->FindChild("Ally") : nullptr;
    platform::engine::GameObject* foe = dash ? dash->FindChild("Enemy") : nullptr;
    if (!ally || !foe || ally->ActiveSelf() == foe->ActiveSelf()) return std::nullopt;
    return foe->ActiveSelf();
  };
  own->ShowOrHideDashEffect(true);
  enemy->ShowOrHideDashEffect(true);
  s.Frames(1);
  EXPECT_EQ(enemyLook(*own), false);
  EXPECT_EQ(enemyLook(*enemy), true);
  // The watched player changes sides: every view takes its new relation.
  for (const ViewPlayerRelation r :
       {ViewPlayerRelation::Enemy, ViewPlayerRelation::SameTeam, ViewPlayerRelation::Myself, ViewPlayerRelation::Enemy}) {
    own->ResyncHeroRelation(r);
    EXPECT_EQ(enemyLook(*own), r == ViewPlayerRelation::Enemy) << static_cast<int>(r);
  }
}

TEST(Camera, AFlightLastsTheDistanceOverTheSpeedAtMost) {
  BattleScene s("meadow");
  s.Build();
  FollowTarget& follow = *s.world->battleView()->GetFollowTarget();
  ASSERT_NE(follow.Target(), nullptr);
  auto& camera = platform::world::Transform::Of(s.camera->Object());
  const auto at = follow.Target()->Position();
  camera.SetPosition({at.x - 10, at.y, camera.Position().z});
  follow.MoveToTarget(3, 1, 5);  // 10 units at 5 a second: 2 s
  EXPECT_TRUE(follow.pauseFollowing());
  s.Frames(115);
  EXPECT_TRUE(follow.pauseFollowing()) << "still flying before 2 s";
  s.Frames(10);
  EXPECT_FALSE(follow.pauseFollowing()) << "following again after 2 s";
}

}  // namespace
