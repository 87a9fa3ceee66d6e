// The boss brains: for each boss its parameter template (a behaviour
// template) and its runtime node, sharing one type number. A node keeps its
// timers as fields, so they travel with snapshots; the archer and the
// lightning boss keep their stage in the hero's behaviour state, the ninja cat
// in its own field and there.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/behaviour_nodes.h"
#include "ai/shared_template.h"
#include "gameconfig/behaviour_templates.h"
#include "gameconfig/map_levels.h"
#include "model/families.h"

// ---------------------------------------------------------------- templates
namespace trelk::gameconfig::behaviours {

using SpawnUnits = std::vector<NPCSpawnUnit>;

// Holds parameters only; what changes during a battle lives in BossSamsaBehaviourTO. The members
// with Ticks in their names are lengths, while the node's nextTick members hold the tick at which
// something falls due, so the two must not be mixed.
class BossSamsaBehaviourTemplate
    : public protobuf::PolyMessage<BossSamsaBehaviourTemplate, BehaviourTemplate> {
 public:
  // The copies, moves and destructor are only declared here; their bodies come from the
  // PB_DEFINE_SPECIAL_MEMBERS line for this type in modes/message_copies.cpp. A new template that
  // uses this macro needs its own line there, or the link fails.
  PB_SPECIAL_MEMBERS(BossSamsaBehaviourTemplate);
  int32_t spellPreparationTicks = 0;
  int32_t spawnPreparationTicks = 0;
  // Unset differs from an empty string here, so test the optional before dereferencing it.
  std::optional<std::string> spellTemplate;
  int32_t spellCastingTimes = 0;
  // The whole list makes up one chain, and boss_tools::SpawnMinions repeats it per spawn point: 3
  // units on a map with 4 NPC points, one of them the boss's, give 3 chains of 3 units. An empty
  // list spawns nothing and logs a warning.
  SpawnUnits spawnMinionUnits;
  // One behaviour for the whole wave: SpawnMinions hands it on unchanged for each chain, also when
  // it is unset.
  std::optional<std::string> spawnMinionBehaviour;
  int32_t spellCastingInterval = 0;
  int32_t spellLevel = 0;
  int32_t chanceToStopOnSpell = 0;
  int32_t minSpellStopDuration = 0;
  int32_t maxSpellStopDuration = 0;
  // This chance and the two durations after it have the order of the last three parameters of
  // boss_tools::Tail. All are int32_t, so a swapped pair would still compile.
  int32_t chanceToStopOnAttack = 0;
  int32_t minAttackStopDuration = 0;
  int32_t maxAttackStopDuration = 0;
  // The numbers identify the fields in stored data, so a member may be moved or renamed in the
  // class but must keep its number. A new member needs a free number and an entry here, otherwise
  // it is not part of the message.
  PB_FIELDS(PB_FIELD(101, spellPreparationTicks), PB_FIELD(102, spawnPreparationTicks),
            PB_FIELD(103, spellTemplate), PB_FIELD(104, spellCastingTimes),
            PB_FIELD(105, spawnMinionUnits), PB_FIELD(106, spawnMinionBehaviour),
            PB_FIELD(107, spellCastingInterval), PB_FIELD(108, spellLevel),
            PB_FIELD(109, chanceToStopOnSpell), PB_FIELD(110, minSpellStopDuration),
            PB_FIELD(111, maxSpellStopDuration), PB_FIELD(112, chanceToStopOnAttack),
            PB_FIELD(113, minAttackStopDuration), PB_FIELD(114, maxAttackStopDuration))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
  TRELK_FROZEN_CACHE(BossSamsaBehaviourTemplate);
};

// Fields 108 and 109 are not used.
class BossNinjaCatBehaviourTemplate
    : public protobuf::PolyMessage<BossNinjaCatBehaviourTemplate, BehaviourTemplate> {
 public:
  PB_SPECIAL_MEMBERS(BossNinjaCatBehaviourTemplate);
  int32_t noActionStageTicks = 0;
  int32_t speedBoostStageTicks = 0;
  int32_t mirrorStageTicks = 0;
  int32_t shootStageTicks = 0;
  int32_t spawnPreparationTicks = 0;
  SpawnUnits spawnMinionUnits;
  std::optional<std::string> spawnMinionBehaviour;
  int32_t speedBoost = 0;
  int32_t mirrorIntervalTicks = 0;
  // This id and the level id after it have the same type, as do the last two parameters of
  // CreateMirrorSpellTrelk, so the compiler does not notice if they trade places. That method
  // gives no chain when either one is unknown.
  std::optional<std::string> mirrorBehaviourTemplateId;
  std::optional<std::string> mirrorBossLevelTemplateId;
  int32_t cooldownReduce = 0;
  int32_t chanceToStopOnSpell = 0;
  int32_t minSpellStopDuration = 0;
  int32_t maxSpellStopDuration = 0;
  int32_t chanceToStopOnAttack = 0;
  int32_t minAttackStopDuration = 0;
  int32_t maxAttackStopDuration = 0;
  // Position does not give the number here, because the list steps from 107 to 110: speedBoost is
  // the eighth member but has number 110. Counting on from 101 would give it 108 and misread
  // existing data.
  PB_FIELDS(PB_FIELD(101, noActionStageTicks), PB_FIELD(102, speedBoostStageTicks),
            PB_FIELD(103, mirrorStageTicks), PB_FIELD(104, shootStageTicks),
            PB_FIELD(105, spawnPreparationTicks), PB_FIELD(106, spawnMinionUnits),
            PB_FIELD(107, spawnMinionBehaviour), PB_FIELD(110, speedBoost),
            PB_FIELD(111, mirrorIntervalTicks), PB_FIELD(112, mirrorBehaviourTemplateId),
            PB_FIELD(113, mirrorBossLevelTemplateId), PB_FIELD(114, cooldownReduce),
            PB_FIELD(115, chanceToStopOnSpell), PB_FIELD(116, minSpellStopDuration),
            PB_FIELD(117, maxSpellStopDuration), PB_FIELD(118, chanceToStopOnAttack),
            PB_FIELD(119, minAttackStopDuration), PB_FIELD(120, maxAttackStopDuration))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
  TRELK_FROZEN_CACHE(BossNinjaCatBehaviourTemplate);
};

class BossArcherBehaviourTemplate
    : public protobuf::PolyMessage<BossArcherBehaviourTemplate, BehaviourTemplate> {
 public:
  PB_SPECIAL_MEMBERS(BossArcherBehaviourTemplate);
  int32_t seekPlayerStageTicks = 0;
  int32_t stationaryShootStageTicks = 0;
  int32_t shootIntervalTicks = 0;
  int32_t spawnPreparationTicks = 0;
  SpawnUnits spawnMinionUnits;
  std::optional<std::string> spawnMinionBehaviour;
  int32_t chanceToStopOnSpell = 0;
  int32_t minSpellStopDuration = 0;
  int32_t maxSpellStopDuration = 0;
  int32_t chanceToStopOnAttack = 0;
  int32_t minAttackStopDuration = 0;
  int32_t maxAttackStopDuration = 0;
  // The sibling templates number like-named members differently: chanceToStopOnAttack is 110 here,
  // 112 for Samsa, 118 for the ninja cat and 109 for Tavik. Copying entries from one list to
  // another would therefore mix up values.
  PB_FIELDS(PB_FIELD(101, seekPlayerStageTicks), PB_FIELD(102, stationaryShootStageTicks),
            PB_FIELD(103, shootIntervalTicks), PB_FIELD(104, spawnPreparationTicks),
            PB_FIELD(105, spawnMinionUnits), PB_FIELD(106, spawnMinionBehaviour),
            PB_FIELD(107, chanceToStopOnSpell), PB_FIELD(108, minSpellStopDuration),
            PB_FIELD(109, maxSpellStopDuration), PB_FIELD(110, chanceToStopOnAttack),
            PB_FIELD(111, minAttackStopDuration), PB_FIELD(112, maxAttackStopDuration))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
  TRELK_FROZEN_CACHE(BossArcherBehaviourTemplate);
};

// The spell stop fields are carried only.
class BossTavikBehaviourTemplate
    : public protobuf::PolyMessage<BossTavikBehaviourTemplate, BehaviourTemplate> {
 public:
  PB_SPECIAL_MEMBERS(BossTavikBehaviourTemplate);
  int32_t seekPlayerStageTicks = 0;
  int32_t lightningStageTicks = 0;
  int32_t spawnPreparationTicks = 0;
  SpawnUnits spawnMinionUnits;
  std::optional<std::string> spawnMinionBehaviour;
  // These three still need their entries 106 to 108 in the list below, so that data carrying them
  // is read and written back whole.
  int32_t chanceToStopOnSpell = 0;
  int32_t minSpellStopDuration = 0;
  int32_t maxSpellStopDuration = 0;
  int32_t chanceToStopOnAttack = 0;
  int32_t minAttackStopDuration = 0;
  int32_t maxAttackStopDuration = 0;
  PB_FIELDS(PB_FIELD(101, seekPlayerStageTicks), PB_FIELD(102, lightningStageTicks),
            PB_FIELD(103, spawnPreparationTicks), PB_FIELD(104, spawnMinionUnits),
            PB_FIELD(105, spawnMinionBehaviour), PB_FIELD(106, chanceToStopOnSpell),
            PB_FIELD(107, minSpellStopDuration), PB_FIELD(108, maxSpellStopDuration),
            PB_FIELD(109, chanceToStopOnAttack), PB_FIELD(110, minAttackStopDuration),
            PB_FIELD(111, maxAttackStopDuration))
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;
  TRELK_FROZEN_CACHE(BossTavikBehaviourTemplate);
};

}  // namespace trelk::gameconfig::behaviours

