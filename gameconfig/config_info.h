#pragma once

// The version and download place of a game configuration, as the backend
// announces it in reply headers and in a battle's init settings.

#include <optional>
#include <string>

#include "foundation/protobuf/message.h"

namespace trelk::game::proto {

class ConfigInfo : public protobuf::Message<ConfigInfo> {
 public:
  // The announced version text ("57", "57.b").
  std::optional<std::string> version;
  // The base address the download paths are appended to.
  std::optional<std::string> urlToDownload;

  PB_FIELDS(PB_FIELD(1, version), PB_FIELD(2, urlToDownload))
};

}  // namespace trelk::game::proto

PB_EXTERN_OWNED(trelk::game::proto::ConfigInfo);
