// Feeds an arbitrary byte stream, cut into reads of arbitrary sizes, through
// the frame decoder and the gateway reader into a backend command that holds
// queued audits, as the client's reply path does: reply headers (player
// parts, notifications, feed entries, chat, configuration news) and bodies
// are applied or refused whole; nothing escapes, no audit is dropped, no
// bound is passed.
#include <cstdlib>
#include <span>

#include "net/backend/testing/reply_path.h"
#include "wiring/client_types.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  trelk::wiring::RegisterClientTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the read sizes: 1 to 16 bytes, or all at once.
  const size_t piece = data[0] & 0x0f ? (data[0] & 0x0f) : size;
  const auto outcome = net::backend_testing::FeedReplyPath(std::span<const uint8_t>(data + 1, size - 1), piece);
  if (outcome.broken) std::abort();
  return 0;
}
