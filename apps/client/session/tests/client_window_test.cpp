// The client in its window under SDL's offscreen driver, played by a person
// made of synthetic SDL mouse and key events, frame by frame on the
// simulated clock.
#include "apps/client/session/client_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <array>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "apps/client/session/client_script.h"
#include "apps/client/session/dev_panel.h"
#include "battleclient/session/battle_manager.h"
#include "battleclient/session/single_player_manager.h"
#include "devtools/mock/mock_player_file.h"
#include "devtools/pilot/tutorial_pilot.h"
#include "foundation/common/fnv.h"
#include "foundation/protobuf/message.h"
#include "hud/battle_hud.h"
#include "hud/controls/attack_buttons.h"
#include "hud/controls/spell_buttons.h"
#include "hud/dialogs/battle_end_dialog.h"
#include "hud/dialogs/battle_result_dialog.h"
#include "hud/dialogs/respawn_dialog.h"
#include "hud/tutorial_battle_hud.h"
#include "modes/tutorial/tutorial_goals.h"
#include "net/backend/backend_rpc_service.h"
#include "platform/audio/audio.h"
#include "platform/storage/files.h"
#include "platform/tests/test_support.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_driver.h"
#include "platform/ui/widgets.h"
#include "platform/world/camera.h"
#include "platform/world/renderers.h"
#include "player/records/player_records.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/camera.h"
#include "presentation/views/hero_view.h"
#include "presentation/world/battle_world.h"
#include "presentation/world/gizmos.h"
#include "screens/gacha/gacha_purchase_confirmation.h"
#include "screens/gacha/gacha_reward_dialog.h"
#include "screens/gacha/gacha_shop.h"
#include "screens/home/battle_slots.h"
#include "screens/home/main_dialog.h"
#include "screens/home/main_panel.h"
#include "screens/login/login_dialogs.h"
#include "screens/progress/ui_tutorial.h"
#include "screens/shop/shop_panel.h"
#include "shell/game.h"
#include "shell/game_container.h"
#include "shell/global_context.h"
#include "simulation/testing/determinism_harness.h"
#include "ui/dialogs/gacha_reveal.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/widgets/tutorial_message_bubble.h"

namespace trelk::client {
namespace {

// One thing the person does or waits for; true once done.
using Act = std::function<bool(ClientWindow&)>;

platform::ui::UiSystem& Ui(ClientWindow& w) {
  return *platform::ui::UiSystem::Of(w.Session().GetEngine());
}

template <class T>
T* FindActive(ClientWindow& w) {
  platform::engine::Engine& e = w.Session().GetEngine();
  for (size_t i = 0; i < e.RootCount(); ++i) {
    for (T* t : e.Root(i)->template GetComponentsInChildren<T>()) return t;
  }
  return nullptr;
}

void Push(SDL_Event e) {
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

SDL_Event Blank(Uint32 type) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  return e;
}

// A left click at a screen point (UI points, y up), in window pixels.
void ClickAt(ClientWindow& w, platform::ui::Vector2 at) {
  const int x = static_cast<int>(at.x);
  const int y = static_cast<int>(static_cast<float>(w.Renderer().Height()) - at.y) + w.ImageTop();
  SDL_Event move = Blank(SDL_MOUSEMOTION);
  move.motion.x = x;
  move.motion.y = y;
  Push(move);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event b = Blank(type);
    b.button.button = SDL_BUTTON_LEFT;
    b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    b.button.x = x;
    b.button.y = y;
    Push(b);
  }
}

void Click(ClientWindow& w, platform::engine::GameObject& o) {
  ClickAt(w, platform::ui::UiDriver(Ui(w)).CenterOf(o));
}

void Key(SDL_Keycode key, bool down) {
  SDL_Event e = Blank(down ? SDL_KEYDOWN : SDL_KEYUP);
  e.key.keysym.sym = key;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  Push(e);
}

void Text(const std::string& text) {
  SDL_Event e = Blank(SDL_TEXTINPUT);
  std::strncpy(e.text.text, text.c_str(), sizeof e.text.text - 1);
  Push(e);
}

void CloseWindow() {
  Push(Blank(SDL_QUIT));
}

// The person: acts in order, one frame or more each; a budget of frames
// ends a run whose person got stuck.
class Person {
 public:
  explicit Person(int64_t frameBudget) : budget_(frameBudget) {}

  Person& Then(Act act) {
    acts_.push_back(std::move(act));
    return *this;
  }
  Person& Until(std::function<bool(ClientWindow&)> condition) { return Then(std::move(condition)); }
  Person& Frames(int n) {
    auto left = std::make_shared<int>(n);
    return Then([left](ClientWindow&) { return --*left <= 0; });
  }
  Person& Do(std::function<void(ClientWindow&)> act) {
    return Then([act = std::move(act)](ClientWindow& w) {
      act(w);
      return true;
    });
  }
  // Closes the window once every act is done.
  Person& Close() {
    return Do([](ClientWindow&) { CloseWindow(); });
  }

  bool operator()(ClientWindow& w, int64_t frame) {
    if (frame + 1 >= budget_) {
      stuckAt = actsDone;
      return false;
    }
    if (!acts_.empty() && acts_.front()(w)) {
      acts_.pop_front();
      ++actsDone;
    }
    return true;
  }
  bool Finished() const { return acts_.empty(); }
  int64_t Budget() const { return budget_; }

  int actsDone = 0;
  int stuckAt = -1;

