/*
 * Decides whether configured requirements are met, pays out configured rewards, and registers the
 * kinds of requirement, reward and quest template under numbers. Requirements form a tree: the Or
 * and Not kinds call IsValid on their children with the same context and hero id, and the gates at
 * the leaves read the local player. Nothing is cached, so each call judges the player's state at
 * that moment. Rewards go the other way and change the player through the PlayerCoreService passed
 * in.
 */
#include "player/meta_kinds.h"

#include <algorithm>

#include "foundation/protobuf/operations.h"
#include "gameconfig/game_config.h"
#include "player/player_services.h"

namespace trelk::gameconfig::requirements {

namespace {

// The local player's state; null before the first sync.
const game::model::PlayerTO* LocalPlayer(ClientContext& globalContext) {
  // The pointer is borrowed from the profile, so use it within the call and do not delete or store
  // it.
  return globalContext.GetLocalPlayer().player.get();
}

}  // namespace

bool OrRequirement::IsValid(ClientContext& globalContext,
                            const std::optional<std::string>& templateId) const {
  for (const auto& r : requirements) {
    // An empty entry counts as not met and is skipped. The first entry that passes ends the loop,
    // so later ones are not evaluated.
    if (r && r->IsValid(globalContext, templateId)) return true;
  }
  return false;
}

bool NotRequirement::IsValid(ClientContext& globalContext,
                             const std::optional<std::string>& templateId) const {
  // The negation also turns a "not loaded" answer around: around a player level gate it gives true
  // before the first sync, because the gate itself gives false then.
  return !requirement || !requirement->IsValid(globalContext, templateId);
}

// A loaded player without the part a gate reads does not pass it.
bool PlayerLevelGateRequirement::IsValid(ClientContext& globalContext,
                                         const std::optional<std::string>&) const {
  const game::model::PlayerTO* player = LocalPlayer(globalContext);
  // The bound is inclusive: a gate of 10 fails at level 9 and passes at 10. The null tests must
  // stay to the left of the level read.
  return player != nullptr && player->profile && player->profile->level >= level;
}

bool HeroLevelGateRequirement::IsValid(ClientContext& globalContext,
                                       const std::optional<std::string>& templateId) const {
  // The hero id comes from the caller, not from the configuration, so this gate can pass only
  // where the caller checks a particular hero.
  if (!templateId) return false;
  const game::model::PlayerTO* player = LocalPlayer(globalContext);
  if (player == nullptr || !player->heroes) return false;
  // A null result means the hero is not owned, which fails even a gate of level 0.
  const game::model::PlayerHeroTO* hero = player->heroes->GetUnlockedHeroByTemplateId(*templateId);
  return hero != nullptr && hero->level >= level;
}

bool LeagueRequirement::IsValid(ClientContext& globalContext,
                                const std::optional<std::string>&) const {
  const game::model::PlayerTO* player = LocalPlayer(globalContext);
  if (player == nullptr || !player->profile) return false;
  const GameConfig* config = globalContext.GetGameConfig();
  if (config == nullptr) return false;
  // The leagues are worked out from the total trophy score at each call; no stored league of the
  // player is read.
  const auto reached = config->GetReachedLeagues(player->profile->totalTrophyScore);
  // Any place in the list will do, so a league below the highest one reached still passes.
  return std::find(reached.begin(), reached.end(), requiredLeague) != reached.end();
}

// The numbers are unique only within the family named as second argument: 101 is OrRequirement
// here, CurrencyReward among the rewards and CompleteAdventureBattlesQuestTemplate among the
// quests. They are written out, not derived from line order.
void RegisterRequirements(protobuf::TrelkPolyRegistry& registry) {
  registry.Register<OrRequirement, Requirement>(101);
  registry.Register<NotRequirement, Requirement>(102);
  registry.Register<PlayerLevelGateRequirement, Requirement>(103);
  registry.Register<HeroLevelGateRequirement, Requirement>(104);
  registry.Register<LeagueRequirement, Requirement>(105);
}

}  // namespace trelk::gameconfig::requirements

