// The Protocol Buffers wire coder: tags, varints, zigzag, fixed widths,
// length-delimited values, limits and skipping. Every message of the client is
// read and written through these two classes.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#define PB_ALWAYS_INLINE inline __attribute__((always_inline))
// The same for a lambda, after its parameters: [&](int x) PB_ALWAYS_INLINE_LAMBDA { ... }
#define PB_ALWAYS_INLINE_LAMBDA __attribute__((always_inline))

namespace protobuf {

using Bytes = std::vector<uint8_t>;

// Raised for every malformed input and for the runtime's own checks.
class InvalidMessageError : public std::runtime_error {
 public:
  explicit InvalidMessageError(const std::string& reason)
      : std::runtime_error(reason), reason_(reason) {}
  explicit InvalidMessageError(const char* reason) : InvalidMessageError(std::string(reason)) {}

  // The message and field being read when the error happened, added by each
  // enclosing message on the way out: "GameConfig.heroes > HeroTemplate.levels".
  void AddContext(std::string_view message, std::string_view field);
  const std::string& Reason() const { return reason_; }
  const std::string& Where() const { return where_; }
  const char* what() const noexcept override {
    return full_.empty() ? std::runtime_error::what() : full_.c_str();
  }

 private:
  std::string reason_;
  std::string where_;
  std::string full_;
};

enum class WireType : uint32_t {
  Varint = 0,
  Fixed64 = 1,
  LengthDelimited = 2,
  StartGroup = 3,
  EndGroup = 4,
  Fixed32 = 5,
};

struct Constants {
  static constexpr int32_t INHERITANCE_TYPE = 999999;
  static constexpr int32_t INHERITANCE_BYTES = 999998;
  static constexpr int32_t MAX_FIELD_NUMBER = 1000000;
  static constexpr int kRecursionLimit = 64;
};

constexpr uint32_t MakeTag(int32_t fieldNumber, WireType wireType) {
  return (static_cast<uint32_t>(fieldNumber) << 3) | static_cast<uint32_t>(wireType);
}
constexpr int32_t TagFieldNumber(uint32_t tag) { return static_cast<int32_t>(tag >> 3); }
constexpr WireType TagWireType(uint32_t tag) { return static_cast<WireType>(tag & 7); }

constexpr int VarintSize32(uint32_t v) {
  // 1 + floor(bits / 7), computed without a loop.
  return static_cast<int>((static_cast<uint32_t>(std::bit_width(v | 1u)) * 9 + 64) / 64);
}
constexpr int VarintSize64(uint64_t v) {
  return static_cast<int>((static_cast<uint32_t>(std::bit_width(v | 1u)) * 9 + 64) / 64);
}
// A negative 32-bit value is sign-extended and always takes ten bytes
// (computed without a branch: lists of mixed signs are common).
constexpr int Int32Size(int32_t v) {
  return VarintSize64(static_cast<uint64_t>(static_cast<int64_t>(v)));
}
constexpr uint32_t ZigZag32(int32_t v) {
  return (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31);
}
constexpr uint64_t ZigZag64(int64_t v) {
  return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
constexpr int32_t UnZigZag32(uint32_t v) {
  return static_cast<int32_t>((v >> 1) ^ (~(v & 1) + 1));
}
constexpr int64_t UnZigZag64(uint64_t v) {
  return static_cast<int64_t>((v >> 1) ^ (~(v & 1) + 1));
}
constexpr int TagSize(int32_t fieldNumber) {
  return VarintSize32(MakeTag(fieldNumber, WireType::Varint));
}
constexpr int LengthSize(int32_t length) { return VarintSize32(static_cast<uint32_t>(length)); }

// Unchecked writes at a cursor, for callers that reserved room first.
namespace raw {
PB_ALWAYS_INLINE uint8_t* PutVarint32(uint8_t* p, uint32_t v) {
  while (v >= 0x80) {
    *p++ = static_cast<uint8_t>(v | 0x80);
    v >>= 7;
  }
  *p++ = static_cast<uint8_t>(v);
  return p;
}
PB_ALWAYS_INLINE uint8_t* PutVarint64(uint64_t v, uint8_t* p) {
  while (v >= 0x80) {
    *p++ = static_cast<uint8_t>(v | 0x80);
    v >>= 7;
  }
  *p++ = static_cast<uint8_t>(v);
  return p;
}
PB_ALWAYS_INLINE uint8_t* PutVarint64(uint8_t* p, uint64_t v) { return PutVarint64(v, p); }
PB_ALWAYS_INLINE uint8_t* PutInt32(uint8_t* p, int32_t v) {
  return v >= 0 ? PutVarint32(p, static_cast<uint32_t>(v))
                : PutVarint64(p, static_cast<uint64_t>(static_cast<int64_t>(v)));
}
PB_ALWAYS_INLINE uint8_t* PutFixed32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  return p + 4;
}
PB_ALWAYS_INLINE uint8_t* PutFixed64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  return p + 8;
}
PB_ALWAYS_INLINE uint8_t* PutLengthDelimited(uint8_t* p, const void* data, size_t n) {
  p = PutVarint32(p, static_cast<uint32_t>(n));
  const uint8_t* src = static_cast<const uint8_t*>(data);
  // Short strings dominate; a call to memcpy costs more than two overlapping
  // word copies.
  if (n >= 8 && n <= 16) {
    uint64_t head, tail;
    std::memcpy(&head, src, 8);
    std::memcpy(&tail, src + n - 8, 8);
    std::memcpy(p, &head, 8);
    std::memcpy(p + n - 8, &tail, 8);
  } else if (n >= 4 && n < 8) {
    uint32_t head, tail;
    std::memcpy(&head, src, 4);
    std::memcpy(&tail, src + n - 4, 4);
    std::memcpy(p, &head, 4);
    std::memcpy(p + n - 4, &tail, 4);
  } else if (n > 0 && n < 4) {
    p[0] = src[0];
    p[n / 2] = src[n / 2];
    p[n - 1] = src[n - 1];
  } else if (n > 16) {
    std::memcpy(p, src, n);
  }
  return p + n;
}
}  // namespace raw

