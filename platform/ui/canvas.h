#pragma once

// The UI system of one engine (screen, layout updates, drawing order, hit
// tests, the event system), canvases and canvas groups.
//
// One UiSystem component lives in the scene (tests and the client put it on
// an object of their own). Canvases register with it; a root canvas in
// screen-overlay mode is sized to the screen divided by its scale factor and
// scaled back up, so world coordinates under it are screen pixels.
//
// A frame: the system's LateUpdate reports size changes, rebuilds the layouts
// marked dirty and repeats until nothing changes; a frame in which nothing
// was marked does no work. The renderer calls Walk for what to draw.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/geometry.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

class Canvas;
class CanvasGroup;

// The device's screen as the UI sees it; settable for tests.
struct Screen {
  float width = 1280;
  float height = 720;
  // The part not covered by notches and rounded corners, in pixels.
  Rect safeArea{0, 0, 1280, 720};
  // The device's short date pattern: d, dd, M, MM, yy and yyyy are replaced,
  // anything else is copied ("M/d/yyyy", "dd.MM.yyyy", "yyyy/MM/dd").
  std::string shortDatePattern = "M/d/yyyy";
  // The device's short time pattern: h, hh (12-hour), H, HH (24-hour), m,
  // mm and tt (AM or PM) are replaced, anything else is copied ("h:mm tt",
  // "HH:mm").
  std::string shortTimePattern = "h:mm tt";
};

// A calendar date in a short date pattern of the kind above.
std::string FormatShortDate(const std::string& pattern, int32_t year, int32_t month, int32_t day);
// A time of day in a short time pattern of the kind above.
std::string FormatShortTime(const std::string& pattern, int32_t hour, int32_t minute);
// The general date and time: the short date, a space, the short time.
std::string FormatGeneralDateTime(const Screen& screen, int32_t year, int32_t month, int32_t day, int32_t hour,
                                  int32_t minute);

// One graphic to draw, in drawing order (later items are drawn on top).
struct DrawItem {
  const Graphic* graphic = nullptr;
  // World (screen) corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> corners{};
  // The graphic's colour with its tint and the canvas groups' alpha.
  Color color;
  // Clip rectangle in screen pixels from the masks above, when there are any.
  bool clipped = false;
  Rect clip;
  // The sorting order of the canvas batch it is drawn in.
  int32_t sortingOrder = 0;
  const Canvas* canvas = nullptr;
};

struct RaycastHit {
  Graphic* graphic = nullptr;
  engine::GameObject* object = nullptr;
  // 0 is the topmost hit.
  int32_t depth = 0;
};

class UiSystem final : public engine::Component {
 public:
  UiSystem();
  ~UiSystem() override;

  // The system of an engine, or nullptr while it has none.
  static UiSystem* Of(const engine::Engine& engine);

  const Screen& GetScreen() const { return screen_; }
  void SetScreen(const Screen& screen);
  void SetScreenSize(float width, float height);
  void SetSafeArea(const Rect& area);
  void SetShortDatePattern(std::string pattern) { screen_.shortDatePattern = std::move(pattern); }
  void SetShortTimePattern(std::string pattern) { screen_.shortTimePattern = std::move(pattern); }
  std::string ShortDate(int32_t year, int32_t month, int32_t day) const {
    return FormatShortDate(screen_.shortDatePattern, year, month, day);
  }

  ITextMeasurer& TextMeasurer() const { return *measurer_; }
  void SetTextMeasurer(std::shared_ptr<ITextMeasurer> measurer);

  EventSystem& Events() { return *events_; }

  // Reports size changes and rebuilds dirty layouts until nothing changes.
  void UpdateLayout();
  bool InLayout() const { return inLayout_; }
  // Whether an update has work to do.
  bool LayoutPending() const { return !geometry_.empty() || !layout_.empty(); }

  // Graphics in drawing order: canvases by sorting order (ties in the order
  // they were enabled), nested canvases that override sorting as batches of
  // their own, inside a batch the hierarchy order.
  const std::vector<Graphic*>& GraphicsInDrawingOrder();
  void Walk(const std::function<void(const DrawItem&)>& visit);
  std::vector<DrawItem> DrawList();
  // Root canvases and override-sorting canvases in drawing order.
  const std::vector<Canvas*>& CanvasBatches();

  // Raycast targets under a screen point, topmost first: active graphics with
  // raycastTarget whose rectangle holds the point, not cut away by a mask or
  // another raycast filter above them, and not under a canvas group that
  // stops blocking raycasts.
  std::vector<RaycastHit> RaycastAll(Vector2 screen);
  engine::GameObject* Raycast(Vector2 screen);

