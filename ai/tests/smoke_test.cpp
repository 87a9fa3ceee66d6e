/*
 * Fails only by not building, for example when the node header breaks.
 */
#include <gtest/gtest.h>
#include "ai/behaviour_nodes.h"
TEST(Smoke, Builds) { SUCCEED(); }
