/*
 * Turns one walk of the UI tree into draw-list items. AppendUi visits the graphics in the order
 * the walk gives, keeps the open clip in step with the item at hand, and hands images, labels and
 * meshes to their own append function. UI coordinates run y up and the draw list's run y down, so
 * positions are flipped against the screen height on the way. Layout sizes are in the graphic's
 * own units and are multiplied by ScaleOf to reach pixels. MaterialLibrary supplies the named
 * materials that image sprites refer to.
 */
#include "platform/present/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/present/ui_text.h"
#include "platform/ui/graphics.h"
#include "platform/ui/materials.h"
#include "platform/ui/mesh_graphic.h"

namespace platform::present {

// Get both creates the entry and returns a pointer to the stored object, so the two values set
// here are what a later Find of this name sees.
MaterialLibrary::MaterialLibrary() {
  const std::shared_ptr<render::Material> disabled = Get(ui::kDisabledMaterial);
  disabled->SetFloat("_Greyscale", 1);
  disabled->SetFloat("_Alpha", 0.75f);
}

// Indexing the map inserts a null pointer for a new name, which is then filled. Callers asking for
// one name share one object, so a change made through one pointer shows for the others.
std::shared_ptr<render::Material> MaterialLibrary::Get(const std::string& name) {
  auto& m = materials_[name];
  if (m == nullptr) m = std::make_shared<render::Material>();
  return m;
}

// Looks up without inserting, which keeps the method const and the library from growing on unknown
// names.
std::shared_ptr<const render::Material> MaterialLibrary::Find(const std::string& name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

render::Rect ToRenderRect(const ui::Rect& r, float screenHeight) {
  // The upper edge in y-up terms becomes the rectangle's y. On a screen 1080 high, a rectangle at
  // y 100 with height 50 gets y 1080 - 150 = 930.
  return {r.x, screenHeight - r.YMax(), r.width, r.height};
}

namespace {

render::Color ToColor(ui::Color c) { return {c.r, c.g, c.b, c.a}; }

ui::Rect Bounds(const std::array<ui::Vector2, 4>& corners) {
  // Starting from the first corner instead of zero keeps the origin out of the box when the
  // corners all lie away from it.
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const ui::Vector2& p : corners) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return ui::Rect::MinMax(x0, y0, x1, y1);
}

// Letters already turned into joined forms in visual order by the Arabic
// shaper, which a bidirectional layout would turn around a second time.
bool HasPresentationForms(std::u32string_view s) {
  // One such character is enough to treat the whole run as already shaped.
  return std::any_of(s.begin(), s.end(), [](char32_t c) {
    return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
  });
}

// The first letter with a known direction decides. Digits, spaces and punctuation match neither
// test and are passed over, so "12 abc" is settled by the a; a run without such letters counts as
// left to right.
bool StartsRightToLeft(std::u32string_view s) {
  for (char32_t c : s) {
    if ((c >= 0x0590 && c <= 0x08FF)) return true;
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0x00C0 && c <= 0x024F) ||
        (c >= 0x0370 && c <= 0x052F) || c >= 0x3000) {
      return false;
    }
  }
  return false;
}

// Screen pixels per unit of the graphic's own rectangle: the canvas's scale
// factor times every local scale above it.
float ScaleOf(const ui::DrawItem& item) {
  // Edge lengths are used rather than coordinate differences, so a turned element gives the same
  // scale. A width of 200 whose top edge spans 300 pixels yields 1.5. The height stands in for a
  // zero width, and the canvas factor for an empty rectangle, which avoids dividing by zero.
  const ui::Rect local = item.graphic->Rect().GetRect();
  auto length = [](ui::Vector2 a, ui::Vector2 b) { return std::hypot(b.x - a.x, b.y - a.y); };
  if (local.width > 0) return length(item.corners[1], item.corners[2]) / local.width;
  if (local.height > 0) return length(item.corners[0], item.corners[1]) / local.height;
  return item.canvas != nullptr ? item.canvas->ScaleFactor() : 1.0f;
}

