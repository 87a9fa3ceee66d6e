/*
 * Builds analytics events from the local player's attributes and each caller's own values, and
 * sends them to the analytics service, the social service and the attribution service. Plain
 * events go through LogEvent; purchases and other exchanges go through
 * LogDeltaDNATransactionEvent, which adds what was received and spent. InitDependencies should
 * come first, since without a player the common attributes are missing. The field isRevivedBy
 * carries state between calls: a battle's start resets it, a revive sets it and the battle's end
 * reports it.
 */
#include "shell/services/analytics.h"

#include <sstream>
#include <utility>

#include "foundation/common/logger.h"
#include "player/player_services.h"
#include "shell/services/build_config.h"

using Params = AnalyticsHelper::Params;
using trelk::gameconfig::CurrencyHelper;
using trelk::gameconfig::CurrencyType;

// The developer flag picks the environment key and turns on debug logging. The client version is
// handed over before the SDK starts.
void DeltaDNAComponent::Init(bool developer, const std::string& playerId) {
  common::MWLogger::Log("Analytics for", device_->AppIdentifier(), "version",
                        std::string(EnvBuildConfig::kClientVersion));
  service_->SetClientVersion(std::string(EnvBuildConfig::kClientVersion));
  service_->StartSdk(std::string(developer ? ENVIRONMENT_DEV_KEY : ENVIRONMENT_LIVE_KEY),
                     std::string(COLLECT_URL), std::string(ENGAGE_URL), playerId);
  if (developer) service_->SetDebugLogging(true);
}

// Empty parts are left out and not written as empty arrays, so a Products with nothing in it
// becomes an empty object.
Params AnalyticsHelper::Products::ToParams() const {
  Params p = Params::object();
  // Currencies and items share one entry shape and differ only in their key names, which the
  // caller passes in.
  const auto list = [](const std::vector<Item>& entries, const char* nameKey, const char* typeKey,
                       const char* amountKey) {
    Params a = Params::array();
    for (const Item& i : entries) {
      Params e = Params::object();
      e[nameKey] = i.name;
      e[typeKey] = i.type;
      e[amountKey] = i.amount;
      a.push_back(std::move(e));
    }
    return a;
  };
  if (!virtualCurrencies.empty()) {
    p["virtualCurrencies"] = list(virtualCurrencies, "virtualCurrencyName",
                                  "virtualCurrencyType", "virtualCurrencyAmount");
  }
  if (!items.empty()) p["items"] = list(items, "itemName", "itemType", "itemAmount");
  if (realCurrency) {
    p["realCurrency"] = {{"realCurrencyType", realCurrency->first},
                         {"realCurrencyAmount", realCurrency->second}};
  }
  return p;
}

// Keeps a pointer to the profile, so the profile must outlive this helper or be replaced by
// another call. Both fields are set before LogAppLoaded, which already reads the player's
// attributes.
void AnalyticsHelper::InitDependencies(const UserProfile& localPlayer, bool production) {
  localPlayer_ = &localPlayer;
  isProductionEnv = production;
  LogAppLoaded();
}

// Without a player the result is an empty object, so events still go out, only without these
// attributes. A missing profile or core info gives zeros and an empty name instead.
Params AnalyticsHelper::GetPlayerAttrs() const {
  Params p = Params::object();
  if (localPlayer_ == nullptr || !localPlayer_->player) return p;
  const auto& player = *localPlayer_->player;
  const auto amount = [&](CurrencyType type) -> int64_t {
    if (!player.coreInfo) return 0;
    // A currency the player has no entry for counts as 0.
    const auto* c = player.coreInfo->currencies.Find(CurrencyHelper::CurrencyTemplateId(type, {}));
    return c != nullptr ? c->amount : 0;
  };
  // The user profile's id wins, then the player's own id, then an empty string.
  p["userID"] = localPlayer_->playerId.value_or(player.playerId.value_or(""));
  p["userLevel"] = player.profile ? player.profile->level : 0;
  p["userScore"] = player.profile ? player.profile->totalTrophyScore : 0;
  p["userXP"] = amount(CurrencyType::PlayerXP);
  p["userKeysAmount"] = amount(CurrencyType::Keys);
  p["userPremiumAmount"] = amount(CurrencyType::Premium);
  p["userCoinsAmount"] = amount(CurrencyType::Coins);
  p["userName"] = player.profile ? player.profile->playerName.value_or("") : std::string();
  return p;
}

