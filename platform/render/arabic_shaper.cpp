/*
 * Shapes Arabic text for a renderer that simply draws characters from left to right. Shape decodes
 * UTF-8 to code points, filters marks and digits, then runs FriBidi's steps line by line and
 * encodes the result. It keeps no state between calls, and falls back to the input text when
 * FriBidi reports failure.
 */
#include "platform/render/arabic_shaper.h"

#include <fribidi.h>

#include <vector>

namespace platform::render {

namespace {

bool IsHaraka(FriBidiChar c) {
  return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED);
}

// One character from the Hebrew or Arabic blocks, or from their presentation forms, is enough.
bool NeedsShaping(const std::vector<FriBidiChar>& text) {
  for (FriBidiChar c : text) {
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) {
      return true;
    }
  }
  return false;
}

std::string ToUtf8(const std::vector<FriBidiChar>& text) {
  // Four bytes is the longest UTF-8 sequence, and the extra one holds the terminator FriBidi
  // writes. The string is then cut to the length really used.
  std::string out(text.size() * 4 + 1, '\0');
  FriBidiStrIndex n = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, text.data(),
                                                 static_cast<FriBidiStrIndex>(text.size()), out.data());
  out.resize(static_cast<size_t>(n));
  return out;
}

}  // namespace

std::string FribidiArabicShaper::Shape(std::string_view utf8, bool keepDiacritics,
                                       bool easternDigits, bool charactersOnly) const {
  if (utf8.empty()) return {};
  // A code point takes at least one byte, so the byte count is enough room.
  std::vector<FriBidiChar> text(utf8.size() + 1);
  FriBidiStrIndex len = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                                   static_cast<FriBidiStrIndex>(utf8.size()), text.data());
  text.resize(static_cast<size_t>(len));
  // This comes before the digit swap, so "12" on its own keeps its digits even with easternDigits
  // set.
  if (!NeedsShaping(text)) return std::string(utf8);

  std::vector<FriBidiChar> kept;
  kept.reserve(text.size());
  for (FriBidiChar c : text) {
    if (!keepDiacritics && IsHaraka(c)) continue;
    // Keeps the digit's value: '3' becomes 0x0663.
    if (easternDigits && c >= '0' && c <= '9') c = 0x0660 + (c - '0');
    kept.push_back(c);
  }
  text.swap(kept);
  const auto n = static_cast<FriBidiStrIndex>(text.size());
  // Text made up of dropped marks alone ends here as an empty string.
  if (n == 0) return {};

  // One paragraph per line, each laid out on its own.
  std::vector<FriBidiChar> out;
  out.reserve(text.size());
  size_t start = 0;
  // The bound includes the end, so text closing with a newline still gets its empty last line; the
  // break below ends the loop.
  while (start <= text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != '\n') ++end;
    const auto len2 = static_cast<FriBidiStrIndex>(end - start);
    std::vector<FriBidiChar> line(text.begin() + static_cast<std::ptrdiff_t>(start),
                                  text.begin() + static_cast<std::ptrdiff_t>(end));
    if (len2 > 0) {
      std::vector<FriBidiCharType> types(line.size());
      std::vector<FriBidiBracketType> brackets(line.size());
      std::vector<FriBidiLevel> levels(line.size());
      std::vector<FriBidiArabicProp> joining(line.size());
      fribidi_get_bidi_types(line.data(), len2, types.data());
      fribidi_get_bracket_types(line.data(), len2, types.data(), brackets.data());
      // The base direction is right to left for each line, even one that begins with Latin
      // letters.
      FriBidiParType dir = FRIBIDI_PAR_RTL;
      FriBidiLevel max = fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len2, &dir,
                                                             levels.data());
      if (max == 0) return std::string(utf8);  // FriBidi's failure
      // The order matters: joining needs the levels, shaping needs the joining result, and both
      // look at neighbours in logical order, so reordering comes last.
      fribidi_get_joining_types(line.data(), len2, joining.data());
      fribidi_join_arabic(types.data(), len2, levels.data(), joining.data());
      fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels.data(), len2, joining.data(),
                    line.data());
      if (!charactersOnly) {
        if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), len2, 0, dir, levels.data(),
                                 line.data(), nullptr) == 0) {
          return std::string(utf8);
        }
      }
      // Ligatures leave a zero-width filler where a letter was merged.
      for (FriBidiChar c : line) {
        if (c != 0xFEFF) out.push_back(c);
      }
    }
    if (end >= text.size()) break;
    out.push_back('\n');
    start = end + 1;
  }
  return ToUtf8(out);
}

}  // namespace platform::render
