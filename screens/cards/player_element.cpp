/*
 * Fills one player card from any of three record kinds and keeps it free of leftovers when it is
 * reused for another player. The Init overloads turn their record into plain values for
 * ShowPlayer, which sets the texts, the trophy bar, the picture and its two overlays, and then
 * hand the alliance, or null, to ShowClan. InitDependencies has to come first: without its
 * pointers the texts still fill in, but pictures, badges and translations stay out. Later calls
 * overwrite or hide what earlier ones left, so the order of players shown does not matter.
 */
#include "screens/cards/player_element.h"

#include <algorithm>
#include <cctype>

#include "gameconfig/constants.h"
#include "gameconfig/game_config.h"
#include "gameconfig/meta_templates.h"
#include "model/players.h"
#include "player/player_parts.h"
#include "player/player_state.h"
#include "shell/global_context.h"
#include "shell/services/label_keys.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/ui_events.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sprite_pools.h"
#include "ui/widgets/bars/upgrade_bar.h"

namespace {

namespace ui = platform::ui;
using trelk::game::model::LeaderboardChampion;
using trelk::gameconfig::GameConfigConstants;

// Holds the league badges and the champion medals alike.
constexpr const char* kLeagueSheet = "League";
constexpr const char* kEmptyPlayerName = "empty player";

// An absent text and an empty one become the same here, so the code below tests for empty alone.
std::string Str(const std::optional<std::string>& s) { return s.value_or(""); }

std::string Trimmed(std::string s) {
  // The parameter is unsigned because isspace is undefined for negative values, which the bytes of
  // a UTF-8 text can be in a signed char.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
  // base() turns the reverse position into the one just past the last character kept. A text of
  // blanks is already empty by now and stays so.
  s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
  return s;
}

// A picture on the profile picture that lets presses through and keeps its
// aspect; its size follows the picture so a small card keeps its face clear.
ui::Image& Overlay(ui::Image& picture, const char* name, ui::Vector2 size, ui::Vector2 anchor, ui::Vector2 pivot) {
  ui::RectTransform& rt = ui::CreateUiObject(picture.Object(), name);
  // Both anchors are the same point, so the size delta is the full size, and the zero position
  // lays the image's pivot exactly on that point of the picture.
  rt.SetAnchors(anchor, anchor);
  rt.SetPivot(pivot);
  rt.SetAnchoredPosition({0, 0});
  rt.SetSizeDelta(size);
  ui::Image& image = rt.Object().AddComponent<ui::Image>();
  image.SetRaycastTarget(false);
  image.SetPreserveAspect(true);
  return image;
}


// Names come from other players: shown as typed, never read as markup.
void ShowTyped(platform::ui::Label& label, const std::string& text) {
  // A label that reads no markup gets the text as it is, since escaping there would put the escape
  // itself on screen.
  label.SetText(label.RichText() ? platform::ui::EscapeRichText(text) : text);
}
void ShowTyped(TextComponentInterface& field, const std::string& text) {
  // The field may have no label at the moment; the text then goes in unescaped.
  const platform::ui::Label* label = field.CurrentLabel();
  field.SetText(label != nullptr && label->RichText() ? platform::ui::EscapeRichText(text) : text);
}
}  // namespace

// The card borrows plain pointers and owns none of these services. A service replaced in the
// context later is not noticed until this runs again.
void PlayerElement::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  uiHelper = context.uiHelper.get();
  localisationRepository = context.localisationRepository.get();
  gameConfigHandler = context.gameConfigHandler.get();
}

// This record gives no league and no champion icon, so the trophy bar shows the bare count and
// both overlays go off. The null alliance clears the one a former player left.
void PlayerElement::Init(const trelk::game::model::PlayerInfoTO& player) {
  ShowPlayer(Str(player.playerId), Str(player.name), player.level, Str(player.portrait), player.trophyCount,
             std::nullopt, nullptr);
  ShowClan(nullptr);
}

