// The ChineseSimplified texts of the built-in translation.
#include "resources/localisation/translations.h"

namespace trelk::content {

WrittenTexts ChineseSimplifiedTexts() { return {}; }

}  // namespace trelk::content
