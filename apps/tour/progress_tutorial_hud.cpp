// The battle tutorial's overlay, its message bubble and hints over the home screen, in the built-in content and its English.
#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteTutorialHudScreens(TourContext& /*tour*/) { return 0; }

}  // namespace trelk::tour
