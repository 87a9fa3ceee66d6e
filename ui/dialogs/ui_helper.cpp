/*
 * Puts sprites from named sheets and translated text on UI elements, and instantiates shared
 * templates. The icon setters work out a sheet and a sprite name and look them up through Find.
 * They differ in what a missing sprite does: SetSpriteImage keeps the old picture, SetOrClear logs
 * an error and clears it, and the skin and profile setters try a fallback first. Config records
 * are turned into sprite names here, so callers can pass a template or an id.
 */
#include "ui/dialogs/ui_helper.h"

#include <cmath>
#include <utility>

#include "foundation/common/logger.h"
#include "gameconfig/constants.h"
#include "gameconfig/game_config.h"
#include "gameconfig/loading/config_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/renderers.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/template_pool.h"
#include "ui/media/sprite_pools.h"
#include "ui/widgets/color_x.h"

namespace {

using trelk::gameconfig::GameConfigConstants;

std::string Str(const std::optional<std::string>& s) { return s.value_or(std::string()); }

// Both forms mean that no icon was chosen, so the ID setters go straight to the default picture
// without a config lookup or a warning.
bool IsDefaultId(const std::string& id) { return id.empty() || id == "default"; }

const trelk::gameconfig::GameConfig* ConfigOf(const trelk::gameconfig::GameConfigHandler& handler) {
  return handler.config.get();
}

// The literal "default" is used only when a link on the way to the new-player config is null. When
// that config exists but its id is unset, Str gives an empty string instead.
std::string DefaultProfileId(const trelk::gameconfig::GameConfigHandler& handler) {
  const trelk::gameconfig::GameConfig* config = ConfigOf(handler);
  if (config == nullptr || config->root.get() == nullptr || config->root->newPlayerConfig.get() == nullptr) {
    return "default";
  }
  return Str(config->root->newPlayerConfig->initPlayerProfileId);
}

// Built once as strings, so the setters can pass them by reference without making a new string on
// each call.
const std::string kHeroSheet(GameConfigConstants::HeroIconSheetName);
const std::string kSkinSheet(GameConfigConstants::HeroSkinIconSheetName);
const std::string kSpellSheet(GameConfigConstants::SpellSheetName);
const std::string kCommonSheet(GameConfigConstants::CommonUISheetName);
const std::string kMapSheet(GameConfigConstants::WorldMapNodeSheetName);
const std::string kProfileSheet(GameConfigConstants::AllianceAndPlayersProfileSheetName);
const std::string kPopupsSheet(GameConfigConstants::PopupsSheetName);
const std::string kLeagueSheet(GameConfigConstants::LeagueSheetName);

}  // namespace

void UIBackground::Init(platform::engine::GameObject& parent) {
  // The parent comes first, since the sibling position counts among the new parent's children.
  Object().SetParent(&parent);
  Object().SetAsFirstSibling();
}

UIHelper::UIHelper(std::shared_ptr<SpritePool> spritePool, std::shared_ptr<SpritesheetPool> spritesheetPool,
                   std::shared_ptr<TemplatePool> templatePool)
    : spritePool_(std::move(spritePool)),
      spritesheetPool_(std::move(spritesheetPool)),
      templatePool_(std::move(templatePool)) {}

platform::ui::SpriteRef UIHelper::Find(const std::string& sheet, const std::string& sprite) const {
  // Without a sheet pool each lookup gives null, so callers handle a missing pool and a missing
  // sprite in the same way.
  return spritesheetPool_ != nullptr ? spritesheetPool_->GetSprite(sheet, sprite) : nullptr;
}

void UIHelper::SetOrClear(const std::string& sheet, const std::string& sprite, Image* image,
                          const std::string& missingMessage) const {
  if (image == nullptr) return;
  platform::ui::SpriteRef found = Find(sheet, sprite);
  // The null sprite is still assigned after the error, so a reused image does not go on showing
  // the picture of its previous item.
  if (found == nullptr) common::MWLogger::Error(0, missingMessage);
  image->SetSprite(std::move(found));
}

void UIHelper::SetSpriteImage(const std::string& sheet, const std::string& spriteName, Image* image) const {
  if (image == nullptr) return;
  // A missing sprite leaves the image as it was and logs nothing, unlike SetOrClear.
  if (platform::ui::SpriteRef found = Find(sheet, spriteName)) image->SetSprite(std::move(found));
}

void UIHelper::SetSpriteImage(const std::string& sheet, const std::string& spriteName,
                              platform::world::SpriteRenderer* renderer) const {
  if (renderer == nullptr) return;
  // The renderer takes names rather than the sprite itself, so the lookup also keeps a name that
  // is not in the sheet from reaching it.
  if (platform::ui::SpriteRef found = Find(sheet, spriteName)) renderer->SetSprite(found->sheet, found->name);
}

