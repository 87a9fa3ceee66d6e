// The template a runtime node was built from, held as a shared immutable
// value. Live trees and their snapshots share one object per template; a node
// written to bytes carries the template's own fields, and a node read back
// owns a new one. Nothing mutates a held template, so sharing is safe.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

#include "foundation/protobuf/diagnostics.h"
#include "foundation/protobuf/fields.h"
#include "foundation/protobuf/values.h"

namespace trelk::ai {

template <class T>
class SharedTemplate {
 public:
  using Element = T;
  SharedTemplate() = default;
  explicit SharedTemplate(std::shared_ptr<const T> p) : p_(std::move(p)) {}

  const T* get() const { return p_.get(); }
  const T* operator->() const { return p_.get(); }
  const T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  const std::shared_ptr<const T>& shared() const { return p_; }

  friend bool operator==(const SharedTemplate& a, const SharedTemplate& b) {
    if (!a.p_ || !b.p_) return !a.p_ && !b.p_;
    return a.p_ == b.p_ || *a.p_ == *b.p_;
  }
  int32_t GetHashCode() const { return p_ ? p_->GetHashCode() : 0; }

  // Diagnostics, reached by the text dump and the field diff.
  static void PbDump(protobuf::TextDump& out, const SharedTemplate& v) {
    if (v.p_) T::PbDump(out, *v.p_);
  }
  static bool PbDiff(protobuf::DiffPath& path, const SharedTemplate& a, const SharedTemplate& b);

 private:
  std::shared_ptr<const T> p_;
};

template <class T>
struct SharedTemplateCodec {
  using ValueType = SharedTemplate<T>;
  static constexpr protobuf::WireType kWireType = protobuf::WireType::LengthDelimited;
  static constexpr int32_t FixedSize() { return 0; }
  // Always into a new object: a shared template is never changed in place.
  static SharedTemplate<T> ReadValue(protobuf::WireReader& r) {
    auto fresh = std::make_shared<T>();
    protobuf::MessageClassCodec<T>::ReadInto(r, *fresh);
    return SharedTemplate<T>(std::move(fresh));
  }
  static int32_t MessageSize(const SharedTemplate<T>& v) {
    return protobuf::MessageClassCodec<T>::MessageSize(*v);
  }
  static void WriteBack(protobuf::BackWriter& w, const SharedTemplate<T>& v) {
    protobuf::MessageClassCodec<T>::WriteBack(w, *v);
  }
  static void WriteMessage(protobuf::WireWriter& w, const SharedTemplate<T>& v) {
    protobuf::BackWriter::Append(w, [&v](protobuf::BackWriter& b) { WriteBack(b, v); });
  }
};

// The field entry of a node's template, named "template" in its table:
//   ::trelk::ai::kept::Field<102, &Self::template_>{{"template"}}
// Merging keeps the node's own template when the other node has none (a plain
// value field would clear it).
namespace kept {
template <int32_t N, auto MP>
struct Field : protobuf::Field<N, MP> {
  template <class M>
  static void Merge(M& m, const M& o) {
    if (o.*MP) m.*MP = o.*MP;
  }
};
}  // namespace kept

template <class T>
bool SharedTemplate<T>::PbDiff(protobuf::DiffPath& path, const SharedTemplate& a,
                               const SharedTemplate& b) {
  if (!a.p_ || !b.p_) {
    if (!a.p_ && !b.p_) return false;
    path.Differ(a.p_ ? "set" : "absent", b.p_ ? "set" : "absent");
    return true;
  }
  return T::PbDiff(path, *a.p_, *b.p_);
}

// Guards the frozen copies: one configuration may serve battles on several
// threads. Building is rare (a hero's first tree), so one lock is enough.
std::mutex& FrozenCopyMutex();

// A frozen copy of a configuration template, made on its first build and
// reused by later builds while the template still equals it, so that all
// trees of one predefined behaviour share their template objects.
template <class T, class Cache>
std::shared_ptr<const T> FrozenCopy(const T& t, Cache& cache) {
  std::lock_guard<std::mutex> lock(FrozenCopyMutex());
  auto& slot = cache.get();
  if (!slot || !(*slot == t)) slot = std::make_shared<const T>(t);
  return slot;
}

// A new runtime node holding the frozen copy of its template.
template <class Node, class T>
std::unique_ptr<Node> WithTemplate(const T& t) {
  auto node = std::make_unique<Node>();
  node->template_ = SharedTemplate<T>(FrozenCopy(t, t.frozen_));
  return node;
}

}  // namespace trelk::ai

namespace protobuf::detail {
template <class T>
struct DefaultCodec<trelk::ai::SharedTemplate<T>> {
  using type = trelk::ai::SharedTemplateCodec<T>;
};
}  // namespace protobuf::detail
