// The client's script runner in-process, over the built-in content and a
// fresh data folder.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "apps/client/session/client_script.h"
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
  };
  for (const Case& c : cases) {
    const ClientRun run = RunClient(c.args);
    EXPECT_EQ(run.code, 2) << c.error;
    EXPECT_EQ(run.err, c.error);
    // Nothing ran.
    EXPECT_EQ(run.out, "");
  }
}

TEST(ClientScript, AScriptFileNamesItsBadLine) {
  platform::testing::TempDir dir;
  const std::string path = (dir.Path() / "steps.txt").string();
  const std::string text = "# a session\nlogin-mock\n  fly quit\n";
  platform::testing::WriteFile(dir.Path() / "steps.txt", std::vector<uint8_t>(text.begin(), text.end()));
  const ClientRun run = RunClient({"--script", path});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "trelk_client: " + path + ":3: unknown step 'fly' (try --help)\n");
}

TEST(ClientScript, TheMockLoginStartsANewPlayerInTheTutorialAndQuitDisconnects) {
  platform::testing::TempDir dir;
  const std::string data = (dir.Path() / "data").string();
  const ClientRun run = RunClient({"--data", data, "login-mock", "quit"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Line(run.out, "start-up:"), "start-up: developer build, DevLoginDialog ready");
  EXPECT_EQ(Line(run.out, "player:"), "player: mock");
  // The offline backend's new player, in the built-in content's tutorial battle.
  EXPECT_EQ(Line(run.out, "heroes:"), "heroes: brawler@1 ranger@1");
  EXPECT_NE(Line(run.out, "balances: "), "");
  EXPECT_NE(run.out.find("screen: battle training training\nscreen: close login dialog\n"), std::string::npos);
  EXPECT_EQ(Line(run.out, "quit:"), "quit: disconnected, start-up object gone");

  // The same script with the same seed prints the same lines.
  platform::testing::TempDir other;
  const ClientRun again = RunClient({"--data", (other.Path() / "data").string(), "login-mock", "quit"});
  EXPECT_EQ(again.out, run.out);
}

}  // namespace
