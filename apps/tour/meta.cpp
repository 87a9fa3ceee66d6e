// The hero, deck and profile screens: each family writes its own pictures.
#include <filesystem>

#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteMetaScreens(TourContext& tour) {
  std::filesystem::create_directories(tour.out / "meta");
  return WriteHeroWidgetScreens(tour) + WriteHeroProfileScreens(tour) + WriteDeckScreens(tour) +
         WriteFirstHeroScreens(tour) + WriteProfileScreens(tour);
}

}  // namespace trelk::tour
