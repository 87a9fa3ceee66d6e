/*
 * Keeps one translation in memory and answers text lookups from it by label id. The constructor
 * loads it at once, and a language change replaces it from the stored file or the built-in
 * resource. An announced version goes through a coroutine that waits its turn, downloads, checks
 * the bytes and only then swaps the translation and writes the file. The coroutines hold a weak
 * pointer to life_ and test it after each wait before they touch a member again. Read errors are
 * caught and logged here, so they do not reach callers as exceptions.
 */
#include "shell/services/localisation.h"

#include <exception>
#include <utility>

#include "foundation/common/logger.h"
#include "foundation/protobuf/operations.h"
#include "platform/engine/task.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"

PB_DEFINE_MESSAGE(trelk::i18n::TranslationString);
PB_DEFINE_MESSAGE(trelk::i18n::TranslationConfiguration);

using platform::engine::Task;
using trelk::gameconfig::ContentVersion;
using trelk::i18n::SystemLanguage;
using trelk::i18n::TranslationConfiguration;
using Language = ClientLocalisationRepository::Language;
using common::MWLogger;

namespace {

constexpr std::string_view kChannel = "Localisation";

// Merges into a fresh message, so a field absent from the bytes keeps its default: no version,
// ENGLISH, no labels. It may throw on damaged bytes, so each call sits in a try block.
TranslationConfiguration Read(std::span<const uint8_t> bytes) {
  TranslationConfiguration t;
  protobuf::MessageReader::MergeFrom(t, bytes);
  return t;
}

// A language read from the wire can be a number without an enumerator, and such a value has no
// name to build a file path from.
bool IsKnownLanguage(Language l) { return !common::FindName(l).empty(); }

}  // namespace

// The directory must be in place before the body runs, because SetLaunguage builds the stored
// file's path from it.
ClientLocalisationRepository::ClientLocalisationRepository(Services services, Language language,
                                               std::string localisationDirectoryPath)
    : services_(services), localisationDirectoryPath_(std::move(localisationDirectoryPath)) {
  SetLaunguage(language);
}

ClientLocalisationRepository::~ClientLocalisationRepository() = default;

// For 5 March 2024 at 14:07, German gives 05.03.2024 and 14:07, while ENGLISH gives 3/5/2024 and
// 2:07 PM. At 9:05, Russian writes 9:05 and German 09:05. A language without a case gets the
// ENGLISH patterns. The views point at string literals, so they stay valid for the whole run.
ClientLocalisationRepository::DateTimePatterns ClientLocalisationRepository::DevicePatterns(Language language) {
  // Day before month but in the United States, the year first in East
  // Asia; a 12-hour clock only where its AM and PM are the language's own.
  switch (language) {
    case Language::ChineseSimplified:
    case Language::ChineseTraditional: return {"yyyy/M/d", "H:mm"};
    case Language::Japanese: return {"yyyy/MM/dd", "H:mm"};
    case Language::Korean: return {"yyyy-MM-dd", "H:mm"};
    case Language::French:
    case Language::Italian:
    case Language::Portuguese: return {"dd/MM/yyyy", "HH:mm"};
    case Language::Spanish: return {"dd/MM/yyyy", "H:mm"};
    case Language::German: return {"dd.MM.yyyy", "HH:mm"};
    case Language::Russian: return {"dd.MM.yyyy", "H:mm"};
    case Language::Arabic: return {"dd/MM/yyyy", "HH:mm"};
    case Language::ENGLISH:
    default: return {"M/d/yyyy", "h:mm tt"};
  }
}

// Switches unconditionally: if nothing can be read, the language still changes and the translation
// becomes empty. TrySetLanguage is the variant that can refuse.
void ClientLocalisationRepository::SetLaunguage(Language language) {
  gameLanguage_ = language;
  LoadTranslation(language);
}

bool ClientLocalisationRepository::TrySetLanguage(Language language) {
  // ReadUsable is const and returns its result by value, so a failure here has changed neither the
  // translation nor the language.
  std::optional<TranslationConfiguration> read = ReadUsable(language);
  if (!read) return false;
  translation_ = std::move(*read);
  gameLanguage_ = language;
  return true;
}

std::optional<TranslationConfiguration> ClientLocalisationRepository::ReadUsable(Language language) const {
  const std::string path = FilePath(language);
  if (!path.empty() && services_.files.FileExists(path)) {
    try {
      TranslationConfiguration stored = Read(services_.files.ReadBytes(path));
      // A file can parse without error and still hold no text. It then counts as unusable, and the
      // built-in resource gets its chance below.
      if (!stored.label.empty()) return stored;
      MWLogger::ErrorCh(kChannel, 0, "The localisation file " + path + " holds no labels");
    } catch (const std::exception& e) {
      MWLogger::ErrorCh(kChannel, 0, "Cannot read the localisation file " + path + ": " + e.what());
    }
  }
  std::optional<TranslationConfiguration> builtIn = LoadLocalFile(language);
  if (builtIn && !builtIn->label.empty()) return builtIn;
  MWLogger::ErrorCh(kChannel, 0, "No usable translation for " + common::NameOf(language));
  return std::nullopt;
}

