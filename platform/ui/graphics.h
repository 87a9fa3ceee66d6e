#pragma once

// What the UI draws: images and rich-text labels, and the masks that clip
// them. Each graphic exposes the values a renderer needs (rectangle, sprite,
// colour, material, text runs); the UI system lists them in drawing order.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/geometry.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

class Canvas;
class UiSystem;

// A named picture of a sprite sheet: its size in pixels and the nine-slice
// borders (left, bottom, right, top).
struct Sprite {
  std::string sheet;
  std::string name;
  Vector2 size;
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
};
using SpriteRef = std::shared_ptr<const Sprite>;
SpriteRef MakeSprite(std::string name, Vector2 size, std::string sheet = {});

class Graphic : public engine::Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // A multiplier the selectables' colour transition sets; drawn with it.
  Color Tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  const std::string& Material() const { return material_; }
  void SetMaterial(std::string m) { material_ = std::move(m); }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  RectTransform& Rect() const;
  // The nearest enabled canvas at or above it.
  Canvas* GetCanvas() const;
  // Whether a point passes this graphic's own hit test (its rectangle).
  virtual bool HitTest(Vector2 screen) const;

  // A clip rectangle in screen pixels handed to it by a clipping pass (see
  // IClipPass), applied besides the clippers above it; not valid: none.
  void SetClipRect(const ::platform::ui::Rect& clip, bool valid) {
    clipRect_ = clip;
    clipRectValid_ = valid;
  }
  bool HasClipRect() const { return clipRectValid_; }
  const ::platform::ui::Rect& GetClipRect() const { return clipRect_; }
  // A culled graphic is not drawn; set by clipping passes.
  void SetCulled(bool culled) { culled_ = culled; }
  bool Culled() const { return culled_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // The layout inputs of this graphic changed.
  void LayoutChanged();
  // Stores a value that the layout depends on.
  template <class T>
  void SetLayoutInput(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    LayoutInputChanged();
  }
  virtual void LayoutInputChanged() { LayoutChanged(); }

 private:
  Color color_;
  Color tint_;
  std::string material_;
  bool raycastTarget_ = true;
  ::platform::ui::Rect clipRect_;
  bool clipRectValid_ = false;
  bool culled_ = false;
  mutable RectTransform* rect_ = nullptr;
};

class Image final : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  const SpriteRef& GetSprite() const { return sprite_; }
  void SetSprite(SpriteRef s);
  // Drawn in place of the sprite while set.
  const SpriteRef& OverrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(SpriteRef s);
  // The sprite drawn: the override when set, else the sprite.
  const SpriteRef& ActiveSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }
  Type GetType() const { return type_; }
  void SetType(Type t);
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  // 0..1, clamped.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);
  int32_t FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int32_t o) { fillOrigin_ = o; }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }
  // Sizes the rectangle to the active sprite's size.
  void SetNativeSize();

  // Preferred size: the sprite's size (its borders when sliced).
  float MinSize(int axis) const override;
  float PreferredSize(int axis) const override;
  float FlexibleSize(int) const override { return -1; }

 private:
  SpriteRef sprite_;
  SpriteRef overrideSprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int32_t fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

// Measures text for layout and tells which characters a font can draw. The
// renderer serves the real one; FixedAdvanceTextMeasurer serves tests.
class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  // Width of a run on one line.
  virtual float Width(std::u32string_view text, const std::string& font, float size, bool bold,
                      bool italic) const = 0;
  virtual float LineHeight(const std::string& font, float size) const = 0;
  virtual bool HasCharacter(const std::string& font, char32_t c) const = 0;
};

// Every character advances by `advance` × size (bold adds 10%); lines are
// `lineHeight` × size high. Characters listed as missing, and all above
// `lastCharacter`, are not in the font.
class FixedAdvanceTextMeasurer final : public ITextMeasurer {
 public:
  explicit FixedAdvanceTextMeasurer(float advance = 0.5f, float lineHeight = 1.0f,
                                    char32_t lastCharacter = 0x10FFFF)
      : advance_(advance), lineHeight_(lineHeight), last_(lastCharacter) {}
  void SetMissing(std::u32string missing) { missing_ = std::move(missing); }
  float Width(std::u32string_view text, const std::string& font, float size, bool bold,
              bool italic) const override;
  float LineHeight(const std::string& font, float size) const override;
  bool HasCharacter(const std::string& font, char32_t c) const override;

 private:
  float advance_;
  float lineHeight_;
  char32_t last_;
  std::u32string missing_;
};

// A stretch of text with one style.
struct TextRun {
  std::u32string text;
  bool bold = false;
  bool italic = false;
  bool hasColor = false;
  Color color;
  float size = 0;
  // Its measured width, in the runs of laid out lines.
  float width = 0;
};

// Splits rich text at the tags <b>, <i>, <color=...> (a hex colour or a
// name), <size=N> and their closing tags; nested tags stack. Text between
// <noparse> and </noparse> (or the end) is never read as tags. A tag that is
// malformed or not closed in the right order is kept as text, as is
// everything with rich text off.
std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, bool richText);
// The text without its tags.
std::string StripRichText(std::string_view text);
// Text from players for a rich-text label: shown as it stands, tags and all
// (<noparse>...</noparse> keeps its inside as text).
std::string EscapeRichText(std::string_view text);

// A laid out line: its runs and width.
struct TextLine {
  std::vector<TextRun> runs;
  float width = 0;
  float height = 0;
};

