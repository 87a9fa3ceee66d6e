// The value types of messages: nullable nested and polymorphic values, members
// kept out of the format, and the interfaces of messages used through a base.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundation/protobuf/wire.h"

namespace protobuf {

class TextDump;
class DiffPath;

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

// Implemented by every family base.
class IPolyMessage : public IWireMessage {
 public:
  virtual int32_t GetInheritanceType() const = 0;
  virtual int32_t CalculateSubMessageSize() const = 0;
  virtual void WriteSubMessageTo(WireWriter& output) const = 0;
  virtual void WriteAbstractMessageTo(WireWriter& output) const = 0;
  virtual int32_t CalculateAbstractMessageSize() const = 0;
  // The size of the whole value: type number, sub-message block, base fields.
  virtual int32_t CalculateTotalPolySize() const = 0;
  // The whole value written backwards (see BackWriter), without a length prefix.
  virtual void WriteBack(BackWriter& output) const = 0;
  // Back to the subtype's fresh fields, keeping list storage.
  virtual void Clear() = 0;
  // Copies `other` over this value when both are of one subtype and that can
  // be done in place; false, and nothing changed, otherwise.
  virtual bool AssignFrom(const IPolyMessage& other) = 0;
  // Diagnostics: the value as text, and its first difference from another.
  virtual void DumpTo(TextDump& out) const = 0;
  virtual bool DiffFrom(const IPolyMessage& other, DiffPath& path) const = 0;

 protected:
  IPolyMessage() = default;
  IPolyMessage(const IPolyMessage&) = default;
  IPolyMessage& operator=(const IPolyMessage&) = default;
};

// The simple (unqualified) name of a type, for diagnostics.
std::string SimpleTypeName(const char* mangledName);
template <class T>
const std::string& SimpleName() {
  static const std::string name = SimpleTypeName(typeid(T).name());
  return name;
}

// The storage of cleared string and byte fields, taken again by the next
// read of such a field on the same thread: a message cleared and read again
// keeps its buffers as a whole. Strings short enough to sit inside the string
// have nothing to keep; very large buffers are let go.
template <class Buf>
class SpareBuffers {
 public:
  static constexpr size_t kMaxKept = 256;
  static constexpr size_t kMaxCapacity = size_t{64} << 10;

  // Takes `b`'s storage (b is left empty).
  static void Keep(Buf& b) {
    const size_t capacity = b.capacity();
    if (capacity <= kInline || capacity > kMaxCapacity) return;
    std::vector<Buf>& kept = Store();
    if (kept.size() >= kMaxKept) return;
    b.clear();
    kept.push_back(std::move(b));
  }
  // An empty value in `out`, in kept storage for `size` bytes; false, and
  // `out` untouched, when there is none (or the value needs no storage).
  static bool TakeInto(std::optional<Buf>& out, size_t size) {
    if (size <= kInline) return false;
    std::vector<Buf>& kept = Store();
    if (kept.empty()) return false;
    out.emplace(TakeFitting(kept, size));
    return true;
  }
  // Kept storage for `size` bytes into `out` (which is empty); false when
  // there is none.
  static bool Take(Buf& out, size_t size) {
    if (size <= kInline) return false;
    std::vector<Buf>& kept = Store();
    if (kept.empty()) return false;
    out = TakeFitting(kept, size);
    return true;
  }
  static size_t Count() { return Store().size(); }
  // Lets go of every kept buffer of this thread.
  static void Drop() { std::vector<Buf>().swap(Store()); }

