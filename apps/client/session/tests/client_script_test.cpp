// The client's script runner in-process, over the built-in content and a
// fresh data folder.
#include "apps/client/session/client_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "devtools/mock/mock_player_file.h"
#include "platform/storage/files.h"
#include "platform/tests/test_support.h"

namespace {

using trelk::client::ClientMain;

struct ClientRun {
  int code;
  std::string out;
  std::string err;
};

ClientRun RunClient(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = ClientMain(args, TRELK_CONTENT_DIR, out, err);
  return {code, out.str(), err.str()};
}

std::string Line(const std::string& text, const std::string& prefix) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) == 0) return line;
  }
  return "";
}

TEST(ClientScript, HelpListsEveryStep) {
  const ClientRun run = RunClient({"--help"});
  EXPECT_EQ(run.code, 0);
  for (const auto& step : trelk::client::Steps()) {
    EXPECT_NE(run.out.find("  " + std::string(step.name) + " "), std::string::npos) << step.name;
  }
}

TEST(ClientScript, BadArgumentsGetOneLineAndANonZeroExit) {
  platform::testing::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"login-mock", "fly"}, "trelk_client: unknown step 'fly' (try --help)\n"},
      {{"--colour"}, "trelk_client: unknown option '--colour' (try --help)\n"},
      {{"--seed"}, "trelk_client: --seed needs a value\n"},
      {{"--seed", "-4"}, "trelk_client: --seed needs a non-negative integer, not '-4'\n"},
      {{"--seed", "12x"}, "trelk_client: --seed needs a non-negative integer, not '12x'\n"},
      {{"--script", (dir.Path() / "none.txt").string()},
       "trelk_client: cannot read the script '" + (dir.Path() / "none.txt").string() + "'\n"},
      {{}, "trelk_client: no steps given (try --help)\n"},
      {{"--script", dir.Path().string()},
       "trelk_client: the script '" + dir.Path().string() + "' is a folder, not a file of steps\n"},
  };
  for (const Case& c : cases) {
    const ClientRun run = RunClient(c.args);
    EXPECT_EQ(run.code, 2) << c.error;
    EXPECT_EQ(run.err, c.error);
    // Nothing ran.
    EXPECT_EQ(run.out, "");
  }
}

TEST(ClientScript, AReadOnlyDataFolderIsSaidInOneLine) {
  platform::testing::TempDir dir;
  const std::filesystem::path data = dir.Path() / "data";
  std::filesystem::create_directories(data);
  std::filesystem::permissions(data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool stillWritable = std::ofstream(data / "probe").good();
  if (stillWritable) {
    std::filesystem::permissions(data, std::filesystem::perms::owner_all);
    GTEST_SKIP() << "this user writes into read-only folders";
  }
  const ClientRun run = RunClient({"--data", data.string(), "login-mock", "quit"});
  std::filesystem::permissions(data, std::filesystem::perms::owner_all);
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "trelk_client: the data folder '" + data.string() +
                         "' cannot be written (the player is kept there)\n");
}

TEST(ClientScript, AScriptFileNamesItsBadLine) {
  platform::testing::TempDir dir;
  const std::string path = (dir.Path() / "steps.txt").string();
  const std::string text = "# a session\nlogin-mock\n  fly quit\n";
  platform::testing::WriteFile(dir.Path() / "steps.txt",
                               std::vector<uint8_t>(text.begin(), text.end()));
  const ClientRun run = RunClient({"--script", path});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "trelk_client: " + path + ":3: unknown step 'fly' (try --help)\n");
}

