// The client's polymorphic subtypes, registered from the one place that sees
// every library owning them. Tests, fuzz targets, benchmarks and apps call
// RegisterClientTypes() before reading or writing any polymorphic value.
#pragma once

#include "foundation/protobuf/trelk_poly_registry.h"

namespace trelk::wiring {

// The registration groups of the libraries built so far, in the registry's order.
protobuf::TrelkPolyGroups ClientGroups();

// Fills the process-wide registry once and installs the battle rules built
// above the simulation into every battle factory made afterwards; later calls
// do nothing.
void RegisterClientTypes();

}  // namespace trelk::wiring
