#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/draw_list.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;

namespace platform::render {

// The alignment in force: Left and Right swap places in right-to-left text.
HAlign EffectiveAlign(const TextStyle& s);

// What the UI layer asks about text before it is drawn.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // The laid-out size of a run; with style.wrap, lines break at maxWidth
  // (0 or less: no limit).
  virtual Size Measure(std::string_view text, const TextStyle& style, float maxWidth) = 0;
  // Whether a font of the default family list (with fallbacks) has a glyph.
  virtual bool CanDraw(char32_t c) = 0;
};

// Text laid out by pango (HarfBuzz shaping, FriBidi ordering) with fonts
// found through fontconfig. Layouts are kept per text, font, size, style and
// width, so a frame that repeats its text shapes nothing anew.
class PangoText final : public TextMeasurer {
 public:
  explicit PangoText(size_t cacheCapacity = 4096);
  ~PangoText() override;
  PangoText(const PangoText&) = delete;
  PangoText& operator=(const PangoText&) = delete;

  Size Measure(std::string_view text, const TextStyle& style, float maxWidth) override;
  bool CanDraw(char32_t c) override;

  // A layout of the run for a box maxWidth wide; owned by the cache, valid
  // until the next call.
  PangoLayout* Layout(std::string_view text, const TextStyle& style, float maxWidth);
  // Layouts shaped so far (cache misses).
  int64_t LayoutsMade() const { return made_; }

  // The fallback list every style's family is extended with.
  static const char* FallbackFamilies();

 private:
  struct Entry;
  PangoFontMap* fontMap_;
  PangoContext* context_;     // left to right
  PangoContext* rtlContext_;  // right to left
  size_t capacity_;
  std::list<std::string> order_;  // least recently used first
  std::unordered_map<std::string, std::unique_ptr<Entry>> cache_;
  std::unordered_map<char32_t, bool> canDraw_;
  int64_t made_ = 0;
};

}  // namespace platform::render
