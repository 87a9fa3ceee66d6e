// The transport: framed round trips through NetworkClient against the
// loopback server (in the clear and over TLS) beside a bare asio echo over
// the same loopback, and the frame codec's throughput beside memcpy.
#include <benchmark/benchmark.h>

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/ssl.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "net/testing/loopback_host.h"
#include "net/testing/loopback_server.h"
#include "net/testing/test_authority.h"
#include "net/transport/frame_codec.h"
#include "net/transport/network_client.h"

namespace {

using org::vazozevi::network::NetworkClient;
using org::vazozevi::network::NetworkConfig;
using org::vazozevi::network::NetworkDecoder;
using org::vazozevi::network::NetworkEncoder;
using org::vazozevi::network::Payload;

org::vazozevi::network::Payload Filled(size_t n) {
  Payload p(n);
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(i * 131 + 7);
  return p;
}

// --- codec -------------------------------------------------------------

void BM_Memcpy(benchmark::State& state) {
  const Payload src = Filled(static_cast<size_t>(state.range(0)));
  Payload dst(src.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Memcpy)->Arg(100)->Arg(100 * 1024);

// A fresh buffer per copy, as Encode makes one per frame.
void BM_MemcpyIntoNewBuffer(benchmark::State& state) {
  const Payload src = Filled(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    Payload dst(src.begin(), src.end());
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_MemcpyIntoNewBuffer)->Arg(100)->Arg(100 * 1024);

void BM_FrameEncode(benchmark::State& state) {
  const Payload src = Filled(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    Payload frame = NetworkEncoder::Encode(src);
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FrameEncode)->Arg(100)->Arg(100 * 1024);

// Into one buffer reused from frame to frame.
void BM_FrameEncodeInto(benchmark::State& state) {
  const Payload src = Filled(static_cast<size_t>(state.range(0)));
  Payload frame;
  for (auto _ : state) {
    NetworkEncoder::EncodeInto(frame, src);
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FrameEncodeInto)->Arg(100)->Arg(100 * 1024);

struct CountingReader final : org::vazozevi::network::StreamReadListener {
  size_t bytes = 0;
  void OnPayLoadReceived(const Payload& p) override { bytes += p.size(); }
  void OnReceiveEndWithError(const std::string&) override {}
  void OnStreamEnded() override {}
};

// Frames as a socket delivers them: reads of 64 KiB holding whole frames and pieces.
void BM_FrameDecode(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const Payload frame = NetworkEncoder::Encode(Filled(n));
  const size_t frames = std::max<size_t>(1, (1u << 20) / frame.size());
  Payload stream;
  for (size_t i = 0; i < frames; ++i) stream.insert(stream.end(), frame.begin(), frame.end());
  CountingReader reader;
  NetworkDecoder decoder(reader, 4, 1 << 20);
  for (auto _ : state) {
    for (size_t at = 0; at < stream.size(); at += 65536) {
      decoder.Feed(std::span(stream).subspan(at, std::min<size_t>(65536, stream.size() - at)));
    }
  }
  benchmark::DoNotOptimize(reader.bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frames * n));
}
BENCHMARK(BM_FrameDecode)->Arg(100)->Arg(100 * 1024);

// --- round trips -------------------------------------------------------

const net::testing::TestAuthority& Authority() {
  static net::testing::TestAuthority authority;
  return authority;
}

class WaitingListener final : public org::vazozevi::network::ConnectionListener {
 public:
  void OnConnectingFailure(org::vazozevi::network::ConnectingFailure) override { Bump(failed_); }
  void OnConnected() override { Bump(connected_); }
  void OnDisconnected() override {}
  void OnSendError(const Payload&, const std::string&) override {}
  void OnReceived(const Payload&) override {
    received.fetch_add(1, std::memory_order_release);
  }
  void OnReceiveError(const std::string&) override {}

  void WaitConnected() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return connected_ > 0 || failed_ > 0; });
  }
  // Polls: the RPC client's consumer polls once a frame and never sleeps on
  // a reply, so the benchmark measures the transport, not a thread's wake-up.
  // It yields between polls: a bare spin keeps the CPU that the peer it has
  // just woken by writing was scheduled on (the echo's client gives it up by
  // blocking in its read).
  void WaitReceived(int64_t n) {
    while (received.load(std::memory_order_acquire) < n) std::this_thread::yield();
  }
  std::atomic<int64_t> received = 0;
  int64_t failed() {
    std::lock_guard lock(mutex_);
    return failed_;
  }

 private:
  void Bump(int64_t& v) {
    {
      std::lock_guard lock(mutex_);
      ++v;
    }
    cv_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable cv_;
  int64_t connected_ = 0, failed_ = 0;
};

void BM_NetworkClientRoundTrip(benchmark::State& state) {
  const bool tls = state.range(1) != 0;
  std::optional<net::testing::ServerIdentity> identity;
  if (tls) identity = Authority().Issue({net::testing::kTestServerName}, {});
  net::testing::LoopbackServer server(
      [](net::testing::LoopbackSession& s, const Payload& frame) { s.SendFrame(frame); }, identity);
  server.SetRecording(false);
  NetworkConfig config;
  net::testing::UseLoopbackHost(config);
  config.port = server.Port();
  config.useSsl = tls;
  config.trustedAuthoritiesPem = Authority().CertificatePem();
  WaitingListener listener;
  NetworkClient client(config, listener);
  client.ConnectAsync(false);
  listener.WaitConnected();
  if (listener.failed() > 0) {
    state.SkipWithError("connect failed");
    return;
  }
  const Payload payload = Filled(static_cast<size_t>(state.range(0)));
  int64_t sent = 0;
  for (auto _ : state) {
    client.SendAsync(payload);
    listener.WaitReceived(++sent);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(tls ? "tls" : "clear");
}
BENCHMARK(BM_NetworkClientRoundTrip)
    ->Args({100, 0})->Args({100 * 1024, 0})->Args({100, 1})->Args({100 * 1024, 1})
    ->UseRealTime();

// A bare echo over blocking sockets, in the clear or over TLS: the client
// writes the bytes and blocks until as many came back. The server either
// streams back whatever each read gave (`whole` 0), or, as a request-reply
// server must, reads the whole message before answering it (`whole` 1).
template <class Stream>
void EchoServe(Stream& peer, size_t size, bool whole) {
  std::vector<uint8_t> buffer(std::max<size_t>(size, 64 * 1024));
  asio::error_code ec;
  for (;;) {
    const size_t n = whole ? asio::read(peer, asio::buffer(buffer.data(), size), ec)
                           : peer.read_some(asio::buffer(buffer), ec);
    if (ec) return;
    asio::write(peer, asio::buffer(buffer.data(), n), ec);
    if (ec) return;
  }
}

void BM_BareAsioEcho(benchmark::State& state) {
  using asio::ip::tcp;
  const size_t size = static_cast<size_t>(state.range(0));
  const bool whole = state.range(1) != 0;
  const bool tls = state.range(2) != 0;
  const net::testing::ServerIdentity identity = Authority().Issue({net::testing::kTestServerName}, {});
  asio::ssl::context serverTls(asio::ssl::context::tls_server);
  serverTls.use_certificate_chain(asio::buffer(identity.certificatePem));
  serverTls.use_private_key(asio::buffer(identity.privateKeyPem), asio::ssl::context::pem);
  asio::ssl::context clientTls(asio::ssl::context::tls_client);
  clientTls.add_certificate_authority(asio::buffer(Authority().CertificatePem()));
  clientTls.set_verify_mode(asio::ssl::verify_peer);

  asio::io_context serverIo;
  tcp::acceptor acceptor(serverIo, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  std::thread serverThread([&] {
    tcp::socket peer(serverIo);
    acceptor.accept(peer);
    peer.set_option(tcp::no_delay(true));
    if (!tls) {
      EchoServe(peer, size, whole);
      return;
    }
    asio::ssl::stream<tcp::socket&> stream(peer, serverTls);
    asio::error_code ec;
    stream.handshake(asio::ssl::stream_base::server, ec);
    if (!ec) EchoServe(stream, size, whole);
  });
  asio::io_context clientIo;
  tcp::socket socket(clientIo);
  socket.connect(acceptor.local_endpoint());
  socket.set_option(tcp::no_delay(true));
  asio::ssl::stream<tcp::socket&> stream(socket, clientTls);
  if (tls) stream.handshake(asio::ssl::stream_base::client);
  const Payload payload = Filled(size);
  Payload back(payload.size());
  for (auto _ : state) {
    if (tls) {
      asio::write(stream, asio::buffer(payload));
      asio::read(stream, asio::buffer(back));
    } else {
      asio::write(socket, asio::buffer(payload));
      asio::read(socket, asio::buffer(back));
    }
  }
  asio::error_code ignored;
  socket.shutdown(tcp::socket::shutdown_both, ignored);
  socket.close(ignored);
  serverThread.join();
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string(tls ? "tls" : "clear") + (whole ? " whole" : " streamed"));
}
BENCHMARK(BM_BareAsioEcho)
    ->ArgsProduct({{100, 100 * 1024}, {0, 1}, {0, 1}})
    ->UseRealTime();

// A blocking client writing and reading whole frames against the same loopback
// server: what the server side costs alone.
void BM_BlockingFramesAgainstLoopbackServer(benchmark::State& state) {
  using asio::ip::tcp;
  net::testing::LoopbackServer server(
      [](net::testing::LoopbackSession& s, const Payload& frame) { s.SendFrame(frame); });
  server.SetRecording(false);
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect(tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<uint16_t>(server.Port())));
  socket.set_option(tcp::no_delay(true));
  const Payload frame = NetworkEncoder::Encode(Filled(static_cast<size_t>(state.range(0))));
  Payload back(frame.size());
  for (auto _ : state) {
    asio::write(socket, asio::buffer(frame));
    asio::read(socket, asio::buffer(back));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BlockingFramesAgainstLoopbackServer)->Arg(100)->Arg(100 * 1024)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