class Label final : public Graphic, public ILayoutElement {
 public:
  enum class Overflow { Wrap, Overflow };

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // The shown text without markup.
  std::string PlainText() const { return richText_ ? StripRichText(text_) : text_; }
  bool RichText() const { return richText_; }
  void SetRichText(bool on);
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  const std::string& Font() const { return font_; }
  void SetFont(std::string font);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  Overflow HorizontalOverflow() const { return overflow_; }
  void SetHorizontalOverflow(Overflow o);
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);

  // Whether this label's font can draw `c` (through the text measurer).
  bool FontHasCharacter(char32_t c) const;
  // The styled runs of the text.
  const std::vector<TextRun>& Runs() const;
  // Forgets what was measured (the text measurer changed).
  void RefreshText() { LayoutInputChanged(); }
  // Lines broken at newlines and, when wrapping, at spaces to fit `width`
  // (a negative width never wraps).
  std::vector<TextLine> Lines(float width) const;
  // Lines for the current rectangle, kept until the text, its style or the
  // width changes (the renderer asks every frame).
  const std::vector<TextLine>& Lines() const;

  // A text caret after `characters` of the shown text; -1 shows none.
  int32_t Caret() const { return caret_; }
  void SetCaret(int32_t characters) { caret_ = characters < 0 ? -1 : characters; }
  // Where the caret stands, in the label's units: its x from the start of
  // its line, the line's top below the first line's and the line's height
  // and width.
  struct CaretPlace {
    float x = 0;
    float top = 0;
    float height = 0;
    float lineWidth = 0;
  };
  std::optional<CaretPlace> PlaceOfCaret() const;

  // Characters [start, end) of the shown text drawn as selected; an empty
  // range shows none.
  int32_t SelectionStart() const { return selectionStart_; }
  int32_t SelectionEnd() const { return selectionEnd_; }
  void SetSelection(int32_t start, int32_t end);
  // The selected stretch of one line, in the units of CaretPlace: from x0 to
  // x1 along the line.
  struct SelectionPlace {
    float x0 = 0;
    float x1 = 0;
    float top = 0;
    float height = 0;
    float lineWidth = 0;
  };
  std::vector<SelectionPlace> PlaceOfSelection() const;
  // The caret position (in characters of the shown text) nearest to a point
  // in the label's own rectangle space.
  int32_t CharacterAt(Vector2 local) const;

  float MinSize(int) const override { return 0; }
  float PreferredSize(int axis) const override;
  float FlexibleSize(int) const override { return -1; }

 protected:
  void LayoutInputChanged() override;

 private:
  const ITextMeasurer& Measurer() const;
  // Where each of Lines() starts in the characters of the shown text.
  std::vector<int32_t> LineStarts() const;
  // The width of the first `characters` of a laid out line.
  float WidthInLine(const TextLine& line, size_t characters) const;

  // Parsed and measured once per change: layout asks for sizes many times.
  mutable bool runsValid_ = false;
  mutable std::vector<TextRun> runs_;
  mutable bool widthValid_ = false;
  mutable float preferredWidth_ = 0;
  mutable bool heightValid_ = false;
  mutable float heightForWidth_ = 0;
  mutable float preferredHeight_ = 0;
  mutable bool linesValid_ = false;
  mutable float linesWidth_ = 0;
  mutable std::vector<TextLine> lines_;

  std::string text_;
  bool richText_ = true;
  float fontSize_ = 14;
  std::string font_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  Overflow overflow_ = Overflow::Wrap;
  float lineSpacing_ = 1;
  int32_t caret_ = -1;
  int32_t selectionStart_ = 0;
  int32_t selectionEnd_ = 0;
};

// A component that changes how the graphics below it are drawn (clipping,
// fading): enabling or disabling it changes the drawing order's records.
class UiModifier : public engine::Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Changed();
};

// Decides whether a hit under a point counts; asked on the hit object and
// each object above it.
class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screen) const = 0;
};

// Cuts the graphics below it to a rectangle in screen pixels.
class IClipper {
 public:
  virtual ~IClipper() = default;
  // False when it clips nothing now.
  virtual bool ClipRect(Rect& out) const = 0;
};

// Clips the graphics below it to the rectangle of the graphic on its object;
// that graphic is drawn only with showMaskGraphic.
class Mask final : public UiModifier, public IRaycastFilter, public IClipper {
 public:
  bool ShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }
  bool IsRaycastLocationValid(Vector2 screen) const override;
  bool ClipRect(Rect& out) const override;

 private:
  bool showMaskGraphic_ = true;
};

// Clips the graphics below it to its own rectangle, less the padding.
class RectMask2D : public UiModifier, public IRaycastFilter, public IClipper {
 public:
  const RectOffset& Padding() const { return padding_; }
  void SetPadding(const RectOffset& p) { padding_ = p; }
  bool IsRaycastLocationValid(Vector2 screen) const override;
  bool ClipRect(Rect& out) const override;

 private:
  RectOffset padding_;
};

// A clipper that hands its rectangle to the graphics it clips instead of
// being asked by each of them: registered with the UI system, which runs
// every pass before it lists what to draw.
class IClipPass {
 public:
  virtual ~IClipPass() = default;
  virtual void PerformClipping() = 0;
};

// The clip rectangle for a graphic: the intersection of the enabled clippers
// above it (its own object excluded), up to the first canvas that overrides
// sorting. False when nothing clips it.
bool ClipRectFor(const engine::GameObject& o, Rect& out);

}  // namespace platform::ui
