// The UI tutorial over the real home screen in the built-in content,
// templates and English: a new player as the mock makes one, a backend that
// records the commands, taps through the event system on the manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/mock/mock_player.h"
#include "devtools/mock/mock_random.h"
#include "net/backend/game_commands.h"
#include "net/backend/login_commands.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "net/social/testing/social_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_view.h"
#include "player/player_state.h"
#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "resources/templates/templates.h"
#include "screens/heroes/battle_deck_panel.h"
#include "screens/home/battle_gacha_display.h"
#include "screens/home/main_dialog.h"
#include "screens/home/main_panel.h"
#include "screens/login/login_ui.h"
#include "screens/profile/profile_popup.h"
#include "screens/progress/quest_board.h"
#include "screens/progress/ui_tutorial.h"
#include "shell/global_context.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/widgets/page_scroll.h"
#include "ui/widgets/toggle_button.h"
#include "wiring/client_types.h"

namespace {

namespace ui = platform::ui;
using platform::engine::GameObject;
using trelk::game::model::PassiveTutorialStage;
using Stage = trelk::model::tutorial::TutorialStage;

dialogs_testing::DialogSceneSetup TutorialSetup() {
  // The content is built once for all tests, after the client types are registered; the English
  // texts are collected again at each call.
  static const trelk::gameconfig::GameConfig content = [] {
    trelk::wiring::RegisterClientTypes();
    return trelk::content::BuildGameConfig();
  }();
  dialogs_testing::DialogSceneSetup setup;
  setup.config = content;
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(content).label) {
    if (label.translation) setup.translations[key] = *label.translation;
  }
  return setup;
}

// The tutorial quest waits for a quest nobody completes: the board has no
// row for it.
dialogs_testing::DialogSceneSetup HiddenQuestSetup() {
  dialogs_testing::DialogSceneSetup setup = TutorialSetup();
  // Find may give nothing and the entry it gives may hold no quest; in both cases the setup stays
  // as TutorialSetup made it.
  if (auto* quest = setup.config.quests.Find(UITutorialDialog::kTutorialQuestId)) {
    if (quest->get() != nullptr) quest->get()->requiredCompletedQuestsToDisplay = {"NeverCompleted"};
  }
  return setup;
}

// Puts up the home screen for a mock player who has completed the given stage, with the recording
// backend and the flow services bound. The constructor does not start the tutorial: a test calls
// Start, opens the dialog itself or lets the home screen's check do it.
struct TutorialScene {
  explicit TutorialScene(Stage stage = Stage::EndBattleTutorial, dialogs_testing::DialogSceneSetup setup = TutorialSetup())
      : scene(std::move(setup)) {
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    GlobalContext& context = *scene.context;
    context.BindGameRpcService(&rpc);
    // Built in place only now, since it needs the context and the backend, which the constructor
    // has just joined. It lives in an optional for that reason.
    flows.emplace(FlowServices{context, context.GetBackendContext(), rpc, flowsUi, allianceFeed, flowAnalytics});
    context.BindFlowServices(&*flows);
    scene.Services().analytics.StartSdk("key", "collect", "engage", "me");
    // A fixed seed gives the same new player on every run.
    SeededMockRandom random(20261228);
    MockPlayer::MockPlayerProfile(scene.player, *context.GetGameConfig(), "Rookie", context.serverTime.NowMs(),
                                  random);
    // Set after the mock profile is made and before the home screen opens, so the screen sees the
    // stage from its first frame.
    Player().additionalInfo.GetOrCreate().lastCompletedTutorialStage = stage;
    scene.root->ShowMainDialog(false);
    scene.Step(60);
  }
  // The dialogs close and get a frame to go while the services are still bound; only then does the
  // context let go of them.
  ~TutorialScene() {
    scene.root->CloseAll();
    scene.Step(1);
    scene.context->BindFlowServices(nullptr);
    scene.context->UnbindGameRpcService();
  }

