/*
 * Holds the local copy of the player with its chats, notifications and player cards, and applies
 * the currency rules to the balances. Received state enters through SetPlayer or
 * SetNonNullPlayerElements, which both end in NoteSettings to bring the device settings up to
 * date. The message lists run from newest to oldest beside an index by id, and unknown senders go
 * into missingPlayerInfos until CachePlayerInfos takes them out. Currency calls turn a type and an
 * optional bound id into a template id and create a missing balance at 0, so even a query can add
 * a record.
 */
#include "player/player_services.h"

#include <algorithm>

#include "foundation/common/int_math.h"

#include <string>

using trelk::game::model::Currency;
using trelk::game::model::PlayerAdditionalInfoTO;
using trelk::game::model::PlayerCoreTO;
using trelk::game::model::PlayerSettingsTO;
using trelk::game::model::PlayerTO;
using trelk::gameconfig::CurrencyHelper;
using trelk::gameconfig::CurrencyType;

// Listeners run one after another inside the top-up call, and get the amount added, not the new
// balance.
void GameEventNotifier::OnTopupCurrency(const Currency& currency) const {
  for (const TopupListener& listener : topupListeners_) listener(currency);
}

void UserProfile::SetPlayer(PlayerTO received) {
  // Copied before the move on the next line, after which received no longer has reliable contents.
  playerId = received.playerId;
  player = std::move(received);
  NoteSettings();
}

// Updates the held player in place, creating it first if there is none, whereas SetPlayer replaces
// it whole. playerId stays as it was.
void UserProfile::SetNonNullPlayerElements(PlayerTO&& received) {
  player.GetOrCreate().StoreHeaderParts(std::move(received));
  NoteSettings();
}

// The player's own settings win over the device copy; null means neither is known. The pointer
// leads into this object, so do not keep it across a call that stores new state.
const PlayerSettingsTO* UserProfile::Settings() const {
  if (player && player->additionalInfo && player->additionalInfo->settings) {
    return player->additionalInfo->settings.get();
  }
  return deviceSettings ? &*deviceSettings : nullptr;
}

void UserProfile::NoteSettings() {
  // Without settings in the player, the device copy stays, and Settings falls back to it.
  if (!player || !player->additionalInfo || !player->additionalInfo->settings) return;
  const PlayerSettingsTO& own = *player->additionalInfo->settings;
  // Equal settings end here, so the callback runs only for a first or changed value.
  if (deviceSettings && *deviceSettings == own) return;
  // Stored before the callback, so a nested call with the same settings stops at the comparison
  // above.
  deviceSettings = own;
  if (onSettingsKnown) onSettingsKnown(own);
}

// Stage 99 is not finished yet, 100 is. Without a player or additional info the answer is false.
bool UserProfile::HasFinishedTutorial() const {
  return player && player->additionalInfo &&
         static_cast<int32_t>(player->additionalInfo->lastCompletedTutorialStage) > 99;
}

// Missing data counts as stage 0 and so as being in the battle tutorial. Stage 19 gives true, 20
// gives false.
bool UserProfile::IsInBattleTutorialStage() const {
  const int32_t stage = player && player->additionalInfo
                            ? static_cast<int32_t>(player->additionalInfo->lastCompletedTutorialStage)
                            : 0;
  return stage < 20;
}

// Host, port, seed, participants and the selected ids stay; only the ticket and the battle id go.
void UserProfile::ClearLastBattleData() {
  if (!player || !player->battleConnection) return;
  player->battleConnection->lastBattleTicket.reset();
  player->battleConnection->lastBattleId.reset();
}

// Notes an id whose card is not held. Absent ids and ids with a card are passed over, and a
// repeated id is kept once.
void UserProfile::MarkMissing(const std::optional<std::string>& id) {
  if (id && !playerInfos.contains(*id)) missingPlayerInfos.insert(*id);
}

namespace {
// Null if either level is absent. The pointer leads into the notification, so it ends with it or
// when the message is moved away.
const trelk::game::model::ChatMessageTO* MessageOf(const trelk::game::model::NotificationTO& n) {
  return n.messageNotificationTO && n.messageNotificationTO->message
             ? &*n.messageNotificationTO->message
             : nullptr;
}
}  // namespace

int32_t UserProfile::GetMessageInsertDescIndex(const trelk::game::model::ChatMessageTO* message,
                                               const std::vector<NotificationPtr>& list) {
  // A notification without a message counts as sent at time 0.
  return InsertDescIndex(list, message ? message->timeOfSending : 0, [](const NotificationPtr& n) {
    const auto* m = MessageOf(*n);
    return m ? m->timeOfSending : int64_t{0};
  });
}

