#pragma once

// The types of higher layers that the battle state's family bases name in
// their virtual operations. The state only passes them on; the subsystems that
// define them implement the operations.

namespace trelk::model {
// The battle rules (simulation, ai).
class BattleProcessContext;
class BehaviourContext;
class ReActor;
}  // namespace trelk::model

// The battle's service factory and its view-event queue (simulation).
class BattleRepositoryFactory;
namespace trelk::simulation {
class ActionEventQueue;
}  // namespace trelk::simulation

namespace trelk::model::tutorial {
class TutorialStateHandler;
}  // namespace trelk::model::tutorial
