// The suite of every mode's built-in level, its tests spread over
// content_battles_test.cpp (which instantiates it for every mode) and
// content_whole_battle_test.cpp.
#pragma once

#include <gtest/gtest.h>

#include "resources/content/content.h"
#include "resources/content/tests/mode_battles.h"

namespace trelk::content {

class ModeLevelBattle : public ::testing::TestWithParam<ModeLevel> {};

}  // namespace trelk::content