// The score is passed as 0 whatever trophies the record holds, and there is no league to draw.
void PlayerElement::Init(const trelk::model::BattlePlayerInitTO& player) {
  ShowPlayer(Str(player.id), Str(player.playerName), player.playerLevel, Str(player.playerProfileIconId), 0,
             std::nullopt, nullptr);
  // A bot the battle made has no picture: the default one is a hero's face,
  // which would read as a hero the bot played.
  if (player.isBot && Str(player.playerProfileIconId).empty() && uiHelper != nullptr && playerProfileIcon != nullptr) {
    uiHelper->SetEmptyPlayerProfileIcon(playerProfileIcon);
  }
  ShowClan(nullptr);
}

void PlayerElement::Init(const trelk::game::model::PlayerTO& player) {
  const trelk::game::model::PlayerProfileTO* profile = player.profile.get();
  if (profile == nullptr) {
    // A record without its profile (not synced yet) has nothing to show as
    // a level or trophies: the card shows the empty player.
    ShowEmpty();
    // ShowEmpty clears the id, the name and the alliance, so what is still known of the player is
    // put back after it.
    playerId = Str(player.playerId);
    if (nameText != nullptr) nameText->SetText(kEmptyPlayerName);
    ShowClan(player.playerAlliance.get());
    return;
  }
  const trelk::game::model::PlayerAdditionalInfoTO* info = player.additionalInfo.get();
  ShowPlayer(Str(player.playerId), profile != nullptr ? Str(profile->playerName) : "",
             profile != nullptr ? profile->level : 0, profile != nullptr ? Str(profile->playerProfileIconId) : "",
             profile != nullptr ? profile->totalTrophyScore : 0,
             profile != nullptr ? profile->currentLeague : std::nullopt,
             info != nullptr ? info->iconInfo.get() : nullptr);
  ShowClan(player.playerAlliance.get());
}

// An empty name becomes the fallback text here, unlike in UpdatePlayerName. Parts the template
// lacks are null and skipped one by one, so a card with just a picture and a name takes the same
// path.
void PlayerElement::ShowPlayer(const std::string& id, const std::string& playerName, int32_t playerLevel,
                               const std::string& playerPortrait, int32_t biggestTrophyScore,
                               const std::optional<std::string>& playerLeague,
                               const trelk::game::model::SpecialIconInfo* specialIcon) {
  playerId = id;
  if (nameText != nullptr) ShowTyped(*nameText, playerName.empty() ? kEmptyPlayerName : playerName);
  // Without a translated prefix the text would be " 7"; trimming leaves "7".
  if (playerLevelText != nullptr) playerLevelText->SetText(Trimmed(LevelText(playerLevel)));
  UpdatePlayerTrophies(biggestTrophyScore, playerLeague);
  if (playerProfileIcon != nullptr) {
    if (uiHelper != nullptr && gameConfigHandler != nullptr) {
      uiHelper->SetPlayerProfileIconByID(playerPortrait, playerProfileIcon, *gameConfigHandler);
      // No picture at all would draw a blank square: show the empty player.
      if (playerProfileIcon->GetSprite() == nullptr) uiHelper->SetEmptyPlayerProfileIcon(playerProfileIcon);
    }
    // The overlays are children of the picture, so they are updated only where there is one.
    // Without a helper no sprite is found and they go off.
    UpdateLeagueAndMedal(playerLeague, specialIcon);
  }
}

std::string PlayerElement::LevelText(int32_t level) const {
  const std::string prefix =
      localisationRepository != nullptr ? localisationRepository->GetTranslation(UILabelConstants::PlayerLevelPrefix)
                                        : "";
  return FormatIndexed("{0} {1}", {prefix, std::to_string(level)});
}

