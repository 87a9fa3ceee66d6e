// The battle protocol's envelope, payloads and push frames through the
// battle client (see battleclient/testing/envelope_feed.h).
#include "battleclient/testing/envelope_feed.h"
#include "foundation/common/logger.h"
#include "wiring/client_types.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  trelk::wiring::RegisterClientTypes();
  common::MWLogger::Init(common::LoggerList{});  // refusals are logged; keep the run quiet
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static battleclient::testing::EnvelopeFeed feed;
  feed.Feed({data, size});
  return 0;
}
