// The operations of a message put together from its field table. Only the .cpp
// file that owns a message includes this header, and there defines the
// message's operations once, at global scope, with
//
//   PB_DEFINE_MESSAGE(trelk::model::HeroTO);    // a plain message
//   PB_DEFINE_POLY(trelk::model::SpellTO);      // a subtype of a family
//   PB_DEFINE_LOCAL_POLY(FakeTile);             // a subtype one unit keeps to itself
//
// (a family base: PB_DEFINE_FAMILY of family_operations.h). Every other unit
// calls them, so a message's generic code is compiled once, in its own
// library, and a message whose operations are not defined fails to link. A
// subtype's header also declares PB_EXTERN_POLY for it after its class, so
// that no other unit instantiates its virtual table and overrides.
#pragma once

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/protobuf/poly.h"

namespace protobuf {
namespace detail {

// The name of a field by number, for errors; empty for an undeclared number.
template <class List>
std::string_view FieldNameIn(const List& list, int32_t number) {
  for (size_t i = 0; i < List::kCount; ++i) {
    if (FieldTableOf<List>::numbers[i] == number) return list.names[i];
  }
  return {};
}
template <class M>
std::string_view FieldNameOf(int32_t number) {
  if (number <= 0) return {};
  if constexpr (PolySubtype<M>) {
    std::string_view base = FieldNameIn(M::FamilyBase::BaseFields(), number);
    if (!base.empty()) return base;
  }
  return FieldNameIn(M::Fields(), number);
}

// A subtype's operations take its family base's fields through the base's
// own functions (PB_BASE_FIELDS declares them, PB_DEFINE_FAMILY defines
// them): the base fields' code is instantiated once per family, not once per
// subtype. The order of fields on the wire and in the hash stays the table
// order, base fields first.
template <class M>
using OwnList = typename FieldLists<M>::Own;
template <class B>
using BaseList = decltype(B::BaseFields());

// The family base's halves, over the base class: `def` is the default
// instance of the subtype at hand, so a subtype's own defaults still decide
// what is written.
template <class B>
bool ReadBaseFieldImpl(WireReader& r, B& m, int32_t number) {
  return DispatchRead(ListTag<BaseList<B>>(), number, r, m);
}
template <class B>
void WriteBaseFieldsBackImpl(BackWriter& w, const B& m, const B& def) {
  WriteListBack(ListTag<BaseList<B>>(), w, m, def);
}
template <class B>
int32_t SizeBaseFieldsImpl(const B& m, const B& def) {
  return SizeList(ListTag<BaseList<B>>(), m, def);
}
template <class B>
bool EqualBaseFieldsImpl(const B& a, const B& b) {
  return EqualList(ListTag<BaseList<B>>(), a, b);
}
template <class B>
void MergeBaseFieldsImpl(B& m, const B& o) {
  MergeList(ListTag<BaseList<B>>(), m, o);
}
template <class B>
void ClearBaseFieldsImpl(B& m, const B& def) {
  ClearList(ListTag<BaseList<B>>(), m, def);
}
template <class B>
void HashBaseFieldsImpl(const B& m, const B& def, uint32_t& h) {
  HashList(ListTag<BaseList<B>>(), m, def, h);
}

template <class M>
void ReadImpl(WireReader& r, M& m) {
  constexpr bool kInOrder = OwnList<M>::kCount <= kInOrderFields;
  int32_t number = 0;
  try {
    if constexpr (kInOrder) {
      ReadInTableOrder(ListTag<OwnList<M>>(), r, m, number);
      number = 0;
    }
    // What the in-order pass left: fields out of order, again or unknown.
    while (uint32_t tag = r.ReadTag()) {
      number = TagFieldNumber(tag);
      bool known = kInOrder ? DispatchReadOutOfLine(ListTag<OwnList<M>>(), number, r, m)
                            : DispatchRead(ListTag<OwnList<M>>(), number, r, m);
      if constexpr (PolySubtype<M>) {
        known = known || M::FamilyBase::PbReadBaseField(r, m, number);
      }
      if (!known) r.SkipLastField();
      number = 0;
    }
  } catch (InvalidMessageError& e) {
    e.AddContext(SimpleName<M>(), FieldNameOf<M>(number));
    throw;
  }
}
template <class M>
void WriteBackImpl(BackWriter& w, const M& m) {
  const M& def = DefaultInstance<M>();
  WriteListBack(ListTag<OwnList<M>>(), w, m, def);
  if constexpr (PolySubtype<M>) M::FamilyBase::PbWriteBaseFieldsBack(w, m, def);
}
template <class M>
int32_t SizeImpl(const M& m) {
  if constexpr (PolySubtype<M>) {
    const M& def = DefaultInstance<M>();
    return M::FamilyBase::PbSizeBaseFields(m, def) + SizeList(ListTag<OwnList<M>>(), m, def);
  } else {
    return SizeFieldsInline(m, DefaultInstance<M>());
  }
}
template <class M>
bool EqualImpl(const M& a, const M& b) {
  if constexpr (PolySubtype<M>) {
    if (!M::FamilyBase::PbEqualBaseFields(a, b)) return false;
  }
  return EqualList(ListTag<OwnList<M>>(), a, b);
}
template <class M>
void MergeImpl(M& m, const M& o) {
  if constexpr (PolySubtype<M>) M::FamilyBase::PbMergeBaseFields(m, o);
  MergeList(ListTag<OwnList<M>>(), m, o);
}
template <class M>
void ClearImpl(M& m) {
  const M& def = DefaultInstance<M>();
  if constexpr (PolySubtype<M>) M::FamilyBase::PbClearBaseFields(m, def);
  ClearList(ListTag<OwnList<M>>(), m, def);
}
template <class M>
int32_t HashImpl(const M& m) {
  uint32_t h = 1;
  const M& def = DefaultInstance<M>();
  if constexpr (PolySubtype<M>) M::FamilyBase::PbHashBaseFields(m, def, h);
  HashList(ListTag<OwnList<M>>(), m, def, h);
  return static_cast<int32_t>(h);
}
// The two halves of a polymorphic value: the subtype's own fields (the
// sub-message block) and the family base's fields.
template <class M>
int32_t SizeOwnImpl(const M& m) {
  return SizeList(ListTag<OwnList<M>>(), m, DefaultInstance<M>());
}
template <class M>
void WriteOwnBackImpl(BackWriter& w, const M& m) {
  WriteListBack(ListTag<OwnList<M>>(), w, m, DefaultInstance<M>());
}
template <class M>
int32_t SizeBaseImpl(const M& m) {
  if constexpr (PolySubtype<M>) {
    return M::FamilyBase::PbSizeBaseFields(m, DefaultInstance<M>());
  } else {
    return 0;
  }
}
template <class M>
void WriteBaseBackImpl([[maybe_unused]] BackWriter& w, [[maybe_unused]] const M& m) {
  if constexpr (PolySubtype<M>) M::FamilyBase::PbWriteBaseFieldsBack(w, m, DefaultInstance<M>());
}

// ------------------------------------------------------------ text and diff

template <class T>
std::string ScalarText(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<int32_t>(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return QuotedText(v);
  } else if constexpr (std::is_same_v<T, Bytes>) {
    return QuotedBytes(v.data(), v.size());
  } else {
    static_assert(std::is_same_v<T, void>, "not a scalar");
  }
}

template <class T>
constexpr bool IsScalar() {
  return std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
         std::is_same_v<T, Bytes>;
}

template <class T>
void DumpValue(TextDump& out, std::string_view name, const T& v) {
  if constexpr (IsScalar<T>()) {
    out.Line(name, ScalarText(v));
  } else if constexpr (IsOptional<T>::value) {
    if (v.has_value()) DumpValue(out, name, *v);
  } else if constexpr (IsOwned<T>::value) {
    if (v) DumpValue(out, name, *v);
  } else if constexpr (IsPoly<T>::value) {
    if (v) {
      out.Open(name);
      v->DumpTo(out);
      out.Close();
    }
  } else if constexpr (IsVector<T>::value) {
    for (const auto& e : v) DumpValue(out, name, static_cast<const typename T::value_type&>(e));
  } else if constexpr (IsKeyedMap<T>::value) {
    for (const auto& e : v) DumpValue(out, name, e.second);
  } else {
    out.Open(name);
    T::PbDump(out, v);
    out.Close();
  }
}

template <class T>
bool DiffValue(DiffPath& path, const T& a, const T& b) {
  if constexpr (IsScalar<T>()) {
    if (a == b) return false;
    path.Differ(ScalarText(a), ScalarText(b));
    return true;
  } else if constexpr (IsOptional<T>::value || IsOwned<T>::value) {
    if (!a || !b) {
      if (!a && !b) return false;
      path.Differ(a ? "set" : "absent", b ? "set" : "absent");
      return true;
    }
    return DiffValue(path, *a, *b);
  } else if constexpr (IsPoly<T>::value) {
    if (!a || !b) {
      if (!a && !b) return false;
      path.Differ(a ? "set" : "absent", b ? "set" : "absent");
      return true;
    }
    return a->DiffFrom(*b, path);
  } else if constexpr (IsVector<T>::value) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      path.PushIndex(i);
      using E = typename T::value_type;
      if (DiffValue(path, static_cast<const E&>(a[i]), static_cast<const E&>(b[i]))) return true;
      path.Pop();
    }
    if (a.size() == b.size()) return false;
    path.Differ(std::to_string(a.size()) + " elements", std::to_string(b.size()) + " elements");
    return true;
  } else if constexpr (IsKeyedMap<T>::value) {
    // In the first map's order, then the keys only the second holds.
    for (const auto& e : a) {
      path.PushKey(ScalarText(e.first));
      const auto* other = b.Find(e.first);
      if (other == nullptr) {
        path.Differ("present", "absent");
        return true;
      }
      if (DiffValue(path, e.second, *other)) return true;
      path.Pop();
    }
    for (const auto& e : b) {
      if (a.Contains(e.first)) continue;
      path.PushKey(ScalarText(e.first));
      path.Differ("absent", "present");
      return true;
    }
    return false;
  } else {
    return T::PbDiff(path, a, b);
  }
}

