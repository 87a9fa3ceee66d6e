// The shipped executable and its resources folder hold none of the developer
// tools' texts; the developer client does, so the scan is known to see them.
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "devtools/console/debug_console.h"
#include "devtools/flags/mock_tickets.h"
#include "platform/resources/resources.h"
#include "presentation/world/testing/battle_scene.h"
#include "shell/global_context.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return {};
  std::string bytes(size, '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!in) return {};
  return bytes;
}

// What ships with an executable: its own bytes and those of every project
// library it loads (a debug build links them shared). Empty when the loader
// misses one, since what it would hold goes unseen.
std::string ReadShipped(const fs::path& binary) {
  std::string bytes = ReadAll(binary);
  if (bytes.empty()) return {};
  const std::string command = "ldd '" + binary.string() + "' 2>/dev/null";
  FILE* listing = popen(command.c_str(), "r");
  if (!listing) return {};
  std::string out;
  char chunk[4096];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, listing)) > 0;) out.append(chunk, n);
  pclose(listing);
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(start, end - start);
    start = end + 1;
    // "\tlibtrelk_x.so => /path/libtrelk_x.so (0x...)"
    const size_t name = line.find("libtrelk_");
    const size_t arrow = line.find(" => ");
    if (name == std::string::npos || arrow == std::string::npos || name > arrow) continue;
    const size_t path = arrow + 4;
    const std::string library = line.substr(path, line.rfind(" (") - path);
    const std::string more = ReadAll(library);
    if (more.empty()) return {};
    bytes.push_back('\0');
    bytes += more;
  }
  return bytes;
}

// The C library's search: the test itself is built unoptimised, and the
// executables are tens of megabytes.
bool Holds(const std::string& haystack, const std::string& needle) {
  return memmem(haystack.data(), haystack.size(), needle.data(), needle.size()) != nullptr;
}

// A text as the compiler stores a string literal: with its terminator and
// no letter before it, so that a name ending in the same letters
// ("FBLogout", "FBLogoutEv") is no match.
bool HoldsLiteral(const std::string& binary, const std::string& text) {
  const std::string stored = text + std::string(1, '\0');
  for (size_t at = binary.find(stored); at != std::string::npos; at = binary.find(stored, at + 1)) {
    const char before = at == 0 ? '\0' : binary[at - 1];
    if (!std::isalnum(static_cast<unsigned char>(before)) && before != '_') return true;
  }
  return false;
}

// The path of a developer endpoint's address: from the first '/' after the
// host up to the query.
std::string EndpointPath(const std::string& url) {
  const size_t afterScheme = url.find("://");
  const size_t start = url.find('/', afterScheme == std::string::npos ? 0 : afterScheme + 3);
  return url.substr(start, url.find('?', start) - start);
}

struct Needle {
  std::string what;
  std::string text;
  // Stored whole as a literal of its own; an endpoint's path is only the
  // start of the literal its address is made from.
  bool literal = true;
};

bool Found(const std::string& binary, const Needle& n) {
  return n.literal ? HoldsLiteral(binary, n.text) : Holds(binary, n.text);
}

// Every text that marks a developer tool, taken from the tools themselves.
class DeveloperTexts {
 public:
  DeveloperTexts() {
    scene.context->buildConfig.debugServerHost = "developer-host";
    scene.context->buildConfig.gameNetConfig.emplace().host = "developer-host";
    scene.player.playerId.reset();
    scene.Services().console.Start(true);
    devtools::DebugConsole meta(scene.Services().console);
    meta.Start(*scene.context);
    for (const std::string& label : meta.names) needles.push_back({"console entry", label});
    presentation::testing::SceneOptions options;
    options.engine = &scene.M();
    presentation::testing::BattleScene battle("meadow", options);
    battle.Build();
    devtools::DebugBattleConsole inBattle(scene.Services().console, *battle.context,
                                          *scene.context);
    for (const std::string& label : inBattle.names)
      needles.push_back({"battle console entry", label});
    consoleEntries = meta.names.size() + inBattle.names.size();

    const std::optional<std::string> award = meta.AwardUrl("gems");
    const std::optional<std::string> upload = inBattle.RecordingUrl();
    if (award) needles.push_back({"award endpoint", EndpointPath(*award), false});
    if (upload) needles.push_back({"recording endpoint", EndpointPath(*upload), false});
    endpoints = (award ? 1 : 0) + (upload ? 1 : 0);

    needles.push_back({"mock tickets resource", MockTickets::kResourceName});
    // The mock backend's player, as its screens would name it.
    needles.push_back({"mock player name", "Mock Is The Best"});
    // The tickets the developer resources carry, where this tree ships them.
    const platform::resources::DirectoryResources developerFolder{fs::path(TRELK_CONTENT_DIR)};
    const MockTickets tickets = MockTickets::LoadTickets(developerFolder, true);
    if (tickets.credentials) {
      for (const MockCredential& c : *tickets.credentials) {
        if (c.ticket) ticketTexts.push_back({"mock ticket", *c.ticket});
      }
    }
  }

