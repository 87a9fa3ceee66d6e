// An insertion-ordered map: entries iterate in the order their keys were
// first inserted; a removed key leaves no place behind and a new key always
// comes last. The order is thus a function of the entries alone, so a map
// that is copied, moved or read back from its bytes takes later keys exactly
// where the original does. Removal leaves a hole in the slot list, skipped by
// iteration and squeezed out when holes outnumber entries. Lookups go through
// a hash index, which never influences the order.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace protobuf {

template <class B>
class Poly;

namespace detail {

// Keys of maps read from outside are chosen by whoever wrote the bytes, so the
// index hashes them with SipHash-1-3 under a key drawn once per process: nobody
// can aim keys at one bucket without knowing it. The order of a map never
// depends on the hash, so the battle stays deterministic.
struct SipKey {
  uint64_t k0 = 0;
  uint64_t k1 = 0;
};
SipKey MakeProcessSipKey();
inline const SipKey& ProcessSipKey() {
  static const SipKey key = MakeProcessSipKey();
  return key;
}

class SipHash13 {
 public:
  explicit SipHash13(const SipKey& k)
      : v0_(k.k0 ^ 0x736f6d6570736575ULL),
        v1_(k.k1 ^ 0x646f72616e646f6dULL),
        v2_(k.k0 ^ 0x6c7967656e657261ULL),
        v3_(k.k1 ^ 0x7465646279746573ULL) {}

  static uint64_t Word(const SipKey& k, uint64_t m) {
    SipHash13 h(k);
    h.Block(m);
    return h.Finish(uint64_t{8} << 56);
  }
  static uint64_t Bytes(const SipKey& k, const void* data, size_t n) {
    SipHash13 h(k);
    const unsigned char* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) h.Block(Load64(p + i));
    // The last 0..7 bytes in as few loads as they allow; overlapping loads
    // read the same bytes twice, which the OR leaves as they are.
    const size_t rem = n - i;
    uint64_t tail = 0;
    if (rem != 0 && n >= 8) {
      tail = Load64(p + n - 8) >> (64 - 8 * rem);
    } else if (rem >= 4) {
      tail = uint64_t{Load32(p + i)} | (uint64_t{Load32(p + i + rem - 4)} << (8 * (rem - 4)));
    } else if (rem != 0) {
      tail = uint64_t{p[i]} | (uint64_t{p[i + rem / 2]} << (8 * (rem / 2))) |
             (uint64_t{p[i + rem - 1]} << (8 * (rem - 1)));
    }
    return h.Finish((static_cast<uint64_t>(n) << 56) | tail);
  }

 private:
  // Little-endian words, whatever the machine's order.
  static uint64_t Load64(const unsigned char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
  }
  static uint32_t Load32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    return v;
  }
  static uint64_t Rotl(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }
  void Round() {
    v0_ += v1_;
    v1_ = Rotl(v1_, 13);
    v1_ ^= v0_;
    v0_ = Rotl(v0_, 32);
    v2_ += v3_;
    v3_ = Rotl(v3_, 16);
    v3_ ^= v2_;
    v0_ += v3_;
    v3_ = Rotl(v3_, 21);
    v3_ ^= v0_;
    v2_ += v1_;
    v1_ = Rotl(v1_, 17);
    v1_ ^= v2_;
    v2_ = Rotl(v2_, 32);
  }
  void Block(uint64_t m) {
    v3_ ^= m;
    Round();
    v0_ ^= m;
  }
  uint64_t Finish(uint64_t last) {
    Block(last);
    v2_ ^= 0xff;
    Round();
    Round();
    Round();
    return v0_ ^ v1_ ^ v2_ ^ v3_;
  }
  uint64_t v0_, v1_, v2_, v3_;
};

template <class K>
struct KeyHash {
  size_t operator()(const K& k) const {
    if constexpr (std::is_enum_v<K>) {
      return Mix(static_cast<uint64_t>(static_cast<std::underlying_type_t<K>>(k)));
    } else if constexpr (std::is_integral_v<K>) {
      return Mix(static_cast<uint64_t>(k));
    } else {
      return std::hash<K>{}(k);
    }
  }
  static size_t Mix(uint64_t x) { return static_cast<size_t>(SipHash13::Word(ProcessSipKey(), x)); }
};

