/*
 * Checks the helpers that prepare a battle: level ids, player colours, the playable area,
 * collision repositories and participants. The collision tests fill a repository from a map or
 * from the battle state and then look into it only through FindCollisions with a bounding box, so
 * the size and place of each box decide what a count proves. Bad input is handled differently by
 * each helper: an exception, a fallback value, or an entry left out.
 */
#include <gtest/gtest.h>

#include "simulation/init_helpers.h"
#include "simulation/testing/battle_fixture.h"

namespace trelk::simulation {
namespace {

TEST(LevelIdHelper, SplitsAtTheFirstDashAndRefusesANonNumberLevel) {
  EXPECT_EQ(LevelIdHelper::SplitLevelId("goblin-12"), std::make_pair(std::string("goblin"), 12));
  EXPECT_EQ(LevelIdHelper::SplitLevelId("goblin"), std::make_pair(std::string("goblin"), 0));
  // Only the first dash separates, so the rest "-3" is read as a negative number.
  EXPECT_EQ(LevelIdHelper::SplitLevelId("goblin--3"), std::make_pair(std::string("goblin"), -3));
  // What follows the first dash is "3-2", "b-3", nothing, and a number too large for int32_t; none
  // of them is a level.
  for (const char* bad : {"goblin-3-2", "a-b-3", "a-", "a-99999999999"}) {
    EXPECT_THROW(LevelIdHelper::SplitLevelId(bad), std::invalid_argument) << bad;
  }
  // GetTemplateId does not read the level, so it accepts an id for which SplitLevelId throws.
  EXPECT_EQ(LevelIdHelper::GetTemplateId("goblin-3-2"), "goblin");
  EXPECT_EQ(LevelIdHelper::GetLevelId("goblin", 7), "goblin-7");
}

TEST(BattleInitSettingsHelper, ColoursTheLocalPlayerAndAlliesApartFromEnemiesAndStrangers) {
  testing::RulesFixture f;
  f.AddPlayer(1, 1, {"knight"});
  f.AddPlayer(2, 1, {"knight"});
  f.AddPlayer(3, 2, {"knight"});
  auto colour = [&f](int32_t id) {
    // The 1 is the local player, through whose eyes the colour of id is chosen. Player 2 shares
    // team 1, player 3 is on team 2, and 9 was never added.
    return BattleInitSettingsHelper::GetPlayerColor(f.init, f.progress, 1, id);
  };
  EXPECT_EQ(colour(1), "29ABE2FF");
  EXPECT_EQ(colour(2), "29ABE2FF");
  EXPECT_EQ(colour(3), "C1272DFF");
  EXPECT_EQ(colour(9), "#00000000");
}

TEST(MapService, ClampsIntoThePlayableAreaBoundsIncluded) {
  gameconfig::MapTemplate map;
  // The area is centred on the origin, so this size covers x from -5000 to 5000 and y from -4000
  // to 4000. Each axis is clamped on its own: -9000 becomes -5000 while y stays 100.
  map.playableArea = LongPosition(10000, 8000);
  EXPECT_EQ(MapService::GetClosestPositionInPlayableArea(&map, LongPosition(-9000, 100)),
            LongPosition(-5000, 100));
  EXPECT_TRUE(MapService::IsPositionInPlayableArea(&map, LongPosition(5000, -4000)));
  EXPECT_FALSE(MapService::IsPositionInPlayableArea(&map, LongPosition(5001, 0)));
  // Without a map no position counts as playable.
  EXPECT_FALSE(MapService::IsPositionInPlayableArea(nullptr, LongPosition(0, 0)));
}

TEST(BattleInitializerHelper, ATeleportWithoutBoundsGivesTwoOneTileTeleporters) {
  const gameconfig::MapTemplate map = testing::TeleportMap();
  BattleInitializerHelper helper;
  auto repo = helper.CreateStaticCollisionRepository(map, 8);
  const auto atEntry = repo->FindCollisions(model::BoundingBoxTO(LongPosition(-3000, 0), int64_t{10}));
  const auto atExit = repo->FindCollisions(model::BoundingBoxTO(LongPosition(3000, 2000), int64_t{10}));
  ASSERT_EQ(atEntry.size(), 1u);
  ASSERT_EQ(atExit.size(), 1u);
  // The repository returns collidables by their base type. A cast to the wrong type gives null,
  // which the assertion below catches before the pointers are used.
  auto* entry = dynamic_cast<TeleporterCollidable*>(atEntry[0]);
  auto* exit = dynamic_cast<TeleporterCollidable*>(atExit[0]);
  ASSERT_TRUE(entry && exit);
  // Each end leads to the centre of the other, so the one teleport works in both directions.
  EXPECT_EQ(entry->GetExitPosition(), LongPosition(3000, 2000));
  EXPECT_EQ(exit->GetExitPosition(), LongPosition(-3000, 0));
  // A probe of size 5 centred 510 units away does not reach the edge at 500.
  EXPECT_TRUE(repo->FindCollisions(model::BoundingBoxTO(LongPosition(-3000, 510), int64_t{5})).empty())
      << "one tile: 500 units from the centre";
}

TEST(BattleInitializerHelper, AttackBlockingHoldsOnlyStandingObstaclesAndTowersGoToHeroes) {
  testing::RulesFixture f(testing::WalledMap());
  model::ObstacleTO standing;
  standing.id = 1;
  standing.position = LongPosition(1000, 1000);
  // Copied from the standing obstacle, so what matters between them is the isDestroyed flag; the
  // new id and position keep the two apart.
  model::ObstacleTO destroyed = standing;
  destroyed.id = 2;
  destroyed.position = LongPosition(-1000, -1000);
  destroyed.isDestroyed = true;
  f.progress.destructableObstacles = {standing, destroyed};
  auto blocking = BattleInitializerHelper::CreateAttackBlockingCollisionRepository(
      f.map, *f.factory.battleConfigHandler, f.progress, 8);
  // The box is wide enough to cover both positions, so a count of 1 means the destroyed obstacle
  // was left out.
  EXPECT_EQ(blocking->FindCollisions(model::BoundingBoxTO(LongPosition(0, 0), int64_t{5000})).size(), 1u);

  model::HeroTO tower;
  tower.heroId = 5;
  tower.templateId = "tower";
  tower.position = LongPosition(0, 0);
  // The tower is placed in the state's own tower list and belongs to no chain; the hero repository
  // has to read that list as well.
  f.progress.towers = {tower};
  auto heroes = BattleInitializerHelper::CreateHeroesCollisionRepository(
      f.map, *f.factory.battleConfigHandler, f.progress, 8);
  EXPECT_EQ(heroes->FindCollisions(model::BoundingBoxTO(LongPosition(0, 0), int64_t{100})).size(), 1u);
}

TEST(CreationService, HeroIdsThatNameNoTemplateAreLeftOutWithTheirEntries) {
  const auto config = testing::FixtureConfig();
  // The lists are parallel: index i gives hero, spell, level and spell level. Dropping "nobody"
  // must drop "s2", 5 and 8 with it, so that "archer" moves up to position 1 but keeps its own
  // "s3", 6 and 9.
  const BattleParticipantTO p = CreationService::CreateBattleParticipantTO(
      "p1", 2, {"knight", "nobody", "archer"}, {"s1", "s2", "s3"}, {4, 5, 6}, {7, 8, 9}, *config);
  EXPECT_EQ(p.playerInfo.name, "p1");
  EXPECT_EQ(p.playerInfo.level, 1);
  ASSERT_EQ(p.heroes.size(), 2u);
  EXPECT_EQ(p.heroes[1].heroTemplateId, "archer");
  EXPECT_EQ(p.heroes[1].level, 6);
  EXPECT_EQ(p.heroes[1].currentSpellTemplateId, "s3");
  EXPECT_EQ(p.heroes[1].unlockedSpells.Find("s3")->spellLevel, 9);
}

}  // namespace
}  // namespace trelk::simulation