 private:
  std::deque<Act> acts_;
  int64_t budget_;
};

struct WindowRun {
  int code = 0;
  std::string out;
  std::string err;
};

class ClientWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Never a display: SDL's offscreen driver, and no sound device.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  // The window over a fresh data folder (a new player who skips the
  // tutorial), driven by the person; steps run before it opens.
  WindowRun RunWindow(Person& person, std::vector<std::string> steps = {}, int framesPerDraw = 1,
                      bool skipTutorial = true) {
    ClientOptions options;
    options.resourcesDir = TRELK_CONTENT_DIR;
    options.dataDir = data();
    options.skipTutorial = skipTutorial;
    options.window = true;
    options.steps = std::move(steps);
    // Frames as fast as they come, not paced to the wall clock.
    options.windowFrames = person.Budget();
    options.beforeWindowFrame = std::ref(person);
    options.windowFramesPerDraw = framesPerDraw;
    std::ostringstream out, err;
    WindowRun run;
    run.code = RunClient(options, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  // The script's run of the same steps over another fresh folder.
  WindowRun RunScript(std::vector<std::string> steps) {
    std::vector<std::string> args = {"--data", (scriptDir_.Path() / "data").string(),
                                     "--skip-tutorial"};
    args.insert(args.end(), steps.begin(), steps.end());
    std::ostringstream out, err;
    WindowRun run;
    run.code = ClientMain(args, TRELK_CONTENT_DIR, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  std::string data() const { return (dir_.Path() / "data").string(); }

  platform::testing::TempDir dir_;
  platform::testing::TempDir scriptDir_;
};

// The lines of `text` that start with one of the prefixes, in order.
std::vector<std::string> Lines(const std::string& text,
                               std::initializer_list<const char*> prefixes) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    for (const char* p : prefixes) {
      if (line.rfind(p, 0) == 0) {
        out.push_back(line);
        break;
      }
    }
  }
  return out;
}

DevLoginDialog* LoginDialog(ClientWindow& w) {
  auto* d = FindActive<DevLoginDialog>(w);
  return d != nullptr && d->loaded && d->usernameTxt != nullptr && d->btnUsernameLogin != nullptr
             ? d
             : nullptr;
}

MainDialog* Home(ClientWindow& w) {
  GlobalContext* context = w.Session().Context();
  RootUI* root = context != nullptr ? context->GetRootUI() : nullptr;
  auto* home = root != nullptr ? dynamic_cast<MainDialog*>(root->GetMainDialog()) : nullptr;
  return home != nullptr && home->Object().ActiveInHierarchy() ? home : nullptr;
}

// The person drags the window's corner: SDL tells of the new size.
void ResizeWindow(ClientWindow& w, int width, int height) {
  SDL_SetWindowSize(w.GetWindow().Native(), width, height);
  SDL_Event e = Blank(SDL_WINDOWEVENT);
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.windowID = SDL_GetWindowID(w.GetWindow().Native());
  e.window.data1 = width;
  e.window.data2 = height;
  Push(e);
}

// A small window: a battle's many frames are drawn quickly.
void SmallWindow(Person& person) {
  person.Until([](ClientWindow& w) { return LoginDialog(w) != nullptr; })
      .Do([](ClientWindow& w) { ResizeWindow(w, 480, 270); })
      .Frames(2);
}

// As a person logs in: the user name field clicked, what is in it deleted,
// "mock" typed, the login button clicked.
void TypeLogIn(Person& person) {
  person.Until([](ClientWindow& w) { return LoginDialog(w) != nullptr; })
      .Do([](ClientWindow& w) { Click(w, LoginDialog(w)->usernameTxt->Object()); })
      .Frames(2)
      .Do([](ClientWindow& w) {
        for (size_t n = LoginDialog(w)->usernameTxt->Text().size(); n > 0; --n) {
          Key(SDLK_END, true);
          Key(SDLK_END, false);
          Key(SDLK_BACKSPACE, true);
          Key(SDLK_BACKSPACE, false);
        }
        Text("mock");
      })
      .Frames(2)
      .Do([](ClientWindow& w) { Click(w, LoginDialog(w)->btnUsernameLogin->Object()); });
}

// The login, done when the home screen is up.
void LogIn(Person& person) {
  TypeLogIn(person);
  person.Until([](ClientWindow& w) { return Home(w) != nullptr; }).Frames(30);
}

TEST_F(ClientWindowTest,
       ALoginByMouseAndKeysReachesTheScriptsStateAndClosingTheWindowSavesThePlayer) {
  Person person(3000);
  LogIn(person);
  person.Close();
  const WindowRun window = RunWindow(person);
  ASSERT_EQ(window.code, 0) << window.err;
  ASSERT_TRUE(person.Finished()) << "stuck at act " << person.stuckAt << " of those done "
                                 << person.actsDone << "\n"
                                 << window.out;
  const WindowRun script = RunScript({"login-mock", "quit"});
  ASSERT_EQ(script.code, 0) << script.err;

  // What the screens showed after the login. (The saved bytes differ: the
  // person took longer, and the player keeps the times of its login.)
  const auto shown = {"mock player:", "screen:",   "player:",       "heroes:",
                      "balances",     "progress:", "profile area:", "deck page:"};
  EXPECT_EQ(Lines(window.out, shown), Lines(script.out, shown)) << window.out;
  EXPECT_FALSE(Lines(window.out, {"screen: home screen"}).empty()) << window.out;

  // Closing the window ran the app's quit: the backend left, the player
  // saved and reading back.
  EXPECT_EQ(Lines(window.out, {"quit:"}),
            std::vector<std::string>{"quit: disconnected, start-up object gone"});
  platform::storage::LocalFileSystem files(data());
  const MockPlayerLoad saved = MockPlayerFile(files).Load(0);
  EXPECT_EQ(saved.status, MockPlayerLoad::Status::Loaded) << saved.problem;
  // The quit saved what the screens showed: the new player's first hero.
  ASSERT_TRUE(saved.player.has_value());
  EXPECT_TRUE(saved.player->heroes.has_value() && !saved.player->heroes->unlockedHeroes.empty());
}

// The window's times (chat lines, message dates) are the machine's: its
// clock starts at the machine's time, not at the scripts' fixed start.
TEST_F(ClientWindowTest, TheWindowsClockStartsAtTheMachinesTime) {
  Person person(3000);
  LogIn(person);
  int64_t shownMs = 0;
  person.Do([&shownMs](ClientWindow& w) {
    if (GlobalContext* context = w.Session().Context()) shownMs = context->serverTime.NowMs();
  });
  person.Close();
  const auto machineMs = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  const int64_t before = machineMs();
  const WindowRun window = RunWindow(person);
  const int64_t after = machineMs();
  ASSERT_EQ(window.code, 0) << window.err;
  ASSERT_TRUE(person.Finished()) << "stuck at act " << person.stuckAt;
  // Unpaced frames may run the game's clock ahead of the wall, by at most
  // the person's frames.
  EXPECT_GE(shownMs, before);
  EXPECT_LE(shownMs, after + int64_t{3000} * 1000 / 60 + 1000);
}

// With no display SDL would open its invisible driver: the client says in
// one line that there is none and stops, before any sound or player is touched.
TEST_F(ClientWindowTest, WithNoDisplayTheWindowSaysSoInOneLineAndExitsWithAnError) {
  if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "a graphics device SDL could show a window on";
  std::map<std::string, std::string> displays;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (const char* value = std::getenv(name)) displays[name] = value;
    unsetenv(name);
  }
  unsetenv("SDL_VIDEODRIVER");
  std::ostringstream out, err;
  const int code = ClientMain({"--window", "--data", data()}, TRELK_CONTENT_DIR, out, err);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  for (const auto& [name, value] : displays) setenv(name.c_str(), value.c_str(), 1);
  EXPECT_NE(code, 0);
  EXPECT_EQ(err.str(), "trelk_client: no display could be opened: DISPLAY is not set\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(std::filesystem::exists(data()));
}

TEST_F(ClientWindowTest, AResizeRelaysTheScreensOutAndTheirButtonsStayClickable) {
  struct Seen {
    platform::ui::Vector2 before, after;
    int imageWidth = 0, imageHeight = 0;
    platform::ui::Screen screen;
  };
  auto seen = std::make_shared<Seen>();
  Person person(3000);
  person.Until([](ClientWindow& w) { return LoginDialog(w) != nullptr; })
      .Do([seen](ClientWindow& w) {
        seen->before =
            platform::ui::UiDriver(Ui(w)).CenterOf(LoginDialog(w)->btnUsernameLogin->Object());
        ResizeWindow(w, 960, 540);
      })
      .Frames(2)
      .Do([seen](ClientWindow& w) {
        seen->after =
            platform::ui::UiDriver(Ui(w)).CenterOf(LoginDialog(w)->btnUsernameLogin->Object());
        seen->imageWidth = w.Renderer().Image().Width();
        seen->imageHeight = w.Renderer().Image().Height();
        seen->screen = Ui(w).GetScreen();
      });
  LogIn(person);
  person.Close();
  const WindowRun window = RunWindow(person);
  ASSERT_EQ(window.code, 0) << window.err;
  ASSERT_TRUE(person.Finished()) << "stuck at act " << person.stuckAt << " of those done "
                                 << person.actsDone << "\n"
                                 << window.out;

  EXPECT_EQ(seen->imageWidth, 960);
  EXPECT_EQ(seen->imageHeight, 540);
  EXPECT_EQ(seen->screen.width, 960);
  EXPECT_EQ(seen->screen.height, 540);
  EXPECT_EQ(seen->screen.safeArea.width, 960);
  // The canvas scaler shrank the screen by three quarters: the button's
  // centre moved with it.
  EXPECT_NEAR(seen->after.x, seen->before.x * 0.75f, 2) << seen->before.x;
  EXPECT_NEAR(seen->after.y, seen->before.y * 0.75f, 2) << seen->before.y;
  // The login at the new size, by clicks there, opened the home screen.
  EXPECT_FALSE(Lines(window.out, {"screen: home screen"}).empty()) << window.out;
}

TEST(ClientWindowLetterbox, AWindowNarrowerThanFourToThreeShowsTheFourToThreeImageBetweenBars) {
  struct Case {
    int width, height;
    ClientWindow::Letterbox box;
  };
  const Case cases[] = {
      {1280, 720, {1280, 720, 0}},   // 16:9
      {960, 720, {960, 720, 0}},     // 4:3 exactly
      {1560, 720, {1560, 720, 0}},   // wider than 16:9
      {720, 1280, {720, 540, 370}},  // portrait
      {800, 700, {800, 600, 50}},    // a little narrower than 4:3
      {1, 1, {1, 1, 0}},             // nothing to take a bar from
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const ClientWindow::Letterbox box = ClientWindow::LetterboxFor(c.width, c.height);
    EXPECT_EQ(box.width, c.box.width);
    EXPECT_EQ(box.height, c.box.height);
    EXPECT_EQ(box.top, c.box.top);
  }
}

TEST_F(ClientWindowTest, APortraitWindowShowsTheLandscapeLayoutLetterboxedAndItsButtonsTakeClicks) {
  struct Seen {
    int imageWidth = 0, imageHeight = 0, top = 0;
    platform::ui::Screen screen;
    std::array<int, 3> bar{}, middle{};
  };
  auto seen = std::make_shared<Seen>();
  const auto pixel = [](ClientWindow& w, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(w.GetWindow().Native());
    Uint8 r = 0, g = 0, b = 0;
    Uint32 v = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return std::array<int, 3>{r, g, b};
  };
  Person person(3000);
  person.Until([](ClientWindow& w) { return LoginDialog(w) != nullptr; })
      .Do([](ClientWindow& w) { ResizeWindow(w, 720, 1280); })
      .Frames(2)
      .Do([seen, pixel](ClientWindow& w) {
        seen->imageWidth = w.Renderer().Image().Width();
        seen->imageHeight = w.Renderer().Image().Height();
        seen->screen = Ui(w).GetScreen();
        seen->top = w.ImageTop();
        seen->bar = pixel(w, 360, 10);
        seen->middle = pixel(w, 360, 640);
      });
  LogIn(person);
  person.Close();
  const WindowRun window = RunWindow(person);
  ASSERT_EQ(window.code, 0) << window.err;
  ASSERT_TRUE(person.Finished()) << "stuck at act " << person.stuckAt << " of those done "
                                 << person.actsDone << "\n"
                                 << window.out;
  EXPECT_EQ(seen->imageWidth, 720);
  EXPECT_EQ(seen->imageHeight, 540);
  EXPECT_EQ(seen->screen.width, 720);
  EXPECT_EQ(seen->screen.height, 540);
  EXPECT_EQ(seen->top, 370);
  EXPECT_EQ(seen->bar, (std::array<int, 3>{0, 0, 0}));
  EXPECT_NE(seen->middle, (std::array<int, 3>{0, 0, 0}));
  // The login by clicks at the image's places, below the bar, opened the
  // home screen.
  EXPECT_FALSE(Lines(window.out, {"screen: home screen"}).empty()) << window.out;
}

BattleContext* LiveBattle(ClientWindow& w) {
  GlobalContext* context = w.Session().Context();
  GameContainer* container = context != nullptr ? context->GetGameContainer() : nullptr;
  BattleSession* session = container != nullptr ? container->GetCurrentBattleSession() : nullptr;
  if (auto* m = dynamic_cast<BattleManager*>(session)) return m->battleContext;
  if (auto* m = dynamic_cast<BattleSinglePlayerManager*>(session)) return m->battleContext;
  return nullptr;
}

trelk::simulation::BattleModel* LiveModel(ClientWindow& w) {
  BattleContext* battle = LiveBattle(w);
  return battle != nullptr ? battle->battleModel : nullptr;
}

const trelk::model::BattleRecordingTO* LiveRecording(ClientWindow& w) {
  GlobalContext* context = w.Session().Context();
  GameContainer* container = context != nullptr ? context->GetGameContainer() : nullptr;
  BattleSession* session = container != nullptr ? container->GetCurrentBattleSession() : nullptr;
  return session != nullptr ? session->GetBattleRecording() : nullptr;
}

template <class T>
T* OpenDialog(ClientWindow& w, const char* id) {
  GlobalContext* context = w.Session().Context();
  RootUI* root = context != nullptr ? context->GetRootUI() : nullptr;
  UIDialog* dialog = root != nullptr ? root->FindDialog(id) : nullptr;
  return dialog != nullptr && dialog->Object().ActiveInHierarchy() ? dynamic_cast<T*>(dialog)
                                                                   : nullptr;
}

// A one-time tutorial the home screen opened after the login, gone through
// as the script's steps do before anything else: its arrows and messages
// tapped, a gacha it bought revealed, what it left open closed.
void PassTutorial(Person& person) {
  auto waited = std::make_shared<int>(0);
  person.Until([waited](ClientWindow& w) {
    if (++*waited % 60 != 0) return false;
    GlobalContext* context = w.Session().Context();
    RootUI* root = context != nullptr ? context->GetRootUI() : nullptr;
    if (root == nullptr) return false;
    auto* d = dynamic_cast<UITutorialDialog*>(root->FindDialog(UITutorialDialog::kDialogId));
    auto* reveal = OpenDialog<GachaRewardDialog>(w, IGachaRevealDialog::kDialogId);
    if (d != nullptr && d->TargetSelector() != nullptr) {
      Click(w, *d->TargetSelector());
    } else if (d != nullptr && d->MessageShown()) {
      Click(w, d->messageBubble.Get()->Object());
    } else if (reveal != nullptr) {
      if (*waited % 240 == 0 && reveal->backgroundButton.Get() != nullptr)
        Click(w, reveal->backgroundButton.Get()->Object());
    } else if (d == nullptr) {
      PopUpDialog* frame = root->GetTopLevelFrame();
      if (frame != nullptr && frame->GetCurrentPopup() != nullptr &&
          frame->closeButton.Get() != nullptr) {
        Click(w, frame->closeButton.Get()->Object());
        return false;
      }
      return true;
    }
    return false;
  });
  person.Frames(30);
}

// The window losing and regaining the keyboard, as SDL tells it.
void AwayAndBack(ClientWindow& w) {
  for (SDL_WindowEventID id : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SDL_Event e = Blank(SDL_WINDOWEVENT);
    e.window.event = static_cast<Uint8>(id);
    e.window.windowID = SDL_GetWindowID(w.GetWindow().Native());
    Push(e);
  }
}

struct IdleSeen {
  double loggedInAt = 0;
  double pressedAt = -1;
  platform::engine::WeakRef<GameRpcService> connection;
  bool reLogin = false;
};

// Logged in, the player either presses a home-screen button 170 s later
// or not, and the window loses its focus and gets it back 200 s after the
// login.
IdleSeen AwayAfterTheLogin(const std::function<WindowRun(Person&)>& run, bool press) {
  auto seen = std::make_shared<IdleSeen>();
  auto now = [](ClientWindow& w) { return w.Session().GetEngine().GetTime().RealTimeSinceStart(); };
  auto until = [now, seen](ClientWindow& w, double after) {
    while (now(w) - seen->loggedInAt < after) w.Session().IdleFrame(1.0);
  };
  Person person(6000);
  LogIn(person);
  PassTutorial(person);
  person.Do([seen, now](ClientWindow& w) { seen->loggedInAt = now(w); })
      .Do([until](ClientWindow& w) { until(w, 170); });
  if (press) {
    person.Do([](ClientWindow& w) { Click(w, *Home(w)->GetMenuBarButton(PanelType::Main)); })
        .Frames(2)
        .Do([seen](ClientWindow& w) {
          seen->pressedAt = w.Session().GetEngine().FindComponent<Game>()->LastClickTime();
        });
  }
  person.Do([until](ClientWindow& w) { until(w, 200); })
      .Do([seen](ClientWindow& w) {
        seen->connection = w.Session().Context()->GetGameRpcService();
        AwayAndBack(w);
      })
      .Frames(2)
      .Do([seen](ClientWindow& w) {
        // A re-login closes the backend connection and logs in on a new one.
        seen->reLogin = seen->connection.Get() == nullptr && w.Session().Context()->GetGameRpcService() != nullptr;
      });
  person.Close();
  const WindowRun window = run(person);
  EXPECT_EQ(window.code, 0) << window.err;
  EXPECT_TRUE(person.Finished()) << "stuck at act " << person.stuckAt << "\n" << window.out;
  return *seen;
}

TEST_F(ClientWindowTest, APressOnAScreenButtonPutsOffTheReLoginOfFocusComingBack) {
  const IdleSeen seen = AwayAfterTheLogin([this](Person& p) { return RunWindow(p); }, true);
  // The click reached a button of the home screen's template.
  EXPECT_GE(seen.pressedAt - seen.loggedInAt, 170);
  EXPECT_FALSE(seen.reLogin);
}

TEST_F(ClientWindowTest, FocusComingBackLongAfterTheLastPressLogsInAgain) {
  const IdleSeen seen = AwayAfterTheLogin([this](Person& p) { return RunWindow(p); }, false);
  EXPECT_TRUE(seen.reLogin);
}

// What the person saw of the battle.
struct BattleSeen {
  // The live state's bytes after each tick, as each frame found it.
  std::map<int32_t, std::vector<uint8_t>> states;
  std::optional<trelk::model::BattleRecordingTO> recording;
  int32_t finalTick = 0;
  int attacks = 0;
  int64_t loops = 0;
  int steers = 0;
  bool panelShown = false;
  std::vector<std::string> panelEntries;
  bool gizmoOn = false;
  bool panelHidden = false;
};

// The live battle's state, kept each frame while it runs.
void Watch(BattleSeen& seen, ClientWindow& w) {
  trelk::simulation::BattleModel* model = LiveModel(w);
  if (model == nullptr || !model->battle.progress) return;
  const int32_t tick = model->GetCurrentTickNum();
  if (tick <= 0 || seen.states.count(tick) != 0) return;
  seen.states[tick] = protobuf::MessageWriter::ToBytes(*model->battle.progress);
  seen.finalTick = std::max(seen.finalTick, tick);
}

BattleHud* Hud(ClientWindow& w) {
  return FindActive<BattleHud>(w);
}

// The battle's HUD is up with its buttons, over a running battle.
bool BattleUp(ClientWindow& w) {
  BattleHud* hud = Hud(w);
  return hud != nullptr && hud->GetAttackButtons() != nullptr && hud->GetAttackButtons()->Initialised() &&
         LiveModel(w) != nullptr;
}

// The result dialog once it offers the way home.
BattleResultDialog* ResultWithWayHome(ClientWindow& w) {
  auto* result = OpenDialog<BattleResultDialog>(w, BattleResultDialog::kDialogId);
  return result != nullptr && result->exitButtonShown && result->btnClose.Get() != nullptr &&
                 result->btnClose.Get()->Object().ActiveInHierarchy()
             ? result
             : nullptr;
}

platform::engine::GameObject* PanelControl(ClientWindow& w, std::string_view name) {
  for (platform::ui::Selectable* s :
       w.Panel().Root().GetComponentsInChildren<platform::ui::Selectable>()) {
    if (s->Object().Name() == name) return &s->Object();
  }
  return nullptr;
}

// The lobby battle on meadow as a person starts it: the mode selector, the
// meadow's entry, then the battle button, until the battle is up.
Person& StartMeadowBattle(Person& person) {
  return person.Do([](ClientWindow& w) { Click(w, *Home(w)->GetMenuBarButton(PanelType::ModeSelector)); })
      .Frames(30)
      .Do([](ClientWindow& w) {
        auto* selector = dynamic_cast<ModeSelectorPanel*>(Home(w)->GetPanel(PanelType::ModeSelector));
        ASSERT_NE(selector, nullptr);
        for (const auto& ref : selector->modeButtons) {
          BattleSlotAdapter* a = ref.Get();
          if (a != nullptr && a->battleSlotId() == "slot-meadow") Click(w, a->ClickTarget()->Object());
        }
      })
      .Frames(30)
      .Do([](ClientWindow& w) {
        auto* main = dynamic_cast<MainPanel*>(Home(w)->GetPanel(PanelType::Main));
        ASSERT_NE(main, nullptr);
        Click(w, main->GetBattleButton()->Object());
      })
      .Until(BattleUp);
}

TEST_F(ClientWindowTest, ABattlePlayedWithKeysAndClicksIsItsRecordingReplayedByteForByte) {
  auto seen = std::make_shared<BattleSeen>();
  Person person(60 * 60 * 8);
  SmallWindow(person);
  LogIn(person);
  PassTutorial(person);
  StartMeadowBattle(person)
      // The developer panel over the battle: its key, a switch of the
      // overlay clicked, its key again.
      .Do([](ClientWindow&) {
        Key(SDLK_F2, true);
        Key(SDLK_F2, false);
      })
      .Frames(2)
      .Do([seen](ClientWindow& w) {
        seen->panelShown = w.Panel().Shown();
        seen->panelEntries = w.Panel().Entries();
        if (platform::engine::GameObject* toggle = PanelControl(w, "TrelkBoundingBoxes"))
          Click(w, *toggle);
      })
      .Frames(2)
      .Do([seen](ClientWindow& w) {
        GizmosWorld* world = w.Session().BattleWorld();
        seen->gizmoOn = world != nullptr && world->IsGizmoOn(GizmoDrawing::TrelkBoundingBoxes);
        Key(SDLK_F2, true);
        Key(SDLK_F2, false);
      })
      .Frames(2)
      .Do([seen](ClientWindow& w) { seen->panelHidden = !w.Panel().Shown(); })
      // Steering with the keys and attacking by clicks until the battle is
      // over; its recording taken once it is.
      .Until([seen](ClientWindow& w) {
        Watch(*seen, w);
        trelk::simulation::BattleModel* model = LiveModel(w);
        const bool over = model == nullptr || model->IsEnded() ||
                          OpenDialog<BattleEndDialog>(w, BattleEndDialog::kDialogId) != nullptr;
        if (over) {
          if (const auto* r = LiveRecording(w)) seen->recording = *r;
          return true;
        }
        // Counted in drawn frames, four game frames each.
        const int64_t n = seen->loops++;
        // Now up, now right, now down, now left: a quarter of a second each.
        static constexpr SDL_Keycode kTurns[] = {SDLK_w, SDLK_d, SDLK_s, SDLK_a};
        if (n % 4 == 0) {
          const size_t at = static_cast<size_t>(n / 4);
          Key(kTurns[(at + 3) % 4], false);
          Key(kTurns[at % 4], true);
          ++seen->steers;
        }
        if (n % 5 == 2) {
          BattleHud* hud = Hud(w);
          AttackButton* attack =
              hud != nullptr ? hud->GetAttackButtons()->attackButton.Get() : nullptr;
          if (attack != nullptr && attack->button.Get() != nullptr) {
            Click(w, attack->button.Get()->Object());
            ++seen->attacks;
          }
        }
        return false;
      })
      .Do([](ClientWindow&) {
        for (SDL_Keycode k : {SDLK_w, SDLK_d, SDLK_s, SDLK_a}) Key(k, false);
      })
      // Through the scoreboard to the result, and home by its button.
      .Until([](ClientWindow& w) {
        if (auto* end = OpenDialog<BattleEndDialog>(w, BattleEndDialog::kDialogId)) {
          if (end->proceedButton != nullptr && end->proceedButton->Object().ActiveInHierarchy() &&
              w.GameFrames() % 30 == 0)
            Click(w, end->proceedButton->Object());
          return false;
        }
        return ResultWithWayHome(w) != nullptr;
      })
      .Frames(120)
      .Do([](ClientWindow& w) {
        Click(w, OpenDialog<BattleResultDialog>(w, BattleResultDialog::kDialogId)
                     ->btnClose.Get()
                     ->Object());
      })
      .Until([](ClientWindow& w) { return Home(w) != nullptr; })
      .Close();
  // Drawn every fourth frame: the whole battle is long for a test.
  const WindowRun window = RunWindow(person, {}, 4);
  ASSERT_EQ(window.code, 0) << window.err;
  ASSERT_TRUE(person.Finished()) << "stuck at act " << person.stuckAt << " of those done "
                                 << person.actsDone << "\n"
                                 << window.out;

  // The developer panel listed the menus, the battle's own among them,
  // and its switch turned the overlay's drawing on.
  EXPECT_TRUE(seen->panelShown);
  for (const char* entry :
       {"Game/Replay", "Debug/ShowPlayerId", "Net/SendRecording", "Debug/RejoinBattle"}) {
    EXPECT_NE(std::find(seen->panelEntries.begin(), seen->panelEntries.end(), entry),
              seen->panelEntries.end())
        << entry;
  }
  EXPECT_TRUE(seen->gizmoOn);
  EXPECT_TRUE(seen->panelHidden);

  // The person's keys and clicks became the battle's events.
  ASSERT_TRUE(seen->recording.has_value());
  EXPECT_GT(seen->attacks, 0);
  EXPECT_GT(seen->steers, 0);
  EXPECT_FALSE(seen->recording->events.empty());

  // The recording replayed headless is the same battle at every tick the
  // window saw.
  using trelk::simulation::testing::DeterminismHarness;
  using trelk::simulation::testing::ScriptBuilder;
  ASSERT_TRUE(seen->recording->gameConfig && seen->recording->battleTO);
  trelk::simulation::BattleParticipantTO player;
  player.playerId = seen->recording->playerId;
  auto config = std::make_shared<trelk::gameconfig::GameConfig>(*seen->recording->gameConfig);
  DeterminismHarness harness(
      ScriptBuilder().Player(player).Ticks(seen->finalTick).KeepStates(true).Build(), config,
      *seen->recording->battleTO);
  const auto replayed = harness.Replayed(*seen->recording);
  ASSERT_FALSE(seen->states.empty());
  int compared = 0;
  for (const auto& [tick, bytes] : seen->states) {
    auto it = replayed.states.find(tick);
    ASSERT_NE(it, replayed.states.end()) << "tick " << tick;
    ASSERT_EQ(std::vector<uint8_t>(it->second.begin(), it->second.end()), bytes) << "tick " << tick;
    ++compared;
  }
  EXPECT_EQ(compared, static_cast<int>(seen->states.size()));
}

// The arrow keys that steer a way, and the way they steer at the last:
// keys give the eight main ways, so a way between two of them takes the one
// ahead of it clockwise.
struct KeyWay {
  std::vector<SDL_Keycode> keys;
  trelk::model::Direction way;
};
KeyWay KeysFor(trelk::model::Direction want) {
  using D = trelk::model::Direction;
  switch (want) {
    case D::N: case D::NNW: return {{SDLK_UP}, D::N};
    case D::NE: case D::NNE: return {{SDLK_UP, SDLK_RIGHT}, D::NE};
    case D::E: case D::ENE: return {{SDLK_RIGHT}, D::E};
    case D::SE: case D::ESE: return {{SDLK_DOWN, SDLK_RIGHT}, D::SE};
    case D::S: case D::SSE: return {{SDLK_DOWN}, D::S};
    case D::SW: case D::SSW: return {{SDLK_DOWN, SDLK_LEFT}, D::SW};
    case D::W: case D::WSW: return {{SDLK_LEFT}, D::W};
    default: return {{SDLK_UP, SDLK_LEFT}, D::NW};
  }
}

// What the person did and read in the tutorial battle.
struct TutorialSeen {
  std::vector<SDL_Keycode> held;
  std::optional<trelk::model::Direction> way;
  std::vector<std::string> messages;
  int reading = 0, taps = 0, steers = 0, attacks = 0, spells = 0;
  // Loops left of a spell's drag, and where it goes.
  int dragging = 0;
  platform::ui::Vector2 dragFrom, dragTo;
  int32_t winner = -1;
};

void HoldKeys(TutorialSeen& seen, const std::vector<SDL_Keycode>& keys) {
  for (SDL_Keycode k : seen.held)
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) Key(k, false);
  for (SDL_Keycode k : keys)
    if (std::find(seen.held.begin(), seen.held.end(), k) == seen.held.end()) Key(k, true);
  seen.held = keys;
}

void MouseAt(ClientWindow& w, platform::ui::Vector2 at, Uint32 type) {
  const int x = static_cast<int>(at.x);
  const int y = static_cast<int>(static_cast<float>(w.Renderer().Height()) - at.y) + w.ImageTop();
  SDL_Event e = Blank(type);
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
  }
  Push(e);
}

