// The promotion dialog and the season reward popup over the built-in
// content, templates and English: what they show, when the button answers,
// and the gift draws they hand to the purchaser.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "net/backend/game_commands.h"
#include "net/flows/purchase_flows.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "net/login/login_sequence.h"
#include "net/social/testing/social_fixture.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/testing/scripted_http_client.h"
#include "platform/tests/test_support.h"
#include "platform/ui/graphics.h"
#include "resources/content/content.h"
#include "resources/templates/templates.h"
#include "screens/gacha/gacha_reward_dialog.h"
#include "screens/home/home_pages.h"
#include "screens/home/league_display.h"
#include "screens/progress/league_change.h"
#include "screens/progress/tests/replay_fixture.h"
#include "shell/game.h"
#include "shell/global_context.h"
#include "shell/testing/recording_shell.h"
#include "ui/dialogs/gacha_reveal.h"
#include "ui/dialogs/popup_flows_ui.h"
#include "ui/dialogs/root_scene.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/shell_root_adapter.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sprite_pools.h"
#include "wiring/client_types.h"

namespace {

using trelk::game::model::LeaderboardChampion;
using trelk::game::model::NotificationTO;
using trelk::game::model::NotificationType;

// The gift id given to every notification that is expected to lead to a draw.
constexpr const char* kGacha = "hero-chest";

// Sheets as lists of sprite names.
class ListLoader final : public ISpriteLoader {
 public:
  // Maps a sheet path to the names of its sprites. Fill it before the pool's RefreshCache, as the
  // fixture's constructor does.
  std::map<std::string, std::vector<std::string>> sheets;

  // Builds new 8 by 8 sprites on each call, tagged with the path as their sheet. An unknown path
  // gives an empty list, not an error.
  std::vector<platform::ui::SpriteRef> LoadAll(const std::string& path) override {
    std::vector<platform::ui::SpriteRef> out;
    if (auto it = sheets.find(path); it != sheets.end()) {
      for (const std::string& name : it->second) out.push_back(platform::ui::MakeSprite(name, {8, 8}, path));
    }
    return out;
  }
  // Single sprites are not served, so the images the tests check by name have to come from a
  // sheet.
  platform::ui::SpriteRef Load(const std::string&) override { return nullptr; }
  void Release(const platform::ui::SpriteRef&) override {}
};

// Both ids are optional so that a test can leave either one out. The new league is silver unless
// the test changes the payload afterwards, as the two-promotion test does with gold.
NotificationTO Promotion(std::optional<std::string> id, std::optional<std::string> gachaId) {
  NotificationTO n;
  n.notificationType = NotificationType::LeagueChange;
  n.notificationId = std::move(id);
  auto& payload = n.leagueChangeNotificationTO.emplace();
  payload.newLeagueId = "silver";
  payload.gachaId = std::move(gachaId);
  return n;
}

NotificationTO SeasonReward(const std::string& id, std::optional<LeaderboardChampion> icon, int32_t position,
                            std::optional<std::string> gachaId = std::nullopt) {
  NotificationTO n;
  n.notificationType = NotificationType::LeaderboardRewards;
  n.notificationId = id;
  auto& payload = n.leaderboardRewardsNotificationTO.emplace();
  // Without an icon the whole iconInfo stays absent, which is a different input from an iconInfo
  // holding None: the first hides the icon area, the second leaves it on.
  if (icon) payload.iconInfo.emplace().icon = *icon;
  payload.position = position;
  payload.gachaId = std::move(gachaId);
  return n;
}

// The home screen as the league screens see it: its purchaser.
class StubHome final : public AbstractMainDialog, public IHomeScreen {
 public:
  static constexpr const char* kPath = "Test/Home";
  void InitDependencies(GlobalContext&) override {}
  void CheckTutorialAndBundle() override {}
  void ToPanel(PanelType) override {}
  GachaPurchaser* gachaPurchaser() override { return purchaser; }
  void OnBattleSelected(const std::string&) override {}
  PanelType GetCurrentlySelectedPanel() const override { return PanelType::None; }
  // Not owned. It is null while the dialog is being created and is set on the pointer ShowDialog
  // returns.
  GachaPurchaser* purchaser = nullptr;
};

// "(none)" tells a label that is unbound or already destroyed from one that exists and shows an
// empty text.
std::string Shown(const platform::engine::WeakRef<platform::ui::Label>& label) {
  return label.Get() != nullptr ? label.Get()->Text() : "(none)";
}

class LeagueScreens : public ::testing::Test {
 protected:
  LeagueScreens() {
    loader.sheets = {{"League",
                      {"MedalIcon_1st", "MedalIcon_2nd", "MedalIcon_3rd", "TrophyIcon_1st", "TrophyIcon_2nd",
                       "TrophyIcon_3rd", "Ribbon", "Ribbon_1st", "Ribbon_2nd", "Ribbon_3rd"}}};
    sheets = std::make_shared<SpritesheetPool>(loader);
    // Reads the sheet from the loader, so it has to follow the assignment of loader.sheets above.
    sheets->RefreshCache({"League"});
    // Replaces the scene's own helper so that medals and ribbons are looked up in the listed
    // sheet, while the templates still come from the context's pool.
    scene.context->uiHelper =
        std::make_shared<UIHelper>(std::make_shared<SpritePool>(loader), sheets, scene.context->templatePool);
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    scene.templates.Register(StubHome::kPath,
                             [](platform::engine::Engine& e, platform::engine::GameObject* parent)
                                 -> platform::engine::GameObject& {
                               platform::engine::GameObject& o = platform::ui::CreateUiObject(e, "Home", parent).Object();
                               o.AddComponent<StubHome>();
                               return o;
                             });
    // Ties the flows' popups to this scene's root; the tests that open screens through IFlowsUi
    // look for the result there.
    popups.SetRoot(scene.root);
    scene.player.player.GetOrCreate().playerId = "me";
  }
  // The screens opened through the flows find the purchaser there.
  void OpenHome() { scene.root->ShowDialog<StubHome>(StubHome::kPath)->purchaser = &gacha; }

