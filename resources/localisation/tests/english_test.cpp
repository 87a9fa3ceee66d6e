/*
 * Reads the English texts through ClientLocalisationRepository, from the resource folder named by
 * TRELK_CONTENT_DIR, and looks up fixed keys as well as those derived from the built-in
 * configuration. A lookup that yields "Invalid Text" counts as a missing key. The folder has to be
 * filled beforehand, since these tests generate nothing in it. Two plain tests without the fixture
 * cover WordsOf and the presence of the mock login's file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/testing/scripted_http_client.h"
#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "shell/services/label_keys.h"
#include "shell/services/testing/log_recorder.h"

namespace {

using trelk::i18n::Language;

class BuiltInEnglishTest : public ::testing::Test {
 protected:
  platform::resources::DirectoryResources resources{TRELK_CONTENT_DIR};
  platform::storage::LocalFileSystem files{std::filesystem::temp_directory_path().string()};
  platform::testing::ScriptedHttpClient http;
  shell_testing::LogRecorder log;
  // Members are initialised in declaration order, so resources, files and http must stay above
  // repo, whose initialiser uses them.
  ClientLocalisationRepository repo{{resources, files, http}, Language::ENGLISH, ""};
  trelk::gameconfig::GameConfig config = trelk::content::BuildGameConfig();
};

TEST_F(BuiltInEnglishTest, EveryLabelKeyHasAText) {
  EXPECT_EQ(repo.GetVersion().num, 9);
  for (std::string_view key : kUILabelKeys) {
    const std::string text = repo.GetTranslation(key);
    EXPECT_NE(text, "Invalid Text") << key;
    // An empty text would pass the comparison above, hence the separate check.
    EXPECT_FALSE(text.empty()) << key;
  }
  // Texts the code reads outside any label: the loading tips, the support
  // mail's subject and body.
  for (const char* key : {"Battle_Loading_Tips_1", "Battle_Loading_Tips_2", "Battle_Loading_Tips_3",
                          "SupportEamilSubject", "SupportEamilBody"}) {
    EXPECT_NE(repo.GetTranslation(key), "Invalid Text") << key;
  }
  EXPECT_EQ(repo.GetTranslation(UILabelConstants::OK_Default), "OK");
}

TEST_F(BuiltInEnglishTest, EveryKeyTheGettersBuildFromTheBuiltInConfigurationHasAText) {
  // With no heroes the loop below would pass without checking anything, so an empty map ends the
  // test here.
  ASSERT_FALSE(config.heroes.empty());
  for (const auto& e : config.heroes) EXPECT_NE(repo.GetHeroName(e.first), "Invalid Text") << e.first;
  for (const auto& e : config.spells) {
    EXPECT_NE(repo.GetSpellName(e.first), "Invalid Text") << e.first;
    EXPECT_NE(repo.GetSpellDescription(e.first), "Invalid Text") << e.first;
  }
  for (const auto& e : config.mapLevels) EXPECT_NE(repo.GetMapLevelName(e.first), "Invalid Text");
  for (const auto& e : config.currencies) EXPECT_NE(repo.GetCurrencyName(e.first), "Invalid Text");
  for (const auto& e : config.skins) EXPECT_NE(repo.GetHeroSkinName(e.first), "Invalid Text");
  // Battle modes come from the enum's name table, not from config.
  for (const auto& m : trelk::gameconfig::kBattleModeTypeNames) {
    EXPECT_NE(repo.GetBattleModeName(m.value), "Invalid Text") << m.name;
  }
}

TEST(EnglishWordsTest, KeysReadAsTheirWords) {
  // The endings "_Settings" and "_Currency" are dropped, while "_RevivePopup" stays and is split
  // in two. A run of capitals such as "XP" holds together, and a key's spelling is kept as it is.
  const std::pair<const char*, const char*> cases[] = {
      {"SwipeControl_Settings", "Swipe Control"},
      {"Confirm_Title_RevivePopup", "Confirm Title Revive Popup"},
      {"hero_knight", "Hero Knight"},
      {"HeroXP_Currency", "Hero XP"},
      {"TimeOut_No_Reponse", "Time Out No Reponse"},
  };
  for (const auto& [key, words] : cases) EXPECT_EQ(trelk::content::WordsOf(key), words) << key;
}

TEST(DeveloperResourcesTest, MockTicketsShipWithDeveloperResourcesOnly) {
  // Checked in both directions: the file must exist in a developer build and be absent otherwise.
  // The generator deletes it when run without --developer, so a reused folder does not keep an old
  // copy.
  EXPECT_EQ(std::filesystem::exists(std::filesystem::path(TRELK_CONTENT_DIR) / "mocktickets.json"),
            TRELK_DEVELOPER_RESOURCES_ON);
}

}  // namespace
