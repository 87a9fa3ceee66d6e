#include "player/player_services.h"

#include "foundation/common/int_math.h"

#include <string>

using trelk::game::model::Currency;
using trelk::game::model::PlayerAdditionalInfoTO;
using trelk::game::model::PlayerCoreTO;
using trelk::game::model::PlayerTO;
using trelk::gameconfig::CurrencyHelper;
using trelk::gameconfig::CurrencyType;

void GameEventNotifier::OnTopupCurrency(const Currency& currency) const {
  for (const TopupListener& listener : topupListeners_) listener(currency);
}

void UserProfile::SetPlayer(PlayerTO received) {
  playerId = received.playerId;
  player = std::move(received);
}

void UserProfile::SetNonNullPlayerElements(PlayerTO&& received) {
  player.GetOrCreate().StoreHeaderParts(std::move(received));
}

bool UserProfile::HasFinishedTutorial() const {
  return player && player->additionalInfo &&
         static_cast<int32_t>(player->additionalInfo->lastCompletedTutorialStage) > 99;
}

bool UserProfile::IsInBattleTutorialStage() const {
  const int32_t stage = player && player->additionalInfo
                            ? static_cast<int32_t>(player->additionalInfo->lastCompletedTutorialStage)
                            : 0;
  return stage < 20;
}

void UserProfile::ClearLastBattleData() {
  if (!player || !player->battleConnection) return;
  player->battleConnection->lastBattleTicket.reset();
  player->battleConnection->lastBattleId.reset();
}

namespace {

// An empty bound id names the unbound balance; it is no bound id.
const PlayerCoreService::BoundId& Bound(const PlayerCoreService::BoundId& id) {
  static const PlayerCoreService::BoundId none;
  return id && !id->empty() ? id : none;
}

int32_t& AmountOf(PlayerCoreService::CurrencyMap& map, const std::string& id) {
  Currency* c = map.Find(id);
  if (c == nullptr) {
    map.Add(id, Currency(id, 0));
    c = map.Find(id);
  }
  return c->amount;
}

}  // namespace

Currency& PlayerCoreService::GetOrCreateCurrency(PlayerCoreTO& core,
                                                 const std::string& currencyTemplateId) {
  AmountOf(core.currencies, currencyTemplateId);
  return *core.currencies.Find(currencyTemplateId);
}

Currency& PlayerCoreService::GetCurrency(PlayerCoreTO& core, CurrencyType type,
                                         const BoundId& bindToTemplateId) {
  return GetOrCreateCurrency(core, CurrencyHelper::CurrencyTemplateId(type, Bound(bindToTemplateId)));
}

int32_t PlayerCoreService::GetTotalAvailableCurrencyAmount(PlayerCoreTO& core, CurrencyType type,
                                                           const BoundId& bindToTemplateId) {
  const BoundId& bound = Bound(bindToTemplateId);
  int32_t total = GetCurrency(core, type, bound).amount;
  if (bound) total = common::WrapAdd(total, GetCurrency(core, type, std::nullopt).amount);
  return total;
}

ConsumeCurrencyResult PlayerCoreService::ConsumeCurrency(PlayerCoreTO& core, CurrencyType type,
                                                         int32_t amount,
                                                         const BoundId& bindToTemplateId) {
  // Consuming a negative amount would mint currency.
  if (amount < 0) return {ConsumeCurrencyStatus::NoEnoughCurrency, 0};
  const BoundId& bound = Bound(bindToTemplateId);
  Currency& boundBalance = GetCurrency(core, type, bound);
  int32_t left = common::WrapSub(boundBalance.amount, amount);
  if (left >= 0) {
    boundBalance.amount = left;
    return {ConsumeCurrencyStatus::Success, left};
  }
  if (!bound) return {ConsumeCurrencyStatus::NoEnoughCurrency, left};
  // The lookup may add a record; the bound one is found again afterwards.
  Currency& unbound = GetCurrency(core, type, std::nullopt);
  left = common::WrapAdd(left, unbound.amount);
  if (left < 0) return {ConsumeCurrencyStatus::NoEnoughCurrency, left};
  GetCurrency(core, type, bound).amount = 0;
  unbound.amount = left;
  return {ConsumeCurrencyStatus::Success, left};
}

