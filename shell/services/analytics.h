/*
 * Declares the senders of analytics events: a scene component with the collection settings, and a
 * helper whose Log calls take plain game facts as arguments. The helper is built with three
 * outside services and receives the player cache later, through InitDependencies, so that call
 * belongs before any event that needs player attributes. Some of its Log calls override
 * RuleAnalytics, which lets the player rules report through that interface without knowing the
 * helper. The public fields for the tutorial start and the revive kind are shared state that other
 * code can set between events.
 */
#pragma once

// Analytics events: each carries the local player's attributes, read from the
// player cache when the event is made (a reload or another login changes
// them), plus its own parameters. Spending and earning go as transaction
// events with the products received and spent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common/clocks.h"
#include "platform/engine/scene.h"
#include "platform/services/platform_services.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/map_templates.h"
#include "gameconfig/meta_templates.h"
#include "player/player_services.h"
#include "model/results.h"
#include "player/records/player_records.h"

// A forward declaration is enough, because the class appears here just as a reference parameter
// and a pointer member; code that reads the profile needs its full definition.
class UserProfile;

class DeltaDNAComponent final : public platform::engine::Component {
 public:
  // Build settings; stand-ins of the right shape, no account's keys.
  static constexpr std::string_view ENVIRONMENT_LIVE_KEY = "00000000000000000000000000000001";
  static constexpr std::string_view ENVIRONMENT_DEV_KEY = "00000000000000000000000000000002";
  static constexpr std::string_view COLLECT_URL = "https://collect.analytics.invalid/collect/api";
  static constexpr std::string_view ENGAGE_URL = "https://engage.analytics.invalid";

  // Keeps the addresses of both arguments and owns neither, so the service and the device must
  // outlive the component.
  DeltaDNAComponent(platform::services::IAnalyticsService& service,
                    const platform::services::IDeviceInfo& device)
      : service_(&service), device_(&device) {}

  void Init(bool developer, const std::string& playerId);

 private:
  platform::services::IAnalyticsService* service_;
  const platform::services::IDeviceInfo* device_;
};

// Also the events the player rules send (RuleAnalytics).
class AnalyticsHelper final : public RuleAnalytics {
 public:
  using Params = platform::services::EventParams;
  using Currency = trelk::game::model::Currency;

  // The keys mix "ID" and "Id" (userID and heroID, but gachaId and heroSkinId), so use these
  // constants instead of retyping a key; a different spelling would be a different parameter.
  static constexpr std::string_view userIDParam = "userID";
  static constexpr std::string_view mapLevelIdParam = "mapLevelId";
  static constexpr std::string_view gachaIdParam = "gachaId";
  static constexpr std::string_view heroIDParam = "heroID";
  static constexpr std::string_view heroSkinIdParam = "heroSkinId";
  static constexpr std::string_view missionCompletedParam = "missionCompleted";
  static constexpr std::string_view transactionParam = "transaction";
  static constexpr std::string_view CURRENCY_TYPE_PREMIUM = "PREMIUM";
  static constexpr std::string_view CURRENCY_TYPE_GRIND = "GRIND";
  static constexpr std::string_view CURRENCY_TYPE_PREMIUM_GRIND = "PREMIUM_GRIND";
  static constexpr std::string_view TRANSACTION_TYPE_PURCHASE = "PURCHASE";
  static constexpr std::string_view TRANSACTION_TYPE_SALE = "SALE";
  static constexpr std::string_view ANALYTICS_REVIVE_NO = "No";
  static constexpr std::string_view ANALYTICS_REVIVE_GEMS = "Gems";
  static constexpr std::string_view ANALYTICS_REVIVE_ADS = "Ads";

  // The analytics service's product record.
  struct Products {
    struct Item {
      std::string name, type;
      int64_t amount = 0;
    };
    // Virtual currencies and items are lists of the same Item type, so nothing but the chosen list
    // tells them apart.
    std::vector<Item> virtualCurrencies;
    std::vector<Item> items;
    // At most one real-money entry, a string with its 64-bit amount; an empty optional means no
    // real money took part, which differs from an amount of zero.
    std::optional<std::pair<std::string, int64_t>> realCurrency;
    Params ToParams() const;
  };

  // Stores addresses without taking ownership, so all three services must outlive the helper. The
  // player pointer stays null after construction.
  AnalyticsHelper(platform::services::IAnalyticsService& analytics,
                  platform::services::ISocialLoginService& social,
                  platform::services::IAttributionService& attribution)
      : analytics_(&analytics), social_(&social), attribution_(&attribution) {}

  // The starting point for GetPassiveTutorialCompletionTimeInSecs, so it has to be set from the
  // same clock as the `serverNow` passed there. With halves going to even, 2.5 seconds elapsed
  // gives 2 and 3.5 gives 4.
  common::DateTime passiveTutorialStartedTimeMS{};
  // Meant to hold one of the ANALYTICS_REVIVE values, beginning with "No". As a member of the
  // helper it outlasts a single battle: a value set for one battle stays until something assigns
  // another.
  std::string isRevivedBy = std::string(ANALYTICS_REVIVE_NO);
  bool isProductionEnv = false;

  // Keeps the cache, not a copy of its player; sends the app-loaded event.
  void InitDependencies(const UserProfile& localPlayer, bool production);

  // Returns a fresh set by value, so a caller can extend it without touching the helper.
  Params GetPlayerAttrs() const;
  // Forwarding to Facebook is opt-in for each call, since the last argument defaults to false.
  void LogEvent(const std::string& name, const Params& params, bool alsoToFacebook = false);
  Params CreateDeltaDNAEvent(const Params& params) const;
  void RecordDDNAEvent(const std::string& name, const Params& event);
  // Both product arguments have the same type, so swapping them still compiles; what the player
  // received comes first, what was spent second.
  void LogDeltaDNATransactionEvent(const std::string& name, const Params& params,
                                   const Products& received, const Products& spent);
  void LogFBEvent(const std::string& name, double valueToSum, const Params& params);

