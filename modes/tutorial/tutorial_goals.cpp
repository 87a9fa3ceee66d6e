/*
 * Works out from the battle's progress where a person's chain should head in the current tutorial
 * stage. TutorialGoalOf picks a rule by stage and measures from the chain's own position, leaning
 * on NearestNpcGoal where enemy chains are the target. Nothing here changes the progress, and an
 * empty result means there is nothing to steer to.
 */
#include "modes/tutorial/tutorial_goals.h"

#include <cstdlib>

#include "modes/tutorial/tutorial_machine.h"

namespace trelk::modes {

using common::LongPosition;
using model::BattleOngoingTO;
using model::TrelkTO;
using model::tutorial::TutorialStage;

int64_t TutorialDistance(const LongPosition& a, const LongPosition& b) {
  return std::llabs(a.x - b.x) + std::llabs(a.y - b.y);
}

const TrelkTO* PersonChainOf(const BattleOngoingTO& progress, int32_t person) {
  for (const TrelkTO& t : progress.trelks) {
    if (t.mappedPlayerId == person && t.IsPlayerTrelk()) return &t;
  }
  return nullptr;
}

std::optional<TutorialGoal> NearestNpcGoal(const BattleOngoingTO& progress,
                                           const LongPosition& from) {
  std::optional<TutorialGoal> best;
  for (const TrelkTO& t : progress.trelks) {
    if (!t.isNpcTrelk || !t.hero || !t.trelkPosition) continue;
    // The strict comparison keeps the earlier chain when two are equally far.
    if (!best || TutorialDistance(*t.trelkPosition, from) < TutorialDistance(best->at, from))
      best = TutorialGoal{*t.trelkPosition, 2500};
  }
  return best;
}

std::optional<TutorialGoal> TutorialGoalOf(const BattleOngoingTO& progress, const TrelkTO& person,
                                           int32_t personId, const std::string& essenceId,
                                           int64_t shootingDistance) {
  // The person's chain must have a position, since it is read before the stage is looked at.
  const LongPosition& at = *person.trelkPosition;
  switch (progress.tutorialSM ? progress.tutorialSM->tutorialStage : TutorialStage::None) {
    case TutorialStage::JoystickControl:
    case TutorialStage::MoveToMarker: {
      std::optional<TutorialGoal> newest;
      int32_t newestId = -1;
      for (const auto& [id, item] : progress.items) {
        // The highest id counts as the newest: with items 4 and 9 present, the goal is 9.
        if (item && item->position && id > newestId) {
          newestId = id;
          newest = TutorialGoal{*item->position, 0};
        }
      }
      return newest;
    }
    case TutorialStage::DefendTower:
      return NearestNpcGoal(progress, at);
    case TutorialStage::DestroyEnemyTower:
      // Only the last tower of the list is considered; without one that has a position, the
      // nearest NPC chain is the goal.
      if (!progress.towers.empty() && progress.towers.back().position)
        return TutorialGoal{*progress.towers.back().position, shootingDistance};
      return NearestNpcGoal(progress, at);
    case TutorialStage::DestroyEnemyBase:
      for (const model::HeroTO& base : progress.bases) {
        if (base.mappedPlayerId != personId && base.position)
          return TutorialGoal{*base.position, shootingDistance};
      }
      return std::nullopt;
    case TutorialStage::CollectEssence: {
      std::optional<TutorialGoal> best;
      for (const auto& [id, item] : progress.items) {
        if (!item || !item->position || item->templateId != essenceId) continue;
        if (!best || TutorialDistance(*item->position, at) < TutorialDistance(best->at, at))
          best = TutorialGoal{*item->position, 0};
      }
      return best;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace trelk::modes
