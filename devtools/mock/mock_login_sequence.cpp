#include "devtools/mock/mock_login_sequence.h"

#include <stdexcept>
#include <utility>

#include "devtools/mock/mock_player.h"
#include "gameconfig/game_config.h"
#include "gameconfig/new_player.h"
#include "gameconfig/root_config.h"
#include "platform/engine/engine.h"

using trelk::game::model::TutorialStage;

MockGameRpcService& EngineMockGameNet::StartMockGameNet() {
  if (object_ != nullptr) object_->Destroy();
  object_ = &engine_->CreateObject("GameNet");
  service_ = &object_->AddComponent<MockGameRpcService>(services_);
  service_->InitDependencies(*context_);
  if (bind_) bind_(*service_);
  return *service_;
}

MockLoginSequence& MockLoginSequence::GetInstance() {
  static MockLoginSequence instance;
  return instance;
}

void MockLoginSequence::CloseLoginDialog() {
  if (context_ != nullptr) context_->GetLoginUi().CloseLoginDialog();
}

void MockLoginSequence::Login(const std::optional<std::string>& username) {
  if (context_ == nullptr || services_.gameNet == nullptr || services_.files == nullptr ||
      services_.random == nullptr) {
    throw std::logic_error("mock login: dependencies are not set");
  }
  BackendContext& backend = context_->GetBackendContext();
  ClientContext& client = backend.GetClient();
  const trelk::gameconfig::GameConfig* config = client.GetGameConfig();
  if (config == nullptr) throw std::logic_error("mock login: no game configuration");

  services_.gameNet->StartMockGameNet();

  UserProfile& local = client.GetLocalPlayer();
  const int64_t now = backend.GetDeviceClock().UtcNowMs();
  // The offline server runs on the device's clock, known from the login on
  // as a real login's first reply makes it known: what polls on the server's
  // clock (a private room, the lobby) polls offline too.
  backend.GetServerTime().SetCurrentTime(now, 0);
  lastLoad_ = MockPlayerFile(*services_.files).Load(now);
  if (lastLoad_.status == MockPlayerLoad::Status::Loaded) {
    // The saved player keeps its own id and name.
    local.playerId = lastLoad_.player->playerId;
    local.player = std::move(*lastLoad_.player);
    lastLoad_.player.reset();
  } else {
    MockPlayer::MockPlayerProfile(local, *config, username.value_or(kDefaultUserName), now,
                                  *services_.random);
  }

  auto& info = local.player->additionalInfo.GetOrCreate();
  if (context_->SkipTutorialFlag()) info.lastCompletedTutorialStage = TutorialStage::End;
  context_->InitComponentsAfterLogin();

  ILoginUi& ui = context_->GetLoginUi();
  if (local.HasFinishedTutorial()) {
    ui.ShowMainDialog();
  } else {
    if (info.lastCompletedTutorialStage == TutorialStage::None) {
      info.lastCompletedTutorialStage = TutorialStage::JoystickControl;
    }
    if (local.IsInBattleTutorialStage()) {
      if (!config->root || !config->root->tutorialConfig) {
        throw std::invalid_argument("mock login: the configuration has no tutorial settings");
      }
      const auto& tutorial = *config->root->tutorialConfig;
      auto& connection = local.player->battleConnection.GetOrCreate();
      connection.selectedMapLevelTemplateId = tutorial.tutorialMapLevelId;
      connection.selectedWorldMapNodeId = tutorial.worldMapNodeId;
      TutorialBattleStart start;
      start.mapLevelTemplateId = tutorial.tutorialMapLevelId;
      start.worldMapNodeId = tutorial.worldMapNodeId;
      start.battleMode = trelk::gameconfig::BattleModeType::PvELevel;
      start.participants.push_back(local.player->AsParticipantInBattle(start.battleMode));
      ui.StartSinglePlayerBattle(start);
    } else {
      ui.ShowMainDialog();
      ui.StartUITutorial(info.lastCompletedTutorialStage);
    }
  }
  // Saved at once, as a backend keeps the player it made: a new player would
  // otherwise be drawn again at the next start, and the login's own changes
  // would wait for the first command.
  MockPlayerFile(*services_.files).Save(*local.player);
  CloseLoginDialog();
  SetStatusBar();
}
