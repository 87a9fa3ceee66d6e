#pragma once

// The translation of the player's language: a map from label id to text,
// read from the stored file of the localisation directory, else from the
// built-in resource, and replaced by a newer version when the backend
// announces one. Only a download that reads as a translation of the language
// asked for is put in use and stored; anything else leaves the translation in
// use and its file as they were.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/common/enum_names.h"
#include "foundation/protobuf/keyed_map.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/config_info.h"
#include "gameconfig/loading/config_handler.h"
#include "platform/engine/task.h"
#include "platform/services/platform_services.h"
#include "player/records/player_records.h"
#include "simulation/battle_services.h"

namespace platform::http {
class IHttpClient;
}
namespace platform::resources {
class IResources;
}
namespace platform::storage {
class IFileSystem;
}

namespace trelk::i18n {

// Language lives with the player records, which store it too.

class TranslationString : public protobuf::Message<TranslationString> {
 public:
  std::optional<std::string> id;
  std::optional<std::string> translation;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, translation))
};

class TranslationConfiguration : public protobuf::Message<TranslationConfiguration> {
 public:
  std::optional<std::string> version;
  Language language = Language::ENGLISH;
  protobuf::KeyedMap<std::string, TranslationString> label;

  PB_FIELDS(PB_FIELD(1, version), PB_FIELD(2, language), PB_MAP(3, label, id))
};

using SystemLanguage = platform::services::DeviceLanguage;

}  // namespace trelk::i18n

// The battle code sees it through the interface LocalisationRepository.
class ClientLocalisationRepository final : public LocalisationRepository {
 public:
  using Language = trelk::i18n::Language;

  static constexpr std::string_view INVALID = "Invalid Text";
  static constexpr std::string_view kResourcePrefix = "localisation-";
  static constexpr std::string_view kFileExtension = ".bytes";
  static constexpr double UpdateWaitSeconds = 0.2;

  struct Services {
    const platform::resources::IResources& resources;
    platform::storage::IFileSystem& files;
    platform::http::IHttpClient& http;
  };

  // `localisationDirectoryPath` ends with the path separator (or is empty:
  // no stored files).
  ClientLocalisationRepository(Services services, Language language,
                         std::string localisationDirectoryPath);
  ~ClientLocalisationRepository() override;
  ClientLocalisationRepository(const ClientLocalisationRepository&) = delete;
  ClientLocalisationRepository& operator=(const ClientLocalisationRepository&) = delete;

  void SetLaunguage(Language language);
  // A switch that loses nothing: the language becomes current only when its
  // translation (the stored file, else the built-in resource) reads and
  // holds labels; otherwise the language and translation in use stay and
  // the answer is false.
  bool TrySetLanguage(Language language);
  Language GetLanguage() const { return gameLanguage_; }
  trelk::gameconfig::ContentVersion GetVersion() const;
  const trelk::i18n::TranslationConfiguration& Translation() const { return translation_; }
  bool IsTranslationVersionUpdating() const { return isTranslationVersionUpdating_; }
  const std::string& LocalisationDirectoryPath() const { return localisationDirectoryPath_; }

  // Brings the translation up to the announced version; started on the
  // global context for every reply header with localisation info.
  platform::engine::Task<> OnNewLocalisationReceived(
      std::optional<trelk::game::proto::ConfigInfo> configInfo);

  std::string GetTranslation(std::string_view id) const;
  std::string GetTranslation(const std::optional<std::string>& id) const override;
  std::string GetTranslation(const char* id) const { return GetTranslation(std::string_view(id)); }
  std::string GetTranslation(const std::string& id) const {
    return GetTranslation(std::string_view(id));
  }

  std::string GetCurrencyName(std::string_view id) const { return ByKey(id, "_CurrencyName"); }
  std::string GetQuestName(std::string_view id) const { return ByKey(id, "_QuestName"); }
  std::string GetIconName(std::string_view id) const { return ByKey(id, "_IconName"); }
  std::string GetHeroName(std::string_view id) const { return ByKey(id, "_HeroName"); }
  std::string GetHeroSkinName(std::string_view id) const { return ByKey(id, "_HeroSkinName"); }
  std::string GetSpellName(std::string_view id) const { return ByKey(id, "_SpellName"); }
  std::string GetSpellDescription(std::string_view id) const { return ByKey(id, "_SpellDesc"); }
  std::string GetWorldMapNodeName(std::string_view id) const {
    return ByKey(id, "_WorldMapNodeName");
  }
  std::string GetMapLevelName(std::string_view id) const { return ByKey(id, "_MapLevel"); }
  std::string GetLeagueName(std::string_view id) const { return ByKey(id, "_LeagueName"); }
  std::string GetGachaName(std::string_view id) const { return ByKey(id, "_GachaName"); }
  std::string GetGachaDescription(std::string_view id) const { return ByKey(id, "_GachaDesc"); }
  // Products have one text key.
  std::string GetProductName(std::string_view id) const { return ByKey(id, "_ProductDesc"); }
  template <common::NamedEnum E>
  std::string GetBattleModeName(E mode) const {
    return ByKey(common::NameOf(mode), "Name_BattleMode");
  }
  template <common::NamedEnum E>
  std::string GetBattleModeDesc(E mode) const {
    return ByKey(common::NameOf(mode), "Desc_BattleMode");
  }
  std::string GetEnum(std::string_view key) const { return ByKey(key, "_enum"); }
  // "{type}_{value}_enum"; `typeName` is the enumeration's simple name.
  template <common::NamedEnum E>
  std::string GetTypedEnum(std::string_view typeName, E value) const {
    return GetTranslation(TypedEnumKey(typeName, common::NameOf(value)));
  }
  static std::string TypedEnumKey(std::string_view typeName, std::string_view valueName);

  // Adds or replaces one entry in memory only.
  void AddMockTranslation(std::string_view id, std::string_view text);

  static Language MapSystemLanguage(trelk::i18n::SystemLanguage systemLanguage);
  // Whether the language's paragraphs read right to left.
  static bool ReadsRightToLeft(Language language) { return language == Language::Arabic; }
  // A phone set to the language writes short dates and times so (the UI
  // system's patterns: d, dd, M, MM, yyyy; h, H, HH, mm, tt).
  struct DateTimePatterns {
    std::string_view shortDate;
    std::string_view shortTime;
  };
  static DateTimePatterns DevicePatterns(Language language);

  // The stored file of a language: the directory, its name and ".bytes".
  std::string FilePath(Language language) const;
  static std::string ResourceName(Language language);
  static std::string DownloadUrl(std::string_view base,
                                 const trelk::gameconfig::ContentVersion& version);

 private:
  std::string ByKey(std::string_view id, std::string_view suffix) const;
  void LoadTranslation(Language language);
  std::optional<trelk::i18n::TranslationConfiguration> LoadLocalFile(Language language) const;
  std::optional<trelk::i18n::TranslationConfiguration> ReadUsable(Language language) const;
  platform::engine::Task<> LoadRemoteFullTranslation(std::string url, Language requested);
  void SaveTranslation(const trelk::i18n::TranslationConfiguration& translation);

  Services services_;
  bool isTranslationVersionUpdating_ = false;
  std::string localisationDirectoryPath_;
  trelk::i18n::TranslationConfiguration translation_;
  Language gameLanguage_ = Language::ENGLISH;
  // Tasks still running when the repository goes notice it through this.
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};
