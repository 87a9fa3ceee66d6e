// Polymorphic message families. A value of a family is written as
//   field 999999: the subtype's registered type number (varint, always written)
//   field 999998: the subtype's own fields as one length-delimited block
//   then the family base's own fields.
// A family is declared as
//
//   class BattleEvent : public protobuf::PolyBase<BattleEvent> {
//    public:
//     int32_t tickNum = 0;
//     PB_BASE_FIELDS(PB_FIELD(1, tickNum))
//     ... the family's own virtual operations ...
//   };
//   class ChangeDirectionEvent : public protobuf::PolyMessage<ChangeDirectionEvent, BattleEvent> {
//    public:
//     Direction direction{};
//     PB_FIELDS(PB_FIELD(10, direction))
//   };
//   using UnknownBattleEvent = protobuf::UnknownPoly<BattleEvent>;
//   using BattleEventFieldReader = protobuf::PolyFieldReader<BattleEvent>;
//
// A type number that the registry does not know for the family reads as the
// family's UnknownPoly, which keeps the number and the subtype bytes and writes
// them back unchanged.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/protobuf/message.h"

namespace protobuf {

// Identifies a family by its base type.
class IPolyMessageFieldReader {
 public:
  virtual ~IPolyMessageFieldReader() = default;
  virtual std::type_index GetAbstractionType() const = 0;
};

// The field reader of family B: names the family and reads its base fields.
template <class B>
class PolyFieldReader final : public IPolyMessageFieldReader {
 public:
  static const PolyFieldReader instance;
  std::type_index GetAbstractionType() const override { return typeid(B); }
};
template <class B>
inline const PolyFieldReader<B> PolyFieldReader<B>::instance{};

using InstanceCreator = IPolyMessage* (*)();

struct PolymorphismId {
  std::type_index interfaceClass = typeid(void);
  int32_t typeNumber = 0;
  friend bool operator==(const PolymorphismId&, const PolymorphismId&) = default;
};

struct PolymorphismIdHash {
  size_t operator()(const PolymorphismId& id) const {
    return id.interfaceClass.hash_code() * 1000003u ^ static_cast<uint32_t>(id.typeNumber);
  }
};

struct Polymorphism {
  PolymorphismId id;
  InstanceCreator creator = nullptr;
  size_t objectSize = 0;  // what `creator` allocates, charged by readers
  const std::type_info* subtype = &typeid(void);  // what `creator` makes
};

// The process-wide map between concrete subtypes and (family, type number).
// Filled once at start-up, read-only afterwards (no lock).
class PolymorphismRegistry {
 public:
  static PolymorphismRegistry& GetInstance();

  // Replaces an earlier registration under the same subtype or id.
  // `numberSlot`/`registeredSlot` are the subtype's cached number for writing.
  void Register(std::type_index subtype, const std::string& subtypeName, Polymorphism p,
                int32_t* numberSlot, bool* registeredSlot);
  template <class Sub, class Base>
  void Register(int32_t typeNumber);

  // Fails when the subtype is not registered.
  const Polymorphism& GetPolymorphism(std::type_index subtype) const;
  // Null when absent.
  const Polymorphism* GetPolymorphism(const PolymorphismId& id) const {
    auto it = lookupById_.find(id);
    return it == lookupById_.end() ? nullptr : &it->second;
  }
  void ClearRegistry();
  size_t Count() const { return lookupByClass_.size(); }
  // Changes with every registration and clearing: a lookup cached under one
  // generation holds until the next (never 0).
  uint64_t Generation() const { return generation_.load(std::memory_order_relaxed); }

  struct Entry {
    std::type_index subtype;
    std::string subtypeName;
    Polymorphism polymorphism;
  };
  // Every registration, ordered by family and number (for checks and dumps).
  std::vector<Entry> Entries() const;

 private:
  struct ClassEntry {
    std::string name;
    Polymorphism p;
    int32_t* numberSlot;
    bool* registeredSlot;
  };
  std::unordered_map<std::type_index, ClassEntry> lookupByClass_;
  std::unordered_map<PolymorphismId, Polymorphism, PolymorphismIdHash> lookupById_;
  std::atomic<uint64_t> generation_{1};
};

namespace detail {

// The registered number of a subtype, cached beside the class for writing.
template <class D>
struct PolyNumber {
  inline static int32_t value = 0;
  inline static bool registered = false;
};

[[noreturn]] void ThrowLookupNotFound(const std::string& simpleName);

template <class M, class... F, size_t... I>
void MoveArrived(FieldList<F...>*, std::index_sequence<I...>, [[maybe_unused]] M& dst,
                 [[maybe_unused]] M& src, [[maybe_unused]] uint64_t mask) {
  ((mask & (uint64_t{1} << I) ? F::Move(dst, src) : void()), ...);
}

}  // namespace detail

template <class Sub, class Base>
void PolymorphismRegistry::Register(int32_t typeNumber) {
  static_assert(std::is_base_of_v<Base, Sub> && std::is_same_v<typename Sub::FamilyBase, Base>,
                "a subtype registers under its own family base");
  Polymorphism p{PolymorphismId{typeid(Base), typeNumber},
                 []() -> IPolyMessage* { return new Sub(); }, sizeof(Sub), &typeid(Sub)};
  Register(typeid(Sub), SimpleName<Sub>(), p, &detail::PolyNumber<Sub>::value,
           &detail::PolyNumber<Sub>::registered);
}

// The base of a family B.
template <class B>
class PolyBase : public IPolyMessage {
 public:
  using FamilyBase = B;
  using Self = B;
  using FieldReader = PolyFieldReader<B>;

