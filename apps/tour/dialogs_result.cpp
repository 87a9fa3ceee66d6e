#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteBattleResultDialogs(TourContext&) { return 0; }

}  // namespace trelk::tour
