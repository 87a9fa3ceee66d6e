/*
 * Fills small widgets of the battle pages from the configuration, the local player and the
 * localisation, with the pictures going through ShowSheetSprite. A widget needs InitDependencies
 * before its show call; without a context it records or clears what it can and leaves texts blank.
 * The special-event entry goes from the configured slot, through the profile rules and the server
 * time, to a node id, which also decides whether the entry is visible. Widgets with a button
 * remember which one they listen to, so that they can detach before listening again and on
 * destruction.
 */
#include "shell/screens/map_stand_ins.h"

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

// An empty name removes the picture, and callers rely on this to clear a widget. A named sprite
// goes through the helper only once its sheet is loaded; until then a sprite is made from the
// sheet and sprite names alone.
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
  // The made sprite takes over the size of the picture it replaces: an image showing a 96 by 64
  // sprite keeps 96 by 64, and one without a sprite gets 128 by 128.
  const platform::ui::Vector2 size = image->GetSprite() ? image->GetSprite()->size : platform::ui::Vector2{128, 128};
  image->SetSprite(platform::ui::MakeSprite(sprite, size, sheet));
}

PlayerRules::PlayerRules(GlobalContext& context)
    : profiles_(context.playerProfileService.get()), players_(context.playerService.get()) {
  // The body runs after all members are constructed, so Profiles() can already hand out
  // ownProfiles_ when the context has no profile service. ownPlayers_ is filled only here, which
  // is the one case where Players() falls back to it.
  if (players_ == nullptr) ownPlayers_.emplace(context.playerCoreService, Profiles());
}

const trelk::gameconfig::BattleSlotTemplate* SpecialEventSlot(GlobalContext& context) {
  const GameConfig* config = context.GetGameConfig();
  return config ? config->GetSpecialEventSlot() : nullptr;
}

// Gives no node unless the slot, the player, its profile and its core info are all there. The
// answer depends on the server time, so the same player can get another node, or none, on a later
// call.
std::optional<std::string> SpecialEventNodeId(GlobalContext& context) {
  const GameConfig* config = context.GetGameConfig();
  const auto* slot = SpecialEventSlot(context);
  UserProfile* profile = context.GetLocalPlayerOrNull();
  // A slot can only come from a configuration, so this check also covers the use of config further
  // down.
  if (slot == nullptr || profile == nullptr || !profile->player) return std::nullopt;
  auto& player = *profile->player;
  if (!player.profile || !player.coreInfo) return std::nullopt;
  PlayerRules rules(context);
  return rules.Players().GetTimeLimitedWorldMapNode(*slot, context.serverTime, *player.profile,
                                                           *player.coreInfo, config->worldNodes, config->leagues);
}

}  // namespace map_screens

// ---------------------------------------------------------------- battle mode

void BattleModeInfo::InitDependencies(GlobalContext& context) { context_ = &context; }

void BattleModeInfo::Init(const trelk::gameconfig::WorldMapNode* node, bool locked) { Init(node, nullptr, locked); }

// The shown fields are written before the null check, so they describe the last call even when the
// widget is cleared.
void BattleModeInfo::Init(const trelk::gameconfig::WorldMapNode* node,
                          const trelk::gameconfig::MapLevelTemplate* level, bool locked) {
  const UIHelper* helper = context_ ? context_->uiHelper.get() : nullptr;
  shownNodeId = node ? node->id : std::nullopt;
  shownLevelId = level ? level->levelId : std::nullopt;
  shownLocked = locked;
  // Clearing hides the padlock as well, even when locked is true; shownLocked still keeps the flag
  // as given.
  if (node == nullptr) {
    map_screens::ShowSheetSprite(helper, map_screens::kMapSheet, "", mapImage.Get());
    if (auto* icon = modeIcon.Get()) icon->Object().SetActive(false);
    if (auto* lock = lockIcon.Get()) lock->SetActive(false);
    if (auto* name = nameText.Get()) name->SetText("");
    return;
  }
  map_screens::ShowSheetSprite(helper, map_screens::kMapSheet, node->spriteName.value_or(""), mapImage.Get());
  // A node without a colour gets white, FFFFFF.
  const platform::ui::Color colour = ColorX::FromHex(node->color.value_or("FFFFFF"));
  for (const auto& graphic : colouredGraphics) {
    if (auto* g = graphic.Get()) g->SetColor(colour);
  }
  // The mode icon and the padlock exclude each other: locked shows only the padlock, unlocked only
  // the mode icon, and an unlocked node without a mode sprite shows neither.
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
      // With a level given, the name is the level's and not the node's. Picture, colour and mode
      // icon come from the node either way.
      text = level ? texts->GetMapLevelName(level->levelId.value_or("")) : texts->GetTranslation(node->nameTxtId);
    }
    name->SetText(std::move(text));
  }
}

// ---------------------------------------------------------------- slot entry

void BattleSlotAdapter::InitDependencies(GlobalContext& context) { context_ = &context; }

