#pragma once

// Name resolution to a single endpoint.

#include <asio/ip/tcp.hpp>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace org::vazozevi::network {

// A bad argument, naming the parameter it concerns.
class ArgumentError : public std::invalid_argument {
 public:
  ArgumentError(const std::string& message, std::string paramName)
      : std::invalid_argument(message), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

struct NetUtils {
  // The first address the name resolves to, with the port. A name that gives
  // no address, or does not resolve, throws ArgumentError for "hostName".
  static asio::ip::tcp::endpoint GetIPEndPointFromHostName(const std::string& hostName, uint16_t port);
};

}  // namespace org::vazozevi::network
