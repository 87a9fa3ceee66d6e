/*
 * Pairs each kind of change with a wire message. The message classes list their fields and tags;
 * GameAuditChange binds one message type to one type number and answers the IAuditChange calls for
 * both; the final subclasses add just a constructor that fills the message. The body is serialised
 * when GetRequestBody is called, not when the change is built. A new kind of change needs a
 * message, an enumerator with its name-table entry, a subclass, and a PB_DEFINE_MESSAGE line in
 * audits.cpp.
 */
#pragma once

// The changes the player makes locally and reports to the backend: the audit
// messages, their type numbers, and one change class per message. A change
// holds its message and travels, serialised, with the next command.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"
#include "net/rpc/rpc_commands.h"
#include "player/player_parts.h"

namespace trelk::game::audit::proto {

using trelk::game::model::Currency;
using trelk::game::model::HeroDeck;
using trelk::game::model::PlayerSettingsTO;

// The id is optional, so an absent id stays distinct from one that is present but empty.
class AcceptFriendAudit : public protobuf::Message<AcceptFriendAudit> {
 public:
  std::optional<std::string> notificationId;
  PB_FIELDS(PB_FIELD(1, notificationId))
};

class AddFacebookFriendAudit : public protobuf::Message<AddFacebookFriendAudit> {
 public:
  std::optional<std::string> facebookId;
  PB_FIELDS(PB_FIELD(1, facebookId))
};

// Carries both the icon being replaced and the one chosen; either may be absent.
class ChangePlayerIconAudit : public protobuf::Message<ChangePlayerIconAudit> {
 public:
  std::optional<std::string> currentIconId;
  std::optional<std::string> newIconId;
  PB_FIELDS(PB_FIELD(1, currentIconId), PB_FIELD(2, newIconId))
};

class ChooseFirstHeroAudit : public protobuf::Message<ChooseFirstHeroAudit> {
 public:
  std::optional<std::string> heroTemplateId;
  PB_FIELDS(PB_FIELD(1, heroTemplateId))
};

// The two lists hold balances as they stood on either side of the change, so the effect is the
// difference between them and is not stored as such.
class CompleteQuestAudit : public protobuf::Message<CompleteQuestAudit> {
 public:
  std::optional<std::string> questId;
  std::vector<Currency> currenciesBefore;
  std::vector<Currency> currenciesAfter;
  PB_FIELDS(PB_FIELD(1, questId), PB_FIELD(2, currenciesBefore), PB_FIELD(3, currenciesAfter))
};

class DeleteNotificationAudit : public protobuf::Message<DeleteNotificationAudit> {
 public:
  std::optional<std::string> notificationId;
  PB_FIELDS(PB_FIELD(1, notificationId))
};

// The type number says everything here, so the message has no fields and its body is empty, though
// still present.
class LeaveBattleAudit : public protobuf::Message<LeaveBattleAudit> {
 public:
  PB_FIELDS()
};

// Filled by GameLogicHandler::LevelUpHero. An unlock is reported the same way as a level up, with
// levelBefore 0 and levelAfter 1. The lists are copies of the whole wallet, not only of the
// currencies spent.
class LevelUpHeroAudit : public protobuf::Message<LevelUpHeroAudit> {
 public:
  std::optional<std::string> heroTemplateId;
  int32_t levelBefore = 0;
  int32_t levelAfter = 0;
  std::vector<Currency> currenciesBefore;
  std::vector<Currency> currenciesAfter;
  PB_FIELDS(PB_FIELD(1, heroTemplateId), PB_FIELD(2, levelBefore), PB_FIELD(3, levelAfter),
            PB_FIELD(4, currenciesBefore), PB_FIELD(5, currenciesAfter))
};

// The tags start at 2 and the two ids come last, at 6 and 7. On the wire a field is known by its
// tag, so members may be reordered here but the tags may not be closed up to start at 1.
class LevelUpHeroSpellAudit : public protobuf::Message<LevelUpHeroSpellAudit> {
 public:
  int32_t levelBefore = 0;
  int32_t levelAfter = 0;
  std::vector<Currency> currenciesBefore;
  std::vector<Currency> currenciesAfter;
  std::optional<std::string> heroTemplateId;
  std::optional<std::string> spellTemplateId;
  PB_FIELDS(PB_FIELD(2, levelBefore), PB_FIELD(3, levelAfter), PB_FIELD(4, currenciesBefore),
            PB_FIELD(5, currenciesAfter), PB_FIELD(6, heroTemplateId),
            PB_FIELD(7, spellTemplateId))
};

// Tag 3 is not used, and the balance lists keep 4 and 5, the tags they have in LevelUpHeroAudit.
// The two levels may lie more than one apart: a climb from 4 to 6 is one message.
class LevelUpPlayerAudit : public protobuf::Message<LevelUpPlayerAudit> {
 public:
  int32_t levelBefore = 0;
  int32_t levelAfter = 0;
  std::vector<Currency> currenciesBefore;
  std::vector<Currency> currenciesAfter;
  PB_FIELDS(PB_FIELD(1, levelBefore), PB_FIELD(2, levelAfter), PB_FIELD(4, currenciesBefore),
            PB_FIELD(5, currenciesAfter))
};

class ProcessBattleRewardsAudit : public protobuf::Message<ProcessBattleRewardsAudit> {
 public:
  std::optional<std::string> notificationId;
  PB_FIELDS(PB_FIELD(1, notificationId))
};

class ProcessLeaderboardRewardsAudit : public protobuf::Message<ProcessLeaderboardRewardsAudit> {
 public:
  std::optional<std::string> notificationId;
  PB_FIELDS(PB_FIELD(1, notificationId))
};

class ProcessMessageNotificationAudit
    : public protobuf::Message<ProcessMessageNotificationAudit> {
 public:
  std::optional<std::string> notificationId;
  PB_FIELDS(PB_FIELD(1, notificationId))
};

// GameLogicHandler::BuyShopCurrency fills this with the pack's id and the wallet on either side of
// the purchase.
class PurchaseShopCurrencyItemAudit : public protobuf::Message<PurchaseShopCurrencyItemAudit> {
 public:
  std::optional<std::string> shopItemId;
  std::vector<Currency> currenciesBefore;
  std::vector<Currency> currenciesAfter;
  PB_FIELDS(PB_FIELD(1, shopItemId), PB_FIELD(2, currenciesBefore), PB_FIELD(3, currenciesAfter))
};

// Holds each deck as a nested message, the new one under tag 1 and the one it replaces under tag
// 2.
class SaveDeckAudit : public protobuf::Message<SaveDeckAudit> {
 public:
  protobuf::Owned<HeroDeck> newDeck;
  protobuf::Owned<HeroDeck> previousDeck;
  PB_FIELDS(PB_FIELD(1, newDeck), PB_FIELD(2, previousDeck))
};

// Carries the settings as a whole and, unlike the deck and icon messages, no previous value.
class SaveSettingsAudit : public protobuf::Message<SaveSettingsAudit> {
 public:
  protobuf::Owned<PlayerSettingsTO> settings;
  PB_FIELDS(PB_FIELD(1, settings))
};

// Plain integers have no absent state: an index never set reads as 0, the same as a deck index of
// 0.
class SetCurrentDeckAudit : public protobuf::Message<SetCurrentDeckAudit> {
 public:
  int32_t newDeckIndex = 0;
  int32_t previousDeckIndex = 0;
  PB_FIELDS(PB_FIELD(1, newDeckIndex), PB_FIELD(2, previousDeckIndex))
};

// ChangeSkinTo leaves heroSkinTemplateId absent when the hero goes back to the default skin, so
// absence is a meaningful value here and not an error.
class SetHeroSkinAudit : public protobuf::Message<SetHeroSkinAudit> {
 public:
  std::optional<std::string> heroTemplateId;
  std::optional<std::string> heroSkinTemplateId;
  PB_FIELDS(PB_FIELD(1, heroTemplateId), PB_FIELD(2, heroSkinTemplateId))
};

// Carries the spell being replaced beside the new one, so the change can be read without knowing
// the earlier state.
class SetHeroSpellAudit : public protobuf::Message<SetHeroSpellAudit> {
 public:
  std::optional<std::string> heroTemplateId;
  std::optional<std::string> currentSpellTemplateId;
  std::optional<std::string> newSpellTemplateId;
  PB_FIELDS(PB_FIELD(1, heroTemplateId), PB_FIELD(2, currentSpellTemplateId),
            PB_FIELD(3, newSpellTemplateId))
};

// Tag 3 is not used. The skin's field is called skinTemplateId here but heroSkinTemplateId in
// SetHeroSkinAudit; both sit under tag 2.
class UnlockHeroSkinAudit : public protobuf::Message<UnlockHeroSkinAudit> {
 public:
  std::optional<std::string> heroTemplateId;
  std::optional<std::string> skinTemplateId;
  std::vector<Currency> currenciesBefore;
  std::vector<Currency> currenciesAfter;
  PB_FIELDS(PB_FIELD(1, heroTemplateId), PB_FIELD(2, skinTemplateId),
            PB_FIELD(4, currenciesBefore), PB_FIELD(5, currenciesAfter))
};

}  // namespace trelk::game::audit::proto

