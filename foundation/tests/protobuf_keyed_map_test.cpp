#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/protobuf/keyed_map.h"

namespace {

using Map = protobuf::KeyedMap<int32_t, std::string>;

std::vector<int32_t> Keys(const Map& m) {
  std::vector<int32_t> k;
  for (const auto& e : m) k.push_back(e.first);
  return k;
}

TEST(KeyedMap, IteratesInInsertionOrder) {
  Map m;
  for (int32_t k : {5, 1, 9, 3}) m.Add(k, std::to_string(k));
  EXPECT_EQ(Keys(m), (std::vector<int32_t>{5, 1, 9, 3}));
  m.Set(1, "one");  // a present key keeps its place
  EXPECT_EQ(Keys(m), (std::vector<int32_t>{5, 1, 9, 3}));
  EXPECT_EQ(m.At(1), "one");
  EXPECT_THROW(m.Add(9, "x"), std::invalid_argument);
  EXPECT_FALSE(m.TryAdd(9, "x"));
  EXPECT_EQ(m.At(9), "9");
}

// A removed key leaves no place for a later one: the order depends on the
// entries alone, never on which keys were removed before.
TEST(KeyedMap, ANewKeyAlwaysComesLast) {
  Map m;
  for (int32_t k : {1, 2, 3, 4}) m.Add(k, "");
  m.Remove(2);
  m.Remove(4);
  m.Add(7, "");
  m.Add(8, "");
  m.Add(2, "");  // a removed key added again comes last too
  EXPECT_EQ(Keys(m), (std::vector<int32_t>{1, 3, 7, 8, 2}));
  EXPECT_FALSE(m.Contains(4));
  EXPECT_TRUE(m.Contains(8));
}

// A snapshot is a copy and a rejoin reads bytes: whichever way a map was
// obtained, it must take its next keys where the original does.
TEST(KeyedMap, CopiesAndMovesTakeNewKeysWhereTheSourceDoes) {
  Map m;
  for (int32_t k : {1, 2, 3, 4}) m.Add(k, "");
  m.Remove(1);
  m.Remove(3);
  Map copy = m;
  Map assigned;
  assigned.Add(99, "");
  assigned = m;
  Map source = m;
  Map moved = std::move(source);
  Map rebuilt;  // as read back: the entries added in their order
  for (const auto& e : m) rebuilt.Add(e.first, e.second);
  for (Map* map : {&m, &copy, &assigned, &moved, &rebuilt}) {
    map->Add(5, "");
    map->Add(6, "");
    map->Remove(4);
    map->Add(7, "");
    EXPECT_EQ(Keys(*map), (std::vector<int32_t>{2, 5, 6, 7}));
  }
}

TEST(KeyedMap, ManyInsertsAndRemovalsStayConsistent) {
  protobuf::KeyedMap<std::string, int32_t> m;
  for (int32_t i = 0; i < 2000; ++i) m.Add("k" + std::to_string(i), i);
  for (int32_t i = 0; i < 2000; i += 3) EXPECT_TRUE(m.Remove("k" + std::to_string(i)));
  for (int32_t i = 0; i < 2000; ++i) {
    const int32_t* v = m.Find("k" + std::to_string(i));
    if (i % 3 == 0) {
      EXPECT_EQ(v, nullptr);
    } else {
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(*v, i);
    }
  }
  EXPECT_EQ(m.size(), 2000u - 667u);
  // Removing most entries and adding new ones squeezes the holes out; the
  // survivors keep their order and the new keys follow.
  for (int32_t i = 0; i < 2000; ++i) {
    if (i % 3 != 0 && i % 10 != 1) {
      EXPECT_TRUE(m.Remove("k" + std::to_string(i)));
    }
  }
  for (int32_t i = 0; i < 50; ++i) m.Add("n" + std::to_string(i), -i);
  std::vector<std::string> order;
  for (const auto& e : m) order.push_back(e.first);
  std::vector<std::string> expected;
  for (int32_t i = 0; i < 2000; ++i) {
    if (i % 3 != 0 && i % 10 == 1) expected.push_back("k" + std::to_string(i));
  }
  for (int32_t i = 0; i < 50; ++i) expected.push_back("n" + std::to_string(i));
  EXPECT_EQ(order, expected);
  for (const std::string& k : expected) EXPECT_TRUE(m.Contains(k)) << k;
  EXPECT_FALSE(m.Contains("k3"));
  m.Clear();
  EXPECT_TRUE(m.empty());
  m.Add("a", 1);
  EXPECT_EQ(m.begin()->first, "a");
}

// Small maps are searched slot by slot, larger ones through the index: both
// find every present key (after removals too) and nothing else.
TEST(KeyedMap, FindsTheSameOnEitherSideOfTheScannedSize) {
  for (int32_t n : {0, 1, 7, 8, 9, 16}) {
    protobuf::KeyedMap<std::string, int32_t> m;
    for (int32_t i = 0; i < n; ++i) m.Add("k" + std::to_string(i), i);
    for (int32_t i = 1; i < n; i += 3) m.Remove("k" + std::to_string(i));
    for (int32_t i = -1; i <= n; ++i) {
      const std::string key = "k" + std::to_string(i);
      const bool present = i >= 0 && i < n && i % 3 != 1;
      const int32_t* v = m.Find(std::string_view(key));
      ASSERT_EQ(v != nullptr, present) << n << " " << key;
      if (present) {
        EXPECT_EQ(*v, i) << n << " " << key;
      }
      EXPECT_EQ(m.Contains(key), present) << n << " " << key;
    }
    // A removed key added again is found.
    if (n > 1) {
      m.Add("k1", 100);
      EXPECT_EQ(m.At("k1"), 100) << n;
    }
  }
}

TEST(KeyedMap, RemovingDuringIterationSkipsTheRemoved) {
  Map m;
  for (int32_t k : {1, 2, 3, 4}) m.Add(k, "");
  std::vector<int32_t> seen;
  for (auto it = m.begin(); it != m.end(); ++it) {
    seen.push_back(it->first);
    if (it->first == 2) m.Remove(3);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 4}));
}

