/*
 * Creates pixel buffers and moves them between memory and PNG files through cairo. Loading checks
 * the file header, lets cairo decode, then paints the result into the texture's own pixels;
 * writing wraps those pixels in a surface without copying them. Both rely on the layout cairo
 * calls ARGB32, with rows exactly width * 4 bytes apart.
 */
#include "platform/render/texture.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace platform::render {

Texture::Texture(int width, int height) : width_(width), height_(height) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
    throw std::invalid_argument("texture size out of range");
  }
  // The cast comes before the product, so it is computed in size_t. A zero side is accepted and
  // gives an empty buffer.
  pixels_.assign(static_cast<size_t>(width) * height, 0);
}

uint32_t PackArgb(float r, float g, float b, float a) {
  auto byte = [](float v) {
    return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  // Alpha is clamped before it scales the colours. For example (1, 0.5, 0, 0.5) gives bytes 128,
  // 128, 64, 0, packed as 0x80804000.
  a = std::clamp(a, 0.0f, 1.0f);
  return byte(a) << 24 | byte(r * a) << 16 | byte(g * a) << 8 | byte(b * a);
}

Texture Texture::LoadPng(const std::string& path) {
  // The size from the header first, so a file claiming a huge image is
  // refused before anything is decoded or allocated for it.
  {
    std::ifstream f(path, std::ios::binary);
    unsigned char head[24] = {};
    if (!f.read(reinterpret_cast<char*>(head), sizeof head)) {
      throw std::runtime_error("cannot read PNG " + path + ": too short or missing");
    }
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
      throw std::runtime_error("cannot read PNG " + path + ": not a PNG file");
    }
    auto be32 = [&](int at) {
      return static_cast<uint32_t>(head[at]) << 24 | static_cast<uint32_t>(head[at + 1]) << 16 |
             static_cast<uint32_t>(head[at + 2]) << 8 | head[at + 3];
    };
    // IHDR comes first in a PNG, with its width at byte 16 and height at byte 20. Comparing
    // unsigned keeps a value with the top bit set from passing as negative.
    if (be32(16) > static_cast<uint32_t>(kMaxSide) || be32(20) > static_cast<uint32_t>(kMaxSide)) {
      throw std::runtime_error("PNG too large: " + path);
    }
  }
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  // cairo reports failure through the surface's status, not a null pointer, and even a failed
  // surface is destroyed.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    std::string why = cairo_status_to_string(cairo_surface_status(s));
    cairo_surface_destroy(s);
    throw std::runtime_error("cannot read PNG " + path + ": " + why);
  }
  int w = cairo_image_surface_get_width(s);
  int h = cairo_image_surface_get_height(s);
  // cairo opened the path anew, so the decoded size is checked as well as the header's.
  if (w > kMaxSide || h > kMaxSide) {
    cairo_surface_destroy(s);
    throw std::runtime_error("PNG too large: " + path);
  }
  Texture t(w, h);
  cairo_surface_t* dst = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(t.Data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
  cairo_t* cr = cairo_create(dst);
  cairo_set_source_surface(cr, s, 0, 0);
  // SOURCE replaces the target pixels, alpha included, instead of blending; painting also converts
  // a surface of another format to ARGB32.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(dst);
  cairo_surface_destroy(s);
  return t;
}

void Texture::WritePng(const std::string& path) const {
  // cairo reads the pixels only; the const_cast does not let it write them.
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels_.data())),
      CAIRO_FORMAT_ARGB32, width_, height_, width_ * 4);
  cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  if (st != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write PNG " + path + ": " + cairo_status_to_string(st));
  }
}

}  // namespace platform::render
