// The conditions of the behaviour trees and the three probe leaves: each
// kind's configuration template and the runtime node it builds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/behaviour_runtime.h"
#include "ai/shared_template.h"
#include "gameconfig/behaviour_templates.h"
#include "model/families.h"

// ---------------------------------------------------------------- templates
namespace trelk::gameconfig::behaviours {

using ConditionTemplateList = std::vector<protobuf::Poly<BehaviourConditionTemplate>>;

// A condition template that builds its node with a reference to itself.
#define TRELK_CONDITION_TEMPLATE_BODY(Name)                                            \
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourConditionTO() const override; \
  mutable protobuf::Transient<std::shared_ptr<const Name>> frozen_

// Declares its create method by hand instead of using the macro, because AndConditionTO keeps no
// template and so no frozen_ copy is needed.
class AndConditionTemplate
    : public protobuf::PolyMessage<AndConditionTemplate, BehaviourConditionTemplate> {
 public:
  // The order of the list is the order of testing, so it decides which children are skipped once
  // one is false.
  ConditionTemplateList condition;
  PB_FIELDS(PB_FIELD(100, condition))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourConditionTO() const override;
};

// Built like the And template, without a frozen_ copy. Its node stops at the first child that is
// true.
class OrConditionTemplate
    : public protobuf::PolyMessage<OrConditionTemplate, BehaviourConditionTemplate> {
 public:
  ConditionTemplateList condition;
  PB_FIELDS(PB_FIELD(100, condition))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourConditionTO() const override;
};

// Takes a single child, not a list. Unlike And and Or it uses the macro, since NotConditionTO does
// keep a reference to its template.
class NotConditionTemplate
    : public protobuf::PolyMessage<NotConditionTemplate, BehaviourConditionTemplate> {
 public:
  protobuf::Poly<BehaviourConditionTemplate> condition;
  PB_FIELDS(PB_FIELD(100, condition))
  TRELK_CONDITION_TEMPLATE_BODY(NotConditionTemplate);
};

class BehaviourStageConditionTemplate
    : public protobuf::PolyMessage<BehaviourStageConditionTemplate, BehaviourConditionTemplate> {
 public:
  // Compared for equality with behaviourStage in the context's state; there is no ordering or
  // range of stages.
  int32_t stage = 0;
  bool not_ = false;  // `not` is a C++ keyword; the field keeps its name
  // Written out instead of using PB_FIELDS so that the member not_ can carry the field name "not".
  // The numbers 100 and 101 identify the fields in serialised data, so they must stay as they are
  // when members are renamed or moved.
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(::protobuf::Field<100, &Self::stage>{"stage"},
                                             ::protobuf::Field<101, &Self::not_>{"not"});
  }
  // Goes with a handwritten Fields(); the classes that use PB_FIELDS do not state it themselves.
  PB_DECLARE_OPERATIONS_;
  TRELK_CONDITION_TEMPLATE_BODY(BehaviourStageConditionTemplate);
};

class TrelkDizzyConditionTemplate
    : public protobuf::PolyMessage<TrelkDizzyConditionTemplate, BehaviourConditionTemplate> {
 public:
  // The state that is wanted, not a switch: false makes the condition true for a chain that is not
  // stopped.
  bool isDizzy = false;
  PB_FIELDS(PB_FIELD(100, isDizzy))
  TRELK_CONDITION_TEMPLATE_BODY(TrelkDizzyConditionTemplate);
};

class HeroHasLowHealthConditionTemplate
    : public protobuf::PolyMessage<HeroHasLowHealthConditionTemplate, BehaviourConditionTemplate> {
 public:
  // A whole percentage, compared strictly. At the default of 0 a hero with 0 percent or more is
  // not low.
  int32_t healthPercentage = 0;
  PB_FIELDS(PB_FIELD(100, healthPercentage))
  TRELK_CONDITION_TEMPLATE_BODY(HeroHasLowHealthConditionTemplate);
};

