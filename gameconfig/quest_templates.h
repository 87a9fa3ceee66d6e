#pragma once

// The quest templates of the configuration: the family base, which carries
// every field the client shows, and the quest settings. The kinds are the
// player model's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common/enum_names.h"
#include "foundation/protobuf/poly.h"
#include "player/records/player_records.h"

namespace trelk::gameconfig::quests {

enum class QuestType : int32_t {
  Unknown = 0,
  Login = 1,
  CompleteAdventureBattles = 2,
  CompletePvPBattles = 3,
  OpenGachas = 4,
  LevelUpHeroes = 5,
  LevelUpSpells = 6,
  SpendCurrency = 8,
  CompleteQuests = 9,
  CompleteLevel = 10,
  EarnCurrency = 11,
  EarnTrophies = 12,
  UnlockCharacters = 13,
  WinPVPBattles = 14,
  LevelUpPlayer = 15,
};

inline constexpr common::EnumNameTable<QuestType, 15> kQuestTypeNames{{
    {QuestType::Unknown, "Unknown"},
    {QuestType::Login, "Login"},
    {QuestType::CompleteAdventureBattles, "CompleteAdventureBattles"},
    {QuestType::CompletePvPBattles, "CompletePvPBattles"},
    {QuestType::OpenGachas, "OpenGachas"},
    {QuestType::LevelUpHeroes, "LevelUpHeroes"},
    {QuestType::LevelUpSpells, "LevelUpSpells"},
    {QuestType::SpendCurrency, "SpendCurrency"},
    {QuestType::CompleteQuests, "CompleteQuests"},
    {QuestType::CompleteLevel, "CompleteLevel"},
    {QuestType::EarnCurrency, "EarnCurrency"},
    {QuestType::EarnTrophies, "EarnTrophies"},
    {QuestType::UnlockCharacters, "UnlockCharacters"},
    {QuestType::WinPVPBattles, "WinPVPBattles"},
    {QuestType::LevelUpPlayer, "LevelUpPlayer"},
}};
constexpr const auto& EnumNames(QuestType) { return kQuestTypeNames; }

// Empty for a number that names no value.
constexpr std::string_view QuestTypeName(QuestType value) { return common::FindName(value); }

class QuestTemplate : public protobuf::PolyBase<QuestTemplate> {
 public:
  std::optional<std::string> id;
  QuestType questType = QuestType::Unknown;
  int32_t amountRequired = 0;
  std::vector<game::model::Currency> rewards;
  bool isOneTimeQuest = false;
  std::vector<std::string> requiredCompletedQuestsToDisplay;
  std::optional<std::string> textId;
  std::optional<std::string> iconName;

  // Every run of the rewards and of the required quests counts: a later run
  // appends to the list (another base field may stand between two runs).
  static constexpr bool kAppendBaseListRuns = true;

  PB_BASE_FIELDS(PB_FIELD(1, id), PB_FIELD(2, questType), PB_FIELD(3, amountRequired),
                 PB_FIELD(4, rewards), PB_FIELD(6, isOneTimeQuest),
                 PB_FIELD(7, requiredCompletedQuestsToDisplay), PB_FIELD(8, textId),
                 PB_FIELD(9, iconName))

  // The id under which the quest's name is localised: `textId`, or the quest
  // id when that is absent or empty.
  std::string GetTextId() const {
    return textId && !textId->empty() ? *textId : id.value_or(std::string());
  }
};

using UnknownQuestTemplate = protobuf::UnknownPoly<QuestTemplate>;
using QuestTemplateFieldReader = protobuf::PolyFieldReader<QuestTemplate>;

}  // namespace trelk::gameconfig::quests

namespace trelk::gameconfig {

class QuestsConfig : public protobuf::Message<QuestsConfig> {
 public:
  int32_t totalNumberOfQuestsPerPeriod = 0;
  std::vector<std::string> requiredQuests;
  int32_t hoursBetweenQuestsReset = 0;

  PB_FIELDS(PB_FIELD(1, totalNumberOfQuestsPerPeriod), PB_FIELD(2, requiredQuests),
            PB_FIELD(3, hoursBetweenQuestsReset))

  bool IsRequiredQuest(const std::string& questId) const;
};

using quests::QuestTemplate;
using quests::QuestTemplateFieldReader;
using quests::UnknownQuestTemplate;

}  // namespace trelk::gameconfig

PB_EXTERN_MAP(std::string, ::protobuf::Poly<trelk::gameconfig::quests::QuestTemplate>);
PB_EXTERN_OWNED(trelk::gameconfig::QuestsConfig);
