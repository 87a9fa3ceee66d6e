#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteHeroWidgetScreens(TourContext&) { return 0; }

}  // namespace trelk::tour
