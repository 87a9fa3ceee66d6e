/*
 * Declares the messages as plain records of public members, with a few inline lookups and checks
 * on top. Each message derives from protobuf::Message of itself and ties its members to field
 * numbers in PB_FIELDS, where PB_MAP also names the member of the value that serves as the map
 * key. Text that may be absent is an optional, and a nested single record sits in protobuf::Owned
 * and may be missing too. Checks that depend on time get the time or the clock from their caller.
 * The enums come with name tables, reached through an EnumNames overload picked by the enum's
 * type.
 */
#pragma once

// The parts of the player state that the backend sends (heroes, profile,
// battle connection, collectibles, additional info, quest progress), the
// player card, the battle participant and the alliance records they hold.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common/clocks.h"
#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/config_info.h"
#include "gameconfig/tutorial_stage.h"
#include "gameconfig/world_map.h"
#include "player/records/player_records.h"

namespace trelk::game::model {

using gameconfig::BattleModeType;
using trelk::model::tutorial::TutorialStage;

// Protobuf sends an enum as its number, so the values are part of the format: add new ones, but do
// not renumber. This one is also the key type of winStats in the profile.
enum class ResultType : int32_t { Win = 0, Draw = 1, Lose = 2, WinMVP = 3, LoseMVP = 4 };

// Only Available lets BundleInfoTO::IsAvailable return true; the later states close the offer
// whatever its end time.
enum class BundleState : int32_t { Unavailable = 0, Available = 1, Purchased = 2, Complete = 3 };

// The values have gaps (1 and 6 to 8 are not used), so a value must not serve as an index or be
// checked by range alone.
enum class PassiveTutorialStage : int32_t {
  None = 0,
  FirstTimeHeroLevelUp = 2,
  FirstTimeAddHeroToDeck = 3,
  FirstTimeSepllLevelUp = 4,
  FirstTime10KeysCollected = 5,
  ShowAlliance = 9,
};

// Member is zero and the role a new AlliancePlayerInfo starts with.
enum class AllianceRole : int32_t { Member = 0, Lord = 1, Owner = 2 };

enum class AllianceType : int32_t { Open = 0, Private = 1 };

// The second template argument is the number of rows, so a new enum value needs both a new row and
// a higher count.
inline constexpr common::EnumNameTable<ResultType, 5> kResultTypeNames{{
    {ResultType::Win, "Win"},
    {ResultType::Draw, "Draw"},
    {ResultType::Lose, "Lose"},
    {ResultType::WinMVP, "WinMVP"},
    {ResultType::LoseMVP, "LoseMVP"},
}};
// The parameter has no name because only its type matters: it selects the table. Standing in the
// enum's own namespace, the overload is found by argument-dependent lookup from generic code
// elsewhere.
constexpr const auto& EnumNames(ResultType) { return kResultTypeNames; }
inline constexpr common::EnumNameTable<BundleState, 4> kBundleStateNames{{
    {BundleState::Unavailable, "Unavailable"},
    {BundleState::Available, "Available"},
    {BundleState::Purchased, "Purchased"},
    {BundleState::Complete, "Complete"},
}};
constexpr const auto& EnumNames(BundleState) { return kBundleStateNames; }
// Six rows cover values up to 9, since each row pairs a value with its name and the gaps get no
// row.
inline constexpr common::EnumNameTable<PassiveTutorialStage, 6> kPassiveTutorialStageNames{{
    {PassiveTutorialStage::None, "None"},
    {PassiveTutorialStage::FirstTimeHeroLevelUp, "FirstTimeHeroLevelUp"},
    {PassiveTutorialStage::FirstTimeAddHeroToDeck, "FirstTimeAddHeroToDeck"},
    {PassiveTutorialStage::FirstTimeSepllLevelUp, "FirstTimeSepllLevelUp"},
    {PassiveTutorialStage::FirstTime10KeysCollected, "FirstTime10KeysCollected"},
    {PassiveTutorialStage::ShowAlliance, "ShowAlliance"},
}};
constexpr const auto& EnumNames(PassiveTutorialStage) { return kPassiveTutorialStageNames; }
inline constexpr common::EnumNameTable<AllianceRole, 3> kAllianceRoleNames{{
    {AllianceRole::Member, "Member"},
    {AllianceRole::Lord, "Lord"},
    {AllianceRole::Owner, "Owner"},
}};
constexpr const auto& EnumNames(AllianceRole) { return kAllianceRoleNames; }
inline constexpr common::EnumNameTable<AllianceType, 2> kAllianceTypeNames{{
    {AllianceType::Open, "Open"},
    {AllianceType::Private, "Private"},
}};
constexpr const auto& EnumNames(AllianceType) { return kAllianceTypeNames; }

// ------------------------------------------------------------ player card

class PlayerInfoTO : public protobuf::Message<PlayerInfoTO> {
 public:
  // UserProfile keeps these cards in a map under this id.
  std::optional<std::string> playerId;
  std::optional<std::string> name;
  std::optional<std::string> portrait;
  int32_t trophyCount = 0;
  int32_t level = 0;
  std::optional<std::string> nameSeqId;
  // Milliseconds on the server's clock, as IsOnline compares it with the server time; zero means
  // no poll is known.
  int64_t lastPollTime = 0;