// One look at the tutorial battle and what the person does about it: reads
// a message and clicks on, steers with the arrow keys where the tutorial
// points, lets them go to stop, clicks the attack button, drags the spell
// at the nearest enemy. True once the battle is over.
bool PlayTutorialStep(TutorialSeen& seen, ClientWindow& w) {
  using Kind = devtools::TutorialMove::Kind;
  BattleContext* battle = LiveBattle(w);
  trelk::simulation::BattleModel* model = battle != nullptr ? battle->battleModel : nullptr;
  if (model == nullptr || model->IsEnded() || OpenDialog<BattleEndDialog>(w, BattleEndDialog::kDialogId) != nullptr ||
      OpenDialog<BattleResultDialog>(w, BattleResultDialog::kDialogId) != nullptr) {
    HoldKeys(seen, {});
    return true;
  }
  if (seen.dragging > 0) {
    const float done = 1.0f - static_cast<float>(--seen.dragging) / 4.0f;
    const platform::ui::Vector2 at = seen.dragFrom + (seen.dragTo - seen.dragFrom) * done;
    MouseAt(w, at, SDL_MOUSEMOTION);
    if (seen.dragging == 0) MouseAt(w, at, SDL_MOUSEBUTTONUP);
    return false;
  }
  auto* tutorial = OpenDialog<TutorialBattleHud>(w, TutorialBattleHud::kDialogId);
  const platform::ui::Label* bubble = tutorial != nullptr && tutorial->messageBubble != nullptr
                                          ? tutorial->messageBubble->messageTextDisplay
                                          : nullptr;
  if (bubble != nullptr && bubble->Object().ActiveInHierarchy() && !bubble->Text().empty() &&
      (seen.messages.empty() || seen.messages.back() != bubble->Text())) {
    seen.messages.push_back(bubble->Text());
  }
  platform::ui::Button* next = tutorial != nullptr ? tutorial->unpauseButton : nullptr;
  if (next != nullptr && next->Object().ActiveInHierarchy() && tutorial->AllowsInput()) {
    HoldKeys(seen, {});
    if (++seen.reading >= 12) {
      Click(w, next->Object());
      ++seen.taps;
      seen.reading = 0;
    }
    return false;
  }
  seen.reading = 0;
  BattleHud* hud = Hud(w);
  AttackButtonsUI* bar = hud != nullptr ? hud->GetAttackButtons() : nullptr;
  if (bar == nullptr || !hud->IsShowing()) return false;
  devtools::TutorialMove move = devtools::NextTutorialMove(*model, seen.way, {});
  const bool steering = move.kind == Kind::Turn || move.kind == Kind::Go;
  if (steering) move.direction = KeysFor(move.direction).way;
  switch (move.kind) {
    case Kind::None:
      break;
    case Kind::Turn:
    case Kind::Go:
      HoldKeys(seen, KeysFor(move.direction).keys);
      seen.way = move.direction;
      ++seen.steers;
      break;
    case Kind::Stop:
      HoldKeys(seen, {});
      break;
    case Kind::Attack:
      if (AttackButton* attack = bar->attackButton.Get(); attack != nullptr && attack->button.Get() != nullptr &&
                                                          attack->Object().ActiveInHierarchy()) {
        Click(w, attack->button.Get()->Object());
        ++seen.attacks;
      }
      break;
    case Kind::Spell:
      for (const auto& ref : bar->spellButtons) {
        InventorySpellButton* button = ref.Get();
        if (button == nullptr || button->CurrentStateType() != SpellButtonStateType::ReadyToFire) continue;
        const devtools::UnitWay way = devtools::WayToNearestEnemy(*model);
        seen.dragFrom = platform::ui::UiDriver(Ui(w)).CenterOf(button->Object());
        seen.dragTo = seen.dragFrom + platform::ui::Vector2{way.x, way.y} * 90;
        MouseAt(w, seen.dragFrom, SDL_MOUSEMOTION);
        MouseAt(w, seen.dragFrom, SDL_MOUSEBUTTONDOWN);
        seen.dragging = 4;
        ++seen.spells;
        break;
      }
      break;
  }
  return false;
}

