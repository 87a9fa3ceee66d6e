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
#include "resources/templates/tests/label_fit.h"
#include "screens/home/main_dialog.h"
#include "screens/login/login_dialogs.h"
#include "screens/home/menu_bar.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/settings_popup.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/panel_button.h"

namespace {

using label_fit::CheckShown;
using label_fit::Lines;
using platform::engine::GameObject;
using trelk::i18n::Language;

// The built-in content with one language's texts, on the design screen.
dialogs_testing::DialogSceneSetup InLanguage(Language language) {
  dialogs_testing::DialogSceneSetup s = drawn_scene::BuiltInContent(1280, 720);
  s.translations = label_fit::Texts(language);
  return s;
}

class LabelFitTest : public ::testing::TestWithParam<Language> {
 protected:
  LabelFitTest() : drawn(InLanguage(GetParam()), 0x203040) {
    label_fit::SwitchTo(*drawn.scene.context->localisationRepository, GetParam());
  }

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


INSTANTIATE_TEST_SUITE_P(Languages, LabelFitTest, ::testing::ValuesIn(label_fit::kLanguages), label_fit::LanguageName);

}  // namespace