  // Hands the purchaser over directly, so tests using this helper need no home screen. It checks
  // with EXPECT because gtest's ASSERT macros return without a value and do not compile in a
  // function that returns one.
  LeagueChangeDialog& OpenPromotion(const NotificationTO& n, std::function<void()> onClosed) {
    auto* dialog = scene.root->ShowDialogByDefault<LeagueChangeDialog>(LeagueChangeDialog::kTemplatePath);
    EXPECT_NE(dialog, nullptr);
    dialog->Init(n, &gacha, std::move(onClosed));
    return *dialog;
  }
  // The counterpart for rewards. The popup sits inside a frame, so tests close it through the
  // frame's button or by closing the PopUpDialog, not through the popup.
  LeaderboardRewardPopup& OpenReward(const NotificationTO& n) {
    auto* popup = scene.root->ShowPopupImmediate<LeaderboardRewardPopup>(LeaderboardRewardPopup::kTemplatePath,
                                                                          PopUpDialog::kLeagueFrame, false);
    EXPECT_NE(popup, nullptr);
    popup->Init(n, &gacha);
    return *popup;
  }
  // Counts 60 steps to the second. Adding 0.5 rounds to the nearest step, so 1.4 gives 84 even if
  // the product comes out just below it; a bare cast would then give 83.
  void Seconds(double seconds) { scene.Step(static_cast<int>(seconds * 60 + 0.5)); }
  void Click(platform::engine::GameObject& o) { scene.ui.driver.Click(o); }
  bool PromotionOpen() { return scene.root->FindDialog(LeagueChangeDialog::kDialogId) != nullptr; }
  // Three answers: "(no reveal)" when the reveal dialog is not open, an empty string when it is
  // open without a ribbon sprite, and otherwise the sprite's name.
  std::string RevealRibbon() {
    auto* reveal = dynamic_cast<GachaRewardDialog*>(scene.root->FindDialog(IGachaRevealDialog::kDialogId));
    if (reveal == nullptr) return "(no reveal)";
    platform::ui::Image* ribbon = reveal->ribbonImage.Get();
    return ribbon != nullptr && ribbon->GetSprite() != nullptr ? ribbon->GetSprite()->name : "";
  }

