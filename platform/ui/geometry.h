#pragma once

// The UI's small value types: vectors, rectangles, 2D affine maps and colours.
// Screen and canvas coordinates have y growing upwards from the bottom.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::ui {

struct Vector2 {
  float x = 0;
  float y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float ax, float ay) : x(ax), y(ay) {}
  constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
  constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  friend constexpr bool operator==(Vector2, Vector2) = default;
  // Component-wise product.
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;
  friend constexpr bool operator==(Vector3, Vector3) = default;
};

// x, y: the lower-left corner.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }
  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  // Edges count as inside.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }
  // Rectangles that only share an edge do not overlap.
  constexpr bool Overlaps(const Rect& o) const {
    return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
  }
  // Empty (zero width or height) when they do not meet.
  Rect Intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
    return MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
  }
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 Trs(Vector2 t, float rotationDegrees, Vector2 s) {
    const double r = static_cast<double>(rotationDegrees) * 3.14159265358979323846 / 180.0;
    const float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  friend constexpr Affine2 operator*(const Affine2& m, const Affine2& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
  }
  constexpr float Determinant() const { return a * d - b * c; }
  // False for a map that collapses the plane (a zero scale).
  bool Invert(Affine2& out) const {
    const float det = Determinant();
    if (!(std::fabs(det) > 1e-12f)) return false;
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    out = {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    return true;
  }
  friend constexpr bool operator==(const Affine2&, const Affine2&) = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend constexpr bool operator==(Color, Color) = default;
  friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // "#RRGGBB", "RRGGBB", "#RRGGBBAA" or a name (white, black, red, green,
  // blue, yellow, cyan, magenta, grey, gray, orange, clear). False otherwise.
  static bool Parse(std::string_view text, Color& out);
};

// Where content sits in its rectangle (labels, layout groups).
enum class TextAnchor : int32_t {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};
// 0 left, 0.5 centre, 1 right.
inline float HorizontalAlignment(TextAnchor a) { return static_cast<float>(static_cast<int32_t>(a) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom.
inline float VerticalAlignment(TextAnchor a) { return static_cast<float>(static_cast<int32_t>(a) / 3) * 0.5f; }

// Listeners in the order added; a listener may add or remove listeners (the
// change takes effect from the next Invoke), or end the event's owner.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  int AddListener(Listener f) {
    listeners_.emplace_back(++lastId_, std::make_shared<const Listener>(std::move(f)));
    return lastId_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& e) { return e.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    // The round's listeners go into a list borrowed from a per-thread stock,
    // not into the event, which a listener may end; a warm stock makes
    // events that fire every frame (a scroll) allocate nothing.
    Round round;
    for (const auto& entry : listeners_) round.list.push_back(entry.second);
    for (const auto& f : round.list) (*f)(args...);
  }

 private:
  using Shared = std::shared_ptr<const Listener>;
  struct Round {
    Round() {
      if (!Stock().empty()) {
        list = std::move(Stock().back());
        Stock().pop_back();
      }
    }
    ~Round() {
      list.clear();
      Stock().push_back(std::move(list));
    }
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;
    std::vector<Shared> list;
  };
  static std::vector<std::vector<Shared>>& Stock() {
    static thread_local std::vector<std::vector<Shared>> stock;
    return stock;
  }

  std::vector<std::pair<int, Shared>> listeners_;
  int lastId_ = 0;
};

// UTF-8 helpers for text that the UI counts by character.
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace platform::ui
