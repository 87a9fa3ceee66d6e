// Inputs built to make a read allocate far more than its size: runs of empty
// records that each become a large default record. Each must fail with
// InvalidMessageError within the read's budget and keep what came before.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/common/compression.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "gameconfig/testing/fixture_builder.h"
#include "model/battle_state.h"
#include "model/recording.h"
#include "model/testing/state_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define TRELK_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRELK_HEAP_HOOKS 1
#endif
#endif

#ifdef TRELK_HEAP_HOOKS
// The sanitizer runtime's allocator interface (its header is not always installed).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif

namespace {

using protobuf::Bytes;

// Peak heap growth over a call, from the sanitizer's allocation hooks.
class HeapPeak {
 public:
  static bool Available() {
#ifdef TRELK_HEAP_HOOKS
    return true;
#else
    return false;
#endif
  }
  static size_t Of(const std::function<void()>& f) {
#ifdef TRELK_HEAP_HOOKS
    static const int installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree);
    (void)installed;
    current_ = 0;
    peak_ = 0;
    counting_ = true;
    f();
    counting_ = false;
    return static_cast<size_t>(std::max<int64_t>(peak_.load(), 0));
#else
    f();
    return 0;
#endif
  }

 private:
#ifdef TRELK_HEAP_HOOKS
  static void OnMalloc(const volatile void*, size_t size) {
    if (!counting_) return;
    int64_t now = current_ += static_cast<int64_t>(size);
    int64_t p = peak_.load();
    while (now > p && !peak_.compare_exchange_weak(p, now)) {
    }
  }
  static void OnFree(const volatile void* ptr) {
    if (!counting_) return;
    current_ -= static_cast<int64_t>(__sanitizer_get_allocated_size(ptr));
  }
#endif
  static inline std::atomic<bool> counting_{false};
  static inline std::atomic<int64_t> current_{0};
  static inline std::atomic<int64_t> peak_{0};
};

void Varint(Bytes& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}
// Field `number` as a length-delimited value holding `payload`.
Bytes Field(int32_t number, const Bytes& payload) {
  Bytes out;
  Varint(out, protobuf::MakeTag(number, protobuf::WireType::LengthDelimited));
  Varint(out, payload.size());
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}
Bytes StringField(int32_t number, const std::string& s) {
  return Field(number, Bytes(s.begin(), s.end()));
}
// `count` empty values of field `number`.
Bytes EmptyRun(int32_t number, size_t count) {
  Bytes one = Field(number, {});
  Bytes out;
  out.reserve(one.size() * count);
  for (size_t i = 0; i < count; ++i) out.insert(out.end(), one.begin(), one.end());
  return out;
}
Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes TickNum(int32_t tick) {
  Bytes out{0x08};
  Varint(out, static_cast<uint64_t>(tick));
  return out;
}

// Battle state: progress (2) { tickNum 7, then empty chains (3) }.
Bytes EmptyChains(size_t n) { return Field(2, Cat(TickNum(7), EmptyRun(3, n))); }

// Configuration: maps (1) keyed by id, each map otherwise empty.
Bytes EmptyMapTemplates(size_t n) {
  Bytes out;
  for (size_t i = 0; i < n; ++i) {
    Bytes one = Field(1, StringField(1, "m" + std::to_string(i)));
    out.insert(out.end(), one.begin(), one.end());
  }
  return out;
}

// Configuration: one bundle (43) whose requirement list (7) holds n empty values.
Bytes EmptyRequirements(size_t n) {
  return Field(43, Cat(StringField(1, "bundle"), EmptyRun(7, n)));
}

template <class M>
void ReadWithBudget(M& m, std::span<const uint8_t> bytes) {
  protobuf::WireReader r(bytes);
  m.ReadFrom(r);
}

size_t Budget(size_t inputSize) {
  return std::max(protobuf::WireReader::kBudgetFloor,
                  inputSize * protobuf::WireReader::kBudgetPerInputByte);
}

struct HostileCase {
  const char* name;
  std::function<Bytes()> bytes;
  std::function<void(std::span<const uint8_t>)> read;
  // What a read without a budget would create, at the least.
  size_t unbudgeted;
};

