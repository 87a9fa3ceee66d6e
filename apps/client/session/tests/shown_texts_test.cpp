// What the screens of a whole session show, read from the scene's labels as
// the frames go: every text resolves, and in another language nothing is
// left in English that has a translation.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/client/session/client_script.h"
#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"
#include "platform/engine/engine.h"
#include "platform/resources/resources.h"
#include "platform/tests/test_support.h"
#include "platform/ui/graphics.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/settings_popup.h"

// The language by its name in the tests' output.
namespace trelk::i18n {
static void PrintTo(Language language, std::ostream* os) { *os << common::NameOf(language); }
}  // namespace trelk::i18n

namespace {

using trelk::client::ClientDriver;
using trelk::client::ClientOptions;
using trelk::i18n::Language;

// Frames between two readings of the scene: a text shown for a sixth of a
// second is read.
constexpr int kEveryFrames = 10;

std::string PathOf(const platform::engine::GameObject& o) {
  std::string path = o.Name();
  for (const platform::engine::GameObject* p = o.Parent(); p != nullptr; p = p->Parent()) {
    path = p->Name() + "/" + path;
  }
  return path;
}

// Calls `check` with every shown label's text, each tenth frame.
class LabelReader {
 public:
  using Check = std::function<void(const std::string& text, const std::string& where)>;
  explicit LabelReader(Check onText) : check_(std::move(onText)) {}

  void operator()(platform::engine::Engine& engine, std::string_view step) {
    if (++frames_ % kEveryFrames != 0) return;
    for (size_t i = 0; i < engine.RootCount(); ++i) {
      for (platform::ui::Label* label : engine.Root(i)->GetComponentsInChildren<platform::ui::Label>()) {
        if (!label->IsActiveAndEnabled() || label->Text().empty()) continue;
        check_(label->PlainText(), std::string(step) + ": " + PathOf(label->Object()));
      }
    }
  }

