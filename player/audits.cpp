/*
 * Holds the two change constructors that can refuse their input, and the out-of-line definitions
 * for the message classes that audits.h declares. Each message there has its PB_DEFINE_MESSAGE
 * line here, so adding a message means adding a line.
 */
#include "player/audits.h"

#include "foundation/protobuf/operations.h"

// Only presence is tested, not the content of the id. Throwing from the constructor means no
// change object comes into being, so none without an id can be queued.
ProcessBattleRewardsAuditChange::ProcessBattleRewardsAuditChange(
    audit_detail::Text notificationId) {
  if (!notificationId) throw NullNotificationIdError();
  audit.notificationId = std::move(notificationId);
}

// Follows the same rule as the battle rewards change and throws the same error type.
ProcessLeaderboardRewardsAuditChange::ProcessLeaderboardRewardsAuditChange(
    audit_detail::Text notificationId) {
  if (!notificationId) throw NullNotificationIdError();
  audit.notificationId = std::move(notificationId);
}

PB_DEFINE_MESSAGE(trelk::game::audit::proto::AcceptFriendAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::AddFacebookFriendAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::ChangePlayerIconAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::ChooseFirstHeroAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::CompleteQuestAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::DeleteNotificationAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::LeaveBattleAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::LevelUpHeroAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::LevelUpHeroSpellAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::LevelUpPlayerAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::ProcessBattleRewardsAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::ProcessLeaderboardRewardsAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::ProcessMessageNotificationAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::PurchaseShopCurrencyItemAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::SaveDeckAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::SaveSettingsAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::SetCurrentDeckAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::SetHeroSkinAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::SetHeroSpellAudit);
PB_DEFINE_MESSAGE(trelk::game::audit::proto::UnlockHeroSkinAudit);
// Pairs with the PB_EXTERN_OWNED line for HeroDeck in audits.h.
PB_DEFINE_OWNED(trelk::game::model::HeroDeck);