// Replaces the previous listener, so calling Init again on a reused entry leaves one action per
// press. The old button is detached through listened_ before that field is overwritten, because
// the button field may have been pointed elsewhere since. A null button or an empty action leaves
// the entry without a listener.
void BattleSlotAdapter::Listen(Action action) {
  platform::ui::Button* b = button.Get();
  if (platform::ui::Button* old = listened_.Get()) old->onClick.RemoveListener(listener_);
  listened_ = b;
  listener_ = 0;
  if (b == nullptr || !action) return;
  WeakRef<BattleSlotAdapter> self(this);
  listener_ = b->onClick.AddListener([self, action = std::move(action)] {
    // The slot id is read at the press and not captured, and a press after the entry is gone does
    // nothing.
    if (BattleSlotAdapter* entry = self.Get()) action(entry->battleSlotId);
  });
}

// A slot the player doesn't have, or a missing profile, leaves the node empty: the entry stays
// visible, with cleared pictures and a blank name.
void BattleSlotAdapter::Init(const std::string& slotId, Action action) {
  specialEvent = false;
  battleSlotId = slotId;
  std::optional<std::string> nodeId;
  UserProfile* profile = context_ ? context_->GetLocalPlayerOrNull() : nullptr;
  if (profile != nullptr && profile->player && profile->player->profile) {
    if (const auto* slot = profile->player->profile->battleSlots.Find(slotId)) nodeId = slot->worldMapNodeId;
  }
  // Shows the entry again if an earlier special-event Init had hidden it.
  Object().SetActive(true);
  Show(nodeId);
  Listen(std::move(action));
}

// The slot comes from the configuration here, not from the player's own slots. Without one,
// battleSlotId is empty and the entry is hidden.
void BattleSlotAdapter::Init(Action action) {
  specialEvent = true;
  const auto* slot = context_ ? map_screens::SpecialEventSlot(*context_) : nullptr;
  battleSlotId = slot ? slot->battleSlotId.value_or("") : "";
  const std::optional<std::string> nodeId = context_ ? map_screens::SpecialEventNodeId(*context_) : std::nullopt;
  Show(nodeId);
  Object().SetActive(nodeId.has_value());
  Listen(std::move(action));
}

// Shared by both Init methods. An id that resolves to no node passes empty sprite names, which
// clears both pictures, and blanks the name.
void BattleSlotAdapter::Show(const std::optional<std::string>& nodeId) {
  worldMapNodeId = nodeId;
  const GameConfig* config = context_ ? context_->GetGameConfig() : nullptr;
  const auto* node = config ? config->GetWorldMapNodeById(nodeId) : nullptr;
  const UIHelper* helper = context_ ? context_->uiHelper.get() : nullptr;
  // The entry uses the small variant of the node's map picture: "forest" becomes "forest_small".
  map_screens::ShowSheetSprite(helper, map_screens::kMapSheet, node ? node->spriteName.value_or("") + "_small" : "",
                               mapIcon.Get());
  map_screens::ShowSheetSprite(helper, map_screens::kCommonSheet, node ? node->battleModeSpriteName.value_or("") : "",
                               modeIcon.Get());
  if (auto* name = nameText.Get()) {
    const ClientLocalisationRepository* texts = context_ ? context_->localisationRepository.get() : nullptr;
    name->SetText(node && texts ? texts->GetTranslation(node->nameTxtId) : std::string());
  }
}

// Uses listened_ and not button, since the listener belongs to the button that was current when
// Listen ran.
void BattleSlotAdapter::OnDestroy() {
  if (platform::ui::Button* old = listened_.Get()) old->onClick.RemoveListener(listener_);
}

// ---------------------------------------------------------------- leagues

void LeagueDisplay::InitDependencies(GlobalContext& context) { context_ = &context; }

// The lookup decides everything shown. Without a configuration, an id or a matching league,
// shownLeague is emptied, the badge is cleared and the name is blank.
void LeagueDisplay::ShowLeague(const std::optional<std::string>& leagueId) {
  const GameConfig* config = context_ ? context_->GetGameConfig() : nullptr;
  const auto* league = config && leagueId ? config->leagues.Find(*leagueId) : nullptr;
  shownLeague = league ? leagueId : std::nullopt;
  const UIHelper* helper = context_ ? context_->uiHelper.get() : nullptr;
  // Leagues without an icon of their own have the sheet's shield of their id.
  std::string sprite;
  if (league != nullptr) sprite = league->icon && !league->icon->empty() ? *league->icon : "league_" + *leagueId;
  map_screens::ShowSheetSprite(helper, map_screens::kLeagueSheet, sprite, icon.Get());
  // GetLeagueName works from shownLeague, so the field has to be set by now.
  if (auto* name = nameText.Get()) name->SetText(GetLeagueName());
}

// A missing player or profile is shown as no league, which clears a badge left from before.
void LeagueDisplay::ShowLocalPlayerLeague() {
  UserProfile* profile = context_ ? context_->GetLocalPlayerOrNull() : nullptr;
  const bool known = profile != nullptr && profile->player && profile->player->profile;
  ShowLeague(known ? profile->player->profile->currentLeague : std::nullopt);
}

std::string LeagueDisplay::GetLeagueName() const {
  if (!shownLeague || context_ == nullptr || !context_->localisationRepository) return "";
  return context_->localisationRepository->GetLeagueName(*shownLeague);
}

