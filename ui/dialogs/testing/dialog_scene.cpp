/*
 * Builds a working game context over a temporary folder and hangs a root UI on it. The constructor
 * first writes the build, configuration and translation files, then creates the context over the
 * services in Platform, and last makes the dialog objects and binds the root. Platform is declared
 * ahead of the UI scene in the class, so the services exist before the engine and outlast it.
 */
#include "ui/dialogs/testing/dialog_scene.h"

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/testing/scripted_http_client.h"
#include "platform/tests/test_support.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/shell_root_adapter.h"

namespace dialogs_testing {

// Declaration order matters: resources needs resourcesDir, which needs dir, and prefs needs files.
// Destruction runs the other way, so the temporary folder goes last.
struct DialogScene::Platform {
  GlobalContextServices Services() {
    return GlobalContextServices{resources, files, prefs, http, patcher, platform.Services(), clock};
  }

  platform::testing::TempDir dir;
  std::filesystem::path resourcesDir = dir.Path() / "resources";
  platform::resources::DirectoryResources resources{resourcesDir};
  platform::storage::LocalFileSystem files{(dir.Path() / "data").string()};
  platform::storage::FilePreferences prefs{files};
  platform::testing::ScriptedHttpClient http;
  platform::patch::BsdiffPatchApplier patcher;
  platform::services::OfflinePlatformServices platform;
  common::ManualDeviceClock clock;
};

namespace {

void Write(const std::filesystem::path& p, const std::string& text) {
  platform::testing::WriteFile(p, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

DialogScene::DialogScene(DialogSceneSetup setup)
    : platform_(std::make_unique<Platform>()), ui(setup.width, setup.height) {
  const std::filesystem::path& dir = platform_->resourcesDir;
  std::filesystem::create_directories(dir);
  Write(dir / "envBuildConfig.json", R"({"envName": "dev", "devMode": true})");
  // A configuration that brings its own root keeps it. The setup was passed by value, so the
  // caller's copy stays as it was.
  if (setup.config.root.get() == nullptr) setup.config.root.GetOrCreate().version = "1";
  platform::testing::WriteFile(dir / "config.bytes", protobuf::MessageWriter::ToBytes(setup.config));
  trelk::i18n::TranslationConfiguration english;
  english.version = "1";
  for (const auto& [key, text] : setup.translations) {
    trelk::i18n::TranslationString s;
    s.id = key;
    s.translation = text;
    english.label.Add(key, s);
  }
  platform::testing::WriteFile(dir / "localisation-ENGLISH.bytes", protobuf::MessageWriter::ToBytes(english));

  context = &GameContext::Create<GlobalContext>(ui.m.engine, "", nullptr, {}, platform_->Services());
  player.playerId = "player-1";
  player.player.GetOrCreate().coreInfo.GetOrCreate();
  context->BindLocalPlayer(player);
  // The pool reads through source into templates, so a test can still register templates after
  // construction. It must do so before the path is first asked for, since the pool remembers a
  // miss.
  context->templatePool = std::make_shared<TemplatePool>(ui.m.engine, source);

  platform::ui::RectTransform& huds = platform::ui::CreateUiObject(ui.canvas.Object(), "Dialogs");
  huds.Stretch();
  dialogs = &huds.Object();
  root = &ui.canvas.Object().AddComponent<RootUI>();
  root->SetDialogHuds(dialogs);
  root->SetCanvasRect(&ui.canvas.Rect());
  rootById = std::make_unique<ShellRootUIAdapter>(*root);
  context->BindRootUI(root, rootById.get());
  // Comes after the dialog parent, the canvas rectangle and the binding to the context, so the
  // root has them all by now.
  root->InitDependencies(*context);
}

// Defined here because unique_ptr can delete Platform only where that type is complete.
DialogScene::~DialogScene() = default;

platform::services::OfflinePlatformServices& DialogScene::Services() { return platform_->platform; }

void DialogScene::SetBalance(trelk::gameconfig::CurrencyType type, int32_t amount) {
  const std::string id = trelk::gameconfig::CurrencyHelper::CurrencyTemplateId(type, std::nullopt);
  // The constructor filled both player and coreInfo, which is what allows dereferencing them
  // unchecked.
  trelk::game::model::PlayerCoreTO& core = *player.player->coreInfo;
  core.currencies.Set(id, trelk::game::model::Currency(id, amount));
}

}  // namespace dialogs_testing