// The matching PB_DEFINE_OWNED line is in audits.cpp; the two have to be kept together.
PB_EXTERN_OWNED(trelk::game::model::HeroDeck);

// The values are written out because AuditType sends them as numbers. They are not contiguous (2
// to 4, 9 and 19 are not used), so a value cannot serve as an index, and renumbering would change
// what a queued change claims to be.
enum class GameAuditChangeType : int32_t {
  ChooseFirstHero = 1,
  DeleteNotification = 5,
  ProcessMessageNotification = 6,
  LevelUpHero = 7,
  LevelUpPlayer = 8,
  SaveDeck = 10,
  SetCurrentDeck = 11,
  ProcessBattleRewards = 12,
  LevelUpHeroSpell = 13,
  UnlockHeroSkin = 14,
  SetHeroSkin = 15,
  ChangePlayerIcon = 16,
  SetHeroSpell = 17,
  SaveSettings = 18,
  CompleteQuest = 20,
  PurchaseShopCurrencyItem = 21,
  ProcessLeaderboardRewards = 22,
  LeaveBattle = 23,
  AddFacebookFriend = 24,
  AcceptFriend = 25,
};

// Has one entry for each of the 20 enumerators. The size is part of the type, so a new enumerator
// needs both an entry here and a larger count.
inline constexpr common::EnumNameTable<GameAuditChangeType, 20> kGameAuditChangeTypeNames{{
    {GameAuditChangeType::ChooseFirstHero, "ChooseFirstHero"},
    {GameAuditChangeType::DeleteNotification, "DeleteNotification"},
    {GameAuditChangeType::ProcessMessageNotification, "ProcessMessageNotification"},
    {GameAuditChangeType::LevelUpHero, "LevelUpHero"},
    {GameAuditChangeType::LevelUpPlayer, "LevelUpPlayer"},
    {GameAuditChangeType::SaveDeck, "SaveDeck"},
    {GameAuditChangeType::SetCurrentDeck, "SetCurrentDeck"},
    {GameAuditChangeType::ProcessBattleRewards, "ProcessBattleRewards"},
    {GameAuditChangeType::LevelUpHeroSpell, "LevelUpHeroSpell"},
    {GameAuditChangeType::UnlockHeroSkin, "UnlockHeroSkin"},
    {GameAuditChangeType::SetHeroSkin, "SetHeroSkin"},
    {GameAuditChangeType::ChangePlayerIcon, "ChangePlayerIcon"},
    {GameAuditChangeType::SetHeroSpell, "SetHeroSpell"},
    {GameAuditChangeType::SaveSettings, "SaveSettings"},
    {GameAuditChangeType::CompleteQuest, "CompleteQuest"},
    {GameAuditChangeType::PurchaseShopCurrencyItem, "PurchaseShopCurrencyItem"},
    {GameAuditChangeType::ProcessLeaderboardRewards, "ProcessLeaderboardRewards"},
    {GameAuditChangeType::LeaveBattle, "LeaveBattle"},
    {GameAuditChangeType::AddFacebookFriend, "AddFacebookFriend"},
    {GameAuditChangeType::AcceptFriend, "AcceptFriend"},
}};
// The unnamed argument only selects the overload for this enum; its value plays no part.
constexpr const auto& EnumNames(GameAuditChangeType) { return kGameAuditChangeTypeNames; }

