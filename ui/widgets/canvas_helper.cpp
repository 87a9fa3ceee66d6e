/*
 * Converts element geometry to world and canvas coordinates, ranks canvases for hit testing and
 * fits an image to a given height. The conversions keep no state, while HitTestSortOrder caches
 * its canvas and supplies the priorities by which the static Order sorts testers in place.
 */
#include "ui/widgets/canvas_helper.h"

#include <algorithm>

#include "foundation/common/logger.h"

namespace ui = platform::ui;

ui::Rect CanvasHelper::GetWorldRect(const ui::RectTransform& rect) {
  const auto c = rect.WorldCorners();  // bottom-left, top-left, top-right, bottom-right
  return ui::Rect::MinMax(std::min(c[0].x, c[2].x), std::min(c[0].y, c[1].y), std::max(c[0].x, c[2].x),
                          std::max(c[0].y, c[1].y));
}

ui::Vector2 CanvasHelper::GetCanvasPosition(const ui::RectTransform& canvasRect, const ui::RectTransform& rect) {
  const ui::UiSystem* system = rect.System();
  if (system == nullptr) return {};
  const ui::Screen& screen = system->GetScreen();
  // Guards the divisions below. On a screen 1920 wide with a canvas 960 wide, x = 480 gives 480 /
  // 1920 x 960 = 240.
  if (!(screen.width > 0 && screen.height > 0)) return {};
  const ui::Vector2 p = rect.WorldPosition();
  const ui::Vector2 size = canvasRect.Size();
  return {p.x / screen.width * size.x, p.y / screen.height * size.y};
}

int32_t HitTestSortOrder::SortOrderPriority() {
  // While the reference is empty, each call looks again.
  if (thisCanvas_.Get() == nullptr) thisCanvas_ = Object().GetComponent<ui::Canvas>();
  const ui::Canvas* canvas = thisCanvas_.Get();
  if (canvas == nullptr || canvas->GetRenderMode() != ui::Canvas::RenderMode::ScreenSpaceOverlay) {
    return kStandardPriority;
  }
  const ui::Canvas* root = canvas->RootCanvas();
  return canvas->OverrideSorting() ? root->SortingOrder() : root->RenderOrder();
}

void HitTestSortOrder::Order(std::vector<HitTestSortOrder*>& testers) {
  // Each priority is read once, so the sort compares fixed numbers, and the pairs hold the
  // pointers while testers is overwritten. Priorities 2, 5, 2 become 5, 2, 2.
  std::vector<std::pair<int32_t, HitTestSortOrder*>> keyed;
  keyed.reserve(testers.size());
  for (HitTestSortOrder* t : testers) keyed.emplace_back(t->SortOrderPriority(), t);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) testers[i] = keyed[i].second;
}

void ResizeImageCanvasHeight::Init(float canvasHeight) {
  const ui::Image* img = image.Get();
  const ui::SpriteRef sprite = img != nullptr ? img->GetSprite() : nullptr;
  // A sprite without height has no aspect ratio either.
  if (sprite == nullptr || !(sprite->size.y > 0)) {
    common::MWLogger::Error(kMissingImageError, "map image is missing");
    return;
  }
  ui::RectTransform* rect = imgRect.Get();
  if (rect == nullptr) return;
  const float h = canvasHeight;
  // Axis 0 is the width: a 200 x 100 sprite at height 600 becomes 600 x 200 / 100 = 1200 wide.
  rect->SetSizeWithCurrentAnchors(0, h * sprite->size.x / sprite->size.y);
  rect->SetSizeWithCurrentAnchors(1, h);
}
