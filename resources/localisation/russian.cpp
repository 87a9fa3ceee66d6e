// The Russian texts of the built-in translation.
#include "resources/localisation/translations.h"

namespace trelk::content {

WrittenTexts RussianTexts() { return {}; }

}  // namespace trelk::content
