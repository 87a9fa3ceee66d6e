/*
 * Blocks the calling thread while a private io_context looks the name up, then joins the first
 * address found with the caller's port, which the lookup itself never sees.
 */
#include "net/transport/net_utils.h"

#include <asio/io_context.hpp>

namespace org::vazozevi::network {

asio::ip::tcp::endpoint NetUtils::GetIPEndPointFromHostName(const std::string& hostName, uint16_t port) {
  asio::io_context io;
  asio::ip::tcp::resolver resolver(io);
  asio::error_code ec;
  const auto results = resolver.resolve(hostName, "", ec);
  if (ec || results.empty()) {
    throw ArgumentError("Unable to retrieve address from specified host name.", "hostName");
  }
  return {results.begin()->endpoint().address(), port};
}

}  // namespace org::vazozevi::network
