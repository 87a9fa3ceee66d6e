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
// Reading, writing, sizing, merging, equality, hashing and copying all derive
// from that table. Member types decide the encoding:
//   bool, int32_t, int64_t, uint32_t, uint64_t, float, double, enum class : int32_t
//       written when they differ from the member initialiser (the declared default)
//   std::optional<std::string>, std::optional<Bytes>   null until set; "" is written
//   Owned<M>                                           a nullable nested message
//                                                      (held in place when InlineOwned<M>)
//   Poly<B>                                            a nullable polymorphic value
//   std::vector<E>                                     one tag per element
//   KeyedMap<K, V> with PB_MAP(n, member, keyMember)  written as its values
// A different scalar encoding is picked with a codec argument:
//   PB_FIELD(3, offsets, protobuf::SInt32MessageCodec)
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundation/protobuf/codecs.h"
#include "foundation/protobuf/keyed_map.h"
#include "foundation/protobuf/wire.h"

namespace protobuf {

// The contract of the messages used through a base: polymorphic values and
// their builder.
class IWireMessage {
 public:
  virtual ~IWireMessage() = default;
  virtual void ReadFrom(WireReader& input) = 0;
  virtual void WriteTo(WireWriter& output) const = 0;
  virtual int32_t CalculateSize() const = 0;
  virtual std::unique_ptr<IWireMessage> CloneMessage() const = 0;
  // False unless `other` is of this message's exact class and equal.
  virtual bool Equals(const IWireMessage& other) const = 0;
  virtual int32_t GetHashCode() const = 0;

 protected:
  IWireMessage() = default;
  IWireMessage(const IWireMessage&) = default;
  IWireMessage& operator=(const IWireMessage&) = default;
};

// The simple (unqualified) name of a type, for diagnostics.
std::string SimpleTypeName(const char* mangledName);
template <class T>
const std::string& SimpleName() {
  static const std::string name = SimpleTypeName(typeid(T).name());
  return name;
}

// Opts a small message that never holds itself into being stored inside its
// parent's Owned member instead of on the heap (no allocation per copy).
// Specialise it right after the message's class:
//   template <> struct protobuf::InlineOwned<LongPosition> : std::true_type {};
template <class T>
struct InlineOwned : std::false_type {};

// A nullable nested message that copies deeply and compares by value.
template <class T, bool Inline = InlineOwned<T>::value>
class Owned {
 public:
  Owned() = default;
  Owned(std::nullptr_t) {}  // NOLINT: null is the natural empty value
  Owned(T value) : p_(std::make_unique<T>(std::move(value))) {}  // NOLINT
  Owned(const Owned& o) : p_(o.p_ ? std::make_unique<T>(*o.p_) : nullptr) {}
  Owned(Owned&&) noexcept = default;
  ~Owned() {
    static_assert(!InlineOwned<T>::value,
                  "InlineOwned must be specialised before the first Owned<T> member");
  }
  Owned& operator=(const Owned& o) {
    if (this != &o) p_ = o.p_ ? std::make_unique<T>(*o.p_) : nullptr;
    return *this;
  }
  Owned& operator=(Owned&&) noexcept = default;
  Owned& operator=(T value) {
    p_ = std::make_unique<T>(std::move(value));
    return *this;
  }
  Owned& operator=(std::nullptr_t) {
    p_.reset();
    return *this;
  }

  T& emplace() {
    p_ = std::make_unique<T>();
    return *p_;
  }
  // The value, created empty first when absent.
  T& GetOrCreate() {
    if (!p_) p_ = std::make_unique<T>();
    return *p_;
  }
  void reset() { p_.reset(); }
  T* get() const { return p_.get(); }
  T* operator->() const { return p_.get(); }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool has_value() const { return p_ != nullptr; }

  friend bool operator==(const Owned& a, const Owned& b) {
    if (!a.p_ || !b.p_) return !a.p_ && !b.p_;
    return a.p_ == b.p_ || *a.p_ == *b.p_;
  }
  friend bool operator==(const Owned& a, std::nullptr_t) { return !a.p_; }