void UIHelper::SetHeroIcon(const HeroTemplate* hero, Image* image) const {
  if (hero == nullptr) return;
  SetSpriteImage(kHeroSheet, Str(hero->icon), image);
}

void UIHelper::SetHeroHexIcon(const HeroTemplate* hero, Image* image) const {
  if (hero == nullptr) return;
  // An icon named "knight" is looked up as "knight_hex" in the same sheet as the plain icon.
  SetSpriteImage(kHeroSheet, Str(hero->icon) + "_hex", image);
}

void UIHelper::SetHeroSkinIcon(const HeroTemplate* hero, const SkinTemplate* skin, Image* image) const {
  if (hero == nullptr || skin == nullptr || image == nullptr) return;
  const std::string name = Str(skin->iconName);
  if (platform::ui::SpriteRef found = Find(kSkinSheet, name)) {
    image->SetSprite(std::move(found));
    return;
  }
  // The hero icon goes through SetSpriteImage, so if it is missing as well the image keeps its
  // earlier picture.
  common::MWLogger::Warn("Hero skin icon is missing: " + name + " Using default hero icon instead.");
  SetHeroIcon(hero, image);
}

void UIHelper::SetSpellIcon(const std::string& spriteName, Image* image) const {
  SetOrClear(kSpellSheet, spriteName, image, "sprite is missing. spellSpriteName: " + spriteName);
}

void UIHelper::SetSpellHexIcon(const std::string& spriteName, Image* image) const {
  // The full name goes into the message too, so the log shows what was looked up: "fire" is
  // reported as "fire_hexagon".
  const std::string name = spriteName + "_hexagon";
  SetOrClear(kSpellSheet, name, image, "sprite is missing. spellSpriteName: " + name);
}

void UIHelper::SetSpellIcon(const SpellTemplate* spell, Image* image) const {
  if (spell == nullptr) return;
  // The spritesheet field serves as the sprite name here; the sheet is the fixed spell sheet.
  SetSpellIcon(Str(spell->spritesheet), image);
}

void UIHelper::SetSpellHexIcon(const SpellTemplate* spell, Image* image) const {
  if (spell == nullptr) return;
  SetSpellHexIcon(Str(spell->spritesheet), image);
}

void UIHelper::SetSpellIcon(const SpellTemplate* spell, Image* image, SpellDisplayType type) const {
  switch (type) {
    case SpellDisplayType::Icon: SetSpellIcon(spell, image); break;
    case SpellDisplayType::Hexagon: SetSpellHexIcon(spell, image); break;
    // Any other type clears the image even when a spell is given. With the two types above, a null
    // spell leaves the image untouched.
    default: SetSpellIconAsNone(image); break;
  }
}

void UIHelper::SetSpellIconAsNone(Image* image) const {
  if (image != nullptr) image->SetSprite(nullptr);
}

void UIHelper::SetBossIcon(const std::string& iconName, Image* image) const {
  if (iconName.empty()) return;
  SetSpriteImage(kCommonSheet, iconName, image);
}

void UIHelper::SetMapIcon(const std::string& mapSpriteName, Image* image, bool small) const {
  // With small set, "forest" becomes "forest_small"; there is no fallback to the full-size sprite
  // if that one is missing.
  const std::string name = small ? mapSpriteName + "_small" : mapSpriteName;
  SetOrClear(kMapSheet, name, image, "sprite is missing. mapSpriteName: " + name);
}

void UIHelper::SetBattleModeIcon(const std::string& spriteName, Image* image) const {
  SetOrClear(kCommonSheet, spriteName, image, "sprite is missing. SpriteName: " + spriteName);
}

void UIHelper::SetPowerUpIcon(const std::string& spriteName, Image* image) const {
  SetOrClear(kCommonSheet, spriteName, image, "sprite is missing. powerUpSpriteName: " + spriteName);
}

void UIHelper::SetEmptyPlayerProfileIcon(Image* image) const {
  SetOrClear(kProfileSheet, kEmptyPlayerSprite, image,
             std::string("sprite is missing. sprite name: ") + kEmptyPlayerSprite);
}

void UIHelper::HighlightListItem(Image* image) const {
  if (image == nullptr) return;
  if (platform::ui::SpriteRef found = Find(kPopupsSheet, kListItemHighlight)) {
    // Writes the override sprite, not the main one that the other setters write. A missing
    // highlight sprite changes nothing.
    image->SetOverrideSprite(std::move(found));
  }
}

