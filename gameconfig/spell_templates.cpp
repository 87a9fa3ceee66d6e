/*
 * Picks a spell's cooldown from the ticks left on the map, and instantiates the protobuf family
 * and map code of spells.
 */
#include "gameconfig/spell_templates.h"

#include "gameconfig/map_templates.h"
#include "foundation/protobuf/family_operations.h"

namespace trelk::gameconfig::spells {

int32_t SpellTemplate::GetActualCooldownTicks(int32_t currentTickNum,
                                              const MapTemplate* mapTemplate) const {
  // The subtraction wraps as the battle's 32-bit arithmetic does.
  if (mapTemplate != nullptr) {
    int32_t left = static_cast<int32_t>(static_cast<uint32_t>(mapTemplate->battleDurationInTicks) -
                                        static_cast<uint32_t>(currentTickNum));
    // With 6000 battle ticks, tick 5500 leaves 500, so a boost window of 600 applies and one of
    // 500 does not. Without a map the normal cooldown holds.
    if (left < mapTemplate->numberLastTicksBoost) return boostedCooldownTicks;
  }
  return cooldownTicks;
}

}  // namespace trelk::gameconfig::spells

PB_DEFINE_FAMILY(trelk::gameconfig::spells::SpellTemplate);
PB_DEFINE_FAMILY(trelk::gameconfig::spells::SpellStats);

PB_DEFINE_MAP(std::string, ::protobuf::Poly<trelk::gameconfig::spells::SpellStats>);
PB_DEFINE_MAP(std::string, ::protobuf::Poly<trelk::gameconfig::spells::SpellTemplate>);
