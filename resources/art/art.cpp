/*
 * Turns lists of drawable sprites into sheet files. Pack works out a place for each sprite, then
 * lets cairo draw them straight into one texture while it fills the atlas with the same
 * rectangles. WriteArt packs each sheet, writes its PNG and atlas, and writes the index once all
 * sheets are done. Failures surface as exceptions, which end the run before the index is replaced.
 */
#include "resources/art/art.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <stdexcept>

namespace trelk::art {

namespace render = platform::render;

namespace {
constexpr int kGap = 2;

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  const std::filesystem::path tmp = path.string() + ".tmp";
  {
    // The inner block closes the stream, and so flushes it, before the file is renamed.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  std::filesystem::rename(tmp, path);
}
}  // namespace

void SheetArt::Add(std::string sprite, int w, int h, DrawFn draw, render::Borders borders) {
  // An empty or repeated name is dropped silently, so a later size, border or drawing under the
  // same name has no effect.
  if (sprite.empty() || Has(sprite)) return;
  sprites.push_back({std::move(sprite), w, h, borders, std::move(draw)});
}

bool SheetArt::Has(const std::string& sprite) const {
  return std::any_of(sprites.begin(), sprites.end(),
                     [&](const SpriteArt& s) { return s.name == sprite; });
}

PackedSheet Pack(const SheetArt& sheet) {
  std::vector<size_t> order(sheet.sprites.size());
  std::iota(order.begin(), order.end(), 0);
  // Tallest first, then by name, so the layout depends only on the sprites.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const SpriteArt& x = sheet.sprites[a];
    const SpriteArt& y = sheet.sprites[b];
    if (x.h != y.h) return x.h > y.h;
    return x.name < y.name;
  });
  double area = 0;
  int widest = 1;
  for (const SpriteArt& s : sheet.sprites) {
    area += static_cast<double>(s.w + kGap) * (s.h + kGap);
    widest = std::max(widest, s.w + 2 * kGap);
  }
  // The area only chooses the width; the height follows from the shelves. Twenty 96 by 96 sprites
  // count 98 * 98 each, 211288 with the extra tenth, so 256 is too narrow and 512 is taken.
  int width = 256;
  while (width < widest || static_cast<double>(width) * width < area * 1.1) width *= 2;
  std::vector<render::Rect> places(sheet.sprites.size());
  int x = kGap, y = kGap, shelf = 0;
  for (size_t i : order) {
    const SpriteArt& s = sheet.sprites[i];
    // At width 256, sprites 96 wide go to x = 2 and 100; a third at 198 would need 296, so it
    // opens a shelf at y = 100. A fresh shelf has room for any sprite, as `widest` includes both
    // gaps.
    if (x + s.w + kGap > width) {
      x = kGap;
      y += shelf + kGap;
      shelf = 0;
    }
    places[i] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(s.w),
                 static_cast<float>(s.h)};
    x += s.w + kGap;
    shelf = std::max(shelf, s.h);
  }
  const int height = std::max(1, y + shelf + kGap);
  if (width > render::Texture::kMaxSide || height > render::Texture::kMaxSide) {
    throw std::runtime_error("sheet " + sheet.name + " does not fit one texture");
  }
  PackedSheet out{render::Texture(width, height), {}};
  // The surface borrows the texture's pixels, so it is flushed and destroyed before the texture is
  // returned.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(out.texture.Data()), CAIRO_FORMAT_ARGB32, width, height,
      width * 4);
  cairo_t* cr = cairo_create(surface);
  for (size_t i = 0; i < sheet.sprites.size(); ++i) {
    const SpriteArt& s = sheet.sprites[i];
    const render::Rect& r = places[i];
    cairo_save(cr);
    cairo_translate(cr, r.x, r.y);
    cairo_rectangle(cr, 0, 0, s.w, s.h);
    cairo_clip(cr);
    cairo_new_path(cr);
    s.draw(cr, s.w, s.h);
    cairo_restore(cr);
    out.atlas.push_back({s.name, {r, s.borders}});
  }
  // A cairo context keeps its first error, so one check after the loop covers the drawing calls
  // made on it. It must be read before the context is destroyed.
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("drawing sheet " + sheet.name + ": " + cairo_status_to_string(status));
  }
  return out;
}

void WriteArt(const std::filesystem::path& folder, const std::vector<SheetArt>& sheets) {
  std::vector<SheetEntry> index;
  for (const SheetArt& sheet : sheets) {
    const PackedSheet packed = Pack(sheet);
    const std::filesystem::path base = folder / sheet.path;
    std::filesystem::create_directories(base.parent_path());
    const std::filesystem::path png = base.string() + ".png";
    const std::filesystem::path tmp = png.string() + ".tmp";
    packed.texture.WritePng(tmp.string());
    std::filesystem::rename(tmp, png);
    WriteFile(base.string() + ".atlas",
              WriteAtlas(packed.texture.Width(), packed.texture.Height(), packed.atlas));
    index.push_back({sheet.name, sheet.path});
  }
  WriteFile(folder / std::string(kSheetIndex), WriteSheetIndex(index));
}

}  // namespace trelk::art
