#include "net/transport/io_service.h"

#include <pthread.h>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <thread>

namespace org::vazozevi::network {
namespace {

using WorkGuard = asio::executor_work_guard<asio::io_context::executor_type>;

// Left running for the life of the process (never destroyed): connections may
// still hold handlers when static objects are torn down.
struct SharedIo {
  asio::io_context* io = new asio::io_context(1);
  WorkGuard* guard = new WorkGuard(io->get_executor());
  SharedIo() {
    std::thread([ctx = io] {
      pthread_setname_np(pthread_self(), "net io");
      ctx->run();
    }).detach();
  }
};

}  // namespace

asio::io_context& SharedIoContext() {
  static SharedIo* shared = new SharedIo();
  return *shared->io;
}

}  // namespace org::vazozevi::network
