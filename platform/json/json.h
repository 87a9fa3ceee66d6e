#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::json {

using Json = nlohmann::json;
// Keeps members in insertion order; for files people read.
using OrderedJson = nlohmann::ordered_json;

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Deeper nesting than this is refused before parsing: the parser recurses.
inline constexpr size_t kMaxDepth = 256;

// Members of one object that ParseOrdered accepts: its objects find members
// one by one, so reading costs the square of an object's size.
inline constexpr size_t kMaxOrderedMembers = 1024;

// Throws JsonError with the parser's reason and position.
Json Parse(std::string_view text, size_t maxDepth = kMaxDepth);
OrderedJson ParseOrdered(std::string_view text, size_t maxDepth = kMaxDepth);

// Compact, or pretty with two-space indents. Invalid UTF-8 in strings is
// written as U+FFFD instead of failing.
std::string Write(const Json& value, bool pretty = false);
std::string Write(const OrderedJson& value, bool pretty = false);

}  // namespace platform::json