// One change: its type number and its message, serialised as the body; no
// header. The message is filled by the subclass's constructor.
template <class M, GameAuditChangeType Type>
class GameAuditChange : public net::rpc::IAuditChange {
 public:
  // The number comes from the template argument, so a subclass cannot report a type other than the
  // one it was declared with.
  int32_t AuditType() const override { return static_cast<int32_t>(Type); }
  // Serialises afresh on each call, so the bytes reflect the message as it is at that moment. An
  // optional is returned because the interface allows for no body; here there is a body even when
  // the message has no fields.
  std::optional<protobuf::Bytes> GetRequestBody() const override {
    return protobuf::MessageWriter::ToBytes(audit);
  }

  // Default-constructed first and then assigned by the subclass, so a field its constructor leaves
  // out would go out with its default value.
  M audit;
};

namespace audit_detail {
namespace ap = trelk::game::audit::proto;
using Currencies = std::vector<trelk::game::model::Currency>;
using Text = std::optional<std::string>;
}  // namespace audit_detail

// Takes an absent id without complaint, unlike the two reward changes below, which throw for one.
class AcceptFriendAuditChange final
    : public GameAuditChange<audit_detail::ap::AcceptFriendAudit, GameAuditChangeType::AcceptFriend> {
 public:
  explicit AcceptFriendAuditChange(audit_detail::Text notificationId) {
    audit.notificationId = std::move(notificationId);
  }
};

