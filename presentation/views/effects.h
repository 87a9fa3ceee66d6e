#pragma once

// The battle's effects: templates played at a place or following a view for
// a time, and the floating damage and heal numbers. Effects are pooled by
// path and go back to the pool when their time is up; whatever an effect
// follows is held weakly, so an effect outliving its target stops in place.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/world/math.h"
#include "platform/world/transform.h"
#include "presentation/views/view_relation.h"

class TemplatePool;
class DamageView;


class VFXService final : public platform::engine::Component {
 public:
  static constexpr const char* kDamageViewPath = "World/DamageView";
  static constexpr int32_t kDamageNumberMs = 1200;

  void InitDependencies(TemplatePool* battleTemplatePool) { templatePool = battleTemplatePool; }

  // An instance of the template at `path` under `parent` at `position` (or
  // on `follow`, kept there every frame) for `durationMs` (0 or less: until
  // stopped). Null when there is no such template.
  platform::engine::GameObject* Play(const std::string& path, const platform::world::Vec3& position,
                                     int32_t durationMs, platform::world::Transform* follow,
                                     platform::engine::GameObject* parent, std::function<void()> ended = {});
  // A number over `follow` for 1200 ms; `perFrame` runs each frame before
  // the number's own step; `ended` when it goes.
  DamageView* ShowNumber(platform::world::Transform& follow, int32_t amount, bool isDamage,
                         platform::engine::GameObject* parent, std::function<void(DamageView&)> perFrame,
                         std::function<void()> ended);
  // The death puff of a hero, in the colour of its owner's side.
  void SpawnHeroRemovedEffect(const platform::world::Vec3& position, ViewPlayerRelation relation,
                              platform::engine::GameObject* parent);
  // Effects now on screen (for tests and the frame's budget).
  size_t LiveCount() const { return live_.size(); }

  TemplatePool* templatePool = nullptr;

 protected:
  // Before the frame's tasks, so a number's own step starts from its target.
  void Update() override;

 private:
  struct Live {
    platform::engine::WeakRef<platform::engine::GameObject> object;
    std::string path;
    platform::engine::WeakRef<platform::world::Transform> follow;
    bool following = false;
    double endsAt = 0;  // game seconds; 0 for none
    std::function<void()> ended;
    std::function<void()> perFrame;
  };
  platform::engine::GameObject* Borrow(const std::string& path, platform::engine::GameObject* parent);
  void Return(Live& live);

  std::map<std::string, std::vector<platform::engine::WeakRef<platform::engine::GameObject>>> idle_;
  std::vector<Live> live_;
};