 private:
  static constexpr size_t kInline = std::is_same_v<Buf, std::string> ? 15 : 0;
  // Among the last few kept, the smallest that holds `size` bytes, else the
  // largest: buffers are kept and taken in field order, so the one a field
  // had is near.
  static constexpr size_t kLookedAt = 8;
  static Buf TakeFitting(std::vector<Buf>& kept, size_t size) {
    size_t best = kept.size() - 1;
    const size_t first = kept.size() > kLookedAt ? kept.size() - kLookedAt : 0;
    for (size_t i = first; i < kept.size(); ++i) {
      const size_t c = kept[i].capacity();
      const size_t b = kept[best].capacity();
      if (b >= size ? (c >= size && c < b) : c > b) best = i;
    }
    Buf out = std::move(kept[best]);
    if (best != kept.size() - 1) kept[best] = std::move(kept.back());
    kept.pop_back();
    return out;
  }
  static std::vector<Buf>& Store() {
    thread_local std::vector<Buf> kept;
    return kept;
  }
};

namespace detail {

// The longest string a std::string holds inside itself.
inline constexpr size_t kInlineStringBytes = 15;

// `text` (at most kInlineStringBytes bytes) over the first bytes of `s`,
// which holds at least as many, then `s` cut to its length. Short strings
// dominate the messages: building one from its bytes calls the string's
// out-of-line constructor and memcpy, this calls neither.
PB_ALWAYS_INLINE void OverwriteShort(std::string& s, std::string_view text) {
  char* d = s.data();
  const char* p = text.data();
  const size_t n = text.size();
  if (n >= 8) {
    uint64_t head, tail;
    std::memcpy(&head, p, 8);
    std::memcpy(&tail, p + n - 8, 8);
    std::memcpy(d, &head, 8);
    std::memcpy(d + n - 8, &tail, 8);
  } else if (n >= 4) {
    uint32_t head, tail;
    std::memcpy(&head, p, 4);
    std::memcpy(&tail, p + n - 4, 4);
    std::memcpy(d, &head, 4);
    std::memcpy(d + n - 4, &tail, 4);
  } else if (n > 0) {
    d[0] = p[0];
    d[n / 2] = p[n / 2];
    d[n - 1] = p[n - 1];
  }
  s.erase(n);
}
// `text` (at most kInlineStringBytes bytes) into `s`, a string just made
// empty, whose storage is taken over as it is (an empty string's destructor
// has nothing to do). Small and out of line, so that the string's fill
// constructor is inlined here: in a large reader the compiler would call it,
// and memset, instead.
[[gnu::noinline]] inline void FillShort(std::string& s, std::string_view text) {
  OverwriteShort(*std::construct_at(&s, kInlineStringBytes, '\0'), text);
}

}  // namespace detail

// Opts a small message that never holds itself into being stored inside its
// parent's Owned member instead of on the heap (no allocation per copy).
// Specialise it right after the message's class:
//   template <> struct protobuf::InlineOwned<LongPosition> : std::true_type {};
template <class T>
struct InlineOwned : std::false_type {};

// A nullable nested message that copies deeply and compares by value.
// Cleared with ClearKeeping, it keeps its object (cleared) for the next read
// or copy to fill in place; the value is absent meanwhile.
template <class T, bool Inline = InlineOwned<T>::value>
class Owned {
 public:
  Owned() = default;
  Owned(std::nullptr_t) {}                               // NOLINT: null is the natural empty value
  Owned(T value) : p_(Bits(new T(std::move(value)))) {}  // NOLINT
  Owned(const Owned& o) : p_(o.get() ? Bits(new T(*o.get())) : 0) {}
  Owned(Owned&& o) noexcept : p_(std::exchange(o.p_, 0)) {}
  ~Owned();
  Owned& operator=(const Owned& o) {
    if (this == &o) return *this;
    T* from = o.get();
    if (from == nullptr) {
      Replace(nullptr);
    } else if (Object() != nullptr && AssignsInPlace()) {
      *Object() = *from;  // the value here keeps its storage
      p_ &= ~kKept;
    } else {
      Replace(new T(*from));
    }
    return *this;
  }
  // Defined below the class, so that an Owned<T> declared extern
  // (PB_EXTERN_OWNED) keeps the destruction of T in T's own library.
  Owned& operator=(Owned&&) noexcept;
  Owned& operator=(T value) {
    if (T* kept = Object()) {
      *kept = std::move(value);
      p_ &= ~kKept;
    } else {
      Replace(new T(std::move(value)));
    }
    return *this;
  }
  Owned& operator=(std::nullptr_t) {
    Replace(nullptr);
    return *this;
  }

