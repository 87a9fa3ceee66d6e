// The views' own rules over a built-in battle: the pool, relations, a view
// lent again, a skin's figure, the looks and the camera's flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/tween/engine_tweens.h"
#include "platform/world/skinned_renderer.h"
#include "platform/world/transform.h"
#include "presentation/views/camera.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/overlays.h"
#include "presentation/world/testing/battle_scene.h"
#include "presentation/world/view_creation.h"
#include "simulation/battle_model.h"
#include "ui/widgets/world_meshes.h"

namespace {

using presentation::testing::BattleScene;

// Ints take the place of pooled objects, so the value that comes back tells at once whether Borrow
// reused an idle entry or ran the factory.
TEST(Pool, LendsTheLastReturnedAndKeepsEveryOne) {
  GenericObjectPool<std::string, int> pool(2);
  int made = 0;
  EXPECT_EQ(pool.Borrow("a", [&] { return 100 + made++; }), 100) << "an empty key makes one";
  EXPECT_EQ(pool.IdleCount("a"), 0u) << "and keeps none of it";
  // Returns 0 to 24 under one key, far past the 2 given to the constructor, so a cap at that
  // number would show in the count.
  for (int i = 0; i < 25; ++i) pool.Return("a", i);
  EXPECT_EQ(pool.IdleCount("a"), 25u) << "no upper bound";
  // The factory's -1 would come back if a new entry were made. Getting 24, the value returned
  // last, shows that lending is last in, first out.
  EXPECT_EQ(pool.Borrow("a", [&] { return -1; }), 24);
  int destroyed = 0;
  pool.Clear([&](int&) { ++destroyed; });
  // One of the 25 is out on loan, so the callback runs 24 times: Clear covers idle entries and
  // leaves lent ones to their borrower.
  EXPECT_EQ(destroyed, 24);
  EXPECT_EQ(pool.IdleCount("a"), 0u);
}

// Players 1 and 2 share team 1, and player 3 is alone in team 2. Ids 5 and -1 are in no team at
// all.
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
  // Equal ids win before teams are looked at: -1 against itself is Myself although it has no team,
  // and so is 3 against 3, which also shares a team with itself. Two different ids without teams,
  // 5 and -1, give None and not Enemy.
  for (const Case c : {Case{-1, -1, ViewPlayerRelation::Myself}, Case{5, -1, ViewPlayerRelation::None},
                       Case{1, 2, ViewPlayerRelation::SameTeam}, Case{1, 3, ViewPlayerRelation::Enemy},
                       Case{3, 3, ViewPlayerRelation::Myself}}) {
    EXPECT_EQ(ViewCreatingService::GetViewPlayerRelation(teams, c.a, c.b), c.relation) << c.a << " " << c.b;
  }
}

// Goes from the local player's id to its trelk, then to that trelk's chain of views, and there
// looks up the hero's id. A gap at any step gives null, so callers assert on the result. The view
// stays owned by the scene.
Hero3DView* LocalHero(BattleScene& s) {
  auto* trelk = s.model->battle.progress->GetUniquePlayerTrelkByPlayerId(s.model->localMappedPlayerId);
  Trelk3DView* chain = trelk ? s.world->battleView()->FindTrelk3DView(trelk->trelkId) : nullptr;
  return chain && trelk->hero ? chain->Find(trelk->hero->heroId) : nullptr;
}

// A view from the pool must carry nothing over from the hero it showed before: id, health, tween
// names and alpha all have to follow the new one.
TEST(HeroView, ALentViewIsPrimedForItsNewHero) {
  BattleScene s("meadow");
  s.Build();
  s.Ticks(2);
  Hero3DView* hero = LocalHero(s);
  ASSERT_NE(hero, nullptr);
  const std::string key = hero->HeroKey();
  HeroViewRepository& repository = *s.world->Kit()->heroViewRepository;
  // Removing only deactivates the view and files it as idle. The object is not destroyed, so
  // `hero` can still be read and compared below.
  repository.RemoveHeroView(hero);
  EXPECT_FALSE(hero->Object().ActiveSelf());
  EXPECT_EQ(repository.IdleCount(key), 1u);
  // The same template and skin under another id.
  trelk::model::HeroTO other = *s.model->battle.progress->GetUniquePlayerTrelkByPlayerId(s.model->localMappedPlayerId)->hero;
  // Only the copy is changed. Template and skin stay as they were, so the pool key is the same and
  // the idle view qualifies for this hero.
  other.heroId = 777;
  other.hp = 10;
  Hero3DView* again = repository.CreateHeroView(*s.model, *s.world->battleView(), other, *other.position);
  EXPECT_EQ(again, hero) << "the idle view is lent again";
  EXPECT_EQ(again->HeroId(), 777);
  EXPECT_EQ(again->healthBar.Get()->currentHealth, 10);
  again->PlayBlinkAnimation(1000);
  auto& tweens = platform::tween::EngineTweens::Of(s.engine.engine).Tweens();
  // The tween's name ends in the hero's id, so finding it under 777 shows that the lent view no
  // longer uses its former id.
  EXPECT_TRUE(tweens.IsTweening("heroBlinkAnimation777"));
  s.Frames(70);  // five half-cycles of 0.2 s
  EXPECT_FALSE(tweens.IsTweening("heroBlinkAnimation777"));
  // Five is an odd number of half-cycles, so a back-and-forth that starts at full alpha would stop
  // at its low point. The check needs the view to put 1 back when the blink ends.
  EXPECT_FLOAT_EQ(again->AlphaMesh(), 1.0f) << "the alpha comes back";
}

