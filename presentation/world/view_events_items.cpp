// The items lying on the map.
#include "presentation/world/view_event_support.h"

void AddItemViewEvents(ViewEventHandlers&) {}
