#include "screens/cards/hero_cards.h"

// Placeholder bodies: the cards are filled in next.

void RarityDisplay::InitDependencies(GlobalContext&) {}
void RarityDisplay::ShowStars(int32_t) {}
void RarityDisplay::ClearStars() {}
platform::ui::RectTransform* RarityDisplay::GetLastActiveRarityIndicator() const { return nullptr; }
void RarityDisplay::OnEnable() {}

void HeroDisplay::InitDependencies(GlobalContext& context) { globalContext = &context; }
void HeroDisplay::ShowHero(const std::string&, bool) {}
void HeroDisplay::ShowEmpty() { heroTemplate = nullptr; }
void HeroDisplay::ShowHeroProfile(PopupCallback) {}
std::string HeroDisplay::heroTemplateId() const { return {}; }

void PlayerHeroDisplay::InitDependencies(GlobalContext& context) { HeroDisplay::InitDependencies(context); }
void PlayerHeroDisplay::ShowHero(const std::string& id, bool asHexagon) { HeroDisplay::ShowHero(id, asHexagon); }
void PlayerHeroDisplay::ShowEmpty() { HeroDisplay::ShowEmpty(); }
void PlayerHeroDisplay::ShowHeroProfile(PopupCallback) {}
void PlayerHeroDisplay::ShowPlayerHero(const trelk::game::model::PlayerHeroTO& hero, HeroCallback used,
                                       HeroCallback modified) {
  ShowPlayerHero(hero, false, std::move(used), std::move(modified));
}
void PlayerHeroDisplay::ShowPlayerHero(const trelk::game::model::PlayerHeroTO&, bool, HeroCallback, HeroCallback) {}
void PlayerHeroDisplay::ShowHero(const trelk::model::BattlePlayerInitHeroTO&, bool) {}
void PlayerHeroDisplay::ShowHero(const std::string&, int32_t, const std::string&, bool) {}
void PlayerHeroDisplay::SetHeroPieces(int32_t) {}
void PlayerHeroDisplay::AddHeroPieces(int32_t, bool) {}
void PlayerHeroDisplay::AnimateHeroXP(int32_t) {}
