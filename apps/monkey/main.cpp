// The monkey: random taps, drags, keys and waits on the client's screens for
// a seeded, bounded run. See --help.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/monkey/monkey.h"

#ifndef TRELK_RESOURCES_DIR
#define TRELK_RESOURCES_DIR "resources"
#endif

int main(int argc, char** argv) {
  bool help = false;
  trelk::monkey::MonkeyOptions options;
  try {
    options = trelk::monkey::ParseMonkeyArguments(std::vector<std::string>(argv + 1, argv + argc),
                                                  TRELK_RESOURCES_DIR, help);
  } catch (const std::invalid_argument& e) {
    std::cerr << "trelk_monkey: " << e.what() << "\n";
    return 2;
  }
  if (help) {
    trelk::monkey::PrintMonkeyHelp(std::cout);
    return 0;
  }
  return trelk::monkey::RunMonkey(options, std::cout, std::cerr);
}
