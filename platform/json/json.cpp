#include "platform/json/json.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace platform::json {

namespace {

// Refuses, before parsing, nesting deeper than maxDepth (the parser recurses)
// and an object of more than maxMembers members (an ordered object looks its
// members up one by one, so a big one costs the square of its size). Strings
// are skipped.
void Check(std::string_view text, size_t maxDepth, size_t maxMembers) {
  std::vector<std::pair<bool, size_t>> open;  // (is an object, members so far)
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (open.size() + 1 > maxDepth) {
        throw JsonError("JSON nested deeper than " + std::to_string(maxDepth));
      }
      open.emplace_back(c == '{', 0);
    } else if ((c == ']' || c == '}') && !open.empty()) {
      open.pop_back();
    } else if (c == ':' && !open.empty() && open.back().first) {
      if (++open.back().second > maxMembers) {
        throw JsonError("JSON object of more than " + std::to_string(maxMembers) + " members");
      }
    }
  }
}

template <class J>
J ParseAs(std::string_view text, size_t maxDepth, size_t maxMembers) {
  Check(text, maxDepth, maxMembers);
  try {
    return J::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    throw JsonError(std::string("invalid JSON: ") + e.what());
  }
}

template <class J>
std::string WriteAs(const J& value, bool pretty) {
  return value.dump(pretty ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

Json Parse(std::string_view text, size_t maxDepth) {
  return ParseAs<Json>(text, maxDepth, SIZE_MAX);
}
OrderedJson ParseOrdered(std::string_view text, size_t maxDepth) {
  return ParseAs<OrderedJson>(text, maxDepth, kMaxOrderedMembers);
}
std::string Write(const Json& value, bool pretty) { return WriteAs(value, pretty); }
std::string Write(const OrderedJson& value, bool pretty) { return WriteAs(value, pretty); }

}  // namespace platform::json
