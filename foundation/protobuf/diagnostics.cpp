/*
 * Escapes raw values, lays out message dumps and tracks where a comparison stands. TextDump
 * indents by a depth that Open raises and Close lowers, so the two must pair up. DiffPath works as
 * a stack: each push records the text length first, and Pop cuts back to it.
 */
#include "foundation/protobuf/diagnostics.h"

#include <cstdio>

namespace protobuf {

std::string QuotedText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // A signed char would make bytes from 0x80 up negative, and they would be escaped as control
    // characters.
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

std::string QuotedBytes(const uint8_t* data, size_t size) {
  std::string out = "\"";
  char buf[8];
  for (size_t i = 0; i < size; ++i) {
    std::snprintf(buf, sizeof buf, "\\x%02x", data[i]);
    out += buf;
  }
  out += '"';
  return out;
}

void TextDump::Indent() { out_.append(static_cast<size_t>(depth_) * 2, ' '); }

void TextDump::Line(std::string_view name, std::string_view value) {
  Indent();
  out_.append(name).append(": ").append(value) += '\n';
}

void TextDump::Open(std::string_view name) {
  Indent();
  out_.append(name).append(" {\n");
  ++depth_;
}

void TextDump::Close() {
  // Lowered before indenting, so the brace lines up with its Open line.
  if (depth_ > 0) --depth_;
  Indent();
  out_ += "}\n";
}

void TextDump::Kind(std::string_view subtype) {
  Indent();
  out_.append("[").append(subtype).append("]\n");
}

void DiffPath::PushField(std::string_view message, std::string_view field) {
  // Recorded before the root name is added, so popping the first field removes that name too.
  marks_.push_back(text_.size());
  if (text_.empty()) {
    text_.append(message);
  }
  text_.append(".").append(field);
}

void DiffPath::PushIndex(size_t index) {
  marks_.push_back(text_.size());
  text_.append("[").append(std::to_string(index)).append("]");
}

void DiffPath::PushKey(std::string_view key) {
  marks_.push_back(text_.size());
  text_.append("[").append(key).append("]");
}

void DiffPath::Pop() {
  if (marks_.empty()) return;
  text_.resize(marks_.back());
  marks_.pop_back();
}

// Records no mark: a Pop after this would cut off the values along with the last step, so Take the
// text first.
void DiffPath::Differ(std::string_view a, std::string_view b) {
  text_.append(": ").append(a).append(" != ").append(b);
}

}  // namespace protobuf
