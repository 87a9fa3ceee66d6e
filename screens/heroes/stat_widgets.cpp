#include "screens/heroes/stat_widgets.h"

#include <utility>

HeroStat::HeroStat(std::string sprite, std::string label, int32_t v, std::optional<std::string> upgrade)
    : statSpriteName(std::move(sprite)),
      labelName(std::move(label)),
      value(static_cast<float>(v)),
      valueString(std::to_string(v)),
      upgradeValue(std::move(upgrade)) {}

HeroStat::HeroStat(std::string sprite, std::string label, std::string valueText, float v,
                   std::optional<std::string> upgrade)
    : statSpriteName(std::move(sprite)),
      labelName(std::move(label)),
      value(v),
      valueString(std::move(valueText)),
      upgradeValue(std::move(upgrade)) {}

HeroStat::HeroStat(std::string sprite, std::string label, float v, std::optional<std::string> upgrade)
    : statSpriteName(std::move(sprite)), labelName(std::move(label)), value(v), upgradeValue(std::move(upgrade)) {}

std::string HeroStat::GetDifference(const HeroStat&) const { return {}; }

SpellViewStat MakeSpellViewStat(std::string name, int32_t value, std::optional<std::string> upgrade) {
  return SpellViewStat(std::move(name), std::to_string(value), static_cast<float>(value), std::move(upgrade));
}
SpellViewStat MakeSpellViewStat(std::string name, float value, std::optional<std::string> upgrade) {
  return SpellViewStat(std::move(name), {}, value, std::move(upgrade));
}

void SelectionDot::SetSelected(bool, bool) {}
void SelectionDot::Awake() {}

void ExperienceBar::InitDependencies(GlobalContext&) {}
void ExperienceBar::UpdateXpBar(int32_t, bool) {}
void ExperienceBar::UpdateXpBar(int32_t, bool, int32_t) {}
bool ExperienceBar::isAnimating() const { return false; }

void StatDisplay::InitDependencies(GlobalContext& context, UIPopup* popup) {
  globalContext = &context;
  parentPopup = popup;
}
void StatDisplay::ResetColor() {}
void StatDisplay::UseUpgradeColor() {}
platform::engine::Task<> StatDisplay::UpgradeStatRoutine(float, std::function<void()> onDone) {
  if (onDone) onDone();
  co_return;
}

void HeroStatDisplay::ResetColor() {}
void HeroStatDisplay::UseUpgradeColor() {}
void HeroStatDisplay::ShowStat(const HeroStat&) {}
void HeroStatDisplay::UpgradeStat(const HeroStat&) {}
float HeroStatDisplay::GetUpgradeTime(const HeroStat& stat) const { return (stat.value - statValue) / updateSpeed; }

void SpellViewStatDisplay::ShowStat(const SpellViewStat&, bool) {}
void SpellViewStatDisplay::UpgradeStat(const SpellViewStat&, bool) {}
