// The quests button, the quest board and its rows over the home screen, in the built-in content and its English.
#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteQuestScreens(TourContext& /*tour*/) { return 0; }

}  // namespace trelk::tour