class AddFacebookFriendAuditChange final
    : public GameAuditChange<audit_detail::ap::AddFacebookFriendAudit,
                             GameAuditChangeType::AddFacebookFriend> {
 public:
  explicit AddFacebookFriendAuditChange(audit_detail::Text facebookId) {
    audit.facebookId = std::move(facebookId);
  }
};

// Both arguments have the same type, so swapping them compiles and reports the change backwards:
// the current icon comes first.
class ChangePlayerIconAuditChange final
    : public GameAuditChange<audit_detail::ap::ChangePlayerIconAudit,
                             GameAuditChangeType::ChangePlayerIcon> {
 public:
  ChangePlayerIconAuditChange(audit_detail::Text currentIconId, audit_detail::Text newIconId) {
    audit.currentIconId = std::move(currentIconId);
    audit.newIconId = std::move(newIconId);
  }
};

class ChooseFirstHeroAuditChange final
    : public GameAuditChange<audit_detail::ap::ChooseFirstHeroAudit,
                             GameAuditChangeType::ChooseFirstHero> {
 public:
  explicit ChooseFirstHeroAuditChange(audit_detail::Text heroTemplateId) {
    audit.heroTemplateId = std::move(heroTemplateId);
  }
};

// The balance lists are taken by value and moved on, so a caller that passes temporaries or moves
// its own lists copies nothing.
class CompleteQuestAuditChange final
    : public GameAuditChange<audit_detail::ap::CompleteQuestAudit,
                             GameAuditChangeType::CompleteQuest> {
 public:
  CompleteQuestAuditChange(audit_detail::Text questId, audit_detail::Currencies currenciesBefore,
                           audit_detail::Currencies currenciesAfter) {
    audit.questId = std::move(questId);
    audit.currenciesBefore = std::move(currenciesBefore);
    audit.currenciesAfter = std::move(currenciesAfter);
  }
};

class DeleteNotificationAuditChange final
    : public GameAuditChange<audit_detail::ap::DeleteNotificationAudit,
                             GameAuditChangeType::DeleteNotification> {
 public:
  explicit DeleteNotificationAuditChange(audit_detail::Text notificationId) {
    audit.notificationId = std::move(notificationId);
  }
};

// There is nothing to fill in, so the default constructor is enough and the type number carries
// the report.
class LeaveBattleAuditChange final
    : public GameAuditChange<audit_detail::ap::LeaveBattleAudit, GameAuditChangeType::LeaveBattle> {
 public:
  LeaveBattleAuditChange() = default;
};

