/*
 * Holds the single place where the message code declared in the header is generated, so that other
 * sources including the header need not generate it again. Each class gets a message definition,
 * and those held through Owned or in a vector get a further one for that holder.
 */
#include "player/notifications.h"

#include "foundation/protobuf/operations.h"

namespace trelk::game::model {
// Counterpart of PB_SPECIAL_MEMBERS in the class; the two must be added or removed together.
PB_DEFINE_SPECIAL_MEMBERS(NotificationTO);
}  // namespace trelk::game::model

// One line for each message class of the header, payloads and envelopes alike.
PB_DEFINE_MESSAGE(trelk::game::model::ChatMessageTO);
PB_DEFINE_MESSAGE(trelk::game::model::BattleWaitingNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::BattleReadyNoticationTO);
PB_DEFINE_MESSAGE(trelk::game::model::BattleCancelledNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::BattleStartNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::BattleRewardsNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::GatchaRewardNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::MessageNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::UpdatedQuestsNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::KickedFromAllianceNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::UnlockedBundleNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::LeaderboardRewardsNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::LeagueChangeNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::FriendRequestNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::NotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::TemporaryNotificationTO);

// Only the types that a field holds through Owned are listed, so NotificationTO and
// TemporaryNotificationTO are absent.
PB_DEFINE_OWNED(trelk::game::model::ChatMessageTO);
PB_DEFINE_OWNED(trelk::game::model::BattleWaitingNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::BattleReadyNoticationTO);
PB_DEFINE_OWNED(trelk::game::model::BattleCancelledNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::BattleStartNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::BattleRewardsNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::GatchaRewardNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::MessageNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::UpdatedQuestsNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::KickedFromAllianceNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::UnlockedBundleNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::LeaderboardRewardsNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::LeagueChangeNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::FriendRequestNotificationTO);
// These two match the PB_EXTERN_VECTOR lines that close the header.
PB_DEFINE_VECTOR(trelk::game::model::BundleInfoTO);
PB_DEFINE_VECTOR(trelk::game::model::NotificationTO);
