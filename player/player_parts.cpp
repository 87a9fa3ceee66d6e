/*
 * Implements the larger checks and lookups of the player messages: time limits, finds by key and a
 * deck search, none of which writes to the message. The PB_DEFINE lines after the namespace go
 * with the header: each message class has one, and each PB_EXTERN line there has its partner here.
 */
#include "player/player_parts.h"

#include <algorithm>

#include "foundation/protobuf/operations.h"

namespace trelk::game::model {

bool PlayerInfoTO::IsOnline(int64_t serverNowMs, int32_t onlineMinutesSinceLastPoll) const {
  // The field starts at 0, so zero or less is read as never polled.
  if (lastPollTime <= 0) return false;
  // The minutes are widened to 64 bits before the multiplication: 40000 minutes are 2400000000 ms,
  // already past int32_t.
  int64_t until = 0;
  // A sum past the largest time is later than every time.
  if (__builtin_add_overflow(lastPollTime, int64_t{onlineMinutesSinceLastPoll} * 60000, &until)) {
    return true;
  }
  // With a last poll at 1000000 and 5 minutes, until is 1300000: a server time of 1299999 is
  // online, 1300000 is not.
  return serverNowMs < until;
}

PlayerHeroTO* PlayerHeroesTO::GetUnlockedHeroByTemplateId(const std::string& heroTemplateId) {
  return unlockedHeroes.Find(heroTemplateId);
}
const PlayerHeroTO* PlayerHeroesTO::GetUnlockedHeroByTemplateId(
    const std::string& heroTemplateId) const {
  return unlockedHeroes.Find(heroTemplateId);
}

bool PlayerProfileTO::IsHeroInDeck(const std::string& heroTemplateId, int32_t deckNumber) const {
  // deckNumber is a map key, not a position. An unknown deck gives the same false as a deck
  // without the hero.
  const HeroDeck* deck = decks.Find(deckNumber);
  return deck != nullptr &&
         std::find(deck->heroes.begin(), deck->heroes.end(), heroTemplateId) != deck->heroes.end();
}

bool BundleInfoTO::IsAvailable(common::ClockTime& serverTime) const {
  // The state is tested first, so the clock is read only for a bundle in state Available.
  return state == BundleState::Available && serverTime.GetCurrentTimeLongMs() < availableUntilTime;
}

}  // namespace trelk::game::model

PB_DEFINE_MESSAGE(trelk::game::model::PlayerInfoTO);
PB_DEFINE_MESSAGE(trelk::game::model::PlayerHeroesTO);
PB_DEFINE_MESSAGE(trelk::game::model::HeroDeck);
PB_DEFINE_MESSAGE(trelk::game::model::BattleParticipantTO);
PB_DEFINE_MESSAGE(trelk::game::model::BattleModeProgressTO);
PB_DEFINE_MESSAGE(trelk::game::model::BattleSlotTO);
PB_DEFINE_MESSAGE(trelk::game::model::WinStats);
PB_DEFINE_MESSAGE(trelk::game::model::PlayerProfileTO);
PB_DEFINE_MESSAGE(trelk::game::model::PlayerBattleConnectionTO);
PB_DEFINE_MESSAGE(trelk::game::model::FreeGachaTO);
PB_DEFINE_MESSAGE(trelk::game::model::BundleInfoTO);
PB_DEFINE_MESSAGE(trelk::game::model::PlayerAdditionalCollectiblesTO);
PB_DEFINE_MESSAGE(trelk::game::model::BoostedCurrentyTO);
PB_DEFINE_MESSAGE(trelk::game::model::SpecialIconInfo);
PB_DEFINE_MESSAGE(trelk::game::model::PlayerAdditionalInfoTO);
PB_DEFINE_MESSAGE(trelk::game::model::QuestsProgressTO);
PB_DEFINE_MESSAGE(trelk::game::model::PlayerQuestsProgressTO);
PB_DEFINE_MESSAGE(trelk::game::model::PurchaseRecord);
PB_DEFINE_MESSAGE(trelk::game::model::AllianceCoreTO);
PB_DEFINE_MESSAGE(trelk::game::model::AlliancePlayerInfo);
PB_DEFINE_MESSAGE(trelk::game::model::AllianceMembersTO);
PB_DEFINE_MESSAGE(trelk::game::model::AllianceTO);

// A map, owned or vector line added here needs its PB_EXTERN twin at the end of the header, with
// the same types.
PB_DEFINE_MAP(std::string, trelk::game::model::PlayerHeroTO);
PB_DEFINE_MAP(int32_t, trelk::game::model::HeroDeck);
PB_DEFINE_MAP(std::string, trelk::game::model::BattleSlotTO);
PB_DEFINE_MAP(trelk::game::model::ResultType, trelk::game::model::WinStats);
PB_DEFINE_MAP(trelk::gameconfig::BattleModeType, trelk::game::model::BattleModeProgressTO);
PB_DEFINE_MAP(std::string, trelk::game::model::BundleInfoTO);
PB_DEFINE_MAP(trelk::game::model::LeaderboardChampion, trelk::game::model::SpecialIconInfo);
PB_DEFINE_MAP(std::string, trelk::game::model::QuestsProgressTO);
PB_DEFINE_OWNED(trelk::game::model::PlayerInfoTO);
PB_DEFINE_OWNED(trelk::game::model::SpecialIconInfo);
PB_DEFINE_OWNED(trelk::game::model::AllianceCoreTO);
PB_DEFINE_OWNED(trelk::game::model::AllianceMembersTO);
PB_DEFINE_VECTOR(trelk::game::model::BattleParticipantTO);
PB_DEFINE_VECTOR(trelk::game::model::FreeGachaTO);
PB_DEFINE_VECTOR(trelk::game::model::BoostedCurrentyTO);
PB_DEFINE_VECTOR(trelk::game::model::AlliancePlayerInfo);
