// A battle of bot chains on the open fixture map: each chain's hero carries
// one mode bot built from its template; ticks run the bots and move the
// chains along their paths. Every draw is traced.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/behaviour_runtime.h"
#include "gameconfig/editor_points.h"
#include "foundation/protobuf/message.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/random_number_generator.h"
#include "simulation/testing/battle_fixture.h"
#include "wiring/client_types.h"

namespace trelk::modes::testing {

using common::LongPosition;

struct Draw {
  int32_t tick;
  simulation::DrawKind kind;
  int32_t min;
  int32_t max;
  int32_t result;
  friend bool operator==(const Draw&, const Draw&) = default;
};

class QuietReActor final : public model::ReActor {
 public:
  ~QuietReActor() override;
  void Start(model::BattleProcessContext&) override;
  void ChangeDirection(model::TrelkTO&, model::Direction) override;
  void UseSpell(int32_t, std::optional<std::string>, int32_t, int32_t,
                std::optional<LongPosition>) override;
  void UseTrelkSpell(int32_t, std::optional<std::string>, int32_t, int32_t) override;
  void BuyPowerUp(int32_t, int32_t powerUpId, int32_t, int32_t tick) override;
  void End(model::BattleProcessContext&) override;
  int32_t spells = 0;
  std::vector<std::pair<int32_t, int32_t>> bought;  // (power-up, tick)
};

// Out of line (mode_bot_fixture.cpp): the rules fixture's members are built,
// moved and destroyed in one unit, not in every test file.
class BotBattle {
 public:
  explicit BotBattle(gameconfig::MapTemplate map = simulation::testing::OpenMap("open", 2),
                     std::optional<gameconfig::MapLevelTemplate> level = std::nullopt);
  ~BotBattle();
  BotBattle(const BotBattle&) = delete;
  BotBattle& operator=(const BotBattle&) = delete;

  // A chain of a new player led by `hero`, its tree the template's node.
  model::TrelkTO& AddBot(int32_t player, int32_t team, LongPosition at,
                         const gameconfig::BehaviourTemplate& bot,
                         model::Direction facing = model::Direction::E,
                         const std::string& hero = "bunny");

  // The map's towers and bases as heroes of the progress, at full health.
  void AddTowersAndBases();

  model::BattleProcessContext& Context() { return rules.Context(); }
  model::BattleOngoingTO& Progress() { return rules.progress; }
  model::TrelkTO& Chain(size_t i) { return rules.progress.trelks[i]; }

  // One run of chain i's bot at the current tick.
  void Behave(size_t i);

  // Ticks [from, to): every bot behaves, then every chain moves.
  void Run(int32_t from, int32_t to);

  int32_t DrawsSoFar() const { return static_cast<int32_t>(draws.size()); }

  static constexpr int32_t kSeed = 4242;
  simulation::testing::RulesFixture rules;
  QuietReActor reactor;
  std::vector<Draw> draws;
};

// FNV-1a over the trace, to pin a long one in a test.
uint64_t Digest(const std::vector<Draw>& trace);

}  // namespace trelk::modes::testing