// The caller's values are written last and win over a player attribute of the same key: an own
// "userLevel" of 5 replaces the profile's level.
Params AnalyticsHelper::WithAttrs(Params own) const {
  Params p = GetPlayerAttrs();
  for (auto it = own.begin(); it != own.end(); ++it) p[it.key()] = it.value();
  return p;
}

// The social service gets the parameters whole, with a value of 1 to sum; the analytics service
// gets them without the user id key.
void AnalyticsHelper::LogEvent(const std::string& name, const Params& params, bool alsoToFacebook) {
  if (alsoToFacebook) LogFBEvent(name, 1, params);
  RecordDDNAEvent(name, CreateDeltaDNAEvent(params));
}

// Returns a copy without the key held in userIDParam; the caller's parameters stay unchanged.
Params AnalyticsHelper::CreateDeltaDNAEvent(const Params& params) const {
  Params e = Params::object();
  for (auto it = params.begin(); it != params.end(); ++it) {
    if (it.key() != userIDParam) e[it.key()] = it.value();
  }
  return e;
}

void AnalyticsHelper::RecordDDNAEvent(const std::string& name, const Params& event) {
  // An event that comes before the service has started is dropped, not queued.
  if (analytics_->HasStarted()) analytics_->RecordEvent(name, event);
}

// Both product keys are always written, so an exchange with nothing received carries an empty
// object under "productsReceived".
void AnalyticsHelper::LogDeltaDNATransactionEvent(const std::string& name, const Params& params,
                                                  const Products& received, const Products& spent) {
  Params e = CreateDeltaDNAEvent(params);
  e["productsReceived"] = received.ToParams();
  e["productsSpent"] = spent.ToParams();
  RecordDDNAEvent(name, e);
}

void AnalyticsHelper::LogFBEvent(const std::string& name, double valueToSum, const Params& params) {
  if (social_->IsInitialized()) social_->LogAppEvent(name, valueToSum, params);
}

void AnalyticsHelper::LogAppLoaded() {
  LogEvent("appLoaded", GetPlayerAttrs());
  // The attribution service is told of the start without any player attributes.
  attribution_->SendEvent("appLoaded", {});
}

void AnalyticsHelper::LogChangeSkin(const std::string& hero,
                                    const std::optional<std::string>& skin) {
  // A hero set back to no skin is reported with an empty skin id.
  LogEvent("changeHeroSkin", WithAttrs({{"heroID", hero}, {"heroSkinId", skin.value_or("")}}));
}

void AnalyticsHelper::LogUnlockSkin(const std::string& hero, const std::string& skin) {
  LogEvent("heroSkinUnlocked", WithAttrs({{"heroID", hero}, {"heroSkinId", skin}}));
}

void AnalyticsHelper::LogEventNewHero(const std::string& hero) {
  LogEvent("newHero", WithAttrs({{"heroID", hero}}));
}

void AnalyticsHelper::LogSelectedFirstHero(const std::string& hero) {
  LogEvent("selectedHero", WithAttrs({{"heroID", hero}}));
}

// The level passed in isn't used. The event reports userLevel from the profile, so the profile
// must hold the new level before this call.
void AnalyticsHelper::LogPlayerLevelUp(int32_t) { LogEvent("playerLevelUp", GetPlayerAttrs()); }

void AnalyticsHelper::LogTutorialProgress(const std::string& stepName, int32_t stepIndex) {
  LogEvent("tutorial", WithAttrs({{"tutorialProgress", stepName}, {"tutorialStep", stepIndex}}));
}

