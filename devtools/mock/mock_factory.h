#pragma once

// A complete small battle state for tests that need one without battle
// creation: two players on level "default-1", their trelks and the map's
// towers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "model/battle_state.h"

class MockRandom;

class MockFactory {
 public:
  using BattleTO = trelk::model::BattleTO;

  static constexpr int32_t kSpawningBoxTicks = 160;
  static constexpr uint64_t kSpawningBoxSeed = 123456;

  // `battle` unchanged when given; otherwise a new one on `config` (the
  // battle configuration) starting `startWaitMs` after `nowMs`. `random`
  // picks the heroes when `randomHeroes` is set.
  static BattleTO MockBattle(std::optional<BattleTO> battle, int64_t nowMs, const trelk::gameconfig::GameConfig& config,
                             bool randomHeroes, int64_t startWaitMs, MockRandom& random);
  // One hero per template of the configuration, in order, zeroed stats.
  static std::vector<trelk::model::BattlePlayerInitHeroTO> GenerateRandomInitHeros(
      const trelk::gameconfig::GameConfig& config);
  static void AddMockTrelk(BattleTO& battle, int32_t localTrelkId, int32_t count, const common::LongPosition& spawn,
                           bool randomHeroes, const trelk::gameconfig::GameConfig& config, MockRandom& random);
  static void AddMockTower(BattleTO& battle, const trelk::gameconfig::EditorPoint& tower,
                           const trelk::model::HeroStatsTO& stats);
  static trelk::model::HeroTO MockHero(const trelk::gameconfig::HeroTemplate& hero,
                                       const trelk::model::HeroStatsTO& stats, int32_t playerId, int32_t heroId,
                                       const common::LongPosition& position, int32_t distanceToTrelkHead);
};
