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

#include <functional>
#include <map>
#include <unordered_map>

#include "foundation/protobuf/message.h"

namespace protobuf {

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

 protected:
  IPolyMessage() = default;
  IPolyMessage(const IPolyMessage&) = default;
  IPolyMessage& operator=(const IPolyMessage&) = default;
};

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
};

namespace detail {

// The registered number of a subtype, cached beside the class for writing.
template <class D>
struct PolyNumber {
  inline static int32_t value = 0;
  inline static bool registered = false;
};

[[noreturn]] void ThrowLookupNotFound(const std::string& simpleName);

template <class B>
std::unique_ptr<B> ReadPolyValue(WireReader& in);

template <class M, class... F, size_t... I>
void MoveArrived(std::tuple<F...>*, std::index_sequence<I...>, [[maybe_unused]] M& dst,
                 [[maybe_unused]] M& src, [[maybe_unused]] uint64_t mask) {
  ((mask & (uint64_t{1} << I) ? F::Move(dst, src) : void()), ...);
}

}  // namespace detail

template <class Sub, class Base>
void PolymorphismRegistry::Register(int32_t typeNumber) {
  static_assert(std::is_base_of_v<Base, Sub> && std::is_same_v<typename Sub::FamilyBase, Base>,
                "a subtype registers under its own family base");
  Polymorphism p{PolymorphismId{typeid(Base), typeNumber},
                 []() -> IPolyMessage* { return new Sub(); }, sizeof(Sub)};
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
class PolyMessage : public B {
 public:
  using Self = D;
  using FamilyBase = typename B::FamilyBase;
  static_assert(std::is_same_v<FamilyBase, B>, "subtypes derive from their family base");

  int32_t GetInheritanceType() const override {
    if (!detail::PolyNumber<D>::registered) detail::ThrowLookupNotFound(SimpleName<D>());
    return detail::PolyNumber<D>::value;
  }
  int32_t CalculateSubMessageSize() const final {
    if constexpr (kUnknown) {
      return self()._inheritanceBytes ? static_cast<int32_t>(self()._inheritanceBytes->size()) : 0;
    } else {
      return detail::SizeList(detail::ListTag<typename detail::FieldLists<D>::Own>(), self(),
                              detail::DefaultInstance<D>());
    }
  }
  void WriteSubMessageTo(WireWriter& w) const final {
    BackWriter::Append(w, [this](BackWriter& b) { WriteSubBack(b); });
  }
  int32_t CalculateAbstractMessageSize() const final {
    return detail::SizeList(detail::ListTag<typename detail::FieldLists<D>::Base>(), self(),
                            detail::DefaultInstance<D>());
  }
  void WriteAbstractMessageTo(WireWriter& w) const final {
    BackWriter::Append(w, [this](BackWriter& b) {
      detail::WriteListBack(detail::ListTag<typename detail::FieldLists<D>::Base>(), b, self(),
                            detail::DefaultInstance<D>());
    });
  }
  int32_t CalculateTotalPolySize() const final {
    int32_t n = GetInheritanceType();
    int32_t s = CalculateSubMessageSize();
    return kTypeTag::size + Int32Size(n) + kBytesTag::size + LengthSize(s) + s +
           CalculateAbstractMessageSize();
  }
  void WriteBack(BackWriter& w) const final {
    int32_t n = GetInheritanceType();  // fails before anything is written
    detail::WriteListBack(detail::ListTag<typename detail::FieldLists<D>::Base>(), w, self(),
                          detail::DefaultInstance<D>());
    size_t mark = w.Written();
    WriteSubBack(w);
    w.PutLengthSince(mark);
    kBytesTag::Put(w.Room(kBytesTag::size));
    raw::PutInt32(kTypeTag::Put(w.Room(kTypeTag::size + static_cast<size_t>(Int32Size(n)))), n);
  }

  // The flat forms: base fields, then own fields, no type number.
  void ReadFrom(WireReader& input) final { detail::ReadFields(input, self()); }
  void WriteTo(WireWriter& output) const final {
    BackWriter::Append(output, [this](BackWriter& b) { detail::WriteFieldsBack(b, self()); });
  }
  int32_t CalculateSize() const final { return detail::SizeFields(self()); }

  std::unique_ptr<IWireMessage> CloneMessage() const override {
    return std::make_unique<D>(self());
  }
  std::unique_ptr<B> ClonePoly() const override { return std::make_unique<D>(self()); }
  bool Equals(const IWireMessage& other) const override {
    return typeid(other) == typeid(D) && Equals(static_cast<const D&>(other));
  }
  int32_t GetHashCode() const override { return detail::HashFields(self()); }

  D Clone() const { return self(); }
  bool Equals(const D& other) const { return &other == this || detail::FieldsEqual(self(), other); }
  bool Equals(const D* other) const { return other != nullptr && Equals(*other); }
  void MergeFrom(const D& other) { detail::MergeFields(self(), other); }
  void MergeFrom(const D* other) {
    if (other != nullptr) MergeFrom(*other);
  }
  friend bool operator==(const D& a, const D& b) { return a.Equals(b); }

 protected:
  PolyMessage() = default;

 private:
  static constexpr bool kUnknown = std::is_same_v<D, UnknownPoly<B>>;
  using kTypeTag = detail::TagBytes<MakeTag(Constants::INHERITANCE_TYPE, WireType::Varint)>;
  using kBytesTag =
      detail::TagBytes<MakeTag(Constants::INHERITANCE_BYTES, WireType::LengthDelimited)>;
  // The sub-message block's content: the subtype's own fields, or the bytes
  // an unknown subtype kept, verbatim.
  void WriteSubBack(BackWriter& w) const {
    if constexpr (kUnknown) {
      if (self()._inheritanceBytes) {
        w.PutBytes(self()._inheritanceBytes->data(), self()._inheritanceBytes->size());
      }
    } else {
      detail::WriteListBack(detail::ListTag<typename detail::FieldLists<D>::Own>(), w, self(),
                            detail::DefaultInstance<D>());
    }
  }
  D& self() { return static_cast<D&>(*this); }
  const D& self() const { return static_cast<const D&>(*this); }
};

// The fallback subtype of family B: keeps an unknown type number and the bytes
// of its sub-message, and writes both back verbatim.
template <class B>
class UnknownPoly final : public PolyMessage<UnknownPoly<B>, B> {
 public:
  int32_t _inheritanceType = 0;
  std::optional<Bytes> _inheritanceBytes;

  static constexpr auto Fields() {
    return std::make_tuple(
        Field<Constants::INHERITANCE_TYPE, &UnknownPoly::_inheritanceType>{"_inheritanceType"},
        Field<Constants::INHERITANCE_BYTES, &UnknownPoly::_inheritanceBytes>{"_inheritanceBytes"});
  }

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
    return detail::ReadPolyValue<B>(input);
  }
};

