#pragma once

// The client services that the player rules use: the local player's profile
// with the replace rules of received states, the balance service, the
// client-wide event of top-ups, and the client-wide context the rules read.
// The context is an interface: the session's context implements it; the
// offline one here records what the rules asked.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/common/clocks.h"
#include "gameconfig/meta_templates.h"
#include "net/rpc/rpc_commands.h"
#include "player/notifications.h"
#include "player/player_state.h"

namespace trelk::gameconfig {
class GameConfig;
}
namespace trelk::game::model {
class AllianceNotificationTO;
}

class GameEventNotifier {
 public:
  using TopupListener = std::function<void(const trelk::game::model::Currency&)>;

  void AddTopupListener(TopupListener listener) { topupListeners_.push_back(std::move(listener)); }
  // Raised with the record handed to the top-up (the amount added).
  void OnTopupCurrency(const trelk::game::model::Currency& currency) const;

 private:
  std::vector<TopupListener> topupListeners_;
};

class UserProfile {
 public:
  // The local player's state; absent before the first sync.
  protobuf::Owned<trelk::game::model::PlayerTO> player;
  std::optional<std::string> playerId;

  // A sync reply: the received state becomes the local one whole.
  void SetPlayer(trelk::game::model::PlayerTO received);
  // A reply header: each present part replaces the local part (the received
  // object is taken over); the header's id is ignored. Before the first sync
  // the parts start a state of their own.
  void SetNonNullPlayerElements(trelk::game::model::PlayerTO&& received);

  bool HasFinishedTutorial() const;
  bool IsInBattleTutorialStage() const;
  void ClearLastBattleData();

  // The settings last known on this device stand in for the player's own
  // until a sync brings them, so that a restart with the music off plays
  // none at the login.
  std::optional<trelk::game::model::PlayerSettingsTO> deviceSettings;
  // Told the player's settings whenever a sync, a header or a change brings
  // them (the device keeps them for the next start).
  std::function<void(const trelk::game::model::PlayerSettingsTO&)> onSettingsKnown;
  // The player's settings, else the device's, else null.
  const trelk::game::model::PlayerSettingsTO* Settings() const;
  // After the player's settings changed: the device takes them.
  void NoteSettings();

  // The cache of notifications, chat lines and other players' cards. The
  // lists are newest first; an entry older than every held one is taken only
  // while fewer than kMaxListEntries are held. Entries are shared between a
  // list and its index by id.
  static constexpr int32_t kMaxListEntries = 40;
  static constexpr std::string_view kGlobalRoom = "@global";
  using NotificationPtr = std::shared_ptr<trelk::game::model::NotificationTO>;
  using ChatLinePtr = std::shared_ptr<trelk::game::model::ChatMessageTO>;
  using ChatList = std::vector<ChatLinePtr>;
  using ChatIndex = std::map<std::string, ChatLinePtr, std::less<>>;

  bool isOnline = false;
  std::vector<std::string> shownBundleIds;
  std::vector<NotificationPtr> messageNotifications;
  std::map<std::string, NotificationPtr, std::less<>> messageNotificationsIds;
  ChatList globalMessages;
  ChatList battleMessages;
  ChatIndex globalMsgIds;
  ChatIndex battleMsgIds;
  std::map<std::string, trelk::game::model::PlayerInfoTO, std::less<>> playerInfos;
  std::set<std::string, std::less<>> missingPlayerInfos;
  bool gettingMissingPlayerIds = false;

  int32_t messageNotificationCount() const { return static_cast<int32_t>(messageNotifications.size()); }
  const std::vector<NotificationPtr>& GetMessageNotifications() const { return messageNotifications; }
  // Message notifications are never trimmed: newer ones grow the list past
  // the limit.
  void AddMessageNotification(trelk::game::model::NotificationTO notification);
  void DeleteMessageNotification(std::string_view notificationId);
  static int32_t GetMessageInsertDescIndex(const trelk::game::model::ChatMessageTO* message,
                                           const std::vector<NotificationPtr>& list);

  void AddNewGlobalMessages(const std::vector<trelk::game::model::ChatMessageTO>& lines) {
    AddNewChatMessages(lines, globalMessages, globalMsgIds);
  }
  void AddNewBattleMessages(const std::vector<trelk::game::model::ChatMessageTO>& lines) {
    AddNewChatMessages(lines, battleMessages, battleMsgIds);
  }
  // Chat lists are trimmed back to the limit after each batch.
  void AddNewChatMessages(const std::vector<trelk::game::model::ChatMessageTO>& lines,
                          ChatList& list, ChatIndex& index);
  static int32_t GetChatInsertDescIndex(const trelk::game::model::ChatMessageTO& line,
                                        const ChatList& list);
  static void RemoveOldChatMessages(ChatList& list, ChatIndex& index);
  void ClearGlobalMessages();
  void ClearBattleMessages();
  const ChatList& GetChatRoomMessages(std::string_view roomId) const;
  ChatLinePtr GetLastChatRoomMessage(std::string_view roomId) const;
  void LeaveChatRoom(std::string_view roomId);
  bool HasMessage(std::string_view lineId, std::string_view roomId) const;

