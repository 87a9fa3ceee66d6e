#include "apps/client/session/client_script.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "devtools/mock/mock_login_sequence.h"
#include "devtools/mock/mock_random.h"
#include "foundation/common/clocks.h"
#include "platform/engine/main_loop.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/services/platform_services.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/http/http.h"
#include "shell/game.h"
#include "wiring/client_types.h"

namespace trelk::client {
namespace {

constexpr std::string_view kDeveloperBuildConfig = R"({"envName": "dev", "devMode": true})";
// The simulated start of every run, so two runs print the same.
constexpr int64_t kStartUnixMs = 1798761600000;  // 2027-01-01T00:00:00Z
constexpr int kMaxFramesPerStep = 600;

const std::vector<StepInfo> kSteps = {
    {"login-mock", "log in as \"mock\" against the offline backend; prints the balances and heroes"},
    {"quit", "quit the app: the backend connection ends and every dialog closes"},
};

// The content folder, with a developer build configuration when it has none.
class ClientResources final : public platform::resources::IResources {
 public:
  explicit ClientResources(std::filesystem::path dir) : dir_(std::move(dir)) {}
  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name) const override {
    if (IsDefaultBuildConfig(name)) return std::vector<uint8_t>(kDeveloperBuildConfig.begin(), kDeveloperBuildConfig.end());
    return dir_.LoadBytes(name);
  }
  std::optional<std::string> LoadText(std::string_view name) const override {
    if (IsDefaultBuildConfig(name)) return std::string(kDeveloperBuildConfig);
    return dir_.LoadText(name);
  }
  bool Exists(std::string_view name) const override { return IsDefaultBuildConfig(name) || dir_.Exists(name); }

 private:
  bool IsDefaultBuildConfig(std::string_view name) const {
    return name == EnvBuildConfig::kResourceName && !dir_.Exists(name);
  }
  platform::resources::DirectoryResources dir_;
};

// No network on this run: every transfer fails at once.
class OfflineHttpClient final : public platform::http::IHttpClient {
 public:
  platform::http::HttpRequestPtr Get(std::string url, const platform::http::HttpOptions& = {}) override {
    return Failed(std::move(url));
  }
  platform::http::HttpRequestPtr PostForm(std::string url, const platform::http::FormFields&,
                                          const platform::http::HttpOptions& = {}) override {
    return Failed(std::move(url));
  }
  platform::http::HttpRequestPtr PostBytes(std::string url, std::vector<uint8_t>, std::string,
                                           const platform::http::HttpOptions& = {}) override {
    return Failed(std::move(url));
  }

 private:
  static platform::http::HttpRequestPtr Failed(std::string url) {
    auto request = std::make_shared<platform::http::HttpRequest>(std::move(url));
    request->Finish(0, "offline");
    return request;
  }
};

// The offline backend's "GameNet", owned by the battle-session container.
class ContainerMockGameNet final : public IMockGameNetHost {
 public:
  ContainerMockGameNet(Game& game, MockServices services) : game_(&game), services_(services) {}
  MockGameRpcService& StartMockGameNet() override {
    GlobalContext* context = game_->GetGlobalContext();
    if (context == nullptr || context->GetGameContainer() == nullptr) {
      throw std::logic_error("the start-up has not made the battle-session container");
    }
    return context->GetGameContainer()->StartGameNetWith<MockGameRpcService>(services_);
  }

 private:
  Game* game_;
  MockServices services_;
};

class ClientSession {
 public:
  ClientSession(const ClientOptions& options, std::ostream& out)
      : out_(out),
        resources_(options.resourcesDir),
        files_(options.dataDir),
        prefs_(files_),
        deviceClock_(common::DateUtils::UnixMsToDateTime(kStartUnixMs)),
        random_(options.seed) {}

  void Run(std::string_view step) {
    if (step == "login-mock") {
      LoginMock();
    } else if (step == "quit") {
      Quit();
    } else {
      throw std::invalid_argument("unknown step '" + std::string(step) + "'");
    }
  }

 private:
  Game& StartedGame() {
    if (quit_) throw std::runtime_error("the app has quit");
    if (game_ != nullptr) return *game_;
    auto& object = m_.engine.CreateObject("Game");
    m_.engine.CreateObject("Canvas", &object).AddComponent<UiCanvas>();
    GameServices services{
        GlobalContextServices{resources_, files_, prefs_, http_, patcher_, platform_.Services(), deviceClock_},
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        {},
        &mockLogin_,
        nullptr};
    game_ = &object.AddComponent<Game>(services);
    const bool started = m_.loop.StepUntil(
        [this] {
          auto* dialog = dynamic_cast<RecordingLoginDialog*>(game_->GetLoginDialog());
          return game_->StartupDone() && dialog != nullptr && !dialog->Progress().empty() &&
                 dialog->Progress().back() >= 1.0f;
        },
        kMaxFramesPerStep);
    if (!started) throw std::runtime_error("the start-up did not finish");
    GlobalContext& context = *game_->GetGlobalContext();
    mockNet_ = std::make_unique<ContainerMockGameNet>(
        *game_, MockServices{&files_, &random_, &context.flagsService});
    mockLogin_.SetServices({mockNet_.get(), &files_, &random_});
    out_ << "start-up: " << (context.buildConfig.devMode ? "developer" : "standard") << " build, "
         << game_->GetLoginDialog()->Object().Name() << " ready\n";
    return *game_;
  }

