#pragma once

// The label check of the language tests: on the design screen of 1280 x 720
// and drawn in the window's fonts, a shown label's text stays inside its
// rectangle and reads at 12 pixels or more.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"
#include "platform/engine/scene.h"
#include "platform/resources/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "shell/services/localisation.h"

namespace trelk::i18n {
inline void PrintTo(Language language, std::ostream* os) { *os << common::NameOf(language); }
}  // namespace trelk::i18n

namespace label_fit {

namespace ui = platform::ui;
using platform::engine::GameObject;
using trelk::i18n::Language;

inline constexpr float kReadable = 12;
// Half a pixel either way is rounding, not a spill.
inline constexpr float kSlack = 0.5f;

inline constexpr Language kLanguages[] = {
    Language::ENGLISH,  Language::ChineseSimplified, Language::ChineseTraditional, Language::French,
    Language::German,   Language::Spanish,           Language::Italian,            Language::Portuguese,
    Language::Korean,   Language::Japanese,          Language::Arabic,             Language::Russian,
};

inline std::string LanguageName(const ::testing::TestParamInfo<Language>& param) {
  return std::string(common::NameOf(param.param));
}

// The built-in translation of a language, by key.
inline std::map<std::string, std::string> Texts(Language language) {
  std::map<std::string, std::string> out;
  const platform::resources::DirectoryResources files(TRELK_CONTENT_DIR);
  const std::string name = "localisation-" + std::string(common::NameOf(language)) + ".bytes";
  const auto bytes = files.LoadBytes(name);
  EXPECT_TRUE(bytes) << name;
  if (!bytes) return out;
  trelk::i18n::TranslationConfiguration texts;
  protobuf::MessageReader::MergeFrom(texts, *bytes);
  for (const auto& [key, label] : texts.label) out[key] = label.translation.value_or("");
  return out;
}

// The game switched to a language, as the settings switch it.
inline void SwitchTo(ClientLocalisationRepository& texts, Language language) {
  texts.SetLaunguage(language);
  for (const auto& [key, text] : Texts(language)) texts.AddMockTranslation(key, text);
}

inline std::string PathOf(const GameObject& o) {
  std::string path = o.Name();
  for (const GameObject* p = o.Parent(); p != nullptr && p->GetComponent<ui::Canvas>() == nullptr; p = p->Parent()) {
    path = p->Name() + "/" + path;
  }
  return path;
}

// A label drawn at all: on, with text, not see-through.
inline bool Shown(const ui::Label& l) {
  if (!l.Object().ActiveInHierarchy() || !l.Enabled() || l.PlainText().empty() || l.GetColor().a <= 0.01f ||
      l.Culled()) {
    return false;
  }
  for (const GameObject* p = &l.Object(); p != nullptr; p = p->Parent()) {
    if (const auto* group = p->GetComponent<ui::CanvasGroup>(); group != nullptr && group->Alpha() < 0.01f) {
      return false;
    }
  }
  return true;
}

// The text's widest line as drawn (screen pixels) against its rectangle,
// and the font's size in pixels.
inline void CheckLabel(const ui::Label& l, std::vector<std::string>& faults) {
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
  // Wrapped lines stay within the box's height (one line may stand a little
  // over a tight box, centred on it).
  float tall = 0;
  for (const ui::TextLine& line : l.Lines()) tall += line.height;
  if (l.Lines().size() > 1 && tall > local.height + kSlack / scale) {
    out << what << " is " << l.Lines().size() << " lines " << tall * scale << " px tall in a box of "
        << world.height;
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

// `skip`: labels left to a check of their own.
inline void CheckShown(const GameObject& root, std::vector<std::string>& faults,
                       const std::function<bool(const ui::Label&)>& skip = {}) {
  for (const ui::Label* l : root.GetComponentsInChildren<ui::Label>()) {
    if (Shown(*l) && !(skip && skip(*l))) CheckLabel(*l, faults);
  }
}

inline std::string Lines(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& f : faults) out += "\n  " + f;
  return out;
}

}  // namespace label_fit
