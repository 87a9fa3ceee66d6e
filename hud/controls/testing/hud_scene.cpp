/*
 * Assembles one client for a test: a dialog scene with the built-in content and English,
 * optionally the screen services, then a battle drawn on the same engine and context, and last an
 * empty HUD root with a message line. The order matters, since the battle is handed the context
 * that the earlier steps fill. The destructor starts with the battle and then removes the HUD
 * root.
 */
#include "hud/controls/testing/hud_scene.h"

#include "foundation/protobuf/message.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "resources/localisation/english.h"
#include "resources/templates/templates.h"
#include "shell/global_context.h"
#include "ui/dialogs/messages.h"

namespace hud_testing {

namespace {

dialogs_testing::DialogSceneSetup Setup() {
  dialogs_testing::DialogSceneSetup setup;
  const trelk::gameconfig::GameConfig& content = presentation::testing::BattleScene::Content();
  setup.config = content;
  const trelk::i18n::TranslationConfiguration english = trelk::content::BuildEnglishTranslation(content);
  for (const auto& [key, label] : english.label) {
    // Keys without a translation are left out of the table instead of being dereferenced.
    if (label.translation) setup.translations[key] = *label.translation;
  }
  return setup;
}

}  // namespace

HudScene::HudScene(const std::string& levelId, HudSceneOptions options) : dialogs(Setup()) {
  trelk::templates::RegisterBuiltInTemplates(dialogs.templates);
  // Needs both; with one missing the scene runs without screen services and screens_ stays null.
  if (options.sheets && options.resources) {
    screens_ = std::make_unique<ScreenServices>(
        ScreenPlatform{dialogs.M().engine, *options.resources, *options.sheets, {}, dialogs.templates, nullptr});
    screens_->Install(*dialogs.context);
    // The sheets the client has cached by the time a battle starts.
    for (const char* sheet : {"CommonUI", "HeroIcons", "SpellIcons"}) {
      dialogs.context->spritesheetPool->LoadSpritesheet(sheet);
    }
  }
  // Runs after Install, so it can replace what the screen services put into the context.
  if (options.beforeBattle) options.beforeBattle(*dialogs.context);
  presentation::testing::SceneOptions scene;
  scene.seed = options.seed;
  scene.localPlayerPlays = options.localPlayerPlays;
  // One engine for battle and dialogs, so both share its frames.
  scene.engine = &dialogs.M();
  scene.global = dialogs.context;
  scene.presentation = options.presentation;
  scene.resources = options.resources;
  scene.sheets = options.sheets;
  battle = std::make_unique<presentation::testing::BattleScene>(levelId, scene);
  battle->Build();

  platform::ui::RectTransform& hud = platform::ui::CreateUiObject(*dialogs.dialogs, "Hud");
  hud.Stretch();
  hudRoot = &hud.Object();
  // The centre line, as the HUD's template places it.
  platform::ui::RectTransform& line = platform::ui::CreateUiObject(hud.Object(), "Message");
  line.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  line.SetAnchoredPosition({0, 170});
  line.SetSizeDelta({900, 60});
  platform::ui::Label& text = line.Object().AddComponent<platform::ui::Label>();
  text.SetFontSize(30);
  text.SetRaycastTarget(false);
  messages = &line.Object().AddComponent<MessageDisplayer>();
  messages->messageText = &text;
  services.global = dialogs.context;
  services.messageDisplayer = messages;
}

HudScene::~HudScene() {
  // Explicit, because screens_ is declared after battle and would otherwise be destroyed before
  // it.
  battle.reset();
  if (hudRoot) hudRoot->Destroy();
  dialogs.Step(1);
}

}  // namespace hud_testing
