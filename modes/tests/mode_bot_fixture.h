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
  void Start(model::BattleProcessContext&) override {}
  void ChangeDirection(model::TrelkTO&, model::Direction) override {}
  void UseSpell(int32_t, std::optional<std::string>, int32_t, int32_t,
                std::optional<LongPosition>) override {
    ++spells;
  }
  void UseTrelkSpell(int32_t, std::optional<std::string>, int32_t, int32_t) override {}
  void BuyPowerUp(int32_t, int32_t powerUpId, int32_t, int32_t tick) override {
    bought.emplace_back(powerUpId, tick);
  }
  void End(model::BattleProcessContext&) override {}
  int32_t spells = 0;
  std::vector<std::pair<int32_t, int32_t>> bought;  // (power-up, tick)
};

class BotBattle {
 public:
  explicit BotBattle(gameconfig::MapTemplate map = simulation::testing::OpenMap("open", 2),
                     std::optional<gameconfig::MapLevelTemplate> level = std::nullopt)
      : rules(std::move(map), std::move(level)) {
    wiring::RegisterClientTypes();
    rules.progress.randomSeed = kSeed;
    rules.factory.randomNumberGenerator =
        std::make_unique<simulation::RandomNumberGenerator>(kSeed);
    rules.factory.randomNumberGenerator->drawObserver =
        [this](simulation::DrawKind kind, int32_t min, int32_t max, int32_t result) {
          draws.push_back({rules.progress.tickNum, kind, min, max, result});
        };
  }

  // A chain of a new player led by `hero`, its tree the template's node.
  model::TrelkTO& AddBot(int32_t player, int32_t team, LongPosition at,
                         const gameconfig::BehaviourTemplate& bot,
                         model::Direction facing = model::Direction::E,
                         const std::string& hero = "bunny") {
    if (rules.init.GetPlayer(player) == nullptr) rules.AddPlayer(player, team, {hero});
    model::TrelkTO& t = rules.AddChain(player, at, facing);
    t.npcAttributes.emplace();
    auto& state = t.hero->behaviourState.emplace();
    std::unique_ptr<protobuf::IPolyMessage> built = bot.CreateBehaviourTO();
    state.behaviour.reset(
        std::unique_ptr<model::BehaviourTO>(dynamic_cast<model::BehaviourTO*>(built.release())));
    return t;
  }

  // The map's towers and bases as heroes of the progress, at full health.
  void AddTowersAndBases() {
    using gameconfig::EditorPointType;
    for (EditorPointType type : {EditorPointType::Tower, EditorPointType::Base}) {
      for (const gameconfig::EditorPoint& point : rules.map.GetTowersOrBases(type)) {
        const auto* data = point.data.As<gameconfig::TowerEditorPointData>();
        model::HeroTO hero;
        hero.heroId = rules.progress.NextHeroId();
        hero.templateId = data != nullptr ? data->templateId : std::nullopt;
        hero.mappedPlayerId = data != nullptr ? data->playerId : -1;
        hero.hp = 100;
        hero.stats.emplace().health = 100;
        hero.position = *point.position;
        (type == EditorPointType::Tower ? rules.progress.towers : rules.progress.bases)
            .push_back(std::move(hero));
      }
    }
  }

  model::BattleProcessContext& Context() { return rules.Context(); }
  model::BattleOngoingTO& Progress() { return rules.progress; }
  model::TrelkTO& Chain(size_t i) { return rules.progress.trelks[i]; }

  // One run of chain i's bot at the current tick.
  void Behave(size_t i) {
    model::TrelkTO& t = Chain(i);
    model::BehaviourContext bc(Context(), t, LongPosition(0, 0), *t.hero);
    t.hero->behaviourState->behaviour->Behave(bc, reactor);
    bc.WriteBack();
  }

  // Ticks [from, to): every bot behaves, then every chain moves.
  void Run(int32_t from, int32_t to) {
    for (int32_t tick = from; tick < to; ++tick) {
      rules.progress.tickNum = tick;
      // One context a tick, as the simulation builds it.
      model::BattleProcessContext& context = Context();
      for (size_t i = 0; i < rules.progress.trelks.size(); ++i) {
        if (Chain(i).hero) ai::BehaveNpcTrelk(context, Chain(i), reactor);
      }
      for (model::TrelkTO& t : rules.progress.trelks) {
        if (!t.hero) continue;
        rules.Trelks().FollowScheduledPath(t);
        if (!t.isStopped) t.trelkPosition = rules.Trelks().MoveHeadCopy(t, tick);
        rules.Trelks().UpdateHeroesPosition(t, tick);
      }
    }
  }

  int32_t DrawsSoFar() const { return static_cast<int32_t>(draws.size()); }

  static constexpr int32_t kSeed = 4242;
  simulation::testing::RulesFixture rules;
  QuietReActor reactor;
  std::vector<Draw> draws;
};

// FNV-1a over the trace, to pin a long one in a test.
inline uint64_t Digest(const std::vector<Draw>& trace) {
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](int64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= static_cast<uint8_t>(v >> (8 * i));
      h *= 1099511628211ull;
    }
  };
  for (const Draw& d : trace) {
    mix(d.tick);
    mix(static_cast<int32_t>(d.kind));
    mix(d.min);
    mix(d.max);
    mix(d.result);
  }
  return h;
}

}  // namespace trelk::modes::testing