template <class V>
struct IsPolyValue : std::false_type {};
template <class B>
struct IsPolyValue<Poly<B>> : std::true_type {};

template <>
struct KeyHash<std::string> {
  size_t operator()(std::string_view k) const {
    return static_cast<size_t>(SipHash13::Bytes(ProcessSipKey(), k.data(), k.size()));
  }
};

}  // namespace detail

template <class K, class V>
class KeyedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  // `first` is the key: never change it through an iterator.
  struct Entry {
    K first;
    V second;
  };

  class iterator;
  class const_iterator;
  // Memory one entry takes: its slot, its stored hash and its buckets.
  static constexpr size_t kEntryBytes =
      sizeof(std::optional<Entry>) + sizeof(size_t) + 2 * sizeof(int32_t);

  // The special members are declared here and defined below the class, so
  // that a map declared extern (PB_EXTERN_MAP) keeps them, and the special
  // members of its values, in the library that owns the values.
  KeyedMap();
  KeyedMap(std::initializer_list<std::pair<K, V>> init) {
    for (auto& kv : init) Add(kv.first, kv.second);
  }
  KeyedMap(const KeyedMap& other) { CopyFrom(other); }
  KeyedMap(KeyedMap&&) noexcept;
  // Copied over slot by slot, so the values already here are assigned in
  // place and keep their storage.
  KeyedMap& operator=(const KeyedMap& other) {
    if (this == &other) return *this;
    if (other.used_ == other.count_) {
      slots_.assign(other.slots_.begin(), other.slots_.begin() + Offset(other.used_));
      hashes_.assign(other.hashes_.begin(), other.hashes_.begin() + Offset(other.used_));
      buckets_ = other.buckets_;
      count_ = other.count_;
      used_ = other.used_;
    } else {
      Clear();
      CopyFrom(other);
    }
    return *this;
  }
  KeyedMap& operator=(KeyedMap&&) noexcept;
  ~KeyedMap();

  size_t size() const { return count_; }
  int32_t Count() const { return static_cast<int32_t>(count_); }
  bool empty() const { return count_ == 0; }

  template <class Q>
  V* Find(const Q& key) {
    int32_t s = FindSlot(key);
    return s < 0 ? nullptr : &slots_[static_cast<size_t>(s)]->second;
  }
  template <class Q>
  const V* Find(const Q& key) const {
    int32_t s = FindSlot(key);
    return s < 0 ? nullptr : &slots_[static_cast<size_t>(s)]->second;
  }
  template <class Q>
  bool Contains(const Q& key) const {
    return FindSlot(key) >= 0;
  }
  template <class Q>
  V& At(const Q& key) {
    V* v = Find(key);
    if (!v) throw std::out_of_range("The given key was not present in the dictionary.");
    return *v;
  }
  template <class Q>
  const V& At(const Q& key) const {
    const V* v = Find(key);
    if (!v) throw std::out_of_range("The given key was not present in the dictionary.");
    return *v;
  }

  // Inserts a new key; false (and no change) when the key is present.
  bool TryAdd(K key, V value) {
    size_t h = Hash(key);
    Probe p = ProbeFor(key, h);
    if (p.slot >= 0) return false;
    InsertNew(std::move(key), std::move(value), h, p);
    return true;
  }
  // Inserts a new key; a present key is an error.
  void Add(K key, V value) {
    if (!TryAdd(std::move(key), std::move(value))) {
      throw std::invalid_argument("An item with the same key has already been added.");
    }
  }
  // Fills a new last slot's value in place with `fill`, then keys it by
  // `keyOf(value)`; false, and nothing kept, when that key is present. A
  // throwing `fill` or `keyOf` keeps nothing. A slot a cleared map kept is
  // filled again where it is; when its old key comes back, so does its hash.
  template <class Fill, class KeyOf>
  bool TryAddInPlace(Fill&& fill, KeyOf&& keyOf) {
    MakeRoomForOne();
    const size_t s = used_;
    const bool kept = s < slots_.size();
    if (!kept) {
      slots_.emplace_back(std::in_place);
      hashes_.push_back(0);
    }
    Entry& e = *slots_[s];
    size_t h;
    try {
      fill(e.second);
      decltype(auto) key = keyOf(std::as_const(e.second));
      if (kept && SameKey(e.first, key)) {
        h = hashes_[s];
      } else {
        e.first = key;
        h = Hash(e.first);
      }
    } catch (...) {
      DropOpened(s);
      throw;
    }
    Probe p = ProbeFor(e.first, h);
    if (p.slot >= 0) {
      DropOpened(s);
      return false;
    }
    hashes_[s] = h;
    ++used_;
    Place(static_cast<int32_t>(s), p);
    return true;
  }
  // Room for n more entries without moving any.
  void ReserveMore(size_t n) {
    size_t want = used_ + n;
    if (want <= slots_.capacity()) return;
    want = std::max(want, slots_.capacity() * 2);
    slots_.reserve(want);
    hashes_.reserve(want);
    if ((count_ + n) * 2 > buckets_.size()) Rehash((count_ + n) * 2);
  }

  // Puts a value: a present key keeps its position and gets the value.
  V& Set(K key, V value) {
    int32_t s = FindSlot(key);
    if (s >= 0) {
      slots_[static_cast<size_t>(s)]->second = std::move(value);
      return slots_[static_cast<size_t>(s)]->second;
    }
    return Insert(std::move(key), std::move(value));
  }
  V& operator[](const K& key) {
    int32_t s = FindSlot(key);
    if (s >= 0) return slots_[static_cast<size_t>(s)]->second;
    return Insert(K(key), V{});
  }
  template <class Q>
  bool Remove(const Q& key) {
    if (buckets_.empty()) return false;
    size_t mask = buckets_.size() - 1;
    size_t b = Hash(key) & mask;
    while (buckets_[b] >= 0) {
      int32_t s = buckets_[b];
      if (slots_[static_cast<size_t>(s)]->first == key) {
        EraseBucket(b);
        // Never squeezed here: removing while iterating stays safe.
        slots_[static_cast<size_t>(s)].reset();
        --count_;
        return true;
      }
      b = (b + 1) & mask;
    }
    return false;
  }
  // Empties the map. Message values are cleared and kept in their slots,
  // key and all, to be filled again by the next adds (a read) without
  // allocating. A read of the same shape of map finds each value where it
  // was (a polymorphic value of the same subtype, lists of the same length)
  // and each key's hash beside it.
  void Clear() {
    if constexpr (KeepsSpares()) {
      size_t to = 0;
      for (size_t from = 0; from < slots_.size(); ++from) {
        std::optional<Entry>& slot = slots_[from];
        if (!Keepable(slot)) continue;  // holes and absent values are let go
        if (from < used_) {
          if constexpr (detail::IsPolyValue<V>::value) {
            slot->second->Clear();
          } else {
            slot->second.Clear();
          }
        }
        if (to != from) {
          slots_[to] = std::move(slot);
          hashes_[to] = hashes_[from];
        }
        ++to;
      }
      slots_.erase(slots_.begin() + Offset(to), slots_.end());
      hashes_.resize(to);
    } else {
      slots_.clear();
      hashes_.clear();
    }
    // The index keeps its size: refilling it to where it was needs no rehash.
    std::fill(buckets_.begin(), buckets_.end(), -1);
    count_ = 0;
    used_ = 0;
  }
  // Cleared values held for the next adds.
  size_t KeptForReuse() const { return slots_.size() - used_; }
  // No room for one more entry without growing.
  bool Full() const { return used_ == slots_.capacity(); }
  void reserve(size_t n) {
    slots_.reserve(n);
    hashes_.reserve(n);
    if (n * 2 > buckets_.size()) Rehash(n * 2);
  }

  // Order-insensitive equality of keys and values.
  friend bool operator==(const KeyedMap& a, const KeyedMap& b) {
    if (a.count_ != b.count_) return false;
    for (const auto& e : a) {
      const V* other = b.Find(e.first);
      if (!other || !(*other == e.second)) return false;
    }
    return true;
  }

  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = Entry*;
    using reference = Entry&;
    iterator() = default;
    Entry& operator*() const { return **it_; }
    Entry* operator->() const { return &**it_; }
    iterator& operator++() {
      ++it_;
      Skip();
      return *this;
    }
    iterator operator++(int) {
      iterator t = *this;
      ++*this;
      return t;
    }
    bool operator==(const iterator& o) const { return it_ == o.it_; }

   private:
    friend class KeyedMap;
    using Base = typename std::vector<std::optional<Entry>>::iterator;
    iterator(Base it, Base end) : it_(it), end_(end) { Skip(); }
    void Skip() {
      while (it_ != end_ && !it_->has_value()) ++it_;
    }
    Base it_{}, end_{};
  };
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = const Entry*;
    using reference = const Entry&;
    const_iterator() = default;
    const Entry& operator*() const { return **it_; }
    const Entry* operator->() const { return &**it_; }
    const_iterator& operator++() {
      ++it_;
      Skip();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator t = *this;
      ++*this;
      return t;
    }
    bool operator==(const const_iterator& o) const { return it_ == o.it_; }

   private:
    friend class KeyedMap;
    using Base = typename std::vector<std::optional<Entry>>::const_iterator;
    const_iterator(Base it, Base end) : it_(it), end_(end) { Skip(); }
    void Skip() {
      while (it_ != end_ && !it_->has_value()) ++it_;
    }
    Base it_{}, end_{};
  };

  iterator begin() { return iterator(slots_.begin(), UsedEnd()); }
  iterator end() { return iterator(UsedEnd(), UsedEnd()); }
  const_iterator begin() const { return const_iterator(slots_.begin(), UsedEnd()); }
  const_iterator end() const { return const_iterator(UsedEnd(), UsedEnd()); }

  // Bucket steps that finding every key once takes beyond its first look:
  // the work a flood of colliding keys would multiply.
  size_t ProbeSteps() const {
    size_t steps = 0;
    size_t mask = buckets_.size() - 1;
    for (size_t b = 0; b < buckets_.size(); ++b) {
      if (buckets_[b] < 0) continue;
      size_t home = hashes_[static_cast<size_t>(buckets_[b])] & mask;
      steps += (b - home) & mask;
    }
    return steps;
  }

  // Visits the values last to first (the backward writer's order).
  template <class F>
  void ForEachBackward(F&& f) const {
    for (size_t s = used_; s-- > 0;) {
      if (slots_[s].has_value()) f(slots_[s]->second);
    }
  }

 private:
  static std::ptrdiff_t Offset(size_t n) { return static_cast<std::ptrdiff_t>(n); }
  typename std::vector<std::optional<Entry>>::iterator UsedEnd() {
    return slots_.begin() + Offset(used_);
  }
  typename std::vector<std::optional<Entry>>::const_iterator UsedEnd() const {
    return slots_.begin() + Offset(used_);
  }

  // A slot opened by TryAddInPlace that keeps nothing after all: the slot
  // list is as it was, less the one kept value that was in it.
  void DropOpened(size_t s) {
    if (s + 1 != slots_.size()) {
      slots_[s] = std::move(slots_.back());
      hashes_[s] = hashes_.back();
    }
    slots_.pop_back();
    hashes_.pop_back();
  }
  // Key equality, with short string keys compared a word at a time.
  template <class Q>
  static bool SameKey(const K& a, const Q& b) {
    if constexpr (std::is_same_v<K, std::string> && std::is_same_v<Q, std::string>) {
      const size_t n = a.size();
      if (n != b.size()) return false;
      if (n >= 8 && n <= 16) {
        uint64_t a0, a1, b0, b1;
        std::memcpy(&a0, a.data(), 8);
        std::memcpy(&a1, a.data() + n - 8, 8);
        std::memcpy(&b0, b.data(), 8);
        std::memcpy(&b1, b.data() + n - 8, 8);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
      }
      return std::memcmp(a.data(), b.data(), n) == 0;
    } else {
      return a == b;
    }
  }
  template <class Q>
  static size_t Hash(const Q& key) {
    if constexpr (std::is_same_v<K, std::string>) {
      return detail::KeyHash<std::string>{}(std::string_view(key));
    } else {
      return detail::KeyHash<K>{}(key);
    }
  }
  template <class Q>
  int32_t FindSlot(const Q& key) const {
    // Keys are unique, so a look at each of a few slots finds the slot the
    // index would, without hashing.
    if (used_ <= kScannedSlots) {
      for (size_t s = 0; s < used_; ++s) {
        if (slots_[s].has_value() && slots_[s]->first == key) return static_cast<int32_t>(s);
      }
      return -1;
    }
    return ProbeFor(key, Hash(key)).slot;
  }
  // Where a key is in the index: its slot, or -1 and the empty bucket that
  // ends its run, with the steps taken to get there.
  struct Probe {
    int32_t slot;
    size_t bucket;
    size_t steps;
  };
  template <class Q>
  Probe ProbeFor(const Q& key, size_t h) const {
    if (buckets_.empty()) return {-1, 0, 0};
    size_t mask = buckets_.size() - 1;
    size_t b = h & mask;
    size_t steps = 0;
    for (int32_t s; (s = buckets_[b]) >= 0; b = (b + 1) & mask, ++steps) {
      if (hashes_[static_cast<size_t>(s)] == h && slots_[static_cast<size_t>(s)]->first == key) {
        return {s, b, steps};
      }
    }
    return {-1, b, steps};
  }
  V& Insert(K key, V value) {
    size_t h = Hash(key);
    Probe p = ProbeFor(key, h);
    return InsertNew(std::move(key), std::move(value), h, p);
  }
  // A key known to be absent, whose probe `p` was taken before any change.
  V& InsertNew(K key, V value, size_t h, Probe p) {
    if (MakeRoomForOne()) p = ProbeFor(key, h);
    const size_t s = used_;
    if (s < slots_.size()) {
      slots_[s]->first = std::move(key);
      slots_[s]->second = std::move(value);
      hashes_[s] = h;
    } else {
      slots_.emplace_back(Entry{std::move(key), std::move(value)});
      hashes_.push_back(h);
    }
    ++used_;
    Place(static_cast<int32_t>(s), p);
    return slots_[s]->second;
  }
  // Before a new last slot: holes squeezed out once they outnumber the
  // entries (so the slot list stays within twice the entries), and an index
  // at most half full. True when the index was rebuilt.
  bool MakeRoomForOne() {
    bool rebuilt = false;
    if (used_ - count_ > std::max<size_t>(count_, kScannedSlots)) {
      Squeeze();
      rebuilt = true;
    }
    if ((count_ + 1) * 2 > buckets_.size()) {
      Rehash(std::max<size_t>(16, buckets_.size() * 2));
      rebuilt = true;
    }
    return rebuilt;
  }
  // Drops the holes, keeping the entries' order; the kept slots behind
  // close up.
  void Squeeze() {
    size_t to = 0;
    for (size_t from = 0; from < used_; ++from) {
      if (!slots_[from].has_value()) continue;
      if (to != from) {
        slots_[to] = std::move(slots_[from]);
        hashes_[to] = hashes_[from];
      }
      ++to;
    }
    slots_.erase(slots_.begin() + Offset(to), slots_.begin() + Offset(used_));
    hashes_.erase(hashes_.begin() + Offset(to), hashes_.begin() + Offset(used_));
    used_ = to;
    Rehash(buckets_.size());
  }
  // Indexes slot s, new and counted, in the empty bucket its probe found.
  void Place(int32_t s, const Probe& p) {
    buckets_[p.bucket] = s;
    // A run this long is bad luck under a secret hash key; a larger table
    // splits it. The table stays within a fixed multiple of the entries.
    if (p.steps > kMaxProbe && buckets_.size() < kMaxSparseness * (count_ + 1)) {
      Rehash(buckets_.size() * 2);
    }
    ++count_;
  }
  // Backward-shift deletion keeps probe chains intact without tombstones.
  void EraseBucket(size_t hole) {
    size_t mask = buckets_.size() - 1;
    size_t i = hole;
    for (;;) {
      i = (i + 1) & mask;
      if (buckets_[i] < 0) break;
      size_t home = hashes_[static_cast<size_t>(buckets_[i])] & mask;
      // Move entry i into the hole when its home is not in (hole, i].
      bool between = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
      if (!between) {
        buckets_[hole] = buckets_[i];
        hole = i;
      }
    }
    buckets_[hole] = -1;
  }
  void Rehash(size_t want) {
    size_t n = 16;
    while (n < want) n <<= 1;
    for (;;) {
      buckets_.assign(n, -1);
      size_t mask = n - 1;
      size_t longest = 0;
      for (size_t s = 0; s < used_; ++s) {
        if (!slots_[s].has_value()) continue;
        size_t b = hashes_[s] & mask;
        size_t probes = 0;
        while (buckets_[b] >= 0) {
          b = (b + 1) & mask;
          ++probes;
        }
        buckets_[b] = static_cast<int32_t>(s);
        longest = std::max(longest, probes);
      }
      if (longest <= kMaxProbe || n >= kMaxSparseness * std::max<size_t>(count_, 1)) return;
      n <<= 1;
    }
  }
  // Into a map without entries (new, or just cleared): the entries in their
  // order, without the source's holes (which never decide where a later key
  // goes), over the slots this map kept.
  void CopyFrom(const KeyedMap& other) {
    if (other.used_ == other.count_ && slots_.empty()) {
      slots_.assign(other.slots_.begin(), other.slots_.begin() + Offset(other.used_));
      hashes_.assign(other.hashes_.begin(), other.hashes_.begin() + Offset(other.used_));
      buckets_ = other.buckets_;
      count_ = other.count_;
      used_ = other.used_;
      return;
    }
    slots_.reserve(other.count_);
    hashes_.reserve(other.count_);
    size_t n = 0;
    for (size_t s = 0; s < other.used_; ++s) {
      if (!other.slots_[s].has_value()) continue;
      if (n < slots_.size()) {
        slots_[n] = other.slots_[s];
        hashes_[n] = other.hashes_[s];
      } else {
        slots_.push_back(other.slots_[s]);
        hashes_.push_back(other.hashes_[s]);
      }
      ++n;
    }
    slots_.erase(slots_.begin() + Offset(n), slots_.end());
    hashes_.resize(n);
    count_ = n;
    used_ = n;
    Rehash(std::max<size_t>(16, count_ * 2));
  }

  static constexpr size_t kMaxProbe = 64;
  static constexpr size_t kScannedSlots = 8;
  static constexpr size_t kMaxSparseness = 16;

  // Values a cleared map keeps for reuse: messages (which have Clear) and
  // polymorphic values. Asked inside members only, where V is complete.
  static bool Keepable(const std::optional<Entry>& slot) {
    if (!slot.has_value()) return false;
    if constexpr (detail::IsPolyValue<V>::value) {
      return static_cast<bool>(slot->second);
    } else {
      return true;
    }
  }
  static constexpr bool KeepsSpares() {
    if constexpr (detail::IsPolyValue<V>::value) {
      return true;
    } else {
      return requires(V & v) {
        v.Clear();
      };
    }
  }

  // Slots [0, used_) hold the entries in their order, with holes where keys
  // were removed; slots [used_, size) hold the cleared values (and old keys)
  // that a cleared map keeps for its next adds, never seen from outside.
  std::vector<std::optional<Entry>> slots_;
  std::vector<size_t> hashes_;  // per slot, so that growing never rehashes keys
  std::vector<int32_t> buckets_;
  size_t count_ = 0;
  size_t used_ = 0;
};

template <class K, class V>
inline KeyedMap<K, V>::KeyedMap() = default;
template <class K, class V>
inline KeyedMap<K, V>::KeyedMap(KeyedMap&& o) noexcept
    : slots_(std::move(o.slots_)),
      hashes_(std::move(o.hashes_)),
      buckets_(std::move(o.buckets_)),
      count_(std::exchange(o.count_, 0)),
      used_(std::exchange(o.used_, 0)) {}
template <class K, class V>
inline KeyedMap<K, V>& KeyedMap<K, V>::operator=(KeyedMap&& o) noexcept {
  if (this != &o) {
    slots_ = std::move(o.slots_);
    hashes_ = std::move(o.hashes_);
    buckets_ = std::move(o.buckets_);
    count_ = std::exchange(o.count_, 0);
    used_ = std::exchange(o.used_, 0);
    o.slots_.clear();
    o.hashes_.clear();
    o.buckets_.clear();
  }
  return *this;
}
template <class K, class V>
inline KeyedMap<K, V>::~KeyedMap() = default;

}  // namespace protobuf
