/*
 * Turns sprites, meshes, particles, lines and text of the world into draw list entries in screen
 * pixels. Draw receives the camera's Projection and the object's world matrix, maps its geometry
 * to the screen, skips what misses the viewport and appends the rest. Sprites and meshes share
 * MapToScreen, while particles and lines project world points directly and text projects the
 * object's position. Generated geometry passes through a MeshBuffer: Begin, fill, then Finish,
 * which hands back the previous mesh when the contents are equal.
 */
#include "platform/world/renderers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/world/transform.h"

namespace platform::world {

namespace {

bool Overlaps(const render::Rect& view, float minX, float minY, float maxX, float maxY) {
  // Edges count as inside, so a box of zero width or height can still be visible.
  return maxX >= view.x && minX <= view.Right() && maxY >= view.y && minY <= view.Bottom();
}

// The screen box of a local box mapped by m.
bool BoxVisible(const render::Rect& view, const ScreenMap& m, float a0, float b0, float a1, float b1) {
  const std::array<render::Vec2, 4> c{m.At(a0, b0), m.At(a1, b0), m.At(a1, b1), m.At(a0, b1)};
  // All four corners are needed, because a turned map can put any of them outermost.
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const auto& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // NaN coordinates fail every comparison and are never drawn.
  return Overlaps(view, minX, minY, maxX, maxY);
}

// Texture coordinates moved as the backend moves a sprite's sampled area:
// the top edge stays where the offset puts it.
render::Vec2 MainTexUv(render::Vec2 uv, const render::MaterialEffect& fx) {
  // With a y scale of 0.5 and no offset, v = 1 stays at 1 and v = 0 moves to 0.5, so the top half
  // is sampled.
  return {fx.uvOffset.x + uv.x * fx.uvScale.x, 1 + fx.uvOffset.y - (1 - uv.y) * fx.uvScale.y};
}

bool SameMesh(const render::Mesh& a, const render::Mesh& b) {
  return a.positions == b.positions && a.colors == b.colors && a.uvs == b.uvs && a.indices == b.indices;
}

}  // namespace

bool ScreenMap::Upright() const {
  constexpr float kTilt = 1e-4f;
  // Screen y runs down, so an upright v has a negative y. The tolerance lets a 1000 pixel side
  // lean by a tenth of a pixel, which absorbs rounding in the rotation.
  return std::abs(u.y) <= kTilt * std::abs(u.x) && std::abs(v.x) <= kTilt * std::abs(v.y) && u.x > 0 &&
         v.y < 0;
}

ScreenMap MapToScreen(const Projection& view, const Mat4& world, Facing facing) {
  // u and v are the screen offsets of one local unit along the two drawn axes, and o is the
  // object's own position on the screen.
  ScreenMap m;
  m.o = view.Screen(world.Translation());
  switch (facing) {
    case Facing::Billboard: {
      // Only the column lengths are used, which drops the rotation and keeps the scale: scale 2 at
      // 50 pixels per unit gives u = (100, 0) and v = (0, -100). Lengths lose the sign, so
      // mirroring is restored from the determinant below.
      m.u = {Length(world.Column(0)) * view.pixelsPerUnit, 0};
      m.v = {0, -Length(world.Column(1)) * view.pixelsPerUnit};
      // A mirroring scale (an odd number of negative axes) mirrors the
      // billboard too: a figure turned to walk the other way.
      if (Dot(Cross(world.Column(0), world.Column(1)), world.Column(2)) < 0) m.u.x = -m.u.x;
      break;
    }
    case Facing::PlaneXY:
      m.u = view.ScreenDirection(world.Column(0));
      m.v = view.ScreenDirection(world.Column(1));
      break;
    case Facing::PlaneXZ:
      m.u = view.ScreenDirection(world.Column(0));
      // The drawing's second axis lies along the object's z here, so it is flat on the ground.
      m.v = view.ScreenDirection(world.Column(2));
      break;
  }
  return m;
}

render::Mesh& MeshBuffer::Begin() {
  // Picks the slot that Finish did not return last, leaving that one intact for the comparison.
  // Before the first Finish it is slot 0.
  filling_ = last_ == 0 ? 1 : 0;
  auto& slot = slots_[static_cast<size_t>(filling_)];
  // A list still holding it would see it change under it.
  if (!slot || slot.use_count() > 1) slot = std::make_shared<render::Mesh>();
  // Clearing keeps the vectors' capacity, so refilling a reused slot with a similar shape seldom
  // allocates.
  slot->positions.clear();
  slot->colors.clear();
  slot->uvs.clear();
  slot->indices.clear();
  return *slot;
}

std::shared_ptr<const render::Mesh> MeshBuffer::Finish() {
  // On equal contents last_ stays put: the caller gets the same pointer as before, and the next
  // Begin refills the slot just compared.
  if (last_ >= 0 && SameMesh(*slots_[static_cast<size_t>(last_)], *slots_[static_cast<size_t>(filling_)])) {
    return slots_[static_cast<size_t>(last_)];
  }
  last_ = filling_;
  return slots_[static_cast<size_t>(last_)];
}

// Matches the range Camera::SeesLayer accepts; a layer outside it would be seen by no camera.
void WorldRenderer::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

const Mat4& WorldRenderer::WorldMatrix() const { return Transform::WorldMatrixOf(Object()); }

void WorldRenderer::Awake() {
  // The lookup yields one renderer per object, so any other renderer on it finds a pointer that is
  // not itself.
  if (Object().GetComponent<WorldRenderer>() != this) {
    GetEngine().Log().Warning("\"" + Object().Name() +
                              "\" has more than one world renderer: only the first is drawn");
  }
}

void SpriteRenderer::SetSprite(std::string sheet, std::string sprite) {
  sheet_ = std::move(sheet);
  sprite_ = std::move(sprite);
}

bool SpriteRenderer::FitToSprite(const render::SpriteSheet& sheet, float pixelsPerUnit) {
  const render::Sprite* s = sheet.Find(sprite_);
  // The negated comparison also refuses NaN. On failure the old size stays; on success a 64 pixel
  // wide sprite at 32 pixels per unit becomes 2 units wide.
  if (s == nullptr || !(pixelsPerUnit > 0)) return false;
  size_ = {s->rect.w / pixelsPerUnit, s->rect.h / pixelsPerUnit};
  return true;
}

// Tries the cheapest form first: an upright rectangle, then a mirrored or quarter-turned one, and
// last a textured quad for any other angle or skew.
void SpriteRenderer::Draw(const Projection& view, const Mat4& world, render::DrawList& out) {
  if (!HasSprite()) return;
  ScreenMap m = MapToScreen(view, world, facing_);
  // Mirrored about the object's own position.
  if (flipX_) m.u = {-m.u.x, -m.u.y};
  if (flipY_) m.v = {-m.v.x, -m.v.y};
  // The pivot is the fraction of the sprite that sits on the object: pivot (0.5, 0) with size 2 x
  // 4 spans -1 to 1 across and 0 to 4 up, standing on its feet.
  const float a0 = -pivot_.x * size_.x, a1 = (1 - pivot_.x) * size_.x;
  const float b0 = -pivot_.y * size_.y, b1 = (1 - pivot_.y) * size_.y;
  if (!BoxVisible(view.viewport, m, a0, b0, a1, b1)) return;
  const render::Vec2 bottomLeft = m.At(a0, b0), topRight = m.At(a1, b1);
  if (m.Upright()) {
    out.Sprite({.sheet = sheet_,
                .sprite = sprite_,
                .dest = {bottomLeft.x, topRight.y, topRight.x - bottomLeft.x, bottomLeft.y - topRight.y},
                .tint = color_,
                .material = material_,
                .pixelSnap = true});
    return;
  }
  // Mirrored or turned by quarters (a background's varied tiles): still a
  // box on the screen, which the backend can keep drawn that way.
  const auto sign = [](float v) -> int8_t { return v > 0 ? 1 : v < 0 ? -1 : 0; };
  constexpr float kTilt = 1e-4f;
  // In a straight map u stays horizontal and v vertical; in a quarter turn they swap. Signs are
  // left free, unlike in Upright.
  const bool straight = std::abs(m.u.y) <= kTilt * std::abs(m.u.x) && std::abs(m.v.x) <= kTilt * std::abs(m.v.y);
  const bool quarter = std::abs(m.u.x) <= kTilt * std::abs(m.u.y) && std::abs(m.v.y) <= kTilt * std::abs(m.v.x);
  const render::MaterialEffect look = render::Resolve(material_.get(), color_);
  // A scaled or shifted texture area goes on to the quad instead, where MainTexUv applies it to
  // each corner.
  if ((straight || quarter) && look.uvScale == render::Vec2{1, 1} && look.uvOffset == render::Vec2{0, 0}) {
    // Opposite corners bound the whole box because its sides are parallel to the screen's. Flips
    // can put either one first, hence the minimum and the absolute differences.
    const render::Vec2 c0 = m.At(a0, b0), c1 = m.At(a1, b1);
    const float x0 = std::min(c0.x, c1.x), y0 = std::min(c0.y, c1.y);
    // The sprite's pixel x runs along u, its pixel rows (downwards) against v.
    const std::array<int8_t, 4> turn{straight ? sign(m.u.x) : int8_t{0}, quarter ? sign(m.u.y) : int8_t{0},
                                     quarter ? sign(-m.v.x) : int8_t{0}, straight ? sign(-m.v.y) : int8_t{0}};
    // turn holds the signs of u and then of -v, x before y. flipX alone, with u = (-50, 0) and v =
    // (0, -50), gives {-1, 0, 0, 1}.
    out.Sprite({.sheet = sheet_,
                .sprite = sprite_,
                .dest = {x0, y0, std::abs(c1.x - c0.x), std::abs(c1.y - c0.y)},
                .tint = color_,
                .material = material_,
                .pixelSnap = true,
                .turn = turn});
    return;
  }
  // A sprite draw is an upright rectangle: anything else is a textured quad,
  // which takes the material's colour, alpha and texture offset (not its
  // greyscale).
  const render::MaterialEffect fx = render::Resolve(material_.get(), color_);
  render::Mesh& q = quad_.Begin();
  // Corners go bottom left, bottom right, top right, top left; the texture coordinates must keep
  // the same order.
  q.positions = {bottomLeft, m.At(a1, b0), topRight, m.At(a0, b1)};
  q.uvs = {MainTexUv({0, 0}, fx), MainTexUv({1, 0}, fx), MainTexUv({1, 1}, fx), MainTexUv({0, 1}, fx)};
  q.colors.assign(4, fx.tint);
  q.indices = {0, 1, 2, 0, 2, 3};
  out.DrawMesh({quad_.Finish(), sheet_, sprite_});
}

void MeshRenderer::SetMesh(std::shared_ptr<const render::Mesh> mesh) {
  mesh_ = std::move(mesh);
  // Forgetting the skinned source makes a later SetPose throw rather than replace this mesh with a
  // baked one.
  skinned_.reset();
  Measure();
}

void MeshRenderer::SetSkinnedMesh(std::shared_ptr<const render::SkinnedMesh> mesh,
                                  const std::vector<render::BoneTransform>& pose) {
  if (!mesh) {
    SetMesh(nullptr);
    return;
  }
  // Baking comes before any member changes, so if it throws the renderer keeps its earlier mesh
  // and skin.
  auto baked = std::make_shared<const render::Mesh>(mesh->Bake(pose));
  skinned_ = std::move(mesh);
  mesh_ = std::move(baked);
  Measure();
}

void MeshRenderer::SetPose(const std::vector<render::BoneTransform>& pose) {
  if (!skinned_) throw std::invalid_argument("pose: the renderer has no skinned mesh");
  // Bakes into a new mesh, so whoever still holds the previous one does not see it change.
  mesh_ = std::make_shared<const render::Mesh>(skinned_->Bake(pose));
  Measure();
}

void MeshRenderer::SetTexture(std::string sheet, std::string sprite) {
  sheet_ = std::move(sheet);
  sprite_ = std::move(sprite);
}

void MeshRenderer::Measure() {
  // Draw trusts usable_ and does not check the mesh again, so this must run after each change of
  // mesh_. The test for no positions also guards front() below.
  usable_ = mesh_ != nullptr && mesh_->Check().empty() && !mesh_->positions.empty();
  if (!usable_) return;
  // The box is in local units and independent of the camera, which lets Draw reject the mesh
  // before mapping a single vertex.
  min_ = max_ = mesh_->positions.front();
  for (const render::Vec2& p : mesh_->positions) {
    min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
    max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
  }
}

void MeshRenderer::Draw(const Projection& view, const Mat4& world, render::DrawList& out) {
  if (!usable_) return;
  const ScreenMap m = MapToScreen(view, world, facing_);
  if (!BoxVisible(view.viewport, m, min_.x, min_.y, max_.x, max_.y)) return;
  const render::Mesh& in = *mesh_;
  const render::MaterialEffect fx = render::Resolve(material_.get(), color_);
  render::Mesh& o = out_.Begin();
  for (const render::Vec2& p : in.positions) o.positions.push_back(m.At(p.x, p.y));
  for (size_t i = 0; i < in.positions.size(); ++i) {
    // A mesh without colours gets a default one per vertex, so the output has as many colours as
    // positions and the tint always has something to act on.
    o.colors.push_back((in.colors.empty() ? render::Color{} : in.colors[i]) * fx.tint);
  }
  for (const render::Vec2& uv : in.uvs) o.uvs.push_back(MainTexUv(uv, fx));
  o.indices.assign(in.indices.begin(), in.indices.end());
  out.DrawMesh({out_.Finish(), sheet_, sprite_});
}

ParticleRenderer::ParticleRenderer(render::ParticleSettings settings, uint32_t seed) : system_(settings, seed) {}

void ParticleRenderer::SetSprite(std::string sheet, std::string sprite) {
  sheet_ = std::move(sheet);
  sprite_ = std::move(sprite);
}

// Three sides are the fewest that enclose an area, and 64 is the size of the rim array in Draw.
void ParticleRenderer::SetDiscSides(int sides) { sides_ = std::clamp(sides, 3, 64); }

void ParticleRenderer::Update() {
  if (!simulate_) return;
  // The emitter moves before the step, so the step works from the object's current place.
  system_.SetPosition(ToRender(WorldMatrix().Translation()));
  system_.Step(static_cast<float>(GetEngine().GetTime().FrameTime()));
}

// The world matrix goes unused: particle positions are already in world space, and applying it
// would move them twice.
void ParticleRenderer::Draw(const Projection& view, const Mat4& /*world*/, render::DrawList& out) {
  const int count = system_.ParticleCount();
  if (count == 0) return;
  live_.resize(static_cast<size_t>(count));
  system_.GetParticles(live_);
  const bool sprites = !sheet_.empty() && !sprite_.empty();
  // Discs are the fallback when either name is empty. They all go into one mesh, whereas sprites
  // are appended one by one.
  render::Mesh* discs = sprites ? nullptr : &discs_.Begin();
  std::array<render::Vec2, 64> rim{};
  if (discs != nullptr) {
    for (int k = 0; k < sides_; ++k) {
      const double a = 2 * std::numbers::pi * k / sides_;
      rim[static_cast<size_t>(k)] = {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
    }
  }
  for (const render::Particle& p : live_) {
    const render::Vec2 c = view.Screen(FromRender(p.position));
    // size is a diameter in world units: 0.5 at 40 pixels per unit gives a radius of 10.
    const float r = p.size * view.pixelsPerUnit / 2;
    if (!(r > 0) || !Overlaps(view.viewport, c.x - r, c.y - r, c.x + r, c.y + r)) continue;
    if (sprites) {
      out.Sprite({.sheet = sheet_,
                  .sprite = sprite_,
                  .dest = {c.x - r, c.y - r, 2 * r, 2 * r},
                  .tint = p.color * color_,
                  .material = material_});
      continue;
    }
    const render::Color tint = render::Resolve(material_.get(), p.color * color_).tint;
    // Taken before this disc's vertices are added, since earlier discs share the buffer. With 3
    // sides the second disc has centre 4 and rim 5 to 7, and its last triangle wraps round to 4,
    // 7, 5.
    const auto centre = static_cast<uint32_t>(discs->positions.size());
    discs->positions.push_back(c);
    discs->colors.push_back(tint);
    for (int k = 0; k < sides_; ++k) {
      const render::Vec2 d = rim[static_cast<size_t>(k)];
      discs->positions.push_back({c.x + d.x * r, c.y + d.y * r});
      discs->colors.push_back(tint);
      const auto next = static_cast<uint32_t>((k + 1) % sides_);
      discs->indices.insert(discs->indices.end(), {centre, centre + 1 + static_cast<uint32_t>(k), centre + 1 + next});
    }
  }
  // If every disc was culled, Finish is not called and last_ keeps its value, so the next Begin
  // picks the same slot again.
  if (discs != nullptr && !discs->indices.empty()) out.DrawMesh({discs_.Finish(), {}, {}});
}

void LineRenderer::SetPositions(const std::vector<Vec3>& points) { points_.assign(points.begin(), points.end()); }

void LineRenderer::SetPositions(const Vec3& from, const Vec3& to) {
  points_.resize(2);
  points_[0] = from;
  points_[1] = to;
}

void LineRenderer::SetZigzag(int kinks, float amplitude) {
  // The cap bounds the mesh: at most 65 segments between two neighbouring points.
  kinks_ = std::clamp(kinks, 0, 64);
  amplitude_ = amplitude;
}

void LineRenderer::Draw(const Projection& view, const Mat4& /*world*/, render::DrawList& out) {
  if (points_.size() < 2 || !(width_ > 0)) return;
  const float halfWidth = width_ * view.pixelsPerUnit / 2;
  const float reach = amplitude_ * view.pixelsPerUnit;
  render::Mesh& band = band_.Begin();
  // The bounds start inside out, so the first corner replaces all four.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  auto segment = [&](render::Vec2 a, render::Vec2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A segment without length has no normal, and dividing by it would put NaN into the band.
    if (!(length > 0)) return;
    // The normal scaled to half the width: from (0, 0) to (10, 0) with half width 2 the corners
    // are (0, 2), (0, -2), (10, -2) and (10, 2). Segments share no vertices, so bends are not
    // mitred.
    const float nx = -dy / length * halfWidth, ny = dx / length * halfWidth;
    const auto first = static_cast<uint32_t>(band.positions.size());
    for (const render::Vec2 p : {render::Vec2{a.x + nx, a.y + ny}, render::Vec2{a.x - nx, a.y - ny},
                                 render::Vec2{b.x - nx, b.y - ny}, render::Vec2{b.x + nx, b.y + ny}}) {
      band.positions.push_back(p);
      band.colors.push_back(color_);
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
    band.indices.insert(band.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  };
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    const render::Vec2 a = view.Screen(points_[i]);
    const render::Vec2 b = view.Screen(points_[i + 1]);
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (kinks_ == 0 || !(length > 0)) {
      segment(a, b);
      continue;
    }
    // Kinks sit at even steps and alternate sides, while the ends stay on the points. Three kinks
    // from (0, 0) to (40, 0) with a reach of 5 pass through (10, 5), (20, -5) and (30, 5).
    const float sx = -dy / length * reach, sy = dx / length * reach;
    render::Vec2 from = a;
    for (int k = 1; k <= kinks_; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(kinks_ + 1);
      const float side = k % 2 == 1 ? 1.0f : -1.0f;
      const render::Vec2 to{a.x + dx * t + sx * side, a.y + dy * t + sy * side};
      segment(from, to);
      from = to;
    }
    segment(from, b);
  }
  if (band.indices.empty() || !Overlaps(view.viewport, minX, minY, maxX, maxY)) {
    // Finishing without drawing still records this band as the latest, so the next one is compared
    // with it.
    band_.Finish();
    return;
  }
  out.DrawMesh({band_.Finish(), {}, {}});
}

TextRenderer::TextRenderer() {
  // Centred both ways, the text sits in the middle of the box that Draw centres on the object.
  style_.align = render::HAlign::Center;
  style_.valign = render::VAlign::Middle;
  style_.wrap = false;
}

void TextRenderer::Draw(const Projection& view, const Mat4& world, render::DrawList& out) {
  if (text_.empty()) return;
  const render::Vec2 c = view.Screen(world.Translation());
  // Box and offset are in pixels and not multiplied by pixelsPerUnit, so the label keeps its size
  // when the camera zooms.
  const render::Rect dest{c.x - box_.w / 2 + offset_.x, c.y - box_.h / 2 + offset_.y, box_.w, box_.h};
  // Visibility follows the box, not the glyphs: text reaching beyond its box disappears once the
  // box has left the viewport.
  if (!Overlaps(view.viewport, dest.x, dest.y, dest.Right(), dest.Bottom())) return;
  out.Text(text_, dest, style_);
}

}  // namespace platform::world
