#pragma once

// PLACEHOLDER: the chat view of the global chat or of a private room,
// filled by the chat's screens. The inbox and the private room code
// against this API.

#include <string>

#include "platform/engine/scene.h"

class GlobalContext;

class ChatUI : public platform::engine::Component {
 public:
  void InitDependencies(GlobalContext& globalContext);
  void Init(const std::string& roomName, const std::string& roomId);
  void StartRefreshUI();
  void StopRefreshUI();
};
