#pragma once

// Markers at the screen's edge that point at boss chains and mystery boxes
// outside the camera's view. Each is made from one template: a pointer that
// turns toward its target and an icon that stays upright. Inside the view
// the world shows the target itself, so the marker hides.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/scene.h"
#include "platform/ui/geometry.h"
#include "platform/world/math.h"
#include "ui/dialogs/template_pool.h"

class BattleContext;
class UIHelper;
struct HudServices;

namespace platform::ui {
class Image;
class RectTransform;
}  // namespace platform::ui
namespace platform::world {
class Camera;
}  // namespace platform::world
namespace trelk::simulation {
class BattleModel;
}  // namespace trelk::simulation
namespace trelk::model {
class TrelkTO;
}  // namespace trelk::model
namespace trelk::model::items {
class ItemTO;
}  // namespace trelk::model::items

// The parts of the indicator template.
class IndicatorParameters final : public platform::engine::Component {
 public:
  platform::engine::WeakRef<platform::engine::GameObject> icon;
  // Its graphic takes the kind's colour.
  platform::engine::WeakRef<platform::ui::RectTransform> pointer;
  platform::engine::WeakRef<platform::engine::GameObject> itemIconImage;
  platform::engine::WeakRef<platform::engine::GameObject> bossIconImage;
  // In the template; nothing switches them.
  platform::engine::WeakRef<platform::engine::GameObject> allyIconImage;
  platform::engine::WeakRef<platform::engine::GameObject> enemyIconImage;
};

class Indicator : public platform::engine::Component {
 public:
  enum class IconType : int32_t { None = 0, Item = 1, AllyTrelk = 2, EnemyTrelk = 3, Boss = 4 };

  Indicator();

  void Init(UIHelper* helper);
  virtual bool ShouldHide() const = 0;
  virtual void UpdatePosition(const platform::world::Camera& camera) = 0;
  // Places the indicator for a target at `worldPosition` (on the plane z = 0).
  void UpdatePosition(platform::world::Vec3 worldPosition, const platform::world::Camera& camera);
  void SetIcon(IconType iconType);
  void Show();
  void Hide();
  static platform::ui::Vector2 GetConstrainedPosition(platform::ui::Vector2 viewportPoint);

  IconType iconType() const { return iconType_; }
  // White for a type without a colour of its own.
  std::string PointerColor(IconType type) const;

  UIHelper* uiHelper = nullptr;
  platform::ui::RectTransform* m_RectTransform = nullptr;
  std::map<IconType, std::string> pointerColors;
  IndicatorParameters* parameters = nullptr;

 protected:
  void Awake() override;

 private:
  IconType iconType_ = IconType::None;
};

// Points at a mystery box. The box is looked up by id every frame, so a
// replaced battle state leaves nothing dangling; a box no longer in the
// battle keeps its last position until its removal arrives.
class ItemIndicator final : public Indicator {
 public:
  void Init(const trelk::model::items::ItemTO& item, UIHelper* helper,
            const trelk::simulation::BattleModel* model = nullptr);
  bool ShouldHide() const override { return false; }
  void UpdatePosition(const platform::world::Camera& camera) override;
  using Indicator::UpdatePosition;

  int32_t itemId = 0;
  platform::world::Vec3 lastPosition{};

 private:
  const trelk::simulation::BattleModel* model_ = nullptr;
};

// Points at a boss chain, looked up by id every frame; hidden while the
// chain is dead (or gone) or its leading hero is invisible.
class TrelkIndicator final : public Indicator {
 public:
  void Init(const trelk::model::TrelkTO& trelk, BattleContext& battleContext);
  bool ShouldHide() const override;
  void UpdatePosition(const platform::world::Camera& camera) override;
  using Indicator::UpdatePosition;

  int32_t trelkId = 0;

 private:
  const trelk::model::TrelkTO* Trelk() const;

  const trelk::simulation::BattleModel* model_ = nullptr;
};

class IndicatorUI final : public platform::engine::Component {
 public:
  static constexpr const char* kIndicatorPath = "UI/BattleHud/Indicator";

  // Stores the battle and the UI helper, takes the battle's camera and
  // loads the indicator template.
  void InitDependencies(BattleContext& battleContext, const HudServices& services);
  void DoUpdate(trelk::simulation::BattleModel& battleModel);
  // Nothing for an id without an indicator.
  void RemoveItemIndicator(int32_t itemId);

  TrelkIndicator* FindTrelkIndicator(int32_t trelkId) const;
  ItemIndicator* FindItemIndicator(int32_t itemId) const;

  BattleContext* battleContext = nullptr;
  UIHelper* uiHelper = nullptr;
  std::map<int32_t, platform::engine::WeakRef<TrelkIndicator>> trelkIndicators;
  std::map<int32_t, platform::engine::WeakRef<ItemIndicator>> itemIndicators;
  platform::engine::WeakRef<platform::world::Camera> cam;
  TemplateRef indicatorTemplate;

 private:
  void SyncIndicators(trelk::simulation::BattleModel& battleModel);
  void UpdateIndicatorPositions();
  platform::world::Camera* Camera();
  template <class T>
  T* MakeIndicator();
};