// Each case rewrites the local player's record, sends the hero's view through the pool and reads
// the label after it is lent again. The name therefore has to be worked out on every loan, not
// just when the view is first made.
TEST(HeroView, TheNameOverAHeroIsTheOneItsPlayerGoesBy) {
  BattleScene s("meadow");
  s.Build();
  s.Ticks(2);
  HeroViewRepository& repository = *s.world->Kit()->heroViewRepository;
  // A reference into the battle's own settings, so what the loop writes here is what the next
  // CreateHeroView reads.
  trelk::model::BattlePlayerInitTO& player = *s.model->battle.initSettings->GetPlayer(s.model->localMappedPlayerId);
  ASSERT_FALSE(player.initDeckHeros.empty());
  // The scene has no translations: a bot goes by its lead hero's id.
  const std::string leadHero = player.initDeckHeros.front().heroTemplateId.value_or("");
  ASSERT_FALSE(leadHero.empty());
  // Kept aside because the loop overwrites player.id, and the cases about a person need the real
  // one again.
  const std::optional<std::string> ownId = player.id;
  struct Case {
    const char* what;
    std::optional<std::string> name;
    bool bot;
    std::optional<std::string> id;
    std::string shown;
  };
  // A given name wins even for a bot with an "auto" id. Without one, or with an empty one, a bot
  // shows its lead hero, and an "auto" id adds its last number: auto-1-2 gives 2 and auto-2-4
  // gives 4, while "someone" adds nothing. A person without a name shows an empty label.
  const Case cases[] = {
      {"a named player", "Ann", false, ownId, "Ann"},
      {"a named bot", "Bob", true, "auto-1-2", "Bob"},
      {"a nameless bot", std::nullopt, true, "someone", leadHero},
      {"a bot with an empty name", "", true, "someone", leadHero},
      {"a nameless person", std::nullopt, false, ownId, ""},
      // Bots the battle made, led by one hero on both teams, read apart.
      {"a bot the battle made", std::nullopt, true, "auto-1-2", leadHero + " 2"},
      {"another the battle made", std::nullopt, true, "auto-2-4", leadHero + " 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Looked up again in each pass. The repository does not touch the chain, and the hero keeps
    // its id, so the same view is found although it has been through the pool.
    Hero3DView* hero = LocalHero(s);
    ASSERT_NE(hero, nullptr);
    player.playerName = c.name;
    player.isBot = c.bot;
    player.id = c.id;
    const trelk::model::HeroTO to = *s.model->battle.progress->GetUniquePlayerTrelkByPlayerId(player.mappedPlayerId)->hero;
    repository.RemoveHeroView(hero);
    Hero3DView* again = repository.CreateHeroView(*s.model, *s.world->battleView(), to, *to.position);
    // Makes sure the label below belongs to a reused view; a freshly made one would prove nothing
    // about priming.
    ASSERT_EQ(again, hero);
    EXPECT_EQ(again->playerName.Get()->Text(), c.shown);
  }
}

// The figure a hero's model draws: the body under its root.
platform::world::SkinnedMeshRenderer* BodyOf(Hero3DView& view) {
  // AddHero3DObjectToHero3DView hangs the model under the hero's angle object, so the model is
  // looked for as its first child. Any missing link gives null.
  platform::engine::GameObject* angle = view.heroAngle.Get();
  platform::engine::GameObject* model = angle && angle->ChildCount() > 0 ? angle->Child(0) : nullptr;
  platform::engine::GameObject* body = model ? model->FindChild("Body") : nullptr;
  return body ? body->GetComponent<platform::world::SkinnedMeshRenderer>() : nullptr;
}

// Two kinds of skin go through the same checks: one from the content, and one whose model only
// carries a swapper. In both, the hero's body must end up drawing the skin's mesh while hanging on
// the hero's own bones.
TEST(HeroView, AHeroWithASkinShowsTheSkinsFigureOnItsOwnRig) {
  BattleScene s("meadow");
  // The battle has to run before there is a hero to copy. The copy gives the skinned heroes below
  // a valid position and player, so only id, template and skin need changing.
  const trelk::model::HeroTO local = [&] {
    s.Build();
    s.Ticks(2);
    return *s.model->battle.progress->GetUniquePlayerTrelkByPlayerId(s.model->localMappedPlayerId)->hero;
  }();
  // A hero of the content that has a skin.
  const trelk::gameconfig::HeroTemplate* hero = nullptr;
  // Takes the first hero in the config that lists a skin. The pointer leads into the config
  // itself, so it stays good only as long as that config does.
  for (const auto& [id, candidate] : s.model->battleConfigHandler->config->heroes) {
    if (!candidate.skinIds.empty()) {
      hero = &candidate;
      break;
    }
  }
  ASSERT_NE(hero, nullptr);
  const std::string templateId = hero->id.value_or("");
  // A model that leaves its swap to the view: a one-bone figure rigged to a
  // "Chest" of its own, in the skin's place.
  auto figure = std::make_shared<platform::render::SkinnedMesh>();
  figure->boneCount = 1;
  figure->bind.positions = {{-0.5f, 0}, {0.5f, 0}, {0, 1}};
  figure->bind.uvs = {{0, 0}, {1, 0}, {0.5f, 1}};
  figure->bind.indices = {0, 1, 2};
  // All three vertices hang wholly on bone 0, so moving that one bone moves the entire triangle.
  figure->influences.assign(3, {{{0, 1}, {}, {}, {}}});
  const std::string heroPath = "World/Heroes/" + hero->model.value_or("");
  // Registered where the skin id "by-the-view" leads, so the repository finds a model for it and
  // does not fall back on the hero's plain look.
  s.templates.Register(heroPath + "_Skins/by-the-view",
                       [&s, heroPath, figure](platform::engine::Engine& engine, platform::engine::GameObject* parent)
                           -> platform::engine::GameObject& {
                         platform::engine::GameObject& root = s.templates.Load(heroPath)->Instantiate(engine, parent);
                         platform::engine::GameObject& skin = engine.CreateObject("Skin", &root);
                         skin.AddComponent<platform::world::Transform>();
                         // The skin's own renderer must not draw beside the body. This is also why
                         // the search for it further down has to include inactive objects.
                         skin.SetActive(false);
                         platform::engine::GameObject& chest = engine.CreateObject("Chest", &skin);
                         auto& bone = chest.AddComponent<platform::world::Transform>();
                         auto& renderer = skin.AddComponent<platform::world::SkinnedMeshRenderer>();
                         renderer.SetSharedMesh(figure);
                         renderer.SetBones({&bone});
                         // Comes after the mesh and the bones are set, because binding needs both
                         // and takes the bones where they now stand.
                         renderer.BindToCurrentPose();
                         auto& swapper = root.AddComponent<SkinnedMeshSwapper>();
                         // Nothing in this builder swaps anything. It only names the target, the
                         // source and the texture, so a body that draws the skin's mesh later
                         // proves that creating the view did the swap.
                         swapper.targetRenderer = root.FindChild("Body")->GetComponent<platform::world::SkinnedMeshRenderer>();
                         swapper.otherRenderer = &renderer;
                         swapper.replacementTexture = {"Heroes/test", "test_idle_00"};
                         return root;
                       });
  struct Case {
    std::string skinId;
    std::string sheet, sprite;
  };
  const std::string builtIn = hero->skinIds.front();
  const Case cases[] = {{builtIn, "Heroes/" + builtIn, builtIn + "_idle_00"},
                        {"by-the-view", "Heroes/test", "test_idle_00"}};
  HeroViewRepository& repository = *s.world->Kit()->heroViewRepository;
  // Ids start at 900 and go up by one per case. The two skins also give two different pool keys,
  // so each pass gets a view and model of its own.
  int32_t nextId = 900;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skinId);
    trelk::model::HeroTO skinned = local;
    skinned.heroId = nextId++;
    skinned.templateId = templateId;
    skinned.skinId = c.skinId;
    Hero3DView* view = repository.CreateHeroView(*s.model, *s.world->battleView(), skinned, *skinned.position);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->HeroKey(), templateId + "-" + c.skinId);
    platform::world::SkinnedMeshRenderer* body = BodyOf(*view);
    ASSERT_NE(body, nullptr);
    platform::engine::GameObject& model = *view->heroAngle.Get()->Child(0);
    const auto* skin = model.FindChild("Skin");
    ASSERT_NE(skin, nullptr);
    const auto* source = skin->GetComponentInChildren<platform::world::SkinnedMeshRenderer>(true);
    ASSERT_NE(source, nullptr);
    // Compares pointers: the body must share the very mesh of the skin, not hold an equal copy.
    EXPECT_EQ(body->SharedMesh().get(), source->SharedMesh().get()) << "the body draws the skin's mesh";
    EXPECT_EQ(body->Sheet(), c.sheet);
    EXPECT_EQ(body->SpriteName(), c.sprite);
    // Each of the skin's bones is the hero's bone of its name, which the
    // hero's pose motion moves, not the skin's own.
    const std::vector<platform::world::Transform*> bones = body->Bones();
    ASSERT_EQ(bones.size(), source->Bones().size());
    for (size_t i = 0; i < bones.size(); ++i) {
      ASSERT_NE(bones[i], nullptr) << i;
      // Bones are matched by name and index, yet must be different objects from the skin's. A body
      // left on the skin's bones would stand still while the hero moves.
      EXPECT_EQ(bones[i]->Object().Name(), source->Bones()[i]->Object().Name());
      EXPECT_NE(bones[i], source->Bones()[i]);
      EXPECT_TRUE(bones[i]->Object().ActiveInHierarchy()) << "a bone of the hero's rig, not of the hidden skin";
    }
    // Lifting the hero's chest lifts the skin's top.
    platform::render::Mesh before, after;
    ASSERT_TRUE(body->BakeMesh(before));
    platform::engine::GameObject* chest = nullptr;
    for (platform::world::Transform* b : bones) {
      if (b->Object().Name() == "Chest") chest = &b->Object();
    }
    ASSERT_NE(chest, nullptr);
    auto& t = platform::world::Transform::Of(*chest);
    t.SetLocalPosition({t.LocalPosition().x, t.LocalPosition().y + 0.25f, t.LocalPosition().z});
    ASSERT_TRUE(body->BakeMesh(after));
    ASSERT_EQ(before.positions.size(), after.positions.size());
    // Takes the largest rise over the vertices, since those on other bones may stay put. The chest
    // goes up by 0.25, and more than 0.1 must reach some vertex, which leaves room for one that
    // follows the chest only in part.
    float topRise = 0;
    for (size_t i = 0; i < before.positions.size(); ++i) topRise = std::max(topRise, after.positions[i].y - before.positions[i].y);
    EXPECT_GT(topRise, 0.1f);
  }
}

