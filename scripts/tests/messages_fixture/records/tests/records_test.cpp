// Test messages live in anonymous namespaces, with the runtime's names brought in.
#include "records/shapes.h"

namespace demo::records {
namespace {

using protobuf::Transient;

struct Probe : protobuf::Message<Probe> {
  int32_t value = 0;
  Transient<bool> seen;
  PB_FIELDS(PB_FIELD(1, value))
};

}  // namespace
}  // namespace demo::records
