// Inputs chosen to make reads slow or large: keys aimed at one hash bucket,
// and runs of empty records that each become a default record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/protobuf/keyed_map.h"
#include "foundation/testing/test_messages.h"

namespace rt_test {
namespace {

using protobuf::Bytes;
using protobuf::InvalidMessageError;
using protobuf::WireReader;

// The integer hash maps used before keys were hashed under a secret key:
// invertible and public, so anyone could aim keys at one bucket.
uint64_t OldIntHash(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return x;
}

// Keys that all fall into the lowest 1/64 of the index under the old hash
// once the index has `buckets` buckets: one long cluster.
std::vector<int32_t> OldHashClusterKeys(size_t count, size_t buckets) {
  std::vector<int32_t> keys;
  for (uint32_t k = 0; keys.size() < count; ++k) {
    int32_t key = static_cast<int32_t>(k);
    uint64_t h = OldIntHash(static_cast<uint64_t>(static_cast<int64_t>(key)));
    if ((h & (buckets - 1)) < buckets / 64) keys.push_back(key);
  }
  return keys;
}

template <class K>
size_t StepsAfterInserting(const std::vector<K>& keys) {
  protobuf::KeyedMap<K, int32_t> m;
  for (size_t i = 0; i < keys.size(); ++i) m.Add(keys[i], static_cast<int32_t>(i));
  // The order stays the insertion order whatever the hash.
  size_t i = 0;
  for (const auto& e : m) EXPECT_EQ(e.first, keys[i++]);
  return m.ProbeSteps();
}

TEST(HashFlooding, ChosenIntegerKeysCostAboutAsMuchAsSequentialOnes) {
  const size_t n = 4096;
  std::vector<int32_t> sequential(n);
  for (size_t i = 0; i < n; ++i) sequential[i] = static_cast<int32_t>(i);
  std::vector<int32_t> chosen = OldHashClusterKeys(n, 2 * n);
  size_t base = StepsAfterInserting(sequential);
  size_t flood = StepsAfterInserting(chosen);
  // Under the old hash the chosen keys took about n * n / 2 steps.
  EXPECT_LT(flood, 4 * base + n) << "sequential " << base;
}

TEST(HashFlooding, SimilarStringKeysSpreadOut) {
  // Six-character ids differing in one position, and the same ids as
  // suffixes of one long common prefix.
  const size_t n = 4096;
  std::vector<std::string> ids, prefixed, sequential;
  for (size_t i = 0; i < n; ++i) {
    std::string id = "h00000";
    for (size_t j = 0, v = i; j < 4; ++j, v /= 8) id[5 - j] = static_cast<char>('0' + v % 8);
    ids.push_back(id);
    prefixed.push_back(std::string(200, 'x') + id);
    sequential.push_back(std::to_string(i));
  }
  size_t base = StepsAfterInserting(sequential);
  EXPECT_LT(StepsAfterInserting(ids), 4 * base + n);
  EXPECT_LT(StepsAfterInserting(prefixed), 4 * base + n);
}

// `count` empty children (field 3) of a Placed, after its leaf (field 2).
Bytes LeafThenEmptyChildren(size_t count) {
  Bytes b{0x12, 0x02, 0x08, 0x07};  // leaf { a: 7 }
  for (size_t i = 0; i < count; ++i) {
    b.push_back(0x1a);
    b.push_back(0x00);
  }
  return b;
}

TEST(ReadBudget, ARunPastTheCapFailsAndKeepsWhatCameBefore) {
  Bytes bytes = LeafThenEmptyChildren(1000);
  {
    Placed p;
    WireReader r(bytes);
    p.ReadFrom(r);  // within the default budget
    EXPECT_EQ(p.children.size(), 1000u);
    EXPECT_GE(r.Charged(), 1000 * sizeof(Placed));
  }
  Placed p;
  WireReader r(bytes);
  r.SetAllocationCap(100 * sizeof(Placed));
  EXPECT_THROW(p.ReadFrom(r), InvalidMessageError);
  ASSERT_TRUE(p.leaf);
  EXPECT_EQ(p.leaf->a, 7);
  EXPECT_LE(p.children.size(), 100u);
  EXPECT_LE(r.Charged(), 100 * sizeof(Placed));
  // The run was not reserved beyond what the cap pays for.
  EXPECT_LE(p.children.capacity(), 100u);
}

TEST(ReadBudget, DefaultBudgetGrowsWithTheInput) {
  // Empty Placed children cost far more than their two bytes each: a run
  // larger than the floor allows fails on its own, without a cap.
  size_t count = WireReader::kBudgetFloor / sizeof(Placed) * 4;
  ASSERT_GT(sizeof(Placed), 2 * WireReader::kBudgetPerInputByte);
  Placed p;
  EXPECT_THROW(protobuf::MessageReader::MergeFrom(p, LeafThenEmptyChildren(count)),
               InvalidMessageError);
}

TEST(ReadBudget, PolymorphicSubReadersChargeTheOuterRead) {
  EnsureTestRegistry();
  // root: an OrRequirement whose sub-message holds 200 empty children.
  OrRequirement orReq;
  orReq.requirements.resize(200);
  for (auto& c : orReq.requirements) c = Poly<Requirement>(PlayerLevelGateRequirement());
  RequirementHolder holder;
  holder.root = Poly<Requirement>(orReq);
  Bytes bytes = protobuf::MessageWriter::ToBytes(holder);

  WireReader full(bytes);
  RequirementHolder back;
  back.ReadFrom(full);
  EXPECT_TRUE(back == holder);
  EXPECT_GE(full.Charged(), 200 * sizeof(PlayerLevelGateRequirement));

  WireReader capped(bytes);
  capped.SetAllocationCap(full.Charged() / 2);
  RequirementHolder partial;
  EXPECT_THROW(partial.ReadFrom(capped), InvalidMessageError);
  EXPECT_LE(capped.Charged(), full.Charged() / 2);
}

TEST(ReadBudget, MapEntriesAreCharged) {
  AllKinds m;
  for (int32_t i = 0; i < 300; ++i) m.byA.Add(i, Leaf{});
  for (auto& e : m.byA) e.second.a = e.first;
  Bytes bytes = protobuf::MessageWriter::ToBytes(m);
  WireReader r(bytes);
  r.SetAllocationCap(100 * decltype(m.byA)::kEntryBytes);
  AllKinds back;
  EXPECT_THROW(back.ReadFrom(r), InvalidMessageError);
  EXPECT_GT(back.byA.size(), 0u);
  EXPECT_LE(back.byA.size(), 100u);
}

}  // namespace
}  // namespace rt_test