  // The order of these members matters, as they are built from top to bottom and destroyed in
  // reverse. The loader outlives the pools that read from it, offline exists before popups wraps
  // it, and services needs the scene, rpc, popups, feed and analytics before gacha can be built on
  // it.
  ListLoader loader;
  std::shared_ptr<SpritesheetPool> sheets;
  dialogs_testing::DialogScene scene{replay_testing::ReplaySetup()};
  social_testing::RecordingRpcService rpc;
  OfflineFlowsUi offline;
  PopupFlowsUi popups{offline};
  OfflineAllianceFeed feed;
  RecordingFlowAnalytics analytics;
  FlowServices services{*scene.context, scene.context->GetBackendContext(), rpc, popups, feed, analytics};
  GachaPurchaser gacha{services};
};

TEST_F(LeagueScreens, ThePromotionAnswersOnlyAfterItsMinimumTimeThenDrawsRunsTheCallbackAndCloses) {
  // A start value that is neither 0 nor 1, so the later check for 1 can pass only if the callback
  // ran and stored the count.
  size_t drawsWhenClosed = 99;
  int closed = 0;
  LeagueChangeDialog& dialog = OpenPromotion(Promotion("lc-1", kGacha), [&] {
    ++closed;
    drawsWhenClosed = rpc.commands.size();
  });
  // An ASSERT, because the next line reads through the optional.
  ASSERT_TRUE(dialog.leagueDisplay.Get()->leagueTemplate());
  EXPECT_EQ(dialog.leagueDisplay.Get()->leagueTemplate()->id, "silver");
  EXPECT_EQ(Shown(dialog.text1), "You climbed to a new league. Collect your promotion reward!");
  EXPECT_EQ(Shown(dialog.titleText), "Promoted!");
  platform::engine::GameObject& button = dialog.button.Get()->Object();

  // 84 steps are still too early: the click sends nothing, runs no callback and leaves the dialog
  // open.
  Seconds(1.4);
  Click(button);
  EXPECT_TRUE(rpc.commands.empty());
  EXPECT_EQ(closed, 0);
  // Stops the test if the dialog has gone, since button refers to an object inside it and is
  // clicked again below.
  ASSERT_TRUE(PromotionOpen());

  // Brings the total to 1.6 seconds, or 96 steps, so the two clicks bracket the minimum time
  // between 1.4 and 1.6 seconds.
  Seconds(0.2);
  Click(button);
  EXPECT_EQ(rpc.commands.size(), 1u);
  // The count was taken inside the callback, so 1 means the draw command had already been sent
  // when the callback ran.
  EXPECT_EQ(drawsWhenClosed, 1u) << "the gift goes before the callback";
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(PromotionOpen());
}

TEST_F(LeagueScreens, TheFlowsOpenThePromotionOverTheHomeScreenAndItsPurchaserDraws) {
  // Has to come before the popup is asked for: the call below passes no purchaser, and the home
  // screen is where one is found.
  OpenHome();
  int closed = 0;
  IFlowsUi& ui = popups;
  ui.ShowLeagueChangePopup(Promotion("lc-1", kGacha), [&] { ++closed; });
  auto* dialog = dynamic_cast<LeagueChangeDialog*>(scene.root->FindDialog(LeagueChangeDialog::kDialogId));
  ASSERT_NE(dialog, nullptr);
  // The record keeps the call but not the callback: only the dialog runs it.
  offline.ClosePopup(offline.FindPopup("LeagueChangePopup"));
  // Closing the offline record must not count as closing the dialog. If both ran the callback,
  // closed would end at 2 instead of 1.
  EXPECT_EQ(closed, 0);
  Seconds(1.6);
  Click(dialog->button.Get()->Object());
  EXPECT_EQ(rpc.commands.size(), 1u);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(PromotionOpen());
}

// Two promotions in a row: the dialog shows the newer, and one click hands
// over both gifts and both callbacks.
TEST_F(LeagueScreens, APromotionWhileTheDialogShowsKeepsTheEarlierGift) {
  OpenHome();
  std::vector<std::string> closed;
  IFlowsUi& ui = popups;
  ui.ShowLeagueChangePopup(Promotion("lc-1", kGacha), [&] { closed.push_back("lc-1"); });
  // Same gift but a different id and league, so the check on the shown league can tell the newer
  // promotion from the older.
  NotificationTO gold = Promotion("lc-2", kGacha);
  gold.leagueChangeNotificationTO->newLeagueId = "gold";
  ui.ShowLeagueChangePopup(gold, [&] { closed.push_back("lc-2"); });
  auto* dialog = dynamic_cast<LeagueChangeDialog*>(scene.root->FindDialog(LeagueChangeDialog::kDialogId));
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->leagueDisplay.Get()->leagueTemplate());
  EXPECT_EQ(dialog->leagueDisplay.Get()->leagueTemplate()->id, "gold");
  // The wait starts after the second promotion, so it is long enough whether or not the newer one
  // restarts the minimum time.
  Seconds(1.6);
  Click(dialog->button.Get()->Object());
  // The callbacks run oldest first, and one click runs both.
  EXPECT_EQ(closed, (std::vector<std::string>{"lc-1", "lc-2"}));
  // Two gifts, but one command: the purchaser sends the first draw and keeps the second in its
  // queue until the first is answered. One sent and one queued together show that no gift was
  // lost.
  EXPECT_EQ(rpc.commands.size(), 1u);
  EXPECT_EQ(gacha.QueuedRewardDraws(), 1u);
  EXPECT_FALSE(PromotionOpen());
}

