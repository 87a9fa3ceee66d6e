#pragma once

// A downloaded translation's outside input fed through the localisation
// repository, for the fuzz target and the replay of its hostile shapes:
// arbitrary bytes as the stored file read at start and as the download of an
// announced version. Either is refused, leaving the translation in use and
// the stored file as they were, or taken whole, with a stored file that
// reads back as the translation in use. Anything else aborts.

#include <cstdint>
#include <span>

namespace shell_testing {

class TranslationFeed {
 public:
  void Feed(std::span<const uint8_t> bytes);
};

}  // namespace shell_testing
