// The social screens: each family writes its own pictures.
#include <filesystem>

#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteSocialScreens(TourContext& tour) {
  std::filesystem::create_directories(tour.out / "social");
  return WriteAllianceTabScreens(tour) + WriteAllianceSearchScreens(tour) + WriteSocialFeedScreens(tour) +
         WriteInboxScreens(tour) + WriteLeaderboardScreens(tour);
}

}  // namespace trelk::tour
