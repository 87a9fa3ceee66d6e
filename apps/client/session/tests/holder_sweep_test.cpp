// The client's screens while the backend replaces what they show: every few
// frames a reply header replaces each part of the player and a new game
// configuration is installed, both equal by value to what they replace, so
// a screen that kept a pointer or reference into the old ones across
// frames reads freed memory (the tests run under AddressSanitizer) while
// one that keeps ids and looks them up goes on as before.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

// A reply header with every part of the player, and a configuration download.
void ReplaceEverything(GlobalContext& context) {
  if (UserProfile* local = context.GetLocalPlayerOrNull(); local != nullptr && local->player.get() != nullptr) {
    trelk::game::model::PlayerTO header = *local->player;
    local->player->StoreHeaderParts(std::move(header));
  }
  if (auto* configs = context.gameConfigHandler.get(); configs != nullptr && configs->config != nullptr) {
    configs->OnConfigLoaded(std::make_shared<trelk::gameconfig::GameConfig>(*configs->config),
                            configs->LastConfigVersion());
  }
}

// The driver's context is looked up each frame: the idle step logs in anew.
struct Churn {
  ClientDriver* driver = nullptr;
  int64_t frames = 0;
  int64_t replaced = 0;
  void operator()() {
    if (driver == nullptr || ++frames % kChurnEvery != 0) return;
    if (GlobalContext* context = driver->Context()) {
      ReplaceEverything(*context);
      ++replaced;
    }
  }
};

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

// The buttons a person could press under `root` as it stands, by path.
std::vector<std::string> Offered(const GameObject& root) {
  std::vector<std::string> paths;
  for (platform::ui::Button* b : root.GetComponentsInChildren<platform::ui::Button>()) {
    if (b->Object().ActiveInHierarchy() && b->IsInteractable()) paths.push_back(PathOf(b->Object()));
  }
  return paths;
}

platform::ui::Button* ButtonAt(const GameObject& root, const std::string& path) {
  for (platform::ui::Button* b : root.GetComponentsInChildren<platform::ui::Button>()) {
    if (PathOf(b->Object()) == path && b->Object().ActiveInHierarchy() && b->IsInteractable()) return b;
  }
  return nullptr;
}

// A logged-in player on the home screen, the replacements running.
struct Session {
  Session() : driver(Options((dir.Path() / "data").string(), churn), out) {
    churn.driver = &driver;
    driver.Run("login-mock");
    // Through every page once: the guided first steps are over.
    driver.Run("home");
  }
  ~Session() { churn.driver = nullptr; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) driver.Frame();
  }
  GlobalContext& Context() { return *driver.Context(); }
  MainDialog* OnPage(PanelType page) {
    MainDialog* home = Home(Context());
    if (home == nullptr) return nullptr;
    home->ToPanel(page);
    Frames(60);
    return Home(Context());
  }
  // The popup open over the home screen, if any.
  GameObject* Opened() {
    PopUpDialog* frame = Context().GetRootUI()->GetTopLevelFrame();
    return frame != nullptr && !frame->IsClosing() ? &frame->Object() : nullptr;
  }
  // Whatever the presses opened over the home screen closes again.
  void CloseOpened() {
    RootUI* root = Context().GetRootUI();
    for (int i = 0; i < 8 && root->GetTopLevelFrame() != nullptr; ++i) {
      root->GetTopLevelFrame()->OnPopupDialogClosed();
      Frames(20);
    }
  }
  // A tap on the button at `path` under `root`; false when it is not there.
  bool Press(const GameObject& root, const std::string& path) {
    platform::ui::Button* button = ButtonAt(root, path);
    if (button == nullptr) return false;
    platform::ui::UiDriver hands(*platform::ui::UiSystem::Of(Context().GetEngine()));
    hands.Tap(hands.CenterOf(button->Object()));
    Frames(60);
    return true;
  }

  platform::testing::TempDir dir;
  Churn churn;
  std::ostringstream out;
  ClientDriver driver;
};

// A page of the home screen, each button it offers pressed in turn, and
// each button of the popup a press opens, the frames after every press run
// under the replacements; a press that leaves the home screen (a battle, a
// lobby) runs a while there, and the next press starts from a new login.
// One case per page, so that each stays short and they run side by side.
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
  // After a press: a session that left the home screen runs a while there and ends.
  auto stillHome = [&session] {
    if (Home(session->Context()) != nullptr) return true;
    session->Frames(120);
    session.reset();
    return false;
  };
  MainDialog* home = page();
  ASSERT_NE(home, nullptr);
  const std::vector<std::string> offered = Offered(home->Object());
  for (const std::string& path : offered) {
    SCOPED_TRACE(path);
    home = page();
    ASSERT_NE(home, nullptr);
    if (!session->Press(home->Object(), path)) continue;  // an earlier press changed the page
    ++pressed;
    if (!stillHome()) continue;
    GameObject* popup = session->Opened();
    std::vector<std::string> inside = popup != nullptr ? Offered(*popup) : std::vector<std::string>{};
    if (inside.size() > kMostInAPopup) inside.resize(kMostInAPopup);
    session->CloseOpened();
    for (const std::string& button : inside) {
      SCOPED_TRACE(button);
      home = page();
      ASSERT_NE(home, nullptr);
      if (!session->Press(home->Object(), path) || !stillHome()) continue;
      popup = session->Opened();
      if (popup == nullptr || !session->Press(*popup, button)) {
        session->CloseOpened();
        continue;
      }
      ++pressed;
      session->Frames(30);
      if (stillHome()) session->CloseOpened();
    }
  }
  EXPECT_GT(pressed, 0u) << "the page offered nothing to press";
}

INSTANTIATE_TEST_SUITE_P(Pages, HolderSweepPage,
                         ::testing::Values(PanelType::Main, PanelType::ModeSelector, PanelType::Deck, PanelType::Shop,
                                           PanelType::Map, PanelType::Friends, PanelType::Clan,
                                           PanelType::Tournament),
                         [](const ::testing::TestParamInfo<PanelType>& param) {
                           return std::string(PanelTypeName(param.param));
                         });

}  // namespace