TEST_F(ClientWindowTest, TheTutorialBattlePlayedWithKeysAndClicksIsWonAndTheHomeScreenTakesOver) {
  auto seen = std::make_shared<TutorialSeen>();
  auto played = std::make_shared<std::vector<platform::audio::PlayRecord>>();
  Person person(60 * 60 * 6);
  SmallWindow(person);
  TypeLogIn(person);
  // The new player's login opens the tutorial battle.
  person.Until(BattleUp)
      .Until([seen](ClientWindow& w) { return PlayTutorialStep(*seen, w); })
      .Until([seen](ClientWindow& w) {
        BattleResultDialog* result = ResultWithWayHome(w);
        if (result == nullptr) return false;
        seen->winner = result->shownResult ? result->shownResult->winnerTeamId : 0;
        return true;
      })
      .Frames(60)
      .Do([](ClientWindow& w) {
        Click(w, OpenDialog<BattleResultDialog>(w, BattleResultDialog::kDialogId)->btnClose.Get()->Object());
      })
      .Until([](ClientWindow& w) { return Home(w) != nullptr; })
      .Frames(30)
      .Do([played](ClientWindow& w) {
        if (const platform::audio::AudioDevice* sound = w.Session().Sound()) *played = sound->Played();
      })
      .Close();
  const WindowRun window = RunWindow(person, {}, 4, false);
  ASSERT_EQ(window.code, 0) << window.err;
  ASSERT_TRUE(person.Finished()) << "stuck at act " << person.stuckAt << " of those done " << person.actsDone
                                 << ", " << seen->steers << " steers, " << seen->attacks << " attacks, "
                                 << seen->spells << " spells, messages:\n"
                                 << ::testing::PrintToString(seen->messages) << "\n"
                                 << window.out;

  // The person read the tutorial's own messages and played each stage with
  // the keys and the mouse; the battle was won.
  EXPECT_EQ(seen->messages.front(), "Welcome, hero! Drag your thumb on the left of the screen to walk.");
  EXPECT_EQ(seen->messages.back(), "Victory! You know the basics of battle now.");
  EXPECT_GT(seen->steers, 0);
  EXPECT_GT(seen->attacks, 0);
  EXPECT_GT(seen->spells, 0);
  EXPECT_GT(seen->taps, 0);
  EXPECT_EQ(seen->winner, 1);
  // The backend took the tutorial's last stage, and the quit saved it.
  platform::storage::LocalFileSystem files(data());
  const MockPlayerLoad saved = MockPlayerFile(files).Load(0);
  ASSERT_TRUE(saved.player.has_value() && saved.player->additionalInfo.has_value()) << saved.problem;
  EXPECT_EQ(saved.player->additionalInfo->lastCompletedTutorialStage,
            trelk::model::tutorial::TutorialStage::EndBattleTutorial);

  // What it played, on SDL's silent driver: a new player has sound effects
  // and music on; the login's, the battle's and the home screen's music
  // (each cross-faded in from silence), the spell's aim and cast and the
  // hero's shots, and the won result's clip.
  ASSERT_TRUE(saved.player->additionalInfo->settings.has_value());
  EXPECT_TRUE(saved.player->additionalInfo->settings->soundEffectsOn);
  EXPECT_TRUE(saved.player->additionalInfo->settings->musicOn);
  std::vector<std::string> heard;
  for (const auto& p : *played) {
    if (std::find(heard.begin(), heard.end(), p.path) == heard.end()) heard.push_back(p.path);
  }
  for (const char* clip : {"BattleMusic/login_theme", "BattleMusic/battle_theme", "SFX/spell_aim", "SFX/spell_cast",
                           "SFX/shot", "BattleMusic/battle_victory", "BattleMusic/main_theme"}) {
    EXPECT_NE(std::find(heard.begin(), heard.end(), clip), heard.end())
        << clip << " not in " << ::testing::PrintToString(heard);
  }
}

