/*
 * Builds the text keys that join a currency kind, a hero level or a spell level to its template,
 * and holds the PB_DEFINE lines for the message types of the header.
 */
#include "player/records/player_records.h"
#include "foundation/protobuf/operations.h"

namespace trelk::gameconfig {

std::string CurrencyHelper::CurrencyTemplateId(
    CurrencyType type, const std::optional<std::string>& bindToTemplateId) {
  std::string id = common::NameOf(type);
  // No separator is put between the parts, and a present but empty id gives the same key as no id
  // at all.
  if (bindToTemplateId) id += *bindToTemplateId;
  return id;
}

}  // namespace trelk::gameconfig

namespace trelk::game::model {

std::string PlayerHeroTO::GetHeroLevelId() const {
  // A hero without a template id still gets a key: level 3 gives "-3".
  return heroTemplateId.value_or("") + "-" + std::to_string(level);
}

std::string PlayerHeroTO::GetSpellLevelId(const std::string& spellTemplateId) const {
  const PlayerHeroSpellTO* spell = unlockedSpells.Find(spellTemplateId);
  return spellTemplateId + "-" + std::to_string(spell ? spell->spellLevel : 0);
}

}  // namespace trelk::game::model

PB_DEFINE_MESSAGE(trelk::game::model::Currency);
PB_DEFINE_MESSAGE(trelk::game::model::RankReward);
PB_DEFINE_MESSAGE(trelk::game::model::PlayerHeroSpellTO);
PB_DEFINE_MESSAGE(trelk::game::model::PlayerHeroTO);
PB_DEFINE_MESSAGE(trelk::game::model::PlayerSettingsTO);

// The map, owned and vector lines mirror the PB_EXTERN lines at the end of the header, type for
// type.
PB_DEFINE_MAP(int32_t, trelk::game::model::RankReward);
PB_DEFINE_MAP(std::string, trelk::game::model::PlayerHeroSpellTO);
PB_DEFINE_OWNED(trelk::game::model::Currency);
PB_DEFINE_OWNED(trelk::game::model::PlayerSettingsTO);
PB_DEFINE_VECTOR(trelk::game::model::Currency);
PB_DEFINE_VECTOR(trelk::game::model::PlayerHeroTO);
