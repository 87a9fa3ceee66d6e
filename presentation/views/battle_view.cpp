/*
 * Builds the battle's scene roots and resolves ids to views: chain views are owned here and made
 * on first request, while hero views and the follow camera are only observed, so their lookups can
 * give null.
 */
#include "presentation/views/battle_view.h"

#include "platform/engine/engine.h"
#include "platform/world/transform.h"
#include "presentation/views/camera.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/shown_name.h"
#include "ui/media/sound_source.h"

namespace {

using platform::engine::GameObject;

GameObject& Root(GameObject& parent, const char* name) {
  GameObject& o = parent.GetEngine().CreateObject(name, &parent);
  o.AddComponent<platform::world::Transform>();
  return o;
}

}  // namespace

Hero3DView* Trelk3DView::Find(int32_t heroId) const {
  const auto it = hero3DView.find(heroId);
  return it == hero3DView.end() ? nullptr : it->second.Get();
}

BattleView::BattleView(GameObject& parent, int32_t spectating)
    : viewRoot(Root(parent, "Battle View")),
      projectilesParent(Root(parent, "Projectiles")),
      vfxParent(Root(parent, "VFX")),
      backgroundParent(Root(parent, "Background")),
      itemsParents(Root(parent, "Items")),
      spectatingMappedPlayerId(spectating) {
  audioSource = &viewRoot.AddComponent<SoundSource>();
  viewRoot.AddComponent<PlayerNameSpacing>();
}

BattleView::~BattleView() = default;

Trelk3DView& BattleView::GetOrCreateTrelk3DView(int32_t trelkId) {
  // Indexing inserts an empty slot for a new id, which is filled at once. Later calls return the
  // same object.
  auto& slot = trelk3DViews[trelkId];
  if (!slot) slot = std::make_unique<Trelk3DView>();
  return *slot;
}

Trelk3DView* BattleView::FindTrelk3DView(int32_t trelkId) {
  const auto it = trelk3DViews.find(trelkId);
  return it == trelk3DViews.end() ? nullptr : it->second.get();
}

void BattleView::UpdateSpectatingMappedPlayerId(int32_t id) {
  spectatingMappedPlayerId = id;
  if (FollowTarget* follow = GetFollowTarget()) follow->SetMappedPlayerId(id);
}

void BattleView::SetFollowTargetReference(FollowTarget* followTarget) {
  followTarget_ = followTarget;
  // The camera is held twice: the raw pointer keeps its type, and the weak handle tells whether it
  // still lives. Set both together, since GetFollowTarget trusts the pointer only while the handle
  // is alive.
  followTargetLife_ = followTarget;
}

FollowTarget* BattleView::GetFollowTarget() const { return followTargetLife_ ? followTarget_ : nullptr; }
