#include "resources/art/minimap_art.h"

#include <stdexcept>
#include <string>

namespace trelk::art {

namespace {

constexpr Rgb kFloor = Rgb::Hex(0xD8C9A3);
constexpr Rgb kFloorFleck = Rgb::Hex(0xCDBD95);
constexpr Rgb kEdge = Rgb::Hex(0x7A5C3A);
constexpr Rgb kVoid = Rgb::Hex(0x2E3A59);
constexpr Rgb kSpawn = Rgb::Hex(0x5CC83B);
constexpr Rgb kPortal = Rgb::Hex(0x9B5DE5);

// Which sides of a cell meet open space, and which corner is notched.
enum Look : unsigned {
  kPlain = 0,
  kTop = 1,
  kRight = 2,
  kBottom = 4,
  kLeft = 8,
  kNotchTopLeft = 16,
  kNotchTopRight = 32,
  kNotchBottomLeft = 64,
  kNotchBottomRight = 128,
};

void Rect(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  SetRgb(cr, c);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// One floor cell at (x, y), the top left in cairo's pixels.
void Floor(cairo_t* cr, double x, double y, unsigned look) {
  Rect(cr, x, y, 8, 8, kFloor);
  Rect(cr, x + 2, y + 5, 1, 1, kFloorFleck);
  Rect(cr, x + 5, y + 2, 1, 1, kFloorFleck);
  if (look & kTop) Rect(cr, x, y, 8, 2, kEdge);
  if (look & kBottom) Rect(cr, x, y + 6, 8, 2, kEdge);
  if (look & kLeft) Rect(cr, x, y, 2, 8, kEdge);
  if (look & kRight) Rect(cr, x + 6, y, 2, 8, kEdge);
  if (look & kNotchTopLeft) Rect(cr, x, y, 2, 2, kEdge);
  if (look & kNotchTopRight) Rect(cr, x + 6, y, 2, 2, kEdge);
  if (look & kNotchBottomLeft) Rect(cr, x, y + 6, 2, 2, kEdge);
  if (look & kNotchBottomRight) Rect(cr, x + 6, y + 6, 2, 2, kEdge);
}

}  // namespace

void DrawMinimapAtlas(cairo_t* cr) {
  const double height = kMinimapAtlasRows * kMinimapCell;
  // Column c, row r (from the bottom): its top-left pixel.
  auto at = [&](int c, int r, auto&& draw) {
    draw(static_cast<double>(c * kMinimapCell),
         height - static_cast<double>((r + 1) * kMinimapCell));
  };
  auto floor = [&](int c, int r, unsigned look) {
    at(c, r, [&](double x, double y) { Floor(cr, x, y, look); });
  };
  // The unused cells show as open space.
  Rect(cr, 0, 0, kMinimapAtlasColumns * kMinimapCell, height, kVoid);
  // Floor around obstacles: the side that meets one carries an edge.
  floor(1, 1, kPlain);
  floor(1, 2, kTop);
  floor(2, 1, kRight);
  floor(1, 0, kBottom);
  floor(0, 1, kLeft);
  floor(2, 2, kTop | kRight);
  floor(0, 2, kTop | kLeft);
  floor(2, 0, kRight | kBottom);
  floor(0, 0, kBottom | kLeft);
  // Floor touching an obstacle at one corner only: a notch there.
  floor(1, 5, kTop);
  floor(2, 4, kRight);
  floor(1, 3, kBottom);
  floor(0, 4, kLeft);
  floor(2, 5, kNotchBottomLeft);
  floor(0, 5, kNotchBottomRight);
  floor(2, 3, kNotchTopLeft);
  floor(0, 3, kNotchTopRight);
  floor(0, 6, kTop | kRight | kBottom | kLeft);
  // Where an obstacle stands: nothing to walk on.
  at(1, 4, [&](double x, double y) { Rect(cr, x, y, 8, 8, kVoid); });
  at(2, 6, [&](double x, double y) {
    Floor(cr, x, y, kPlain);
    SetRgb(cr, kSpawn.Darker(0.3));
    CirclePath(cr, x + 4, y + 4, 3);
    cairo_fill(cr);
    SetRgb(cr, kSpawn.Lighter(0.4));
    CirclePath(cr, x + 4, y + 4, 1.5);
    cairo_fill(cr);
  });
  at(0, 7, [&](double x, double y) {
    Floor(cr, x, y, kPlain);
    SetRgb(cr, kPortal);
    cairo_set_line_width(cr, 1.5);
    CirclePath(cr, x + 4, y + 4, 2.75);
    cairo_stroke(cr);
    Rect(cr, x + 3.5, y + 3.5, 1, 1, kPortal.Lighter(0.5));
  });
}

const platform::render::Texture& MinimapAtlas() {
  static const platform::render::Texture atlas = [] {
    const int w = kMinimapAtlasColumns * kMinimapCell, h = kMinimapAtlasRows * kMinimapCell;
    platform::render::Texture t(w, h);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(t.Data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
    cairo_t* cr = cairo_create(surface);
    // Hard pixel edges: every cell is copied as it stands.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    DrawMinimapAtlas(cr);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error(std::string("drawing the minimap atlas: ") +
                               cairo_status_to_string(status));
    }
    t.Touch();
    return t;
  }();
  return atlas;
}

void AddMinimapArt(std::vector<SheetArt>& out) {
  SheetArt sheet{kMinimapAtlasName, std::string("Sheets/") + kMinimapAtlasName, {}};
  sheet.Add(kMinimapAtlasName, kMinimapAtlasColumns * kMinimapCell,
            kMinimapAtlasRows * kMinimapCell, [](cairo_t* cr, double, double) {
              cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
              DrawMinimapAtlas(cr);
            });
  out.push_back(std::move(sheet));
}

}  // namespace trelk::art
