#pragma once

// The kinds of the requirement, reward and quest-template families that the
// configuration holds, with the rules that read and change the local player.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/poly.h"
#include "foundation/protobuf/trelk_poly_registry.h"
#include "gameconfig/quest_templates.h"
#include "gameconfig/requirements_rewards.h"

namespace trelk::gameconfig::requirements {

// Met when any alternative is (none for an empty list), in order.
class OrRequirement : public protobuf::PolyMessage<OrRequirement, Requirement> {
 public:
  std::vector<protobuf::Poly<Requirement>> requirements;
  PB_FIELDS(PB_FIELD(10, requirements))
  bool IsValid(ClientContext& globalContext,
               const std::optional<std::string>& templateId) const override;
};

// Met when its requirement is not, or when it has none.
class NotRequirement : public protobuf::PolyMessage<NotRequirement, Requirement> {
 public:
  protobuf::Poly<Requirement> requirement;
  PB_FIELDS(PB_FIELD(10, requirement))
  bool IsValid(ClientContext& globalContext,
               const std::optional<std::string>& templateId) const override;
};

// Met from this player level up.
class PlayerLevelGateRequirement
    : public protobuf::PolyMessage<PlayerLevelGateRequirement, Requirement> {
 public:
  int32_t level = 0;
  PB_FIELDS(PB_FIELD(10, level))
  bool IsValid(ClientContext& globalContext,
               const std::optional<std::string>& templateId) const override;
};

// Met when the player owns the hero `templateId` at this level or above;
// never without a hero id.
class HeroLevelGateRequirement
    : public protobuf::PolyMessage<HeroLevelGateRequirement, Requirement> {
 public:
  int32_t level = 0;
  PB_FIELDS(PB_FIELD(12, level))
  bool IsValid(ClientContext& globalContext,
               const std::optional<std::string>& templateId) const override;
};

// Met when the player's trophy score reaches the league, whatever league the
// player stands in.
class LeagueRequirement : public protobuf::PolyMessage<LeagueRequirement, Requirement> {
 public:
  std::optional<std::string> requiredLeague;
  PB_FIELDS(PB_FIELD(1, requiredLeague))
  bool IsValid(ClientContext& globalContext,
               const std::optional<std::string>& templateId) const override;
};

void RegisterRequirements(protobuf::TrelkPolyRegistry& registry);

}  // namespace trelk::gameconfig::requirements

namespace trelk::gameconfig::rewards {

// Adds the amount, unchanged (no bound, sign check or boost), to the local
// player's balance of the currency.
class CurrencyReward : public protobuf::PolyMessage<CurrencyReward, Reward> {
 public:
  std::optional<std::string> currencyTemplateId;
  int32_t amount = 0;
  PB_FIELDS(PB_FIELD(1, currencyTemplateId), PB_FIELD(2, amount))
  void ApplyReward(UserProfile& localPlayer, PlayerCoreService& playerBasicService) const override;
};

// Carried in the configuration; the client does nothing with it.
class GatchaReward : public protobuf::PolyMessage<GatchaReward, Reward> {
 public:
  std::optional<std::string> gatchaId;
  PB_FIELDS(PB_FIELD(1, gatchaId))
  void ApplyReward(UserProfile& /*localPlayer*/,
                   PlayerCoreService& /*playerBasicService*/) const override {}
};

void RegisterRewards(protobuf::TrelkPolyRegistry& registry);

}  // namespace trelk::gameconfig::rewards