TEST_F(LeagueScreens, APromotionDrawsOnlyWithBothIds) {
  // Only the first case has both ids. An empty gacha id counts as missing just like an absent one,
  // and a gift without a notification id is not drawn either.
  const struct {
    std::optional<std::string> id;
    std::optional<std::string> gachaId;
    size_t draws;
  } cases[] = {{"lc-1", kGacha, 1}, {"lc-1", std::nullopt, 0}, {"lc-1", "", 0}, {std::nullopt, kGacha, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gachaId.value_or("(no gacha)") + " / " + c.id.value_or("(no id)"));
    // Commands and the answered count are reset together, so each case starts with an empty record
    // and its draws can be compared with 0 or 1.
    rpc.commands.clear();
    rpc.answered = 0;
    int closed = 0;
    LeagueChangeDialog& dialog = OpenPromotion(Promotion(c.id, c.gachaId), [&] { ++closed; });
    Seconds(1.6);
    Click(dialog.button.Get()->Object());
    EXPECT_EQ(rpc.commands.size(), c.draws);
    // The callback is due even when nothing is drawn; otherwise whatever waits for the dialog to
    // close would wait for ever.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(PromotionOpen());
    // Clears away the reveal that the first case opens, before the next promotion is shown.
    scene.root->CloseDialog(IGachaRevealDialog::kDialogId);
    // Completes the pending draw, because a purchaser still waiting for an answer would queue a
    // later draw and not send it. The result is ignored, as three of the four cases have nothing
    // to answer.
    rpc.Answer(protobuf::Bytes{});
    scene.Step();
  }
}

