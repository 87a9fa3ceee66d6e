// What the spell kinds share: the stat lines of the spell screens, the
// lookups that open a kind's tick, the target search of the projectile kinds
// and a rotation that refuses angles the 5-degree table lacks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "gameconfig/spell_templates.h"
#include "model/battle_state.h"
#include "model/families.h"
#include "simulation/battle_services.h"

// The two overrides every spell kind's template gives: the new record of a
// cast, and the refill of a pooled one.
#define TRELK_SPELL_TEMPLATE_OPS                                                             \
  std::unique_ptr<protobuf::IPolyMessage> CreateSpellTO(                                     \
      model::BattleProcessContext& context, const model::HeroTO& caster,                     \
      const common::LongPosition* aimPosition) const override;                               \
  void ResetSpellTO(model::BattleProcessContext& context, const model::HeroTO& caster,       \
                    protobuf::IPolyMessage& record, const common::LongPosition* aimPosition) \
      const override

namespace trelk::spells {

using common::LongPosition;
using gameconfig::GameConfig;
using gameconfig::SpellStats;
using gameconfig::SpellTemplate;
using gameconfig::spells::SpellViewStat;
using model::BattleProcessContext;
using model::HeroTO;
using model::spells::SpellTO;

// ---------------------------------------------------------------- texts
// One decimal, the way the screens show seconds.
std::string FormatF1(float value);
// The shortest text that reads back as the same float.
std::string FormatGeneral(float value);

SpellViewStat IntStat(std::string name, int32_t value, std::optional<std::string> upgrade);
SpellViewStat FloatStat(std::string name, float value, std::optional<std::string> upgrade);

std::string GetSpellDescription(const LocalisationRepository& localisation,
                                const std::optional<std::string>& templateId);
// The description with {0}, {1}, ... replaced in order.
std::string FormatText(std::string text, std::initializer_list<std::string> args);
// The description with the values in its slots, {0} first.
inline std::string GetSpellDescription(const LocalisationRepository& localisation,
                                       const std::optional<std::string>& templateId,
                                       std::initializer_list<std::string> args) {
  return FormatText(GetSpellDescription(localisation, templateId), args);
}

int32_t TickIntervalMs(const GameConfig& config);
// Ticks × tick interval as seconds, the integer product first.
float TicksToSeconds(int32_t ticks, const GameConfig& config);

SpellViewStat GetCooldownStat(const SpellTemplate& spell, const GameConfig& config,
                              const LocalisationRepository& localisation);
SpellViewStat GetDurationStat(const SpellTemplate& spell, const GameConfig& config,
                              const LocalisationRepository& localisation, int32_t level);
// Null for no change.
std::optional<std::string> GetDifference(int32_t current, int32_t next);
std::optional<std::string> GetDifference(float current, float next);
// A whole-number line of the level's stats, with its change at the next level
// when there is one.
template <class S, class B>
SpellViewStat LevelIntStat(std::string name, const S& stats, const S* next, int32_t B::*field) {
  return IntStat(std::move(name), stats.*field,
                 next ? GetDifference(stats.*field, next->*field) : std::nullopt);
}
// The same as a percentage: the value with "%" after it.
template <class S, class B>
SpellViewStat LevelPercentStat(std::string name, const S& stats, const S* next, int32_t B::*field) {
  return SpellViewStat(std::move(name), std::to_string(stats.*field) + "%",
                       static_cast<float>(stats.*field),
                       next ? GetDifference(stats.*field, next->*field) : std::nullopt);
}

// ---------------------------------------------------------------- battle
const GameConfig& ConfigOf(BattleProcessContext& context);
// The projectile template of the id; null without an id or for an unknown one.
const gameconfig::ProjectileTemplate* ProjectileNamed(BattleProcessContext& context,
                                                      const std::optional<std::string>& id);

// The spell's template when it is of kind T, else null.
template <class T>
const T* TemplateOf(BattleProcessContext& context, const SpellTO& spell) {
  return dynamic_cast<const T*>(ConfigOf(context).GetSpellTemplate(spell.templateId));
}
// The stats of the spell's level when they are of class T, else null.
template <class T>
const T* StatsOf(BattleProcessContext& context, const SpellTO& spell) {
  return dynamic_cast<const T*>(
      ConfigOf(context).GetSpellStats(spell.templateId, spell.spellLevel));
}
// The stats of the template's level when they are of class S, else null.
template <class S>
const S* StatsAt(const GameConfig& config, const std::optional<std::string>& id, int32_t level) {
  return dynamic_cast<const S*>(config.GetSpellStats(id, level));
}
const SpellStats* AnyStatsOf(BattleProcessContext& context, const SpellTO& spell);

// The leading hero of the closest enemy chain within the radius, else the
// first enemy hero or tower found in the circle, else null.
HeroTO* GetClosestTarget(BattleProcessContext& context, const HeroTO& attacker,
                         const LongPosition& position, int64_t searchRadius);

// Turns v counter-clockwise. An angle off the 5-degree table is unusable
// configuration: it is logged against the spell and nothing is turned.
std::optional<LongPosition> Rotated(const LongPosition& v, int32_t degrees, const SpellTO& spell);

// Logs a spell's unusable configuration.
void LogUnusable(const SpellTO& spell, const char* what);

// (0, 0) for a hero without a position.
LongPosition PositionOf(const HeroTO& hero);

// Resets a pooled record to exactly the record a new cast of its kind would
// make (the common fields are filled by the cast afterwards); a record of
// another kind is left alone.
template <class K>
void ResetAsNew(protobuf::IPolyMessage& record, K fresh) {
  if (auto* kind = dynamic_cast<K*>(&record)) *kind = std::move(fresh);
}

// The new record of a kind that keeps the cast's aim, when the cast aims.
template <class K>
std::unique_ptr<protobuf::IPolyMessage> NewAimedRecord(const LongPosition* aim) {
  auto made = std::make_unique<K>();
  if (aim) made->aimPosition = *aim;
  return made;
}
// The pooled record reset as NewAimedRecord<K> would make it.
template <class K>
void ResetAimedRecord(protobuf::IPolyMessage& record, const LongPosition* aim) {
  K fresh;
  if (aim) fresh.aimPosition = *aim;
  ResetAsNew(record, std::move(fresh));
}

}  // namespace trelk::spells