namespace trelk::gameconfig::rewards {

// A reward that names no currency has no balance to grow: it does nothing,
// like a reward of a player not yet loaded.
void CurrencyReward::ApplyReward(UserProfile& localPlayer,
                                 PlayerCoreService& playerBasicService) const {
  // Both tests guard the dereferences below: the currency id and the player.
  if (!currencyTemplateId || !localPlayer.player) return;
  // GetOrCreate lets a loaded player without core info still receive the reward.
  playerBasicService.TopupCurrency(localPlayer.player->coreInfo.GetOrCreate(),
                                   game::model::Currency(*currencyTemplateId, amount));
}

void RegisterRewards(protobuf::TrelkPolyRegistry& registry) {
  registry.Register<CurrencyReward, Reward>(101);
  registry.Register<GatchaReward, Reward>(102);
}

}  // namespace trelk::gameconfig::rewards

namespace trelk::gameconfig::quests {

// A new kind needs its class and PB_EXTERN_POLY line in the header, plus a registration here and a
// PB_DEFINE_POLY line below.
void RegisterQuests(protobuf::TrelkPolyRegistry& registry) {
  registry.Register<LoginQuestTemplate, QuestTemplate>(100);
  registry.Register<CompleteAdventureBattlesQuestTemplate, QuestTemplate>(101);
  registry.Register<CompletePvPBattlesQuestTemplate, QuestTemplate>(102);
  registry.Register<OpenGachasQuestTemplate, QuestTemplate>(103);
  registry.Register<LevelUpHeroesQuestTemplate, QuestTemplate>(104);
  registry.Register<LevelUpSpellsQuestTemplate, QuestTemplate>(105);
  // The numbering goes from 105 to 107; 106 has no kind here.
  registry.Register<SpendCurrecnyQuestTemplate, QuestTemplate>(107);
  registry.Register<CompleteQuestsTemplate, QuestTemplate>(108);
  registry.Register<CompleteLevelQuestsTemplate, QuestTemplate>(109);
  registry.Register<EarnCurrencyQuestTemplate, QuestTemplate>(110);
  registry.Register<EarnTrophiesQuestTemplate, QuestTemplate>(111);
  registry.Register<UnlockCharacterQuestTemplate, QuestTemplate>(112);
  registry.Register<WinPvPBattlesQuestTemplate, QuestTemplate>(113);
  registry.Register<LevelUpPlayerQuestTemplate, QuestTemplate>(114);
}

}  // namespace trelk::gameconfig::quests

// One line per kind, matching the PB_EXTERN_POLY list in the header. They stand outside the
// namespaces and so use full names.
PB_DEFINE_POLY(trelk::gameconfig::requirements::OrRequirement);
PB_DEFINE_POLY(trelk::gameconfig::requirements::NotRequirement);
PB_DEFINE_POLY(trelk::gameconfig::requirements::PlayerLevelGateRequirement);
PB_DEFINE_POLY(trelk::gameconfig::requirements::HeroLevelGateRequirement);
PB_DEFINE_POLY(trelk::gameconfig::requirements::LeagueRequirement);
PB_DEFINE_POLY(trelk::gameconfig::rewards::CurrencyReward);
PB_DEFINE_POLY(trelk::gameconfig::rewards::GatchaReward);
PB_DEFINE_POLY(trelk::gameconfig::quests::LoginQuestTemplate);
PB_DEFINE_POLY(trelk::gameconfig::quests::CompleteAdventureBattlesQuestTemplate);
PB_DEFINE_POLY(trelk::gameconfig::quests::CompletePvPBattlesQuestTemplate);
PB_DEFINE_POLY(trelk::gameconfig::quests::OpenGachasQuestTemplate);
PB_DEFINE_POLY(trelk::gameconfig::quests::LevelUpHeroesQuestTemplate);
PB_DEFINE_POLY(trelk::gameconfig::quests::LevelUpSpellsQuestTemplate);
PB_DEFINE_POLY(trelk::gameconfig::quests::SpendCurrecnyQuestTemplate);
PB_DEFINE_POLY(trelk::gameconfig::quests::CompleteQuestsTemplate);
PB_DEFINE_POLY(trelk::gameconfig::quests::CompleteLevelQuestsTemplate);
PB_DEFINE_POLY(trelk::gameconfig::quests::EarnCurrencyQuestTemplate);
PB_DEFINE_POLY(trelk::gameconfig::quests::EarnTrophiesQuestTemplate);
PB_DEFINE_POLY(trelk::gameconfig::quests::UnlockCharacterQuestTemplate);
PB_DEFINE_POLY(trelk::gameconfig::quests::WinPvPBattlesQuestTemplate);
PB_DEFINE_POLY(trelk::gameconfig::quests::LevelUpPlayerQuestTemplate);
