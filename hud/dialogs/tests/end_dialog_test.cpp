// The two-team scoreboard over a built-in battle: who passes through, the
// outcome words and scores, the trophy totals, the cards' slide-in pace and
// MVP pulses, and the way on to the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battleclient/session/battle_simulator.h"
#include "gameconfig/world_map.h"
#include "hud/dialogs/battle_end_dialog.h"
#include "hud/testing/hud_battle.h"
#include "platform/animation/animator.h"
#include "screens/cards/player_element.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "simulation/battle_model.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_events.h"

namespace {

namespace model = trelk::model;
using hud_testing::HudBattle;

// One frame in seconds. Tests divide a duration by it to get a number of steps: 1.5 seconds is
// about 90 frames.
constexpr double kFrame = 1.0 / 60;

// Tests call Open first, then change the model if they need to (SetPlayers), build a Result from
// it and show the dialog with ShowWith. The order matters: Result lists the players the model
// holds at that moment, and the dialog makes its cards in Init.
class BattleEndTest : public ::testing::Test {
 protected:
  void Open(const char* level = hud_testing::kKillPlayerLevel) {
    // The assignment builds the new battle before it destroys the old one. Tests that open several
    // battles therefore call battle.reset() at the end of each pass, so two don't exist at once.
    battle = std::make_unique<HudBattle>(level);
    model::BattleInitTO& init = *Model().battle.initSettings;
    localTeam = trelk::simulation::battle_model_helper::GetTeamId(Model().localMappedPlayerId,
                                                                   Model().battle.progress->teams);
    // With two teams this finds the one that isn't local. With more it keeps the last such id, so
    // otherTeam is only meaningful on a two-team level.
    for (int32_t id : init.teamIds) {
      if (id != localTeam) otherTeam = id;
    }
  }

  trelk::simulation::BattleModel& Model() const { return battle->Scene().Model(); }
  BattleContext& Context() const { return battle->Scene().Context(); }
  RootUI& Root() const { return *battle->Scene().dialogs.root; }
  double Now() const { return battle->Scene().dialogs.Now(); }
  void Step(int frames = 1) { battle->Scene().Frames(frames); }

  // Shows the dialog without calling Init, so a test can still replace battleResult or
  // worldMapNode. It throws because a gtest ASSERT can't be used in a function that returns a
  // reference.
  BattleEndDialog& Show() {
    dialog = Root().ShowBattleDialog<BattleEndDialog>(BattleEndDialog::kTemplatePath, Context());
    if (!dialog) throw std::runtime_error("no battle end dialog");
    return *dialog;
  }

  // The players the battle lists, replaced: `allies` on the local team (the
  // local player first), `enemies` on the other.
  void SetPlayers(int allies, int enemies) {
    std::vector<model::BattlePlayerInitTO>& players = Model().battle.initSettings->players;
    // A copy, not a reference: players.clear() below would destroy the original. The local player
    // must be in the list.
    const model::BattlePlayerInitTO local = *std::find_if(players.begin(), players.end(), [this](const auto& p) {
      return p.mappedPlayerId == Model().localMappedPlayerId;
    });
    players.clear();
    for (int i = 0; i < allies + enemies; ++i) {
      model::BattlePlayerInitTO p = local;
      const bool ally = i < allies;
      // The first slot keeps the local player's id and name. The others get 100 + i: SetPlayers(2,
      // 2) gives the local id, 101, 102 and 103, with "Player 1" to "Player 3" as names.
      if (i > 0) {
        p.mappedPlayerId = 100 + i;
        p.playerName = "Player " + std::to_string(i);
      }
      p.teamId = ally ? localTeam : otherTeam;
      // With no allies the first slot is an enemy, so it must not carry the local player's id.
      if (!ally && i == 0) p.mappedPlayerId = 100;
      players.push_back(p);
    }
  }

  // A result for the players now in the model; team 0 means a draw and leaves winnerIds empty.
  // Rankings follow the player list's order, so a test can flag a player as MVP by his index in
  // that list.
  model::BattleResultTO Result(int32_t winnerTeam) const {
    model::BattleResultTO result;
    result.winnerTeamId = winnerTeam;
    for (const auto& p : Model().battle.initSettings->players) {
      if (winnerTeam != 0 && p.teamId == winnerTeam) result.winnerIds.push_back(p.mappedPlayerId);
      model::BattlePlayerRankTO rank;
      rank.mappedPlayerId = p.mappedPlayerId;
      // Points differ for every id, so a card showing someone else's points is noticed: player 101
      // has 111.
      rank.points = 10 + p.mappedPlayerId;
      result.rankings.push_back(rank);
    }
    return result;
  }

