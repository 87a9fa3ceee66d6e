#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteShopPageScreens(TourContext&) { return 0; }

}  // namespace trelk::tour
