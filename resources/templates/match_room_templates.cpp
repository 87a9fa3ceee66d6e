#include "resources/templates/match_templates.h"

namespace trelk::templates::match {

void RegisterRoomTemplates(platform::engine::TemplateRegistry&) {}

}  // namespace trelk::templates::match