void AnalyticsHelper::LogPassiveTutorialProgress(const std::string& stepName, int32_t stepIndex,
                                                 common::DateTime serverNow) {
  LogEvent("tutorialPassive",
           WithAttrs({{"tutorialPassiveProgress", stepName},
                      {"tutorialStep", stepIndex},
                      {"playtimeDuration", GetPassiveTutorialCompletionTimeInSecs(serverNow)}}));
}

// Whole seconds since the passive tutorial began, rounded to the nearest, with exact halves going
// to the even number: 2.5 s gives 2 and 3.5 s gives 4.
int64_t AnalyticsHelper::GetPassiveTutorialCompletionTimeInSecs(common::DateTime serverNow) const {
  constexpr int64_t T = common::DateTime::TicksPerSecond;
  const int64_t d = serverNow.TicksSince(passiveTutorialStartedTimeMS);
  int64_t q = d / T;
  int64_t r = d % T;
  // Division in C++ truncates toward zero, so a negative difference is moved to the next lower
  // second with a positive remainder. For -1.25 s, -1 and -0.25 become -2 and 0.75, which then
  // rounds up to -1.
  if (r < 0) {
    r += T;
    q -= 1;
  }
  // Compares twice the remainder with a full second, which avoids fractions; the odd test settles
  // exact halves.
  if (2 * r > T || (2 * r == T && (q & 1) != 0)) q += 1;
  return q;
}

void AnalyticsHelper::LogJoinAlliance(const std::string& name, const std::string& type) {
  LogEvent("joinAlliance", WithAttrs({{"allianceName", name}, {"allianceType", type}}));
}

void AnalyticsHelper::LogLeaveAlliance(const std::optional<std::string>& name,
                                       trelk::game::model::AllianceType type) {
  LogEvent("leaveAlliance", WithAttrs({{"allianceName", name.value_or("")},
                                       {"allianceType", common::NameOf(type)}}));
}

// Sends two events: the premium spent as a transaction, then the creation itself with the
// alliance's details and the same cost.
void AnalyticsHelper::LogAllianceCreated(const std::string& name, const std::string& type,
                                         int32_t premiumCost) {
  LogAllianceCreatedTransaction("createAlliance", premiumCost);
  LogEvent("createAlliance", WithAttrs({{"allianceName", name},
                                        {"allianceType", type},
                                        {"premiumCost", premiumCost}}));
}

void AnalyticsHelper::LogAllianceCreatedTransaction(const std::string& transactionName,
                                                    int32_t premiumCost) {
  Products spent;
  spent.virtualCurrencies.push_back({"Premium", std::string(CURRENCY_TYPE_PREMIUM), premiumCost});
  // The empty braces are the products received: the alliance itself isn't listed as one.
  LogDeltaDNATransactionEvent("transaction",
                              WithAttrs({{"transactionName", transactionName},
                                         {"transactionType", TRANSACTION_TYPE_PURCHASE}}),
                              {}, spent);
}

// Records coins spent under the given name, with nothing received. The level-up methods call it
// before their own event, so one upgrade produces a transaction and a plain event.
void AnalyticsHelper::LogCoinsTransaction(const std::string& productId, int32_t coins) {
  Products spent;
  spent.virtualCurrencies.push_back({"Coins", std::string(CURRENCY_TYPE_GRIND), coins});
  LogDeltaDNATransactionEvent("transaction",
                              WithAttrs({{"transactionName", productId},
                                         {"transactionType", TRANSACTION_TYPE_PURCHASE}}),
                              {}, spent);
}

void AnalyticsHelper::LogHeroLevelUp(const std::string& hero, int32_t newLevel, int32_t coinsCost) {
  LogCoinsTransaction("heroLevelUp", coinsCost);
  LogEvent("heroLevelUp",
           WithAttrs({{"heroID", hero}, {"newHeroLevel", newLevel}, {"coinsCost", coinsCost}}));
}

