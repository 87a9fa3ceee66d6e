/*
 * Pairs the fourteen message classes of login_messages.h with one PB_DEFINE_MESSAGE line apiece;
 * the fields are listed in the classes themselves, so a new request or reply needs its class there
 * and a line here, fully qualified because these lines stand outside any namespace.
 */
#include "proto/login_messages.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::game::proto::ReqLogin);
PB_DEFINE_MESSAGE(trelk::game::proto::RespLogin);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqSync);
PB_DEFINE_MESSAGE(trelk::game::proto::RespSync);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqAttachFacebookLogin);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqAttachGooglePlayLogin);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqAttachGameCenterLogin);
PB_DEFINE_MESSAGE(trelk::game::proto::RespAttachFacebookLogin);
PB_DEFINE_MESSAGE(trelk::game::proto::RespAttachGooglePlayLogin);
PB_DEFINE_MESSAGE(trelk::game::proto::RespAttachGameCenterLogin);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqChangePlayerName);
PB_DEFINE_MESSAGE(trelk::game::proto::RespChangePlayerName);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqCompleteTutorialStage);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqCompletePassiveTutorialStage);
