// The records of this topic have only generated operations.
#include "gameconfig/progression_templates.h"
#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::gameconfig::PowerUpInfo);
PB_DEFINE_MESSAGE(trelk::gameconfig::PlayerLevelTemplate);
PB_DEFINE_MESSAGE(trelk::gameconfig::IconTemplate);
PB_DEFINE_MESSAGE(trelk::gameconfig::ProjectileTemplate);
PB_DEFINE_MESSAGE(trelk::gameconfig::ObstacleTemplate);
PB_DEFINE_MESSAGE(trelk::gameconfig::InBattlePowerUpTemplate);
// Gets message operations but no container line, as the header declares no map or owned holder for
// it.
PB_DEFINE_MESSAGE(trelk::gameconfig::ProjectileOriginOffset);

// The key types must match the header's extern lines: int32_t for power-ups and player levels,
// std::string for the rest.
PB_DEFINE_MAP(int32_t, trelk::gameconfig::InBattlePowerUpTemplate);
PB_DEFINE_MAP(int32_t, trelk::gameconfig::PlayerLevelTemplate);
PB_DEFINE_MAP(std::string, trelk::gameconfig::IconTemplate);
PB_DEFINE_MAP(std::string, trelk::gameconfig::ObstacleTemplate);
PB_DEFINE_MAP(std::string, trelk::gameconfig::ProjectileTemplate);
PB_DEFINE_OWNED(trelk::gameconfig::PowerUpInfo);
