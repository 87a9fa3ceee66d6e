// The French texts of the built-in translation.
#include "resources/localisation/translations.h"

namespace trelk::content {

WrittenTexts FrenchTexts() { return {}; }

}  // namespace trelk::content
