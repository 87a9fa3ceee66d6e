// The acting leaves of the behaviour trees: steering, targets and evasion,
// the simple simulated player, path finding and movement. Each kind is a
// configuration template and the runtime node it builds; a node keeps its
// template and nothing else but the fields listed with it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/behaviour_nodes.h"
#include "ai/behaviour_runtime.h"
#include "ai/shared_template.h"
#include "foundation/common/quad_tree.h"
#include "gameconfig/behaviour_templates.h"
#include "model/families.h"

// ---------------------------------------------------------------- templates
namespace trelk::gameconfig::behaviours {

// Adds the builder and the slot for the template's frozen copy. The slot is mutable because the
// builder is const, and it stays out of the field list, so it is not part of the message. The
// closing semicolon comes from the use.
#define TRELK_LEAF_TEMPLATE_BODY(Name)                                        \
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override; \
  mutable protobuf::Transient<std::shared_ptr<const Name>> frozen_

// Declares its builder by hand because its node keeps no template, so there is no frozen copy to
// hold.
class Idle : public protobuf::PolyMessage<Idle, BehaviourTemplate> {
 public:
  PB_FIELDS()
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
};

// Own fields from 1.
class FreeSpaceChecker : public protobuf::PolyMessage<FreeSpaceChecker, BehaviourTemplate> {
 public:
  model::Direction direction = model::Direction::E;
  // Length of the tested box from the chain's head, in map units.
  int32_t distance = 0;
  // The numbers identify the fields in the encoded message. Once configurations exist, a field may
  // be renamed or moved but must keep its number.
  PB_FIELDS(PB_FIELD(1, direction), PB_FIELD(2, distance))
  TRELK_LEAF_TEMPLATE_BODY(FreeSpaceChecker);
};

class TurnTo : public protobuf::PolyMessage<TurnTo, BehaviourTemplate> {
 public:
  // An absolute direction, not a turn relative to where the chain is facing.
  model::Direction direction = model::Direction::E;
  PB_FIELDS(PB_FIELD(1, direction))
  TRELK_LEAF_TEMPLATE_BODY(TurnTo);
};

// The loot amount is carried for the configuration; no rule reads it.
class WalkRandomly : public protobuf::PolyMessage<WalkRandomly, BehaviourTemplate> {
 public:
  // Counted in ticks from the last change of direction, including one forced by an obstacle.
  int32_t intervalToChangeDiraction = 0;
  int32_t lootAmountToDropWhenKilled = 0;
  PB_FIELDS(PB_FIELD(1, intervalToChangeDiraction), PB_FIELD(2, lootAmountToDropWhenKilled))
  TRELK_LEAF_TEMPLATE_BODY(WalkRandomly);
};

// For templates without settings, where the choice of type is the whole configuration. They still
// carry a frozen copy, since their nodes keep a template like the others.
#define TRELK_EMPTY_LEAF_TEMPLATE(Name)                                \
  class Name : public protobuf::PolyMessage<Name, BehaviourTemplate> { \
   public:                                                             \
    PB_FIELDS()                                                        \
    TRELK_LEAF_TEMPLATE_BODY(Name);                                    \
  }
TRELK_EMPTY_LEAF_TEMPLATE(MobaNpcActionTemplate);
TRELK_EMPTY_LEAF_TEMPLATE(PlayerSimulatorActionTemplate);
TRELK_EMPTY_LEAF_TEMPLATE(TurnWhenHeroCollisionActionTemplate);
TRELK_EMPTY_LEAF_TEMPLATE(StationaryActionTemplate);
TRELK_EMPTY_LEAF_TEMPLATE(FindRandomPathActionTemplate);
TRELK_EMPTY_LEAF_TEMPLATE(AttackEnemyTowerActionTemplate);
#undef TRELK_EMPTY_LEAF_TEMPLATE

class FindPathToEnemyActionTemplate
    : public protobuf::PolyMessage<FindPathToEnemyActionTemplate, BehaviourTemplate> {
 public:
  // Not a detection range: it is how far past the enemy the target point is moved once the chain
  // is close to it. Further off it has no effect.
  int32_t distanceToEnemy = 0;
  PB_FIELDS(PB_FIELD(100, distanceToEnemy))
  TRELK_LEAF_TEMPLATE_BODY(FindPathToEnemyActionTemplate);
};

class FindPathToItemActionTemplate
    : public protobuf::PolyMessage<FindPathToItemActionTemplate, BehaviourTemplate> {
 public:
  // Passed on to the item search as it is, set or not.
  std::optional<std::string> itemTemplateId;
  PB_FIELDS(PB_FIELD(100, itemTemplateId))
  TRELK_LEAF_TEMPLATE_BODY(FindPathToItemActionTemplate);
};

class FindPathToClosestItemActionTemplate
    : public protobuf::PolyMessage<FindPathToClosestItemActionTemplate, BehaviourTemplate> {
 public:
  // The builder turns each entry into a runtime one in the same order. Where two items are equally
  // near, the earlier entry wins.
  std::vector<ConditionalItemTemplate> conditionalItems;
  PB_FIELDS(PB_FIELD(100, conditionalItems))
  TRELK_LEAF_TEMPLATE_BODY(FindPathToClosestItemActionTemplate);
};

class MoveAwayActionTemplate
    : public protobuf::PolyMessage<MoveAwayActionTemplate, BehaviourTemplate> {
 public:
  // Distance from the head to the point that is probed and then walked to. It applies along the
  // four axes.
  int32_t distance = 0;
  PB_FIELDS(PB_FIELD(100, distance))
  TRELK_LEAF_TEMPLATE_BODY(MoveAwayActionTemplate);
};

// No field 100.
class MoveToHealingAreaActionTemplate
    : public protobuf::PolyMessage<MoveToHealingAreaActionTemplate, BehaviourTemplate> {
 public:
  // Exclusive: tiles at this distance or nearer are not chosen.
  int32_t minDistance = 0;
  PB_FIELDS(PB_FIELD(101, minDistance))
  TRELK_LEAF_TEMPLATE_BODY(MoveToHealingAreaActionTemplate);
};

class AvoidEnemyActionTemplate
    : public protobuf::PolyMessage<AvoidEnemyActionTemplate, BehaviourTemplate> {
 public:
  // Inclusive radius in which an enemy sets off the flight. The field of the same name in the
  // enemy path template means something else, a shift of the target point.
  int32_t distanceToEnemy = 0;
  PB_FIELDS(PB_FIELD(100, distanceToEnemy))
  TRELK_LEAF_TEMPLATE_BODY(AvoidEnemyActionTemplate);
};

// The distance is carried for the configuration; the target does not depend on it.
class AttackEnemyWithMostEssenceActionTemplate
    : public protobuf::PolyMessage<AttackEnemyWithMostEssenceActionTemplate, BehaviourTemplate> {
 public:
  int32_t distanceToEnemy = 0;
  PB_FIELDS(PB_FIELD(100, distanceToEnemy))
  TRELK_LEAF_TEMPLATE_BODY(AttackEnemyWithMostEssenceActionTemplate);
};

// No field 100.
class DashActionTemplate : public protobuf::PolyMessage<DashActionTemplate, BehaviourTemplate> {
 public:
  // If it is unset or names no configured spell, the leaf fails and the tree can try another
  // branch.
  std::optional<std::string> spellTemplateId;
  PB_FIELDS(PB_FIELD(101, spellTemplateId))
  TRELK_LEAF_TEMPLATE_BODY(DashActionTemplate);
};

#undef TRELK_LEAF_TEMPLATE_BODY

}  // namespace trelk::gameconfig::behaviours