// The window's pixels (y down) of what is drawn for the local hero: its
// figure and the bars over it. Empty when it has no view.
std::optional<platform::ui::Rect> HeroOnScreen(ClientWindow& w) {
  BattleWorld* world = FindActive<BattleWorld>(w);
  trelk::simulation::BattleModel* model = LiveModel(w);
  BattleView* view = world != nullptr ? world->battleView() : nullptr;
  FollowTarget* follow = view != nullptr ? view->GetFollowTarget() : nullptr;
  platform::world::Camera* camera = follow != nullptr ? follow->Camera() : nullptr;
  const trelk::model::TrelkTO* chain =
      model != nullptr ? trelk::modes::PersonChainOf(*model->battle.progress, model->localMappedPlayerId) : nullptr;
  if (camera == nullptr || chain == nullptr || !chain->hero) return std::nullopt;
  Trelk3DView* chainView = view->FindTrelk3DView(chain->trelkId);
  Hero3DView* hero = chainView != nullptr ? chainView->Find(chain->hero->heroId) : nullptr;
  if (hero == nullptr) return std::nullopt;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  const auto take = [&](platform::world::Vec3 point) {
    const auto at = camera->WorldToScreen(point);
    x0 = std::min(x0, at.x);
    x1 = std::max(x1, at.x);
    y0 = std::min(y0, at.y);
    y1 = std::max(y1, at.y);
  };
  // The figure, a skinned mesh about a tile wide standing on the hero's
  // point, and the sprites of its bars.
  const auto foot = platform::world::Transform::Of(hero->Object()).Position();
  take({foot.x - 0.6f, foot.y - 0.4f, foot.z});
  take({foot.x + 0.6f, foot.y + 1.4f, foot.z});
  for (auto* sprite : hero->Object().GetComponentsInChildren<platform::world::SpriteRenderer>()) {
    if (!sprite->HasSprite() || !sprite->Object().ActiveInHierarchy() || sprite->Color().a <= 0) continue;
    const auto size = sprite->Size();
    const auto pivot = sprite->Pivot();
    for (float u : {-pivot.x * size.x, (1 - pivot.x) * size.x}) {
      for (float v : {-pivot.y * size.y, (1 - pivot.y) * size.y}) {
        take(sprite->WorldMatrix().MultiplyPoint({u, v, 0}));
      }
    }
  }
  return platform::ui::Rect::MinMax(x0, y0, x1, y1);
}

