// The field tables of messages: one entry per field (Field, MapField) with the
// codec its member type implies, and the per-field steps of every operation.
// The operations themselves are put together in operations.h.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/protobuf/codecs.h"
#include "foundation/protobuf/keyed_map.h"
#include "foundation/protobuf/stable_list.h"
#include "foundation/protobuf/values.h"
#include "foundation/protobuf/wire.h"

namespace protobuf {

namespace detail {

template <class T>
struct MemberPtr;
template <class C, class T>
struct MemberPtr<T C::*> {
  using Class = C;
  using Type = T;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsOwned : std::false_type {};
template <class T, bool I>
struct IsOwned<Owned<T, I>> : std::true_type {};
template <class T>
struct IsPoly : std::false_type {};
template <class T>
struct IsPoly<Poly<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsVector<StableList<T>> : std::true_type {};
template <class T>
struct IsKeyedMap : std::false_type {};
template <class K, class V>
struct IsKeyedMap<KeyedMap<K, V>> : std::true_type {};

template <class T>
concept GeneratedMessage = requires {
  T::Fields();
};
template <class T>
concept PolySubtype = GeneratedMessage<T> && requires {
  typename T::FamilyBase;
};

// A message's field table: the entries' types, and their names for
// diagnostics. (No std::tuple: its instantiation cost, paid for every message
// in every unit that sees its class, dominated the build.)
template <class... F>
struct FieldList {
  static constexpr size_t kCount = sizeof...(F);
  std::string_view names[sizeof...(F) + 1];
};
template <class... F>
constexpr FieldList<F...> MakeFieldList(const F&... f) {
  return FieldList<F...>{{f.name...}};
}
template <class A, class B>
struct ConcatFieldLists;
template <class... A, class... B>
struct ConcatFieldLists<FieldList<A...>, FieldList<B...>> {
  using type = FieldList<A..., B...>;
};

// The fields of a message: for a polymorphic subtype, its family base's fields
// come first, then its own.
template <class M>
struct FieldLists {
  using Base = FieldList<>;
  using Own = decltype(M::Fields());
  using All = Own;
};
template <PolySubtype M>
struct FieldLists<M> {
  using Base = decltype(M::FamilyBase::BaseFields());
  using Own = decltype(M::Fields());
  using All = typename ConcatFieldLists<Base, Own>::type;
};

template <class M>
PB_ALWAYS_INLINE const M& DefaultInstance() {
  static const M instance{};
  return instance;
}

template <class M>
int32_t SizeFieldsInline(const M& m, const M& def);
template <class M>
void PutFieldsForward(uint8_t*& p, const M& m, const M& def);
// A message small enough to be written and sized inline wherever it is nested:
// a few fields, none of them a list or a nested value.
template <class M>
constexpr bool IsSmallLeaf();
// A message with a string or byte field of its own (whose buffers a clear
// hands to the spares).
template <class M>
constexpr bool HoldsBuffers();
// Every field a scalar, a string or a list of them.
template <class M>
constexpr bool HoldsNoMessages();
// Hands a message's string and byte buffers to the spares, as its clear
// would, leaving the rest as it is (for a message about to be destroyed).
template <class M>
void KeepBuffers(M& m);

inline int32_t HashCombineOrdered(uint32_t h, int32_t v) {
  return static_cast<int32_t>(h * 31u + static_cast<uint32_t>(v));
}
inline int32_t HashBytes(const uint8_t* p, size_t n) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return static_cast<int32_t>(h);
}

template <class T>
int32_t HashValue(const T& v);

// Room for a run of n more list elements, growing at least geometrically so
// that many short runs of one list stay linear; never more than the read's
// budget pays for (each element is charged as it is read).
template <class V>
void ReserveRun(WireReader& r, V& list, size_t n) {
  size_t want = list.size() + std::min(n, r.Affordable(sizeof(typename V::value_type)));
  if (want > list.capacity()) list.reserve(std::max(want, list.capacity() * 2));
}

}  // namespace detail

// A nested message element or field, framed as a length-delimited value.
template <class M>
struct MessageClassCodec {
  using ValueType = M;
  static constexpr WireType kWireType = WireType::LengthDelimited;
  static constexpr int32_t FixedSize() { return 0; }
  static void ReadInto(WireReader& r, M& m) {
    // The operations of M are compiled once, in its own library.
    r.ReadNested([&m](WireReader& in) { M::PbRead(in, m); });
  }
  static M ReadValue(WireReader& r) {
    M m;
    ReadInto(r, m);
    return m;
  }
  PB_ALWAYS_INLINE static int32_t MessageSize(const M& m) {
    if constexpr (detail::IsSmallLeaf<M>()) {
      return MessageSize(m, detail::DefaultInstance<M>());
    } else {
      int32_t s = M::PbSize(m);
      return s + LengthSize(s);
    }
  }
  // A small leaf against its default instance, which a list fetches once.
  PB_ALWAYS_INLINE static int32_t MessageSize(const M& m, const M& def) {
    int32_t s = detail::SizeFieldsInline(m, def);
    return s + LengthSize(s);
  }
  PB_ALWAYS_INLINE static void WriteBack(BackWriter& w, const M& m, const M& def) {
    // Sized and written front to back in one reserved stretch.
    int32_t s = detail::SizeFieldsInline(m, def);
    uint8_t* p = w.Room(static_cast<size_t>(s + LengthSize(s)));
    p = raw::PutVarint32(p, static_cast<uint32_t>(s));
    detail::PutFieldsForward(p, m, def);
  }
  // The value and its length prefix, written backwards.
  PB_ALWAYS_INLINE static void WriteBack(BackWriter& w, const M& m) {
    if constexpr (detail::IsSmallLeaf<M>()) {
      WriteBack(w, m, detail::DefaultInstance<M>());
    } else {
      size_t mark = w.Written();
      M::PbWriteBack(w, m);
      w.PutLengthSince(mark);
    }
  }
  static void WriteMessage(WireWriter& w, const M& m) {
    BackWriter::Append(w, [&m](BackWriter& b) { WriteBack(b, m); });
  }
};

template <class B>
class PolyFieldReader;

// A polymorphic element or field of family B, framed as a length-delimited value.
template <class B>
struct PolyMessageClassCodec {
  using ValueType = Poly<B>;
  // The family's shared field reader.
  static const PolyFieldReader<B>& FieldReader() { return PolyFieldReader<B>::instance; }
  static constexpr WireType kWireType = WireType::LengthDelimited;
  static constexpr int32_t FixedSize() { return 0; }
  static Poly<B> ReadValue(WireReader& r) {
    Poly<B> out;
    r.ReadNested([&out](WireReader& in) { out.reset(B::PbReadPoly(in)); });
    return out;
  }
  // Into `out`, whose value (a cleared one, or none) is used again when the
  // bytes name its subtype; on a failure `out` is left empty.
  static void ReadInto(WireReader& r, Poly<B>& out) {
    r.ReadNested([&out](WireReader& in) {
      std::unique_ptr<B> reuse = out.ReleaseForReuse();
      out.reset(B::PbReadPoly(in, std::move(reuse)));
    });
  }
  static int32_t MessageSize(const Poly<B>& v) {
    int32_t s = v->CalculateTotalPolySize();
    return s + LengthSize(s);
  }
  static void WriteBack(BackWriter& w, const Poly<B>& v) {
    size_t mark = w.Written();
    v->WriteBack(w);
    w.PutLengthSince(mark);
  }
  static void WriteMessage(WireWriter& w, const Poly<B>& v) {
    BackWriter::Append(w, [&v](BackWriter& b) { WriteBack(b, v); });
  }
};

namespace detail {

template <class T>
struct DefaultCodec;
template <>
struct DefaultCodec<bool> {
  using type = BoolMessageCodec;
};
template <>
struct DefaultCodec<int32_t> {
  using type = Int32MessageCodec;
};
template <>
struct DefaultCodec<int64_t> {
  using type = Int64MessageCodec;
};
template <>
struct DefaultCodec<uint32_t> {
  using type = UInt32MessageCodec;
};
template <>
struct DefaultCodec<uint64_t> {
  using type = UInt64MessageCodec;
};
template <>
struct DefaultCodec<float> {
  using type = FloatMessageCodec;
};
template <>
struct DefaultCodec<double> {
  using type = DoubleMessageCodec;
};
template <>
struct DefaultCodec<std::string> {
  using type = StringMessageCodec;
};
template <>
struct DefaultCodec<Bytes> {
  using type = BytesMessageCodec;
};
template <class T>
requires std::is_enum_v<T>
struct DefaultCodec<T> {
  static_assert(std::is_same_v<std::underlying_type_t<T>, int32_t>,
                "enumerations of messages are int32_t-based");
  using type = EnumMessageCodec<T>;
};
template <class B>
struct DefaultCodec<Poly<B>> {
  using type = PolyMessageClassCodec<B>;
};
template <GeneratedMessage M>
struct DefaultCodec<M> {
  using type = MessageClassCodec<M>;
};

// The encoded size of every value of a codec when it never varies, else 0.
template <class C>
constexpr int32_t ElementSizeOf() {
  if constexpr (requires { C::kElementSize; }) {
    return C::kElementSize;
  } else {
    return 0;
  }
}

template <class T, class Override>
using CodecFor =
    std::conditional_t<std::is_void_v<Override>, typename DefaultCodec<T>::type, Override>;

template <class T>
struct ElementOf {
  using type = T;
};
template <class T>
struct ElementOf<std::optional<T>> {
  using type = T;
};
template <class T, bool I>
struct ElementOf<Owned<T, I>> {
  using type = T;
};
template <class T, class A>
struct ElementOf<std::vector<T, A>> {
  using type = T;
};
template <class T>
struct ElementOf<StableList<T>> {
  using type = T;
};
template <class K, class V>
struct ElementOf<KeyedMap<K, V>> {
  using type = V;
};

// The class that holds the key member of a map's values.
template <class Map>
struct MapValueClassOf {
  using type = typename Map::mapped_type;
};
template <class K, class B>
struct MapValueClassOf<KeyedMap<K, Poly<B>>> {
  using type = B;
};
template <class Map>
using MapValueClass = typename MapValueClassOf<Map>::type;

// The tag of a field as bytes, computed once at compile time.
template <uint32_t Tag>
struct TagBytes {
  static constexpr size_t size = static_cast<size_t>(VarintSize32(Tag));
  static constexpr std::array<uint8_t, 5> bytes = [] {
    std::array<uint8_t, 5> b{};
    uint32_t v = Tag;
    int i = 0;
    while (v >= 0x80) {
      b[static_cast<size_t>(i++)] = static_cast<uint8_t>(v | 0x80);
      v >>= 7;
    }
    b[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
    return b;
  }();
  PB_ALWAYS_INLINE static uint8_t* Put(uint8_t* p) {
    for (size_t i = 0; i < size; ++i) p[i] = bytes[i];
    return p + size;
  }
};

}  // namespace detail

// One entry of a message's field table.
template <int32_t N, auto MP, class CodecOverride = void>
struct Field {
  using Owner = typename detail::MemberPtr<decltype(MP)>::Class;
  using T = typename detail::MemberPtr<decltype(MP)>::Type;
  using Element = typename detail::ElementOf<T>::type;
  static constexpr int32_t number = N;
  static constexpr auto kMember = MP;
  static constexpr bool kIsList = detail::IsVector<T>::value;
  // Scalars and strings: written straight at a cursor.
  static constexpr bool kPuttable = std::is_arithmetic_v<Element> || std::is_enum_v<Element> ||
                                    std::is_same_v<Element, std::string> ||
                                    std::is_same_v<Element, Bytes>;
  static constexpr bool kLeaf = !kIsList && kPuttable;
  static_assert(N > 0 && N <= Constants::MAX_FIELD_NUMBER, "field numbers are 1..1000000");
  static_assert(!detail::IsKeyedMap<T>::value, "declare maps with PB_MAP");
  // Resolved on first use, so that a message may hold fields of its own type.
  template <class = void>
  struct Enc {
    using Codec = detail::CodecFor<Element, CodecOverride>;
    static constexpr FieldMeta<Codec> kMeta{false, N, Codec::kWireType};
    using Tag = detail::TagBytes<MakeTag(N, Codec::kWireType)>;
  };

