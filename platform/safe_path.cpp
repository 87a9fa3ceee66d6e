/*
 * Turns the reason given by WhyUnsafeRelativeName into an exception; an empty reason means the
 * name is accepted.
 */
#include "platform/safe_path.h"

namespace platform {

void RequirePlainRelativeName(std::string_view name, std::string_view what) {
  std::string why = WhyUnsafeRelativeName(name);
  if (!why.empty()) {
    throw UnsafePathError("refused " + std::string(what) + " \"" + std::string(name) +
                          "\": " + why + " (only plain relative names are accepted)");
  }
}

}  // namespace platform
