/*
 * Builds a developer overlay on its own canvas and keeps its rows in step with a menu and a battle
 * world handed in from outside. The constructor makes the fixed frame, hidden; Sync compares the
 * labels and world it is given with those remembered from the last build and calls Rebuild when
 * they differ. Presses travel from the rows to the menu or the world through listeners, while Sync
 * copies the world's switch states back onto the toggles.
 */
#include "apps/client/session/dev_panel.h"

#include "platform/services/platform_services.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "presentation/world/battle_world.h"
#include "presentation/world/gizmos.h"

namespace trelk::client {

namespace ui = platform::ui;

namespace {

constexpr ui::Color kBackdrop{0.05f, 0.06f, 0.09f, 0.92f};
constexpr ui::Color kEntry{0.30f, 0.34f, 0.42f, 1};
constexpr ui::Color kSwitch{0.20f, 0.24f, 0.30f, 1};
constexpr ui::Color kMark{0.35f, 0.85f, 0.40f, 1};
constexpr ui::Color kText{0.94f, 0.95f, 0.98f, 1};

ui::RectTransform& Stretched(platform::engine::GameObject& parent, std::string name,
                             ui::Vector2 offsetMin, ui::Vector2 offsetMax) {
  ui::RectTransform& rt = ui::CreateUiObject(parent, std::move(name));
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetOffsetMin(offsetMin);
  rt.SetOffsetMax(offsetMax);
  return rt;
}

// The text runs from `left` to 4 units short of the parent's right edge. It takes no raycasts, so
// a tap on the words reaches the button or toggle face beneath.
void AddLabel(platform::engine::GameObject& parent, const std::string& text, float left) {
  ui::RectTransform& rt = Stretched(parent, "Label", {left, 0}, {-4, 0});
  ui::Label& l = rt.Object().AddComponent<ui::Label>();
  // Menu labels are the developer's own, but stay text all the same.
  l.SetRichText(false);
  l.SetFontSize(13);
  l.SetColor(kText);
  l.SetAlignment(ui::TextAnchor::MiddleLeft);
  l.SetRaycastTarget(false);
  l.SetText(text);
}

}  // namespace

DevPanel::DevPanel(platform::engine::Engine& engine) {
  ui::RectTransform& root = ui::CreateUiObject(engine, "DeveloperPanel");
  root_ = &root.Object();
  ui::Canvas& canvas = root_->AddComponent<ui::Canvas>();
  canvas.SetScaleMode(ui::Canvas::ScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1280, 720});
  canvas.SetMatchWidthOrHeight(0.5f);
  // Over every screen and the steps console.
  canvas.SetSortingOrder(2000);
  ui::RectTransform& frame = ui::CreateUiObject(*root_, "Frame");
  frame.SetAnchors({1, 0}, {1, 1});
  frame.SetPivot({1, 0.5f});
  // The vertical anchors are apart, so -16 is relative to the canvas height: a 720 high canvas
  // gives a 704 high frame. The 660 is an absolute width, since both horizontal anchors sit on the
  // right edge.
  frame.SetSizeDelta({660, -16});
  frame.SetAnchoredPosition({-8, 0});
  frame.Object().AddComponent<ui::Image>().SetColor(kBackdrop);
  root_->SetActive(false);
}

DevPanel::~DevPanel() = default;

void DevPanel::SetShown(bool shown) {
  shown_ = shown;
  root_->SetActive(shown);
}

void DevPanel::Sync(platform::services::OfflineInGameConsole* menu, GizmosWorld* world) {
  std::vector<std::string> labels;
  if (menu != nullptr) labels = menu->MenuLabels();
  // Once a world is destroyed world_ reads null, so comparing it with a null argument finds no
  // difference; hadWorld_ still remembers it and forces the one rebuild that removes the toggles.
  const bool worldChanged = world != world_.Get() || (world == nullptr && hadWorld_);
  if (!built_ || labels != entries_ || worldChanged) {
    entries_ = std::move(labels);
    Rebuild(menu, world);
  }
  if (world == nullptr || list_ == nullptr) return;
  // A switch set elsewhere (a console entry, a test) shows here too.
  for (ui::Toggle* t : list_->GetComponentsInChildren<ui::Toggle>(true)) {
    for (GizmoDrawing d : kAllGizmoDrawings) {
      // Rows are matched by object name, so Rebuild has to name each toggle with GizmoDrawingName.
      // Setting without notifying keeps this copy from calling SetGizmo back on the world.
      if (t->Object().Name() == GizmoDrawingName(d)) t->SetIsOnWithoutNotify(world->IsGizmoOn(d));
    }
  }
}

void DevPanel::Rebuild(platform::services::OfflineInGameConsole* menu, GizmosWorld* world) {
  built_ = true;
  // Recorded before the early return for a null world, so the next Sync does not take the same
  // change for a new one.
  world_ = world;
  hadWorld_ = world != nullptr;
  platform::engine::GameObject& frame = *root_->FindChild("Frame");
  if (list_ != nullptr) {
    // Gone at the end of the frame; off at once so a finder or a tap
    // meets only the new list.
    list_->SetActive(false);
    list_->Destroy();
  }
  ui::RectTransform& list = Stretched(frame, "List", {8, 8}, {-8, -8});
  list_ = &list.Object();
  auto& grid = list_->AddComponent<ui::GridLayoutGroup>();
  // Three columns take 3 * 210 + 2 * 4 = 638 units, within the 644 that the 660 wide frame leaves
  // after the list's 8 unit insets.
  grid.SetCellSize({210, 24});
  grid.SetSpacing({4, 4});
  grid.SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(3);

  for (const std::string& label : entries_) {
    ui::RectTransform& b = ui::CreateUiObject(*list_, label);
    ui::Image& face = b.Object().AddComponent<ui::Image>();
    face.SetColor(kEntry);
    ui::Button& button = b.Object().AddComponent<ui::Button>();
    button.SetTargetGraphic(&face);
    // The console outlives the panel's buttons; the label is looked up
    // again at the press since an entry may have gone meanwhile.
    button.onClick.AddListener([menu, label] { menu->PressMenuItem(label); });
    AddLabel(b.Object(), label, 6);
  }
  if (world == nullptr) return;
  // The listeners hold the world weakly because it can go away before the next Sync replaces the
  // toggles; a tap in between then does nothing.
  platform::engine::WeakRef<GizmosWorld> weak = world;
  for (GizmoDrawing d : kAllGizmoDrawings) {
    ui::RectTransform& t = ui::CreateUiObject(*list_, std::string(GizmoDrawingName(d)));
    ui::Image& face = t.Object().AddComponent<ui::Image>();
    face.SetColor(kSwitch);
    ui::RectTransform& box = ui::CreateUiObject(t.Object(), "Mark");
    box.SetAnchors({0, 0.5f}, {0, 0.5f});
    box.SetSizeDelta({14, 14});
    box.SetAnchoredPosition({12, 0});
    ui::Image& mark = box.Object().AddComponent<ui::Image>();
    mark.SetColor(kMark);
    mark.SetRaycastTarget(false);
    ui::Toggle& toggle = t.Object().AddComponent<ui::Toggle>();
    toggle.SetTargetGraphic(&face);
    toggle.SetGraphic(&mark);
    toggle.SetIsOnWithoutNotify(world->IsGizmoOn(d));
    toggle.onValueChanged.AddListener([weak, d](bool on) {
      if (GizmosWorld* w = weak.Get()) w->SetGizmo(d, on);
    });
    AddLabel(t.Object(), std::string(GizmoDrawingName(d)), 24);
  }
}

}  // namespace trelk::client