  std::string_view name;

  // True when the writer puts the field on the wire.
  template <class M>
  PB_ALWAYS_INLINE static bool IsWritten(const M& m, const M& def) {
    const T& v = m.*MP;
    if constexpr (kIsList) {
      return !v.empty();
    } else if constexpr (detail::IsOptional<T>::value) {
      const T& d = def.*MP;
      return v.has_value() && (!d.has_value() || *v != *d);
    } else if constexpr (detail::IsOwned<T>::value || detail::IsPoly<T>::value) {
      return static_cast<bool>(v);
    } else {
      // Numeric comparison: NaN is written, -0 is not.
      return v != def.*MP;
    }
  }

  // Writes the field backwards: its last element first, each value before its tag.
  template <class M>
  PB_ALWAYS_INLINE static void WriteBack(BackWriter& w, const M& m, const M& def) {
    const T& v = m.*MP;
    if constexpr (kIsList && kPuttable) {
      // The whole run in one reserved stretch, front to back.
      int32_t n = Size(m, def);
      if (n == 0) return;
      uint8_t* p = w.Room(static_cast<size_t>(n));
      PutForward(p, m, def);
    } else if constexpr (kIsList && SmallLeafElement()) {
      const Element& d = detail::DefaultInstance<Element>();  // once, not per element
      for (auto it = v.rbegin(); it != v.rend(); ++it) {
        Enc<>::Codec::WriteBack(w, *it, d);
        Enc<>::Tag::Put(w.Room(Enc<>::Tag::size));
      }
    } else if constexpr (kIsList) {
      for (auto it = v.rbegin(); it != v.rend(); ++it) PutBack(w, *it);
    } else {
      if (!IsWritten(m, def)) return;
      if constexpr (detail::IsOptional<T>::value || detail::IsOwned<T>::value) {
        PutBack(w, *v);
      } else {
        PutBack(w, v);
      }
    }
  }

