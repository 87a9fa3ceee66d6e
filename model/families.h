// The polymorphic family bases that the battle state holds. Each base carries
// its base fields, field reader and fallback; the concrete kinds, with their
// rules, come from the subsystems above (events and actions from the
// simulation, spells, items, tiles and effects, behaviours, the tutorial).
// Operations that need the battle's process context only declare it here;
// their defaults do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/long_position.h"
#include "foundation/protobuf/poly.h"
#include "gameconfig/tutorial_stage.h"
#include "model/direction.h"
#include "model/forward.h"
#include "model/shapes_to.h"

namespace trelk::model {

class BattleOngoingTO;
class TrelkTO;
class HeroTO;

}  // namespace trelk::model

// ---------------------------------------------------------------- events
namespace trelk::model::events {

// The identity of a battle event: a player's own running sequence number.
class EventKey : public protobuf::Message<EventKey> {
 public:
  int32_t mappedPlayerId = 0;
  int32_t seqId = 0;

  EventKey() = default;
  EventKey(int32_t mappedPlayerId_, int32_t seqId_)
      : mappedPlayerId(mappedPlayerId_), seqId(seqId_) {}

  PB_FIELDS(PB_FIELD(1, mappedPlayerId), PB_FIELD(2, seqId))
};

}  // namespace trelk::model::events

// Every battle event has one: kept inside the event, not on the heap apart.
template <>
struct protobuf::InlineOwned<trelk::model::events::EventKey> : std::true_type {};

namespace trelk::model::events {

class BattleEvent : public protobuf::PolyBase<BattleEvent> {
 public:
  PB_SPECIAL_MEMBERS(BattleEvent);
  int32_t tickNum = 0;
  protobuf::Owned<EventKey> eventKey;
  bool rejected = false;

  PB_BASE_FIELDS(PB_FIELD(1, tickNum), PB_FIELD(2, eventKey), PB_FIELD(4, rejected))

  // The event's effect on the battle. Every known kind has its own; the base
  // serves the fallback of an unknown kind, which changes nothing and warns.
  virtual void ApplyEvent(BattleProcessContext& context);
};

using UnknownBattleEvent = protobuf::UnknownPoly<BattleEvent>;
using BattleEventFieldReader = protobuf::PolyFieldReader<BattleEvent>;

class BattleEventsHolder : public protobuf::Message<BattleEventsHolder> {
 public:
  std::optional<std::string> battleId;
  std::vector<protobuf::Poly<BattleEvent>> events;

  PB_FIELDS(PB_FIELD(1, battleId), PB_FIELD(2, events))
};

}  // namespace trelk::model::events

// ---------------------------------------------------------------- scheduled actions
namespace trelk::model::action {

// No base fields: a value is its type number and its kind block only.
class ScheduledActionTO : public protobuf::PolyBase<ScheduledActionTO> {
 public:
  PB_BASE_FIELDS()

  // Runs the action; the tick at which it runs again, or -1 when done.
  virtual int32_t Apply(BattleProcessContext& /*context*/) { return -1; }
};

using UnknownScheduledActionTO = protobuf::UnknownPoly<ScheduledActionTO>;
using ScheduledActionTOFieldReader = protobuf::PolyFieldReader<ScheduledActionTO>;

// The actions due at one tick, in filing order.
class ScheduledActionsTO : public protobuf::Message<ScheduledActionsTO> {
 public:
  int32_t startingTickNum = 0;
  std::vector<protobuf::Poly<ScheduledActionTO>> actions;

  PB_FIELDS(PB_FIELD(1, startingTickNum), PB_FIELD(2, actions))
};

}  // namespace trelk::model::action

// ---------------------------------------------------------------- spells
namespace trelk::model::spells {

class SpellTO : public protobuf::PolyBase<SpellTO> {
 public:
  PB_SPECIAL_MEMBERS(SpellTO);
  int32_t remainingTicks = 0;
  std::optional<std::string> templateId;
  int32_t mappedOwnerPlayerId = 0;
  std::optional<std::string> spellCasterHeroTemplateId;
  int32_t spellCasterHeroId = 0;
  int32_t spellCasterTrelkId = 0;
  int32_t spellTriggeredAtTick = 0;
  int32_t spellLevel = 0;