  trelk::game::model::PlayerTO& Player() { return *scene.player.player; }
  // Needs the main dialog to be there, as it is once the constructor has run; the result of the
  // lookup is used without a check.
  MainDialog& Home() { return *dynamic_cast<MainDialog*>(scene.root->FindDialog(MainDialog::kDialogId)); }
  MainPanel& MainPage() { return *dynamic_cast<MainPanel*>(Home().GetPanel(PanelType::Main)); }
  // Null once the tutorial has closed its dialog, which the tests use to tell that it is over.
  UITutorialDialog* Dialog() {
    return dynamic_cast<UITutorialDialog*>(scene.root->FindDialog(UITutorialDialog::kDialogId));
  }
  // The login's real side starts the tutorial.
  void Start(Stage stage) {
    // The login object is a local: it is there for the first two frames of the tutorial and gone
    // when Start returns.
    LoginUi login(*scene.context);
    login.StartUITutorial(stage);
    scene.Step(2);
  }
  // Half a second of frames follows the click, so that messages, arrows and popups have settled. A
  // test that has to act sooner clicks through the driver itself.
  void Tap(GameObject& o) {
    scene.ui.driver.Click(o);
    scene.Step(30);
  }
  // Taps the message, then the arrow it leads to.
  void DismissMessage() { Tap(Dialog()->messageBubble.Get()->Object()); }
  // The topmost object under the centre of `o`.
  GameObject* TopmostOver(GameObject& o) { return scene.ui.ui.Raycast(scene.ui.driver.CenterOf(o)); }
  // True for the object itself and for anything below it, such as a label inside a button. A ray
  // that hit nothing gives null and so false.
  bool Under(GameObject* hit, GameObject& o) {
    for (GameObject* p = hit; p != nullptr; p = p->Parent()) {
      if (p == &o) return true;
    }
    return false;
  }

  // In the order sent, with every other command left out, so a test can compare the whole list and
  // also notice a stage sent twice.
  std::vector<int32_t> StagesSent() const {
    std::vector<int32_t> out;
    for (const auto& c : rpc.commands) {
      if (auto* stage = dynamic_cast<CompleteTutotrialStageCommand*>(c.get())) {
        out.push_back(static_cast<int32_t>(stage->request.tutorialStage));
      }
    }
    return out;
  }
  // The same for the passive tutorials, which have a command and a numbering of their own.
  std::vector<int32_t> PassiveStagesSent() const {
    std::vector<int32_t> out;
    for (const auto& c : rpc.commands) {
      if (auto* stage = dynamic_cast<CompletePassiveTutotrialStageCommand*>(c.get())) {
        out.push_back(static_cast<int32_t>(stage->request.passiveTutorialStage));
      }
    }
    return out;
  }
  // Makes one text from the name and the number of each tutorial event, for example "ChangeName
  // 21"; events of other names are passed over.
  std::vector<std::string> StagesLogged() {
    std::vector<std::string> out;
    for (const auto& e : scene.Services().analytics.events) {
      if (e.name != "tutorial") continue;
      out.push_back(e.params["tutorialProgress"].get<std::string>() + " " +
                    std::to_string(e.params["tutorialStep"].get<int32_t>()));
    }
    return out;
  }
  int32_t StoredStage() { return static_cast<int32_t>(Player().additionalInfo->lastCompletedTutorialStage); }

  dialogs_testing::DialogScene scene;
  social_testing::RecordingRpcService rpc;
  OfflineFlowsUi flowsUi;
  OfflineAllianceFeed allianceFeed;
  RecordingFlowAnalytics flowAnalytics;
  std::optional<FlowServices> flows;
};

// The control is lifted above the dialog, carries the arrow, and a tap on
// it lands on the arrow.
void ExpectLifted(TutorialScene& s, GameObject& control) {
  UITutorialDialog* dialog = s.Dialog();
  // ASSERT leaves just this helper. The calling test goes on after it, so a caller that uses the
  // dialog next relies on its own checks.
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->LiftedTarget(), &control);
  GameObject* arrow = dialog->TargetSelector();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->Parent(), &control);
  const ui::Canvas* own = control.GetComponent<ui::Canvas>();
  ASSERT_NE(own, nullptr);
  // Both are needed: a canvas takes its own place only when it overrides the sorting, and that
  // place must be above the dialog's dimmer.
  EXPECT_TRUE(own->OverrideSorting());
  EXPECT_GT(own->SortingOrder(), ui::Canvas::Of(&dialog->Object())->SortingOrder());
  // Asks the event system what lies at the control's centre. The arrow or a part of it must be
  // hit, since the arrow is what receives the tap.
  EXPECT_TRUE(s.Under(s.TopmostOver(control), *arrow));
}