  // Internal notices from the elements.
  void QueueGeometry(RectTransform& rt);
  void QueueLayout(RectTransform& root);
  void MarkDrawOrderDirty() { drawOrderDirty_ = true; }
  void RegisterCanvas(Canvas& c);
  void UnregisterCanvas(Canvas& c);
  // Clipping passes run in the order registered, before each draw walk.
  void RegisterClipPass(IClipPass& pass);
  void UnregisterClipPass(IClipPass& pass);
  void PerformClipping();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void RebuildDrawOrder();
  // What the draw order needs of one object's usable components.
  struct OwnParts {
    std::vector<Graphic*> graphics;
    std::vector<const CanvasGroup*> groups;
    std::vector<const IClipper*> clippers;
    // Its first canvas is enabled and sorts on its own.
    bool overrideCanvas = false;
  };
  // The canvas groups and clippers that act on what lies below an object.
  struct Above {
    std::vector<const CanvasGroup*> groups;
    std::vector<const IClipper*> clippers;
  };
  uint8_t KindOf(const engine::Component& c);
  void ScanParts(const engine::GameObject& o, OwnParts& out);
  // The object's own groups onto `out`; whether its parents' groups follow.
  static bool AppendOwnGroups(const OwnParts& own, std::vector<const CanvasGroup*>& out);
  // levels_[depth] from the object's parts and levels_[depth - 1].
  void FillAbove(const OwnParts& own, size_t depth);
  void ApplyScreenToCanvases();
  static void NotifySizes(RectTransform& rt);

  Screen screen_;
  std::shared_ptr<ITextMeasurer> measurer_;
  std::unique_ptr<EventSystem> events_;
  std::vector<engine::WeakRef<RectTransform>> geometry_;
  std::vector<engine::WeakRef<RectTransform>> layout_;
  // The lists a round works through, kept for their capacity.
  std::vector<engine::WeakRef<RectTransform>> geometryScratch_;
  std::vector<engine::WeakRef<RectTransform>> layoutScratch_;
  std::vector<Canvas*> canvases_;
  std::vector<IClipPass*> clipPasses_;
  std::vector<Canvas*> batches_;
  // What acts on each graphic of drawOrder_, found when the order is built:
  // its batch, the canvas groups that fade it and the clippers above it.
  // The groups and clippers are ranges of the pools, nearest first.
  struct DrawRecord {
    int32_t batch = 0;
    uint32_t groupsBegin = 0, groupsEnd = 0;
    uint32_t clippersBegin = 0, clippersEnd = 0;
  };
  std::vector<Graphic*> drawOrder_;
  std::vector<DrawRecord> drawRecords_;
  std::vector<const CanvasGroup*> groupPool_;
  std::vector<const IClipper*> clipperPool_;
  // Kept for their capacity: one Above per depth of the walk, the parts of
  // the object being visited, and what each component's type is to the walk.
  std::vector<Above> levels_;
  OwnParts own_;
  std::unordered_map<const std::type_info*, uint8_t> kinds_;
  bool drawOrderDirty_ = true;
  bool inLayout_ = false;
  bool inUpdate_ = false;
  bool registered_ = false;
};

class Canvas final : public engine::Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode m);
  ScaleMode GetScaleMode() const { return scaleMode_; }
  void SetScaleMode(ScaleMode m);
  // The factor of ConstantPixelSize.
  void SetScaleFactor(float f);
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 r);
  // 0 matches the width, 1 the height, between them a logarithmic blend.
  void SetMatchWidthOrHeight(float m);
  // How ScaleWithScreenSize fits the reference to the screen: by the match
  // blend, or expanded so that the canvas holds the whole reference area
  // on every aspect (a narrower screen gains height, a wider one width).
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
  ScreenMatchMode GetScreenMatchMode() const { return screenMatch_; }
  void SetScreenMatchMode(ScreenMatchMode m);
  // The factor canvas units are scaled by to reach pixels (the root's for a
  // nested canvas).
  float ScaleFactor() const;

  int32_t SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int32_t order);
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on);

  bool IsRootCanvas() const;
  Canvas* RootCanvas() const;
  // The canvas's place among the drawn batches (0 drawn first), -1 when it
  // draws inside another canvas's batch.
  int32_t RenderOrder() const;
  RectTransform& Rect() const { return *rect_; }

  // The nearest enabled canvas at or above the object.
  static Canvas* Of(const engine::GameObject* o);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;

 private:
  friend class UiSystem;
  void ApplyScreen(const Screen& screen);
  void Reapply();
  float OwnScaleFactor(const Screen& screen) const;

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1;
  Vector2 referenceResolution_{800, 600};
  float match_ = 0;
  ScreenMatchMode screenMatch_ = ScreenMatchMode::MatchWidthOrHeight;
  int32_t sortingOrder_ = 0;
  bool overrideSorting_ = false;
  RectTransform* rect_ = nullptr;
  int64_t enableSeq_ = 0;
};

// Fades and gates the elements below it.
class CanvasGroup final : public UiModifier {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool Interactable() const { return interactable_; }
  // Refreshes the states of the selectables below.
  void SetInteractable(bool on);
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  // Stops the groups above from acting on this one's elements.
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on);

  // The product of the alphas of the enabled groups at and above `o`.
  static float EffectiveAlpha(const engine::GameObject& o);
  // Every enabled group at and above `o` is interactable.
  static bool AllowsInteraction(const engine::GameObject& o);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace platform::ui
