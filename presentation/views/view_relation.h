#pragma once

// How an object's owner stands to the watched player, and the colours that
// tell it.

#include <cstdint>

#include "model/battle_state.h"
#include "platform/render/types.h"
#include "platform/ui/geometry.h"

enum class ViewPlayerRelation : int32_t { Myself = 1, Enemy = 2, SameTeam = 3, None = 4 };

// The drawing's colour of a UI colour (the same four channels).
inline platform::render::Color ToRenderColor(platform::ui::Color c) { return {c.r, c.g, c.b, c.a}; }

// How player a stands to player b: -1 on either side (no player) is None
// unless both are.
ViewPlayerRelation RelationBetween(const protobuf::KeyedMap<int32_t, trelk::model::PlayerTeamTO>& teams, int32_t a,
                                   int32_t b);

class ViewCreatingHelper {
 public:
  static constexpr const char* kMyselfColor = "#51ff00";
  static constexpr const char* kSameTeamColor = "#00edff";
  static constexpr const char* kEnemyColor = "#f44177";

  // Myself green, team mates cyan, everyone else red.
  static platform::ui::Color GetHealtBarRelationColor(ViewPlayerRelation relation);
  // Red for enemies, cyan for everyone else (the watched player included).
  static platform::ui::Color GetPlayerColorWithoutSelf(ViewPlayerRelation relation);
};
