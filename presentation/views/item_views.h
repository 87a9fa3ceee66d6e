#pragma once

// The views of the items lying on the map.

#include "platform/engine/scene.h"

class ItemView : public platform::engine::Component {};
class LootView : public ItemView {};