// The spell's new level and the hero's level are separate values, and the cost appears both here
// and in the coin transaction.
void AnalyticsHelper::LogHeroSpellLevelUp(const std::string& spellId, int32_t newSpellLevel,
                                          const std::string& hero, int32_t heroLevel, int32_t cost) {
  LogCoinsTransaction("heroSpellLevelUp", cost);
  LogEvent("heroSpellLevelUp", WithAttrs({{"heroID", hero},
                                          {"heroLevel", heroLevel},
                                          {"heroSpellId", spellId},
                                          {"newHeroSpellLevel", newSpellLevel},
                                          {"coinsCost", cost}}));
}

// Besides the transaction, this stores how the player was revived, which LogEventBattleEnd reports
// later. With several revives in one battle the last one is kept.
void AnalyticsHelper::LogBattleRevive(bool byVideo, int32_t premiumCost) {
  Products spent;
  if (byVideo) {
    // A video counts as one unit of the currency "VideoAd", and premiumCost is ignored.
    spent.virtualCurrencies.push_back({"VideoAd", std::string(CURRENCY_TYPE_GRIND), 1});
    isRevivedBy = std::string(ANALYTICS_REVIVE_ADS);
  } else {
    spent.virtualCurrencies.push_back({"Premium", std::string(CURRENCY_TYPE_PREMIUM), premiumCost});
    isRevivedBy = std::string(ANALYTICS_REVIVE_GEMS);
  }
  LogDeltaDNATransactionEvent(
      "transaction",
      WithAttrs({{"transactionName", "revive"}, {"transactionType", TRANSACTION_TYPE_PURCHASE}}), {},
      spent);
}

void AnalyticsHelper::LogEventMatchMakingTime(const std::string& battleType, double seconds) {
  // The caller passes seconds and the event carries milliseconds: 2.5 becomes 2500.
  LogEvent("matchMakingTimeMS", WithAttrs({{"battleType", battleType}, {"timeMS", seconds * 1000}}));
}

// Reports one purchase with real money to up to three services, each with its own form of the
// price. The local log gets the product and transaction ids but not the receipt.
void AnalyticsHelper::LogEventIAP(const std::string& productId, const std::string& productName,
                                  int32_t priceCents, const std::vector<Currency>& received,
                                  const std::string& receipt, const std::string& transactionId) {
  common::MWLogger::Log("Purchase of", productId, "transaction", transactionId);
  const Params params = WithAttrs({{"productID", productId},
                                   {"transactionReceipt", receipt},
                                   {"transactionID", transactionId},
                                   {"transactionName", productName},
                                   {"transactionType", TRANSACTION_TYPE_PURCHASE}});
  // The social and attribution services get the price in dollars, so 499 cents become 4.99, while
  // the transaction below keeps the whole 499.
  const double amount = priceCents / 100.0;
  // Checked here because this call goes to the social service directly and not through LogFBEvent.
  if (social_->IsInitialized()) social_->LogPurchase(amount, "USD", params);
  Products got;
  for (const Currency& c : received) {
    got.virtualCurrencies.push_back(
        {c.currencyTemplateId.value_or(""), std::string(CURRENCY_TYPE_PREMIUM), c.amount});
  }
  Products spent;
  spent.realCurrency = std::make_pair(std::string("USD"), int64_t{priceCents});
  LogDeltaDNATransactionEvent("transaction", params, got, spent);
  // The attribution service hears of purchases only in the production environment, so test
  // purchases elsewhere don't count as revenue there.
  if (isProductionEnv) {
    std::ostringstream revenue;
    revenue << amount;
    attribution_->SendEvent("af_purchase",
                            {{"af_currency", "USD"}, {"af_revenue", revenue.str()}, {"af_quantity", "1"}});
  }
}

