#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::render {

// W x H pixels, premultiplied ARGB in native-endian 32-bit words (cairo's
// ARGB32), rows top to bottom with no padding.
class Texture {
 public:
  Texture() = default;
  // Throws std::invalid_argument for a negative size or one past kMaxSide.
  Texture(int width, int height);

  static constexpr int kMaxSide = 8192;

  int Width() const { return width_; }
  int Height() const { return height_; }
  uint32_t* Data() { return pixels_.data(); }
  const uint32_t* Data() const { return pixels_.data(); }
  uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void Set(int x, int y, uint32_t argb) { pixels_[static_cast<size_t>(y) * width_ + x] = argb; }
  // Bumped by every change made through Touch, so drawing caches notice.
  uint64_t Version() const { return version_; }
  void Touch() { ++version_; }

  // Reads a PNG file; throws std::runtime_error naming the path on failure.
  static Texture LoadPng(const std::string& path);
  void WritePng(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
  uint64_t version_ = 0;
};

// Premultiplies a straight colour into an ARGB32 word.
uint32_t PackArgb(float r, float g, float b, float a);

}  // namespace platform::render