  dialogs_testing::DialogScene scene;
  std::vector<Needle> needles;
  std::vector<Needle> ticketTexts;
  size_t consoleEntries = 0;
  int endpoints = 0;
};

class ShippedBinaryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { texts_ = new DeveloperTexts(); }
  static void TearDownTestSuite() {
    delete texts_;
    texts_ = nullptr;
  }
  static const DeveloperTexts& Texts() { return *texts_; }

 private:
  static DeveloperTexts* texts_;
};
DeveloperTexts* ShippedBinaryTest::texts_ = nullptr;

TEST_F(ShippedBinaryTest, TheToolsNameTheirEntriesAndEndpoints) {
  // A scan over an empty list would pass whatever the binary held.
  EXPECT_GT(Texts().consoleEntries, 0u);
  // The entries that log identities are among what the scan looks for.
  for (const char* entry : {"Debug/ShowLoginId", "Debug/ShowPlayerId", "Debug/ShowBattlePlayerId"}) {
    EXPECT_TRUE(std::any_of(Texts().needles.begin(), Texts().needles.end(),
                            [entry](const Needle& n) { return n.text == entry; }))
        << entry;
  }
  EXPECT_EQ(Texts().endpoints, 2) << "both endpoints have an address once a host is configured";
}

TEST_F(ShippedBinaryTest, TheProductionExecutableHoldsNoDeveloperText) {
  const std::string binary = ReadShipped(TRELK_PRODUCTION_BINARY);
  ASSERT_FALSE(binary.empty()) << TRELK_PRODUCTION_BINARY;
  for (const auto* list : {&Texts().needles, &Texts().ticketTexts}) {
    for (const Needle& n : *list)
      EXPECT_FALSE(Found(binary, n)) << n.what << " \"" << n.text << "\"";
  }
}

TEST_F(ShippedBinaryTest, TheDeveloperExecutableHoldsEveryDeveloperText) {
  const std::string binary = ReadShipped(TRELK_DEVELOPER_BINARY);
  ASSERT_FALSE(binary.empty()) << TRELK_DEVELOPER_BINARY;
  for (const Needle& n : Texts().needles) {
#ifdef __OPTIMIZE__
    // An optimiser may build a short std::string from immediates, leaving no
    // copy of its text to find.
    if (n.text.size() < 16) continue;
#endif
    EXPECT_TRUE(Found(binary, n)) << n.what << " \"" << n.text << "\"";
  }
}

TEST_F(ShippedBinaryTest, TheShippedResourcesHoldNoTicketsNorDeveloperText) {
  const fs::path folder(TRELK_PRODUCTION_RESOURCES_DIR);
  ASSERT_TRUE(fs::exists(folder / "config.bytes")) << "the shipped folder was not written";
  ASSERT_TRUE(fs::exists(folder / "localisation-ENGLISH.bytes"));
  EXPECT_FALSE(
      MockTickets::LoadTickets(platform::resources::DirectoryResources(folder), true).credentials);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(Holds(name, MockTickets::kResourceName)) << entry.path();
    const std::string bytes = ReadAll(entry.path());
    for (const auto* list : {&Texts().needles, &Texts().ticketTexts}) {
      for (const Needle& n : *list) {
        EXPECT_FALSE(Holds(bytes, n.text))
            << entry.path() << ": " << n.what << " \"" << n.text << "\"";
      }
    }
  }
}

}  // namespace
