// The client headless: start-up, login and the meta game against the offline
// backend, played by a script of steps. See --help.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/client/session/client_script.h"
#include "foundation/common/logger.h"

#ifndef TRELK_RESOURCES_DIR
#define TRELK_RESOURCES_DIR "resources"
#endif

int main(int argc, char** argv) {
  // Standard output carries what the screens would show; log lines go beside it.
  common::MWLogger::Init(common::LoggerList{std::make_shared<common::ConsoleLogger>(std::cerr, std::cerr)});
  return trelk::client::ClientMain(std::vector<std::string>(argv + 1, argv + argc), TRELK_RESOURCES_DIR, std::cout,
                                   std::cerr);
}