ContentVersion ClientLocalisationRepository::GetVersion() const {
  return ContentVersion(translation_.version);
}

// The parts are joined without adding a separator: the directory "loc/" and the name "French" give
// "loc/French.bytes". An empty result means that nothing is stored, and callers test for it before
// they touch the file system.
std::string ClientLocalisationRepository::FilePath(Language language) const {
  if (localisationDirectoryPath_.empty()) return {};
  return localisationDirectoryPath_ + common::NameOf(language) + std::string(kFileExtension);
}

std::string ClientLocalisationRepository::ResourceName(Language language) {
  return std::string(kResourcePrefix) + common::NameOf(language);
}

std::string ClientLocalisationRepository::DownloadUrl(std::string_view base,
                                                const ContentVersion& version) {
  return trelk::gameconfig::FullConfigUrl(base, version);
}

// Tries the same two sources as ReadUsable but accepts whatever parses, even a translation without
// labels.
void ClientLocalisationRepository::LoadTranslation(Language language) {
  const std::string path = FilePath(language);
  if (!path.empty() && services_.files.FileExists(path)) {
    try {
      // Read finishes before the assignment starts, so an exception leaves translation_ untouched
      // and control goes on to the resource.
      translation_ = Read(services_.files.ReadBytes(path));
      return;
    } catch (const std::exception& e) {
      // A damaged file must not leave the player without texts.
      MWLogger::ErrorCh(kChannel, 0, "Cannot read the localisation file " + path + ": " + e.what());
    }
  }
  if (auto fromResource = LoadLocalFile(language)) {
    translation_ = std::move(*fromResource);
    return;
  }
  MWLogger::ErrorCh(kChannel, 0, "No translation for " + common::NameOf(language));
  // The old texts belong to another language than the one now set, so they are dropped. Lookups
  // then answer INVALID.
  translation_ = TranslationConfiguration();
}

// A missing resource returns nothing without a log entry, as both callers report that themselves;
// one that exists but cannot be read is logged here.
std::optional<TranslationConfiguration> ClientLocalisationRepository::LoadLocalFile(
    Language language) const {
  const auto bytes = services_.resources.LoadBytes(ResourceName(language));
  if (!bytes) return std::nullopt;
  try {
    return Read(*bytes);
  } catch (const std::exception& e) {
    MWLogger::ErrorCh(kChannel, 0, "Cannot read the resource " + ResourceName(language) + ": " +
                                       e.what());
    return std::nullopt;
  }
}

Task<> ClientLocalisationRepository::OnNewLocalisationReceived(
    std::optional<trelk::game::proto::ConfigInfo> configInfo) {
  if (!configInfo) co_return;
  // This copy lives in the coroutine frame, so it can still be tested after the repository has
  // been destroyed.
  const std::weak_ptr<char> life = life_;
  const ContentVersion server(configInfo->version);
  const ContentVersion current = GetVersion();
  if (server.num == current.num) co_return;
  // A client ahead of the server is logged but not spared: with 12 here and 10 announced, the
  // download of 10 still goes ahead.
  if (current.num > server.num) {
    MWLogger::ErrorCh(kChannel, 0,
                      "Localisation client version " + std::to_string(current.num) +
                          " is greater than server version " + std::to_string(server.num));
  }
  // Announcements can overlap while a download is suspended. Later ones poll every
  // UpdateWaitSeconds until the flag clears, and must check life first, since the loop condition
  // reads a member.
  while (isTranslationVersionUpdating_) {
    co_await platform::engine::WaitSeconds(UpdateWaitSeconds);
    if (life.expired()) co_return;
  }
  // Nothing suspends between the loop's last test and this line. The guard is also handed life,
  // because the repository may be gone by the time the download below returns.
  trelk::gameconfig::UpdateFlag updating(isTranslationVersionUpdating_, life);
  // Taken after the wait, so a language change made while waiting is respected. A change during
  // the download is caught by comparing against this value later.
  const Language requested = gameLanguage_;
  co_await LoadRemoteFullTranslation(DownloadUrl(configInfo->urlToDownload.value_or(""), server),
                                     requested);
}

