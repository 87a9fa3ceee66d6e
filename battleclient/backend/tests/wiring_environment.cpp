#include <gtest/gtest.h>

#include "wiring/client_types.h"

namespace {

// Every test reads and writes battle events.
class Wiring final : public ::testing::Environment {
 public:
  void SetUp() override { trelk::wiring::RegisterClientTypes(); }
};

const ::testing::Environment* const kWiring = ::testing::AddGlobalTestEnvironment(new Wiring);

}  // namespace
