#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/render/texture.h"
#include "platform/window/input.h"

struct SDL_Window;
union SDL_Event;

namespace platform::window {

// No display to open a window on: no X server or Wayland compositor answered.
// SDL then falls back to its drivers that show nothing (offscreen, dummy),
// which are taken only when SDL_VIDEODRIVER names them.
class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A window over SDL2 that shows rendered frames and turns SDL's mouse, key
// and text events into the input queue. One per process: it owns SDL's video
// subsystem while open.
class Window {
 public:
  // Throws NoDisplayError when there is no display, std::runtime_error with
  // SDL's reason when no window can be made on it.
  Window(const std::string& title, int width, int height);
  // Throws NoDisplayError as the constructor would, before anything else of
  // a program that is to open a window has started.
  static void CheckDisplay();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Copies the image into the window (the overlap of the two sizes) with its
  // top `top` pixels down, the rows around it black; the window's surface
  // follows its size after a resize.
  void Present(const render::Texture& image, int top = 0);
  // Reads SDL's pending events into the queue; a size change also sets
  // Width and Height. A window destroyed from outside gives one quit event,
  // as a close does.
  void Poll();
  // Destroyed from outside: nothing is shown any more.
  bool Gone() const;
  InputQueue& Input() { return input_; }
  SDL_Window* Native() const { return window_; }

  // Converts one SDL event; false for a kind the queue does not carry.
  static bool Translate(const SDL_Event& e, InputEvent& out);

 private:
  SDL_Window* window_ = nullptr;
  int width_;
  int height_;
  InputQueue input_;
  bool gone_ = false;
  bool goneTold_ = false;
};

}  // namespace platform::window
