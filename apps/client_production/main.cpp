// The client as it ships, headless: the start-up to the login dialog, a few
// frames on a simulated clock, then the end. See --help.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/client_production/production_client.h"
#include "foundation/common/logger.h"

#ifndef TRELK_RESOURCES_DIR
#define TRELK_RESOURCES_DIR "resources"
#endif

int main(int argc, char** argv) {
  common::MWLogger::Init(
      common::LoggerList{std::make_shared<common::ConsoleLogger>(std::cerr, std::cerr)});
  return trelk::client::ProductionMain(std::vector<std::string>(argv + 1, argv + argc),
                                       TRELK_RESOURCES_DIR, std::cout, std::cerr);
}
