// A kind whose rules come later, registered so that its family's type table
// is complete: it keeps the fields it was read with as they came and writes
// them back unchanged. Declare one with TRELK_PENDING_KIND and define its
// operations with TRELK_DEFINE_PENDING (after operations.h and diagnostics.h).
#pragma once

#include "foundation/protobuf/poly.h"
#include "foundation/protobuf/wire.h"

namespace protobuf {

// The own fields of a pending kind: every field re-encoded in order.
class KeptFields {
 public:
  // Every field of the sub-message, base field numbers included: inside a
  // polymorphic value those are the kind's own.
  void Read(WireReader& r);
  // The buffer already contains tags and length prefixes, so it is the finished body of the
  // sub-message. TRELK_DEFINE_PENDING relies on that: PbSizeOwn returns its byte count as the
  // encoded size, and PbWriteOwnBack hands it to the writer in one piece. Anything stored here
  // that is not wire format would therefore go straight to the output. The reference shows later
  // reads and appends too, but pointers taken from data() do not survive growth of the buffer.
  const Bytes& bytes() const { return bytes_; }
  // Merging is plain concatenation, because two runs of whole encoded fields joined together are
  // again a run of whole fields. Nothing is parsed or deduplicated: 08 01 merged with 08 02 gives
  // 08 01 08 02, so field 1 is then present twice, and under the usual protobuf rule the later
  // value wins for a singular field. That is why the other side's bytes go at the end and not at
  // the front. PbMerge calls this after MergeImpl; an empty source changes nothing.
  void Append(const KeptFields& o) {
    bytes_.insert(bytes_.end(), o.bytes_.begin(), o.bytes_.end());
  }
  // Equality is by encoded bytes, so the order of fields counts: 08 01 10 02 and 10 02 08 01 hold
  // the same two values but compare unequal. PbEqual and PbDiff both use this comparison, and
  // PbHash hashes the same bytes, so values with equal kept fields contribute the same hash. A
  // looser comparison here would need a matching change to the hash.
  friend bool operator==(const KeptFields&, const KeptFields&) = default;

 private:
  // Whole fields back to back in the order they arrived, each a tag followed by its payload; field
  // 1 as a varint of 150 is stored as 08 96 01. Read and Append only add at the end, which keeps
  // earlier fields intact and in order. Empty means that no field was kept: PbWriteOwnBack then
  // writes nothing and PbDump leaves out its "kept" line.
  Bytes bytes_;
};

}  // namespace protobuf

// A pending kind: no field table of its own; its fields are kept whole.
#define TRELK_PENDING_KIND(Name, Base, Extra)                                      \
  class Name : public protobuf::PolyMessage<Name, Base> {                          \
   public:                                                                         \
    static constexpr auto Fields() { return ::protobuf::detail::MakeFieldList(); } \
    PB_DECLARE_OPERATIONS_;                                                        \
    ::protobuf::KeptFields kept;                                                   \
    Extra                                                                          \
  }

// The operations of a pending kind declared with TRELK_PENDING_KIND.
#define TRELK_DEFINE_PENDING(M)                                                            \
  void M::PbRead(::protobuf::WireReader& r, M& m) {                                        \
    m.kept.Read(r);                                                                        \
  }                                                                                        \
  void M::PbWriteBack(::protobuf::BackWriter& w, const M& m) {                             \
    M::PbWriteOwnBack(w, m);                                                               \
    M::PbWriteBaseBack(w, m);                                                              \
  }                                                                                        \
  int32_t M::PbSize(const M& m) {                                                          \
    return M::PbSizeOwn(m) + M::PbSizeBase(m);                                             \
  }                                                                                        \
  bool M::PbEqual(const M& a, const M& b) {                                                \
    return ::protobuf::detail::EqualImpl(a, b) && a.kept == b.kept;                        \
  }                                                                                        \
  void M::PbMerge(M& m, const M& o) {                                                      \
    ::protobuf::detail::MergeImpl(m, o);                                                   \
    m.kept.Append(o.kept);                                                                 \
  }                                                                                        \
  int32_t M::PbHash(const M& m) {                                                          \
    return ::protobuf::detail::HashImpl(m) ^                                               \
           ::protobuf::detail::HashBytes(m.kept.bytes().data(), m.kept.bytes().size());    \
  }                                                                                        \
  int32_t M::PbSizeOwn(const M& m) {                                                       \
    return static_cast<int32_t>(m.kept.bytes().size());                                    \
  }                                                                                        \
  void M::PbWriteOwnBack(::protobuf::BackWriter& w, const M& m) {                          \
    if (!m.kept.bytes().empty()) w.PutBytes(m.kept.bytes().data(), m.kept.bytes().size()); \
  }                                                                                        \
  int32_t M::PbSizeBase(const M& m) {                                                      \
    return ::protobuf::detail::SizeBaseImpl(m);                                            \
  }                                                                                        \
  void M::PbWriteBaseBack(::protobuf::BackWriter& w, const M& m) {                         \
    ::protobuf::detail::WriteBaseBackImpl(w, m);                                           \
  }                                                                                        \
  void M::PbDump(::protobuf::TextDump& out, const M& m) {                                  \
    ::protobuf::detail::DumpImpl(out, m);                                                  \
    if (!m.kept.bytes().empty()) {                                                         \
      out.Line("kept", ::protobuf::detail::ScalarText(m.kept.bytes()));                    \
    }                                                                                      \
  }                                                                                        \
  bool M::PbDiff(::protobuf::DiffPath& path, const M& a, const M& b) {                     \
    if (::protobuf::detail::DiffImpl(path, a, b)) return true;                             \
    if (a.kept == b.kept) return false;                                                    \
    path.PushField(::protobuf::SimpleName<M>(), "kept");                                   \
    path.Differ(::protobuf::detail::ScalarText(a.kept.bytes()),                            \
                ::protobuf::detail::ScalarText(b.kept.bytes()));                           \
    return true;                                                                           \
  }                                                                                        \
  static_assert(true, "")
