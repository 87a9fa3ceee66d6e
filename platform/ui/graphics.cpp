/*
 * Keeps the state behind images, labels and masks and answers what layout, hit-testing and drawing
 * ask of them: sizes, line breaks, text positions and clip rectangles. A label's text goes through
 * stages that each rest on the one before: tags become styled runs, runs become lines for a given
 * width, and lines give the places of caret, selection and characters. Runs, lines and preferred
 * sizes are cached, and Label::LayoutInputChanged has to drop them together. Character positions
 * count newlines while lines hold none, so LineStarts maps between the two. Graphics and masks
 * mark the UiSystem's draw order dirty when they are enabled or disabled.
 */
#include "platform/ui/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/ui/canvas.h"

namespace platform::ui {

SpriteRef MakeSprite(std::string name, Vector2 size, std::string sheet) {
  auto s = std::make_shared<Sprite>();
  s->sheet = std::move(sheet);
  s->name = std::move(name);
  s->size = size;
  return s;
}

// ---- Graphic --------------------------------------------------------------

RectTransform& Graphic::Rect() const {
  // Looked up once and then kept. An object without a RectTransform is given one, so callers may
  // rely on the reference.
  if (rect_ == nullptr) {
    rect_ = Object().GetComponent<RectTransform>();
    if (rect_ == nullptr) rect_ = &Object().AddComponent<RectTransform>();
  }
  return *rect_;
}

Canvas* Graphic::GetCanvas() const { return Canvas::Of(&Object()); }

bool Graphic::HitTest(Vector2 screen) const { return Rect().ContainsScreenPoint(screen); }

// Called for its side effect: the object has its RectTransform from the start.
void Graphic::Awake() { Rect(); }

void Graphic::OnEnable() {
  if (UiSystem* s = UiSystem::Of(GetEngine())) s->MarkDrawOrderDirty();
  LayoutChanged();
}

void Graphic::OnDisable() {
  if (UiSystem* s = UiSystem::Of(GetEngine())) s->MarkDrawOrderDirty();
  // LayoutChanged goes through Rect(), which may add a component, so it is left out while the
  // graphic is being destroyed.
  if (!IsDestroyed()) LayoutChanged();
}

void Graphic::LayoutChanged() {
  // Only a graphic that also takes part in layout as an ILayoutElement can alter it; for others
  // this does nothing.
  if (dynamic_cast<const ILayoutElement*>(this) != nullptr) Rect().MarkLayoutDirty();
}

// ---- Image ----------------------------------------------------------------

void Image::SetSprite(SpriteRef s) { SetLayoutInput(sprite_, std::move(s)); }
void Image::SetOverrideSprite(SpriteRef s) { SetLayoutInput(overrideSprite_, std::move(s)); }
void Image::SetType(Type t) { SetLayoutInput(type_, t); }

// Does not go through SetLayoutInput, since neither MinSize nor PreferredSize depends on the fill.
void Image::SetFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  const SpriteRef& s = ActiveSprite();
  // Without a sprite the rectangle keeps its size.
  if (s == nullptr) return;
  Rect().SetSizeWithCurrentAnchors(0, s->size.x);
  Rect().SetSizeWithCurrentAnchors(1, s->size.y);
}

float Image::MinSize(int axis) const {
  const SpriteRef& s = ActiveSprite();
  // Simple and filled images may shrink to nothing; sliced and tiled ones need room for their
  // borders. Borders of 8 left and 12 right give a minimum width of 20.
  if (s == nullptr || type_ == Type::Simple || type_ == Type::Filled) return 0;
  return axis == 0 ? s->borderLeft + s->borderRight : s->borderBottom + s->borderTop;
}

float Image::PreferredSize(int axis) const {
  const SpriteRef& s = ActiveSprite();
  if (s == nullptr) return 0;
  // A sliced or tiled image is meant to stretch, so it asks for its borders only and not for the
  // sprite's full size.
  if (type_ == Type::Sliced || type_ == Type::Tiled) return MinSize(axis);
  return s->size[axis];
}

