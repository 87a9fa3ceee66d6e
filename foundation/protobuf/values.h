// The value types of messages: nullable nested and polymorphic values, members
// kept out of the format, and the interfaces of messages used through a base.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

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
  Owned(T value) : p_(new T(std::move(value))) {}  // NOLINT
  Owned(const Owned& o) : p_(o.p_ ? new T(*o.p_) : nullptr) {}
  Owned(Owned&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~Owned();
  Owned& operator=(const Owned& o) {
    if (this == &o) return *this;
    if (p_ && o.p_ && AssignsInPlace()) {
      *p_ = *o.p_;  // the value here keeps its storage
    } else {
      Replace(o.p_ ? new T(*o.p_) : nullptr);
    }
    return *this;
  }
  // Defined below the class, so that an Owned<T> declared extern
  // (PB_EXTERN_OWNED) keeps the destruction of T in T's own library.
  Owned& operator=(Owned&&) noexcept;
  Owned& operator=(T value) {
    Replace(new T(std::move(value)));
    return *this;
  }
  Owned& operator=(std::nullptr_t) {
    Replace(nullptr);
    return *this;
  }

  T& emplace() {
    Replace(new T());
    return *p_;
  }
  // The value, created empty first when absent.
  T& GetOrCreate() {
    if (!p_) p_ = new T();
    return *p_;
  }
  void reset() { Replace(nullptr); }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool has_value() const { return p_ != nullptr; }

  friend bool operator==(const Owned& a, const Owned& b) {
    if (!a.p_ || !b.p_) return !a.p_ && !b.p_;
    return a.p_ == b.p_ || *a.p_ == *b.p_;
  }
  friend bool operator==(const Owned& a, std::nullptr_t) { return !a.p_; }

 private:
  // A plain pointer rather than std::unique_ptr: its class instantiation,
  // paid for every nested message type in every unit, weighed on the build.
  void Replace(T* p) {
    T* old = std::exchange(p_, p);
    delete old;
  }
  // A copy over a value in place is safe when the source cannot sit inside
  // the destination's tree (which the assignment might free on the way).
  static constexpr bool AssignsInPlace();
  T* p_ = nullptr;
};

template <class T, bool Inline>
inline Owned<T, Inline>::~Owned() {
  static_assert(!InlineOwned<T>::value,
                "InlineOwned must be specialised before the first Owned<T> member");
  delete p_;
}
template <class T, bool Inline>
inline Owned<T, Inline>& Owned<T, Inline>::operator=(Owned&& o) noexcept {
  if (this != &o) Replace(std::exchange(o.p_, nullptr));
  return *this;
}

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
  explicit Poly(std::unique_ptr<B> p) : p_(p.release()) {}
  template <class D>
    requires std::is_base_of_v<B, D> && (!std::is_same_v<std::remove_cvref_t<D>, Poly>)
  Poly(D value) : p_(new D(std::move(value))) {}  // NOLINT
  Poly(const Poly& o) : p_(o.p_ ? o.p_->ClonePoly().release() : nullptr) {}
  Poly(Poly&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~Poly() { delete p_; }
  Poly& operator=(const Poly& o) {
    if (this == &o) return *this;
    if (p_ && o.p_ && p_->AssignFrom(*o.p_)) return *this;  // same subtype, in place
    Replace(o.p_ ? o.p_->ClonePoly().release() : nullptr);
    return *this;
  }
  Poly& operator=(Poly&& o) noexcept {
    if (this != &o) Replace(std::exchange(o.p_, nullptr));
    return *this;
  }
  Poly& operator=(std::nullptr_t) {
    Replace(nullptr);
    return *this;
  }

  template <class D, class... Args>
  static Poly Make(Args&&... args) {
    Poly p;
    p.p_ = new D(std::forward<Args>(args)...);
    return p;
  }
  // The value as subtype D (or a class derived from it), or null.
  template <class D>
  D* As() const {
    return dynamic_cast<D*>(p_);
  }
  // True when the value's class is exactly D.
  template <class D>
  bool IsExactly() const {
    return p_ && typeid(*p_) == typeid(D);
  }

  B* get() const { return p_; }
  B* operator->() const { return p_; }
  B& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset(std::unique_ptr<B> p = nullptr) { Replace(p.release()); }
  std::unique_ptr<B> release() { return std::unique_ptr<B>(std::exchange(p_, nullptr)); }

  friend bool operator==(const Poly& a, const Poly& b) {
    if (!a.p_ || !b.p_) return !a.p_ && !b.p_;
    return a.p_ == b.p_ || a.p_->Equals(*b.p_);
  }
  friend bool operator==(const Poly& a, std::nullptr_t) { return !a.p_; }

 private:
  // A plain pointer, as in Owned.
  void Replace(B* p) {
    B* old = std::exchange(p_, p);
    delete old;
  }
  B* p_ = nullptr;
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
