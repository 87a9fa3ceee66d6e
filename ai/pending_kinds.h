// The behaviour kinds of the type table whose rules come with later
// subsystems (boss brains, mode bots). Each is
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
TRELK_T(BossSamsaBehaviourTemplate)
TRELK_T(BossNinjaCatBehaviourTemplate)
TRELK_T(BossArcherBehaviourTemplate)
TRELK_T(BossTavikBehaviourTemplate)
TRELK_T(KillLivesBehaviourTemplate)
TRELK_T(AurexHuntBehaviourTemplate)
TRELK_T(TowersBehaviourTemplate)
TRELK_T(ZombiesBehaviourTemplate)
TRELK_T(ZombiesNPCBehaviourTemplate)
TRELK_T(SurviveBehaviourTemplate)
TRELK_T(DeathmatchBehaviourTemplate)
#undef TRELK_T
}  // namespace trelk::gameconfig::behaviours

namespace trelk::model {
#define TRELK_N(Name) TRELK_PENDING_KIND(Name, BehaviourTO, );
TRELK_N(BossSamsaBehaviourTO)
TRELK_N(BossNinjaCatBehaviourTO)
TRELK_N(BossArcherBehaviourTO)
TRELK_N(BossTavikBehaviourTO)
TRELK_N(KillLivesBehaviourTO)
TRELK_N(AurexHuntBehaviourTO)
TRELK_N(TowersBehaviourTO)
TRELK_N(ZombiesBehaviourTO)
TRELK_N(ZombiesNPCBehaviourTO)
TRELK_N(SurviveBehaviourTO)
TRELK_N(DeathmatchBehaviourTO)
#undef TRELK_N
}  // namespace trelk::model

namespace trelk::ai {
void RegisterPendingBehaviours(protobuf::TrelkPolyRegistry& r);
}  // namespace trelk::ai
