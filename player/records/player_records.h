/*
 * Pairs each enumeration with a table of names and an EnumNames overload, and hands the
 * conversions between value and name to common::FindName and common::TryParse. The message classes
 * declare plain fields and then list them in PB_FIELDS, which ties each field to its number in the
 * written data. Writing, reading, merging and comparing come through the protobuf::Message base,
 * so a new field takes part in them only once it is listed there.
 */
#pragma once

// The small player records and enumerations that the configuration holds or
// creates: amounts of currency, rank rewards, owned heroes and their spells, and
// the player's settings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"

namespace trelk::i18n {

// The numbers jump from 0 to 2, so 1 names no language. PlayerSettingsTO writes the number, for
// example 12 for Russian, so renumbering a value would change what stored settings mean.
enum class Language : int32_t {
  ENGLISH = 0,
  ChineseSimplified = 2,
  ChineseTraditional = 3,
  French = 4,
  German = 5,
  Spanish = 6,
  Italian = 7,
  Portuguese = 8,
  Korean = 9,
  Japanese = 10,
  Arabic = 11,
  Russian = 12,
};

// The size counts the entries, not the highest number plus one. It has to grow with each added
// language.
inline constexpr common::EnumNameTable<Language, 12> kLanguageNames{{
    {Language::ENGLISH, "ENGLISH"},
    {Language::ChineseSimplified, "ChineseSimplified"},
    {Language::ChineseTraditional, "ChineseTraditional"},
    {Language::French, "French"},
    {Language::German, "German"},
    {Language::Spanish, "Spanish"},
    {Language::Italian, "Italian"},
    {Language::Portuguese, "Portuguese"},
    {Language::Korean, "Korean"},
    {Language::Japanese, "Japanese"},
    {Language::Arabic, "Arabic"},
    {Language::Russian, "Russian"},
}};
// The parameter has no name because only its type matters: it selects this table among the
// EnumNames overloads, and the value passed is not looked at.
constexpr const auto& EnumNames(Language) { return kLanguageNames; }

// The value's name (the language's name in file names and the stored setting);
// empty for a number that names no value.
constexpr std::string_view LanguageName(Language value) { return common::FindName(value); }
// False when `name` is no value name (exact, case-sensitive).
constexpr bool TryParseLanguage(std::string_view name, Language& out) {
  return common::TryParse(name, out);
}

}  // namespace trelk::i18n

namespace trelk::gameconfig {

// The number 3 names no kind. The names are more than display text, since CurrencyTemplateId
// starts its keys with them: renaming a kind would change the key of each currency of that kind.
enum class CurrencyType : int32_t {
  Coins = 0,
  Premium = 1,
  HeroPiece = 2,
  PlayerXP = 4,
  SkinPiece = 5,
  Keys = 6,
  Tickets = 7,
};

inline constexpr common::EnumNameTable<CurrencyType, 7> kCurrencyTypeNames{{
    {CurrencyType::Coins, "Coins"},
    {CurrencyType::Premium, "Premium"},
    {CurrencyType::HeroPiece, "HeroPiece"},
    {CurrencyType::PlayerXP, "PlayerXP"},
    {CurrencyType::SkinPiece, "SkinPiece"},
    {CurrencyType::Keys, "Keys"},
    {CurrencyType::Tickets, "Tickets"},
}};
constexpr const auto& EnumNames(CurrencyType) { return kCurrencyTypeNames; }

// Empty for a number that names no value.
constexpr std::string_view CurrencyTypeName(CurrencyType value) { return common::FindName(value); }
// Goes through the same common::TryParse as TryParseLanguage, so the match is exact and
// case-sensitive here too.
constexpr bool TryParseCurrencyType(std::string_view name, CurrencyType& out) {
  return common::TryParse(name, out);
}

// Groups the key building in a static method, so no object is needed to call it.
class CurrencyHelper {
 public:
  // The key of a currency: the kind's name, followed directly by the bound
  // template id when there is one.
  static std::string CurrencyTemplateId(CurrencyType type,
                                        const std::optional<std::string>& bindToTemplateId);
};

}  // namespace trelk::gameconfig

namespace trelk::game::model {

using trelk::gameconfig::CurrencyType;

enum class CurrencyRarity : int32_t {
  Common = 0,
  Rare = 1,
  Epic = 2,
  Legendary = 3,
};

enum class LeaderboardChampion : int32_t {
  None = 0,
  HallOfFameFirst = 1,
  HallOfFameSecond = 2,
  HallOfFameThird = 3,
  LastLeagueSeasonFirst = 4,
  LastLeagueSeasonSecond = 5,
  LastLeagueSeasonThird = 6,
};

enum class ControlLayout : int32_t {
  LeftHand = 0,
  RightHand = 1,
};

inline constexpr common::EnumNameTable<CurrencyRarity, 4> kCurrencyRarityNames{{
    {CurrencyRarity::Common, "Common"},
    {CurrencyRarity::Rare, "Rare"},
    {CurrencyRarity::Epic, "Epic"},
    {CurrencyRarity::Legendary, "Legendary"},
}};
constexpr const auto& EnumNames(CurrencyRarity) { return kCurrencyRarityNames; }
inline constexpr common::EnumNameTable<LeaderboardChampion, 7> kLeaderboardChampionNames{{
    {LeaderboardChampion::None, "None"},
    {LeaderboardChampion::HallOfFameFirst, "HallOfFameFirst"},
    {LeaderboardChampion::HallOfFameSecond, "HallOfFameSecond"},
    {LeaderboardChampion::HallOfFameThird, "HallOfFameThird"},
    {LeaderboardChampion::LastLeagueSeasonFirst, "LastLeagueSeasonFirst"},
    {LeaderboardChampion::LastLeagueSeasonSecond, "LastLeagueSeasonSecond"},
    {LeaderboardChampion::LastLeagueSeasonThird, "LastLeagueSeasonThird"},
}};
constexpr const auto& EnumNames(LeaderboardChampion) { return kLeaderboardChampionNames; }
inline constexpr common::EnumNameTable<ControlLayout, 2> kControlLayoutNames{{
    {ControlLayout::LeftHand, "LeftHand"},
    {ControlLayout::RightHand, "RightHand"},
}};
constexpr const auto& EnumNames(ControlLayout) { return kControlLayoutNames; }

// Empty for a number that names no value.
constexpr std::string_view CurrencyRarityName(CurrencyRarity value) { return common::FindName(value); }
constexpr std::string_view LeaderboardChampionName(LeaderboardChampion value) {
  return common::FindName(value);
}
constexpr std::string_view ControlLayoutName(ControlLayout value) { return common::FindName(value); }

// An amount of one currency. The currency is named by its text key, not by CurrencyType, so pieces
// bound to different templates are separate currencies although their kind is the same.
class Currency : public protobuf::Message<Currency> {
 public:
  std::optional<std::string> currencyTemplateId;
  // Signed, so it can also hold a negative amount.
  int32_t amount = 0;

