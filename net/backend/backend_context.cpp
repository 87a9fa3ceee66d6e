/*
 * Gives contexts without RPC settings of their own one shared default instance, and builds a
 * one-button dialog whose button has an empty action.
 */
#include "net/backend/backend_context.h"

#include <utility>

const net::rpc::GameRpcServiceConfig& BackendContext::GetRpcConfig() {
  static const net::rpc::GameRpcServiceConfig defaults;
  return defaults;
}

DialogSpec OkDialog(BackendContext& context, std::string title, std::string message) {
  DialogSpec spec;
  spec.title = std::move(title);
  spec.message = std::move(message);
  spec.buttons.push_back({context.GetText("OK_Default"), {}});
  return spec;
}