// ---- Text measuring -------------------------------------------------------

float FixedAdvanceTextMeasurer::Width(std::u32string_view text, const std::string& /*font*/, float size,
                                      bool bold, bool /*italic*/) const {
  // Newlines take no width. With an advance of 0.5, three characters at size 20 measure 3 * 0.5 *
  // 20 = 30, or 33 in bold.
  float n = 0;
  for (char32_t c : text) {
    if (c != U'\n') n += 1;
  }
  return n * advance_ * size * (bold ? 1.1f : 1.0f);
}

float FixedAdvanceTextMeasurer::LineHeight(const std::string& /*font*/, float size) const {
  return lineHeight_ * size;
}

bool FixedAdvanceTextMeasurer::HasCharacter(const std::string& /*font*/, char32_t c) const {
  return c != 0 && c <= last_ && missing_.find(c) == std::u32string::npos;
}

// ---- Rich text ------------------------------------------------------------

namespace {
enum class TagKind { B, I, Color, Size };

// One piece of the source, either literal text or a tag. raw is a view into the text given to
// Tokenize, which must outlive the token; for a tag it includes the angle brackets, so an
// unmatched tag can be shown as typed.
struct Token {
  bool tag = false;
  bool close = false;
  bool matched = false;
  TagKind kind = TagKind::B;
  Color color;
  float size = 0;
  std::string_view raw;
};

// Takes what stands between the angle brackets and returns false for anything that is not a known
// tag, which then stays literal text. Names are matched exactly. Closing tags carry no value,
// while color and size need one when opening, with or without a pair of matching quotes.
bool ParseTag(std::string_view body, Token& t) {
  t.close = !body.empty() && body.front() == '/';
  if (t.close) body.remove_prefix(1);
  if (body == "b") return t.kind = TagKind::B, true;
  if (body == "i") return t.kind = TagKind::I, true;
  if (t.close) {
    if (body == "color") return t.kind = TagKind::Color, true;
    if (body == "size") return t.kind = TagKind::Size, true;
    return false;
  }
  const size_t eq = body.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view name = body.substr(0, eq);
  std::string_view value = body.substr(eq + 1);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (name == "color") {
    t.kind = TagKind::Color;
    return Color::Parse(value, t.color);
  }
  if (name == "size") {
    t.kind = TagKind::Size;
    if (value.empty() || value.size() > 8) return false;
    // strtod needs a terminated string, which a view does not promise.
    const std::string v(value);
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    // The whole value must be a number above 0 and up to 10000, so "12px" is refused because
    // parsing stops at the p. Writing the test as !(d > 0) also refuses NaN.
    if (end != v.c_str() + v.size() || !(d > 0) || d > 10000) return false;
    t.size = static_cast<float>(d);
    return true;
  }
  return false;
}

constexpr std::string_view kNoParseOpen = "<noparse>";
constexpr std::string_view kNoParseClose = "</noparse>";

// Works in two passes: the first cuts the text into literals and tags, the second marks the tags
// that pair up. literalStart is where the text not yet put out begins, so a '<' that opens no tag
// simply stays part of it.
std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> out;
  size_t i = 0, literalStart = 0;
  auto flush = [&](size_t end) {
    if (end > literalStart) out.push_back({false, false, false, TagKind::B, {}, 0, text.substr(literalStart, end - literalStart)});
  };
  while (i < text.size()) {
    if (text.substr(i).starts_with(kNoParseOpen)) {
      // Everything up to the closing tag (or the end) is text as it stands.
      flush(i);
      const size_t from = i + kNoParseOpen.size();
      // find gives npos when the region is never closed, and min turns that into the end of the
      // text.
      const size_t end = std::min(text.find(kNoParseClose, from), text.size());
      if (end > from) out.push_back({false, false, false, TagKind::B, {}, 0, text.substr(from, end - from)});
      i = end == text.size() ? end : end + kNoParseClose.size();
      literalStart = i;
      continue;
    }
    if (text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      // A tag body is short and holds no further '<'.
      if (close != std::string_view::npos && close - i <= 32) {
        const std::string_view body = text.substr(i + 1, close - i - 1);
        Token t;
        if (body.find('<') == std::string_view::npos && ParseTag(body, t)) {
          flush(i);
          t.tag = true;
          t.raw = text.substr(i, close - i + 1);
          out.push_back(t);
          i = close + 1;
          literalStart = i;
          continue;
        }
      }
    }
    ++i;
  }
  flush(text.size());
  // Tags count only as matched pairs, closed innermost first.
  std::vector<size_t> open;
  // open is a stack of opening tags, and a closing tag pairs only with the top one. In
  // "<b>a<i>b</b>" the i is still on top when </b> comes, so nothing pairs and all three tags show
  // as text.
  for (size_t k = 0; k < out.size(); ++k) {
    if (!out[k].tag) continue;
    if (!out[k].close) {
      open.push_back(k);
    } else if (!open.empty() && out[open.back()].kind == out[k].kind) {
      out[open.back()].matched = out[k].matched = true;
      open.pop_back();
    }
  }
  return out;
}

