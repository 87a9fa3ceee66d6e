#pragma once

// The hero, deck and profile screens in the built-in art, one family per
// file:
//   - meta_widgets_templates.cpp: the stat lines, the skin dot, the XP bar,
//     the spell card and the spell panel (builders below, placed by the
//     other families);
//   - meta_heroprofile_templates.cpp: "UI/HeroProfile/HeroProfilePopup";
//   - meta_deck_templates.cpp: "UI/Panel/BattleDeckPanel" and its cards;
//   - meta_firsthero_templates.cpp: "UI/Tutorial/ChooseFirstHeroPopup";
//   - meta_profile_templates.cpp: "UI/PlayerProfile/PlayerProfilePopup",
//     "UI/PlayerProfile/ChangePlayerNamePopup",
//     "UI/PlayerProfile/PlayerProfileImagePopup", "UI/PlayerLevelUpDialog"
//     and the home screen's profile area.
// Sizes are canvas units of the 1280 x 720 reference screen; the pictures
// are in the sheet "MetaScreens" (resources/art/meta_art.h).

#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/ui/rect_transform.h"

class HeroStatDisplay;
class SpellViewStatDisplay;
class SelectionDot;
class ExperienceBar;
class SpellDisplay;
class SpellStatsPopup;
class PlayerProfileArea;

namespace trelk::templates::meta {

void RegisterHeroWidgetTemplates(platform::engine::TemplateRegistry& registry);
void RegisterHeroProfileTemplates(platform::engine::TemplateRegistry& registry);
void RegisterDeckTemplates(platform::engine::TemplateRegistry& registry);
void RegisterFirstHeroTemplates(platform::engine::TemplateRegistry& registry);
void RegisterProfileTemplates(platform::engine::TemplateRegistry& registry);

// Each builds its widget under `parent`, sized `size` and centred in it
// unless the caller moves it, and returns the component with its parts
// wired.
HeroStatDisplay& BuildHeroStatDisplay(platform::engine::GameObject& parent, platform::ui::Vector2 size);
SpellViewStatDisplay& BuildSpellViewStatDisplay(platform::engine::GameObject& parent, platform::ui::Vector2 size);
SelectionDot& BuildSelectionDot(platform::engine::GameObject& parent);
ExperienceBar& BuildExperienceBar(platform::engine::GameObject& parent, platform::ui::Vector2 size);
// `withBar` adds the coins-against-price bar of the player's own spell.
SpellDisplay& BuildSpellDisplay(platform::engine::GameObject& parent, platform::ui::Vector2 size, bool withBar);
// The panel sits on the hero profile popup's own object tree; its stat
// lines find that popup above them.
SpellStatsPopup& BuildSpellStatsPanel(platform::engine::GameObject& parent, platform::ui::Vector2 size);
// The home screen's profile area, in the top-left corner of `dialog`
// (meta_profile_templates.cpp).
PlayerProfileArea& BuildPlayerProfileArea(platform::engine::GameObject& dialog);

}  // namespace trelk::templates::meta