  // The field front to back at a cursor with room for it (scalars and strings).
  template <class M>
  PB_ALWAYS_INLINE static void PutForward(uint8_t*& p, const M& m, const M& def) {
    using C = typename Enc<>::Codec;
    using Tag = typename Enc<>::Tag;
    const T& v = m.*MP;
    if constexpr (kIsList) {
      for (const auto& e : v) p = C::Put(Tag::Put(p), e);
    } else {
      if (!IsWritten(m, def)) return;
      if constexpr (detail::IsOptional<T>::value) {
        p = C::Put(Tag::Put(p), *v);
      } else {
        p = C::Put(Tag::Put(p), v);
      }
    }
  }

  template <class M>
  PB_ALWAYS_INLINE static int32_t Size(const M& m, const M& def) {
    const T& v = m.*MP;
    if constexpr (kIsList) {
      if (v.empty()) return 0;
      int32_t total = static_cast<int32_t>(Enc<>::Tag::size) * static_cast<int32_t>(v.size());
      constexpr int32_t kEach = detail::ElementSizeOf<typename Enc<>::Codec>();
      if constexpr (kEach != 0) {
        return total + kEach * static_cast<int32_t>(v.size());
      } else if constexpr (SmallLeafElement()) {
        const Element& d = detail::DefaultInstance<Element>();
        for (const auto& e : v) total += Enc<>::Codec::MessageSize(e, d);
        return total;
      } else {
        for (const auto& e : v) total += Enc<>::Codec::MessageSize(e);
        return total;
      }
    } else {
      if (!IsWritten(m, def)) return 0;
      if constexpr (detail::IsOptional<T>::value || detail::IsOwned<T>::value) {
        return static_cast<int32_t>(Enc<>::Tag::size) + Enc<>::Codec::MessageSize(*v);
      } else {
        return static_cast<int32_t>(Enc<>::Tag::size) + Enc<>::Codec::MessageSize(v);
      }
    }
  }