// Reads from a byte span it does not own. Limits nest; the recursion depth is
// carried into sub-readers so that nesting through polymorphic values counts too.
//
// A read also has an allocation budget tied to its input: a two-byte empty
// element can stand for a record of hundreds of bytes, so the records a read
// creates (list and map entries, nested and polymorphic values) and the bytes
// it copies are charged, and a read past the budget fails. Sub-readers charge
// the budget of the reader they were made from.
class WireReader {
 public:
  // The budget: this many bytes per input byte, at least kBudgetFloor.
  static constexpr size_t kBudgetPerInputByte = 24;
  static constexpr size_t kBudgetFloor = size_t{1} << 20;

  WireReader() : owner_(this) {}
  explicit WireReader(std::span<const uint8_t> data, int depth = 0)
      : begin_(data.data()),
        pos_(data.data()),
        limit_(data.data() + data.size()),
        end_(data.data() + data.size()),
        depth_(depth),
        remaining_(std::max(kBudgetFloor, data.size() * kBudgetPerInputByte)),
        budget_(remaining_),
        owner_(this) {}
  WireReader(const uint8_t* data, size_t size, int depth = 0)
      : WireReader(std::span<const uint8_t>(data, size), depth) {}
  // A reader of bytes nested inside `parent`'s input: same depth, same budget.
  WireReader(std::span<const uint8_t> data, WireReader& parent) : WireReader(data, parent.depth_) {
    owner_ = parent.owner_;
  }
  // A copy of a reader that holds its budget holds its own.
  WireReader(const WireReader& o) { *this = o; }
  WireReader& operator=(const WireReader& o) {
    begin_ = o.begin_;
    pos_ = o.pos_;
    limit_ = o.limit_;
    end_ = o.end_;
    lastTag_ = o.lastTag_;
    depth_ = o.depth_;
    remaining_ = o.remaining_;
    budget_ = o.budget_;
    owner_ = o.owner_ == &o ? this : o.owner_;
    return *this;
  }

