#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteRoomDialogs(TourContext&) { return 0; }

}  // namespace trelk::tour
