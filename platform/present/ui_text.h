#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/render/text.h"
#include "platform/ui/graphics.h"

namespace platform::present {

// The UI's text measured with the fonts the renderer draws with, so that a
// label's lines break where the drawn text really ends.
class PangoUiTextMeasurer final : public ui::ITextMeasurer {
 public:
  explicit PangoUiTextMeasurer(render::PangoText& text) : text_(text) {}

  float Width(std::u32string_view text, const std::string& font, float size, bool bold,
              bool italic) const override;
  float LineHeight(const std::string& font, float size) const override;
  bool HasCharacter(const std::string& font, char32_t c) const override;

  // The drawing style of a run of a label's font.
  static render::TextStyle Style(const std::string& font, float size, bool bold, bool italic);

 private:
  render::PangoText& text_;
  mutable std::map<std::tuple<std::string, float>, float> lineHeights_;
};

}  // namespace platform::present