 private:
  Check check_;
  int64_t frames_ = 0;
};

// Each fault once, with where it was first seen.
struct Faults {
  std::map<std::string, std::string> seen;
  void Add(const std::string& text, const std::string& where) { seen.emplace(text, where); }
  std::string List() const {
    std::ostringstream out;
    for (const auto& [text, where] : seen) out << "  \"" << text << "\" at " << where << "\n";
    return out.str();
  }
};

trelk::i18n::TranslationConfiguration BuiltIn(Language language) {
  const platform::resources::DirectoryResources files(TRELK_CONTENT_DIR);
  const auto bytes = files.LoadBytes("localisation-" + common::NameOf(language) + ".bytes");
  trelk::i18n::TranslationConfiguration t;
  if (bytes) protobuf::MessageReader::MergeFrom(t, *bytes);
  return t;
}

ClientOptions Options(const std::string& data, LabelReader& reader) {
  ClientOptions options;
  options.resourcesDir = TRELK_CONTENT_DIR;
  options.dataDir = data;
  options.afterFrame = [&reader](platform::engine::Engine& e, std::string_view step) { reader(e, step); };
  return options;
}

TEST(ShownTexts, EveryTextOfTheDefaultSessionResolves) {
  platform::testing::TempDir dir;
  const std::regex argument(R"(\{\d+\})");
  Faults faults;
  LabelReader reader([&](const std::string& text, const std::string& where) {
    if (text.find(ClientLocalisationRepository::INVALID) != std::string::npos || std::regex_search(text, argument)) {
      faults.Add(text, where);
    }
  });
  std::ostringstream out;
  {
    ClientDriver driver(Options((dir.Path() / "data").string(), reader), out);
    for (const std::string& step : trelk::client::DefaultScript()) ASSERT_NO_THROW(driver.Run(step)) << step;
  }
  EXPECT_TRUE(faults.seen.empty()) << "texts that do not resolve:\n" << faults.List();
}

// Opens the settings, its language choice, and picks the language.
void ChooseLanguage(ClientDriver& driver, Language language) {
  GlobalContext* context = driver.Context();
  ASSERT_NE(context, nullptr);
  context->GetRootUI()->ShowPopup<SettingsPopup>(SettingsPopup::kTemplatePath, [](SettingsPopup* p) {
    if (p == nullptr) return;
    p->Init();
    p->OnLanguageSelectionButtonClicked();
  });
  LanguageSelectionPopup* popup = nullptr;
  for (int i = 0; i < 600 && popup == nullptr; ++i) {
    driver.Frame();
    popup = context->GetEngine().FindComponent<LanguageSelectionPopup>();
  }
  ASSERT_NE(popup, nullptr) << "the language choice did not open";
  popup->SelectLanguage(language);
}

// The developer login's sign-in buttons carry the platforms' own names in
// every language; only its own login button is translated.
bool IsSignInBrand(const std::string& where) {
  return where.find("DevLoginDialog/Panel/Buttons/") != std::string::npos &&
         where.find("UsernameLoginButton") == std::string::npos;
}

class ShownLanguages : public ::testing::TestWithParam<Language> {};

// A switch builds every screen anew in the language, a restart keeps it, and
// no label reads as the English of a key the language has its own text for.
TEST_P(ShownLanguages, AChosenLanguageShowsOnEveryScreenAndSurvivesARestart) {
  const Language language = GetParam();
  const auto english = BuiltIn(Language::ENGLISH);
  const auto own = BuiltIn(language);
  ASSERT_EQ(own.language, language);
  // English texts whose key reads otherwise in the language.
  std::map<std::string, std::string> untranslated;
  // Words another key keeps in the language ("Replays" on a button) may
  // stand as they are.
  std::set<std::string> kept;
  for (const auto& [key, label] : english.label) {
    const auto* theirs = own.label.Find(key);
    const std::string words = label.translation.value_or("");
    if (theirs != nullptr && theirs->translation.value_or("") != words && words.size() > 1) {
      untranslated.emplace(words, key);
    } else {
      kept.insert(words);
    }
  }
  for (const std::string& words : kept) untranslated.erase(words);
  platform::testing::TempDir dir;
  const std::string data = (dir.Path() / "data").string();
  bool switched = false;
  Faults faults;
  LabelReader reader([&](const std::string& text, const std::string& where) {
    if (!switched || IsSignInBrand(where)) return;
    if (const auto it = untranslated.find(text); it != untranslated.end()) faults.Add(text, where + " (" + it->second + ")");
  });
  std::ostringstream out;
  {
    ClientOptions options = Options(data, reader);
    options.skipTutorial = true;
    ClientDriver driver(options, out);
    ASSERT_NO_THROW(driver.Run("login-mock")) << out.str();
    ChooseLanguage(driver, language);
    if (HasFatalFailure()) return;
    switched = true;
    // The choice logs in again by itself, as the player it was.
    GlobalContext* context = driver.Context();
    for (int i = 0; i < 1200 && (context->GetLocalPlayerOrNull() == nullptr ||
                                 context->GetLocalPlayerOrNull()->player == nullptr);
         ++i) {
      driver.Frame();
    }
    ASSERT_NE(context->GetLocalPlayerOrNull(), nullptr) << out.str();
    EXPECT_EQ(context->localisationRepository->GetLanguage(), language);
    for (const char* step : {"home", "quit"}) {
      ASSERT_NO_THROW(driver.Run(step)) << step << "\n" << out.str();
    }
  }
  {
    ClientOptions options = Options(data, reader);
    ClientDriver restarted(options, out);
    ASSERT_NO_THROW(restarted.Run("login-mock")) << out.str();
    ASSERT_NE(restarted.Context(), nullptr);
    EXPECT_EQ(restarted.Context()->localisationRepository->GetLanguage(), language);
    ASSERT_NO_THROW(restarted.Run("home")) << out.str();
  }
  EXPECT_TRUE(faults.seen.empty()) << "labels left in English:\n" << faults.List();
}

INSTANTIATE_TEST_SUITE_P(Languages, ShownLanguages,
                         ::testing::Values(Language::German, Language::Russian, Language::Arabic, Language::Japanese),
                         [](const ::testing::TestParamInfo<Language>& language) { return common::NameOf(language.param); });

}  // namespace
