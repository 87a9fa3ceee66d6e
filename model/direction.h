// The 16-way facing of chains, heroes and turning points.
#pragma once

#include "gameconfig/direction.h"

namespace trelk::model {
using gameconfig::Direction;
}  // namespace trelk::model
