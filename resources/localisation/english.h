#pragma once

// The built-in English translation: every fixed label key and every key the
// typed getters build from the built-in configuration's ids.

#include "gameconfig/game_config.h"
#include "shell/services/localisation.h"

namespace trelk::content {

// Hand-written texts where a player reads them today; every other key reads
// as the words of its name until its text is written.
trelk::i18n::TranslationConfiguration BuildEnglishTranslation(const gameconfig::GameConfig& config);

// "SwipeControl_Settings" -> "Swipe Control", "hero_knight" -> "Hero Knight".
std::string WordsOf(std::string_view key);

}  // namespace trelk::content
