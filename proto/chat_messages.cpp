/*
 * Expands PB_DEFINE_MESSAGE once for each of the ten chat and friends messages declared in the
 * header; a new message class there needs a line here as well.
 */
#include "proto/chat_messages.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::game::proto::ReqSendGlobalChatMessage);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqSendBattleChatMessage);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqSendAllianceMessage);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqSendMessageToPlayer);
PB_DEFINE_MESSAGE(trelk::game::proto::RespSendGlobalChatMessage);
PB_DEFINE_MESSAGE(trelk::game::proto::RespSendBattleChatMessage);
PB_DEFINE_MESSAGE(trelk::game::proto::RespSendMessageToPlayer);
PB_DEFINE_MESSAGE(trelk::game::proto::RespSendAllianceMessage);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqGetFriendsInfo);
PB_DEFINE_MESSAGE(trelk::game::proto::RespGetFriendsInfo);