// Compares the style alone; the text and width of a run play no part.
bool SameStyle(const TextRun& a, const TextRun& b) {
  return a.bold == b.bold && a.italic == b.italic && a.hasColor == b.hasColor && a.color == b.color && a.size == b.size;
}

// Keeps two rules for every list of runs: no run is empty, and neighbours differ in style. A new
// run starts with width 0, and Label::Lines adds the measured width afterwards.
void Append(std::vector<TextRun>& runs, const TextRun& style, std::u32string text) {
  if (text.empty()) return;
  if (!runs.empty() && SameStyle(runs.back(), style)) {
    runs.back().text += text;
    return;
  }
  TextRun r = style;
  r.text = std::move(text);
  r.width = 0;
  runs.push_back(std::move(r));
}
}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, bool richText) {
  std::vector<TextRun> runs;
  TextRun base;
  base.size = baseSize;
  if (!richText) {
    Append(runs, base, DecodeUtf8(text));
    return runs;
  }
  // The stack of open styles with the base at the bottom. Matched tags are properly nested, so
  // each closing tag pops what its partner pushed and the base is never removed.
  std::vector<TextRun> styles{base};
  for (const Token& t : Tokenize(text)) {
    if (!t.tag || !t.matched) {
      Append(runs, styles.back(), DecodeUtf8(t.tag ? t.raw : t.raw));
      continue;
    }
    if (t.close) {
      styles.pop_back();
      continue;
    }
    // Starts from a copy of the enclosing style, so nested tags add up: bold inside a colour keeps
    // the colour.
    TextRun s = styles.back();
    switch (t.kind) {
      case TagKind::B: s.bold = true; break;
      case TagKind::I: s.italic = true; break;
      case TagKind::Color: s.hasColor = true, s.color = t.color; break;
      case TagKind::Size: s.size = t.size; break;
    }
    styles.push_back(s);
  }
  return runs;
}

std::string EscapeRichText(std::string_view text) {
  // Every tag begins with '<', so text without one needs no wrapping.
  if (text.find('<') == std::string_view::npos) return std::string(text);
  std::string out(kNoParseOpen);
  size_t at = 0;
  for (size_t found; (found = text.find(kNoParseClose, at)) != std::string_view::npos; at = found + kNoParseClose.size()) {
    // The closing tag itself goes between two regions, where it is no tag.
    out.append(text.substr(at, found - at));
    // The first closing tag ends the region, the second is read as literal text, and a new region
    // opens. "a</noparse>b" becomes "<noparse>a</noparse></noparse><noparse>b</noparse>", which
    // shows as the input did.
    out.append(kNoParseClose).append(kNoParseClose).append(kNoParseOpen);
  }
  out.append(text.substr(at));
  out.append(kNoParseClose);
  return out;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  // Only the text is kept, so the base size of 0 has no effect.
  for (const TextRun& r : ParseRichText(text, 0, true)) out += EncodeUtf8(r.text);
  return out;
}

