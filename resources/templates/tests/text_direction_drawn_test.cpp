// Arabic as the player sees it: labels with the right-to-left fixer drawn in
// the built-in fonts, read back from the pixels; and the language popup with
// every script of the language list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/arabic_shaper.h"
#include "platform/ui/geometry.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "resources/templates/tests/drawn_scene.h"
#include "screens/home/text_direction.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/settings_popup.h"

namespace {

namespace ui = platform::ui;
using drawn_scene::Box;
using drawn_scene::Rgb;
using drawn_scene::Split;
using platform::engine::GameObject;
using trelk::i18n::Language;

constexpr int kW = 1280;
constexpr int kH = 720;
constexpr uint32_t kBackground = 0xFF203040;

bool Ink(Rgb c) { return c.r + c.g + c.b > 3 * 140; }

// The columns of the box that hold ink, as runs [from, to).
std::vector<std::pair<int, int>> InkRuns(const platform::render::Texture& t, Box b) {
  std::vector<std::pair<int, int>> runs;
  for (int x = b.x0; x < b.x1; ++x) {
    bool any = false;
    for (int y = b.y0; y < b.y1 && !any; ++y) any = Ink(Split(t.At(x, y)));
    if (!any) continue;
    if (!runs.empty() && runs.back().second == x) {
      runs.back().second = x + 1;
    } else {
      runs.emplace_back(x, x + 1);
    }
  }
  return runs;
}

class TextDirectionDrawnTest : public ::testing::Test, protected drawn_scene::DrawnScene {
 protected:
  TextDirectionDrawnTest() : DrawnScene(drawn_scene::Sized(kW, kH), kBackground) {}

  ui::Label& FixedLabel(const std::string& name, float y, ui::TextAnchor align) {
    ui::RectTransform& rt = ui::CreateUiObject(scene.ui.canvas.Object(), name);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({200, y});
    rt.SetSizeDelta({800, 80});
    ui::Label& l = rt.Object().AddComponent<ui::Label>();
    l.SetFontSize(48);
    l.SetColor({1, 1, 1, 1});
    l.SetAlignment(align);
    rt.Object().AddComponent<TextDirectionFixer>();
    return l;
  }
};

// A long first word and a short second one: read right to left, the long
// word stands on the right, beside the right edge when the label is
// right-aligned; the short one on the left, beside the left edge when it is
// left-aligned.
TEST_F(TextDirectionDrawnTest, AFixedArabicLabelIsDrawnRightToLeft) {
  const std::string text = "مستشفى في";
  struct Case {
    const char* name;
    ui::TextAnchor align;
    float y;
  };
  const Case cases[] = {
      {"right-aligned", ui::TextAnchor::MiddleRight, 500},
      {"left-aligned", ui::TextAnchor::MiddleLeft, 300},
      {"centred", ui::TextAnchor::MiddleCenter, 100},
  };
  std::vector<ui::Label*> labels;
  for (const Case& c : cases) labels.push_back(&FixedLabel(c.name, c.y, c.align));
  for (ui::Label* l : labels) l->SetText(text);
  scene.Step(2);
  const platform::render::Texture image = Draw("arabic_labels");

  const platform::render::FribidiArabicShaper shaper;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // Shaped into presentation forms, in the order they are drawn.
    EXPECT_EQ(labels[i]->Text(), shaper.Shape(text, true, true, false));
    for (char32_t ch : ui::DecodeUtf8(labels[i]->Text())) {
      EXPECT_TRUE(ch == U' ' || (ch >= 0xFE70 && ch <= 0xFEFF)) << static_cast<uint32_t>(ch);
    }
    const Box box = BoxOf(labels[i]->Object());
    const auto runs = InkRuns(image, box);
    ASSERT_GE(runs.size(), 2u);
    // The widest gap between runs is the blank between the words.
    size_t gap = 0;
    for (size_t r = 1; r + 1 < runs.size(); ++r) {
      if (runs[r + 1].first - runs[r].second > runs[gap + 1].first - runs[gap].second) gap = r;
    }
    const int left = runs[gap].second - runs.front().first;
    const int right = runs.back().second - runs[gap + 1].first;
    EXPECT_GT(right, left + 20) << "the first word must stand on the right";
    if (c.align == ui::TextAnchor::MiddleRight) {
      EXPECT_GT(runs.back().second, box.x1 - 12);
    }
    if (c.align == ui::TextAnchor::MiddleLeft) {
      EXPECT_LT(runs.front().first, box.x0 + 12);
    }
    if (c.align == ui::TextAnchor::MiddleCenter) {
      const int middle = (runs.front().first + runs.back().second) / 2;
      EXPECT_NEAR(middle, (box.x0 + box.x1) / 2, 12);
    }
  }
}

// The language popup over the settings popup, in Arabic: every name of the
// list has its glyphs, and the Arabic title and entry are shaped.
TEST_F(TextDirectionDrawnTest, TheLanguagePopupDrawsEveryScriptOfTheList) {
  ClientLocalisationRepository& l = *scene.context->localisationRepository;
  l.AddMockTranslation("Title_Language", "اللغة");
  l.AddMockTranslation("Title_Settings", "الإعدادات");
  SettingsPopup* settings = nullptr;
  scene.root->ShowPopup<SettingsPopup>(SettingsPopup::kTemplatePath, [&settings](SettingsPopup* p) {
    settings = p;
    if (p != nullptr) p->Init();
  });
  scene.Step(40);
  ASSERT_NE(settings, nullptr);
  settings->OnLanguageSelectionButtonClicked();
  scene.Step(40);
  PopUpDialog* child = scene.root->GetTopLevelFrame()->childPopup();
  ASSERT_NE(child, nullptr);
  auto* languages = dynamic_cast<LanguageSelectionPopup*>(child->GetCurrentPopup());
  ASSERT_NE(languages, nullptr);
  scene.Step();
  const platform::render::Texture image = Draw("language_popup_scripts");

  const platform::render::FribidiArabicShaper shaper;
  EXPECT_EQ(languages->titleText.Get()->Text(), shaper.Shape("اللغة", true, true, false));
  GameObject* list = languages->languageItemParent.Get();
  ASSERT_EQ(list->ChildCount(), 12u);
  size_t i = 0;
  for (const auto& [language, name] : LanguageSelectionPopup::languageLabels) {
    SCOPED_TRACE(name);
    GameObject& entry = *list->Child(i++);
    const ui::Label* label = entry.GetComponentInChildren<ui::Label>();
    EXPECT_EQ(label->Text(), shaper.Shape(name, true, true, false));
    for (char32_t ch : ui::DecodeUtf8(label->Text())) EXPECT_TRUE(label->FontHasCharacter(ch)) << uint32_t(ch);
    // Dark ink on the white entry.
    const Box box = BoxOf(label->Object());
    EXPECT_GT(drawn_scene::Count(image, box, [](Rgb c) { return c.r + c.g + c.b < 3 * 110; }), 40);
  }
}

}  // namespace
