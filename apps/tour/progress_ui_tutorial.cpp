// The UI tutorial dialog and its pointing arrow over the home screen, in the built-in content and its English.
#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteUITutorialScreens(TourContext& /*tour*/) { return 0; }

}  // namespace trelk::tour