// Whether the element is turned on the screen, so that its bounds are not
// its own rectangle.
bool Turned(const ui::DrawItem& item) {
  // In an upright box the left edge keeps one x and the top edge one y. The slack, in pixels,
  // absorbs rounding in the transformed corners.
  constexpr float kSlack = 0.01f;
  return std::abs(item.corners[0].x - item.corners[1].x) > kSlack ||
         std::abs(item.corners[1].y - item.corners[2].y) > kSlack;
}

// A turned picture as a textured quad through its four corners (bottom left,
// top left, top right, bottom right), which the sprite path cannot turn.
void AppendTurnedSprite(const ui::SpriteRef& sprite, const ui::DrawItem& item, render::Color tint,
                        float screenHeight, render::DrawList& out) {
  // The texture coordinates follow the corner order, with v running upwards, so bottom left takes
  // (0, 0) and top right (1, 1). The two triangles share the diagonal between those corners.
  auto mesh = std::make_shared<render::Mesh>();
  for (const ui::Vector2& p : item.corners) mesh->positions.push_back({p.x, screenHeight - p.y});
  mesh->colors.assign(4, tint);
  mesh->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh->indices = {0, 1, 2, 0, 2, 3};
  out.DrawMesh({std::move(mesh), sprite->sheet, sprite->name});
}

void AppendImage(const ui::Image& image, const ui::DrawItem& item, const render::Rect& dest, float scale,
                 float screenHeight, const MaterialLibrary* materials, render::DrawList& out) {
  const ui::SpriteRef& sprite = image.ActiveSprite();
  const render::Color tint = ToColor(item.color);
  if (tint.a <= 0) return;
  // The quad carries neither borders, a fill nor a fitted size, so just the plain stretched type
  // takes this way; other turned images are drawn into their upright bounds.
  if (sprite != nullptr && !sprite->sheet.empty() && image.GetType() == ui::Image::Type::Simple &&
      !image.PreserveAspect() && Turned(item)) {
    AppendTurnedSprite(sprite, item, tint, screenHeight, out);
    return;
  }
  if (sprite == nullptr || sprite->sheet.empty()) {
    // A picture-less image is its colour; filled ones show their part.
    render::Rect r = dest;
    if (image.GetType() == ui::Image::Type::Filled) {
      const float f = image.FillAmount();
      if (image.GetFillMethod() == ui::Image::FillMethod::Horizontal) {
        // The shift needs the full width, so it comes before the width is cut. With x 100, width
        // 200 and f 0.25, origin 1 leaves x 250 and width 50, the right-hand quarter.
        if (image.FillOrigin() == 1) r.x += r.w * (1 - f);
        r.w *= f;
      } else if (image.GetFillMethod() == ui::Image::FillMethod::Vertical) {
        // Here y runs down, so a fill growing from the bottom has to start lower, while origin 1
        // stays at the top edge.
        if (image.FillOrigin() != 1) r.y += r.h * (1 - f);
        r.h *= f;
      }
    }
    if (r.w > 0 && r.h > 0) out.Fill(r, tint);
    return;
  }
  render::SpriteDraw s;
  s.sheet = sprite->sheet;
  s.sprite = sprite->name;
  s.dest = dest;
  s.tint = tint;
  // The smaller ratio makes the picture fit both ways, and the rest is split evenly. A 100 x 50
  // sprite in a 200 x 200 box gets fit 2, so it is 200 x 100 and sits 50 pixels down. The size
  // check guards the divisions.
  if (image.PreserveAspect() && sprite->size.x > 0 && sprite->size.y > 0) {
    const float fit = std::min(dest.w / sprite->size.x, dest.h / sprite->size.y);
    const float w = sprite->size.x * fit, h = sprite->size.y * fit;
    s.dest = {dest.x + (dest.w - w) / 2, dest.y + (dest.h - h) / 2, w, h};
  }
  switch (image.GetType()) {
    case ui::Image::Type::Simple: break;
    case ui::Image::Type::Sliced:
    case ui::Image::Type::Tiled:
      s.nineSlice = true;
      // Borders are given in sprite pixels, so they need the element's scale to grow along with
      // the rest of the UI.
      s.borderScale = scale;
      break;
    case ui::Image::Type::Filled:
      s.fillAmount = image.FillAmount();
      switch (image.GetFillMethod()) {
        case ui::Image::FillMethod::Horizontal: s.fill = render::FillMethod::Horizontal; break;
        case ui::Image::FillMethod::Vertical: s.fill = render::FillMethod::Vertical; break;
        default: s.fill = render::FillMethod::Radial360; break;
      }
      break;
  }
  // Find returns null for an unknown name, and the sprite then goes out without a material.
  if (materials != nullptr && !image.Material().empty()) s.material = materials->Find(image.Material());
  out.Sprite(std::move(s));
}

