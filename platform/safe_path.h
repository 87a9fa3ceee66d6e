#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// A name that came from data (a map id, a sheet name, a file name in the
// configuration) and is about to be joined to a directory.
class UnsafePathError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Empty when `name` is a plain relative name ("a", "dir/b.bytes"); otherwise
// the reason it is refused. Refused: empty names, a leading "/", any "\",
// any "..", empty or "." components, control characters.
std::string WhyUnsafeRelativeName(std::string_view name);

inline bool IsPlainRelativeName(std::string_view name) {
  return WhyUnsafeRelativeName(name).empty();
}

// Throws UnsafePathError naming the refused text and the reason.
void RequirePlainRelativeName(std::string_view name, std::string_view what = "name");

}  // namespace platform
