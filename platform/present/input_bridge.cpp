#include "platform/present/input_bridge.h"

#include <SDL_keycode.h>

namespace platform::present {

bool ToUiKey(int32_t keyCode, ui::Key& out) {
  switch (keyCode) {
    case SDLK_BACKSPACE: out = ui::Key::Backspace; return true;
    case SDLK_DELETE: out = ui::Key::Delete; return true;
    case SDLK_LEFT: out = ui::Key::Left; return true;
    case SDLK_RIGHT: out = ui::Key::Right; return true;
    case SDLK_UP: out = ui::Key::Up; return true;
    case SDLK_DOWN: out = ui::Key::Down; return true;
    case SDLK_HOME: out = ui::Key::Home; return true;
    case SDLK_END: out = ui::Key::End; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = ui::Key::Return; return true;
    case SDLK_ESCAPE: out = ui::Key::Escape; return true;
    case SDLK_TAB: out = ui::Key::Tab; return true;
    default: return false;
  }
}

InputResult DeliverInput(window::InputQueue& queue, ui::EventSystem& events, float screenHeight) {
  InputResult r;
  constexpr int32_t kMouse = ui::EventSystem::kMousePointer;
  while (auto e = queue.Pop()) {
    const ui::Vector2 at{e->x, screenHeight - e->y};
    ui::Key key;
    switch (e->type) {
      case window::InputType::PointerDown:
        // Only the left button presses; the others are not pointers here.
        if (e->button != 0) continue;
        events.PointerDown(kMouse, at);
        break;
      case window::InputType::PointerUp:
        if (e->button != 0) continue;
        events.PointerUp(kMouse, at);
        break;
      case window::InputType::PointerMove: events.PointerMove(kMouse, at); break;
      case window::InputType::Wheel: events.Scroll(kMouse, at, {e->wheelX, e->wheelY}); break;
      case window::InputType::KeyDown:
      case window::InputType::KeyUp: {
        const bool down = e->type == window::InputType::KeyDown;
        if (down && e->ctrl && (e->key == SDLK_a || e->key == SDLK_v) && events.KeysFocused()) {
          // Editing keys of the focused field; their release goes on as a letter's.
          if (e->key == SDLK_a) {
            events.KeyDown(ui::Key::SelectAll);
          } else {
            events.Paste(e->text);
          }
        } else if (ToUiKey(e->key, key)) {
          if (down) {
            events.KeyDown(key);
          } else {
            events.KeyUp(key);
          }
        } else if (e->key >= SDLK_a && e->key <= SDLK_z) {
          // Letters type through the text events; as keys they only steer.
          if (down && e->repeat) continue;
          events.KeyStroke(ui::Key::Character, static_cast<char32_t>(e->key), down);
        } else {
          continue;
        }
        break;
      }
      case window::InputType::Text: events.Type(e->text); break;
      case window::InputType::Quit: r.quit = true; continue;
      case window::InputType::Resize:
        // The events behind it wait for the screen's new size.
        r.resized = std::pair<int, int>(static_cast<int>(e->x), static_cast<int>(e->y));
        return r;
      case window::InputType::Focus:
        // What the screens do about it may depend on the presses before it.
        r.focused = e->focused;
        return r;
    }
    ++r.delivered;
  }
  return r;
}

}  // namespace platform::present
