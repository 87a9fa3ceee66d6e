#include "platform/json/json.h"

namespace platform::json {

namespace {

// Nesting depth of arrays and objects, strings skipped.
void CheckDepth(std::string_view text, size_t maxDepth) {
  size_t depth = 0;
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
      if (++depth > maxDepth) throw JsonError("JSON nested deeper than " + std::to_string(maxDepth));
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
}

template <class J>
J ParseAs(std::string_view text, size_t maxDepth) {
  CheckDepth(text, maxDepth);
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

Json Parse(std::string_view text, size_t maxDepth) { return ParseAs<Json>(text, maxDepth); }
OrderedJson ParseOrdered(std::string_view text, size_t maxDepth) { return ParseAs<OrderedJson>(text, maxDepth); }
std::string Write(const Json& value, bool pretty) { return WriteAs(value, pretty); }
std::string Write(const OrderedJson& value, bool pretty) { return WriteAs(value, pretty); }

}  // namespace platform::json
