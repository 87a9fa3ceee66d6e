#include "platform/window/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifdef TRELK_WINDOW_X11
#include <SDL_syswm.h>
#endif

// SDL's X11 driver starts D-Bus, whose library keeps a buffer for the life
// of the process: not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace platform::window {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Never a display: SDL's offscreen driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};

// The colour of the window surface at (x, y).
std::array<int, 3> PixelOf(const SDL_Surface* s, int x, int y) {
  Uint8 r = 0, g = 0, b = 0;
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 v = 0;
  std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return std::array<int, 3>{r, g, b};
}

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST_F(WindowTest, AClickComesOutOfTheQueueAsDownAndUpAtItsPosition) {
  Window w("test", 320, 200);
  SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 40, 55, SDL_BUTTON_LEFT);
  SDL_Event up = MouseButton(SDL_MOUSEBUTTONUP, 41, 56, SDL_BUTTON_LEFT);
  ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
  ASSERT_EQ(SDL_PushEvent(&up), 1) << SDL_GetError();
  w.Poll();
  // The window's own events (shown, focus) do not reach the queue; the
  // pointer ones do, in order.
  std::optional<InputEvent> e = w.Input().Pop();
  while (e && e->type == InputType::PointerMove) e = w.Input().Pop();
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->type, InputType::PointerDown);
  EXPECT_EQ(e->x, 40);
  EXPECT_EQ(e->y, 55);
  EXPECT_EQ(e->button, 0);
  e = w.Input().Pop();
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->type, InputType::PointerUp);
  EXPECT_EQ(e->x, 41);
  EXPECT_EQ(e->y, 56);
  EXPECT_FALSE(w.Input().Pop().has_value());
}

TEST_F(WindowTest, KeysTextAndQuitAreTranslated) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  InputEvent out;
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  e.key.repeat = 1;
  ASSERT_TRUE(Window::Translate(e, out));
  EXPECT_EQ(out.type, InputType::KeyDown);
  EXPECT_EQ(out.key, SDLK_ESCAPE);
  EXPECT_TRUE(out.repeat);
  e.type = SDL_KEYUP;
  ASSERT_TRUE(Window::Translate(e, out));
  EXPECT_EQ(out.type, InputType::KeyUp);
  std::memset(&e, 0, sizeof e);
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, "ع!");
  ASSERT_TRUE(Window::Translate(e, out));
  EXPECT_EQ(out.type, InputType::Text);
  EXPECT_EQ(out.text, "ع!");
  e.type = SDL_QUIT;
  ASSERT_TRUE(Window::Translate(e, out));
  EXPECT_EQ(out.type, InputType::Quit);
  e.type = SDL_WINDOWEVENT;
  EXPECT_FALSE(Window::Translate(e, out));
  // The window manager's close button.
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  ASSERT_TRUE(Window::Translate(e, out));
  EXPECT_EQ(out.type, InputType::Quit);
  // Another window or the desktop taking the keyboard, and giving it back.
  for (const bool gained : {false, true}) {
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_TRUE(Window::Translate(e, out));
    EXPECT_EQ(out.type, InputType::Focus);
    EXPECT_EQ(out.focused, gained);
  }
  e = MouseButton(SDL_MOUSEBUTTONDOWN, 1, 2, SDL_BUTTON_RIGHT);
  ASSERT_TRUE(Window::Translate(e, out));
  EXPECT_EQ(out.button, 2);
}

