// The ChineseTraditional texts of the built-in translation.
#include "resources/localisation/translations.h"

namespace trelk::content {

WrittenTexts ChineseTraditionalTexts() { return {}; }

}  // namespace trelk::content
