#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#ifdef TRELK_WINDOW_X11
// Last: Xlib's macros (None, Bool, Status) would reach every header after it.
#include <SDL_syswm.h>
#endif

namespace platform::window {

namespace {

#ifdef TRELK_WINDOW_X11
// The X window of the open Window, and whether it went away from outside
// (a window manager's destroy, `xdotool windowclose`). Xlib's own handler
// ends the process on the first request on a window that is gone; here
// those errors mark it gone, and the window's owner quits as a close does.
std::atomic<unsigned long> xWindow{0};
std::atomic<bool> xWindowGone{false};
::Display* xDisplay = nullptr;
XErrorHandler previousXHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  const unsigned long mine = xWindow.load();
  const bool aboutWindows = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (mine != 0 && aboutWindows && error->resourceid == mine) {
    xWindowGone = true;
    return 0;
  }
  // Once it is gone, what SDL still asks of it and its drawing (its GC
  // freed as it is closed) is refused the same way.
  if (mine != 0 && xWindowGone && (aboutWindows || error->error_code == BadGC || error->error_code == BadMatch))
    return 0;
  return previousXHandler != nullptr ? previousXHandler(display, error) : 0;
}

void WatchXWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  xWindowGone = false;
  xWindow = static_cast<unsigned long>(info.info.x11.window);
  xDisplay = info.info.x11.display;
  // Over SDL's own, which it puts back as its video closes.
  previousXHandler = XSetErrorHandler(OnXError);
  // Its DestroyNotify comes as a window-manager event.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

// After the window's own destroy: what the server refused of it is told
// here, while the handler above still hears it.
void ForgetXWindow() {
  if (xDisplay == nullptr) return;
  XSync(xDisplay, False);
  XSetErrorHandler(previousXHandler);
  previousXHandler = nullptr;
  xDisplay = nullptr;
  xWindow = 0;
}

bool XWindowDestroyed(const SDL_Event& e) {
  if (e.type != SDL_SYSWMEVENT || e.syswm.msg == nullptr || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  return x.type == DestroyNotify && xWindow.load() != 0 && x.xdestroywindow.window == xWindow.load();
}

bool XWindowGone() { return xWindowGone.load(); }
#else
void WatchXWindow(SDL_Window*) {}
bool XWindowDestroyed(const SDL_Event&) { return false; }
bool XWindowGone() { return false; }
void ForgetXWindow() {}
#endif

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

NoDisplayError NoDisplay() {
  std::string where;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (Set(name)) where += (where.empty() ? " on " : " or ") + std::string(name) + "=" + std::getenv(name);
  }
  return NoDisplayError(where.empty() ? "no display could be opened: DISPLAY is not set"
                                      : "no display could be opened" + where);
}

// Starts SDL's video; throws NoDisplayError when there is no display to show
// a window on. Unless SDL_VIDEODRIVER names a driver, SDL would try each and
// fall back to one that shows nothing, each failed try printing its own
// complaint: with no display named there is nothing to try, and with X's
// alone only X.
void StartVideo() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const bool named = asked != nullptr && *asked != '\0';
  if (!named && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) throw NoDisplay();
  const bool onlyX = !named && !Set("WAYLAND_DISPLAY");
  if (onlyX) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  const int started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (onlyX) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (started != 0) {
    if (!named) throw NoDisplay();
    throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string chosen = driver != nullptr ? driver : "";
  if (chosen != "offscreen" && chosen != "dummy" && chosen != "evdev") return;
  if (named && std::string(asked).find(chosen) != std::string::npos) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (SDL_WasInit(0) == 0) SDL_Quit();
  throw NoDisplay();
}

}  // namespace

void Window::CheckDisplay() {
  StartVideo();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

Window::Window(const std::string& title, int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("window size must not be empty");
  // Frames are drawn in memory: the window's plain surface shows them, with no
  // GPU renderer made behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  StartVideo();
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                             height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("SDL window: " + why);
  }
  SDL_StartTextInput();
  WatchXWindow(window_);
}

