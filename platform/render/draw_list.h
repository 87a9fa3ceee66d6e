#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/types.h"

namespace platform::render {

// How much of a filled image shows (fill amount 0..1).
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct SpriteDraw {
  std::string sheet{};
  std::string sprite{};
  Rect dest{};
  Color tint{};              // multiplied into the sprite; its alpha fades it
  bool nineSlice = false;     // stretch the middle, keep the sprite's borders
  float borderScale = 1;      // screen pixels per sprite pixel of the borders
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;       // Horizontal from the left, Vertical from the
                              // bottom, Radial360 clockwise from the top
  std::shared_ptr<const Material> material{};
  // The material's version when the item was listed (set by DrawList).
  uint64_t materialVersion = 0;
  // Whole pixels: the backend may put the sprite on the pixel grid and keep
  // it stretched to its size, so that a steady picture of many stretched
  // sprites (a world's ground) costs copies rather than filtered stretches.
  bool pixelSnap = false;
  // A snapped sprite turned by quarters or mirrored: where its pixel axes
  // point on the screen, as signs (x axis: turn[0], turn[1]; down axis:
  // turn[2], turn[3]); {1, 0, 0, 1} is upright. The sprite fills dest.
  std::array<int8_t, 4> turn{1, 0, 0, 1};

  bool operator==(const SpriteDraw&) const = default;
};

struct RectDraw {
  Rect dest{};
  Color color;
  bool operator==(const RectDraw&) const = default;
};

struct MeshDraw {
  std::shared_ptr<const Mesh> mesh;
  // With a sprite, the mesh's texture coordinates sample it and the vertex
  // colours tint it; without, the vertex colours fill the triangles.
  std::string sheet{};
  std::string sprite{};
  // 0 colour .. 1 grey, of the sampled sprite.
  float greyscale = 0;
  // Untextured only: the backend may trade exact edge pixels for speed
  // (coarser anti-aliasing, axis-aligned outlines filled apart), for
  // overlays of many thin shapes where a pixel of edge does not matter.
  bool quickEdges = false;
  // A mesh is compared by identity: whoever changes one in place makes a new
  // one or marks the frame changed.
  bool operator==(const MeshDraw&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  std::string font = "DejaVu Sans";  // a fontconfig family list
  float size = 16;                   // pixels
  Color color{0, 0, 0, 1};
  bool bold = false;
  bool italic = false;
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool wrap = true;
  // Lays the paragraph out right to left; Left and Right alignment are
  // mirrored, so a start-aligned label reads from the right edge.
  bool rtl = false;
  bool operator==(const TextStyle&) const = default;
};

struct TextDraw {
  std::string text;  // UTF-8
  Rect dest{};
  TextStyle style;
  bool operator==(const TextDraw&) const = default;
};

struct PushClip {
  Rect rect;  // intersected with the clip in force
  bool operator==(const PushClip&) const = default;
};
struct PopClip {
  bool operator==(const PopClip&) const = default;
};

using DrawItem = std::variant<SpriteDraw, RectDraw, MeshDraw, TextDraw, PushClip, PopClip>;

// One frame's drawing, in order: the only thing views and the UI tree hand
// to a backend.
class DrawList {
 public:
  void Sprite(SpriteDraw s) {
    if (s.material) s.materialVersion = s.material->Version();
    items_.emplace_back(std::move(s));
  }
  void Fill(Rect dest, Color color) { items_.emplace_back(RectDraw{dest, color}); }
  void DrawMesh(MeshDraw m) { items_.emplace_back(std::move(m)); }
  void Text(std::string text, Rect dest, TextStyle style) {
    items_.emplace_back(TextDraw{std::move(text), dest, std::move(style)});
  }
  void PushClipRect(Rect r) { items_.emplace_back(PushClip{r}); }
  void PopClipRect() { items_.emplace_back(PopClip{}); }
  void Clear() { items_.clear(); }

  const std::vector<DrawItem>& Items() const { return items_; }
  size_t Size() const { return items_.size(); }
  void Swap(DrawList& o) noexcept { items_.swap(o.items_); }
  // Same items in the same order: the frame would come out the same (as long
  // as no sheet's texture or mesh was changed in place).
  bool operator==(const DrawList&) const = default;

 private:
  std::vector<DrawItem> items_;
};

// A drawing backend: draws a list into its target.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual void Draw(const DrawList& list) = 0;
};

}  // namespace platform::render
