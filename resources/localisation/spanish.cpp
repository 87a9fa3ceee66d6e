// The Spanish texts of the built-in translation.
#include "resources/localisation/translations.h"

namespace trelk::content {

WrittenTexts SpanishTexts() { return {}; }

}  // namespace trelk::content