// Walks through three stages: 21 when the name popup closes, 22 when the quest is claimed and 100
// when the battle button is pressed. After each step the list of stages sent is compared in full,
// so one sent early or twice fails at that step.
TEST(UITutorial, ANewPlayerGoesFromTheNameToTheFirstBattle) {
  TutorialScene s;
  const std::string name = s.Player().profile->playerName.value_or("");
  s.Start(Stage::EndBattleTutorial);
  ASSERT_NE(s.Dialog(), nullptr);
  EXPECT_EQ(s.Dialog()->MessageShownText(), s.scene.context->localisationRepository->GetTranslation("Tutorial_UI_Change_Name"));
  PopUpDialog* frame = s.scene.root->GetTopLevelFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(dynamic_cast<ChangePlayerNamePopup*>(frame->GetCurrentPopup()), nullptr);
  // The message stays while the popup is open.
  s.scene.Step(120);
  EXPECT_TRUE(s.Dialog()->MessageShown());
  // The stage belongs to the closing of the popup; waiting with it open completes nothing.
  EXPECT_TRUE(s.StagesSent().empty());

  // Closed without renaming.
  ASSERT_NE(frame->closeButton.Get(), nullptr);
  s.Tap(frame->closeButton.Get()->Object());
  EXPECT_EQ(s.Player().profile->playerName.value_or(""), name);
  // Closing the popup is enough for the stage, even though the name is still the old one.
  EXPECT_EQ(s.StagesSent(), (std::vector<int32_t>{21}));
  EXPECT_EQ(s.StoredStage(), 21);

  // The tutorial quest is ready: the quests button, then the board's claim.
  ASSERT_NE(s.Dialog(), nullptr);
  EXPECT_EQ(s.Dialog()->MessageShownText(), s.scene.context->localisationRepository->GetTranslation("Tutorial_UI_Claim_Quest"));
  s.DismissMessage();
  QuestController* quests = s.Home().Object().GetComponentInChildren<QuestController>();
  ASSERT_NE(quests, nullptr);
  // The arrow comes after the message is dismissed, and it marks the button that leads to the
  // board.
  ExpectLifted(s, quests->GetQuestsButton()->Object());
  // The arrow is tapped, not the button: it covers the button and hands the tap on.
  s.Tap(*s.Dialog()->TargetSelector());
  s.scene.Step(60);
  PopUpDialog* boardFrame = s.scene.root->GetTopLevelFrame();
  ASSERT_NE(boardFrame, nullptr);
  auto* board = dynamic_cast<QuestBoardPopup*>(boardFrame->GetCurrentPopup());
  ASSERT_NE(board, nullptr);
  QuestElement* row = board->GetQuestElementById(UITutorialDialog::kTutorialQuestId);
  ASSERT_NE(row, nullptr);
  ExpectLifted(s, row->GetClaimButton()->Object());
  // Frozen: no tab, no scrolling, and the frame's controls close nothing.
  for (ToggleButtonGroup* group : board->Object().GetComponentsInChildren<ToggleButtonGroup>(true)) {
    // With the board's tabs free, the player could leave the tab that holds the row the arrow is
    // on.
    for (ToggleButton* toggle : group->ActiveToggles()) EXPECT_FALSE(toggle->Interactable());
  }
  // Passing true takes in the inactive objects too, so scroll areas on hidden tabs are checked as
  // well.
  for (ui::ScrollRect* scroll : board->Object().GetComponentsInChildren<ui::ScrollRect>(true)) {
    EXPECT_FALSE(scroll->Enabled());
  }
  // The handlers are called directly, past the dimmer that would catch a real tap. The frame must
  // stay open even then.
  for (ui::Button* b : {boardFrame->closeButton.Get(), boardFrame->popupBackground.Get()}) {
    if (b != nullptr) b->onClick.Invoke();
  }
  s.scene.Step(60);
  // The same frame after a second, not merely some frame: the board was neither closed nor opened
  // anew.
  ASSERT_EQ(s.scene.root->GetTopLevelFrame(), boardFrame);
  EXPECT_EQ(s.StagesSent(), (std::vector<int32_t>{21}));
  s.Tap(*s.Dialog()->TargetSelector());
  s.scene.Step(60);
  // The claim also closes the board, so the next message stands over the home screen.
  EXPECT_EQ(s.scene.root->GetTopLevelFrame(), nullptr);
  EXPECT_EQ(s.StagesSent(), (std::vector<int32_t>{21, 22}));
  EXPECT_EQ(s.StoredStage(), 22);
  ASSERT_NE(s.Dialog(), nullptr);
  EXPECT_EQ(s.Dialog()->MessageShownText(), s.scene.context->localisationRepository->GetTranslation("Tutorial_UI_Complete"));
  // While the message is up there is no arrow; it appears on the battle button after the message
  // is dismissed.
  EXPECT_EQ(s.Dialog()->TargetSelector(), nullptr);

  s.DismissMessage();
  GameObject& battle = s.MainPage().GetBattleButton()->Object();
  ExpectLifted(s, battle);
  // Everything else lies under the dimmer: the navigation does not switch.
  s.scene.ui.driver.Tap(s.scene.ui.driver.CenterOf(*s.Home().GetMenuBarButton(PanelType::Deck)));
  s.scene.Step(30);
  EXPECT_EQ(s.Home().GetCurrentlySelectedPanel(), PanelType::Main);
  EXPECT_EQ(s.StagesSent(), (std::vector<int32_t>{21, 22}));

  int battlePresses = 0;
  // An extra listener counts the presses, to prove that a tap on the arrow reaches the button's
  // own click exactly once.
  s.MainPage().GetBattleButton()->onClick.AddListener([&] { ++battlePresses; });
  s.Tap(*s.Dialog()->TargetSelector());
  EXPECT_EQ(battlePresses, 1);
  EXPECT_EQ(s.StagesSent(), (std::vector<int32_t>{21, 22, 100}));
  EXPECT_EQ(s.StagesLogged(), (std::vector<std::string>{"ChangeName 21", "ClaimQuestReward 22", "End 100"}));
  EXPECT_EQ(s.StoredStage(), 100);
  // The last stage takes the dialog away as well, so nothing covers the home screen when the
  // battle starts.
  EXPECT_EQ(s.Dialog(), nullptr);
}

