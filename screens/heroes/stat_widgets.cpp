/*
 * Turns stat records into text and drives the widgets that show them: a pager dot, the XP bar, and
 * the stat lines of heroes and spells. Each stat record carries a text to show and a float to
 * calculate with. A stat line remembers the float it last showed in statValue; UpgradeStat
 * compares a new record with it and either shows the record at once or starts a count. The count
 * runs as a task in StatDisplay, and its completion shows the full record, which also moves
 * statValue on. InitDependencies must run first, because it takes the line's plain colour and its
 * services.
 */
#include "screens/heroes/stat_widgets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "gameconfig/game_config.h"
#include "gameconfig/loading/config_handler.h"
#include "gameconfig/progression_templates.h"
#include "platform/engine/engine.h"
#include "platform/tween/engine_tweens.h"
#include "player/player_parts.h"
#include "player/player_services.h"
#include "player/player_state.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_effects.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/color_x.h"

namespace {

using platform::engine::WeakRef;

constexpr const char* kHeroStatSheet = "HeroProfilePopup";

std::string OneDecimal(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

// A float as a person writes it: no trailing zeros, no exponent for the
// sizes stats have, and float noise past six digits dropped.
std::string PlainDecimal(float v) {
  // Large enough for the longest "%.6f" of a finite float: a sign, 39 digits, the point, six
  // decimals and the terminator make 48.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v));
  std::string s = buf;
  // "%.6g" turns to an exponent from a million upwards and below 0.0001. 1234567 first prints as
  // 1.23457e+06, is printed again as 1234567.000000, and loses its zeros and then its point.
  if (s.find_first_of("eE") != std::string::npos) {
    std::snprintf(buf, sizeof buf, "%.6f", static_cast<double>(v));
    s = buf;
    // Zeros are stripped only when there is a point, so the zeros of a whole number such as
    // 1000000 stay.
    if (s.find('.') != std::string::npos) {
      while (!s.empty() && s.back() == '0') s.pop_back();
      if (!s.empty() && s.back() == '.') s.pop_back();
    }
  }
  // A tiny negative such as -0.0000001 rounds to -0.000000 and is trimmed to "-0", which would
  // show a sign on nothing.
  return s == "-0" ? "0" : s;
}

// Whole numbers only: an optional sign, then digits.
std::optional<long long> ParseWhole(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // The sign is stepped over here and applied at the return, because from_chars does not accept a
  // leading plus. A sign with nothing behind it is no number.
  size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  long long v = 0;
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(first, last, v);
  // Both checks are needed: ec catches text without digits and values too large for long long,
  // while ptr catches leftovers, so "12.5" and "10%" are refused instead of read as 12 and 10.
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return text[0] == '-' ? -v : v;
}

float FrameSeconds(const platform::engine::Component& c) {
  return static_cast<float>(c.GetEngine().GetTime().FrameTime());
}

void SetColor(platform::ui::Label* label, platform::ui::Color c) {
  if (label != nullptr) label->SetColor(c);
}

}  // namespace

// ---- records ----------------------------------------------------------------

HeroStat::HeroStat(std::string sprite, std::string label, int32_t v, std::optional<std::string> upgrade)
    : statSpriteName(std::move(sprite)),
      labelName(std::move(label)),
      value(static_cast<float>(v)),
      valueString(std::to_string(v)),
      upgradeValue(std::move(upgrade)) {}

// The text is shown as given and the float is used for differences and counts, so the caller must
// pass two forms of the same value.
HeroStat::HeroStat(std::string sprite, std::string label, std::string valueText, float v,
                   std::optional<std::string> upgrade)
    : statSpriteName(std::move(sprite)),
      labelName(std::move(label)),
      value(v),
      valueString(std::move(valueText)),
      upgradeValue(std::move(upgrade)) {}

HeroStat::HeroStat(std::string sprite, std::string label, float v, std::optional<std::string> upgrade)
    : statSpriteName(std::move(sprite)),
      labelName(std::move(label)),
      value(v),
      valueString(OneDecimal(v)),
      upgradeValue(std::move(upgrade)) {}

// Works on the floats, not on the shown texts: 100 to 112.5 gives "+12.5" and 50 to 48 gives "-2".
std::string HeroStat::GetDifference(const HeroStat& next) const {
  const float d = next.value - value;
  // The sign is written once, in front of the size of the change.
  if (d > 0.01f) return "+" + PlainDecimal(d);
  if (d < -0.01f) return "-" + PlainDecimal(-d);
  return {};
}

SpellViewStat MakeSpellViewStat(std::string name, int32_t value, std::optional<std::string> upgrade) {
  return SpellViewStat(std::move(name), std::to_string(value), static_cast<float>(value), std::move(upgrade));
}
// The text is rounded to one decimal while the float keeps its precision: 12.34 shows as "12.3"
// but still counts from 12.34.
SpellViewStat MakeSpellViewStat(std::string name, float value, std::optional<std::string> upgrade) {
  return SpellViewStat(std::move(name), OneDecimal(value), value, std::move(upgrade));
}

// ---- SelectionDot -----------------------------------------------------------

void SelectionDot::Awake() {
  // The width laid out for the dot becomes its resting width, replacing whatever nonSelectedWidth
  // held. Without a layout element the field stays as it is.
  if (layoutElement != nullptr) nonSelectedWidth = layoutElement->PreferredSize(0);
  rect = Object().GetComponent<platform::ui::RectTransform>();
  // The first look is set, not animated: nothing was shown before it.
  if (rect != nullptr) rect->SetLocalScale({nonSelectedScale, nonSelectedScale, 1});
}

void SelectionDot::SetSelected(bool selected, bool /*instant*/) {
  platform::tween::TweenManager& tweens = platform::tween::EngineTweens::Of(GetEngine()).Tweens();
  // One id per dot: a new choice replaces the running one where it stands.
  const std::string id = "SelectionDot-" + std::to_string(reinterpret_cast<uintptr_t>(this));
  // Must come before the new tweens are made, since the scale and width tweens both carry this id
  // and would be ended with the old ones.
  tweens.Kill(id);
  const float scale = selected ? 1.0f : nonSelectedScale;
  const float width = selected ? selectedWidth : nonSelectedWidth;
  if (rect != nullptr) {
    // The tween's functions hold a raw pointer, so the tween is linked to the life of the
    // component it writes to.
    platform::ui::RectTransform* r = rect;
    tweens
        .To([r] { return r->LocalScale().x; },
            [r](float k) { r->SetLocalScale({k, k, 1}); }, scale, kAnimationSeconds)
        .SetId(id)
        .SetLink(r->LifeToken());
  }
  if (layoutElement != nullptr) {
    platform::ui::LayoutElement* e = layoutElement;
    tweens
        .To([e] { return e->PreferredSize(0); }, [e](float w) { e->SetPreferredWidth(w); }, width,
            kAnimationSeconds)
        .SetId(id)
        .SetLink(e->LifeToken());
  }
}

// ---- ExperienceBar ----------------------------------------------------------

void ExperienceBar::InitDependencies(GlobalContext& context) {
  gameConfigHandler = context.gameConfigHandler.get();
  localPlayer = context.GetLocalPlayerOrNull();
  if (upgradeBar != nullptr) upgradeBar->InitDependencies(context.templatePool.get());
  // No real amount equals -1, so the UpdateXpBar(0, false) below is not skipped as unchanged and
  // the bar gets its first drawing.
  currentXp = -1;
  if (localPlayer != nullptr && localPlayer->player && localPlayer->player->profile) {
    playerLevel = localPlayer->player->profile->level;
  }
  UpdateXpBar(0, false);
}

// The level is read from the profile at each call, with the last drawn level as the fallback. An
// unchanged amount returns before that.
void ExperienceBar::UpdateXpBar(int32_t xp, bool animate) {
  if (xp == currentXp) return;
  int32_t level = playerLevel;
  if (localPlayer != nullptr && localPlayer->player && localPlayer->player->profile) {
    level = localPlayer->player->profile->level;
  }
  Draw(xp, animate, level);
}

void ExperienceBar::UpdateXpBar(int32_t xp, bool animate, int32_t level) {
  // Another player's bar: a new level with the same amount draws too.
  if (xp == currentXp && level == playerLevel) return;
  Draw(xp, animate, level);
}

void ExperienceBar::Draw(int32_t xp, bool animate, int32_t level) {
  currentXp = xp;
  playerLevel = level;
  if (upgradeBar == nullptr) return;
  const trelk::gameconfig::GameConfig* config =
      gameConfigHandler != nullptr ? gameConfigHandler->config.get() : nullptr;
  // The bar measures against the entry of the level after this one: at level 4 its length is the
  // requiredXp of level 5.
  const trelk::gameconfig::PlayerLevelTemplate* next =
      config != nullptr ? config->GetPlayerLevelTemplate(level + 1) : nullptr;
  // Without a next level, without a configuration, or with a requirement below one there is
  // nothing to divide the XP by, so the bar is shown empty.
  if (next == nullptr || next->requiredXp < 1) {
    upgradeBar->InitEmpty("");
    return;
  }
  // The maximum goes in before the value, so that the value is measured against the new level's
  // length and not the old one's.
  upgradeBar->setMaxValue(next->requiredXp);
  if (animate) {
    upgradeBar->AnimateToValue(xp, animationDelayTime_, {});
  } else {
    upgradeBar->setCurrentValue(xp);
  }
}

bool ExperienceBar::isAnimating() const {
  if (upgradeBar == nullptr) return false;
  SliderAnimator* animator = upgradeBar->m_SliderAnimator.Get();
  // A bar that has reached its maximum counts as finished even while its animator still runs.
  return animator != nullptr && animator->isAnimating() && !upgradeBar->isSliderAtMax();
}

// ---- StatDisplay ------------------------------------------------------------

void StatDisplay::InitDependencies(GlobalContext& context, UIPopup* popup) {
  globalContext = &context;
  uiHelper = context.uiHelper.get();
  localisationRepository = context.localisationRepository.get();
  audioService = context.audioService.get();
  parentPopup = popup;
  if (popup != nullptr) {
    // Read when the sound starts: a header may replace the settings part.
    UserProfile* player = context.GetLocalPlayerOrNull();
    sound_.Set(audioService, player != nullptr ? SettingsOf(*player) : PlayerSettingsSource{}, popup);
  } else {
    sound_ = {};
  }
  // Must run while the line still has its plain colour: a line initialised while green would keep
  // green as its original. The label is reset to this same colour too.
  if (valueText != nullptr) originalTextColor = valueText->GetColor();
  green_ = ColorX::FromHex(kUpgradeGreen);
}

void StatDisplay::ResetColor() {
  SetColor(valueText, originalTextColor);
  SetColor(labelText, originalTextColor);
}

void StatDisplay::UseUpgradeColor() {
  SetColor(valueText, green_);
  SetColor(labelText, green_);
}

// Counts upwards only; for a target at or below statValue the loop is skipped and onDone shows the
// result after the delay. From 100 to 125 at 25 units a second the count takes about one second
// after the wait. statValue keeps the old value throughout, so a stopped count leaves the base for
// the next one unchanged.
platform::engine::Task<> StatDisplay::UpgradeStatRoutine(float target, std::function<void()> onDone) {
  co_await platform::engine::WaitSeconds(delayBeforeUpdate);
  isUpdating_ = true;
  hold_.Take(sound_);
  const float difference = target - statValue;
  // The starting value picks the format of the whole count: from 100 to 112.5 it runs through
  // whole numbers and the completion writes the exact text, while from 1.5 it runs with one
  // decimal.
  const float remainder = std::fmod(statValue, 1.0f);
  const float sign = difference > 0 ? 1.0f : (difference < 0 ? -1.0f : 0.0f);
  float current = statValue;
  while (current < target) {
    current += updateSpeed * FrameSeconds(*this) * sign;
    // Lands exactly on the target after a long frame, which also ends the loop. The bounds are in
    // order because the loop only runs while the target lies above statValue.
    current = std::clamp(current, statValue, target);
    if (valueText != nullptr) {
      valueText->SetText(std::fabs(remainder) < 0.01f ? std::to_string(static_cast<long long>(std::floor(current)))
                                                      : OneDecimal(current));
    }
    co_await platform::engine::NextFrame();
  }
  // The sound, the flag and the handle are given up before onDone, because the completion may call
  // SpellViewStatDisplay::ShowStat, whose StopCounting must not find this routine still in count_.
  hold_.Release();
  isUpdating_ = false;
  count_ = {};
  if (onDone) onDone();
}

// A count already running is dropped without its completion; the new record supersedes it.
void StatDisplay::StartCount(float target, std::function<void()> onDone) {
  StopCounting();
  // No frames would advance the count here, so the completion runs at once and the line still ends
  // on the new record.
  if (!Object().ActiveInHierarchy() || IsDestroyed()) {
    if (onDone) onDone();
    return;
  }
  count_ = StartTask(UpgradeStatRoutine(target, std::move(onDone)));
}

void StatDisplay::StopCounting() {
  count_.Stop();
  count_ = {};
  hold_.Release();
  // A stopped count is over: nothing waits for it any more.
  isUpdating_ = false;
}

void StatDisplay::OnDisable() {
  // When disabling ends the tasks, the routine never reaches its own tail, so the sound and the
  // flag are given back here.
  if (DisablingEndsTasks(*this)) StopCounting();
}

void StatDisplay::OnDestroy() { StopCounting(); }

// ---- HeroStatDisplay --------------------------------------------------------

void HeroStatDisplay::ResetColor() {
  StatDisplay::ResetColor();
  if (iconBGChanger != nullptr) iconBGChanger->SetUseOverrideSprite(false);
}

void HeroStatDisplay::UseUpgradeColor() {
  StatDisplay::UseUpgradeColor();
  if (iconBGChanger != nullptr) iconBGChanger->SetUseOverrideSprite(true);
}

void HeroStatDisplay::ShowStat(const HeroStat& stat) {
  if (uiHelper != nullptr && statIcon != nullptr) uiHelper->SetSpriteImage(kHeroStatSheet, stat.statSpriteName, statIcon);
  if (labelText != nullptr && localisationRepository != nullptr) {
    labelText->SetText(localisationRepository->GetTranslation(stat.labelName));
  }
  // A record without a second label clears the text, so a line used again does not keep the one
  // from its previous stat.
  if (labelText2 != nullptr) {
    const std::string key = stat.labelName2.value_or("");
    labelText2->SetText(key.empty() || localisationRepository == nullptr ? ""
                                                                         : localisationRepository->GetTranslation(key));
  }
  if (valueText != nullptr) valueText->SetText(stat.valueString);
  statValue = stat.value;

  const std::string upgrade = stat.upgradeValue.value_or("");
  if (upgrade.empty()) {
    if (levelUpgradeValueText != nullptr) levelUpgradeValueText->SetText("");
    ResetColor();
    return;
  }
  // "5" becomes "+5", while "+5" and "-5" stay as they are. "10%" is not a whole number and is
  // shown unchanged.
  std::string shown = upgrade;
  // A whole number of zero or more gains its plus; one that carries its sign
  // already keeps it as written.
  if (const auto whole = ParseWhole(upgrade); whole && *whole >= 0 && upgrade[0] != '+') shown = "+" + upgrade;
  if (levelUpgradeValueText != nullptr) {
    levelUpgradeValueText->SetText(shown);
    levelUpgradeValueText->SetColor(green_);
  }
  UseUpgradeColor();
}

// ShowStat of this class does not stop a running count, so the branch without a count stops it
// first; otherwise the next frame would write over the new text.
void HeroStatDisplay::UpgradeStat(const HeroStat& stat) {
  if (std::fabs(stat.value - statValue) < 0.01f) {
    StopCounting();
    ShowStat(stat);
    return;
  }
  // The record is copied into the completion, which runs after the caller has returned, and the
  // line is held weakly because it may be gone by then.
  WeakRef<HeroStatDisplay> self(this);
  StartCount(stat.value, [self, stat] {
    if (HeroStatDisplay* line = self.Get()) line->ShowStat(stat);
  });
}

// Seconds of counting only, without delayBeforeUpdate: from 100 to 150 at 25 a second gives 2. A
// lower value gives a negative time.
float HeroStatDisplay::GetUpgradeTime(const HeroStat& stat) const { return (stat.value - statValue) / updateSpeed; }

// ---- SpellViewStatDisplay ---------------------------------------------------

void SpellViewStatDisplay::ShowStat(const SpellViewStat& stat, bool upgradable) {
  // A count still running would replace the text again on its next frame.
  StopCounting();
  if (labelText != nullptr) labelText->SetText(stat.name);
  if (valueText != nullptr) valueText->SetText(stat.valueString);
  statValue = stat.value;
  const std::string upgrade = stat.upgradeValue.value_or("");
  // The difference is shown as the record carries it, with no plus added here, and is hidden when
  // the spell cannot be upgraded even if the record has one.
  if (valueDifferenceText != nullptr) valueDifferenceText->SetText(upgradable ? upgrade : "");
  if (upgradable && !upgrade.empty()) {
    UseUpgradeColor();
  } else {
    ResetColor();
  }
}

void SpellViewStatDisplay::UpgradeStat(const SpellViewStat& stat, bool upgradable) {
  if (std::fabs(stat.value - statValue) < 0.01f) {
    ShowStat(stat, upgradable);
    return;
  }
  WeakRef<SpellViewStatDisplay> self(this);
  StartCount(stat.value, [self, stat, upgradable] {
    if (SpellViewStatDisplay* line = self.Get()) line->ShowStat(stat, upgradable);
  });
}