template <class M, class... F, size_t... I>
void DumpList([[maybe_unused]] const FieldList<F...>& list, std::index_sequence<I...>,
              [[maybe_unused]] TextDump& out, [[maybe_unused]] const M& m) {
  [[maybe_unused]] const M& def = DefaultInstance<M>();
  ((F::IsWritten(m, def) ? DumpValue(out, list.names[I], m.*(F::kMember)) : void()), ...);
}
template <class M>
void DumpImpl(TextDump& out, const M& m) {
  if constexpr (PolySubtype<M>) {
    constexpr auto base = M::FamilyBase::BaseFields();
    DumpList(base, std::make_index_sequence<base.kCount>(), out, m);
  }
  constexpr auto own = M::Fields();
  DumpList(own, std::make_index_sequence<own.kCount>(), out, m);
}

template <class M, class... F, size_t... I>
bool DiffList([[maybe_unused]] const FieldList<F...>& list, std::index_sequence<I...>,
              [[maybe_unused]] DiffPath& path, [[maybe_unused]] const M& a,
              [[maybe_unused]] const M& b) {
  [[maybe_unused]] auto one = [&](std::string_view name, const auto& va, const auto& vb) {
    path.PushField(SimpleName<M>(), name);
    if (DiffValue(path, va, vb)) return true;
    path.Pop();
    return false;
  };
  return (one(list.names[I], a.*(F::kMember), b.*(F::kMember)) || ...);
}
template <class M>
bool DiffImpl(DiffPath& path, const M& a, const M& b) {
  if constexpr (PolySubtype<M>) {
    constexpr auto base = M::FamilyBase::BaseFields();
    if (DiffList(base, std::make_index_sequence<base.kCount>(), path, a, b)) return true;
  }
  constexpr auto own = M::Fields();
  return DiffList(own, std::make_index_sequence<own.kCount>(), path, a, b);
}

