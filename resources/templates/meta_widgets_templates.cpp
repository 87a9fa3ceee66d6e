// The small hero widgets and the spell panel, for the other families to place.
#include "resources/templates/meta_templates.h"

#include "resources/templates/template_parts.h"
#include "screens/heroes/spell_display.h"
#include "screens/heroes/stat_widgets.h"

namespace trelk::templates::meta {

namespace {
using parts::Place;
}  // namespace

HeroStatDisplay& BuildHeroStatDisplay(platform::engine::GameObject& parent, platform::ui::Vector2 size) {
  return Place(parent, "HeroStatDisplay", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size)
      .Object()
      .AddComponent<HeroStatDisplay>();
}

SpellViewStatDisplay& BuildSpellViewStatDisplay(platform::engine::GameObject& parent, platform::ui::Vector2 size) {
  return Place(parent, "SpellViewStatDisplay", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size)
      .Object()
      .AddComponent<SpellViewStatDisplay>();
}

SelectionDot& BuildSelectionDot(platform::engine::GameObject& parent) {
  return Place(parent, "SelectionDot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {16, 16})
      .Object()
      .AddComponent<SelectionDot>();
}

ExperienceBar& BuildExperienceBar(platform::engine::GameObject& parent, platform::ui::Vector2 size) {
  return Place(parent, "ExperienceBar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size)
      .Object()
      .AddComponent<ExperienceBar>();
}

SpellDisplay& BuildSpellDisplay(platform::engine::GameObject& parent, platform::ui::Vector2 size, bool) {
  return Place(parent, "SpellDisplay", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size)
      .Object()
      .AddComponent<SpellDisplay>();
}

SpellStatsPopup& BuildSpellStatsPanel(platform::engine::GameObject& parent, platform::ui::Vector2 size) {
  return Place(parent, "SpellStatsPopup", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size)
      .Object()
      .AddComponent<SpellStatsPopup>();
}

void RegisterHeroWidgetTemplates(platform::engine::TemplateRegistry&) {}

}  // namespace trelk::templates::meta
