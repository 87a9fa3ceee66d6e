#pragma once

// The spell template and per-level spell stats families of the configuration:
// the family bases with the rules that read only their own fields. The kinds,
// with what their spells do in battle, come with the spells subsystem.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/poly.h"
#include "gameconfig/forward.h"

namespace common {
class LongPosition;
}  // namespace common

namespace trelk::gameconfig {
class GameConfig;
class MapTemplate;
}  // namespace trelk::gameconfig

namespace trelk::gameconfig::spells {

enum class SpellTargetType : int32_t {
  NO_TARGET = 0,
  TRELK = 1,
  SINGLE = 2,
  ALL = 3,
};

enum class SpellCastType : int32_t {
  None = 0,
  AttackWithAim = 1,
  AttackWithoutAim = 2,
  Heal = 3,
  StatBoost = 4,
  Support = 5,
};

// One statistic line of a spell on the spell screens.
struct SpellViewStat {
  std::string name;
  std::string valueString;
  float value = 0;
  std::optional<std::string> upgradeValue;

  SpellViewStat(std::string name_, std::string valueString_, float value_,
                std::optional<std::string> upgrade)
      : name(std::move(name_)),
        valueString(std::move(valueString_)),
        value(value_),
        upgradeValue(std::move(upgrade)) {}
};

class SpellStats;

class SpellTemplate : public protobuf::PolyBase<SpellTemplate> {
 public:
  PB_SPECIAL_MEMBERS(SpellTemplate);
  std::optional<std::string> id;
  std::optional<std::string> spritesheet;
  int32_t durationTicks = 0;
  int32_t castDelayTicks = 0;
  int32_t affectAreaWidth = 0;
  int32_t affectAreaHeight = 0;
  SpellTargetType targetType = SpellTargetType::NO_TARGET;
  std::optional<std::string> spellVFX;
  int32_t spellVFXDurationMS = 0;
  int32_t castAreaWidth = 0;
  int32_t castAreaHeight = 0;
  int32_t castAreaViewOffsetY = 0;
  int32_t castAreaViewOffsetX = 0;
  std::optional<std::string> castAreaViewAsset;
  int32_t cooldownTicks = 0;
  int32_t boostedCooldownTicks = 0;
  bool canAim = false;
  int32_t rank = 0;
  int32_t manualAimExtraRange = 0;
  std::optional<std::string> aimAudioClipName;
  std::vector<std::string> audioClipNames;
  SpellCastType castingType = SpellCastType::None;
  int32_t castSpellShakeDurationMS = 0;
  int32_t inSpellShakeDurationMS = 0;
  int32_t showProjectileAfterTicks = 0;

  // Written in this order (the cast-area sizes 4 and 5 follow 14).
  PB_BASE_FIELDS(PB_FIELD(1, id), PB_FIELD(6, spritesheet), PB_FIELD(8, durationTicks),
                 PB_FIELD(9, castDelayTicks), PB_FIELD(10, affectAreaWidth),
                 PB_FIELD(11, affectAreaHeight), PB_FIELD(12, targetType),
                 PB_FIELD(13, spellVFX), PB_FIELD(14, spellVFXDurationMS),
                 PB_FIELD(4, castAreaWidth), PB_FIELD(5, castAreaHeight),
                 PB_FIELD(16, castAreaViewOffsetY), PB_FIELD(17, castAreaViewOffsetX),
                 PB_FIELD(18, castAreaViewAsset), PB_FIELD(19, cooldownTicks),
                 PB_FIELD(20, boostedCooldownTicks), PB_FIELD(21, canAim), PB_FIELD(22, rank),
                 PB_FIELD(23, manualAimExtraRange), PB_FIELD(25, aimAudioClipName),
                 PB_FIELD(27, audioClipNames), PB_FIELD(28, castingType),
                 PB_FIELD(29, castSpellShakeDurationMS), PB_FIELD(30, inSpellShakeDurationMS),
                 PB_FIELD(31, showProjectileAfterTicks))

  // The active duration plus one: the level's duration when it is above 0,
  // else the template's.
  int32_t GetDuration(const SpellStats* stats) const;
  // The boosted cooldown in the map's last stretch, else the normal one.
  int32_t GetActualCooldownTicks(int32_t currentTickNum, const MapTemplate* mapTemplate) const;
  bool DoesSpellHaveCastRadius() const { return affectAreaWidth != 0 && affectAreaHeight != 0; }
  bool DoesSpellNeedTargetAim() const {
    return targetType != SpellTargetType::NO_TARGET && targetType != SpellTargetType::ALL;
  }

  // The battle record of a cast (a `trelk::model::SpellTO`), owned by the
  // caller; null for a kind this client does not know. Typed by its message
  // interface because the active-spell family lives above this library.
  virtual std::unique_ptr<protobuf::IPolyMessage> CreateSpellTO(
      model::BattleProcessContext& /*context*/, const model::HeroTO& /*caster*/,
      const common::LongPosition* /*aimPosition*/) const {
    return nullptr;
  }
  // Readies a pooled record for a new cast; a kind this client does not know
  // resets nothing.
  virtual void ResetSpellTO(model::BattleProcessContext& /*context*/,
                            const model::HeroTO& /*caster*/, protobuf::IPolyMessage& /*record*/,
                            const common::LongPosition* /*aimPosition*/) const {}
  // The spell screens' texts. The base knows no localisation: the spells
  // subsystem gives every kind its description.
  virtual std::string GetDescription(const GameConfig& /*config*/,
                                     LocalisationRepository& /*localisation*/,
                                     int32_t /*level*/) const {
    return {};
  }
  virtual std::vector<SpellViewStat> GetStats(const GameConfig& /*config*/,
                                              LocalisationRepository& /*localisation*/,
                                              int32_t /*level*/) const {
    return {};
  }
};

class SpellStats : public protobuf::PolyBase<SpellStats> {
 public:
  PB_SPECIAL_MEMBERS(SpellStats);
  std::optional<std::string> id;
  int32_t level = 0;
  int32_t durationTicks = 0;

  PB_BASE_FIELDS(PB_FIELD(1, id), PB_FIELD(3, level), PB_FIELD(8, durationTicks))
};

using UnknownSpellTemplate = protobuf::UnknownPoly<SpellTemplate>;
using SpellTemplateFieldReader = protobuf::PolyFieldReader<SpellTemplate>;
using UnknownSpellStats = protobuf::UnknownPoly<SpellStats>;
using SpellStatsFieldReader = protobuf::PolyFieldReader<SpellStats>;

inline int32_t SpellTemplate::GetDuration(const SpellStats* stats) const {
  if (stats != nullptr && stats->durationTicks > 0) return stats->durationTicks + 1;
  return durationTicks + 1;
}

}  // namespace trelk::gameconfig::spells

namespace trelk::gameconfig {
using spells::SpellStats;
using spells::SpellStatsFieldReader;
using spells::SpellTemplate;
using spells::SpellTemplateFieldReader;
using spells::UnknownSpellStats;
using spells::UnknownSpellTemplate;
}  // namespace trelk::gameconfig

PB_EXTERN_MAP(std::string, ::protobuf::Poly<trelk::gameconfig::spells::SpellStats>);
PB_EXTERN_MAP(std::string, ::protobuf::Poly<trelk::gameconfig::spells::SpellTemplate>);
