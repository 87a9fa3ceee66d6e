// Every label a player sees, in each of the twelve languages, on the design
// screen of 1280 x 720 and drawn in the window's fonts: its text stays
// inside its rectangle and reads at 12 pixels or more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/common/enum_names.h"
#include "hud/dialogs/battle_result_dialog.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "resources/templates/tests/drawn_scene.h"
#include "screens/home/main_dialog.h"
#include "screens/login/login_dialogs.h"
#include "screens/home/menu_bar.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/settings_popup.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/panel_button.h"

namespace trelk::i18n {
static void PrintTo(Language language, std::ostream* os) { *os << common::NameOf(language); }
}  // namespace trelk::i18n

namespace {

namespace ui = platform::ui;
using platform::engine::GameObject;
using trelk::i18n::Language;

constexpr float kReadable = 12;
// Half a pixel either way is rounding, not a spill.
constexpr float kSlack = 0.5f;

constexpr Language kLanguages[] = {
    Language::ENGLISH,  Language::ChineseSimplified, Language::ChineseTraditional, Language::French,
    Language::German,   Language::Spanish,           Language::Italian,            Language::Portuguese,
    Language::Korean,   Language::Japanese,          Language::Arabic,             Language::Russian,
};

// The built-in content with one language's texts, on the design screen.
dialogs_testing::DialogSceneSetup InLanguage(Language language) {
  dialogs_testing::DialogSceneSetup s = drawn_scene::BuiltInContent(1280, 720);
  const platform::resources::DirectoryResources files(TRELK_CONTENT_DIR);
  const std::string name = "localisation-" + std::string(common::NameOf(language)) + ".bytes";
  const auto bytes = files.LoadBytes(name);
  EXPECT_TRUE(bytes) << name;
  if (bytes) {
    trelk::i18n::TranslationConfiguration texts;
    protobuf::MessageReader::MergeFrom(texts, *bytes);
    s.translations.clear();
    for (const auto& [key, label] : texts.label) s.translations[key] = label.translation.value_or("");
  }
  return s;
}

std::string PathOf(const GameObject& o) {
  std::string path = o.Name();
  for (const GameObject* p = o.Parent(); p != nullptr && p->GetComponent<ui::Canvas>() == nullptr; p = p->Parent()) {
    path = p->Name() + "/" + path;
  }
  return path;
}

// A label drawn at all: on, with text, not see-through.
bool Shown(const ui::Label& l) {
  return l.Object().ActiveInHierarchy() && l.Enabled() && !l.PlainText().empty() && l.GetColor().a > 0.01f &&
         !l.Culled();
}

// The text's widest line as drawn (screen pixels) against its rectangle,
// and the font's size in pixels.
void CheckLabel(const ui::Label& l, std::vector<std::string>& faults) {
  const ui::RectTransform& rt = l.Rect();
  const ui::Rect local = rt.GetRect();
  const ui::Rect world = rt.WorldRect();
  // Scaled to nothing: not seen.
  if (world.width < 1 || world.height < 1) return;
  const float scale = local.width > 0 ? world.width / local.width : 1;
  const std::string what = PathOf(l.Object()) + " \"" + l.PlainText() + "\"";
  std::ostringstream out;
  // A wrapped line ends in the space it broke at, which draws nothing.
  const ui::UiSystem* system = ui::UiSystem::Of(l.GetEngine());
  float widest = 0;
  for (const ui::TextLine& line : l.Lines()) {
    float width = line.width;
    if (!line.runs.empty() && system != nullptr) {
      const ui::TextRun& last = line.runs.back();
      size_t spaces = 0;
      while (spaces < last.text.size() && last.text[last.text.size() - 1 - spaces] == U' ') ++spaces;
      if (spaces > 0) {
        width -= system->TextMeasurer().Width(std::u32string(spaces, U' '), l.Font(), last.size, last.bold,
                                              last.italic);
      }
    }
    widest = std::max(widest, width);
  }
  if (widest > local.width + kSlack / scale) {
    out << what << " is " << widest * scale << " px wide in a box of " << world.width << " at "
        << l.FontSize() * scale << " px";
    faults.push_back(out.str());
    out.str("");
  }
  float smallest = l.FontSize();
  for (const ui::TextRun& run : l.Runs()) smallest = std::min(smallest, run.size > 0 ? run.size : l.FontSize());
  if (smallest * scale < kReadable - 0.01f) {
    out << what << " is drawn at " << smallest * scale << " px";
    faults.push_back(out.str());
  }
}

void CheckShown(const GameObject& root, std::vector<std::string>& faults) {
  for (const ui::Label* l : root.GetComponentsInChildren<ui::Label>()) {
    if (Shown(*l)) CheckLabel(*l, faults);
  }
}

std::string Lines(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& f : faults) out += "\n  " + f;
  return out;
}

class LabelFitTest : public ::testing::TestWithParam<Language> {
 protected:
  LabelFitTest() : drawn(InLanguage(GetParam()), 0x203040) {}

  // Frames with the window's fonts, so every fitted label has fitted to them.
  void Settle(int frames = 30) {
    drawn.scene.Step(frames);
    drawn.frame.Render();
    drawn.scene.Step(2);
    drawn.frame.Render();
  }

  std::string Name(const std::string& what) const {
    return "labels_" + std::string(common::NameOf(GetParam())) + "_" + what;
  }

  drawn_scene::DrawnScene drawn;
};

