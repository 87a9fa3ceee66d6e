/*
 * Brings the views of map items to life: a warning blink before an item expires, a glide and clips
 * for loot, and the right fuse for a bomb. ItemView::Init does the common part and calls the
 * virtual InitItemView on the way, where each kind adds its own set-up. Init can run again on the
 * same view, and a flag raised during that call tells the kind to leave running effects alone.
 * Tweens and waits go on after Init returns, so their callbacks hold weak references and cope with
 * a target that is gone.
 */
#include "presentation/views/item_views.h"

#include <algorithm>
#include <memory>

#include "gameconfig/item_templates.h"
#include "items/item_kinds.h"
#include "model/families.h"
#include "platform/render/material.h"
#include "platform/tween/ease.h"
#include "presentation/views/view_math.h"
#include "simulation/battle_model.h"
#include "simulation/battle_services.h"
#include "ui/animation/transform_animation.h"

namespace {

namespace tw = platform::tween;
using platform::render::Material;
using platform::world::Transform;
using platform::world::Vec3;

}  // namespace

// ---------------------------------------------------------------- ItemView

void ItemView::Init(ViewCreatingService* viewCreatingService, trelk::simulation::BattleModel& model,
                    const ItemTO& item, const ItemTemplate& templ, int32_t spectating) {
  // Read before the flag is raised. The other way round, even a first call would look like a
  // resync and no blink would start.
  initialisedBefore_ = initialised_;
  initialised_ = true;
  spectatingMappedPlayerId = spectating;
  itemTemplate = &templ;
  blinkTweenId = std::string(kBlinkTweenPrefix) + std::to_string(item.id);
  // The spectator, template and tween id are stored before this call because an override may read
  // them, as the bomb does with the spectator.
  InitItemView(viewCreatingService, model, item, templ);
  const bool again = initialisedBefore_;
  initialisedBefore_ = false;
  // A resync would otherwise count the item's life from the start again.
  if (again || templ.disappearAfterTicks < 1 || !meshRenderer.Get()) return;
  const int64_t interval = model.tickConstants ? model.tickConstants->tickIntervalMs : 0;
  // Blinking fills the last blinkMS of the item's life. At 50 ms a tick, 100 ticks make 5000 ms,
  // so the wait is 3000. A life of 2000 ms or less, or missing tick constants, gives 0 and blinks
  // at once.
  const int64_t waitMs = std::max<int64_t>(0, interval * templ.disappearAfterTicks - blinkMS);
  if (waitMs == 0) {
    Blink();
  } else {
    StartTask(BlinkAfter(static_cast<double>(waitMs) / 1000.0));
  }
}

void ItemView::InitItemView(ViewCreatingService*, trelk::simulation::BattleModel&, const ItemTO&,
                            const ItemTemplate&) {}

void ItemView::Sort(int32_t order) {
  if (auto* sprite = spriteRenderer.Get()) sprite->SetSortingOrder(order);
}

platform::engine::Task<> ItemView::BlinkAfter(double seconds) {
  co_await platform::engine::WaitSeconds(seconds);
  Blink();
}

void ItemView::Blink() {
  platform::world::MeshRenderer* mesh = meshRenderer.Get();
  if (!mesh) return;
  std::shared_ptr<Material> material = mesh->GetMaterial();
  if (!material) {
    // The alpha is a material property, so a mesh without a material needs one before it can
    // blink.
    material = std::make_shared<Material>();
    mesh->SetMaterial(material);
  }
  blinking_ = true;
  // The endless tween must not keep the material alive. Once it is gone, the getter answers 1 and
  // the setter does nothing.
  std::weak_ptr<Material> weak = material;
  platform::engine::WeakRef<ItemView> self = this;
  Tweens()
      .To(
          [weak] {
            const auto m = weak.lock();
            return m ? m->GetFloat(kAlphaProperty).value_or(1.0f) : 1.0f;
          },
          [weak](float a) {
            if (const auto m = weak.lock()) m->SetFloat(kAlphaProperty, a);
          },
          0.0f, kBlinkPassSeconds)
      .SetLoops(-1, tw::LoopType::Yoyo)
      .SetId(blinkTweenId)
      .SetLink(LifeToken())
      .OnKill([weak, self] {
        // A kill can come at any alpha between 0 and 1, so the item is made opaque again.
        if (const auto m = weak.lock()) m->SetFloat(kAlphaProperty, 1.0f);
        if (auto* me = self.Get()) me->blinking_ = false;
      });
}

