// PLACEHOLDER: this family draws nothing yet.
#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteReplayScreens(TourContext&) { return 0; }

}  // namespace trelk::tour
