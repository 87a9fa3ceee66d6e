#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteGachaRevealScreens(TourContext&) { return 0; }

}  // namespace trelk::tour
