// A family base and its subtypes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "runtime/poly.h"

namespace demo {
namespace battle {

class Event : public protobuf::PolyBase<Event> {
 public:
  int32_t tickNum = 0;
  // Bound to the instance that runs it.
  protobuf::Transient<std::function<void(int32_t)>> onApplied;

  PB_BASE_FIELDS(PB_FIELD(1, tickNum))

  virtual void Apply() {}
};

class MoveEvent final : public protobuf::PolyMessage<MoveEvent, Event> {
 public:
  int32_t steps = 0;
  std::optional<std::string> reason;

  PB_FIELDS(PB_FIELD(10, steps), PB_FIELD(11, reason))

  void Apply() override { steps += 1; }
};

// Its table written out rather than through the macros.
template <class B>
class Fallback : public protobuf::PolyMessage<Fallback<B>, B> {
 public:
  int32_t number = 0;

  using Self = Fallback;
  static constexpr auto Fields() {
    return std::make_tuple(protobuf::Field<1, &Fallback::number>{"number"});
  }
  PB_DECLARE_OPERATIONS_;
};

}  // namespace battle
}  // namespace demo

PB_EXTERN_POLY(demo::battle::MoveEvent);
