// PLACEHOLDER: this family draws nothing yet.
#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteLeaderboardScreens(TourContext&) { return 0; }

}  // namespace trelk::tour