  std::set<std::string, std::less<>>& GetMissingPlayerInfoIds() { return missingPlayerInfos; }
  void CacheLocalPlayerInfo();
  void CachePlayerInfos(const std::vector<trelk::game::model::PlayerInfoTO>& infos,
                        const std::vector<std::string>& invalidPlayerIds = {});
  const trelk::game::model::PlayerInfoTO* GetPlayerInfoById(std::string_view playerId);

  // The alliance feed, newest first by sending time. Its messages belong to
  // the protocol library above this one, so an entry is held with what the
  // list rules read (id, time, the player ids it names) beside the entry.
  struct AllianceFeedEntry {
    std::string notificationId;
    int64_t timeSent = 0;
    std::vector<std::string> namedPlayerIds;
    std::shared_ptr<const trelk::game::model::AllianceNotificationTO> notification;
  };
  using AllianceFeedPtr = std::shared_ptr<const AllianceFeedEntry>;
  std::vector<AllianceFeedPtr> allianceNotifications;
  // The newest version of each id; earlier versions stay in the list.
  std::map<std::string, AllianceFeedPtr, std::less<>> allianceNotificationsIds;

  const std::vector<AllianceFeedPtr>& GetAllianceNotifications() const {
    return allianceNotifications;
  }
  bool HasAllianceNotification(std::string_view notificationId) const {
    return allianceNotificationsIds.contains(notificationId);
  }
  // False when the entry is dropped: a version with its id and time is held,
  // or it is older than every one of a full list.
  bool AddAllianceNotification(AllianceFeedEntry entry);
  int32_t GetAllianceInsertDescIndex(int64_t timeSent) const;
  void RemoveOldAllianceNotifications();
  void ClearAllianceNotifications();

  bool HasFinishedBattleTutorial() const;
  bool HasFinnishedPassiveTutorial(trelk::game::model::PassiveTutorialStage stage) const;

  // The shared newest-first index: the place before the first held entry
  // strictly older than `time`; the end when none is older, unless the list
  // is full (-1).
  template <class List, class TimeOf>
  static int32_t InsertDescIndex(const List& list, int64_t time, TimeOf timeOf) {
    if (list.empty()) return 0;
    for (size_t i = 0; i < list.size(); ++i) {
      if (timeOf(list[i]) < time) return static_cast<int32_t>(i);
    }
    if (list.size() >= static_cast<size_t>(kMaxListEntries)) return -1;
    return static_cast<int32_t>(list.size());
  }

 private:
  void MarkMissing(const std::optional<std::string>& playerId);
};

enum class ConsumeCurrencyStatus : int32_t { Success = 0, NoEnoughCurrency = 1 };

struct ConsumeCurrencyResult {
  ConsumeCurrencyStatus status = ConsumeCurrencyStatus::Success;
  // The new balance of the currency that paid last, or the shortfall as a
  // negative number.
  int32_t balanceAfterConsumed = 0;
};

struct CurrencyChange {
  CurrencyChange(trelk::gameconfig::CurrencyType type, int32_t previous, int32_t next)
      : currencyType(type), previousValue(previous), newValue(next) {}
  trelk::gameconfig::CurrencyType currencyType;
  int32_t previousValue;
  int32_t newValue;
};

// The one place that reads and changes balances. A bound id that is empty
// counts as none: its key is the unbound one, and counting it as bound would
// count one balance twice. A negative amount is never consumed (it fails and
// changes nothing).
class PlayerCoreService {
 public:
  using CurrencyMap = protobuf::KeyedMap<std::string, trelk::game::model::Currency>;
  using BoundId = std::optional<std::string>;

  explicit PlayerCoreService(GameEventNotifier& eventNotifier) : eventNotifier_(&eventNotifier) {}

  trelk::game::model::Currency& GetOrCreateCurrency(trelk::game::model::PlayerCoreTO& core,
                                                    const std::string& currencyTemplateId);
  trelk::game::model::Currency& GetCurrency(trelk::game::model::PlayerCoreTO& core,
                                            trelk::gameconfig::CurrencyType type,
                                            const BoundId& bindToTemplateId);
  int32_t GetTotalAvailableCurrencyAmount(trelk::game::model::PlayerCoreTO& core,
                                          trelk::gameconfig::CurrencyType type,
                                          const BoundId& bindToTemplateId);
  ConsumeCurrencyResult ConsumeCurrency(trelk::game::model::PlayerCoreTO& core,
                                        trelk::gameconfig::CurrencyType type, int32_t amount,
                                        const BoundId& bindToTemplateId);
  void TopupCurrency(trelk::game::model::PlayerCoreTO& core, trelk::gameconfig::CurrencyType type,
                     int32_t amount, const BoundId& bindToTemplateId);
  void TopupCurrency(trelk::game::model::PlayerCoreTO& core,
                     const trelk::game::model::Currency& currency);
  void TopupCurrency(CurrencyMap& currencies, const trelk::game::model::Currency& currency);
  bool IsCurrencyBoostAvailable(const trelk::game::model::PlayerAdditionalInfoTO& info,
                                const trelk::gameconfig::CurrencyBoostTemplate& boost,
                                common::ClockTime& clock) const;
  bool IsCurrencyBoosted(const trelk::game::model::PlayerAdditionalInfoTO& info,
                         trelk::gameconfig::CurrencyType type, common::ClockTime& clock) const;
  bool CanPayAmount(trelk::game::model::PlayerCoreTO& core,
                    const std::vector<trelk::game::model::Currency>& cost);