 private:
  std::unique_ptr<T> p_;
};

// The same held in place. A moved-from value is null, as on the heap; unlike
// the heap form, the value moves with its parent.
template <class T>
class Owned<T, true> {
 public:
  Owned() = default;
  Owned(std::nullptr_t) {}  // NOLINT
  Owned(T value) : v_(std::move(value)) {}  // NOLINT
  Owned(const Owned&) = default;
  Owned(Owned&& o) noexcept : v_(std::move(o.v_)) { o.v_.reset(); }
  Owned& operator=(const Owned&) = default;
  Owned& operator=(Owned&& o) noexcept {
    if (this != &o) {
      v_ = std::move(o.v_);
      o.v_.reset();
    }
    return *this;
  }
  Owned& operator=(T value) {
    v_ = std::move(value);
    return *this;
  }
  Owned& operator=(std::nullptr_t) {
    v_.reset();
    return *this;
  }

  T& emplace() { return v_.emplace(); }
  T& GetOrCreate() { return v_ ? *v_ : v_.emplace(); }
  void reset() { v_.reset(); }
  T* get() const { return v_ ? &*v_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return v_.has_value(); }
  bool has_value() const { return v_.has_value(); }

  friend bool operator==(const Owned& a, const Owned& b) { return a.v_ == b.v_; }
  friend bool operator==(const Owned& a, std::nullptr_t) { return !a.v_; }

 private:
  mutable std::optional<T> v_;  // const like the heap form: the holder, not the value
};

// A nullable polymorphic value of family B that copies with its dynamic type.
template <class B>
class Poly {
 public:
  Poly() = default;
  Poly(std::nullptr_t) {}  // NOLINT
  explicit Poly(std::unique_ptr<B> p) : p_(std::move(p)) {}
  template <class D>
    requires std::is_base_of_v<B, D> && (!std::is_same_v<std::remove_cvref_t<D>, Poly>)
  Poly(D value) : p_(std::make_unique<D>(std::move(value))) {}  // NOLINT
  Poly(const Poly& o) : p_(o.p_ ? o.p_->ClonePoly() : nullptr) {}
  Poly(Poly&&) noexcept = default;
  Poly& operator=(const Poly& o) {
    if (this != &o) p_ = o.p_ ? o.p_->ClonePoly() : nullptr;
    return *this;
  }
  Poly& operator=(Poly&&) noexcept = default;
  Poly& operator=(std::nullptr_t) {
    p_.reset();
    return *this;
  }

  template <class D, class... Args>
  static Poly Make(Args&&... args) {
    return Poly(std::unique_ptr<B>(std::make_unique<D>(std::forward<Args>(args)...)));
  }
  // The value as subtype D (or a class derived from it), or null.
  template <class D>
  D* As() const {
    return dynamic_cast<D*>(p_.get());
  }
  // True when the value's class is exactly D.
  template <class D>
  bool IsExactly() const {
    return p_ && typeid(*p_) == typeid(D);
  }

  B* get() const { return p_.get(); }
  B* operator->() const { return p_.get(); }
  B& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset(std::unique_ptr<B> p = nullptr) { p_ = std::move(p); }
  std::unique_ptr<B> release() { return std::move(p_); }

  friend bool operator==(const Poly& a, const Poly& b) {
    if (!a.p_ || !b.p_) return !a.p_ && !b.p_;
    return a.p_ == b.p_ || a.p_->Equals(*b.p_);
  }
  friend bool operator==(const Poly& a, std::nullptr_t) { return !a.p_; }

