#include "screens/heroes/spell_display.h"

void SpellDisplay::InitDependencies(GlobalContext& context) { globalContext = &context; }
void SpellDisplay::ShowBasicSpell(const std::string&) {}
void SpellDisplay::ShowPlayerSpell(const trelk::game::model::PlayerHeroSpellTO&, const std::string&) {}
void SpellDisplay::ShowPlayerSpell(const trelk::model::BattlePlayerInitHeroTO&) {}
void SpellDisplay::ShowPlayerSpell(const std::vector<trelk::model::BattlePlayerInitHeroTO>&, const std::string&) {}
void SpellDisplay::ShowEmpty() {}

void SpellStatsPopup::InitDependencies(GlobalContext& context) { globalContext = &context; }
void SpellStatsPopup::Init(const trelk::game::model::PlayerHeroSpellTO& spell, const std::string&, ConfirmHandler) {
  playerHeroSpell = spell;
}
void SpellStatsPopup::UpdateSpell(const trelk::game::model::PlayerHeroSpellTO& spell, const std::string&,
                                  ConfirmHandler) {
  playerHeroSpell = spell;
}
void SpellStatsPopup::ShowConfirmationSpellUpdate(int32_t, const std::string&, ConfirmHandler) {}
platform::engine::GameObject* SpellStatsPopup::GetUpgradeButton() const {
  return upgradeButton != nullptr ? &upgradeButton->Object() : nullptr;
}