TEST(UITutorial, WithoutAReadyTutorialQuestTheClaimStepIsSkipped) {
  struct Case {
    const char* name;
    std::optional<int32_t> amount;  // none: the player has no such quest
    bool noRow = false;
  };
  // Three ways for the claim to be impossible: the quest is missing, it stands at 0 of 1, or it is
  // complete at 1 of 1 but the board shows no row for it.
  const Case cases[] = {{"no quest", std::nullopt}, {"not ready", 0}, {"ready without a row on the board", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from ChangeName puts the claim step next, so the name popup plays no part here.
    TutorialScene s(Stage::ChangeName, c.noRow ? HiddenQuestSetup() : TutorialSetup());
    auto& progress = s.Player().questsProgress.GetOrCreate().questsProgress;
    // Any entry from the mock profile goes first, so each case holds exactly the progress it
    // describes.
    progress.Remove(UITutorialDialog::kTutorialQuestId);
    if (c.amount) {
      trelk::game::model::QuestsProgressTO quest;
      quest.questId = UITutorialDialog::kTutorialQuestId;
      quest.amount = *c.amount;
      quest.amountRequired = 1;
      progress.Add(UITutorialDialog::kTutorialQuestId, quest);
    }
    s.Start(Stage::ChangeName);
    // A quest that looks ready cannot be skipped at the start: its progress says it can be
    // claimed, and only the open board shows that the row is missing.
    if (c.noRow) {
      // The board opens on the arrow's tap, finds no row and goes.
      s.DismissMessage();
      ASSERT_NE(s.Dialog()->TargetSelector(), nullptr);
      s.Tap(*s.Dialog()->TargetSelector());
      s.scene.Step(60);
      EXPECT_EQ(s.scene.root->GetTopLevelFrame(), nullptr);
    }
    // The skipped step is still sent and stored, so the player does not meet it again at the next
    // login.
    EXPECT_EQ(s.StagesSent(), (std::vector<int32_t>{22}));
    EXPECT_EQ(s.StoredStage(), 22);
    ASSERT_NE(s.Dialog(), nullptr);
    s.DismissMessage();
    ExpectLifted(s, s.MainPage().GetBattleButton()->Object());
  }
}

// Checks the hint under a message and then takes the message away by a tap on the very control it
// speaks of, which lies beneath the dimmer.
TEST(UITutorial, AMessageThatGoesOnSaysSoAndATapAnywhereOnTheDimmerTakesItAway) {
  TutorialScene s(Stage::ChangeName);
  s.Start(Stage::ChangeName);
  UITutorialDialog* dialog = s.Dialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->MessageShown());
  GameObject* hint = dialog->nextHint.Get();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->ActiveInHierarchy());
  ASSERT_NE(dialog->nextHintLabel.Get(), nullptr);
  EXPECT_EQ(dialog->nextHintLabel.Get()->PlainText(), "Tap to continue");
  // The hint stands on the message's card, not over the buttons above it.
  const auto card = dialog->messageBubble.Get()->messageParent->GetComponent<platform::ui::RectTransform>()->WorldCorners();
  // card[0] is taken as the lower bound and card[2] as the upper one. On a card from (100, 50) to
  // (500, 200), a hint corner at (480, 60) is inside, while one at (480, 210) sticks out at the
  // top.
  for (const auto& corner : hint->GetComponent<platform::ui::RectTransform>()->WorldCorners()) {
    EXPECT_GE(corner.x, card[0].x);
    EXPECT_LE(corner.x, card[2].x);
    EXPECT_GE(corner.y, card[0].y);
    EXPECT_LE(corner.y, card[2].y);
  }
  // The player taps the control the message names, under the dimmer: the
  // message goes and the arrow marks that control.
  QuestController* quests = s.Home().Object().GetComponentInChildren<QuestController>();
  ASSERT_NE(quests, nullptr);
  GameObject& button = quests->GetQuestsButton()->Object();
  s.scene.ui.driver.Tap(s.scene.ui.driver.CenterOf(button));
  s.scene.Step(60);
  EXPECT_FALSE(dialog->MessageShown());
  // The first tap only swaps the message for the arrow; opening the quests takes a second tap, on
  // the arrow.
  ExpectLifted(s, button);
  EXPECT_EQ(s.scene.root->GetTopLevelFrame(), nullptr) << "the tap opened nothing under the dimmer";
}

