/*
 * Turns listener callbacks, from whichever thread they arrive, into one record guarded by a mutex.
 * Callbacks edit the record through a single helper that then wakes the waiters, and a test either
 * copies the record or blocks until a predicate over it holds.
 */
#pragma once

// A connection listener that records what it is told, for tests to wait on.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "net/transport/network_config.h"

namespace net::testing {

class RecordingListener : public org::vazozevi::network::ConnectionListener {
 public:
  using Payload = org::vazozevi::network::Payload;
  using ConnectingFailure = org::vazozevi::network::ConnectingFailure;

  struct Record {
    std::vector<ConnectingFailure> failures;
    int connected = 0;
    int disconnected = 0;
    std::vector<std::string> sendErrors;
    std::vector<Payload> received;
    std::vector<std::string> receiveErrors;
  };

  void OnConnectingFailure(ConnectingFailure failure) override {
    Change([&](Record& r) { r.failures.push_back(failure); });
  }
  void OnConnected() override { Change([](Record& r) { ++r.connected; }); }
  void OnDisconnected() override { Change([](Record& r) { ++r.disconnected; }); }
  // Keeps the error text only; the payload that failed is dropped.
  void OnSendError(const Payload&, const std::string& error) override {
    Change([&](Record& r) { r.sendErrors.push_back(error); });
  }
  void OnReceived(const Payload& payload) override {
    Change([&](Record& r) { r.received.push_back(payload); });
  }
  void OnReceiveError(const std::string& error) override {
    Change([&](Record& r) { r.receiveErrors.push_back(error); });
  }

  // Returns a copy, so the caller can examine it while callbacks go on changing the record.
  Record Get() {
    std::lock_guard lock(mutex_);
    return record_;
  }
  // Waits on a condition with a generous deadline; false when it never held.
  bool WaitFor(const std::function<bool(const Record&)>& done,
               std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    // The predicate runs with the mutex held, so it must look only at the record it is given:
    // calling Get from inside it would deadlock.
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return done(record_); });
  }

 private:
  template <class F>
  void Change(F&& f) {
    {
      std::lock_guard lock(mutex_);
      f(record_);
    }
    // Notified after the lock is released, so a woken waiter does not run straight into a mutex
    // still held here.
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  Record record_;
};

}  // namespace net::testing
