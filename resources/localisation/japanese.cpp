// The Japanese texts of the built-in translation.
#include "resources/localisation/translations.h"

namespace trelk::content {

WrittenTexts JapaneseTexts() { return {}; }

}  // namespace trelk::content
