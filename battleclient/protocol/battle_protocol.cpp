/*
 * Holds the one PB_DEFINE_MESSAGE line that goes with each message class of the protocol header,
 * so a class added there gets its line here. The operations header is included here and not by the
 * protocol header itself.
 */
#include "battleclient/protocol/battle_protocol.h"

#include "foundation/protobuf/operations.h"

// The lines stand outside any namespace, so each name is written in full.
PB_DEFINE_MESSAGE(trelk::proto::BattleRpcRequest);
PB_DEFINE_MESSAGE(trelk::proto::BattleRemotePush);
PB_DEFINE_MESSAGE(trelk::proto::BattleRpcResponse);
PB_DEFINE_MESSAGE(trelk::proto::BattleTicket);
PB_DEFINE_MESSAGE(trelk::proto::ReqStartBattle);
PB_DEFINE_MESSAGE(trelk::proto::RespStartBattle);
PB_DEFINE_MESSAGE(trelk::proto::ReqApplyBattleEvent);
PB_DEFINE_MESSAGE(trelk::proto::RespApplyBattleEvent);
PB_DEFINE_MESSAGE(trelk::proto::ReqGetMissingEvent);
PB_DEFINE_MESSAGE(trelk::proto::RespGetMissingEvent);
PB_DEFINE_MESSAGE(trelk::proto::ReqEndBattle);
PB_DEFINE_MESSAGE(trelk::proto::RespEndBattle);
PB_DEFINE_MESSAGE(trelk::proto::ReqConfirmTrelkKilled);
PB_DEFINE_MESSAGE(trelk::proto::RespConfirmTrelkKilled);
PB_DEFINE_MESSAGE(trelk::proto::ReqConfirmRemotePush);
PB_DEFINE_MESSAGE(trelk::proto::ReqPing);
PB_DEFINE_MESSAGE(trelk::proto::ReqBattleTerminate);
PB_DEFINE_MESSAGE(trelk::proto::ReqTerminateBattle);
PB_DEFINE_MESSAGE(trelk::proto::RespPong);
PB_DEFINE_MESSAGE(trelk::proto::test::BattleSimulationData);
