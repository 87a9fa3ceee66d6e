/*
 * Runs a small TCP or TLS server on the loopback address for tests, with one thread that does all
 * socket work. An accepted connection becomes a Session, which finishes its handshake if there is
 * one, calls the accept handler, then feeds what it reads to a frame decoder and passes complete
 * frames to the frame handler. Output goes through a queue for each session, written one entry at
 * a time. Calls from other threads are posted to the I/O thread, while counts, recorded frames and
 * handlers are shared under one mutex. The end of the file provides an unused port and a listener
 * that leaves connects unanswered.
 */
#include "net/testing/loopback_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <asio/executor_work_guard.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/ssl.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <deque>
#include <utility>
#include <stdexcept>

#include "net/transport/direct_write.h"
#include "net/transport/frame_codec.h"

namespace net::testing {

using asio::ip::tcp;
using org::vazozevi::network::NetworkDecoder;
using org::vazozevi::network::NetworkEncoder;
using org::vazozevi::network::StreamReadListener;

namespace {

class Session;

}  // namespace

struct LoopbackServer::Impl {
  asio::io_context io{1};
  // Keeps run() from returning while there is nothing to do; the destructor resets it so that the
  // thread can end.
  asio::executor_work_guard<asio::io_context::executor_type> guard{io.get_executor()};
  tcp::acceptor acceptor{io};
  std::unique_ptr<asio::ssl::context> tls;
  int32_t maxFrameLength;
  std::thread thread;

  // Guards the handlers, the recorded frames, the recording flag and the counters, which tests
  // reach from their own threads.
  std::mutex mutex;
  std::condition_variable changed;
  FrameHandler onFrame;
  AcceptHandler onAccept;
  std::vector<Payload> frames;
  int accepted = 0;
  int tlsFailures = 0;
  int nextId = 1;
  bool recording = true;
  // Atomic because a test sets it while the I/O thread reads it without taking the mutex.
  std::atomic<bool> holdHandshakes = false;
  // Weak, so that the list does not keep closed sessions alive. A running session is held by its
  // pending operations, each of which captures a shared pointer.
  std::vector<std::weak_ptr<Session>> sessions;  // I/O thread only
  // Strong, because a held session has no operation pending and nothing else would keep it alive.
  std::vector<std::shared_ptr<Session>> held;    // waiting for the release; I/O thread only