  // Has to be spelled out, because the constructor below would otherwise suppress it, and reading
  // starts from an empty record that the bytes are then merged into.
  Currency() = default;
  Currency(std::string templateId, int32_t amount_)
      : currencyTemplateId(std::move(templateId)), amount(amount_) {}

  // In written data a field is known by its number, not by its name. A number that is changed or
  // given to another field would make data written earlier land in the wrong place or get lost.
  PB_FIELDS(PB_FIELD(1, currencyTemplateId), PB_FIELD(2, amount))
};

class RankReward : public protobuf::Message<RankReward> {
 public:
  int32_t rank = 0;
  // Each element is written as its own entry under field 2.
  std::vector<Currency> rewards;
  int32_t heroPieces = 0;
  int32_t trophyPercentage = 0;

  PB_FIELDS(PB_FIELD(1, rank), PB_FIELD(2, rewards), PB_FIELD(3, heroPieces),
            PB_FIELD(4, trophyPercentage))
};

// Carries its own id because the map that holds it in PlayerHeroTO writes only the records and no
// separate keys.
class PlayerHeroSpellTO : public protobuf::Message<PlayerHeroSpellTO> {
 public:
  int32_t spellLevel = 0;
  std::optional<std::string> spellTemplateId;

  PB_FIELDS(PB_FIELD(4, spellLevel), PB_FIELD(8, spellTemplateId))
};

class PlayerHeroTO : public protobuf::Message<PlayerHeroTO> {
 public:
  std::optional<std::string> heroTemplateId;
  int32_t level = 0;
  std::optional<std::string> currentSkinId;
  std::vector<std::string> unlockedSkinIds;
  // Add a spell under its own spellTemplateId. The key is not written; reading takes it from that
  // field again, and a second spell with the same id throws protobuf::InvalidMessageError.
  protobuf::KeyedMap<std::string, PlayerHeroSpellTO> unlockedSpells;
  // The same kind of id that keys unlockedSpells. Passed to GetSpellLevelId it gives the key for
  // the current level: "fireball" at spell level 2 gives "fireball-2".
  std::optional<std::string> currentSpellTemplateId;

  // "{hero id}-{level}", the key form of the per-level hero templates.
  std::string GetHeroLevelId() const;
  // "{spell id}-{spell level}" for an unlocked spell; an id that is not
  // unlocked gives the spell level 0.
  std::string GetSpellLevelId(const std::string& spellTemplateId) const;

  // PB_MAP names, as its third argument, the member of the record that serves as the key. Both
  // this table and that of the spell use the number 8, which is no conflict, as numbers only have
  // to differ within one message.
  PB_FIELDS(PB_FIELD(1, heroTemplateId), PB_FIELD(2, level), PB_FIELD(5, currentSkinId),
            PB_FIELD(6, unlockedSkinIds), PB_MAP(7, unlockedSpells, spellTemplateId),
            PB_FIELD(8, currentSpellTemplateId))
};

// The defaults are left-hand layout, sound and music off, and English. A record holding just these
// writes no bytes at all, and merging it into another record resets that one to them.
class PlayerSettingsTO : public protobuf::Message<PlayerSettingsTO> {
 public:
  ControlLayout controlLayout = ControlLayout::LeftHand;
  bool soundEffectsOn = false;
  bool musicOn = false;
  trelk::i18n::Language language = trelk::i18n::Language::ENGLISH;

  PB_FIELDS(PB_FIELD(2, controlLayout), PB_FIELD(3, soundEffectsOn), PB_FIELD(4, musicOn),
            PB_FIELD(5, language))
};

}  // namespace trelk::game::model

// The matching PB_DEFINE lines are in player_records.cpp. A type added to one list belongs in the
// other as well.
PB_EXTERN_MAP(int32_t, trelk::game::model::RankReward);
PB_EXTERN_MAP(std::string, trelk::game::model::PlayerHeroSpellTO);
PB_EXTERN_OWNED(trelk::game::model::Currency);
PB_EXTERN_OWNED(trelk::game::model::PlayerSettingsTO);
PB_EXTERN_VECTOR(trelk::game::model::Currency);
PB_EXTERN_VECTOR(trelk::game::model::PlayerHeroTO);