  BattleEndDialog& ShowWith(const model::BattleResultTO& result) {
    BattleEndDialog& d = Show();
    // Replaces the result the dialog was shown with; it has to happen before Init, which fills the
    // screen from it.
    d.battleResult = result;
    d.Init(Context());
    return d;
  }

  std::vector<PlayerInfo*> Cards() const {
    std::vector<PlayerInfo*> all = dialog->allies;
    all.insert(all.end(), dialog->enemies.begin(), dialog->enemies.end());
    return all;
  }

  // Every state each card passes through over `seconds`.
  std::map<PlayerInfo*, std::set<std::string>> StatesOver(double seconds) {
    // States are sampled once after each frame, so one that begins and ends within a single frame
    // would not be recorded.
    std::map<PlayerInfo*, std::set<std::string>> seen;
    const double end = Now() + seconds;
    while (Now() < end) {
      Step();
      for (PlayerInfo* card : Cards()) seen[card].insert(card->animator->CurrentStateName());
    }
    return seen;
  }

  // The trigger may be set a moment before the animator acts on it, so a card counts as started
  // when either the trigger is set or the card has left Hidden.
  static bool Started(const PlayerInfo& card) {
    return card.animator->GetBool(PlayerInfo::kSlideInTrigger) || !card.animator->IsInState("Hidden");
  }

  bool ResultShown() const {
    // The way to the result goes through the battle's own dialogs object, which records the names
    // of the calls made on it.
    const auto& calls = battle->dialogs.calls;
    return std::find(calls.begin(), calls.end(), "ShowResultDialog") != calls.end();
  }