TEST_F(LeagueScreens, TheRewardShowsThePrizeWonOrElseThePosition) {
  // A prize replaces the position: with a medal or trophy the position text is empty, and without
  // one it reads "#7" for position 7. None counts as no prize although its area stays on. The
  // value 9 is outside the known prizes and gives an area without an image and a fallback text, so
  // an unfamiliar value does not break the popup.
  const struct {
    const char* what;
    std::optional<LeaderboardChampion> icon;
    bool area;
    const char* medal;  // empty: the image is off
    const char* label;
    const char* position;
    bool hall;
  } cases[] = {
      {"no icon", std::nullopt, false, "", "Your final place this season", "#7", false},
      {"icon None", LeaderboardChampion::None, true, "", "Your final place this season", "#7", false},
      {"season medal", LeaderboardChampion::LastLeagueSeasonSecond, true, "MedalIcon_2nd", "You won the Silver Medal!",
       "", false},
      {"hall of fame", LeaderboardChampion::HallOfFameThird, true, "TrophyIcon_3rd",
       "Hall of Fame: you won the Bronze Trophy!", "", true},
      {"unknown value", static_cast<LeaderboardChampion>(9), true, "", "You won the Invalid Text!", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LeaderboardRewardPopup& popup = OpenReward(SeasonReward("lb-1", c.icon, 7));
    EXPECT_EQ(popup.specialIconArea.Get()->ActiveSelf(), c.area);
    platform::ui::Image* medal = popup.medalImage.Get();
    // The image counts as off when it is disabled or has no sprite; both look the same to the
    // player, and the expected name is then empty.
    const bool medalShown = medal->Enabled() && medal->GetSprite() != nullptr;
    EXPECT_EQ(medalShown ? medal->GetSprite()->name : "", c.medal);
    EXPECT_EQ(Shown(popup.specialIconLabel), c.label);
    EXPECT_EQ(Shown(popup.positionText), c.position);
    EXPECT_EQ(popup.hallOfFameObject.Get()->ActiveSelf(), c.hall);
    EXPECT_EQ(Shown(popup.titleText), "Season Over");
    EXPECT_EQ(Shown(popup.titleText2), "Your season rewards");
    EXPECT_EQ(Shown(popup.textLabel), "Close this to open your reward chest.");
    EXPECT_EQ(popup.GetPopupID(), "LeaderboardRewardPopup");
    // Closes the frame together with its popup, and the step after it lets the closing take effect
    // before the next case opens one.
    scene.root->CloseDialog(PopUpDialog::kDialogId);
    scene.Step();
  }
  // All five popups have been closed by now, which is when a reward would ask for its draw, so
  // this covers the closing as well as the showing.
  EXPECT_TRUE(rpc.commands.empty()) << "no gacha id, no draw";
}

TEST_F(LeagueScreens, ClosingARewardOpensItsDrawWithThePositionRibbon) {
  // Position 3 and the third-place medal agree here, so the ribbon expected below is Ribbon_3rd.
  OpenReward(SeasonReward("lb-1", LeaderboardChampion::LastLeagueSeasonThird, 3, kGacha));
  Seconds(0.5);
  // Showing the reward must not draw; the draw belongs to closing it.
  EXPECT_TRUE(rpc.commands.empty());
  Click(scene.root->GetTopLevelFrame()->closeButton.Get()->Object());
  // Leaves time for the frame to close, the draw to be sent and the reveal to open.
  Seconds(1);
  ASSERT_EQ(rpc.commands.size(), 1u);
  EXPECT_EQ(RevealRibbon(), "Ribbon_3rd");
  // The popup's frame is gone although the reveal is up, since the reveal is a dialog of its own
  // and not a popup in that frame.
  EXPECT_EQ(scene.root->GetTopLevelFrame(), nullptr);
}

// As the listener shows them: each as a child of the last, drawn in turn.
TEST_F(LeagueScreens, SeveralRewardsStackAndEachDrawsOnceHoweverItCloses) {
  OpenHome();
  IFlowsUi& ui = popups;
  // The first call passes 0 for no parent. Each later call passes the id returned by the one
  // before, which is what links the frames into a chain.
  const int32_t first = ui.ShowLeaderboardRewardPopup(0, SeasonReward("lb-1", std::nullopt, 4, kGacha));
  const int32_t second = ui.ShowLeaderboardRewardPopup(first, SeasonReward("lb-2", std::nullopt, 5, kGacha));
  ui.ShowLeaderboardRewardPopup(second, SeasonReward("lb-3", std::nullopt, 6, kGacha));
  Seconds(0.5);
  // Despite its name this is the outermost frame, the parent of the others: the walk below starts
  // at it and reads #4 first.
  PopUpDialog* top = scene.root->GetTopLevelFrame();
  ASSERT_NE(top, nullptr);
  std::vector<std::string> chain;
  // Follows the links from parent to child and ends at the frame without a child. A frame holding
  // another kind of popup would appear as "(other)" instead of crashing the test.
  for (PopUpDialog* f = top; f != nullptr; f = f->childPopup()) {
    auto* popup = dynamic_cast<LeaderboardRewardPopup*>(f->GetCurrentPopup());
    chain.push_back(popup != nullptr ? Shown(popup->positionText) : "(other)");
  }
  EXPECT_EQ(chain, (std::vector<std::string>{"#4", "#5", "#6"}));

  // The newest closes first; the next draw waits for it.
  PopUpDialog* last = top->childPopup()->childPopup();
  Click(last->closeButton.Get()->Object());
  Seconds(1);
  EXPECT_EQ(rpc.commands.size(), 1u);
  // Nothing is queued yet, because the two rewards still on screen have not asked for their draws.
  EXPECT_EQ(gacha.QueuedRewardDraws(), 0u);
  // Only the innermost frame has closed: the second is still there and now has no child.
  ASSERT_NE(top->childPopup(), nullptr);
  EXPECT_EQ(top->childPopup()->childPopup(), nullptr);

  // The first closed while the second still shows: both draws are asked for.
  scene.root->CloseDialog(IGachaRevealDialog::kDialogId);
  // Closes the outermost frame while its child is open. The child goes with it, and its reward
  // must not be lost on the way.
  top->OnPopupDialogClosed();
  Seconds(1);
  EXPECT_EQ(scene.root->GetTopLevelFrame(), nullptr);
  // Closing the reveal did not answer the first draw, so both new draws wait behind it.
  EXPECT_EQ(gacha.QueuedRewardDraws(), 2u);
  // The first answer releases the second draw and the second answer releases the third, which
  // makes three commands and an empty queue. The third stays unanswered.
  ASSERT_TRUE(rpc.Answer(protobuf::Bytes{}));
  ASSERT_TRUE(rpc.Answer(protobuf::Bytes{}));
  EXPECT_EQ(rpc.commands.size(), 3u);
  EXPECT_EQ(gacha.QueuedRewardDraws(), 0u);
}

// ---- through the client's start-up ------------------------------------------

class RecordingLogin final : public LoginSequence {
 public:
  // All the calls do nothing, so no login replaces the player that Start binds by hand.
  void InitDependencies(LoginContext&) override {}
  void Login(const std::optional<std::string>&) override {}
  void ReloadPlayer(const std::optional<std::string>&) override {}
  void CloseLoginDialog() override {}
};

// The Game object over the built-in configuration, templates and English,
// its root UI showing the flows' popups, a player in bronze and a stand-in
// home screen holding a purchaser made on the run's own flow services.
struct StartUp {
  shell_testing::RecordingGameScreens screens;
  StartUp() {
    trelk::wiring::RegisterClientTypes();
    // Member initialisers have already run, so resourcesDir is set here. The folder has to exist
    // before the files below are written into it.
    std::filesystem::create_directories(resourcesDir);
    Write("envBuildConfig.json", R"({"envName": "dev", "devMode": false})");
    Write("version", "1.2.3");
    const dialogs_testing::DialogSceneSetup setup = replay_testing::ReplaySetup();
    // The start-up reads its configuration from files, so the config built in memory is serialised
    // first and then read back as the client would.
    platform::testing::WriteFile(resourcesDir / "config.bytes", protobuf::MessageWriter::ToBytes(setup.config));
    // The setup holds plain key and text pairs; they are turned into the translation message that
    // the localisation file stores.
    trelk::i18n::TranslationConfiguration english;
    english.version = "1";
    for (const auto& [key, text] : setup.translations) {
      trelk::i18n::TranslationString t;
      t.id = key;
      t.translation = text;
      english.label.Add(key, t);
    }
    platform::testing::WriteFile(resourcesDir / "localisation-ENGLISH.bytes",
                                 protobuf::MessageWriter::ToBytes(english));
    trelk::templates::RegisterBuiltInTemplates(templates);
    templates.Register(StubHome::kPath,
                       [](platform::engine::Engine& e, platform::engine::GameObject* parent)
                           -> platform::engine::GameObject& {
                         platform::engine::GameObject& o = platform::ui::CreateUiObject(e, "Home", parent).Object();
                         o.AddComponent<StubHome>();
                         return o;
                       });
  }
  // A destructor's body runs before its members are destroyed, so the context lets go of rpc while
  // both still exist. The context is null if Start was never called.
  ~StartUp() {
    if (context != nullptr) context->UnbindGameRpcService();
  }

  void Write(const std::string& name, const std::string& text) {
    platform::testing::WriteFile(resourcesDir / name, std::vector<uint8_t>(text.begin(), text.end()));
  }

  // Call once, after the constructor has written the files. The root scene and the services come
  // first, then the Game component, and only then the things that need its context.
  GlobalContext& Start() {
    platform::engine::GameObject& object = ui.m.engine.CreateObject("Game");
    root = BuildRootScene(object, templates, {1280, 720});
    byId = std::make_unique<ShellRootUIAdapter>(*root.root);
    popups.SetRoot(root.root);
    GameServices services(GlobalContextServices{resources, files, prefs, http, patcher, platform.Services(), clock});
    services.rootUI = byId.get();
    services.screensRootUI = root.root;
    // Keeps a pointer to this object, so a StartUp must stay where it is for as long as the game
    // can call it.
    services.makeScreenServices = [this](GlobalContext& c) {
      c.templatePool = std::make_shared<TemplatePool>(ui.m.engine, source);
    };
    services.flowsUi = &popups;
    services.netLogin = &login;
    services.mockLogin = &login;
    screens.Fill(services);
    game = &object.AddComponent<Game>(services);
    // Gives the game frames to start up; the context is fetched only afterwards.
    ui.m.loop.Frames(10);
    context = game->GetGlobalContext();
    context->BindGameRpcService(&rpc);
    // The player is filled in before it is bound. Bronze is the starting league so that a
    // promotion to silver shows up as a change.
    player.player.GetOrCreate().playerId = "me";
    player.player->profile.GetOrCreate().currentLeague = "bronze";
    player.player->coreInfo.GetOrCreate();
    context->BindLocalPlayer(player);
    // Built here and not with the other members, because the flow services it uses exist only once
    // the game has its context.
    purchaser = std::make_unique<GachaPurchaser>(*context->GetFlowServices());
    root.root->ShowDialog<StubHome>(StubHome::kPath)->purchaser = purchaser.get();
    return *context;
  }
  // The same rounding as in the fixture, with the frame length given as 1/60 so that the frames
  // add up to the requested time.
  void Seconds(double seconds) { ui.m.loop.Frames(static_cast<int>(seconds * 60 + 0.5), 1.0 / 60); }

  // Declared first and so destroyed last: the paths of the resources and the stored files all lie
  // in this folder.
  platform::testing::TempDir dir;
  std::filesystem::path resourcesDir = dir.Path() / "resources";
  platform::resources::DirectoryResources resources{resourcesDir};
  platform::storage::LocalFileSystem files{(dir.Path() / "data").string()};
  platform::storage::FilePreferences prefs{files};
  platform::testing::ScriptedHttpClient http;
  platform::patch::BsdiffPatchApplier patcher;
  platform::services::OfflinePlatformServices platform;
  common::ManualDeviceClock clock;
  platform::engine::TemplateRegistry templates;
  RegistryTemplateSource source{templates};
  RecordingLogin login;
  OfflineFlowsUi offline;
  PopupFlowsUi popups{offline};
  social_testing::RecordingRpcService rpc;
  UserProfile player;
  platform::ui::testing::UiScene ui;
  RootScene root;
  std::unique_ptr<ShellRootUIAdapter> byId;
  Game* game = nullptr;
  GlobalContext* context = nullptr;
  std::unique_ptr<GachaPurchaser> purchaser;
};

TEST(LeagueChangeStartUp, APromotionReachingTheRunningClientOpensTheDialogWhoseButtonDrawsTheGift) {
  StartUp t;
  GlobalContext& context = t.Start();
  ASSERT_NE(context.GetFlowServices(), nullptr);
  // Enters at the repository, as a received notification does, so the path from there to the
  // dialog is tested and not just the dialog.
  context.notificationRepository->OnReceived(Promotion("lc-1", kGacha));
  t.Seconds(0.1);
  auto* dialog = dynamic_cast<LeagueChangeDialog*>(t.root.root->FindDialog(LeagueChangeDialog::kDialogId));
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->leagueDisplay.Get()->leagueTemplate());
  EXPECT_EQ(dialog->leagueDisplay.Get()->leagueTemplate()->id, "silver");
  // Start set bronze, so silver here shows that the promotion also updated the local player's
  // profile.
  EXPECT_EQ(context.GetLocalPlayer().player->profile->currentLeague, "silver");

  t.Seconds(1.6);
  t.ui.driver.Click(dialog->button.Get()->Object());
  ASSERT_EQ(t.rpc.commands.size(), 1u);
  // Checks the kind of command, as a count of 1 would also be met by some other request.
  EXPECT_NE(dynamic_cast<PlayGatchaCommand*>(t.rpc.commands[0].get()), nullptr);
  t.Seconds(0.1);
  EXPECT_EQ(t.root.root->FindDialog(LeagueChangeDialog::kDialogId), nullptr);
  // The notification is used up once its gift has been drawn, so it cannot open the dialog a
  // second time.
  EXPECT_EQ(context.notificationRepository->GetNumNotifications(NotificationType::LeagueChange), 0);
}

}  // namespace
