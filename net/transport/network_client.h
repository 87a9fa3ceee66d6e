#pragma once

// TCP connections and the client that holds the current one.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "net/transport/network_config.h"

namespace org::vazozevi::network {

// Stands between connections and their owner's listener: events raised after
// the owner detached go nowhere, and detaching waits for the events that are
// being delivered (except one the detaching thread is itself inside).
class ListenerGate {
 public:
  explicit ListenerGate(ConnectionListener* listener) : listener_(listener) {}

  template <class F>
  void Raise(F&& f) {
    ConnectionListener* l;
    {
      std::lock_guard lock(mutex_);
      if (listener_ == nullptr) return;
      l = listener_;
      ++active_;
    }
    struct Done {
      ListenerGate& g;
      ~Done() {
        std::lock_guard lock(g.mutex_);
        --g.active_;
        g.done_.notify_all();
      }
    } done{*this};
    const ListenerGate* outer = current_;
    current_ = this;
    struct Restore {
      const ListenerGate* o;
      ~Restore() { current_ = o; }
    } restore{outer};
    f(*l);
  }
  void Detach();

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  ConnectionListener* listener_;
  int active_ = 0;
  static thread_local const ListenerGate* current_;
};

// A connection over TCP, optionally in TLS. Created unconnected; used once.
std::shared_ptr<NetworkConnection> MakeTcpConnection(const NetworkConfig& config,
                                                     std::shared_ptr<ListenerGate> gate);

// Holds the current TCP connection. Every operation holds the re-entrant
// currentConnectionLock, so a listener called back inside one may call in again.
class NetworkClient {
 public:
  // `config` is read at every connect and must outlive the client.
  NetworkClient(const NetworkConfig& config, ConnectionListener& listener);
  ~NetworkClient();
  NetworkClient(const NetworkClient&) = delete;
  NetworkClient& operator=(const NetworkClient&) = delete;

  void ConnectAsync(bool force);
  void DisconnectAsync();
  void Close();
  void SendAsync(const Payload& payload);
  NetworkState GetNetworkState() const;
  bool IsConnected() const { return GetNetworkState() == NetworkState::Connected; }
  // Closes the given connection, current or not; the current one stays current.
  void CloseCurrentConnection(const std::shared_ptr<NetworkConnection>& connection);

 private:
  const NetworkConfig& config_;
  std::shared_ptr<ListenerGate> gate_;
  mutable std::recursive_mutex currentConnectionLock;
  std::shared_ptr<NetworkConnection> current_;
};

}  // namespace org::vazozevi::network