  PB_BASE_FIELDS(PB_FIELD(1, remainingTicks), PB_FIELD(2, templateId),
                 PB_FIELD(3, mappedOwnerPlayerId), PB_FIELD(5, spellCasterHeroTemplateId),
                 PB_FIELD(6, spellCasterHeroId), PB_FIELD(7, spellCasterTrelkId),
                 PB_FIELD(8, spellTriggeredAtTick), PB_FIELD(9, spellLevel))

  bool IsValid() const { return remainingTicks > 0; }

  virtual void UpdateSpell(BattleProcessContext& /*context*/) {}
  virtual void EndSpell(BattleProcessContext& /*context*/) {}
  virtual bool ShouldRemoveSpellOnOwnerKilled(BattleProcessContext& /*context*/) { return false; }
  virtual void InitTargetHero(HeroTO& /*target*/) {}
  virtual void InitAimPosition(const LongPosition& /*aim*/, const LongPosition& /*attacker*/) {}
  virtual void InitAimDirection(Direction /*direction*/) {}
  // Whether the first active tick shows the caster's cast animation; the
  // automatic-attack kinds show their own shots instead.
  virtual bool PlaysHeroCastSpellAnim() const { return true; }
  // Shows again what the kind keeps on screen while it lasts, after the views
  // were rebuilt from the state (a rollback or a catch-up).
  virtual void ResyncSpellView(::BattleRepositoryFactory& /*factory*/,
                               ::trelk::simulation::ActionEventQueue& /*actionEvents*/) const {}
};

using UnknownSpellTO = protobuf::UnknownPoly<SpellTO>;
using SpellTOFieldReader = protobuf::PolyFieldReader<SpellTO>;

}  // namespace trelk::model::spells

// ---------------------------------------------------------------- items
namespace trelk::model::items {

class ItemTO : public protobuf::PolyBase<ItemTO> {
 public:
  PB_SPECIAL_MEMBERS(ItemTO);
  int32_t id = 0;
  std::optional<std::string> templateId;
  protobuf::Owned<LongPosition> position;
  bool isInvisible = false;
  std::optional<std::string> ngItemId;
  std::optional<std::string> spawnPointName;
  // Memory only: the player whose chain touched the item, recorded and handed
  // on within one tick. A copy or move starts at 0.
  protobuf::Transient<int32_t> mappedPlayerIdWhoPickedItem;

  PB_BASE_FIELDS(PB_FIELD(1, id), PB_FIELD(3, templateId), PB_FIELD(4, position),
                 PB_FIELD(6, isInvisible), PB_FIELD(7, ngItemId), PB_FIELD(8, spawnPointName))

  // The default records the picker.
  virtual void HandleItemCollision(BattleProcessContext& context, TrelkTO& chain);
  virtual void ActivateItem(BattleProcessContext& /*context*/) {}
  virtual void ApplyItemAction(BattleProcessContext& /*context*/) {}
};

using UnknownItemTO = protobuf::UnknownPoly<ItemTO>;
using ItemTOFieldReader = protobuf::PolyFieldReader<ItemTO>;

}  // namespace trelk::model::items

// ---------------------------------------------------------------- tiles
namespace trelk::model::tiles {

class TileTO : public protobuf::PolyBase<TileTO> {
 public:
  PB_SPECIAL_MEMBERS(TileTO);
  int32_t id = 0;
  std::optional<std::string> templateId;
  protobuf::Owned<BoundingBoxTO> bound;
  int32_t nextActiveTick = 0;
  bool isValid = false;
  int32_t mappedPlayerId = -1;
  bool isDestroyable = false;
  bool isDestroyed = false;

  PB_BASE_FIELDS(PB_FIELD(1, id), PB_FIELD(3, templateId), PB_FIELD(4, bound),
                 PB_FIELD(5, nextActiveTick), PB_FIELD(6, isValid), PB_FIELD(7, mappedPlayerId),
                 PB_FIELD(8, isDestroyable), PB_FIELD(9, isDestroyed))