  std::unique_ptr<HudBattle> battle;
  // Set by Show() and owned by the battle's UI, so it must not be used once that battle is reset.
  BattleEndDialog* dialog = nullptr;
  int32_t localTeam = -1;
  int32_t otherTeam = -1;
};

TEST_F(BattleEndTest, ABattleWithoutExactlyTwoTeamsGoesOnToTheResult) {
  struct Case {
    const char* level;
    size_t teams;  // 0 keeps the level's own
  };
  // The survival level is every player for himself; the two-team level is
  // cut to one team or given a third.
  for (const Case c : {Case{hud_testing::kSurviveLevel, 0}, Case{hud_testing::kKillPlayerLevel, 1},
                       Case{hud_testing::kKillPlayerLevel, 3}}) {
    SCOPED_TRACE(std::string(c.level) + " " + std::to_string(c.teams));
    Open(c.level);
    std::vector<int32_t>& teams = Model().battle.initSettings->teamIds;
    if (c.teams > 0) {
      while (teams.size() < c.teams) teams.push_back(teams.back() + 1);
      // Cuts the two-team level to one team in the second case; in the third the loop above has
      // already added one.
      teams.resize(c.teams);
    }
    // Guards the test's own setup: if a level came to have two teams, the pass-through would not
    // be tested.
    ASSERT_NE(teams.size(), 2u);
    Show().Init(Context());
    Step(2);
    EXPECT_TRUE(ResultShown());
    EXPECT_EQ(Root().FindDialog(BattleEndDialog::kDialogId), nullptr);
    battle.reset();
  }
}

TEST_F(BattleEndTest, TheBattlesOwnResultGivesEveryPlayerACardOnHisSide) {
  Open();
  ASSERT_EQ(Model().battle.initSettings->teamIds.size(), 2u);
  BattleEndDialog& d = Show();
  const model::BattleResultTO own = BattleResultOf(Model(), *Context().battleRepositoryFactory);
  // The dialog already holds the battle's own result after being shown, before Init runs.
  EXPECT_EQ(d.battleResult, own);
  d.Init(Context());
  const auto& players = Model().battle.initSettings->players;
  ASSERT_EQ(d.allies.size() + d.enemies.size(), players.size());
  for (const PlayerInfo* ally : d.allies) EXPECT_EQ(ally->playerInit->teamId, localTeam);
  for (const PlayerInfo* enemy : d.enemies) EXPECT_NE(enemy->playerInit->teamId, localTeam);
  EXPECT_EQ(d.matchOverText->Text(), "Match over!");
  // With exactly two teams the scoreboard stays up and does not pass on to the result by itself.
  EXPECT_FALSE(ResultShown());
}

// A bot the battle made to fill its places has no name: its card reads its
// lead hero's name, as the HUD's top panel does, and never "empty player".
TEST_F(BattleEndTest, ABotTheBattleMadeIsNamedOnItsCardByItsLeadHero) {
  Open();
  SetPlayers(2, 2);
  std::vector<model::BattlePlayerInitTO>& players = Model().battle.initSettings->players;
  // Index 0 is the local player and is left as he is; 1 is his ally, 2 and 3 are the enemies.
  for (size_t i = 1; i < players.size(); ++i) {
    players[i].isBot = true;
    players[i].id = "auto-" + std::to_string(players[i].teamId) + "-" + std::to_string(i);
    // Bot 2 keeps "Player 2", so the test also covers a bot that has a name, which must win over
    // the hero's.
    if (i != 2) players[i].playerName.reset();
  }
  BattleEndDialog& d = ShowWith(Result(localTeam));
  const ClientLocalisationRepository& texts =
      *battle->Scene().services.global->localisationRepository;
  ASSERT_EQ(d.allies.size() + d.enemies.size(), players.size());
  std::set<std::string> names;
  for (const PlayerInfo* card : Cards()) {
    const model::BattlePlayerInitTO& p = *card->playerInit;
    SCOPED_TRACE(p.mappedPlayerId);
    ASSERT_NE(card->playerElement, nullptr);
    ASSERT_NE(card->playerElement->nameText, nullptr);
    const std::string shown = card->playerElement->nameText->text();
    if (p.playerName) {
      EXPECT_EQ(shown, *p.playerName);
    } else {
      // The lead hero's name and the number the battle gave the bot.
      const std::string hero = texts.GetHeroName(p.initDeckHeros.front().heroTemplateId.value_or(""));
      EXPECT_TRUE(shown.starts_with(hero + " ")) << shown;
      EXPECT_NE(hero, "");
      // A hero without a translation would make the prefix check above prove little.
      EXPECT_NE(hero, LocalisationRepository::kInvalidText);
    }
    names.insert(shown);
  }
  // No two cards read alike, whichever heroes lead them.
  EXPECT_EQ(names.size(), players.size());
  // The battle's own data still holds the name after the cards were made.
  EXPECT_EQ(players[2].playerName, "Player 2");
}

// The local score of 3 is expected on the left after a win and after a loss, so the sides follow
// the team and not the outcome.
TEST_F(BattleEndTest, AWinShowsTheOutcomesAndTheLocalTeamsScoreOnTheLeft) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    Open();
    model::BattleResultTO result = Result(won ? localTeam : otherTeam);
    model::BattleTeamScoreTO mine, theirs;
    mine.teamId = localTeam;
    mine.score = 3;
    theirs.teamId = otherTeam;
    theirs.score = 1;
    // The other team is added first on purpose: a dialog that took the scores in the order they
    // were added would show 1 on the left.
    result.teamsScore.Add(otherTeam, theirs);
    result.teamsScore.Add(localTeam, mine);
    BattleEndDialog& d = ShowWith(result);
    EXPECT_EQ(d.leftResultText->Text(), won ? "Wins" : "Losses");
    EXPECT_EQ(d.rightResultText->Text(), won ? "Losses" : "Wins");
    ASSERT_NE(d.scoreArea, nullptr);
    EXPECT_EQ(d.scoreArea->Object().Name(), "ScoreArea");
    EXPECT_EQ(d.scoreArea->leftScore->Text(), "3");
    EXPECT_EQ(d.scoreArea->rightScore->Text(), "1");
    battle.reset();
  }
}

TEST_F(BattleEndTest, NoTeamScoresOrAMissingGraphicLeaveNoScoreArea) {
  Open();
  BattleEndDialog& plain = ShowWith(Result(localTeam));
  EXPECT_EQ(plain.scoreArea, nullptr);
  // The first scoreboard is closed and given a frame to go, so the second half works on a newly
  // shown dialog.
  plain.Close();
  Step();

  trelk::gameconfig::WorldMapNode node;
  node.battleModeSpriteName = "mode_x";
  // The sprite name is set as well, since the node's graphic is used only together with one. The
  // result has a team score, so only the missing template can leave the area out.
  node.graphicTemplate = "NoSuchScoreArea";
  model::BattleResultTO result = Result(localTeam);
  model::BattleTeamScoreTO score;
  score.teamId = localTeam;
  result.teamsScore.Add(localTeam, score);
  BattleEndDialog& d = Show();
  d.battleResult = result;
  d.worldMapNode = &node;
  d.Init(Context());
  EXPECT_EQ(d.scoreArea, nullptr);
}

