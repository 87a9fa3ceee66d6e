/*
 * Lays a language's own texts over a full copy of the English translation, so the English labels
 * decide which keys the result holds.
 */
#include "resources/localisation/translations.h"

#include <map>
#include <string>

#include "resources/localisation/english.h"

namespace trelk::content {

using trelk::i18n::Language;
using trelk::i18n::TranslationConfiguration;

WrittenTexts TextsOf(Language language) {
  switch (language) {
    case Language::ChineseSimplified: return ChineseSimplifiedTexts();
    case Language::ChineseTraditional: return ChineseTraditionalTexts();
    case Language::French: return FrenchTexts();
    case Language::German: return GermanTexts();
    case Language::Spanish: return SpanishTexts();
    case Language::Italian: return ItalianTexts();
    case Language::Portuguese: return PortugueseTexts();
    case Language::Korean: return KoreanTexts();
    case Language::Japanese: return JapaneseTexts();
    case Language::Arabic: return ArabicTexts();
    case Language::Russian: return RussianTexts();
    case Language::ENGLISH: break;
  }
  // English has no table here, so it ends up with an empty span.
  return {};
}

TranslationConfiguration BuildTranslation(Language language, const gameconfig::GameConfig& config) {
  TranslationConfiguration t = BuildEnglishTranslation(config);
  if (language == Language::ENGLISH) return t;
  t.language = language;
  std::map<std::string_view, std::string_view> written;
  // A key written twice in a table keeps its first text, since emplace does not replace.
  for (const auto& [key, text] : TextsOf(language)) written.emplace(key, text);
  // The walk goes over the English labels, so a written key that English lacks is dropped. An
  // empty written text still replaces the English one.
  for (auto& [key, label] : t.label) {
    const auto it = written.find(key);
    if (it != written.end()) label.translation = std::string(it->second);
  }
  return t;
}

}  // namespace trelk::content