  virtual void ActivateTile(BattleProcessContext& /*context*/) {}
  virtual void TickTile(BattleProcessContext& /*context*/) {}
  // The kinds the battle state's queries tell apart; the invisibility and the
  // poison kinds (and anything derived from them) answer true.
  virtual bool IsInvisibleTile() const { return false; }
  virtual bool IsPoisonTile() const { return false; }
};

using UnknownTileTO = protobuf::UnknownPoly<TileTO>;
using TileTOFieldReader = protobuf::PolyFieldReader<TileTO>;

}  // namespace trelk::model::tiles

// ---------------------------------------------------------------- effects
namespace trelk::model::effects {

enum class EffectStackResult : int32_t { NewEffect = 0, Stacked = 1, SameEffect = 2 };

class PeriodicEffect : public protobuf::PolyBase<PeriodicEffect> {
 public:
  PB_SPECIAL_MEMBERS(PeriodicEffect);
  int32_t effectId = 0;
  int32_t remainingTicks = 0;
  int32_t tickIntervals = 0;
  std::vector<int32_t> heroIds;
  std::optional<std::string> vfxAsset;

  PB_BASE_FIELDS(PB_FIELD(1, effectId), PB_FIELD(2, remainingTicks),
                 PB_FIELD(3, tickIntervals), PB_FIELD(5, heroIds), PB_FIELD(6, vfxAsset))

  virtual void Tick(BattleProcessContext& /*context*/) {}
  virtual EffectStackResult StackEffectToHero(BattleOngoingTO& /*progress*/, HeroTO& /*hero*/) {
    return EffectStackResult::NewEffect;
  }

  // The first occurrence of `fromHeroId` becomes `toHeroId`; false when none.
  bool ReplaceEffectedHero(int32_t fromHeroId, int32_t toHeroId);
  // When `fromHeroId` is listed, appends `toHeroId` (listed or not): a copy
  // of a hero suffers what its source suffers.
  bool PropagateEffectedHero(int32_t fromHeroId, int32_t toHeroId);
};

using UnknownPeriodicEffect = protobuf::UnknownPoly<PeriodicEffect>;
using PeriodicEffectFieldReader = protobuf::PolyFieldReader<PeriodicEffect>;

enum class EffectType : int32_t { SpeedEffect = 0 };

class StatsEffect : public protobuf::Message<StatsEffect> {
 public:
  EffectType effectType = EffectType::SpeedEffect;
  int32_t endTick = 0;
  int32_t amount = 0;
  bool flagToggle = false;
  std::optional<std::string> uniqueId;

  PB_FIELDS(PB_FIELD(1, effectType), PB_FIELD(2, endTick), PB_FIELD(3, amount),
            PB_FIELD(4, flagToggle), PB_FIELD(5, uniqueId))
};

// A chain's effects of one type.
class StatsEffects : public protobuf::Message<StatsEffects> {
 public:
  EffectType effectType = EffectType::SpeedEffect;
  std::vector<StatsEffect> effect;

  PB_FIELDS(PB_FIELD(1, effectType), PB_FIELD(2, effect))

  bool IsEffectExisted(const std::optional<std::string>& uniqueId) const;
  // The net speed change at the tick; drops the entries that have ended.
  int32_t GetAndUpdateSpeedBoost(int32_t currentTick);
};

}  // namespace trelk::model::effects

// ---------------------------------------------------------------- behaviours
namespace trelk::model {

enum class BehaviourReturnCode : int32_t { Failure = 0, Success = 1, Running = 2 };

class BehaviourTO : public protobuf::PolyBase<BehaviourTO> {
 public:
  PB_SPECIAL_MEMBERS(BehaviourTO);
  static constexpr const char* BEHAVIOR_TREE_LOG_CHANNEL = "Behaviour Tree";

  bool firstTime = true;

  PB_BASE_FIELDS(PB_FIELD(1, firstTime))

