// The progress screens: each family writes its own pictures.
#include <filesystem>

#include "apps/tour/tour.h"

namespace trelk::tour {

// Makes the progress folder first, since the writers save into it, then runs them one after
// another and returns the sum of the numbers they give back.
int WriteProgressScreens(TourContext& tour) {
  std::filesystem::create_directories(tour.out / "progress");
  int failures = WriteReplayScreens(tour);
  failures += WriteLeagueScreens(tour);
  failures += WriteLeagueChangeScreens(tour);
  failures += WriteSlotScreens(tour);
  failures += WritePveScreens(tour);
  failures += WriteQuestScreens(tour);
  failures += WriteTutorialHudScreens(tour);
  failures += WriteUITutorialScreens(tour);
  return failures;
}

}  // namespace trelk::tour
