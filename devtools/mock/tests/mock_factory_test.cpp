// The small battle state that tests can have without battle creation.

#include <gtest/gtest.h>

#include <vector>

#include "devtools/mock/mock_factory.h"
#include "devtools/mock/testing/mock_fixture.h"
#include "model/hero.h"
#include "model/trelk.h"

namespace {

using trelk::mock::fixture::MockConfig;

// Checks the battle state that MockFactory builds from a configuration alone. A battle passed in
// is returned as it is, while without one the factory takes the level "default-1", two players, a
// trelk for each and the towers of the map. Hero ids come from one count across trelks and towers,
// so changing the number of heroes shifts the ids expected here.
TEST(MockFactoryTest, AGivenBattleComesBackUntouched) {
  SeededMockRandom random(1);
  trelk::model::BattleTO given;
  given.initSettings.emplace().mapLevelTemplateId = "elsewhere";
  EXPECT_EQ(MockFactory::MockBattle(given, 0, MockConfig(), false, 0, random), given);
}

TEST(MockFactoryTest, TwoPlayersTheirTrelksAndTheMapsTowers) {
  const auto config = MockConfig();
  SeededMockRandom random(1);
  const auto battle = MockFactory::MockBattle(std::nullopt, 5'000, config, false, 3'000, random);
  const auto& init = *battle.initSettings;
  EXPECT_EQ(init.mapLevelTemplateId, "default-1");
  EXPECT_EQ(init.worldMapNodeId, "default-1");
  // The two times passed in are added: 5,000 + 3,000.
  EXPECT_EQ(init.startTime, 8'000);
  EXPECT_EQ(init.durationInTicks, 11250);
  ASSERT_EQ(init.players.size(), 2u);
  EXPECT_EQ(init.players[0].id, "mock");
  EXPECT_EQ(init.players[1].id, "enemy");
  EXPECT_EQ(init.players[1].mappedPlayerId, 2);
  EXPECT_EQ(init.players[1].playerName, "Player 2");
  EXPECT_EQ(init.players[0].initDeckHeros.size(), config.heroes.size());

  const auto& progress = *battle.progress;
  EXPECT_EQ(progress.nextTrelkId, 3);
  ASSERT_EQ(progress.trelks.size(), 2u);
  const std::vector<std::pair<int64_t, int64_t>> spawns = {{1000, 1000}, {2000, 1000}};
  for (size_t t = 0; t < 2; ++t) {
    const trelk::model::TrelkTO& one = progress.trelks[t];
    EXPECT_EQ(one.trelkId, static_cast<int32_t>(t + 1));
    EXPECT_EQ(one.facing, trelk::gameconfig::Direction::N);
    // The third hero of three; every hero used up an id.
    EXPECT_EQ(one.hero->templateId, "mender");
    // Each trelk uses up three ids and keeps the hero made last, so the first holds 3 and the
    // second 6. The first tower below goes on with 7.
    EXPECT_EQ(one.hero->heroId, static_cast<int32_t>(3 * (t + 1)));
    EXPECT_EQ(one.hero->hp, 10);
    EXPECT_EQ(*one.hero->position, common::LongPosition(spawns[t].first, spawns[t].second));
    EXPECT_EQ(*one.trelkPosition, *one.hero->position);
    // The first trelk has one turning point and the second has two, the last of them 10 below its
    // spawn at y 1000.
    ASSERT_EQ(one.turningPoints.size(), t + 1);
    if (t == 1) {
      EXPECT_EQ(one.turningPoints[1].position->y, 990);
    }
  }
  ASSERT_EQ(progress.bases.size(), 2u);
  EXPECT_EQ(progress.bases[0].templateId, "tower");
  EXPECT_EQ(progress.bases[0].heroId, 7);
  EXPECT_EQ(progress.bases[1].mappedPlayerId, 3);
  EXPECT_EQ(progress.bases[1].hp, 0);
}

TEST(MockFactoryTest, SpawningBoxTicksAreTheSameOnePerStep) {
  const auto config = MockConfig();
  SeededMockRandom a(1);
  SeededMockRandom b(99);
  const auto first = MockFactory::MockBattle(std::nullopt, 0, config, true, 0, a);
  // A different seed must give the same ticks, so they cannot come from the random source passed
  // in.
  const auto second = MockFactory::MockBattle(std::nullopt, 0, config, true, 0, b);
  const auto& ticks = first.initSettings->spawningBoxTickPoints;
  ASSERT_EQ(ticks.size(), 160u);
  EXPECT_EQ(ticks, second.initSettings->spawningBoxTickPoints);
  // Whole-number division gives 70, so tick i lies from 70 * i up to but not including 70 * (i +
  // 1). The last window ends at 11,200, short of the battle's 11,250.
  const int32_t step = 11250 / 160;
  for (int32_t i = 0; i < 160; ++i) {
    EXPECT_GE(ticks[static_cast<size_t>(i)], i * step);
    EXPECT_LT(ticks[static_cast<size_t>(i)], (i + 1) * step);
  }
  auto noLevel = config;
  noLevel.mapLevels.Remove("default-1");
  EXPECT_THROW(MockFactory::MockBattle(std::nullopt, 0, noLevel, false, 0, a), std::invalid_argument);
}

}  // namespace
