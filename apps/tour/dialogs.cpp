// The dialogs around a battle: each family writes its own pictures.
#include <filesystem>

#include "apps/tour/tour.h"

namespace trelk::tour {

int WriteDialogs(TourContext& tour) {
  std::filesystem::create_directories(tour.out / "dialogs");
  return WriteLobbyDialogs(tour) + WriteRoomDialogs(tour) + WriteInBattleDialogs(tour) +
         WriteBattleEndDialogs(tour) + WriteBattleResultDialogs(tour);
}

}  // namespace trelk::tour
