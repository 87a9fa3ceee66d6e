/*
 * Exercises ClientLocalisationRepository from loading a translation to replacing it with a
 * downloaded one. A repository prefers the stored file for its language, falls back to the bundled
 * resource, and answers "Invalid Text" for a key it lacks. An announced version starts a task on
 * the manual engine; the scripted HTTP client holds the request until a test finishes it, and
 * frames must then run before the result shows. The later tests cover the key getters, the mapping
 * of system languages and the label constants.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/world_map.h"
#include "platform/engine/main_loop.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/testing/scripted_http_client.h"
#include "platform/tests/test_support.h"
#include "shell/services/label_keys.h"
#include "shell/services/localisation.h"
#include "shell/services/testing/log_recorder.h"

namespace {

using trelk::i18n::Language;
using trelk::i18n::SystemLanguage;
using trelk::i18n::TranslationConfiguration;
using trelk::i18n::TranslationString;

// Builds a message in which each id serves both as the map key and as the entry's own id. Passing
// nullopt as the version leaves that field unset, which the refused-download test needs.
TranslationConfiguration Translation(std::optional<std::string> version, Language language,
                                     std::vector<std::pair<std::string, std::string>> labels) {
  TranslationConfiguration t;
  t.version = std::move(version);
  t.language = language;
  for (auto& [id, text] : labels) {
    TranslationString s;
    s.id = id;
    s.translation = text;
    t.label.Add(id, std::move(s));
  }
  return t;
}

std::vector<uint8_t> Bytes(const TranslationConfiguration& t) {
  return protobuf::MessageWriter::ToBytes(t);
}

trelk::game::proto::ConfigInfo Info(std::string version) {
  trelk::game::proto::ConfigInfo info;
  info.version = std::move(version);
  info.urlToDownload = "https://cdn.example/loc";
  return info;
}

// Gives each test its own directories, HTTP script, engine and log. Translations have to be
// written before Make, or followed by a call that switches language, because the repository loads
// its texts when it is built and does not watch the disk.
class LocalisationTest : public ::testing::Test {
 protected:
  void SetResource(Language l, const TranslationConfiguration& t) {
    std::filesystem::create_directories(resourcesDir);
    platform::testing::WriteFile(
        resourcesDir / (ClientLocalisationRepository::ResourceName(l) + ".bytes"), Bytes(t));
  }
  void SetFile(Language l, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(locDir);
    // Joined as plain text, which works because locDir ends in a slash. Stored files carry just
    // the language name, without the prefix that resources have.
    platform::testing::WriteFile(locDir + common::NameOf(l) + ".bytes", bytes);
  }
  // Reads the file straight from disk, past the repository, so a test can tell what was really
  // stored. nullopt means there is no file; an empty file would give a default message instead.
  std::optional<TranslationConfiguration> StoredFile(Language l) {
    const std::string p = locDir + common::NameOf(l) + ".bytes";
    if (!std::filesystem::exists(p)) return std::nullopt;
    TranslationConfiguration t;
    protobuf::MessageReader::MergeFrom(t, platform::testing::ReadFile(p));
    return t;
  }
  std::unique_ptr<ClientLocalisationRepository> Make(Language l) {
    return std::make_unique<ClientLocalisationRepository>(
        ClientLocalisationRepository::Services{resources, files, http}, l, locDir);
  }
  // Starts the announcement's task and finishes its download with `body`.
  platform::engine::TaskHandle Announce(ClientLocalisationRepository& repo, const std::string& version) {
    // Only starts the task. The reply is supplied separately by Finish or http.Fail, which lets a
    // test act while the download is still open.
    return m.engine.FreeTasks().StartTask(repo.OnNewLocalisationReceived(Info(version)));
  }
  // `i` is the position of the request in the order sent, counted from 0. A non-empty error turns
  // the status into 500. The frames afterwards let the waiting task resume and handle the reply.
  void Finish(size_t i, const std::vector<uint8_t>& body, std::string error = {}) {
    http.Finish(i, body, error.empty() ? 200 : 500, std::move(error));
    m.loop.Frames(2);
  }

  // Must stay first: the initialisers below call dir.Path(), and members are built in the order of
  // declaration. They are destroyed in reverse, so the engine goes before the HTTP client and the
  // files, and the directory goes last.
  platform::testing::TempDir dir;
  std::filesystem::path resourcesDir = dir.Path() / "resources";
  std::string locDir = (dir.Path() / "data" / "dev").string() + "/";
  platform::resources::DirectoryResources resources{resourcesDir};
  platform::storage::LocalFileSystem files{(dir.Path() / "data").string()};
  platform::testing::ScriptedHttpClient http;
  platform::engine::ManualEngine m;
  shell_testing::LogRecorder log;
};

TEST_F(LocalisationTest, TheStoredFileWinsWholeOverTheResource) {
  SetResource(Language::French, Translation("3", Language::French, {{"a", "ra"}, {"b", "rb"}}));
  auto repo = Make(Language::French);
  EXPECT_EQ(repo->GetTranslation("b"), "rb");
  EXPECT_EQ(repo->GetVersion().num, 3);

  SetFile(Language::French, Bytes(Translation("4", Language::French, {{"a", "fa"}})));
  // Choosing the language already in use still reads the disk again, which is how the file written
  // after Make comes into effect.
  repo->SetLaunguage(Language::French);
  EXPECT_EQ(repo->GetTranslation("a"), "fa");
  // Not merged: the resource's "b" is gone with the file in use.
  EXPECT_EQ(repo->GetTranslation("b"), "Invalid Text");
  EXPECT_EQ(repo->GetVersion().num, 4);
}

TEST_F(LocalisationTest, EnglishReadsTheUpperCaseResourceAndAMissingOneLeavesNoTexts) {
  EXPECT_EQ(ClientLocalisationRepository::ResourceName(Language::ENGLISH), "localisation-ENGLISH");
  SetResource(Language::ENGLISH, Translation("1", Language::ENGLISH, {{"Close", "Close"}}));
  EXPECT_EQ(Make(Language::ENGLISH)->GetTranslation("Close"), "Close");
  auto german = Make(Language::German);
  EXPECT_EQ(german->GetTranslation("Close"), "Invalid Text");
  // With neither file nor resource the version number is 0, so any announcement with a higher
  // number leads to a fetch.
  EXPECT_EQ(german->GetVersion().num, 0);
  EXPECT_TRUE(log.sink->Has(common::LogLevel::Error, "No translation for German"));
}

TEST_F(LocalisationTest, ADamagedStoredFileFallsBackToTheResource) {
  SetResource(Language::Spanish, Translation("2", Language::Spanish, {{"a", "ra"}}));
  // In the protobuf wire format 0x0a opens field 1 as a length-delimited value and 0x7f promises
  // 127 bytes, but one follows. Reading therefore fails partway instead of giving an empty
  // message.
  SetFile(Language::Spanish, {0x0a, 0x7f, 0x01});
  EXPECT_EQ(Make(Language::Spanish)->GetTranslation("a"), "ra");
  EXPECT_TRUE(log.sink->Has(common::LogLevel::Error, "Cannot read the localisation file"));
}

// TrySetLanguage must leave the repository wholly as it was when it returns false, both language
// and texts. A damaged file alone does not decide the matter, as a good resource can still carry
// the switch.
TEST_F(LocalisationTest, ASafeSwitchTakesOnlyATranslationThatReadsWithLabels) {
  SetResource(Language::ENGLISH, Translation("1", Language::ENGLISH, {{"a", "en"}}));
  struct Case {
    const char* name;
    std::function<void()> prepare;
    bool switched;
    const char* text;
  };
  // The empty file is the subtle row: zero bytes are a valid protobuf message, so it reads without
  // error and is turned down because it has no labels.
  const Case cases[] = {
      {"no file, no resource", [] {}, false, "en"},
      {"damaged resource",
       [this] {
         std::filesystem::create_directories(resourcesDir);
         platform::testing::WriteFile(resourcesDir / "localisation-Arabic.bytes", {0x1a, 0x7f, 0x0a});
       },
       false, "en"},
      {"damaged file, no resource", [this] { SetFile(Language::Arabic, {0x0a, 0x7f, 0x01}); },
       false, "en"},
      {"empty file", [this] { SetFile(Language::Arabic, {}); }, false, "en"},
      {"damaged file, good resource",
       [this] {
         SetFile(Language::Arabic, {0x0a, 0x7f, 0x01});
         SetResource(Language::Arabic, Translation("1", Language::Arabic, {{"a", "ar-resource"}}));
       },
       true, "ar-resource"},
      {"good file", [this] { SetFile(Language::Arabic, Bytes(Translation("2", Language::Arabic, {{"a", "ar"}}))); },
       true, "ar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous row left for Arabic, while the English resource stays for Make. The
    // row's own files are written only after the repository exists, so they can take effect
    // through TrySetLanguage alone.
    std::filesystem::remove_all(locDir);
    std::filesystem::remove(resourcesDir / "localisation-Arabic.bytes");
    auto repo = Make(Language::ENGLISH);
    c.prepare();
    EXPECT_EQ(repo->TrySetLanguage(Language::Arabic), c.switched);
    EXPECT_EQ(repo->GetLanguage(), c.switched ? Language::Arabic : Language::ENGLISH);
    EXPECT_EQ(repo->GetTranslation("a"), c.text);
  }
}

TEST_F(LocalisationTest, EnglishIsNotWrittenAndAFileWithoutTheFieldReadsAsEnglish) {
  // ENGLISH is the default language and is left out of the bytes, so only field 1 appears: tag
  // 0x0a, length 1, the character '1'. French adds tag 0x10 for field 2 and its value 4.
  const auto english = Bytes(Translation("1", Language::ENGLISH, {}));
  const auto french = Bytes(Translation("1", Language::French, {}));
  EXPECT_EQ(english, (std::vector<uint8_t>{0x0a, 0x01, '1'}));
  EXPECT_EQ(french, (std::vector<uint8_t>{0x0a, 0x01, '1', 0x10, 0x04}));
  TranslationConfiguration read;
  // Starts from Korean to show that absence in the bytes does not reset the field. A file without
  // it reads as English only because a fresh message already starts as English.
  read.language = Language::Korean;
  protobuf::MessageReader::MergeFrom(read, english);
  EXPECT_EQ(read.language, Language::Korean);  // merge keeps what the bytes lack
  EXPECT_EQ(TranslationConfiguration().language, Language::ENGLISH);
}

// Only the number before the dot is compared. With 5.a in use, 5 and 5.b count as equal and send
// nothing, while 6 is fetched. 4.x is fetched as well, with an error logged because the server is
// behind the client.
TEST_F(LocalisationTest, AnAnnouncementFetchesOnlyOnAnotherVersionNumber) {
  SetResource(Language::ENGLISH, Translation("5.a", Language::ENGLISH, {{"k", "old"}}));
  auto repo = Make(Language::ENGLISH);
  struct Case {
    const char* announced;
    bool fetches;
    bool logsLower;
  };
  const Case cases[] = {{"5", false, false}, {"5.b", false, false}, {"6", true, false},
                        {"4.x", true, true}};
  for (const Case& c : cases) {
    // Requests and log entries pile up over the rows, so each row measures its own increase. The
    // error from failing the previous download is already in the count by then.
    const size_t before = http.sent.size();
    const size_t errors = log.sink->Count(common::LogLevel::Error);
    Announce(*repo, c.announced);
    m.loop.Frames(1);
    EXPECT_EQ(http.sent.size(), before + (c.fetches ? 1 : 0)) << c.announced;
    EXPECT_EQ(log.sink->Count(common::LogLevel::Error) - errors, c.logsLower ? 1u : 0u)
        << c.announced;
    if (c.fetches) {
      EXPECT_EQ(http.sent.back().url,
                std::string("https://cdn.example/loc/config-") + c.announced + ".bytes");
      // The download has to end before the next row, since a later announcement waits for a
      // running one. Failing it also keeps version 5 in use, so every row compares against the
      // same number.
      http.Fail(http.sent.size() - 1, "offline");
      m.loop.Frames(2);
    }
  }
  EXPECT_TRUE(log.sink->Has(common::LogLevel::Error,
                            "Localisation client version 5 is greater than server version 4"));
  EXPECT_EQ(repo->GetTranslation("k"), "old");
}

TEST_F(LocalisationTest, ANewerDownloadIsPutInUseAndStored) {
  SetResource(Language::French, Translation("1", Language::French, {{"k", "old"}}));
  auto repo = Make(Language::French);
  Announce(*repo, "2");
  // The flag is already set when StartTask returns, with no frame run in between.
  EXPECT_TRUE(repo->IsTranslationVersionUpdating());
  const auto fresh = Translation("2", Language::French, {{"k", "new"}});
  Finish(0, Bytes(fresh));
  EXPECT_FALSE(repo->IsTranslationVersionUpdating());
  EXPECT_EQ(repo->GetTranslation("k"), "new");
  EXPECT_EQ(repo->GetLanguage(), Language::French);
  // Compares the whole message, so version, language and labels must all have reached the disk.
  EXPECT_EQ(StoredFile(Language::French), fresh);
  // The next start reads the stored file.
  EXPECT_EQ(Make(Language::French)->GetVersion().num, 2);
}

TEST_F(LocalisationTest, AFailedOrRefusedDownloadKeepsTheTranslationAndItsFile) {
  const auto stored = Translation("1", Language::German, {{"k", "alt"}});
  SetFile(Language::German, Bytes(stored));
  struct Case {
    const char* name;
    std::vector<uint8_t> body;
    std::string error;
    const char* logged;
  };
  // Each row fails at a different step: the transfer, the parsing, the missing version, a language
  // value with no known name, and a valid language that is not the one in use. The last must not
  // be stored under its own name either, hence the check for a Russian file below.
  const std::vector<Case> cases = {
      {"network error", {}, "HTTP 503", "Error downloading localisation from "},
      {"error page", {'<', 'h', 't', 'm', 'l', '>'}, "", "Unreadable localisation"},
      {"no version", Bytes(Translation(std::nullopt, Language::German, {{"k", "x"}})), "",
       "carries no version"},
      {"unknown language", Bytes(Translation("2", static_cast<Language>(1), {{"k", "x"}})), "",
       "unknown language 1"},
      {"another language", Bytes(Translation("2", Language::Russian, {{"k", "x"}})), "",
       "it is Russian, not German"},
  };
  auto repo = Make(Language::German);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    Announce(*repo, "2");
    // The row index serves as the request index. That holds because each row sends exactly one
    // request: a refusal keeps version 1, so announcing 2 fetches again.
    Finish(i, c.body, c.error);
    EXPECT_FALSE(repo->IsTranslationVersionUpdating()) << c.name;
    EXPECT_EQ(repo->GetTranslation("k"), "alt") << c.name;
    EXPECT_EQ(repo->GetLanguage(), Language::German) << c.name;
    EXPECT_EQ(StoredFile(Language::German), stored) << c.name;
    EXPECT_FALSE(StoredFile(Language::Russian)) << c.name;
    EXPECT_TRUE(log.sink->Has(common::LogLevel::Error, c.logged)) << c.name;
  }
}

TEST_F(LocalisationTest, ALanguageChangeDuringTheDownloadRefusesTheOldLanguage) {
  SetResource(Language::German, Translation("1", Language::German, {{"k", "alt"}}));
  SetResource(Language::Italian, Translation("1", Language::Italian, {{"k", "it"}}));
  auto repo = Make(Language::German);
  Announce(*repo, "2");
  // The language changes while the German request is open. The reply is judged against the
  // language in use when it arrives, so it is neither shown nor written to disk.
  repo->SetLaunguage(Language::Italian);
  Finish(0, Bytes(Translation("2", Language::German, {{"k", "neu"}})));
  EXPECT_EQ(repo->GetLanguage(), Language::Italian);
  EXPECT_EQ(repo->GetTranslation("k"), "it");
  EXPECT_FALSE(StoredFile(Language::German));
}

TEST_F(LocalisationTest, AStoppedFetchClearsTheUpdatingFlag) {
  auto repo = Make(Language::ENGLISH);
  auto task = Announce(*repo, "3");
  EXPECT_TRUE(repo->IsTranslationVersionUpdating());
  // Stopping the task skips the normal end of the download, so the flag has to be cleared on that
  // path as well. If it stayed set, later announcements would go on waiting.
  task.Stop();
  m.loop.Frames(1);
  EXPECT_FALSE(repo->IsTranslationVersionUpdating());
}

TEST_F(LocalisationTest, ASecondAnnouncementWaitsForTheFirstFetchThenFetchesToo) {
  auto repo = Make(Language::ENGLISH);
  Announce(*repo, "3");
  Announce(*repo, "3");
  // Thirty frames are twice what the second task is given below to send its request, so a single
  // request here shows that it is truly waiting and not just slow.
  m.loop.Frames(30);
  ASSERT_EQ(http.sent.size(), 1u);
  Finish(0, Bytes(Translation("3", Language::ENGLISH, {{"k", "v3"}})));
  // The version was compared before the wait, so the second one fetches too.
  m.loop.Frames(15);
  ASSERT_EQ(http.sent.size(), 2u);
  Finish(1, Bytes(Translation("3", Language::ENGLISH, {{"k", "v3b"}})));
  EXPECT_EQ(repo->GetTranslation("k"), "v3b");
  EXPECT_FALSE(repo->IsTranslationVersionUpdating());
}

TEST_F(LocalisationTest, TheRepositoryMayGoWhileItsFetchRuns) {
  auto repo = Make(Language::ENGLISH);
  Announce(*repo, "3");
  // Destroys the repository with its task still scheduled. The reply then arrives for an object
  // that is gone, so the task must notice this, touch none of its members and store nothing.
  repo.reset();
  Finish(0, Bytes(Translation("3", Language::ENGLISH, {{"k", "v"}})));
  EXPECT_FALSE(StoredFile(Language::ENGLISH));
}

// Pairs each getter with the label key it must build, usually the id, an underscore and a fixed
// suffix. The suffix does not always follow the getter's name: GetProductName looks up
// p1_ProductDesc. Battle modes put the enumerator's name first, and typed enums put the type's
// name before it.
TEST_F(LocalisationTest, KeyGettersBuildTheirKeysAndFallBackToInvalidText) {
  auto repo = Make(Language::ENGLISH);
  using trelk::gameconfig::BattleModeType;
  const auto& r = *repo;
  const std::vector<std::pair<std::string, std::function<std::string()>>> cases = {
      {"gem_CurrencyName", [&] { return r.GetCurrencyName("gem"); }},
      {"q1_QuestName", [&] { return r.GetQuestName("q1"); }},
      {"i1_IconName", [&] { return r.GetIconName("i1"); }},
      {"h1_HeroName", [&] { return r.GetHeroName("h1"); }},
      {"s1_HeroSkinName", [&] { return r.GetHeroSkinName("s1"); }},
      {"sp_SpellName", [&] { return r.GetSpellName("sp"); }},
      {"sp_SpellDesc", [&] { return r.GetSpellDescription("sp"); }},
      {"n1_WorldMapNodeName", [&] { return r.GetWorldMapNodeName("n1"); }},
      {"l1_MapLevel", [&] { return r.GetMapLevelName("l1"); }},
      {"lg_LeagueName", [&] { return r.GetLeagueName("lg"); }},
      {"g1_GachaName", [&] { return r.GetGachaName("g1"); }},
      {"g1_GachaDesc", [&] { return r.GetGachaDescription("g1"); }},
      {"p1_ProductDesc", [&] { return r.GetProductName("p1"); }},
      {"DeathMatchName_BattleMode", [&] { return r.GetBattleModeName(BattleModeType::DeathMatch); }},
      {"DeathMatchDesc_BattleMode", [&] { return r.GetBattleModeDesc(BattleModeType::DeathMatch); }},
      {"Deck_enum", [&] { return r.GetEnum("Deck"); }},
      {"BattleModeType_DeathMatch_enum",
       [&] { return r.GetTypedEnum("BattleModeType", BattleModeType::DeathMatch); }},
  };
  // Each getter is asked twice. The first answer shows that the key is absent, and the second that
  // adding exactly this key satisfies the getter, so a wrongly built key fails on the second.
  for (const auto& [key, get] : cases) {
    EXPECT_EQ(get(), "Invalid Text") << key;
    repo->AddMockTranslation(key, "text of " + key);
    EXPECT_EQ(get(), "text of " + key) << key;
  }
  EXPECT_EQ(repo->GetTranslation(std::optional<std::string>()), "Invalid Text");
  repo->AddMockTranslation("Deck_enum", "again");
  EXPECT_EQ(repo->GetEnum("Deck"), "again");
  // Adding Deck_enum again replaced its text instead of adding a second label, so the count still
  // equals the number of rows.
  EXPECT_EQ(repo->Translation().label.size(), cases.size());
}

TEST_F(LocalisationTest, AnEntryWithoutTextGivesTheEmptyText) {
  TranslationConfiguration t = Translation("1", Language::ENGLISH, {});
  TranslationString s;
  // The translation is left unset on purpose. A label that exists without text gives "", which
  // keeps it distinct from a missing key and its "Invalid Text".
  s.id = "bare";
  t.label.Add("bare", s);
  SetResource(Language::ENGLISH, t);
  EXPECT_EQ(Make(Language::ENGLISH)->GetTranslation("bare"), "");
}

TEST(LocalisationSystemLanguageTest, SystemLanguagesMapToTheirLanguageOrEnglish) {
  // Chinese without a stated script maps to ENGLISH, not to one of the two Chinese translations,
  // and so do languages with no translation, such as Dutch.
  const std::pair<SystemLanguage, Language> cases[] = {
      {SystemLanguage::Arabic, Language::Arabic},
      {SystemLanguage::French, Language::French},
      {SystemLanguage::German, Language::German},
      {SystemLanguage::Italian, Language::Italian},
      {SystemLanguage::Japanese, Language::Japanese},
      {SystemLanguage::Korean, Language::Korean},
      {SystemLanguage::Portuguese, Language::Portuguese},
      {SystemLanguage::Russian, Language::Russian},
      {SystemLanguage::Spanish, Language::Spanish},
      {SystemLanguage::ChineseSimplified, Language::ChineseSimplified},
      {SystemLanguage::ChineseTraditional, Language::ChineseTraditional},
      {SystemLanguage::Chinese, Language::ENGLISH},
      {SystemLanguage::English, Language::ENGLISH},
      {SystemLanguage::Dutch, Language::ENGLISH},
      {SystemLanguage::Unknown, Language::ENGLISH},
  };
  for (const auto& [system, language] : cases) {
    EXPECT_EQ(ClientLocalisationRepository::MapSystemLanguage(system), language)
        << static_cast<int>(system);
  }
}

TEST(LabelKeysTest, KeysAreUniqueAndTheRenamedConstantsHoldTheirKeys) {
  // A set drops repeats, so a smaller size than the list means that two entries share a key.
  std::set<std::string_view> seen(kUILabelKeys.begin(), kUILabelKeys.end());
  EXPECT_EQ(seen.size(), kUILabelKeys.size());
  EXPECT_EQ(UILabelConstants::Battle, "battle");
  EXPECT_EQ(UILabelConstants::OutOfSync_ChangesPrefix, "OutOfSync_ChangesPrefix_");
  // The constant's name and its key differ here. Labels are looked up by the key, so the string is
  // what must stay the same when a constant is renamed.
  EXPECT_EQ(UILabelConstants::Invite_CoopTeam, "Invite_CoopRoomListPopup");
  EXPECT_EQ(UILabelConstants::TimeOut_No_Reponse, "TimeOut_No_Reponse");
  EXPECT_EQ(UILabelConstants::Difficulties[2], "Difficulty2");
}

}  // namespace