// ---- Label ----------------------------------------------------------------

void Label::SetText(std::string text) { SetLayoutInput(text_, std::move(text)); }
void Label::SetRichText(bool on) { SetLayoutInput(richText_, on); }
void Label::SetFontSize(float size) { SetLayoutInput(fontSize_, size); }
void Label::SetFont(std::string font) { SetLayoutInput(font_, std::move(font)); }
void Label::SetHorizontalOverflow(Overflow o) { SetLayoutInput(overflow_, o); }
void Label::SetLineSpacing(float s) { SetLayoutInput(lineSpacing_, s); }

const ITextMeasurer& Label::Measurer() const {
  // A label whose engine has no UiSystem still gets sizes, from one fallback shared by all such
  // labels.
  if (const UiSystem* s = UiSystem::Of(GetEngine())) return s->TextMeasurer();
  static const FixedAdvanceTextMeasurer fallback;
  return fallback;
}

bool Label::FontHasCharacter(char32_t c) const { return Measurer().HasCharacter(font_, c); }

void Label::LayoutInputChanged() {
  // Cleared before the base class is told, so a size asked for during that call is worked out from
  // the new input.
  runsValid_ = widthValid_ = heightValid_ = linesValid_ = false;
  Graphic::LayoutInputChanged();
}

const std::vector<TextRun>& Label::Runs() const {
  if (!runsValid_) {
    runs_ = ParseRichText(text_, fontSize_, richText_);
    runsValid_ = true;
  }
  return runs_;
}

namespace {

// Han ideographs and kana: lines may break between any two of them.
bool BreaksAfterEachCharacter(char32_t c) {
  // Takes in CJK punctuation and full-width forms as well. Hangul is not covered, so Korean text
  // breaks at spaces as Latin text does.
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF60);
}

// Marks that never start a line: closing punctuation, the long vowel and
// the small kana stay with the character before them.
bool StaysOnLineBefore(char32_t c) {
  static constexpr std::u32string_view kMarks =
      U"\u3001\u3002\u300D\u300F\u3011\uFF09\uFF0C\uFF0E\uFF01\uFF1F\uFF1A\uFF1B\u30FC\u30FB"
      U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3"
      U"\u30E3\u30E5\u30E7!?.,:;)";
  return kMarks.find(c) != std::u32string_view::npos;
}

}  // namespace

// Fills lines greedily, piece by piece. A negative width turns wrapping off, leaving only newlines
// to break. There is at least one line even for empty text, and a trailing newline adds an empty
// last line; callers index the result relying on that.
std::vector<TextLine> Label::Lines(float width) const {
  const ITextMeasurer& m = Measurer();
  const bool wrap = overflow_ == Overflow::Wrap && width >= 0;
  std::vector<TextLine> lines(1);
  auto finishHeight = [&](TextLine& l) {
    // Starts from the label's own font size, so an empty line has a height too and smaller runs
    // never make a line lower than that.
    float h = m.LineHeight(font_, fontSize_);
    for (const TextRun& r : l.runs) h = std::max(h, m.LineHeight(font_, r.size));
    l.height = h * lineSpacing_;
  };
  auto add = [&](const TextRun& style, std::u32string piece) {
    TextLine& l = lines.back();
    if (piece.empty()) return;
    const float w = m.Width(piece, font_, style.size, style.bold, style.italic);
    l.width += w;
    Append(l.runs, style, std::move(piece));
    // The piece may have been merged into an earlier run of the same style, so its width is added
    // and not assigned.
    l.runs.back().width += w;
  };
  for (const TextRun& run : Runs()) {
    size_t i = 0;
    while (i < run.text.size()) {
      if (run.text[i] == U'\n') {
        finishHeight(lines.back());
        lines.emplace_back();
        ++i;
        continue;
      }
      // A word with the spaces after it; Chinese and Japanese break after
      // any character, so each of theirs is a word.
      size_t j = i;
      // A piece ends with its run at the latest, so a change of style inside a word is also a
      // place where the line may break.
      if (BreaksAfterEachCharacter(run.text[i])) {
        ++j;
        while (j < run.text.size() && StaysOnLineBefore(run.text[j])) ++j;
      } else {
        while (j < run.text.size() && run.text[j] != U' ' && run.text[j] != U'\n' &&
               !BreaksAfterEachCharacter(run.text[j])) {
          ++j;
        }
      }
      while (j < run.text.size() && run.text[j] == U' ') ++j;
      std::u32string piece = run.text.substr(i, j - i);
      // The first piece of a line is never moved on: a word wider than the rectangle sticks out
      // and does not leave an empty line behind.
      if (wrap && !lines.back().runs.empty()) {
        // Trailing spaces do not count towards the fit, though they stay on the line. With 10 per
        // character and a width of 70, "abc def " still fits on one line.
        std::u32string word = piece;
        while (!word.empty() && word.back() == U' ') word.pop_back();
        const float w = m.Width(word, font_, run.size, run.bold, run.italic);
        // The small tolerance absorbs rounding in the summed widths, so a label given exactly its
        // preferred width does not wrap its last word.
        if (lines.back().width + w > width + 1e-3f) {
          finishHeight(lines.back());
          lines.emplace_back();
        }
      }
      add(run, std::move(piece));
      i = j;
    }
  }
  finishHeight(lines.back());
  return lines;
}

