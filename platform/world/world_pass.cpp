/*
 * Walks the scene into flat lists of renderers and cameras, then for each camera filters, sorts
 * and draws the renderers into a draw list. Both public entry points run Collect before
 * DrawCollected reads the lists, and DrawAll walks once for all its cameras. The lists hold raw
 * pointers into the scene, so they are rebuilt on each call and not reused.
 */
#include "platform/world/world_pass.h"

#include <algorithm>
#include <cmath>

namespace platform::world {

void WorldPass::Collect() {
  renderers_.clear();
  cameras_.clear();
  stack_.clear();
  if (root_) {
    stack_.push_back(root_.Get());
  } else {
    for (size_t i = engine_.RootCount(); i-- > 0;) stack_.push_back(engine_.Root(i));
  }
  // Depth first, siblings in order: children go on the stack last first.
  while (!stack_.empty()) {
    engine::GameObject* o = stack_.back();
    stack_.pop_back();
    // An inactive object is dropped before its children are pushed, so its whole subtree is
    // skipped.
    if (!o->ActiveInHierarchy()) continue;
    if (auto* r = o->GetComponent<WorldRenderer>(); r != nullptr && r->IsActiveAndEnabled()) {
      renderers_.push_back(r);
    }
    if (auto* c = o->GetComponent<Camera>(); c != nullptr && c->IsActiveAndEnabled()) cameras_.push_back(c);
    for (size_t i = o->ChildCount(); i-- > 0;) stack_.push_back(o->Child(i));
  }
}

void WorldPass::Draw(const Camera& camera, render::DrawList& out) {
  Collect();
  DrawCollected(camera, out);
}

void WorldPass::DrawCollected(const Camera& camera, render::DrawList& out) {
  const Projection view = camera.GetProjection();
  const size_t before = out.Size();
  entries_.clear();
  stats_ = {};
  stats_.renderers = static_cast<int>(renderers_.size());
  for (size_t i = 0; i < renderers_.size(); ++i) {
    WorldRenderer* r = renderers_[i];
    if (!camera.SeesLayer(r->Layer())) continue;
    const Mat4& world = r->WorldMatrix();
    const float depth = view.Depth(world.Translation());
    // Also drops a NaN depth, which would break the ordering.
    if (!(depth >= camera.NearPlane() && depth <= camera.FarPlane())) continue;
    // The entry keeps the matrix's address, not a copy, so the matrix has to stay in place until
    // the draw loop ends.
    entries_.push_back({r, &world, depth, static_cast<uint32_t>(i)});
  }
  stats_.listed = static_cast<int>(entries_.size());
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    const WorldRenderer& x = *a.renderer;
    const WorldRenderer& y = *b.renderer;
    if (x.SortingLayer() != y.SortingLayer()) return x.SortingLayer() < y.SortingLayer();
    if (x.SortingOrder() != y.SortingOrder()) return x.SortingOrder() < y.SortingOrder();
    if (a.depth != b.depth) return a.depth > b.depth;
    // std::sort is not stable; the sequence settles full ties, so equal renderers keep one order
    // from frame to frame.
    return a.sequence < b.sequence;
  });
  out.PushClipRect(view.viewport);
  for (const Entry& e : entries_) e.renderer->Draw(view, *e.world, out);
  out.PopClipRect();
  // The 2 leaves out the clip push and pop: a list growing from 10 to 17 gives 5 items.
  stats_.items = static_cast<int>(out.Size() - before) - 2;
}

void WorldPass::DrawAll(render::DrawList& out, int screenWidth, int screenHeight) {
  Collect();
  // By depth, ties left in hierarchy order; an insertion sort, as there are
  // few cameras and std::stable_sort would take a buffer each frame.
  for (size_t i = 1; i < cameras_.size(); ++i) {
    for (size_t j = i; j > 0 && cameras_[j]->Depth() < cameras_[j - 1]->Depth(); --j) {
      std::swap(cameras_[j], cameras_[j - 1]);
    }
  }
  for (Camera* c : cameras_) {
    c->SetScreenSize(screenWidth, screenHeight);
    if (c->Clear() == ClearMode::Color) out.Fill(c->PixelRect(), c->BackgroundColor());
    DrawCollected(*c, out);
  }
}

}  // namespace platform::world
