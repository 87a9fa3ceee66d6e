// The battle slot selector, the battle mode info, the special event and the PvP map page over the home screen, in the built-in content and its English.
#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteSlotScreens(TourContext& /*tour*/) { return 0; }

}  // namespace trelk::tour
