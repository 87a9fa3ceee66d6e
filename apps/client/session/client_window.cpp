#include "apps/client/session/client_window.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>

#include "apps/client/session/console_screen.h"
#include "apps/client/session/dev_panel.h"
#include "platform/present/input_bridge.h"
#include "platform/services/platform_services.h"
#include "platform/ui/canvas.h"

namespace trelk::client {

ClientWindow::ClientWindow(IWindowSession& session, ConsoleScreen& console,
                           platform::present::FrameRenderer& renderer, std::ostream& shown,
                           std::ostream& err)
    : session_(session),
      console_(console),
      renderer_(renderer),
      shown_(shown),
      err_(err),
      window_("Client", renderer.Width(), renderer.Height()),
      panel_(std::make_unique<DevPanel>(session.GetEngine())) {
  console_.SetStatus(
      "Click a step to run it; F1 shows or hides this console, F2 the developer panel");
}

ClientWindow::~ClientWindow() = default;

bool ClientWindow::Frame(int gameFrames) {
  window_.Poll();
  // F1 and F2 bring their panels over the screens and back; everything
  // else goes to the screens.
  platform::window::InputQueue passed;
  while (auto e = window_.Input().Pop()) {
    if (e->type == platform::window::InputType::KeyDown && !e->repeat) {
      if (e->key == kConsoleKey) {
        console_.SetOnTop(!console_.OnTop());
        continue;
      }
      if (e->key == kDevPanelKey && session_.DeveloperMenu() != nullptr) {
        panel_->SetShown(!panel_->Shown());
        continue;
      }
    }
    // The screens see points of the game's image, under the bar above it.
    if (e->type == platform::window::InputType::PointerDown || e->type == platform::window::InputType::PointerUp ||
        e->type == platform::window::InputType::PointerMove || e->type == platform::window::InputType::Wheel) {
      e->y -= static_cast<float>(imageTop_);
    }
    passed.Push(std::move(*e));
  }
  bool quit = false;
  for (;;) {
    const platform::present::InputResult input = platform::present::DeliverInput(
        passed, console_.Ui().Events(), static_cast<float>(renderer_.Height()));
    quit = quit || input.quit;
    if (input.focused) {
      // The idle re-login looks at the time since the last press when the
      // focus comes back.
      session_.GetEngine().SetApplicationFocus(*input.focused);
      continue;
    }
    if (!input.resized) break;
    Resize(input.resized->first, input.resized->second);
  }
  if (quit) return false;
  RunPressedSteps();
  for (int i = 0; i < gameFrames; ++i) {
    session_.IdleFrame(kFrameSeconds);
    ++gameFrames_;
  }
  if (panel_->Shown()) panel_->Sync(session_.DeveloperMenu(), session_.BattleWorld());
  renderer_.Render();
  window_.Present(renderer_.Image(), imageTop_);
  return true;
}

ClientWindow::Letterbox ClientWindow::LetterboxFor(int windowWidth, int windowHeight) {
  Letterbox box{windowWidth, windowHeight, 0};
  const int landscape = windowWidth * 3 / 4;
  if (windowHeight > landscape && landscape > 0) {
    box.height = landscape;
    box.top = (windowHeight - landscape) / 2;
  }
  return box;
}

void ClientWindow::Resize(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return;
  const Letterbox box = LetterboxFor(windowWidth, windowHeight);
  imageTop_ = box.top;
  const int width = box.width;
  const int height = box.height;
  if (width == renderer_.Width() && height == renderer_.Height()) return;
  platform::ui::Screen screen = console_.Ui().GetScreen();
  screen.width = static_cast<float>(width);
  screen.height = static_cast<float>(height);
  screen.safeArea = {0, 0, screen.width, screen.height};
  console_.Ui().SetScreen(screen);
  // The events after the resize hit-test the new layout.
  console_.Ui().UpdateLayout();
  renderer_.Resize(width, height);
  session_.ScreenResized(width, height);
}

void ClientWindow::RunPressedSteps() {
  while (auto step = console_.TakePressed()) {
    shown_ << "== " << *step << "\n";
    console_.SetStatus("Running " + *step);
    try {
      session_.Run(*step);
      console_.SetStatus("Done: " + *step);
    } catch (const std::exception& e) {
      // A failed step is shown; the window stays for the next one.
      shown_ << "step failed: " << e.what() << "\n";
      err_ << "trelk_client: " << *step << ": " << e.what() << "\n";
      console_.SetStatus("Failed: " + *step);
    }
    shown_.flush();
  }
}

void RunWindow(IWindowSession& session, ConsoleScreen& console,
               platform::present::FrameRenderer& renderer, std::ostream& shown, std::ostream& err,
               const WindowRunOptions& options) {
  // The game's own screens, from the login dialog on.
  session.Start();
  ClientWindow window(session, console, renderer, shown, err);
  using Clock = std::chrono::steady_clock;
  const auto frame = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(ClientWindow::kFrameSeconds));
  const bool paced = options.frameLimit < 0;
  // Game time runs in whole frames; real time owed beyond them waits for
  // the next loop, so the battle keeps pace with the clock on the wall.
  auto played = Clock::now();
  for (int64_t n = 0; paced || n < options.frameLimit; ++n) {
    if (options.beforeFrame && !options.beforeFrame(window, n)) break;
    int frames = std::max(1, options.framesPerDraw);
    if (paced) {
      auto now = Clock::now();
      while (now < played + frame) {
        std::this_thread::sleep_until(played + frame);
        now = Clock::now();
      }
      frames = static_cast<int>((now - played) / frame);
      if (frames > ClientWindow::kMaxCatchUpFrames) {
        // Too far behind (a long step, a stalled machine): the backlog is
        // dropped rather than run slow from here on.
        frames = ClientWindow::kMaxCatchUpFrames;
        played = now;
      } else {
        played += frames * frame;
      }
    }
    if (!window.Frame(frames)) break;
  }
}

}  // namespace trelk::client
