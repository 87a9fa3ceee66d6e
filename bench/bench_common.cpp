// Hot paths of the battle's common utilities.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/common/long_position.h"
#include "foundation/common/mersenne_twister.h"
#include "foundation/common/quad_tree.h"

namespace {

using common::LongPosition;

// The fixed seed gives the same positions on every run, so results can be compared. With
// coordinates of at most 40,000 either way, they start well inside the quad tree's map, which
// reaches 50,000.
std::vector<LongPosition> Positions(size_t n) {
  common::MersenneTwister mt;
  mt.Seed(42);
  std::vector<LongPosition> v;
  v.reserve(n);
  for (size_t i = 0; i < n; ++i) v.emplace_back(mt.Random(-40000, 40000), mt.Random(-40000, 40000));
  return v;
}

void BM_Magnitude(benchmark::State& state) {
  const auto ps = Positions(1024);
  size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index, 1024 going back to 0, which works because the size is a power of
    // two. DoNotOptimize keeps the unused result from being compiled away.
    benchmark::DoNotOptimize(ps[i++ & 1023].Magnitude());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Magnitude);

void BM_Normalize(benchmark::State& state) {
  const auto ps = Positions(1024);
  size_t i = 0;
  for (auto _ : state) {
    // Works on a copy, so each lap over the list normalizes the same input vectors. The copying is
    // timed too.
    LongPosition p = ps[i++ & 1023];
    benchmark::DoNotOptimize(p.Normalize());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Normalize);

void BM_MagnitudeExact(benchmark::State& state) {
  const auto ps = Positions(1024);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ps[i++ & 1023].MagnitudeExact());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MagnitudeExact);

void BM_Rotate(benchmark::State& state) {
  const auto ps = Positions(1024);
  size_t i = 0;
  for (auto _ : state) {
    // Angles go from 0 to 355 in steps of 5. As 72 does not divide 1024, position and angle pair
    // up differently on each lap, repeating only after 9,216 rounds.
    benchmark::DoNotOptimize(ps[i & 1023].Rotate(static_cast<int32_t>((i % 72) * 5)));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Rotate);

void BM_TwisterRandom(benchmark::State& state) {
  common::MersenneTwister mt;
  mt.Seed(12345);
  // The generator is seeded once and runs on, so any periodic work on its state is averaged into
  // the result.
  for (auto _ : state) benchmark::DoNotOptimize(mt.Random());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TwisterRandom);

void BM_TwisterRandomInRange(benchmark::State& state) {
  common::MersenneTwister mt;
  mt.Seed(12345);
  for (auto _ : state) benchmark::DoNotOptimize(mt.Random(0, 1000));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TwisterRandomInRange);

class Hero : public common::NGQuadTreeItem {
 public:
  std::string GetNGItemId() const override { return "hero"; }
};

// The count is reached through the pointer handed to Process, so one handler without state serves
// all the queries.
class CountHits : public common::NGQuadTreeItemHandler<int64_t*> {
 public:
  bool ApplyFoundItem(int64_t* hits, common::NGQuadTreeItem*) override {
    ++*hits;
    return true;
  }
};

// One battle tick: every hero moves, the tree is cleared and refilled, and
// each hero queries its surroundings (attack range as a circle) once.
void BM_QuadTreeTick(benchmark::State& state) {
  const auto heroes = static_cast<size_t>(state.range(0));
  const common::Rectangle map(-50000, -50000, 100000, 100000);
  common::NGQuadTree tree(0, map, nullptr, 5, 16);
  // Sized once and never grown, because the tree is given pointers to the elements.
  std::vector<Hero> items(heroes);
  auto pos = Positions(heroes);
  common::MersenneTwister mt;
  mt.Seed(7);
  CountHits handler;
  int64_t hits = 0;
  for (auto _ : state) {
    // The bounds change below, so the last tick's entries must go first; otherwise heroes would be
    // entered again beside their old places.
    tree.Clear();
    for (size_t i = 0; i < heroes; ++i) {
      pos[i] = pos[i] + LongPosition(mt.Random(-60, 61), mt.Random(-60, 61));
      // A box of 800 centred on the hero: x = 1000 spans 600 to 1400.
      items[i].bound = common::Rectangle(pos[i].x - 400, pos[i].y - 400, 800, 800);
      tree.Insert(&items[i]);
    }
    // A second loop, so that each query sees every hero already moved and inserted.
    for (size_t i = 0; i < heroes; ++i) {
      const common::Circle range(pos[i].x, pos[i].y, 3000);
      tree.Process<int64_t*>(range, handler, &hits, false);
    }
  }
  benchmark::DoNotOptimize(hits);
  // Counts heroes, not ticks: 1,000 ticks of 300 heroes are 300,000 items, which keeps the rates
  // of the three sizes comparable.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(heroes));
  state.counters["hits/tick"] =
      benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_QuadTreeTick)->Arg(100)->Arg(300)->Arg(600);

}  // namespace

BENCHMARK_MAIN();
