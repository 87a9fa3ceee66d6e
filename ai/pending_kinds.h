// The behaviour kinds of the type table whose rules come with later
// subsystems (leaf actions, NPC tools, boss brains, mode bots). Each is
// registered under its number so that the table is complete, and keeps the
// fields it was read with as they came, writing them back unchanged; a node
// of such a kind succeeds without acting, as an unknown kind does.
#pragma once

#include <memory>

#include "ai/behaviour_runtime.h"
#include "foundation/protobuf/operations.h"
#include "gameconfig/behaviour_templates.h"
#include "model/families.h"

namespace trelk::ai {

// The own fields of a pending kind: every field re-encoded in order.
class KeptFields {
 public:
  // Every field of the sub-message, base field numbers included: inside a
  // polymorphic value those are the kind's own.
  void Read(protobuf::WireReader& r);
  const protobuf::Bytes& bytes() const { return bytes_; }
  void Append(const KeptFields& o) {
    bytes_.insert(bytes_.end(), o.bytes_.begin(), o.bytes_.end());
  }
  friend bool operator==(const KeptFields&, const KeptFields&) = default;

 private:
  protobuf::Bytes bytes_;
};

}  // namespace trelk::ai

// A pending kind: no field table of its own; its fields are kept whole.
#define TRELK_PENDING_KIND(Name, Base, Extra)                                      \
  class Name : public protobuf::PolyMessage<Name, Base> {                          \
   public:                                                                         \
    static constexpr auto Fields() { return ::protobuf::detail::MakeFieldList(); } \
    PB_DECLARE_OPERATIONS_;                                                        \
    ::trelk::ai::KeptFields kept;                                                  \
    Extra                                                                          \
  }

#define TRELK_PENDING_TEMPLATE_CREATE \
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;

namespace trelk::gameconfig::behaviours {
#define TRELK_T(Name) TRELK_PENDING_KIND(Name, BehaviourTemplate, TRELK_PENDING_TEMPLATE_CREATE);
TRELK_T(Idle)
TRELK_T(FreeSpaceChecker)
TRELK_T(TurnTo)
TRELK_T(WalkRandomly)
TRELK_T(MobaNpcActionTemplate)
TRELK_T(PlayerSimulatorActionTemplate)
TRELK_T(FindPathToEnemyActionTemplate)
TRELK_T(FindPathToItemActionTemplate)
TRELK_T(TurnWhenHeroCollisionActionTemplate)
TRELK_T(StationaryActionTemplate)
TRELK_T(FindPathToClosestItemActionTemplate)
TRELK_T(FindRandomPathActionTemplate)
TRELK_T(BossSamsaBehaviourTemplate)
TRELK_T(MoveAwayActionTemplate)
TRELK_T(BossNinjaCatBehaviourTemplate)
TRELK_T(BossArcherBehaviourTemplate)
TRELK_T(BossTavikBehaviourTemplate)
TRELK_T(AttackEnemyTowerActionTemplate)
TRELK_T(MoveToHealingAreaActionTemplate)
TRELK_T(AvoidEnemyActionTemplate)
TRELK_T(AttackEnemyWithMostEssenceActionTemplate)
TRELK_T(DashActionTemplate)
#undef TRELK_T
}  // namespace trelk::gameconfig::behaviours

namespace trelk::model {
#define TRELK_N(Name) TRELK_PENDING_KIND(Name, BehaviourTO, );
TRELK_N(IdleActionTO)
TRELK_N(FreeSpaceCheckerActionTO)
TRELK_N(TurnToActionTO)
TRELK_N(WalkRandomlyAndAttackTO)
TRELK_N(MobaActionTO)
TRELK_N(PlayerSimulatorActionTO)
TRELK_N(FindPathToEnemyActionTO)
TRELK_N(FindPathToItemActionTO)
TRELK_N(TurnWhenHeroCollisionActionTO)
TRELK_N(StationaryActionTO)
TRELK_N(FindPathToClosestItemActionTO)
TRELK_N(FindRandomPathActionTO)
TRELK_N(BossSamsaBehaviourTO)
TRELK_N(MoveAwayActionTO)
TRELK_N(BossNinjaCatBehaviourTO)
TRELK_N(BossArcherBehaviourTO)
TRELK_N(BossTavikBehaviourTO)
TRELK_N(AttackEnemyTowerActionTO)
TRELK_N(MoveToHealingAreaActionTO)
TRELK_N(AvoidEnemyActionTO)
TRELK_N(AttackEnemyWithMostEssenceActionTO)
TRELK_N(DashActionTO)
#undef TRELK_N
}  // namespace trelk::model

namespace trelk::ai {
void RegisterPendingBehaviours(protobuf::TrelkPolyRegistry& r);
}  // namespace trelk::ai