// The path is worked out by a static function, so no battle is needed. Either field alone, or no
// node, gives the default path; both together give "UI/BattleEnd/Lives".
TEST(BattleEndScoreArea, TheNodesGraphicNamesItsScoreAreaOnlyWithAModeSprite) {
  trelk::gameconfig::WorldMapNode bare, sprite, graphic, both;
  sprite.battleModeSpriteName = "mode_KillPlayer";
  graphic.graphicTemplate = "Lives";
  both.battleModeSpriteName = "mode_KillPlayer";
  both.graphicTemplate = "Lives";
  EXPECT_EQ(BattleEndDialog::ScoreAreaPathFor(nullptr), "UI/BattleEnd/ScoreArea");
  EXPECT_EQ(BattleEndDialog::ScoreAreaPathFor(&bare), "UI/BattleEnd/ScoreArea");
  EXPECT_EQ(BattleEndDialog::ScoreAreaPathFor(&sprite), "UI/BattleEnd/ScoreArea");
  EXPECT_EQ(BattleEndDialog::ScoreAreaPathFor(&graphic), "UI/BattleEnd/ScoreArea");
  EXPECT_EQ(BattleEndDialog::ScoreAreaPathFor(&both), "UI/BattleEnd/Lives");
}

TEST_F(BattleEndTest, ADrawSaysDrawOnBothSidesAndEveryCardPlaysOnlyDraw) {
  Open();
  SetPlayers(2, 2);
  model::BattleResultTO result = Result(0);
  // One player is marked as MVP although the battle was drawn, to show that a draw suppresses the
  // pulse and the MVP text.
  result.rankings.front().isMVP = true;
  BattleEndDialog& d = ShowWith(result);
  EXPECT_EQ(d.leftResultText->Text(), "Draws");
  EXPECT_EQ(d.rightResultText->Text(), "Draws");
  const auto seen = StatesOver(2.0);
  // All four cards must have been seen, or the loop below could pass on too few.
  ASSERT_EQ(seen.size(), 4u);
  for (const auto& [card, states] : seen) {
    EXPECT_TRUE(states.count("Draw")) << card->playerInit->mappedPlayerId;
    EXPECT_FALSE(states.count("SlideIn") || states.count("WinningMVP") || states.count("LosingMVP"));
    EXPECT_FALSE(card->isMvpText->ActiveSelf());
  }
}

TEST_F(BattleEndTest, TrophiesAfterTheBattleNeverGoBelowZero) {
  struct Case {
    const char* name;
    int32_t winner;  // 1: the player's team, -1: the other, 0: a draw
    int32_t current;
    int32_t change;
    const char* shown;
  };
  // Each total is the current trophies plus the change, held at zero: 5 - 20 gives 0, 2 - 3 gives
  // 0, while 50 - 20 gives 30.
  const Case cases[] = {{"won", 1, 100, 30, "130"},
                        {"lost", -1, 5, -20, "0"},
                        {"lost lightly", -1, 50, -20, "30"},
                        {"drawn down", 0, 2, -3, "0"},
                        {"drawn up", 0, 7, 4, "11"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    SetPlayers(1, 1);
    model::BattlePlayerInitTO& me = Model().battle.initSettings->players.front();
    me.currentTrophies = c.current;
    // Only the outcome's own change may count.
    me.trophiesWin = c.winner == 1 ? c.change : 999;
    me.trophiesLose = c.winner == -1 ? c.change : 999;
    me.trophiesDraw = c.winner == 0 ? c.change : 999;
    BattleEndDialog& d = ShowWith(Result(c.winner == 0 ? 0 : c.winner == 1 ? localTeam : otherTeam));
    ASSERT_EQ(d.allies.size(), 1u);
    EXPECT_EQ(d.allies.front()->trophyScore->Text(), c.shown);
    battle.reset();
  }
}

TEST_F(BattleEndTest, CardsSlideInAsPairsASixthOfASecondApart) {
  Open();
  // Uneven sides on purpose: the third ally has no enemy to pair with and must still slide in at
  // his turn.
  SetPlayers(3, 2);
  ShowWith(Result(localTeam));
  ASSERT_EQ(dialog->allies.size(), 3u);
  ASSERT_EQ(dialog->enemies.size(), 2u);
  std::map<PlayerInfo*, double> started;
  double opened = -1;
  for (int frame = 0; frame < 120; ++frame) {
    // Read before the step and compared after it, so `opened` is the time of the frame in which
    // the opening animation ended.
    const bool wasOpening = dialog->openingAnimator->IsInState("Opening");
    Step();
    if (wasOpening && !dialog->openingAnimator->IsInState("Opening")) opened = Now();
    for (PlayerInfo* card : Cards()) {
      // Only the first frame in which a card has started is kept.
      if (!started.count(card) && Started(*card)) started[card] = Now();
    }
  }
  ASSERT_GT(opened, 0);
  ASSERT_EQ(started.size(), 5u);
  const double step = 1.0 / 6;
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Ally i starts (i + 1) / 6 seconds after the opening, so at about 0.17, 0.33 and 0.5. The
    // tolerance of one and a half frames is 0.025 seconds, far less than the gap between pairs.
    EXPECT_NEAR(started[dialog->allies[i]] - opened, step * static_cast<double>(i + 1), 1.5 * kFrame);
    if (i < 2) {
      // Compared exactly, because both cards of a pair must start in the same frame.
      EXPECT_EQ(started[dialog->enemies[i]], started[dialog->allies[i]]);
    }
  }
  for (PlayerInfo* card : Cards()) EXPECT_TRUE(card->animator->IsInState("Shown") || card->animator->IsInState("MVP"));
}