namespace detail {

template <class B>
std::unique_ptr<B> ReadPolyValue(WireReader& in) {
  using BaseList = typename FieldLists<UnknownPoly<B>>::Base;
  constexpr size_t kBaseCount = FieldTableOf<BaseList>::kCount;
  static_assert(kBaseCount <= 64, "at most 64 base fields per family");

  // Base fields are gathered first (the subtype may come after them), then
  // moved into the value: only those that arrived, the last occurrence winning.
  UnknownPoly<B> held;
  uint64_t arrived = 0;
  int32_t type = 0;
  std::span<const uint8_t> sub;
  while (uint32_t tag = in.ReadTag()) {
    int32_t number = TagFieldNumber(tag);
    if (number == Constants::INHERITANCE_BYTES) {
      sub = in.ReadLengthDelimitedView();
    } else if (number == Constants::INHERITANCE_TYPE) {
      type = in.ReadInt32();
    } else if (int idx = DispatchReadReplace(
                   ListTag<BaseList>(), std::make_index_sequence<kBaseCount>(), number, in, held);
               idx >= 0) {
      arrived |= uint64_t{1} << idx;
    } else {
      in.SkipLastField();
    }
  }

  std::unique_ptr<B> value;
  const Polymorphism* p =
      PolymorphismRegistry::GetInstance().GetPolymorphism(PolymorphismId{typeid(B), type});
  if (p != nullptr) {
    in.ChargeHeapObject(p->objectSize);
    value.reset(static_cast<B*>(p->creator()));
    // The sub-message is one more level of nesting.
    WireReader subReader(sub, in);
    subReader.EnterNested();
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

}  // namespace detail

template <class B>
Poly<B> PolyMessageClassCodec<B>::ReadValue(WireReader& r) {
  Poly<B> out;
  r.ReadNested([&out](WireReader& in) { out.reset(detail::ReadPolyValue<B>(in)); });
  return out;
}
template <class B>
int32_t PolyMessageClassCodec<B>::MessageSize(const Poly<B>& v) {
  int32_t s = v->CalculateTotalPolySize();
  return s + LengthSize(s);
}
template <class B>
void PolyMessageClassCodec<B>::WriteBack(BackWriter& w, const Poly<B>& v) {
  size_t mark = w.Written();
  v->WriteBack(w);
  w.PutLengthSince(mark);
}
template <class B>
void PolyMessageClassCodec<B>::WriteMessage(WireWriter& w, const Poly<B>& v) {
  BackWriter::Append(w, [&v](BackWriter& b) { WriteBack(b, v); });
}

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
  return Poly<B>(detail::ReadPolyValue<B>(r));
}

}  // namespace protobuf
