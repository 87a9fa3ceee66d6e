/*
 * Answers battle and deck questions from the player's state and merges reply headers into it. Both
 * queries reach the current deck through the profile and the owned heroes through the heroes part,
 * and neither changes the state. The PB_DEFINE map and owned lines at the end pair with the
 * PB_EXTERN lines of the header, so a new owned part needs an entry in both places.
 */
#include "player/player_state.h"

#include "foundation/protobuf/operations.h"

namespace trelk::game::model {

PB_DEFINE_SPECIAL_MEMBERS(PlayerTO);

BattleParticipantTO PlayerTO::AsParticipantInBattle(BattleModeType /*battleMode*/) const {
  BattleParticipantTO participant;
  participant.playerId = playerId;
  participant.teamId = 1;
  PlayerInfoTO& info = participant.playerInfo.emplace();
  if (profile) {
    info.name = profile->playerName;
    info.level = profile->level;
    info.portrait = profile->playerProfileIconId;
    const HeroDeck* deck = profile->GetCurrentDeck();
    if (deck != nullptr && heroes) {
      for (const std::string& id : deck->heroes) {
        // A deck id without an unlocked hero is skipped, so the participant can hold fewer heroes
        // than the deck lists.
        if (const PlayerHeroTO* hero = heroes->GetUnlockedHeroByTemplateId(id)) {
          participant.heroes.push_back(*hero);
        }
      }
    }
  }
  return participant;
}

bool PlayerTO::IsCurrentPlayerDeckNotFilled(int32_t maxHeroesPerDeck) const {
  if (!profile || !heroes) return true;
  const HeroDeck* deck = profile->GetCurrentDeck();
  if (deck == nullptr) return true;
  const int64_t owned = heroes->unlockedHeroes.Count();
  const int64_t limit = maxHeroesPerDeck < owned ? maxHeroesPerDeck : owned;
  // With a limit of 5 and 3 owned heroes the bar is 3: a deck of 3 counts as filled, a deck of 2
  // does not.
  return static_cast<int64_t>(deck->heroes.size()) < limit;
}

void PlayerTO::StoreHeaderParts(PlayerTO&& header) {
  // Replacement goes part by part with no merging inside one. A part added to the class must also
  // be listed below, or headers carrying it change nothing.
  auto take = [](auto& local, auto& received) {
    if (received) local = std::move(received);
  };
  take(coreInfo, header.coreInfo);
  take(heroes, header.heroes);
  take(profile, header.profile);
  take(battleConnection, header.battleConnection);
  take(additionalCollectibles, header.additionalCollectibles);
  take(additionalInfo, header.additionalInfo);
  take(playerAlliance, header.playerAlliance);
  take(questsProgress, header.questsProgress);
  take(linkedAccounts, header.linkedAccounts);
}

}  // namespace trelk::game::model

PB_DEFINE_MESSAGE(trelk::game::model::PlayerCoreTO);
PB_DEFINE_MESSAGE(trelk::game::model::IdCounter);
PB_DEFINE_MESSAGE(trelk::game::model::PlayerLinkedAccountsTO);
PB_DEFINE_MESSAGE(trelk::game::model::PlayerTO);

PB_DEFINE_MAP(std::string, trelk::game::model::Currency);
PB_DEFINE_OWNED(trelk::game::model::PlayerCoreTO);
PB_DEFINE_OWNED(trelk::game::model::PlayerHeroesTO);
PB_DEFINE_OWNED(trelk::game::model::PlayerProfileTO);
PB_DEFINE_OWNED(trelk::game::model::PlayerBattleConnectionTO);
PB_DEFINE_OWNED(trelk::game::model::PlayerAdditionalCollectiblesTO);
PB_DEFINE_OWNED(trelk::game::model::PlayerAdditionalInfoTO);
PB_DEFINE_OWNED(trelk::game::model::AllianceTO);
PB_DEFINE_OWNED(trelk::game::model::PlayerQuestsProgressTO);
PB_DEFINE_OWNED(trelk::game::model::PlayerLinkedAccountsTO);
PB_DEFINE_OWNED(trelk::game::model::PlayerTO);
