#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteGachaShopScreens(TourContext&) { return 0; }

}  // namespace trelk::tour
