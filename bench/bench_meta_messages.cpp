// Read, write, size and copy of a lost battle fetched again by its ticket:
// a three-minute battle's events, about 2,000, ours beside the stock
// protocol-buffers library on the same bytes. The stock schema sees each
// event as its shell with the kind's block as bytes ("Peer"); "PeerDecoded"
// also turns every block into its kind's message, the work ours does.
// Deep_* sizes and writes chains of nested values, to show that sizing costs
// the size once, not the size times the depth.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/peer_comparison.h"
#include "meta_messages.pb.h"
#include "player/meta_kinds.h"
#include "proto/battle_messages.h"
#include "proto/testing/meta_fixture.h"
#include "simulation/battle_events.h"
#include "wiring/client_types.h"

namespace {

namespace mp = trelk::game::proto;
using common::LongPosition;
namespace req = trelk::gameconfig::requirements;
using trelk::gameconfig::Direction;

constexpr int32_t kTicksPerSecond = 30;
// 180 seconds at 30 ticks a second make 5400 ticks.
constexpr int32_t kBattleTicks = 180 * kTicksPerSecond;
constexpr int32_t kPlayers = 6;

// Six players' commands over three minutes: mostly turns, then attacks,
// spells, chain spells, power-ups and movement toggles, in tick order.
mp::RespGetBattle ThreeMinuteBattle() {
  // The battle is the same on every run, since all choices come from one generator with a fixed
  // seed. Each tick gives at most one event, so the list is in tick order without sorting.
  mp::RespGetBattle reply;
  reply.initialBattle = mp::fixture::SmallBattle();
  reply.progress.emplace().tickNum = kBattleTicks;
  const trelk::simulation::BattleEventFactory make;
  std::vector<int32_t> seq(kPlayers, 0);
  uint32_t noise = 12345;
  const auto next = [&noise] {
    // A linear congruential step; unsigned arithmetic wraps, which the generator relies on. Bits 8
    // to 23 are returned, as the low bits of such a generator repeat quickly, so a value lies
    // between 0 and 65535 and is never negative.
    noise = noise * 1103515245u + 12345u;
    return static_cast<int32_t>((noise >> 8) & 0xffff);
  };
  for (int32_t tick = 0; tick < kBattleTicks; ++tick) {
    // About 37 ticks in 100 carry an event: 5400 * 0.37 is 1998, the 2,000 or so events wanted.
    if (next() % 100 >= 37) continue;
    const int32_t player = next() % kPlayers;
    // Each player's numbers start at 1 and rise by one per event, whatever the other players do in
    // between.
    const int32_t s = ++seq[player];
    const int32_t kind = next() % 100;
    // Map points in thousandths of a tile, inside a 60 by 40 tile map.
    const LongPosition aim(next() % 60000, next() % 40000);
    // The bounds are running totals, so the shares are the gaps between them: 55 turns, 20
    // attacks, 12 spells, 6 chain spells, 4 power-ups and 3 toggles in 100. Of 2,000 events that
    // is about 1,100, 400, 240, 120, 80 and 60.
    if (kind < 55) {
      reply.receivedEvents.push_back(
          make.ChangeDirection(player, tick, 3, static_cast<Direction>(next() % 8), s));
    } else if (kind < 75) {
      reply.receivedEvents.push_back(make.ApplyAttack(player, tick, 3, s, player * 10 + 1, aim));
    } else if (kind < 87) {
      reply.receivedEvents.push_back(
          make.ApplySpell(player, tick, 3, s, "spell_fireball-3", player * 10 + 2, aim));
    } else if (kind < 93) {
      reply.receivedEvents.push_back(
          make.ApplyTrelkSpell(player, tick, 3, s, "trelk_speed-2", player));
    } else if (kind < 97) {
      reply.receivedEvents.push_back(make.ApplyPowerUp(player, tick, 3, s, next() % 40, player));
    } else {
      reply.receivedEvents.push_back(make.ToggleTrelkMovement(player, tick, 3, s));
    }
  }
  return reply;
}

// The kind blocks of the stock view, decoded: what ours holds after reading.
struct DecodedEvents {
  std::vector<peer_meta::ChangeDirectionEvent> turns;
  std::vector<peer_meta::ApplyAttackEvent> attacks;
  std::vector<peer_meta::ApplySpellEvent> spells;
  std::vector<peer_meta::ApplyTrelkSpellEvent> trelkSpells;
  std::vector<peer_meta::ApplyPowerUpEvent> powerUps;
};

template <class Kind>
void DecodeInto(std::vector<Kind>& into, const std::string& block) {
  // The element is added first and parsed in place, so no finished message is copied or moved into
  // the list.
  into.emplace_back();
  into.back().ParseFromString(block);
}

void Decode(const peer_meta::RespGetBattle& shell, DecodedEvents& out) {
  for (const peer_meta::BattleEvent& e : shell.receivedevents()) {
    // The type number tells which message the block holds. The numbers and lists must match those
    // in Encode; a kind added to only one of the two would leave its blocks out of the decoded
    // work on one side.
    switch (e.inheritancetype()) {
      case 100:
        DecodeInto(out.turns, e.inheritancebytes());
        break;
      case 107:
        DecodeInto(out.attacks, e.inheritancebytes());
        break;
      case 101:
        DecodeInto(out.spells, e.inheritancebytes());
        break;
      case 105:
        DecodeInto(out.trelkSpells, e.inheritancebytes());
        break;
      case 108:
        DecodeInto(out.powerUps, e.inheritancebytes());
        break;
      // Events of other kinds keep their block as plain bytes in the shell, and Encode passes over
      // them in the same way.
      default:
        break;
    }
  }
}

// Each block encoded from its kind's message, then the shell.
std::string Encode(peer_meta::RespGetBattle& shell, const DecodedEvents& kinds) {
  // One read position for each kind, in the order turns, attacks, spells, chain spells, power-ups.
  // For the events turn, attack, turn, the loop takes turns[0], attacks[0] and turns[1]. The
  // positions are not checked against the lists, so kinds must have been decoded from a shell with
  // the same events in the same order.
  size_t at[5] = {0, 0, 0, 0, 0};
  for (peer_meta::BattleEvent& e : *shell.mutable_receivedevents()) {
    switch (e.inheritancetype()) {
      case 100:
        // SerializeToString replaces the string's content, so the same shell can be encoded again
        // and again without its blocks growing.
        kinds.turns[at[0]++].SerializeToString(e.mutable_inheritancebytes());
        break;
      case 107:
        kinds.attacks[at[1]++].SerializeToString(e.mutable_inheritancebytes());
        break;
      case 101:
        kinds.spells[at[2]++].SerializeToString(e.mutable_inheritancebytes());
        break;
      case 105:
        kinds.trelkSpells[at[3]++].SerializeToString(e.mutable_inheritancebytes());
        break;
      case 108:
        kinds.powerUps[at[4]++].SerializeToString(e.mutable_inheritancebytes());
        break;
      default:
        break;
    }
  }
  // The shell goes last because its bytes contain the blocks just written.
  return shell.SerializeAsString();
}

// A requirement nested `depth` times inside "not" requirements.
req::NotRequirement Chain(int depth) {
  req::PlayerLevelGateRequirement leaf;
  leaf.level = 7;
  protobuf::Poly<req::Requirement> inner(leaf);
  for (int i = 1; i < depth; ++i) {
    req::NotRequirement wrap;
    // Moved, not copied: copying the inner chain at each level would make building it cost the
    // square of the depth. The moved-from value is given a new one on the next line before it is
    // used again.
    wrap.requirement = std::move(inner);
    inner = protobuf::Poly<req::Requirement>(std::move(wrap));
  }
  req::NotRequirement top;
  top.requirement = std::move(inner);
  return top;
}

// Holds the battle in the forms the benchmarks read: our message, its bytes, the stock shell and
// the decoded blocks. The constructor stops the program if the stock side cannot account for all
// the bytes, since the ratios would then compare different work.
struct Fixture {
  mp::RespGetBattle ours;
  protobuf::Bytes bytes;
  peer_meta::RespGetBattle theirs;
  DecodedEvents decoded;
  Fixture() {
    trelk::wiring::RegisterClientTypes();
    ours = ThreeMinuteBattle();
    bytes = protobuf::MessageWriter::ToBytes(ours);
    if (!theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) std::abort();
    // The stock message must come out at the length it was read from; a different size would mean
    // the two schemas do not agree on the encoding.
    if (theirs.ByteSizeLong() != bytes.size()) std::abort();
    Decode(theirs, decoded);
    // Encoding writes into the shell's blocks, so the check works on a copy and leaves the shared
    // message as parsed. It compares lengths, not the bytes themselves.
    peer_meta::RespGetBattle again = theirs;
    if (Encode(again, decoded).size() != bytes.size()) std::abort();
  }
};

// Made on first use and shared from then on; benchmarks that need to write to it take their own
// copy.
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
void Peer_WriteDecoded(benchmark::State& s) {
  // Encode changes its shell, so this one is a private copy, made once outside the timing. Later
  // rounds write into block strings that already have their storage.
  peer_meta::RespGetBattle shell = F().theirs;
  for (auto _ : s) benchmark::DoNotOptimize(Encode(shell, F().decoded));
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Ours_Read(benchmark::State& s) {
  for (auto _ : s) {
    // A new message each time, so allocating and freeing all events is part of the figure.
    mp::RespGetBattle m;
    protobuf::MessageReader::MergeFrom(m, F().bytes);
    benchmark::DoNotOptimize(m);
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Peer_Read(benchmark::State& s) {
  for (auto _ : s) {
    peer_meta::RespGetBattle m;
    m.ParseFromArray(F().bytes.data(), static_cast<int>(F().bytes.size()));
    benchmark::DoNotOptimize(m);
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Peer_ReadDecoded(benchmark::State& s) {
  for (auto _ : s) {
    peer_meta::RespGetBattle m;
    m.ParseFromArray(F().bytes.data(), static_cast<int>(F().bytes.size()));
    // Also new in each round: the lists grow from empty and every kind's message is built again,
    // as our read has to do for its events.
    DecodedEvents kinds;
    Decode(m, kinds);
    benchmark::DoNotOptimize(m);
    benchmark::DoNotOptimize(kinds);
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * F().bytes.size()));
}
void Ours_Size(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(F().ours.CalculateSize());
}
void Peer_Size(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(F().theirs.ByteSizeLong());
}
void Peer_SizeDecoded(benchmark::State& s) {
  const DecodedEvents& k = F().decoded;
  for (auto _ : s) {
    // The shell's size already includes each block as bytes, so the total counts the decoded kinds
    // twice. It is not a message length; it only gathers the results so that every size is really
    // computed.
    size_t total = F().theirs.ByteSizeLong();
    for (const auto& e : k.turns) total += e.ByteSizeLong();
    for (const auto& e : k.attacks) total += e.ByteSizeLong();
    for (const auto& e : k.spells) total += e.ByteSizeLong();
    for (const auto& e : k.trelkSpells) total += e.ByteSizeLong();
    for (const auto& e : k.powerUps) total += e.ByteSizeLong();
    benchmark::DoNotOptimize(total);
  }
}
void Ours_Copy(benchmark::State& s) {
  for (auto _ : s) {
    mp::RespGetBattle m = F().ours;
    benchmark::DoNotOptimize(m);
  }
}
void Peer_Copy(benchmark::State& s) {
  for (auto _ : s) {
    peer_meta::RespGetBattle m(F().theirs);
    benchmark::DoNotOptimize(m);
  }
}

// Per-level cost of sizing and writing a chain: flat when each level's size
// is computed once, growing with the depth when every level sizes its whole
// subtree again.
void Deep_Size(benchmark::State& s) {
  // The chain benchmarks do not go through F(), which registers the types for the others, so they
  // do it themselves.
  trelk::wiring::RegisterClientTypes();
  // Built once before the loop; only the sizing is timed.
  const auto chain = Chain(static_cast<int>(s.range(0)));
  for (auto _ : s) benchmark::DoNotOptimize(chain.CalculateSize());
  // The counter is scaled by the iterations, divided by the elapsed time and then inverted, which
  // leaves the time per level. A chain of 4096 levels sized in 40.96 microseconds shows 10
  // nanoseconds.
  s.counters["ns_per_level"] = benchmark::Counter(
      static_cast<double>(s.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void Deep_Write(benchmark::State& s) {
  trelk::wiring::RegisterClientTypes();
  const auto chain = Chain(static_cast<int>(s.range(0)));
  // Each round writes into a new byte buffer, so its allocation is included and weighs most on the
  // short chains.
  for (auto _ : s) benchmark::DoNotOptimize(protobuf::MessageWriter::ToBytes(chain));
  s.counters["ns_per_level"] = benchmark::Counter(
      static_cast<double>(s.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(Ours_Write)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Write)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_WriteDecoded)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Read)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Read)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_ReadDecoded)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Size)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Size)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_SizeDecoded)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Copy)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_Copy)->Unit(benchmark::kMicrosecond);
// Depths 8, 64, 512 and 4096: each step is eight times deeper, so a cost that grew with the depth
// would stand out in the time per level.
BENCHMARK(Deep_Size)->RangeMultiplier(8)->Range(8, 4096)->Unit(benchmark::kNanosecond);
BENCHMARK(Deep_Write)->RangeMultiplier(8)->Range(8, 4096)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  // Ours has one write and one read; each is set beside both views of the peer.
  benchmark::RegisterBenchmark("Ours_WriteDecoded", Ours_Write)->Unit(benchmark::kMicrosecond);
  // These run the same functions a second time under another name, so each Decoded pair has a
  // measurement of its own for our side. They must be registered before the comparison runs.
  benchmark::RegisterBenchmark("Ours_ReadDecoded", Ours_Read)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Ours_SizeDecoded", Ours_Size)->Unit(benchmark::kMicrosecond);
  // Every name in the list below has an Ours_ and a Peer_ benchmark registered under it. Copy has
  // no Decoded form, so it is compared with the shell alone.
  PeerRatioReporter reporter(
      [] {
        return "battle fetched again: " + std::to_string(F().ours.receivedEvents.size()) +
               " events, " + std::to_string(F().bytes.size()) + " bytes";
      },
      {"Write", "WriteDecoded", "Read", "ReadDecoded", "Size", "SizeDecoded", "Copy"});
  return RunPeerComparison(argc, argv, reporter);
}