  // Lowers the budget of the whole read to at most `maxBytes` (outside
  // messages whose real size is known).
  void SetAllocationCap(size_t maxBytes) {
    WireReader& o = Owner();
    const size_t charged = o.budget_ - o.remaining_;
    o.remaining_ = std::min(o.remaining_, maxBytes > charged ? maxBytes - charged : 0);
    o.budget_ = charged + o.remaining_;
  }
  // Takes `bytes` from the budget; past it the read fails.
  PB_ALWAYS_INLINE void Charge(size_t bytes) {
    WireReader& o = Owner();
    if (bytes > o.remaining_) [[unlikely]] OverBudget();
    o.remaining_ -= bytes;
  }
  // A record allocated on its own: its size and the allocator's header.
  PB_ALWAYS_INLINE void ChargeHeapObject(size_t size) { Charge(size + kHeapBlockOverhead); }
  static constexpr size_t kHeapBlockOverhead = 16;

  // How many records of `each` bytes the budget still pays for.
  size_t Affordable(size_t each) const { return owner_->remaining_ / each; }
  // What the read has charged so far.
  size_t Charged() const { return owner_->budget_ - owner_->remaining_; }

  // Next tag, or 0 at the end of the input or of the current limit.
  // One- and two-byte tags (field numbers up to 2047) are read inline;
  // longer ones (a polymorphic value's two) without a bounds check per byte
  // when ten bytes are left.
  PB_ALWAYS_INLINE uint32_t ReadTag() {
    const uint8_t* p = pos_;
    const ptrdiff_t left = limit_ - p;
    uint32_t tag;
    if (left >= 2) [[likely]] {
      uint32_t b0 = p[0];
      if (b0 < 0x80) {
        tag = b0;
        pos_ = p + 1;
      } else if (uint32_t b1 = p[1]; b1 < 0x80) {
        tag = (b0 & 0x7fu) | (b1 << 7);
        pos_ = p + 2;
      } else if (left >= 10) {
        tag = static_cast<uint32_t>(ReadVarint64Unchecked());
      } else {
        tag = static_cast<uint32_t>(ReadVarint64Slow());
      }
    } else if (left == 1 && p[0] < 0x80) {
      tag = p[0];
      pos_ = p + 1;
    } else if (left <= 0) {
      lastTag_ = 0;
      return 0;
    } else {
      tag = static_cast<uint32_t>(ReadVarint64Slow());
    }
    if (tag < 8) [[unlikely]] ZeroTag();
    lastTag_ = tag;
    return tag;
  }
  uint32_t LastTag() const { return lastTag_; }

  // Consumes the next tag only when it equals `tag`.
  PB_ALWAYS_INLINE bool MaybeConsumeTag(uint32_t tag) {
    if (tag < 0x80) {
      if (pos_ < limit_ && *pos_ == tag) {
        ++pos_;
        lastTag_ = tag;
        return true;
      }
      return false;
    }
    if (tag < 0x4000 && limit_ - pos_ >= 2 && pos_[0] == ((tag & 0x7fu) | 0x80u) &&
        pos_[1] == (tag >> 7)) {
      pos_ += 2;
      lastTag_ = tag;
      return true;
    }
    const uint8_t* save = pos_;
    if (pos_ >= limit_) return false;
    uint32_t next = static_cast<uint32_t>(ReadVarint64());
    if (next == tag) {
      lastTag_ = tag;
      return true;
    }
    pos_ = save;
    return false;
  }

  // Consumes the next tag only when its bytes are kTag's shortest form (the
  // one every writer puts): a compare of those bytes, no decoding.
  template <uint32_t kTag>
  PB_ALWAYS_INLINE bool ConsumeTag() {
    constexpr size_t n = static_cast<size_t>(VarintSize32(kTag));
    if constexpr (n == 1) {
      if (pos_ >= limit_ || *pos_ != kTag) return false;
    } else {
      constexpr std::array<uint8_t, 5> bytes = [] {
        std::array<uint8_t, 5> b{};
        uint32_t v = kTag;
        size_t i = 0;
        for (; v >= 0x80; v >>= 7) b[i++] = static_cast<uint8_t>(v | 0x80);
        b[i] = static_cast<uint8_t>(v);
        return b;
      }();
      if (static_cast<size_t>(limit_ - pos_) < n || std::memcmp(pos_, bytes.data(), n) != 0) {
        return false;
      }
    }
    pos_ += n;
    lastTag_ = kTag;
    return true;
  }

