// The state check on running battles, and where the battle model applies it.
#include <gtest/gtest.h>

#include <string>

#include "simulation/battle_model.h"
#include "simulation/scheduled_actions.h"
#include "simulation/state_validation.h"
#include "simulation/tests/created_battle.h"
#include "simulation/tests/model_fixture.h"

namespace trelk::simulation {
namespace {

using model::BattleTO;

std::string Id(int32_t id) {
  return std::to_string(id);
}

// What a running battle leaves behind is no reason to refuse its state: the
// rules look such ids up when they use them.
TEST_F(CreatedBattle, DeadChainsAndStaleReferencesAreAccepted) {
  BattleTO battle = Create();
  model::BattleOngoingTO& p = *battle.progress;
  p.trelks[1].hero = nullptr;  // dead, waiting to respawn
  model::TrelkTO npc = p.trelks[0];
  npc.trelkId = p.NextTrelkId();
  npc.mappedPlayerId = 500;  // an NPC player has no progress entry
  npc.isNpcTrelk = true;
  npc.hero->heroId = p.NextHeroId();
  npc.hero->belongsTOTrelkId = npc.trelkId;
  p.trelks.push_back(std::move(npc));
  model::ProjectileTO& shot = p.projectiles.emplace_back();
  shot.projectileId = p.nextProjectileId++;
  shot.templateId = "arrow";
  shot.position = LongPosition(0, 0);
  shot.direction = LongPosition(1000, 0);
  shot.currentFollowingHeroId = 999;  // its target has died
  shot.continueToHeroIds = {998, 997};
  auto freeze =
      protobuf::Poly<model::action::ScheduledActionTO>::Make<model::action::FreezeActionTO>();
  freeze.As<model::action::FreezeActionTO>()->affectedTrelkId = 999;
  model::action::ScheduledActionsTO later;
  later.startingTickNum = p.tickNum + 5;
  later.actions.push_back(std::move(freeze));
  p.scheduledActions.Set(later.startingTickNum, std::move(later));
  EXPECT_EQ(FindBattleStateProblem(battle), std::nullopt);
}

TEST_F(CreatedBattle, TheModelRefusesABrokenStateAndARejoinKeepsTheOldOne) {
  BattleTO broken = Create();
  model::TrelkTO& t = broken.progress->trelks[0];
  t.hero->stats = nullptr;
  const std::string message =
      "battle model: trelk " + Id(t.trelkId) + ": hero " + Id(t.hero->heroId) + " has no stats";
  testing::EmptyCollisionWorlds worlds;
  try {
    BattleModel refused(broken, *factory.battleConfigHandler, "a", worlds, 8);
    ADD_FAILURE() << "accepted a hero without stats";
  } catch (const BattleModelError& e) {
    EXPECT_EQ(e.what(), message);
  }

  const BattleTO good = Create();
  BattleModel model(good, *factory.battleConfigHandler, "a", worlds, 8);
  try {
    model.SyncTOToCache(broken);
    ADD_FAILURE() << "a rejoin took a hero without stats";
  } catch (const BattleModelError& e) {
    EXPECT_EQ(e.what(), message);
  }
  EXPECT_THROW(model.SyncProgressTOToCache(*broken.progress), BattleModelError);
  EXPECT_EQ(protobuf::FirstDifference(model.battle, good), std::nullopt);
}

// A hero without a base block (one the check does not see: made by a rule)
// reloads on its modifiers alone instead of reading what is not there.
TEST(HeroWithoutStats, ReloadCountsTheAbsentBlocksAsZero) {
  struct Row {
    bool withCombined;
    int32_t expectedReload;
  };
  for (const Row& r : {Row{true, 7}, Row{false, 0}}) {
    model::HeroTO hero;
    if (r.withCombined) hero.combinedStats.emplace().attackCooldownTicks = 7;
    EXPECT_EQ(hero.GetAttackCooldownTicks(), r.expectedReload);
    hero.numAvailableBullets = 1;
    hero.IncreaseBullet(10);
    EXPECT_EQ(hero.numAvailableBullets, 2);
    EXPECT_EQ(hero.actionAvailabeTick, 10 + r.expectedReload);
  }
}

}  // namespace
}  // namespace trelk::simulation
