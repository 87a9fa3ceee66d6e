#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteDeckScreens(TourContext&) { return 0; }

}  // namespace trelk::tour
