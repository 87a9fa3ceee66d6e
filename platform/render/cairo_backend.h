#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/sprite_sheet.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform::render {

struct FrameStats {
  int drawn = 0;
  int missing = 0;  // sprites whose sheet or name is unknown, broken meshes
};

// Draws draw lists into a W x H ARGB image with cairo and pango.
class CairoBackend final : public Backend {
 public:
  CairoBackend(int width, int height, SheetRegistry& sheets, PangoText& text);
  ~CairoBackend() override;
  CairoBackend(const CairoBackend&) = delete;
  CairoBackend& operator=(const CairoBackend&) = delete;

  void SetBackground(Color c) { background_ = c; }
  // Clears to the background, then draws the items in order. Clips left
  // open are closed at the end; a pop with no push is ignored.
  void Draw(const DrawList& list) override;

  const Texture& Image() const { return image_; }
  const FrameStats& Stats() const { return stats_; }
  size_t CachedSprites() const { return sprites_.size(); }
  void WritePng(const std::string& path) const { image_.WritePng(path); }

 private:
  // The outline of a run of one-colour triangles, as closed loops (kept in
  // loops_ until the next run). With sorted, each loop is marked with whether
  // every loop of its piece (triangles joined by shared corners) is
  // axis-aligned: pieces are whole, so either set of them fills alone right.
  void OutlineRun(const Mesh& mesh, size_t first, size_t end, bool sorted);
  enum class LoopFilter { All, AxisAligned, Slanted };
  // Adds the loops that pass to the current path; false when none did.
  bool TraceLoops(LoopFilter filter);
  struct Edge {
    uint32_t from, to;
    bool used;
  };
  std::vector<Edge> edges_;
  struct Loops {
    std::vector<Vec2> points;
    std::vector<size_t> ends;      // one past each loop's last point
    std::vector<bool> axisAligned;  // every edge, the closing one too
    std::vector<uint32_t> firstVertex;
  } loops_;
  // Union-find over a mesh's vertices, for its pieces.
  std::vector<uint32_t> piece_;
  std::vector<uint8_t> pieceAligned_;
  struct Key {
    const Texture* texture;
    uint64_t version;
    int x, y, w, h;
    uint32_t tint;  // rgb and greyscale, quantised
    auto operator<=>(const Key&) const = default;
  };

  // The sprite's pixels and tint (quantised), naming its tinted copy.
  static Key KeyOf(const Texture& tex, const Sprite& sprite, Color tint, float greyscale);
  void DropSpriteCache();
  // Whether a found sprite puts anything on the frame.
  static bool Shows(const SpriteDraw& s, const MaterialEffect& fx);
  // Counts an item hidden under a later opaque fill as drawing it would.
  void Tally(const DrawItem& item);
  void DrawSprite(const SpriteDraw& s);
  // The sprite's stretch (nine-sliced, faded, filled as asked) into cr.
  void PaintSprite(cairo_t* cr, cairo_surface_t* src, const SpriteDraw& s, const Sprite& sprite,
                   const MaterialEffect& fx);
  void DrawMesh(const MeshDraw& m);
  void DrawText(const TextDraw& t);
  // The sprite's pixels, tinted, as a surface of its own (cached).
  cairo_surface_t* SpriteSurface(const std::shared_ptr<const SpriteSheet>& sheet, const Sprite& sprite, Color tint,
                                 float greyscale);

  Texture image_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
  SheetRegistry& sheets_;
  PangoText& text_;
  Color background_{0, 0, 0, 0};
  FrameStats stats_;
  struct Cached {
    std::shared_ptr<const SpriteSheet> sheet;  // keeps the texture its key points at
    cairo_surface_t* surface;
  };
  // Tinted copies, one per sprite and tint in use. A frame that tweens
  // colours makes new ones each frame, so past the capacity all are dropped.
  static constexpr size_t kSpriteCacheCapacity = 1024;
  std::map<Key, Cached> sprites_;
  // Tinted copies stretched to a whole-pixel size, for pixel-snapped draws;
  // dropped with the copies they were made from.
  struct ScaledKey {
    Key key;
    int w, h;
    std::array<int8_t, 4> turn;
    auto operator<=>(const ScaledKey&) const = default;
  };
  static constexpr size_t kScaledCacheCapacity = 2048;
  std::map<ScaledKey, cairo_surface_t*> scaled_;
  // The stretched copy, made once; null when the size is absurd.
  cairo_surface_t* ScaledSurface(const Key& key, cairo_surface_t* src, int w, int h, std::array<int8_t, 4> turn);

  // Opaque sprites stretched (or nine-sliced) to the same box as a frame
  // before, kept as drawn: a steady screen then costs plain copies instead
  // of filtered stretches. Kept in frame coordinates, so the filter samples
  // exactly as it would drawing straight into the frame; a sprite is kept
  // from the second frame it shows in, so moving ones are not copied.
  struct StretchKey {
    Key key;
    bool nineSlice;
    std::array<float, 4> borders;
    float borderScale;
    std::array<float, 4> dest;
    std::array<float, 4> uv;
    auto operator<=>(const StretchKey&) const = default;
  };
  static constexpr size_t kKeptCapacity = 4096;
  static constexpr int64_t kKeptPixels = 8 << 20;     // 32 MB
  std::map<StretchKey, cairo_surface_t*> stretched_;  // null: seen once
  int64_t keptPixels_ = 0;
  void DropKept();
  // Draws paint onto a scratch frame and keeps the pixels (x0, y0)..(x1, y1)
  // of it, cut to the frame, as a surface placed there; null when empty.
  cairo_surface_t* Keep(int x0, int y0, int x1, int y1, const std::function<void(cairo_t*)>& paint);
  cairo_surface_t* scratch_ = nullptr;  // the frame's size, made on first need
  // Clips in force whose edges are off the pixel grid: a kept stretch is
  // only exact under whole-pixel clips.
  std::vector<bool> clipFractional_;
  int fractionalClips_ = 0;
};

}  // namespace platform::render
