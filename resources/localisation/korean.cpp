// The Korean texts of the built-in translation.
#include "resources/localisation/translations.h"

namespace trelk::content {

WrittenTexts KoreanTexts() { return {}; }

}  // namespace trelk::content