  // On the wire a field is known by its number, not its name. A member can be renamed or moved
  // freely, but it must keep its number, and a new member needs one not yet used in this message.
  PB_FIELDS(PB_FIELD(1, playerId), PB_FIELD(2, name), PB_FIELD(3, portrait),
            PB_FIELD(4, trophyCount), PB_FIELD(5, level), PB_FIELD(6, nameSeqId),
            PB_FIELD(7, lastPollTime))

  // Online while the server time is before the last poll plus the minutes
  // that still count as online; never without a poll time.
  bool IsOnline(int64_t serverNowMs, int32_t onlineMinutesSinceLastPoll) const;
};

// ------------------------------------------------------------ heroes

class PlayerHeroesTO : public protobuf::Message<PlayerHeroesTO> {
 public:
  // The key is a member of the value itself, so heroTemplateId of a held record must stay equal to
  // the key it is filed under.
  protobuf::KeyedMap<std::string, PlayerHeroTO> unlockedHeroes;

  // The only field has number 2: numbers are not positions and need not start at 1.
  PB_FIELDS(PB_MAP(2, unlockedHeroes, heroTemplateId))

  // The owned record itself, or null.
  PlayerHeroTO* GetUnlockedHeroByTemplateId(const std::string& heroTemplateId);
  // The same lookup for a const message; the record found cannot be changed through it.
  const PlayerHeroTO* GetUnlockedHeroByTemplateId(const std::string& heroTemplateId) const;
};

class HeroDeck : public protobuf::Message<HeroDeck> {
 public:
  // The key of this deck in PlayerProfileTO::decks.
  int32_t deckIndex = 0;
  // Hero template ids. IsHeroInDeck compares them as whole strings, and their order does not
  // matter to it.
  std::vector<std::string> heroes;

  PB_FIELDS(PB_FIELD(1, deckIndex), PB_FIELD(2, heroes))
};

// ------------------------------------------------------------ battle participant

class BattleParticipantTO : public protobuf::Message<BattleParticipantTO> {
 public:
  std::optional<std::string> playerId;
  int32_t teamId = 0;
  int32_t trophiesForWin = 0;
  int32_t trophiesForDraw = 0;
  int32_t trophiesForLose = 0;
  int32_t trophyCount = 0;
  std::vector<PlayerHeroTO> heroes;
  // May be absent, so test it before reading through it.
  protobuf::Owned<PlayerInfoTO> playerInfo;
  bool isBot = false;
  int32_t damageReceivedPercentage = 0;

  // The numbers jump from 2 to 6; keep the gap rather than closing it, as the later numbers
  // identify their fields.
  PB_FIELDS(PB_FIELD(1, playerId), PB_FIELD(2, teamId), PB_FIELD(6, trophiesForWin),
            PB_FIELD(7, trophiesForDraw), PB_FIELD(8, trophiesForLose), PB_FIELD(9, trophyCount),
            PB_FIELD(10, heroes), PB_FIELD(11, playerInfo), PB_FIELD(12, isBot),
            PB_FIELD(13, damageReceivedPercentage))
};

// ------------------------------------------------------------ profile

class BattleModeProgressTO : public protobuf::Message<BattleModeProgressTO> {
 public:
  // Also the key in battleModeProgress, so the profile holds at most one record for each mode.
  // PvELevel is just the starting value.
  BattleModeType battleMode = BattleModeType::PvELevel;
  int64_t initialStartTime = 0;
  int32_t timesPlayed = 0;

  PB_FIELDS(PB_FIELD(1, battleMode), PB_FIELD(4, initialStartTime), PB_FIELD(5, timesPlayed))
};

class BattleSlotTO : public protobuf::Message<BattleSlotTO> {
 public:
  // Optional here, while the map in the profile that is keyed by it uses a plain string.
  std::optional<std::string> battleSlotId;
  std::optional<std::string> worldMapNodeId;

