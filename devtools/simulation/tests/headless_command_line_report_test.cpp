// A whole command-line run and the JSON report it writes.
#include "devtools/simulation/command_line.h"

#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "devtools/simulation/headless_simulation.h"
#include "devtools/simulation/tests/headless_fixture.h"
#include "platform/json/json.h"
#include "platform/storage/files.h"

namespace trelk::devtools {
namespace {

using fixtures::Headless;

TEST(HeadlessCommandLine, RunsEveryLevelWithDefaultPlayersAndWritesOneReport) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("headless-run-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  platform::storage::LocalFileSystem files(dir.string());
  Headless h;
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadless(ParseHeadlessArguments({"--battles", "2"}), h.simulation, files, out, err),
            0)
      << err.str();
  const size_t levels = h.simulation.mapLevelIds.size() - 1;
  EXPECT_EQ(h.seeds.size(), 2 * levels);
  EXPECT_NE(out.str().find("== open-1\nResults\n"), std::string::npos) << out.str();
  EXPECT_NE(err.str().find("open-1: battle 2 of 2"), std::string::npos) << err.str();
  const std::string report = files.ReadText(dir.string() + HeadlessSimulation::kReportPath);
  EXPECT_EQ(platform::json::Parse(report).size(), 2 * levels);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace trelk::devtools
