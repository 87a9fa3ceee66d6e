// Plays complete battles of the configuration's map levels with
// computer-controlled players, as fast as the processor allows, and reports
// who won. See --help.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "devtools/simulation/headless_program.h"
#include "platform/resources/resources.h"

#ifndef TRELK_RESOURCES_DIR
#define TRELK_RESOURCES_DIR "resources"
#endif

int main(int argc, char** argv) {
  // The content the build wrote, or another folder named in TRELK_RESOURCES.
  const char* fromEnvironment = std::getenv("TRELK_RESOURCES");
  const platform::resources::DirectoryResources resources(
      fromEnvironment != nullptr ? fromEnvironment : TRELK_RESOURCES_DIR);
  return trelk::devtools::HeadlessMain(std::vector<std::string>(argv + 1, argv + argc), resources,
                                       std::cout, std::cerr);
}
