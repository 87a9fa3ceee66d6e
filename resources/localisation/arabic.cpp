// The Arabic texts of the built-in translation.
#include "resources/localisation/translations.h"

namespace trelk::content {

WrittenTexts ArabicTexts() { return {}; }

}  // namespace trelk::content
