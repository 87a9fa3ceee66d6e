/*
 * Turns spell configuration into the text and numbers of stat lines, and gives the battle code its
 * lookups, target search and rotation. The stat builders format a value, pair it with its label
 * and attach the change at the next level as GetDifference words it, or nothing when there is no
 * change. Times pass through TicksToSeconds, which takes the tick length from the battle
 * configuration. The battle half keeps no state and reads through the context it is handed.
 */
#include "spells/spell_support.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "gameconfig/root_config.h"
#include "model/trelk.h"
#include "simulation/repository_factory.h"
#include "simulation/target_helper.h"

namespace trelk::spells {

std::string FormatF1(float value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value));
  return buf;
}

std::string FormatGeneral(float value) {
  char buf[64];
  // Whole numbers of up to seven digits read as they are, as the screens show them.
  if (value == std::trunc(value) && std::fabs(value) < 1e7f) {
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(value));
    return buf;
  }
  // Nine significant digits are enough to read any finite float back exactly, so the loop ends
  // with a faithful text; 0.25 fails at one digit and stops at two.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*G", precision, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
}

SpellViewStat IntStat(std::string name, int32_t value, std::optional<std::string> upgrade) {
  return SpellViewStat(std::move(name), std::to_string(value), static_cast<float>(value),
                       std::move(upgrade));
}

SpellViewStat FloatStat(std::string name, float value, std::optional<std::string> upgrade) {
  return SpellViewStat(std::move(name), FormatF1(value), value, std::move(upgrade));
}

std::string GetSpellDescription(const LocalisationRepository& localisation,
                                const std::optional<std::string>& templateId) {
  return localisation.GetTranslation(templateId.value_or("") + "_SpellDesc");
}

std::string FormatText(std::string text, std::initializer_list<std::string> args) {
  size_t i = 0;
  for (const std::string& arg : args) {
    const std::string slot = "{" + std::to_string(i++) + "}";
    // The search resumes behind the inserted text, so an argument that contains its own slot is
    // not expanded again, which would never end.
    for (size_t at = text.find(slot); at != std::string::npos;
         at = text.find(slot, at + arg.size())) {
      text.replace(at, slot.size(), arg);
    }
  }
  return text;
}

int32_t TickIntervalMs(const GameConfig& config) {
  if (!config.root || !config.root->battleConfig) return 0;
  return config.root->battleConfig->battleTickIntervalMs;
}

float TicksToSeconds(int32_t ticks, const GameConfig& config) {
  // The product is taken in 64 bits because ticks times milliseconds can pass the 32-bit range; 30
  // ticks of 50 ms give 1500 and so 1.5 seconds.
  const int64_t ms = static_cast<int64_t>(ticks) * TickIntervalMs(config);
  return static_cast<float>(static_cast<double>(static_cast<float>(ms)) / 1000.0);
}

SpellViewStat GetCooldownStat(const SpellTemplate& spell, const GameConfig& config,
                              const LocalisationRepository& localisation) {
  return FloatStat(localisation.GetTranslation("Cooldown_SpellStat"),
                   TicksToSeconds(spell.cooldownTicks, config), std::nullopt);
}

namespace {

int32_t LevelTicks(const SpellTemplate& spell, const SpellStats* stats) {
  // A level's own duration counts only from 1 tick up; 0 or missing stats fall back to the
  // template.
  return stats && stats->durationTicks >= 1 ? stats->durationTicks : spell.durationTicks;
}

float RoundToTenth(float value) {
  // Halves go to the even neighbour (the default rounding mode).
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
}

}  // namespace

SpellViewStat GetDurationStat(const SpellTemplate& spell, const GameConfig& config,
                              const LocalisationRepository& localisation, int32_t level) {
  const SpellStats* current = config.GetSpellStats(spell.id, level);
  const SpellStats* next = config.GetSpellStats(spell.id, level + 1);
  // One tick is added to the duration before conversion: 39 ticks of 50 ms read as 2.0, and 49 at
  // the next level as an upgrade of +0.5.
  const float seconds = TicksToSeconds(LevelTicks(spell, current) + 1, config);
  std::optional<std::string> upgrade;
  if (next) upgrade = GetDifference(seconds, TicksToSeconds(LevelTicks(spell, next) + 1, config));
  return SpellViewStat(localisation.GetTranslation("Duration_SpellStat"),
                       FormatF1(seconds) + localisation.GetTranslation("Seconds_SpellStat"),
                       seconds, std::move(upgrade));
}

std::optional<std::string> GetDifference(int32_t current, int32_t next) {
  // Subtracting in 64 bits keeps two values of opposite sign from overflowing.
  const float d = static_cast<float>(static_cast<int64_t>(next) - current);
  if (d == 0) return std::nullopt;
  return (d > 0 ? "+" : "-") + FormatGeneral(std::fabs(d));
}

std::optional<std::string> GetDifference(float current, float next) {
  // Both sides are rounded first so that the change fits the one-decimal values on screen: 1.04 to
  // 1.06 reads +0.1. A real step is then about 0.1 or more, and the 0.01 limits only drop float
  // noise.
  const float d = RoundToTenth(next) - RoundToTenth(current);
  if (d > 0.01f) return "+" + FormatF1(d);
  if (d < -0.01f) return "-" + FormatF1(-d);
  return std::nullopt;
}

const GameConfig& ConfigOf(BattleProcessContext& context) {
  return *context.GetBattleConfigHandler().config;
}

const gameconfig::ProjectileTemplate* ProjectileNamed(BattleProcessContext& context,
                                                      const std::optional<std::string>& id) {
  return id ? ConfigOf(context).ProjectileById(id) : nullptr;
}

const SpellStats* AnyStatsOf(BattleProcessContext& context, const SpellTO& spell) {
  return ConfigOf(context).GetSpellStats(spell.templateId, spell.spellLevel);
}

HeroTO* GetClosestTarget(BattleProcessContext& context, const HeroTO& attacker,
                         const LongPosition& position, int64_t searchRadius) {
  // A chain in range wins over whatever the circle search would find; its leader is returned at
  // once and that search is not run.
  if (model::TrelkTO* enemy = context.GetProgress().GetClosestEnemyTrelk(attacker.mappedPlayerId,
                                                                         position, searchRadius)) {
    return enemy->hero.get();
  }
  simulation::TargetHelper* targets = context.repositoryFactory->targetHelper.get();
  return targets ? targets->FindRandomEnemyInCircle(context, attacker.mappedPlayerId, position,
                                                    searchRadius)
                 : nullptr;
}

std::optional<LongPosition> Rotated(const LongPosition& v, int32_t degrees, const SpellTO& spell) {
  // The remainder keeps its sign in C++, so negative multiples such as -15 pass as well, while 12
  // leaves 2 and is refused. Callers must handle the empty result.
  if (degrees % 5 != 0) {
    LogUnusable(spell, "an angle off the 5-degree table");
    return std::nullopt;
  }
  return v.Rotate(degrees);
}

void LogUnusable(const SpellTO& spell, const char* what) {
  common::MWLogger::Error(0, "spell ", spell.templateId.value_or(""), ": ", what);
}

LongPosition PositionOf(const HeroTO& hero) {
  return hero.position ? *hero.position : LongPosition(0, 0);
}

}  // namespace trelk::spells
