/*
 * Acts as the user of a UI: turns object paths and button labels into screen points and sends
 * pointer and key events through the EventSystem. The Find functions return null when nothing
 * matches, while the Get functions throw UiDriverError. A click on an object first checks by
 * raycast that the object would receive it, whereas Tap and Drag send their events unchecked.
 * loop_ may be null: Drag then moves without running frames, and Frames throws.
 */
#include "platform/ui/ui_driver.h"

#include <algorithm>

namespace platform::ui {

using engine::GameObject;

namespace {
// Accepts null and answers false, so a raycast that hit nothing counts as a miss.
bool IsAtOrBelow(const GameObject* o, const GameObject& top) {
  for (; o != nullptr; o = o->Parent()) {
    if (o == &top) return true;
  }
  return false;
}
}  // namespace

GameObject* UiDriver::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  engine::Engine& e = ui_.GetEngine();
  for (size_t i = 0; i < e.RootCount(); ++i) {
    GameObject* r = e.Root(i);
    if (r->Name() != rootName || r->IsDestroyed()) continue;
    // For "Canvas/Name/Text" the root is "Canvas" and FindChild gets "Name/Text". If the object is
    // missing or inactive, the search goes on with the next root of the same name.
    GameObject* o = slash == std::string_view::npos ? r : r->FindChild(path.substr(slash + 1));
    if (o != nullptr && o->ActiveInHierarchy() && !o->IsDestroyed()) return o;
  }
  return nullptr;
}

GameObject& UiDriver::Get(std::string_view path) const {
  GameObject* o = Find(path);
  if (o == nullptr) throw UiDriverError("no active object at \"" + std::string(path) + "\"");
  return *o;
}

Button* UiDriver::FindButtonByLabel(std::string_view text) const {
  engine::Engine& e = ui_.GetEngine();
  for (size_t i = 0; i < e.RootCount(); ++i) {
    for (Button* b : e.Root(i)->GetComponentsInChildren<Button>()) {
      if (!b->IsActiveAndEnabled() || b->IsDestroyed()) continue;
      for (const Label* l : b->Object().GetComponentsInChildren<Label>()) {
        // The text must match exactly, and with several matching buttons the first one found wins.
        if (l->IsActiveAndEnabled() && l->PlainText() == text) return b;
      }
    }
  }
  return nullptr;
}

Button& UiDriver::GetButtonByLabel(std::string_view text) const {
  Button* b = FindButtonByLabel(text);
  if (b == nullptr) throw UiDriverError("no button labelled \"" + std::string(text) + "\"");
  return *b;
}

Vector2 UiDriver::CenterOf(const GameObject& o) const {
  const RectTransform* rt = RectTransform::Of(&o);
  if (rt == nullptr) throw UiDriverError("\"" + o.Name() + "\" has no rect transform");
  // Brings the layout up to date before the corners are read, so that recent changes count.
  ui_.UpdateLayout();
  const auto c = rt->WorldCorners();
  return (c[0] + c[2]) * 0.5f;
}

void UiDriver::Click(GameObject& o, int32_t pointerId) {
  const Vector2 p = CenterOf(o);
  GameObject* hit = ui_.Raycast(p);
  // The hit may be a child, such as a button's label, and still counts as pressing o.
  if (!IsAtOrBelow(hit, o)) {
    throw UiDriverError("\"" + o.Name() + "\" cannot be pressed: " +
                        (hit == nullptr ? std::string("nothing takes a press there") : "\"" + hit->Name() + "\" covers it"));
  }
  Tap(p, pointerId);
}

void UiDriver::Tap(Vector2 screen, int32_t pointerId) { ui_.Events().Tap(screen, pointerId); }

void UiDriver::Drag(Vector2 from, Vector2 to, int steps, int32_t pointerId) {
  EventSystem& ev = ui_.Events();
  ev.PointerDown(pointerId, from);
  // Guarantees at least one move. The last one has a fraction of 1 and so ends at the target; four
  // steps go to 0.25, 0.5, 0.75 and 1.
  steps = std::max(steps, 1);
  for (int i = 1; i <= steps; ++i) {
    if (loop_ != nullptr) loop_->Step();
    ev.PointerMove(pointerId, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
  }
  ev.PointerUp(pointerId, to);
}

void UiDriver::Type(std::string_view text) { ui_.Events().Type(text); }

void UiDriver::Press(Key key) {
  // Pressed and let go, so that the key listeners do not see it held.
  ui_.Events().KeyDown(key);
  ui_.Events().KeyUp(key);
}

void UiDriver::TypeInto(GameObject& field, std::string_view text) {
  Click(field);
  // Without this check, text could go to another field that has the focus.
  if (ui_.Events().Selected() == nullptr || !IsAtOrBelow(ui_.Events().Selected(), field)) {
    throw UiDriverError("\"" + field.Name() + "\" did not take the focus");
  }
  Type(text);
}

std::string UiDriver::LabelText(std::string_view path) const {
  const Label* l = Get(path).GetComponentInChildren<Label>();
  if (l == nullptr) throw UiDriverError("no label at \"" + std::string(path) + "\"");
  return l->PlainText();
}

std::vector<std::string> UiDriver::DrawnLabels() const {
  std::vector<std::string> out;
  ui_.Walk([&out](const DrawItem& d) {
    if (const auto* l = dynamic_cast<const Label*>(d.graphic)) out.push_back(l->PlainText());
  });
  return out;
}

void UiDriver::Frames(int n) {
  if (loop_ == nullptr) throw UiDriverError("this driver has no loop to step");
  loop_->Frames(n);
}

}  // namespace platform::ui