// ------------------------------------------------------------ polymorphic read

// The registration of a type number of family B. The last few lookups are
// kept per thread and family, slotted by number, until the registry changes:
// the registry's own lookup hashes the family's type name every time.
template <class B>
const Polymorphism* FindPolymorphism(int32_t type) {
  struct Cached {
    uint64_t generation;
    int32_t type;
    const Polymorphism* p;
  };
  static thread_local Cached cache[8];
  const PolymorphismRegistry& registry = PolymorphismRegistry::GetInstance();
  const uint64_t generation = registry.Generation();
  Cached& c = cache[static_cast<uint32_t>(type) & 7u];
  if (c.generation == generation && c.type == type) return c.p;
  const Polymorphism* p = registry.GetPolymorphism(PolymorphismId{typeid(B), type});
  c = Cached{generation, type, p};
  return p;
}

// The value a polymorphic read fills: `reuse` when it is of the subtype
// the bytes name, else a new one. Charged to the reader either way.
template <class B>
std::unique_ptr<B> ReusedOrNewPolyValue(WireReader& in, const Polymorphism& p,
                                        std::unique_ptr<B>& reuse) {
  in.ChargeHeapObject(p.objectSize);
  if (reuse && typeid(*reuse) == *p.subtype) return std::move(reuse);
  return std::unique_ptr<B>(static_cast<B*>(p.creator()));
}

