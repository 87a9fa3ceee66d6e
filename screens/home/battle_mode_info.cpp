/*
 * Paints the battle mode of one world-map node onto widgets that may each be absent. Both Init
 * overloads pass through ShowNode for the picture and the tints, then choose the icon and the name
 * themselves; a null node ends in ShowEmpty instead. InitDependencies has to come first, since it
 * wipes what is shown and supplies the sprite pool, the texts and the config. Without a context
 * the icon is still made by name, but the name text stays untouched.
 */
#include "screens/home/battle_mode_info.h"

#include <utility>

#include "gameconfig/game_config.h"
#include "gameconfig/map_templates.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sprite_pools.h"
#include "ui/widgets/color_x.h"

namespace {

constexpr const char* kMapSheet = "WorldMapNodeImages";
constexpr const char* kCommonSheet = "CommonUI";

// True also proves the helper and its pool non-null, so callers dereference them without a test of
// their own.
bool SheetLoaded(const UIHelper* helper, const std::string& sheet) {
  return helper != nullptr && helper->spritesheetPool() && helper->spritesheetPool()->IsLoaded(sheet);
}

}  // namespace

void BattleModeInfo::InitDependencies(GlobalContext& context) {
  context_ = &context;
  ShowEmpty();
  if (platform::ui::Label* name = battleModeNameText.Get()) name->SetText("");
}

// The map picture and the tinted graphics keep their last look; just the icon and the name go.
void BattleModeInfo::ShowEmpty() {
  shownNodeId.reset();
  shownLevelId.reset();
  shownLocked = false;
  if (platform::ui::Image* icon = battleModeIcon.Get()) icon->SetEnabled(false);
  if (platform::ui::Label* name = battleModeNameText.Get()) name->SetText("");
}

// Through the helper once the sheet is cached (a sprite it lacks leaves the
// image empty); before that, straight from the renderer's sheet by name.
void BattleModeInfo::SetIcon(const std::string& sheet, const std::string& sprite) {
  platform::ui::Image* icon = battleModeIcon.Get();
  if (icon == nullptr) return;
  const UIHelper* helper = context_ ? context_->uiHelper.get() : nullptr;
  if (SheetLoaded(helper, sheet)) {
    icon->SetSprite(helper->spritesheetPool()->GetSprite(sheet, sprite));
  } else {
    // An empty name clears the image instead of making a nameless sprite, and the Init overloads
    // then see a null sprite and switch the icon off.
    icon->SetSprite(sprite.empty() ? nullptr : platform::ui::MakeSprite(sprite, {64, 64}, sheet));
  }
}

void BattleModeInfo::ShowNode(const trelk::gameconfig::WorldMapNode& node, bool locked) {
  shownNodeId = node.id;
  shownLocked = locked;
  const UIHelper* helper = context_ ? context_->uiHelper.get() : nullptr;
  if (platform::ui::Image* picture = worldMapNodeImage.Get()) {
    const std::string sprite = node.spriteName.value_or("");
    if (SheetLoaded(helper, kMapSheet)) {
      helper->SetMapIcon(sprite, picture, useSmallWorldMapImage);
    } else {
      // The new sprite takes over the size of the one it replaces; 256 by 160 serves when the
      // image has none yet.
      const platform::ui::Vector2 size = picture->GetSprite() ? picture->GetSprite()->size : platform::ui::Vector2{256, 160};
      picture->SetSprite(platform::ui::MakeSprite(useSmallWorldMapImage ? sprite + "_small" : sprite, size, kMapSheet));
    }
  }
  // Locked greys both lists and returns early, as the node's own colour further down would
  // otherwise paint over the grey.
  if (locked) {
    const platform::ui::Color grey = ColorX::FromHex(lockedColorHex);
    for (const auto& graphic : mapColouredGraphics) {
      if (platform::ui::Graphic* g = graphic.Get()) g->SetColor(grey);
    }
    for (const auto& graphic : lockableGraphics) {
      if (platform::ui::Graphic* g = graphic.Get()) g->SetColor(grey);
    }
    return;
  }
  // Undoes the grey that an earlier locked call may have left on the same widgets.
  for (const auto& graphic : lockableGraphics) {
    if (platform::ui::Graphic* g = graphic.Get()) g->SetColor({1, 1, 1, 1});
  }
  // A node without a colour of its own leaves the graphics white.
  const std::string hex = node.color.value_or("");
  const platform::ui::Color colour = hex.empty() ? platform::ui::Color{1, 1, 1, 1} : ColorX::FromHex(hex);
  for (const auto& graphic : mapColouredGraphics) {
    if (platform::ui::Graphic* g = graphic.Get()) g->SetColor(colour);
  }
}

void BattleModeInfo::Init(const trelk::gameconfig::WorldMapNode* node, bool locked) {
  if (node == nullptr) {
    ShowEmpty();
    return;
  }
  // This overload shows no level, so an id from an earlier level must not linger.
  shownLevelId.reset();
  ShowNode(*node, locked);
  if (platform::ui::Image* icon = battleModeIcon.Get()) {
    SetIcon(kCommonSheet, locked ? kLockedIconSprite : node->battleModeSpriteName.value_or(""));
    // SetIcon may end without a sprite; the image is then switched off rather than drawn blank.
    icon->SetEnabled(icon->GetSprite() != nullptr);
  }
  if (platform::ui::Label* name = battleModeNameText.Get()) {
    const ClientLocalisationRepository* texts = context_ ? context_->localisationRepository.get() : nullptr;
    const std::string key = node->nameTxtId.value_or("");
    if (texts != nullptr) name->SetText(texts->GetTranslation(key.empty() ? std::string(kPvENameKey) : key));
  }
}

void BattleModeInfo::Init(const trelk::gameconfig::WorldMapNode* node, const trelk::gameconfig::MapLevelTemplate* level,
                          bool locked) {
  // Tested before the node, so two nulls also reach the shorter overload, which shows nothing.
  if (level == nullptr) {
    Init(node, locked);
    return;
  }
  if (node == nullptr) {
    ShowEmpty();
    return;
  }
  const trelk::gameconfig::GameConfig* config = context_ ? context_->GetGameConfig() : nullptr;
  const trelk::gameconfig::MapTemplate* map = config ? config->MapById(level->mapId) : nullptr;
  ShowNode(*node, locked);
  shownLevelId = level->levelId;
  if (platform::ui::Image* icon = battleModeIcon.Get()) {
    icon->Object().SetActive(true);
    if (locked) {
      SetIcon(kCommonSheet, kLockedIconSprite);
    } else if (useBossIcon && level->IsBossMap() && !level->bossTrelk.empty()) {
      SetIcon(kCommonSheet, level->bossTrelk.front().bossProfileIcon.value_or(""));
    } else {
      SetIcon(kCommonSheet, node->battleModeSpriteName.value_or(""));
    }
    icon->SetEnabled(icon->GetSprite() != nullptr);
  }
  if (platform::ui::Label* name = battleModeNameText.Get()) {
    const ClientLocalisationRepository* texts = context_ ? context_->localisationRepository.get() : nullptr;
    const std::string key = node->nameTxtId.value_or("");
    if (texts == nullptr) return;
    // A PvE map takes the general PvE name even if the node has a name key. On another map, or an
    // unknown one, a node without a key leaves the label as it was.
    if (map != nullptr && map->IsPvEMap()) {
      name->SetText(texts->GetTranslation(kPvENameKey));
    } else if (!key.empty()) {
      name->SetText(texts->GetTranslation(key));
    }
  }
}
