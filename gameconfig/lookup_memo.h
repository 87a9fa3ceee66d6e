// Answers of the configuration's lookups by id that a battle asks for again
// and again (a chain's dash spell every tick, each hero's top level, a
// projectile's template): remembered for a few dozen ids, so that a repeated
// question costs a short scan instead of the seeded hash of its key.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace trelk::gameconfig {

// What a collection looked like when an answer was taken from it: its count
// and the address of its first entry. Adding or removing an entry, or a
// collection that moved, changes it.
struct CollectionStamp {
  size_t count = 0;
  const void* first = nullptr;

  template <class Map>
  static CollectionStamp Of(const Map& map) {
    return {map.size(), map.empty() ? nullptr : static_cast<const void*>(&*map.begin())};
  }
  friend bool operator==(const CollectionStamp&, const CollectionStamp&) = default;
};

// Answers by (id, level) for one lookup, valid while the stamps of the
// collections it reads stay as they were.
template <class V, size_t Collections = 1>
class IdMemo {
 public:
  static constexpr size_t kCapacity = 64;

  // Forgets every answer unless the collections look as they did.
  void Check(const std::array<CollectionStamp, Collections>& stamps) {
    for (size_t i = 0; i < Collections; ++i) {
      if (!(stamps[i] == stamps_[i])) {
        entries_.clear();
        for (size_t k = 0; k < Collections; ++k) stamps_[k] = stamps[k];
        return;
      }
    }
  }
  // The remembered answer, or null.
  const V* Find(std::string_view id, int32_t level = 0) const {
    const uint64_t head = Head(id);
    for (const Entry& e : entries_) {
      if (e.head == head && e.level == level && e.id == id) return &e.value;
    }
    return nullptr;
  }
  // Beyond the capacity an answer is not kept: the lookup is only slower.
  void Remember(std::string_view id, int32_t level, V value) {
    if (entries_.size() < kCapacity) entries_.push_back({Head(id), level, value, std::string(id)});
  }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t head;
    int32_t level;
    V value;
    std::string id;
  };
  // The length and the last eight bytes (ids tend to share their start).
  static uint64_t Head(std::string_view id) {
    uint64_t tail = 0;
    const size_t n = id.size() < 8 ? id.size() : 8;
    if (n != 0) std::memcpy(&tail, id.data() + id.size() - n, n);
    return tail ^ (static_cast<uint64_t>(id.size()) << 56);
  }

  std::array<CollectionStamp, Collections> stamps_{};
  std::vector<Entry> entries_;
};

}  // namespace trelk::gameconfig
