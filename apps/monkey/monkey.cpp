/*
 * Plays a client session with seeded random input and reports the first fault it meets. RunMonkey
 * prepares the process environment, the data folder and the loggers, then hands RunClient a
 * callback that calls Monkey::Step before each drawn frame. Step looks at the screen and queues
 * SDL events, so input reaches the client through SDL's event queue. Log handlers and the screen
 * watch store their findings with Fail; Step returns false once a fault is stored or the frames
 * are used up. RunMonkey then detaches the handlers before the monkey goes away, prints a summary
 * and turns the fault into the exit code.
 */
#include "apps/monkey/monkey.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "apps/client/session/client_script.h"
#include "apps/client/session/client_window.h"
#include "apps/monkey/watch/stuck_watch.h"
#include "battleclient/session/battle_manager.h"
#include "battleclient/session/battle_ports.h"
#include "battleclient/session/replay_manager.h"
#include "battleclient/session/single_player_manager.h"
#include "foundation/common/logger.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "presentation/world/battle_world.h"
#include "screens/home/home_pages.h"
#include "shell/game_container.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_dialog.h"

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define TRELK_MONKEY_DEATH_CALLBACK 1
#endif

namespace trelk::monkey {
namespace {

using platform::engine::Component;
using platform::engine::GameObject;
using platform::ui::Vector2;

// The window's own panels are not the game's screens: the steps console
// would run scripted steps, the developer panel is the tester's.
bool IsToolRoot(const GameObject& root) {
  return root.Name() == "ClientConsole" || root.Name() == "DeveloperPanel";
}

// A ray usually hits the topmost graphic, such as a label inside a button, so the walk goes up the
// parents to find the button itself. A null `o`, a ray that hit nothing, gives false.
bool IsAtOrBelow(const GameObject* o, const GameObject& top) {
  for (; o != nullptr; o = o->Parent()) {
    if (o == &top) return true;
  }
  return false;
}

bool TakesPointer(Component* c) {
  // A Selectable is judged here alone: a disabled button may still implement a click handler, and
  // falling through to the interface checks below would count it as pressable.
  if (auto* s = dynamic_cast<platform::ui::Selectable*>(c))
    return s->IsActiveAndEnabled() && s->IsInteractable();
  if (!c->IsActiveAndEnabled()) return false;
  return dynamic_cast<platform::ui::IPointerClickHandler*>(c) != nullptr ||
         dynamic_cast<platform::ui::IPointerDownHandler*>(c) != nullptr ||
         dynamic_cast<platform::ui::IBeginDragHandler*>(c) != nullptr;
}

// A copy of what Aim needs, with no pointer into the scene. The id is the object's instance id,
// the same key that `tried_` holds; min and max are in UI units with y up.
struct Target {
  int64_t id = 0;
  std::string name;
  Vector2 min, max;
};

// What takes a press now: every active handler whose centre a ray reaches.
std::vector<Target> Pressables(platform::engine::Engine& engine, platform::ui::UiSystem& ui) {
  // The corners read below and the rays cast against them need a layout that is up to date.
  ui.UpdateLayout();
  const platform::ui::Screen& screen = ui.GetScreen();
  std::vector<Target> out;
  // An object can carry several handler components; its id is kept so that it is listed once and
  // gets no extra weight in Aim's draw.
  std::set<int64_t> seen;
  for (size_t i = 0; i < engine.RootCount(); ++i) {
    GameObject* root = engine.Root(i);
    if (root == nullptr || root->IsDestroyed() || !root->ActiveInHierarchy() || IsToolRoot(*root))
      continue;
    for (Component* c : root->GetComponentsInChildren<Component>()) {
      GameObject& o = c->Object();
      if (o.IsDestroyed() || seen.count(o.InstanceId()) != 0 || !TakesPointer(c)) continue;
      const platform::ui::RectTransform* rt = platform::ui::RectTransform::Of(&o);
      if (rt == nullptr) continue;
      const auto corners = rt->WorldCorners();
      // Corners 0 and 2 are opposite each other. Taking min and max per axis keeps lo below hi
      // even when the rectangle is mirrored.
      const Vector2 lo{std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y)};
      const Vector2 hi{std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y)};
      const Vector2 centre = (lo + hi) * 0.5f;
      if (centre.x < 0 || centre.y < 0 || centre.x >= screen.width || centre.y >= screen.height)
        continue;
      // The centre has to hit the object or something inside it. A control whose centre is covered
      // by another panel is left out, even if its edges still show.
      if (!IsAtOrBelow(ui.Raycast(centre), o)) continue;
      seen.insert(o.InstanceId());
      out.push_back({o.InstanceId(), o.Name(), lo, hi});
    }
  }
  return out;
}

