/*
 * Answers the backend layer's questions about the client from one GlobalContext, which must
 * outlive this object. Build settings are copied once at construction, while texts, language,
 * config version, player and services are looked up again on each call. Lookups that can come too
 * early fall back to a neutral value or do nothing, but the reference getters dereference directly
 * and need their target to exist. Until the screens bind their own dialogs, a small platform UI
 * stands in, and a second adapter turns the run's clock into the engine's.
 */
#include "shell/global_backend_context.h"

#include <utility>

#include "foundation/common/logger.h"
#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_commands.h"
#include "net/backend/repositories.h"
#include "shell/game.h"
#include "shell/global_context.h"

namespace {

// The engine's device clock over the run's.
class DeviceClockAdapter final : public platform::engine::IDeviceClock {
 public:
  explicit DeviceClockAdapter(const common::IDeviceClock& clock) : clock_(&clock) {}
  int64_t UtcNowMs() const override { return common::DateUtils::DateTimeToUnixMs(clock_->UtcNow()); }
  // The moment passed in is ignored: the result is the offset in force now. A local clock two
  // hours ahead differs by 7,200,000 ms and gives 7200; one behind UTC gives a negative number.
  int32_t UtcOffsetSeconds(int64_t) const override {
    const int64_t local = common::DateUtils::DateTimeToUnixMs(clock_->LocalNow());
    return static_cast<int32_t>((local - UtcNowMs()) / 1000);
  }

 private:
  const common::IDeviceClock* clock_;
};

// The dialogs before the screens bind theirs (and in runs without screens):
// what the platform and the root UI by id can do. A confirmation has nothing
// to show it; it is logged, and its id closes nothing.
class PlatformBackendUi final : public IBackendUi {
 public:
  explicit PlatformBackendUi(GlobalContext& context) : context_(&context) {}

  bool HasRootUi() const override { return context_->GetRootUIById() != nullptr; }
  int32_t ShowConfirmation(DialogSpec spec) override {
    common::MWLogger::Warn("Confirmation not shown, no screens for it:", spec.title);
    // Counts up before returning, so the first id is 1 and each logged confirmation gets its own.
    return ++confirmations_;
  }
  void ClosePopup(int32_t) override {}
  void CloseDialog(const std::string& dialogId) override {
    // The root UI is fetched on each call because it may appear or go during this object's life;
    // without one the call does nothing.
    if (IRootUI* root = context_->GetRootUIById()) root->CloseDialog(dialogId);
  }
  void CloseAll() override {
    if (IRootUI* root = context_->GetRootUIById()) root->CloseAll();
  }
  void ShowNativeDialog(DialogSpec spec) override {
    context_->Platform().nativeDialogs.Show(ToNativeDialog(std::move(spec)));
  }
  void OpenUrl(const std::string& url) override { context_->Device().OpenUrl(url); }
  // Only the screens reach the login dialog.
  void StartLoginContentLoading() override {}
  void FinishLoginContentLoading() override {}

 private:
  GlobalContext* context_;
  int32_t confirmations_ = 0;
};

}  // namespace

// Takes the spec by value so that texts and callbacks can be moved out of it. Buttons keep their
// order, and the dismissal callback becomes onDismiss.
platform::services::NativeDialog ToNativeDialog(DialogSpec spec) {
  platform::services::NativeDialog dialog;
  dialog.title = std::move(spec.title);
  dialog.message = std::move(spec.message);
  for (DialogButton& b : spec.buttons) dialog.buttons.push_back({std::move(b.label), std::move(b.action)});
  dialog.onDismiss = std::move(spec.dismissal);
  return dialog;
}

GlobalBackendContext::GlobalBackendContext(GlobalContext& context)
    : context_(&context),
      clock_(std::make_unique<DeviceClockAdapter>(context.DeviceClock())),
      platformUi_(std::make_unique<PlatformBackendUi>(context)) {
  // A snapshot: later changes to the context's buildConfig do not reach build_.
  const EnvBuildConfig& env = context.buildConfig;
  build_.devMode = env.devMode;
  build_.production = env.IsProduction();
  build_.clientVersion = env.clientVersion;
  // Through the cast only the RpcServiceConfig part is overwritten; anything the member's own type
  // adds keeps its default, as does the whole member when the environment brings no config.
  if (env.rpcServiceConfig) static_cast<net::rpc::RpcServiceConfig&>(build_.rpcServiceConfig) = *env.rpcServiceConfig;
  build_.gameNetConfig = env.GameNetConfigOrDefault();
}

