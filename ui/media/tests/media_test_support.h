#pragma once

// Shared by the media tests: translations of the time words, and WAV files
// of a tone written into a folder.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "simulation/battle_services.h"

namespace media_test {

// Short English words; a key it lacks gives the repository's placeholder.
class Words final : public LocalisationRepository {
 public:
  std::map<std::string, std::string> words = {
      {"TimeFormatYear", "year"},   {"TimeFormatYears", "years"},
      {"TimeFormatMonth", "month"}, {"TimeFormatMonths", "months"},
      {"TimeFormatDay", "day"},     {"TimeFormatDays", "days"},
      {"TimeFormatDay_Short", "d"}, {"TimeFormatDays_Short", "ds"},
      {"TimeFormatHour", "hour"},   {"TimeFormatHours", "hours"},
      {"TimeFormatMinute", "min"},  {"TimeFormatMinutes", "mins"},
      {"TimeFormatSeconds", "sec"}, {"TimeFormatJustNow", "just now"},
      {"TimeFormatAgo", "{0} ago"},
  };
  std::string GetTranslation(const std::optional<std::string>& key) const override {
    if (!key) return kInvalidText;
    auto it = words.find(*key);
    return it == words.end() ? kInvalidText : it->second;
  }
};

// A mono 16-bit PCM WAV file of a sine tone at `path`.
inline void WriteTone(const std::filesystem::path& path, double seconds, double hz = 440) {
  const uint32_t rate = 22050;
  const auto n = static_cast<uint32_t>(seconds * rate);
  std::vector<int16_t> pcm(n);
  for (uint32_t i = 0; i < n; ++i) {
    pcm[i] = static_cast<int16_t>(6000 * std::sin(2 * std::numbers::pi * hz * i / rate));
  }
  std::filesystem::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = n * 2;
  f.write("RIFF", 4);
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

}  // namespace media_test
