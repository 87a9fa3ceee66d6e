/*
 * Declares the shop's messages and the rule that turns a purchase verdict into an action. Requests
 * that spend or add currency carry two lists, the balances before and after, so both sides of the
 * change travel together. For a store purchase, the status of RespProcessInAppPurchase goes
 * through OutcomeOf, which says whether to apply the purchase, whether to confirm it to the store,
 * and which message to show. The other replies bring back the new state, except for the revive,
 * whose reply is empty.
 */
#pragma once

// Requests and replies around the shop: opening a gacha, validating a store
// purchase, buying a currency boost or a revive, resetting a battle mode.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/meta_templates.h"
#include "player/player_parts.h"
#include "player/records/player_records.h"

namespace trelk::game::model {

// What one gacha opening won.
class GachaResults : public protobuf::Message<GachaResults> {
 public:
  std::vector<Currency> currencies;
  // Currencies, icons and heroes are separate lists that may differ in length; equal indexes do
  // not belong together.
  std::vector<std::string> icons;
  std::vector<std::string> newlyUnlockedHeroes;

  PB_FIELDS(PB_FIELD(1, currencies), PB_FIELD(2, icons), PB_FIELD(3, newlyUnlockedHeroes))
};

}  // namespace trelk::game::model

namespace trelk::game::proto {

using model::Currency;

// The one named value is 0, which is also where RespPlayGatcha starts, so a fresh reply already
// reads as this status.
enum class PlayGatchaErrorStatus : int32_t { FailedToUpdateAllianceIcons = 0 };
inline constexpr common::EnumNameTable<PlayGatchaErrorStatus, 1> kPlayGatchaErrorStatusNames{{
    {PlayGatchaErrorStatus::FailedToUpdateAllianceIcons, "FailedToUpdateAllianceIcons"},
}};
// The overload is chosen by the argument's type; the number it holds plays no part.
constexpr const auto& EnumNames(PlayGatchaErrorStatus) {
  return kPlayGatchaErrorStatusNames;
}

// OutcomeOf gives messages of their own to AlreadyProcessed, UnknownStore and, for bundles,
// UnavailableBundle. A value added here gets the general failure message until it has a case
// there.
enum class ProcessInAppPurchaseRespStatus : int32_t {
  NoError = 0,
  AlreadyProcessed = 1,
  Failure = 2,
  UnknownStore = 3,
  ExpectedCurrenciesMismatch = 4,
  UnavailableBundle = 5,
  TimedOutBundle = 6,
};
// The 7 must equal the number of rows, one for each value from 0 to 6.
inline constexpr common::EnumNameTable<ProcessInAppPurchaseRespStatus, 7>
    kProcessInAppPurchaseRespStatusNames{{
        {ProcessInAppPurchaseRespStatus::NoError, "NoError"},
        {ProcessInAppPurchaseRespStatus::AlreadyProcessed, "AlreadyProcessed"},
        {ProcessInAppPurchaseRespStatus::Failure, "Failure"},
        {ProcessInAppPurchaseRespStatus::UnknownStore, "UnknownStore"},
        {ProcessInAppPurchaseRespStatus::ExpectedCurrenciesMismatch, "ExpectedCurrenciesMismatch"},
        {ProcessInAppPurchaseRespStatus::UnavailableBundle, "UnavailableBundle"},
        {ProcessInAppPurchaseRespStatus::TimedOutBundle, "TimedOutBundle"},
    }};
constexpr const auto& EnumNames(ProcessInAppPurchaseRespStatus) {
  return kProcessInAppPurchaseRespStatusNames;
}

// What the purchase service does with a validation verdict.
struct InAppPurchaseOutcome {
  // The verdict is applied: predicted balances kept, purchase reported.
  bool applied = false;
  // The pending store purchase is confirmed (applied, or already processed).
  bool confirmsStorePurchase = false;
  // Localisation key of the failure dialog; empty when there is none.
  std::string_view messageKey;
};

// Numbers that name no verdict are taken as Failure.
InAppPurchaseOutcome OutcomeOf(ProcessInAppPurchaseRespStatus status, bool bundle);

// Title and button are the same for every failure; only the message between them varies, through
// InAppPurchaseOutcome::messageKey.
inline constexpr std::string_view kPurchaseFailureTitleKey = "BuyProduct_FailureTitle";
inline constexpr std::string_view kPurchaseFailureButtonKey = "OK_Default";

class ReqPlayGatcha : public protobuf::Message<ReqPlayGatcha> {
 public:
  // Three optional ids, and nothing in the class says that just one may be set, so a reader has to
  // settle which one counts.
  std::optional<std::string> gatchaId;
  std::optional<std::string> bundleIapId;
  std::optional<std::string> rewardGachaNotificationId;

