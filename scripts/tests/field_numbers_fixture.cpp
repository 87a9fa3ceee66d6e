// Compiled by ctest, -fsyntax-only, once as it stands and once with each clash
// defined: a field table that gives one number twice must fail where its class
// is declared, before any operation of the message is instantiated.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/protobuf/poly.h"

namespace field_numbers {

class Pair : public protobuf::Message<Pair> {
 public:
  int32_t first = 0;
  std::optional<std::string> second;
#ifdef FIELD_NUMBER_CLASH_FIELDS
  PB_FIELDS(PB_FIELD(1, first), PB_FIELD(1, second))
#else
  PB_FIELDS(PB_FIELD(1, first), PB_FIELD(2, second))
#endif
};

class Event : public protobuf::PolyBase<Event> {
 public:
  int32_t tickNum = 0;
  int64_t sentAt = 0;
#ifdef FIELD_NUMBER_CLASH_BASE_FIELDS
  PB_BASE_FIELDS(PB_FIELD(2, tickNum), PB_FIELD(2, sentAt))
#else
  PB_BASE_FIELDS(PB_FIELD(1, tickNum), PB_FIELD(2, sentAt))
#endif
};

class Moved : public protobuf::PolyMessage<Moved, Event> {
 public:
  int32_t steps = 0;
#ifdef FIELD_NUMBER_CLASH_WITH_BASE
  PB_FIELDS(PB_FIELD(2, steps))
#else
  PB_FIELDS(PB_FIELD(10, steps))
#endif
};

}  // namespace field_numbers
