// The services the spell, effect and obstacle rules share inside a tick:
// periodic effects and their ticks, the spell casts and their reuse, a killed
// chain's spells and the cast-area views, the lightning strike, and the
// destruction and respawn of destructible obstacles and tiles.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "gameconfig/spell_templates.h"
#include "model/battle_state.h"
#include "model/families.h"
#include "simulation/battle_services.h"

namespace trelk::simulation {

class PeriodicEffectService {
 public:
  explicit PeriodicEffectService(ActionPoolRepository& actionPoolRepository)
      : actionPoolRepository_(&actionPoolRepository) {}

  // Gives the effect the next effect id and puts it in the battle state.
  model::effects::PeriodicEffect* AddEffect(model::BattleOngoingTO& progress,
                                            protobuf::Poly<model::effects::PeriodicEffect> effect);
  void EndEffect(model::BattleOngoingTO& progress, const model::effects::PeriodicEffect& effect);
  // Each call starts a tick sequence of its own.
  void ActivateEffectAtTick(model::BattleOngoingTO& progress,
                            const model::effects::PeriodicEffect& effect, int32_t activateTickNum);

 private:
  ActionPoolRepository* actionPoolRepository_;
};

// Finished spell records, per template id, first in first out.
class SpellRepository {
 public:
  // Null for no template or a kind this build does not know.
  model::spells::SpellTO* CastSpell(const gameconfig::SpellTemplate* spellTemplate,
                                    const model::HeroTO& caster, BattleProcessContext& context,
                                    const LongPosition* aimPosition);
  void RecycleSpell(protobuf::Poly<model::spells::SpellTO> spell);

  size_t PooledCount(const std::string& templateId) const;

 private:
  std::map<std::string, std::deque<protobuf::Poly<model::spells::SpellTO>>> spellPool;
};

class SpellService {
 public:
  explicit SpellService(BattleConfigHandler& battleConfigHandler)
      : battleConfigHandler_(&battleConfigHandler) {}

  void EndKilledTrelkSpells(BattleProcessContext& context, const model::TrelkTO& killedTrelk);
  static void AddSpellCastArea(const model::HeroTO& hero, const gameconfig::SpellTemplate& spell,
                               ActionEventQueue& actionEvents, const std::optional<std::string>& viewName);
  static void RemoveSpellCastArea(int32_t heroId, const std::optional<std::string>& spellTemplateId,
                                  ActionEventQueue& actionEvents);

 private:
  BattleConfigHandler* battleConfigHandler_;
};

class LightningHelper {
 public:
  static void AttackPrimaryTarget(int32_t mappedPlayerId, int32_t spellHeroId, model::HeroTO& firstTarget,
                                  const std::optional<std::string>& vfxName, int32_t vfxDurationMs,
                                  int32_t mainDamage, int32_t secondaryDamage,
                                  BattleProcessContext& context);
  static void AttackSecondaryTargets(int32_t mappedPlayerId, const model::HeroTO& primaryTarget,
                                     model::HeroTO& secondaryTarget,
                                     const std::optional<std::string>& vfxName, int32_t vfxDurationMs,
                                     int32_t secondaryDamage, BattleProcessContext& context);
};

class BattleObstacleHelper final : public ObstacleHelper {
 public:
  void MarkObstacleAndTileAsDestroyed(common::NGQuadTreeItem* item, BattleProcessContext& context,
                                      bool forceToDestroy) override;
  static void MarkObstacleAndTileAsDestroyed(const std::vector<common::NGQuadTreeItem*>& items,
                                             BattleProcessContext& context);
  // True when the obstacle was destroyed now.
  static bool MarkObstacleAsDestroyed(model::ObstacleTO* obstacle, BattleProcessContext& context,
                                      bool forceToDestroy);
  static bool MarkTileAsDestroyed(model::tiles::TileTO* tile, BattleProcessContext& context,
                                  bool forceToDestroy);
};

}  // namespace trelk::simulation