// Lines are measured in the label's own units; the box is in screen pixels.
void AppendLabel(const ui::Label& label, const ui::DrawItem& item, const render::Rect& box, float scale,
                 render::DrawList& out) {
  const std::vector<ui::TextLine>& lines = label.Lines();
  float total = 0;
  // The height of the whole block is needed before the first line can be placed.
  for (const ui::TextLine& l : lines) total += l.height * scale;
  const float ha = ui::HorizontalAlignment(label.Alignment());
  // The alignment is a share of the spare height: with a box of 100, lines totalling 40 and a
  // factor of 0.5, the text starts 30 pixels down. Text taller than its box makes the spare height
  // negative and spills over by the same rule.
  float y = box.y + (box.h - total) * ui::VerticalAlignment(label.Alignment());
  if (item.color.a > 0) {
    // Behind the characters, which stay readable over it.
    render::Color highlight = ToColor({0.42f, 0.62f, 1.0f, 0.5f});
    // Fades the highlight together with the label.
    highlight.a *= item.color.a;
    for (const ui::Label::SelectionPlace& s : label.PlaceOfSelection()) {
      const float lineX = box.x + (box.w - s.lineWidth * scale) * ha;
      out.Fill({lineX + s.x0 * scale, y + s.top * scale, (s.x1 - s.x0) * scale, s.height * scale}, highlight);
    }
  }
  for (const ui::TextLine& line : lines) {
    // Each line is aligned by its own width, so lines of different length start at different x.
    float x = box.x + (box.w - line.width * scale) * ha;
    const float lineHeight = line.height * scale;
    for (const ui::TextRun& run : line.runs) {
      const float w = run.width * scale;
      // The measurer's own style function is used here, so the drawn run matches the width the
      // layout was given for it.
      render::TextStyle style =
          PangoUiTextMeasurer::Style(label.Font(), run.size * scale, run.bold, run.italic);
      // Runs of different sizes on one line are centred on the common line height.
      style.valign = render::VAlign::Middle;
      style.color = ToColor(item.color);
      // A run's own colour replaces the label's, but the label's alpha still multiplies in, so
      // fading a label fades its coloured words too.
      if (run.hasColor) {
        style.color = ToColor(run.color);
        style.color.a *= item.color.a;
      }
      std::string text;
      if (HasPresentationForms(run.text)) {
        // Shown in the order given: left-to-right override ... pop.
        text = "\u202D" + ui::EncodeUtf8(run.text) + "\u202C";
      } else {
        text = ui::EncodeUtf8(run.text);
        // Text not yet shaped is in logical order, so the renderer has to be told its base
        // direction.
        style.rtl = StartsRightToLeft(run.text);
      }
      // A skipped run still moves x on below, which keeps the runs after it in place.
      if (style.color.a > 0 && !run.text.empty()) {
        out.Text(std::move(text), {x, y, std::max(w, 1.0f), lineHeight}, std::move(style));
      }
      x += w;
    }
    y += lineHeight;
  }
  if (const std::optional<ui::Label::CaretPlace> caret = label.PlaceOfCaret(); caret && item.color.a > 0) {
    // Worked out anew because y was moved past the last line by the loop above.
    const float top = box.y + (box.h - total) * ui::VerticalAlignment(label.Alignment());
    const float lineX = box.x + (box.w - caret->lineWidth * scale) * ha;
    // At least two pixels wide, so the caret stays visible at small scales; it is centred on its
    // position.
    const float width = std::max(2.0f, 2.0f * scale);
    out.Fill({lineX + caret->x * scale - width / 2, top + caret->top * scale, width, caret->height * scale},
             ToColor(item.color));
  }
}

