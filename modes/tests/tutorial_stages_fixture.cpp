/*
 * Registers the client's types as each fixture is built and lists where the NPCs stand, in list
 * order; every NPC must have a position, since it is dereferenced unchecked.
 */
#include "modes/tests/tutorial_stages_fixture.h"

#include "wiring/client_types.h"

namespace trelk::modes::testing {

std::vector<LongPosition> NpcPositions(const model::BattleOngoingTO& progress) {
  std::vector<LongPosition> out;
  for (const model::TrelkTO& t : progress.trelks) {
    if (t.isNpcTrelk) out.push_back(*t.trelkPosition);
  }
  return out;
}

TutorialStagesTest::TutorialStagesTest() { wiring::RegisterClientTypes(); }
TutorialStagesTest::~TutorialStagesTest() = default;

}  // namespace trelk::modes::testing