  T& emplace() {
    Replace(new T());
    return *get();
  }
  // The value, created empty first when absent (a kept object is cleared
  // already and is used as it is).
  T& GetOrCreate() {
    if (p_ == 0) p_ = Bits(new T());
    p_ &= ~kKept;
    return *get();
  }
  // Absent, keeping the object cleared for the next GetOrCreate or copy.
  void ClearKeeping() {
    T* v = get();
    if (v == nullptr) return;
    if constexpr (requires { v->Clear(); }) {
      v->Clear();
      p_ |= kKept;
    } else {
      Replace(nullptr);
    }
  }
  void reset() { Replace(nullptr); }
  T* get() const { return (p_ & kKept) != 0 ? nullptr : reinterpret_cast<T*>(p_); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool has_value() const { return get() != nullptr; }

  friend bool operator==(const Owned& a, const Owned& b) {
    const T* x = a.get();
    const T* y = b.get();
    if (!x || !y) return !x && !y;
    return x == y || *x == *y;
  }
  friend bool operator==(const Owned& a, std::nullptr_t) { return !a.get(); }

 private:
  // The object's address; its low bit set while the value is absent and the
  // object only kept. (Not std::unique_ptr: its class instantiation, paid for
  // every nested message type in every unit, weighed on the build.)
  static constexpr uintptr_t kKept = 1;
  static uintptr_t Bits(T* p) { return reinterpret_cast<uintptr_t>(p); }
  T* Object() const { return reinterpret_cast<T*>(p_ & ~kKept); }
  void Replace(T* p) {
    T* old = Object();
    p_ = Bits(p);
    delete old;
  }
  // A copy over a value in place is safe when the source cannot sit inside
  // the destination's tree (which the assignment might free on the way).
  static constexpr bool AssignsInPlace();
  uintptr_t p_ = 0;
};

template <class T, bool Inline>
inline Owned<T, Inline>::~Owned() {
  static_assert(!InlineOwned<T>::value,
                "InlineOwned must be specialised before the first Owned<T> member");
  delete Object();
}
template <class T, bool Inline>
inline Owned<T, Inline>& Owned<T, Inline>::operator=(Owned&& o) noexcept {
  if (this != &o) {
    T* old = Object();
    p_ = std::exchange(o.p_, 0);
    delete old;
  }
  return *this;
}

// The same held in place. A moved-from value is null, as on the heap; unlike
// the heap form, the value moves with its parent.
template <class T>
class Owned<T, true> {
 public:
  Owned() = default;
  Owned(std::nullptr_t) {}                  // NOLINT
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
  void ClearKeeping() { v_.reset(); }  // nothing on the heap to keep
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
// Like Owned, ClearKeeping leaves it absent with its object kept (cleared),
// which a read naming the same subtype, or a copy of that subtype, fills.
template <class B>
class Poly {
 public:
  Poly() = default;
  Poly(std::nullptr_t) {}  // NOLINT
  explicit Poly(std::unique_ptr<B> p) : p_(Bits(p.release())) {}
  template <class D>
  requires std::is_base_of_v<B, D> &&(!std::is_same_v<std::remove_cvref_t<D>, Poly>)Poly(D value)
      : p_(Bits(new D(std::move(value)))) {}  // NOLINT
  Poly(const Poly& o) : p_(o.get() ? Bits(o.get()->ClonePoly().release()) : 0) {}
  Poly(Poly&& o) noexcept : p_(std::exchange(o.p_, 0)) {}
  ~Poly() { delete Object(); }
  Poly& operator=(const Poly& o) {
    if (this == &o) return *this;
    B* from = o.get();
    if (from == nullptr) {
      Replace(nullptr);
    } else if (B* here = Object(); here && here->AssignFrom(*from)) {
      p_ &= ~kKept;  // same subtype, in place
    } else {
      Replace(from->ClonePoly().release());
    }
    return *this;
  }
  Poly& operator=(Poly&& o) noexcept {
    if (this != &o) {
      B* old = Object();
      p_ = std::exchange(o.p_, 0);
      delete old;
    }
    return *this;
  }
  Poly& operator=(std::nullptr_t) {
    Replace(nullptr);
    return *this;
  }

  template <class D, class... Args>
  static Poly Make(Args&&... args) {
    Poly p;
    p.p_ = Bits(new D(std::forward<Args>(args)...));
    return p;
  }
  // The value as subtype D (or a class derived from it), or null.
  template <class D>
  D* As() const {
    return dynamic_cast<D*>(get());
  }
  // True when the value's class is exactly D.
  template <class D>
  bool IsExactly() const {
    B* v = get();
    return v && typeid(*v) == typeid(D);
  }

