// The pieces every screen may add: the hexagon background, the loading
// spinner, the toast line and the speech-bubble callout, in the built-in art.
// Sizes are in canvas units of a 1280 x 720 reference screen.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"
#include "screens/home/text_direction.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/ui_helper.h"

namespace trelk::templates {

namespace {

using parts::Place;
using parts::kInk;

namespace ui = platform::ui;
namespace anim = platform::animation;
using platform::engine::Engine;
using platform::engine::GameObject;

// The callout's bubble is shown from the start of its opening clip and put
// away at the end of its closing clip. The handlers are set per instance.
class CalloutBubble final : public platform::engine::Component {
 public:
  // Set here rather than on Awake: a template built under an active parent
  // wakes its components before their fields are set.
  void Bind(GameObject& bubble) {
    auto* animator = Object().GetComponent<anim::Animator>();
    if (animator == nullptr) return;
    platform::engine::WeakRef<GameObject> target(&bubble);
    animator->SetEventHandler("ShowBubble", [target] {
      if (GameObject* b = target.Get()) b->SetActive(true);
    });
    animator->SetEventHandler("HideBubble", [target] {
      if (GameObject* b = target.Get()) b->SetActive(false);
    });
  }
};

// A dark band behind the toast's line, shown with it and as wide as its
// text, so that the line reads over any screen.
class ToastBacking final : public platform::engine::Component {
 public:
  static constexpr float kMaxWidth = 960;
  static constexpr float kPadding = 56;

  void Bind(ui::Image& backing, ui::Label& text) {
    backing_ = &backing;
    text_ = &text;
  }

 protected:
  void LateUpdate() override {
    ui::Image* backing = backing_.Get();
    ui::Label* text = text_.Get();
    if (backing == nullptr || text == nullptr) return;
    const bool shown = text->Enabled() && !text->Text().empty();
    if (backing->Enabled() != shown) backing->SetEnabled(shown);
    if (!shown) return;
    auto* rect = Object().GetComponent<ui::RectTransform>();
    // Without a measure of the text the band keeps its full width.
    const float measured = text->PreferredSize(0);
    const float width = measured > 0 ? std::min(kMaxWidth, measured + kPadding) : kMaxWidth;
    if (rect != nullptr && rect->SizeDelta().x != width) rect->SetSizeDelta({width, rect->SizeDelta().y});
  }

 private:
  platform::engine::WeakRef<ui::Image> backing_;
  platform::engine::WeakRef<ui::Label> text_;
};

// The renderer stretches a single picture, so the tiles are images of their
// own, laid again whenever the background's size changes.
class HexagonTiles final : public platform::engine::Component {
 public:
  ui::Vector2 tileSize{84, 144};

 protected:
  void Update() override {
    auto* rect = Object().GetComponent<ui::RectTransform>();
    if (rect == nullptr) return;
    const ui::Rect r = rect->GetRect();
    if (r.width == laidWidth_ && r.height == laidHeight_) return;
    laidWidth_ = r.width;
    laidHeight_ = r.height;
    while (Object().ChildCount() > 0) {
      GameObject* old = Object().Child(0);
      old->SetParent(nullptr);
      old->Destroy();
    }
    const int columns = static_cast<int>(std::ceil(r.width / tileSize.x));
    const int rows = static_cast<int>(std::ceil(r.height / tileSize.y));
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < columns; ++x) {
        ui::RectTransform& tile = ui::CreateUiObject(Object(), "Tile");
        tile.SetAnchors({0, 1}, {0, 1});
        tile.SetPivot({0, 1});
        tile.SetAnchoredPosition({x * tileSize.x, -y * tileSize.y});
        tile.SetSizeDelta(tileSize);
        ui::Image& image = tile.Object().AddComponent<ui::Image>();
        image.SetSprite(ui::MakeSprite("Hexagon_Tile", {56, 96}, "CommonUI"));
        image.SetRaycastTarget(false);
      }
    }
  }

 private:
  float laidWidth_ = -1;
  float laidHeight_ = -1;
};