// A value laid out as the writer lays it out: its registered type number,
// its subtype's block, then base fields (none of them a number or block
// again). The value is made as soon as its block arrives, and the base
// fields are read straight into it, which then leaves it as the general
// reader below would. Null, with the reader and `reuse` as they were, for
// any other layout. A later number or block replaces the first, so the
// block is read only once what follows it shows none: a block that is read
// and then replaced would be read again, once per level of nesting.
template <class B>
std::unique_ptr<B> ReadPolyValueInOrder(WireReader& in, std::unique_ptr<B>& reuse) {
  using BaseList = typename FieldLists<UnknownPoly<B>>::Base;
  constexpr size_t kBaseCount = FieldTableOf<BaseList>::kCount;
  constexpr uint32_t kTypeTag = MakeTag(Constants::INHERITANCE_TYPE, WireType::Varint);
  constexpr uint32_t kBytesTag = MakeTag(Constants::INHERITANCE_BYTES, WireType::LengthDelimited);
  const WireReader::Mark start = in.Save();
  int32_t number = 0;
  const Polymorphism* p = nullptr;
  std::span<const uint8_t> sub;
  try {
    if (!in.MaybeConsumeTag(kTypeTag)) return nullptr;
    number = Constants::INHERITANCE_TYPE;
    const int32_t type = in.ReadInt32();
    number = 0;
    if (in.MaybeConsumeTag(kBytesTag)) {
      number = Constants::INHERITANCE_BYTES;
      sub = in.ReadLengthDelimitedView();
      number = 0;
      p = FindPolymorphism<B>(type);
    }
  } catch (InvalidMessageError& e) {
    e.AddContext(SimpleName<B>(), FieldNameOf<UnknownPoly<B>>(number));
    throw;
  }
  if (p == nullptr ||
      !in.OnlyOtherFieldsAhead(Constants::INHERITANCE_TYPE, Constants::INHERITANCE_BYTES)) {
    in.Restore(start);
    return nullptr;
  }
  std::unique_ptr<B> value = ReusedOrNewPolyValue(in, *p, reuse);
  WireReader subReader(sub, in);
  value->ReadFrom(subReader);
  try {
    while (uint32_t tag = in.ReadTag()) {
      number = TagFieldNumber(tag);
      if (DispatchReadReplace<false>(ListTag<BaseList>(), std::make_index_sequence<kBaseCount>(),
                                     number, in, static_cast<B&>(*value)) < 0) {
        in.SkipLastField();
      }
      number = 0;
    }
  } catch (InvalidMessageError& e) {
    e.AddContext(SimpleName<B>(), FieldNameOf<UnknownPoly<B>>(number));
    throw;
  }
  return value;
}

