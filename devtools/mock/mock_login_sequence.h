#pragma once

// The offline login: starts the mock service on a new "GameNet", takes the
// saved mock player (or builds a new one) and opens the game where the
// player stands in the tutorial. It sends no command at all.

#include <functional>
#include <optional>
#include <string>

#include "devtools/mock/mock_game_rpc_service.h"
#include "devtools/mock/mock_player_file.h"
#include "net/login/login_context.h"
#include "net/login/login_sequence.h"

namespace platform::engine {
class GameObject;
}

// Where the mock's "GameNet" lives: the battle-session container in the
// shell; the engine one below elsewhere.
class IMockGameNetHost {
 public:
  virtual ~IMockGameNetHost() = default;
  // Replaces any earlier "GameNet" by a new one holding a fresh mock
  // service, initialised and bound as the client's game service.
  virtual MockGameRpcService& StartMockGameNet() = 0;
};

// "GameNet" as a root object of an engine; `bind` makes the service the
// client's game service.
class EngineMockGameNet final : public IMockGameNetHost {
 public:
  EngineMockGameNet(platform::engine::Engine& engine, BackendContext& context, MockServices services,
                    std::function<void(MockGameRpcService&)> bind = {})
      : engine_(&engine), context_(&context), services_(services), bind_(std::move(bind)) {}
  MockGameRpcService& StartMockGameNet() override;
  MockGameRpcService* Current() const { return service_; }

 private:
  platform::engine::Engine* engine_;
  BackendContext* context_;
  MockServices services_;
  std::function<void(MockGameRpcService&)> bind_;
  platform::engine::GameObject* object_ = nullptr;
  MockGameRpcService* service_ = nullptr;
};

class MockLoginSequence final : public LoginSequence {
 public:
  // What the offline login needs beside the login's context.
  struct Services {
    IMockGameNetHost* gameNet = nullptr;
    platform::storage::IFileSystem* files = nullptr;
    MockRandom* random = nullptr;
  };
  static constexpr const char* kDefaultUserName = "mock";

  static MockLoginSequence& GetInstance();
  MockLoginSequence() = default;

  void SetServices(Services services) { services_ = services; }
  void InitDependencies(LoginContext& context) override { context_ = &context; }
  void Login(const std::optional<std::string>& username) override;
  void ReloadPlayer(const std::optional<std::string>& username) override { Login(username); }
  void CloseLoginDialog() override;

  // How the last login found the player file.
  const MockPlayerLoad& LastPlayerLoad() const { return lastLoad_; }

 private:
  LoginContext* context_ = nullptr;
  Services services_;
  MockPlayerLoad lastLoad_;
};