void ItemView::OnDestroy() {
  // Tasks go first: a BlinkAfter still waiting could otherwise start a new blink after the kill
  // below.
  StopAllTasks();
  // Only tweens found before: the engine's tweens may be gone with it.
  if (tw::TweenManager* tweens = tweens_.Known()) tweens->Kill(blinkTweenId);
}

// ---------------------------------------------------------------- LootView

void LootView::InitItemView(ViewCreatingService*, trelk::simulation::BattleModel&, const ItemTO& item,
                            const ItemTemplate&) {
  // Set up once: a resync leaves the glide and the clips where they are.
  if (InitialisedBefore()) return;
  // An item of another type gives null here; it skips the glide but still plays its clips.
  const auto* loot = dynamic_cast<const trelk::model::items::CoinLootItemTO*>(&item);
  if (loot && loot->spawnPosition.get() && item.position.get()) {
    Glide(view_math::ToWorld(*loot->spawnPosition), view_math::ToWorld(*item.position));
  }
  SimpleTransformAnimation* clips = animation.Get();
  if (!clips) return;
  const bool spawned = item.spawnPointName && !item.spawnPointName->empty();
  const std::string first = spawned ? spawnAnimationName : dropAnimationName;
  KeyAnimationClip* clip = clips->GetClip(first);
  // Without the first clip there is no length to wait for, so the loop starts right away.
  if (!clip) {
    clips->Play(loopAnimationName);
    return;
  }
  clips->Play(first);
  StartTask(PlayLoopAfter(clip->SpeedAdjustedLength()));
}

void LootView::Glide(const Vec3& from, const Vec3& to) {
  Transform* moved = viewTransform.Get();
  if (!moved) return;
  moved->SetPosition(from);
  const float distance = platform::world::Length(to - from);
  // Equal points need no tween, as the view already stands there. Otherwise the time follows the
  // distance: 10 units at a speed of 5 take 2 seconds.
  if (distance <= 0) return;
  platform::engine::WeakRef<Transform> target = moved;
  Tweens()
      .To([target] { return target ? target.Get()->Position() : Vec3{}; },
          [target](const Vec3& p) {
            if (auto* t = target.Get()) t->SetPosition(p);
          },
          to, distance / speed)
      .SetEase(tw::Ease::OutQuad)
      .SetLink(LifeToken());
}

platform::engine::Task<> LootView::PlayLoopAfter(double seconds) {
  co_await platform::engine::WaitSeconds(seconds);
  // The object may have been switched off during the wait; the loop is then not started.
  if (!Object().ActiveInHierarchy()) co_return;
  if (auto* clips = animation.Get()) clips->Play(loopAnimationName);
}

// ---------------------------------------------------------------- BombermanBombItemView

void BombermanBombItemView::InitItemView(ViewCreatingService*, trelk::simulation::BattleModel& model,
                                         const ItemTO& item, const ItemTemplate&) {
  const auto* bomb = dynamic_cast<const trelk::model::items::BombermanBombItemTO*>(&item);
  if (!bomb) return;
  const int32_t owner = bomb->ownerPlayerId;
  const int32_t watcher = spectatingMappedPlayerId;
  // The relation's Enemy: someone else, of no shared team, both known.
  bool enemy = owner != watcher && owner != -1 && watcher != -1;
  // Without battle progress there are no teams to ask, so any other known player counts as an
  // enemy.
  if (enemy && model.battle.progress) {
    enemy = !trelk::simulation::BattleModelHelper::ArePlayersOnSameTeam(model.battle.progress->teams, owner, watcher);
  }
  // The two fuses get opposite states. If either player is unknown (-1), the ally fuse is the one
  // that shows.
  if (auto* ally = allyBombFuse.Get()) ally->SetActive(!enemy);
  if (auto* other = enemyBombFuse.Get()) other->SetActive(enemy);
}