void UserProfile::AddMessageNotification(trelk::game::model::NotificationTO notification) {
  // The id is needed for the index, so a notification without one is not taken. For a repeated id
  // the held version stays.
  if (!notification.notificationId ||
      messageNotificationsIds.contains(*notification.notificationId)) {
    return;
  }
  const int32_t at = GetMessageInsertDescIndex(MessageOf(notification), messageNotifications);
  // A negative position means no place in the list. Leaving before the index is touched lets the
  // same id be offered again later.
  if (at < 0) return;
  // List and index share this one object. The argument has been moved from, so everything below
  // reads through held.
  auto held = std::make_shared<trelk::game::model::NotificationTO>(std::move(notification));
  messageNotifications.insert(messageNotifications.begin() + at, held);
  messageNotificationsIds[*held->notificationId] = held;
  if (const auto* m = MessageOf(*held)) MarkMissing(m->senderId);
}

void UserProfile::DeleteMessageNotification(std::string_view notificationId) {
  std::vector<NotificationPtr> kept;
  for (auto& n : messageNotifications) {
    if (n->notificationId.value_or("") != notificationId) kept.push_back(n);
  }
  if (auto it = messageNotificationsIds.find(notificationId); it != messageNotificationsIds.end()) {
    messageNotificationsIds.erase(it);
  }
  // Replaced last: notificationId may be a view into the very notification being deleted, which
  // the old list keeps alive through the index lookup.
  messageNotifications = std::move(kept);
}

int32_t UserProfile::GetChatInsertDescIndex(const trelk::game::model::ChatMessageTO& line,
                                            const ChatList& list) {
  return InsertDescIndex(list, line.timeOfSending,
                         [](const ChatLinePtr& l) { return l->timeOfSending; });
}

// Takes a batch into the list and index the caller passes, which must belong together.
void UserProfile::AddNewChatMessages(const std::vector<trelk::game::model::ChatMessageTO>& lines,
                                     ChatList& list, ChatIndex& index) {
  for (const auto& line : lines) {
    std::string id = line.GetId();
    // The index grows with each line taken, so this also catches an id repeated within the batch.
    if (index.contains(id)) continue;
    const int32_t at = GetChatInsertDescIndex(line, list);
    // A line without a place is not indexed either, and can be offered again.
    if (at < 0) continue;
    auto held = std::make_shared<trelk::game::model::ChatMessageTO>(line);
    list.insert(list.begin() + at, held);
    index.emplace(std::move(id), held);
    MarkMissing(held->senderId);
  }
  // Trimmed once, after the whole batch is in.
  RemoveOldChatMessages(list, index);
}

void UserProfile::RemoveOldChatMessages(ChatList& list, ChatIndex& index) {
  while (list.size() > static_cast<size_t>(kMaxListEntries)) {
    // The id is read and erased before pop_back, which may free the line. A line dropped here is
    // forgotten and could be taken again.
    index.erase(list.back()->GetId());
    list.pop_back();
  }
}

int32_t UserProfile::GetAllianceInsertDescIndex(int64_t timeSent) const {
  return InsertDescIndex(allianceNotifications, timeSent,
                         [](const AllianceFeedPtr& e) { return e->timeSent; });
}

// Returns true once the entry was inserted. An entry already held, or one without a place, gives
// false and changes nothing.
bool UserProfile::AddAllianceNotification(AllianceFeedEntry entry) {
  // Any held version counts, not only the newest: a backend sending an older
  // version again would otherwise list the same entry twice.
  for (const AllianceFeedPtr& held : allianceNotifications) {
    // Same id with another time is a new version, and both stay listed.
    if (held->timeSent == entry.timeSent && held->notificationId == entry.notificationId) return false;
  }
  const int32_t at = GetAllianceInsertDescIndex(entry.timeSent);
  if (at < 0) return false;
  auto kept = std::make_shared<const AllianceFeedEntry>(std::move(entry));
  allianceNotifications.insert(allianceNotifications.begin() + at, kept);
  // The index moves to the version added last, while earlier ones remain in the list only.
  allianceNotificationsIds.insert_or_assign(kept->notificationId, kept);
  for (const std::string& id : kept->namedPlayerIds) MarkMissing(id);
  RemoveOldAllianceNotifications();
  return true;
}

void UserProfile::RemoveOldAllianceNotifications() {
  while (allianceNotifications.size() > static_cast<size_t>(kMaxListEntries)) {
    // This copy of the pointer keeps the entry alive after pop_back, for the lookup and comparison
    // below.
    const AllianceFeedPtr oldest = allianceNotifications.back();
    allianceNotifications.pop_back();
    // A newer version of the id may still be listed; the index keeps it.
    const auto it = allianceNotificationsIds.find(oldest->notificationId);
    // Compares the objects, not the ids. With one id listed at times 10 and 20 and the index on
    // 20, dropping 10 leaves the index alone.
    if (it != allianceNotificationsIds.end() && it->second == oldest) allianceNotificationsIds.erase(it);
  }
}