  PB_FIELDS(PB_FIELD(1, battleSlotId), PB_FIELD(2, worldMapNodeId))
};

// The count for one kind of result. The profile keys these by resultType, so a kind that has no
// record has to be looked up with a test for null.
class WinStats : public protobuf::Message<WinStats> {
 public:
  // A record that never had this field set reads as Win.
  ResultType resultType = ResultType::Win;
  int32_t amount = 0;

  PB_FIELDS(PB_FIELD(1, resultType), PB_FIELD(2, amount))
};

class PlayerProfileTO : public protobuf::Message<PlayerProfileTO> {
 public:
  std::optional<std::string> playerName;
  std::optional<std::string> playerProfileIconId;
  int32_t level = 0;
  protobuf::KeyedMap<int32_t, HeroDeck> decks;
  // A key into decks, not a position. With decks under 0 and 2, the value 2 finds the second deck
  // and 1 finds none.
  int32_t currentDeckIndex = 0;
  int32_t totalTrophyScore = 0;
  std::optional<std::string> currentLeague;
  protobuf::KeyedMap<std::string, BattleSlotTO> battleSlots;
  // WinMVP and LoseMVP are keys of their own, so their amounts are held apart from those of Win
  // and Lose.
  protobuf::KeyedMap<ResultType, WinStats> winStats;
  std::vector<std::string> mapTokens;
  protobuf::KeyedMap<BattleModeType, BattleModeProgressTO> battleModeProgress;

  // The third argument of PB_MAP names the key member of the value type, such as deckIndex in
  // HeroDeck.
  PB_FIELDS(PB_FIELD(1, playerName), PB_FIELD(2, playerProfileIconId), PB_FIELD(3, level),
            PB_MAP(4, decks, deckIndex), PB_FIELD(5, currentDeckIndex),
            PB_FIELD(6, totalTrophyScore), PB_FIELD(7, currentLeague),
            PB_MAP(8, battleSlots, battleSlotId), PB_MAP(9, winStats, resultType),
            PB_FIELD(10, mapTokens), PB_MAP(11, battleModeProgress, battleMode))

  // The held decks themselves (not copies), or null.
  const HeroDeck* GetCurrentDeck() const { return GetDeck(currentDeckIndex); }
  // Null when no deck has this index. The pointer leads into the map, so it must not outlive the
  // profile or the deck's place in it.
  const HeroDeck* GetDeck(int32_t deckIndex) const { return decks.Find(deckIndex); }
  // Lets the caller edit the current deck in place. It asks the map directly, since GetDeck hands
  // out only const decks.
  HeroDeck* GetCurrentDeck() { return decks.Find(currentDeckIndex); }
  bool IsHeroInDeck(const std::string& heroTemplateId, int32_t deckNumber) const;
  // False as well when currentDeckIndex names no held deck, because IsHeroInDeck takes a missing
  // deck as one without the hero.
  bool IsHeroInCurrentDeck(const std::string& heroTemplateId) const {
    return IsHeroInDeck(heroTemplateId, currentDeckIndex);
  }
};

class PlayerBattleConnectionTO : public protobuf::Message<PlayerBattleConnectionTO> {
 public:
  // UserProfile::ClearLastBattleData empties this and the ticket together and leaves the other
  // members as they are.
  std::optional<std::string> lastBattleId;
  std::optional<std::string> lastBattleTicket;
  std::vector<BattleParticipantTO> lastBattleParticipants;
  std::optional<std::string> battleHost;
  int32_t battlePort = 0;
  int32_t battleSeed = 0;
  // May be absent, unlike the host, port and seed around it, which are held in place.
  protobuf::Owned<proto::ConfigInfo> lastBattleConfigInfo;
  std::optional<std::string> selectedMapLevelTemplateId;
  std::optional<std::string> selectedBattleSlotId;
  std::optional<std::string> selectedWorldMapNodeId;

  PB_FIELDS(PB_FIELD(1, lastBattleId), PB_FIELD(2, lastBattleTicket),
            PB_FIELD(3, lastBattleParticipants), PB_FIELD(4, battleHost),
            PB_FIELD(5, battlePort), PB_FIELD(6, battleSeed), PB_FIELD(7, lastBattleConfigInfo),
            PB_FIELD(8, selectedMapLevelTemplateId), PB_FIELD(9, selectedBattleSlotId),
            PB_FIELD(10, selectedWorldMapNodeId))
};

// ------------------------------------------------------------ collectibles

class FreeGachaTO : public protobuf::Message<FreeGachaTO> {
 public:
  std::optional<std::string> gatchaId;
  int64_t endTimeMS = 0;