ClientContext& GlobalBackendContext::GetClient() { return *context_; }

NotificationRepository& GlobalBackendContext::GetNotificationRepository() { return *context_->notificationRepository; }

PullingRepository& GlobalBackendContext::GetPullingRepository() { return *context_->pullingRepository; }

common::ServerTime& GlobalBackendContext::GetServerTime() { return context_->serverTime; }

// This is the context's live config, not the copy held in build_.
const net::rpc::GameRpcServiceConfig& GlobalBackendContext::GetRpcConfig() { return context_->gameRpcServiceConfig; }

net::rpc::TrelkTicketService& GlobalBackendContext::GetTicketService() { return context_->ticketService; }

std::string GlobalBackendContext::GetText(const std::string& key) {
  if (!context_->localisationRepository) return kInvalidText;
  return context_->localisationRepository->GetTranslation(key);
}

int32_t GlobalBackendContext::CurrentLanguage() {
  if (!context_->localisationRepository) return 0;
  return static_cast<int32_t>(context_->localisationRepository->GetLanguage());
}

std::optional<std::string> GlobalBackendContext::GameConfigVersion() {
  // Both checks must come before GetVersion: a handler can exist while its config is still unset,
  // and then there is no version to report.
  if (!context_->gameConfigHandler || !context_->gameConfigHandler->config) return std::nullopt;
  return context_->gameConfigHandler->GetVersion().ToString();
}

std::optional<std::string> GlobalBackendContext::DeviceId() { return context_->ticketService.deviceId; }

GameReloader* GlobalBackendContext::GetGameReloader() { return context_->GetGameReloader(); }

void GlobalBackendContext::SetPlayerOnline(bool online) {
  if (UserProfile* player = context_->GetLocalPlayerOrNull()) player->isOnline = online;
}

void GlobalBackendContext::AddNewGlobalMessages(std::vector<trelk::game::model::ChatMessageTO> lines) {
  if (UserProfile* player = context_->GetLocalPlayerOrNull()) player->AddNewGlobalMessages(lines);
}

void GlobalBackendContext::AddNewBattleMessages(std::vector<trelk::game::model::ChatMessageTO> lines) {
  if (UserProfile* player = context_->GetLocalPlayerOrNull()) player->AddNewBattleMessages(lines);
}

void GlobalBackendContext::FetchMissingPlayerInfos() {
  UserProfile* player = context_->GetLocalPlayerOrNull();
  GameRpcService* service = context_->GetGameRpcService();
  // One request runs at a time. With three ids missing, the first call asks for all three, and a
  // second call before the reply stops here.
  if (player == nullptr || service == nullptr || player->gettingMissingPlayerIds ||
      player->missingPlayerInfos.empty()) {
    return;
  }
  // Set before the command is executed, so a failure reported from within ExecuteCmd clears the
  // flag for good instead of having it set again afterwards.
  player->gettingMissingPlayerIds = true;
  // The ids are copied into the command; one added while it runs waits for a later call.
  auto command = std::make_shared<GetPlayerInfosCommand>(
      std::vector<std::string>(player->missingPlayerInfos.begin(), player->missingPlayerInfos.end()));
  // Both callbacks must reset the flag, or no further fetch would ever start. They hold the plain
  // player pointer, so the profile has to live until the command ends.
  command->OnResponded = [player](const std::vector<trelk::game::model::PlayerInfoTO>& infos,
                                  const std::vector<std::string>& invalid) {
    player->CachePlayerInfos(infos, invalid);
    player->gettingMissingPlayerIds = false;
  };
  command->OnFailed = [player](const net::rpc::RpcResponse&) { player->gettingMissingPlayerIds = false; };
  service->ExecuteCmd(std::move(command), false);
}

platform::engine::TaskHost& GlobalBackendContext::GetContextTasks() { return *context_->taskHost; }

void GlobalBackendContext::UnbindGameRpcService(GameRpcService& service) {
  // A newer service may be bound already; only this one goes.
  if (context_->GetGameRpcService() == &service) context_->UnbindGameRpcService();
}
