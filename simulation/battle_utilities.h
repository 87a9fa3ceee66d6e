// Small utilities of the simulation: the deck leader, checks of map editor
// points, queue and counter helpers, and a seeded list permutation.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "gameconfig/editor_points.h"
#include "gameconfig/game_config.h"
#include "model/players.h"
#include "simulation/random_number_generator.h"
#include "simulation/view_events.h"

namespace trelk::simulation {

class BattlePlayerService {
 public:
  virtual ~BattlePlayerService() = default;
  // The first deck entry when it is the leader; null otherwise, even when a
  // later entry is.
  static const model::BattlePlayerInitHeroTO* GetDeckLeader(
      const model::BattlePlayerInitTO& player);
};

// A point without data, or with data of another kind, is invalid.
class Validator {
 public:
  static bool IsValidPlayerSpawnPoint(const gameconfig::EditorPoint& point);
  // The configuration is not consulted.
  static bool IsValidNpcSpawnPoint(const gameconfig::EditorPoint& point,
                                   const gameconfig::GameConfig& configuration);
  static bool IsValidTowerPoint(const gameconfig::EditorPoint& point);
  static bool IsValidStationaryNPCPoint(const gameconfig::EditorPoint& point);
};

class QueueExtensions {
 public:
  // In the sequence's order; into a std::queue, a deque or any container
  // with push_back.
  template <class Queue, class Range>
  static void EnqueueRange(Queue& queue, Range&& sequence) {
    for (auto&& e : sequence) {
      if constexpr (requires { queue.push(std::forward<decltype(e)>(e)); }) {
        queue.push(std::forward<decltype(e)>(e));
      } else {
        queue.push_back(std::forward<decltype(e)>(e));
      }
    }
  }
  // View events go by value, each of its own kind.
  template <class Range>
  static void EnqueueRange(ActionEventQueue& queue, Range&& sequence) {
    using E = std::remove_cvref_t<decltype(*std::begin(sequence))>;
    for (auto&& e : sequence) queue.Enqueue<E>(std::forward<decltype(e)>(e));
  }
};

class IdCounterHelper {
 public:
  // `counters` maps an id to a record with `id` and `count` (the player
  // model's IdCounter): a present id counts one more, a new one starts at 1.
  template <class Map>
  static void AddId(Map& counters, const std::string& id) {
    if (auto* c = Find(counters, id)) {
      ++c->count;
      return;
    }
    typename Map::mapped_type counter{};
    counter.id = id;
    counter.count = 1;
    Insert(counters, id, std::move(counter));
  }

 private:
  template <class Map>
  static auto* Find(Map& m, const std::string& id) {
    if constexpr (requires { m.Find(id); }) {
      return m.Find(id);
    } else {
      auto it = m.find(id);
      return it == m.end() ? nullptr : &it->second;
    }
  }
  template <class Map, class V>
  static void Insert(Map& m, const std::string& id, V value) {
    if constexpr (requires { m.Add(id, std::move(value)); }) {
      m.Add(id, std::move(value));
    } else {
      m.emplace(id, std::move(value));
    }
  }
};

class RandomListShuffle {
 public:
  // For i from 0 to count - 2, j = GetInRange(i, count) of a generator
  // seeded anew with `seed` at every step; i and j swap when they differ.
  template <class T>
  static void RandomPermutation(std::vector<T>& list, int32_t seed) {
    const auto count = static_cast<int32_t>(list.size());
    for (int32_t i = 0; i + 1 < count; ++i) {
      RandomNumberGenerator generator(seed);
      const int32_t j = generator.GetInRange(i, count);
      if (j != i) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }
};

}  // namespace trelk::simulation