// ---------------------------------------------------------------- runtime nodes
namespace trelk::model {

namespace bt = gameconfig::behaviours;

// The values are kept as numbers in the hero's behaviour state, so they must stay fixed: a stored
// 1 has to go on meaning BackToBase. Add new stages at the end.
enum class BossArcherStage : int32_t { SeekPlayer = 0, BackToBase = 1, StationaryShoot = 2 };
// Shares its first value with BossArcherStage but not its second: a stored 1 is LightningTile here
// and BackToBase there, so a stage number can only be read together with the kind of boss.
enum class BossTavikStage : int32_t { SeekPlayer = 0, LightningTile = 1 };
// NoAction has to stay 0, because bossStage starts at 0 and a fresh node thereby begins in this
// stage.
enum class BossNinjaCatStage : int32_t { NoAction = 0, SpeedBoost = 1, Mirror = 2, Shoot = 3 };

// This boss has no stage. Its progress is held by two timers, a flag and a counter, and all four
// are listed in Fields(), since a node restored without one of them would carry on from a default.
class BossSamsaBehaviourTO : public protobuf::PolyMessage<BossSamsaBehaviourTO, BehaviourTO> {
 public:
  ai::SharedTemplate<bt::BossSamsaBehaviourTemplate> template_;
  int32_t nextTickForSpell = 0;
  int32_t nextTickForSpawn = 0;
  // Stored state, unlike boss_tools::HasBossSpawnedNPCs, which searches the chains of the battle.
  // The two can differ: a node created anew starts at false even if the boss's chains are still
  // listed.
  bool hasSpawnedMinions = false;
  int32_t spellingCounter = 0;
  // The template entry is an ai::kept::Field and the others are plain protobuf::Field entries. The
  // name string stands apart from the member pointer, so renaming a member leaves the string as it
  // was. State added to the class but not listed here would not travel with snapshots.
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}},
        ::protobuf::Field<101, &Self::nextTickForSpell>{"nextTickForSpell"},
        ::protobuf::Field<102, &Self::nextTickForSpawn>{"nextTickForSpawn"},
        ::protobuf::Field<103, &Self::hasSpawnedMinions>{"hasSpawnedMinions"},
        ::protobuf::Field<104, &Self::spellingCounter>{"spellingCounter"});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;

 private:
  void CastSpell(BehaviourContext& context);
};

