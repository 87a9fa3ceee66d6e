#pragma once

// The client's reply path without sockets: a byte stream, cut into reads,
// through the frame decoder and the gateway reader into a backend command
// holding queued audits, over an offline context. The fuzz target and the
// replay of its corpora in the tests share it.

#include <cstddef>
#include <cstdint>
#include <span>

namespace net::backend_testing {

struct ReplyPathOutcome {
  int32_t frames = 0;
  int32_t replies = 0;
  // A rule broken: audits dropped unanswered, a bound passed, an exception
  // escaped, another player's state taken.
  bool broken = false;
};

ReplyPathOutcome FeedReplyPath(std::span<const uint8_t> stream, size_t piece);

}  // namespace net::backend_testing
