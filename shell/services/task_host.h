#pragma once

#include "platform/engine/scene.h"

// The host of plain services' resumable tasks: an empty component on the
// global context's object, so those tasks live exactly as long as it.
class TaskHost final : public platform::engine::Component {};
