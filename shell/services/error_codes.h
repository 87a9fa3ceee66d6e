/*
 * Gives eight kinds of logged error their own int32_t number, running without a gap from 10011 to
 * 10018, so 10019 is the next value unused here.
 */
#pragma once

#include <cstdint>

// The codes that error log lines carry (MWLogger::Error, ErrorCh).
struct ErrorCodes {
  static constexpr int32_t ReplayMockSendingFailure = 10011;
  static constexpr int32_t SpellPoolError = 10012;
  static constexpr int32_t NewContentVersionIsOlderThanCurrent = 10013;
  static constexpr int32_t ItemFailure = 10014;
  static constexpr int32_t BattleDataConsistency = 10015;
  static constexpr int32_t MissingTemplate = 10016;
  static constexpr int32_t BattleFailure = 10017;
  static constexpr int32_t AssetsMissing = 10018;
};
