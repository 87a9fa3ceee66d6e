/*
 * Parses the receipt text once and passes each wanted member through one shared lambda, which
 * either fills the matching field, leaves it absent or throws.
 */
#include "player/store_receipts.h"

#include "platform/json/json.h"

namespace trelk::gameconfig::iap {

IAPReceipt ReadIAPReceipt(std::string_view receiptText) {
  const platform::json::Json json = platform::json::Parse(receiptText);
  // Checked separately because valid JSON need not be an object: "[]" parses without error.
  if (!json.is_object()) throw platform::json::JsonError("a store receipt is a JSON object");
  IAPReceipt receipt;
  auto member = [&json](const char* name, std::optional<std::string>& field) {
    auto it = json.find(name);
    if (it == json.end() || it->is_null()) return;
    if (!it->is_string()) {
      throw platform::json::JsonError(std::string("store receipt member ") + name +
                                      " is not a string");
    }
    field = it->get<std::string>();
  };
  member("Store", receipt.Store);
  member("TransactionID", receipt.TransactionID);
  member("Payload", receipt.Payload);
  return receipt;
}

}  // namespace trelk::gameconfig::iap