const std::vector<TextLine>& Label::Lines() const {
  const float width = Rect().GetRect().width;
  // The rectangle can be resized without any label input changing, so the cache is also checked
  // against the width it was made for.
  if (!linesValid_ || width != linesWidth_) {
    lines_ = Lines(width);
    linesWidth_ = width;
    linesValid_ = true;
  }
  return lines_;
}

// The place is relative to the text: x starts at the line's own left end and top at the first
// line, with alignment in the rectangle not included. A negative caret_ means there is none.
std::optional<Label::CaretPlace> Label::PlaceOfCaret() const {
  if (caret_ < 0) return std::nullopt;
  // Lines hold no newlines: count the characters before the caret without them.
  const std::u32string plain = DecodeUtf8(PlainText());
  size_t left = 0;
  for (size_t i = 0; i < plain.size() && i < static_cast<size_t>(caret_); ++i) {
    if (plain[i] != U'\n') ++left;
  }
  const ITextMeasurer& m = Measurer();
  const std::vector<TextLine>& lines = Lines();
  float top = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    const TextLine& line = lines[li];
    size_t inLine = 0;
    for (const TextRun& run : line.runs) inLine += run.text.size();
    if (left > inLine && li + 1 < lines.size()) {
      left -= inLine;
      top += line.height;
      continue;
    }
    CaretPlace place{0, top, line.height > 0 ? line.height : m.LineHeight(font_, fontSize_) * lineSpacing_,
                     line.width};
    for (const TextRun& run : line.runs) {
      if (left <= run.text.size()) {
        place.x += m.Width(std::u32string_view(run.text).substr(0, left), font_, run.size, run.bold, run.italic);
        return place;
      }
      place.x += run.width;
      left -= run.text.size();
    }
    return place;
  }
  return CaretPlace{0, 0, m.LineHeight(font_, fontSize_) * lineSpacing_, 0};
}

// Accepts the ends in either order, so 5 and 2 become 2 to 5, and keeps 0 <= start <= end. The end
// may lie past the text, since PlaceOfSelection clamps it to each line.
void Label::SetSelection(int32_t start, int32_t end) {
  start = std::max(start, 0);
  end = std::max(end, 0);
  if (end < start) std::swap(start, end);
  selectionStart_ = start;
  selectionEnd_ = end;
}

// Gives one index into the plain text per line, newlines counted. "ab\ncd" gives 0 and 3; "abc
// def" wrapped after the space gives 0 and 4, because the space stays on the first line. This
// works because Lines drops no character other than newlines.
std::vector<int32_t> Label::LineStarts() const {
  const std::u32string plain = DecodeUtf8(PlainText());
  const std::vector<TextLine>& lines = Lines();
  std::vector<int32_t> starts;
  starts.reserve(lines.size());
  size_t at = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    // A line after a newline starts past it; a wrapped one right at its word.
    if (li > 0 && at < plain.size() && plain[at] == U'\n') ++at;
    starts.push_back(static_cast<int32_t>(at));
    for (const TextRun& run : lines[li].runs) at += run.text.size();
  }
  return starts;
}