// The screen as the monkey tells screens apart: the open dialogs and popups,
// and the page of the home screen.
std::string ScreenOf(platform::engine::Engine& engine, GlobalContext* context) {
  // The text is an identity as well as a description: WatchScreen compares it with the last one,
  // so anything that varies while a screen stands still must stay out of it, or the stuck time
  // would restart each time. A home page with one popup open reads like "page 2 | SomePopup".
  std::string s;
  RootUI* rootUi = context != nullptr ? context->GetRootUI() : nullptr;
  AbstractMainDialog* main = rootUi != nullptr ? rootUi->GetMainDialog() : nullptr;
  if (auto* home = dynamic_cast<IHomeScreen*>(main);
      home != nullptr && main->Object().ActiveInHierarchy()) {
    s = "page " + std::to_string(static_cast<int32_t>(home->GetCurrentlySelectedPanel()));
  }
  for (size_t i = 0; i < engine.RootCount(); ++i) {
    GameObject* root = engine.Root(i);
    if (root == nullptr || root->IsDestroyed() || !root->ActiveInHierarchy() || IsToolRoot(*root))
      continue;
    for (Component* c : root->GetComponentsInChildren<Component>()) {
      if (dynamic_cast<UIDialog*>(c) == nullptr && dynamic_cast<UIPopup*>(c) == nullptr) continue;
      if (!s.empty()) s += " | ";
      s += c->Object().Name();
    }
  }
  return s.empty() ? "(no dialog)" : s;
}

// The tick of the battle being played or watched, or -1.
int64_t BattleTick(GlobalContext* context) {
  // Each link of the chain may be null, as there is no session outside a battle. The -1 matters to
  // StuckWatch::Pressed, which counts a press on battle controls only while the tick is 0 or more.
  GameContainer* container = context != nullptr ? context->GetGameContainer() : nullptr;
  BattleSession* session = container != nullptr ? container->GetCurrentBattleSession() : nullptr;
  BattleContext* battle = nullptr;
  if (auto* m = dynamic_cast<BattleManager*>(session)) battle = m->battleContext;
  if (auto* m = dynamic_cast<BattleSinglePlayerManager*>(session)) battle = m->battleContext;
  if (auto* m = dynamic_cast<BattleReplayManager*>(session)) battle = m->battleContext;
  if (battle == nullptr || battle->battleModel == nullptr || !battle->battleModel->battle.progress)
    return -1;
  return battle->battleModel->GetCurrentTickNum();
}

// True when a press at `p` reaches a control of the battle's HUD (the
// joystick, attack, spell and dash buttons) with nothing over it: the player
// steering or fighting.
bool OnBattleControls(platform::ui::UiSystem& ui, Vector2 p) {
  // Set once something on the way up takes the pointer. Reaching the HUD returns it, so a press on
  // a passive part of the HUD does not count as playing.
  bool handled = false;
  for (GameObject* o = ui.Raycast(p); o != nullptr; o = o->Parent()) {
    // Acted on only after all of the object's components were looked at, so an object that is both
    // a dialog and the battle HUD counts as the HUD whichever component comes first.
    bool dialog = false;
    for (Component* c : o->GetComponents<Component>()) {
      if (dynamic_cast<IHudControls*>(c) != nullptr ||
          dynamic_cast<ITutorialBattleHud*>(c) != nullptr)
        return handled;
      if (dynamic_cast<UIDialog*>(c) != nullptr || dynamic_cast<UIPopup*>(c) != nullptr)
        dialog = true;
      if (TakesPointer(c)) handled = true;
    }
    if (dialog) return false;  // another dialog's or popup's control
  }
  return false;
}

// SDL copies the event into its queue, so a local one will do. SDL_PushEvent returns 1 only when
// the event was queued; 0 means an event filter dropped it, and that raises here too, because a
// lost event would make the run differ from its trace.
void Push(SDL_Event e) {
  if (SDL_PushEvent(&e) != 1)
    throw std::runtime_error(std::string("SDL_PushEvent: ") + SDL_GetError());
}

SDL_Event Blank(Uint32 type) {
  SDL_Event e;
  // SDL_Event is a union, so the whole of it is zeroed first; fields that a caller does not set
  // then read as 0 instead of leftover stack bytes.
  std::memset(&e, 0, sizeof e);
  e.type = type;
  return e;
}

// Keys and texts are picked by index from the run's random stream. Adding, removing or reordering
// entries changes what an existing seed plays.
constexpr SDL_Keycode kKeys[] = {SDLK_w,      SDLK_a,    SDLK_s,         SDLK_d,      SDLK_UP,
                                 SDLK_DOWN,   SDLK_LEFT, SDLK_RIGHT,     SDLK_SPACE,  SDLK_RETURN,
                                 SDLK_ESCAPE, SDLK_TAB,  SDLK_BACKSPACE, SDLK_DELETE, SDLK_HOME,
                                 SDLK_END,    SDLK_q,    SDLK_e};