// `reuse`, when given, is a cleared value that becomes the result if the
// bytes name its subtype (no allocation).
template <class B>
std::unique_ptr<B> ReadPolyValue(WireReader& in, std::unique_ptr<B> reuse) {
  using BaseList = typename FieldLists<UnknownPoly<B>>::Base;
  constexpr size_t kBaseCount = FieldTableOf<BaseList>::kCount;
  static_assert(kBaseCount <= 64, "at most 64 base fields per family");
  // Families that gather every run of a base list take the general path.
  if constexpr (!AppendsBaseListRuns<B>()) {
    if (std::unique_ptr<B> value = ReadPolyValueInOrder<B>(in, reuse)) return value;
  }

  // Base fields are gathered first (the subtype may come after them), then
  // moved into the value: only those that arrived, the last occurrence winning.
  UnknownPoly<B> held;
  uint64_t arrived = 0;
  int32_t type = 0;
  int32_t number = 0;
  std::span<const uint8_t> sub;
  try {
    while (uint32_t tag = in.ReadTag()) {
      number = TagFieldNumber(tag);
      if (number == Constants::INHERITANCE_BYTES) {
        sub = in.ReadLengthDelimitedView();
      } else if (number == Constants::INHERITANCE_TYPE) {
        type = in.ReadInt32();
      } else if (int idx = DispatchReadReplace<AppendsBaseListRuns<B>()>(ListTag<BaseList>(),
                                               std::make_index_sequence<kBaseCount>(), number,
                                               in, held);
                 idx >= 0) {
        arrived |= uint64_t{1} << idx;
      } else {
        in.SkipLastField();
      }
      number = 0;
    }
  } catch (InvalidMessageError& e) {
    e.AddContext(SimpleName<B>(), FieldNameOf<UnknownPoly<B>>(number));
    throw;
  }

  std::unique_ptr<B> value;
  const Polymorphism* p = FindPolymorphism<B>(type);
  if (p != nullptr) {
    value = ReusedOrNewPolyValue(in, *p, reuse);
    // The sub-message block belongs to the value's own level: a polymorphic
    // value counts once towards the nesting limit, like a nested message.
    WireReader subReader(sub, in);
    value->ReadFrom(subReader);
  } else {
    in.ChargeHeapObject(sizeof(UnknownPoly<B>));
    in.Charge(sub.size());
    value = B::UnknownInstance(type, Bytes(sub.begin(), sub.end()));
  }
  if (arrived != 0) {
    MoveArrived(ListTag<BaseList>(), std::make_index_sequence<kBaseCount>(),
                static_cast<B&>(*value), static_cast<B&>(held), arrived);
  }
  return value;
}

// Every field number of a message once, own and base fields together.
template <class M>
constexpr bool CheckTable() {
  using All = typename FieldLists<M>::All;
  static_assert(FieldTableOf<All>::kUnique,
                "a field number of the subtype repeats one of its family base");
  return true;
}

}  // namespace detail

}  // namespace protobuf

#define PB_DEFINE_MESSAGE(M)                                                                \
  static_assert(!::protobuf::detail::PolySubtype<M>,                                        \
                "a subtype of a family is defined with PB_DEFINE_POLY");                    \
  PB_DEFINE_OPERATIONS_(M)

#define PB_DEFINE_POLY(M)                                                                   \
  static_assert(::protobuf::detail::PolySubtype<M>, "PB_DEFINE_POLY is for family subtypes"); \
  template class ::protobuf::PolyMessage<M, M::PbFamily>;                                   \
  PB_DEFINE_OPERATIONS_(M)

