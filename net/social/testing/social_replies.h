#pragma once

// The login, sync and social reply bodies, fed as the client takes them: one
// request is sent through the login commands or the social rules and screens
// over a recording session, then answered with the given bytes. The fuzz
// target and the replay of its corpora in the tests share it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace social_testing {

struct SocialReplyOutcome {
  // The body read as the kind's reply (and, re-written, read back the same).
  bool readable = false;
  int32_t answers = 0;
  int32_t delivered = 0;
  int32_t failed = 0;
  // A rule broken: a reply both delivered and failed, or neither; another
  // player's id taken; a view out of order; a screen call the screen could
  // not follow; an exception escaped; a re-written reply that reads back
  // differently.
  std::optional<std::string> broken;
};

// The number of kinds of request; the kind is taken modulo it.
size_t SocialReplyKinds();
const char* SocialReplyKindName(size_t kind);

// Answers the kind's request with `body` (with no body when absent); a
// request the reply makes (the next page of friends) gets the same bytes, a
// few times at most.
SocialReplyOutcome FeedSocialReply(size_t kind, std::optional<std::span<const uint8_t>> body);

// The fuzz input's layout: the kind's byte, then the body; a lone byte is a
// reply without a body.
SocialReplyOutcome FeedSocialReplyInput(std::span<const uint8_t> input);

}  // namespace social_testing