  virtual std::unique_ptr<B> ClonePoly() const = 0;

  // The family's fallback for a type number it does not know.
  static std::unique_ptr<B> UnknownInstance(int32_t typeNumber, Bytes bytes);

 protected:
  PolyBase() = default;
  PolyBase(const PolyBase&) = default;
  PolyBase& operator=(const PolyBase&) = default;
};

// The base of every concrete subtype D of family B.
template <class D, class B>
class PolyMessage : public B, public MessageCommon<D> {
 public:
  using Self = D;
  using FamilyBase = typename B::FamilyBase;
  using PbFamily = B;
  static_assert(std::is_same_v<FamilyBase, B>, "subtypes derive from their family base");

  int32_t GetInheritanceType() const override {
    if (!detail::PolyNumber<D>::registered) detail::ThrowLookupNotFound(SimpleName<D>());
    return detail::PolyNumber<D>::value;
  }
  int32_t CalculateSubMessageSize() const final { return D::PbSizeOwn(self()); }
  void WriteSubMessageTo(WireWriter& w) const final {
    BackWriter::Append(w, [this](BackWriter& b) { D::PbWriteOwnBack(b, self()); });
  }
  int32_t CalculateAbstractMessageSize() const final { return D::PbSizeBase(self()); }
  void WriteAbstractMessageTo(WireWriter& w) const final {
    BackWriter::Append(w, [this](BackWriter& b) { D::PbWriteBaseBack(b, self()); });
  }
  int32_t CalculateTotalPolySize() const final {
    int32_t n = GetInheritanceType();
    int32_t s = D::PbSizeOwn(self());
    return kTypeTag::size + Int32Size(n) + kBytesTag::size + LengthSize(s) + s +
           D::PbSizeBase(self());
  }
  void WriteBack(BackWriter& w) const final {
    int32_t n = GetInheritanceType();  // fails before anything is written
    D::PbWriteBaseBack(w, self());
    size_t mark = w.Written();
    D::PbWriteOwnBack(w, self());
    w.PutLengthSince(mark);
    kBytesTag::Put(w.Room(kBytesTag::size));
    raw::PutInt32(kTypeTag::Put(w.Room(kTypeTag::size + static_cast<size_t>(Int32Size(n)))), n);
  }
  void Clear() final { D::PbClear(self()); }
  bool AssignFrom(const IPolyMessage& other) final {
    // In place only where the source cannot sit inside this value's own tree.
    if constexpr (detail::AssignsInPlace<D>()) {
      if (typeid(other) != typeid(D)) return false;
      if (&other != this) self() = static_cast<const D&>(other);
      return true;
    } else {
      return false;
    }
  }
  void DumpTo(TextDump& out) const final {
    out.Kind(SimpleName<D>());
    D::PbDump(out, self());
  }
  bool DiffFrom(const IPolyMessage& other, DiffPath& path) const final {
    if (typeid(other) != typeid(D)) {
      path.Differ(SimpleName<D>(), SimpleTypeName(typeid(other).name()));
      return true;
    }
    return D::PbDiff(path, self(), static_cast<const D&>(other));
  }

  // The flat forms: base fields, then own fields, no type number.
  void ReadFrom(WireReader& input) final { D::PbRead(input, self()); }
  void WriteTo(WireWriter& output) const final {
    BackWriter::Append(output, [this](BackWriter& b) { D::PbWriteBack(b, self()); });
  }
  int32_t CalculateSize() const final { return D::PbSize(self()); }

  std::unique_ptr<IWireMessage> CloneMessage() const override {
    return std::make_unique<D>(self());
  }
  std::unique_ptr<B> ClonePoly() const override { return std::make_unique<D>(self()); }
  using MessageCommon<D>::Equals;
  bool Equals(const IWireMessage& other) const override {
    return typeid(other) == typeid(D) && Equals(static_cast<const D&>(other));
  }
  int32_t GetHashCode() const override { return D::PbHash(self()); }