  void LoginMock() {
    Game& game = StartedGame();
    game.Login(std::string(Game::kMockUserName));
    m_.loop.Frames(2);
    GlobalLoginContext& login = *game.GetLoginContext();
    for (const std::string& event : login.recordedUi.events) out_ << "screen: " << event << "\n";
    login.recordedUi.events.clear();
    PrintPlayer();
  }

  void PrintPlayer() {
    const UserProfile& profile = game_->GetGlobalContext()->GetLocalPlayer();
    if (!profile.player) throw std::runtime_error("no player after the login");
    const auto& player = *profile.player;
    out_ << "player: " << profile.playerId.value_or("-") << "\n";
    std::map<std::string, int32_t> balances;
    if (player.coreInfo) {
      for (const auto& entry : player.coreInfo->currencies) balances[entry.first] = entry.second.amount;
    }
    out_ << "balances:";
    for (const auto& [id, amount] : balances) out_ << " " << id << "=" << amount;
    out_ << "\n";
    std::map<std::string, int32_t> heroes;
    if (player.heroes) {
      for (const auto& entry : player.heroes->unlockedHeroes) heroes[entry.first] = entry.second.level;
    }
    out_ << "heroes:";
    for (const auto& [id, level] : heroes) out_ << " " << id << "@" << level;
    out_ << "\n";
  }

  void Quit() {
    if (game_ == nullptr || quit_) {
      out_ << "quit\n";
      quit_ = true;
      return;
    }
    GlobalContext* context = game_->GetGlobalContext();
    m_.engine.DispatchQuit();
    m_.loop.Step();
    quit_ = true;
    const bool connected = context != nullptr && context->GetGameRpcService() != nullptr;
    out_ << "quit: " << (connected ? "still connected" : "disconnected") << ", "
         << (m_.engine.FindObject("Game") == nullptr ? "start-up object gone" : "start-up object left") << "\n";
  }

  std::ostream& out_;
  ClientResources resources_;
  platform::storage::LocalFileSystem files_;
  platform::storage::FilePreferences prefs_;
  OfflineHttpClient http_;
  platform::patch::BsdiffPatchApplier patcher_;
  platform::services::OfflinePlatformServices platform_;
  common::ManualDeviceClock deviceClock_;
  SeededMockRandom random_;
  MockLoginSequence mockLogin_;
  std::unique_ptr<ContainerMockGameNet> mockNet_;
  platform::engine::ManualEngine m_;
  Game* game_ = nullptr;
  bool quit_ = false;
};

bool IsStep(std::string_view name) {
  return std::any_of(kSteps.begin(), kSteps.end(), [&](const StepInfo& s) { return s.name == name; });
}

void AddStep(ClientOptions& options, const std::string& step) {
  if (!IsStep(step)) throw std::invalid_argument("unknown step '" + step + "' (try --help)");
  options.steps.push_back(step);
}

void ReadScript(ClientOptions& options, const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::invalid_argument("cannot read the script '" + path + "'");
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      if (!IsStep(word)) {
        throw std::invalid_argument(path + ":" + std::to_string(number) + ": unknown step '" + word + "' (try --help)");
      }
      options.steps.push_back(word);
    }
  }
}

void PrintHelp(std::ostream& out) {
  out << "usage: trelk_client [options] [step...]\n"
         "Runs the client headless on a simulated clock; the steps play the person.\n"
         "options:\n"
         "  --script FILE     read steps from FILE (whitespace separated, # starts a comment)\n"
         "  --data DIR        keep the offline player and preferences in DIR\n"
         "  --resources DIR   read the built-in content from DIR\n"
         "  --seed N          seed of the offline backend's draws\n"
         "  --help            this text\n"
         "steps:\n";
  for (const StepInfo& s : kSteps) out << "  " << s.name << std::string(14 - s.name.size(), ' ') << s.what << "\n";
}

}  // namespace

const std::vector<StepInfo>& Steps() { return kSteps; }

ClientOptions ParseArguments(const std::vector<std::string>& args, std::string defaultResourcesDir) {
  ClientOptions options;
  options.resourcesDir = std::move(defaultResourcesDir);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "--script") {
      ReadScript(options, value());
    } else if (a == "--data") {
      options.dataDir = value();
    } else if (a == "--resources") {
      options.resourcesDir = value();
    } else if (a == "--seed") {
      const std::string& text = value();
      size_t used = 0;
      try {
        options.seed = std::stoull(text, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used == 0 || used != text.size() || text.front() == '-') {
        throw std::invalid_argument("--seed needs a non-negative integer, not '" + text + "'");
      }
    } else if (a.rfind("--", 0) == 0) {
      throw std::invalid_argument("unknown option '" + a + "' (try --help)");
    } else {
      AddStep(options, a);
    }
  }
  return options;
}

int ClientMain(const std::vector<std::string>& args, const std::string& defaultResourcesDir, std::ostream& out,
               std::ostream& err) {
  ClientOptions options;
  try {
    options = ParseArguments(args, defaultResourcesDir);
  } catch (const std::invalid_argument& e) {
    err << "trelk_client: " << e.what() << "\n";
    return 2;
  }
  if (options.help) {
    PrintHelp(out);
    return 0;
  }
  if (options.steps.empty()) {
    err << "trelk_client: no steps given (try --help)\n";
    return 2;
  }
  trelk::wiring::RegisterClientTypes();
  try {
    std::filesystem::create_directories(options.dataDir);
    ClientSession session(options, out);
    for (const std::string& step : options.steps) {
      out << "== " << step << "\n";
      session.Run(step);
    }
  } catch (const std::exception& e) {
    err << "trelk_client: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace trelk::client