 private:
  GameEventNotifier* eventNotifier_;
};

// The analytics events the player rules send; the client's analytics helper
// implements it.
class RuleAnalytics {
 public:
  virtual ~RuleAnalytics() = default;
  virtual void LogHeroLevelUp(const std::string& heroTemplateId, int32_t newLevel,
                              int32_t coinsCost) = 0;
  virtual void LogHeroSpellLevelUp(const std::string& spellId, int32_t spellLevel,
                                   const std::string& heroTemplateId, int32_t heroLevel,
                                   int32_t coinsCost) = 0;
  virtual void LogPlayerLevelUp(int32_t playerLevel) = 0;
  virtual void LogChangeSkin(const std::string& heroTemplateId,
                             const std::optional<std::string>& skinId) = 0;
  virtual void LogUnlockSkin(const std::string& heroTemplateId, const std::string& skinId) = 0;
  virtual void LogPurchaseCurrencyBoost(const trelk::gameconfig::CurrencyBoostTemplate& boost) = 0;
  virtual void LogPassiveTutorialProgress(const std::string& stageName, int32_t stageNumber,
                                          common::DateTime serverNow) = 0;
  virtual void LogLeaveAlliance(const std::optional<std::string>& allianceName,
                                trelk::game::model::AllianceType allianceType) = 0;

 protected:
  RuleAnalytics() = default;
  RuleAnalytics(const RuleAnalytics&) = default;
  RuleAnalytics& operator=(const RuleAnalytics&) = default;
};

// Keeps each call as one line of text ("LogUnlockSkin hero skin"), in order.
class RecordingRuleAnalytics final : public RuleAnalytics {
 public:
  void LogHeroLevelUp(const std::string& heroTemplateId, int32_t newLevel,
                      int32_t coinsCost) override;
  void LogHeroSpellLevelUp(const std::string& spellId, int32_t spellLevel,
                           const std::string& heroTemplateId, int32_t heroLevel,
                           int32_t coinsCost) override;
  void LogPlayerLevelUp(int32_t playerLevel) override;
  void LogChangeSkin(const std::string& heroTemplateId,
                     const std::optional<std::string>& skinId) override;
  void LogUnlockSkin(const std::string& heroTemplateId, const std::string& skinId) override;
  void LogPurchaseCurrencyBoost(const trelk::gameconfig::CurrencyBoostTemplate& boost) override;
  void LogPassiveTutorialProgress(const std::string& stageName, int32_t stageNumber,
                                  common::DateTime serverNow) override;
  void LogLeaveAlliance(const std::optional<std::string>& allianceName,
                        trelk::game::model::AllianceType allianceType) override;

  std::vector<std::string> calls;
};

// What the online tier reads of the client-wide context; the shell's global
// context implements it.
class ClientContext {
 public:
  virtual ~ClientContext() = default;
  virtual UserProfile& GetLocalPlayer() = 0;
  // The current configuration (the configuration handler's `config`); null
  // while none is loaded.
  virtual const trelk::gameconfig::GameConfig* GetGameConfig() = 0;
  virtual PlayerCoreService& GetPlayerCoreService() = 0;
  // Hands a change the player made locally to the backend session; it travels
  // with the next command.
  virtual void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange> change) = 0;
  virtual RuleAnalytics& GetRuleAnalytics() = 0;

 protected:
  ClientContext() = default;
  ClientContext(const ClientContext&) = default;
  ClientContext& operator=(const ClientContext&) = default;
};

// The context of tests and of play without the backend: a profile, a
// configuration handed in, and counts of what was asked.
class OfflineClientContext final : public ClientContext {
 public:
  explicit OfflineClientContext(const trelk::gameconfig::GameConfig* config = nullptr)
      : config_(config), core_(notifier) {}

  UserProfile& GetLocalPlayer() override {
    ++localPlayerCalls;
    return profile;
  }
  const trelk::gameconfig::GameConfig* GetGameConfig() override {
    ++configCalls;
    return config_;
  }
  PlayerCoreService& GetPlayerCoreService() override { return core_; }
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange> change) override {
    queuedAudits.push_back(std::move(change));
  }
  RuleAnalytics& GetRuleAnalytics() override { return analytics; }
  void SetGameConfig(const trelk::gameconfig::GameConfig* config) { config_ = config; }

  UserProfile profile;
  RecordingRuleAnalytics analytics;
  GameEventNotifier notifier;
  std::vector<std::shared_ptr<net::rpc::IAuditChange>> queuedAudits;
  int32_t localPlayerCalls = 0;
  int32_t configCalls = 0;

 private:
  const trelk::gameconfig::GameConfig* config_;
  PlayerCoreService core_;
};