TEST_F(WindowTest, CtrlIsToldWithTheKeysAndCtrlVBringsTheClipboardsText) {
  Window w("test", 64, 48);
  ASSERT_EQ(SDL_SetClipboardText("x\xD8\xA8"), 0) << SDL_GetError();
  struct Case {
    SDL_Keycode key;
    Uint16 mod;
    Uint32 type;
    bool ctrl;
    const char* text;
  };
  const Case cases[] = {
      {SDLK_v, KMOD_LCTRL, SDL_KEYDOWN, true, "x\xD8\xA8"},
      {SDLK_v, KMOD_RCTRL, SDL_KEYUP, true, ""},
      {SDLK_v, KMOD_NONE, SDL_KEYDOWN, false, ""},
      {SDLK_a, KMOD_LCTRL, SDL_KEYDOWN, true, ""},
  };
  InputEvent out;
  out.text = "left from a typed text";
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = c.type;
    e.key.keysym.sym = c.key;
    e.key.keysym.mod = c.mod;
    ASSERT_TRUE(Window::Translate(e, out));
    EXPECT_EQ(out.ctrl, c.ctrl);
    EXPECT_EQ(out.text, c.text);
  }
}

TEST_F(WindowTest, APresentedImageReachesTheWindowSurface) {
  Window w("test", 64, 48);
  render::Texture img(64, 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) img.Set(x, y, x < 32 ? 0xFFFF0000u : 0xFF0000FFu);
  }
  w.Present(img);
  SDL_Surface* s = SDL_GetWindowSurface(w.Native());
  ASSERT_NE(s, nullptr);
  auto pixel = [s](int x, int y) { return PixelOf(s, x, y); };
  EXPECT_EQ(pixel(5, 5), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(pixel(60, 40), (std::array<int, 3>{0, 0, 255}));
}

TEST_F(WindowTest, AnImageShownLowerLeavesBlackBarsAboveAndBelow) {
  Window w("test", 64, 48);
  render::Texture img(64, 24);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 64; ++x) img.Set(x, y, 0xFFFF0000u);
  }
  // A frame of another picture first: the bars do not keep it.
  render::Texture before(64, 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) before.Set(x, y, 0xFF0000FFu);
  }
  w.Present(before);
  w.Present(img, 12);
  SDL_Surface* s = SDL_GetWindowSurface(w.Native());
  ASSERT_NE(s, nullptr);
  auto pixel = [s](int x, int y) { return PixelOf(s, x, y); };
  EXPECT_EQ(pixel(5, 5), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(pixel(5, 12), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(pixel(60, 35), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(pixel(60, 40), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(WindowTest, ASizeChangeReachesTheQueueAndTheWindowsSize) {
  Window w("test", 320, 200);
  while (w.Input().Pop()) {
  }
  SDL_SetWindowSize(w.Native(), 400, 260);
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(w.Native());
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 400;
  e.window.data2 = 260;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  w.Poll();
  std::optional<InputEvent> got;
  while (auto next = w.Input().Pop()) {
    if (next->type == InputType::Resize) got = next;
  }
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->x, 400);
  EXPECT_EQ(got->y, 260);
  EXPECT_EQ(w.Width(), 400);
  EXPECT_EQ(w.Height(), 260);
  // Other window events (a move, say) stay out of the queue.
  e.window.event = SDL_WINDOWEVENT_MOVED;
  InputEvent out;
  EXPECT_FALSE(Window::Translate(e, out));
  // The surface follows: a frame of the new size is shown whole.
  render::Texture img(400, 260);
  for (int y = 0; y < 260; ++y) {
    for (int x = 0; x < 400; ++x) img.Set(x, y, 0xFF00FF00u);
  }
  w.Present(img);
  SDL_Surface* s = SDL_GetWindowSurface(w.Native());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 400);
  EXPECT_EQ(s->h, 260);
}

// The environment of one case, put back as it was afterwards.
class Environment {
 public:
  Environment(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old != nullptr, old != nullptr ? old : ""});
      if (value != nullptr) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    }
  }
  ~Environment() {
    for (const Saved& s : saved_) {
      if (s.set) {
        setenv(s.name, s.value.c_str(), 1);
      } else {
        unsetenv(s.name);
      }
    }
  }

 private:
  struct Saved {
    const char* name;
    bool set;
    std::string value;
  };
  std::vector<Saved> saved_;
};