  // The run of varint values that follows kTag (one byte, read last): each
  // charged `each` bytes and handed to `put`, for as long as the next tag is
  // kTag again. The same reads and charges as value after value through
  // ReadVarint64 and MaybeConsumeTag, with the cursor held in a register.
  template <uint32_t kTag, class Put>
  PB_ALWAYS_INLINE void ReadVarintRun(size_t each, Put&& put) {
    static_assert(kTag < 0x80, "one-byte tags only");
    const uint8_t* p = pos_;
    for (;;) {
      Charge(each);
      uint64_t v;
      if (limit_ - p >= 2 && p[0] < 0x80) {
        v = p[0];
        p += 1;
      } else if (limit_ - p >= 2 && p[1] < 0x80) {
        v = (p[0] & 0x7fu) | (uint64_t{p[1]} << 7);
        p += 2;
      } else {
        pos_ = p;
        v = ReadVarint64();
        p = pos_;
      }
      put(v);
      if (p >= limit_ || *p != kTag) break;
      ++p;
    }
    pos_ = p;
    lastTag_ = kTag;
  }

  // One- and two-byte values are read inline; longer ones without a bounds
  // check per byte when ten bytes are left.
  PB_ALWAYS_INLINE uint64_t ReadVarint64() {
    const uint8_t* p = pos_;
    const ptrdiff_t left = limit_ - p;
    if (left >= 2) [[likely]] {
      uint64_t b0 = p[0];
      if (b0 < 0x80) {
        pos_ = p + 1;
        return b0;
      }
      uint64_t b1 = p[1];
      if (b1 < 0x80) {
        pos_ = p + 2;
        return (b0 & 0x7fu) | (b1 << 7);
      }
      if (left >= 10) return ReadVarint64Unchecked();
    } else if (left == 1 && p[0] < 0x80) {
      pos_ = p + 1;
      return p[0];
    }
    return ReadVarint64Slow();
  }
  uint32_t ReadVarint32() { return static_cast<uint32_t>(ReadVarint64()); }

  PB_ALWAYS_INLINE int32_t ReadInt32() { return static_cast<int32_t>(ReadVarint64()); }
  PB_ALWAYS_INLINE int64_t ReadInt64() { return static_cast<int64_t>(ReadVarint64()); }
  PB_ALWAYS_INLINE uint32_t ReadUInt32() { return ReadVarint32(); }
  PB_ALWAYS_INLINE uint64_t ReadUInt64() { return ReadVarint64(); }
  int32_t ReadSInt32() { return UnZigZag32(ReadVarint32()); }
  int64_t ReadSInt64() { return UnZigZag64(ReadVarint64()); }
  PB_ALWAYS_INLINE bool ReadBool() { return ReadVarint64() != 0; }
  PB_ALWAYS_INLINE int32_t ReadEnum() { return ReadInt32(); }
  PB_ALWAYS_INLINE uint32_t ReadFixed32() {
    Need(4);
    uint32_t v;
    std::memcpy(&v, pos_, 4);
    pos_ += 4;
    return FromLittle(v);
  }
  uint64_t ReadFixed64() {
    Need(8);
    uint64_t v;
    std::memcpy(&v, pos_, 8);
    pos_ += 8;
    return FromLittle(v);
  }
  int32_t ReadSFixed32() { return static_cast<int32_t>(ReadFixed32()); }
  int64_t ReadSFixed64() { return static_cast<int64_t>(ReadFixed64()); }
  PB_ALWAYS_INLINE float ReadFloat() { return std::bit_cast<float>(ReadFixed32()); }
  double ReadDouble() { return std::bit_cast<double>(ReadFixed64()); }