// Besides plain text there are multi-byte characters, a blank, a markup tag and two format
// placeholders. An entry must fit SDL's fixed text buffer with its terminator, since Pointer cuts
// off what is too long.
const char* const kTexts[] = {"a",     "mock", "Zz9", " ",   "é",   "日本",
                              "ab cd", "0",    "-1",  "<b>", "{0}", "%s"};

// The monkey's hands. One gesture at a time with the pointer (a tap, a
// drag, a hold, a wheel turn), and beside it a key that may be held.
class Monkey {
 public:
  // Keeps a reference to `options`, which must outlive the monkey. The default 60 seconds give 60
  // * 60 = 3600 game frames as the stuck limit.
  explicit Monkey(const MonkeyOptions& options)
      : options_(options),
        rng_(options.seed),
        stuckFrames_(static_cast<int64_t>(options.stuckSeconds * 60)),
        watch_(stuckFrames_) {}

  // Called before each drawn frame; false stops the run.
  bool Step(client::ClientWindow& w, int64_t drawn) {
    // Set before any return, because RunMonkey compares Frame() with the wanted count to tell a
    // full run from one cut short. At 4 game frames per draw, drawn frame 10 is game frame 40.
    frame_ = drawn * options_.framesPerDraw;
    // Log handlers may have stored a fault since the last step; it ends the run here, before more
    // input is queued.
    if (fault_) return false;
    if (frame_ >= options_.frames) return false;
    // The first drawn frame only gets the resize. The renderer's size is read afresh on later
    // steps, once input is about to be made from it.
    if (drawn == 0) {
      ResizeWindow(w);
      return true;
    }
    platform::engine::Engine& engine = w.Session().GetEngine();
    // The steps console lies beneath the game's screens; a tap that falls
    // through them must not run a scripted step.
    if (!consoleSealed_) consoleSealed_ = SealConsole(engine);
    // Attaches to an engine log not met before. RunMonkey already put the default log in the list,
    // so if the session uses that one it does not get a second handler.
    if (std::find(watchedLogs_.begin(), watchedLogs_.end(), &engine.Log()) == watchedLogs_.end())
      WatchEngineLog(engine.Log());
    GlobalContext* context = w.Session().Context();
    if (context == nullptr) {
      Fail("the app quit by itself");
      return false;
    }
    // A look walks every active root, so it is done on every eighth draw: at 4 game frames per
    // draw that is every 32 frames, about half a second. A dialog that opens and closes between
    // two looks is not recorded.
    if (drawn % 8 == 0) WatchScreen(engine, context);
    if (fault_) return false;
    auto* ui = platform::ui::UiSystem::Of(engine);
    if (ui == nullptr) return true;
    height_ = static_cast<float>(w.Renderer().Height());
    width_ = static_cast<float>(w.Renderer().Width());
    Keys();
    Pointer(engine, *ui);
    return true;
  }

  // Returns false while the console's root does not exist yet, and Step then tries again on its
  // next call. Pressables already skips the console; this also covers presses aimed at a random
  // point.
  static bool SealConsole(platform::engine::Engine& engine) {
    for (size_t i = 0; i < engine.RootCount(); ++i) {
      GameObject* root = engine.Root(i);
      if (root == nullptr || root->Name() != "ClientConsole") continue;
      auto* group = root->GetComponent<platform::ui::CanvasGroup>();
      if (group == nullptr) group = &root->AddComponent<platform::ui::CanvasGroup>();
      group->SetBlocksRaycasts(false);
      group->SetInteractable(false);
      return true;
    }
    return false;
  }

  // The first fault wins: later ones are often its consequences, and RunMonkey relies on this when
  // it adds its own checks after the run. The frame is written into the text now, as `frame_` may
  // still move on.
  void Fail(std::string what) {
    if (fault_) return;
    std::ostringstream s;
    s << "seed " << options_.seed << " frame " << frame_ << ": " << what;
    fault_ = s.str();
  }
  const std::optional<std::string>& Fault() const { return fault_; }
  int64_t Frame() const { return frame_; }
  int64_t ScreensSeen() const { return static_cast<int64_t>(screensSeen_.size()); }
  int64_t Actions() const { return actions_; }
  const std::set<std::string>& Screens() const { return screensSeen_; }

  std::string Recent() const {
    std::string s;
    for (const std::string& a : recent_) s += "  " + a + "\n";
    return s;
  }

  // The errors of the engine's log (a hook or a task that threw).
  void WatchEngineLog(platform::engine::EngineLog& log) {
    // The handler captures `this` and is registered under `this` as its key, which is what Unwatch
    // uses to take it off again.
    log.AddHandler(this, [this](const platform::engine::LogMessage& m) {
      if (m.type == platform::engine::LogType::Error ||
          m.type == platform::engine::LogType::Exception ||
          m.type == platform::engine::LogType::Assert)
        ErrorLine("engine: " + m.text + (m.stackTrace.empty() ? "" : "\n" + m.stackTrace));
    });
    watchedLogs_.push_back(&log);
  }
  // After the run: the session's own log went with the session.
  void Unwatch() {
    // Only the default log outlives the session, so only it is touched; the other pointers in the
    // list may dangle by now and are dropped without being used.
    platform::engine::EngineLog::Default().RemoveHandler(this);
    watchedLogs_.clear();
  }

