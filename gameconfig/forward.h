#pragma once

// The types of higher layers that the configuration's family bases name in
// their virtual operations. The configuration only passes them on; the
// subsystems that define them implement the operations.

namespace trelk::model {
// The battle state (model).
class BattleOngoingTO;
class BattleResultTO;
class HeroTO;
class TrelkTO;
// The battle rules (simulation, items).
class BattleProcessContext;
class BattleTickConstants;
class CreateItemContext;
}  // namespace trelk::model

// Client services.
class BattleContext;
class BattleRepositoryFactory;
class ClientContext;
class LocalisationRepository;
class PlayerCoreService;
class UserProfile;
