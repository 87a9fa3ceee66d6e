// The progress screens: each family writes its own pictures.
#include <filesystem>

#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteProgressScreens(TourContext& tour) {
  std::filesystem::create_directories(tour.out / "progress");
  return WriteReplayScreens(tour);
}

}  // namespace trelk::tour