// The message bubble in the window's pixels (y down), while it stands open.
std::optional<platform::ui::Rect> BubbleOnScreen(ClientWindow& w) {
  auto* tutorial = OpenDialog<TutorialBattleHud>(w, TutorialBattleHud::kDialogId);
  TutorialMessageBubble* bubble = tutorial != nullptr ? tutorial->messageBubble : nullptr;
  if (bubble == nullptr || bubble->messageParent == nullptr || !bubble->messageParent->ActiveInHierarchy() ||
      !bubble->IsAnimationCompleted() || bubble->IsClosing())
    return std::nullopt;
  Ui(w).UpdateLayout();
  const platform::ui::Rect r = platform::ui::RectTransform::Of(bubble->messageParent)->WorldRect();
  const float h = static_cast<float>(w.Renderer().Height());
  return platform::ui::Rect{r.x, h - (r.y + r.height), r.width, r.height};
}

bool Crosses(const platform::ui::Rect& a, const platform::ui::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool InsideWindow(ClientWindow& w, const platform::ui::Rect& r) {
  return r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(w.Renderer().Width()) &&
         r.y + r.height <= static_cast<float>(w.Renderer().Height());
}

trelk::model::tutorial::TutorialStage StageOf(const trelk::simulation::BattleModel& model) {
  const auto& machine = model.battle.progress->tutorialSM;
  return machine ? machine->tutorialStage : trelk::model::tutorial::TutorialStage::None;
}

// What the person checked along the way.
struct TutorialLooks {
  TutorialSeen seen;
  std::vector<std::string> faults;
  // The markers stage: the hold of the way the hero faces, then the walk right.
  int markersStep = 0;
  double walkUntil = 0;
  int32_t startTick = 0;
  int walkFrames = 0, bossFrames = 0, bubbleChecks = 0;
  bool clockStartedByAHold = false;
};

// The person plays on as before, but where the markers stage begins holds
// the key of the way the hero already faces (the stage's clock waits), then
// walks right for 2 s; and looks at every frame whether the hero is in the
// window and clear of the message bubble.
bool LookAtTheTutorial(TutorialLooks& looks, ClientWindow& w) {
  using trelk::model::tutorial::TutorialStage;
  BattleContext* battle = LiveBattle(w);
  trelk::simulation::BattleModel* model = battle != nullptr ? battle->battleModel : nullptr;
  if (model != nullptr && !model->IsEnded()) {
    const TutorialStage stage = StageOf(*model);
    const std::optional<platform::ui::Rect> hero = HeroOnScreen(w);
    const std::optional<platform::ui::Rect> bubble = BubbleOnScreen(w);
    const auto note = [&](const std::string& what) {
      if (looks.faults.size() < 8) looks.faults.push_back(what + " in stage " + std::to_string(static_cast<int>(stage)));
    };
    if (hero && bubble) {
      ++looks.bubbleChecks;
      if (Crosses(*hero, *bubble)) note("the bubble over the hero");
    }
    const double now = w.Session().GetEngine().GetTime().GameTime();
    const trelk::model::TrelkTO* chain =
        trelk::modes::PersonChainOf(*model->battle.progress, model->localMappedPlayerId);
    if (stage == TutorialStage::MoveToMarker && looks.markersStep == 0 && chain != nullptr && chain->hero) {
      // The stage holds its clock from its start; the key of the way the
      // hero goes is held on (or pressed) and nothing else.
      looks.markersStep = 1;
      looks.startTick = model->GetCurrentTickNum();
      HoldKeys(looks.seen, KeysFor(chain->facing).keys);
      looks.walkUntil = now + 0.5;
      return false;
    }
    if (looks.markersStep == 1) {
      if (now < looks.walkUntil) return false;
      looks.clockStartedByAHold = model->GetCurrentTickNum() > looks.startTick + 5;
      looks.markersStep = 2;
      HoldKeys(looks.seen, {SDLK_RIGHT});
      looks.walkUntil = now + 2;
    }
    if (looks.markersStep == 2) {
      if (hero) {
        ++looks.walkFrames;
        if (!InsideWindow(w, *hero)) note("the hero out of the window walking right");
      }
      if (now < looks.walkUntil) return false;
      looks.markersStep = 3;
      HoldKeys(looks.seen, {});
    }
    if (stage == TutorialStage::TriggerSpell && hero) {
      ++looks.bossFrames;
      if (!InsideWindow(w, *hero)) note("the hero out of the window at the boss");
    }
  }
  return PlayTutorialStep(looks.seen, w);
}

TEST_F(ClientWindowTest, TheTutorialKeepsTheHeroInTheWindowAndClearOfItsMessages) {
  auto looks = std::make_shared<TutorialLooks>();
  Person person(60 * 60 * 6);
  SmallWindow(person);
  TypeLogIn(person);
  person.Until(BattleUp)
      .Until([looks](ClientWindow& w) { return LookAtTheTutorial(*looks, w); })
      .Until([](ClientWindow& w) { return ResultWithWayHome(w) != nullptr; })
      .Close();
  const WindowRun window = RunWindow(person, {}, 4, false);
  ASSERT_EQ(window.code, 0) << window.err;
  ASSERT_TRUE(person.Finished()) << "stuck at act " << person.stuckAt << ", messages:\n"
                                 << ::testing::PrintToString(looks->seen.messages) << "\n"
                                 << ::testing::PrintToString(looks->faults);
  // A held key the way the hero faced started the clock the stage held.
  EXPECT_TRUE(looks->clockStartedByAHold);
  EXPECT_GT(looks->walkFrames, 10);
  EXPECT_GT(looks->bossFrames, 10);
  EXPECT_GT(looks->bubbleChecks, 10);
  EXPECT_EQ(looks->faults, std::vector<std::string>{});
}

// The way from the local chain to the nearest enemy chain, as a unit
// vector; none (north) when there is no such chain.
devtools::UnitWay WayToNearestFoe(trelk::simulation::BattleModel& model) {
  trelk::model::BattleOngoingTO& progress = *model.battle.progress;
  const trelk::model::TrelkTO* me = progress.GetUniquePlayerTrelkByPlayerId(model.localMappedPlayerId);
  const trelk::model::TrelkTO* foe = me != nullptr ? progress.GetClosestEnemyTrelk(*me) : nullptr;
  if (foe == nullptr || !foe->trelkPosition) return {};
  const float dx = static_cast<float>(foe->trelkPosition->x - me->trelkPosition->x);
  const float dy = static_cast<float>(foe->trelkPosition->y - me->trelkPosition->y);
  const float length = std::hypot(dx, dy);
  return length > 0 ? devtools::UnitWay{dx / length, dy / length} : devtools::UnitWay{};
}

// What the person saw while its chain was out in a lobby battle.
struct KnockoutSeen {
  std::vector<SDL_Keycode> held;
  int32_t knockedOutAt = -1;
  int32_t respawnTick = -1;
  bool hudShown = false;
  std::string title;
  // Each number the countdown showed, once, in order.
  std::vector<int> counted;
  bool closedOnReturn = false;
  int steers = 0;
  // What the walk saw last, for a failure to tell.
  int32_t lastTick = 0, enemyDeaths = 0, hp = -1;
  bool ended = false;
};

TEST_F(ClientWindowTest, ALobbyBattleWhoseChainIsKnockedOutCountsDownToItsReturn) {
  auto seen = std::make_shared<KnockoutSeen>();
  auto hold = [seen](const std::vector<SDL_Keycode>& keys) {
    for (SDL_Keycode k : seen->held)
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) Key(k, false);
    for (SDL_Keycode k : keys)
      if (std::find(seen->held.begin(), seen->held.end(), k) == seen->held.end()) Key(k, true);
    seen->held = keys;
  };
  auto chain = [](ClientWindow& w) -> const trelk::model::TrelkTO* {
    trelk::simulation::BattleModel* model = LiveModel(w);
    return model != nullptr && model->battle.progress
               ? model->battle.progress->GetUniquePlayerTrelkByPlayerId(model->localMappedPlayerId)
               : nullptr;
  };
  Person person(60 * 60 * 6);
  SmallWindow(person);
  LogIn(person);
  PassTutorial(person);
  StartMeadowBattle(person)
      // Into the enemies with the arrow keys, never striking back, until
      // the chain is out.
      .Until([seen, hold, chain](ClientWindow& w) {
        trelk::simulation::BattleModel* model = LiveModel(w);
        const trelk::model::TrelkTO* own = chain(w);
        if (model == nullptr || own == nullptr) return false;
        seen->lastTick = model->GetCurrentTickNum();
        seen->ended = model->IsEnded();
        seen->hp = own->hero ? own->hero->hp : -1;
        seen->enemyDeaths = 0;
        for (const auto& [id, p] : model->battle.progress->playerProgress)
          if (id != model->localMappedPlayerId) seen->enemyDeaths += p.numberOfTimesDied;
        const trelk::model::BattlePlayerOngoingTO* progress =
            model->battle.progress->GetPlayerProgress(model->localMappedPlayerId);
        if (progress != nullptr && progress->numberOfTimesDied > 0) {
          hold({});
          seen->knockedOutAt = model->GetCurrentTickNum();
          seen->respawnTick = own->respawnTick;
          return true;
        }
        const devtools::UnitWay way = WayToNearestFoe(*model);
        std::vector<SDL_Keycode> keys;
        if (way.x > 0.38f) keys.push_back(SDLK_RIGHT);
        if (way.x < -0.38f) keys.push_back(SDLK_LEFT);
        if (way.y > 0.38f) keys.push_back(SDLK_UP);
        if (way.y < -0.38f) keys.push_back(SDLK_DOWN);
        if (keys != seen->held) ++seen->steers;
        hold(keys);
        return false;
      })
      // The countdown read each frame until the chain is back.
      .Until([seen](ClientWindow& w) {
        trelk::simulation::BattleModel* model = LiveModel(w);
        auto* dialog = OpenDialog<RespawnDialog>(w, RespawnDialog::dialogId);
        // A second past the return: the chain is surely back.
        if (model == nullptr || model->GetCurrentTickNum() >= seen->respawnTick + 60) {
          seen->closedOnReturn = dialog == nullptr;
          return true;
        }
        if (dialog == nullptr) return false;
        BattleHud* hud = Hud(w);
        seen->hudShown = seen->hudShown || (hud != nullptr && hud->IsShowing());
        if (dialog->waitTitle != nullptr) seen->title = dialog->waitTitle->Text();
        const std::string shown = dialog->waitText != nullptr ? dialog->waitText->Text() : "";
        if (!shown.empty() && std::all_of(shown.begin(), shown.end(), ::isdigit)) {
          const int n = std::stoi(shown);
          if (seen->counted.empty() || seen->counted.back() != n) seen->counted.push_back(n);
        }
        return false;
      })
      .Frames(10)
      .Close();
  const WindowRun window = RunWindow(person, {}, 4);
  ASSERT_EQ(window.code, 0) << window.err;
  ASSERT_TRUE(person.Finished()) << "stuck at act " << person.stuckAt << " of those done " << person.actsDone
                                 << ", " << seen->steers << " steers, out at " << seen->knockedOutAt
                                 << ", last tick " << seen->lastTick << (seen->ended ? " ended" : "") << ", hp "
                                 << seen->hp << ", others died " << seen->enemyDeaths
                                 << ", counted " << ::testing::PrintToString(seen->counted) << "\n"
                                 << window.out;

  // The chain went out with its return still ahead; the dialog told when
  // it would be back, second by second down to its return, over the HUD.
  ASSERT_GT(seen->respawnTick, seen->knockedOutAt);
  EXPECT_EQ(seen->title, "Back in");
  ASSERT_GE(seen->counted.size(), 2u) << ::testing::PrintToString(seen->counted);
  for (size_t i = 1; i < seen->counted.size(); ++i) {
    EXPECT_EQ(seen->counted[i], seen->counted[i - 1] - 1) << ::testing::PrintToString(seen->counted);
  }
  EXPECT_LE(seen->counted.back(), 1);
  EXPECT_TRUE(seen->hudShown);
  EXPECT_TRUE(seen->closedOnReturn);
}

