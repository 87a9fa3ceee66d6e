#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteBattleEndDialogs(TourContext&) { return 0; }

}  // namespace trelk::tour
