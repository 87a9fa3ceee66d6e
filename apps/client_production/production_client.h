#pragma once

// The client as it ships: the start-up through Game with the real screens
// and the network login, over a production build configuration, and nothing
// a developer uses (no offline backend, console menus or frame counter).

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace trelk::client {

struct ProductionOptions {
  std::string resourcesDir;
  // Where the preferences and caches are kept between runs.
  std::string dataDir = "trelk-client-data";
  // Frames of 1/60 s stepped after the start-up; the run then ends.
  int64_t frames = 60;
  // Transfers go out through libcurl; without it every transfer fails at
  // once, so a headless run touches no network.
  bool network = false;
  bool help = false;
};

// Throws std::invalid_argument with a one-line message for a bad argument.
ProductionOptions ParseProductionArguments(const std::vector<std::string>& args,
                                           std::string defaultResourcesDir);

// 0 when the start-up reached the login dialog and the frames ran; 2 for a
// bad argument or a build configuration that is not a production one; 1 when
// the start-up failed.
int ProductionMain(const std::vector<std::string>& args, const std::string& defaultResourcesDir,
                   std::ostream& out, std::ostream& err);

}  // namespace trelk::client