class BossNinjaCatBehaviourTO
    : public protobuf::PolyMessage<BossNinjaCatBehaviourTO, BehaviourTO> {
 public:
  ai::SharedTemplate<bt::BossNinjaCatBehaviourTemplate> template_;
  // Holds a BossNinjaCatStage as a plain number, for example 2 for Mirror. As an int32_t it can
  // also hold a value outside 0 to 3, which the type does not prevent.
  int32_t bossStage = 0;
  int32_t nextStageTick = 0;
  int32_t nextMirrorTick = 0;
  int32_t nextTickForSpawn = 0;
  // The numbers go from 100 straight to 104; the node's own state occupies 104 to 107.
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}},
        ::protobuf::Field<104, &Self::bossStage>{"bossStage"},
        ::protobuf::Field<105, &Self::nextStageTick>{"nextStageTick"},
        ::protobuf::Field<106, &Self::nextMirrorTick>{"nextMirrorTick"},
        ::protobuf::Field<107, &Self::nextTickForSpawn>{"nextTickForSpawn"});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;

  // Kills every mirror chain of the battle, whoever owns it.
  static void KillAllMirrors(BattleProcessContext& context);
  // The mirror chain of `source` (not yet in the battle); none when its
  // behaviour or hero level is unknown.
  static std::optional<TrelkTO> CreateMirrorSpellTrelk(BattleProcessContext& context,
                                                       const TrelkTO& source,
                                                       const std::optional<std::string>& behaviourId,
                                                       const std::optional<std::string>& levelId);

 private:
  // Takes the enum while bossStage is an int32_t. A scoped enum does not convert by itself, so
  // storing or comparing the stage needs a cast.
  void SetStage(BehaviourContext& context, BossNinjaCatStage stage);
};

