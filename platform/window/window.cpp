#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace platform::window {

Window::Window(const std::string& title, int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("window size must not be empty");
  // Frames are drawn in memory: the window's plain surface shows them, with no
  // GPU renderer made behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                             height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("SDL window: " + why);
  }
  SDL_StartTextInput();
}

Window::~Window() {
  SDL_StopTextInput();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // The last one out frees what SDL keeps besides its subsystems.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

void Window::Present(const render::Texture& image) {
  SDL_Surface* dst = SDL_GetWindowSurface(window_);
  if (dst == nullptr) throw std::runtime_error(std::string("SDL window surface: ") + SDL_GetError());
  // cairo's ARGB32 is premultiplied; over an opaque window it shows as is.
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(image.Data()), image.Width(), image.Height(), 32, image.Width() * 4,
      SDL_PIXELFORMAT_ARGB8888);
  if (src == nullptr) throw std::runtime_error(std::string("SDL surface: ") + SDL_GetError());
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(src, nullptr, dst, nullptr);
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
      return true;
    case SDL_TEXTINPUT:
      out.type = InputType::Text;
      out.text.assign(e.text.text, strnlen(e.text.text, sizeof e.text.text));
      return true;
    case SDL_QUIT:
      out.type = InputType::Quit;
      return true;
    case SDL_WINDOWEVENT:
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
    if (!Translate(e, out)) continue;
    if (out.type == InputType::Resize) {
      width_ = static_cast<int>(out.x);
      height_ = static_cast<int>(out.y);
    }
    input_.Push(std::move(out));
  }
}

}  // namespace platform::window