  // A length prefix: never negative, never past the current limit.
  PB_ALWAYS_INLINE int32_t ReadLength() {
    uint64_t raw = ReadVarint64();
    if (raw > 0x7fffffffu) {
      throw InvalidMessageError(
          "CodedInputStream encountered an embedded string or message which claimed a "
          "negative size.");
    }
    int32_t len = static_cast<int32_t>(raw);
    if (len > limit_ - pos_) {
      throw InvalidMessageError(
          "While parsing a protocol message, the input ended unexpectedly in the middle of a "
          "field. This could mean either that the input has been truncated or that an "
          "embedded message misreported its own length.");
    }
    return len;
  }
  PB_ALWAYS_INLINE std::string ReadString() {
    int32_t len = ReadLength();
    Charge(static_cast<size_t>(len));
    std::string s(reinterpret_cast<const char*>(pos_), static_cast<size_t>(len));
    pos_ += len;
    return s;
  }
  // A string as a view into the input (valid while the input lives).
  PB_ALWAYS_INLINE std::string_view ReadStringView() {
    int32_t len = ReadLength();
    std::string_view v(reinterpret_cast<const char*>(pos_), static_cast<size_t>(len));
    pos_ += len;
    return v;
  }
  Bytes ReadBytes() {
    int32_t len = ReadLength();
    Charge(static_cast<size_t>(len));
    Bytes b(pos_, pos_ + len);
    pos_ += len;
    return b;
  }
  // A length-delimited value as a view into the input (valid while the input lives).
  std::span<const uint8_t> ReadLengthDelimitedView() {
    int32_t len = ReadLength();
    std::span<const uint8_t> v(pos_, static_cast<size_t>(len));
    pos_ += len;
    return v;
  }

  // Limits: PushLimit returns the previous limit as a byte offset token.
  const uint8_t* PushLimit(int32_t length) {
    if (length < 0 || length > limit_ - pos_) {
      throw InvalidMessageError("Length past the end of the input or the current limit.");
    }
    const uint8_t* old = limit_;
    limit_ = pos_ + length;
    return old;
  }
  void PopLimit(const uint8_t* old) { limit_ = old; }
  bool ReachedLimit() const { return pos_ >= limit_; }
  bool IsAtEnd() const { return pos_ >= end_; }
  size_t Position() const { return static_cast<size_t>(pos_ - begin_); }
  int Depth() const { return depth_; }

  // Nesting guard for a nested value read in place.
  void EnterNested() {
    if (++depth_ > Constants::kRecursionLimit) {
      throw InvalidMessageError(
          "Protocol message had too many levels of nesting. May be malicious.");
    }
  }
  void LeaveNested() { --depth_; }

  // Reads a length-delimited nested message in place: length, limit, the
  // message's own reader, then a check that it stopped at the limit.
  template <class ReadBody>
  void ReadNested(ReadBody&& body) {
    int32_t len = ReadLength();  // within the current limit
    EnterNested();
    const uint8_t* old = limit_;
    limit_ = pos_ + len;
    body(*this);
    if (!ReachedLimit()) {
      throw InvalidMessageError("Protocol message did not end at the end of its length.");
    }
    PopLimit(old);
    LeaveNested();
  }

  // Skips the field whose tag was read last.
  void SkipLastField() { SkipField(lastTag_); }

  // A point of the read to come back to: the position, and the budget as
  // it was (what was read since is charged no more).
  struct Mark {
    const uint8_t* pos;
    uint32_t lastTag;
    size_t remaining;
  };
  Mark Save() { return Mark{pos_, lastTag_, Owner().remaining_}; }
  void Restore(const Mark& m) {
    pos_ = m.pos;
    lastTag_ = m.lastTag;
    Owner().remaining_ = m.remaining;
  }

  // How many values of the field whose tag was read last follow in one run,
  // the current one included; lists use it to allocate once. Only the tags and
  // lengths are looked at, and counting stops early at anything malformed
  // (the read itself reports it), so the count never exceeds the input's size.
  size_t CountRun() const;

  // Whether what is left up to the current limit is plain fields, none of
  // them numbered `a` or `b`. Only tags and lengths are looked at, and a
  // group or anything malformed answers no (a read reports it).
  bool OnlyOtherFieldsAhead(int32_t a, int32_t b) const;

