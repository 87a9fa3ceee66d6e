/*
 * Checks how JSON text becomes an EnvBuildConfig: which values stand in for missing members, when
 * TLS may be turned off, which texts are refused and which environment counts as production. Most
 * tests hand a literal to Parse and read the fields of the result. The tests of Load and IsDevMode
 * go through DirectoryResources over a temporary directory, where the configuration is a file
 * called envBuildConfig.json. Parse and Load report trouble by throwing BuildConfigError, while
 * IsDevMode answers false for the same missing file.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/resources/resources.h"
#include "platform/tests/test_support.h"
#include "shell/services/build_config.h"

namespace {

TEST(EnvBuildConfigTest, MissingMembersKeepTheirDefaultsAndNestedSettingsStayAbsent) {
  const EnvBuildConfig c = EnvBuildConfig::Parse(R"({"envName": "dev"})");
  EXPECT_EQ(c.envName, "dev");
  EXPECT_FALSE(c.clientVersion);
  EXPECT_FALSE(c.devMode);
  EXPECT_FALSE(c.replayWithReverting);
  EXPECT_EQ(c.missingEventFetchSize, 5);
  EXPECT_EQ(c.quadTreeDefaultCapacity, 100);
  EXPECT_EQ(c.eventRedSignalDelayedTicks, 4);
  EXPECT_EQ(c.battlePingTimes, 20);
  EXPECT_EQ(c.battlePingDurationMS, 1000);
  // A nested section that the text leaves out is an empty optional, so callers must test it before
  // use or go through GameNetConfigOrDefault.
  EXPECT_FALSE(c.gameNetConfig);
  EXPECT_FALSE(c.battleNetConfig);
  EXPECT_FALSE(c.rpcServiceConfig);
  EXPECT_FALSE(c.hostShortCuts);
}

TEST(EnvBuildConfigTest, GivenMembersAndNestedSettingsAreRead) {
  const EnvBuildConfig c = EnvBuildConfig::Parse(R"({
    "envName": "prod", "devMode": true, "battlePingTimes": 3,
    "gameNetConfig": {"host": "gw.example", "port": 443, "useSsl": false},
    "battleNetConfig": {"isTcp": true, "pollInterval": 0.25, "maxAutoReconnectingMillsecs": 9000000000},
    "rpcServiceConfig": {"CoroutineInterval": 0.5, "RpcMaxRetries": 7},
    "hostShortCuts": {"local": "127.0.0.1"}})");
  EXPECT_EQ(c.battlePingTimes, 3);
  ASSERT_TRUE(c.gameNetConfig);
  EXPECT_EQ(c.gameNetConfig->host, "gw.example");
  EXPECT_EQ(c.gameNetConfig->port, 443);
  // Defaults also apply member by member inside a section that is present: sendTimeout is not in
  // the text, yet reads 500.
  EXPECT_EQ(c.gameNetConfig->sendTimeout, 500);
  // A developer build may switch TLS off.
  EXPECT_FALSE(c.gameNetConfig->useSsl);
  ASSERT_TRUE(c.battleNetConfig);
  EXPECT_TRUE(c.battleNetConfig->isTcp);
  EXPECT_FLOAT_EQ(c.battleNetConfig->pollInterval, 0.25f);
  // 9000000000 is above 4294967295, so this field has to stay wider than 32 bits; a 32-bit one
  // could not hold the value.
  EXPECT_EQ(c.battleNetConfig->maxAutoReconnectingMillsecs, 9000000000);
  EXPECT_EQ(c.battleNetConfig->host, "localhost");
  ASSERT_TRUE(c.rpcServiceConfig);
  // The JSON member is called CoroutineInterval while the field is RequestTaskInterval, so
  // renaming the field must not change the name read from the text.
  EXPECT_FLOAT_EQ(c.rpcServiceConfig->RequestTaskInterval, 0.5f);
  EXPECT_EQ(c.rpcServiceConfig->RpcMaxRetries, 7);
  EXPECT_EQ(c.rpcServiceConfig->udpTimeoutMS, 5000);
  ASSERT_TRUE(c.hostShortCuts);
  EXPECT_EQ(c.hostShortCuts->at("local"), "127.0.0.1");
}

TEST(EnvBuildConfigTest, OutsideDeveloperBuildsTheBackendConnectionKeepsTls) {
  const EnvBuildConfig c =
      EnvBuildConfig::Parse(R"({"devMode": false, "gameNetConfig": {"useSsl": false}})");
  ASSERT_TRUE(c.gameNetConfig);
  EXPECT_TRUE(c.gameNetConfig->useSsl);
}

// Without a gameNetConfig section the backend connection takes the defaults
// with TLS on, in developer builds too; only a developer build's explicit
// choice turns it off.
TEST(EnvBuildConfigTest, TheBackendConnectionKeepsTlsWithoutASection) {
  // One text and the TLS setting expected from it. The rows show that useSsl ends up false only
  // when devMode is true and the section itself says false.
  struct Case {
    const char* text;
    bool useSsl;
  };
  for (const Case& c : {Case{R"({})", true}, Case{R"({"devMode": true})", true},
                        Case{R"({"devMode": true, "gameNetConfig": {"port": 9}})", true},
                        Case{R"({"devMode": true, "gameNetConfig": {"useSsl": false}})", false},
                        Case{R"({"devMode": false, "gameNetConfig": {"useSsl": false}})", true}}) {
    // GameNetConfigOrDefault gives a configuration whether or not the section exists; `{}` and a
    // section holding only a port both arrive here with useSsl true.
    const org::vazozevi::network::GameNetworkConfig g = EnvBuildConfig::Parse(c.text).GameNetConfigOrDefault();
    EXPECT_EQ(g.useSsl, c.useSsl) << c.text;
    EXPECT_EQ(g.frameLengthSize, 4) << c.text;
  }
}

TEST(EnvBuildConfigTest, BadTextsAreRefusedNamingTheMember) {
  struct Case {
    const char* text;
    const char* named;
  };
  // Each text is paired with a fragment that the error message must contain. Numbers in quotes and
  // 1 for a boolean are refused rather than converted. 4294967296 is 2^32, which would wrap to 0
  // in 32 bits, so it must be refused too. A bad entry inside a section is named by its path, as
  // in hostShortCuts.a.
  const Case cases[] = {
      {"{", "envBuildConfig"},
      {"[1]", "not a JSON object"},
      {R"({"battlePingTimes": "3"})", "battlePingTimes"},
      {R"({"battlePingTimes": 4294967296})", "battlePingTimes"},
      {R"({"devMode": 1})", "devMode"},
      {R"({"gameNetConfig": 5})", "gameNetConfig"},
      {R"({"hostShortCuts": {"a": 1}})", "hostShortCuts.a"},
  };
  for (const Case& c : cases) {
    try {
      (void)EnvBuildConfig::Parse(c.text);
      // Reached only if Parse returned. ADD_FAILURE records the failure without leaving the loop,
      // so the remaining texts are still tried.
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const BuildConfigError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

TEST(EnvBuildConfigTest, TheLoadedConfigurationCarriesTheBuiltInClientVersion) {
  platform::testing::TempDir dir;
  // The file asks for 9.9, which must lose to the version built into the program; otherwise the
  // assertion could not tell the two apart.
  const std::string text = R"({"clientVersion": "9.9"})";
  platform::testing::WriteFile(dir.Path() / "envBuildConfig.json",
                               std::vector<uint8_t>(text.begin(), text.end()));
  platform::resources::DirectoryResources res(dir.Path());
  EXPECT_EQ(EnvBuildConfig::Load(res).clientVersion, "1.1.12.2");
}

TEST(EnvBuildConfigTest, TheDeveloperProbeReadsMissingOrBrokenResourcesAsNoDeveloperMode) {
  platform::testing::TempDir dir;
  platform::resources::DirectoryResources res(dir.Path());
  // The same missing file gives false from the probe and an exception from Load, so the probe can
  // be asked before any configuration is known to exist.
  EXPECT_FALSE(EnvBuildConfig::IsDevMode(res));
  EXPECT_THROW((void)EnvBuildConfig::Load(res), BuildConfigError);
  // Rewrites the one file that `res` reads. The resources object stays the same throughout, so
  // each probe has to read the file afresh and not keep an earlier answer.
  const auto write = [&](const std::string& text) {
    platform::testing::WriteFile(dir.Path() / "envBuildConfig.json",
                                 std::vector<uint8_t>(text.begin(), text.end()));
  };
  write("{not json");
  EXPECT_FALSE(EnvBuildConfig::IsDevMode(res));
  write(R"({"devMode": true})");
  EXPECT_TRUE(EnvBuildConfig::IsDevMode(res));
  write(R"({"envName": "x"})");
  EXPECT_FALSE(EnvBuildConfig::IsDevMode(res));
}

TEST(EnvBuildConfigTest, OnlyTheExactEnvironmentNameProdIsProduction) {
  // The comparison is exact: a capital letter or a longer word that starts with prod does not
  // count.
  for (const char* name : {"prod", "Prod", "production", ""}) {
    EnvBuildConfig c;
    c.envName = name;
    EXPECT_EQ(c.IsProduction(), std::string(name) == "prod") << name;
  }
  EXPECT_FALSE(EnvBuildConfig().IsProduction());
}

}  // namespace