namespace trelk::gameconfig::quests {

// The kinds of task; only three carry a field of their own.
#define TRELK_QUEST_KIND_(Name)                                   \
  class Name : public protobuf::PolyMessage<Name, QuestTemplate> { \
   public:                                                        \
    PB_FIELDS()                                                   \
  }
TRELK_QUEST_KIND_(LoginQuestTemplate);
TRELK_QUEST_KIND_(CompleteAdventureBattlesQuestTemplate);
TRELK_QUEST_KIND_(CompletePvPBattlesQuestTemplate);
TRELK_QUEST_KIND_(OpenGachasQuestTemplate);
TRELK_QUEST_KIND_(LevelUpHeroesQuestTemplate);
TRELK_QUEST_KIND_(LevelUpSpellsQuestTemplate);
TRELK_QUEST_KIND_(CompleteQuestsTemplate);
TRELK_QUEST_KIND_(EarnTrophiesQuestTemplate);
TRELK_QUEST_KIND_(UnlockCharacterQuestTemplate);
TRELK_QUEST_KIND_(WinPvPBattlesQuestTemplate);
TRELK_QUEST_KIND_(LevelUpPlayerQuestTemplate);
#undef TRELK_QUEST_KIND_

class SpendCurrecnyQuestTemplate
    : public protobuf::PolyMessage<SpendCurrecnyQuestTemplate, QuestTemplate> {
 public:
  std::optional<std::string> currencyId;
  PB_FIELDS(PB_FIELD(5, currencyId))
};

class CompleteLevelQuestsTemplate
    : public protobuf::PolyMessage<CompleteLevelQuestsTemplate, QuestTemplate> {
 public:
  std::optional<std::string> mapLevelId;
  PB_FIELDS(PB_FIELD(101, mapLevelId))
};

class EarnCurrencyQuestTemplate
    : public protobuf::PolyMessage<EarnCurrencyQuestTemplate, QuestTemplate> {
 public:
  std::optional<std::string> currencyId;
  PB_FIELDS(PB_FIELD(5, currencyId))
};

void RegisterQuests(protobuf::TrelkPolyRegistry& registry);

}  // namespace trelk::gameconfig::quests

PB_EXTERN_POLY(trelk::gameconfig::requirements::OrRequirement);
PB_EXTERN_POLY(trelk::gameconfig::requirements::NotRequirement);
PB_EXTERN_POLY(trelk::gameconfig::requirements::PlayerLevelGateRequirement);
PB_EXTERN_POLY(trelk::gameconfig::requirements::HeroLevelGateRequirement);
PB_EXTERN_POLY(trelk::gameconfig::requirements::LeagueRequirement);
PB_EXTERN_POLY(trelk::gameconfig::rewards::CurrencyReward);
PB_EXTERN_POLY(trelk::gameconfig::rewards::GatchaReward);
PB_EXTERN_POLY(trelk::gameconfig::quests::LoginQuestTemplate);
PB_EXTERN_POLY(trelk::gameconfig::quests::CompleteAdventureBattlesQuestTemplate);
PB_EXTERN_POLY(trelk::gameconfig::quests::CompletePvPBattlesQuestTemplate);
PB_EXTERN_POLY(trelk::gameconfig::quests::OpenGachasQuestTemplate);
PB_EXTERN_POLY(trelk::gameconfig::quests::LevelUpHeroesQuestTemplate);
PB_EXTERN_POLY(trelk::gameconfig::quests::LevelUpSpellsQuestTemplate);
PB_EXTERN_POLY(trelk::gameconfig::quests::SpendCurrecnyQuestTemplate);
PB_EXTERN_POLY(trelk::gameconfig::quests::CompleteQuestsTemplate);
PB_EXTERN_POLY(trelk::gameconfig::quests::CompleteLevelQuestsTemplate);
PB_EXTERN_POLY(trelk::gameconfig::quests::EarnCurrencyQuestTemplate);
PB_EXTERN_POLY(trelk::gameconfig::quests::EarnTrophiesQuestTemplate);
PB_EXTERN_POLY(trelk::gameconfig::quests::UnlockCharacterQuestTemplate);
PB_EXTERN_POLY(trelk::gameconfig::quests::WinPvPBattlesQuestTemplate);
PB_EXTERN_POLY(trelk::gameconfig::quests::LevelUpPlayerQuestTemplate);
