// The projectiles: shots, flights and explosions.
#include "presentation/world/view_event_support.h"

void AddProjectileViewEvents(ViewEventHandlers&) {}