// Also inside an unnamed namespace; no other unit may use the subtype.
#define PB_DEFINE_LOCAL_POLY(M)                                                             \
  static_assert(::protobuf::detail::PolySubtype<M>, "PB_DEFINE_LOCAL_POLY is for family subtypes"); \
  PB_DEFINE_OPERATIONS_(M)

#define PB_DEFINE_OPERATIONS_(M) \
  PB_DEFINE_READ_OPERATIONS_(M);    \
  PB_DEFINE_WRITE_OPERATIONS_(M);   \
  PB_DEFINE_VALUE_OPERATIONS_(M)

// A message with many fields of their own message types may define its
// operations in three units, each compiling a third of them:
//   PB_DEFINE_MESSAGE_READ(M);   // reading
//   PB_DEFINE_MESSAGE_WRITE(M);  // writing and sizes
//   PB_DEFINE_MESSAGE_VALUE(M);  // equality, merge, hash, dump, diff
#define PB_DEFINE_MESSAGE_READ(M) PB_DEFINE_PLAIN_PART_(M, READ)
#define PB_DEFINE_MESSAGE_WRITE(M) PB_DEFINE_PLAIN_PART_(M, WRITE)
#define PB_DEFINE_MESSAGE_VALUE(M) PB_DEFINE_PLAIN_PART_(M, VALUE)
#define PB_DEFINE_PLAIN_PART_(M, PART)                                                      \
  static_assert(!::protobuf::detail::PolySubtype<M>,                                        \
                "a subtype of a family is defined with PB_DEFINE_POLY");                    \
  PB_DEFINE_##PART##_OPERATIONS_(M)

#define PB_DEFINE_READ_OPERATIONS_(M)                                                       \
  static_assert(::protobuf::detail::CheckTable<M>());                                       \
  void M::PbRead(::protobuf::WireReader& r, M& m) { ::protobuf::detail::ReadImpl(r, m); }    \
  static_assert(true, "")

#define PB_DEFINE_WRITE_OPERATIONS_(M)                                                      \
  void M::PbWriteBack(::protobuf::BackWriter& w, const M& m) {                              \
    ::protobuf::detail::WriteBackImpl(w, m);                                                \
  }                                                                                         \
  int32_t M::PbSize(const M& m) { return ::protobuf::detail::SizeImpl(m); }                 \
  int32_t M::PbSizeOwn(const M& m) { return ::protobuf::detail::SizeOwnImpl(m); }           \
  void M::PbWriteOwnBack(::protobuf::BackWriter& w, const M& m) {                           \
    ::protobuf::detail::WriteOwnBackImpl(w, m);                                             \
  }                                                                                         \
  int32_t M::PbSizeBase(const M& m) { return ::protobuf::detail::SizeBaseImpl(m); }         \
  void M::PbWriteBaseBack(::protobuf::BackWriter& w, const M& m) {                          \
    ::protobuf::detail::WriteBaseBackImpl(w, m);                                            \
  }                                                                                         \
  static_assert(true, "")

#define PB_DEFINE_VALUE_OPERATIONS_(M)                                                      \
  bool M::PbEqual(const M& a, const M& b) { return ::protobuf::detail::EqualImpl(a, b); }   \
  void M::PbMerge(M& m, const M& o) { ::protobuf::detail::MergeImpl(m, o); }                \
  void M::PbClear(M& m) { ::protobuf::detail::ClearImpl(m); }                               \
  int32_t M::PbHash(const M& m) { return ::protobuf::detail::HashImpl(m); }                 \
  void M::PbDump(::protobuf::TextDump& out, const M& m) { ::protobuf::detail::DumpImpl(out, m); } \
  bool M::PbDiff(::protobuf::DiffPath& path, const M& a, const M& b) {                      \
    return ::protobuf::detail::DiffImpl(path, a, b);                                        \
  }                                                                                         \
  static_assert(true, "")
