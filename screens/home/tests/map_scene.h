#pragma once

// The battle pages in a dialog scene: a small configuration of five maps, a
// player with three battle slots, a home screen that records its page
// changes, a recording backend session and the lobby's recording screens,
// and builders of the Main page, the mode selector and a PvP entry laid out
// as their templates would be, so that tests press their buttons.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "net/rooms/testing/lobby_rig.h"
#include "net/rooms/testing/recording_lobby_screens.h"
#include "screens/home/home_pages.h"
#include "shell/game_container.h"
#include "shell/testing/recording_shell.h"
#include "ui/animation/expiry_animation.h"
#include "ui/dialogs/testing/dialog_scene.h"

class MainPanel;
class ModeSelectorPanel;
class MultiplayerMapMenu;
class BattleGachaProgressDisplay;

namespace map_testing {

// Maps: "arena" (two teams of 2), "duel" (1 against 1), "ffa" (four teams
// of 1), "coop" (co-op, one team of 3), "solo" (single-player), "loot"
// (collect-loot, two teams of 2). Levels "<map>-1", nodes "node-<map>"
// named "name-node-<map>". Slots: "slot-arena" (sort 2), "slot-solo" and
// "slot-coop" (both sort 1). Leagues "bronze" (0) and "silver" (100). Gachas
// "gems-chest" (no Keys) before "keys-chest" (3 Keys).
trelk::gameconfig::GameConfig MapConfig();
// Slots in the order arena, solo, coop; the knight unlocked and in the deck
// of one; league bronze, 40 trophies.
trelk::game::model::PlayerTO MapPlayer();
std::map<std::string, std::string> MapTranslations();

class TestHome final : public AbstractMainDialog, public IHomeScreen, public ICurrencyPiecesTarget {
 public:
  struct Pieces {
    platform::ui::RectTransform* source;
    CurrencyChange change;
  };
  void InitDependencies(GlobalContext&) override {}
  void CheckTutorialAndBundle() override {}
  void ToPanel(PanelType panel) override { pages.push_back(panel); }
  GachaPurchaser* gachaPurchaser() override { return purchaser; }
  void OnBattleSelected(const std::string& battleSlotId) override;
  PanelType GetCurrentlySelectedPanel() const override { return pages.empty() ? PanelType::Main : pages.back(); }
  void AnimateCurrencyPieces(platform::ui::RectTransform& source, const CurrencyChange& change,
                             std::function<void()>) override {
    pieces.push_back({&source, change});
  }

  IMainPage* mainPage = nullptr;
  GachaPurchaser* purchaser = nullptr;
  std::vector<PanelType> pages;
  std::vector<std::string> selected;
  std::vector<Pieces> pieces;
};

class MapScene {
 public:
  explicit MapScene(trelk::gameconfig::GameConfig config = MapConfig(),
                    trelk::game::model::PlayerTO player = MapPlayer());
  ~MapScene();

  // A home screen registered with the root, on top of the dialogs.
  TestHome& OpenHome();
  bool HomeOpen();
  MainPanel& BuildMainPage(TestHome& home);
  ModeSelectorPanel& BuildModeSelector(TestHome& home);
  MultiplayerMapMenu& BuildPvpEntry(platform::engine::GameObject& parent);
  // "Entry" templates of the mode selector.
  static constexpr const char* kEntryPath = "UI/Test/ModeEntry";

  void Step(int frames = 1) { scene.Step(frames); }
  void Seconds(double seconds);
  trelk::gameconfig::GameConfig& Config();
  trelk::game::model::PlayerTO& Player() { return *scene.player.player; }
  trelk::game::model::PlayerBattleConnectionTO& Connection();
  platform::ui::testing::UiDriver& Driver() { return scene.ui.driver; }
  // The open popup's OK, pressed through the event system; false when none.
  bool PressPopupOk();
  std::string PopupMessage();
  std::string PopupTitle();

  dialogs_testing::DialogScene scene;
  rooms::RecordingLobbyScreens screens;
  rooms::RecordingBattleSessions sessions;
  rooms::testing::RecordingGameRpcService rpc;
  OfflineGameContainerUi containerUi;
  GameContainer* container = nullptr;
};

}  // namespace map_testing
