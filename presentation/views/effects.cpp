#include "presentation/views/effects.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "presentation/views/overlays.h"
#include "ui/dialogs/template_pool.h"

namespace {

using platform::engine::GameObject;
using platform::world::Transform;

}  // namespace

GameObject* VFXService::Borrow(const std::string& path, GameObject* parent) {
  auto& idle = idle_[path];
  while (!idle.empty()) {
    GameObject* o = idle.back().Get();
    idle.pop_back();
    if (o && !o->IsDestroyed()) {
      o->SetParent(parent);
      o->SetActive(true);
      return o;
    }
  }
  if (!templatePool) return nullptr;
  TemplateRef t = templatePool->LoadTemplate(path);
  if (!t) return nullptr;
  return &t->Instantiate(parent);
}

void VFXService::Return(Live& live) {
  if (GameObject* o = live.object.Get(); o && !o->IsDestroyed()) {
    o->SetActive(false);
    idle_[live.path].emplace_back(o);
  }
  if (live.ended) {
    auto ended = std::move(live.ended);
    live.ended = nullptr;
    ended();
  }
}

GameObject* VFXService::Play(const std::string& path, const platform::world::Vec3& position, int32_t durationMs,
                             Transform* follow, GameObject* parent, std::function<void()> ended) {
  GameObject* o = Borrow(path, parent);
  if (!o) return nullptr;
  Transform::Of(*o).SetPosition(follow ? follow->Position() : position);
  Live live;
  live.object = o;
  live.path = path;
  live.follow = follow;
  live.following = follow != nullptr;
  live.endsAt = durationMs > 0 ? GetEngine().GetTime().GameTime() + durationMs / 1000.0 : 0;
  live.ended = std::move(ended);
  live_.push_back(std::move(live));
  return o;
}

DamageView* VFXService::ShowNumber(Transform& follow, int32_t amount, bool isDamage, GameObject* parent,
                                   std::function<void(DamageView&)> perFrame, std::function<void()> ended) {
  GameObject* o = Play(kDamageViewPath, follow.Position(), kDamageNumberMs, &follow, parent, std::move(ended));
  DamageView* number = o ? o->GetComponentInChildren<DamageView>(true) : nullptr;
  if (!number) return nullptr;
  platform::engine::WeakRef<DamageView> ref = number;
  live_.back().perFrame = [ref, perFrame = std::move(perFrame)] {
    if (DamageView* n = ref.Get(); n && perFrame) perFrame(*n);
  };
  number->Init(amount, kDamageNumberMs, isDamage);
  return number;
}

void VFXService::SpawnHeroRemovedEffect(const platform::world::Vec3& position, ViewPlayerRelation relation,
                                        GameObject* parent) {
  GameObject* o = Play(relation == ViewPlayerRelation::Enemy ? "Particles/HeroRemovedEnemy" : "Particles/HeroRemoved",
                       position, 800, nullptr, parent);
  (void)o;
}

void VFXService::Update() {
  const double now = GetEngine().GetTime().GameTime();
  // Ended ones go back first; the list may grow while callbacks run.
  for (size_t i = 0; i < live_.size();) {
    Live& live = live_[i];
    GameObject* o = live.object.Get();
    const bool over = !o || o->IsDestroyed() || !o->ActiveInHierarchy() || (live.endsAt > 0 && now >= live.endsAt);
    if (over) {
      Live done = std::move(live);
      live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(i));
      Return(done);
      continue;
    }
    if (live.following) {
      if (Transform* target = live.follow.Get()) Transform::Of(*o).SetPosition(target->Position());
    }
    if (live.perFrame) live.perFrame();
    ++i;
  }
}
