#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteInBattleDialogs(TourContext&) { return 0; }

}  // namespace trelk::tour