TEST_P(LabelFitTest, EveryPageOfTheHomeScreenWithItsBars) {
  dialogs_testing::DialogScene& scene = drawn.scene;
  scene.SetBalance(trelk::gameconfig::CurrencyType::Coins, 123456);
  scene.SetBalance(trelk::gameconfig::CurrencyType::Premium, 98765);
  // A player with a level, trophies and an alliance, so the profile area
  // shows every line.
  auto& player = *scene.player.player;
  auto& profile = player.profile.GetOrCreate();
  profile.playerName = "mock";
  profile.level = 12;
  profile.totalTrophyScore = 100;
  player.playerAlliance.GetOrCreate().coreInfo.GetOrCreate().name = "Mock Is The Best";
  auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
  ASSERT_NE(home, nullptr);
  Settle();
  for (PanelType page : {PanelType::Main, PanelType::ModeSelector, PanelType::Shop, PanelType::Deck, PanelType::Map,
                         PanelType::Tournament, PanelType::Friends, PanelType::Clan}) {
    SCOPED_TRACE(std::string(PanelTypeName(page)));
    home->ToPanel(page);
    Settle(60);
    std::vector<std::string> faults;
    CheckShown(*scene.dialogs, faults);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    drawn.Draw(Name(std::string(PanelTypeName(page))));
  }
}

TEST_P(LabelFitTest, TheSettingsAndLanguagePopups) {
  dialogs_testing::DialogScene& scene = drawn.scene;
  auto& player = *scene.player.player;
  player.profile.GetOrCreate().playerName = "Ann";
  player.additionalInfo.GetOrCreate().settings.GetOrCreate();
  player.linkedAccounts.GetOrCreate();
  SettingsPopup* settings = nullptr;
  scene.root->ShowPopup<SettingsPopup>(SettingsPopup::kTemplatePath, [&settings](SettingsPopup* p) {
    settings = p;
    if (p != nullptr) p->Init();
  });
  Settle(60);
  ASSERT_NE(settings, nullptr);
  std::vector<std::string> faults;
  CheckShown(*scene.dialogs, faults);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
  drawn.Draw(Name("settings"));

  scene.root->CloseAll();
  Settle();
  LanguageSelectionPopup* languages = nullptr;
  scene.root->ShowPopup<LanguageSelectionPopup>(LanguageSelectionPopup::kTemplatePath,
                                                [&languages](LanguageSelectionPopup* p) { languages = p; });
  Settle(60);
  ASSERT_NE(languages, nullptr);
  faults.clear();
  CheckShown(*scene.dialogs, faults);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
  drawn.Draw(Name("languages"));
}

// The result screen's buttons and badge, labelled as the dialog labels them.
TEST_P(LabelFitTest, TheResultScreensButtonsAndBadge) {
  dialogs_testing::DialogScene& scene = drawn.scene;
  GameObject& dialog = drawn.Make(BattleResultDialog::kTemplatePath, *scene.dialogs);
  auto* result = dialog.GetComponent<BattleResultDialog>();
  ASSERT_NE(result, nullptr);
  const ClientLocalisationRepository& texts = *scene.context->localisationRepository;
  ASSERT_NE(result->btnCloseObj.Get(), nullptr);
  ASSERT_NE(result->btnPlayAgainObj.Get(), nullptr);
  ASSERT_NE(result->btnSkip.Get(), nullptr);
  UIHelper::SetControlLabel(result->btnCloseObj.Get(), "Exit_BattleResultDialog", texts);
  UIHelper::SetControlLabel(result->btnPlayAgainObj.Get(), "PlayAgain", texts);
  UIHelper::SetControlLabel(&result->btnSkip.Get()->Object(), "Skip_BattleResultDialog", texts);
  for (GameObject* o : {result->btnCloseObj.Get(), result->btnPlayAgainObj.Get(), &result->btnSkip.Get()->Object()}) {
    o->SetActive(true);
  }
  // Every hero the most valuable player, to see every badge.
  std::vector<BattleResultPlayerHeroDisplay*> heroes = dialog.GetComponentsInChildren<BattleResultPlayerHeroDisplay>(true);
  ASSERT_FALSE(heroes.empty());
  for (BattleResultPlayerHeroDisplay* hero : heroes) {
    hero->InitDependencies(*scene.context);
    hero->SetMVP(true);
  }
  Settle();
  std::vector<std::string> faults;
  for (GameObject* o : {result->btnCloseObj.Get(), result->btnPlayAgainObj.Get(), &result->btnSkip.Get()->Object()}) {
    CheckShown(*o, faults);
  }
  for (BattleResultPlayerHeroDisplay* hero : heroes) {
    ASSERT_NE(hero->mvpObjects.Get(), nullptr);
    ASSERT_TRUE(hero->mvpObjects.Get()->ActiveInHierarchy());
    CheckShown(*hero->mvpObjects.Get(), faults);
    ASSERT_NE(hero->mvpText.Get(), nullptr);
    EXPECT_EQ(hero->mvpText.Get()->PlainText(), texts.GetTranslation("MVP_BattleEndDialog"));
  }
  EXPECT_TRUE(faults.empty()) << Lines(faults);
  drawn.Draw(Name("result"));
}

TEST_P(LabelFitTest, TheDeveloperLogin) {
  dialogs_testing::DialogScene& scene = drawn.scene;
  GameObject& dialog = drawn.Make(DevLoginDialog::kTemplatePath, *scene.dialogs);
  auto* login = dialog.GetComponent<DevLoginDialog>();
  ASSERT_NE(login, nullptr);
  login->InitDependencies(*scene.context);
  Settle();
  ASSERT_NE(login->titleLabel, nullptr);
  EXPECT_EQ(login->titleLabel->Text(), scene.context->localisationRepository->GetTranslation("Title_DevLoginDialog"));
  std::vector<std::string> faults;
  CheckShown(dialog, faults);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
  drawn.Draw(Name("devlogin"));
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelFitTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& param) {
                           return std::string(common::NameOf(param.param));
                         });

}  // namespace
