#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteHeroProfileScreens(TourContext&) { return 0; }

}  // namespace trelk::tour