// The arguments follow the order of the message's tags. The levels are stored as given: nothing
// checks that levelAfter lies above levelBefore.
class LevelUpHeroAuditChange final
    : public GameAuditChange<audit_detail::ap::LevelUpHeroAudit, GameAuditChangeType::LevelUpHero> {
 public:
  LevelUpHeroAuditChange(audit_detail::Text heroTemplateId, int32_t levelBefore, int32_t levelAfter,
                         audit_detail::Currencies currenciesBefore,
                         audit_detail::Currencies currenciesAfter) {
    audit.heroTemplateId = std::move(heroTemplateId);
    audit.levelBefore = levelBefore;
    audit.levelAfter = levelAfter;
    audit.currenciesBefore = std::move(currenciesBefore);
    audit.currenciesAfter = std::move(currenciesAfter);
  }
};

// The levels and balances come first and the ids last, the reverse of LevelUpHeroAuditChange. The
// hero's id precedes the spell's, and since both have the same type a swapped pair would still
// compile.
class LevelUpHeroSpellAuditChange final
    : public GameAuditChange<audit_detail::ap::LevelUpHeroSpellAudit,
                             GameAuditChangeType::LevelUpHeroSpell> {
 public:
  LevelUpHeroSpellAuditChange(int32_t levelBefore, int32_t levelAfter,
                              audit_detail::Currencies currenciesBefore,
                              audit_detail::Currencies currenciesAfter,
                              audit_detail::Text heroTemplateId,
                              audit_detail::Text spellTemplateId) {
    audit.levelBefore = levelBefore;
    audit.levelAfter = levelAfter;
    audit.currenciesBefore = std::move(currenciesBefore);
    audit.currenciesAfter = std::move(currenciesAfter);
    audit.heroTemplateId = std::move(heroTemplateId);
    audit.spellTemplateId = std::move(spellTemplateId);
  }
};

// Has no id argument: the level belongs to the player and not to a hero or spell. One change can
// cover several levels gained at once.
class LevelUpPlayerAuditChange final
    : public GameAuditChange<audit_detail::ap::LevelUpPlayerAudit,
                             GameAuditChangeType::LevelUpPlayer> {
 public:
  LevelUpPlayerAuditChange(int32_t levelBefore, int32_t levelAfter,
                           audit_detail::Currencies currenciesBefore,
                           audit_detail::Currencies currenciesAfter) {
    audit.levelBefore = levelBefore;
    audit.levelAfter = levelAfter;
    audit.currenciesBefore = std::move(currenciesBefore);
    audit.currenciesAfter = std::move(currenciesAfter);
  }
};

// Raised by the changes that acknowledge a notification and cannot name none.
class NullNotificationIdError : public std::runtime_error {
 public:
  // The text is fixed and does not say which change refused; a handler that needs to know has to
  // catch it at the construction.
  NullNotificationIdError() : std::runtime_error("can't process notification with null id") {}
};

class ProcessBattleRewardsAuditChange final
    : public GameAuditChange<audit_detail::ap::ProcessBattleRewardsAudit,
                             GameAuditChangeType::ProcessBattleRewards> {
 public:
  // NullNotificationIdError for an absent id.
  explicit ProcessBattleRewardsAuditChange(audit_detail::Text notificationId);
};

class ProcessLeaderboardRewardsAuditChange final
    : public GameAuditChange<audit_detail::ap::ProcessLeaderboardRewardsAudit,
                             GameAuditChangeType::ProcessLeaderboardRewards> {
 public:
  // NullNotificationIdError for an absent id.
  explicit ProcessLeaderboardRewardsAuditChange(audit_detail::Text notificationId);
};

// The id is passed on as it comes: an absent one is sent as an absent field and raises no
// NullNotificationIdError.
class ProcessMessageNotificationAuditChange final
    : public GameAuditChange<audit_detail::ap::ProcessMessageNotificationAudit,
                             GameAuditChangeType::ProcessMessageNotification> {
 public:
  explicit ProcessMessageNotificationAuditChange(audit_detail::Text messageNotificationId) {
    audit.notificationId = std::move(messageNotificationId);
  }
};

