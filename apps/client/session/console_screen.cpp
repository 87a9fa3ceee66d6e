/*
 * Builds a canvas with a status line, a two-column grid of step buttons and a scrolling
 * transcript, and keeps it up to date. The constructor creates every UI object once; the other
 * methods work through the pointers it stores. A button press only queues the step's name, which
 * the window's loop takes out with TakePressed and runs after input has been delivered. Printed
 * lines go through AddLine into a bounded list, from which Refresh rebuilds the transcript.
 * Sorting order and visibility are both set in SetOnTop.
 */
#include "apps/client/session/console_screen.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace trelk::client {

namespace ui = platform::ui;

namespace {

constexpr ui::Color kBackdrop{0.09f, 0.12f, 0.18f, 1};
constexpr ui::Color kPanel{0.14f, 0.18f, 0.26f, 1};
constexpr ui::Color kButton{0.22f, 0.50f, 0.86f, 1};
constexpr ui::Color kText{0.94f, 0.95f, 0.98f, 1};

// Anchors are fractions of the parent and offsets are units from those anchors, with y growing
// upwards. The header's {0, 1}, {1, 1}, {16, -56}, {-16, -8} gives a strip 48 units high, 8 below
// the top edge and 16 in from each side.
ui::RectTransform& Stretched(platform::engine::GameObject& parent, std::string name, ui::Vector2 min, ui::Vector2 max,
                             ui::Vector2 offsetMin = {}, ui::Vector2 offsetMax = {}) {
  ui::RectTransform& rt = ui::CreateUiObject(parent, std::move(name));
  rt.SetAnchors(min, max);
  rt.SetOffsetMin(offsetMin);
  rt.SetOffsetMax(offsetMax);
  return rt;
}

// Rich text is off so that tags in a printed line appear as typed. The label is no raycast target,
// so a press on a button's text lands on the button's face beneath it.
ui::Label& AddLabel(platform::engine::GameObject& o, float size, ui::TextAnchor align) {
  ui::Label& l = o.AddComponent<ui::Label>();
  l.SetRichText(false);
  l.SetFontSize(size);
  l.SetColor(kText);
  l.SetAlignment(align);
  l.SetRaycastTarget(false);
  return l;
}

// Dresses an image in a sliced sprite of the built-in UI sheet, when there
// is one; the colour stays as the tint-free fallback.
void Dress(ui::Image& image, const platform::render::SpriteSheet* art, const char* sprite) {
  const platform::render::Sprite* s = art != nullptr ? art->Find(sprite) : nullptr;
  if (s == nullptr) return;
  image.SetSprite(ui::MakeSprite(sprite, {s->rect.w, s->rect.h}, "CommonUI"));
  image.SetType(ui::Image::Type::Sliced);
  image.SetColor({1, 1, 1, 1});
}

}  // namespace