  PB_FIELDS(PB_FIELD(1, gatchaId), PB_FIELD(2, endTimeMS))
};

class BundleInfoTO : public protobuf::Message<BundleInfoTO> {
 public:
  std::optional<std::string> iapId;
  // A new record starts as Unavailable, so it is not on offer until a state has been set.
  BundleState state = BundleState::Unavailable;
  // Milliseconds, compared with the server clock. The moment itself is already too late: with 5000
  // here, 4999 is available and 5000 is not.
  int64_t availableUntilTime = 0;
  std::optional<std::string> gachaId;

  PB_FIELDS(PB_FIELD(1, iapId), PB_FIELD(2, state), PB_FIELD(3, availableUntilTime),
            PB_FIELD(4, gachaId))

  // Offered and not yet over (strictly before the end time).
  bool IsAvailable(common::ClockTime& serverTime) const;
};

class PlayerAdditionalCollectiblesTO : public protobuf::Message<PlayerAdditionalCollectiblesTO> {
 public:
  std::vector<std::string> unlockedAllianceBadgeIconIds;
  std::vector<std::string> unlockedIconIds;
  std::vector<std::string> openedOneTimeGatchas;
  std::vector<FreeGachaTO> freeGachas;
  // Keyed by iapId, so there is at most one record for each, whereas freeGachas is a plain list
  // that has to be searched.
  protobuf::KeyedMap<std::string, BundleInfoTO> bundles;

  PB_FIELDS(PB_FIELD(1, unlockedAllianceBadgeIconIds), PB_FIELD(2, unlockedIconIds),
            PB_FIELD(3, openedOneTimeGatchas), PB_FIELD(4, freeGachas),
            PB_MAP(5, bundles, iapId))
};

// ------------------------------------------------------------ additional info

class BoostedCurrentyTO : public protobuf::Message<BoostedCurrentyTO> {
 public:
  CurrencyType currencyType = CurrencyType::Coins;
  int32_t boostedPercentage = 0;
  // Milliseconds. PlayerCoreService compares this with its clock both to see whether a boost runs
  // and whether a new one is available.
  int64_t endTimeMS = 0;

  PB_FIELDS(PB_FIELD(1, currencyType), PB_FIELD(2, boostedPercentage), PB_FIELD(3, endTimeMS))
};

// Used alone as iconInfo and as the value of pastIcons. There icon is the key, so an icon has one
// record at most.
class SpecialIconInfo : public protobuf::Message<SpecialIconInfo> {
 public:
  LeaderboardChampion icon = LeaderboardChampion::None;
  int64_t expiryTime = 0;
  int32_t timesWon = 0;

  PB_FIELDS(PB_FIELD(1, icon), PB_FIELD(2, expiryTime), PB_FIELD(3, timesWon))
};

class PlayerAdditionalInfoTO : public protobuf::Message<PlayerAdditionalInfoTO> {
 public:
  std::optional<std::string> nameSeqId;
  int32_t playedPvEGames = 0;
  std::vector<BoostedCurrentyTO> currencyBoosts;
  // Starts at the enum's zero value. UserProfile compares its number: below 20 is the battle
  // tutorial, exactly 20 its end, and above 99 the end of the whole tutorial.
  TutorialStage lastCompletedTutorialStage{};
  // Used as a set: UserProfile searches it for a stage, so order and repeats do not change the
  // answer.
  std::vector<PassiveTutorialStage> completedPassiveTutorialStages;
  protobuf::Owned<SpecialIconInfo> iconInfo;
  protobuf::KeyedMap<LeaderboardChampion, SpecialIconInfo> pastIcons;
  // When present, UserProfile::Settings prefers these to the settings kept on the device.
  protobuf::Owned<PlayerSettingsTO> settings;

  PB_FIELDS(PB_FIELD(1, nameSeqId), PB_FIELD(2, playedPvEGames), PB_FIELD(3, currencyBoosts),
            PB_FIELD(4, lastCompletedTutorialStage), PB_FIELD(5, completedPassiveTutorialStages),
            PB_FIELD(6, iconInfo), PB_MAP(7, pastIcons, icon), PB_FIELD(8, settings))
};

// ------------------------------------------------------------ quest progress

class QuestsProgressTO : public protobuf::Message<QuestsProgressTO> {
 public:
  std::optional<std::string> questId;
  int32_t amount = 0;
  int32_t amountRequired = 0;
  bool completed = false;

