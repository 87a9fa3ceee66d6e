/*
 * Checks a name as a whole first, then one component at a time, and returns the reason for the
 * first rule broken, or an empty string when none is.
 */
#include "foundation/common/relative_name.h"

namespace common {

std::string WhyUnsafeRelativeName(std::string_view name) {
  if (name.empty()) return "it is empty";
  if (name.front() == '/') return "it starts with \"/\"";
  if (name.find('\\') != std::string_view::npos) return "it contains \"\\\"";
  // Stricter than a component check: "a..b" is never a name we make.
  if (name.find("..") != std::string_view::npos) return "it contains \"..\"";
  for (char c : name) {
    // Without the cast, bytes from 0x80 up, as in UTF-8, could compare as negative.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "it contains a control character";
  }
  size_t start = 0;
  // With <=, "a/" gets one more pass at start 2, where its empty last part is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty()) return "it has an empty path component";
    if (part == ".") return "it has a \".\" component";
    start = end + 1;
  }
  return {};
}

}  // namespace common