// Read anew at each use, because the handler's configuration can be replaced while the card lives.
// Don't keep the pointer; it is null without a handler or a loaded configuration.
const trelk::gameconfig::GameConfig* PlayerElement::Config() const {
  return gameConfigHandler != nullptr ? gameConfigHandler->config.get() : nullptr;
}

// The bar runs from 0 to what the next league requires: 250 trophies with the next league at 400
// give a bar of 400 filled to 250. With no league, no configuration or no league above, the bar
// carries just the number.
void PlayerElement::UpdatePlayerTrophies(int32_t score, const std::optional<std::string>& league) {
  if (biggestTrophyScoreText != nullptr) biggestTrophyScoreText->SetText(std::to_string(score));
  if (trophyBar == nullptr) return;
  const trelk::gameconfig::GameConfig* config = Config();
  const trelk::gameconfig::LeagueTemplate* next =
      config != nullptr && league.has_value() ? config->GetNextLeague(league) : nullptr;
  if (next != nullptr) {
    trophyBar->Init(0, next->requiredTrophies, score, false);
  } else {
    trophyBar->InitEmpty(std::to_string(score));
  }
}

// The badge and the medal go through the same steps apart from each other: find a sprite or leave
// it null, make the image on first need, otherwise hide the one an earlier player left.
void PlayerElement::UpdateLeagueAndMedal(const std::optional<std::string>& league,
                                         const trelk::game::model::SpecialIconInfo* specialIcon) {
  // A badge whose picture the sheet lacks stays off rather than showing a
  // blank square.
  platform::ui::SpriteRef badge;
  const trelk::gameconfig::GameConfig* config = Config();
  if (showLeagueIcon && config != nullptr && league.has_value() && !league->empty()) {
    if (const trelk::gameconfig::LeagueTemplate* t = config->GetLeagueById(league)) {
      // A league drawn without an icon name has its badge under its id.
      const std::string icon = Str(t->icon);
      // A league "bronze" without an icon name is looked up as "league_bronze".
      badge = FindSprite(kLeagueSheet, icon.empty() ? "league_" + *league : icon);
    }
  }
  if (badge != nullptr && playerProfileIcon != nullptr) {
    if (leagueIconImage == nullptr) {
      // The badge is centred on the picture's top edge with 0.3 of its height standing above it.
      leagueIconImage = &Overlay(*playerProfileIcon, "LeagueImage", BadgeSize(42, 26), {0.5f, 1}, {0.5f, 0.7f});
    }
    // The image may have been switched off for an earlier player.
    leagueIconImage->Object().SetActive(true);
    leagueIconImage->SetSprite(std::move(badge));
  } else if (leagueIconImage != nullptr) {
    leagueIconImage->Object().SetActive(false);
  }

  platform::ui::SpriteRef medal;
  // The expiry is compared with server time in milliseconds, and a medal at its exact expiry is
  // already over. The check runs just here, so a medal on screen stays until the next update.
  if (specialIcon != nullptr && showSpecialIcon && specialIcon->icon != LeaderboardChampion::None &&
      globalContext != nullptr && globalContext->serverTime.NowMs() < specialIcon->expiryTime) {
    const auto found = GameConfigConstants::LeaderboardChampionSprites.find(specialIcon->icon);
    if (found != GameConfigConstants::LeaderboardChampionSprites.end()) medal = FindSprite(kLeagueSheet, found->second);
  }
  if (medal != nullptr && playerProfileIcon != nullptr) {
    if (medalIconImage == nullptr) {
      // The medal starts a tenth of the picture's width from the left and hangs a tenth of its own
      // height below the bottom edge.
      medalIconImage = &Overlay(*playerProfileIcon, "MedalImage", BadgeSize(20, 16), {0.1f, 0}, {0, 0.1f});
    }
    medalIconImage->Object().SetActive(true);
    medalIconImage->SetSprite(std::move(medal));
  } else if (medalIconImage != nullptr) {
    medalIconImage->Object().SetActive(false);
  }
}

