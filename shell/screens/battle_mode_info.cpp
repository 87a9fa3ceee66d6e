/*
 * Fills the picture of a world-map node and the entries of the mode selector from the game config
 * and the player's state. InitDependencies comes before Init; without a context the widgets still
 * run, but with empty names. Widget references are weak and tested at each use, so a template may
 * lack some of them. Both ways of setting up a selector entry store the slot id, draw through Show
 * and then hook the button through Listen.
 */
#include "shell/screens/battle_mode_info.h"

#include <algorithm>
#include <utility>

#include "gameconfig/game_config.h"
#include "shell/global_context.h"
#include "shell/screens/map_stand_ins.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sprite_pools.h"
#include "ui/media/time_format.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/color_x.h"

using platform::engine::WeakRef;
using trelk::gameconfig::GameConfig;

// ---------------------------------------------------------------- battle mode

void BattleModeInfo::InitDependencies(GlobalContext& context) { context_ = &context; }

void BattleModeInfo::Init(const trelk::gameconfig::WorldMapNode* node, bool locked) { Init(node, nullptr, locked); }

void BattleModeInfo::Init(const trelk::gameconfig::WorldMapNode* node,
                          const trelk::gameconfig::MapLevelTemplate* level, bool locked) {
  const UIHelper* helper = context_ ? context_->uiHelper.get() : nullptr;
  // Recorded before the null check, so a cleared widget also forgets its former node id.
  shownNodeId = node ? node->id : std::nullopt;
  shownLevelId = level ? level->levelId : std::nullopt;
  shownLocked = locked;
  // Clearing hides the padlock even if `locked` is true, and leaves the tint of the coloured
  // graphics as it was.
  if (node == nullptr) {
    map_screens::ShowSheetSprite(helper, map_screens::kMapSheet, "", mapImage.Get());
    if (auto* icon = modeIcon.Get()) icon->Object().SetActive(false);
    if (auto* lock = lockIcon.Get()) lock->SetActive(false);
    if (auto* name = nameText.Get()) name->SetText("");
    return;
  }
  map_screens::ShowSheetSprite(helper, map_screens::kMapSheet, node->spriteName.value_or(""), mapImage.Get());
  // A node without a colour gets white, so the tint of a node shown earlier does not linger.
  const platform::ui::Color colour = ColorX::FromHex(node->color.value_or("FFFFFF"));
  for (const auto& graphic : colouredGraphics) {
    if (auto* g = graphic.Get()) g->SetColor(colour);
  }
  // A missing and an empty sprite name both count as no icon. The icon and the padlock never show
  // together: locked gives the padlock alone, unlocked without a sprite name gives neither.
  const bool hasModeIcon = node->battleModeSpriteName && !node->battleModeSpriteName->empty();
  if (auto* icon = modeIcon.Get()) {
    icon->Object().SetActive(!locked && hasModeIcon);
    if (!locked && hasModeIcon) map_screens::ShowSheetSprite(helper, map_screens::kCommonSheet, *node->battleModeSpriteName, icon);
  }
  if (auto* lock = lockIcon.Get()) lock->SetActive(locked);
  if (auto* name = nameText.Get()) {
    const ClientLocalisationRepository* texts = context_ ? context_->localisationRepository.get() : nullptr;
    std::string text;
    if (texts != nullptr) {
      // A level's name goes before the node's. With no localisation the text stays empty and wipes
      // the old name.
      text = level ? texts->GetMapLevelName(level->levelId.value_or("")) : texts->GetTranslation(node->nameTxtId);
    }
    name->SetText(std::move(text));
  }
}

// ---------------------------------------------------------------- slot entry

void BattleSlotAdapter::InitDependencies(GlobalContext& context) { context_ = &context; }

void BattleSlotAdapter::Listen(Action action) {
  platform::ui::Button* b = button.Get();
  // The listener comes off the button it was added to, which may no longer be the one in `button`.
  // Without this, a second Init would make one click run both the old and the new action.
  if (platform::ui::Button* old = listened_.Get()) old->onClick.RemoveListener(listener_);
  listened_ = b;
  listener_ = 0;
  if (b == nullptr || !action) return;
  // The button may outlive this entry, hence the weak reference. The slot id is read at the click
  // and not captured, so the action gets the id the entry holds by then.
  WeakRef<BattleSlotAdapter> self(this);
  listener_ = b->onClick.AddListener([self, action = std::move(action)] {
    if (BattleSlotAdapter* entry = self.Get()) action(entry->battleSlotId);
  });
}

void BattleSlotAdapter::Init(const std::string& slotId, Action action) {
  specialEvent = false;
  battleSlotId = slotId;
  std::optional<std::string> nodeId;
  UserProfile* profile = context_ ? context_->GetLocalPlayerOrNull() : nullptr;
  // If the player isn't loaded or has no such slot, the node stays empty: the entry is still shown
  // and clickable, but with no name.
  if (profile != nullptr && profile->player && profile->player->profile) {
    if (const auto* slot = profile->player->profile->battleSlots.Find(slotId)) nodeId = slot->worldMapNodeId;
  }
  Object().SetActive(true);
  Show(nodeId);
  Listen(std::move(action));
}

void BattleSlotAdapter::Init(Action action) {
  specialEvent = true;
  const auto* slot = context_ ? map_screens::SpecialEventSlot(*context_) : nullptr;
  battleSlotId = slot ? slot->battleSlotId.value_or("") : "";
  const std::optional<std::string> nodeId = context_ ? map_screens::SpecialEventNodeId(*context_) : std::nullopt;
  Show(nodeId);
  // Visibility follows the node id alone, so a later Init brings the entry back once the event
  // offers a node.
  Object().SetActive(nodeId.has_value());
  Listen(std::move(action));
}

void BattleSlotAdapter::Show(const std::optional<std::string>& nodeId) {
  worldMapNodeId = nodeId;
  const GameConfig* config = context_ ? context_->GetGameConfig() : nullptr;
  const auto* node = config ? config->GetWorldMapNodeById(nodeId) : nullptr;
  const UIHelper* helper = context_ ? context_->uiHelper.get() : nullptr;
  // The suffix belongs to the node branch only: "forest" asks for "forest_small", while no node
  // asks for an empty name.
  map_screens::ShowSheetSprite(helper, map_screens::kMapSheet, node ? node->spriteName.value_or("") + "_small" : "",
                               mapIcon.Get());
  map_screens::ShowSheetSprite(helper, map_screens::kCommonSheet, node ? node->battleModeSpriteName.value_or("") : "",
                               modeIcon.Get());
  if (auto* name = nameText.Get()) {
    const ClientLocalisationRepository* texts = context_ ? context_->localisationRepository.get() : nullptr;
    name->SetText(node && texts ? texts->GetTranslation(node->nameTxtId) : std::string());
  }
}

void BattleSlotAdapter::OnDestroy() {
  // The button can live on after this entry, so its listener is taken off here.
  if (platform::ui::Button* old = listened_.Get()) old->onClick.RemoveListener(listener_);
}

