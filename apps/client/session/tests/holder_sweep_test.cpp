// The client's screens while the backend replaces what they show: every few
// frames a reply header replaces each part of the player and a new game
// configuration is installed, both equal by value to what they replace, so
// a screen that kept a pointer or reference into the old ones across
// frames reads freed memory (the tests run under AddressSanitizer) while
// one that keeps ids and looks them up goes on as before. Each replacement
// checks that what it replaced was freed, so that nothing keeping the old
// ones alive can hide a holder from the sanitizer.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "apps/client/session/client_script.h"
#include "gameconfig/game_config.h"
#include "gameconfig/loading/config_handler.h"
#include "platform/engine/engine.h"
#include "platform/tests/test_support.h"
#include "platform/ui/ui_driver.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "player/player_state.h"
#include "screens/home/main_dialog.h"
#include "screens/home/menu_bar.h"
#include "shell/global_context.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"

static void PrintTo(PanelType type, std::ostream* os) { *os << PanelTypeName(type); }

namespace {

using platform::engine::GameObject;
using trelk::client::ClientDriver;
using trelk::client::ClientOptions;

// Often enough to land inside any wait a holder keeps across, rarely enough
// that copying the configuration leaves the run its pace.
constexpr int kChurnEvery = 10;

// Whether the memory at `p` was freed: the sanitizer poisons freed memory and
// holds it back from reuse for a while. Without the sanitizer, taken as freed.
bool Freed(const void* p) {
#if defined(__SANITIZE_ADDRESS__)
  return __asan_address_is_poisoned(p) != 0;
#else
  (void)p;
  return true;
#endif
}

// What the replacements found still alive after replacing it.
struct Survivors {
  int64_t configurations = 0;
  std::vector<std::string> parts;
};

// A reply header with every part of the player, and a configuration download.
void ReplaceEverything(GlobalContext& context, Survivors& survivors) {
  if (UserProfile* local = context.GetLocalPlayerOrNull(); local != nullptr && local->player.get() != nullptr) {
    trelk::game::model::PlayerTO& player = *local->player;
    const std::pair<const char*, const void*> old[] = {
        {"coreInfo", player.coreInfo.get()},
        {"heroes", player.heroes.get()},
        {"profile", player.profile.get()},
        {"battleConnection", player.battleConnection.get()},
        {"additionalCollectibles", player.additionalCollectibles.get()},
        {"additionalInfo", player.additionalInfo.get()},
        {"playerAlliance", player.playerAlliance.get()},
        {"questsProgress", player.questsProgress.get()},
        {"linkedAccounts", player.linkedAccounts.get()},
    };
    trelk::game::model::PlayerTO header = player;
    player.StoreHeaderParts(std::move(header));
    for (const auto& [name, part] : old) {
      if (part != nullptr && !Freed(part)) survivors.parts.emplace_back(name);
    }
  }
  if (auto* configs = context.gameConfigHandler.get(); configs != nullptr && configs->config != nullptr) {
    const std::weak_ptr<trelk::gameconfig::GameConfig> old = configs->config;
    configs->OnConfigLoaded(std::make_shared<trelk::gameconfig::GameConfig>(*configs->config),
                            configs->LastConfigVersion());
    if (!old.expired()) ++survivors.configurations;
  }
}

// The driver's context is looked up each frame: the idle step logs in anew.
struct Churn {
  ClientDriver* driver = nullptr;
  int64_t frames = 0;
  int64_t replaced = 0;
  Survivors survivors;
  void operator()() {
    if (driver == nullptr || ++frames % kChurnEvery != 0) return;
    if (GlobalContext* context = driver->Context()) {
      ReplaceEverything(*context, survivors);
      ++replaced;
    }
  }
};

// Nothing the replacements replaced stayed alive: a holder of it would read
// memory that still holds the old values, unseen.
void ExpectAllFreed(const Churn& churn) {
  EXPECT_EQ(churn.survivors.configurations, 0) << "replaced configurations kept alive";
  EXPECT_TRUE(churn.survivors.parts.empty())
      << "replaced player parts kept alive, the first: " << churn.survivors.parts.front();
}

ClientOptions Options(const std::string& data, Churn& churn) {
  ClientOptions options;
  options.resourcesDir = TRELK_CONTENT_DIR;
  options.dataDir = data;
  options.skipTutorial = true;
  options.afterFrame = [&churn](platform::engine::Engine&, std::string_view) { churn(); };
  return options;
}

TEST(HolderSweep, TheWholeSessionRunsWithThePlayerAndConfigurationReplacedEveryFewFrames) {
  platform::testing::TempDir dir;
  Churn churn;
  ClientOptions options = Options((dir.Path() / "data").string(), churn);
  options.skipTutorial = false;
  std::ostringstream out;
  {
    ClientDriver driver(options, out);
    churn.driver = &driver;
    // The session's screens and one battle of each kind of dialog around it;
    // the other modes' battles add no screen of their own.
    for (const char* step : {"login-mock", "first-hero", "tutorial-battle", "ui-tutorial", "home", "gacha",
                             "level-up", "deck", "profile", "lobby-battle", "private-room", "replay", "alliance",
                             "leaderboards", "inbox", "quit"}) {
      ASSERT_NO_THROW(driver.Run(step)) << step << "\n" << out.str();
    }
    churn.driver = nullptr;
  }
  EXPECT_GT(churn.replaced, 300) << "the session ran long under replacement";
  ExpectAllFreed(churn);
}

// ---------------------------------------------------------------- presses

std::string PathOf(const GameObject& o) {
  std::string path = o.Name();
  for (const GameObject* p = o.Parent(); p != nullptr; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

MainDialog* Home(GlobalContext& context) {
  RootUI* root = context.GetRootUI();
  auto* home = root != nullptr ? dynamic_cast<MainDialog*>(root->GetMainDialog()) : nullptr;
  return home != nullptr && home->Object().ActiveInHierarchy() ? home : nullptr;
}

bool AtOrBelow(const GameObject* hit, const GameObject& o) {
  for (; hit != nullptr; hit = hit->Parent()) {
    if (hit == &o) return true;
  }
  return false;
}

// A button a person could press: shown, enabled, and what a tap on its
// centre reaches (not a page scrolled out of the window, nor one that a
// dialog covers).
bool Reachable(platform::ui::UiDriver& hands, const platform::ui::Button& b) {
  if (!b.Object().ActiveInHierarchy() || !b.IsInteractable()) return false;
  return AtOrBelow(hands.System().Raycast(hands.CenterOf(b.Object())), b.Object());
}

// The buttons under `root` by path, rows of one list told apart by "#n".
std::vector<std::pair<std::string, platform::ui::Button*>> Keyed(const GameObject& root) {
  std::vector<std::pair<std::string, platform::ui::Button*>> keyed;
  std::map<std::string, int> seen;
  for (platform::ui::Button* b : root.GetComponentsInChildren<platform::ui::Button>()) {
    const std::string path = PathOf(b->Object());
    keyed.emplace_back(path + "#" + std::to_string(seen[path]++), b);
  }
  return keyed;
}

// A logged-in player on the home screen, the replacements running.
struct Session {
  Session() : driver(Options((dir.Path() / "data").string(), churn), out) {
    churn.driver = &driver;
    driver.Run("login-mock");
    // Through every page once: the guided first steps are over.
    driver.Run("home");
  }
  ~Session() {
    churn.driver = nullptr;
    ExpectAllFreed(churn);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) driver.Frame();
  }
  GlobalContext& Context() { return *driver.Context(); }
  platform::ui::UiDriver Hands() { return platform::ui::UiDriver(*platform::ui::UiSystem::Of(Context().GetEngine())); }
  MainDialog* OnPage(PanelType page) {
    MainDialog* home = Home(Context());
    if (home == nullptr) return nullptr;
    home->ToPanel(page);
    Frames(60);
    return Home(Context());
  }
  // The frontmost dialog open over the home screen (a popup's frame, a
  // room), or null when the home screen is in front.
  GameObject* Front() {
    MainDialog* home = Home(Context());
    GameObject* dialogs = home != nullptr ? home->Object().Parent() : nullptr;
    if (dialogs == nullptr) return nullptr;
    for (size_t i = dialogs->ChildCount(); i-- > 0;) {
      GameObject* dialog = dialogs->Child(i);
      if (dialog == &home->Object()) return nullptr;
      if (dialog->ActiveInHierarchy()) return dialog;
    }
    return nullptr;
  }
  // The keys of the buttons a person could press under `root` as it stands.
  std::vector<std::string> Offered(const GameObject& root) {
    platform::ui::UiDriver hands = Hands();
    std::vector<std::string> keys;
    for (const auto& [key, button] : Keyed(root)) {
      if (Reachable(hands, *button)) keys.push_back(key);
    }
    return keys;
  }
  // A tap on the button `key` names under `root`; false when no tap would reach it.
  bool Press(const GameObject& root, const std::string& key) {
    platform::ui::UiDriver hands = Hands();
    for (const auto& [k, button] : Keyed(root)) {
      if (k != key) continue;
      if (!Reachable(hands, *button)) return false;
      hands.Tap(hands.CenterOf(button->Object()));
      Frames(60);
      return true;
    }
    return false;
  }
  // Whatever the presses opened over the home screen closes again; false
  // when a dialog other than a popup stays in front.
  bool CloseFront() {
    RootUI* root = Context().GetRootUI();
    for (int i = 0; i < 8 && root->GetTopLevelFrame() != nullptr; ++i) {
      root->GetTopLevelFrame()->OnPopupDialogClosed();
      Frames(20);
    }
    return Home(Context()) == nullptr || Front() == nullptr;
  }

  platform::testing::TempDir dir;
  Churn churn;
  std::ostringstream out;
  ClientDriver driver;
};

// A page of the home screen, each button it offers pressed in turn, and
// each button of the popup or dialog a press opens, the frames after every
// press run under the replacements. A press that leaves the home screen (a
// battle, a lobby) runs a while there, as does a dialog that no popup's
// close takes away (a room), and the next press starts from a new login.
// One case per page, so that each stays short and they run side by side;
// the buttons around the pages are pressed in the Main page's case.
class HolderSweepPage : public ::testing::TestWithParam<PanelType> {};

TEST_P(HolderSweepPage, EveryButtonAndEveryButtonOfItsPopupsIsPressedWithThePlayerAndConfigurationReplaced) {
  const PanelType type = GetParam();
  constexpr size_t kMostInAPopup = 12;
  std::unique_ptr<Session> session;
  size_t pressed = 0;
  // The page up after a login when the last press left the home screen.
  auto page = [&session, type]() -> MainDialog* {
    if (session == nullptr) session = std::make_unique<Session>();
    return session->OnPage(type);
  };
  auto end = [&session] {
    session->Frames(120);
    session.reset();
  };
  // After a press: a session that left the home screen runs a while there and ends.
  auto stillHome = [&session, &end] {
    if (Home(session->Context()) != nullptr) return true;
    end();
    return false;
  };
  auto closeFront = [&session, &end] {
    if (!session->CloseFront()) end();
  };
  MainDialog* home = page();
  ASSERT_NE(home, nullptr);
  ASSERT_NE(home->GetPanel(type), nullptr);
  // The page's own buttons; those around the pages (the top bar, the
  // profile area, the menu) are the same on every page and go with Main's.
  const GameObject& ownPage = home->GetPanel(type)->Object();
  const std::string pagePrefix = PathOf(ownPage) + "/";
  const std::string pagesPrefix = PathOf(*ownPage.Parent()) + "/";
  std::vector<std::string> offered;
  for (const std::string& key : session->Offered(home->Object())) {
    if (key.starts_with(pagePrefix) || (type == PanelType::Main && !key.starts_with(pagesPrefix))) {
      offered.push_back(key);
    }
  }
  for (const std::string& path : offered) {
    SCOPED_TRACE(path);
    home = page();
    ASSERT_NE(home, nullptr);
    if (!session->Press(home->Object(), path)) continue;  // an earlier press changed the page
    ++pressed;
    if (!stillHome()) continue;
    GameObject* front = session->Front();
    std::vector<std::string> inside = front != nullptr ? session->Offered(*front) : std::vector<std::string>{};
    if (inside.size() > kMostInAPopup) inside.resize(kMostInAPopup);
    closeFront();
    for (const std::string& button : inside) {
      SCOPED_TRACE(button);
      home = page();
      ASSERT_NE(home, nullptr);
      if (!session->Press(home->Object(), path) || !stillHome()) continue;
      front = session->Front();
      if (front == nullptr || !session->Press(*front, button)) {
        closeFront();
        continue;
      }
      ++pressed;
      session->Frames(30);
      if (stillHome()) closeFront();
    }
  }
  EXPECT_GT(pressed, 0u) << "no tap reached a button the page offered";
}

INSTANTIATE_TEST_SUITE_P(Pages, HolderSweepPage,
                         ::testing::Values(PanelType::Main, PanelType::ModeSelector, PanelType::Deck, PanelType::Shop,
                                           PanelType::Map, PanelType::Friends, PanelType::Clan,
                                           PanelType::Tournament),
                         [](const ::testing::TestParamInfo<PanelType>& param) {
                           return std::string(PanelTypeName(param.param));
                         });

}  // namespace
