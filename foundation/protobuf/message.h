// The generic message pattern. A message is a plain class whose members are its
// fields; beside them it declares one table entry per field:
//
//   class Currency : public protobuf::Message<Currency> {
//    public:
//     std::optional<std::string> currencyTemplateId;
//     int32_t amount = 0;
//     PB_FIELDS(PB_FIELD(1, currencyTemplateId), PB_FIELD(2, amount))
//   };
//
// and the .cpp file that owns it defines its operations once (operations.h):
//
//   PB_DEFINE_MESSAGE(trelk::player::Currency);
//
// Reading, writing, sizing, merging, equality, hashing, copying, the text dump
// and the field-by-field diff all derive from that table. Member types decide
// the encoding:
//   bool, int32_t, int64_t, uint32_t, uint64_t, float, double, enum class : int32_t
//       written when they differ from the member initialiser (the declared default)
//   std::optional<std::string>, std::optional<Bytes>   null until set; "" is written
//   Owned<M>                                           a nullable nested message
//                                                      (held in place when InlineOwned<M>)
//   Poly<B>                                            a nullable polymorphic value
//   std::vector<E>                                     one tag per element
//   KeyedMap<K, V> with PB_MAP(n, member, keyMember)  written as its values
//   Transient<T, Rule>                                 kept out of the format
// Every other data member is a fault (scripts/check_messages.py refuses it).
// A different scalar encoding is picked with a codec argument:
//   PB_FIELD(3, offsets, protobuf::SInt32MessageCodec)
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/protobuf/diagnostics.h"
#include "foundation/protobuf/fields.h"
#include "foundation/protobuf/holders.h"
#include "foundation/protobuf/values.h"
#include "foundation/protobuf/wire.h"

namespace protobuf {

// Clone, Equals, MergeFrom and == of a message class D, plain or polymorphic.
template <class D>
class MessageCommon {
 public:
  D Clone() const { return self(); }
  bool Equals(const D& other) const { return &other == &self() || D::PbEqual(self(), other); }
  bool Equals(const D* other) const { return other != nullptr && Equals(*other); }
  void MergeFrom(const D& other) {
    if (&other == &self()) {
      // Into itself: lists double, as from a copy (never reading a list
      // while appending to it).
      const D copy = other;
      D::PbMerge(self(), copy);
      return;
    }
    D::PbMerge(self(), other);
  }
  void MergeFrom(const D* other) {
    if (other != nullptr) MergeFrom(*other);
  }

  friend bool operator==(const D& a, const D& b) { return a.Equals(b); }

 private:
  D& self() { return static_cast<D&>(*this); }
  const D& self() const { return static_cast<const D&>(*this); }
};

// The base of every plain message class D. Plain messages carry no virtual
// table (positions and other small values are messages too); the generic
// runtime calls them statically.
template <class D>
class Message : public MessageCommon<D> {
 public:
  using Self = D;
  using PbFamily = void;

  void ReadFrom(WireReader& input) { D::PbRead(input, self()); }
  // Back to a fresh message's fields, keeping the storage of its lists and
  // maps (and of the map values, reused by the next read): the way to read
  // message after message into one. Members kept out of the format stay.
  void Clear() { D::PbClear(self()); }
  void WriteTo(WireWriter& output) const {
    BackWriter::Append(output, [this](BackWriter& b) { D::PbWriteBack(b, self()); });
  }
  int32_t CalculateSize() const { return D::PbSize(self()); }
  std::unique_ptr<D> CloneMessage() const { return std::make_unique<D>(self()); }
  int32_t GetHashCode() const { return D::PbHash(self()); }

