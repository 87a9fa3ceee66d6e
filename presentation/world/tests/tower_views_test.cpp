// The towers of a built-in battle as the view service feeds them: launch
// points in turn, readiness from the ticks, the cool-down bar only on towers
// that shoot, and the pop and blink of a health change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/world/transform.h"
#include "presentation/views/overlays.h"
#include "presentation/views/tower_view.h"
#include "presentation/world/testing/battle_scene.h"
#include "simulation/battle_model.h"
#include "simulation/hero_service.h"
#include "simulation/view_events.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/color_changers.h"

namespace {

using presentation::testing::BattleScene;
namespace anim = platform::animation;
namespace sim = trelk::simulation;

// Every tower and base of the battle.
std::vector<trelk::model::HeroTO*> Towers(BattleScene& s) {
  std::vector<trelk::model::HeroTO*> out;
  // Towers come before bases. The pointers lead into the model's own lists, so a test that writes
  // through them changes the live battle.
  for (auto* list : {&s.model->battle.progress->towers, &s.model->battle.progress->bases}) {
    for (trelk::model::HeroTO& t : *list) out.push_back(&t);
  }
  return out;
}

// Gives null for a hero without a tower view, so callers can assert on the result; find is used
// because operator[] would insert an empty entry.
Tower3DView* ViewOf(BattleScene& s, int32_t heroId) {
  auto& views = s.world->battleView()->towerViews;
  const auto it = views.find(heroId);
  return it != views.end() ? it->second.Get() : nullptr;
}

// The first tower with a view and a cool-down bar, and its state.
struct Shooter {
  // Both stay null when no tower qualifies, which is why the tests assert on the view before they
  // go on.
  trelk::model::HeroTO* tower = nullptr;
  Tower3DView* view = nullptr;
};
// Takes the first tower whose view has a cool-down bar, a model and an animator, since the tests
// read these without checking again. The scene has to be built first, as the views are looked up
// by hero id.
Shooter FindShooter(BattleScene& s) {
  for (trelk::model::HeroTO* t : Towers(s)) {
    Tower3DView* v = ViewOf(s, t->heroId);
    if (v != nullptr && v->attackCoolDownBar && v->Model() != nullptr && v->Model()->animator)
      return {t, v};
  }
  return {};
}

// Swaps the tower's controller and launch points for test ones, then records which trigger each
// attack sets. With three points the picks run 0, 1, 2, 0, 1.
TEST(TowerViews, FiveAttacksFromThreeLaunchPointsFireThemInTurn) {
  BattleScene s("bastion");
  s.Build();
  s.Frames(2);
  const Shooter shooter = FindShooter(s);
  ASSERT_NE(shooter.view, nullptr) << "a tower that shoots";
  TowerModel& model = *shooter.view->Model();
  // Three launch points, each with its own trigger, which nothing uses up.
  anim::ControllerDescription d;
  d.states = {{.name = "idle", .length = 1.0, .loop = true}};
  const std::vector<std::string> triggers = {"left", "middle", "right"};
  for (const std::string& t : triggers)
    d.parameters.push_back({.name = t, .type = anim::ParameterType::Trigger});
  anim::Animator& animator = *model.animator.Get();
  animator.SetController(anim::Controller::Make(std::move(d)));
  model.projectileLocations.clear();
  for (const std::string& t : triggers) {
    auto& point = model.Object().GetEngine().CreateObject("Point_" + t, &model.Object());
    point.AddComponent<platform::world::Transform>();
    model.projectileLocations.push_back({&platform::world::Transform::Of(point), t});
  }
  // The model keeps the index of the next point between attacks, so it goes back to 0 to make the
  // first attack start at left.
  model.nextProjectileLocation = 0;

  std::vector<std::string> fired;
  for (int attack = 0; attack < 5; ++attack) {
    s.model->actionEvents.Enqueue<sim::HeroAttackEvent>(shooter.tower->heroId, std::nullopt, false,
                                                        0, std::nullopt);
    s.Frames(1);
    // The names of all triggers found set are joined, so an attack that set two would read
    // leftmiddle and fail, and one that set none would leave an empty string.
    std::string which;
    for (const std::string& t : triggers) {
      if (!animator.GetBool(t)) continue;
      which += t;
      // Without the reset this attack's trigger would still be set, and would be counted again for
      // the next one.
      animator.ResetTrigger(t);
    }
    fired.push_back(which);
  }
  EXPECT_EQ(fired, (std::vector<std::string>{"left", "middle", "right", "left", "middle"}));
}

TEST(TowerViews, ReadyToFireOnlyOnceTheCoolDownEndTickHasPassed) {
  BattleScene s("bastion");
  s.Build();
  s.Frames(2);
  const Shooter shooter = FindShooter(s);
  ASSERT_NE(shooter.view, nullptr) << "a tower that shoots";
  const anim::Animator& animator = *shooter.view->Model()->animator.Get();
  // The cases are measured from this tick, so the table relies on the frames below not moving the
  // simulation on.
  const int32_t c = s.model->GetCurrentTickNum();
  // With the current tick at 100, end ticks 101 and 100 leave the tower not ready and 99 makes it
  // ready: the end tick has to lie strictly in the past, however many bullets there are.
  struct Case {
    const char* what;
    int32_t endTick;
    int32_t bullets;
    bool ready;
  };
  const Case cases[] = {
      {"the cool-down ends next tick", c + 1, 0, false},
      {"the cool-down ends this tick", c, 0, false},
      {"it ended a tick ago", c - 1, 0, true},
      {"a full hand of bullets: the ticks still decide", c, 3, false},
      {"a full hand, ended a tick ago", c - 1, 3, true},
  };
  for (const Case& k : cases) {
    shooter.tower->actionAvailabeTick = k.endTick;
    shooter.tower->numAvailableBullets = k.bullets;
    s.Frames(1);
    EXPECT_EQ(animator.GetBool("readyToFire"), k.ready) << k.what;
  }
}

TEST(TowerViews, WithThreeBulletsTheBarKeepsItsLastValue) {
  BattleScene s("bastion");
  s.Build();
  s.Frames(2);
  const Shooter shooter = FindShooter(s);
  ASSERT_NE(shooter.view, nullptr);
  const AttackCooldownBar& bar = *shooter.view->attackCoolDownBar.Get();
  ASSERT_FALSE(bar.sliders.empty());
  const auto fill = [&bar] { return bar.sliders.front().Get()->value(); };
  const int32_t c = s.model->GetCurrentTickNum();
  const int32_t ticks = sim::BattleHeroService::GetHeroAttackCooldownTicks(*shooter.tower);
  // More than 4 keeps the half-way point well inside the reload: with 5 ticks, c + 5 / 2 is c + 2,
  // apart from both c and c + 5.
  ASSERT_GT(ticks, 4);
  // Half way through a reload, with two bullets: the bar follows.
  shooter.tower->numAvailableBullets = 2;
  shooter.tower->actionAvailabeTick = c + ticks / 2;
  s.Frames(1);
  const float halfWay = fill();
  shooter.tower->numAvailableBullets = 3;
  // The end tick moves to a whole reload away, so a bar that still followed would change; only
  // then does an equal fill prove that it was left alone.
  shooter.tower->actionAvailabeTick = c + ticks;
  s.Frames(1);
  EXPECT_EQ(fill(), halfWay) << "three bullets: the bar is left as it was";
  shooter.tower->numAvailableBullets = 2;
  s.Frames(1);
  EXPECT_NE(fill(), halfWay) << "two again: the bar shows the new reload";
}

TEST(TowerViews, ATowerWithNoAttackPowerHasNoCoolDownBar) {
  BattleScene s("bastion");
  std::vector<trelk::model::HeroTO*> towers = Towers(s);
  // At least two, so that one is left to keep its bar once the first has lost its attack power.
  ASSERT_GE(towers.size(), 2u);
  trelk::model::HeroTO& harmless = *towers.front();
  ASSERT_TRUE(harmless.stats.has_value());
  // Zeroed before Build, so that the view is made from a tower that already cannot attack.
  harmless.stats->attackPower = 0;
  s.Build();
  s.Frames(2);
  ASSERT_EQ(sim::BattleHeroService::GetHeroAttackPower(&harmless), 0);
  int32_t shooters = 0;
  for (trelk::model::HeroTO* t : Towers(s)) {
    Tower3DView* v = ViewOf(s, t->heroId);
    ASSERT_NE(v, nullptr) << "tower " << t->heroId;
    // The expectation comes from each tower's own power, so one that cannot shoot for another
    // reason is held to the same rule as the changed one.
    const bool shoots = sim::BattleHeroService::GetHeroAttackPower(t) > 0;
    EXPECT_EQ(static_cast<bool>(v->attackCoolDownBar), shoots) << "tower " << t->heroId;
    EXPECT_EQ(v->Object().GetComponentInChildren<AttackCooldownBar>(true) != nullptr, shoots)
        << "tower " << t->heroId << ": the bar's object goes with it";
    shooters += shoots ? 1 : 0;
  }
  EXPECT_GT(shooters, 0) << "the others keep their bars";
}

TEST(TowerViews, AHealToFullHealthStillPopsTheBarAndBlinks) {
  BattleScene s("bastion");
  s.Build();
  s.Frames(2);
  const Shooter shooter = FindShooter(s);
  ASSERT_NE(shooter.view, nullptr);
  trelk::model::HeroTO& tower = *shooter.tower;
  Tower3DView& view = *shooter.view;
  TowerModel& model = *view.Model();
  ASSERT_FALSE(model.meshColorChangers.empty());
  const ObjectColorChanger& changer = *model.meshColorChangers.front().Get();
  HealthBar& bar = *view.healthBar.Get();
  anim::Animator& animator = *model.animator.Get();
  const int32_t full = sim::BattleHeroService::GetHeroMaxHealth(&tower);
  ASSERT_EQ(tower.hp, full);

  // Alpha is left out of the comparison; red, green and blue have to equal the tint exactly.
  const auto blinking = [&] {
    const auto c = changer.GetCurrentColor();
    return c.r == view.damageBlinkingTint.r && c.g == view.damageBlinkingTint.g &&
           c.b == view.damageBlinkingTint.b;
  };
  // A hit first: the bar shows damage; its pop and blink play out.
  tower.hp = full - 10;
  s.Frames(1);
  EXPECT_TRUE(bar.isPlayingAnimation);
  EXPECT_TRUE(blinking());
  // Sixty frames let the pop and the blink of the hit end, which the asserts confirm; otherwise
  // they could pass for an effect of the heal.
  s.Frames(60);
  ASSERT_FALSE(bar.isPlayingAnimation);
  ASSERT_FALSE(blinking());
  // Clears what the hit may have left set, so that the later check speaks for the heal alone.
  animator.ResetTrigger("takeDamage");

  tower.hp = full;
  s.Frames(1);
  EXPECT_EQ(bar.currentHealth, full);
  EXPECT_TRUE(bar.isPlayingAnimation) << "the bar pops";
  // The rise in health sets takeDamage as well: the view reacts to the change, not to its
  // direction.
  EXPECT_TRUE(animator.GetBool("takeDamage"));
  EXPECT_TRUE(blinking());

  // Full health again, unchanged: nothing more.
  s.Frames(60);
  animator.ResetTrigger("takeDamage");
  s.Frames(1);
  EXPECT_FALSE(bar.isPlayingAnimation);
  EXPECT_FALSE(animator.GetBool("takeDamage"));
}

}  // namespace