// The timers here are only half of the state: the stage they belong to is a BossArcherStage in the
// hero's behaviour state. Whoever copies or resets the node must treat the hero's state with it,
// or a timer of one stage would be applied to another.
class BossArcherBehaviourTO : public protobuf::PolyMessage<BossArcherBehaviourTO, BehaviourTO> {
 public:
  ai::SharedTemplate<bt::BossArcherBehaviourTemplate> template_;
  int32_t nextStageTick = 0;
  int32_t nextShootTick = 0;
  int32_t nextTickForSpawn = 0;
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<100, &Self::template_>{{"template"}},
        ::protobuf::Field<105, &Self::nextStageTick>{"nextStageTick"},
        ::protobuf::Field<106, &Self::nextShootTick>{"nextShootTick"},
        ::protobuf::Field<107, &Self::nextTickForSpawn>{"nextTickForSpawn"});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;

 private:
  void SeekPlayer(BehaviourContext& context);
  void BackToBase(BehaviourContext& context);
  void ShootPlayer(BehaviourContext& context);
};

// Its template is field 101.
class BossTavikBehaviourTO : public protobuf::PolyMessage<BossTavikBehaviourTO, BehaviourTO> {
 public:
  ai::SharedTemplate<bt::BossTavikBehaviourTemplate> template_;
  int32_t nextStageTick = 0;
  int32_t nextTickForSpawn = 0;
  // nextTickForSpawn is 106 here, 107 for the archer and the ninja cat and 102 for Samsa, so code
  // that handles raw field numbers must know which node it reads.
  static constexpr auto Fields() {
    return ::protobuf::detail::MakeFieldList(
        ::trelk::ai::kept::Field<101, &Self::template_>{{"template"}},
        ::protobuf::Field<105, &Self::nextStageTick>{"nextStageTick"},
        ::protobuf::Field<106, &Self::nextTickForSpawn>{"nextTickForSpawn"});
  }
  PB_DECLARE_OPERATIONS_;
  BehaviourReturnCode Behave(BehaviourContext& context, ReActor& reactor) override;

 private:
  void SwitchLightning(BehaviourContext& context, bool enabled);
};

}  // namespace trelk::model

// These lines stand outside both namespaces, which is why the types are fully qualified. A new
// template or node of this header belongs in the list too.
PB_EXTERN_POLY(trelk::gameconfig::behaviours::BossArcherBehaviourTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::BossNinjaCatBehaviourTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::BossSamsaBehaviourTemplate);
PB_EXTERN_POLY(trelk::gameconfig::behaviours::BossTavikBehaviourTemplate);
PB_EXTERN_POLY(trelk::model::BossArcherBehaviourTO);
PB_EXTERN_POLY(trelk::model::BossNinjaCatBehaviourTO);
PB_EXTERN_POLY(trelk::model::BossSamsaBehaviourTO);
PB_EXTERN_POLY(trelk::model::BossTavikBehaviourTO);
