// The essence hunt of the built-in content: a carrier that dies puts its
// essence back on the map around it and its team's score falls by as much.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "model/battle_state.h"
#include "resources/content/content.h"
#include "resources/content/tests/mode_battles.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::content {
namespace {

namespace st = simulation::testing;

const ModeLevel& EssenceHunt() {
  const auto& levels = ModeLevels();
  return *std::find_if(levels.begin(), levels.end(),
                       [](const ModeLevel& m) { return m.levelId == "quarry"; });
}

int32_t TeamScore(model::BattleOngoingTO& progress, int32_t player) {
  const model::BattleTeamProgressTO* team = progress.GetTeamProgressByPlayer(player);
  return team ? team->battleTeamScore : 0;
}

TEST(EssenceHunt, ACarrierKilledDropsItsEssenceAndItsTeamsScoreFalls) {
  st::DeterminismHarness harness(mode_battles::ModeScript(EssenceHunt(), 0, 0));
  const st::BattleScript& script = harness.Script();
  st::BattleRig rig(harness.Config(), harness.Battle(), script.participants.front().playerId,
                    script.hooks, script.factory);
  // The bots gather essence at the well; the first live chain carrying three
  // or more is killed.
  int32_t carrier = 0;
  for (int32_t tick = 0; tick < 3000 && carrier == 0; ++tick) {
    rig.Tick();
    for (const model::TrelkTO& t : rig.model->battle.progress->trelks) {
      if (t.IsPlayerTrelk() && t.hero && t.hero->hp > 0 && t.lootCollected >= 3) {
        carrier = t.trelkId;
        break;
      }
    }
  }
  ASSERT_NE(carrier, 0) << "nobody carried essence";
  model::TrelkTO& dying = *rig.model->battle.progress->GetTrelk(carrier);
  const int32_t player = dying.mappedPlayerId;
  const int32_t carried = dying.lootCollected;
  const common::LongPosition at = *dying.trelkPosition;
  const int32_t scoreBefore = TeamScore(*rig.model->battle.progress, player);
  // What the carrier's teammates pick up in the same tick adds to the score.
  std::map<int32_t, int32_t> teammatesBefore;
  for (const model::TrelkTO& t : rig.model->battle.progress->trelks) {
    if (t.trelkId != carrier && t.IsPlayerTrelk() &&
        rig.model->battle.progress->ArePlayersOnSameTeam(t.mappedPlayerId, player)) {
      teammatesBefore[t.trelkId] = t.lootCollected;
    }
  }
  const int32_t lastItemId = rig.model->battle.progress->nextItemId;
  dying.hero->hp = 0;
  rig.Tick();

  model::BattleOngoingTO& after = *rig.model->battle.progress;
  const model::TrelkTO& dead = *after.GetTrelk(carrier);
  EXPECT_FALSE(dead.hero);
  EXPECT_EQ(dead.lootCollected, 0);
  int32_t picked = 0;
  for (const auto& [id, before] : teammatesBefore) {
    picked += after.GetTrelk(id)->lootCollected - before;
  }
  EXPECT_EQ(TeamScore(after, player), scoreBefore - carried + picked);
  // The dropped essence: new coin loot, not the well's (which names its
  // spawn point), around the carrier.
  int32_t dropped = 0;
  for (const auto& [id, item] : after.items) {
    if (id <= lastItemId || item->templateId != "coinLootItem" || item->spawnPointName) continue;
    ++dropped;
    EXPECT_LE(std::abs(item->position->x - at.x), 6000);
    EXPECT_LE(std::abs(item->position->y - at.y), 6000);
  }
  EXPECT_EQ(dropped, carried);
}

}  // namespace
}  // namespace trelk::content