// Filling in place must leave the map exactly as TryAdd would: a refused or
// failed entry keeps nothing, so later keys land alike.
TEST(KeyedMap, AddingInPlaceTakesSlotsAsTryAddDoes) {
  auto fillWith = [](int32_t key) {
    return [key](std::string& v) { v = std::to_string(key); };
  };
  auto keyOf = [](const std::string& v) { return std::stoi(v); };
  for (bool withRemovals : {false, true}) {
    SCOPED_TRACE(withRemovals ? "after removals" : "no removals");
    Map inPlace;
    Map plain;
    for (Map* m : {&inPlace, &plain}) {
      for (int32_t k : {1, 2, 3, 4}) m->Add(k, std::to_string(k));
      if (withRemovals) {
        m->Remove(2);
        m->Remove(4);
      }
    }
    EXPECT_FALSE(inPlace.TryAddInPlace(fillWith(3), keyOf));
    EXPECT_THROW(inPlace.TryAddInPlace([](std::string&) { throw std::runtime_error("fill"); },
                                       keyOf),
                 std::runtime_error);
    EXPECT_THROW(inPlace.TryAddInPlace([](std::string& v) { v = "x"; }, keyOf),
                 std::invalid_argument);
    EXPECT_FALSE(plain.TryAdd(3, "3"));
    for (int32_t k : {7, 8, 9}) {
      EXPECT_TRUE(inPlace.TryAddInPlace(fillWith(k), keyOf));
      EXPECT_TRUE(plain.TryAdd(k, std::to_string(k)));
    }
    EXPECT_EQ(Keys(inPlace), Keys(plain));
    EXPECT_EQ(inPlace.size(), plain.size());
    for (int32_t k : {1, 3, 7, 8, 9}) EXPECT_EQ(*inPlace.Find(k), std::to_string(k));
    EXPECT_EQ(inPlace.Find(2) != nullptr, !withRemovals);
  }
}

