#pragma once

// A real TCP server on 127.0.0.1 for tests, benchmarks and fuzz targets,
// optionally in TLS, speaking length-prefixed frames. Each frame a client
// sends goes to the handler (on the server's own thread), which answers
// through the session: frames, raw bytes (also one byte per write, with a
// pause between writes), silence, or a close, also in the middle of a frame.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/testing/test_authority.h"
#include "net/transport/network_config.h"

namespace net::testing {

using org::vazozevi::network::Payload;

class LoopbackSession {
 public:
  virtual ~LoopbackSession() = default;
  // Thread-safe; everything queued goes out in order.
  virtual void SendFrame(const Payload& payload) = 0;
  // Bytes as they are, in writes of `pieceSize` bytes with `gap` between them.
  virtual void SendRaw(const Payload& bytes, size_t pieceSize = 0,
                       std::chrono::microseconds gap = std::chrono::microseconds(0)) = 0;
  // Closes once what is queued before has gone out.
  virtual void Close() = 0;
  virtual int Id() const = 0;
};

class LoopbackServer {
 public:
  using FrameHandler = std::function<void(LoopbackSession& session, const Payload& frame)>;
  using AcceptHandler = std::function<void(LoopbackSession& session)>;

  // TLS when `identity` is given.
  explicit LoopbackServer(FrameHandler onFrame, std::optional<ServerIdentity> identity = std::nullopt,
                          int32_t maxFrameLength = org::vazozevi::network::NetworkConfig::kDefaultMaxFrameLength);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int32_t Port() const { return port_; }
  void SetFrameHandler(FrameHandler onFrame);
  void SetAcceptHandler(AcceptHandler onAccept);
  // Off: frames are no longer kept for Frames() (a benchmark's long run).
  void SetRecording(bool recording);

  // Every frame received, in order, over all sessions.
  std::vector<Payload> Frames();
  int Accepted();
  int TlsFailures();
  // TLS only: while held, accepted connections wait before their handshake
  // (the client's TCP connect has completed; its handshake cannot); the
  // release starts the waiting ones.
  void HoldHandshakes();
  void ReleaseHandshakes();
  // A frame to every open session.
  void PushToAll(const Payload& payload);
  void CloseAll();

  // Waits (on a condition, never a fixed time) until `done` holds; false after `limit`.
  bool WaitFor(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::milliseconds(5000));

 public:
  struct Impl;  // the server's own thread and sessions

 private:
  std::unique_ptr<Impl> impl_;
  int32_t port_ = 0;
};

// A port on 127.0.0.1 where nothing listens (bound, then released).
int32_t UnusedLoopbackPort();

// A listening socket that never accepts and whose queue is full: a connect to
// it neither succeeds nor is refused.
class SilentListener {
 public:
  SilentListener();
  ~SilentListener();
  int32_t Port() const { return port_; }

 private:
  int listen_ = -1;
  std::vector<int> fillers_;
  int32_t port_ = 0;
};

}  // namespace net::testing