// No field 101.
class IsClosestEnemyWeakerConditionTemplate
    : public protobuf::PolyMessage<IsClosestEnemyWeakerConditionTemplate,
                                   BehaviourConditionTemplate> {
 public:
  // Divides the score of a summoned hero, on either side of the comparison. With 4, a summon at
  // full health scores 25 against 100 for a full hero.
  int32_t minionValueRatioComparedToHero = 0;
  // The share of the own score that the enemy may reach and still be called weaker. At the default
  // of 100 an equal score is enough; at 50 an own score of 90 sets the limit at 45.
  int32_t weakerScorePercentage = 100;
  // Number 101 is left out on purpose of the layout, so weakerScorePercentage must stay at 102 for
  // existing data to be read correctly.
  PB_FIELDS(PB_FIELD(100, minionValueRatioComparedToHero), PB_FIELD(102, weakerScorePercentage))
  TRELK_CONDITION_TEMPLATE_BODY(IsClosestEnemyWeakerConditionTemplate);
};

class IsEnemyNearConditionTemplate
    : public protobuf::PolyMessage<IsEnemyNearConditionTemplate, BehaviourConditionTemplate> {
 public:
  // An inclusive limit between the two chains' head positions; body length plays no part. At 0 an
  // enemy counts only at the same position.
  int32_t distance = 0;
  PB_FIELDS(PB_FIELD(100, distance))
  TRELK_CONDITION_TEMPLATE_BODY(IsEnemyNearConditionTemplate);
};

class IsEnemyTowerNearbyConditionTemplate
    : public protobuf::PolyMessage<IsEnemyTowerNearbyConditionTemplate,
                                   BehaviourConditionTemplate> {
 public:
  // Measured from the chain's head to the tower's or base's position, with no allowance for
  // bounding radii. The limit itself still counts as near.
  int32_t distance = 0;
  PB_FIELDS(PB_FIELD(100, distance))
  TRELK_CONDITION_TEMPLATE_BODY(IsEnemyTowerNearbyConditionTemplate);
};

// Has no settings; the test depends only on the chain and the active spells.
class IsTrelkSpellActiveConditionTemplate
    : public protobuf::PolyMessage<IsTrelkSpellActiveConditionTemplate,
                                   BehaviourConditionTemplate> {
 public:
  PB_FIELDS()
  TRELK_CONDITION_TEMPLATE_BODY(IsTrelkSpellActiveConditionTemplate);
};

class ClosestEnemyTowerIsWeakConditionTemplate
    : public protobuf::PolyMessage<ClosestEnemyTowerIsWeakConditionTemplate,
                                   BehaviourConditionTemplate> {
 public:
  // Applied to the nearest enemy tower or base after it has been chosen, so it does not influence
  // which one is chosen. The comparison is strict.
  int32_t healthPercentage = 0;
  PB_FIELDS(PB_FIELD(100, healthPercentage))
  TRELK_CONDITION_TEMPLATE_BODY(ClosestEnemyTowerIsWeakConditionTemplate);
};

// Carries no threshold: what counts as winning is worked out from the chains' loot at the time of
// the test.
class OwnTeamHasWinningAmountOfEssenceConditionTemplate
    : public protobuf::PolyMessage<OwnTeamHasWinningAmountOfEssenceConditionTemplate,
                                   BehaviourConditionTemplate> {
 public:
  PB_FIELDS()
  TRELK_CONDITION_TEMPLATE_BODY(OwnTeamHasWinningAmountOfEssenceConditionTemplate);
};

// A separate kind rather than a Not around the own-team condition, because the two agree on false
// while battleEndByPlayerTick is 0, where a Not would give true.
class EnemyTeamHasWinningAmountOfEssenceConditionTemplate
    : public protobuf::PolyMessage<EnemyTeamHasWinningAmountOfEssenceConditionTemplate,
                                   BehaviourConditionTemplate> {
 public:
  PB_FIELDS()
  TRELK_CONDITION_TEMPLATE_BODY(EnemyTeamHasWinningAmountOfEssenceConditionTemplate);
};

class CurrentPathFinalLocationIsNotNearbyConditionTemplate
    : public protobuf::PolyMessage<CurrentPathFinalLocationIsNotNearbyConditionTemplate,
                                   BehaviourConditionTemplate> {
 public:
  // How far the end of the path may lie from the head before the condition is true; exactly this
  // distance still gives false.
  int32_t acceptableDistance = 0;
  PB_FIELDS(PB_FIELD(100, acceptableDistance))
  TRELK_CONDITION_TEMPLATE_BODY(CurrentPathFinalLocationIsNotNearbyConditionTemplate);
};