  // One tick of the node; the fallback succeeds without acting.
  virtual BehaviourReturnCode Behave(BehaviourContext& /*context*/, ReActor& /*reactor*/) {
    return BehaviourReturnCode::Success;
  }
  virtual BehaviourReturnCode Start(BehaviourContext& /*context*/) {
    firstTime = false;
    return BehaviourReturnCode::Running;
  }
  virtual BehaviourReturnCode End(BehaviourReturnCode endCode) {
    firstTime = true;
    return endCode;
  }
};

using UnknownBehaviourTO = protobuf::UnknownPoly<BehaviourTO>;
using BehaviourTOFieldReader = protobuf::PolyFieldReader<BehaviourTO>;

class BehaviourConditionTO : public protobuf::PolyBase<BehaviourConditionTO> {
 public:
  PB_BASE_FIELDS()

  // The fallback is met.
  virtual bool ConditionIsMet(BehaviourContext& /*context*/) { return true; }
};

using UnknownBehaviourConditionTO = protobuf::UnknownPoly<BehaviourConditionTO>;
using BehaviourConditionTOFieldReader = protobuf::PolyFieldReader<BehaviourConditionTO>;

// The brain of one hero.
class BehaviourStateTO : public protobuf::Message<BehaviourStateTO> {
 public:
  protobuf::Owned<LongPosition> startingPosition;
  protobuf::Owned<LongPosition> targetPosition;
  int32_t pathProgressIndex = 0;
  std::vector<LongPosition> path;
  protobuf::Poly<BehaviourTO> behaviour;
  int32_t attackCooldownTicks = 0;
  protobuf::Owned<LongPosition> strikeTargetPosition;
  bool isCollidedHero = false;
  int32_t nextSimulationTick = 0;
  int32_t simulationTicksBehaveInterval = 0;
  int32_t behaviourStage = 0;

  // Field 9 goes out between 4 and 5.
  PB_FIELDS(PB_FIELD(1, startingPosition), PB_FIELD(2, targetPosition),
            PB_FIELD(3, pathProgressIndex), PB_FIELD(4, path), PB_FIELD(9, isCollidedHero),
            PB_FIELD(5, behaviour), PB_FIELD(7, attackCooldownTicks),
            PB_FIELD(8, strikeTargetPosition), PB_FIELD(10, nextSimulationTick),
            PB_FIELD(11, simulationTicksBehaveInterval), PB_FIELD(12, behaviourStage))
};

}  // namespace trelk::model

template <>
struct std::hash<trelk::model::events::EventKey> {
  size_t operator()(const trelk::model::events::EventKey& k) const noexcept {
    return static_cast<size_t>(static_cast<uint32_t>(k.GetHashCode()));
  }
};

// ---------------------------------------------------------------- tutorial
namespace trelk::model::tutorial {

// Only the stage is state: it alone is written, compared and copied; a copy
// starts afresh (handlers rebuilt, first stage initialised on its next tick).
class TutorialStateMachine : public protobuf::Message<TutorialStateMachine> {
 public:
  TutorialStage tutorialStage = TutorialStage::None;

  // Bound to this instance: a copy or move drops them.
  protobuf::Transient<std::map<TutorialStage, std::shared_ptr<TutorialStateHandler>>>
      stateHandlers;
  // The local player's chain as last looked up; 0 for none.
  protobuf::Transient<int32_t> playerTrelkId;
  protobuf::Transient<bool, protobuf::ResetTo<true>> shouldInitFirstState = true;

  // Keeps the class from being an aggregate, whose `{}` would reach the
  // base's protected constructor directly.
  TutorialStateMachine() = default;

  PB_FIELDS(PB_FIELD(1, tutorialStage))
};

}  // namespace trelk::model::tutorial

PB_EXTERN_MAP(int32_t, ::protobuf::Poly<trelk::model::effects::PeriodicEffect>);
PB_EXTERN_MAP(int32_t, ::protobuf::Poly<trelk::model::items::ItemTO>);
PB_EXTERN_MAP(int32_t, trelk::model::action::ScheduledActionsTO);
PB_EXTERN_OWNED(trelk::model::BehaviourStateTO);
PB_EXTERN_OWNED(trelk::model::events::EventKey);
PB_EXTERN_OWNED(trelk::model::tutorial::TutorialStateMachine);
PB_EXTERN_VECTOR(trelk::model::effects::StatsEffect);
