#include "screens/cards/player_element.h"

// Placeholder bodies: the card is filled in next.

void PlayerElement::InitDependencies(GlobalContext& context) { globalContext = &context; }
void PlayerElement::Init(const trelk::game::model::PlayerInfoTO&) {}
void PlayerElement::Init(const trelk::model::BattlePlayerInitTO&) {}
void PlayerElement::Init(const trelk::game::model::PlayerTO&) {}
void PlayerElement::ShowPlayer(const std::string& id, const std::string&, int32_t, const std::string&, int32_t,
                               const std::optional<std::string>&, const trelk::game::model::SpecialIconInfo*) {
  playerId = id;
}
void PlayerElement::ShowClan(const trelk::game::model::AllianceTO*) {}
void PlayerElement::UpdatePlayerTrophies(int32_t, const std::optional<std::string>&) {}
void PlayerElement::UpdateLeagueAndMedal(const std::optional<std::string>&, const trelk::game::model::SpecialIconInfo*) {}
void PlayerElement::ShowEmpty() { playerId.clear(); }
void PlayerElement::UpdatePlayerLevel(int32_t) {}
void PlayerElement::UpdatePlayerName(const std::string&) {}