 private:
  std::unique_ptr<B> p_;
};

template <class B>
class PolyBase;
template <class B>
class UnknownPoly;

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
struct IsKeyedMap : std::false_type {};
template <class K, class V>
struct IsKeyedMap<KeyedMap<K, V>> : std::true_type {};

template <class T>
concept GeneratedMessage = requires { T::Fields(); };
template <class T>
concept PolySubtype = GeneratedMessage<T> && requires { typename T::FamilyBase; };

// The fields of a message: for a polymorphic subtype, its family base's fields
// come first, then its own.
template <class M>
struct FieldLists {
  using Base = std::tuple<>;
  using Own = decltype(M::Fields());
  using All = Own;
};
template <PolySubtype M>
struct FieldLists<M> {
  using Base = decltype(M::FamilyBase::BaseFields());
  using Own = decltype(M::Fields());
  using All = decltype(std::tuple_cat(std::declval<Base>(), std::declval<Own>()));
};

template <class M>
PB_ALWAYS_INLINE const M& DefaultInstance() {
  static const M instance{};
  return instance;
}

template <class M>
void ReadFields(WireReader& r, M& m);
template <class M>
void WriteFieldsBack(BackWriter& w, const M& m);
template <class M>
int32_t SizeFields(const M& m);
template <class M>
int32_t SizeFieldsInline(const M& m, const M& def);
template <class M>
void PutFieldsForward(uint8_t*& p, const M& m, const M& def);
// A message small enough to be written and sized inline wherever it is nested:
// a few fields, none of them a list or a nested value.
template <class M>
constexpr bool IsSmallLeaf();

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
    r.ReadNested([&m](WireReader& in) { detail::ReadFields(in, m); });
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
      int32_t s = detail::SizeFields(m);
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
      detail::WriteFieldsBack(w, m);
      w.PutLengthSince(mark);
    }
  }
  static void WriteMessage(WireWriter& w, const M& m) {
    BackWriter::Append(w, [&m](BackWriter& b) { WriteBack(b, m); });
  }
};

// A polymorphic element or field of family B, framed as a length-delimited value.
template <class B>
struct PolyMessageClassCodec {
  using ValueType = Poly<B>;
  static constexpr WireType kWireType = WireType::LengthDelimited;
  static constexpr int32_t FixedSize() { return 0; }
  static Poly<B> ReadValue(WireReader& r);
  static int32_t MessageSize(const Poly<B>& v);
  static void WriteBack(BackWriter& w, const Poly<B>& v);
  static void WriteMessage(WireWriter& w, const Poly<B>& v);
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
using CodecFor = std::conditional_t<std::is_void_v<Override>, typename DefaultCodec<T>::type,
                                    Override>;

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
  static constexpr bool kIsList = detail::IsVector<T>::value;
  // Scalars and strings: written straight at a cursor.
  static constexpr bool kPuttable =
      std::is_arithmetic_v<Element> || std::is_enum_v<Element> ||
      std::is_same_v<Element, std::string> || std::is_same_v<Element, Bytes>;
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
  // merged into, lists appended to.
  template <class M>
  static void Read(WireReader& r, M& m) {
    T& v = m.*MP;
    if constexpr (kIsList) {
      detail::ReserveRun(r, v, r.CountRun());
      FieldCodec::ReadInto(r, Enc<>::kMeta, [&v](WireReader& in) { ReadElement(in, v); });
    } else if constexpr (detail::IsOwned<T>::value) {
      if (!v) r.ChargeHeapObject(sizeof(Element));
      Enc<>::Codec::ReadInto(r, v.GetOrCreate());
    } else if constexpr (kPlainString) {
      std::string_view text = r.ReadStringView();  // fails before the field changes
      if (v) {
        v->assign(text);
      } else {
        v.emplace(text);
      }
    } else {
      v = Enc<>::Codec::ReadValue(r);
    }
  }

