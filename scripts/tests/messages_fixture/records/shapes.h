// A plain message with members of every form the check meets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/message.h"

namespace demo::records {

enum class Direction : int32_t { None = 0, North = 1 };

class Box
    : public protobuf::Message<Box> {
 public:
  template <class V>
  using ById = protobuf::KeyedMap<std::string, V>;
  static constexpr int32_t kTile = 1000;
  enum class Side { Left, Right };
  struct Corner {
    int64_t x = 0;
    int64_t y = 0;
  };

  std::optional<std::string> label;
  int32_t a = 0, b = 0;
  ById<Box> children;
  Direction d{};
  std::vector<int64_t> offsets = {1, 2};
  // Derived from the fields; a snapshot keeps it.
  mutable protobuf::Transient<int64_t, protobuf::KeepOnCopy> right;

  Box() = default;
  Box(const Box&) = default;
  Box& operator=(Box&&) noexcept = default;
  explicit Box(int32_t a_) : a{a_}, b(a_) { right = a_; }
  int64_t Right() const { return right; }
  bool operator==(const Box& other) const;
  friend bool operator>=(const Box& l, const Box& r) noexcept { return l.a >= r.a; }
  friend class BoxBuilder;

  PB_FIELDS(PB_FIELD(1, label), PB_FIELD(2, a), PB_FIELD(3, b),
            PB_MAP(4, children, label), PB_FIELD(5, d),
            PB_FIELD(6, offsets, protobuf::SInt64MessageCodec))

 private:
  static_assert(sizeof(int64_t) == 8, "");
  void Grow();
};

// Not a message: its members are its own business.
class BoxBuilder {
 public:
  Box box;
  int32_t steps = 0;
};

}  // namespace demo::records
