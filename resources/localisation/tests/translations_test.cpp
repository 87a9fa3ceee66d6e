/*
 * Checks the translations other than English at two levels. The first parameterised test compares
 * the texts compiled into the program with the English translation built in memory; the second
 * reads the shipped resources through ClientLocalisationRepository and compares them with the same
 * compiled texts. Both levels share the fixture's English translation as the reference for which
 * keys exist. After a text changes, the resource folder must be generated again, or the second
 * test compares new texts with old files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "foundation/common/enum_names.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/testing/scripted_http_client.h"
#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "resources/localisation/translations.h"
#include "shell/services/testing/log_recorder.h"

// The language by its name in the tests' output.
namespace trelk::i18n {
// GoogleTest finds PrintTo by argument-dependent lookup, so it sits in the namespace of Language
// and not in the unnamed one below.
static void PrintTo(Language language, std::ostream* os) { *os << common::NameOf(language); }
}  // namespace trelk::i18n

namespace {

using trelk::i18n::Language;

// Collects the matches with their counts but without their order, so a translation may move
// placeholders around: "{0} of {1}" equals "{1}: {0}", while "{0} {0}" differs from "{0}".
std::multiset<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::multiset<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) found.insert(it->str());
  return found;
}

class BuiltInTranslationsTest : public ::testing::TestWithParam<Language> {
 protected:
  trelk::gameconfig::GameConfig config = trelk::content::BuildGameConfig();
  // Built from config, which must therefore be declared first.
  trelk::i18n::TranslationConfiguration english = trelk::content::BuildEnglishTranslation(config);
};

// A text that loses or adds a placeholder shows "{0}" or drops a number; a
// lost tag shows its markup.
TEST_P(BuiltInTranslationsTest, EveryWrittenTextNamesAnEnglishKeyAndKeepsItsPlaceholdersAndTags) {
  const std::regex placeholder(R"(\{\d+\})");
  // The whole tag is compared, attributes included, and opening and closing tags count as separate
  // matches.
  const std::regex tag(R"(<[^>]*>)");
  std::set<std::string_view> seen;
  for (const auto& [key, text] : trelk::content::TextsOf(GetParam())) {
    // insert reports false in second when the key is already in the set, which is how a duplicate
    // shows.
    EXPECT_TRUE(seen.insert(key).second) << key << " is written twice";
    const trelk::i18n::TranslationString* source = english.label.Find(std::string(key));
    if (source == nullptr) {
      ADD_FAILURE() << key << " is no key of the English translation";
      // source is dereferenced below, so an unknown key is recorded and skipped; the remaining
      // keys still get their checks.
      continue;
    }
    const std::string own(text);
    // An absent English text counts as empty, so any placeholder or tag in the translation then
    // fails the comparison.
    const std::string words = source->translation.value_or("");
    EXPECT_FALSE(own.empty()) << key;
    EXPECT_EQ(Matches(own, placeholder), Matches(words, placeholder)) << key << ": " << own;
    EXPECT_EQ(Matches(own, tag), Matches(words, tag)) << key << ": " << own;
  }
}

// The client reads the shipped resource at start-up in the stored language,
// and switches to it from English; both hold every English key.
TEST_P(BuiltInTranslationsTest, TheShippedResourceIsReadAtStartUpAndOnASwitch) {
  const Language language = GetParam();
  platform::resources::DirectoryResources resources{TRELK_CONTENT_DIR};
  platform::storage::LocalFileSystem files{std::filesystem::temp_directory_path().string()};
  platform::testing::ScriptedHttpClient http;
  shell_testing::LogRecorder log;

  ClientLocalisationRepository started{{resources, files, http}, language, ""};
  EXPECT_EQ(started.GetLanguage(), language);
  EXPECT_EQ(started.Translation().language, language);
  // The count exposes surplus keys, and the loop over english.label below exposes missing ones.
  EXPECT_EQ(started.Translation().label.size(), english.label.size());
  for (const auto& [key, text] : trelk::content::TextsOf(language)) {
    EXPECT_EQ(started.GetTranslation(key), text) << key;
  }
  for (const auto& [key, label] : english.label) EXPECT_NE(started.GetTranslation(key), "Invalid Text") << key;

  ClientLocalisationRepository switched{{resources, files, http}, Language::ENGLISH, ""};
  // A refused switch ends the test, because the checks after it only make sense in the new
  // language.
  ASSERT_TRUE(switched.TrySetLanguage(language));
  EXPECT_EQ(switched.GetLanguage(), language);
  // Comparing with the repository started in that language avoids spelling out an expected text
  // per language.
  EXPECT_EQ(switched.GetTranslation("Title_Settings"), started.GetTranslation("Title_Settings"));
}

// This list is kept by hand: a language added to kLanguageNames reaches the last test by itself
// but needs an entry here too. The lambda's results become part of the test names, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, BuiltInTranslationsTest,
                         ::testing::Values(Language::ChineseSimplified, Language::ChineseTraditional,
                                           Language::French, Language::German, Language::Spanish,
                                           Language::Italian, Language::Portuguese, Language::Korean,
                                           Language::Japanese, Language::Arabic, Language::Russian),
                         [](const ::testing::TestParamInfo<Language>& language) { return common::NameOf(language.param); });

// Each language the build ships is one with texts of its own.
TEST(BuiltInTranslations, EveryListedLanguageButEnglishHasWrittenTexts) {
  for (const auto& entry : trelk::i18n::kLanguageNames) {
    // English is built by BuildEnglishTranslation and serves as the reference, so it is left out
    // here.
    if (entry.value == Language::ENGLISH) continue;
    EXPECT_FALSE(trelk::content::TextsOf(entry.value).empty()) << entry.name;
  }
}

}  // namespace
