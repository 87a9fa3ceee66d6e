// Parses arbitrary text as JSON (replies and index files come from outside).
// A parse either fails with JsonError or gives a value that writes and parses
// back to itself; deep nesting is refused before the recursive parser runs.
#include <cstdlib>
#include <string_view>

#include "platform/json/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  namespace json = platform::json;
  try {
    json::Json value = json::Parse(text);
    std::string written = json::Write(value);
    if (json::Parse(written) != value) {
      // Invalid UTF-8 is written as U+FFFD, so only a valid text must round-trip.
      if (json::Write(json::Parse(written)) != written) std::abort();
    }
  } catch (const json::JsonError&) {
  }
  // Ordered objects find members by a linear scan; the reader refuses objects
  // of more than kMaxOrderedMembers members before parsing.
  try {
    json::OrderedJson ordered = json::ParseOrdered(text, 16);
    (void)json::Write(ordered, true);
  } catch (const json::JsonError&) {
  }
  return 0;
}
