/*
 * Puts sprites and names on widgets and works out the special event's current node, using a
 * substitute where a sheet, a service or a translation is absent. SpecialEventNodeId gets its slot
 * from SpecialEventSlot and builds a PlayerRules for the one call. GachaDisplay draws its picture
 * through ShowSheetSprite and needs InitDependencies first to have texts for the name.
 */
#include "screens/home/map_stand_ins.h"

#include <algorithm>
#include <utility>

#include "gameconfig/game_config.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sprite_pools.h"
#include "ui/media/time_format.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/color_x.h"

using platform::engine::WeakRef;
using trelk::gameconfig::GameConfig;

namespace map_screens {

void ShowSheetSprite(const UIHelper* helper, const std::string& sheet, const std::string& sprite,
                     platform::ui::Image* image) {
  if (image == nullptr) return;
  if (sprite.empty()) {
    image->SetSprite(nullptr);
    return;
  }
  if (helper != nullptr && helper->spritesheetPool() && helper->spritesheetPool()->IsLoaded(sheet)) {
    helper->SetSpriteImage(sheet, sprite, image);
    return;
  }
  // The substitute takes over the size of the sprite shown so far, for example 64 by 64, and 128
  // by 128 when the image has none.
  const platform::ui::Vector2 size = image->GetSprite() ? image->GetSprite()->size : platform::ui::Vector2{128, 128};
  image->SetSprite(platform::ui::MakeSprite(sprite, size, sheet));
}

PlayerRules::PlayerRules(GlobalContext& context)
    : profiles_(context.playerProfileService.get()), players_(context.playerService.get()) {
  // Built in the body, once ownProfiles_ exists, because Profiles() may return it. Players()
  // dereferences ownPlayers_ only when players_ is null, which is exactly when it is filled here.
  if (players_ == nullptr) ownPlayers_.emplace(context.playerCoreService, Profiles());
}

const trelk::gameconfig::BattleSlotTemplate* SpecialEventSlot(GlobalContext& context) {
  const GameConfig* config = context.GetGameConfig();
  return config ? config->GetSpecialEventSlot() : nullptr;
}

std::optional<std::string> SpecialEventNodeId(GlobalContext& context) {
  const GameConfig* config = context.GetGameConfig();
  const auto* slot = SpecialEventSlot(context);
  UserProfile* profile = context.GetLocalPlayerOrNull();
  // A slot can only come from a configuration, so this check also covers the use of config below.
  if (slot == nullptr || profile == nullptr || !profile->player) return std::nullopt;
  auto& player = *profile->player;
  if (!player.profile || !player.coreInfo) return std::nullopt;
  PlayerRules rules(context);
  return rules.Players().GetTimeLimitedWorldMapNode(*slot, context.serverTime, *player.profile,
                                                           *player.coreInfo, config->worldNodes, config->leagues);
}

}  // namespace map_screens

// ---------------------------------------------------------------- gacha

void GachaDisplay::InitDependencies(GlobalContext& context) { context_ = &context; }

void GachaDisplay::ShowGacha(const trelk::gameconfig::GatchaTemplate& gacha) {
  // Recorded first, so it is set even when the icon or the label is missing.
  shownGacha = gacha.gatchaId;
  const UIHelper* helper = context_ ? context_->uiHelper.get() : nullptr;
  // A gacha without a picture of its own keeps the template's chest rather
  // than an empty box.
  if (gacha.spriteName && !gacha.spriteName->empty()) {
    map_screens::ShowSheetSprite(helper, map_screens::kHomeSheet, *gacha.spriteName, icon.Get());
  }
  if (auto* name = nameText.Get()) {
    const ClientLocalisationRepository* texts = context_ ? context_->localisationRepository.get() : nullptr;
    // Stays empty without a localisation repository, and the label is then cleared.
    std::string text;
    if (texts != nullptr) {
      std::string format = texts->GetTranslation("GachaNameFormat");
      // A language without the format shows the bare name.
      if (format == ClientLocalisationRepository::INVALID) format = "{0}";
      // The name replaces the placeholder: "{0} chest" with the name "Gold" gives "Gold chest".
      text = TimeFormatHelper::Format(format, {texts->GetGachaName(gacha.gatchaId.value_or(""))});
    }
    name->SetText(std::move(text));
  }
}
