#pragma once

// The built-in translations of every language but English: each language's
// written texts by key, one file per language, laid over the English
// translation so that each language holds every key English has. A key that
// a language has no text for yet keeps its English text rather than showing
// "Invalid Text".

#include <span>
#include <string_view>
#include <utility>

#include "gameconfig/game_config.h"
#include "player/records/player_records.h"
#include "shell/services/localisation.h"

namespace trelk::content {

using WrittenTexts = std::span<const std::pair<std::string_view, std::string_view>>;

WrittenTexts ChineseSimplifiedTexts();
WrittenTexts ChineseTraditionalTexts();
WrittenTexts FrenchTexts();
WrittenTexts GermanTexts();
WrittenTexts SpanishTexts();
WrittenTexts ItalianTexts();
WrittenTexts PortugueseTexts();
WrittenTexts KoreanTexts();
WrittenTexts JapaneseTexts();
WrittenTexts ArabicTexts();
WrittenTexts RussianTexts();

// The written texts of a language; English has none here (its texts are the
// English translation itself).
WrittenTexts TextsOf(trelk::i18n::Language language);

// The built-in translation of any language, English included.
trelk::i18n::TranslationConfiguration BuildTranslation(trelk::i18n::Language language,
                                                       const gameconfig::GameConfig& config);

}  // namespace trelk::content
