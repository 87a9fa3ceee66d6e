#pragma once

// The check a name from data (a map id, a sheet name, a file name in the
// configuration) passes before it is joined to a folder. A plain string rule,
// so that messages can apply it without linking the file layer.

#include <string>
#include <string_view>

namespace common {

// Empty when `name` is a plain relative name ("a", "dir/b.bytes"); otherwise
// the reason it is refused. Refused: empty names, a leading "/", any "\",
// any "..", empty or "." components, control characters.
std::string WhyUnsafeRelativeName(std::string_view name);

inline bool IsPlainRelativeName(std::string_view name) {
  return WhyUnsafeRelativeName(name).empty();
}

}  // namespace common