  PB_FIELDS(PB_FIELD(1, questId), PB_FIELD(2, amount), PB_FIELD(3, amountRequired),
            PB_FIELD(4, completed))

  // Enough progress, whether or not the reward was claimed.
  bool IsReadyToComplete() const { return amount >= amountRequired; }
};

class PlayerQuestsProgressTO : public protobuf::Message<PlayerQuestsProgressTO> {
 public:
  protobuf::KeyedMap<std::string, QuestsProgressTO> questsProgress;

  PB_FIELDS(PB_MAP(1, questsProgress, questId))
};

// Held by no message; kept for the schema.
class PurchaseRecord : public protobuf::Message<PurchaseRecord> {
 public:
  std::optional<std::string> iapId;
  int32_t usdCost = 0;
  int64_t purchaseTime = 0;

  PB_FIELDS(PB_FIELD(1, iapId), PB_FIELD(2, usdCost), PB_FIELD(3, purchaseTime))
};

// ------------------------------------------------------------ alliance

class AllianceCoreTO : public protobuf::Message<AllianceCoreTO> {
 public:
  std::optional<std::string> id;
  std::optional<std::string> name;
  std::optional<std::string> seqId;
  std::optional<std::string> description;
  std::optional<std::string> leader;
  std::optional<std::string> location;
  // Open is the zero value, so an alliance record reads as Open until the type is set.
  AllianceType allianceType = AllianceType::Open;
  std::optional<std::string> badgeId;
  int32_t requiredTrophies = 0;
  int32_t totalTrophies = 0;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, name), PB_FIELD(3, seqId), PB_FIELD(4, description),
            PB_FIELD(5, leader), PB_FIELD(6, location), PB_FIELD(7, allianceType),
            PB_FIELD(8, badgeId), PB_FIELD(9, requiredTrophies), PB_FIELD(10, totalTrophies))
};

class AlliancePlayerInfo : public protobuf::Message<AlliancePlayerInfo> {
 public:
  std::optional<std::string> memberId;
  int32_t trophyCount = 0;
  AllianceRole allianceRole = AllianceRole::Member;
  int64_t expiration = 0;

  PB_FIELDS(PB_FIELD(1, memberId), PB_FIELD(2, trophyCount), PB_FIELD(3, allianceRole),
            PB_FIELD(4, expiration))
};

class AllianceMembersTO : public protobuf::Message<AllianceMembersTO> {
 public:
  std::optional<std::string> id;
  // A plain list, not a map: finding one member means scanning for its memberId.
  std::vector<AlliancePlayerInfo> members;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, members))
};

// Joins the two parts of an alliance. Either part can be absent, so test each before use; each
// also has an id member of its own.
class AllianceTO : public protobuf::Message<AllianceTO> {
 public:
  std::optional<std::string> id;
  protobuf::Owned<AllianceCoreTO> coreInfo;
  protobuf::Owned<AllianceMembersTO> membersInfo;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, coreInfo), PB_FIELD(3, membersInfo))
};

}  // namespace trelk::game::model

// Outside the namespace, hence the full names. Each line has its PB_DEFINE partner in
// player_parts.cpp, and a new map, owned or vector line is added in both places.
PB_EXTERN_MAP(std::string, trelk::game::model::PlayerHeroTO);
PB_EXTERN_MAP(int32_t, trelk::game::model::HeroDeck);
PB_EXTERN_MAP(std::string, trelk::game::model::BattleSlotTO);
PB_EXTERN_MAP(trelk::game::model::ResultType, trelk::game::model::WinStats);
PB_EXTERN_MAP(trelk::gameconfig::BattleModeType, trelk::game::model::BattleModeProgressTO);
PB_EXTERN_MAP(std::string, trelk::game::model::BundleInfoTO);
PB_EXTERN_MAP(trelk::game::model::LeaderboardChampion, trelk::game::model::SpecialIconInfo);
PB_EXTERN_MAP(std::string, trelk::game::model::QuestsProgressTO);
PB_EXTERN_OWNED(trelk::game::model::PlayerInfoTO);
PB_EXTERN_OWNED(trelk::game::model::SpecialIconInfo);
PB_EXTERN_OWNED(trelk::game::model::AllianceCoreTO);
PB_EXTERN_OWNED(trelk::game::model::AllianceMembersTO);
PB_EXTERN_VECTOR(trelk::game::model::BattleParticipantTO);
PB_EXTERN_VECTOR(trelk::game::model::FreeGachaTO);
PB_EXTERN_VECTOR(trelk::game::model::BoostedCurrentyTO);
PB_EXTERN_VECTOR(trelk::game::model::AlliancePlayerInfo);