  // Reading by the message loop: single values are replaced, nested messages
  // merged into, lists appended to. (ReadInline is the same, always inlined:
  // for the in-order pass, whose one copy of each field's reader is the hot
  // one.)
  template <class M>
  static void Read(WireReader& r, M& m) {
    ReadInline(r, m);
  }
  template <class M>
  PB_ALWAYS_INLINE static void ReadInline(WireReader& r, M& m) {
    T& v = m.*MP;
    if constexpr (kIsList) {
      // A list with room left (read into again after a clear) skips the count.
      if (v.size() == v.capacity()) detail::ReserveRun(r, v, r.CountRun());
      if constexpr (kVarintList) {
        constexpr uint32_t kTag = Enc<>::kMeta.MakeTag();
        if (r.LastTag() == kTag) {
          r.template ReadVarintRun<kTag>(sizeof(Element), [&v](uint64_t x) PB_ALWAYS_INLINE_LAMBDA {
            v.push_back(FromVarint(x));
          });
          return;
        }
      }
      FieldCodec::ReadInto(r, Enc<>::kMeta,
                           [&v](WireReader& in) PB_ALWAYS_INLINE_LAMBDA { ReadElement(in, v); });
    } else if constexpr (detail::IsOwned<T>::value) {
      if (!v) r.ChargeHeapObject(sizeof(Element));
      Enc<>::Codec::ReadInto(r, v.GetOrCreate());
    } else if constexpr (kPlainString) {
      std::string_view text = r.ReadStringView();  // fails before the field changes
      if (v) {
        v->assign(text);
      } else if (text.size() <= detail::kInlineStringBytes) {
        detail::FillShort(v.emplace(), text);
      } else if (SpareBuffers<std::string>::TakeInto(v, text.size())) {
        v->assign(text);
      } else {
        v.emplace(text);
      }
    } else if constexpr (kPlainBytes) {
      std::span<const uint8_t> bytes = r.ReadLengthDelimitedView();
      r.Charge(bytes.size());
      if (v || SpareBuffers<Bytes>::TakeInto(v, bytes.size())) {
        v->assign(bytes.begin(), bytes.end());
      } else {
        v.emplace(bytes.begin(), bytes.end());
      }
    } else if constexpr (detail::IsPoly<T>::value) {
      // A present value is replaced; a kept one is filled again when the
      // bytes name its subtype.
      if (v) {
        v = Enc<>::Codec::ReadValue(r);
      } else {
        Enc<>::Codec::ReadInto(r, v);
      }
    } else {
      v = Enc<>::Codec::ReadValue(r);
    }
  }

  // The same, called: for the message loop of a message whose fields are
  // read inline by its in-order pass (see ReadInTableOrder).
  template <class M>
  [[gnu::noinline]] static void ReadOutOfLine(WireReader& r, M& m) {
    ReadInline(r, m);
  }

  // Reading a family base field from the outer layer of a polymorphic value:
  // the last occurrence wins outright (a list keeps its last run only, or, in
  // a family that asks for it, gathers every run).
  template <bool kAppendRuns = false, class M>
  static void ReadReplace(WireReader& r, M& m) {
    T& v = m.*MP;
    if constexpr (kIsList) {
      if constexpr (!kAppendRuns) v.clear();
      Read(r, m);
    } else if constexpr (detail::IsOwned<T>::value) {
      r.ChargeHeapObject(sizeof(Element));
      Element fresh;
      Enc<>::Codec::ReadInto(r, fresh);
      v = std::move(fresh);
    } else {
      Read(r, m);
    }
  }

  template <class M>
  static void Merge(M& m, const M& o) {
    T& v = m.*MP;
    const T& ov = o.*MP;
    if constexpr (kIsList) {
      v.insert(v.end(), ov.begin(), ov.end());
    } else if constexpr (detail::IsOwned<T>::value) {
      if (ov) v.GetOrCreate().MergeFrom(*ov);
    } else if constexpr (detail::IsPoly<T>::value) {
      if (ov) v = ov;
    } else {
      v = ov;
    }
  }

  template <class M>
  static bool Equal(const M& a, const M& b) {
    return a.*MP == b.*MP;
  }

  template <class M>
  static void Hash(const M& m, const M& def, uint32_t& h) {
    const T& v = m.*MP;
    if constexpr (kIsList || std::is_same_v<T, std::optional<Bytes>>) {
      h ^= static_cast<uint32_t>(detail::HashValue(v));
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
      if (v.has_value() && !v->empty()) h ^= static_cast<uint32_t>(detail::HashValue(*v));
    } else if constexpr (detail::IsOwned<T>::value || detail::IsPoly<T>::value) {
      if (v) h ^= static_cast<uint32_t>(detail::HashValue(v));
    } else {
      if (v != def.*MP) h ^= static_cast<uint32_t>(detail::HashValue(v));
    }
  }

  // Back to the value of a fresh message; a list keeps its storage.
  template <class M>
  static void Clear(M& m, const M& def) {
    T& v = m.*MP;
    if constexpr (kIsList) {
      if constexpr (detail::GeneratedMessage<Element>) {
        if constexpr (detail::HoldsNoMessages<Element>() && detail::HoldsBuffers<Element>()) {
          for (auto& e : v) detail::KeepBuffers(e);  // their buffers go to the spares
        } else if constexpr (detail::HoldsBuffers<Element>()) {
          for (auto& e : v) Element::PbClear(e);
        }
      } else if constexpr (std::is_same_v<Element, std::string>) {
        for (auto& e : v) SpareBuffers<std::string>::Keep(e);
      }
      v.clear();
    } else if constexpr (detail::IsOwned<T>::value || detail::IsPoly<T>::value) {
      v.ClearKeeping();
    } else if constexpr (kPlainString || kPlainBytes) {
      if (!v) {
        if ((def.*MP).has_value()) v = def.*MP;
        return;
      }
      SpareBuffers<typename T::value_type>::Keep(*v);
      if ((def.*MP).has_value()) {
        v = def.*MP;
      } else {
        v.reset();
      }
    } else {
      v = def.*MP;
    }
  }

  template <class M>
  static void Move(M& dst, M& src) {
    dst.*MP = std::move(src.*MP);
  }