 protected:
  PolyMessage() = default;

 private:
  using kTypeTag = detail::TagBytes<MakeTag(Constants::INHERITANCE_TYPE, WireType::Varint)>;
  using kBytesTag =
      detail::TagBytes<MakeTag(Constants::INHERITANCE_BYTES, WireType::LengthDelimited)>;
  D& self() { return static_cast<D&>(*this); }
  const D& self() const { return static_cast<const D&>(*this); }
};

// Declared after a subtype's class, at global scope: its PolyMessage base
// (virtual table and overrides) is instantiated once, by PB_DEFINE_POLY in
// the unit that owns the subtype, not in every unit that makes one.
#define PB_EXTERN_POLY(M) extern template class ::protobuf::PolyMessage<M, M::PbFamily>

// The fallback subtype of family B: keeps an unknown type number and the bytes
// of its sub-message, and writes both back verbatim.
template <class B>
class UnknownPoly final : public PolyMessage<UnknownPoly<B>, B> {
 public:
  int32_t _inheritanceType = 0;
  std::optional<Bytes> _inheritanceBytes;

  using Self = UnknownPoly;
  static constexpr auto Fields() {
    return detail::MakeFieldList(
        Field<Constants::INHERITANCE_TYPE, &UnknownPoly::_inheritanceType>{"_inheritanceType"},
        Field<Constants::INHERITANCE_BYTES, &UnknownPoly::_inheritanceBytes>{"_inheritanceBytes"});
  }
  PB_DECLARE_OPERATIONS_;

  UnknownPoly() = default;
  UnknownPoly(int32_t typeNumber, Bytes bytes)
      : _inheritanceType(typeNumber), _inheritanceBytes(std::move(bytes)) {}

  int32_t GetInheritanceType() const override { return _inheritanceType; }
};

template <class B>
std::unique_ptr<B> PolyBase<B>::UnknownInstance(int32_t typeNumber, Bytes bytes) {
  return std::make_unique<UnknownPoly<B>>(typeNumber, std::move(bytes));
}

struct PolyMessageWriter {
  static void WriteTo(WireWriter& w, const IPolyMessage& value) {
    BackWriter::Append(w, [&value](BackWriter& b) { value.WriteBack(b); });
  }
};

struct PolyMessageReader {
  // Reads one value from input limited to it.
  template <class B>
  static std::unique_ptr<B> ReadFrom(const PolyFieldReader<B>&, WireReader& input) {
    return B::PbReadPoly(input);
  }
};

// Lets a polymorphic value be written and read as a message of its own.
template <class T>
class PolyMessageBuilder final : public IWireMessage {
 public:
  explicit PolyMessageBuilder(const PolyFieldReader<T>& reader) : reader_(&reader) {}
  PolyMessageBuilder(Poly<T> value, const PolyFieldReader<T>& reader)
      : reader_(&reader), msg_(std::move(value)) {}

  void ReadFrom(WireReader& input) override {
    msg_.reset(PolyMessageReader::ReadFrom(*reader_, input));
  }
  void WriteTo(WireWriter& output) const override {
    RequireMessage("WriteTo failure. poly msg is missing for abstract type ");
    PolyMessageWriter::WriteTo(output, *msg_);
  }
  int32_t CalculateSize() const override {
    RequireMessage("CalculateSize failure . poly msg is missing for abstract type ");
    return msg_->CalculateTotalPolySize();
  }
  std::unique_ptr<IWireMessage> CloneMessage() const override {
    RequireMessage("CloneMessage failure. poly msg is missing for abstract type ");
    return msg_->CloneMessage();
  }
  bool Equals(const IWireMessage& other) const override {
    auto* o = dynamic_cast<const PolyMessageBuilder*>(&other);
    return o != nullptr && msg_ == o->msg_;
  }
  int32_t GetHashCode() const override { return msg_ ? msg_->GetHashCode() : 0; }

  const Poly<T>& GetMessage() const { return msg_; }
  Poly<T> TakeMessage() { return std::move(msg_); }

 private:
  void RequireMessage(const char* what) const {
    if (!msg_) throw InvalidMessageError(what + SimpleName<T>());
  }
  const PolyFieldReader<T>* reader_;
  Poly<T> msg_;
};

// Top-level helpers for one polymorphic value as its own byte array.
template <class B>
Bytes PolyToBytes(const B& value) {
  return BackWriter::Encode([&value](BackWriter& b) { value.WriteBack(b); });
}
template <class B>
Poly<B> PolyFromBytes(std::span<const uint8_t> bytes) {
  WireReader r(bytes);
  return Poly<B>(B::PbReadPoly(r));
}

}  // namespace protobuf
