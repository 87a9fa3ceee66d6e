/*
 * Decides what kind of feed entry a reader has in hand and supplies the out-of-line definitions of
 * the feed's messages. Each predicate compares the type and then checks that the matching payload
 * is present, so a true answer lets the caller read that payload.
 */
#include "proto/alliance_feed_messages.h"

#include "foundation/protobuf/operations.h"

namespace trelk::game::model {

// Counterpart of PB_SPECIAL_MEMBERS in the class; it stands inside the namespace and so uses the
// short name.
PB_DEFINE_SPECIAL_MEMBERS(AllianceNotificationTO);

// Checks two levels, because the payload can be present with no chat message in it.
bool AllianceNotificationTO::IsMessageNotification() const {
  return notificationType == AllianceNotificationType::MessageAlliance &&
         messageAllianceNotificationTO && messageAllianceNotificationTO->message;
}

// Type and payload are matched pair by pair: a JoinAlliance entry that carries just the leave
// payload is refused. After a true answer the caller still has to look at the type to know which
// payload to read.
bool AllianceNotificationTO::IsJoinOrLeaveNotification() const {
  return (notificationType == AllianceNotificationType::JoinAlliance &&
          joinAllianceMessageNotificationTO) ||
         (notificationType == AllianceNotificationType::LeaveAlliance &&
          leaveAllianceMessageNotificationTO);
}

bool AllianceNotificationTO::IsPrivateRoomNotification() const {
  return notificationType == AllianceNotificationType::PrivateBattleRequest &&
         privateBattleRequestAllianceNotificationTO;
}

bool AllianceNotificationTO::IsReplayNotification() const {
  return notificationType == AllianceNotificationType::AllianceReplay &&
         allianceReplayNotificationTO;
}

}  // namespace trelk::game::model

PB_DEFINE_MESSAGE(trelk::game::model::CreateAllianceMessageNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::JoinAllianceMessageNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::LeaveAllianceMessageNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::PromoteAllianceMemberMessageNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::DemoteAllianceMemberMessageNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::RemoveAllianceMemberMessageNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::TransferAllianceOwnerMessageNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::RequestJoinAllianceMessageNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::MessageAllianceNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::PrivateBattleRequestAllianceNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::AllianceReplayNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::AllianceNotificationTO);
PB_DEFINE_MESSAGE(trelk::game::model::AllianceMessageTO);

// These lines match the PB_EXTERN_OWNED list at the end of the header, type for type.
// AllianceMessageTO is in neither list, as no field here owns one.
PB_DEFINE_OWNED(trelk::game::model::CreateAllianceMessageNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::JoinAllianceMessageNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::LeaveAllianceMessageNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::PromoteAllianceMemberMessageNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::DemoteAllianceMemberMessageNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::RemoveAllianceMemberMessageNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::TransferAllianceOwnerMessageNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::RequestJoinAllianceMessageNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::MessageAllianceNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::PrivateBattleRequestAllianceNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::AllianceReplayNotificationTO);
PB_DEFINE_OWNED(trelk::game::model::AllianceNotificationTO);
PB_DEFINE_VECTOR(trelk::game::model::AllianceNotificationTO);