Window::~Window() {
  SDL_StopTextInput();
  SDL_DestroyWindow(window_);
  ForgetXWindow();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // The last one out frees what SDL keeps besides its subsystems.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

void Window::Present(const render::Texture& image, int top) {
  if (Gone()) return;
  SDL_Surface* dst = SDL_GetWindowSurface(window_);
  if (dst == nullptr) throw std::runtime_error(std::string("SDL window surface: ") + SDL_GetError());
  // cairo's ARGB32 is premultiplied; over an opaque window it shows as is.
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(image.Data()), image.Width(), image.Height(), 32, image.Width() * 4,
      SDL_PIXELFORMAT_ARGB8888);
  if (src == nullptr) throw std::runtime_error(std::string("SDL surface: ") + SDL_GetError());
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  if (top != 0 || image.Height() < dst->h || image.Width() < dst->w) {
    SDL_FillRect(dst, nullptr, SDL_MapRGB(dst->format, 0, 0, 0));
  }
  SDL_Rect at{0, top, image.Width(), image.Height()};
  SDL_BlitSurface(src, nullptr, dst, &at);
  SDL_FreeSurface(src);
  SDL_UpdateWindowSurface(window_);
}

bool Window::Translate(const SDL_Event& e, InputEvent& out) {
  out = {};
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputType::PointerDown : InputType::PointerUp;
      out.x = static_cast<float>(e.button.x);
      out.y = static_cast<float>(e.button.y);
      out.button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_MIDDLE ? 1 : 2;
      return true;
    case SDL_MOUSEMOTION:
      out.type = InputType::PointerMove;
      out.x = static_cast<float>(e.motion.x);
      out.y = static_cast<float>(e.motion.y);
      return true;
    case SDL_MOUSEWHEEL: {
      out.type = InputType::Wheel;
      out.x = static_cast<float>(e.wheel.mouseX);
      out.y = static_cast<float>(e.wheel.mouseY);
      // Fractions from a touchpad; a "natural" setting reports the turn
      // the other way.
      const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      out.wheelX = sign * e.wheel.preciseX;
      out.wheelY = sign * e.wheel.preciseY;
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.type = e.type == SDL_KEYDOWN ? InputType::KeyDown : InputType::KeyUp;
      out.key = e.key.keysym.sym;
      out.repeat = e.key.repeat != 0;
      out.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
      out.text.clear();
      if (out.ctrl && out.key == SDLK_v && e.type == SDL_KEYDOWN) {
        if (char* clip = SDL_GetClipboardText()) {
          out.text = clip;
          SDL_free(clip);
        }
      }
      return true;
    case SDL_TEXTINPUT:
      out.type = InputType::Text;
      out.text.assign(e.text.text, strnlen(e.text.text, sizeof e.text.text));
      return true;
    case SDL_QUIT:
      out.type = InputType::Quit;
      return true;
    case SDL_WINDOWEVENT:
      // The window manager's close of this window (SDL tells it before
      // its quit, and alone when other windows stay).
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        out.type = InputType::Quit;
        return true;
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        out.type = InputType::Focus;
        out.focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        return true;
      }
      if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
      out.type = InputType::Resize;
      out.x = static_cast<float>(e.window.data1);
      out.y = static_cast<float>(e.window.data2);
      return true;
    default: return false;
  }
}

void Window::Poll() {
  SDL_Event e;
  InputEvent out;
  while (SDL_PollEvent(&e) != 0) {
    if (XWindowDestroyed(e)) gone_ = true;
    if (!Translate(e, out)) continue;
    if (out.type == InputType::Resize) {
      width_ = static_cast<int>(out.x);
      height_ = static_cast<int>(out.y);
    }
    input_.Push(std::move(out));
  }
  // A window gone is closed: told once, as a quit.
  if (!goneTold_ && Gone()) {
    goneTold_ = true;
    InputEvent quit;
    quit.type = InputType::Quit;
    input_.Push(std::move(quit));
  }
}

bool Window::Gone() const { return gone_ || XWindowGone(); }

}  // namespace platform::window
