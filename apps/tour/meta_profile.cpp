#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteProfileScreens(TourContext&) { return 0; }

}  // namespace trelk::tour