// The rewards are nested under "reward" in a plain event, not sent as a transaction, so they don't
// appear under "productsReceived".
void AnalyticsHelper::LogQuestCompletion(const std::string& questId,
                                         const std::vector<Currency>& rewards) {
  Params reward = Params::object();
  reward["rewardName"] = "Quest Rewards";
  Products products;
  for (const Currency& c : rewards) {
    products.items.push_back({c.currencyTemplateId.value_or(""), "Currency", c.amount});
  }
  // ToParams leaves out empty lists, so a quest without rewards has an empty object here.
  reward["rewardProducts"] = products.ToParams();
  Params p = WithAttrs({{"missionID", questId}});
  p["isTutorial"] = false;
  p["missionName"] = "completeQuest";
  p["reward"] = std::move(reward);
  LogEvent("missionCompleted", p);
}

std::string AnalyticsHelper::GetBattleType(const trelk::gameconfig::MapTemplate& map) {
  // Tested first, so a cooperative map counts as "coop" even when it is also marked single-player.
  if (map.IsCoopMap()) return "coop";
  return map.isSinglePlayerMap ? "single" : "pvp";
}

void AnalyticsHelper::LogUpdateSettings(const trelk::game::model::PlayerSettingsTO& settings) {
  LogEvent("updateSettings",
           WithAttrs({{"musicOn", settings.musicOn},
                      {"sfxOn", settings.soundEffectsOn},
                      {"battleControlLayout", static_cast<int32_t>(settings.controlLayout)}}));
}

// The boost is listed as one received item against its premium price, in a single transaction with
// no separate plain event.
void AnalyticsHelper::LogPurchaseCurrencyBoost(const trelk::gameconfig::CurrencyBoostTemplate& boost) {
  Products spent;
  spent.virtualCurrencies.push_back(
      {"Premium", std::string(CURRENCY_TYPE_PREMIUM), boost.costPremium});
  Products received;
  received.items.push_back({boost.id.value_or(""), "Currency Boost", 1});
  LogDeltaDNATransactionEvent("transaction",
                              WithAttrs({{"transactionName", "purchaseCurrencyBoost"},
                                         {"transactionType", TRANSACTION_TYPE_PURCHASE}}),
                              received, spent);
}

void AnalyticsHelper::LogEventBattleStart(const trelk::gameconfig::MapLevelTemplate& level,
                                          const trelk::gameconfig::MapTemplate& map,
                                          const std::vector<std::string>& heroLevelIds) {
  // Clears what a revive in an earlier battle left behind; without this, the next battle's end
  // would report that revive again.
  isRevivedBy = std::string(ANALYTICS_REVIVE_NO);
  Params p = WithAttrs({{"mapLevelId", level.levelId.value_or("")}});
  // Levels without a difficulty leave the key out instead of sending an empty value.
  if (const auto difficulty = level.GetLevelDifficulty()) p["levelDifficulty"] = *difficulty;
  p["battleType"] = GetBattleType(map);
  for (size_t i = 0; i < heroLevelIds.size(); ++i) {
    // Keys count from 1: two heroes give "hero1" and "hero2".
    p["hero" + std::to_string(i + 1)] = heroLevelIds[i];
  }
  LogEvent("battleStarted", p);
}