// Dependencies go in before values: the display needs the context to look up a league, and the bar
// gets its template pool before SetTrophyValue initialises it. Running this again moves the
// listener to the present button.
void LeagueDialogOpener::InitDialogOpener() {
  if (globalContext != nullptr) {
    if (LeagueDisplay* display = leagueDisplay.Get()) {
      display->InitDependencies(*globalContext);
      display->ShowLocalPlayerLeague();
    }
  }
  if (UpgradeBar* bar = trophyBar.Get()) bar->InitDependencies(globalContext ? globalContext->templatePool.get() : nullptr);
  SetTrophyValue(PlayerTrophies());
  if (platform::ui::Button* old = listened_.Get()) old->onClick.RemoveListener(listener_);
  listened_ = button;
  // Without a button the league and the bar are still filled; only the press listener is left out.
  if (button == nullptr) return;
  WeakRef<LeagueDialogOpener> self(this);
  // The league screen comes with the leagues' own screens; until then a
  // press is only counted.
  listener_ = button->onClick.AddListener([self] {
    if (LeagueDialogOpener* opener = self.Get()) ++opener->presses;
  });
}

void LeagueDialogOpener::OnDestroy() {
  if (platform::ui::Button* old = listened_.Get()) old->onClick.RemoveListener(listener_);
}

int32_t LeagueDialogOpener::PlayerTrophies() const {
  UserProfile* profile = globalContext ? globalContext->GetLocalPlayerOrNull() : nullptr;
  if (profile == nullptr || !profile->player || !profile->player->profile) return 0;
  return profile->player->profile->totalTrophyScore;
}

// Falls back to the given count when there is no configuration, profile, current league or next
// league, so the bar's value equals its upper end.
int32_t LeagueDialogOpener::NextLeagueTrophies(int32_t trophies) const {
  const GameConfig* config = globalContext ? globalContext->GetGameConfig() : nullptr;
  UserProfile* profile = globalContext ? globalContext->GetLocalPlayerOrNull() : nullptr;
  if (config == nullptr || profile == nullptr || !profile->player || !profile->player->profile) return trophies;
  const auto& current = profile->player->profile->currentLeague;
  const auto* next = current ? config->GetNextLeague(current) : nullptr;
  // The maximum keeps the value within the range: 230 trophies against a requirement of 200 give
  // 230.
  return next ? std::max(next->requiredTrophies, trophies) : trophies;
}

void LeagueDialogOpener::SetTrophyValue(int32_t trophies) {
  if (UpgradeBar* bar = trophyBar.Get()) bar->Init(NextLeagueTrophies(trophies), trophies, false);
}

// The bar is first set to the old count without animation, then sent to the present one, so the
// profile must already hold the new trophies. Both calls share one range, wide enough for either
// count.
void LeagueDialogOpener::AnimateFrom(int32_t previousTrophies) {
  UpgradeBar* bar = trophyBar.Get();
  if (bar == nullptr) return;
  const int32_t now = PlayerTrophies();
  bar->Init(NextLeagueTrophies(std::max(now, previousTrophies)), previousTrophies, false);
  bar->AnimateToValue(now, 0.0f, {});
}

platform::ui::RectTransform* LeagueDialogOpener::GetCurrencyTarget() const {
  UpgradeBar* bar = trophyBar.Get();
  return bar ? bar->Object().GetComponent<platform::ui::RectTransform>() : nullptr;
}

// Each call is recorded, repeats included. The bar is refilled because the next league's
// requirement may have changed with the profile.
void LeagueDialogOpener::ShowNewLeague(const std::string& leagueId) {
  newLeaguesShown.push_back(leagueId);
  if (LeagueDisplay* display = leagueDisplay.Get()) display->ShowLeague(leagueId);
  SetTrophyValue(PlayerTrophies());
}

// ---------------------------------------------------------------- gacha

void GachaDisplay::InitDependencies(GlobalContext& context) { context_ = &context; }

void GachaDisplay::ShowGacha(const trelk::gameconfig::GatchaTemplate& gacha) {
  shownGacha = gacha.gatchaId;
  const UIHelper* helper = context_ ? context_->uiHelper.get() : nullptr;
  // A gacha without a picture of its own keeps the template's chest rather
  // than an empty box.
  if (gacha.spriteName && !gacha.spriteName->empty()) {
    map_screens::ShowSheetSprite(helper, map_screens::kHomeSheet, *gacha.spriteName, icon.Get());
  }
  if (auto* name = nameText.Get()) {
    const ClientLocalisationRepository* texts = context_ ? context_->localisationRepository.get() : nullptr;
    std::string text;
    if (texts != nullptr) {
      // The name goes into a translated pattern: "{0} Chest" with "Silver" gives "Silver Chest".
      std::string format = texts->GetTranslation("GachaNameFormat");
      // A language without the format shows the bare name.
      if (format == ClientLocalisationRepository::INVALID) format = "{0}";
      text = TimeFormatHelper::Format(format, {texts->GetGachaName(gacha.gatchaId.value_or(""))});
    }
    name->SetText(std::move(text));
  }
}