// Runs that are covered completely use the width stored by Lines, and only a partly covered one is
// measured. A count past the end gives the whole line's width.
float Label::WidthInLine(const TextLine& line, size_t characters) const {
  float x = 0;
  for (const TextRun& run : line.runs) {
    if (characters <= run.text.size()) {
      if (characters == run.text.size()) return x + run.width;
      return x + Measurer().Width(std::u32string_view(run.text).substr(0, characters), font_, run.size, run.bold,
                                  run.italic);
    }
    x += run.width;
    characters -= run.text.size();
  }
  return x;
}

std::vector<Label::SelectionPlace> Label::PlaceOfSelection() const {
  std::vector<SelectionPlace> out;
  if (selectionEnd_ <= selectionStart_) return out;
  const std::vector<TextLine>& lines = Lines();
  const std::vector<int32_t> starts = LineStarts();
  float top = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    const TextLine& line = lines[li];
    int32_t length = 0;
    for (const TextRun& run : line.runs) length += static_cast<int32_t>(run.text.size());
    // Turns the selection into positions within this line. In "ab\ncd" a selection from 1 to 4
    // covers 1 to 2 on the first line and 0 to 1 on the second. A line it does not touch ends up
    // with from equal to to and is skipped.
    const int32_t from = std::clamp(selectionStart_ - starts[li], 0, length);
    const int32_t to = std::clamp(selectionEnd_ - starts[li], 0, length);
    if (from < to) {
      out.push_back({WidthInLine(line, static_cast<size_t>(from)), WidthInLine(line, static_cast<size_t>(to)), top,
                     line.height, line.width});
    }
    top += line.height;
  }
  return out;
}