void UserProfile::ClearAllianceNotifications() {
  allianceNotifications.clear();
  allianceNotificationsIds.clear();
}

// Both are emptied together: an id left in the index would make AddNewChatMessages skip that line
// later.
void UserProfile::ClearGlobalMessages() {
  globalMessages.clear();
  globalMsgIds.clear();
}

// Unlike LeaveChatRoom, this forgets the ids too, so the same lines can be taken again.
void UserProfile::ClearBattleMessages() {
  battleMessages.clear();
  battleMsgIds.clear();
}

// Every room other than kGlobalRoom shares the one battle list. The result is the live list, not a
// copy.
const UserProfile::ChatList& UserProfile::GetChatRoomMessages(std::string_view roomId) const {
  return roomId == kGlobalRoom ? globalMessages : battleMessages;
}

UserProfile::ChatLinePtr UserProfile::GetLastChatRoomMessage(std::string_view roomId) const {
  if (roomId == kGlobalRoom && !globalMessages.empty()) return globalMessages.front();
  return battleMessages.empty() ? nullptr : battleMessages.front();
}

void UserProfile::LeaveChatRoom(std::string_view roomId) {
  // The battle index stays, so lines seen before are not taken again.
  if (roomId != kGlobalRoom) battleMessages.clear();
}

// Asks the index, not the list, so after LeaveChatRoom a battle line is still known though no
// longer listed.
bool UserProfile::HasMessage(std::string_view lineId, std::string_view roomId) const {
  return roomId == kGlobalRoom ? globalMsgIds.contains(lineId) : battleMsgIds.contains(lineId);
}

void UserProfile::CacheLocalPlayerInfo() {
  if (!playerId || !player) return;
  // Finds the held card or adds an empty one. Only the members set below are overwritten; the
  // others, such as trophyCount, keep their value.
  auto [it, added] = playerInfos.try_emplace(*playerId);
  (void)added;
  trelk::game::model::PlayerInfoTO& info = it->second;
  info.playerId = *playerId;
  if (player->profile) {
    info.level = player->profile->level;
    info.portrait = player->profile->playerProfileIconId;
    info.name = player->profile->playerName;
  }
  missingPlayerInfos.erase(*playerId);
}

void UserProfile::CachePlayerInfos(const std::vector<trelk::game::model::PlayerInfoTO>& infos,
                                   const std::vector<std::string>& invalidPlayerIds) {
  for (const auto& info : infos) {
    const std::string id = info.playerId.value_or("");
    // try_emplace leaves a card that is already held as it is, and adds only new ones.
    playerInfos.try_emplace(id, info);
    missingPlayerInfos.erase(id);
  }
  // Ids reported as invalid will get no card, so they leave the missing set as well.
  for (const auto& id : invalidPlayerIds) missingPlayerInfos.erase(id);
  // Lowered whatever came back, even for two empty lists.
  gettingMissingPlayerIds = false;
}

// The local card is refreshed first, so asking for the player's own id gives the current name,
// level and portrait. An unknown id gives null and is not marked as missing.
const trelk::game::model::PlayerInfoTO* UserProfile::GetPlayerInfoById(std::string_view id) {
  CacheLocalPlayerInfo();
  const auto it = playerInfos.find(id);
  return it == playerInfos.end() ? nullptr : &it->second;
}

// Tests for equality: stage 20 gives true, 19 and 21 give false.
bool UserProfile::HasFinishedBattleTutorial() const {
  return player && player->additionalInfo &&
         static_cast<int32_t>(player->additionalInfo->lastCompletedTutorialStage) == 20;
}

bool UserProfile::HasFinnishedPassiveTutorial(trelk::game::model::PassiveTutorialStage stage) const {
  if (!player || !player->additionalInfo) return false;
  const auto& done = player->additionalInfo->completedPassiveTutorialStages;
  return std::find(done.begin(), done.end(), stage) != done.end();
}

namespace {

// An empty bound id names the unbound balance; it is no bound id.
const PlayerCoreService::BoundId& Bound(const PlayerCoreService::BoundId& id) {
  // Static, because the function returns a reference and the empty id must outlive the call.
  static const PlayerCoreService::BoundId none;
  return id && !id->empty() ? id : none;
}

// The reference leads into the map. Adding another record can move it, so do not hold it across a
// lookup that may add one.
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
  // Called for its effect: it makes sure the record exists, so the Find below cannot return null.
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
  // Without a bound id the first lookup already was the unbound balance, and adding it again would
  // count it twice. Bound 30 and unbound 50 give 80.
  if (bound) total = common::WrapAdd(total, GetCurrency(core, type, std::nullopt).amount);
  return total;
}