// With no X server or compositor to reach, SDL falls back to a driver that
// shows nothing; the window says so rather than run on unseen, unless that
// driver is what SDL_VIDEODRIVER asks for.
TEST(WindowWithoutDisplay, IsRefusedNamingTheDisplayItLookedFor) {
  if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "a graphics device SDL could show a window on";
  struct Case {
    const char* display;
    const char* message;
  };
  for (const Case& c : {Case{nullptr, "no display could be opened: DISPLAY is not set"},
                        Case{":4093", "no display could be opened on DISPLAY=:4093"}}) {
    SCOPED_TRACE(c.message);
    Environment env{{"SDL_VIDEODRIVER", nullptr}, {"DISPLAY", c.display}, {"WAYLAND_DISPLAY", nullptr}};
    try {
      Window w("test", 160, 120);
      ADD_FAILURE() << "a window opened on " << SDL_GetCurrentVideoDriver();
    } catch (const NoDisplayError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_THROW(Window::CheckDisplay(), NoDisplayError);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  }
  Environment offscreen{{"SDL_VIDEODRIVER", "offscreen"}, {"DISPLAY", nullptr}};
  EXPECT_NO_THROW(Window::CheckDisplay());
  Window w("test", 160, 120);
  EXPECT_EQ(std::string(SDL_GetCurrentVideoDriver()), "offscreen");
}

TEST(InputQueue, DropsTheOldestPastItsCapacity) {
  InputQueue q;
  for (size_t i = 0; i < InputQueue::kCapacity + 3; ++i) {
    q.Push({.type = InputType::PointerMove, .x = static_cast<float>(i)});
  }
  EXPECT_EQ(q.Size(), InputQueue::kCapacity);
  EXPECT_EQ(q.Dropped(), 3u);
  EXPECT_EQ(q.Pop()->x, 3);
}

#ifdef TRELK_WINDOW_X11
// A virtual X screen of its own for one test, when the machine has Xvfb.
class VirtualScreen {
 public:
  VirtualScreen() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin"}) {
      if (std::filesystem::exists(std::string(dir) + "/Xvfb")) xvfb_ = std::string(dir) + "/Xvfb";
    }
    if (xvfb_.empty()) return;
    // Xvfb takes a free display and writes its number down the pipe once
    // it takes connections.
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // It ends with the test, whatever ends the test, and keeps its
      // output off the test's.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execl(xvfb_.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "640x480x24",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    name_ = ":" + number;
  }
  ~VirtualScreen() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool Up() const { return pid_ > 0 && !name_.empty(); }
  const std::string& Name() const { return name_; }

 private:
  std::string xvfb_;
  std::string name_;
  pid_t pid_ = -1;
};

// `xdotool windowclose`: another X client destroys the window. The window
// tells it as one quit, and showing a frame on it afterwards (which Xlib's
// own handler answers by ending the process) does nothing.
TEST(WindowOnX, DestroyedFromOutsideItTellsOneQuitAndShowsNothingMore) {
  VirtualScreen screen;
  if (!screen.Up()) GTEST_SKIP() << "no Xvfb on this machine";
  setenv("DISPLAY", screen.Name().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  {
    Window w("test", 160, 120);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_EQ(SDL_GetWindowWMInfo(w.Native(), &info), SDL_TRUE) << SDL_GetError();
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    ::Display* other = XOpenDisplay(screen.Name().c_str());
    ASSERT_NE(other, nullptr);
    XDestroyWindow(other, info.info.x11.window);
    XSync(other, False);
    XCloseDisplay(other);

    render::Texture img(160, 120);
    int quits = 0;
    for (int i = 0; i < 50; ++i) {
      w.Present(img);
      w.Poll();
      while (auto e = w.Input().Pop()) quits += e->type == InputType::Quit ? 1 : 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(w.Gone());
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  unsetenv("DISPLAY");
}
#endif

}  // namespace
}  // namespace platform::window
