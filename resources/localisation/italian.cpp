// The Italian texts of the built-in translation.
#include "resources/localisation/translations.h"

namespace trelk::content {

WrittenTexts ItalianTexts() { return {}; }

}  // namespace trelk::content
