/*
 * Builds the text key that joins a hero to a level, creates a player's starting hero from a
 * template, and defines the protobuf support for the hero, level, rank and skin messages and their
 * containers.
 */
#include "gameconfig/hero_templates.h"
#include "foundation/protobuf/operations.h"

#include <stdexcept>

namespace trelk::gameconfig {

std::string HeroLevelIdHelper::GetLevelId(const std::optional<std::string>& heroTemplateId,
                                          int32_t level) {
  // Id "knight" at level 12 gives "knight-12"; without an id the key is "-12".
  return heroTemplateId.value_or("") + "-" + std::to_string(level);
}

game::model::PlayerHeroTO HeroTemplate::CreateNewPlayerHero(int32_t heroLevel) const {
  // Checked before anything is built, because front() on an empty vector is undefined behaviour.
  if (spellsTemplateId.empty()) {
    throw std::out_of_range("hero template " + id.value_or("") + " lists no spell");
  }
  game::model::PlayerHeroTO hero;
  hero.heroTemplateId = id;
  hero.level = heroLevel;
  const std::string& firstSpell = spellsTemplateId.front();
  game::model::PlayerHeroSpellTO spell;
  spell.spellLevel = 1;
  spell.spellTemplateId = firstSpell;
  // The map key, the spell's own id and currentSpellTemplateId all carry the same text, so the
  // current spell can be found among the unlocked ones.
  hero.unlockedSpells.Add(firstSpell, std::move(spell));
  hero.currentSpellTemplateId = firstSpell;
  return hero;
}

}  // namespace trelk::gameconfig

PB_DEFINE_MESSAGE(trelk::gameconfig::HeroTemplate);
PB_DEFINE_MESSAGE(trelk::gameconfig::HeroLevelTemplate);
PB_DEFINE_MESSAGE(trelk::gameconfig::HeroLevelMatrix);
PB_DEFINE_MESSAGE(trelk::gameconfig::RankLevelUpMatrix);
PB_DEFINE_MESSAGE(trelk::gameconfig::SkinTemplate);

// Each container from here on matches a PB_EXTERN_ line in the header; change both lists together.
PB_DEFINE_MAP(std::string, trelk::gameconfig::HeroLevelMatrix);
PB_DEFINE_MAP(std::string, trelk::gameconfig::HeroLevelTemplate);
PB_DEFINE_MAP(std::string, trelk::gameconfig::HeroTemplate);
PB_DEFINE_MAP(std::string, trelk::gameconfig::RankLevelUpMatrix);
PB_DEFINE_MAP(std::string, trelk::gameconfig::SkinTemplate);
PB_DEFINE_VECTOR(trelk::gameconfig::HeroLevelMatrix);
PB_DEFINE_VECTOR(trelk::gameconfig::HeroLevelTemplate);
PB_DEFINE_VECTOR(trelk::gameconfig::SkinTemplate);