  void Accept();
  void Notify() { changed.notify_all(); }
};

namespace {

class Session final : public LoopbackSession,
                      public StreamReadListener,
                      public std::enable_shared_from_this<Session> {
 public:
  Session(LoopbackServer::Impl& server, tcp::socket socket, int id)
      : server_(server), socket_(std::move(socket)), timer_(server.io), id_(id),
        decoder_(*this, 4, server.maxFrameLength) {
    asio::error_code ignored;
    socket_.set_option(tcp::no_delay(true), ignored);
    if (server.tls) tls_ = std::make_unique<asio::ssl::stream<tcp::socket&>>(socket_, *server.tls);
  }

  void Start() {
    if (!tls_) {
      Ready();
      return;
    }
    if (server_.holdHandshakes) {
      server_.held.push_back(shared_from_this());
      return;
    }
    Handshake();
  }

  void Handshake() {
    // CloseAll may have closed the session while it was held back.
    if (closed_) return;
    tls_->async_handshake(asio::ssl::stream_base::server,
                          [self = shared_from_this()](const asio::error_code& ec) {
                            if (ec) {
                              {
                                std::lock_guard lock(self->server_.mutex);
                                ++self->server_.tlsFailures;
                              }
                              self->server_.Notify();
                              self->CloseNow();
                              return;
                            }
                            self->Ready();
                          });
  }

  // From the server's own thread (a handler answering), an idle session in
  // the clear writes at once; the rest is queued.
  void SendFrame(const Payload& payload) override {
    // Queue state and socket belong to the I/O thread, so another thread only encodes the frame
    // and posts it.
    if (!server_.io.get_executor().running_in_this_thread()) {
      Queue({NetworkEncoder::Encode(payload), 0, {}, false});
      return;
    }
    size_t written = 0;
    // Writing directly is allowed only with an empty queue, or this frame would overtake earlier
    // ones. It is also ruled out under TLS, where it would bypass the encryption.
    if (!tls_ && ready_ && !closed_ && out_.empty()) {
      std::array<uint8_t, 4> prefix{};
      const size_t prefixSize = NetworkEncoder::EncodePrefix(prefix, payload.size());
      const ssize_t n = org::vazozevi::network::WriteNow(socket_.native_handle(),
                                                         {prefix.data(), prefixSize}, payload);
      if (n < 0) {
        CloseNow();
        return;
      }
      // The socket may take only a part. With a 4-byte prefix, 100 bytes of payload and 60
      // written, the whole frame is queued and sending goes on from offset 60 with the remaining
      // 44.
      written = static_cast<size_t>(n);
      if (written == prefixSize + payload.size()) return;
    }
    // Into the buffer of the frame written last (it keeps its size, so a
    // frame of the same length is neither allocated nor zeroed).
    out_.push_back({std::move(spare_), 0, {}, false});
    spare_ = Payload{};
    NetworkEncoder::EncodeInto(out_.back().bytes, payload);
    // A single entry means that no other write is under way, so this one has to be started here;
    // otherwise the running write goes on to it by itself.
    if (out_.size() == 1) {
      offset_ = written;
      if (ready_) Pump();
    }
  }
  void SendRaw(const Payload& bytes, size_t pieceSize, std::chrono::microseconds gap) override {
    Queue({bytes, pieceSize, gap, false});
  }
  // Queued like a frame, so everything sent before it is written first. CloseNow, in contrast,
  // drops whatever is still waiting.
  void Close() override { Queue({{}, 0, {}, true}); }
  int Id() const override { return id_; }

  // StreamReadListener, on the server thread.
  void OnPayLoadReceived(const Payload& payload) override {
    LoopbackServer::FrameHandler handler;
    {
      std::lock_guard lock(server_.mutex);
      if (server_.recording) server_.frames.push_back(payload);
      // Copied under the lock and called outside it, so a handler can call Frames or
      // SetFrameHandler, which take the same mutex.
      handler = server_.onFrame;
    }
    server_.Notify();
    if (handler) handler(*this, payload);
  }
  void OnReceiveEndWithError(const std::string&) override { CloseNow(); }
  void OnStreamEnded() override { CloseNow(); }

  // May be called repeatedly; only the first call acts. Closing the socket ends the pending
  // operations with an error, which releases the shared pointers that keep the session alive. Must
  // run on the I/O thread.
  void CloseNow() {
    if (closed_) return;
    closed_ = true;
    timer_.cancel();
    asio::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

 private:
  // One step of output. A piece size of 0 writes the bytes in one go, a larger one splits them
  // with the gap as a pause between pieces, and close ends the connection when its turn comes.
  struct Out {
    Payload bytes;
    size_t pieceSize;
    std::chrono::microseconds gap;
    bool close;
  };

  void Ready() {
    // Set before the handler runs, so a greeting sent from it can go out at once. Anything queued
    // during the handshake has been waiting for the Pump below.
    ready_ = true;
    LoopbackServer::AcceptHandler handler;
    {
      std::lock_guard lock(server_.mutex);
      handler = server_.onAccept;
    }
    if (handler) handler(*this);
    Read();
    Pump();
  }

  void Read() {
    if (closed_ || decoder_.Stopped()) return;
    auto handler = [self = shared_from_this()](const asio::error_code& ec, size_t n) {
      if (self->closed_) return;
      // Bytes that arrive together with an error are decoded before the end of the stream is
      // reported, so a last complete frame is not lost.
      if (n > 0) self->decoder_.Feed({self->buffer_.data(), n});
      if (ec) self->decoder_.EndOfStream();
      self->Read();
    };
    if (tls_) {
      tls_->async_read_some(asio::buffer(buffer_), handler);
    } else {
      socket_.async_read_some(asio::buffer(buffer_), handler);
    }
  }

  void Queue(Out out) {
    asio::post(server_.io, [self = shared_from_this(), out = std::move(out)]() mutable {
      self->out_.push_back(std::move(out));
      if (self->out_.size() == 1 && self->ready_) self->Pump();
    });
  }

  // Writes the front entry from offset_ on, piece by piece.
  void Pump() {
    // At most one write runs at a time, as overlapping writes on one stream could mix their bytes.
    if (closed_ || out_.empty() || writing_) return;
    Out& front = out_.front();
    if (front.close) {
      out_.clear();
      CloseNow();
      return;
    }
    const size_t left = front.bytes.size() - offset_;
    if (left == 0) {
      // The finished buffer is kept for the next frame unless it has grown beyond the limit, so
      // one huge frame does not hold its memory for the rest of the session.
      if (front.bytes.capacity() <= NetworkDecoder::kRetainedLimit) spare_ = std::move(front.bytes);
      out_.pop_front();
      offset_ = 0;
      Pump();
      return;
    }
    // Ten bytes with a piece size of 3 go out as 3, 3, 3 and 1.
    const size_t n = front.pieceSize == 0 ? left : std::min(front.pieceSize, left);
    writing_ = true;
    auto done = [self = shared_from_this(), n](const asio::error_code& ec, size_t) {
      self->writing_ = false;
      if (ec) {
        self->CloseNow();
        return;
      }
      self->offset_ += n;
      const Out& f = self->out_.front();
      // The pause applies only between pieces of one entry; after its last piece the next entry
      // follows without delay.
      if (f.gap.count() > 0 && self->offset_ < f.bytes.size()) {
        self->timer_.expires_after(f.gap);
        self->timer_.async_wait([self](const asio::error_code& tec) {
          if (!tec) self->Pump();
        });
      } else {
        self->Pump();
      }
    };
    // The write uses the entry's own memory. This holds while new entries are queued, because
    // adding at the end of a deque does not move its elements.
    auto buffer = asio::buffer(front.bytes.data() + offset_, n);
    if (tls_) {
      asio::async_write(*tls_, buffer, done);
    } else {
      asio::async_write(socket_, buffer, done);
    }
  }

  LoopbackServer::Impl& server_;
  tcp::socket socket_;
  // Refers to socket_ instead of owning one, so the socket has to be declared first and outlive
  // it.
  std::unique_ptr<asio::ssl::stream<tcp::socket&>> tls_;
  asio::steady_timer timer_;
  int id_;
  NetworkDecoder decoder_;
  std::array<uint8_t, 64 * 1024> buffer_{};
  std::deque<Out> out_;
  Payload spare_;
  size_t offset_ = 0;
  bool writing_ = false;
  bool ready_ = false;
  bool closed_ = false;
};

}  // namespace

void LoopbackServer::Impl::Accept() {
  acceptor.async_accept([this](const asio::error_code& ec, tcp::socket socket) {
    if (ec) return;  // the acceptor was closed
    int id;
    {
      std::lock_guard lock(mutex);
      ++accepted;
      id = nextId++;
    }
    // A test that sees the new count and then calls PushToAll still reaches this session: the push
    // is posted to this same thread and runs after the handler has added it.
    Notify();
    auto session = std::make_shared<Session>(*this, std::move(socket), id);
    sessions.push_back(session);
    session->Start();
    // Each accept starts the next one; the chain ends when the acceptor is closed.
    Accept();
  });
}

LoopbackServer::LoopbackServer(FrameHandler onFrame, std::optional<ServerIdentity> identity,
                               int32_t maxFrameLength)
    : impl_(std::make_unique<Impl>()) {
  impl_->onFrame = std::move(onFrame);
  impl_->maxFrameLength = maxFrameLength;
  if (identity) {
    impl_->tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    impl_->tls->use_certificate_chain(asio::buffer(identity->certificatePem));
    impl_->tls->use_private_key(asio::buffer(identity->privateKeyPem), asio::ssl::context::pem);
  }
  // Port 0 lets the system choose a free port, so tests running side by side do not collide. The
  // choice is read back below.
  const tcp::endpoint at(asio::ip::address_v4::loopback(), 0);
  impl_->acceptor.open(at.protocol());
  impl_->acceptor.set_option(tcp::acceptor::reuse_address(true));
  impl_->acceptor.bind(at);
  impl_->acceptor.listen();
  port_ = impl_->acceptor.local_endpoint().port();
  // The first accept is pending before the thread starts, so a client can connect as soon as the
  // constructor returns.
  impl_->Accept();
  impl_->thread = std::thread([io = &impl_->io] { io->run(); });
}

LoopbackServer::~LoopbackServer() {
  // Sockets are closed on the thread that uses them. Once the guard is gone and the cancelled
  // operations have finished, run() returns and join() can complete.
  asio::post(impl_->io, [impl = impl_.get()] {
    asio::error_code ignored;
    impl->acceptor.close(ignored);
    for (auto& weak : impl->sessions) {
      if (auto s = weak.lock()) s->CloseNow();
    }
    impl->guard.reset();
  });
  impl_->thread.join();
}

void LoopbackServer::SetFrameHandler(FrameHandler onFrame) {
  std::lock_guard lock(impl_->mutex);
  impl_->onFrame = std::move(onFrame);
}

void LoopbackServer::SetRecording(bool recording) {
  std::lock_guard lock(impl_->mutex);
  impl_->recording = recording;
}

void LoopbackServer::SetAcceptHandler(AcceptHandler onAccept) {
  std::lock_guard lock(impl_->mutex);
  impl_->onAccept = std::move(onAccept);
}

std::vector<Payload> LoopbackServer::Frames() {
  std::lock_guard lock(impl_->mutex);
  return impl_->frames;
}

int LoopbackServer::Accepted() {
  std::lock_guard lock(impl_->mutex);
  return impl_->accepted;
}

int LoopbackServer::TlsFailures() {
  std::lock_guard lock(impl_->mutex);
  return impl_->tlsFailures;
}

void LoopbackServer::HoldHandshakes() { impl_->holdHandshakes = true; }

void LoopbackServer::ReleaseHandshakes() {
  // Cleared before the posted release. A session that still saw the flag set is in the held list
  // by the time the release runs, and later ones begin their handshake themselves, so none is left
  // behind.
  impl_->holdHandshakes = false;
  asio::post(impl_->io, [impl = impl_.get()] {
    for (auto& session : std::exchange(impl->held, {})) session->Handshake();
  });
}

void LoopbackServer::PushToAll(const Payload& payload) {
  // The payload is captured by value, since the caller may be gone when the I/O thread gets to it.
  asio::post(impl_->io, [impl = impl_.get(), payload] {
    for (auto& weak : impl->sessions) {
      if (auto s = weak.lock()) s->SendFrame(payload);
    }
  });
}

void LoopbackServer::CloseAll() {
  asio::post(impl_->io, [impl = impl_.get()] {
    for (auto& weak : impl->sessions) {
      if (auto s = weak.lock()) s->CloseNow();
    }
  });
}

bool LoopbackServer::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  std::unique_lock lock(impl_->mutex);
  while (true) {
    // The condition is tested without the lock because it usually calls Accepted or Frames, which
    // take this mutex themselves.
    lock.unlock();
    if (done()) return true;
    lock.lock();
    // Waits at most 10 ms at a time, so a change that was not signalled, or was signalled between
    // the test and the wait, is still noticed soon. After the time limit the condition gets one
    // last look.
    if (impl_->changed.wait_until(lock, std::min(until, std::chrono::steady_clock::now() +
                                                            std::chrono::milliseconds(10))) ==
            std::cv_status::timeout &&
        std::chrono::steady_clock::now() >= until) {
      lock.unlock();
      return done();
    }
  }
}

int32_t UnusedLoopbackPort() {
  // The system picks the port for a bind to port 0. The socket never listens and is closed before
  // returning, so a connect to that port finds no server unless something else takes it.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    throw std::runtime_error("no loopback port");
  }
  ::close(fd);
  return ntohs(addr.sin_port);
}

SilentListener::SilentListener() {
  listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listen_, 0) != 0 ||
      ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    throw std::runtime_error("silent listener cannot start");
  }
  port_ = ntohs(addr.sin_port);
  // Fill the accept queue; later connects get no answer to their SYN.
  for (int i = 0; i < 4; ++i) {
    // Non-blocking, so that the constructor does not hang on a connect that gets no answer once
    // the queue is full.
    const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    [[maybe_unused]] int r = ::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // Kept open until the destructor, as the queue has to stay full for as long as the listener is
    // in use.
    fillers_.push_back(c);
  }
}

SilentListener::~SilentListener() {
  for (int c : fillers_) ::close(c);
  ::close(listen_);
}

}  // namespace net::testing
