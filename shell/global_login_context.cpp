/*
 * Gives the login its view of one GlobalContext, held as a plain pointer that has to outlive this
 * object and the callbacks made here. Services are asked of the context at each call and not kept,
 * so a service replaced there is seen on the next call. Calls to the screens pass through a
 * wrapper that looks up the bound UI each time and mirrors the login dialog's state to the root
 * UI.
 */
#include "shell/global_login_context.h"

#include <utility>

#include "foundation/common/logger.h"
#include "net/login/secure_storage.h"
#include "shell/game.h"
#include "shell/game_container.h"
#include "shell/global_backend_context.h"
#include "shell/global_context.h"

BackendContext& GlobalLoginContext::GetBackendContext() {
  return context_->GetBackendContext();
}

SecureStorage& GlobalLoginContext::GetSecureStorage() {
  return *context_->secureStorage;
}

platform::engine::TaskHost& GlobalLoginContext::GetLoginTasks() {
  return *context_->taskHost;
}

BackendRpcService* GlobalLoginContext::GetBackendRpcService() {
  return context_->GetBackendRpcService();
}

BackendRpcService& GlobalLoginContext::StartGameNet() {
  // The container owns "GameNet" once it is bound, so a shutdown ends it.
  if (GameContainer* container = context_->GetGameContainer()) return container->StartGameNet();
  // With no container, the service is given its dependencies before it is bound, so whoever gets
  // it from the context finds it set up.
  auto& service = context_->GetEngine().CreateObject("GameNet").AddComponent<BackendRpcService>();
  service.InitDependencies(context_->GetBackendContext());
  context_->BindBackendRpcService(&service);
  return service;
}

BackendRpcService::ConfigCallback GlobalLoginContext::ConfigUpdater() {
  // The callback captures the context and not this object. `info` stays a reference inside the
  // coroutine, so the caller must keep the message, and the callback itself, alive until the task
  // ends.
  GlobalContext* context = context_;
  return [context](const trelk::game::proto::ConfigInfo& info,
                   std::function<void()> done) -> platform::engine::Task<> {
    co_await context->gameConfigHandler->OnNewConfigReceived(info, std::move(done));
  };
}

BackendRpcService::LocalisationCallback GlobalLoginContext::LocalisationUpdater() {
  GlobalContext* context = context_;
  return [context](const trelk::game::proto::ConfigInfo& info) -> platform::engine::Task<> {
    co_await context->localisationRepository->OnNewLocalisationReceived(info);
  };
}

bool GlobalLoginContext::SkipTutorialFlag() {
  return context_->flagsService.GetFlag(FlagsService::Flag::SkipTutorial);
}

bool GlobalLoginContext::LinkAccountOnLoginFlag() {
  return context_->flagsService.GetFlag(FlagsService::Flag::LinkAccountOnLogin, true);
}

void GlobalLoginContext::SetBattleServer(const std::optional<std::string>& host,
                                         std::optional<int32_t> port) {
  auto& config = context_->buildConfig.battleNetConfig;
  // An existing config is kept, so a call with only a port changes the port and leaves the host as
  // it was.
  if (!config) config.emplace();
  auto& battle = *config;
  if (host) battle.host = *host;
  if (port) battle.port = *port;
}

void GlobalLoginContext::InitComponentsAfterLogin() {
  context_->InitComponentsAfterLogin();
}

void GlobalLoginContext::LogOnLoggly(const std::string& type, const std::string& text) {
  context_->LogOnLoggly(type, text);
}

ILoginUi* GlobalLoginContext::RootTrackingUi::Target(const char* call) {
  if (owner_.ui_ == nullptr)
    common::MWLogger::Error(0, "The login asked for", call, "before its screens were bound");
  return owner_.ui_;
}

void GlobalLoginContext::RootTrackingUi::ShowLoginDialog(bool developerBuild) {
  if (ILoginUi* ui = Target("ShowLoginDialog")) ui->ShowLoginDialog(developerBuild);
  // Runs even if no screens are bound and the line above did nothing.
  if (IRootUI* root = owner_.context_->GetRootUIById()) root->BindDialog(Game::kLoginDialogId);
}

void GlobalLoginContext::RootTrackingUi::CloseLoginDialog() {
  if (ILoginUi* ui = Target("CloseLoginDialog")) ui->CloseLoginDialog();
  if (IRootUI* root = owner_.context_->GetRootUIById()) root->CloseDialog(Game::kLoginDialogId);
}