// The url is taken by value so that the coroutine owns it across the suspension; the messages
// below still need it.
Task<> ClientLocalisationRepository::LoadRemoteFullTranslation(std::string url, Language requested) {
  const std::weak_ptr<char> life = life_;
  trelk::gameconfig::ConfigDownload download =
      co_await trelk::gameconfig::DownloadBytes(services_.http, url);
  // Must come before anything else after the download, since translation_ and gameLanguage_ are
  // members.
  if (life.expired()) co_return;
  if (!download.error.empty()) {
    MWLogger::ErrorCh(kChannel, 0,
                      "Error downloading localisation from " + url + ". " + download.error);
    co_return;
  }
  MWLogger::LogCh(kChannel, "Localisation download: " + std::to_string(download.body.size()) +
                                " bytes");
  // Parsed into a local, so that a damaged or refused download never touches the translation in
  // use.
  TranslationConfiguration received;
  try {
    received = Read(download.body);
  } catch (const std::exception& e) {
    MWLogger::ErrorCh(kChannel, 0, "Unreadable localisation from " + url + ": " + e.what());
    co_return;
  }
  // The language names the file written, so it must be one the client
  // knows, and a translation of another language than the one asked for
  // (a stale announcement after a language change) would swap the player's
  // language behind their back.
  std::string refusal;
  // Without a version, later announcements would have nothing to be compared with.
  if (!received.version || received.version->empty()) {
    refusal = "it carries no version";
  } else if (!IsKnownLanguage(received.language)) {
    refusal = "it names the unknown language " + common::NameOf(received.language);
  } else if (received.language != requested || gameLanguage_ != requested) {
    refusal = "it is " + common::NameOf(received.language) + ", not " + common::NameOf(gameLanguage_);
  }
  if (!refusal.empty()) {
    MWLogger::ErrorCh(kChannel, 0, "Localisation from " + url + " refused: " + refusal);
    co_return;
  }
  // In use first, stored second: a failed write costs only the stored copy. The language
  // assignment below changes nothing in value, as the check above has proved the two equal.
  translation_ = std::move(received);
  gameLanguage_ = translation_.language;
  SaveTranslation(translation_);
}

void ClientLocalisationRepository::SaveTranslation(const TranslationConfiguration& translation) {
  // The path comes from the translation's own language, which the caller has already checked to be
  // a known one.
  const std::string path = FilePath(translation.language);
  if (path.empty()) return;
  try {
    services_.files.CreateDirectories(localisationDirectoryPath_);
    services_.files.WriteBytes(path, protobuf::MessageWriter::ToBytes(translation));
  } catch (const std::exception& e) {
    // The translation stays in use; the next start reads the older file.
    MWLogger::ErrorCh(kChannel, 0, std::string("Cannot store the localisation: ") + e.what());
  }
}

// An unknown id and an entry without text differ: the first gives "Invalid Text", the second an
// empty string.
std::string ClientLocalisationRepository::GetTranslation(std::string_view id) const {
  const trelk::i18n::TranslationString* entry = translation_.label.Find(std::string(id));
  if (entry == nullptr) return std::string(INVALID);
  return entry->translation.value_or(std::string());
}

std::string ClientLocalisationRepository::GetTranslation(const std::optional<std::string>& id) const {
  if (!id) return std::string(INVALID);
  return GetTranslation(std::string_view(*id));
}

// No separator is added, so the suffix must bring its own: "Gold" and "_CurrencyName" give
// "Gold_CurrencyName", while "Duel" and "Name_BattleMode" give "DuelName_BattleMode".
std::string ClientLocalisationRepository::ByKey(std::string_view id, std::string_view suffix) const {
  std::string key(id);
  key += suffix;
  return GetTranslation(std::string_view(key));
}

// The type name keeps equal value names apart: "Rarity" and "Epic" give "Rarity_Epic_enum", where
// GetEnum would look up just "Epic_enum".
std::string ClientLocalisationRepository::TypedEnumKey(std::string_view typeName,
                                                 std::string_view valueName) {
  std::string key(typeName);
  key += '_';
  key += valueName;
  key += "_enum";
  return key;
}

// The entry lasts until the next language load or accepted download replaces the whole
// translation.
void ClientLocalisationRepository::AddMockTranslation(std::string_view id, std::string_view text) {
  const std::string key(id);
  if (auto* entry = translation_.label.Find(key)) {
    entry->translation = std::string(text);
    return;
  }
  trelk::i18n::TranslationString s;
  // The label map is declared as keyed by the entry's id field, so the id must equal the key it is
  // added under.
  s.id = key;
  s.translation = std::string(text);
  translation_.label.Add(key, std::move(s));
}

Language ClientLocalisationRepository::MapSystemLanguage(SystemLanguage systemLanguage) {
  switch (systemLanguage) {
    case SystemLanguage::Arabic: return Language::Arabic;
    case SystemLanguage::French: return Language::French;
    case SystemLanguage::German: return Language::German;
    case SystemLanguage::Italian: return Language::Italian;
    case SystemLanguage::Japanese: return Language::Japanese;
    case SystemLanguage::Korean: return Language::Korean;
    case SystemLanguage::Portuguese: return Language::Portuguese;
    case SystemLanguage::Russian: return Language::Russian;
    case SystemLanguage::Spanish: return Language::Spanish;
    case SystemLanguage::ChineseSimplified: return Language::ChineseSimplified;
    case SystemLanguage::ChineseTraditional: return Language::ChineseTraditional;
    // English devices and those in a language without a case above both end here.
    default: return Language::ENGLISH;
  }
}