// The balances the saved player holds.
std::map<std::string, int32_t> SavedBalances(const std::string& dataDir) {
  platform::storage::LocalFileSystem files(dataDir);
  const MockPlayerLoad saved = MockPlayerFile(files).Load(0);
  std::map<std::string, int32_t> balances;
  if (!saved.player || !saved.player->coreInfo) return balances;
  for (const auto& [id, currency] : saved.player->coreInfo->currencies)
    balances[id] = currency.amount;
  return balances;
}

// The balances with every hero's pieces added up: which heroes a draw
// gives pieces of follows the offline backend's random draws, which the
// two runs reach after different numbers of polls. Empty balances are left
// out: showing a drawn hero's spell reads a balance of it, which leaves an
// empty record behind.
std::map<std::string, int64_t> DrawOrderFree(const std::map<std::string, int32_t>& balances) {
  const std::string pieces = trelk::gameconfig::CurrencyHelper::CurrencyTemplateId(
      trelk::gameconfig::CurrencyType::HeroPiece, "");
  std::map<std::string, int64_t> out;
  for (const auto& [id, amount] : balances) {
    if (amount != 0) out[id.rfind(pieces, 0) == 0 ? pieces + "*" : id] += amount;
  }
  return out;
}

// "balances: Coins=19400 Keys=1990 ..." as a map.
std::map<std::string, int32_t> PrintedBalances(const std::string& line) {
  std::map<std::string, int32_t> out;
  std::istringstream words(line.substr(line.find(':') + 1));
  for (std::string word; words >> word;) {
    const size_t eq = word.find('=');
    if (eq != std::string::npos) out[word.substr(0, eq)] = std::stoi(word.substr(eq + 1));
  }
  return out;
}