  // Reading a family base field from the outer layer of a polymorphic value:
  // the last occurrence wins outright (a list keeps its last run only).
  template <class M>
  static void ReadReplace(WireReader& r, M& m) {
    T& v = m.*MP;
    if constexpr (kIsList) {
      v.clear();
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

  static constexpr bool kPlainString =
      std::is_same_v<Element, std::string> &&
      std::is_same_v<typename Enc<>::Codec, StringMessageCodec>;

  static void ReadElement(WireReader& r, T& list) {
    r.Charge(sizeof(Element));
    if constexpr (kPlainString) {
      list.emplace_back(r.ReadStringView());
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
  static constexpr bool kIsList = true;
  static constexpr bool kLeaf = false;
  template <class = void>
  struct Enc {
    using Codec = typename detail::DefaultCodec<Value>::type;
    static constexpr FieldMeta<Codec> kMeta{false, N, Codec::kWireType};
    using Tag = detail::TagBytes<MakeTag(N, Codec::kWireType)>;
  };

  std::string_view name;

  // The key of a value, taken from its key member; a null string key is refused.
  static Key KeyOf(const Value& v) {
    const auto& holder = [&]() -> const auto& {
      if constexpr (detail::IsPoly<Value>::value) {
        return *v;
      } else {
        return v;
      }
    }();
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
    T& map = m.*MP;
    map.ReserveMore(std::min(r.CountRun(), r.Affordable(T::kEntryBytes)));
    FieldCodec::ReadInto(r, Enc<>::kMeta, [&map](WireReader& in) {
      in.Charge(T::kEntryBytes);
      bool added;
      if constexpr (detail::GeneratedMessage<Value>) {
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
  template <class M>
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
      uint32_t entry = static_cast<uint32_t>(HashCombineOrdered(
          static_cast<uint32_t>(HashValue(e.first)), HashValue(e.second)));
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
struct FieldTableOf<std::tuple<F...>> {
  static constexpr size_t kCount = sizeof...(F);
  static constexpr std::array<int32_t, kCount> numbers = {F::number...};
  static_assert(
      [] {
        for (size_t a = 0; a < kCount; ++a)
          for (size_t b = a + 1; b < kCount; ++b)
            if (numbers[a] == numbers[b]) return false;
        return true;
      }(),
      "duplicate field number in a message's field table");
};

// Fields in reverse table order, for the backward writer.
template <class M, class List, size_t... I>
PB_ALWAYS_INLINE void WriteListBackImpl(std::index_sequence<I...>, [[maybe_unused]] BackWriter& w,
                                        [[maybe_unused]] const M& m,
                                        [[maybe_unused]] const M& def) {
  constexpr size_t n = sizeof...(I);
  (std::tuple_element_t<n - 1 - I, List>::WriteBack(w, m, def), ...);
}
template <class M, class List>
PB_ALWAYS_INLINE void WriteListBack(List*, BackWriter& w, const M& m, const M& def) {
  WriteListBackImpl<M, List>(std::make_index_sequence<std::tuple_size_v<List>>(), w, m, def);
}
template <class M, class... F>
PB_ALWAYS_INLINE void PutListForward(std::tuple<F...>*, [[maybe_unused]] uint8_t*& p,
                                     [[maybe_unused]] const M& m,
                                     [[maybe_unused]] const M& def) {
  (F::PutForward(p, m, def), ...);
}
template <class M, class... F>
PB_ALWAYS_INLINE int32_t SizeList(std::tuple<F...>*, [[maybe_unused]] const M& m,
                                  [[maybe_unused]] const M& def) {
  return (0 + ... + F::Size(m, def));
}
template <class... F>
constexpr bool AllLeaves(std::tuple<F...>*) {
  return (F::kLeaf && ...);
}
template <class M, class... F>
bool EqualList(std::tuple<F...>*, [[maybe_unused]] const M& a, [[maybe_unused]] const M& b) {
  return (F::Equal(a, b) && ...);
}
template <class M, class... F>
void MergeList(std::tuple<F...>*, [[maybe_unused]] M& m, [[maybe_unused]] const M& o) {
  (F::Merge(m, o), ...);
}
template <class M, class... F>
void HashList(std::tuple<F...>*, [[maybe_unused]] const M& m, [[maybe_unused]] const M& def, [[maybe_unused]] uint32_t& h) {
  (F::Hash(m, def, h), ...);
}

template <class L>
constexpr L* ListTag() {
  return nullptr;
}

// One comparison per field against constants, which the compiler turns into
// a jump table: every field's reader is inlined into the loop.
template <class M, class... F>
PB_ALWAYS_INLINE bool DispatchRead(std::tuple<F...>*, [[maybe_unused]] int32_t number,
                                   [[maybe_unused]] WireReader& r,
                                   [[maybe_unused]] M& m) {
  return ((number == F::number ? (F::Read(r, m), true) : false) || ...);
}

// The same for a base field in the outer layer of a polymorphic value; gives
// the field's index in the table, or -1 for a number it does not declare.
template <class M, class... F, size_t... I>
PB_ALWAYS_INLINE int DispatchReadReplace(std::tuple<F...>*, std::index_sequence<I...>,
                                         [[maybe_unused]] int32_t number,
                                         [[maybe_unused]] WireReader& r,
                                         [[maybe_unused]] M& m) {
  int hit = -1;
  (void)((number == F::number ? (F::ReadReplace(r, m), hit = static_cast<int>(I), true)
                              : false) ||
         ...);
  return hit;
}

template <class M>
void ReadFields(WireReader& r, M& m) {
  using All = typename FieldLists<M>::All;
  static_assert(FieldTableOf<All>::kCount == std::tuple_size_v<All>);
  while (uint32_t tag = r.ReadTag()) {
    if (!DispatchRead(ListTag<All>(), TagFieldNumber(tag), r, m)) r.SkipLastField();
  }
}
template <class M>
constexpr bool IsSmallLeaf() {
  using All = typename FieldLists<M>::All;
  return std::tuple_size_v<All> <= 4 && AllLeaves(ListTag<All>());
}
template <class M>
void WriteFieldsBack(BackWriter& w, const M& m) {
  WriteListBack(ListTag<typename FieldLists<M>::All>(), w, m, DefaultInstance<M>());
}
template <class M>
PB_ALWAYS_INLINE void PutFieldsForward(uint8_t*& p, const M& m, const M& def) {
  PutListForward(ListTag<typename FieldLists<M>::All>(), p, m, def);
}
template <class M>
PB_ALWAYS_INLINE int32_t SizeFieldsInline(const M& m, const M& def) {
  return SizeList(ListTag<typename FieldLists<M>::All>(), m, def);
}
template <class M>
int32_t SizeFields(const M& m) {
  return SizeFieldsInline(m, DefaultInstance<M>());
}
template <class M>
bool FieldsEqual(const M& a, const M& b) {
  return EqualList(ListTag<typename FieldLists<M>::All>(), a, b);
}
template <class M>
void MergeFields(M& m, const M& o) {
  MergeList(ListTag<typename FieldLists<M>::All>(), m, o);
}
template <class M>
int32_t HashFields(const M& m) {
  uint32_t h = 1;
  HashList(ListTag<typename FieldLists<M>::All>(), m, DefaultInstance<M>(), h);
  return static_cast<int32_t>(h);
}

}  // namespace detail

// The base of every plain message class D. Plain messages carry no virtual
// table (positions and other small values are messages too); the generic
// runtime calls them statically.
template <class D>
class Message {
 public:
  using Self = D;

  void ReadFrom(WireReader& input) { detail::ReadFields(input, self()); }
  void WriteTo(WireWriter& output) const {
    BackWriter::Append(output, [this](BackWriter& b) { detail::WriteFieldsBack(b, self()); });
  }
  int32_t CalculateSize() const { return detail::SizeFields(self()); }
  std::unique_ptr<D> CloneMessage() const { return std::make_unique<D>(self()); }
  int32_t GetHashCode() const { return detail::HashFields(self()); }

  D Clone() const { return self(); }
  bool Equals(const D& other) const { return &other == this || detail::FieldsEqual(self(), other); }
  bool Equals(const D* other) const { return other != nullptr && Equals(*other); }
  void MergeFrom(const D& other) { detail::MergeFields(self(), other); }
  void MergeFrom(const D* other) {
    if (other != nullptr) MergeFrom(*other);
  }

  friend bool operator==(const D& a, const D& b) { return a.Equals(b); }

 private:
  D& self() { return static_cast<D&>(*this); }
  const D& self() const { return static_cast<const D&>(*this); }
};

#define PB_FIELDS(...) \
  static constexpr auto Fields() { return ::std::make_tuple(__VA_ARGS__); }
#define PB_BASE_FIELDS(...) \
  static constexpr auto BaseFields() { return ::std::make_tuple(__VA_ARGS__); }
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
      return BackWriter::Encode([&m](BackWriter& b) { detail::WriteFieldsBack(b, m); });
    } else {
      WireWriter w(static_cast<size_t>(m.CalculateSize()));
      m.WriteTo(w);
      return w.Flush();
    }
  }
};

struct MessageReader {
  template <class M>
  static M& MergeFrom(M& m, std::span<const uint8_t> bytes) {
    WireReader r(bytes);
    if constexpr (detail::GeneratedMessage<M>) {
      detail::ReadFields(r, m);
    } else {
      m.ReadFrom(r);
    }
    return m;
  }
};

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

#include "foundation/protobuf/poly.h"
