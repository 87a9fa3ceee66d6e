#pragma once

// The battle protocol's outside input fed through the battle client, for the
// fuzz target and the replay of its hostile shapes: arbitrary bytes read as
// the envelope and the payload messages (a read fails with
// InvalidMessageError or gives a message whose bytes are canonical and whose
// copy is equal), then handed to the client as a push frame and as the reply
// of each request kind. Anything else aborts.

#include <cstdint>
#include <memory>
#include <span>

namespace battleclient::testing {

class EnvelopeFeed {
 public:
  EnvelopeFeed();
  ~EnvelopeFeed();
  void Feed(std::span<const uint8_t> bytes);

 private:
  struct Client;
  std::unique_ptr<Client> client_;
};

}  // namespace battleclient::testing