// Turns the id into an icon record and leaves the sprite to SetPlayerProfileIcon. An id the config
// does not know is caught here; a record whose sprite is not in the sheet is caught there. Both
// cases fall back to the default profile id.
void UIHelper::SetPlayerProfileIconByID(const std::string& iconId, Image* image,
                                        const ConfigHandler& config) const {
  if (IsDefaultId(iconId)) {
    SetDefaultPlayerProfileIcon(image, config);
    return;
  }
  const trelk::gameconfig::GameConfig* c = ConfigOf(config);
  // A config that is not loaded is handled like an unknown id.
  const IconTemplate* icon = c != nullptr ? c->playerIcons.Find(iconId) : nullptr;
  if (icon == nullptr) {
    common::MWLogger::Warn(0, "Cannot find requested profile image: " + iconId);
    SetDefaultPlayerProfileIcon(image, config);
    return;
  }
  SetPlayerProfileIcon(icon, image, config);
}

void UIHelper::SetPlayerProfileIcon(const IconTemplate* icon, Image* image, const ConfigHandler& config) const {
  if (icon == nullptr) {
    SetDefaultPlayerProfileIcon(image, config);
    return;
  }
  if (image == nullptr) return;
  const std::string name = Str(icon->spriteName);
  platform::ui::SpriteRef found = Find(kProfileSheet, name);
  if (found == nullptr) {
    common::MWLogger::Warn(0, "Cannot find requested profile image: " + name);
    // The record exists but its sprite does not, so the default id is tried in the same sheet. If
    // that fails too, the image is cleared below.
    const std::string fallback = DefaultProfileId(config);
    found = Find(kProfileSheet, fallback);
    if (found == nullptr) common::MWLogger::Error(0, "Default profile sprite is missing: " + fallback);
  }
  image->SetSprite(std::move(found));
}

void UIHelper::SetDefaultPlayerProfileIcon(Image* image, const ConfigHandler& config) const {
  const std::string id = DefaultProfileId(config);
  SetOrClear(kProfileSheet, id, image, "Default profile sprite is missing: " + id);
}

void UIHelper::SetAllianceProfileIconByID(const std::string& iconId, Image* image,
                                          const ConfigHandler& config) const {
  if (IsDefaultId(iconId)) {
    SetDefaultAllianceProfileIcon(image);
    return;
  }
  const trelk::gameconfig::GameConfig* c = ConfigOf(config);
  // An unknown id is passed on as null, which selects the default alliance picture; no warning is
  // logged, unlike for player icons.
  SetAllianceProfileIcon(c != nullptr ? c->allianceIcons.Find(iconId) : nullptr, image);
}

void UIHelper::SetAllianceProfileIcon(const IconTemplate* icon, Image* image) const {
  if (icon == nullptr) {
    SetDefaultAllianceProfileIcon(image);
    return;
  }
  if (image == nullptr) return;
  const std::string name = Str(icon->spriteName);
  platform::ui::SpriteRef found = Find(kProfileSheet, name);
  if (found == nullptr) {
    common::MWLogger::Warn(0, "Cannot find requested alliance image: " + name);
    // The alliance fallback is a constant name, so this method needs no config, while the player
    // fallback is read from it.
    found = Find(kProfileSheet, kDefaultAllianceSprite);
    if (found == nullptr) {
      common::MWLogger::Error(0, std::string("Default profile sprite is missing: ") + kDefaultAllianceSprite);
    }
  }
  image->SetSprite(std::move(found));
}

void UIHelper::SetDefaultAllianceProfileIcon(Image* image) const {
  SetOrClear(kProfileSheet, kDefaultAllianceSprite, image,
             std::string("Default alliance profile sprite is missing: ") + kDefaultAllianceSprite);
}

void UIHelper::SetRibbonImage(int32_t position, Image* image) const {
  if (image == nullptr) return;
  const char* name = nullptr;
  switch (position) {
    case 1: name = "Ribbon_1st"; break;
    case 2: name = "Ribbon_2nd"; break;
    case 3: name = "Ribbon_3rd"; break;
    // Places 4 to 10 share the plain ribbon and 11 upwards get none. Positions count from 1; 0 or
    // less would also get the plain ribbon.
    default: name = position <= 10 ? "Ribbon" : nullptr; break;
  }
  if (name == nullptr) {
    image->SetEnabled(false);
    return;
  }
  SetSpriteImage(kLeagueSheet, name, image);
  // Needed for reused images: one disabled for place 11 must show again when it is given place 3.
  image->SetEnabled(true);
}

void UIHelper::SetToTeamColor(Image* image, bool isLocalTeam) {
  if (image == nullptr) return;
  image->SetColor(ColorX::FromHex(isLocalTeam ? "29ABE2FF" : "C1272DFF"));
}

