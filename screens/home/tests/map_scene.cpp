/*
 * Supplies the data and the wiring that let tests drive the battle pages without a backend. A
 * MapScene turns a configuration and a player into a dialog scene, then binds its own recording
 * services and a game container to the scene's context. From there a test opens a home screen, has
 * a page built on it and presses buttons, with frames stepped so that popups and animations can
 * move on. The page builders fill a page's references first and initialise it afterwards. The ids
 * in the configuration, the player and the translations refer to one another, so they have to
 * change together.
 */
#include "screens/home/tests/map_scene.h"

#include <stdexcept>
#include <utility>

#include "gameconfig/editor_points.h"
#include "gameconfig/testing/fixture_maps.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/widgets.h"
#include "screens/home/battle_gacha_display.h"
#include "screens/home/battle_slots.h"
#include "screens/home/event_slot.h"
#include "screens/home/main_panel.h"
#include "screens/home/map_items.h"
#include "screens/home/map_stand_ins.h"
#include "shell/global_context.h"
#include "simulation/win_conditions.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/testing/test_templates.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "wiring/client_types.h"

namespace map_testing {

namespace ui = platform::ui;
using platform::engine::GameObject;
using namespace trelk::gameconfig;
using trelk::game::model::PlayerTO;

namespace {

// Adds a map with its single level and its world node, all named from the id: "arena" gives level
// "arena-1" and node "node-arena". The result refers to the node held by the configuration, not to
// the local one it was copied from.
WorldMapNode& AddMap(GameConfig& c, const std::string& id, const std::vector<int32_t>& teamSizes,
                     MatchMakingType type, bool solo, BattleModeType mode) {
  MapTemplate map;
  map.id = id;
  map.matchMakingType = type;
  map.isSinglePlayerMap = solo;
  std::vector<EditorPoint> points;
  // Player numbers start at 1 and run on across the teams. With {2, 2}, players 1 and 2 belong to
  // team 1, and players 3 and 4 to team 2.
  int32_t player = 1;
  for (size_t team = 0; team < teamSizes.size(); ++team) {
    for (int32_t i = 0; i < teamSizes[team]; ++i, ++player) {
      // Each spawn gets its own x, so player 3 stands at 3000. The zero-based team index is raised
      // by one for the spawn data.
      points.push_back(fixtures::MakePoint(EditorPointType::PlayerSpawn, "spawn" + std::to_string(player),
                                           common::LongPosition(player * 1000, 0),
                                           fixtures::PlayerSpawnData(player, static_cast<int32_t>(team) + 1)));
    }
  }
  // The counter ends one past the last player: {2, 2} leaves it at 5, for a count of 4. An empty
  // list of teams gives 0.
  map.playerCount = player - 1;
  map.elements.Add(EditorPointTypeKey(EditorPointType::PlayerSpawn),
                   fixtures::PointList(EditorPointType::PlayerSpawn, std::move(points)));
  c.maps.Add(id, map);
  MapLevelTemplate level;
  level.levelId = id + "-1";
  level.mapId = id;
  c.mapLevels.Add(*level.levelId, level);
  WorldMapNode node;
  node.id = "node-" + id;
  node.mapLevelTemplateId = *level.levelId;
  // MapTranslations has to hold this key, such as "name-node-arena", for the node to get a
  // readable name.
  node.nameTxtId = "name-node-" + id;
  node.spriteName = "node_" + id;
  node.color = "#3366CC";
  node.battleMode = mode;
  node.battleModeSpriteName = "mode_" + std::string(BattleModeTypeName(mode));
  c.worldNodes.Add(*node.id, node);
  return *c.worldNodes.Find(*node.id);
}

void AddSlot(GameConfig& c, const std::string& id, int32_t sortOrder) {
  BattleSlotTemplate slot;
  slot.battleSlotId = id;
  slot.sortOrder = sortOrder;
  c.battleSlots.Add(id, slot);
}

void AddLeague(GameConfig& c, const std::string& id, int32_t trophies) {
  LeagueTemplate league;
  league.id = id;
  league.requiredTrophies = trophies;
  league.icon = "league_" + id;
  c.leagues.Add(id, league);
}

ui::Label& AddLabel(ui::testing::UiScene& s, GameObject& parent, const std::string& name, ui::Vector2 at) {
  GameObject& o = s.Add(name, &parent, at, {200, 30}).Object();
  ui::Label& l = o.AddComponent<ui::Label>();
  // Kept out of raycasts, so a label lying on a button does not take the click meant for it.
  l.SetRaycastTarget(false);
  return l;
}

// Builds a display-only bar: the slider cannot be dragged, and its fill is a child image that the
// slider is given as its fill rectangle.
UpgradeBar& AddBar(ui::testing::UiScene& s, GameObject& parent, const std::string& name, ui::Vector2 at) {
  GameObject& o = s.Add(name, &parent, at, {300, 36}).Object();
  ui::Slider& slider = o.AddComponent<ui::Slider>();
  slider.SetInteractable(false);
  ui::RectTransform& fill = s.Add("Fill", &o, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  fill.Object().AddComponent<ui::Image>();
  slider.SetFillRect(&fill);
  ui::Label& text = AddLabel(s, o, "Value", {0, 0});
  SliderAnimator& animator = o.AddComponent<SliderAnimator>();
  // The animator and the bar share one slider and one label, so an animated value and a directly
  // set one show in the same place.
  animator.slider = &slider;
  animator.valueText = &text;
  UpgradeBar& bar = o.AddComponent<UpgradeBar>();
  bar.slider = &slider;
  bar.valueText = &text;
  bar.m_SliderAnimator = &animator;
  return bar;
}

BattleModeInfo& AddModeInfo(ui::testing::UiScene& s, GameObject& parent, ui::Vector2 at) {
  GameObject& o = s.Add("ModeInfo", &parent, at, {300, 60}).Object();
  BattleModeInfo& info = o.AddComponent<BattleModeInfo>();
  info.worldMapNodeImage = &s.AddImage("Map", &o, {-100, 0}, {60, 60});
  info.battleModeIcon = &s.AddImage("ModeIcon", &o, {-40, 0}, {30, 30});
  info.battleModeNameText = &AddLabel(s, o, "Name", {60, 0});
  // On the Main page this block lies on the mode button, so its images must let clicks through.
  // AddLabel already does the same for the name.
  for (auto* image : {info.worldMapNodeImage.Get(), info.battleModeIcon.Get()}) image->SetRaycastTarget(false);
  return info;
}

}  // namespace

GameConfig MapConfig() {
  GameConfig c;
  auto& root = c.root.GetOrCreate();
  root.version = "1";
  // With one hero to a deck, the single knight that MapPlayer puts in deck 0 fills it.
  root.battleConfig.GetOrCreate().maxNumberHeroesPerDeck = 1;
  root.availableBackgrounds = {"Background/Ground/grass", "Background/Ground/sand"};
  // This is the level id AddMap derives for the map "solo", so the two have to be renamed
  // together.
  root.tutorialConfig.GetOrCreate().essenceTutorialMapLevelId = "solo-1";
  AddMap(c, "arena", {2, 2}, MatchMakingType::ExactNumOfPlayers, false, BattleModeType::DeathMatch);
  AddMap(c, "duel", {1, 1}, MatchMakingType::ExactNumOfPlayers, false, BattleModeType::DeathMatch);
  AddMap(c, "ffa", {1, 1, 1, 1}, MatchMakingType::ExactNumOfPlayers, false, BattleModeType::Survive);
  // The one map with a single team of several players, and the one that takes its player count as
  // a maximum, not an exact number.
  AddMap(c, "coop", {3}, MatchMakingType::MaxNumOfPlayers, false, BattleModeType::Coop);
  AddMap(c, "solo", {1}, MatchMakingType::ExactNumOfPlayers, true, BattleModeType::PvELevel);
  AddMap(c, "loot", {2, 2}, MatchMakingType::ExactNumOfPlayers, false, BattleModeType::EssenceMine);
  // AddMap has no parameter for a win condition, so the finished level is looked up and changed in
  // place.
  c.mapLevels.Find("loot-1")->winCondition = trelk::simulation::wins::CollectLoot();
  // The arena slot is added first but has the highest sort order, and the other two tie at 1.
  // Insertion order and sort order therefore differ, and a test can tell which one a page follows.
  AddSlot(c, "slot-arena", 2);
  AddSlot(c, "slot-solo", 1);
  AddSlot(c, "slot-coop", 1);
  AddLeague(c, "bronze", 0);
  AddLeague(c, "silver", 100);
  AddLeague(c, "gold", 300);
  GatchaTemplate gems;
  gems.gatchaId = "gems-chest";
  // Priced in premium currency, with no key cost set, so code that looks for a chest to buy with
  // keys has to pass over this entry to reach the next.
  gems.costPremium = 10;
  c.availableGatchas.Add("gems-chest", gems);
  GatchaTemplate keys;
  keys.gatchaId = "keys-chest";
  keys.costKeys = 3;
  keys.spriteName = "Chest_Rare";
  c.availableGatchas.Add("keys-chest", keys);
  return c;
}

PlayerTO MapPlayer() {
  PlayerTO p;
  p.playerId = "player-1";
  p.coreInfo.GetOrCreate();
  trelk::game::model::PlayerHeroTO knight;
  knight.heroTemplateId = "knight";
  knight.level = 1;
  p.heroes.GetOrCreate().unlockedHeroes.Add("knight", knight);
  auto& profile = p.profile.GetOrCreate();
  profile.playerName = "Ana";
  trelk::game::model::HeroDeck deck;
  deck.heroes = {"knight"};
  profile.decks.Add(0, deck);
  // Written by hand, not worked out from the score, so the two must be kept in step: 40 trophies
  // lie between bronze at 0 and silver at 100.
  profile.currentLeague = "bronze";
  profile.totalTrophyScore = 40;
  // Slots exist for these three maps only. The duel, ffa and loot nodes are in the configuration,
  // but no slot of this player points to them.
  for (const char* map : {"arena", "solo", "coop"}) {
    trelk::game::model::BattleSlotTO slot;
    slot.battleSlotId = std::string("slot-") + map;
    slot.worldMapNodeId = std::string("node-") + map;
    profile.battleSlots.Add(*slot.battleSlotId, slot);
  }
  // Created empty, with neither a ticket nor a battle id. A test that wants the rejoin popup fills
  // them in.
  p.battleConnection.GetOrCreate();
  p.additionalInfo.GetOrCreate();
  return p;
}

// Tests look for these texts on screen, for example when they press "Battle" or compare a popup's
// title with "Rejoin?", so a changed wording here changes what they must search for. The {0} marks
// are filled in by the code that shows the text.
std::map<std::string, std::string> MapTranslations() {
  return {{"Battle_MapPanel", "Battle"},
          {"CreateRoomButton_MapPanel", "Room"},
          {"Deck_enum", "Squad"},
          {"ChangeMode_MapPanel", "Mode"},
          {"OpenChest_MapPanel", "Open"},
          {"RejoinMessageTitle_MapPanel", "Rejoin?"},
          {"RejoinMessage_MapPanel", "Back into your battle?"},
          {"Failed_RejoinBattleTitle", "Rejoin failed"},
          {"Failed_RejoinBattleMessage", "That battle is over."},
          {"BattleDeck_Empty", "Fill your deck first."},
          {"NotEnoughCurrency_PurchaseConfirmationPopup", "Not enough {0}."},
          {"Tickets_CurrencyName", "Tickets"},
          {"Confirmation_OK", "OK"},
          {"name-node-arena", "Arena"},
          {"name-node-duel", "Duel"},
          {"name-node-ffa", "Free for all"},
          {"name-node-coop", "Together"},
          {"name-node-solo", "Alone"},
          {"name-node-loot", "Loot"},
          {"DeathMatchDesc_BattleMode", "Fight in {0}"},
          {"LockedBattleSlotByLeagueFormat_MapPanel", "Reach {0}"},
          {"LockedBattleSlotFormat_MapPanel", "Unlock {0} heroes"},
          {"bronze_LeagueName", "Bronze"},
          {"silver_LeagueName", "Silver"},
          {"gold_LeagueName", "Gold"}};
}

void TestHome::OnBattleSelected(const std::string& battleSlotId) {
  selected.push_back(battleSlotId);
  // Null until BuildMainPage sets it. With a mode selector alone, the choice is just recorded.
  if (mainPage != nullptr) mainPage->OnBattleModeSelected(battleSlotId);
}

namespace {
dialogs_testing::DialogSceneSetup SetupOf(GameConfig config) {
  // The scene is constructed from this function's result, so the types are registered before any
  // of the scene exists.
  trelk::wiring::RegisterClientTypes();
  dialogs_testing::DialogSceneSetup setup;
  setup.translations = MapTranslations();
  setup.config = std::move(config);
  return setup;
}
}  // namespace

// The scene is the first member and is built from the configuration. By the time this body runs,
// the recording services declared after it exist too, so their addresses can be handed to the
// context.
MapScene::MapScene(GameConfig config, PlayerTO player) : scene(SetupOf(std::move(config))) {
  scene.player.player = std::move(player);
  dialogs_testing::RegisterTestFrames(scene.templates);
  dialogs_testing::RegisterTestConfirmations(scene.templates);
  // Registered before any page is built, because BuildModeSelector passes on only the path. Each
  // use of the template runs this function and gets a new entry.
  scene.templates.Register(kEntryPath, [](platform::engine::Engine& e, GameObject* parent) -> GameObject& {
    ui::RectTransform& top = ui::CreateUiObject(e, "ModeEntry", parent);
    top.SetSizeDelta({400, 60});
    BattleSlotAdapter& adapter = top.Object().AddComponent<BattleSlotAdapter>();
    // A slot and the special event, each a button with the mode's name.
    for (const char* part : {"Slot", "Event"}) {
      ui::RectTransform& rt = ui::CreateUiObject(top.Object(), part);
      // Both parts fill the whole entry, so they lie on top of each other.
      rt.Stretch();
      ui::Image& face = rt.Object().AddComponent<ui::Image>();
      ui::Button& button = rt.Object().AddComponent<ui::Button>();
      button.SetTargetGraphic(&face);
      ui::RectTransform& label = ui::CreateUiObject(rt.Object(), "Label");
      label.Stretch();
      ui::Label& text = label.Object().AddComponent<ui::Label>();
      text.SetRaycastTarget(false);
      BattleModeInfo& info = label.Object().AddComponent<BattleModeInfo>();
      info.battleModeNameText = &text;
      if (std::string(part) == "Slot") {
        BattleSlotSelector& selector = rt.Object().AddComponent<BattleSlotSelector>();
        // The locked and the active state share one button and one info block, so a test finds the
        // same button whichever state the slot is in.
        selector.lockedState.button = &button;
        selector.lockedState.battleModeInfo = &info;
        selector.activeState.button = &button;
        selector.activeState.battleModeInfo = &info;
        adapter.battleSlotSelector = &selector;
      } else {
        SpecialEventDisplayer& event = rt.Object().AddComponent<SpecialEventDisplayer>();
        event.battleButton = &button;
        event.battleModeInfo = &info;
        adapter.specialEventDisplayer = &event;
      }
    }
    return top.Object();
  });
  scene.context->BindGameRpcService(&rpc);
  scene.context->BindLobbyScreens(&screens, &sessions);
  GameObject& holder = scene.M().engine.CreateObject("GameContainer");
  container = &holder.AddComponent<GameContainer>();
  GameContainerDependencies deps;
  // The cast gives the lambda the base pointer as its return type. It captures this scene, so the
  // container may call it only while the scene lives.
  deps.gameRpcService = [this] { return static_cast<GameRpcService*>(&rpc); };
  deps.ui = &containerUi;
  container->InitDependencies(std::move(deps));
  scene.context->BindGameContainer(container);
}

// Members are destroyed in reverse order, so the services go before the scene that owns the
// context. Unbinding them first keeps the context from holding pointers to destroyed objects while
// the scene is torn down.
MapScene::~MapScene() {
  scene.context->BindGameContainer(nullptr);
  scene.context->BindLobbyScreens(nullptr, nullptr);
  scene.context->UnbindGameRpcService();
}

void MapScene::Seconds(double seconds) {
  // Counts 60 frames to the second and rounds to the nearest: 2.05 seconds become 123 frames.
  // Without the added half, a product that falls just under a whole number would lose a frame.
  const int frames = static_cast<int>(seconds * 60 + 0.5);
  scene.Step(frames);
}

// Refers to the configuration installed at the moment of the call. After a test installs another
// one, this has to be called again to reach it.
GameConfig& MapScene::Config() { return *scene.context->gameConfigHandler->config; }

trelk::game::model::PlayerBattleConnectionTO& MapScene::Connection() {
  return Player().battleConnection.GetOrCreate();
}

TestHome& MapScene::OpenHome() {
  GameObject& o = scene.ui.Add("MainDialog", scene.dialogs, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).Object();
  TestHome& home = o.AddComponent<TestHome>();
  scene.root->BindDialog(home);
  return home;
}

bool MapScene::HomeOpen() { return scene.root->GetMainDialog() != nullptr; }

// Lays out the page and fills its references before the three set-up calls at the end, then lets
// 30 frames pass so that the page has settled before it is returned. Needs a home from OpenHome,
// which becomes the page's parent.
MainPanel& MapScene::BuildMainPage(TestHome& home) {
  ui::testing::UiScene& s = scene.ui;
  GameObject& page = s.Add("MainPanel", &home.Object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).Object();
  ui::Image& background = s.AddImage("Background", &page, {0, 0}, {1280, 720});
  background.SetRaycastTarget(false);
  MainPanel& p = page.AddComponent<MainPanel>();
  p.renderBackground = &background;
  p.battleStartButton = &s.AddButton("BattleButton", &page, "-", {0, -250}, {240, 90});
  p.roomButton = &s.AddButton("RoomButton", &page, "-", {300, -250}, {160, 70});
  ui::Button& squad = s.AddButton("SquadButton", &page, "-", {-300, -250}, {160, 70});
  PanelButton& squadPanel = squad.Object().AddComponent<PanelButton>();
  squadPanel.button = &squad;
  // The type names the page a button leads to. The squad button and the mode button are built
  // alike and differ in this value.
  squadPanel.m_Type = PanelType::Deck;
  p.squadButton = &squadPanel;
  ui::Button& mode = s.AddButton("ModeButton", &page, "-", {0, -120}, {400, 140});
  PanelButton& modePanel = mode.Object().AddComponent<PanelButton>();
  modePanel.button = &mode;
  modePanel.m_Type = PanelType::ModeSelector;
  p.modeSelectButton = &modePanel;
  p.modeSelectInfo = &AddModeInfo(s, mode.Object(), {0, -40});

  GameObject& gacha = s.Add("BattleGacha", &page, {400, 200}, {320, 160}).Object();
  BattleGachaProgressDisplay& widget = gacha.AddComponent<BattleGachaProgressDisplay>();
  widget.aurexGachaBar = &AddBar(s, gacha, "KeysBar", {0, 40});
  widget.numPurchasableGachasText = &AddLabel(s, gacha, "Affordable", {-100, -10});
  widget.gachaAvailableObjects.emplace_back(&s.Add("Available", &gacha, {100, -10}, {40, 40}).Object());
  widget.purchaseButton = &s.AddButton("OpenChest", &gacha, "Open", {0, -60}, {160, 40});
  GameObject& chest = s.Add("Chest", &gacha, {-120, 40}, {40, 40}).Object();
  GachaDisplay& chestDisplay = chest.AddComponent<GachaDisplay>();
  chestDisplay.nameText = &AddLabel(s, chest, "ChestName", {0, 0});
  widget.gachaDisplay = &chestDisplay;
  p.battleGachaProgressDisplay = &widget;

  ui::Button& leagueButton = s.AddButton("LeagueButton", &page, "League", {-400, 200}, {320, 120});
  LeagueDialogOpener& league = leagueButton.Object().AddComponent<LeagueDialogOpener>();
  league.button = &leagueButton;
  GameObject& leagueBadge = s.Add("LeagueBadge", &leagueButton.Object(), {0, 30}, {200, 40}).Object();
  LeagueDisplay& display = leagueBadge.AddComponent<LeagueDisplay>();
  display.leagueNameText = &AddLabel(s, leagueBadge, "LeagueName", {0, 0});
  league.leagueDisplay = &display;
  // The bar hangs on the league button and not on the badge, although the badge's display is what
  // refers to it.
  display.trophyBar = &AddBar(s, leagueButton.Object(), "TrophyBar", {0, -30});
  p.leagueDialogOpener = &league;

  // Set before the page is initialised, so a battle selected from then on reaches it through
  // TestHome.
  home.mainPage = &p;
  p.InitCanvas();
  p.InitDialogPanel(*scene.context, home);
  p.SetEnabled(true);
  Step(30);
  return p;
}

ModeSelectorPanel& MapScene::BuildModeSelector(TestHome& home) {
  ui::testing::UiScene& s = scene.ui;
  GameObject& page = s.Add("ModeSelectorPanel", &home.Object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).Object();
  ModeSelectorPanel& p = page.AddComponent<ModeSelectorPanel>();
  GameObject& area = s.Add("Entries", &page, {0, 0}, {400, 600}).Object();
  ui::VerticalLayoutGroup& layout = area.AddComponent<ui::VerticalLayoutGroup>();
  // The layout only places the entries and leaves their sizes alone, so each keeps the template's
  // height of 60. With a spacing of 10, one starts every 70 units.
  layout.SetSpacing(10);
  layout.SetChildControlWidth(false);
  layout.SetChildControlHeight(false);
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(false);
  p.modeButtonArea = &area;
  p.modeButtonTemplate = kEntryPath;
  p.InitCanvas();
  p.InitDialogPanel(*scene.context, home);
  p.SetEnabled(true);
  Step(30);
  return p;
}

// Unlike the two page builders, this neither enables anything nor steps frames, so the caller has
// to let time pass if it needs a settled layout.
MultiplayerMapMenu& MapScene::BuildPvpEntry(GameObject& parent) {
  ui::testing::UiScene& s = scene.ui;
  GameObject& o = s.Add("PvpEntry", &parent, {0, 0}, {800, 300}).Object();
  MultiplayerMapMenu& menu = o.AddComponent<MultiplayerMapMenu>();
  menu.battleModeInfo = &AddModeInfo(s, o, {0, 120});
  menu.descriptionText = &AddLabel(s, o, "Description", {0, 80});
  menu.startBattleButton = &s.AddButton("EntryBattle", &o, "-", {-150, -100}, {200, 70});
  menu.createRoomButton = &s.AddButton("EntryRoom", &o, "-", {150, -100}, {200, 70});
  // Four indicators a side, 30 units apart: team 1 from -300 to -210, team 2 from 180 to 270. The
  // largest team in MapConfig has three players, so at least one a side is left over.
  for (int i = 0; i < 4; ++i) {
    menu.team1MemberIndicators.emplace_back(&s.AddImage("Team1_" + std::to_string(i), &o, {-300.0f + 30 * i, 30}, {24, 24}));
    menu.team2MemberIndicators.emplace_back(&s.AddImage("Team2_" + std::to_string(i), &o, {180.0f + 30 * i, 30}, {24, 24}));
  }
  menu.teamVsIcon = &s.Add("Versus", &o, {0, 30}, {40, 40}).Object();
  menu.lockedbyLeagueImage = &s.Add("LeagueLock", &o, {0, -30}, {40, 40}).Object();
  menu.lockedByHeroImage = &s.Add("HeroLock", &o, {40, -30}, {40, 40}).Object();
  menu.lockedExplanationText = &AddLabel(s, o, "LockExplanation", {0, -60});
  GameObject& league = s.Add("RequiredLeague", &o, {-200, -30}, {120, 40}).Object();
  LeagueDisplay& display = league.AddComponent<LeagueDisplay>();
  display.leagueNameText = &AddLabel(s, league, "Name", {0, 0});
  menu.lockedLeagueDisplay = &display;
  menu.InitDependencies(*scene.context);
  return menu;
}

// Takes 30 frames before looking for the popup and another 30 after the click, so a successful
// press moves the scene on by a full second. With no popup, or one without an OK button, only the
// first 30 pass.
bool MapScene::PressPopupOk() {
  Seconds(0.5);
  ConfirmationPopup* popup = scene.M().engine.FindComponent<ConfirmationPopup>();
  if (popup == nullptr || popup->okButton.Get() == nullptr) return false;
  Driver().Click(popup->okButton.Get()->Object());
  Seconds(0.5);
  return true;
}

// An empty result can mean that no popup is open or that the popup has no message label.
std::string MapScene::PopupMessage() {
  Seconds(0.5);
  ConfirmationPopup* popup = scene.M().engine.FindComponent<ConfirmationPopup>();
  return popup && popup->messageText ? popup->messageText.Get()->PlainText() : "";
}

std::string MapScene::PopupTitle() {
  Seconds(0.5);
  ConfirmationPopup* popup = scene.M().engine.FindComponent<ConfirmationPopup>();
  return popup ? popup->GetTitle() : "";
}

}  // namespace map_testing
