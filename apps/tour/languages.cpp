// The home screen and a battle's HUD in languages other than English, as a
// player who chose one in the settings sees them: every screen built anew
// over the shipped translation of the language.
#include <memory>
#include <string>

#include "apps/tour/tour.h"
#include "foundation/common/enum_names.h"
#include "hud/controls/testing/hud_scene.h"
#include "hud/testing/hud_battle.h"
#include "platform/world/world_pass.h"
#include "resources/templates/templates.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace trelk::tour {
namespace {

using trelk::i18n::Language;

constexpr int kW = 1280, kH = 720;

// The context's texts from the shipped resource of the language, before
// any screen reads them.
void Speak(GlobalContext& context, const TourContext& tour, Language language) {
  // The context's repository is replaced as a whole, so a screen that had already fetched its
  // texts would keep the earlier language. Both callers therefore run this before their screen is
  // built.
  context.localisationRepository = std::make_unique<ClientLocalisationRepository>(
      ClientLocalisationRepository::Services{tour.files, context.Files(), context.Http()}, language, "");
  // The repository may end up in a language other than the one asked for, so its own answer is
  // compared with the request. Throwing here prevents a picture from being saved under one
  // language's name with another's texts.
  if (context.localisationRepository->GetLanguage() != language) {
    throw std::runtime_error("no shipped translation of " + common::NameOf(language));
  }
}

void WriteHome(TourContext& tour, Language language) {
  dialogs_testing::DialogScene scene(BuiltInSetup());
  templates::RegisterBuiltInTemplates(scene.templates);
  Speak(*scene.context, tour, language);
  const auto sheets = InstallScreenSheets(tour, scene);
  platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
  frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
  frame.Render();
  // The player's data is filled in before the home screen opens, so the first layout already has
  // its real values to measure against the translated texts.
  SetUpHomePlayer(scene);
  scene.root->ShowMainDialog(false);
  scene.Step(60);
  frame.Render();
  Save(tour, frame, tour.out / "languages" / (common::NameOf(language) + "-home.png"));
}

void WriteHud(TourContext& tour, Language language) {
  hud_testing::HudSceneOptions options;
  options.localPlayerPlays = false;
  options.resources = &tour.files;
  options.sheets = &tour.sheets;
  // By the time the HudBattle constructor returns, the HUD is already built, so the language has
  // to be switched through this hook. The tour is captured by reference, which holds because it
  // outlives the battle, and the language by value.
  options.beforeBattle = [&tour, language](GlobalContext& context) { Speak(context, tour, language); };
  hud_testing::HudBattle battle(hud_testing::kKillPlayerLevel, options);
  hud_testing::HudScene& scene = battle.Scene();
  platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
  platform::world::WorldPass pass(scene.M().engine);
  frame.AddPass([&](platform::render::DrawList& list) { pass.DrawAll(list, kW, kH); });
  // The bots fight for up to 900 ticks, or less if the battle ends first, so every language is
  // shown from the same stage of the fight.
  for (int i = 0; i < 900 && !scene.battle->Ended(); ++i) scene.TickAndFrame();
  scene.Frames(2);
  frame.Render();
  Save(tour, frame, tour.out / "languages" / (common::NameOf(language) + "-hud.png"));
}

}  // namespace

int WriteLanguages(TourContext& tour) {
  std::filesystem::create_directories(tour.out / "languages");
  int written = 0;
  // The four cover Latin, Cyrillic, Arabic and Japanese writing, and Arabic also runs from right
  // to left. With a home screen and a HUD for each, the part reports eight pictures.
  for (const Language language : {Language::German, Language::Russian, Language::Arabic, Language::Japanese}) {
    WriteHome(tour, language);
    WriteHud(tour, language);
    written += 2;
  }
  return written;
}

}  // namespace trelk::tour
