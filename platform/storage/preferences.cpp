#include "platform/storage/preferences.h"

#include <limits>

#include "platform/engine/engine_log.h"
#include "platform/json/json.h"

namespace platform::storage {

FilePreferences::FilePreferences(IFileSystem& files, std::string_view fileName, engine::EngineLog* log)
    : files_(files), path_(files.DataPath(fileName)), log_(log ? log : &engine::EngineLog::Default()) {
  Load();
}

void FilePreferences::Load() {
  if (!files_.FileExists(path_)) return;
  try {
    const json::Json doc = json::Parse(files_.ReadText(path_));
    if (!doc.is_object()) throw json::JsonError("preferences are not a JSON object");
    for (const auto& [key, v] : doc.items()) {
      if (v.is_string()) {
        values_[key] = v.get<std::string>();
      } else if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
          values_[key] = static_cast<int32_t>(n);
        }
      }
    }
  } catch (const std::exception& e) {
    values_.clear();
    // Keep the bad file for a look later, under a name no earlier copy holds.
    std::string aside = path_ + ".corrupt";
    for (int n = 1; files_.FileExists(aside); ++n) aside = path_ + ".corrupt." + std::to_string(n);
    std::string kept = "; kept as " + aside;
    try {
      files_.WriteBytes(aside, files_.ReadBytes(path_));
      files_.DeleteFile(path_);
    } catch (const std::exception&) {
      kept = "; it could not be set aside";
    }
    log_->Warning(std::string("preferences could not be read, starting empty: ") + e.what() + kept);
  }
}

bool FilePreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int32_t FilePreferences::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : defaultValue;
}

std::string FilePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void FilePreferences::SetInt(std::string_view key, int32_t value) {
  values_.insert_or_assign(std::string(key), value);
  Changed();
}

void FilePreferences::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  Changed();
}

void FilePreferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Changed();
}

void FilePreferences::DeleteAll() {
  values_.clear();
  Changed();
}

void FilePreferences::Changed() {
  try {
    Save();
  } catch (const std::exception& e) {
    // Values are never written to the log: they may be identities.
    log_->Warning(std::string("preferences not saved: ") + e.what());
  }
}

void FilePreferences::Save() {
  json::Json doc = json::Json::object();
  for (const auto& [key, v] : values_) {
    if (const int32_t* n = std::get_if<int32_t>(&v)) {
      doc[key] = *n;
    } else {
      doc[key] = std::get<std::string>(v);
    }
  }
  const std::string& dir = files_.PersistentDataPath();
  if (!dir.empty() && !files_.DirectoryExists(dir)) files_.CreateDirectories(dir);
  files_.WriteText(path_, json::Write(doc, true));
}

}  // namespace platform::storage