  PB_FIELDS(PB_FIELD(1, gatchaId), PB_FIELD(2, bundleIapId), PB_FIELD(3, rewardGachaNotificationId))
};

class RespPlayGatcha : public protobuf::Message<RespPlayGatcha> {
 public:
  // The currencies, icons and heroes match the members of GachaResults, but under other numbers:
  // heroes are 3 there and 5 here, so the two messages cannot be read as one another.
  std::vector<Currency> currencies;
  std::vector<std::string> icons;
  PlayGatchaErrorStatus errorStatus = PlayGatchaErrorStatus::FailedToUpdateAllianceIcons;
  // Unset unless filled; test it before use.
  protobuf::Owned<model::FreeGachaTO> freeGacha;
  std::vector<std::string> newlyUnlockedHeroes;

  PB_FIELDS(PB_FIELD(1, currencies), PB_FIELD(2, icons), PB_FIELD(3, errorStatus),
            PB_FIELD(4, freeGacha), PB_FIELD(5, newlyUnlockedHeroes))
};

// Declared, and so written, in the order 1, 4, 5, 2, 3.
class ReqProcessInAppPurchase : public protobuf::Message<ReqProcessInAppPurchase> {
 public:
  protobuf::Owned<gameconfig::iap::IAPReceipt> receipt;
  protobuf::Owned<gameconfig::iap::IAPProduct> product;
  std::optional<std::string> bundleProductId;
  std::vector<Currency> currenciesBefore;
  std::vector<Currency> currenciesAfter;

  // The list order is not the numeric order, and it shows in the written bytes. Sorting the
  // entries would change the output, though a protobuf reader accepts fields in any order.
  PB_FIELDS(PB_FIELD(1, receipt), PB_FIELD(4, product), PB_FIELD(5, bundleProductId),
            PB_FIELD(2, currenciesBefore), PB_FIELD(3, currenciesAfter))
};

class RespProcessInAppPurchase : public protobuf::Message<RespProcessInAppPurchase> {
 public:
  // NoError is the default, and OutcomeOf applies and confirms the purchase on it, so a refusal
  // must always be set explicitly.
  ProcessInAppPurchaseRespStatus status = ProcessInAppPurchaseRespStatus::NoError;

  PB_FIELDS(PB_FIELD(1, status))
};

class ReqBoostCurrency : public protobuf::Message<ReqBoostCurrency> {
 public:
  std::optional<std::string> currencyBoostId;
  // Full balances rather than a difference: the change is the after list compared with the before
  // list.
  std::vector<Currency> currenciesBefore;
  std::vector<Currency> currenciesAfter;

  PB_FIELDS(PB_FIELD(1, currencyBoostId), PB_FIELD(2, currenciesBefore),
            PB_FIELD(3, currenciesAfter))
};

class RespBoostCurrency : public protobuf::Message<RespBoostCurrency> {
 public:
  // Absent in a fresh reply, so a caller must check it before reading the boost's end time.
  protobuf::Owned<model::BoostedCurrentyTO> currencyBoostTO;

  PB_FIELDS(PB_FIELD(1, currencyBoostTO))
};

class ReqBuyRevive : public protobuf::Message<ReqBuyRevive> {
 public:
  int32_t premiumAmount = 0;
  std::vector<Currency> currenciesBefore;
  std::vector<Currency> currenciesAfter;

  PB_FIELDS(PB_FIELD(1, premiumAmount), PB_FIELD(2, currenciesBefore), PB_FIELD(3, currenciesAfter))
};

class RespBuyRevive : public protobuf::Message<RespBuyRevive> {
 public:
  // No fields, so the arrival of the reply is all it tells; there is no status to check.
  PB_FIELDS()
};

class ReqResetBattleMode : public protobuf::Message<ReqResetBattleMode> {
 public:
  std::optional<std::string> battleSlotId;
  std::vector<Currency> currenciesBefore;
  std::vector<Currency> currenciesAfter;

  // The numbers jump from 1 to 7 and 8; closing the gap would change the wire format.
  PB_FIELDS(PB_FIELD(1, battleSlotId), PB_FIELD(7, currenciesBefore), PB_FIELD(8, currenciesAfter))
};

class RespResetBattleMode : public protobuf::Message<RespResetBattleMode> {
 public:
  // Two progress records of the same type, told apart by member and number alone; take care not to
  // swap them.
  protobuf::Owned<model::BattleModeProgressTO> resetProgress;
  protobuf::Owned<model::BattleModeProgressTO> newProgress;
  protobuf::KeyedMap<std::string, model::BattleSlotTO> battleSlots;

  // PB_MAP takes a third argument, the member of BattleSlotTO that holds the key, so an entry's
  // key and its battleSlotId belong together and should be kept equal.
  PB_FIELDS(PB_FIELD(1, resetProgress), PB_FIELD(2, newProgress),
            PB_MAP(3, battleSlots, battleSlotId))
};

}  // namespace trelk::game::proto
