#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteLobbyDialogs(TourContext&) { return 0; }

}  // namespace trelk::tour
