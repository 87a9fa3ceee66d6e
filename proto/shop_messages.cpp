/*
 * Turns the verdict on a store purchase into what the client does next, and holds the
 * PB_DEFINE_MESSAGE lines for the shop's messages.
 */
#include "proto/shop_messages.h"

#include "foundation/protobuf/operations.h"

namespace trelk::game::proto {

// The braces fill applied, confirmsStorePurchase and messageKey in that order; the keys are
// literals, so the views stay valid.
InAppPurchaseOutcome OutcomeOf(ProcessInAppPurchaseRespStatus status, bool bundle) {
  using S = ProcessInAppPurchaseRespStatus;
  // Without a default label, an unnamed number such as 57 leaves the switch and reaches the last
  // return.
  switch (status) {
    case S::NoError:
      return {true, true, {}};
    case S::AlreadyProcessed:
      return {false, true, "BuyProduct_AlreadyProcessedMessage"};
    case S::UnknownStore:
      return {false, false, "BuyProduct_UnknownStoreMessage"};
    case S::UnavailableBundle:
      // Outside a bundle purchase this verdict gets the general failure message.
      if (bundle) return {false, false, "BuyBundle_UnavailableBundle"};
      break;
    case S::Failure:
    case S::ExpectedCurrenciesMismatch:
    // Gets the general message even when bundle is true.
    case S::TimedOutBundle:
      break;
  }
  return {false, false, "BuyProduct_ValidationFailureMessagePrefix"};
}

}  // namespace trelk::game::proto

PB_DEFINE_MESSAGE(trelk::game::model::GachaResults);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqPlayGatcha);
PB_DEFINE_MESSAGE(trelk::game::proto::RespPlayGatcha);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqProcessInAppPurchase);
PB_DEFINE_MESSAGE(trelk::game::proto::RespProcessInAppPurchase);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqBoostCurrency);
PB_DEFINE_MESSAGE(trelk::game::proto::RespBoostCurrency);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqBuyRevive);
PB_DEFINE_MESSAGE(trelk::game::proto::RespBuyRevive);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqResetBattleMode);
PB_DEFINE_MESSAGE(trelk::game::proto::RespResetBattleMode);
