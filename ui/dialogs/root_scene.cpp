/*
 * Assembles the object tree that the root UI works on. Dialogs, the music player and the overlays
 * are added to the canvas object in that order, and child order decides what is drawn on top.
 * RootUI is added last and is handed the finished parts. RootScene only carries plain pointers to
 * these objects, so it does not keep them alive.
 */
#include "ui/dialogs/root_scene.h"

#include "platform/ui/canvas.h"
#include "shell/game.h"
#include "ui/dialogs/messages.h"
#include "ui/media/music_player.h"
#include "ui/media/sound_source.h"

// With a 1920x1080 reference, a 2048x1536 screen is scaled by 2048/1920, about 1.07, the smaller
// of the two ratios, and the canvas becomes 1920x1440 units.
void ScaleRootCanvas(platform::ui::Canvas& canvas, platform::ui::Vector2 referenceResolution) {
  namespace ui = platform::ui;
  canvas.SetScaleMode(ui::Canvas::ScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution(referenceResolution);
  // The screens are laid out for the reference area: a tablet or a long
  // phone adds room around it rather than squeezing it.
  canvas.SetScreenMatchMode(ui::Canvas::ScreenMatchMode::Expand);
}

RootScene BuildRootScene(platform::engine::GameObject& parent,
                         const platform::engine::TemplateRegistry& templates,
                         platform::ui::Vector2 referenceResolution,
                         const std::vector<std::string>& overlayPaths) {
  namespace ui = platform::ui;
  RootScene scene;
  ui::RectTransform& rect = ui::CreateUiObject(parent, "Canvas");
  auto& canvas = rect.Object().AddComponent<ui::Canvas>();
  ScaleRootCanvas(canvas, referenceResolution);
  rect.Object().AddComponent<UiCanvas>();
  scene.canvas = &rect;

  ui::RectTransform& dialogs = ui::CreateUiObject(rect.Object(), "Dialogs");
  dialogs.Stretch();
  scene.dialogs = &dialogs.Object();

  platform::engine::Engine& engine = parent.GetEngine();
  platform::engine::GameObject& musicObject = engine.CreateObject("MusicPlayer", &rect.Object());
  scene.music = &musicObject.AddComponent<MusicPlayer>();
  scene.music->audioSource1 =
      &engine.CreateObject("Music1", &musicObject).AddComponent<SoundSource>();
  scene.music->audioSource2 =
      &engine.CreateObject("Music2", &musicObject).AddComponent<SoundSource>();

  // After the dialogs, so that they are drawn over them.
  ui::RectTransform& overlays = ui::CreateUiObject(rect.Object(), "Overlays");
  overlays.Stretch();
  overlays.Object().SetActive(false);
  for (const std::string& path : overlayPaths) {
    auto t = templates.Load(path);
    // A missing template still takes a slot, so overlays[i] belongs to overlayPaths[i]: paths A
    // and B with A missing give null, B.
    scene.overlays.push_back(t != nullptr ? &t->Instantiate(engine, &overlays.Object()) : nullptr);
  }
  // Instantiated after the extra overlays, which makes the toast the last child and so the
  // topmost.
  if (auto toast = templates.Load(MessageDisplayer::kTemplatePath)) {
    scene.messages =
        toast->Instantiate(engine, &overlays.Object()).GetComponent<MessageDisplayer>();
  }
  // The overlays become active before RootUI is added, so their components cannot count on finding
  // it as they wake.
  overlays.Object().SetActive(true);

  scene.root = &rect.Object().AddComponent<RootUI>();
  scene.root->SetDialogHuds(scene.dialogs);
  scene.root->SetCanvasRect(&rect);
  // This call sets all four pointers at once. Whoever adds a particle animator or net panel later
  // through it must pass the music player and the toast again, or they are lost.
  scene.root->SetSceneComponents(scene.music, nullptr, scene.messages, nullptr);
  return scene;
}