void UIHelper::SetImageAlpha(Image* image, uint8_t alpha) {
  if (image == nullptr) return;
  // Clamps a channel to 0..1 and rounds it to a step of 1/255: 0.5 gives 127.5, rounded to 128, so
  // 128/255 or about 0.502; 1.2 gives 1. The new alpha is already a byte and is only divided.
  const auto byte = [](float channel) {
    const float clamped = channel < 0 ? 0 : channel > 1 ? 1 : channel;
    return std::round(clamped * 255.0f) / 255.0f;
  };
  const platform::ui::Color c = image->GetColor();
  image->SetColor({byte(c.r), byte(c.g), byte(c.b), static_cast<float>(alpha) / 255.0f});
}

// Chooses one label under the control and sets the translation on it. The first pass accepts
// labels that are active now, the second those that would show once the control's parents do.
// Within a pass the first rich-text label beats the first plain one, but a visible plain label
// still beats a hidden rich one.
void UIHelper::SetControlLabel(GameObject* control, const std::string& key,
                               const ClientLocalisationRepository& localisation) {
  if (control == nullptr) return;
  // Active in the world, or only once the control's own parents are shown.
  const auto shown = [control](platform::ui::Label& label, bool inWorld) {
    if (inWorld) return label.IsActiveAndEnabled();
    if (!label.Enabled()) return false;
    // Climbs from the label to the control and fails on an inactive object in between. Reaching
    // the control returns before its own active flag is read, so a control that is itself switched
    // off still gets its text.
    for (const GameObject* o = &label.Object(); o != nullptr; o = o->Parent()) {
      if (o == control) return true;
      if (!o->ActiveSelf()) return false;
    }
    return true;
  };
  const auto pick = [control, &shown](bool inWorld) -> platform::ui::Label* {
    platform::ui::Label* rich = nullptr;
    platform::ui::Label* plain = nullptr;
    // The argument is the reverse of inWorld, because the second pass also needs labels on
    // inactive objects.
    for (platform::ui::Label* label : control->GetComponentsInChildren<platform::ui::Label>(!inWorld)) {
      if (!shown(*label, inWorld)) continue;
      if (label->RichText()) {
        if (rich == nullptr) rich = label;
      } else if (plain == nullptr) {
        plain = label;
      }
    }
    return rich != nullptr ? rich : plain;
  };
  // A control set up while its screen is hidden still gets its text, else it
  // keeps the template's English when shown.
  platform::ui::Label* target = pick(true);
  if (target == nullptr) target = pick(false);
  if (target != nullptr) target->SetText(localisation.GetTranslation(key));
}

UIHelper::GameObject* UIHelper::Instantiate(const char* path, GameObject& parent) const {
  // A missing pool and a failed load both end in the error below and a null result, so callers
  // must check it.
  TemplateRef loaded = templatePool_ != nullptr ? templatePool_->LoadTemplate(path) : nullptr;
  if (loaded == nullptr) {
    common::MWLogger::Error(0, std::string("missing template: ") + path);
    return nullptr;
  }
  return &loaded->Instantiate(&parent);
}

UIHelper::GameObject* UIHelper::AddHexagonBackground(GameObject& parent) const {
  GameObject* background = Instantiate(kBackgroundPath, parent);
  if (background == nullptr) return nullptr;
  // A template with this component positions itself through Init; for one without it, the branch
  // below gives the same first place among the siblings.
  if (UIBackground* b = background->GetComponent<UIBackground>()) {
    b->Init(parent);
  } else {
    background->SetAsFirstSibling();
  }
  return background;
}

UIHelper::GameObject* UIHelper::ShowLoadingIcon(GameObject& parent) const {
  GameObject* spinner = Instantiate(kLoadingSpinnerPath, parent);
  // Placed at the opposite end from the background, after the parent's other children.
  if (spinner != nullptr) spinner->SetAsLastSibling();
  return spinner;
}

// Restarts particles on the object and its direct children; deeper descendants are not visited. An
// object that is not active in the hierarchy is only switched on, with no explicit restart.
void UIHelper::PlayParticleSystemHierarchy(GameObject* object) {
  if (object == nullptr) return;
  if (!object->ActiveInHierarchy()) {
    object->SetActive(true);
    return;
  }
  const auto restart = [](GameObject& o) {
    if (auto* particles = o.GetComponent<platform::world::ParticleRenderer>()) {
      platform::render::ParticleSystem& system = particles->System();
      // Old particles are removed and the system stopped before Play, so a call during a running
      // effect starts it over instead of letting it carry on.
      system.Clear();
      system.Stop(true);
      system.Play();
    }
  };
  restart(*object);
  for (size_t i = 0; i < object->ChildCount(); ++i) restart(*object->Child(i));
}
