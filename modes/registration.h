// The game modes' kinds of the behaviour group (the boss brains).
#pragma once

#include "foundation/protobuf/trelk_poly_registry.h"

namespace trelk::modes {

void RegisterModeBehaviours(protobuf::TrelkPolyRegistry& r);

}  // namespace trelk::modes
