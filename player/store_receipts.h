#pragma once

// The store's receipt of a purchase, read from the receipt text the store
// hands over with the purchased product.

#include <string_view>

#include "gameconfig/meta_templates.h"

namespace trelk::gameconfig::iap {

// The members "Store", "TransactionID" and "Payload" of a JSON object fill the
// fields of the same names; a missing (or null) member leaves its field
// absent. Text that is no JSON object, or a member of another kind, throws
// platform::json::JsonError.
IAPReceipt ReadIAPReceipt(std::string_view receiptText);

}  // namespace trelk::gameconfig::iap