TEST_F(ClientWindowTest, AGachaDrawnByClicksLeavesTheBalancesTheScriptsGachaDoes) {
  const WindowRun script = RunScript({"login-mock", "gacha", "quit"});
  ASSERT_EQ(script.code, 0) << script.err;
  // "gacha: <id> costs ...": the one the script chose, for the person too.
  const std::vector<std::string> chosen = Lines(script.out, {"gacha: "});
  ASSERT_FALSE(chosen.empty()) << script.out;
  std::string gachaId = chosen.front().substr(7);
  gachaId = gachaId.substr(0, gachaId.find(' '));
  ASSERT_NE(gachaId, "none") << script.out;

  auto tileOf = [gachaId](ClientWindow& w) -> GachaElement* {
    auto* shop = dynamic_cast<ShopPanel*>(Home(w)->GetPanel(PanelType::Shop));
    if (shop == nullptr || shop->gachaShop.Get() == nullptr) return nullptr;
    for (GachaElement* e : shop->gachaShop.Get()->Elements()) {
      if (e != nullptr && e->gachaTemplate().gatchaId == gachaId && e->button.Get() != nullptr)
        return e;
    }
    return nullptr;
  };
  // Whether a click at the tile's centre reaches its button.
  auto pressable = [tileOf](ClientWindow& w) {
    GachaElement* tile = tileOf(w);
    if (tile == nullptr) return false;
    platform::ui::UiDriver hands(Ui(w));
    platform::engine::GameObject& button = tile->button.Get()->Object();
    for (auto* o = hands.System().Raycast(hands.CenterOf(button)); o != nullptr; o = o->Parent()) {
      if (o == &button) return true;
    }
    return false;
  };
  auto drag = std::make_shared<int>(0);
  auto reveals = std::make_shared<int>(0);
  Person person(60 * 60 * 2);
  LogIn(person);
  PassTutorial(person);
  // What the click on the shop button met, for a failure to name.
  auto hit = std::make_shared<std::string>();
  person
      .Do([hit](ClientWindow& w) {
        platform::ui::UiDriver hands(Ui(w));
        platform::engine::GameObject& button = *Home(w)->GetMenuBarButton(PanelType::Shop);
        for (auto* o = hands.System().Raycast(hands.CenterOf(button)); o != nullptr;
             o = o->Parent())
          *hit = o->Name() + "/" + *hit;
        Click(w, button);
      })
      .Frames(30)
      // The chests are further down the page: the mouse drags it up, a
      // move a frame, until the tile is in view.
      .Until([pressable, drag](ClientWindow& w) {
        // A drag of ten frames, then thirty for the page to settle; the
        // tile looked for only between drags.
        const int step = (*drag)++ % 40;
        if (step == 0 && pressable(w)) return true;
        if (step >= 10) return false;
        const int x = 640;
        const int y = 520 - step * 40;
        SDL_Event e = Blank(step == 0   ? SDL_MOUSEBUTTONDOWN
                            : step == 9 ? SDL_MOUSEBUTTONUP
                                        : SDL_MOUSEMOTION);
        if (e.type == SDL_MOUSEMOTION) {
          e.motion.x = x;
          e.motion.y = y;
          e.motion.state = SDL_BUTTON_LMASK;
        } else {
          e.button.button = SDL_BUTTON_LEFT;
          e.button.state = e.type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
          e.button.x = x;
          e.button.y = y;
        }
        Push(e);
        return false;
      })
      .Frames(30)
      .Do([tileOf](ClientWindow& w) { Click(w, tileOf(w)->button.Get()->Object()); })
      .Frames(30)
      // Its price confirmed, when the gacha asks for it.
      .Do([](ClientWindow& w) {
        auto* confirm = FindActive<GachaPurchaseConfirmation>(w);
        if (confirm != nullptr && confirm->okButton.Get() != nullptr)
          Click(w, confirm->okButton.Get()->Object());
      })
      .Until([](ClientWindow& w) {
        return OpenDialog<GachaRewardDialog>(w, IGachaRevealDialog::kDialogId) != nullptr;
      })
      // A tap on each reward once its reveal has waited, until the
      // dialog closes.
      .Until([reveals](ClientWindow& w) {
        auto* reveal = OpenDialog<GachaRewardDialog>(w, IGachaRevealDialog::kDialogId);
        if (reveal == nullptr) return true;
        if (++*reveals % 200 == 0 && reveal->backgroundButton.Get() != nullptr)
          Click(w, reveal->backgroundButton.Get()->Object());
        return false;
      })
      .Frames(30)
      .Close();
  const WindowRun window = RunWindow(person);
  ASSERT_EQ(window.code, 0) << window.err;
  ASSERT_TRUE(person.Finished()) << "stuck at act " << person.stuckAt << " of those done "
                                 << person.actsDone << "\n"
                                 << window.out << "\nhit: " << *hit << "\ndrags: " << *drag;

  // The same gacha paid for and drawn: the same balances, as the script
  // printed them after its gacha and as the saved players hold them, up to
  // which heroes the draws gave pieces of.
  const std::map<std::string, int32_t> balances = SavedBalances(data());
  EXPECT_EQ(DrawOrderFree(balances), DrawOrderFree(SavedBalances((scriptDir_.Path() / "data").string())));
  const std::vector<std::string> scriptBalances = Lines(script.out, {"balances:"});
  ASSERT_FALSE(scriptBalances.empty());
  EXPECT_EQ(DrawOrderFree(PrintedBalances(scriptBalances.back())), DrawOrderFree(balances));
  EXPECT_NE(DrawOrderFree(PrintedBalances(Lines(script.out, {"balances before:"}).front())),
            DrawOrderFree(balances));
}

}  // namespace
}  // namespace trelk::client