 private:
  WireReader& Owner() { return *owner_; }
  [[noreturn]] static void OverBudget();
  void Need(ptrdiff_t n) const {
    if (limit_ - pos_ < n) Truncated();
  }
  [[noreturn]] static void Truncated() {
    throw InvalidMessageError(
        "While parsing a protocol message, the input ended unexpectedly in the middle of a "
        "field. This could mean either that the input has been truncated or that an embedded "
        "message misreported its own length.");
  }
  static uint32_t FromLittle(uint32_t v) {
    if constexpr (std::endian::native == std::endian::big) return __builtin_bswap32(v);
    return v;
  }
  static uint64_t FromLittle(uint64_t v) {
    if constexpr (std::endian::native == std::endian::big) return __builtin_bswap64(v);
    return v;
  }
  uint64_t ReadVarint64Slow();
  [[noreturn]] static void ZeroTag();
  // At least ten bytes are left: no bounds check per byte. A value of up
  // to eight bytes is found and unpacked as one word.
  uint64_t ReadVarint64Unchecked() {
    const uint8_t* p = pos_;
    uint64_t w;
    std::memcpy(&w, p, 8);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    if (const uint64_t stops = ~w & 0x8080808080808080ULL; stops != 0) {
      const int bits = std::countr_zero(stops) + 1;  // through the last byte's top bit
      if (bits < 64) w &= (uint64_t{1} << bits) - 1;
      w = (w & 0x007f007f007f007fULL) | ((w & 0x7f007f007f007f00ULL) >> 1);
      w = (w & 0x00003fff00003fffULL) | ((w & 0x3fff00003fff0000ULL) >> 2);
      w = (w & 0x000000000fffffffULL) | ((w & 0x0fffffff00000000ULL) >> 4);
      pos_ = p + bits / 8;
      return w;
    }
    w = (w & 0x007f007f007f007fULL) | ((w & 0x7f007f007f007f00ULL) >> 1);
    w = (w & 0x00003fff00003fffULL) | ((w & 0x3fff00003fff0000ULL) >> 2);
    w = (w & 0x000000000fffffffULL) | ((w & 0x0fffffff00000000ULL) >> 4);
    w |= uint64_t{p[8] & 0x7fu} << 56;
    if (p[8] < 0x80) {
      pos_ = p + 9;
      return w;
    }
    w |= uint64_t{p[9] & 0x7fu} << 63;
    if (p[9] < 0x80) {
      pos_ = p + 10;
      return w;
    }
    throw InvalidMessageError("CodedInputStream encountered a malformed varint.");
  }
  void SkipField(uint32_t tag);
  void SkipGroup(uint32_t startTag);

  const uint8_t* begin_ = nullptr;
  const uint8_t* pos_ = nullptr;
  const uint8_t* limit_ = nullptr;
  const uint8_t* end_ = nullptr;
  uint32_t lastTag_ = 0;
  int depth_ = 0;
  size_t remaining_ = kBudgetFloor;
  size_t budget_ = kBudgetFloor;  // what has been charged is budget_ - remaining_
  WireReader* owner_;             // the reader that holds the budget: this one or the outermost
};

// Writes into a growing in-memory buffer.
class WireWriter {
 public:
  WireWriter() = default;
  // Room for `reserve` bytes, plus slack so that varint writes near the end
  // (which ask for room for their longest form) never regrow the buffer.
  explicit WireWriter(size_t reserve) { Grow(reserve + 16); }
  WireWriter(const WireWriter&) = delete;
  WireWriter& operator=(const WireWriter&) = delete;

  PB_ALWAYS_INLINE void WriteRawByte(uint8_t b) {
    Ensure(1);
    uint8_t* out = cur_;
    *out = b;
    cur_ = out + 1;
  }
  PB_ALWAYS_INLINE void WriteRawBytes(const uint8_t* p, size_t n) {
    if (n == 0) return;
    Ensure(n);
    uint8_t* out = cur_;
    std::memcpy(out, p, n);
    cur_ = out + n;
  }
  // Bytes go through a local pointer: a store through a byte pointer could
  // alias the writer's own members and would force a reload per byte.
  PB_ALWAYS_INLINE void WriteRawVarint32(uint32_t v) {
    Ensure(5);
    uint8_t* out = cur_;
    while (v >= 0x80) {
      *out++ = static_cast<uint8_t>(v | 0x80);
      v >>= 7;
    }
    *out++ = static_cast<uint8_t>(v);
    cur_ = out;
  }
  PB_ALWAYS_INLINE void WriteRawVarint64(uint64_t v) {
    Ensure(10);
    uint8_t* out = cur_;
    while (v >= 0x80) {
      *out++ = static_cast<uint8_t>(v | 0x80);
      v >>= 7;
    }
    *out++ = static_cast<uint8_t>(v);
    cur_ = out;
  }
  PB_ALWAYS_INLINE void WriteTag(int32_t fieldNumber, WireType wt) { WriteRawVarint32(MakeTag(fieldNumber, wt)); }
  PB_ALWAYS_INLINE void WriteTag(uint32_t tag) { WriteRawVarint32(tag); }
  PB_ALWAYS_INLINE void WriteLength(int32_t len) { WriteRawVarint32(static_cast<uint32_t>(len)); }