// The mesh in the element's own space, mapped to the screen with it.
void AppendMesh(const ui::MeshGraphic& graphic, const ui::DrawItem& item, float screenHeight,
                render::DrawList& out) {
  const std::shared_ptr<const ui::UiMesh>& in = graphic.CanvasMesh();
  if (in == nullptr || in->indices.empty()) return;
  const ui::MeshLook look = graphic.Look();
  const ui::Color tint = item.color * look.tint;
  if (tint.a <= 0) return;
  const ui::Affine2& toScreen = graphic.Rect().LocalToWorld();
  // Without a sheet or texture coordinates both names are sent empty, which makes a mesh of plain
  // colours.
  const bool textured = !graphic.TextureSheet().empty() && !in->uvs.empty();
  ui::MeshGraphic::DrawCache& cache = graphic.RendererCache();
  // The finished mesh holds screen positions and final colours, so it can be sent again just while
  // the source mesh, transform, tint and screen height are all unchanged. Texture names and
  // greyscale are passed afresh with each draw and need no place in this test.
  if (cache.made != nullptr && cache.from == in && cache.map == toScreen && cache.tint == tint &&
      cache.screenHeight == screenHeight) {
    // The cast has to name the same type that is stored in the cache further down.
    out.DrawMesh({std::static_pointer_cast<const render::Mesh>(cache.made),
                  textured ? graphic.TextureSheet() : std::string(),
                  textured ? graphic.TextureSprite() : std::string(), look.greyscale});
    return;
  }
  auto mesh = std::make_shared<render::Mesh>();
  mesh->positions.reserve(in->positions.size());
  for (const ui::Vector2& p : in->positions) {
    const ui::Vector2 s = toScreen.Apply(p);
    mesh->positions.push_back({s.x, screenHeight - s.y});
  }
  mesh->colors.reserve(in->positions.size());
  for (size_t i = 0; i < in->positions.size(); ++i) {
    // Vertices beyond the end of the colour list get the tint alone.
    mesh->colors.push_back(ToColor(i < in->colors.size() ? in->colors[i] * tint : tint));
  }
  for (const ui::Vector2& uv : in->uvs) mesh->uvs.push_back({uv.x, uv.y});
  mesh->indices = in->indices;
  // A non-empty result means the mesh is unusable; it is dropped before it can enter the cache.
  if (!mesh->Check().empty()) return;
  // Must come before the move below, which empties the local pointer.
  cache = {mesh, in, toScreen, tint, screenHeight};
  out.DrawMesh({std::move(mesh), textured ? graphic.TextureSheet() : std::string(),
                textured ? graphic.TextureSprite() : std::string(), look.greyscale});
}

}  // namespace

// At most one clip is open at a time: a change pops the old one before pushing the new, so clips
// replace each other instead of nesting. Neighbouring items with equal clips share one push.
void AppendUi(ui::UiSystem& ui, render::DrawList& out, const MaterialLibrary* materials) {
  const float height = ui.GetScreen().height;
  std::optional<ui::Rect> clip;
  ui.Walk([&](const ui::DrawItem& item) {
    const std::optional<ui::Rect> want = item.clipped ? std::optional<ui::Rect>(item.clip) : std::nullopt;
    if (want != clip) {
      if (clip) out.PopClipRect();
      if (want) out.PushClipRect(ToRenderRect(*want, height));
      clip = want;
    }
    const render::Rect dest = ToRenderRect(Bounds(item.corners), height);
    // A graphic of another type adds no item of its own, though its clip change has already been
    // applied.
    if (const auto* image = dynamic_cast<const ui::Image*>(item.graphic)) {
      AppendImage(*image, item, dest, ScaleOf(item), height, materials, out);
    } else if (const auto* label = dynamic_cast<const ui::Label*>(item.graphic)) {
      AppendLabel(*label, item, dest, ScaleOf(item), out);
    } else if (const auto* mesh = dynamic_cast<const ui::MeshGraphic*>(item.graphic)) {
      AppendMesh(*mesh, item, height, out);
    }
  });
  // Closes the clip of the last item, so pushes and pops balance within this call.
  if (clip) out.PopClipRect();
}

}  // namespace platform::present