  // Both sources end here: engine messages with the prefix "engine: " and logger lines with their
  // channel in front. A pattern is searched anywhere in that full text, and a line that matches
  // several patterns is counted once.
  void ErrorLine(const std::string& line) {
    for (const std::regex& r : expected_) {
      if (std::regex_search(line, r)) {
        ++expectedErrors_;
        return;
      }
    }
    Fail("an error line: " + line);
  }
  void Expect(const std::vector<std::string>& patterns) {
    for (const std::string& p : patterns) expected_.emplace_back(p);
  }
  int64_t ExpectedErrors() const { return expectedErrors_; }

 private:
  // Every choice draws from the one generator, so the order and number of draws is the run. An
  // extra draw, even one whose result goes unused, shifts all that follow for a given seed. The
  // distributions are the standard library's own, so a seed's run belongs to that library.
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  float UniformF(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  // Keeps the last 24 actions for the fault report, each with its game frame in front. The line is
  // printed as an argument and never as the format, since typed text can itself contain "%s".
  void Note(std::string what) {
    ++actions_;
    std::string line = std::to_string(frame_) + " " + what;
    if (options_.trace) std::fprintf(stdout, "monkey: %s\n", line.c_str());
    recent_.push_back(std::move(line));
    if (recent_.size() > 24) recent_.pop_front();
  }

  void ResizeWindow(client::ClientWindow& w) {
    SDL_Window* native = w.GetWindow().Native();
    SDL_SetWindowSize(native, options_.width, options_.height);
    SDL_Event e = Blank(SDL_WINDOWEVENT);
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.windowID = SDL_GetWindowID(native);
    e.window.data1 = options_.width;
    e.window.data2 = options_.height;
    Push(e);
  }

  void WatchScreen(platform::engine::Engine& engine, GlobalContext* context) {
    const std::string screen = ScreenOf(engine, context);
    // Look returns true for the first screen and for each change. The tried controls belong to the
    // old screen and are forgotten, and a screen just entered needs no stuck test.
    if (watch_.Look(frame_, screen, BattleTick(context))) {
      if (options_.trace)
        std::fprintf(stdout, "monkey: %lld screen %s\n", static_cast<long long>(frame_),
                     screen.c_str());
      screensSeen_.insert(screen);
      tried_.clear();
      return;
    }
    if (watch_.Stuck(frame_)) {
      std::ostringstream s;
      s << "stuck for " << options_.stuckSeconds << " s on the screen \"" << screen << "\" ("
        << tried_.size() << " pressables tried)";
      // What a person would have read there.
      if (auto* ui = platform::ui::UiSystem::Of(engine)) {
        std::vector<std::string> texts;
        // Collects the texts in drawing order, so the last entries are the topmost. With 50 texts
        // the loop below starts at index 20 and prints the last 30.
        ui->Walk([&texts](const platform::ui::DrawItem& d) {
          const auto* l = dynamic_cast<const platform::ui::Label*>(d.graphic);
          if (l == nullptr || l->PlainText().empty()) return;
          const platform::engine::GameObject* root = &l->Object();
          while (root->Parent() != nullptr) root = root->Parent();
          if (!IsToolRoot(*root)) texts.push_back(l->PlainText());
        });
        // The top of the screen is drawn last.
        s << "; it shows:";
        for (size_t i = texts.size() > 30 ? texts.size() - 30 : 0; i < texts.size(); ++i)
          s << " \"" << texts[i] << "\"";
      }
      Fail(s.str());
    }
  }

  // A key held for a while, now and then.
  void Keys() {
    // One key at a time, with 0 meaning none. The release takes a step of its own, so a new press
    // cannot come in the same step as the last release.
    if (heldKey_ != 0) {
      if (frame_ < keyUpAt_) return;
      SDL_Event up = Blank(SDL_KEYUP);
      up.key.keysym.sym = heldKey_;
      up.key.state = SDL_RELEASED;
      Push(up);
      heldKey_ = 0;
      return;
    }
    // One chance in a hundred per step while no key is held: on average every 100 steps, or 400
    // game frames at 4 per draw.
    if (!Chance(0.01)) return;
    heldKey_ = kKeys[Uniform(0, static_cast<int>(std::size(kKeys)) - 1)];
    // Up to 180 game frames, 3 seconds. The release comes at the first step at or after this
    // frame, so with 4 frames per step a hold of 1 lasts 4.
    keyUpAt_ = frame_ + Uniform(1, 180);
    SDL_Event down = Blank(SDL_KEYDOWN);
    down.key.keysym.sym = heldKey_;
    down.key.state = SDL_PRESSED;
    Push(down);
    Note(std::string("key ") + SDL_GetKeyName(heldKey_) + " held until " +
         std::to_string(keyUpAt_));
  }

  // Window pixels (y down) of a UI point (y up).
  std::pair<int, int> Pixel(Vector2 p) const {
    // Drag ends can lie outside the window, and a flipped y can land one past the last row: in a
    // window 270 high, y = 0 gives 270 and is clamped to 269. The width and height must be at
    // least 1, as std::clamp needs its bounds in order.
    const int x = std::clamp(static_cast<int>(p.x), 0, static_cast<int>(width_) - 1);
    const int y = std::clamp(static_cast<int>(height_ - p.y), 0, static_cast<int>(height_) - 1);
    return {x, y};
  }
  void Move(Vector2 p) {
    const auto [x, y] = Pixel(p);
    SDL_Event e = Blank(SDL_MOUSEMOTION);
    e.motion.x = x;
    e.motion.y = y;
    // The button mask marks the motion as part of a drag; without it a move during a gesture would
    // read as plain hovering.
    e.motion.state = pointerDown_ ? SDL_BUTTON_LMASK : 0;
    Push(e);
  }
  void Button(Vector2 p, bool down) {
    const auto [x, y] = Pixel(p);
    SDL_Event e = Blank(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    Push(e);
    // Remembered for the mask in Move, so the moves between press and release carry the held
    // button.
    pointerDown_ = down;
  }

  Vector2 Anywhere() { return {UniformF(0, width_ - 1), UniformF(0, height_ - 1)}; }

  // Half the gestures start on something that takes a press: one not yet
  // tried on this screen when there is one, so that a screen's way out is
  // found well within the time it is given.
  Vector2 Aim(platform::engine::Engine& engine, platform::ui::UiSystem& ui, std::string& what,
              bool press) {
    // A person who finds nothing happening tries the buttons.
    const bool restless = watch_.Trying(frame_) > stuckFrames_ / 3;
    if (Chance(restless ? 0.9 : 0.5)) {
      std::vector<Target> all = Pressables(engine, ui);
      // Points into `all`, which must not change while these pointers are in use.
      std::vector<const Target*> fresh;
      for (const Target& t : all) {
        if (tried_.count(t.id) == 0) fresh.push_back(&t);
      }
      const Target* t = nullptr;
      if (!fresh.empty()) {
        t = fresh[static_cast<size_t>(Uniform(0, static_cast<int>(fresh.size()) - 1))];
      } else if (!all.empty()) {
        t = &all[static_cast<size_t>(Uniform(0, static_cast<int>(all.size()) - 1))];
      }
      if (t != nullptr) {
        // Only taps mark a control as tried. Drags, holds and wheel turns pass false, as they may
        // not activate it, so it stays first in line for a tap.
        if (press) tried_.insert(t->id);
        what = "\"" + t->name + "\"";
        // Inside the rectangle, mostly near its centre.
        const Vector2 c = (t->min + t->max) * 0.5f;
        const Vector2 half = (t->max - t->min) * 0.5f;
        // `k` is the share of the half size that is used. For a control 100 wide centred at x =
        // 200, 0.3 gives 185 to 215 and 0.95 gives 152.5 to 247.5. Pressables tested only the
        // centre, so a point near the edge may hit something else.
        const float k = Chance(0.7) ? 0.3f : 0.95f;
        return {c.x + UniformF(-k, k) * half.x, c.y + UniformF(-k, k) * half.y};
      }
    }
    const Vector2 p = Anywhere();
    what = "anywhere";
    return p;
  }

  // The pointer's gesture under way, one move a look; a new one once done.
  void Pointer(platform::engine::Engine& engine, platform::ui::UiSystem& ui) {
    // Set after a finished gesture and by waits. Keys runs before this and is not held up, so keys
    // go up and down during pauses too.
    if (frame_ < busyUntil_) return;
    if (gestureLeft_ > 0) {
      --gestureLeft_;
      // Counted down first, so the last move lands exactly on `to_`: with 4 steps t runs 0.25,
      // 0.5, 0.75, 1. A hold has from_ equal to to_ and repeats the same point.
      const float t = 1.0f - static_cast<float>(gestureLeft_) / static_cast<float>(gestureSteps_);
      const Vector2 p = from_ + (to_ - from_) * t;
      Move(p);
      if (gestureLeft_ == 0) {
        Button(p, false);
        busyUntil_ = frame_ + Pause();
      }
      return;
    }
    std::string what;
    // Out of 100: 55 taps, 20 drags, 8 holds, 5 wheel turns, 4 texts and 8 waits.
    const int kind = Uniform(0, 99);
    if (kind < 55) {
      const Vector2 p = Aim(engine, ui, what, true);
      Move(p);
      // The ray is cast while the press is only being queued, so it sees the screen the press was
      // aimed at and not what the press opens or closes.
      watch_.Pressed(frame_, OnBattleControls(ui, p));
      Button(p, true);
      Button(p, false);
      Note("tap " + what + Where(p));
      busyUntil_ = frame_ + Pause();
    } else if (kind < 75) {
      // A drag: pressed somewhere, moved a frame at a time, let go elsewhere.
      from_ = Aim(engine, ui, what, false);
      to_ = Chance(0.5) ? Anywhere() : from_ + Vector2{UniformF(-200, 200), UniformF(-200, 200)};
      gestureSteps_ = gestureLeft_ = Uniform(2, 40);
      watch_.Pressed(frame_, OnBattleControls(ui, from_));
      Move(from_);
      Button(from_, true);
      Note("drag from " + what + Where(from_) + " to" + Where(to_) + " over " +
           std::to_string(gestureSteps_));
    } else if (kind < 83) {
      // A hold: pressed and kept still (an attack, a long press).
      from_ = to_ = Aim(engine, ui, what, false);
      // Counted in steps, not game frames: 150 steps at 4 frames per draw hold the button for 600
      // frames, or 10 seconds.
      gestureSteps_ = gestureLeft_ = Uniform(10, 150);
      watch_.Pressed(frame_, OnBattleControls(ui, from_));
      Move(from_);
      Button(from_, true);
      Note("hold " + what + Where(from_) + " for " + std::to_string(gestureSteps_));
    } else if (kind < 88) {
      const Vector2 p = Aim(engine, ui, what, false);
      // The wheel event is given no position, so the pointer has to be over the target first.
      Move(p);
      SDL_Event e = Blank(SDL_MOUSEWHEEL);
      e.wheel.y = Chance(0.5) ? Uniform(1, 3) : -Uniform(1, 3);
      e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      Push(e);
      Note("wheel " + std::to_string(e.wheel.y) + " over " + what + Where(p));
      busyUntil_ = frame_ + Pause();
    } else if (kind < 92) {
      SDL_Event e = Blank(SDL_TEXTINPUT);
      const char* text = kTexts[Uniform(0, static_cast<int>(std::size(kTexts)) - 1)];
      // Copies at most one byte less than the buffer; Blank zeroed the rest, which leaves the
      // terminator in place.
      std::strncpy(e.text.text, text, sizeof e.text.text - 1);
      Push(e);
      Note(std::string("type \"") + text + "\"");
      busyUntil_ = frame_ + Pause();
    } else {
      // A wait: a person reading, or looking away for a while.
      const int wait = Chance(0.2) ? Uniform(300, 1800) : Uniform(30, 300);
      Note("wait " + std::to_string(wait));
      busyUntil_ = frame_ + wait;
      // One wait can take 1800 frames, half the default stuck limit, so the watch is told how long
      // it is.
      watch_.Waited(wait);
    }
  }

  static std::string Where(Vector2 p) {
    return " (" + std::to_string(static_cast<int>(p.x)) + "," +
           std::to_string(static_cast<int>(p.y)) + ")";
  }
  // In game frames; 0 lets the next gesture start on the very next step.
  int Pause() { return Chance(0.3) ? 0 : Uniform(2, 40); }

  const MonkeyOptions& options_;
  std::mt19937_64 rng_;
  // Must stay declared before `watch_`: members are initialised in declaration order, and `watch_`
  // is built from this value.
  int64_t stuckFrames_;
  int64_t frame_ = 0;
  float width_ = 0, height_ = 0;
  std::optional<std::string> fault_;
  std::deque<std::string> recent_;
  int64_t actions_ = 0;
  // The pointer's gesture.
  int64_t busyUntil_ = 0;
  int gestureLeft_ = 0, gestureSteps_ = 1;
  Vector2 from_, to_;
  bool pointerDown_ = false;
  SDL_Keycode heldKey_ = 0;
  int64_t keyUpAt_ = 0;
  // The screen and the time spent on it with nothing getting anywhere.
  StuckWatch watch_;
  std::set<int64_t> tried_;
  std::set<std::string> screensSeen_;
  std::vector<std::regex> expected_;
  int64_t expectedErrors_ = 0;
  std::vector<platform::engine::EngineLog*> watchedLogs_;
  bool consoleSealed_ = false;
};

// Error lines go to the monkey; every line to the log beside it.
class MonkeyLogger final : public common::LineLogger {
 public:
  // Holds references only, so the logger has to be taken out of MWLogger before the monkey or the
  // stream goes away.
  MonkeyLogger(Monkey& monkey, std::ostream& log) : monkey_(monkey), log_(log) {}

 protected:
  void WriteLine(common::LogLevel level, const std::string_view* channel,
                 std::string_view text) override {
    std::string line =
        channel != nullptr ? std::string(*channel) + ": " + std::string(text) : std::string(text);
    // Levels below Warn are not written. An error is written before the monkey judges it, so
    // expected errors show up in the log as well.
    if (level >= common::LogLevel::Warn) {
      log_ << (level == common::LogLevel::Error ? "error: " : "warning: ") << line << "\n";
    }
    if (level == common::LogLevel::Error) monkey_.ErrorLine(line);
  }

 private:
  Monkey& monkey_;
  std::ostream& log_;
};

// Set only around the client's run. The death callback is a plain function without an argument, so
// it finds the monkey through this pointer, and null means there is nothing to report.
Monkey* g_dying = nullptr;

#ifdef TRELK_MONKEY_DEATH_CALLBACK
// A sanitizer's report ends the process: the seed, frame and last actions
// first, so that the run can be played again up to there.
void OnDeath() {
  if (g_dying == nullptr) return;
  std::fprintf(stderr, "monkey: died at frame %lld; the last actions:\n%s",
               static_cast<long long>(g_dying->Frame()), g_dying->Recent().c_str());
}
#endif

class NullBuffer final : public std::streambuf {
 protected:
  // Returning the character reports success, so a stream on this buffer stays good and swallows
  // what it is given. There is no put area, so each character comes through here.
  int overflow(int c) override { return c; }
};

}  // namespace

const std::vector<std::string>& DefaultExpectedErrors() {
  // These are regular expressions searched in the line, not literal text; characters with a
  // special meaning need escaping.
  static const std::vector<std::string> expected = {
      // The offline backend knows only the player's own alliance and raises
      // for any other while the player has none.
      "mock service: the local player has no alliance",
  };
  return expected;
}

// The defaults are written out by hand and have to be changed together with those in
// MonkeyOptions.
void PrintMonkeyHelp(std::ostream& out) {
  out << "trelk_monkey: random taps, drags, keys and waits on the client's screens\n"
         "  --seed N          the run's seed (default 1); the same seed plays the same run\n"
         "  --frames N        game frames of 1/60 s to play (default 100000)\n"
         "  --data DIR        the offline player's folder (default: a fresh temporary one)\n"
         "  --expect REGEX    an error line that is no fault (repeatable)\n"
         "  --stuck-seconds S game time on one screen before that is a fault (default 60)\n"
         "  --frames-per-draw N game frames per drawn frame (default 4)\n"
         "  --size WxH        the window's size (default 480x270)\n"
         "  --tutorial        play the new player's tutorials instead of skipping them\n"
         "  --trace           print every action and screen change\n"
         "  --verbose         print what the screens show\n"
         "Exit 0: nothing found; 1: a fault (seed, frame and the last actions on stderr); 2: a bad "
         "argument.\n";
}

MonkeyOptions ParseMonkeyArguments(const std::vector<std::string>& args,
                                   std::string defaultResourcesDir, bool& help) {
  MonkeyOptions o;
  o.resourcesDir = std::move(defaultResourcesDir);
  help = false;
  // Advances the caller's index, so the loop does not read the value as a flag. Whatever follows
  // is taken: "--data --trace" names a folder called "--trace".
  auto value = [&args](size_t& i) -> const std::string& {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
  };
  auto integer = [](const std::string& flag, const std::string& text, int64_t least) {
    size_t used = 0;
    int64_t v = 0;
    try {
      v = std::stoll(text, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // The whole text must be a number: "12x" stops after 2 of 3 characters and is refused. Empty,
    // non-numeric and overflowing text makes stoll throw, which lands here with `used` at 0.
    if (used == 0 || used != text.size() || v < least)
      throw std::invalid_argument(flag + " needs an integer of at least " + std::to_string(least) +
                                  ", not '" + text + "'");
    return v;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      // Parsing goes on, so a bad argument after --help still throws.
      help = true;
    } else if (a == "--seed") {
      o.seed = static_cast<uint64_t>(integer(a, value(i), 0));
    } else if (a == "--frames") {
      o.frames = integer(a, value(i), 1);
    } else if (a == "--data") {
      o.dataDir = value(i);
    } else if (a == "--resources") {
      o.resourcesDir = value(i);
    } else if (a == "--expect") {
      const std::string& p = value(i);
      try {
        // Compiled only to find a bad pattern now, as an argument error; Monkey::Expect compiles
        // it again for use.
        std::regex check(p);
      } catch (const std::regex_error&) {
        throw std::invalid_argument("--expect needs a regular expression, not '" + p + "'");
      }
      o.expectedErrors.push_back(p);
    } else if (a == "--stuck-seconds") {
      o.stuckSeconds = static_cast<double>(integer(a, value(i), 1));
    } else if (a == "--frames-per-draw") {
      o.framesPerDraw = static_cast<int>(integer(a, value(i), 1));
    } else if (a == "--size") {
      const std::string& s = value(i);
      const size_t x = s.find('x');
      if (x == std::string::npos) throw std::invalid_argument("--size needs WxH, not '" + s + "'");
      // Split at the first x: "480x270" gives 480 and 270, while "480x270x2" leaves "270x2", which
      // the integer check refuses.
      o.width = static_cast<int>(integer(a, s.substr(0, x), 160));
      o.height = static_cast<int>(integer(a, s.substr(x + 1), 90));
    } else if (a == "--tutorial") {
      o.tutorial = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else {
      throw std::invalid_argument("unknown argument '" + a + "'");
    }
  }
  return o;
}

int RunMonkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err) {
  // A trace read while the run goes on, and up to a crash.
  if (options.trace) std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // Never a display and never a sound card.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Nor the desktop's web browser: SDL opens pages through xdg-open, found
  // first on the path in a folder of the monkey's own, where it does nothing.
  const std::filesystem::path opener =
      std::filesystem::temp_directory_path() / ("trelk-monkey-bin-" + std::to_string(::getpid()));
  std::filesystem::create_directories(opener);
  {
    // The inner block closes the file, so the script is complete on disk before it is made
    // executable.
    std::ofstream script(opener / "xdg-open");
    script << "#!/bin/sh\nexit 0\n";
  }
  std::filesystem::permissions(opener / "xdg-open", std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  setenv("PATH",
         (opener.string() + (path != nullptr ? std::string(":") + path : std::string())).c_str(),
         1);

  std::filesystem::path data = options.dataDir;
  bool temporary = false;
  if (data.empty()) {
    data = std::filesystem::temp_directory_path() /
           ("trelk-monkey-" + std::to_string(options.seed) + "-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id and seed may have left, so the player starts
    // fresh. Only a folder made here is removed after the run; one named by the caller is kept.
    std::filesystem::remove_all(data);
    temporary = true;
  }

  Monkey monkey(options);
  // Patterns go in before any logger or handler is attached, so an expected line is recognised
  // from the first message on.
  monkey.Expect(DefaultExpectedErrors());
  monkey.Expect(options.expectedErrors);
  g_dying = &monkey;
#ifdef TRELK_MONKEY_DEATH_CALLBACK
  __sanitizer_set_death_callback(OnDeath);
#endif
  common::MWLogger::Init(common::LoggerList{std::make_shared<MonkeyLogger>(monkey, err)});
  monkey.WatchEngineLog(platform::engine::EngineLog::Default());

  NullBuffer nothing;
  std::ostream quiet(&nothing);
  client::ClientOptions client;
  client.resourcesDir = options.resourcesDir;
  client.dataDir = data.string();
  client.seed = options.seed;
  client.skipTutorial = !options.tutorial;
  client.window = true;
  client.steps = {"login-mock"};
  // Leaves room for Step to end the run itself. With 10 frames at 4 per draw, Step has to see
  // frames 0, 4, 8 and 12, and 10 / 4 + 2 gives those 4.
  client.windowFrames = options.frames / options.framesPerDraw + 2;
  client.windowFramesPerDraw = options.framesPerDraw;
  client.beforeWindowFrame = [&monkey](client::ClientWindow& w, int64_t drawn) {
    return monkey.Step(w, drawn);
  };
  std::ostringstream clientErr;
  const int code = client::RunClient(client, options.verbose ? out : quiet, clientErr);
  monkey.Unwatch();
  g_dying = nullptr;
  // Drops the MonkeyLogger, which refers to the local monkey and to `err`.
  common::MWLogger::Init(common::LoggerList{});
  // Cleanup goes through an error code, so a folder that cannot be removed neither throws nor
  // changes the result.
  std::error_code ec;
  std::filesystem::remove_all(opener, ec);
  if (temporary) std::filesystem::remove_all(data, ec);
  // Takes effect only when no fault was stored during the run, as does the frame check that
  // follows; a run stopped early by a fault keeps that fault's text.
  if (code != 0) monkey.Fail("the client failed: " + clientErr.str());
  // Only the monkey closes the window, at the run's end: anything else
  // (a signal SDL turned into a quit, say) cut the run short.
  if (monkey.Frame() < options.frames) monkey.Fail("the window closed before the run's end");

  out << "monkey: seed " << options.seed << ", " << monkey.Frame() << " of " << options.frames
      << " frames, " << monkey.Actions() << " actions, " << monkey.ScreensSeen()
      << " screens seen, " << monkey.ExpectedErrors() << " expected error lines\n";
  if (options.trace) {
    for (const std::string& s : monkey.Screens()) out << "monkey: seen " << s << "\n";
  }
  if (monkey.Fault()) {
    err << "monkey: FAULT " << *monkey.Fault() << "\nmonkey: the last actions:\n"
        << monkey.Recent();
    return 1;
  }
  out << "monkey: nothing found\n";
  return 0;
}

}  // namespace trelk::monkey
