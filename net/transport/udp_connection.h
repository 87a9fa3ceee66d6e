#pragma once

// A connected datagram socket with its own blocking receive thread.

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "net/transport/network_client.h"

namespace org::vazozevi::network {

class NetworkUdpConnection final : public NetworkConnection,
                                   public std::enable_shared_from_this<NetworkUdpConnection> {
 public:
  // Resolves the host at once; throws std::runtime_error (after logging) when
  // it has no address.
  NetworkUdpConnection(const NetworkConfig& config, std::shared_ptr<ListenerGate> gate);
  ~NetworkUdpConnection() override;

  NetworkState GetNetworkState() const override;
  void Connect() override;
  // From any thread, also the receive thread itself.
  void Close() override;
  void Send(const Payload& payload) override;

  // UTC of the last datagram received, in Unix ms (0 before the first).
  int64_t LastReceiveTimeMs() const { return lastReceiveTime_.load(); }

 private:
  void Receive();

  NetworkConfig config_;
  std::shared_ptr<ListenerGate> gate_;
  mutable std::mutex connectionLock;
  NetworkState state_ = NetworkState::NotConnected;
  int fd_ = -1;
  int family_ = 0;
  std::array<uint8_t, 16> address_{};
  std::thread thread_;
  std::atomic<int64_t> lastReceiveTime_ = 0;
};

}  // namespace org::vazozevi::network
