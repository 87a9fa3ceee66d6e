// The Portuguese texts of the built-in translation.
#include "resources/localisation/translations.h"

namespace trelk::content {

WrittenTexts PortugueseTexts() { return {}; }

}  // namespace trelk::content