  B* get() const { return (p_ & kKept) != 0 ? nullptr : reinterpret_cast<B*>(p_); }
  B* operator->() const { return get(); }
  B& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset(std::unique_ptr<B> p = nullptr) { Replace(p.release()); }
  // The value; null when absent (a kept object is freed).
  std::unique_ptr<B> release() {
    if ((p_ & kKept) != 0) Replace(nullptr);
    return std::unique_ptr<B>(reinterpret_cast<B*>(std::exchange(p_, 0)));
  }
  // The value, or the kept cleared object, for a read to fill again.
  std::unique_ptr<B> ReleaseForReuse() {
    B* v = Object();
    p_ = 0;
    return std::unique_ptr<B>(v);
  }
  // Absent, keeping the object cleared for the next read or copy.
  void ClearKeeping() {
    if (B* v = get()) {
      v->Clear();
      p_ |= kKept;
    }
  }

  friend bool operator==(const Poly& a, const Poly& b) {
    const B* x = a.get();
    const B* y = b.get();
    if (!x || !y) return !x && !y;
    return x == y || x->Equals(*y);
  }
  friend bool operator==(const Poly& a, std::nullptr_t) { return !a.get(); }

 private:
  // As in Owned: the object's address, its low bit set while only kept.
  static constexpr uintptr_t kKept = 1;
  static uintptr_t Bits(B* p) { return reinterpret_cast<uintptr_t>(p); }
  B* Object() const { return reinterpret_cast<B*>(p_ & ~kKept); }
  void Replace(B* p) {
    B* old = Object();
    p_ = Bits(p);
    delete old;
  }
  uintptr_t p_ = 0;
};

// A member kept out of the format: never written, read, compared, hashed or
// merged. Its copy rule is part of its type, and a move follows the same rule,
// so a snapshot (a copy) and a moved value never differ in what they hold:
//   Transient<T>                  copies and moves leave T{} (caches, handlers
//                                 bound to the instance that built them)
//   Transient<T, ResetTo<v>>      copies and moves leave v
//   Transient<T, KeepOnCopy>      copies and moves carry the value (values
//                                 derived from the fields)
struct ResetOnCopy {
  template <class T>
  static T Initial() {
    return T{};
  }
  template <class T>
  static T OnCopy(const T&) {
    return T{};
  }
};
template <auto V>
struct ResetTo {
  template <class T>
  static T Initial() {
    return T(V);
  }
  template <class T>
  static T OnCopy(const T&) {
    return T(V);
  }
};
struct KeepOnCopy {
  template <class T>
  static T Initial() {
    return T{};
  }
  template <class T>
  static T OnCopy(const T& v) {
    return v;
  }
};

template <class T, class Rule = ResetOnCopy>
class Transient {
 public:
  Transient() : v_(Rule::template Initial<T>()) {}
  Transient(T value) : v_(std::move(value)) {}  // NOLINT: stands for the value
  Transient(const Transient& o) : v_(Rule::OnCopy(o.v_)) {}
  Transient(Transient&& o) noexcept(std::is_nothrow_move_constructible_v<T>)
      : v_(Moved(std::move(o.v_))) {}
  Transient& operator=(const Transient& o) {
    if (this != &o) v_ = Rule::OnCopy(o.v_);
    return *this;
  }
  Transient& operator=(Transient&& o) noexcept(std::is_nothrow_move_assignable_v<T>) {
    if (this != &o) v_ = Moved(std::move(o.v_));
    return *this;
  }
  Transient& operator=(T value) {
    v_ = std::move(value);
    return *this;
  }

  T& get() { return v_; }
  const T& get() const { return v_; }
  operator T&() { return v_; }              // NOLINT: used as the value
  operator const T&() const { return v_; }  // NOLINT
  T* operator->() { return &v_; }
  const T* operator->() const { return &v_; }

 private:
  static T Moved(T&& v) {
    if constexpr (std::is_same_v<Rule, KeepOnCopy>) {
      return std::move(v);
    } else {
      return Rule::OnCopy(v);
    }
  }
  T v_;
};

}  // namespace protobuf
