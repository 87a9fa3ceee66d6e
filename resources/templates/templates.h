#pragma once

// Every built-in template, registered by its resource path. A family's file
// builds its objects with the components and the values a screen leaves to
// its template (targets, lists, timings, colours, sprites).

#include "platform/engine/templates.h"

namespace trelk::templates {

void RegisterBuiltInTemplates(platform::engine::TemplateRegistry& registry);

// The families.
void RegisterTourTemplates(platform::engine::TemplateRegistry& registry);
// The popup frames and the confirmation popups.
void RegisterPopupTemplates(platform::engine::TemplateRegistry& registry);
// The hexagon background, the loading spinner, the toast and the callout.
void RegisterCommonTemplates(platform::engine::TemplateRegistry& registry);
// The blocking screen of a running purchase.
void RegisterTransitionTemplates(platform::engine::TemplateRegistry& registry);
// The settings popup and its language choice.
void RegisterSettingsTemplates(platform::engine::TemplateRegistry& registry);
// The icon picker's item and the tour's scroll list and pages.
void RegisterScrollTemplates(platform::engine::TemplateRegistry& registry);

}  // namespace trelk::templates
