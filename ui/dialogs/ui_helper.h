#pragma once

// Turns configuration records into pictures: the icons of heroes, skins,
// spells, profiles, alliances, bosses, maps, modes and power-ups from the
// sprite sheets, each with its fallback; plus the small look helpers every
// screen shares (labels, team colours, ribbons, backgrounds, spinners).
//
// Sprites are found only in sheets already loaded. A missing sprite is never
// an exception: it is logged, and the image is either cleared or left as it
// was, by kind (an icon shown in a list must not keep a stale picture, a
// boss portrait may keep its placeholder).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"

class SpritePool;
class SpritesheetPool;
class TemplatePool;
class ClientLocalisationRepository;

namespace platform::world {
class SpriteRenderer;
}

namespace trelk::gameconfig {
class GameConfigHandler;
class HeroTemplate;
class SkinTemplate;
class IconTemplate;
namespace spells {
class SpellTemplate;
}
}  // namespace trelk::gameconfig

enum class SpellDisplayType : int32_t { None = 0, Icon = 1, Hexagon = 4 };

// On the hexagon background template: puts itself behind a parent's content.
class UIBackground final : public platform::engine::Component {
 public:
  void Init(platform::engine::GameObject& parent);
};

class UIHelper {
 public:
  using Image = platform::ui::Image;
  using GameObject = platform::engine::GameObject;
  using HeroTemplate = trelk::gameconfig::HeroTemplate;
  using SkinTemplate = trelk::gameconfig::SkinTemplate;
  using SpellTemplate = trelk::gameconfig::spells::SpellTemplate;
  using IconTemplate = trelk::gameconfig::IconTemplate;
  using ConfigHandler = trelk::gameconfig::GameConfigHandler;

  static constexpr const char* kBackgroundPath = "UI/Background/Background";
  static constexpr const char* kLoadingSpinnerPath = "UI/Common/LoadingSpinner";
  static constexpr const char* kDefaultAllianceSprite = "Star_Red_Profile";
  static constexpr const char* kEmptyPlayerSprite = "emptyPlayer";
  static constexpr const char* kListItemHighlight = "Graphic_Scroll_Item_Selected";

  UIHelper(std::shared_ptr<SpritePool> spritePool, std::shared_ptr<SpritesheetPool> spritesheetPool,
           std::shared_ptr<TemplatePool> templatePool);

  // A null image, template or pool makes any of these do nothing.
  void SetHeroIcon(const HeroTemplate* hero, Image* image) const;
  void SetHeroHexIcon(const HeroTemplate* hero, Image* image) const;
  // Falls back to the hero's own icon.
  void SetHeroSkinIcon(const HeroTemplate* hero, const SkinTemplate* skin, Image* image) const;
  void SetSpellIcon(const std::string& spriteName, Image* image) const;
  void SetSpellHexIcon(const std::string& spriteName, Image* image) const;
  void SetSpellIcon(const SpellTemplate* spell, Image* image) const;
  void SetSpellHexIcon(const SpellTemplate* spell, Image* image) const;
  void SetSpellIcon(const SpellTemplate* spell, Image* image, SpellDisplayType type) const;
  void SetSpellIconAsNone(Image* image) const;
  void SetBossIcon(const std::string& iconName, Image* image) const;
  void SetMapIcon(const std::string& mapSpriteName, Image* image, bool small) const;
  void SetBattleModeIcon(const std::string& spriteName, Image* image) const;
  void SetPowerUpIcon(const std::string& spriteName, Image* image) const;
  void SetEmptyPlayerProfileIcon(Image* image) const;
  // The image keeps its sprite when the sheet lacks the one asked for.
  void SetSpriteImage(const std::string& sheet, const std::string& spriteName, Image* image) const;
  void SetSpriteImage(const std::string& sheet, const std::string& spriteName,
                      platform::world::SpriteRenderer* renderer) const;
  // The highlight goes on as the override sprite; the image's own stays.
  void HighlightListItem(Image* image) const;

  // An empty id or "default" means the default picture.
  void SetPlayerProfileIconByID(const std::string& iconId, Image* image, const ConfigHandler& config) const;
  void SetPlayerProfileIcon(const IconTemplate* icon, Image* image, const ConfigHandler& config) const;
  void SetDefaultPlayerProfileIcon(Image* image, const ConfigHandler& config) const;
  void SetAllianceProfileIconByID(const std::string& iconId, Image* image, const ConfigHandler& config) const;
  void SetAllianceProfileIcon(const IconTemplate* icon, Image* image) const;
  void SetDefaultAllianceProfileIcon(Image* image) const;

  // The league ribbon of a position; above 10 the image is disabled.
  void SetRibbonImage(int32_t position, Image* image) const;
  static void SetToTeamColor(Image* image, bool isLocalTeam);
  // Alpha as a byte; red, green and blue go through bytes as well.
  static void SetImageAlpha(Image* image, uint8_t alpha);
  // The first active rich-text label on or below the control, else the first
  // plain one, shows the key's translation; under a hidden control, the
  // label that shows once the control does.
  static void SetControlLabel(GameObject* control, const std::string& key,
                              const ClientLocalisationRepository& localisation);
  // Behind the parent's other content; null when the template is missing.
  GameObject* AddHexagonBackground(GameObject& parent) const;
  // On top of the parent's other content; the caller destroys it.
  GameObject* ShowLoadingIcon(GameObject& parent) const;
  // Restarts the object's particle systems and its direct children's; an
  // inactive object is only activated.
  static void PlayParticleSystemHierarchy(GameObject* object);

  const std::shared_ptr<SpritePool>& spritePool() const { return spritePool_; }
  const std::shared_ptr<SpritesheetPool>& spritesheetPool() const { return spritesheetPool_; }
  const std::shared_ptr<TemplatePool>& templatePool() const { return templatePool_; }

 private:
  platform::ui::SpriteRef Find(const std::string& sheet, const std::string& sprite) const;
  // Sets the found sprite (or clears the image) and logs a missing one.
  void SetOrClear(const std::string& sheet, const std::string& sprite, Image* image,
                  const std::string& missingMessage) const;
  GameObject* Instantiate(const char* path, GameObject& parent) const;

  std::shared_ptr<SpritePool> spritePool_;
  std::shared_ptr<SpritesheetPool> spritesheetPool_;
  std::shared_ptr<TemplatePool> templatePool_;
};
