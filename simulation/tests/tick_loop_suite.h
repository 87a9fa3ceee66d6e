// The tick loop tests' suite, shared by the files that hold its tests (a
// suite has one fixture class).
#pragma once

#include <gtest/gtest.h>

#include "wiring/client_types.h"

namespace trelk::simulation {

class TickLoopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { wiring::RegisterClientTypes(); }
};

}  // namespace trelk::simulation
