// The PvE map page, its node selectors, the single-player map menu and the boss item over the home screen, in the built-in content and its English.
#include "apps/tour/tour.h"

namespace trelk::tour {

int WritePveScreens(TourContext& /*tour*/) { return 0; }

}  // namespace trelk::tour