TEST(UITutorial, TheNameMessageThatATapCannotDismissShowsNoTapHint) {
  // The default stage leads to the name message, which goes when the popup closes and not by a
  // tap, so a hint to tap would mislead.
  TutorialScene s;
  s.Start(Stage::EndBattleTutorial);
  UITutorialDialog* dialog = s.Dialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->MessageShown());
  ASSERT_NE(dialog->nextHint.Get(), nullptr);
  EXPECT_FALSE(dialog->nextHint.Get()->ActiveInHierarchy());
}

TEST(UITutorial, AnotherStageShowsNothingAndSendsNothing) {
  // None of these stages has a next step in the interface. 23 lies after the claim's 22 and before
  // the end at 100.
  for (Stage stage : {Stage::None, Stage::TriggerSpell, static_cast<Stage>(23), Stage::End}) {
    SCOPED_TRACE(static_cast<int32_t>(stage));
    TutorialScene s(stage);
    s.Start(stage);
    UITutorialDialog* dialog = s.Dialog();
    // The dialog itself is present; what must be missing are the message, the arrow, a popup and
    // any stage sent.
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->MessageShown());
    EXPECT_EQ(dialog->TargetSelector(), nullptr);
    EXPECT_EQ(s.scene.root->GetTopLevelFrame(), nullptr);
    EXPECT_TRUE(s.StagesSent().empty());
    EXPECT_EQ(s.StoredStage(), static_cast<int32_t>(stage));
  }
}

TEST(UITutorial, AFullDeckCompletesTheAddHeroStageWithoutAMessage) {
  TutorialScene s(Stage::End);
  auto& additional = s.Player().additionalInfo.GetOrCreate();
  // Just the keys' tutorial counts as done, so the one for adding a hero is the next that can be
  // due.
  additional.completedPassiveTutorialStages.clear();
  additional.completedPassiveTutorialStages.push_back(PassiveTutorialStage::FirstTime10KeysCollected);
  // Three in deck 0, a fourth unlocked: the home screen asks for the tutorial.
  auto& deck = *s.Player().profile->decks.Find(0);
  auto& heroes = s.Player().heroes.GetOrCreate().unlockedHeroes;
  const trelk::gameconfig::GameConfig& config = *s.scene.context->GetGameConfig();
  // Unlocks every hero of the configuration and fills the deck up to three. The search keeps a
  // hero that is already in the deck from being added twice.
  for (const auto& [id, hero] : config.heroes) {
    if (heroes.Find(id) == nullptr) heroes.Add(id, hero.CreateNewPlayerHero(1));
    if (deck.heroes.size() < 3 && std::find(deck.heroes.begin(), deck.heroes.end(), id) == deck.heroes.end()) {
      deck.heroes.push_back(id);
    }
  }
  ASSERT_EQ(deck.heroes.size(), 3u);
  // A fourth hero has to be unlocked, or the home screen would have no hero to offer and no reason
  // to ask for the tutorial.
  ASSERT_GT(heroes.size(), 3u);
  // The start time is kept to show that the tutorial completed without ever being counted as
  // started.
  const common::DateTime before = s.scene.context->analyticsHelper.passiveTutorialStartedTimeMS;

  // The check answers true although nothing will be shown: it asks for the tutorial, and the full
  // deck ends it at once with stage 3.
  EXPECT_TRUE(s.Home().CheckForPassiveTutorial());
  s.scene.Step(30);
  EXPECT_EQ(s.PassiveStagesSent(), (std::vector<int32_t>{3}));
  EXPECT_TRUE(s.scene.player.HasFinnishedPassiveTutorial(PassiveTutorialStage::FirstTimeAddHeroToDeck));
  EXPECT_EQ(s.Dialog(), nullptr);
  EXPECT_EQ(s.scene.context->analyticsHelper.passiveTutorialStartedTimeMS, before);
}