// ---------------------------------------------------------------- runtime nodes
namespace trelk::model {

// A leaf whose only own field is its template, under number N.
#define TRELK_TEMPLATE_LEAF(Name, Template, N, Extra)                                 \
  class Name : public protobuf::PolyMessage<Name, BehaviourTO> {                      \
   public:                                                                            \
    ai::SharedTemplate<bt::Template> template_;                                       \
    static constexpr auto Fields() {                                                  \
      return ::protobuf::detail::MakeFieldList(                                       \
          ::trelk::ai::kept::Field<N, &Self::template_>{{"template"}});               \
    }                                                                                 \
    PB_DECLARE_OPERATIONS_;                                                           \
    BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override; \
    Extra                                                                             \
  }

// Keeps no template.
class IdleActionTO : public protobuf::PolyMessage<IdleActionTO, BehaviourTO> {
 public:
  // Nothing to encode: the type alone tells the whole state.
  PB_FIELDS()
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;
};

// The empty last argument stands for "no extra members"; the macro takes four arguments, so the
// comma has to stay.
TRELK_TEMPLATE_LEAF(FreeSpaceCheckerActionTO, FreeSpaceChecker, 100, );
TRELK_TEMPLATE_LEAF(TurnToActionTO, TurnTo, 100, );
// The commas in the added declaration lie inside parentheses, so the preprocessor takes it as one
// argument. A comma between angle brackets alone would split it.
TRELK_TEMPLATE_LEAF(
    TurnWhenHeroCollisionActionTO, TurnWhenHeroCollisionActionTemplate, 100,
    static LongPosition& FindPositionInDirection(LongPosition& position, Direction direction,
                                                 int32_t distance););
TRELK_TEMPLATE_LEAF(StationaryActionTO, StationaryActionTemplate, 100, );
// The buffer is left out of the field list and is not part of the message. Its pointers are valid
// during a visit at most, and Behave empties it before and after use.
TRELK_TEMPLATE_LEAF(
    MobaActionTO, MobaNpcActionTemplate, 100,
    protobuf::Transient<std::vector<common::NGQuadTreeItem*>> scratch;);
// Has a buffer of its own, which Behave empties after the search for the next visit.
TRELK_TEMPLATE_LEAF(
    PlayerSimulatorActionTO, PlayerSimulatorActionTemplate, 100,
    protobuf::Transient<std::vector<common::NGQuadTreeItem*>> scratch;);
// Behave first picks a chain, then a point for it. The second step is separate because the point
// is not the enemy's head when the chain is close.
TRELK_TEMPLATE_LEAF(
    FindPathToEnemyActionTO, FindPathToEnemyActionTemplate, 100,
    TrelkTO* FindTargetTrelk(BehaviourContext& context) const;
    LongPosition GetTargetPosition(BehaviourContext& context, const TrelkTO& target) const;);
TRELK_TEMPLATE_LEAF(FindPathToItemActionTO, FindPathToItemActionTemplate, 100, );
TRELK_TEMPLATE_LEAF(FindRandomPathActionTO, FindRandomPathActionTemplate, 100, );
TRELK_TEMPLATE_LEAF(MoveAwayActionTO, MoveAwayActionTemplate, 100, );
// Both helpers work from their arguments alone, so they are static. Behave feeds the front point
// of the first into the second, once with each sign of the distance, to get the two ends of the
// patrol.
TRELK_TEMPLATE_LEAF(
    AttackEnemyTowerActionTO, AttackEnemyTowerActionTemplate, 100,
    static LongPosition GetPositionInFrontOfTower(const HeroTO& tower);
    static LongPosition GetTargetPosition(const LongPosition& initialPosition,
                                          Direction perpendicularDirection, int64_t distance););
TRELK_TEMPLATE_LEAF(MoveToHealingAreaActionTO, MoveToHealingAreaActionTemplate, 100, );
// Not static, because the radius comes from the node's template.
TRELK_TEMPLATE_LEAF(
    AvoidEnemyActionTO, AvoidEnemyActionTemplate, 100,
    TrelkTO* GetTrelkToAvoid(BehaviourContext& context) const;);
// Static, because the choice depends on the battle and the context's chain and not on the
// template.
TRELK_TEMPLATE_LEAF(
    AttackEnemyWithMostEssenceActionTO, AttackEnemyWithMostEssenceActionTemplate, 100,
    static TrelkTO* FindTargetTrelk(BehaviourContext& context););
TRELK_TEMPLATE_LEAF(DashActionTO, DashActionTemplate, 100, );
#undef TRELK_TEMPLATE_LEAF

// Its own fields are numbered from 101.
class WalkRandomlyAndAttackTO : public protobuf::PolyMessage<WalkRandomlyAndAttackTO, BehaviourTO> {
 public:
  ai::SharedTemplate<bt::WalkRandomly> template_;
  // Tick of the last change, with 0 for a walk not yet begun. As a message field it travels with
  // the node, so a restored node goes on with the same interval.
  int32_t lastChangeDirectionTick = 0;
  // Written out because the template goes through its own kind of field, kept::Field, while the
  // tick is an ordinary one.
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<101, &Self::template_>{{"template"}},
        ::protobuf::Field<102, &Self::lastChangeDirectionTick>{"lastChangeDirectionTick"});
  }
  // Declares the message operations, whose costly definitions are placed in a source file of their
  // own.
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;
  // Tests directions through IsDirectionAvailable, but may return one that is blocked when no free
  // one is found.
  Direction GetAvailableDirectionToTurn(BehaviourContext& context) const;
  bool IsDirectionAvailable(Direction direction, BehaviourContext& context) const;
};

