#include "resources/templates/card_templates.h"

#include "screens/cards/hero_cards.h"
#include "screens/cards/player_element.h"

// Placeholder builders: the cards' looks are drawn next.

namespace trelk::templates::cards {
namespace {
template <class T>
T& Card(platform::engine::GameObject& parent, const char* name, platform::ui::Vector2 size) {
  platform::ui::RectTransform& rect = platform::ui::CreateUiObject(parent, name);
  rect.SetSizeDelta(size);
  return rect.Object().AddComponent<T>();
}
}  // namespace

HeroDisplay& BuildHeroDisplay(platform::engine::GameObject& parent, platform::ui::Vector2 size, bool) {
  return Card<HeroDisplay>(parent, "HeroDisplay", size);
}
PlayerHeroDisplay& BuildPlayerHeroDisplay(platform::engine::GameObject& parent, platform::ui::Vector2 size) {
  return Card<PlayerHeroDisplay>(parent, "PlayerHeroDisplay", size);
}
PlayerElement& BuildPlayerElement(platform::engine::GameObject& parent, platform::ui::Vector2 size, bool) {
  return Card<PlayerElement>(parent, "PlayerElement", size);
}

}  // namespace trelk::templates::cards
