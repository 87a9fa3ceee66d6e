// The league badge, the league button and the league overview dialog over the home screen, in the built-in content and its English.
#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteLeagueScreens(TourContext& /*tour*/) { return 0; }

}  // namespace trelk::tour
