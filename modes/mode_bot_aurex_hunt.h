// The bot of the essence-hunt mode: collects while little essence is in play,
// then attacks carriers, runs, hides near the essence spawn or defends it.
#pragma once

#include "modes/mode_bot_frame.h"

namespace trelk::gameconfig::behaviours {

// Pure settings, with no rules of its own: the thresholds, distances and percentages by which the
// bot is tuned for one mode. The numbers declared here start at 0, so a setting that is absent
// from the input reads as 0 and not as some sensible default.
class AurexHuntBehaviourTemplate
    : public protobuf::PolyMessage<AurexHuntBehaviourTemplate, BehaviourTemplate> {
 public:
  PB_SPECIAL_MEMBERS(AurexHuntBehaviourTemplate);
  TRELK_MODE_BOT_COMMON_MEMBERS;
  int32_t minEssenceBeforeStopCollectingOtherItems = 0;
  int32_t essenceRequiredByTeamToBeConsideredNearEndGame = 0;
  int32_t numberOfTicksConsideredNearEnd = 0;
  int32_t amountOfEssenceForOpponentsToBeWorthAttacking = 0;
  int32_t lotsOfEssenceAmount = 0;
  int64_t distanceAroundEssenceSpawnToLook = 0;
  // Unlike the plain numbers, this is a separately held message with no starting value given here,
  // so code that needs the spawn point has to test for it first.
  protobuf::Owned<common::LongPosition> essenceSpawnPoint;
  int32_t essenceGapToBeConsideredWinning = 0;
  int32_t requiredEssence = 0;
  int32_t percentageTrelkConsiderWeakerInEndGame = 0;
  int32_t percentageScoreForTrelkWithEnoughEssenceToStopCountdown = 0;
  int32_t negativeScorePerEssenceOwned = 0;
  int64_t distanceToHideAroundEssenceSpawn = 0;
  int64_t distanceToSearchWhenDefending = 0;
  // The numbers 32 to 45 carry on after the shared lists 1 to 18 and 19 to 31. As in any protobuf
  // message, the number and not the name identifies a field in binary data, so renumbering or
  // reusing one makes existing data land in the wrong member.
  PB_FIELDS(TRELK_MODE_BOT_FIELDS_1_18, TRELK_MODE_BOT_FIELDS_19_31,
            PB_FIELD(32, minEssenceBeforeStopCollectingOtherItems),
            PB_FIELD(33, essenceRequiredByTeamToBeConsideredNearEndGame),
            PB_FIELD(34, numberOfTicksConsideredNearEnd),
            PB_FIELD(35, amountOfEssenceForOpponentsToBeWorthAttacking),
            PB_FIELD(36, lotsOfEssenceAmount), PB_FIELD(37, distanceAroundEssenceSpawnToLook),
            PB_FIELD(38, essenceSpawnPoint), PB_FIELD(39, essenceGapToBeConsideredWinning),
            PB_FIELD(40, requiredEssence), PB_FIELD(41, percentageTrelkConsiderWeakerInEndGame),
            PB_FIELD(42, percentageScoreForTrelkWithEnoughEssenceToStopCountdown),
            PB_FIELD(43, negativeScorePerEssenceOwned),
            PB_FIELD(44, distanceToHideAroundEssenceSpawn),
            PB_FIELD(45, distanceToSearchWhenDefending))
  TRELK_FROZEN_CACHE(AurexHuntBehaviourTemplate);
};

}  // namespace trelk::gameconfig::behaviours

namespace trelk::model {

// The running side of the bot. The current stage has no member here: PickNextStage returns a stage
// name, the form in which RunStageFrame keeps it in the bot's attributes. The static helpers
// cannot reach template_, so each threshold they need comes in as an argument.
class AurexHuntBehaviourTO : public protobuf::PolyMessage<AurexHuntBehaviourTO, BehaviourTO> {
 public:
  // The values double as positions in kStageNames, for example RunAway = 2 and kStageNames[2]. Add
  // or move a stage in both lists together.
  enum class AurexHuntStages : int32_t {
    CollectHeroes = 0,
    AttackEnemy = 1,
    RunAway = 2,
    HideNearEssenceSpawn = 3,
    DefendEssenceSpawn = 4
  };
  // RunStageFrame compares stored stages with such a list letter by letter, and a stored name that
  // is not found makes it pick a new stage at once.
  static constexpr const char* kStageNames[] = {"CollectHeroes", "AttackEnemy", "RunAway",
                                                "HideNearEssenceSpawn", "DefendEssenceSpawn"};
  // The id speaks of coins although the code calls the item essence, so searching the item ids for
  // "essence" will not lead here.
  static constexpr const char* essenceTemplateId = "coinLootItem";

  ai::SharedTemplate<gameconfig::behaviours::AurexHuntBehaviourTemplate> template_;
  // The input name is "template", a reserved word in C++, hence the underscore on the member.
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;

  using Tallies = std::vector<std::pair<int32_t, LootTeam>>;
  std::string PickNextStage(TrelkTO& trelk, BattleProcessContext& context);
  AurexHuntStages PickRandomStage(TrelkTO& trelk, BattleProcessContext& context);
  TrelkTO* PickTrelkToAttack(TrelkTO& trelk, BattleProcessContext& context);
  // An empty result means that there is no position to go to, which differs from a position at
  // zero, so test it before moving.
  std::optional<LongPosition> FindPositionToMoveToWhilstHiding(TrelkTO& trelk,
                                                               BattleProcessContext& context);
  std::optional<LongPosition> FindPositionToMoveToWhilstDefendingSpawnPoint(
      TrelkTO& trelk, BattleProcessContext& context);

  static int32_t TotalEssenceCollectedOrAvailable(const Tallies& tallies, const BattleOngoingTO& p);
  static int32_t HighestEssenceScoreForTeam(const Tallies& tallies);
  static int32_t EssenceScoreForOwnTeam(const TrelkTO& trelk, BattleOngoingTO& p,
                                        const Tallies& tallies);
  static int32_t GreatestEssenceScoreForEnemyTeams(const TrelkTO& trelk, BattleOngoingTO& p,
                                                   const Tallies& tallies);
  static bool HasEnoughEssenceToStopCountdown(const TrelkTO& x, BattleOngoingTO& p,
                                              const Tallies& tallies, int32_t requiredLoot);
  static bool NearEndOfBattleTime(const BattleProcessContext& context, int32_t ticks);
  // True with a living enemy while the bot itself carries enough: the
  // enemies' own loot is not looked at.
  static bool EnemiesHaveGoodAmountOfEssence(TrelkTO& trelk, BattleProcessContext& context,
                                             int32_t amountRequired);
  // The spawn point is taken by reference and cannot be missing here; the caller must settle that
  // before the call.
  static bool EnemiesNearSpawnPoint(TrelkTO& trelk, BattleProcessContext& context,
                                    const LongPosition& spawn, int64_t distance);
  static bool LotsOfEssenceAroundSpawnPoint(BattleOngoingTO& p, const LongPosition& spawn,
                                            int64_t distance, int32_t amountRequired);
};

}  // namespace trelk::model

// Pairs with PB_DEFINE_POLY in the template's own source file.
PB_EXTERN_POLY(trelk::gameconfig::behaviours::AurexHuntBehaviourTemplate);
PB_EXTERN_POLY(trelk::model::AurexHuntBehaviourTO);
