/*
 * Runs a client's TCP or TLS connection and reports its events through a gate that can be cut off.
 * ConnectAsync makes a connection, whose work then moves along the I/O thread: resolve, TCP
 * connect, optional handshake, StreamReady, then a read loop feeding the decoder. Sends start on
 * the caller's thread and fall back to a queue drained by WriteNext. connectionLock guards the
 * state, writeLock_ the queue and the closing of the socket. Pending handlers hold a shared
 * pointer to the connection, so it can outlive the client.
 */
#include "net/transport/network_client.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/ssl.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <cstring>
#include <deque>

#include "foundation/common/logger.h"
#include "net/transport/direct_write.h"
#include "net/transport/frame_codec.h"
#include "net/transport/io_service.h"

namespace org::vazozevi::network {

thread_local const ListenerGate* ListenerGate::current_ = nullptr;

// Once listener_ is null no new delivery can start, so active_ can only fall. If this thread and
// one other are each inside a delivery, active_ is 2 and own is 1, and the wait ends when the
// other finishes.
void ListenerGate::Detach() {
  std::unique_lock lock(mutex_);
  listener_ = nullptr;
  const int own = current_ == this ? 1 : 0;
  done_.wait(lock, [&] { return active_ <= own; });
}

namespace {

using asio::ip::tcp;
using TlsStream = asio::ssl::stream<tcp::socket&>;

constexpr size_t kReadChunk = 64 * 1024;
// Below this a frame's rest is read with whatever follows it, in one read.
constexpr size_t kDirectReadMin = 4 * 1024;

// The state only moves forward, and Closed is final: each asynchronous step checks it first and
// gives up, which is how Close stops work already under way. Connected is set after the TCP
// connect, before any TLS handshake; streamReady_ tells when frames may really be written.
class NetworkTcpConnection final : public NetworkConnection,
                                   public StreamReadListener,
                                   public std::enable_shared_from_this<NetworkTcpConnection> {
 public:
  NetworkTcpConnection(const NetworkConfig& config, std::shared_ptr<ListenerGate> gate)
      : config_(config),
        gate_(std::move(gate)),
        io_(SharedIoContext()),
        resolver_(io_),
        socket_(io_),
        deadline_(io_),
        decoder_(*this, config.frameLengthSize, config.maxFrameLength) {}

  NetworkState GetNetworkState() const override {
    std::lock_guard lock(connectionLock);
    return state_;
  }

  void Connect() override {
    bool invalid = false;
    {
      std::lock_guard lock(connectionLock);
      if (state_ != NetworkState::NotConnected) {
        invalid = true;
      } else {
        state_ = NetworkState::Connecting;
      }
    }
    // Raised after the lock is released: the listener may ask for the state, and connectionLock is
    // not re-entrant.
    if (invalid) {
      gate_->Raise([](ConnectionListener& l) {
        l.OnConnectingFailure(ConnectingFailure::InvalidConnectionState);
      });
      return;
    }
    asio::post(io_, [self = shared_from_this()] { self->StartResolve(); });
  }

  void Close() override {
    {
      std::lock_guard lock(connectionLock);
      state_ = NetworkState::Closed;
    }
    // The state changes at once, but the socket is closed on the I/O thread, where its reads are
    // started and completed.
    asio::post(io_, [self = shared_from_this()] { self->CloseSocket(); });
    // Only the first close reports. If the peer ends the stream and the client calls Close later,
    // the second exchange returns true and nothing is raised.
    if (!disconnectReported_.exchange(true)) {
      gate_->Raise([](ConnectionListener& l) { l.OnDisconnected(); });
    }
  }

  // Closes without a report: the client replaces this connection by another.
  void CloseQuietly() {
    disconnectReported_ = true;
    Close();
  }

  // In the clear, with nothing queued, the frame is written on the caller's
  // thread; whatever the socket does not take, and every TLS frame, is left
  // to the I/O thread. A frame sent after the TCP connect but before the
  // stream is ready (the TLS handshake still running) waits in the queue
  // for it. The queue and the socket's use here are guarded by writeLock_,
  // which the I/O thread also holds to close the socket (the reads never
  // take it, so a writer never stalls the reader).
  void Send(const Payload& payload) override {
    std::array<uint8_t, 4> prefix{};
    size_t prefixSize = 0;
    try {
      // Made first so that a payload too long for the prefix is refused before anything is written
      // or queued. With a 1-byte prefix the limit is 255, so 300 bytes end in SendFailed, which
      // also closes the connection.
      prefixSize = NetworkEncoder::EncodePrefix(prefix, payload.size(), config_.frameLengthSize);
    } catch (const std::exception& e) {
      if (GetNetworkState() != NetworkState::Connected) {
        gate_->Raise([](ConnectionListener& l) { l.OnDisconnected(); });
      } else {
        SendFailed(payload, e.what());
      }
      return;
    }
    const std::span<const uint8_t> head(prefix.data(), prefixSize);
    std::string error;
    // True once this connection has dealt with the frame, even if the write then failed; false
    // leads to OnDisconnected. Both reports wait until writeLock_ is released, because a listener
    // may send again from inside them.
    bool taken = false;
    if (GetNetworkState() == NetworkState::Connected) {
      std::lock_guard lock(writeLock_);
      if (!socketClosed_) {
        taken = true;
        bool post = false;
        if (!streamReady_) {
          QueueFrame(payload);  // written when the stream is ready
        } else if (!config_.useSsl && writes_.empty()) {
          const ssize_t n = WriteNow(socket_.native_handle(), head, payload);
          if (n < 0) {
            error = std::strerror(errno);
          } else if (static_cast<size_t>(n) < prefixSize + payload.size()) {
            // The whole frame is queued and the offset skips what has gone. With a 4-byte prefix,
            // 1000 payload bytes and n = 600, WriteNext sends the last 404 of 1004 bytes, and
            // PayloadOf can still find the payload after the prefix.
            QueueFrame(payload);
            writeOffset_ = static_cast<size_t>(n);
            post = true;
          }
        } else {
          // Must be read before the frame is queued. A queue that already holds frames has a
          // WriteNext under way that will reach this one; a second would write the front frame
          // twice.
          post = writes_.empty();
          QueueFrame(payload);
        }
        if (post) asio::post(io_, [self = shared_from_this()] { self->WriteNext(); });
      }
    }
    if (!error.empty()) {
      SendFailed(payload, error);
    } else if (!taken) {
      gate_->Raise([](ConnectionListener& l) { l.OnDisconnected(); });
    }
  }

  // Under writeLock_. The buffer of the frame written last is filled again:
  // it keeps its size, so a frame of the same length is neither allocated
  // nor zeroed before the copy.
  void QueueFrame(const Payload& payload) {
    writes_.push_back(std::move(spare_));
    spare_ = Payload{};
    NetworkEncoder::EncodeInto(writes_.back(), payload, config_.frameLengthSize);
  }

  // StreamReadListener, on the I/O thread.
  void OnPayLoadReceived(const Payload& payload) override {
    gate_->Raise([&](ConnectionListener& l) { l.OnReceived(payload); });
  }
  // The error is raised before Close, so the listener hears the cause ahead of OnDisconnected.
  void OnReceiveEndWithError(const std::string& error) override {
    gate_->Raise([&](ConnectionListener& l) { l.OnReceiveError(error); });
    Close();
  }
  void OnStreamEnded() override { Close(); }

 private:
  bool IsClosed() const { return GetNetworkState() == NetworkState::Closed; }

  void StartResolve() {
    if (IsClosed()) return;
    // One deadline covers the resolve, the TCP connect and the handshake together; StreamReady
    // cancels it. A timeout of 0 or less expires at once.
    deadline_.expires_after(std::chrono::seconds(std::max(config_.tcpConnectingTimeoutSeconds, 0)));
    deadline_.async_wait([self = shared_from_this()](const asio::error_code& ec) {
      if (!ec) self->OnDeadline();
    });
    resolving_ = true;
    resolver_.async_resolve(config_.host, std::to_string(config_.port),
                            [self = shared_from_this()](const asio::error_code& ec,
                                                        tcp::resolver::results_type results) {
                              self->OnResolved(ec, std::move(results));
                            });
  }

  void LogUnresolved(const std::string& cause) const {
    common::MWLogger::Error(1, "failed to decide ipv4 or ipv6 by host " + config_.host + ". " + cause);
  }

  void OnResolved(const asio::error_code& ec, tcp::resolver::results_type results) {
    resolving_ = false;
    if (IsClosed()) return;
    if (ec) {
      LogUnresolved(ec.message());
      FailConnect(ConnectingFailure::TimeOut);
      return;
    }
    // IPv4 when the name has any IPv4 address.
    std::vector<tcp::endpoint> endpoints;
    // A name with one IPv6 and two IPv4 addresses is tried on the two IPv4 ones only; IPv6 is used
    // when there is nothing else.
    for (const auto& r : results) {
      if (r.endpoint().address().is_v4()) endpoints.push_back(r.endpoint());
    }
    if (endpoints.empty()) {
      for (const auto& r : results) endpoints.push_back(r.endpoint());
    }
    asio::async_connect(
        socket_, endpoints,
        [self = shared_from_this()](const asio::error_code& cec, const tcp::endpoint&) {
          self->OnTcpConnected(cec);
        });
  }

  void OnTcpConnected(const asio::error_code& ec) {
    if (IsClosed()) return;
    if (ec) {
      FailConnect(ConnectingFailure::TimeOut);
      return;
    }
    {
      std::lock_guard lock(connectionLock);
      // Checked again under the lock, since another thread may have called Close after the test
      // above, and Closed must not be overwritten.
      if (state_ == NetworkState::Connecting || state_ == NetworkState::ConnectingResponded) {
        state_ = NetworkState::Connected;
      }
    }
    asio::error_code ignored;
    socket_.set_option(tcp::no_delay(config_.tcpNoDelay), ignored);
    const int64_t sendMs = int64_t{config_.tcpSendTimeoutSeconds} * 1000;
    timeval tv{static_cast<time_t>(sendMs / 1000),
               static_cast<suseconds_t>((sendMs % 1000) * 1000)};
    ::setsockopt(socket_.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    if (!config_.useSsl) {
      StreamReady();
      return;
    }
    try {
      SetUpTls();
    } catch (const std::exception& e) {
      common::MWLogger::Error(1, std::string("tls set-up failed: ") + e.what());
      FailConnect(ConnectingFailure::Error);
      return;
    }
    handshaking_ = true;
    tls_->async_handshake(asio::ssl::stream_base::client,
                          [self = shared_from_this()](const asio::error_code& hec) {
                            self->handshaking_ = false;
                            if (self->IsClosed()) return;
                            if (hec) {
                              self->FailConnect(ConnectingFailure::SSLFailed);
                            } else {
                              self->StreamReady();
                            }
                          });
  }

  // Builds the context and the stream over the connected socket. Given authorities take the place
  // of the system's default ones rather than adding to them. With verify_peer a certificate that
  // does not pass makes the handshake fail, which is reported as SSLFailed. Failures thrown here
  // are caught by OnTcpConnected and reported as Error.
  void SetUpTls() {
    tlsContext_ = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
    tlsContext_->set_options(asio::ssl::context::default_workarounds |
                             asio::ssl::context::no_sslv2 | asio::ssl::context::no_sslv3 |
                             asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
    if (config_.trustedAuthoritiesPem.empty()) {
      tlsContext_->set_default_verify_paths();
    } else {
      tlsContext_->add_certificate_authority(asio::buffer(config_.trustedAuthoritiesPem));
    }
    tlsContext_->set_verify_mode(asio::ssl::verify_peer);
    tls_ = std::make_unique<TlsStream>(socket_, *tlsContext_);
    SSL* ssl = tls_->native_handle();
    const std::string& name = config_.tlsServerName.empty() ? config_.host : config_.tlsServerName;
    // Here ec sorts names rather than reporting a fault: an IP literal parses and is matched
    // against the certificate's addresses, while anything else sets ec and is treated as a host
    // name.
    asio::error_code ec;
    (void)asio::ip::make_address(name, ec);
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    if (!ec) {
      X509_VERIFY_PARAM_set1_ip_asc(param, name.c_str());
    } else {
      // The server name is sent, and the certificate must name it.
      SSL_set_tlsext_host_name(ssl, name.c_str());
      X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
      X509_VERIFY_PARAM_set1_host(param, name.c_str(), 0);
    }
  }

  void StreamReady() {
    deadline_.cancel();
    bool waiting = false;
    {
      // Setting the flag and looking at the queue under one lock leaves no gap: a frame sent
      // before this is seen in writes_, and one sent after it sees streamReady_. Waiting frames
      // start before OnConnected is raised, so frames sent from that callback go behind them.
      std::lock_guard lock(writeLock_);
      streamReady_ = true;
      waiting = !writes_.empty();
    }
    if (waiting) WriteNext();  // the frames sent during the handshake
    gate_->Raise([](ConnectionListener& l) { l.OnConnected(); });
    StartRead();
  }

  void OnDeadline() {
    // The timer may have expired, with this handler already queued, when StreamReady cancelled it;
    // the flag keeps a ready connection from being failed.
    if (IsClosed() || streamReady_) return;
    if (resolving_) {
      LogUnresolved("no answer within " + std::to_string(config_.tcpConnectingTimeoutSeconds) + " s");
    }
    FailConnect(handshaking_ ? ConnectingFailure::SSLFailed : ConnectingFailure::TimeOut);
  }

  // Test and change happen under one lock, so of a deadline, a failed step and a Close only the
  // first takes effect. When the deadline strikes during a resolve, the cancelled resolve's
  // handler finds Closed and returns.
  void FailConnect(ConnectingFailure failure) {
    {
      std::lock_guard lock(connectionLock);
      if (state_ == NetworkState::Closed) return;
      state_ = NetworkState::Closed;
    }
    disconnectReported_ = true;  // a failed connect is reported as such
    CloseSocket();
    gate_->Raise([failure](ConnectionListener& l) { l.OnConnectingFailure(failure); });
  }

  // Runs on the I/O thread and may run twice, hence the ignored errors. The queue is cleared after
  // the close has cancelled any pending write, whose bytes lie in the front frame. Frames still
  // queued are dropped without a report.
  void CloseSocket() {
    deadline_.cancel();
    resolver_.cancel();
    std::lock_guard lock(writeLock_);
    socketClosed_ = true;
    asio::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    writes_.clear();
    writeOffset_ = 0;
  }

  template <class H>
  void ReadSome(H&& handler) {
    if (tls_) {
      tls_->async_read_some(asio::buffer(readBuffer_), std::forward<H>(handler));
    } else {
      socket_.async_read_some(asio::buffer(readBuffer_), std::forward<H>(handler));
    }
  }

  template <class H>
  void ReadSomeInto(std::span<uint8_t> space, H&& handler) {
    if (tls_) {
      tls_->async_read_some(asio::buffer(space.data(), space.size()), std::forward<H>(handler));
    } else {
      socket_.async_read_some(asio::buffer(space.data(), space.size()), std::forward<H>(handler));
    }
  }

  // One read is outstanding at a time, as the next starts from AfterRead. For a 102400-byte
  // payload with a 4-byte prefix, a full first read brings 65532 payload bytes; the other 36868
  // are above kDirectReadMin and are read in place.
  void StartRead() {
    if (IsClosed() || decoder_.Stopped()) return;
    // The rest of a large frame goes straight into the frame, not through
    // the read buffer; it stops at the frame's end, so nothing of the next
    // frame is taken.
    const std::span<uint8_t> space = decoder_.PayloadSpace();
    if (space.size() >= kDirectReadMin) {
      ReadSomeInto(space, [self = shared_from_this()](const asio::error_code& ec, size_t n) {
        if (self->IsClosed()) return;
        // Bytes that arrive are counted before the error code is looked at, so a frame they
        // complete is still delivered.
        if (n > 0) self->decoder_.PayloadRead(n);
        self->AfterRead(ec);
      });
      return;
    }
    ReadSome([self = shared_from_this()](const asio::error_code& ec, size_t n) {
      if (self->IsClosed()) return;
      if (n > 0) self->decoder_.Feed({self->readBuffer_.data(), n});
      self->AfterRead(ec);
    });
  }

  // Both an end and an error stop the decoder, so the StartRead below then returns without
  // reading. A TLS peer that drops TCP without its closing message gives stream_truncated, handled
  // like a plain end.
  void AfterRead(const asio::error_code& ec) {
    if (ec == asio::error::eof || ec == asio::ssl::error::stream_truncated) {
      decoder_.EndOfStream();
    } else if (ec) {
      decoder_.Fail(ec.message());
    }
    StartRead();
  }

  // The payload of a queued frame, for an error report.
  Payload PayloadOf(const Payload& frame) const {
    // The clamp has to match the one in EncodePrefix, or the cut would fall in the wrong place.
    const auto prefix = static_cast<std::ptrdiff_t>(std::clamp(config_.frameLengthSize, 1, 4));
    return Payload(frame.begin() + prefix, frame.end());
  }

  template <class H>
  void WriteAll(asio::const_buffer bytes, H&& handler) {
    if (tls_) {
      asio::async_write(*tls_, bytes, std::forward<H>(handler));
    } else {
      asio::async_write(socket_, bytes, std::forward<H>(handler));
    }
  }

  // On the I/O thread, while the queue is not empty. Queued frames stay where
  // they are (a deque keeps its elements in place) until written.
  void WriteNext() {
    asio::const_buffer bytes;
    {
      std::lock_guard lock(writeLock_);
      if (socketClosed_ || writes_.empty()) return;
      const Payload& front = writes_.front();
      bytes = asio::buffer(front.data() + writeOffset_, front.size() - writeOffset_);
    }
    // The write completes when all the bytes are out or an error occurs, so success means the
    // front frame is finished.
    WriteAll(bytes, [self = shared_from_this()](const asio::error_code& ec, size_t) {
      Payload failed;
      {
        std::lock_guard lock(self->writeLock_);
        // CloseSocket may have emptied the queue meanwhile, and front() needs an element.
        if (self->socketClosed_ || self->writes_.empty()) return;
        if (ec) {
          // Copied under the lock because the report is made after it is released. The frame stays
          // queued, so later sends do not start another write before CloseSocket clears the queue.
          failed = self->PayloadOf(self->writes_.front());
        } else {
          // Larger buffers are freed instead of kept, so one big frame does not hold its memory
          // for the connection's life.
          if (self->writes_.front().capacity() <= NetworkDecoder::kRetainedLimit) {
            self->spare_ = std::move(self->writes_.front());
          }
          self->writes_.pop_front();
          self->writeOffset_ = 0;
          if (self->writes_.empty()) return;
        }
      }
      if (ec) {
        self->SendFailed(failed, ec.message());
      } else {
        self->WriteNext();
      }
    });
  }

  void SendFailed(const Payload& payload, const std::string& error) {
    gate_->Raise([&](ConnectionListener& l) { l.OnSendError(payload, error); });
    Close();
  }

  NetworkConfig config_;
  std::shared_ptr<ListenerGate> gate_;
  mutable std::mutex connectionLock;
  NetworkState state_ = NetworkState::NotConnected;
  std::atomic<bool> disconnectReported_ = false;

  // Touched on the I/O thread only.
  asio::io_context& io_;
  tcp::resolver resolver_;
  tcp::socket socket_;
  asio::steady_timer deadline_;
  std::unique_ptr<asio::ssl::context> tlsContext_;
  // Refers to socket_ and is declared after it and tlsContext_, so it is destroyed before both.
  std::unique_ptr<TlsStream> tls_;
  NetworkDecoder decoder_;
  std::array<uint8_t, kReadChunk> readBuffer_{};
  std::mutex writeLock_;
  bool streamReady_ = false;    // set under writeLock_
  bool socketClosed_ = false;   // under writeLock_
  std::deque<Payload> writes_;  // whole frames, under writeLock_
  Payload spare_;               // the last written frame's buffer, under writeLock_
  size_t writeOffset_ = 0;      // of the front frame, already written
  bool handshaking_ = false;
  bool resolving_ = false;
};

}  // namespace

std::shared_ptr<NetworkConnection> MakeTcpConnection(const NetworkConfig& config,
                                                     std::shared_ptr<ListenerGate> gate) {
  return std::make_shared<NetworkTcpConnection>(config, std::move(gate));
}

NetworkClient::NetworkClient(const NetworkConfig& config, ConnectionListener& listener)
    : config_(config), gate_(std::make_shared<ListenerGate>(&listener)) {}

// Detaching first silences the OnDisconnected that Close would raise. It is done without
// currentConnectionLock because a callback on another thread may be waiting for that lock, and
// Detach waits for that callback.
NetworkClient::~NetworkClient() {
  gate_->Detach();
  std::lock_guard lock(currentConnectionLock);
  if (current_) current_->Close();
}

void NetworkClient::ConnectAsync(bool force) {
  std::lock_guard lock(currentConnectionLock);
  if (!force && current_) {
    const NetworkState s = current_->GetNetworkState();
    if (s == NetworkState::Connecting || s == NetworkState::Connected) return;
  }
  if (current_) {
    // The cast holds because current_ is only ever filled by MakeTcpConnection.
    static_cast<NetworkTcpConnection&>(*current_).CloseQuietly();
    current_.reset();
  }
  current_ = MakeTcpConnection(config_, gate_);
  std::shared_ptr<NetworkConnection> connection = current_;
  connection->Connect();
}

void NetworkClient::DisconnectAsync() {
  Close();
}

void NetworkClient::Close() {
  std::lock_guard lock(currentConnectionLock);
  if (!current_) return;
  // Taken out of current_ before closing, so a listener that connects again from OnDisconnected
  // stores its new connection without it being lost here.
  std::shared_ptr<NetworkConnection> connection = std::move(current_);
  connection->Close();
}

void NetworkClient::SendAsync(const Payload& payload) {
  std::lock_guard lock(currentConnectionLock);
  if (!current_) return;
  // This copy keeps the connection alive if a listener called from Send closes the client and
  // empties current_.
  std::shared_ptr<NetworkConnection> connection = current_;
  connection->Send(payload);
}

void NetworkClient::CloseCurrentConnection(const std::shared_ptr<NetworkConnection>& connection) {
  std::lock_guard lock(currentConnectionLock);
  if (connection) connection->Close();
}

// A connection ended by the peer stays current, so this gives Closed until Close drops it or
// ConnectAsync replaces it.
NetworkState NetworkClient::GetNetworkState() const {
  std::lock_guard lock(currentConnectionLock);
  return current_ ? current_->GetNetworkState() : NetworkState::NotConnected;
}

}  // namespace org::vazozevi::network
