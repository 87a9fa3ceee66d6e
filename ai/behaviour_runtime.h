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
#include "simulation/local_simulator.h"
#include "simulation/npc_behaviour.h"


namespace trelk::ai {

// Gives a hero without a behaviour state the map's bot tree: the beginner
// behaviour when the battle has beginner teams and the player is on none of
// them (and the name is set), else the missing-player one. A name the
// configuration does not define leaves the hero without a state; a tree that
// cannot be built leaves the state without a root (BuildBehaviourTree).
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
