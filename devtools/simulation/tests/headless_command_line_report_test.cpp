// A whole command-line run and the JSON report it writes.
#include "devtools/simulation/command_line.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "devtools/simulation/headless_log.h"
#include "devtools/simulation/headless_simulation.h"
#include "devtools/simulation/tests/headless_fixture.h"
#include "foundation/common/logger.h"
#include "platform/json/json.h"
#include "platform/storage/files.h"
#include "simulation/repository_factory.h"

namespace trelk::devtools {
namespace {

using fixtures::Headless;

TEST(HeadlessCommandLine, RunsTheModesLevelsWithDefaultPlayersAndOneReportNamingEachLevel) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folders; the removal below clears what an earlier process with the same id may have left.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("headless-run-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  platform::storage::LocalFileSystem files(dir.string());
  Headless h(5, fixtures::MoreLevelsConfig());
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadless(ParseHeadlessArguments({"--battles", "2"}), h.simulation, files, out, err),
            0)
      << err.str();
  // The configuration also holds boss-1 and tutorial-1, which a run without --level leaves out.
  // Two battles on each of the four levels make 8 seeds and 8 report entries.
  const std::vector<std::string> levels = {"open-1", "walled-1", "teleport-1", "duo-1"};
  EXPECT_EQ(h.seeds.size(), 2 * levels.size());
  EXPECT_NE(out.str().find("== open-1\nResults\n"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("== boss-1"), std::string::npos) << out.str();
  EXPECT_NE(err.str().find("open-1: battle 2 of 2"), std::string::npos) << err.str();
  // The report path is appended as text; joining with the path operator would drop the folder if
  // the right side were absolute.
  const platform::json::OrderedJson report =
      platform::json::Parse(files.ReadText(dir.string() + HeadlessSimulation::kReportPath));
  ASSERT_EQ(report.size(), 2 * levels.size());
  for (size_t b = 0; b < report.size(); ++b) {
    // Battles of one level stand next to each other in the report, so b / 2 finds the level:
    // entries 0 and 1 are open-1, 2 and 3 walled-1, and 6 and 7 duo-1.
    EXPECT_EQ(report[b]["mapLevelTemplateId"], levels[b / 2]) << b;
  }
  std::filesystem::remove_all(dir);
}

TEST(HeadlessCommandLine, AReportThatCannotBeWrittenIsRefusedBeforeAnyBattle) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("headless-unwritable-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // Two obstacles are laid out: a-file is a regular file, so no folder can be made beneath it, and
  // taken holds a folder at the very path where the report file belongs.
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "a-file") << "x"; }
  std::filesystem::create_directories((dir / "taken").string() + HeadlessSimulation::kReportPath);
  struct Case {
    const char* name;
    std::filesystem::path dataDir;
  };
  const Case cases[] = {
      {"a file where a folder must be", dir / "a-file" / "data"},
      {"a folder where the report goes", dir / "taken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::storage::LocalFileSystem files(c.dataDir.string());
    Headless h(5, fixtures::MoreLevelsConfig());
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(ParseHeadlessArguments({"--battles", "2"}), h.simulation, files, out, err), 2);
    // No seed means no tick was run, so the refusal came before the first battle and not after the
    // work was done.
    EXPECT_TRUE(h.seeds.empty());
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // reason after the colon open, as its wording depends on the system.
    EXPECT_EQ(err.str().rfind("trelk_headless: cannot write the report in " + c.dataDir.string() + " (--data-dir): ", 0),
              0u)
        << err.str();
    EXPECT_EQ(out.str(), "");
  }
  // Trying whether the report can be written must not leave its trial file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "taken" / "Configs" / "Resources" / "simulationResults.json.probe"));
  std::filesystem::remove_all(dir);
}

// Warns and fails on its first tick, and logs a plain line, before the
// fixture's tick.
class LogsOnItsFirstTick final : public simulation::TickRunner {
 public:
  void RunTick(simulation::BattleModel& model, model::BattleOngoingTO& progress,
               simulation::ActionEventQueue& viewEvents) override {
    // Tested before the inner runner raises tickNum, so it holds once per battle; after the inner
    // call the number would already be 1.
    if (progress.tickNum == 0) {
      common::MWLogger::Log("a plain line");
      common::MWLogger::Warn("a warning");
      common::MWLogger::ErrorCh("RULES", 7, "an error");
    }
    inner.RunTick(model, progress, viewEvents);
  }
  void OnSnapshotRestored(simulation::BattleModel& model, model::BattleOngoingTO& p) override {
    inner.OnSnapshotRestored(model, p);
  }
  void RunBetweenTicks(simulation::BattleModel& model, model::BattleOngoingTO& p,
                       simulation::ActionEventQueue& q,
                       const simulation::BetweenTicksAction& a) override {
    inner.RunBetweenTicks(model, p, q, a);
  }
  // Does the actual ticking and ends the battle at tick 3, without recording seeds.
  fixtures::EndAtTick inner{3, nullptr};
};

TEST(HeadlessCommandLine, WarningsAndErrorsOfTheBattlesReachStandardErrorOnLinesOfTheirOwn) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("headless-log-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  platform::storage::LocalFileSystem files(dir.string());
  simulation::NoLocalisation localisation;
  BattleRepositoryFactory factory(localisation, 8);
  // Built directly because Headless always supplies its own runner, and this test needs the one
  // that logs.
  HeadlessSimulation simulation(factory, fixtures::Config(), [](BattleRepositoryFactory&) {
    return std::make_unique<LogsOnItsFirstTick>();
  });
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadless(ParseHeadlessArguments({"--level", "open-1", "--battles", "2"}), simulation,
                        files, out, err),
            0);
  // Comparing the whole text also shows that the plain line is dropped, that an error carries its
  // channel name but not its number, and that a battle's progress line follows what the battle
  // logged.
  EXPECT_EQ(err.str(),
            "warning: a warning\n"
            "error: RULES: an error\n"
            "open-1: battle 1 of 2\n"
            "warning: a warning\n"
            "error: RULES: an error\n"
            "open-1: battle 2 of 2\n");
  EXPECT_EQ(out.str().find("a plain line"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(HeadlessErrorLog, OnATerminalProgressReplacesItsLineAndALogLineEndsIt) {
  std::ostringstream err;
  HeadlessErrorLog log(err, true);
  // With the terminal flag set, progress starts with a carriage return and has no newline, so the
  // next one overwrites it. Message must therefore end the open line first, or its text would be
  // stuck to the progress.
  log.Progress("battle 1 of 2");
  log.Progress("battle 2 of 2");
  log.Message("done");
  EXPECT_EQ(err.str(), "\rbattle 1 of 2\rbattle 2 of 2\ndone\n");
}

}  // namespace
}  // namespace trelk::devtools