// A value that a cleared map keeps in its slot for the next in-place add.
struct Kept {
  std::string key;
  int32_t n = 0;
  void Clear() {
    key.clear();
    n = 0;
  }
  friend bool operator==(const Kept&, const Kept&) = default;
};
using KeptMap = protobuf::KeyedMap<std::string, Kept>;

std::vector<std::string> KeysOf(const KeptMap& m) {
  std::vector<std::string> k;
  for (const auto& e : m) k.push_back(e.first);
  return k;
}

// A cleared map refilled in place takes its kept slots (with their old keys
// and hashes) and must end up as a fresh map filled alike: same order, every
// key found under its own value, nothing else found. Refills that bring the
// old keys back in another order, new keys, fewer or more keys, a refused
// duplicate and a failing fill all pass through the kept slots.
TEST(KeyedMap, ARefillOfAClearedMapIsAFreshFill) {
  // Keys of 4 to 20 characters, so that short and long ones are compared.
  auto key = [](const char* prefix, int i) {
    return prefix + std::to_string(i) + std::string(static_cast<size_t>((i % 14 + 14) % 14), '.');
  };
  auto keys = [&key](const char* prefix, int from, int to) {
    std::vector<std::string> k;
    for (int i = from; i < to; ++i) k.push_back(key(prefix, i));
    return k;
  };
  auto reversed = [](std::vector<std::string> k) {
    return std::vector<std::string>(k.rbegin(), k.rend());
  };
  const std::vector<std::string> first = keys("key", 0, 40);
  const struct {
    const char* name;
    std::vector<std::string> refill;
  } cases[] = {
      {"same keys, same order", first},
      {"same keys reversed", reversed(first)},
      {"new keys", keys("other", 0, 40)},
      {"fewer keys", keys("key", 10, 15)},
      {"more keys", keys("key", 0, 100)},
      {"old and new mixed",
       [&] {
         std::vector<std::string> k = keys("key", 20, 40);
         for (const std::string& n : keys("new", 0, 30)) k.push_back(n);
         return k;
       }()},
      {"a duplicate is refused", {key("key", 1), key("key", 9), key("key", 1), key("key", 3)}},
      {"a fill fails", {key("key", 1), "fail", key("key", 9), key("key", 5)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeptMap reused;
    for (const std::string& k : first) {
      ASSERT_TRUE(reused.TryAddInPlace([&k](Kept& v) { v.key = k; },
                                       [](const Kept& v) -> const std::string& { return v.key; }));
    }
    reused.Remove(key("key", 3));  // a hole, let go by the clear
    reused.Clear();
    EXPECT_TRUE(reused.empty());
    EXPECT_EQ(reused.KeptForReuse(), first.size() - 1);
    KeptMap fresh;
    for (KeptMap* m : {&reused, &fresh}) {
      int32_t n = 0;
      for (const std::string& k : c.refill) {
        ++n;
        try {
          m->TryAddInPlace(
              [&k, n](Kept& v) {
                if (k == "fail") throw std::runtime_error("fill");
                v.key = k;
                v.n = n;
              },
              [](const Kept& v) -> const std::string& { return v.key; });
        } catch (const std::runtime_error&) {
        }
      }
    }
    EXPECT_EQ(KeysOf(reused), KeysOf(fresh));
    EXPECT_EQ(reused.size(), fresh.size());
    EXPECT_TRUE(reused == fresh);
    for (const std::string& k : keys("key", -1, 101)) {
      const Kept* v = reused.Find(k);
      ASSERT_EQ(v != nullptr, fresh.Contains(k)) << k;
      if (v != nullptr) {
        EXPECT_EQ(v->key, k);
      }
    }
    // Later adds and removals behave alike too.
    for (KeptMap* m : {&reused, &fresh}) {
      m->Remove(key("key", 9));
      m->Add("late", Kept{"late", 1});
      m->Remove(key("new", 0));
      m->Add(key("key", 9), Kept{key("key", 9), 2});
    }
    EXPECT_EQ(KeysOf(reused), KeysOf(fresh));
    for (const auto& e : fresh) EXPECT_TRUE(reused.Find(e.first) != nullptr) << e.first;
  }
}

// Plain adds into a cleared map take its kept slots too: the values never
// outnumber the slots, and the map is as a fresh one.
TEST(KeyedMap, AddsIntoAClearedMapTakeItsKeptSlots) {
  KeptMap m;
  for (int round = 0; round < 20; ++round) {
    m.Clear();
    EXPECT_LE(m.KeptForReuse(), 10u);
    for (int k = round % 3; k < 10; ++k) m.Add("k" + std::to_string(k), Kept{"v", k});
    EXPECT_EQ(m.size(), static_cast<size_t>(10 - round % 3));
    for (int k = 0; k < 10; ++k) {
      const Kept* v = m.Find("k" + std::to_string(k));
      ASSERT_EQ(v != nullptr, k >= round % 3) << round << " " << k;
      if (v != nullptr) {
        EXPECT_EQ(v->n, k);
      }
    }
  }
}

// The index's SipHash-1-3 reads whole words; it must hash exactly what the
// byte-at-a-time form of the function does, for every tail length.
uint64_t SipHash13Bytewise(const protobuf::detail::SipKey& k, const unsigned char* p, size_t n) {
  auto rotl = [](uint64_t x, int b) { return (x << b) | (x >> (64 - b)); };
  uint64_t v0 = k.k0 ^ 0x736f6d6570736575ULL, v1 = k.k1 ^ 0x646f72616e646f6dULL;
  uint64_t v2 = k.k0 ^ 0x6c7967656e657261ULL, v3 = k.k1 ^ 0x7465646279746573ULL;
  auto round = [&] {
    v0 += v1;
    v1 = rotl(v1, 13);
    v1 ^= v0;
    v0 = rotl(v0, 32);
    v2 += v3;
    v3 = rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = rotl(v1, 17);
    v1 ^= v2;
    v2 = rotl(v2, 32);
  };
  auto block = [&](uint64_t m) {
    v3 ^= m;
    round();
    v0 ^= m;
  };
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t m = 0;
    for (size_t j = 0; j < 8; ++j) m |= uint64_t{p[i + j]} << (8 * j);
    block(m);
  }
  uint64_t last = static_cast<uint64_t>(n) << 56;
  for (size_t j = 0; i + j < n; ++j) last |= uint64_t{p[i + j]} << (8 * j);
  block(last);
  v2 ^= 0xff;
  round();
  round();
  round();
  return v0 ^ v1 ^ v2 ^ v3;
}

TEST(KeyedMap, KeyHashMatchesSipHash13ForEveryLength) {
  unsigned char text[48];
  for (size_t i = 0; i < sizeof text; ++i) text[i] = static_cast<unsigned char>(i * 37 + 11);
  for (protobuf::detail::SipKey key :
       {protobuf::detail::SipKey{0, 0},
        protobuf::detail::SipKey{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL},
        protobuf::detail::ProcessSipKey()}) {
    for (size_t offset : {0u, 3u}) {
      for (size_t n = 0; n + offset <= sizeof text; ++n) {
        EXPECT_EQ(protobuf::detail::SipHash13::Bytes(key, text + offset, n),
                  SipHash13Bytewise(key, text + offset, n))
            << n << " at " << offset;
      }
    }
    uint64_t word = 0x1122334455667788ULL;
    unsigned char bytes[8];
    for (int j = 0; j < 8; ++j) bytes[j] = static_cast<unsigned char>(word >> (8 * j));
    EXPECT_EQ(protobuf::detail::SipHash13::Word(key, word), SipHash13Bytewise(key, bytes, 8));
  }
}

}  // namespace