  void LogAppLoaded();
  // The skin id may be absent here, unlike in LogUnlockSkin, so a change that leaves the hero
  // without a skin id can be reported too.
  void LogChangeSkin(const std::string& heroTemplateId,
                     const std::optional<std::string>& skinId) override;
  void LogUnlockSkin(const std::string& heroTemplateId, const std::string& skinId) override;
  void LogEventNewHero(const std::string& heroTemplateId);
  void LogSelectedFirstHero(const std::string& heroTemplateId);
  void LogPlayerLevelUp(int32_t level) override;
  void LogTutorialProgress(const std::string& stepName, int32_t stepIndex);
  void LogPassiveTutorialProgress(const std::string& stepName, int32_t stepIndex,
                                  common::DateTime serverNow) override;
  void LogJoinAlliance(const std::string& name, const std::string& type);
  // Takes the model's alliance type and an optional name, while LogJoinAlliance and
  // LogAllianceCreated take both as strings; callers of those two must have the type as text
  // already.
  void LogLeaveAlliance(const std::optional<std::string>& name,
                        trelk::game::model::AllianceType type) override;
  void LogAllianceCreated(const std::string& name, const std::string& type, int32_t premiumCost);
  void LogAllianceCreatedTransaction(const std::string& transactionName, int32_t premiumCost);
  void LogCoinsTransaction(const std::string& productId, int32_t coins);
  void LogHeroLevelUp(const std::string& heroTemplateId, int32_t newLevel,
                      int32_t coinsCost) override;
  // The spell level, hero level and cost are all plain integers, so the compiler won't catch a
  // mixed-up order.
  void LogHeroSpellLevelUp(const std::string& spellId, int32_t newSpellLevel,
                           const std::string& heroTemplateId, int32_t heroLevel,
                           int32_t cost) override;
  void LogBattleRevive(bool byVideo, int32_t premiumCost);
  void LogEventMatchMakingTime(const std::string& battleType, double seconds);
  // The price is a whole number of cents, so 4.99 is passed as 499. Four of the arguments are
  // strings, which makes their order the caller's responsibility.
  void LogEventIAP(const std::string& productId, const std::string& productName, int32_t priceCents,
                   const std::vector<Currency>& received, const std::string& receipt,
                   const std::string& transactionId);
  void LogQuestCompletion(const std::string& questId, const std::vector<Currency>& rewards);
  void LogUpdateSettings(const trelk::game::model::PlayerSettingsTO& settings);
  void LogPurchaseCurrencyBoost(const trelk::gameconfig::CurrencyBoostTemplate& boost) override;
  void LogEventBattleStart(const trelk::gameconfig::MapLevelTemplate& level,
                           const trelk::gameconfig::MapTemplate& map,
                           const std::vector<std::string>& heroLevelIds);
  // What the result screen knows at a battle's end; the shell stays free of
  // the battle model, the caller reads these from it.
  struct BattleEndReport {
    std::string mapLevelId;
    // Starts as a loss, so a report whose result was not filled in reads as a lost battle.
    trelk::model::BattleRewardType result = trelk::model::BattleRewardType::Lose;
    int32_t numOfRealPlayers = 0;
    int32_t totalPlayers = 0;
    // Not owned, and null until the caller sets it; the template must stay alive until
    // LogEventBattleEnd has returned.
    const trelk::gameconfig::MapTemplate* map = nullptr;
    // Empty when the level has no difficulty to report, which is distinct from an empty string.
    std::optional<std::string> levelDifficulty;
    // These and the numbers below default to zero, so a value that was not filled in cannot be
    // told from a measured zero.
    int64_t rewardCoins = 0, rewardKeys = 0, rewardTrophies = 0, rewardHeroXpEach = 0;
    // Each histogram's approximate average, minimum and maximum lag in ms.
    int32_t averageLag = 0, minLag = 0, maxLag = 0;
    int32_t averageOpponentLag = 0, minOpponentLag = 0, maxOpponentLag = 0;
    double averageFPS = 0, minFPS = 0, maxFPS = 0;
    int32_t rejectedEvents = 0;
    int32_t tickNumber = 0;
    int32_t tickIntervalMs = 0;
  };
  void LogEventBattleEnd(const BattleEndReport& report);
  void LogEventOpenGacha(const trelk::gameconfig::GatchaTemplate& gacha, bool tutorial,
                         const std::vector<Currency>& rewardedCurrencies,
                         const std::vector<std::string>& rewardedIconIds);

  // "coop", "single" or "pvp".
  static std::string GetBattleType(const trelk::gameconfig::MapTemplate& map);

  // Seconds from the passive tutorial's start to `serverNow`, rounded to the
  // nearest, halves to even.
  int64_t GetPassiveTutorialCompletionTimeInSecs(common::DateTime serverNow) const;

 private:
  // Takes the event's own parameters by value: it can add to its copy and return it while the
  // caller's set stays as it was. Callers done with their set can move it in.
  Params WithAttrs(Params own) const;

  platform::services::IAnalyticsService* analytics_;
  platform::services::ISocialLoginService* social_;
  platform::services::IAttributionService* attribution_;
  // Null until InitDependencies supplies the cache. The pointer is to const, so the helper reads
  // the profile without changing it, and the profile must outlive its use here.
  const UserProfile* localPlayer_ = nullptr;
};
