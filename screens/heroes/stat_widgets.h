#pragma once

// Small hero widgets the hero, spell, deck and profile screens place: a
// skin pager's dot, the player's XP bar, and one statistic line of a hero or
// a spell with its count-up towards a new value.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gameconfig/spell_templates.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/bars/count_sound.h"

class GlobalContext;
class ClientLocalisationRepository;
class UIHelper;
class AudioService;
class UpgradeBar;
class UIPopup;
class UserProfile;
class SpriteOverrider;
namespace trelk::gameconfig {
class GameConfigHandler;
}

// One line of a hero's stat list.
struct HeroStat {
  std::string statSpriteName;
  std::string labelName;
  float value = 0;
  std::string valueString;
  std::optional<std::string> upgradeValue;
  std::optional<std::string> labelName2;

  HeroStat(std::string sprite, std::string label, int32_t value, std::optional<std::string> upgrade);
  HeroStat(std::string sprite, std::string label, std::string valueText, float value,
           std::optional<std::string> upgrade);
  HeroStat(std::string sprite, std::string label, float value, std::optional<std::string> upgrade);

  // "+d" or "-d" of the next level's value minus this one; "" within 0.01.
  std::string GetDifference(const HeroStat& next) const;
};

// A spell's stat line, as the spell templates build it.
using SpellViewStat = trelk::gameconfig::spells::SpellViewStat;
SpellViewStat MakeSpellViewStat(std::string name, int32_t value, std::optional<std::string> upgrade);
SpellViewStat MakeSpellViewStat(std::string name, float value, std::optional<std::string> upgrade);

// One dot of a dotted pager; it grows when selected.
class SelectionDot : public platform::engine::Component {
 public:
  static constexpr float kAnimationSeconds = 0.25f;
  // Every change animates, `instant` or not.
  void SetSelected(bool selected, bool instant);

  platform::ui::LayoutElement* layoutElement = nullptr;
  float selectedWidth = 24;
  float nonSelectedScale = 0.6f;
  float nonSelectedWidth = 0;
  platform::ui::RectTransform* rect = nullptr;

 protected:
  void Awake() override;
};

// The local player's XP towards the next player level.
class ExperienceBar : public platform::engine::Component {
 public:
  void InitDependencies(GlobalContext& globalContext);
  // Measured against the local player's next level.
  void UpdateXpBar(int32_t xp, bool animate);
  // Measured against the level after `playerLevel`: another player's bar.
  void UpdateXpBar(int32_t xp, bool animate, int32_t playerLevel);
  float animationDelayTime() const { return animationDelayTime_; }
  void setAnimationDelayTime(float seconds) { animationDelayTime_ = seconds; }
  bool isAnimating() const;

  UpgradeBar* upgradeBar = nullptr;
  int32_t currentXp = -1;
  int32_t playerLevel = 0;
  const trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;
  UserProfile* localPlayer = nullptr;

 private:
  void Draw(int32_t xp, bool animate, int32_t level);

  float animationDelayTime_ = 0;
};

// One statistic line with its count-up.
class StatDisplay : public platform::engine::Component {
 public:
  static constexpr const char* kUpgradeGreen = "#00E414";
  virtual void InitDependencies(GlobalContext& globalContext, UIPopup* parentPopup);
  virtual void ResetColor();
  virtual void UseUpgradeColor();
  // Waits `delayBeforeUpdate`, then counts the value text towards `target`
  // at `updateSpeed` units a second; `onDone` runs at the end.
  platform::engine::Task<> UpgradeStatRoutine(float target, std::function<void()> onDone);
  bool isUpdating() const { return isUpdating_; }
  // Ends a running count-up without its completion, giving its sound back.
  void StopCounting();

  platform::ui::Label* valueText = nullptr;
  platform::ui::Label* labelText = nullptr;
  platform::ui::Color originalTextColor;
  float statValue = 0;
  float delayBeforeUpdate = 0.5f;
  float updateSpeed = 25;

  GlobalContext* globalContext = nullptr;
  const UIHelper* uiHelper = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  AudioService* audioService = nullptr;
  UIPopup* parentPopup = nullptr;

 protected:
  void OnDisable() override;
  void OnDestroy() override;
  // Counts to `target` and shows `onDone`'s record, or at once when the line
  // cannot run tasks.
  void StartCount(float target, std::function<void()> onDone);

  bool isUpdating_ = false;
  platform::ui::Color green_;
  CountSoundOwner sound_;
  CountSoundHold hold_;
  platform::engine::TaskHandle count_;
};

class HeroStatDisplay : public StatDisplay {
 public:
  void ResetColor() override;
  void UseUpgradeColor() override;
  void ShowStat(const HeroStat& stat);
  void UpgradeStat(const HeroStat& stat);
  float GetUpgradeTime(const HeroStat& stat) const;

  platform::ui::Image* statIcon = nullptr;
  platform::ui::Label* labelText2 = nullptr;
  platform::ui::Label* levelUpgradeValueText = nullptr;
  SpriteOverrider* iconBGChanger = nullptr;
};

class SpellViewStatDisplay : public StatDisplay {
 public:
  void ShowStat(const SpellViewStat& stat, bool upgradable);
  void UpgradeStat(const SpellViewStat& stat, bool upgradable);

  platform::ui::Label* valueDifferenceText = nullptr;
};
