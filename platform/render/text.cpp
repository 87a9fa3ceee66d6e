#include "platform/render/text.h"

#include <pango/pangocairo.h>

#include <cmath>

namespace platform::render {

HAlign EffectiveAlign(const TextStyle& s) {
  if (!s.rtl || s.align == HAlign::Center) return s.align;
  return s.align == HAlign::Left ? HAlign::Right : HAlign::Left;
}

struct PangoText::Entry {
  PangoLayout* layout = nullptr;
  std::list<std::string>::iterator at;
  ~Entry() {
    if (layout != nullptr) g_object_unref(layout);
  }
};

const char* PangoText::FallbackFamilies() {
  return "DejaVu Sans,Amiri,WenQuanYi Micro Hei";
}

PangoText::PangoText(size_t cacheCapacity)
    : fontMap_(pango_cairo_font_map_new()),
      context_(pango_font_map_create_context(fontMap_)),
      rtlContext_(pango_font_map_create_context(fontMap_)),
      capacity_(cacheCapacity == 0 ? 1 : cacheCapacity) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context_, options);
  pango_cairo_context_set_font_options(rtlContext_, options);
  // Glyphs stay where the font puts them, not on whole pixels: rounded, a
  // run's width stops scaling with its size, and a label measured at its own
  // size is drawn wider or narrower at the canvas's scale.
  pango_context_set_round_glyph_positions(context_, FALSE);
  pango_context_set_round_glyph_positions(rtlContext_, FALSE);
  // Each context keeps one direction: a change would re-shape every layout of it.
  pango_context_set_base_dir(context_, PANGO_DIRECTION_LTR);
  pango_context_set_base_dir(rtlContext_, PANGO_DIRECTION_RTL);
  cairo_font_options_destroy(options);
}

PangoText::~PangoText() {
  cache_.clear();
  g_object_unref(context_);
  g_object_unref(rtlContext_);
  g_object_unref(fontMap_);
}

namespace {

std::string Key(std::string_view text, const TextStyle& s, float maxWidth) {
  std::string k;
  k.reserve(text.size() + s.font.size() + 32);
  k.append(s.font).push_back('\0');
  k.append(std::to_string(s.size)).push_back('\0');
  k.append(std::to_string(s.wrap && maxWidth > 0 ? maxWidth : -1)).push_back('\0');
  k.push_back(static_cast<char>('0' + (s.bold ? 1 : 0) + (s.italic ? 2 : 0) + (s.wrap ? 4 : 0) +
                                (s.rtl ? 8 : 0)));
  // Pango aligns wrapped lines only; a single line is placed by the drawer.
  k.push_back(static_cast<char>('0' + (s.wrap && maxWidth > 0 ? static_cast<int>(EffectiveAlign(s)) : 0)));
  k.append(text);
  return k;
}

PangoAlignment Alignment(const TextStyle& s) {
  switch (EffectiveAlign(s)) {
    case HAlign::Left: return PANGO_ALIGN_LEFT;
    case HAlign::Center: return PANGO_ALIGN_CENTER;
    case HAlign::Right: return PANGO_ALIGN_RIGHT;
  }
  return PANGO_ALIGN_LEFT;
}

}  // namespace

PangoLayout* PangoText::Layout(std::string_view text, const TextStyle& style, float maxWidth) {
  std::string key = Key(text, style, maxWidth);
  if (auto it = cache_.find(key); it != cache_.end()) {
    order_.splice(order_.end(), order_, it->second->at);
    return it->second->layout;
  }
  if (cache_.size() >= capacity_) {
    cache_.erase(order_.front());
    order_.pop_front();
  }
  PangoLayout* layout = pango_layout_new(style.rtl ? rtlContext_ : context_);
  std::string family = style.font.empty() ? FallbackFamilies() : style.font + "," + FallbackFamilies();
  PangoFontDescription* fd = pango_font_description_new();
  pango_font_description_set_family(fd, family.c_str());
  pango_font_description_set_absolute_size(fd, std::max(1.0f, style.size) * PANGO_SCALE);
  pango_font_description_set_weight(fd, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(fd, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, fd);
  pango_font_description_free(fd);
  // The direction is the style's, not guessed from the first strong letter.
  pango_layout_set_auto_dir(layout, FALSE);
  if (style.wrap && maxWidth > 0) {
    pango_layout_set_alignment(layout, Alignment(style));
    pango_layout_set_width(layout, static_cast<int>(std::lround(maxWidth * PANGO_SCALE)));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  pango_layout_get_unknown_glyphs_count(layout);  // shape now, not mid-frame
  ++made_;
  auto entry = std::make_unique<Entry>();
  entry->layout = layout;
  order_.push_back(key);
  entry->at = std::prev(order_.end());
  cache_[key] = std::move(entry);
  return layout;
}

Size PangoText::Measure(std::string_view text, const TextStyle& style, float maxWidth) {
  PangoLayout* layout = Layout(text, style, maxWidth);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  // The width as drawn, to the fraction; lines stand on whole pixels.
  const int height = PANGO_PIXELS_CEIL(logical.y + logical.height) - PANGO_PIXELS_FLOOR(logical.y);
  return {static_cast<float>(logical.width) / PANGO_SCALE, static_cast<float>(height)};
}

bool PangoText::CanDraw(char32_t c) {
  if (auto it = canDraw_.find(c); it != canDraw_.end()) return it->second;
  bool ok = false;
  gchar utf8[8];
  gint n = g_unichar_to_utf8(static_cast<gunichar>(c), utf8);
  if (c != 0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) {
    PangoLayout* layout = pango_layout_new(context_);
    PangoFontDescription* fd = pango_font_description_from_string(FallbackFamilies());
    pango_font_description_set_absolute_size(fd, 16 * PANGO_SCALE);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(layout, utf8, n);
    ok = pango_layout_get_unknown_glyphs_count(layout) == 0;
    g_object_unref(layout);
  }
  canDraw_[c] = ok;
  return ok;
}

}  // namespace platform::render

// fontconfig keeps its configuration until the process ends and never frees
// it; LeakSanitizer would report that at every exit of a program that draws
// text. Here, since every such program links this file.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