void PlayerCoreService::TopupCurrency(PlayerCoreTO& core, CurrencyType type, int32_t amount,
                                      const BoundId& bindToTemplateId) {
  TopupCurrency(core, Currency(CurrencyHelper::CurrencyTemplateId(type, Bound(bindToTemplateId)),
                               amount));
}

void PlayerCoreService::TopupCurrency(PlayerCoreTO& core, const Currency& currency) {
  TopupCurrency(core.currencies, currency);
}

void PlayerCoreService::TopupCurrency(CurrencyMap& currencies, const Currency& currency) {
  int32_t& amount = AmountOf(currencies, currency.currencyTemplateId.value_or(std::string()));
  amount = common::WrapAdd(amount, currency.amount);
  eventNotifier_->OnTopupCurrency(currency);
}

bool PlayerCoreService::IsCurrencyBoostAvailable(
    const PlayerAdditionalInfoTO& info, const trelk::gameconfig::CurrencyBoostTemplate& boost,
    common::ClockTime& clock) const {
  const int64_t now = clock.GetCurrentTimeLongMs();
  bool available = true;
  for (const auto& record : info.currencyBoosts) {
    if (record.currencyType == boost.boostedCurrency) available = record.endTimeMS < now;
  }
  return available;
}

bool PlayerCoreService::IsCurrencyBoosted(const PlayerAdditionalInfoTO& info, CurrencyType type,
                                          common::ClockTime& clock) const {
  const int64_t now = clock.GetCurrentTimeLongMs();
  for (const auto& record : info.currencyBoosts) {
    if (record.currencyType == type && now < record.endTimeMS) return true;
  }
  return false;
}

bool PlayerCoreService::CanPayAmount(PlayerCoreTO& core, const std::vector<Currency>& cost) {
  for (const Currency& c : cost) {
    if (GetOrCreateCurrency(core, c.currencyTemplateId.value_or(std::string())).amount < c.amount) {
      return false;
    }
  }
  return true;
}

namespace {

std::string Text(const std::optional<std::string>& s) { return s ? *s : "null"; }

}  // namespace

void RecordingRuleAnalytics::LogHeroLevelUp(const std::string& heroTemplateId, int32_t newLevel,
                                            int32_t coinsCost) {
  calls.push_back("LogHeroLevelUp " + heroTemplateId + " " + std::to_string(newLevel) + " " +
                  std::to_string(coinsCost));
}

void RecordingRuleAnalytics::LogHeroSpellLevelUp(const std::string& spellId, int32_t spellLevel,
                                                 const std::string& heroTemplateId,
                                                 int32_t heroLevel, int32_t coinsCost) {
  calls.push_back("LogHeroSpellLevelUp " + spellId + " " + std::to_string(spellLevel) + " " +
                  heroTemplateId + " " + std::to_string(heroLevel) + " " +
                  std::to_string(coinsCost));
}

void RecordingRuleAnalytics::LogPlayerLevelUp(int32_t playerLevel) {
  calls.push_back("LogPlayerLevelUp " + std::to_string(playerLevel));
}

void RecordingRuleAnalytics::LogChangeSkin(const std::string& heroTemplateId,
                                           const std::optional<std::string>& skinId) {
  calls.push_back("LogChangeSkin " + heroTemplateId + " " + Text(skinId));
}

void RecordingRuleAnalytics::LogUnlockSkin(const std::string& heroTemplateId,
                                           const std::string& skinId) {
  calls.push_back("LogUnlockSkin " + heroTemplateId + " " + skinId);
}

void RecordingRuleAnalytics::LogPurchaseCurrencyBoost(
    const trelk::gameconfig::CurrencyBoostTemplate& boost) {
  calls.push_back("LogPurchaseCurrencyBoost " + Text(boost.id));
}

void RecordingRuleAnalytics::LogPassiveTutorialProgress(const std::string& stageName,
                                                        int32_t stageNumber,
                                                        common::DateTime serverNow) {
  calls.push_back("LogPassiveTutorialProgress " + stageName + " " + std::to_string(stageNumber) +
                  " " + std::to_string(common::DateUtils::DateTimeToUnixMs(serverNow)));
}

void RecordingRuleAnalytics::LogLeaveAlliance(const std::optional<std::string>& allianceName,
                                              trelk::game::model::AllianceType allianceType) {
  calls.push_back("LogLeaveAlliance " + Text(allianceName) + " " +
                  std::to_string(static_cast<int32_t>(allianceType)));
}
