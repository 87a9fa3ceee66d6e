// The shop and gacha screens: each family writes its own pictures.
#include <filesystem>

#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteShopScreens(TourContext& tour) {
  std::filesystem::create_directories(tour.out / "shop");
  return WriteShopPageScreens(tour) + WriteGachaShopScreens(tour) + WriteGachaRevealScreens(tour);
}

}  // namespace trelk::tour
