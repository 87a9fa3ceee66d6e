#include "player/records/player_records.h"
#include "foundation/protobuf/operations.h"

#include <array>
#include <utility>

namespace {

template <class E, size_t N>
std::string_view NameOf(const std::array<std::pair<E, std::string_view>, N>& table, E value) {
  for (const auto& [v, name] : table) {
    if (v == value) return name;
  }
  return {};
}

template <class E, size_t N>
bool ParseName(const std::array<std::pair<E, std::string_view>, N>& table, std::string_view name,
               E& out) {
  for (const auto& [v, n] : table) {
    if (n == name) {
      out = v;
      return true;
    }
  }
  return false;
}

using trelk::i18n::Language;
constexpr std::array<std::pair<Language, std::string_view>, 12> kLanguageNames{{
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

using trelk::gameconfig::CurrencyType;
constexpr std::array<std::pair<CurrencyType, std::string_view>, 7> kCurrencyTypeNames{{
    {CurrencyType::Coins, "Coins"},
    {CurrencyType::Premium, "Premium"},
    {CurrencyType::HeroPiece, "HeroPiece"},
    {CurrencyType::PlayerXP, "PlayerXP"},
    {CurrencyType::SkinPiece, "SkinPiece"},
    {CurrencyType::Keys, "Keys"},
    {CurrencyType::Tickets, "Tickets"},
}};

using trelk::game::model::CurrencyRarity;
constexpr std::array<std::pair<CurrencyRarity, std::string_view>, 4> kRarityNames{{
    {CurrencyRarity::Common, "Common"},
    {CurrencyRarity::Rare, "Rare"},
    {CurrencyRarity::Epic, "Epic"},
    {CurrencyRarity::Legendary, "Legendary"},
}};

using trelk::game::model::LeaderboardChampion;
constexpr std::array<std::pair<LeaderboardChampion, std::string_view>, 7> kChampionNames{{
    {LeaderboardChampion::None, "None"},
    {LeaderboardChampion::HallOfFameFirst, "HallOfFameFirst"},
    {LeaderboardChampion::HallOfFameSecond, "HallOfFameSecond"},
    {LeaderboardChampion::HallOfFameThird, "HallOfFameThird"},
    {LeaderboardChampion::LastLeagueSeasonFirst, "LastLeagueSeasonFirst"},
    {LeaderboardChampion::LastLeagueSeasonSecond, "LastLeagueSeasonSecond"},
    {LeaderboardChampion::LastLeagueSeasonThird, "LastLeagueSeasonThird"},
}};

using trelk::game::model::ControlLayout;
constexpr std::array<std::pair<ControlLayout, std::string_view>, 2> kControlLayoutNames{{
    {ControlLayout::LeftHand, "LeftHand"},
    {ControlLayout::RightHand, "RightHand"},
}};

}  // namespace

namespace trelk::i18n {

std::string_view LanguageName(Language value) { return NameOf(kLanguageNames, value); }
bool TryParseLanguage(std::string_view name, Language& out) {
  return ParseName(kLanguageNames, name, out);
}

}  // namespace trelk::i18n

namespace trelk::gameconfig {

std::string_view CurrencyTypeName(CurrencyType value) {
  return NameOf(kCurrencyTypeNames, value);
}
bool TryParseCurrencyType(std::string_view name, CurrencyType& out) {
  return ParseName(kCurrencyTypeNames, name, out);
}

std::string CurrencyHelper::CurrencyTemplateId(
    CurrencyType type, const std::optional<std::string>& bindToTemplateId) {
  std::string id(CurrencyTypeName(type));
  if (id.empty()) id = std::to_string(static_cast<int32_t>(type));  // a number without a name
  if (bindToTemplateId) id += *bindToTemplateId;
  return id;
}

}  // namespace trelk::gameconfig

namespace trelk::game::model {

std::string_view CurrencyRarityName(CurrencyRarity value) { return NameOf(kRarityNames, value); }
std::string_view LeaderboardChampionName(LeaderboardChampion value) {
  return NameOf(kChampionNames, value);
}
std::string_view ControlLayoutName(ControlLayout value) {
  return NameOf(kControlLayoutNames, value);
}

std::string PlayerHeroTO::GetHeroLevelId() const {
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