TEST_F(BattleEndTest, WithoutAllyCardsTheEnemiesStillSlideIn) {
  Open();
  // The reverse of the uneven case above: the pairs must go on by the enemies' count when the
  // allies' list is empty.
  SetPlayers(0, 2);
  ShowWith(Result(otherTeam));
  ASSERT_TRUE(dialog->allies.empty());
  ASSERT_EQ(dialog->enemies.size(), 2u);
  Step(static_cast<int>(2.0 / kFrame));
  for (PlayerInfo* card : dialog->enemies) EXPECT_TRUE(Started(*card));
}

// The pulse depends on whether the MVP's own side won, not on which side he stands: an enemy MVP
// gets "WinningMVP" when the local team loses.
TEST_F(BattleEndTest, TheMvpsCardPulsesForItsSide) {
  struct Case {
    bool mvpIsAlly;
    bool localTeamWins;
    const char* pulse;
  };
  for (const Case c : {Case{true, true, "WinningMVP"}, Case{true, false, "LosingMVP"},
                       Case{false, true, "LosingMVP"}, Case{false, false, "WinningMVP"}}) {
    SCOPED_TRACE(std::string(c.pulse) + (c.mvpIsAlly ? " ally" : " enemy"));
    Open();
    SetPlayers(2, 2);
    model::BattleResultTO result = Result(c.localTeamWins ? localTeam : otherTeam);
    // Players 0 and 1 are allies, 2 and 3 enemies, and rankings keep that order, so these are the
    // second card of each side.
    const size_t mvpIndex = c.mvpIsAlly ? 1 : 3;
    result.rankings[mvpIndex].isMVP = true;
    BattleEndDialog& d = ShowWith(result);
    PlayerInfo* mvp = c.mvpIsAlly ? d.allies[1] : d.enemies[1];
    ASSERT_TRUE(mvp->isMVP);
    const auto seen = StatesOver(2.0);
    for (PlayerInfo* card : Cards()) {
      // at() throws for a card that was not sampled, where operator[] would quietly give an empty
      // set.
      const std::set<std::string>& states = seen.at(card);
      EXPECT_TRUE(states.count("SlideIn"));
      // Checked on every card, so a pulse on the wrong card fails as well as a missing one.
      EXPECT_EQ(states.count("WinningMVP") > 0, card == mvp && std::string(c.pulse) == "WinningMVP");
      EXPECT_EQ(states.count("LosingMVP") > 0, card == mvp && std::string(c.pulse) == "LosingMVP");
      EXPECT_EQ(card->isMvpText->ActiveSelf(), card == mvp);
      // Every player's points show while there is an MVP.
      EXPECT_TRUE(card->mpvScore->Object().ActiveSelf());
      // The points come from Result: 10 plus the id, so 111 for player 101.
      EXPECT_EQ(card->mpvScore->Text(), std::to_string(10 + card->playerInit->mappedPlayerId));
    }
    battle.reset();
  }
}

TEST_F(BattleEndTest, WithoutAnMvpThePointsAreHidden) {
  Open();
  SetPlayers(1, 1);
  // Result marks no one as MVP, so the cards get rankings with points but nothing to highlight.
  BattleEndDialog& d = ShowWith(Result(localTeam));
  for (PlayerInfo* card : Cards()) {
    EXPECT_FALSE(card->mpvScore->Object().ActiveSelf());
    EXPECT_FALSE(card->mvpIcon->Object().ActiveSelf());
  }
  (void)d;
}