// Finds the caret position nearest to a point in the rectangle's own coordinates. Points above or
// below the text go to the first or last line, and points beside a line to its start or end.
int32_t Label::CharacterAt(Vector2 local) const {
  const std::vector<TextLine>& lines = Lines();
  const std::vector<int32_t> starts = LineStarts();
  const auto r = Rect().GetRect();
  float total = 0;
  for (const TextLine& l : lines) total += l.height;
  // Laid out as the renderer draws: the block aligned in the rectangle, each
  // line aligned across it.
  const float below = r.YMax() - (r.height - total) * VerticalAlignment(alignment_) - local.y;
  // y grows upwards but lines run downwards, so below is the distance down from the top of the
  // text. In a rectangle from 0 to 100, two lines of 20 aligned to the middle start at 70; a point
  // at y 50 is 20 below and falls on the second line.
  size_t li = 0;
  for (float top = 0; li + 1 < lines.size() && below >= top + lines[li].height; ++li) top += lines[li].height;
  const TextLine& line = lines[li];
  const float x = local.x - (r.XMin() + (r.width - line.width) * HorizontalAlignment(alignment_));
  size_t length = 0;
  for (const TextRun& run : line.runs) length += run.text.size();
  // The last boundary at or before x, found by halving (widths grow with
  // every character), then the nearer of it and the next.
  size_t lo = 0, hi = length;
  while (lo < hi) {
    // Rounded up so that lo = mid always moves forward; rounded down, lo 0 and hi 1 would repeat
    // for ever.
    const size_t mid = (lo + hi + 1) / 2;
    if (WidthInLine(line, mid) <= x) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  // With boundaries at 10 and 20, an x of 16 goes to 20, while 15 is a tie and stays at 10.
  if (lo < length && WidthInLine(line, lo + 1) - x < x - WidthInLine(line, lo)) ++lo;
  return starts[li] + static_cast<int32_t>(lo);
}

float Label::PreferredSize(int axis) const {
  if (axis == 0) {
    if (!widthValid_) {
      preferredWidth_ = 0;
      // The width is that of the longest line without wrapping, so it does not depend on the
      // rectangle.
      for (const TextLine& l : Lines(-1)) preferredWidth_ = std::max(preferredWidth_, l.width);
      widthValid_ = true;
    }
    return preferredWidth_;
  }
  // The height of a wrapping label depends on the width it has now, so the width must be settled
  // before this is asked. A changed width makes the cached height stale.
  const float width = overflow_ == Overflow::Wrap ? Rect().GetRect().width : -1;
  if (!heightValid_ || width != heightForWidth_) {
    preferredHeight_ = 0;
    for (const TextLine& l : Lines(width)) preferredHeight_ += l.height;
    heightForWidth_ = width;
    heightValid_ = true;
  }
  return preferredHeight_;
}

// ---- Masks ----------------------------------------------------------------

void UiModifier::Changed() {
  if (UiSystem* s = UiSystem::Of(GetEngine())) s->MarkDrawOrderDirty();
}
void UiModifier::OnEnable() { Changed(); }
void UiModifier::OnDisable() { Changed(); }

bool Mask::IsRaycastLocationValid(Vector2 screen) const {
  const RectTransform* rt = RectTransform::Of(&Object());
  // With no RectTransform there is no area to limit, so every point is accepted.
  return rt == nullptr || rt->ContainsScreenPoint(screen);
}

bool Mask::ClipRect(Rect& out) const {
  const RectTransform* rt = RectTransform::Of(&Object());
  if (rt == nullptr) return false;
  out = rt->WorldRect();
  return true;
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screen) const {
  Rect r;
  // Tests against the same padded rectangle that ClipRect hands out, so hits and clipping agree.
  return !ClipRect(r) || r.Contains(screen);
}

bool RectMask2D::ClipRect(Rect& out) const {
  const RectTransform* rt = RectTransform::Of(&Object());
  if (rt == nullptr) return false;
  const Rect w = rt->WorldRect();
  if (padding_ == RectOffset{}) {
    out = w;
    return true;
  }
  // Padding is in canvas units; the world rectangle is in pixels.
  const Canvas* c = Canvas::Of(&Object());
  // A padding of 10 under a scale factor of 2 takes 20 pixels off its side; without a canvas the
  // units count as pixels.
  const float s = c != nullptr ? c->ScaleFactor() : 1.0f;
  out = Rect::MinMax(w.XMin() + static_cast<float>(padding_.left) * s, w.YMin() + static_cast<float>(padding_.bottom) * s,
                     w.XMax() - static_cast<float>(padding_.right) * s, w.YMax() - static_cast<float>(padding_.top) * s);
  // Padding larger than the rectangle would give a negative size; zero leaves it empty.
  if (out.width < 0) out.width = 0;
  if (out.height < 0) out.height = 0;
  return true;
}

// Intersects the clip rectangles of all enabled clippers above the object; one on the object
// itself does not count. When false is returned nothing clips it and out has not been written.
bool ClipRectFor(const engine::GameObject& o, Rect& out) {
  bool any = false;
  for (const engine::GameObject* t = o.Parent(); t != nullptr; t = t->Parent()) {
    for (const IClipper* c : t->GetComponents<IClipper>()) {
      const auto* comp = dynamic_cast<const engine::Component*>(c);
      if (comp != nullptr && !comp->IsActiveAndEnabled()) continue;
      Rect r;
      if (!c->ClipRect(r)) continue;
      // The first rectangle replaces out, whose earlier content means nothing; later ones can only
      // narrow it.
      out = any ? out.Intersect(r) : r;
      any = true;
    }
    // A canvas with its own sorting is not clipped by what lies above it. The check comes after
    // the loop over clippers, so those on the canvas object itself still apply.
    if (const Canvas* cv = t->GetComponent<Canvas>(); cv != nullptr && cv->IsActiveAndEnabled() && cv->OverrideSorting()) {
      break;
    }
  }
  return any;
}

}  // namespace platform::ui
