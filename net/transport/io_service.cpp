#include "net/transport/io_service.h"

#include <openssl/ssl.h>
#include <pthread.h>

#include <asio/error.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ssl/error.hpp>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "foundation/common/logger.h"

namespace org::vazozevi::network {
namespace {

using WorkGuard = asio::executor_work_guard<asio::io_context::executor_type>;

// Never destroyed: connections may still hold handlers at exit. The thread is
// stopped at exit before the statics it uses (OpenSSL, error categories, the
// logger) are torn down: they are made first, so their clean-up runs after ours.
struct SharedIo {
  asio::io_context* io = nullptr;
  WorkGuard* guard = nullptr;
  std::thread* thread = nullptr;

  SharedIo() {
    // OpenSSL too: its clean-up at exit must come after the thread's end.
    OPENSSL_init_ssl(0, nullptr);
    (void)std::system_category();
    (void)std::generic_category();
    (void)asio::error::get_system_category();
    (void)asio::error::get_netdb_category();
    (void)asio::error::get_addrinfo_category();
    (void)asio::error::get_misc_category();
    (void)asio::error::get_ssl_category();
    (void)asio::ssl::error::get_stream_category();
    (void)common::MWLogger::Loggers();
    io = new asio::io_context(1);
    guard = new WorkGuard(io->get_executor());
    thread = new std::thread([ctx = io] {
      pthread_setname_np(pthread_self(), "net io");
      ctx->run();
    });
    std::atexit([] { Stop(); });
  }
  static void Stop();
};

SharedIo& Shared() {
  static SharedIo* shared = new SharedIo();
  return *shared;
}

void SharedIo::Stop() {
  SharedIo& s = Shared();
  s.io->stop();
  if (s.thread->joinable()) s.thread->join();
}

}  // namespace

asio::io_context& SharedIoContext() { return *Shared().io; }

}  // namespace org::vazozevi::network