// No field 100.
class ShouldDashConditionTemplate
    : public protobuf::PolyMessage<ShouldDashConditionTemplate, BehaviourConditionTemplate> {
 public:
  // The head must be further than this from the current path point. It has no effect when the
  // chain is heading for the last of two or more points.
  int32_t minDistanceToNextPathPoint = 0;
  // Names a spell in the battle configuration. Left unset, or naming a spell that is not found
  // there, it makes the condition false rather than an error.
  std::optional<std::string> spellTemplateId;
  PB_FIELDS(PB_FIELD(101, minDistanceToNextPathPoint), PB_FIELD(102, spellTemplateId))
  TRELK_CONDITION_TEMPLATE_BODY(ShouldDashConditionTemplate);
};

// Settings for the test between the own leading hero and the nearest visible enemy chain. The
// memory it needs lives in the runtime node, so nodes built from one template do not disturb each
// other.
class TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTemplate
    : public protobuf::PolyMessage<TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTemplate,
                                   BehaviourConditionTemplate> {
 public:
  // Added to the own hero's boundingRadius. A larger value makes the condition fire while the
  // enemy is still further away.
  int32_t additionalRadiusForLeaderBoundary = 0;
  PB_FIELDS(PB_FIELD(100, additionalRadiusForLeaderBoundary))
  TRELK_CONDITION_TEMPLATE_BODY(TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTemplate);
};

// The tower counterpart of the template above. Its node looks at the nearest living tower or base,
// whoever owns it.
class TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTemplate
    : public protobuf::PolyMessage<TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTemplate,
                                   BehaviourConditionTemplate> {
 public:
  // Added to the tower's radius, not to the hero's. With a tower radius of 300 and 200 here, the
  // tower's box is built with 500.
  int32_t additionalRadiusForTowerBoundary = 0;
  PB_FIELDS(PB_FIELD(100, additionalRadiusForTowerBoundary))
  TRELK_CONDITION_TEMPLATE_BODY(TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTemplate);
};

// The probes are leaves of the behaviour family.
class IsCollidableNear : public protobuf::PolyMessage<IsCollidableNear, BehaviourTemplate> {
 public:
  // Passed as the radius of the box around the chain's head. Any static collision found in that
  // box makes the probe succeed.
  int32_t radius = 0;
  PB_FIELDS(PB_FIELD(1, radius))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
  // Written out because this class creates a BehaviourTO, whereas the macro declares the create
  // method for conditions. It is mutable so that const methods can set it, and it is not among the
  // serialised fields.
  mutable protobuf::Transient<std::shared_ptr<const IsCollidableNear>> frozen_;
};

// Uses the same static collision world as IsCollidableNear but looks along the chain's facing, and
// succeeds when nothing is found.
class IsCurrentDirectionFree
    : public protobuf::PolyMessage<IsCurrentDirectionFree, BehaviourTemplate> {
 public:
  // How far ahead of the head the box is asked to reach.
  int32_t distance = 0;
  PB_FIELDS(PB_FIELD(1, distance))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
  mutable protobuf::Transient<std::shared_ptr<const IsCurrentDirectionFree>> frozen_;
};

// Has neither settings nor a frozen_ copy, since its node keeps no template; the limit is a
// constant of the node.
class IsTargetReached : public protobuf::PolyMessage<IsTargetReached, BehaviourTemplate> {
 public:
  PB_FIELDS()
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
};

#undef TRELK_CONDITION_TEMPLATE_BODY

}  // namespace trelk::gameconfig::behaviours

// ---------------------------------------------------------------- runtime nodes
namespace trelk::model {

namespace bt = gameconfig::behaviours;
using ConditionList = std::vector<protobuf::Poly<BehaviourConditionTO>>;

// Their own field is 1, not 100; no template.
class AndConditionTO : public protobuf::PolyMessage<AndConditionTO, BehaviourConditionTO> {
 public:
  // Holds runtime nodes, not templates, so the state of a boundary test among the children is kept
  // with this node. An unset entry raises a BehaviourError when the test gets to it.
  ConditionList condition;
  PB_FIELDS(PB_FIELD(1, condition))
  bool ConditionIsMet(BehaviourContext& context) override;
};

// Like AndConditionTO it owns its children and can be tested without a template.
class OrConditionTO : public protobuf::PolyMessage<OrConditionTO, BehaviourConditionTO> {
 public:
  ConditionList condition;
  PB_FIELDS(PB_FIELD(1, condition))
  bool ConditionIsMet(BehaviourContext& context) override;
};

class NotConditionTO : public protobuf::PolyMessage<NotConditionTO, BehaviourConditionTO> {
 public:
  // The test itself does not read this; only the child is needed to give an answer.
  ai::SharedTemplate<bt::NotConditionTemplate> template_;
  // Must be set before the node is tested, as an absent child raises a BehaviourError. The child
  // is called on each test, so a boundary test below a Not keeps its memory up to date.
  protobuf::Poly<BehaviourConditionTO> condition;
  static constexpr auto Fields() {
    // The member is called template_ because template is a C++ keyword; the field name is given by
    // hand. A SharedTemplate is listed through ai::kept::Field, while ordinary members such as
    // condition use protobuf::Field.
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}},
        ::protobuf::Field<101, &Self::condition>{"condition"});
  }
  PB_DECLARE_OPERATIONS_;
  bool ConditionIsMet(BehaviourContext& context) override;
};