TEST(ClientScript, TheMockLoginStartsANewPlayerInTheTutorialAndQuitDisconnects) {
  platform::testing::TempDir dir;
  const std::string data = (dir.Path() / "data").string();
  const ClientRun run = RunClient({"--data", data, "login-mock", "quit"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err.rfind("trelk_client: 2 steps, ", 0), 0u) << run.err;
  EXPECT_EQ(Line(run.out, "start-up:"), "start-up: developer build, DevLoginDialog ready");
  // The offline backend's new player goes to the tutorial battle before any
  // home screen shows it.
  EXPECT_EQ(Line(run.out, "mock player:"), "mock player: new") << run.out;
  EXPECT_EQ(Line(run.out, "player:"), "player: the home screen is not open yet") << run.out;
  EXPECT_NE(Line(run.out, "balances: "), "");
  EXPECT_EQ(Line(run.out, "quit:"), "quit: disconnected, start-up object gone");

  // The same script with the same seed prints the same lines.
  platform::testing::TempDir other;
  const ClientRun again =
      RunClient({"--data", (other.Path() / "data").string(), "login-mock", "quit"});
  EXPECT_EQ(again.out, run.out);
}

// The balances a "label: id=amount ..." line shows.
std::map<std::string, int64_t> Balances(const std::string& line) {
  std::map<std::string, int64_t> out;
  std::istringstream words(line.substr(line.find(':') + 1));
  std::string word;
  while (words >> word) {
    const auto eq = word.find('=');
    if (eq == std::string::npos) continue;
    out[word.substr(0, eq)] = std::stoll(word.substr(eq + 1));
  }
  return out;
}

// The lines a step printed, from its "== step" header to the next.
std::string StepOutput(const std::string& out, const std::string& step) {
  const auto at = out.find("== " + step + "\n");
  if (at == std::string::npos) return "";
  const auto next = out.find("\n== ", at + 1);
  return out.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at);
}

// Adds `delta` to `balances`; an id missing counts as 0.
void Add(std::map<std::string, int64_t>& balances, const std::map<std::string, int64_t>& delta,
         int sign) {
  for (const auto& [id, amount] : delta) balances[id] += sign * amount;
}

void EraseZeros(std::map<std::string, int64_t>& balances) {
  std::erase_if(balances, [](const auto& entry) { return entry.second == 0; });
}

