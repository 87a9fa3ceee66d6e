// Text dumps and field-by-field diffs of messages, for tests and tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace protobuf {

// "text" with quotes, backslashes and control bytes escaped.
std::string QuotedText(std::string_view text);
// Bytes as "\xNN..." text.
std::string QuotedBytes(const uint8_t* data, size_t size);

// Builds the indented text of a message.
class TextDump {
 public:
  void Line(std::string_view name, std::string_view value);
  void Open(std::string_view name);
  void Close();
  // The subtype of the polymorphic value being dumped.
  void Kind(std::string_view subtype);
  std::string Take() { return std::move(out_); }

 private:
  void Indent();
  std::string out_;
  int depth_ = 0;
};

// The path to the field being compared, and the values where it differs:
// "BattleOngoingTO.trelks[2].heroes[0].health: 100 != 90".
class DiffPath {
 public:
  // The first field names the root message.
  void PushField(std::string_view message, std::string_view field);
  void PushIndex(size_t index);
  void PushKey(std::string_view key);
  void Pop();
  void Differ(std::string_view a, std::string_view b);
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
  std::vector<size_t> marks_;
};

}  // namespace protobuf