// Condition nodes whose only field is their template.
class BehaviourStageConditionTO
    : public protobuf::PolyMessage<BehaviourStageConditionTO, BehaviourConditionTO> {
 public:
  // Must be set before ConditionIsMet is called, because the stage to compare with is read from
  // it; an unset one raises a BehaviourError.
  ai::SharedTemplate<bt::BehaviourStageConditionTemplate> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  bool ConditionIsMet(BehaviourContext& context) override;
};

// Reads the chain's isStopped, in spite of the class name, so changes to the separate dizzy flag
// do not alter the answer.
class TrelkDizzyConditionTO
    : public protobuf::PolyMessage<TrelkDizzyConditionTO, BehaviourConditionTO> {
 public:
  ai::SharedTemplate<bt::TrelkDizzyConditionTemplate> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  bool ConditionIsMet(BehaviourContext& context) override;
};

// Looks at the chain's leading hero only, through HeroHealthPercent, so base and combined health
// both enter the maximum.
class HeroHasLowHealthConditionTO
    : public protobuf::PolyMessage<HeroHasLowHealthConditionTO, BehaviourConditionTO> {
 public:
  ai::SharedTemplate<bt::HeroHasLowHealthConditionTemplate> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  bool ConditionIsMet(BehaviourContext& context) override;
};

// Asks whether some enemy is in range and does not say which. A node that needs the enemy itself
// has to use BehaviourService.
class IsEnemyNearConditionTO
    : public protobuf::PolyMessage<IsEnemyNearConditionTO, BehaviourConditionTO> {
 public:
  ai::SharedTemplate<bt::IsEnemyNearConditionTemplate> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  bool ConditionIsMet(BehaviourContext& context) override;
};

// Needs only the chain from the context. Its template is kept but not read by the test, so an
// unset one causes no error here.
class IsTrelkSpellActiveConditionTO
    : public protobuf::PolyMessage<IsTrelkSpellActiveConditionTO, BehaviourConditionTO> {
 public:
  ai::SharedTemplate<bt::IsTrelkSpellActiveConditionTemplate> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  bool ConditionIsMet(BehaviourContext& context) override;
};

// Keeps nothing between tests: the nearest tower is searched for anew at each call, so the answer
// may change as the chain moves, even if no tower loses health.
class ClosestEnemyTowerIsWeakConditionTO
    : public protobuf::PolyMessage<ClosestEnemyTowerIsWeakConditionTO, BehaviourConditionTO> {
 public:
  ai::SharedTemplate<bt::ClosestEnemyTowerIsWeakConditionTemplate> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  bool ConditionIsMet(BehaviourContext& context) override;
};

// Sums the loot of the player chains again at each test. The test does not read template_.
class OwnTeamHasWinningAmountOfEssenceConditionTO
    : public protobuf::PolyMessage<OwnTeamHasWinningAmountOfEssenceConditionTO,
                                   BehaviourConditionTO> {
 public:
  ai::SharedTemplate<bt::OwnTeamHasWinningAmountOfEssenceConditionTemplate> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  bool ConditionIsMet(BehaviourContext& context) override;
};

// Shares its tally with the own-team node and compares the other way round, so a change to the
// tally affects both conditions.
class EnemyTeamHasWinningAmountOfEssenceConditionTO
    : public protobuf::PolyMessage<EnemyTeamHasWinningAmountOfEssenceConditionTO,
                                   BehaviourConditionTO> {
 public:
  ai::SharedTemplate<bt::EnemyTeamHasWinningAmountOfEssenceConditionTemplate> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  bool ConditionIsMet(BehaviourContext& context) override;
};

