#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteFirstHeroScreens(TourContext&) { return 0; }

}  // namespace trelk::tour