// The keys' tutorial done, and a hero won since that is not in the deck yet:
// the add-a-hero tutorial is due.
void UnlockAHeroNotInTheDeck(TutorialScene& s) {
  auto& additional = s.Player().additionalInfo.GetOrCreate();
  additional.completedPassiveTutorialStages.clear();
  additional.completedPassiveTutorialStages.push_back(PassiveTutorialStage::FirstTime10KeysCollected);
  auto& heroes = s.Player().heroes.GetOrCreate().unlockedHeroes;
  // Adds the first hero the player does not have and stops there. When the player has them all,
  // nothing is added.
  for (const auto& [id, hero] : s.scene.context->GetGameConfig()->heroes) {
    if (heroes.Find(id) == nullptr) {
      heroes.Add(id, hero.CreateNewPlayerHero(1));
      break;
    }
  }
}

TEST(UITutorial, AnUnlockedHeroIsAddedToTheDeckThroughTheSquadAndItsProfile) {
  TutorialScene s(Stage::End);
  UnlockAHeroNotInTheDeck(s);
  // The count before the tutorial; at the end the deck must hold one more. The assert below it
  // makes sure that some unlocked hero is still outside the deck.
  const size_t inDeck = s.Player().profile->GetDeck(0)->heroes.size();
  ASSERT_LT(inDeck, s.Player().heroes->unlockedHeroes.size());

  ASSERT_TRUE(s.Home().CheckForPassiveTutorial());
  s.scene.Step(30);
  const auto* texts = s.scene.context->localisationRepository.get();
  ASSERT_NE(s.Dialog(), nullptr);
  EXPECT_EQ(s.Dialog()->MessageShownText(), texts->GetTranslation("Tutorial_UI_Equip_Hero_1"));
  // Two messages come in a row here, the second straight after the first is dismissed; the arrow
  // waits for both.
  s.DismissMessage();
  EXPECT_EQ(s.Dialog()->MessageShownText(), texts->GetTranslation("Tutorial_UI_Equip_Hero_2"));
  s.DismissMessage();
  // The squad button is lifted with its image, the arrow on the image.
  GameObject* squad = s.Home().GetSquadButton();
  ASSERT_NE(squad, nullptr);
  ASSERT_NE(squad->GetComponent<ui::Canvas>(), nullptr);
  EXPECT_TRUE(squad->GetComponent<ui::Canvas>()->OverrideSorting());
  ASSERT_NE(s.Dialog()->TargetSelector(), nullptr);
  // The home screen's pages do not swipe away from what the arrow shows.
  PageScroller* swipe = s.Home().Object().GetComponentInChildren<PageScroller>();
  ASSERT_NE(swipe, nullptr);
  EXPECT_FALSE(swipe->pageScrollingEnabled());
  s.Tap(*s.Dialog()->TargetSelector());
  EXPECT_EQ(s.Home().GetCurrentlySelectedPanel(), PanelType::Deck);
  // The lift has to be undone once the step is over, or the button would stay above whatever opens
  // later.
  EXPECT_FALSE(squad->GetComponent<ui::Canvas>()->OverrideSorting());
  // The hero's name is in the third message.
  EXPECT_EQ(s.Dialog()->MessageShownText().find("{0}"), std::string::npos);
  s.DismissMessage();
  ASSERT_NE(s.Dialog()->TargetSelector(), nullptr);
  // This tap on the card opens the hero's profile, and the next arrow is on the profile's add
  // button.
  s.Tap(*s.Dialog()->TargetSelector());
  s.scene.Step(30);
  ASSERT_NE(s.Dialog(), nullptr);
  ASSERT_NE(s.Dialog()->TargetSelector(), nullptr);
  s.Tap(*s.Dialog()->TargetSelector());
  EXPECT_EQ(s.PassiveStagesSent(), (std::vector<int32_t>{3}));
  EXPECT_EQ(s.Dialog(), nullptr);
  // Scrolling was locked for the tutorial and must come back with its end, or the player could no
  // longer swipe between pages.
  EXPECT_TRUE(swipe->pageScrollingEnabled());
  EXPECT_EQ(s.Player().profile->GetDeck(0)->heroes.size(), inDeck + 1);
}