// Only tells whether a dash is worthwhile and possible; it neither casts the spell nor moves
// nextSpellAvailableTick.
class ShouldDashConditionTO
    : public protobuf::PolyMessage<ShouldDashConditionTO, BehaviourConditionTO> {
 public:
  ai::SharedTemplate<bt::ShouldDashConditionTemplate> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  bool ConditionIsMet(BehaviourContext& context) override;
};

// Picks its opponent with GetClosestEnemyTrelk, so an invisible enemy is passed over and the next
// nearest visible one is compared.
class IsClosestEnemyWeakerConditionTO
    : public protobuf::PolyMessage<IsClosestEnemyWeakerConditionTO, BehaviourConditionTO> {
 public:
  ai::SharedTemplate<bt::IsClosestEnemyWeakerConditionTemplate> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  bool ConditionIsMet(BehaviourContext& context) override;
  // Used for both sides, so a summon's score is reduced in the same way whether it leads the own
  // chain or the enemy's. It reads the ratio from template_, which therefore has to be set if the
  // hero is a summon.
  int32_t CalculateHeroFightScore(const HeroTO& hero) const;
};

// Counts enemy towers and bases only, in contrast to BehaviourService::GetClosestTower, which
// ignores teams.
class IsEnemyTowerNearbyConditionTO
    : public protobuf::PolyMessage<IsEnemyTowerNearbyConditionTO, BehaviourConditionTO> {
 public:
  ai::SharedTemplate<bt::IsEnemyTowerNearbyConditionTemplate> template_;
  int32_t nextAvailableRotatioTick = 0;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}},
        ::protobuf::Field<101, &Self::nextAvailableRotatioTick>{"nextAvailableRotatioTick"});
  }
  PB_DECLARE_OPERATIONS_;
  bool ConditionIsMet(BehaviourContext& context) override;
};

// Meant to be asked again and again while a chain travels: true means that the path has ended up
// missing or its end is still too far from the head.
class CurrentPathFinalLocationIsNotNearbyConditionTO
    : public protobuf::PolyMessage<CurrentPathFinalLocationIsNotNearbyConditionTO,
                                   BehaviourConditionTO> {
 public:
  // In ticks, counted from the chain's lastChangePathPointsTick. It is a constant of the node, so
  // configuration cannot alter it, and it does not delay a chain whose path is empty.
  static constexpr int32_t tickIntervalBetweenChangingPaths = 20;
  ai::SharedTemplate<bt::CurrentPathFinalLocationIsNotNearbyConditionTemplate> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  bool ConditionIsMet(BehaviourContext& context) override;
};

// The edge detectors remember in `conditionAlready` whether their overlap
// existed at the previous test.
class TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTO
    : public protobuf::PolyMessage<TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTO,
                                   BehaviourConditionTO> {
 public:
  ai::SharedTemplate<bt::TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTemplate>
      template_;
  // Serialised as field 101, so a node restored in the middle of an overlap does not report the
  // same contact a second time. It is written on each test that completes; a test that throws
  // leaves it as it was.
  bool conditionAlready = false;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}},
        ::protobuf::Field<101, &Self::conditionAlready>{"conditionAlready"});
  }
  PB_DECLARE_OPERATIONS_;
  bool ConditionIsMet(BehaviourContext& context) override;
};

// Keeps its own flag, apart from the leader test, so contact with an enemy and contact with a
// tower are reported independently.
class TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTO
    : public protobuf::PolyMessage<TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTO,
                                   BehaviourConditionTO> {
 public:
  ai::SharedTemplate<bt::TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTemplate> template_;
  // Cleared when no living tower or base with a position is left. While it is true, a continued
  // overlap gives false, even if the nearest tower has changed meanwhile.
  bool conditionAlready = false;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}},
        ::protobuf::Field<101, &Self::conditionAlready>{"conditionAlready"});
  }
  PB_DECLARE_OPERATIONS_;
  bool ConditionIsMet(BehaviourContext& context) override;
};

// A leaf of the tree and not a condition: it returns a BehaviourReturnCode and leaves the ReActor
// untouched. It needs tickConstants with a static collision world and raises a BehaviourError
// without it.
class IsCollidableNearTO : public protobuf::PolyMessage<IsCollidableNearTO, BehaviourTO> {
 public:
  ai::SharedTemplate<bt::IsCollidableNear> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;
};