 private:
  // One value and its tag: scalars and strings in a single reserved run.
  PB_ALWAYS_INLINE static void PutBack(BackWriter& w, const Element& e) {
    using C = typename Enc<>::Codec;
    using Tag = typename Enc<>::Tag;
    if constexpr (kPuttable) {
      size_t n = Tag::size + static_cast<size_t>(C::MessageSize(e));
      C::Put(Tag::Put(w.Room(n)), e);
    } else {
      C::WriteBack(w, e);
      Tag::Put(w.Room(Tag::size));
    }
  }

  static constexpr bool SmallLeafElement() {
    if constexpr (detail::GeneratedMessage<Element> && !detail::PolySubtype<Element>) {
      return detail::IsSmallLeaf<Element>();
    } else {
      return false;
    }
  }

  static constexpr bool kPlainString = std::is_same_v<Element, std::string> &&
                                       std::is_same_v<typename Enc<>::Codec, StringMessageCodec>;
  static constexpr bool kPlainBytes = !kIsList && std::is_same_v<Element, Bytes> &&
                                      std::is_same_v<typename Enc<>::Codec, BytesMessageCodec>;

  // A list of plain varint values (numbers, bools, enumerations) with a
  // one-byte tag, whose runs WireReader::ReadVarintRun reads.
  template <class C>
  static constexpr bool IsPlainVarintCodec() {
    if constexpr (std::is_enum_v<Element>) {
      return std::is_same_v<C, EnumMessageCodec<Element>>;
    } else {
      return std::is_same_v<C, BoolMessageCodec> || std::is_same_v<C, Int32MessageCodec> ||
             std::is_same_v<C, Int64MessageCodec> || std::is_same_v<C, UInt32MessageCodec> ||
             std::is_same_v<C, UInt64MessageCodec>;
    }
  }
  static constexpr bool kVarintList = [] {
    if constexpr (detail::IsVector<T>::value && !std::is_same_v<T, StableList<Element>>) {
      return IsPlainVarintCodec<typename Enc<>::Codec>() && Enc<>::kMeta.MakeTag() < 0x80;
    } else {
      return false;
    }
  }();
  // A varint as the codec reads it.
  PB_ALWAYS_INLINE static Element FromVarint(uint64_t x) {
    using V = typename Enc<>::Codec::ValueType;
    if constexpr (std::is_same_v<V, bool>) {
      return x != 0;
    } else if constexpr (std::is_enum_v<V>) {
      return static_cast<V>(static_cast<int32_t>(x));
    } else {
      return static_cast<Element>(static_cast<V>(x));
    }
  }

  PB_ALWAYS_INLINE static void ReadElement(WireReader& r, T& list) {
    r.Charge(sizeof(Element));
    if constexpr (kPlainString) {
      std::string_view text = r.ReadStringView();
      if (text.size() <= detail::kInlineStringBytes) {
        detail::FillShort(list.emplace_back(), text);
      } else if (std::string kept; SpareBuffers<std::string>::Take(kept, text.size())) {
        kept.assign(text);
        list.push_back(std::move(kept));
      } else {
        list.emplace_back(text);
      }
    } else if constexpr (detail::GeneratedMessage<Element>) {
      list.emplace_back();
      try {
        Enc<>::Codec::ReadInto(r, list.back());
      } catch (...) {
        list.pop_back();  // an element that failed to read is not stored
        throw;
      }
    } else {
      list.push_back(Enc<>::Codec::ReadValue(r));
    }
  }
};

// A map field: its values are written like a list of messages and keyed on
// reading by the key member of each value.
template <int32_t N, auto MP, auto KeyMP>
struct MapField {
  using Owner = typename detail::MemberPtr<decltype(MP)>::Class;
  using T = typename detail::MemberPtr<decltype(MP)>::Type;
  static_assert(detail::IsKeyedMap<T>::value, "PB_MAP needs a KeyedMap member");
  using Key = typename T::key_type;
  using Value = typename T::mapped_type;
  static constexpr int32_t number = N;
  static constexpr auto kMember = MP;
  static constexpr auto kKeyMember = KeyMP;
  static constexpr bool kIsList = true;
  static constexpr bool kLeaf = false;
  static constexpr bool kPuttable = false;
  template <class = void>
  struct Enc {
    using Codec = typename detail::DefaultCodec<Value>::type;
    static constexpr FieldMeta<Codec> kMeta{false, N, Codec::kWireType};
    using Tag = detail::TagBytes<MakeTag(N, Codec::kWireType)>;
  };

  std::string_view name;

  // The key member's type, without its optional.
  using KeyMember =
      typename detail::ElementOf<typename detail::MemberPtr<decltype(KeyMP)>::Type>::type;
  // The key of a value, taken from its key member (a reference to it when
  // it is of the key's type); a null string key is refused.
  using KeyResult = std::conditional_t<std::is_same_v<KeyMember, Key>, const Key&, Key>;
  static KeyResult KeyOf(const Value& v) {
    const auto& holder = [&]() -> const auto& {
      if constexpr (detail::IsPoly<Value>::value) {
        return *v;
      } else {
        return v;
      }
    }
    ();
    const auto& k = holder.*KeyMP;
    if constexpr (detail::IsOptional<std::remove_cvref_t<decltype(k)>>::value) {
      if (!k.has_value()) throw InvalidMessageError("Value cannot be null. (Parameter 'key')");
      return *k;
    } else {
      return k;
    }
  }

