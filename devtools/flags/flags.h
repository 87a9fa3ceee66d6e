/*
 * Gives each developer switch a stored key through a compile-time name table, which EnumNames
 * hands out by the type of its argument.
 */
#pragma once

// Developer switches stored in the preferences, one integer (1 on, 0 off)
// under each switch's name; every read asks the store.

#include <cstdint>

#include "foundation/common/enum_names.h"

namespace platform::storage {
class IPreferences;
}

class FlagsService {
 public:
  // Values are stored by name, not by number, so the gaps at 3 and 9 do no harm. Changing a name
  // in the table below leaves values stored under the old one unread.
  enum class Flag : int32_t {
    IsDebug = 0,
    EnableCoolDownBar = 1,
    UsingOnScreenControls = 2,
    ShowingTicks = 4,
    HideDamage = 5,
    SkipTutorial = 6,
    HideBattleHud = 7,
    ShowFPS = 8,
    ShowBattleLag = 10,
    FastMockReset = 11,
    LinkAccountOnLogin = 12,
  };

  explicit FlagsService(platform::storage::IPreferences& preferences) : preferences_(&preferences) {}

  void SetFlag(Flag flag, bool value);
  // A key never written reads as off.
  bool GetFlag(Flag flag) const;
  // A stored value other than 1 is off even when the default is true.
  bool GetFlag(Flag flag, bool defaultValue) const;

 private:
  // Not owned: the store must outlive the service.
  platform::storage::IPreferences* preferences_;
};

// The size must match the entries, so a new flag needs an enum value, a row here and a higher
// count.
inline constexpr common::EnumNameTable<FlagsService::Flag, 11> kFlagNames{{
    {FlagsService::Flag::IsDebug, "IsDebug"},
    {FlagsService::Flag::EnableCoolDownBar, "EnableCoolDownBar"},
    {FlagsService::Flag::UsingOnScreenControls, "UsingOnScreenControls"},
    {FlagsService::Flag::ShowingTicks, "ShowingTicks"},
    {FlagsService::Flag::HideDamage, "HideDamage"},
    {FlagsService::Flag::SkipTutorial, "SkipTutorial"},
    {FlagsService::Flag::HideBattleHud, "HideBattleHud"},
    {FlagsService::Flag::ShowFPS, "ShowFPS"},
    {FlagsService::Flag::ShowBattleLag, "ShowBattleLag"},
    {FlagsService::Flag::FastMockReset, "FastMockReset"},
    {FlagsService::Flag::LinkAccountOnLogin, "LinkAccountOnLogin"},
}};
constexpr const auto& EnumNames(FlagsService::Flag) { return kFlagNames; }