  PB_ALWAYS_INLINE void WriteInt32(int32_t v) {
    if (v >= 0) {
      WriteRawVarint32(static_cast<uint32_t>(v));
    } else {
      WriteRawVarint64(static_cast<uint64_t>(static_cast<int64_t>(v)));
    }
  }
  PB_ALWAYS_INLINE void WriteInt64(int64_t v) { WriteRawVarint64(static_cast<uint64_t>(v)); }
  void WriteUInt32(uint32_t v) { WriteRawVarint32(v); }
  void WriteUInt64(uint64_t v) { WriteRawVarint64(v); }
  void WriteSInt32(int32_t v) { WriteRawVarint32(ZigZag32(v)); }
  void WriteSInt64(int64_t v) { WriteRawVarint64(ZigZag64(v)); }
  PB_ALWAYS_INLINE void WriteBool(bool v) { WriteRawByte(v ? 1 : 0); }
  PB_ALWAYS_INLINE void WriteEnum(int32_t v) { WriteInt32(v); }
  PB_ALWAYS_INLINE void WriteFixed32(uint32_t v) {
    Ensure(4);
    uint8_t* out = cur_;
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
    cur_ = out + 4;
  }
  PB_ALWAYS_INLINE void WriteFixed64(uint64_t v) {
    Ensure(8);
    uint8_t* out = cur_;
    for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
    cur_ = out + 8;
  }
  void WriteSFixed32(int32_t v) { WriteFixed32(static_cast<uint32_t>(v)); }
  void WriteSFixed64(int64_t v) { WriteFixed64(static_cast<uint64_t>(v)); }
  PB_ALWAYS_INLINE void WriteFloat(float v) { WriteFixed32(std::bit_cast<uint32_t>(v)); }
  void WriteDouble(double v) { WriteFixed64(std::bit_cast<uint64_t>(v)); }
  PB_ALWAYS_INLINE void WriteString(std::string_view s) {
    WriteLength(static_cast<int32_t>(s.size()));
    WriteRawBytes(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  }
  PB_ALWAYS_INLINE void WriteBytes(std::span<const uint8_t> b) {
    WriteLength(static_cast<int32_t>(b.size()));
    WriteRawBytes(b.data(), b.size());
  }

  static int ComputeInt32Size(int32_t v) { return Int32Size(v); }
  static int ComputeInt64Size(int64_t v) { return VarintSize64(static_cast<uint64_t>(v)); }
  static int ComputeStringSize(std::string_view s) {
    return LengthSize(static_cast<int32_t>(s.size())) + static_cast<int>(s.size());
  }
  static int ComputeBytesSize(std::span<const uint8_t> b) {
    return LengthSize(static_cast<int32_t>(b.size())) + static_cast<int>(b.size());
  }
  static int ComputeTagSize(int32_t fieldNumber) { return TagSize(fieldNumber); }
  static int ComputeLengthSize(int32_t len) { return LengthSize(len); }
  static int ComputeRawVarint32Size(uint32_t v) { return VarintSize32(v); }

  size_t Size() const { return static_cast<size_t>(cur_ - buf_.data()); }
  // The bytes written so far; the writer is empty afterwards.
  Bytes Flush() {
    buf_.resize(Size());
    Bytes out = std::move(buf_);
    buf_.clear();
    cur_ = end_ = nullptr;
    return out;
  }

 private:
  PB_ALWAYS_INLINE void Ensure(size_t n) {
    if (static_cast<size_t>(end_ - cur_) < n) [[unlikely]] Grow(n);
  }
  void Grow(size_t n) {
    size_t used = Size();
    size_t want = std::max(buf_.size() * 2, used + n);
    if (want < 64) want = 64;
    buf_.resize(want);
    cur_ = buf_.data() + used;
    end_ = buf_.data() + buf_.size();
  }
  Bytes buf_;
  uint8_t* cur_ = nullptr;
  uint8_t* end_ = nullptr;
};

// Encodes backwards, from the end of the output towards its start. A nested
// value is written before its length prefix, so that prefix is simply the
// number of bytes written since: one pass, with no sizing of nested values.
// Bytes live in blocks that are never moved; the first sits inside the writer.
class BackWriter {
 public:
  BackWriter() : begin_(first_), cur_(first_ + kFirstBlock), end_(first_ + kFirstBlock) {}
  BackWriter(const BackWriter&) = delete;
  BackWriter& operator=(const BackWriter&) = delete;
  ~BackWriter() {
    if (block_) KeepSpare();
  }