  template <class M>
  static bool IsWritten(const M& m, const M&) {
    return !(m.*MP).empty();
  }
  template <class M>
  static void WriteBack(BackWriter& w, const M& m, const M&) {
    (m.*MP).ForEachBackward([&w](const Value& v) {
      Enc<>::Codec::WriteBack(w, v);
      Enc<>::Tag::Put(w.Room(Enc<>::Tag::size));
    });
  }
  template <class M>
  static int32_t Size(const M& m, const M&) {
    const T& map = m.*MP;
    if (map.empty()) return 0;
    int32_t total = static_cast<int32_t>(Enc<>::Tag::size) * static_cast<int32_t>(map.size());
    for (const auto& e : map) total += Enc<>::Codec::MessageSize(e.second);
    return total;
  }
  template <class M>
  static void Read(WireReader& r, M& m) {
    ReadInline(r, m);
  }
  template <class M>
  PB_ALWAYS_INLINE static void ReadInline(WireReader& r, M& m) {
    T& map = m.*MP;
    if (map.Full()) map.ReserveMore(std::min(r.CountRun(), r.Affordable(T::kEntryBytes)));
    FieldCodec::ReadInto(r, Enc<>::kMeta, [&map](WireReader& in) {
      in.Charge(T::kEntryBytes);
      bool added;
      if constexpr (detail::GeneratedMessage<Value> || detail::IsPoly<Value>::value) {
        // Read straight into its slot: a message value is not moved.
        added = map.TryAddInPlace([&in](Value& v) { Enc<>::Codec::ReadInto(in, v); }, KeyOf);
      } else {
        Value v = Enc<>::Codec::ReadValue(in);
        Key k = KeyOf(v);
        added = map.TryAdd(std::move(k), std::move(v));
      }
      if (!added) throw InvalidMessageError("An item with the same key has already been added.");
    });
  }
  // The same, called: for the message loop of a message whose fields are
  // read inline by its in-order pass (see ReadInTableOrder).
  template <class M>
  [[gnu::noinline]] static void ReadOutOfLine(WireReader& r, M& m) {
    ReadInline(r, m);
  }