// Reads the same collision world as IsCollidableNearTO and has the same requirements. The chain's
// facing sets the direction, so the answer can change on a turn without any movement.
class IsCurrentDirectionFreeTO
    : public protobuf::PolyMessage<IsCurrentDirectionFreeTO, BehaviourTO> {
 public:
  ai::SharedTemplate<bt::IsCurrentDirectionFree> template_;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;
};

// Keeps no template.
class IsTargetReachedTO : public protobuf::PolyMessage<IsTargetReachedTO, BehaviourTO> {
 public:
  // A squared distance, so it must not be compared with plain distances: it corresponds to a
  // little over 22 units. The limit itself counts as reached.
  static constexpr int64_t minSqDistanceToTarget = 500;
  PB_FIELDS()
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;
};

// The two target searches the conditions share; stateless.
class BehaviourService {
 public:
  // The nearest enemy chain that can be fought; the first of equally near wins.
  TrelkTO* GetClosestEnemyTrelk(BehaviourContext& context) const;
  // The nearest living tower or base of any team; the first of equally near wins.
  HeroTO* GetClosestTower(BehaviourContext& context) const;
};

// Base health plus the combined stats' health.
int32_t HeroMaxHealth(const HeroTO& hero);
// hp * 100 / max health, 0 when the maximum is 0.
int32_t HeroHealthPercent(const HeroTO& hero);

}  // namespace trelk::model

// Entries for the configuration templates, in alphabetical order, with the runtime nodes following
// in the same way. They stand outside the namespaces and so use full names. The message classes
// above appear here once each, so a new kind of condition calls for an entry for its template and
// one for its node.
PB_EXTERN_POLY(trelk::gameconfig::behaviours::AndConditionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::BehaviourStageConditionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::ClosestEnemyTowerIsWeakConditionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::CurrentPathFinalLocationIsNotNearbyConditionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::EnemyTeamHasWinningAmountOfEssenceConditionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::HeroHasLowHealthConditionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::IsClosestEnemyWeakerConditionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::IsCollidableNear);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::IsCurrentDirectionFree);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::IsEnemyNearConditionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::IsEnemyTowerNearbyConditionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::IsTargetReached);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::IsTrelkSpellActiveConditionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::NotConditionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::OrConditionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::OwnTeamHasWinningAmountOfEssenceConditionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::ShouldDashConditionTemplate);
PB_EXTERN_POLY(
    trelk::gameconfig::behaviours::TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::TrelkDizzyConditionTemplate);
// From here on the runtime nodes, one for each template listed above.
PB_EXTERN_POLY(trelk::model::AndConditionTO);
PB_EXTERN_POLY(trelk::model::BehaviourStageConditionTO);
PB_EXTERN_POLY(trelk::model::ClosestEnemyTowerIsWeakConditionTO);
PB_EXTERN_POLY(trelk::model::CurrentPathFinalLocationIsNotNearbyConditionTO);
PB_EXTERN_POLY(trelk::model::EnemyTeamHasWinningAmountOfEssenceConditionTO);
PB_EXTERN_POLY(trelk::model::HeroHasLowHealthConditionTO);
PB_EXTERN_POLY(trelk::model::IsClosestEnemyWeakerConditionTO);
PB_EXTERN_POLY(trelk::model::IsCollidableNearTO);
PB_EXTERN_POLY(trelk::model::IsCurrentDirectionFreeTO);
PB_EXTERN_POLY(trelk::model::IsEnemyNearConditionTO);
PB_EXTERN_POLY(trelk::model::IsEnemyTowerNearbyConditionTO);
PB_EXTERN_POLY(trelk::model::IsTargetReachedTO);
PB_EXTERN_POLY(trelk::model::IsTrelkSpellActiveConditionTO);
PB_EXTERN_POLY(trelk::model::NotConditionTO);
PB_EXTERN_POLY(trelk::model::OrConditionTO);
PB_EXTERN_POLY(trelk::model::OwnTeamHasWinningAmountOfEssenceConditionTO);
PB_EXTERN_POLY(trelk::model::ShouldDashConditionTO);
PB_EXTERN_POLY(trelk::model::TrelkBoundaryNewlyIntersectedWithLeaderBoundaryConditionTO);
PB_EXTERN_POLY(trelk::model::TrelkBoundaryNewlyIntersectedWithTowerBoundaryConditionTO);
PB_EXTERN_POLY(trelk::model::TrelkDizzyConditionTO);