  // Bytes written so far.
  size_t Written() const { return done_ + static_cast<size_t>(end_ - cur_); }

  // Room for n bytes in front of everything written so far; the caller fills
  // them front to back.
  PB_ALWAYS_INLINE uint8_t* Room(size_t n) {
    if (static_cast<size_t>(cur_ - begin_) < n) [[unlikely]] NextBlock(n);
    cur_ -= n;
    return cur_;
  }

  // The length prefix of the value whose bytes were written since `mark`.
  PB_ALWAYS_INLINE void PutLengthSince(size_t mark) {
    size_t len = Written() - mark;
    if (len > 0x7fffffffu) [[unlikely]] TooLarge();
    uint32_t v = static_cast<uint32_t>(len);
    if (v < 0x80 && cur_ > begin_) {
      *--cur_ = static_cast<uint8_t>(v);
      return;
    }
    raw::PutVarint32(Room(static_cast<size_t>(VarintSize32(v))), v);
  }
  PB_ALWAYS_INLINE void PutBytes(const uint8_t* p, size_t n) {
    if (n != 0) std::memcpy(Room(n), p, n);
  }

  // What `write` puts on a fresh backward writer, as a byte array or
  // appended to a forward writer.
  template <class F>
  static Bytes Encode(F&& write) {
    BackWriter b;
    write(b);
    return b.Take();
  }
  // The same bytes in place of `out`'s, in the storage it already has.
  template <class F>
  static void EncodeInto(Bytes& out, F&& write) {
    BackWriter b;
    write(b);
    b.TakeInto(out);
  }
  template <class F>
  static void Append(WireWriter& out, F&& write) {
    BackWriter b;
    write(b);
    b.AppendTo(out);
  }

 private:
  static constexpr size_t kFirstBlock = 256;

  // The output, front to back.
  Bytes Take() const {
    if (Written() > 0x7fffffffu) TooLarge();
    Bytes out;
    out.reserve(Written());
    ForEachPiece([&out](const uint8_t* p, size_t n) { out.insert(out.end(), p, p + n); });
    return out;
  }
  void TakeInto(Bytes& out) const {
    if (Written() > 0x7fffffffu) TooLarge();
    out.resize(Written());
    uint8_t* at = out.data();
    ForEachPiece([&at](const uint8_t* p, size_t n) {
      if (n == 0) return;
      std::memcpy(at, p, n);
      at += n;
    });
  }
  void AppendTo(WireWriter& w) const {
    ForEachPiece([&w](const uint8_t* p, size_t n) { w.WriteRawBytes(p, n); });
  }

  struct Piece {
    std::unique_ptr<uint8_t[]> block;  // null for the writer's own first block
    size_t capacity;
    const uint8_t* start;
    size_t size;
  };

  template <class F>
  void ForEachPiece(F&& f) const {
    f(cur_, static_cast<size_t>(end_ - cur_));
    for (auto it = full_.rbegin(); it != full_.rend(); ++it) f(it->start, it->size);
  }
  static std::vector<Piece>& SparePieces();
  void NextBlock(size_t n);
  void KeepSpare();
  [[noreturn]] static void TooLarge();

  std::vector<Piece> full_;  // filled blocks, the earliest written first
  size_t done_ = 0;          // bytes in `full_`
  std::unique_ptr<uint8_t[]> block_;
  size_t blockSize_ = kFirstBlock;
  uint8_t* begin_;
  uint8_t* cur_;
  uint8_t* end_;
  uint8_t first_[kFirstBlock];
};

}  // namespace protobuf
