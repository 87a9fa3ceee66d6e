// Projectiles in flight and destructible obstacles.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/long_position.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/progression_templates.h"

namespace trelk::model {

using common::LongPosition;

using gameconfig::ProjectileType;

class ProjectileTO : public protobuf::Message<ProjectileTO> {
 public:
  // Copying, moving and destroying are defined in model/message_copies.cpp, which needs a line for
  // each class declared this way.
  PB_SPECIAL_MEMBERS(ProjectileTO);
  int32_t projectileId = 0;
  std::optional<std::string> templateId;
  int32_t mappedPlayerId = 0;
  protobuf::Owned<LongPosition> position;
  // A LongPosition used as a vector, unlike a hero's direction, which is a Direction enum value.
  // Like position, it can be absent.
  protobuf::Owned<LongPosition> direction;
  int32_t ticks = 0;
  int32_t damage = 0;
  ProjectileType projectileType = ProjectileType::NORMAL;
  // Taken from the back: the last id is the next hero followed.
  std::vector<int32_t> continueToHeroIds;
  // Separate from the list of heroes still to come: with continueToHeroIds at {4, 9}, hero 9 is
  // followed next and 4 after it.
  int32_t currentFollowingHeroId = 0;
  bool affectsDestructableObstacles = false;
  int32_t spellLevel = 0;
  int32_t periodicEffectId = 0;
  int32_t nextCollisionActiveTick = 0;
  int32_t damageRadius = 0;

  // Protobuf writes the tags of fields 1 to 15 in one byte. These are now all taken, so a further
  // field here needs a two-byte tag.
  PB_FIELDS(PB_FIELD(1, projectileId), PB_FIELD(2, templateId), PB_FIELD(3, mappedPlayerId),
            PB_FIELD(4, position), PB_FIELD(5, direction), PB_FIELD(6, ticks),
            PB_FIELD(7, damage), PB_FIELD(8, projectileType), PB_FIELD(9, continueToHeroIds),
            PB_FIELD(10, currentFollowingHeroId), PB_FIELD(11, affectsDestructableObstacles),
            PB_FIELD(12, spellLevel), PB_FIELD(13, periodicEffectId),
            PB_FIELD(14, nextCollisionActiveTick), PB_FIELD(15, damageRadius))
};

class ObstacleTO : public protobuf::Message<ObstacleTO> {
 public:
  PB_SPECIAL_MEMBERS(ObstacleTO);
  int32_t id = 0;
  std::optional<std::string> templateId;
  // A stored flag, separate from isDestroyable, so an obstacle can be marked destroyed and still
  // keep its id and position.
  bool isDestroyed = false;
  protobuf::Owned<LongPosition> position;
  bool isDestroyable = false;
  bool sideShadow = false;
  bool bottomShadow = false;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, templateId), PB_FIELD(3, isDestroyed),
            PB_FIELD(4, position), PB_FIELD(5, isDestroyable), PB_FIELD(6, sideShadow),
            PB_FIELD(7, bottomShadow))
};

}  // namespace trelk::model

// Both vector types are defined in projectiles.cpp; keep the two lists the same.
PB_EXTERN_VECTOR(trelk::model::ObstacleTO);
PB_EXTERN_VECTOR(trelk::model::ProjectileTO);