// Pays from the bound balance first, then from the unbound one. With 30 bound and 50 unbound,
// paying 60 leaves -30, then 20: bound becomes 0 and unbound 20. Paying 90 ends at -10 and fails.
// The second member of the result is what remains in the balance used last, or the negative
// shortfall.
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
  // Checked before either balance is written, so a failed payment takes nothing.
  if (left < 0) return {ConsumeCurrencyStatus::NoEnoughCurrency, left};
  GetCurrency(core, type, bound).amount = 0;
  unbound.amount = left;
  return {ConsumeCurrencyStatus::Success, left};
}

// Builds the record and passes it on. All three overloads end in the map version, the one place
// that changes the amount and notifies.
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
  // Comes after the change, so a listener that reads the balance sees the new amount.
  eventNotifier_->OnTopupCurrency(currency);
}

bool PlayerCoreService::IsCurrencyBoostAvailable(
    const PlayerAdditionalInfoTO& info, const trelk::gameconfig::CurrencyBoostTemplate& boost,
    common::ClockTime& clock) const {
  const int64_t now = clock.GetCurrentTimeLongMs();
  bool available = true;
  for (const auto& record : info.currencyBoosts) {
    // The last record of the currency decides, and without one the boost is available. With an end
    // at 500, time 500 is still false and 501 true.
    if (record.currencyType == boost.boostedCurrency) available = record.endTimeMS < now;
  }
  return available;
}

// One running record is enough, whatever its position. With an end at 500, 499 is boosted and 500
// is not.
bool PlayerCoreService::IsCurrencyBoosted(const PlayerAdditionalInfoTO& info, CurrencyType type,
                                          common::ClockTime& clock) const {
  const int64_t now = clock.GetCurrentTimeLongMs();
  for (const auto& record : info.currencyBoosts) {
    if (record.currencyType == type && now < record.endTimeMS) return true;
  }
  return false;
}

// Only compares and deducts nothing; an empty cost is payable. Entries are checked singly against
// the full balance, not summed, so the answer holds for a list naming each currency once.
bool PlayerCoreService::CanPayAmount(PlayerCoreTO& core, const std::vector<Currency>& cost) {
  for (const Currency& c : cost) {
    if (GetOrCreateCurrency(core, c.currencyTemplateId.value_or(std::string())).amount < c.amount) {
      return false;
    }
  }
  return true;
}

namespace {

// Writes absent text as the word null, so a recorded line keeps its number of parts.
std::string Text(const std::optional<std::string>& s) { return s ? *s : "null"; }

}  // namespace

// A record is the method name and its arguments in order, parted by spaces, such as
// "LogHeroLevelUp h1 5 200" for level 5 at 200 coins. Code that compares these lines depends on
// the exact text.
void RecordingRuleAnalytics::LogHeroLevelUp(const std::string& heroTemplateId, int32_t newLevel,
                                            int32_t coinsCost) {
  calls.push_back("LogHeroLevelUp " + heroTemplateId + " " + std::to_string(newLevel) + " " +
                  std::to_string(coinsCost));
}

void RecordingRuleAnalytics::LogHeroSpellLevelUp(const std::string& spellId, int32_t spellLevel,
                                                 const std::string& heroTemplateId,
                                                 int32_t heroLevel, int32_t coinsCost) {
  // Spell id and level come before hero id and level: "LogHeroSpellLevelUp s1 2 h1 7 300".
  calls.push_back("LogHeroSpellLevelUp " + spellId + " " + std::to_string(spellLevel) + " " +
                  heroTemplateId + " " + std::to_string(heroLevel) + " " +
                  std::to_string(coinsCost));
}

void RecordingRuleAnalytics::LogPlayerLevelUp(int32_t playerLevel) {
  calls.push_back("LogPlayerLevelUp " + std::to_string(playerLevel));
}

// The skin may be absent here, giving "LogChangeSkin h1 null".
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
  // Records the id alone, not the boost's other data.
  calls.push_back("LogPurchaseCurrencyBoost " + Text(boost.id));
}

void RecordingRuleAnalytics::LogPassiveTutorialProgress(const std::string& stageName,
                                                        int32_t stageNumber,
                                                        common::DateTime serverNow) {
  // The time is written as Unix milliseconds, a plain number without spaces.
  calls.push_back("LogPassiveTutorialProgress " + stageName + " " + std::to_string(stageNumber) +
                  " " + std::to_string(common::DateUtils::DateTimeToUnixMs(serverNow)));
}

void RecordingRuleAnalytics::LogLeaveAlliance(const std::optional<std::string>& allianceName,
                                              trelk::game::model::AllianceType allianceType) {
  // The type is written as its number, not its name: a Private alliance without a name gives
  // "LogLeaveAlliance null 1".
  calls.push_back("LogLeaveAlliance " + Text(allianceName) + " " +
                  std::to_string(static_cast<int32_t>(allianceType)));
}