// Hide(true) is the form used for the local player's own hero, which stays half visible.
// Hide(false) takes the health bar away completely, and Show must bring both mesh and bar back to
// 1.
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
  // Frozen red is 0x30, or 48 of 255, about 0.19, with blue at full.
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
  // Looks for a hero that is on the other side and also has a view in the scene. The search goes
  // on past teammates, players without a relation and heroes whose view is not found.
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
    // No answer when a child is missing or when both or neither are shown. An empty optional
    // equals neither true nor false, so such a state fails every comparison below.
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
    // The dash is already showing and no frame runs in between, so the look has to change within
    // this call. The sequence enters Enemy twice and leaves it once, which covers the switch both
    // ways.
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
  // Puts the camera 10 units off along x only and keeps its depth, so the distance to fly is
  // exactly 10.
  camera.SetPosition({at.x - 10, at.y, camera.Position().z});
  follow.MoveToTarget(3, 1, 5);  // 10 units at 5 a second: 2 s
  EXPECT_TRUE(follow.pauseFollowing());
  // At 60 frames a second, 115 frames are about 1.92 s and the 10 after them make about 2.08 s,
  // one just before and one just after the 2 s flight.
  s.Frames(115);
  EXPECT_TRUE(follow.pauseFollowing()) << "still flying before 2 s";
  s.Frames(10);
  EXPECT_FALSE(follow.pauseFollowing()) << "following again after 2 s";
}

}  // namespace
