// The effects the simulation asks for.
#include "presentation/world/view_event_support.h"

void AddEffectViewEvents(ViewEventHandlers&) {}