// Null means no picture to the callers, which then switch the overlay off.
platform::ui::SpriteRef PlayerElement::FindSprite(const std::string& sheet, const std::string& sprite) const {
  if (uiHelper == nullptr || uiHelper->spritesheetPool() == nullptr || sprite.empty()) return nullptr;
  return uiHelper->spritesheetPool()->GetSprite(sheet, sprite);
}

platform::ui::Vector2 PlayerElement::BadgeSize(float side, float smallest) const {
  // The badges are drawn for a picture of 100; a smaller picture gets
  // smaller badges, down to a size that still reads.
  float scale = 1;
  if (playerProfileIcon != nullptr) {
    if (const auto* rt = playerProfileIcon->Object().GetComponent<ui::RectTransform>()) {
      const ui::Vector2 size = rt->Size();
      const float picture = std::min(size.x, size.y);
      if (picture > 0) scale = std::min(1.0f, picture / 100.0f);
    }
  }
  const float badge = std::max(std::min(side, smallest), side * scale);
  return {badge, badge};
}

// An alliance without its core data still counts as one: the name is empty and the default badge
// is used.
void PlayerElement::ShowClan(const trelk::game::model::AllianceTO* alliance) {
  if (alliance != nullptr) {
    const trelk::game::model::AllianceCoreTO* core = alliance->coreInfo.get();
    if (clanNameText != nullptr) ShowTyped(*clanNameText, core != nullptr ? Str(core->name) : "");
    if (clanIcon != nullptr) {
      // Switched on before the sprite is set, as the card may last have shown a player without an
      // alliance; it goes off again below if no sprite came.
      clanIcon->Object().SetActive(true);
      std::string badge = core != nullptr ? Str(core->badgeId) : "";
      if (badge.empty()) badge = UIHelper::kDefaultAllianceSprite;
      const trelk::gameconfig::GameConfig* config = Config();
      if (uiHelper != nullptr) {
        uiHelper->SetAllianceProfileIcon(config != nullptr ? config->allianceIcons.Find(badge) : nullptr, clanIcon);
      }
      if (clanIcon->GetSprite() == nullptr) clanIcon->Object().SetActive(false);
    }
    return;
  }
  // Without an alliance the badge goes off, and the text is either the translated message, where
  // the screen asks for it, or empty.
  if (clanIcon != nullptr) clanIcon->Object().SetActive(false);
  if (clanNameText != nullptr) {
    clanNameText->SetText(showMessageWhenNoClan && localisationRepository != nullptr
                              ? localisationRepository->GetTranslation(UILabelConstants::NoClan)
                              : "");
  }
}

// The overlays are hidden and not destroyed, so the next player reuses them. The services and the
// show flags keep their values.
void PlayerElement::ShowEmpty() {
  playerId.clear();
  if (nameText != nullptr) nameText->SetText("");
  if (playerLevelText != nullptr) playerLevelText->SetText("");
  if (clanNameText != nullptr) clanNameText->SetText("");
  if (biggestTrophyScoreText != nullptr) biggestTrophyScoreText->SetText("");
  if (uiHelper != nullptr) uiHelper->SetEmptyPlayerProfileIcon(playerProfileIcon);
  if (clanIcon != nullptr) clanIcon->Object().SetActive(false);
  if (trophyBar != nullptr) trophyBar->InitEmpty("");
  if (leagueIconImage != nullptr) leagueIconImage->Object().SetActive(false);
  if (medalIconImage != nullptr) medalIconImage->Object().SetActive(false);
}

void PlayerElement::UpdatePlayerLevel(int32_t level) {
  if (playerLevelText != nullptr) playerLevelText->SetText(LevelText(level));
}

// Changes the name alone, and an empty one stays empty instead of becoming the fallback.
void PlayerElement::UpdatePlayerName(const std::string& name) {
  if (nameText != nullptr) ShowTyped(*nameText, name);
}
