/*
 * Measures UI text through Pango with the style used for drawing, and remembers line heights by
 * font and size.
 */
#include "platform/present/ui_text.h"

#include "platform/ui/geometry.h"

namespace platform::present {

render::TextStyle PangoUiTextMeasurer::Style(const std::string& font, float size, bool bold, bool italic) {
  render::TextStyle s;
  // An empty name leaves the style's default font in place.
  if (!font.empty()) s.font = font;
  s.size = size;
  s.bold = bold;
  s.italic = italic;
  // The UI has already broken the lines, so Pango must not break them again.
  s.wrap = false;
  return s;
}

float PangoUiTextMeasurer::Width(std::u32string_view text, const std::string& font, float size, bool bold,
                                 bool italic) const {
  if (text.empty()) return 0;
  return text_.Measure(ui::EncodeUtf8(text), Style(font, size, bold, italic), 0).w;
}

float PangoUiTextMeasurer::LineHeight(const std::string& font, float size) const {
  auto key = std::make_tuple(font, size);
  if (auto it = lineHeights_.find(key); it != lineHeights_.end()) return it->second;
  // Ascent to descent of the font, whatever the letters.
  const float h = text_.Measure("Ag", Style(font, size, false, false), 0).h;
  // Tweened font sizes would add a key per frame.
  if (lineHeights_.size() >= 512) lineHeights_.clear();
  lineHeights_.emplace(std::move(key), h);
  return h;
}

// The font name is ignored; the answer comes from the text object as a whole.
bool PangoUiTextMeasurer::HasCharacter(const std::string&, char32_t c) const { return text_.CanDraw(c); }

}  // namespace platform::present