 private:
  D& self() { return static_cast<D&>(*this); }
  const D& self() const { return static_cast<const D&>(*this); }
};

// A message many fields deep declares its copies, moves and destructor in its
// class and has its library define them, each once, as the defaults they are:
// otherwise every unit that copies one compiles the copies of its whole tree.
//   class HeroTO : public protobuf::Message<HeroTO> {
//     PB_SPECIAL_MEMBERS(HeroTO);   ...
//   namespace trelk::model { PB_DEFINE_SPECIAL_MEMBERS(HeroTO); }   (its .cpp file)
// The default constructor stays the implicit one, so that `HeroTO{}` still
// zeroes what has no initialiser.
#define PB_SPECIAL_MEMBERS(C)              \
  C() = default;                           \
  C(const C&);                             \
  C(C&&) noexcept;                         \
  C& operator=(const C&);                  \
  C& operator=(C&&) noexcept;              \
  ~C()
#define PB_DEFINE_SPECIAL_MEMBERS(C)              \
  C::C(const C&) = default;                       \
  C::C(C&&) noexcept = default;                   \
  C& C::operator=(const C&) = default;            \
  C& C::operator=(C&&) noexcept = default;        \
  C::~C() = default

// The operations of a message, declared in its class by PB_FIELDS and defined
// once by PB_DEFINE_MESSAGE.
#define PB_DECLARE_OPERATIONS_                                                     \
  [[maybe_unused]] static void PbRead(::protobuf::WireReader& r, Self& m);                          \
  [[maybe_unused]] static void PbWriteBack(::protobuf::BackWriter& w, const Self& m);               \
  [[maybe_unused]] static int32_t PbSize(const Self& m);                                            \
  [[maybe_unused]] static bool PbEqual(const Self& a, const Self& b);                               \
  [[maybe_unused]] static void PbMerge(Self& m, const Self& o);                                     \
  [[maybe_unused]] static void PbClear(Self& m);                                                    \
  [[maybe_unused]] static int32_t PbHash(const Self& m);                                            \
  [[maybe_unused]] static int32_t PbSizeOwn(const Self& m);                                         \
  [[maybe_unused]] static void PbWriteOwnBack(::protobuf::BackWriter& w, const Self& m);            \
  [[maybe_unused]] static int32_t PbSizeBase(const Self& m);                                        \
  [[maybe_unused]] static void PbWriteBaseBack(::protobuf::BackWriter& w, const Self& m);           \
  [[maybe_unused]] static void PbDump(::protobuf::TextDump& out, const Self& m);                    \
  [[maybe_unused]] static bool PbDiff(::protobuf::DiffPath& path, const Self& a, const Self& b)

#define PB_FIELDS(...)                                                              \
  static constexpr auto Fields() { return ::protobuf::detail::MakeFieldList(__VA_ARGS__); } \
  static_assert(::protobuf::detail::FieldTableOf<decltype(::protobuf::detail::MakeFieldList( \
                    __VA_ARGS__))>::kUnique,                                        \
                "duplicate field number in a message's field table");              \
  static_assert(::protobuf::detail::DistinctFromBaseFields<                         \
                    PbFamily, decltype(::protobuf::detail::MakeFieldList(__VA_ARGS__))>(), \
                "a field number of the subtype repeats one of its family base");    \
  PB_DECLARE_OPERATIONS_;
#define PB_BASE_FIELDS(...)                                                         \
  static constexpr auto BaseFields() { return ::protobuf::detail::MakeFieldList(__VA_ARGS__); } \
  static_assert(::protobuf::detail::FieldTableOf<decltype(::protobuf::detail::MakeFieldList( \
                    __VA_ARGS__))>::kUnique,                                        \
                "duplicate field number in a family's base fields");               \
  [[maybe_unused]] static ::std::unique_ptr<Self> PbReadPoly(::protobuf::WireReader& in,    \
                                                             ::std::unique_ptr<Self> reuse = nullptr); \
  [[maybe_unused]] static bool PbReadBaseField(::protobuf::WireReader& r, Self& m,           \
                                               int32_t number);                               \
  [[maybe_unused]] static void PbWriteBaseFieldsBack(::protobuf::BackWriter& w, const Self& m, \
                                                     const Self& def);                        \
  [[maybe_unused]] static int32_t PbSizeBaseFields(const Self& m, const Self& def);           \
  [[maybe_unused]] static bool PbEqualBaseFields(const Self& a, const Self& b);               \
  [[maybe_unused]] static void PbMergeBaseFields(Self& m, const Self& o);                     \
  [[maybe_unused]] static void PbClearBaseFields(Self& m, const Self& def);                   \
  [[maybe_unused]] static void PbHashBaseFields(const Self& m, const Self& def, uint32_t& h);
#define PB_FIELD(num, member, ...) \
  ::protobuf::Field<num, &Self::member __VA_OPT__(, ) __VA_ARGS__> { #member }
#define PB_MAP(num, member, keyMember)                                                  \
  ::protobuf::MapField<num, &Self::member,                                              \
                       &::protobuf::detail::MapValueClass<decltype(Self::member)>::keyMember> { \
    #member                                                                             \
  }

// Entry points.
struct MessageWriter {
  // The message's fields, with no tag or length around them.
  template <class M>
  static Bytes ToBytes(const M& m) {
    if constexpr (detail::GeneratedMessage<M>) {
      return BackWriter::Encode([&m](BackWriter& b) { M::PbWriteBack(b, m); });
    } else {
      WireWriter w(static_cast<size_t>(m.CalculateSize()));
      m.WriteTo(w);
      return w.Flush();
    }
  }
  // The same bytes as ToBytes, replacing `out`'s and reusing its storage, so
  // a sender that keeps its buffer allocates nothing once it is large enough.
  template <class M>
  static void WriteInto(const M& m, Bytes& out) {
    if constexpr (detail::GeneratedMessage<M>) {
      BackWriter::EncodeInto(out, [&m](BackWriter& b) { M::PbWriteBack(b, m); });
    } else {
      out = ToBytes(m);
    }
  }
};

struct MessageReader {
  template <class M>
  static M& MergeFrom(M& m, std::span<const uint8_t> bytes) {
    WireReader r(bytes);
    if constexpr (detail::GeneratedMessage<M>) {
      M::PbRead(r, m);
    } else {
      m.ReadFrom(r);
    }
    return m;
  }
};

// The message as indented text, one set field a line (nested messages in
// braces, polymorphic values with their subtype), for tests and tools.
template <class M>
std::string ToText(const M& m) {
  TextDump out;
  M::PbDump(out, m);
  return out.Take();
}

// The path and values of the first field where a and b differ (in table
// order, depth first), or nothing when they are equal.
template <class M>
std::optional<std::string> FirstDifference(const M& a, const M& b) {
  DiffPath path;
  if (!M::PbDiff(path, a, b)) return std::nullopt;
  return path.Take();
}

// Field-level equality, deep copy and map merge.
struct Comparator {
  template <class T>
  static bool Equals(const T& a, const T& b) {
    return a == b;
  }
};

struct Cloner {
  template <class T>
  static T Clone(const T& v) {
    return v;
  }
  template <class T>
  static std::vector<T> CloneImmutables(const std::vector<T>& v) {
    return v;
  }
};

struct DictionaryConcat {
  // Puts every entry of `toDict` into `fromDict`; the later value wins and a
  // present key keeps its position.
  template <class K, class V>
  static KeyedMap<K, V>& Concat(KeyedMap<K, V>& fromDict, const KeyedMap<K, V>& toDict) {
    for (const auto& e : toDict) fromDict.Set(e.first, e.second);
    return fromDict;
  }
};

}  // namespace protobuf