TEST(ClientScript, ARefusedLevelUpNamesItsReason) {
  platform::testing::TempDir dir;
  const std::string data = (dir.Path() / "data").string();
  ASSERT_EQ(RunClient({"--data", data, "--skip-tutorial", "login-mock", "quit"}).code, 0);
  // The saved player spends everything it had.
  platform::storage::LocalFileSystem files(data);
  MockPlayerFile file(files);
  MockPlayerLoad load = file.Load(0);
  ASSERT_EQ(load.status, MockPlayerLoad::Status::Loaded) << load.problem;
  for (auto& entry : load.player->coreInfo->currencies) entry.second.amount = 0;
  file.Save(*load.player);

  const ClientRun run = RunClient({"--data", data, "--skip-tutorial", "login-mock", "level-up", "quit"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string levelUp = StepOutput(run.out, "level-up");
  // Without pieces the hero's profile offers no upgrade.
  EXPECT_EQ(Line(levelUp, "level-up: sniper"), "level-up: sniper refused: its upgrade button is off") << levelUp;
  EXPECT_EQ(Line(levelUp, "level-up: no deck hero"), "level-up: no deck hero can level up") << levelUp;
}

// The battle modes the README's session plays after the replay; the tests
// play each from a fresh player of its own, so they run side by side.
const std::vector<std::string> kModeSteps = {"battle-essence", "battle-survive",    "battle-towers",
                                             "battle-zombies", "battle-deathmatch", "battle-boss"};
// The README's session without those battles.
const std::vector<std::string> kCoreSession = {
    "login-mock",   "first-hero",   "tutorial-battle", "ui-tutorial", "home",         "gacha", "level-up", "deck",
    "profile",      "lobby-battle", "private-room",    "replay",      "alliance",     "leaderboards",
    "inbox",        "idle",         "login-mock",      "quit"};

// Every balance of `shown` went up by its amount from `before` to `after`.
void ExpectCredited(const std::map<std::string, int64_t>& before, const std::map<std::string, int64_t>& shown,
                    const std::map<std::string, int64_t>& after, const std::string& context) {
  for (const auto& [id, amount] : shown) {
    const auto was = before.find(id);
    const auto now = after.find(id);
    EXPECT_EQ((now == after.end() ? 0 : now->second) - (was == before.end() ? 0 : was->second), amount)
        << id << "\n" << context;
  }
}

// The first whole number after `after` in `line` ("progress: trophies \"108 / 400\"", "... trophies: +8").
int64_t NumberAfter(const std::string& line, const std::string& after) {
  const size_t at = line.find(after);
  if (at == std::string::npos) return -1;
  const size_t digits = line.find_first_of("0123456789", at + after.size());
  return digits == std::string::npos ? -1 : std::stoll(line.substr(digits));
}

// The session the README runs, its battle modes aside: every step's printed state follows the rules,
// the offline backend's saved player is the final state, the same seed
// prints the same, and a restart resumes the saved player.
TEST(ClientScript, TheDefaultSessionFollowsTheRulesAndResumesAfterARestart) {
  platform::testing::TempDir dir;
  const std::string data = (dir.Path() / "data").string();
  std::vector<std::string> args = {"--data", data};
  args.insert(args.end(), kCoreSession.begin(), kCoreSession.end());
  const ClientRun run = RunClient(args);
  ASSERT_EQ(run.code, 0) << run.err << run.out;

  // The tutorial battle is won on its result dialog, credits the rewards the
  // dialog counted up, and the home screen's guided tutorial takes over.
  const std::string tutorial = StepOutput(run.out, "tutorial-battle");
  // The login opens the battle before it finishes: the hero's looks are there
  // already, and the person plays it through the tutorial's own HUD.
  EXPECT_TRUE(Line(tutorial, "tutorial battle world:").ends_with(" drawn with its figure")) << tutorial;
  EXPECT_NE(Line(tutorial, "tutorial battle message:"), "") << tutorial;
  EXPECT_NE(Line(tutorial, "tutorial battle result:").find("won, winner team 1, verified, \"Victory!\""),
            std::string::npos)
      << tutorial;
  EXPECT_NE(Line(tutorial, "progress: ").find(", the tutorial says \""), std::string::npos) << tutorial;
  const auto tutorialRewards = Balances(Line(tutorial, "tutorial battle rewards:"));
  EXPECT_FALSE(tutorialRewards.empty()) << tutorial;
  ExpectCredited(Balances(Line(StepOutput(run.out, "login-mock"), "balances:")), tutorialRewards,
                 Balances(Line(tutorial, "balances:")), tutorial);
  // Back home, the popup over the home screen is read from the screen: the
  // guided tutorial asks for a name.
  EXPECT_EQ(Line(tutorial, "notification: "), "notification: ChangePlayerNamePopup: Change your name | mock | OK")
      << tutorial;

  // The guided tutorial: the name popup closed as it was, the claim step
  // skipped without the quest, the battle button tapped and its battle played.
  const std::string guided = StepOutput(run.out, "ui-tutorial");
  for (const char* shown : {"ui tutorial: shown\n", "ui tutorial: name popup closed without renaming\n",
                            "ui tutorial: arrow on QuestsButton\n", "ui tutorial: arrow on BattleButton\n"}) {
    EXPECT_NE(guided.find(shown), std::string::npos) << shown << guided;
  }
  EXPECT_NE(Line(guided, "ui tutorial battle result:"), "") << guided;
  // Back home with the tutorial over.
  const std::string progress = Line(guided, "progress: ");
  EXPECT_TRUE(progress.ends_with(", no tutorial open")) << guided;
  // The league button has counted in the trophies its battle's result showed.
  EXPECT_EQ(NumberAfter(progress, "trophies") - NumberAfter(Line(tutorial, "progress: "), "trophies"),
            NumberAfter(Line(guided, "ui tutorial battle trophies:"), ":"))
      << tutorial << guided;

  // A gacha: the balance before, less its price, plus its rewards.
  const std::string gacha = StepOutput(run.out, "gacha");
  auto expected = Balances(Line(gacha, "balances before:"));
  Add(expected, Balances(Line(gacha, "gacha: ").substr(Line(gacha, "gacha: ").find(" costs"))), -1);
  Add(expected, Balances(Line(gacha, "gacha rewards:")), +1);
  Add(expected, Balances(Line(gacha, "gacha unlocks paid:")), -1);
  auto after = Balances(Line(gacha, "balances:"));
  EraseZeros(expected);
  EraseZeros(after);
  EXPECT_EQ(after, expected) << gacha;

  // A level-up: one level more, paid in coins and the hero's pieces.
  const std::string levelUp = StepOutput(run.out, "level-up");
  // The hero levelled; a deck hero before it may have been refused.
  std::string levelLine;
  for (std::istringstream lines(levelUp); std::getline(lines, levelLine);) {
    if (levelLine.starts_with("level-up: ") && levelLine.find(" -> ") != std::string::npos) break;
  }
  std::istringstream words(levelLine.substr(std::string("level-up: ").size()));
  std::string hero, arrow;
  int from = 0, to = 0;
  words >> hero >> from >> arrow >> to;
  EXPECT_EQ(to, from + 1) << levelLine;
  const auto beforeLevel = Balances(Line(levelUp, "balances before:"));
  const auto afterLevel = Balances(Line(levelUp, "balances:"));
  EXPECT_LT(afterLevel.at("Coins"), beforeLevel.at("Coins"));
  EXPECT_LT(afterLevel.at("HeroPiece" + hero), beforeLevel.at("HeroPiece" + hero));

  // The deck page's drag swaps the first two heroes; the profile's rename
  // shows on its card.
  const std::string deck = StepOutput(run.out, "deck");
  const std::string deckLine = Line(deck, "deck: ");
  const size_t deckArrow = deckLine.find(" -> ");
  ASSERT_NE(deckArrow, std::string::npos) << deck;
  const auto heroesOf = [](const std::string& list) {
    std::vector<std::string> ids;
    std::istringstream in(list);
    for (std::string id; std::getline(in, id, ',');) ids.push_back(id.substr(id.find_first_not_of(' ')));
    return ids;
  };
  std::vector<std::string> deckBefore = heroesOf(deckLine.substr(6, deckArrow - 6));
  const std::vector<std::string> deckAfter = heroesOf(deckLine.substr(deckArrow + 4));
  ASSERT_GE(deckBefore.size(), 2u) << deck;
  std::swap(deckBefore[0], deckBefore[1]);
  EXPECT_EQ(deckAfter, deckBefore) << deck;
  const std::string renamed = StepOutput(run.out, "profile");
  EXPECT_EQ(Line(renamed, "profile: "), "profile: renamed \"mock\" to \"Mock hero\", the card shows \"Mock hero\"")
      << renamed;

  // The lobby battle goes through the lobby dialog and the two-team
  // scoreboard to its verified result; its rewards arrive as a notification,
  // the result dialog counts them up (no popup is left over the home screen)
  // and they are credited; its replay ends as the battle did.
  const std::string lobby = StepOutput(run.out, "lobby-battle");
  EXPECT_EQ(Line(lobby, "lobby battle: lobby shows"), "lobby battle: lobby shows \"Players: 1/4\"") << lobby;
  EXPECT_NE(Line(lobby, "lobby battle scoreboard:").find(", 2 + 2 players"), std::string::npos) << lobby;
  EXPECT_NE(Line(lobby, "lobby battle result:").find(", verified"), std::string::npos) << lobby;
  EXPECT_EQ(Line(lobby, "notification: "), "") << lobby;
  const auto lobbyRewards = Balances(Line(lobby, "lobby battle rewards:"));
  EXPECT_FALSE(lobbyRewards.empty()) << lobby;
  ExpectCredited(Balances(Line(StepOutput(run.out, "level-up"), "balances:")), lobbyRewards,
                 Balances(Line(lobby, "balances:")), lobby);

  // The lobby battle is fought too.
  EXPECT_EQ(Line(lobby, "lobby battle fight: ").find(" 0 attacks"), std::string::npos) << lobby;
  EXPECT_NE(Line(lobby, "lobby battle area: ").find("lives "), std::string::npos) << lobby;

  // A private room: made on the Main page, the offline backend's friend
  // joins it, the leader starts it and the lobby takes over; leaving goes home.
  const std::string room = StepOutput(run.out, "private-room");
  EXPECT_EQ(Line(room, "private room: Ranked"), "private room: Ranked, Room code fakeroomid, 2 + 2 cards") << room;
  EXPECT_NE(Line(room, "private room: joined:").find("Mock friend"), std::string::npos) << room;
  EXPECT_EQ(Line(room, "private room: started"), "private room: started, the lobby shows \"Players: 2/4\"") << room;
  EXPECT_EQ(Line(room, "private room: left"), "private room: left, the home screen is back") << room;
  EXPECT_NE(Line(StepOutput(run.out, "replay"), "replay: ").find("as the battle ended"),
            std::string::npos)
      << StepOutput(run.out, "replay");

  // The social pages on the offline backend: an alliance made for its price,
  // its generated feed, a line sent and shown once, and the alliance left;
  // every rankings tab with rows; the inbox emptied for good.
  const std::string alliance = StepOutput(run.out, "alliance");
  EXPECT_EQ(Line(alliance, "alliance: made"), "alliance: made \"Mock Alliance\", the page shows its feed") << alliance;
  auto allianceExpected = Balances(Line(alliance, "balances before:"));
  Add(allianceExpected, {{"Premium", 500}}, -1);
  EXPECT_EQ(Balances(Line(alliance, "balances:")), allianceExpected) << alliance;
  EXPECT_NE(Line(alliance, "alliance feed: "), "alliance feed: 0 entries") << alliance;
  EXPECT_EQ(Line(alliance, "alliance chat: "), "alliance chat: sent \"Hello from the script\", shown 1 time(s)")
      << alliance;
  EXPECT_EQ(Line(alliance, "alliance: left"), "alliance: left, the page shows create or find") << alliance;
  const std::string rankings = StepOutput(run.out, "leaderboards");
  for (const char* tab : {"league", "players", "alliances", "hall of fame"}) {
    const std::string line = Line(rankings, std::string("rankings ") + tab + ": ");
    EXPECT_NE(line, "") << rankings;
    EXPECT_EQ(line.find(": 0 rows"), std::string::npos) << line;
  }
  const std::string inbox = Line(StepOutput(run.out, "inbox"), "inbox: ");
  EXPECT_NE(inbox.find(" messages, 0 after deleting, 0 after the next polls"), std::string::npos) << inbox;
  EXPECT_EQ(inbox.find("inbox: 0 messages"), std::string::npos) << inbox;

  // Three minutes away end the session; the developer login dialog that
  // opens again logs in by itself and resumes the saved player as the
  // battle left it.
  const std::string relogin = StepOutput(run.out, "idle");
  EXPECT_EQ(Line(relogin, "idle: "), "idle: back after 181 s, disconnected, the login dialog is open");
  EXPECT_NE(relogin.find("idle: the login dialog logged in again\n"), std::string::npos) << relogin;
  EXPECT_EQ(Line(relogin, "mock player:"), "mock player: saved one resumed");
  EXPECT_EQ(Balances(Line(relogin, "balances:")), Balances(Line(alliance, "balances:")));

  // The saved player reads back whole and holds what the screens showed last.
  platform::storage::LocalFileSystem files(data);
  const MockPlayerLoad reloaded = MockPlayerFile(files).Load(0);
  ASSERT_EQ(reloaded.status, MockPlayerLoad::Status::Loaded) << reloaded.problem;
  std::map<std::string, int64_t> saved;
  for (const auto& [id, currency] : reloaded.player->coreInfo->currencies) saved[id] = currency.amount;
  auto shownLast = Balances(Line(relogin, "balances:"));
  EraseZeros(saved);
  EraseZeros(shownLast);
  EXPECT_EQ(saved, shownLast) << relogin;
  EXPECT_EQ(reloaded.player->heroes->unlockedHeroes.Find(hero)->level, to);
  EXPECT_EQ(reloaded.player->profile->playerName.value_or(""), "Mock hero");

  // Again from nothing with the same seed: the same lines.
  platform::testing::TempDir other;
  std::vector<std::string> again = {"--data", (other.Path() / "data").string()};
  again.insert(again.end(), kCoreSession.begin(), kCoreSession.end());
  EXPECT_EQ(RunClient(again).out, run.out);

  // A restart resumes the saved player: its balances and the levelled hero.
  const ClientRun resumed = RunClient({"--data", data, "login-mock", "quit"});
  ASSERT_EQ(resumed.code, 0) << resumed.err;
  EXPECT_EQ(Line(resumed.out, "mock player:"), "mock player: saved one resumed");
  EXPECT_EQ(Balances(Line(resumed.out, "balances:")),
            Balances(Line(StepOutput(run.out, "alliance"), "balances:")));
  EXPECT_NE(Line(resumed.out, "heroes:").find(" " + hero + "@" + std::to_string(to)),
            std::string::npos)
      << Line(resumed.out, "heroes:");
  // What the screens changed is what the home screen shows again.
  EXPECT_EQ(Line(resumed.out, "profile area: "), "profile area: \"Mock hero\"");
  EXPECT_EQ(Line(resumed.out, "deck page: "), "deck page: " + deckLine.substr(deckArrow + 4));
}


// A language picked on the settings popup logs the game in again over a new
// offline backend; each battle after a switch still shows its rewards on its
// result screen, and the balances and the trophies move by them once.
TEST(ClientScript, BattlesAfterALanguageSwitchShowTheirRewardsAndCreditThemOnce) {
  platform::testing::TempDir dir;
  const ClientRun run =
      RunClient({"--data", (dir.Path() / "data").string(), "--skip-tutorial", "login-mock", "lobby-battle", "language",
                 "Deutsch", "lobby-battle", "language", "العربية", "lobby-battle", "quit"});
  ASSERT_EQ(run.code, 0) << run.err << run.out;
  std::string rest = run.out;
  std::string balancesBefore = Line(StepOutput(rest, "lobby-battle"), "balances:");
  std::string shownBefore = "English";
  for (const std::string language : {"Deutsch", "العربية"}) {
    const size_t at = rest.find("== language " + language + "\n");
    ASSERT_NE(at, std::string::npos) << run.out;
    rest = rest.substr(at);
    const std::string switched = StepOutput(rest, "language " + language);
    EXPECT_EQ(Line(switched, "language: "), "language: " + language + " chosen on the settings popup (it showed \"" +
                                                shownBefore + "\"), the login ran again")
        << switched;
    EXPECT_EQ(Line(switched, "mock player:"), "mock player: saved one resumed") << switched;
    // The switch itself moves nothing.
    EXPECT_EQ(Balances(Line(switched, "balances:")), Balances(balancesBefore)) << switched;
    const std::string lobby = StepOutput(rest, "lobby-battle");
    EXPECT_NE(Line(lobby, "lobby battle result:").find(", verified"), std::string::npos) << lobby;
    const auto rewards = Balances(Line(lobby, "lobby battle rewards:"));
    EXPECT_FALSE(rewards.empty()) << language << "\n" << lobby;
    ExpectCredited(Balances(Line(switched, "balances:")), rewards, Balances(Line(lobby, "balances:")), lobby);
    const int64_t trophies = NumberAfter(Line(lobby, "lobby battle trophies:"), ":");
    EXPECT_GT(trophies, 0) << lobby;
    EXPECT_EQ(NumberAfter(Line(lobby, "progress: "), "trophies") - NumberAfter(Line(switched, "progress: "), "trophies"),
              trophies)
        << switched << lobby;
    balancesBefore = Line(lobby, "balances:");
    shownBefore = language;
  }
}

// The result screen is read (and shot) once every hero's pieces bar has
// moved: each reads the hero's pieces after the battle, as the deck page
// shows them.
TEST(ClientScript, TheResultsPieceBarsReadThePiecesAfterTheBattle) {
  platform::testing::TempDir dir;
  const ClientRun run =
      RunClient({"--data", (dir.Path() / "data").string(), "--skip-tutorial", "login-mock", "lobby-battle", "quit"});
  ASSERT_EQ(run.code, 0) << run.err << run.out;
  const std::string lobby = StepOutput(run.out, "lobby-battle");
  const std::string bars = Line(lobby, "lobby battle piece bars:");
  const auto rewards = Balances(Line(lobby, "lobby battle rewards:"));
  const auto after = Balances(Line(lobby, "balances:"));
  int shown = 0;
  for (const auto& [id, amount] : rewards) {
    if (id.rfind("HeroPiece", 0) != 0 || amount == 0) continue;
    const std::string hero = id.substr(std::string("HeroPiece").size());
    EXPECT_EQ(NumberAfter(bars, " " + hero + " "), after.at(id)) << hero << "\n" << lobby;
    ++shown;
  }
  EXPECT_GE(shown, 2) << lobby;
}

TEST(ClientScript, TheLanguageStepTakesANameTheSettingsListShows) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"login-mock", "language"},
                                               std::vector<std::string>{"language", "Klingon", "quit"}}) {
    const ClientRun run = RunClient(args);
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_EQ(run.err.rfind("trelk_client: language", 0), 0u) << run.err;
    // The names it takes are listed, as the list shows them.
    EXPECT_NE(run.err.find("Deutsch, "), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_NE(RunClient({"language", "Klingon"}).err.find("'Klingon'"), std::string::npos);
}

// Every other mode from its mode selector entry, for a player sent straight
// to the home screen: the person steers and fights through the HUD, the
// mode's own area shows what it counts, and the result dialog's rewards are
// credited.
struct ModeCase {
  const char* step;
  const char* what;
  const char* area;
  // How the result starts where the person's fight decides it.
  const char* result = nullptr;
  friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.step; }
};
class ClientModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ClientModes, ThePersonFightsThroughTheModesHudToItsCreditedResult) {
  const ModeCase& mode = GetParam();
  platform::testing::TempDir dir;
  const ClientRun run =
      RunClient({"--data", (dir.Path() / "data").string(), "--skip-tutorial", "login-mock", mode.step, "quit"});
  ASSERT_EQ(run.code, 0) << run.err << run.out;
  const std::string what = mode.what;
  const std::string shown = StepOutput(run.out, mode.step);
  EXPECT_NE(Line(shown, what + ": mode slot-"), "") << shown;
  EXPECT_NE(Line(shown, what + " area: ").find(mode.area), std::string::npos) << shown;
  const std::string fight = Line(shown, what + " fight: ");
  EXPECT_EQ(fight.find("steered 0 "), std::string::npos) << shown;
  EXPECT_EQ(fight.find(" 0 attacks"), std::string::npos) << shown;
  EXPECT_NE(Line(shown, what + " result: "), "") << shown;
  if (mode.result != nullptr) {
    EXPECT_EQ(Line(shown, what + " result: ").find(what + " result: " + mode.result), 0u) << shown;
  }
  // Each shows what the backend pays for it (a boss fight, won or lost, as
  // a co-op battle), and that is what is credited.
  const auto rewards = Balances(Line(shown, what + " rewards:"));
  EXPECT_FALSE(rewards.empty()) << shown;
  ExpectCredited(Balances(Line(shown, "balances before:")), rewards, Balances(Line(shown, "balances:")), shown);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, ClientModes,
    ::testing::Values(ModeCase{"battle-essence", "essence battle", "essence "},
                      ModeCase{"battle-survive", "survive battle", "survivors "},
                      ModeCase{"battle-towers", "towers battle", "towers)"},
                      ModeCase{"battle-zombies", "zombies battle", ", base "},
                      ModeCase{"battle-deathmatch", "deathmatch battle", "kills "},
                      // The new player's deck outlasts the boss, kept out of its bite and its stream of shots.
                      ModeCase{"battle-boss", "boss battle", "boss health ", "won, winner team 1"}),
    [](const ::testing::TestParamInfo<ModeCase>& mode) { return std::string(mode.param.step).substr(7); });

// The test's two lists are the README's session.
TEST(ClientScript, TheTestsPlayTheReadmeSession) {
  std::ifstream run(std::filesystem::path(TRELK_SOURCE_DIR) / "scripts" / "run.sh");
  std::string text((std::istreambuf_iterator<char>(run)), std::istreambuf_iterator<char>());
  std::vector<std::string> session = kCoreSession;
  const auto replay = std::find(session.begin(), session.end(), "replay");
  session.insert(replay + 1, kModeSteps.begin(), kModeSteps.end());
  std::string line = "set --";
  for (const std::string& step : session) line += " " + step;
  EXPECT_NE(text.find(line.substr(std::string("set --").size()) + "\n"), std::string::npos) << line;
  EXPECT_EQ(trelk::client::DefaultScript(), session);
}

}  // namespace
