// Read, write, size and deep copy of a late-game player's whole state (the
// sync reply's body), ours beside the stock protocol-buffers library on the
// same bytes; and the meta rules on a late-game wallet: a hero level-up with
// its audit, and bursts of skin-piece top-ups with the unlock they lead to.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/peer_comparison.h"
#include "player.pb.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "player/game_logic.h"
#include "player/testing/player_fixture.h"
#include "player/testing/rules_fixture.h"

namespace {

struct Fixture {
  trelk::game::model::PlayerTO ours;
  protobuf::Bytes bytes;
  peer_player::PlayerTO theirs;
  Fixture() {
    ours = trelk::game::model::fixture::LateGamePlayer();
    bytes = protobuf::MessageWriter::ToBytes(ours);
    if (!theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) std::abort();
    if (theirs.SerializeAsString() != std::string(bytes.begin(), bytes.end())) std::abort();
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void Ours_Write(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(protobuf::MessageWriter::ToBytes(F().ours));
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Peer_Write(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(F().theirs.SerializeAsString());
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Ours_Read(benchmark::State& s) {
  for (auto _ : s) {
    trelk::game::model::PlayerTO p;
    protobuf::MessageReader::MergeFrom(p, F().bytes);
    benchmark::DoNotOptimize(p);
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Peer_Read(benchmark::State& s) {
  for (auto _ : s) {
    peer_player::PlayerTO p;
    p.ParseFromArray(F().bytes.data(), static_cast<int>(F().bytes.size()));
    benchmark::DoNotOptimize(p);
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Ours_Size(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(F().ours.CalculateSize());
}
void Peer_Size(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(F().theirs.ByteSizeLong());
}
void Ours_Copy(benchmark::State& s) {
  for (auto _ : s) {
    trelk::game::model::PlayerTO p = F().ours;
    benchmark::DoNotOptimize(p);
  }
}
void Peer_Copy(benchmark::State& s) {
  for (auto _ : s) {
    peer_player::PlayerTO p(F().theirs);
    benchmark::DoNotOptimize(p);
  }
}

// A late-game player (200 balances) and the rule configuration.
struct RulesFixture {
  trelk::gameconfig::GameConfig config = trelk::game::model::fixture::RulesConfig();
  OfflineClientContext context{&config};
  RulesFixture() {
    context.profile.SetPlayer(trelk::game::model::fixture::LateGameRulesPlayer(200));
    auto& wallet = context.profile.player->coreInfo->currencies;
    wallet.Find("Coins")->amount = 1'000'000'000;
    wallet.Find("HeroPieceknight")->amount = 1'000'000'000;
  }
};

// Knight 1 to 2 with the audit's body, as it leaves with the next command.
void Rules_LevelUpHero(benchmark::State& s) {
  RulesFixture f;
  auto& knight = *f.context.profile.player->heroes->unlockedHeroes.Find("knight");
  for (auto _ : s) {
    knight.level = 1;
    GameLogicHandler rules(f.context);
    if (rules.LevelUpHero(f.context.profile, "knight") != UpgradeHeroResult::Success) std::abort();
    benchmark::DoNotOptimize(f.context.queuedAudits.back()->GetRequestBody());
    f.context.queuedAudits.clear();
  }
}

// The wallet copy each rule takes twice: straight into the audit's list, or
// through a copy of the whole map first.
void Rules_WalletToList(benchmark::State& s) {
  RulesFixture f;
  const auto& core = *f.context.profile.player->coreInfo;
  for (auto _ : s) benchmark::DoNotOptimize(GameLogicHandler::CurrencyList(core));
}
void Rules_WalletToMapToList(benchmark::State& s) {
  RulesFixture f;
  const auto& core = *f.context.profile.player->coreInfo;
  for (auto _ : s) {
    trelk::game::model::PlayerCoreTO copy;
    copy.currencies = core.currencies;
    benchmark::DoNotOptimize(GameLogicHandler::CurrencyList(copy));
  }
}

// `n` skin-piece top-ups at one moment (one piece each; the skin needs 20),
// then the frames up to the unlock a second later.
void SkinTopups(benchmark::State& s, bool literal) {
  const int32_t n = static_cast<int32_t>(s.range(0));
  for (auto _ : s) {
    s.PauseTiming();
    auto f = std::make_unique<RulesFixture>();
    platform::engine::ManualClock clock;
    platform::engine::EngineLog log;
    platform::engine::Engine engine(clock, clock, log);
    auto listener = std::make_unique<GainHeroSkinCurrencyListener>(f->context, f->context.notifier,
                                                                   engine);
    PlayerCoreService& service = f->context.GetPlayerCoreService();
    auto& core = *f->context.profile.player->coreInfo;
    s.ResumeTiming();
    if (literal) {
      // One unlock pass per top-up, as when every top-up waits on its own.
      listener.reset();
      for (int32_t i = 0; i < n; ++i) service.TopupCurrency(core, {"SkinPieceknightGold", 1});
      GameLogicHandler rules(f->context);
      for (int32_t i = 0; i < n; ++i) rules.AutoUnlockHeroSkins(f->context.profile);
    } else {
      for (int32_t i = 0; i < n; ++i) service.TopupCurrency(core, {"SkinPieceknightGold", 1});
      for (int frame = 0; frame < 11; ++frame) engine.Step(std::chrono::milliseconds(100));
    }
    if (f->context.queuedAudits.size() != 1) std::abort();
    s.PauseTiming();
    listener.reset();
    f.reset();
    s.ResumeTiming();
  }
  s.SetItemsProcessed(s.iterations() * n);
}
void Rules_SkinTopups(benchmark::State& s) { SkinTopups(s, false); }
void Rules_SkinTopupsOnePassEach(benchmark::State& s) { SkinTopups(s, true); }

BENCHMARK(Rules_LevelUpHero)->Unit(benchmark::kMicrosecond);
BENCHMARK(Rules_WalletToList)->Unit(benchmark::kMicrosecond);
BENCHMARK(Rules_WalletToMapToList)->Unit(benchmark::kMicrosecond);
BENCHMARK(Rules_SkinTopups)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(Rules_SkinTopupsOnePassEach)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

BENCHMARK(Ours_Write)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Write)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Read)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Read)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Size)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Size)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Copy)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Copy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  PeerRatioReporter reporter(
      [] { return "player state: " + std::to_string(F().bytes.size()) + " bytes"; },
      {"Write", "Read", "Size", "Copy"});
  return RunPeerComparison(argc, argv, reporter);
}
