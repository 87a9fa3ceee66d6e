// The mode bots' share of the behaviour group: each bot's template and node.
#pragma once

#include "foundation/protobuf/trelk_poly_registry.h"

namespace trelk::modes {
void RegisterModeBots(protobuf::TrelkPolyRegistry& r);
}  // namespace trelk::modes
