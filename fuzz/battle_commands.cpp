// Reads arbitrary bytes as the command script of a short battle, runs it
// straight and with late, shuffled and repeated arrivals, and aborts when
// the two end in different states. Nothing may crash either run.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "simulation/testing/command_script.h"
#include "wiring/client_types.h"

namespace {

// libFuzzer's entropic schedule keeps a list of the rarest features and
// searches it for every feature a run touches, until features have been
// seen 255 times: over the many thousand edges one battle covers, that
// search cost more than the battle. Rare below 16 sightings keeps it short.
constexpr const char* kRareBelow = "-entropic_feature_frequency_threshold=16";

std::vector<char*> args;

}  // namespace

// AddressSanitizer records a stack at every allocation and free; a battle
// allocates thousands a tick, and the default 30 frames cost a twentieth of
// an input. Eight still reach the product's function in a report. Whatever
// ASAN_OPTIONS says comes first.
extern "C" const char* __asan_default_options() {
  return "malloc_context_size=8";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  trelk::wiring::RegisterClientTypes();
  args.assign(*argv, *argv + *argc);
  bool chosen = false;
  for (const char* arg : args) chosen = chosen || std::strncmp(arg, "-entropic", 9) == 0;
  if (!chosen) {
    args.push_back(const_cast<char*>(kRareBelow));
    *argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    *argv = args.data();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string diff = trelk::simulation::testing::RunCommandScript({data, size});
  if (diff.empty()) return 0;
  std::fprintf(stderr, "straight and late runs differ: %s\n", diff.c_str());
  std::abort();
}
