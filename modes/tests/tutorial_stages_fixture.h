// What the stage handler tests share: a mode battle with the client's types
// registered, and where its NPC chains stand.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "modes/testing/mode_fixture.h"

namespace trelk::modes::testing {

// The positions of the NPC chains, in chain order.
std::vector<LongPosition> NpcPositions(const model::BattleOngoingTO& progress);

class TutorialStagesTest : public ::testing::Test {
 protected:
  TutorialStagesTest();
  ~TutorialStagesTest() override;

  ModeBattle b;
};

}  // namespace trelk::modes::testing