  // A map keeps its last run either way: a key may come once.
  template <bool kAppendRuns = false, class M>
  static void ReadReplace(WireReader& r, M& m) {
    (m.*MP).Clear();
    Read(r, m);
  }
  template <class M>
  static void Merge(M& m, const M& o) {
    T& map = m.*MP;
    for (const auto& e : o.*MP) map.Set(e.first, e.second);
  }
  template <class M>
  static bool Equal(const M& a, const M& b) {
    return a.*MP == b.*MP;
  }
  template <class M>
  static void Hash(const M& m, const M&, uint32_t& h) {
    h ^= static_cast<uint32_t>(detail::HashValue(m.*MP));
  }
  template <class M>
  static void Clear(M& m, const M&) {
    (m.*MP).Clear();
  }
  template <class M>
  static void Move(M& dst, M& src) {
    dst.*MP = std::move(src.*MP);
  }
};

namespace detail {

template <class T>
int32_t HashValue(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? 1 : 0;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<int32_t>(v);
  } else if constexpr (std::is_same_v<T, float>) {
    float f = v == 0.0f ? 0.0f : v;  // 0 and -0 are equal
    return std::bit_cast<int32_t>(f);
  } else if constexpr (std::is_same_v<T, double>) {
    double d = v == 0.0 ? 0.0 : v;
    uint64_t bits = std::bit_cast<uint64_t>(d);
    return static_cast<int32_t>(static_cast<uint32_t>(bits ^ (bits >> 32)));
  } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
    return static_cast<int32_t>(v);
  } else if constexpr (std::is_integral_v<T>) {
    uint64_t u = static_cast<uint64_t>(v);
    return static_cast<int32_t>(static_cast<uint32_t>(u ^ (u >> 32)));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return HashBytes(reinterpret_cast<const uint8_t*>(v.data()), v.size());
  } else if constexpr (std::is_same_v<T, Bytes>) {
    return HashBytes(v.data(), v.size());
  } else if constexpr (IsOptional<T>::value) {
    return v.has_value() ? HashValue(*v) : 0;
  } else if constexpr (IsOwned<T>::value || IsPoly<T>::value) {
    return v ? v->GetHashCode() : 0;
  } else if constexpr (IsVector<T>::value) {
    uint32_t h = 17;
    for (const auto& e : v) {
      h = static_cast<uint32_t>(
          HashCombineOrdered(h, HashValue(static_cast<const typename T::value_type&>(e))));
    }
    return static_cast<int32_t>(h);
  } else if constexpr (IsKeyedMap<T>::value) {
    // Order-insensitive, like map equality.
    uint32_t h = static_cast<uint32_t>(v.size());
    for (const auto& e : v) {
      uint32_t entry = static_cast<uint32_t>(
          HashCombineOrdered(static_cast<uint32_t>(HashValue(e.first)), HashValue(e.second)));
      h += entry * 0x9e3779b9u;
    }
    return static_cast<int32_t>(h);
  } else {
    return v.GetHashCode();
  }
}

// Compile-time checks of a field table.
template <class List>
struct FieldTableOf;
template <class... F>
struct FieldTableOf<FieldList<F...>> {
  static constexpr size_t kCount = sizeof...(F);
  static constexpr std::array<int32_t, kCount> numbers = {F::number...};
  static constexpr bool kUnique = [] {
    for (size_t a = 0; a < kCount; ++a)
      for (size_t b = a + 1; b < kCount; ++b)
        if (numbers[a] == numbers[b]) return false;
    return true;
  }();
};

// A subtype's own field numbers are distinct from its family base's; checked
// where the subtype's table is declared. `Family` is the base's PbFamily:
// void for a plain message, the family base for a subtype.
template <class Family, class Own>
constexpr bool DistinctFromBaseFields() {
  if constexpr (std::is_void_v<Family>) {
    return true;
  } else {
    using All = typename ConcatFieldLists<decltype(Family::BaseFields()), Own>::type;
    return FieldTableOf<All>::kUnique;
  }
}

// Fields in reverse table order, for the backward writer: the operands of a
// chain of assignments are evaluated right to left.
template <class M, class... F>
PB_ALWAYS_INLINE void WriteListBack(FieldList<F...>*, [[maybe_unused]] BackWriter& w,
                                    [[maybe_unused]] const M& m, [[maybe_unused]] const M& def) {
  if constexpr (sizeof...(F) > 0) {
    int order = 0;
    (order = ... = (F::WriteBack(w, m, def), 0));
    (void)order;
  }
}
template <class M, class... F>
PB_ALWAYS_INLINE void PutListForward(FieldList<F...>*, [[maybe_unused]] uint8_t*& p,
                                     [[maybe_unused]] const M& m, [[maybe_unused]] const M& def) {
  (F::PutForward(p, m, def), ...);
}
template <class M, class... F>
PB_ALWAYS_INLINE int32_t SizeList(FieldList<F...>*, [[maybe_unused]] const M& m,
                                  [[maybe_unused]] const M& def) {
  return (0 + ... + F::Size(m, def));
}
template <class... F>
constexpr bool AllLeaves(FieldList<F...>*) {
  return (F::kLeaf && ...);
}
template <class M, class... F>
bool EqualList(FieldList<F...>*, [[maybe_unused]] const M& a, [[maybe_unused]] const M& b) {
  return (F::Equal(a, b) && ...);
}
template <class M, class... F>
void MergeList(FieldList<F...>*, [[maybe_unused]] M& m, [[maybe_unused]] const M& o) {
  (F::Merge(m, o), ...);
}
template <class M, class... F>
void ClearList(FieldList<F...>*, [[maybe_unused]] M& m, [[maybe_unused]] const M& def) {
  (F::Clear(m, def), ...);
}
template <class M, class... F>
void HashList(FieldList<F...>*, [[maybe_unused]] const M& m, [[maybe_unused]] const M& def,
              [[maybe_unused]] uint32_t& h) {
  (F::Hash(m, def, h), ...);
}

template <class L>
constexpr L* ListTag() {
  return nullptr;
}

// Messages of at most this many fields first look for their fields in table
// order (see ReadInTableOrder); in larger ones most fields tend to be absent,
// and a look for each would cost more than it saves.
inline constexpr size_t kInOrderFields = 32;

// Each field in table order, read when the next tag is exactly its tag: the
// writer puts fields in that order, so every field present is found by a
// compare of its tag bytes, without decoding the tag and dispatching on its
// number. A tag that matches is read as the message loop would read it; any
// other (an absent field's successor, an unknown or repeated field, another
// wire type) is left to the loop. `number` names the field being read, for
// errors.
template <class M, class... F>
PB_ALWAYS_INLINE void ReadInTableOrder(FieldList<F...>*, [[maybe_unused]] WireReader& r,
                                       [[maybe_unused]] M& m, [[maybe_unused]] int32_t& number) {
  ((r.template ConsumeTag<F::template Enc<>::kMeta.MakeTag()>()
        ? (number = F::number, F::ReadInline(r, m))
        : void()),
   ...);
}

// One comparison per field against constants, which the compiler turns into
// a jump table: every field's reader is inlined into the loop.
template <class M, class... F>
PB_ALWAYS_INLINE bool DispatchRead(FieldList<F...>*, [[maybe_unused]] int32_t number,
                                   [[maybe_unused]] WireReader& r, [[maybe_unused]] M& m) {
  return ((number == F::number ? (F::Read(r, m), true) : false) || ...);
}

// The same for a base field in the outer layer of a polymorphic value; gives
// the field's index in the table, or -1 for a number it does not declare.
template <bool kAppendRuns, class M, class... F, size_t... I>
PB_ALWAYS_INLINE int DispatchReadReplace(FieldList<F...>*, std::index_sequence<I...>,
                                         [[maybe_unused]] int32_t number,
                                         [[maybe_unused]] WireReader& r, [[maybe_unused]] M& m) {
  int hit = -1;
  (void)((number == F::number
              ? (F::template ReadReplace<kAppendRuns>(r, m), hit = static_cast<int>(I), true)
              : false) ||
         ...);
  return hit;
}

// As DispatchRead, with each field's reader called, not inlined.
template <class M, class... F>
PB_ALWAYS_INLINE bool DispatchReadOutOfLine(FieldList<F...>*, [[maybe_unused]] int32_t number,
                                            [[maybe_unused]] WireReader& r, [[maybe_unused]] M& m) {
  return ((number == F::number ? (F::ReadOutOfLine(r, m), true) : false) || ...);
}

// A family base that declares `static constexpr bool kAppendBaseListRuns =
// true` gathers every run of a base list field in the outer layer; others keep
// the last run.
template <class B>
constexpr bool AppendsBaseListRuns() {
  if constexpr (requires { B::kAppendBaseListRuns; }) {
    return B::kAppendBaseListRuns;
  } else {
    return false;
  }
}

// Every field a scalar, a string or a list of them.
template <class... F>
constexpr bool AllPuttable(FieldList<F...>*) {
  return (F::kPuttable && ...);
}
template <class M>
constexpr bool HoldsNoMessages() {
  if constexpr (GeneratedMessage<M>) {
    return AllPuttable(ListTag<typename FieldLists<M>::All>());
  } else {
    return false;
  }
}
template <class F>
constexpr bool BufferField() {
  if constexpr (requires { typename F::Element; }) {
    return std::is_same_v<typename F::Element, std::string> ||
           std::is_same_v<typename F::Element, Bytes>;
  } else {
    return false;
  }
}
template <class... F>
constexpr bool AnyBufferField(FieldList<F...>*) {
  return (BufferField<F>() || ...);
}
template <class M>
constexpr bool HoldsBuffers() {
  return AnyBufferField(ListTag<typename FieldLists<M>::All>());
}
template <class F, class M>
PB_ALWAYS_INLINE void KeepFieldBuffers(M& m) {
  if constexpr (BufferField<F>()) {
    using T = typename F::T;
    auto& v = m.*(F::kMember);
    if constexpr (IsOptional<T>::value) {
      if (v) SpareBuffers<typename T::value_type>::Keep(*v);
    } else if constexpr (IsVector<T>::value && std::is_same_v<typename F::Element, std::string>) {
      for (auto& e : v) SpareBuffers<std::string>::Keep(e);
    }
  }
}
template <class M, class... F>
PB_ALWAYS_INLINE void KeepBuffersList(FieldList<F...>*, [[maybe_unused]] M& m) {
  (KeepFieldBuffers<F>(m), ...);
}
template <class M>
void KeepBuffers(M& m) {
  KeepBuffersList(ListTag<typename FieldLists<M>::All>(), m);
}
template <class F>
constexpr bool FlatField() {
  if constexpr (F::kPuttable) {
    return true;
  } else if constexpr (requires { typename F::Element; }) {
    return HoldsNoMessages<typename F::Element>();
  } else {
    return false;
  }
}
template <class... F>
constexpr bool AllFlat(FieldList<F...>*) {
  return (FlatField<F>() && ...);
}
// A message whose nested messages hold no messages of their own: copying one
// of them over another in place cannot free the source on the way (the
// source cannot sit inside the destination's tree).
template <class M>
constexpr bool AssignsInPlace() {
  if constexpr (GeneratedMessage<M>) {
    return AllFlat(ListTag<typename FieldLists<M>::All>());
  } else {
    return false;
  }
}

}  // namespace detail

