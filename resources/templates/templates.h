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
// The progress bar and its upgradable overlay, the currency display and
// amount label, and the currency fly-in.
inline constexpr const char* kUpgradeBarPath = "UI/Common/UpgradeBar";
inline constexpr const char* kCurrencyDisplayPath = "UI/Common/CurrencyDisplay";
inline constexpr const char* kCurrencyAnimatorPath = "UI/Common/CurrencyAnimator";
inline constexpr const char* kCurrencyParticleCloudPath = "UI/Common/CurrencyParticleCloud";
inline constexpr const char* kParticleCurrencyAnimatorPath = "UI/Common/ParticleCurrencyAnimator";
void RegisterBarTemplates(platform::engine::TemplateRegistry& registry);

}  // namespace trelk::templates