// The before list has to be copied ahead of the payment; by the time this is built the wallet
// already holds the new balances.
class PurchaseShopCurrencyItemAuditChange final
    : public GameAuditChange<audit_detail::ap::PurchaseShopCurrencyItemAudit,
                             GameAuditChangeType::PurchaseShopCurrencyItem> {
 public:
  PurchaseShopCurrencyItemAuditChange(audit_detail::Text shopItemId,
                                      audit_detail::Currencies currenciesBefore,
                                      audit_detail::Currencies currenciesAfter) {
    audit.shopItemId = std::move(shopItemId);
    audit.currenciesBefore = std::move(currenciesBefore);
    audit.currenciesAfter = std::move(currenciesAfter);
  }
};

// The new deck comes first and the previous one second, matching the tags; both have the same
// type, so the compiler does not catch a swap.
class SaveDeckAuditChange final
    : public GameAuditChange<audit_detail::ap::SaveDeckAudit, GameAuditChangeType::SaveDeck> {
 public:
  SaveDeckAuditChange(protobuf::Owned<trelk::game::model::HeroDeck> newDeck,
                      protobuf::Owned<trelk::game::model::HeroDeck> previousDeck) {
    audit.newDeck = std::move(newDeck);
    audit.previousDeck = std::move(previousDeck);
  }
};

class SaveSettingsAuditChange final
    : public GameAuditChange<audit_detail::ap::SaveSettingsAudit, GameAuditChangeType::SaveSettings> {
 public:
  explicit SaveSettingsAuditChange(protobuf::Owned<trelk::game::model::PlayerSettingsTO> settings) {
    audit.settings = std::move(settings);
  }
};

// The order is new, then old, the opposite of the icon and spell changes, which take the current
// value first. Moving from deck 0 to deck 2 is written as (2, 0).
class SetCurrentDeckAuditChange final
    : public GameAuditChange<audit_detail::ap::SetCurrentDeckAudit,
                             GameAuditChangeType::SetCurrentDeck> {
 public:
  SetCurrentDeckAuditChange(int32_t newDeckIndex, int32_t oldDeckIndex) {
    audit.newDeckIndex = newDeckIndex;
    audit.previousDeckIndex = oldDeckIndex;
  }
};

// An absent skin id stands for the default skin, so callers pass the optional through and do not
// put a name in its place.
class SetHeroSkinAuditChange final
    : public GameAuditChange<audit_detail::ap::SetHeroSkinAudit, GameAuditChangeType::SetHeroSkin> {
 public:
  SetHeroSkinAuditChange(audit_detail::Text heroTemplateId, audit_detail::Text heroSkinTemplateId) {
    audit.heroTemplateId = std::move(heroTemplateId);
    audit.heroSkinTemplateId = std::move(heroSkinTemplateId);
  }
};

// The order is hero, current spell, new spell. All three are optional strings, so the order is the
// only thing that tells them apart.
class SetHeroSpellAuditChange final
    : public GameAuditChange<audit_detail::ap::SetHeroSpellAudit, GameAuditChangeType::SetHeroSpell> {
 public:
  SetHeroSpellAuditChange(audit_detail::Text heroTemplateId,
                          audit_detail::Text currentSpellTemplateId,
                          audit_detail::Text newSpellTemplateId) {
    audit.heroTemplateId = std::move(heroTemplateId);
    audit.currentSpellTemplateId = std::move(currentSpellTemplateId);
    audit.newSpellTemplateId = std::move(newSpellTemplateId);
  }
};

// The argument heroSkinTemplateId goes into the message's skinTemplateId field. The after list is
// expected to include the rewards that came with the skin, as UnlockHeroSkin builds it.
class UnlockHeroSkinAuditChange final
    : public GameAuditChange<audit_detail::ap::UnlockHeroSkinAudit,
                             GameAuditChangeType::UnlockHeroSkin> {
 public:
  UnlockHeroSkinAuditChange(audit_detail::Text heroTemplateId,
                            audit_detail::Text heroSkinTemplateId,
                            audit_detail::Currencies currenciesBefore,
                            audit_detail::Currencies currenciesAfter) {
    audit.heroTemplateId = std::move(heroTemplateId);
    audit.skinTemplateId = std::move(heroSkinTemplateId);
    audit.currenciesBefore = std::move(currenciesBefore);
    audit.currenciesAfter = std::move(currenciesAfter);
  }
};
