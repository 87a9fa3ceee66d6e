#pragma once

// The client in a window a person plays: SDL's mouse and keys reach every
// screen (the steps console, the game's dialogs, the battle HUD), the game
// runs in fixed frames kept in step with real time, a resize re-lays the
// screens out, and closing the window quits the app.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/present/frame.h"
#include "platform/window/window.h"

class GizmosWorld;
class GlobalContext;

namespace platform::audio {
class AudioDevice;
}
namespace platform::services {
class OfflineInGameConsole;
}

namespace trelk::client {

class ConsoleScreen;
class DevPanel;

// What the window needs of the session it shows.
class IWindowSession {
 public:
  virtual ~IWindowSession() = default;
  // The window's developer panel stands for the in-game console: made
  // before the start-up so that the menus fill it.
  virtual void OpenConsole() = 0;
  // Up to the login dialog.
  virtual void Start() = 0;
  // One named step, as the console's buttons press them.
  virtual void Run(std::string_view step) = 0;
  // One frame of game time.
  virtual void IdleFrame(double seconds) = 0;
  virtual platform::engine::Engine& GetEngine() = 0;
  // The game's context once the start-up made it, or null.
  virtual GlobalContext* Context() = 0;
  // The developer menu, or null in a production build.
  virtual platform::services::OfflineInGameConsole* DeveloperMenu() = 0;
  // The world of the battle shown now, or null.
  virtual GizmosWorld* BattleWorld() = 0;
  // The app's quit: the player saved, the backend left. Once.
  virtual void QuitApp() = 0;
  // The screen size changed to w x h pixels.
  virtual void ScreenResized(int width, int height) = 0;
  // What the sounds play on, with its record of every play; null when the
  // client runs silent.
  virtual const platform::audio::AudioDevice* Sound() const = 0;
};

class ClientWindow {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;
  // A slower frame than this many frames is not caught up: the backlog is
  // dropped and the game goes on from now.
  static constexpr int kMaxCatchUpFrames = 5;
  // F1: the steps console; F2: the developer panel.
  static constexpr int32_t kConsoleKey = 0x4000003A;
  static constexpr int32_t kDevPanelKey = 0x4000003B;

  ClientWindow(IWindowSession& session, ConsoleScreen& console,
               platform::present::FrameRenderer& renderer, std::ostream& shown, std::ostream& err);
  ~ClientWindow();

  // Reads the window's input and hands it over, runs the pressed steps,
  // plays `gameFrames` frames of game time and shows the frame. False once
  // the window was closed.
  bool Frame(int gameFrames = 1);

  platform::window::Window& GetWindow() { return window_; }
  IWindowSession& Session() { return session_; }
  const platform::present::FrameRenderer& Renderer() const { return renderer_; }
  DevPanel& Panel() { return *panel_; }
  int64_t GameFrames() const { return gameFrames_; }
  // The window row the game's image starts at (the letterbox's bar above).
  int ImageTop() const { return imageTop_; }

 private:
  void Resize(int width, int height);
  void RunPressedSteps();

 public:
  // The game's image in a window of that size: the whole window, but for
  // one narrower than 4:3, which shows the 4:3 image between black bars
  // (the layouts are made for landscape).
  struct Letterbox {
    int width = 0;
    int height = 0;
    int top = 0;
  };
  static Letterbox LetterboxFor(int windowWidth, int windowHeight);

 private:

  IWindowSession& session_;
  ConsoleScreen& console_;
  platform::present::FrameRenderer& renderer_;
  std::ostream& shown_;
  std::ostream& err_;
  platform::window::Window window_;
  std::unique_ptr<DevPanel> panel_;
  int64_t gameFrames_ = 0;
  int imageTop_ = 0;
};

struct WindowRunOptions {
  // Closes the window after this many frames; paced to real time only when
  // negative (no limit).
  int64_t frameLimit = -1;
  // Called before each frame (tests push their SDL events here); returning
  // false closes the window.
  std::function<bool(ClientWindow&, int64_t frame)> beforeFrame;
  // Game frames played per drawn frame when not paced.
  int framesPerDraw = 1;
};

// The window's loop until it is closed or the frame limit (the caller then
// quits the app). Paced, each loop plays as many frames of game time as real time
// has passed since the last.
void RunWindow(IWindowSession& session, ConsoleScreen& console,
               platform::present::FrameRenderer& renderer, std::ostream& shown, std::ostream& err,
               const WindowRunOptions& options);

}  // namespace trelk::client
