// The operations of a polymorphic family: reading a value of the family and
// the family's fallback subtype. The .cpp file that owns a family base defines
// them once with
//
//   PB_DEFINE_FAMILY(trelk::model::BattleEvent);
//
// at global scope.
#pragma once

#include "foundation/protobuf/operations.h"

namespace protobuf {

// The operations of UnknownPoly<B>, instantiated by PB_DEFINE_FAMILY.
template <class B>
void UnknownPoly<B>::PbRead(WireReader& r, UnknownPoly& m) {
  // Apart from PbSizeOwn and PbWriteOwnBack, the bodies here only forward to the detail templates,
  // so a change in behaviour belongs there.
  detail::ReadImpl(r, m);
}
template <class B>
void UnknownPoly<B>::PbWriteBack(BackWriter& w, const UnknownPoly& m) {
  detail::WriteBackImpl(w, m);
}
template <class B>
int32_t UnknownPoly<B>::PbSize(const UnknownPoly& m) {
  return detail::SizeImpl(m);
}
// Keep this in step with PbHash: two values that compare equal must also hash alike.
template <class B>
bool UnknownPoly<B>::PbEqual(const UnknownPoly& a, const UnknownPoly& b) {
  return detail::EqualImpl(a, b);
}
template <class B>
void UnknownPoly<B>::PbMerge(UnknownPoly& m, const UnknownPoly& o) {
  detail::MergeImpl(m, o);
}
template <class B>
void UnknownPoly<B>::PbClear(UnknownPoly& m) {
  detail::ClearImpl(m);
}
template <class B>
int32_t UnknownPoly<B>::PbHash(const UnknownPoly& m) {
  return detail::HashImpl(m);
}
// Counts only the bytes kept from an unknown subtype: 12 kept bytes give 12, and a null pointer
// gives 0. PbWriteOwnBack tests the same pointer and writes the same number of bytes, and the two
// must stay matched for enclosing lengths to be right.
template <class B>
int32_t UnknownPoly<B>::PbSizeOwn(const UnknownPoly& m) {
  return m._inheritanceBytes ? static_cast<int32_t>(m._inheritanceBytes->size()) : 0;
}
template <class B>
void UnknownPoly<B>::PbWriteOwnBack(BackWriter& w, const UnknownPoly& m) {
  // The bytes an unknown subtype kept, verbatim.
  if (m._inheritanceBytes) w.PutBytes(m._inheritanceBytes->data(), m._inheritanceBytes->size());
}
// The family's base fields are sized and written by their own pair, apart from the kept subtype
// bytes above.
template <class B>
int32_t UnknownPoly<B>::PbSizeBase(const UnknownPoly& m) {
  return detail::SizeBaseImpl(m);
}
template <class B>
void UnknownPoly<B>::PbWriteBaseBack(BackWriter& w, const UnknownPoly& m) {
  detail::WriteBaseBackImpl(w, m);
}
template <class B>
void UnknownPoly<B>::PbDump(TextDump& out, const UnknownPoly& m) {
  detail::DumpImpl(out, m);
}
template <class B>
bool UnknownPoly<B>::PbDiff(DiffPath& path, const UnknownPoly& a, const UnknownPoly& b) {
  return detail::DiffImpl(path, a, b);
}

}  // namespace protobuf

// Expand it once per family, in a single .cpp file: the B:: members are not inline, so a second
// expansion would define them twice. Give B with its full namespace, since the definitions are
// made from global scope. PbReadPoly takes reuse by value and moves it on, so the caller gives up
// that object and uses the returned one. Sizing and writing the base fields must be given the same
// def, or the size may not match the bytes. The closing instantiation emits all of UnknownPoly<B>,
// and the semicolon after the macro call completes it.
#define PB_DEFINE_FAMILY(B)                                                                 \
  std::unique_ptr<B> B::PbReadPoly(::protobuf::WireReader& in, std::unique_ptr<B> reuse) {  \
    return ::protobuf::detail::ReadPolyValue<B>(in, std::move(reuse));                      \
  }                                                                                         \
  bool B::PbReadBaseField(::protobuf::WireReader& r, B& m, int32_t number) {                \
    return ::protobuf::detail::ReadBaseFieldImpl(r, m, number);                             \
  }                                                                                         \
  void B::PbWriteBaseFieldsBack(::protobuf::BackWriter& w, const B& m, const B& def) {      \
    ::protobuf::detail::WriteBaseFieldsBackImpl(w, m, def);                                 \
  }                                                                                         \
  int32_t B::PbSizeBaseFields(const B& m, const B& def) {                                   \
    return ::protobuf::detail::SizeBaseFieldsImpl(m, def);                                  \
  }                                                                                         \
  bool B::PbEqualBaseFields(const B& a, const B& b) {                                       \
    return ::protobuf::detail::EqualBaseFieldsImpl(a, b);                                   \
  }                                                                                         \
  void B::PbMergeBaseFields(B& m, const B& o) { ::protobuf::detail::MergeBaseFieldsImpl(m, o); } \
  void B::PbClearBaseFields(B& m, const B& def) {                                           \
    ::protobuf::detail::ClearBaseFieldsImpl(m, def);                                        \
  }                                                                                         \
  void B::PbHashBaseFields(const B& m, const B& def, uint32_t& h) {                         \
    ::protobuf::detail::HashBaseFieldsImpl(m, def, h);                                      \
  }                                                                                         \
  template class ::protobuf::UnknownPoly<B>
