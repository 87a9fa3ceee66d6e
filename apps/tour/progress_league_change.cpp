// The league change dialog and the season reward popup over the home screen, in the built-in content and its English.
#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteLeagueChangeScreens(TourContext& /*tour*/) { return 0; }

}  // namespace trelk::tour