template <class T, bool Inline>
constexpr bool Owned<T, Inline>::AssignsInPlace() {
  return detail::AssignsInPlace<T>();
}

namespace detail {

template <class M>
constexpr bool IsSmallLeaf() {
  using All = typename FieldLists<M>::All;
  return All::kCount <= 4 && AllLeaves(ListTag<All>());
}
template <class M>
PB_ALWAYS_INLINE void PutFieldsForward(uint8_t*& p, const M& m, const M& def) {
  PutListForward(ListTag<typename FieldLists<M>::All>(), p, m, def);
}
template <class M>
PB_ALWAYS_INLINE int32_t SizeFieldsInline(const M& m, const M& def) {
  return SizeList(ListTag<typename FieldLists<M>::All>(), m, def);
}

// The table entry of the field held in member MP (a subtype's own field or
// one of its family base).
template <auto MP, class List>
struct EntryOf;
template <auto MP>
struct EntryOf<MP, FieldList<>> {
  using type = void;
};
template <auto MP, class F, class... R>
struct EntryOf<MP, FieldList<F, R...>> {
  static constexpr bool kMatch = [] {
    if constexpr (std::is_same_v<std::remove_cv_t<decltype(F::kMember)>, decltype(MP)>) {
      return F::kMember == MP;
    } else {
      return false;
    }
  }();
  using type = std::conditional_t<kMatch, F, typename EntryOf<MP, FieldList<R...>>::type>;
};
template <auto MP>
constexpr auto EntryListOf() {
  using C = typename MemberPtr<decltype(MP)>::Class;
  if constexpr (requires { C::Fields(); }) {
    return static_cast<typename FieldLists<C>::All*>(nullptr);
  } else {
    return static_cast<decltype(C::BaseFields())*>(nullptr);
  }
}
template <auto MP>
using FieldEntry = typename EntryOf<MP, std::remove_pointer_t<decltype(EntryListOf<MP>())>>::type;

}  // namespace detail

// The descriptor of a list or map field, by its member, built at compile
// time: FieldMetaOf<&PlayerTO::currencies>().
template <auto MP>
constexpr const auto& FieldMetaOf() {
  using F = detail::FieldEntry<MP>;
  static_assert(!std::is_void_v<F>, "the member is not in its class's field table");
  static_assert(F::kIsList, "only list and map fields have a descriptor");
  return F::template Enc<>::kMeta;
}

// The key field of an item of the map held in member MP, and setting it:
// GetItemKey<&PlayerTO::battleSlots>(slot) is the slot's battleSlotId. The
// map's own key of an entry stays what it was when the entry was added.
template <auto MP>
const auto& GetItemKey(
    const detail::MapValueClass<typename detail::MemberPtr<decltype(MP)>::Type>& item) {
  using F = detail::FieldEntry<MP>;
  static_assert(!std::is_void_v<F> && detail::IsKeyedMap<typename F::T>::value,
                "GetItemKey is for map fields");
  return item.*(F::kKeyMember);
}
template <auto MP, class Key>
void SetItemKey(detail::MapValueClass<typename detail::MemberPtr<decltype(MP)>::Type>& item,
                Key&& key) {
  using F = detail::FieldEntry<MP>;
  static_assert(!std::is_void_v<F> && detail::IsKeyedMap<typename F::T>::value,
                "SetItemKey is for map fields");
  item.*(F::kKeyMember) = std::forward<Key>(key);
}

}  // namespace protobuf
