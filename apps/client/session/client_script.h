#pragma once

// The client executable's "person": a script of steps run one after another
// against the start-up and the offline backend, each printing what the
// screens would show.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {
class Engine;
}
class GlobalContext;

namespace trelk::client {

class ClientWindow;

struct StepInfo {
  std::string_view name;
  std::string_view what;
};
// Every step a script may name, in the order --help lists them.
const std::vector<StepInfo>& Steps();
// The whole session, from the first login to the quit.
const std::vector<std::string>& DefaultScript();

struct ClientOptions {
  std::vector<std::string> steps;
  std::string resourcesDir;
  // Where the offline player and the preferences are kept between runs.
  std::string dataDir = "trelk-client-data";
  uint64_t seed = 20261228;
  bool help = false;
  // Shows the frames in a window that takes clicks on the step buttons.
  bool window = false;
  // Closes the window after this many frames (no limit when negative).
  int64_t windowFrames = -1;
  // Writes a PNG of the frame after each step (and the window's last) and
  // of each dialog and popup once it has opened here, with index.html.
  std::string screenshotsDir;
  // Sets the developer flag that skips the tutorial, so a new player's
  // login goes straight to the home screen.
  bool skipTutorial = false;
  // Not from the command line: called before each window frame (a test's
  // person pushes its mouse and key events there); false closes the window.
  std::function<bool(ClientWindow&, int64_t frame)> beforeWindowFrame;
  // Not from the command line: game frames played per drawn frame when the
  // window is not paced (a test's long battle drawn every few frames).
  int windowFramesPerDraw = 1;
  // Not from the command line: called after every game frame with the
  // scene and the step running (a test reading what the screens show).
  std::function<void(platform::engine::Engine&, std::string_view step)> afterFrame;
};

// Reads the command line (and the script file it names). Throws
// std::invalid_argument with a one-line message for a bad argument or step.
ClientOptions ParseArguments(const std::vector<std::string>& args, std::string defaultResourcesDir);

// The run of parsed options; 0 on success, 1 when a step fails.
int RunClient(const ClientOptions& options, std::ostream& out, std::ostream& err);

// The whole run; 0 on success, 2 for a bad argument or step, 1 when a step fails.
int ClientMain(const std::vector<std::string>& args, const std::string& defaultResourcesDir,
               std::ostream& out, std::ostream& err);

// The client's run held open between steps, for benchmarks: the session
// with its drawn frames, stepped and drawn on demand.
class ClientDriver {
 public:
  ClientDriver(const ClientOptions& options, std::ostream& out);
  ~ClientDriver();
  ClientDriver(const ClientDriver&) = delete;
  ClientDriver& operator=(const ClientDriver&) = delete;

  // Throws on a failed step.
  void Run(std::string_view step);
  // One frame of simulated time, not drawn.
  void Frame(double seconds = 1.0 / 60);
  // Draws the frame; `force` draws it even when it equals the last one.
  // True when it drew.
  bool Draw(bool force);
  // The game's context while it runs; null before the start and after the quit.
  GlobalContext* Context();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace trelk::client