// Combines the caller's report with the stored revive state. The play time is ticks times the
// interval, in whole seconds: 1800 ticks of 50 ms make 90000 ms and give 90. The product is formed
// unsigned because signed overflow would be undefined.
void AnalyticsHelper::LogEventBattleEnd(const BattleEndReport& r) {
  using trelk::model::BattleRewardType;
  // Any result other than a win or a draw is reported as "Lose".
  const char* result = r.result == BattleRewardType::Win ? "Win" : r.result == BattleRewardType::Draw ? "Draw" : "Lose";
  Params p = WithAttrs({{"mapLevelId", r.mapLevelId}, {"battleResult", result}});
  p["numOfRealPlayers"] = r.numOfRealPlayers;
  p["totalPlayers"] = r.totalPlayers;
  if (r.map != nullptr) p["battleType"] = GetBattleType(*r.map);
  if (r.levelDifficulty && !r.levelDifficulty->empty()) p["levelDifficulty"] = *r.levelDifficulty;
  p["rewardCoins"] = r.rewardCoins;
  p["rewardKeys"] = r.rewardKeys;
  p["rewardTrophies"] = r.rewardTrophies;
  p["rewardHeroXpEach"] = r.rewardHeroXpEach;
  // Measurements of zero or less are left out, so a missing key means that no positive value was
  // reported, not that the lag was 0.
  const auto positive = [&p](const char* name, int32_t value) {
    if (value > 0) p[name] = value;
  };
  positive("approximateAverageLag", r.averageLag);
  positive("minLag", r.minLag);
  positive("maxLag", r.maxLag);
  positive("approximateAverageOpponentLag", r.averageOpponentLag);
  positive("minOpponentLag", r.minOpponentLag);
  positive("maxOpponentLag", r.maxOpponentLag);
  p["averageFPS"] = r.averageFPS;
  p["minFPS"] = r.minFPS;
  p["maxFPS"] = r.maxFPS;
  positive("numRejectedEvents", r.rejectedEvents);
  // 32-bit arithmetic, truncated, as the backend's reports count it.
  p["playtimeDuration"] = static_cast<int32_t>(static_cast<uint32_t>(r.tickNumber) *
                                               static_cast<uint32_t>(r.tickIntervalMs)) / 1000;
  p["trelkLength"] = 1;
  // The value from the battle's start unless LogBattleRevive changed it since.
  p["revived"] = isRevivedBy;
  LogEvent("battleEnded", p);
}

// Merges the rewards, then reports them against the one price that applies. The event has a name
// of its own but the same product layout as the other transactions.
void AnalyticsHelper::LogEventOpenGacha(const trelk::gameconfig::GatchaTemplate& gacha, bool,
                                        const std::vector<Currency>& rewardedCurrencies,
                                        const std::vector<std::string>& rewardedIconIds) {
  // Sums per currency and counts per icon, in the order first seen.
  std::vector<std::pair<std::string, int64_t>> sums;
  std::vector<std::pair<std::string, int64_t>> icons;
  // Adds to an existing entry or appends a new one: 50 coins, 2 keys and 30 coins become 80 coins
  // and 2 keys. The linear search keeps the order, which a sorted map would lose.
  const auto add = [](auto& list, const std::string& id, int64_t n) {
    for (auto& [key, total] : list) {
      if (key == id) {
        total += n;
        return;
      }
    }
    list.emplace_back(id, n);
  };
  for (const Currency& c : rewardedCurrencies) add(sums, c.currencyTemplateId.value_or(""), c.amount);
  // Each icon id counts as 1, so an icon drawn three times becomes one entry with amount 3.
  for (const std::string& icon : rewardedIconIds) add(icons, icon, 1);
  Products received;
  for (const auto& [id, n] : sums) received.items.push_back({id, "Currency", n});
  for (const auto& [id, n] : icons) received.items.push_back({id, "Icon", n});
  Products spent;
  // Only the first match is reported: a premium price comes before keys, and keys before a video.
  // A gacha with none of these leaves the products spent empty.
  if (gacha.costPremium >= 1) {
    spent.virtualCurrencies.push_back({"Premium", std::string(CURRENCY_TYPE_PREMIUM), gacha.costPremium});
  } else if (gacha.costKeys >= 1) {
    spent.virtualCurrencies.push_back({"Keys", std::string(CURRENCY_TYPE_GRIND), gacha.costKeys});
  } else if (gacha.isCommercialReward) {
    spent.virtualCurrencies.push_back({"VideoAd", std::string(CURRENCY_TYPE_GRIND), 1});
  }
  LogDeltaDNATransactionEvent("openGachaRewards",
                              WithAttrs({{"gachaId", gacha.gatchaId.value_or("")},
                                         {"transactionName", "openGachaRewards"},
                                         {"transactionType", TRANSACTION_TYPE_PURCHASE}}),
                              received, spent);
}
