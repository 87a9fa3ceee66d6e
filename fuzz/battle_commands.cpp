// Reads arbitrary bytes as the command script of a short battle, runs it
// straight and with late, shuffled and repeated arrivals, and aborts when
// the two end in different states. Nothing may crash either run.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "simulation/testing/command_script.h"
#include "wiring/client_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  trelk::wiring::RegisterClientTypes();
  const std::string diff = trelk::simulation::testing::RunCommandScript({data, size});
  if (diff.empty()) return 0;
  std::fprintf(stderr, "straight and late runs differ: %s\n", diff.c_str());
  std::abort();
}