// Starts the tutorial from pages other than the main one. From Shop and Clan the home screen has
// to return to Main, where the squad button is; from Deck that step is left out and the hero's
// card is next.
TEST(UITutorial, TheSquadButtonIsPointedAtOnScreenWhateverPageTheCheckFindsOpen) {
  for (const PanelType page : {PanelType::Shop, PanelType::Deck, PanelType::Clan}) {
    SCOPED_TRACE(static_cast<int32_t>(page));
    TutorialScene s(Stage::End);
    UnlockAHeroNotInTheDeck(s);
    s.Home().ToPanel(page);
    s.scene.Step(60);
    if (page == PanelType::Deck) {
      // The list read down to its end: its first card is out of sight.
      auto* deck = dynamic_cast<BattleDeckPanel*>(s.Home().GetPanel(PanelType::Deck));
      ASSERT_NE(deck, nullptr);
      ASSERT_NE(deck->scrollRect, nullptr);
      // Zero is the lower end of the list, so the first card has been scrolled out of view when
      // the tutorial starts.
      deck->scrollRect->SetNormalizedPosition({0, 0});
      s.scene.Step(30);
    }
    ASSERT_TRUE(s.Home().CheckForPassiveTutorial());
    s.scene.Step(30);
    ASSERT_NE(s.Dialog(), nullptr);
    s.DismissMessage();
    s.DismissMessage();
    s.scene.Step(60);
    if (page == PanelType::Deck) {
      // Already where the squad button leads: the card is next.
      EXPECT_EQ(s.Home().GetCurrentlySelectedPanel(), PanelType::Deck);
      // A bare key such as Tutorial_UI_Equip_Hero_1 has no space in it, so a space shows that a
      // real text was found; the missing {0} shows that the name was filled in.
      EXPECT_NE(s.Dialog()->MessageShownText().find(" "), std::string::npos);
      EXPECT_EQ(s.Dialog()->MessageShownText().find("{0}"), std::string::npos);
      s.DismissMessage();
      ASSERT_NE(s.Dialog()->TargetSelector(), nullptr);
      s.Tap(*s.Dialog()->TargetSelector());
      ASSERT_NE(s.Dialog(), nullptr);
      // The profile closed before its add button was pressed: the arrow goes back to
      // the card, and the card leads on again.
      PopUpDialog* frame = s.scene.root->GetTopLevelFrame();
      ASSERT_NE(frame, nullptr);
      // Closed while the arrow is on the add button. The arrow goes with the profile, so the
      // tutorial has to find its way back to the card or the player is stuck under the dimmer.
      frame->CloseImmediate();
      s.scene.Step(60);
      ASSERT_NE(s.Dialog(), nullptr);
      ASSERT_NE(s.Dialog()->TargetSelector(), nullptr) << "the card is lit again";
      // Closed again as it opens, before the profile shows: the same.
      s.scene.ui.driver.Click(*s.Dialog()->TargetSelector());
      s.scene.Step(1);
      frame = s.scene.root->GetTopLevelFrame();
      ASSERT_NE(frame, nullptr);
      frame->CloseImmediate();
      s.scene.Step(90);
      ASSERT_NE(s.Dialog(), nullptr);
      ASSERT_NE(s.Dialog()->TargetSelector(), nullptr) << "the card is lit once more";
      s.Tap(*s.Dialog()->TargetSelector());
      ASSERT_NE(s.Dialog(), nullptr);
      ASSERT_NE(s.Dialog()->TargetSelector(), nullptr);
      // The third time the profile stays open, and its add button finishes the tutorial; the
      // closed attempts sent no stage of their own.
      s.Tap(*s.Dialog()->TargetSelector());
      EXPECT_EQ(s.Dialog(), nullptr) << "the hero went into the deck";
      EXPECT_EQ(s.PassiveStagesSent(), (std::vector<int32_t>{3}));
      // The checks that follow concern the squad button, which the deck page has already passed.
      continue;
    }
    GameObject* squad = s.Home().GetSquadButton();
    ASSERT_NE(squad, nullptr);
    ASSERT_TRUE(squad->ActiveInHierarchy());
    const ui::Rect r = squad->GetComponent<ui::RectTransform>()->WorldRect();
    const ui::Screen& screen = s.scene.ui.ui.GetScreen();
    EXPECT_GE(r.x, 0);
    // The right edge counts, not just the left: a button 100 wide at 1000 ends at 1100 and would
    // fail on a screen of 1080.
    EXPECT_LE(r.x + r.width, screen.width) << "the arrow's target is on screen";
    EXPECT_EQ(s.Home().GetCurrentlySelectedPanel(), PanelType::Main);
    ASSERT_NE(s.Dialog()->TargetSelector(), nullptr);
    s.Tap(*s.Dialog()->TargetSelector());
    EXPECT_EQ(s.Home().GetCurrentlySelectedPanel(), PanelType::Deck);
  }
}

