// Answers one login, sync, friends, player-card, leaderboard, alliance or
// chat request with arbitrary bytes, sent as the client sends it and read by
// the command that sent it: the first byte picks the request, the rest is
// the reply body (a lone byte: a reply without one). The reply is delivered
// or refused whole, its re-written bytes read back the same, the screens get
// well-ordered views, and no one else's id becomes the local player's.
#include <cstdio>
#include <cstdlib>
#include <span>

#include "net/social/testing/social_replies.h"
#include "wiring/client_types.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  trelk::wiring::RegisterClientTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto outcome = social_testing::FeedSocialReplyInput(std::span<const uint8_t>(data, size));
  if (outcome.broken) {
    std::fprintf(stderr, "%s reply: %s\n",
                 size ? social_testing::SocialReplyKindName(data[0]) : "no",
                 outcome.broken->c_str());
    std::abort();
  }
  return 0;
}