TEST(HostileInput, EmptyRecordRunsFailWithinTheirBudget) {
  const size_t chains = 40000, templates = 40000, requirements = 100000;
  HostileCase cases[] = {
      {"empty chains in a battle state", [&] { return EmptyChains(chains); },
       [](std::span<const uint8_t> b) {
         trelk::model::BattleTO state;
         EXPECT_THROW(ReadWithBudget(state, b), protobuf::InvalidMessageError);
         ASSERT_TRUE(state.progress);
         EXPECT_EQ(state.progress->tickNum, 7);  // read before the run: kept
       },
       chains * sizeof(trelk::model::TrelkTO)},
      {"empty map templates in a configuration", [&] { return EmptyMapTemplates(templates); },
       [&](std::span<const uint8_t> b) {
         trelk::gameconfig::GameConfig config;
         EXPECT_THROW(ReadWithBudget(config, b), protobuf::InvalidMessageError);
         EXPECT_GT(config.maps.size(), 0u);
         EXPECT_LT(config.maps.size(), templates);
       },
       templates * sizeof(trelk::gameconfig::MapTemplate)},
      {"empty requirements of a bundle", [&] { return EmptyRequirements(requirements); },
       [](std::span<const uint8_t> b) {
         trelk::gameconfig::GameConfig config;
         EXPECT_THROW(ReadWithBudget(config, b), protobuf::InvalidMessageError);
       },
       requirements * (sizeof(trelk::gameconfig::requirements::UnknownRequirement) + 24)},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = c.bytes();
    size_t budget = Budget(bytes.size());
    ASSERT_GT(c.unbudgeted, budget) << "the shape must outgrow the budget";
    size_t peak = HeapPeak::Of([&] { c.read(bytes); });
    if (HeapPeak::Available()) {
      // The budget, plus the vector's geometric growth and the exception.
      EXPECT_LT(peak, 2 * budget + (size_t{64} << 10)) << "input " << bytes.size();
    }
  }
}

TEST(HostileInput, CompressedRecordingOfEmptyChainsFailsSmall) {
  // 1 MiB of empty chains inside the recording's battle state.
  Bytes raw = Field(2, EmptyChains((size_t{1} << 20) / 2));
  Bytes gzip = common::Compression::Compress(raw);
  EXPECT_LT(gzip.size(), size_t{8} << 10);
  size_t peak = HeapPeak::Of([&] {
    EXPECT_THROW(trelk::model::BattleRecordingTO::FromCompressedBytes(gzip),
                 protobuf::InvalidMessageError);
  });
  if (HeapPeak::Available()) {
    EXPECT_LT(peak, raw.size() + 2 * Budget(raw.size()));
  }
}

TEST(HostileInput, RealisticMessagesReadWellWithinTheBudget) {
  trelk::model::fixtures::ProgressShape shape;
  shape.chains = 12;
  shape.projectiles = 400;
  shape.draws = 20000;
  trelk::model::BattleTO state = trelk::model::fixtures::FullBattle(shape);
  trelk::model::BattleRecordingTO recording;
  recording.gameConfig = trelk::gameconfig::fixtures::FullGameConfig(20);
  recording.battleTO = state;
  for (int32_t i = 0; i < 5000; ++i) {
    recording.events.emplace_back(i, trelk::model::fixtures::Unknown<trelk::model::events::BattleEvent>(40 + i % 7, i));
  }
  auto check = [](const auto& m) {
    Bytes bytes = protobuf::MessageWriter::ToBytes(m);
    std::remove_cvref_t<decltype(m)> back;
    protobuf::WireReader r(bytes);
    back.ReadFrom(r);
    EXPECT_TRUE(back == m);
    // Real records cost a few times their bytes: far from the budget.
    double perByte = static_cast<double>(r.Charged()) / static_cast<double>(bytes.size());
    EXPECT_LT(perByte, protobuf::WireReader::kBudgetPerInputByte / 2.0);
  };
  check(state);
  check(*recording.gameConfig);
  check(recording);
}

}  // namespace