TEST_F(BattleEndTest, ProceedingClosesTheScoreboardAndShowsTheResult) {
  Open();
  ShowWith(Result(localTeam));
  // After about 90 frames the scoreboard must still be waiting: it goes on only by the button.
  Step(static_cast<int>(1.5 / kFrame));
  EXPECT_FALSE(ResultShown());
  EXPECT_EQ(dialog->proceedButton->Object().GetComponentInChildren<platform::ui::Label>()->Text(), "Home");
  battle->Driver().Click(dialog->proceedButton->Object());
  // The click's effects are given two frames to arrive before the result call and the closed
  // dialog are checked.
  Step(2);
  EXPECT_TRUE(ResultShown());
  EXPECT_EQ(Root().FindDialog(BattleEndDialog::kDialogId), nullptr);
}

}  // namespace

namespace {

// The bots play the two-team level to its end; the scoreboard shows what
// its win condition made of it.
TEST(BattleEndOfAPlayedBattle, TheScoreboardShowsTheWinConditionsOutcome) {
  hud_testing::HudSceneOptions options;
  options.localPlayerPlays = false;
  HudBattle battle(hud_testing::kKillPlayerLevel, options);
  hud_testing::HudScene& scene = battle.Scene();
  // The tick limit keeps a battle that doesn't end from hanging the test; the assertion after the
  // loop then fails.
  for (int ticks = 0; ticks < 20000 && !scene.battle->Ended(); ++ticks) scene.TickAndFrame();
  ASSERT_TRUE(scene.battle->Ended());
  trelk::simulation::BattleModel& played = scene.Model();
  const int32_t localTeam =
      trelk::simulation::battle_model_helper::GetTeamId(played.localMappedPlayerId, played.battle.progress->teams);

  // The dialog is shown directly and keeps the result it worked out itself, unlike the tests that
  // put one in.
  auto* d = scene.dialogs.root->ShowBattleDialog<BattleEndDialog>(BattleEndDialog::kTemplatePath, scene.Context());
  ASSERT_NE(d, nullptr);
  d->Init(scene.Context());
  const model::BattleResultTO& result = d->battleResult;
  EXPECT_EQ(result, BattleResultOf(played, *scene.Context().battleRepositoryFactory));
  const std::string left = result.winnerTeamId == 0            ? "Draws"
                           : result.winnerTeamId == localTeam ? "Wins"
                                                               : "Losses";
  EXPECT_EQ(d->leftResultText->Text(), left);
  // The score area depends on whether the win condition gave team scores, which this test reads
  // from the result instead of assuming.
  EXPECT_EQ(d->scoreArea != nullptr, !result.teamsScore.empty());
  std::vector<PlayerInfo*> cards = d->allies;
  cards.insert(cards.end(), d->enemies.begin(), d->enemies.end());
  ASSERT_EQ(cards.size(), played.battle.initSettings->players.size());
  for (PlayerInfo* card : cards) {
    const model::TrelkTO* trelk = played.GetTrelkForPlayer(card->playerInit->mappedPlayerId);
    ASSERT_NE(trelk, nullptr);
    // Kills and deaths are compared with the played battle's own statistics, since nothing was set
    // by hand here.
    EXPECT_EQ(card->kills->Text(), std::to_string(trelk->GetStat(model::MVPStat::PlayerKill)));
    EXPECT_EQ(card->deaths->Text(), std::to_string(trelk->GetDeaths()));
    // The expected total comes from the same helper, so this checks that the card shows it; the
    // arithmetic has its own test above.
    EXPECT_EQ(card->trophyScore->Text(),
              std::to_string(PlayerInfo::TrophiesAfter(*card->playerInit, result, result.winnerTeamId == 0)));
  }
  // The opening, both pairs, the MVP's wait and pulse.
  scene.Frames(static_cast<int>(2.4 / kFrame));
  for (PlayerInfo* card : cards) {
    const std::string& state = card->animator->CurrentStateName();
    // After a draw every card must rest in Shown, even one whose player is marked as MVP.
    if (result.winnerTeamId == 0) {
      EXPECT_EQ(state, "Shown");
    } else {
      EXPECT_EQ(state, card->isMVP ? "MVP" : "Shown");
    }
  }
}

}  // namespace
