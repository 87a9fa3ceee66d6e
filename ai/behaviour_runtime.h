// What every behaviour tree shares at run time: the per-run context, the
// command interface of a behaving chain, the node error, and the tree entry.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/common/long_position.h"
#include "foundation/protobuf/trelk_poly_registry.h"
#include "model/battle_state.h"
#include "model/direction.h"
#include "simulation/battle_services.h"

namespace trelk::model {

// Raised by a node that meets a missing entry, object or index; caught by the
// nearest composite or decorator that handles child errors.
class BehaviourError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The commands a behaviour issues, as a player could.
class ReActor {
 public:
  virtual ~ReActor() = default;
  virtual void Start(BattleProcessContext& context) = 0;
  virtual void ChangeDirection(TrelkTO& trelk, Direction direction) = 0;
  virtual void UseSpell(int32_t mappedPlayerId, const std::string& spellTemplateId, int32_t heroId,
                        int32_t tickNum, const LongPosition& aimPosition) = 0;
  virtual void UseTrelkSpell(int32_t mappedPlayerId, const std::string& spellTemplateId,
                             int32_t trelkId, int32_t tickNum) = 0;
  virtual void BuyPowerUp(int32_t mappedPlayerId, int32_t powerUpId, int32_t trelkId,
                          int32_t tickNum) = 0;
  virtual void End(BattleProcessContext& context) = 0;
};

// What one run of a tree sees; built afresh for every run. The five working
// copies are taken from the hero's state here and put back by WriteBack().
class BehaviourContext {
 public:
  // Gives a hero without a state its bot tree first.
  BehaviourContext(BattleProcessContext& battleProcessContext, TrelkTO& trelk,
                   LongPosition spawnCenter, HeroTO& behavingHero);

  BattleProcessContext* battleProcessContext;
  TrelkTO* trelk;
  HeroTO* behavingHero;
  LongPosition spawnCenter;
  std::optional<LongPosition> startedPosition;
  std::optional<LongPosition> targetPosition;
  std::vector<LongPosition> path;
  int32_t pathIndex = 0;
  bool isCollidedHero = false;

  // The behaving hero's state; a BehaviourError when it has none.
  BehaviourStateTO& State() const;
  BattleOngoingTO& Progress() const { return *battleProcessContext->progress; }
  // A recorded draw in [min, max) (0 without a draw when max <= min).
  int32_t DrawWithRecord(int32_t min, int32_t max) const;
  void WriteBack();
};

}  // namespace trelk::model

namespace trelk::ai {

// Gives a hero without a behaviour state the map's bot tree: the beginner
// behaviour when the battle has beginner teams and the player is on none of
// them (and the name is set), else the missing-player one. A name the
// configuration does not define leaves the hero without a state.
void PrepareBotHero(model::BattleProcessContext& context, const model::TrelkTO& trelk,
                    model::HeroTO& hero);

// One tick of an NPC chain's tree. Without an active hero nothing happens;
// without a root the error "behaviour is missing" is logged and the state
// stays as it was. An error escaping the root counts as its Failure; the
// working copies are written back either way.
std::optional<model::BehaviourReturnCode> BehaveNpcTrelk(model::BattleProcessContext& context,
                                                         model::TrelkTO& trelk,
                                                         model::ReActor& reactor);

// The node kinds of the behaviour trees, templates and runtime nodes.
void RegisterBehaviours(protobuf::TrelkPolyRegistry& r);

}  // namespace trelk::ai
