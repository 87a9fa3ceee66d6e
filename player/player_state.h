#pragma once

// The player's whole meta-game state as the backend keeps it: an id and ten
// optional parts. An absent part was not sent; a present empty part is empty.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/protobuf/message.h"
#include "player/player_parts.h"

namespace trelk::game::model {

class PlayerCoreTO : public protobuf::Message<PlayerCoreTO> {
 public:
  bool blacklisted = false;
  std::optional<std::string> allianceId;
  AllianceRole allianceRole = AllianceRole::Member;
  std::optional<std::string> pendingJoinAllianceNotificationId;
  protobuf::KeyedMap<std::string, Currency> currencies;
  int64_t nextQuestsResetTime = 0;

  PB_FIELDS(PB_FIELD(1, blacklisted), PB_FIELD(2, allianceId), PB_FIELD(3, allianceRole),
            PB_FIELD(4, pendingJoinAllianceNotificationId),
            PB_MAP(5, currencies, currencyTemplateId), PB_FIELD(6, nextQuestsResetTime))
};

// Held by no message; kept for the schema.
class IdCounter : public protobuf::Message<IdCounter> {
 public:
  std::optional<std::string> id;
  int32_t count = 0;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, count))
};

class PlayerLinkedAccountsTO : public protobuf::Message<PlayerLinkedAccountsTO> {
 public:
  std::optional<std::string> playerId;
  std::optional<std::string> linkedFacebookId;
  std::optional<std::string> linkedGooglePlayId;
  std::optional<std::string> linkedGameCenterId;

  PB_FIELDS(PB_FIELD(1, playerId), PB_FIELD(2, linkedFacebookId),
            PB_FIELD(3, linkedGooglePlayId), PB_FIELD(4, linkedGameCenterId))
};

class PlayerTO : public protobuf::Message<PlayerTO> {
 public:
  PB_SPECIAL_MEMBERS(PlayerTO);

  std::optional<std::string> playerId;
  protobuf::Owned<PlayerCoreTO> coreInfo;
  protobuf::Owned<PlayerHeroesTO> heroes;
  protobuf::Owned<PlayerProfileTO> profile;
  protobuf::Owned<PlayerBattleConnectionTO> battleConnection;
  protobuf::Owned<PlayerAdditionalCollectiblesTO> additionalCollectibles;
  protobuf::Owned<PlayerAdditionalInfoTO> additionalInfo;
  protobuf::Owned<AllianceTO> playerAlliance;
  protobuf::Owned<PlayerQuestsProgressTO> questsProgress;
  protobuf::Owned<PlayerLinkedAccountsTO> linkedAccounts;

  PB_FIELDS(PB_FIELD(1, playerId), PB_FIELD(2, coreInfo), PB_FIELD(3, heroes),
            PB_FIELD(4, profile), PB_FIELD(5, battleConnection),
            PB_FIELD(6, additionalCollectibles), PB_FIELD(7, additionalInfo),
            PB_FIELD(8, playerAlliance), PB_FIELD(9, questsProgress),
            PB_FIELD(10, linkedAccounts))

  // The local player as a battle participant of team 1: its card and the
  // owned heroes of its current deck in deck order (copies of the records);
  // every mode gives the same participant.
  BattleParticipantTO AsParticipantInBattle(BattleModeType battleMode) const;
  // The current deck holds fewer heroes than the smaller of the limit and
  // the number of owned heroes; true without a profile, heroes or deck.
  bool IsCurrentPlayerDeckNotFilled(int32_t maxHeroesPerDeck) const;

  // Each part present in `header` replaces the same part of this state, whole
  // (the received object is taken over); absent parts and the id stay.
  void StoreHeaderParts(PlayerTO&& header);
};

}  // namespace trelk::game::model

PB_EXTERN_MAP(std::string, trelk::game::model::Currency);
PB_EXTERN_OWNED(trelk::game::model::PlayerCoreTO);
PB_EXTERN_OWNED(trelk::game::model::PlayerHeroesTO);
PB_EXTERN_OWNED(trelk::game::model::PlayerProfileTO);
PB_EXTERN_OWNED(trelk::game::model::PlayerBattleConnectionTO);
PB_EXTERN_OWNED(trelk::game::model::PlayerAdditionalCollectiblesTO);
PB_EXTERN_OWNED(trelk::game::model::PlayerAdditionalInfoTO);
PB_EXTERN_OWNED(trelk::game::model::AllianceTO);
PB_EXTERN_OWNED(trelk::game::model::PlayerQuestsProgressTO);
PB_EXTERN_OWNED(trelk::game::model::PlayerLinkedAccountsTO);
PB_EXTERN_OWNED(trelk::game::model::PlayerTO);