std::shared_ptr<const anim::Controller> CalloutAnimation() {
  static const std::shared_ptr<const anim::Controller> controller = [] {
    anim::ControllerDescription d;
    d.parameters = {{.name = "open", .type = anim::ParameterType::Bool, .defaultBool = false}};
    d.states = {{.name = "Closed", .length = 0.1},
                {.name = "Opening", .length = 0.15, .events = {{0.0f, "ShowBubble"}}},
                {.name = "Closing", .length = 0.15, .events = {{1.0f, "HideBubble"}}}};
    d.transitions = {{.from = "Closed", .to = "Opening", .conditions = {{"open", anim::ConditionMode::If}}},
                     {.from = "Closing", .to = "Opening", .conditions = {{"open", anim::ConditionMode::If}}},
                     {.from = "Opening", .to = "Closing", .conditions = {{"open", anim::ConditionMode::IfNot}}}};
    d.defaultState = "Closed";
    return anim::Controller::Make(std::move(d));
  }();
  return controller;
}

ui::Label& Text(GameObject& o, float size, ui::Color color) {
  ui::Label& l = o.AddComponent<ui::Label>();
  l.SetRichText(true);
  l.SetFontSize(size);
  l.SetColor(color);
  l.SetAlignment(ui::TextAnchor::MiddleCenter);
  l.SetRaycastTarget(false);
  return l;
}

// Tiled over the whole parent, behind its content.
GameObject& Background(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "Background", parent);
  top.Stretch();
  // The tiles' ground colour, until they are laid.
  ui::Image& ground = top.Object().AddComponent<ui::Image>();
  ground.SetColor({0x2B / 255.0f, 0x63 / 255.0f, 0xB8 / 255.0f, 1});
  ground.SetRaycastTarget(false);
  top.Object().AddComponent<HexagonTiles>();
  top.Object().AddComponent<UIBackground>();
  return top.Object();
}

GameObject& LoadingSpinner(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "LoadingSpinner", parent);
  top.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  top.SetSizeDelta({72, 72});
  ui::Image& spinner = top.Object().AddComponent<ui::Image>();
  spinner.SetSprite(ui::MakeSprite("Spinner", {64, 64}, "CommonUI"));
  spinner.SetRaycastTarget(false);
  return top.Object();
}

// One line in the upper middle of the screen; hidden until a message comes.
GameObject& Toast(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "MessageDisplayer", parent);
  top.Stretch();
  MessageDisplayer& toast = top.Object().AddComponent<MessageDisplayer>();
  ui::RectTransform& line = Place(top.Object(), "MessageText", {0.5f, 0.78f}, {0, 0}, {ToastBacking::kMaxWidth, 64});
  ui::Image& backing = line.Object().AddComponent<ui::Image>();
  backing.SetColor({0.08f, 0.12f, 0.22f, 0.72f});
  backing.SetRaycastTarget(false);
  backing.SetEnabled(false);
  ui::RectTransform& textRect = ui::CreateUiObject(line.Object(), "Text");
  textRect.Stretch();
  ui::Label& text = Text(textRect.Object(), 34, ui::Color::White());
  text.SetEnabled(false);
  // A message may name a language or a player in Arabic.
  textRect.Object().AddComponent<TextDirectionFixer>();
  toast.messageText = &text;
  toast.animationPlayer = &line.Object().AddComponent<PopInAnimation>();
  line.Object().AddComponent<ToastBacking>().Bind(backing, text);
  return top.Object();
}

// A cream bubble with ink text, closed at first.
GameObject& CalloutTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "Callout", parent);
  top.SetSizeDelta({320, 110});
  Callout& callout = top.Object().AddComponent<Callout>();
  anim::Animator& animator = top.Object().AddComponent<anim::Animator>();
  animator.SetController(CalloutAnimation());
  callout.animator = &animator;

  ui::RectTransform& bubble = ui::CreateUiObject(top.Object(), "Bubble");
  bubble.Stretch();
  ui::Image& panel = bubble.Object().AddComponent<ui::Image>();
  panel.SetSprite(ui::MakeSprite("Panel", {96, 96}, "CommonUI"));
  panel.SetType(ui::Image::Type::Sliced);
  panel.SetRaycastTarget(false);
  ui::RectTransform& label = ui::CreateUiObject(bubble.Object(), "Text");
  label.Stretch();
  label.SetOffsetMin({20, 14});
  label.SetOffsetMax({-20, -14});
  callout.textDisplay = &Text(label.Object(), 24, kInk);
  bubble.Object().SetActive(false);
  top.Object().AddComponent<CalloutBubble>().Bind(bubble.Object());
  return top.Object();
}

}  // namespace

void RegisterCommonTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(UIHelper::kBackgroundPath, Background);
  registry.Register(UIHelper::kLoadingSpinnerPath, LoadingSpinner);
  registry.Register(MessageDisplayer::kTemplatePath, Toast);
  registry.Register(Callout::kTemplatePath, CalloutTemplate);
}

}  // namespace trelk::templates