TEST(UITutorial, TheKeysTutorialBuysThroughTheCurrencyCheckAndCompletesEitherWay) {
  struct Case {
    int32_t keys;
    size_t purchases;
  };
  // With 2000 keys the purchase goes out; with none the currency check holds it back. The stage is
  // completed in both cases, so a player without keys is not caught in the tutorial.
  for (const Case c : {Case{2000, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.keys);
    TutorialScene s(Stage::End);
    s.scene.SetBalance(trelk::gameconfig::CurrencyType::Keys, c.keys);
    // The dialog is opened directly and told which tutorial to play, without the home screen's
    // check.
    auto* dialog = s.scene.root->ShowDialogByDefault<UITutorialDialog>(UITutorialDialog::kTemplatePath);
    ASSERT_NE(dialog, nullptr);
    dialog->PassiveKeysGatchaPurchase();
    s.scene.Step(2);
    s.DismissMessage();
    auto* display = s.MainPage().battleGachaProgressDisplay.Get();
    ASSERT_NE(display, nullptr);
    ExpectLifted(s, display->GetGachaPurchaseButton()->Object());
    s.Tap(*s.Dialog()->TargetSelector());
    size_t purchases = 0;
    // Each comparison adds 1 for a purchase command and 0 for any other, which gives the number of
    // purchases.
    for (const auto& command : s.rpc.commands) purchases += dynamic_cast<PlayGatchaCommand*>(command.get()) != nullptr;
    EXPECT_EQ(purchases, c.purchases);
    EXPECT_EQ(s.PassiveStagesSent(), (std::vector<int32_t>{5}));
    EXPECT_EQ(s.Dialog(), nullptr);
  }
}

TEST(UITutorial, AMessageAskedBeforeTheFirstFrameShowsAfterIt) {
  TutorialScene s(Stage::End);
  auto* dialog = s.scene.root->ShowDialogByDefault<UITutorialDialog>(UITutorialDialog::kTemplatePath);
  ASSERT_NE(dialog, nullptr);
  bool dismissed = false;
  // Asked in the same frame in which the dialog was made. The message is kept until the dialog has
  // had its first frame, together with the name and the callback.
  dialog->ShowMessageFormat("Equip_Hero_3", "Brawler", [&] { dismissed = true; });
  EXPECT_FALSE(dialog->MessageShown());
  s.scene.Step(2);
  EXPECT_TRUE(dialog->MessageShown());
  EXPECT_NE(dialog->MessageShownText().find("Brawler"), std::string::npos);
  // The text reported by the dialog and the text on the bubble's label must agree, since the other
  // tests read only the former.
  EXPECT_EQ(dialog->messageBubble.Get()->messageTextDisplay->Text(), dialog->MessageShownText());
  s.DismissMessage();
  // The callback of a message that had to wait still runs on its dismissal, so the steps chained
  // to it are not lost.
  EXPECT_TRUE(dismissed);
  EXPECT_FALSE(dialog->MessageShown());
}

}  // namespace
