#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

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

}  // namespace