class FindPathToClosestItemActionTO
    : public protobuf::PolyMessage<FindPathToClosestItemActionTO, BehaviourTO> {
 public:
  ai::SharedTemplate<bt::FindPathToClosestItemActionTemplate> template_;
  // Behave reads this list, not the one in the template. A node made without the builder's loop,
  // or without decoded entries, therefore finds no items.
  std::vector<ConditionalItemTO> conditionalItems;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}},
        ::protobuf::Field<101, &Self::conditionalItems>{"conditionalItems"});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;
};

}  // namespace trelk::model

namespace trelk::ai {
// Adds the templates and nodes of this header to the registry that is passed in.
void RegisterLeaves(protobuf::TrelkPolyRegistry& r);
}  // namespace trelk::ai

// From here on, includers are told that the operations are defined elsewhere. An entry needs its
// PB_DEFINE_POLY counterpart in one source file, so a new leaf takes two lines here, one for the
// template and one for the node.
PB_EXTERN_POLY(trelk::gameconfig::behaviours::AttackEnemyTowerActionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::AttackEnemyWithMostEssenceActionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::AvoidEnemyActionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::DashActionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::FindPathToClosestItemActionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::FindPathToEnemyActionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::FindPathToItemActionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::FindRandomPathActionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::FreeSpaceChecker);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::Idle);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::MobaNpcActionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::MoveAwayActionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::MoveToHealingAreaActionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::PlayerSimulatorActionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::StationaryActionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::TurnTo);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::TurnWhenHeroCollisionActionTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::WalkRandomly);
// The runtime nodes follow, in the same alphabetical order as the templates.
PB_EXTERN_POLY(trelk::model::AttackEnemyTowerActionTO);
PB_EXTERN_POLY(trelk::model::AttackEnemyWithMostEssenceActionTO);
PB_EXTERN_POLY(trelk::model::AvoidEnemyActionTO);
PB_EXTERN_POLY(trelk::model::DashActionTO);
PB_EXTERN_POLY(trelk::model::FindPathToClosestItemActionTO);
PB_EXTERN_POLY(trelk::model::FindPathToEnemyActionTO);
PB_EXTERN_POLY(trelk::model::FindPathToItemActionTO);
PB_EXTERN_POLY(trelk::model::FindRandomPathActionTO);
PB_EXTERN_POLY(trelk::model::FreeSpaceCheckerActionTO);
PB_EXTERN_POLY(trelk::model::IdleActionTO);
PB_EXTERN_POLY(trelk::model::MobaActionTO);
PB_EXTERN_POLY(trelk::model::MoveAwayActionTO);
PB_EXTERN_POLY(trelk::model::MoveToHealingAreaActionTO);
PB_EXTERN_POLY(trelk::model::PlayerSimulatorActionTO);
PB_EXTERN_POLY(trelk::model::StationaryActionTO);
PB_EXTERN_POLY(trelk::model::TurnToActionTO);
PB_EXTERN_POLY(trelk::model::TurnWhenHeroCollisionActionTO);
PB_EXTERN_POLY(trelk::model::WalkRandomlyAndAttackTO);
