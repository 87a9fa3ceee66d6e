#pragma once

// The presentation's own spell events: the HUD's aiming controls make them.

#include <cstdint>
#include <string>
#include <utility>

#include "presentation/world/view_service.h"

// Shows the aim area of the local player's hero for a spell with an affect
// area, or for the auto attack; the area takes the spell-area colour of
// `spellIndex` when it was hidden.
struct ShowSpellCastAreaEvent final : ViewEvent {
  ShowSpellCastAreaEvent(int32_t spellAreaPlayerId_, int32_t heroId_, int32_t trelkId_,
                         std::string spellTemplateId_, int32_t spellIndex_, bool isAutoAttack_)
      : spellAreaPlayerId(spellAreaPlayerId_),
        heroId(heroId_),
        trelkId(trelkId_),
        spellTemplateId(std::move(spellTemplateId_)),
        spellIndex(spellIndex_),
        isAutoAttack(isAutoAttack_) {}
  void DoView(ViewEventContext& context) override;

  int32_t spellAreaPlayerId;
  int32_t heroId;
  int32_t trelkId;
  std::string spellTemplateId;
  int32_t spellIndex;
  bool isAutoAttack;
};
