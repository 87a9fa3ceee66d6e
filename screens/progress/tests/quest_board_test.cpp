/*
 * Drives the quest board popup and the home screen's quests button through a simulated home scene,
 * and checks what a player would see and be paid. BoardConfig supplies quest templates, Texts the
 * translations and the fixture's constructor the progress entries, all tied together by quest id.
 * Tests change the player's state in place, step the scene so that the open board can react, then
 * read its rows, the balances and the recorded audits. The fixture creates the controller on first
 * use, so the first call to Controller or Open decides which state the badge watch starts from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "gameconfig/quest_templates.h"
#include "net/social/testing/social_fixture.h"
#include "platform/ui/scroll_view.h"
#include "player/audits.h"
#include "player/meta_kinds.h"
#include "player/player_state.h"
#include "resources/templates/progress_templates.h"
#include "screens/home/testing/home_scene.h"
#include "screens/progress/quest_board.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/number_animation.h"
#include "wiring/client_types.h"

namespace {

namespace gc = trelk::gameconfig;
using gc::quests::QuestType;
using trelk::game::model::Currency;
using trelk::game::model::QuestsProgressTO;
using Board = QuestBoardPopup::QuestType;

// 1 June 2026, UTC.
constexpr int64_t kPresentMs = 1780272000000;
constexpr int64_t kHourMs = 3600 * 1000;

// Kind fixes the C++ class while questType is set separately, so a default LoginQuestTemplate can
// carry another quest type. Quests that need a field of their own pass a Kind, such as
// CompleteLevelQuestsTemplate for its mapLevelId.
template <class Kind = gc::quests::LoginQuestTemplate>
Kind Quest(const std::string& id, QuestType type, int32_t amount, std::vector<Currency> rewards, bool oneTime,
           std::vector<std::string> required = {}) {
  Kind q;
  q.id = id;
  q.questType = type;
  q.amountRequired = amount;
  q.rewards = std::move(rewards);
  q.isOneTimeQuest = oneTime;
  q.requiredCompletedQuestsToDisplay = std::move(required);
  // The id doubles as the text key, which is why Texts holds entries such as daily-win_QuestName.
  q.textId = id;
  return q;
}

// Quests built with oneTime set are those the tests expect in the achievement list; the others go
// to the daily list. Rewards number from one to four, which covers both fewer and more than the
// three a row shows.
gc::GameConfig BoardConfig() {
  trelk::wiring::RegisterClientTypes();
  gc::GameConfig c = home_testing::HomeConfig();
  c.quests.Add("daily-login", Quest("daily-login", QuestType::Login, 1, {Currency("Coins", 10)}, false));
  c.quests.Add("daily-win", Quest<gc::quests::WinPvPBattlesQuestTemplate>(
                                "daily-win", QuestType::WinPVPBattles, 3, {Currency("Coins", 20)}, false));
  c.quests.Add("daily-play", Quest("daily-play", QuestType::CompletePvPBattles, 5, {Currency("Keys", 2)}, false));
  c.quests.Add("ach-three", Quest("ach-three", QuestType::EarnTrophies, 1,
                                  {Currency("Coins", 100), Currency("Premium", 5), Currency("Keys", 3)}, true));
  c.quests.Add("ach-four", Quest("ach-four", QuestType::LevelUpPlayer, 2,
                                 {Currency("Coins", 40), Currency("Premium", 4), Currency("Keys", 4),
                                  Currency("PlayerXP", 30)},
                                 true));
  // Stays off the board until both listed quests are completed. The fixture starts with
  // daily-login completed and daily-win at 1 of 3, so daily-win alone holds it back.
  c.quests.Add("ach-locked", Quest("ach-locked", QuestType::CompleteQuests, 2, {Currency("Premium", 1)}, true,
                                   {"daily-login", "daily-win"}));
  auto level = Quest<gc::quests::CompleteLevelQuestsTemplate>("beat-meadow", QuestType::CompleteLevel, 1,
                                                              {Currency("Coins", 5)}, false);
  level.mapLevelId = "easy-meadow";
  c.quests.Add("beat-meadow", level);
  auto plain = Quest<gc::quests::CompleteLevelQuestsTemplate>("beat-arena", QuestType::CompleteLevel, 1,
                                                              {Currency("Coins", 5)}, false);
  plain.mapLevelId = "arena";
  c.quests.Add("beat-arena", plain);
  // The levels get nothing but an id, so the difficulty shown for easy-meadow does not come from a
  // field set here.
  for (const char* id : {"easy-meadow", "arena"}) {
    gc::MapLevelTemplate l;
    l.levelId = id;
    c.mapLevels.Add(id, l);
  }
  // A quest named here is expected at the end of the daily list when the board opens, although
  // daily-login was added to the config first.
  c.root->questsConfig.GetOrCreate().requiredQuests = {"daily-login"};
  return c;
}

// The placeholders depend on the kind of quest. The battle quest gets its amount in {0}, giving
// "Win 3 battles"; a level quest gets the difficulty in {0} and the level name in {1}, giving "Win
// Sunny Meadow on Easy". Tests compare these strings literally, so a change here must be repeated
// there.
home_testing::HomeSceneOptions Texts() {
  home_testing::HomeSceneOptions options;
  options.translations = {
      {"Title_Quests", "Quests"},
      {"ClaimQuest_Quests", "Claim"},
      {"TimerLabel_Quests", "New quests in"},
      {"QuestComplete_Quests", "Completed"},
      {"daily-win_QuestName", "Win {0} battles"},
      {"beat-meadow_QuestName", "Win {1} on {0}"},
      {"beat-arena_QuestName", "Win the arena"},
      {"easy-meadow_MapLevel", "Sunny Meadow"},
      {"Easy", "Easy"},
      {"QuestType_WinPVPBattles_enum", "PvP wins"},
  };
  return options;
}

// Reaching the amount and being completed are separate states: 3 of 3 without the flag is a quest
// waiting to be claimed, while 3 of 3 with it has already been claimed.
QuestsProgressTO Progress(const std::string& id, int32_t amount, int32_t required, bool completed = false) {
  QuestsProgressTO p;
  p.questId = id;
  p.amount = amount;
  p.amountRequired = required;
  p.completed = completed;
  return p;
}

class QuestBoardTest : public ::testing::Test {
 protected:
  QuestBoardTest() : home(Texts(), BoardConfig()) {
    trelk::templates::progress::RegisterQuestTemplates(home.scene.templates);
    home.scene.context->BindGameRpcService(&rpc);
    common::ServerTime& clock = home.scene.context->serverTime;
    // Adds the gap between the wanted and the current reading to the offset, so the clock reads
    // kPresentMs at this point whatever it showed before. If it were 500 ms ahead, the offset
    // would drop by 500.
    clock.serverTimeMsOffset += kPresentMs - clock.NowMs();
    trelk::game::model::PlayerTO& p = home.Player();
    auto& balances = p.coreInfo.GetOrCreate().currencies;
    // Equal round balances make each payment readable from the result: a reward of 100 coins must
    // leave 1100. PlayerXP starts at 0 instead, so its reward of 30 must leave exactly 30.
    for (const char* id : {"Coins", "Premium", "Keys"}) balances.Set(id, Currency(id, 1000));
    balances.Set("PlayerXP", Currency("PlayerXP", 0));
    p.coreInfo->nextQuestsResetTime = kPresentMs + 2 * kHourMs;
    SetQuests({Progress("daily-login", 1, 1, true), Progress("daily-win", 1, 3), Progress("daily-play", 0, 5),
               Progress("ach-three", 1, 1), Progress("ach-four", 0, 2), Progress("ach-locked", 0, 2),
               Progress("beat-meadow", 0, 1), Progress("beat-arena", 0, 1)});
  }
  // Members are destroyed in reverse order, so rpc goes before home. Unbinding here, before either
  // is torn down, keeps the scene's context from being left bound to a destroyed service.
  ~QuestBoardTest() override { home.scene.context->UnbindGameRpcService(); }

  // Starts from a fresh progress object, so a quest left out of entries disappears from the
  // player. Every entry must have its questId set, because it is dereferenced to form the key.
  void SetQuests(const std::vector<QuestsProgressTO>& entries) {
    auto& quests = home.Player().questsProgress.emplace();
    for (const QuestsProgressTO& e : entries) quests.questsProgress.Set(*e.questId, e);
  }
  // Gives a live reference into the player's map, so assigning through it is how tests make
  // progress. Fetch it again after SetQuests or any other emplace, which destroys the object it
  // points into.
  QuestsProgressTO& Entry(const std::string& id) { return home.Player().questsProgress->questsProgress.At(id); }
  int32_t Balance(const char* id) { return home.Player().coreInfo->currencies.At(id).amount; }

  // The quests button of the home screen's Main page.
  QuestController& Controller() {
    // Builds the button, its badge and the controller once, then returns the same controller. The
    // badge starts inactive, and both references are assigned before InitDependencies so that they
    // are in place when the controller gets its context.
    if (controller == nullptr) {
      platform::ui::Button& button =
          home.scene.ui.AddButton("QuestsButton", home.scene.dialogs, "-", {0, 0}, {160, 70});
      platform::ui::RectTransform& badge = platform::ui::CreateUiObject(button.Object(), "Badge");
      badge.Object().SetActive(false);
      controller = &button.Object().AddComponent<QuestController>();
      controller->button = &button;
      controller->questsNotification = &badge.Object();
      controller->InitDependencies(*home.scene.context);
    }
    return *controller;
  }
  bool BadgeLit() { return Controller().questsNotification->ActiveSelf(); }

  // Clicks the real button, gives the dialog half a second to come up, then takes the popup from
  // the top frame. A missing board is reported by throwing, because GoogleTest's fatal assertions
  // work only in functions that return void.
  QuestBoardPopup& Open() {
    home.scene.ui.driver.Click(Controller().GetQuestsButton()->Object());
    home.StepSeconds(0.5);
    PopUpDialog* frame = home.scene.root->GetTopLevelFrame();
    auto* popup = frame != nullptr ? dynamic_cast<QuestBoardPopup*>(frame->GetCurrentPopup()) : nullptr;
    if (popup == nullptr) throw std::logic_error("no quest board");
    return *popup;
  }
  // Needs an open dialog, since the top frame is used without a check. The extra second lets the
  // closing finish before a test looks at the badge or the button.
  void Close() {
    home.scene.root->GetTopLevelFrame()->OnPopupDialogClosed();
    home.StepSeconds(1);
  }
  QuestElement& Row(QuestBoardPopup& board, const std::string& id) {
    QuestElement* row = board.GetQuestElementById(id);
    if (row == nullptr) throw std::logic_error("no row for " + id);
    return *row;
  }
  // Builds the expected text with the formatter from the shared helper and the scene's own
  // translations, so tests state only the time left and do not depend on how a time span is
  // worded.
  std::string Countdown(int64_t ms) {
    const auto& texts = *home.scene.context->localisationRepository;
    return "New quests in " + TimeFormatHelper::FormatTimeSpanText(TimeSpan::FromMilliseconds(ms), texts, true, false);
  }
  // Counts the particle systems in use at this moment. Entries whose object is gone are skipped,
  // as the list holds references that can become null.
  int BusyClouds() {
    int busy = 0;
    for (const auto& ref : home.particles->uiParticleSystems) {
      if (ref.Get() != nullptr && !ref.Get()->IsFree()) ++busy;
    }
    return busy;
  }

  home_testing::HomeScene home;
  social_testing::RecordingRpcService rpc;
  QuestController* controller = nullptr;
};

TEST_F(QuestBoardTest, TheListsPutRequiredDailyQuestsLastAndClaimableAchievementsFirst) {
  home.Open();
  QuestBoardPopup& board = Open();
  EXPECT_EQ(board.GetPopupID(), "QuestsPopup");
  EXPECT_EQ(board.titleText->Text(), "Quests");
  EXPECT_EQ(board.ShownIds(Board::DailyQuest),
            (std::vector<std::string>{"daily-win", "daily-play", "beat-meadow", "beat-arena", "daily-login"}));
  // The locked one waits for daily-win.
  EXPECT_EQ(board.ShownIds(Board::Achievement), (std::vector<std::string>{"ach-three", "ach-four"}));
  EXPECT_EQ(board.activeAchievements(), 2);
  EXPECT_EQ(board.GetQuestElementById("ach-locked"), nullptr);
  EXPECT_EQ(board.GetQuestElementById("no-such-quest"), nullptr);
  // The row does not exist, so the call has nothing to highlight; it must still return normally
  // and remember the id.
  board.HighlightQuest("ach-locked", true);  // a tutorial step on a hidden quest goes on
  EXPECT_EQ(board.highlightedQuest(), "ach-locked");

  QuestElement& win = Row(board, "daily-win");
  EXPECT_EQ(win.questNameText->Text(), "Win 3 battles");
  EXPECT_EQ(win.questTypeText->Text(), "PvP wins");
  EXPECT_EQ(win.progressText->Text(), "1/3");
  EXPECT_FLOAT_EQ(win.progressSlider->MaxValue(), 3);
  // The count text is exact at once but the slider is animated, so its value is checked only after
  // more time has passed.
  home.StepSeconds(0.5);  // the fill runs up
  EXPECT_NEAR(win.progressSlider->Value(), 1, 1e-4);
  EXPECT_FALSE(win.GetClaimButton()->IsInteractable());
  EXPECT_TRUE(win.inProgressObject->ActiveSelf());
  EXPECT_TRUE(win.remainingTimeObject->ActiveSelf());
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // time itself is left to the countdown test.
  EXPECT_EQ(win.remainingTimeText->Text().rfind("New quests in ", 0), 0u) << win.remainingTimeText->Text();

  QuestElement& login = Row(board, "daily-login");
  EXPECT_TRUE(login.completedObject->ActiveSelf()) << "a claimed daily quest stays in its completed look";
  EXPECT_FALSE(login.progressText->Enabled());
  EXPECT_EQ(login.completedLabel->Text(), "Completed");
  EXPECT_FALSE(Row(board, "ach-three").remainingTimeObject->ActiveSelf());
  EXPECT_TRUE(Row(board, "ach-three").readyObject->ActiveSelf());
}

// The bars run up to each quest's progress over the frames after the board
// opens, never past it, and then hold it.
TEST_F(QuestBoardTest, TheProgressBarsFillUpAsTheBoardOpens) {
  home.Open();
  // Clicks directly rather than through Open, whose half-second wait would swallow the first
  // frames of the animation.
  home.scene.ui.driver.Click(Controller().GetQuestsButton()->Object());
  QuestBoardPopup* board = nullptr;
  std::vector<float> shown;
  for (int frame = 0; frame < 40; ++frame) {
    home.Step();
    PopUpDialog* frameDialog = home.scene.root->GetTopLevelFrame();
    if (board == nullptr && frameDialog != nullptr) board = dynamic_cast<QuestBoardPopup*>(frameDialog->GetCurrentPopup());
    // Sampling starts on the frame in which the popup is first found, so the first value is close
    // to the start of the fill.
    if (board != nullptr) shown.push_back(Row(*board, "daily-win").progressSlider->Value());
  }
  // Also guards the checks below: with no samples there would be no first or last value, and board
  // could still be null.
  ASSERT_GT(shown.size(), 10u);
  EXPECT_LT(shown.front(), 0.5f) << "starts from empty";
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](float v) { return v > 0.2f && v < 0.8f; }))
      << "passes through the values between";
  // A sorted series never falls back, and with the last value at most 1 it also never overshoots,
  // since no earlier sample can then be larger.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_LE(shown.back(), 1.0f);
  home.StepSeconds(1);
  EXPECT_NEAR(Row(*board, "daily-win").progressSlider->Value(), 1, 1e-4);
  EXPECT_EQ(Row(*board, "daily-win").progressText->Text(), "1/3") << "the count is exact at once";
}

// The two achievements fit their column, which then stays still under a
// drag; the daily list is longer than its column and follows the finger.
TEST_F(QuestBoardTest, AListThatFitsItsColumnDoesNotMoveUnderADrag) {
  home.Open();
  QuestBoardPopup& board = Open();
  struct Case {
    const char* row;
    bool moves;
  };
  for (const Case c : {Case{"ach-three", false}, Case{"daily-win", true}}) {
    SCOPED_TRACE(c.row);
    // The row's parent is the content that moves, and the parent of that carries the ScrollRect.
    // The position is therefore read from the content, while the drag is aimed at the fixed area
    // around it.
    platform::engine::GameObject& content = *Row(board, c.row).Object().Parent();
    auto* scroll = content.Parent()->GetComponent<platform::ui::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->Vertical(), c.moves);
    EXPECT_FALSE(scroll->Horizontal());
    auto* rect = content.GetComponent<platform::ui::RectTransform>();
    const platform::ui::Vector2 before = rect->AnchoredPosition();
    const platform::ui::Vector2 at = home.scene.ui.driver.CenterOf(*content.Parent());
    home.scene.ui.driver.Drag(at, at + platform::ui::Vector2{0, 120}, 4);
    EXPECT_EQ(rect->AnchoredPosition() != before, c.moves) << rect->AnchoredPosition().y;
  }
}

TEST_F(QuestBoardTest, ACompleteLevelQuestNamesTheDifficultyAndTheLevel) {
  home.Open();
  QuestBoardPopup& board = Open();
  EXPECT_EQ(Row(board, "beat-meadow").questNameText->Text(), "Win Sunny Meadow on Easy");
  EXPECT_EQ(Row(board, "beat-arena").questNameText->Text(), "Win the arena") << "a level without a difficulty";
}

TEST_F(QuestBoardTest, ClaimingAnAchievementPaysReportsFliesAndRemovesTheRow) {
  home.Open();
  QuestBoardPopup& board = Open();
  QuestElement& row = Row(board, "ach-three");
  EXPECT_EQ(row.shownRewards(), (std::vector<std::string>{"Coins", "Premium", "Keys"}));

  home.scene.ui.driver.Click(row.GetClaimButton()->Object());
  const double claimedAt = home.scene.Now();
  // The balances are read before the scene is stepped again, so the payment must not wait for the
  // flying rewards.
  EXPECT_EQ(Balance("Coins"), 1100);
  EXPECT_EQ(Balance("Premium"), 1005);
  EXPECT_EQ(Balance("Keys"), 1003);
  EXPECT_TRUE(Entry("ach-three").completed) << "the player's own state";
  EXPECT_FALSE(row.GetClaimButton()->IsInteractable()) << "no second claim";

  ASSERT_EQ(rpc.audits.size(), 1u);
  auto* audit = dynamic_cast<CompleteQuestAuditChange*>(rpc.audits[0].get());
  ASSERT_NE(audit, nullptr);
  EXPECT_EQ(audit->AuditType(), 20);
  EXPECT_EQ(audit->audit.questId, "ach-three");
  // Keyed by currency, so the comparison ignores the order of the lists. Both snapshots must hold
  // all four balances, including PlayerXP, which this reward leaves unchanged.
  auto amounts = [](const std::vector<Currency>& list) {
    std::map<std::string, int32_t> out;
    for (const Currency& c : list) out[*c.currencyTemplateId] = c.amount;
    return out;
  };
  EXPECT_EQ(amounts(audit->audit.currenciesBefore),
            (std::map<std::string, int32_t>{{"Coins", 1000}, {"Keys", 1000}, {"PlayerXP", 0}, {"Premium", 1000}}));
  EXPECT_EQ(amounts(audit->audit.currenciesAfter),
            (std::map<std::string, int32_t>{{"Coins", 1100}, {"Keys", 1003}, {"PlayerXP", 0}, {"Premium", 1005}}));

  // One cloud per reward, a step apart.
  std::vector<double> flights;
  int busy = 0;
  bool goneEarly = false;
  // Stops just short of 1.4 s, so the row must still be listed in every frame seen here. The 0.2 s
  // step after the loop carries the time past that limit, and by then it must be gone.
  while (home.scene.Now() - claimedAt < 1.39) {
    home.Step();
    if (BusyClouds() > busy) flights.push_back(home.scene.Now() - claimedAt);
    // Keeps the highest count so far, so a cloud that ends cannot make a later rise count twice.
    // Three flights are thus recorded only if the clouds overlap, taking the count from 0 to 1, 2
    // and 3.
    busy = std::max(busy, BusyClouds());
    if (board.ShownIds(Board::Achievement) != std::vector<std::string>{"ach-three", "ach-four"}) goneEarly = true;
  }
  ASSERT_EQ(flights.size(), 3u);
  EXPECT_NEAR(flights[1] - flights[0], 0.3, 0.02);
  EXPECT_NEAR(flights[2] - flights[1], 0.3, 0.02);
  EXPECT_FALSE(goneEarly) << "the row stays at least 1.4 s";
  // Lookup by id and the displayed list part ways after a claim: the id is dropped at once, while
  // ShownIds still reports the row until it is removed.
  EXPECT_EQ(board.GetQuestElementById("ach-three"), nullptr) << "unregistered at once";
  EXPECT_EQ(board.activeAchievements(), 1);
  home.StepSeconds(0.2);
  EXPECT_EQ(board.ShownIds(Board::Achievement), std::vector<std::string>{"ach-four"});
  EXPECT_EQ(rpc.audits.size(), 1u);

  Close();
  // Long enough for the badge watch to look again, which the badge tests expect within about five
  // seconds.
  home.StepSeconds(12);
  EXPECT_FALSE(BadgeLit()) << "the claimed achievement lit it before the board opened";
  EXPECT_TRUE(Controller().GetQuestsButton()->IsInteractable());
}

// The list hides when its last achievement is claimed; the row still flies
// all its rewards and goes, and does not come back with the list.
TEST_F(QuestBoardTest, ClaimingTheLastAchievementFliesAllItsRewardsAndRemovesTheRowUnderTheHiddenList) {
  SetQuests({Progress("daily-login", 1, 1, true), Progress("daily-win", 1, 3), Progress("ach-three", 1, 1)});
  home.Open();
  QuestBoardPopup& board = Open();
  ASSERT_EQ(board.ShownIds(Board::Achievement), std::vector<std::string>{"ach-three"});
  // A weak reference turns null when the row is destroyed, so the test can check for that later; a
  // plain reference would dangle.
  platform::engine::WeakRef<QuestElement> row = &Row(board, "ach-three");
  home.scene.ui.driver.Click(row.Get()->GetClaimButton()->Object());
  home.Step();
  EXPECT_EQ(board.activeAchievements(), 0);
  EXPECT_FALSE(board.achievementItemParent->Object().ActiveSelf()) << "no achievement left to list";
  int flights = 0;
  int busy = 0;
  for (int frame = 0; frame < 150; ++frame) {
    home.Step();
    if (BusyClouds() > busy) ++flights;
    busy = std::max(busy, BusyClouds());
  }
  EXPECT_EQ(flights, 3) << "one cloud per reward";
  EXPECT_EQ(row.Get(), nullptr) << "the row went under the hidden list";
  EXPECT_EQ(board.achievementItemParent->Object().ChildCount(), 0u);

  // A new achievement brings the list back, with it alone.
  home.Player().questsProgress->questsProgress.Set("ach-four", Progress("ach-four", 0, 2));
  home.Step(2);
  EXPECT_TRUE(board.achievementItemParent->Object().ActiveSelf());
  EXPECT_EQ(board.ShownIds(Board::Achievement), std::vector<std::string>{"ach-four"});
  EXPECT_EQ(board.activeAchievements(), 1);
}

TEST_F(QuestBoardTest, TwoQuestsClaimableWhileClosedLightTheBadgeOnceAndOnlyNewOnesAgain) {
  // The fixture starts this achievement as claimable. Clearing it before the controller exists
  // means there is nothing to light the badge at first.
  Entry("ach-three").amount = 0;
  Controller();
  home.StepSeconds(6);
  EXPECT_FALSE(BadgeLit());
  EXPECT_TRUE(Controller().badgeTaskRunning());

  // Both quests become claimable between two looks of the watch, so a single lighting has to
  // account for both. Otherwise the second would light the badge again after the board is closed.
  Entry("daily-win").amount = 3;
  Entry("ach-four").amount = 2;
  home.StepSeconds(5.1);
  EXPECT_TRUE(BadgeLit());
  EXPECT_FALSE(Controller().badgeTaskRunning()) << "ends once lit";

  Open();
  EXPECT_FALSE(BadgeLit());
  Close();
  home.StepSeconds(11);
  EXPECT_FALSE(BadgeLit()) << "the two lit it before";

  // A quest that was not claimable before must light the badge again, which shows that the earlier
  // ones are remembered individually.
  Entry("daily-play").amount = 5;
  home.StepSeconds(5.1);
  EXPECT_TRUE(BadgeLit());
}

// One progress change made while the board is open, with the achievement ids and the active count
// expected after it. The name becomes part of the test's name, so it must be unique and free of
// spaces.
struct PrerequisiteCase {
  const char* name;
  QuestsProgressTO change;
  std::vector<std::string> achievements;
  int32_t active;
};
// GoogleTest finds this overload by argument type and prints the short name instead of the raw
// bytes of the struct.
void PrintTo(const PrerequisiteCase& c, std::ostream* out) { *out << c.name; }

class QuestPrerequisiteTest : public QuestBoardTest, public ::testing::WithParamInterface<PrerequisiteCase> {};

TEST_P(QuestPrerequisiteTest, AnAchievementAppearsWhenItsLastPrerequisiteCompletesWhileOpen) {
  const PrerequisiteCase& c = GetParam();
  QuestBoardPopup& board = Open();
  const std::vector<std::string> daily = board.ShownIds(Board::DailyQuest);
  Entry(*c.change.questId) = c.change;
  home.Step();
  EXPECT_EQ(board.ShownIds(Board::DailyQuest), daily) << "a completed daily quest keeps its row";
  EXPECT_EQ(board.ShownIds(Board::Achievement), c.achievements);
  EXPECT_EQ(board.activeAchievements(), c.active);
}

// The two cases differ only in the completed flag, both at 3 of 3. Reaching the amount is
// therefore not enough to reveal ach-locked; the prerequisite has to be completed.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestPrerequisiteTest,
    ::testing::Values(PrerequisiteCase{"completed", Progress("daily-win", 3, 3, true),
                                       {"ach-three", "ach-four", "ach-locked"}, 3},
                      PrerequisiteCase{"claimableOnly", Progress("daily-win", 3, 3), {"ach-three", "ach-four"}, 2}),
    [](const ::testing::TestParamInfo<PrerequisiteCase>& c) { return std::string(c.param.name); });

TEST_F(QuestBoardTest, AClaimAfterTheProgressWasReplacedMarksTheNewProgress) {
  QuestBoardPopup& board = Open();
  // A quest-progress notification replaces the whole map.
  trelk::game::model::PlayerQuestsProgressTO received = *home.Player().questsProgress;
  // The copy is taken first because emplace destroys the old object. The entries now live
  // elsewhere, so a row that kept hold of its old entry would mark progress the player no longer
  // has.
  home.Player().questsProgress.emplace() = received;
  home.Step();
  home.scene.ui.driver.Click(Row(board, "ach-three").GetClaimButton()->Object());
  EXPECT_TRUE(Entry("ach-three").completed);
  EXPECT_EQ(Balance("Coins"), 1100);
}

TEST_F(QuestBoardTest, TheBadgeKeepsWatchingAfterTheMainPageWasHidden) {
  Entry("ach-three").amount = 0;
  Controller();
  home.Step();
  Controller().Object().SetActive(false);  // another page shows
  home.StepSeconds(1);
  Controller().Object().SetActive(true);
  // The quest becomes claimable only after the button's object is active again, so the badge can
  // light only if the watch survived or was restarted.
  Entry("daily-win").amount = 3;
  home.StepSeconds(5.1);
  EXPECT_TRUE(BadgeLit());

  Controller().Object().SetActive(false);
  Controller().Object().SetActive(true);
  home.StepSeconds(6);
  EXPECT_TRUE(BadgeLit()) << "a lit badge stays lit";
}

TEST_F(QuestBoardTest, ANewDailyQuestJoinsTheDailyListWithoutCountingAsAnAchievement) {
  QuestBoardPopup& board = Open();
  home.Player().questsProgress->questsProgress.Remove("daily-play");
  // Rebuilds the rows without daily-play, so that adding its entry below is a real arrival on an
  // open board.
  board.InitScrollItems();
  home.Step();
  ASSERT_EQ(board.activeAchievements(), 2);
  home.Player().questsProgress->questsProgress.Set("daily-play", Progress("daily-play", 2, 5));
  home.Step();
  const std::vector<std::string> daily = board.ShownIds(Board::DailyQuest);
  // A late arrival is appended, so it comes even after daily-login, which the initial ordering had
  // put last.
  EXPECT_EQ(daily.back(), "daily-play");
  EXPECT_EQ(board.ShownIds(Board::Achievement), (std::vector<std::string>{"ach-three", "ach-four"}));
  EXPECT_EQ(board.activeAchievements(), 2);
  EXPECT_EQ(Row(board, "daily-play").progressText->Text(), "2/5");
}

TEST_F(QuestBoardTest, TheDailyResetRebuildsTheListsAndRestartsTheCountdown) {
  QuestBoardPopup& board = Open();
  EXPECT_EQ(Row(board, "daily-win").remainingTimeText->Text(), Countdown(2 * kHourMs));
  // Replaces the progress and moves the reset time before stepping, as one change. Rows for quests
  // missing from the new set must go, and the countdown must switch from two hours to thirty
  // minutes.
  SetQuests({Progress("daily-play", 0, 5), Progress("ach-four", 0, 2)});
  home.Player().coreInfo->nextQuestsResetTime = kPresentMs + 30 * 60 * 1000;
  home.Step(2);
  EXPECT_EQ(board.ShownIds(Board::DailyQuest), std::vector<std::string>{"daily-play"});
  EXPECT_EQ(board.ShownIds(Board::Achievement), std::vector<std::string>{"ach-four"});
  EXPECT_TRUE(board.countdownRunning());
  EXPECT_EQ(Row(board, "daily-play").remainingTimeText->Text(), Countdown(30 * 60 * 1000));

  board.Init();  // as the tutorial may, later
  EXPECT_TRUE(board.countdownRunning());
  EXPECT_EQ(Row(board, "daily-play").remainingTimeText->Text(), Countdown(30 * 60 * 1000));

  // The reset passes: the countdown shows nothing left and ends.
  home.scene.context->serverTime.serverTimeMsOffset += 31 * 60 * 1000;
  home.StepSeconds(11);
  EXPECT_FALSE(board.countdownRunning());
  EXPECT_EQ(Row(board, "daily-play").remainingTimeText->Text(), Countdown(0));
}

TEST_F(QuestBoardTest, RewardSlotsBeyondTheRewardsHideAndRewardsBeyondTheSlotsAreAllPaid) {
  QuestBoardPopup& board = Open();
  EXPECT_EQ(Row(board, "daily-win").shownRewards(), std::vector<std::string>{"Coins"});
  QuestElement& win = Row(board, "daily-win");
  // Checks the slot objects themselves: with a single reward, the unused slots must be inactive
  // and not merely empty.
  EXPECT_EQ(std::count_if(win.questRewards.begin(), win.questRewards.end(),
                          [](CurrencyDisplay* slot) { return slot->Object().ActiveSelf(); }),
            1);

  Entry("ach-four").amount = 2;
  // Lets the open row notice the new amount, so that its claim button can be pressed.
  home.Step();
  QuestElement& four = Row(board, "ach-four");
  EXPECT_EQ(four.shownRewards(), (std::vector<std::string>{"Coins", "Premium", "Keys"}));
  home.scene.ui.driver.Click(four.GetClaimButton()->Object());
  EXPECT_EQ(Balance("Coins"), 1040);
  EXPECT_EQ(Balance("Premium"), 1004);
  EXPECT_EQ(Balance("Keys"), 1004);
  // PlayerXP is the fourth reward and has no slot in the row, yet it must be paid: 0 plus 30.
  EXPECT_EQ(Balance("PlayerXP"), 30);
}

}  // namespace