ConsoleScreen::ConsoleScreen(platform::engine::Engine& engine, const std::vector<StepInfo>& steps, float width,
                             float height, platform::render::SheetRegistry* sheets) {
  std::shared_ptr<const platform::render::SpriteSheet> art;
  if (sheets != nullptr) {
    try {
      art = sheets->Get("CommonUI");
    } catch (const std::exception&) {
      art = nullptr;  // an unreadable sheet: plain fills
    }
  }
  // An existing UI system keeps its own screen size; width and height count only when one is made
  // here.
  ui_ = ui::UiSystem::Of(engine);
  if (ui_ == nullptr) {
    ui_ = &engine.CreateObject("EventSystem").AddComponent<ui::UiSystem>();
    ui::Screen s;
    s.width = width;
    s.height = height;
    s.safeArea = {0, 0, width, height};
    ui_->SetScreen(s);
  }
  ui::RectTransform& root = ui::CreateUiObject(engine, "ClientConsole");
  ui::Canvas& canvas = root.Object().AddComponent<ui::Canvas>();
  canvas_ = &canvas;
  canvas.SetScaleMode(ui::Canvas::ScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1280, 720});
  canvas.SetMatchWidthOrHeight(0.5f);
  // Needs canvas_, so it comes after the canvas is stored.
  SetOnTop(false);
  root.Object().AddComponent<ui::Image>().SetColor(kBackdrop);

  ui::RectTransform& header = Stretched(root.Object(), "Header", {0, 1}, {1, 1}, {16, -56}, {-16, -8});
  status_ = &AddLabel(header.Object(), 26, ui::TextAnchor::MiddleLeft);
  status_->SetText("Client");

  // Two columns of steps, top to bottom then left to right, each button
  // tall enough for its label and every one inside the panel on the 720
  // units the canvas scales to.
  constexpr int32_t kPadding = 10;
  constexpr float kBelow = 16, kAbove = 64, kRowGap = 8, kTallest = 44;
  constexpr float kInside = 720 - kAbove - kBelow - 2 * kPadding;
  // A step that takes a value ("language NAME") is for scripts: in the
  // window a person does it on the game's own screens.
  const auto buttons = std::count_if(steps.begin(), steps.end(),
                                     [](const StepInfo& s) { return s.name.find(' ') == std::string_view::npos; });
  // Rounds up, so an odd last button gets its own row: 25 buttons make 13 rows.
  const float rows = static_cast<float>((buttons + 1) / 2);
  // Each row but the last is followed by a gap, hence one kRowGap added to the 620 units inside
  // before dividing. With 13 rows, 628 / 13 - 8 floors to 40, and 13 * 40 + 12 * 8 = 616 fits. Up
  // to 12 rows keep the full 44. No rows would divide by zero, so that case takes kTallest.
  const float cellHeight = rows > 0 ? std::min(kTallest, std::floor((kInside + kRowGap) / rows - kRowGap)) : kTallest;
  ui::RectTransform& column =
      Stretched(root.Object(), "Steps", {0, 0}, {0, 1}, {16, kBelow}, {436, -kAbove});
  ui::Image& columnFace = column.Object().AddComponent<ui::Image>();
  columnFace.SetColor(kPanel);
  Dress(columnFace, art.get(), "Panel_Dark");
  auto& list = column.Object().AddComponent<ui::GridLayoutGroup>();
  list.SetPadding({kPadding, kPadding, kPadding, kPadding});
  // Two cells of 195 with the gap and both paddings of 10 fill the column's 420 units (16 to 436);
  // a change to one needs the others changed too.
  list.SetCellSize({195, cellHeight});
  list.SetSpacing({10, kRowGap});
  list.SetStartAxis(ui::GridLayoutGroup::Axis::Vertical);
  list.SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
  list.SetConstraintCount(2);
  for (const StepInfo& step : steps) {
    // Must stay the same test as the count above, or the cell height is worked out for the wrong
    // number of buttons.
    if (step.name.find(' ') != std::string_view::npos) continue;
    ui::RectTransform& b = ui::CreateUiObject(column.Object(), std::string(step.name));
    ui::Image& face = b.Object().AddComponent<ui::Image>();
    face.SetColor(kButton);
    Dress(face, art.get(), "Button_Blue");
    ui::Button& button = b.Object().AddComponent<ui::Button>();
    button.SetTargetGraphic(&face);
    std::string name(step.name);
    // Captures this, so the console has to stay alive and in place while its buttons can be
    // pressed.
    button.onClick.AddListener([this, name] { pressed_.push_back(name); });
    ui::RectTransform& text = Stretched(b.Object(), "Label", {0, 0}, {1, 1}, {10, 0}, {-8, 0});
    AddLabel(text.Object(), 18, ui::TextAnchor::MiddleLeft).SetText(name);
  }

  ui::RectTransform& view = Stretched(root.Object(), "Transcript", {0, 0}, {1, 1}, {452, 16}, {-16, -64});
  ui::Image& panel = view.Object().AddComponent<ui::Image>();
  panel.SetColor(kPanel);
  Dress(panel, art.get(), "Panel_Dark");
  view.Object().AddComponent<ui::RectMask2D>();
  scroll_ = &view.Object().AddComponent<ui::ScrollRect>();
  scroll_->SetHorizontal(false);
  ui::RectTransform& content = ui::CreateUiObject(view.Object(), "Content");
  content.SetAnchors({0, 1}, {1, 1});
  // With the pivot on the top edge, the content grows downwards as the fitter makes it taller.
  content.SetPivot({0.5f, 1});
  content.SetOffsetMin({16, 0});
  content.SetOffsetMax({-16, -16});
  content.Object().AddComponent<ui::ContentSizeFitter>().SetVerticalFit(
      ui::ContentSizeFitter::FitMode::PreferredSize);
  transcript_ = &AddLabel(content.Object(), 16, ui::TextAnchor::UpperLeft);
  scroll_->SetContent(&content);
}

void ConsoleScreen::AddLine(std::string_view line) {
  lines_.emplace_back(line);
  while (lines_.size() > kMaxLines) lines_.pop_front();
  Refresh();
}

void ConsoleScreen::SetOnTop(bool onTop) {
  onTop_ = onTop;
  // Beneath every screen the game draws, or over all of them.
  canvas_->SetSortingOrder(onTop ? 1000 : -100);
  // On top it is always active; beneath, only while shownBeneath_ allows it.
  canvas_->Object().SetActive(onTop || shownBeneath_);
}

void ConsoleScreen::SetShownBeneath(bool shown) {
  if (shown == shownBeneath_) return;
  shownBeneath_ = shown;
  // Reapplies the current position so that the active state follows the new flag. While the
  // console is on top nothing visible changes; the flag takes effect when it goes back beneath.
  SetOnTop(onTop_);
}

void ConsoleScreen::SetStatus(std::string_view status) { status_->SetText(std::string(status)); }

// Hands out one press per call, oldest first, and nullopt when none wait, so a caller loops until
// it is empty.
std::optional<std::string> ConsoleScreen::TakePressed() {
  if (pressed_.empty()) return std::nullopt;
  std::string s = std::move(pressed_.front());
  pressed_.pop_front();
  return s;
}

void ConsoleScreen::Refresh() {
  std::string text;
  for (const std::string& l : lines_) {
    if (!text.empty()) text.push_back('\n');
    text += l;
  }
  transcript_->SetText(std::move(text));
  // The layout must run before the scroll position is set, so that the content already has the
  // height of the new text.
  ui_->UpdateLayout();
  // The newest lines in view.
  scroll_->SetVerticalNormalizedPosition(0);
}

}  // namespace trelk::client
