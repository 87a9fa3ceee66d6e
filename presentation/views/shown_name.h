#pragma once

// The name a battle's player goes by wherever the battle shows it: over its
// hero, in the kill feed, on the HUD's panels and its dialogs.

#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/render/types.h"

class LocalisationRepository;
namespace platform::world {
class Camera;
class TextRenderer;
}
namespace trelk::model {
class BattlePlayerInitTO;
}

// The one it chose; a bot the battle made has none, so it goes by its lead
// hero's name (the content's, translated) and the number the battle gave it,
// as no player should read blank nor two bots alike.
std::string ShownPlayerName(const trelk::model::BattlePlayerInitTO& player,
                            const LocalisationRepository* texts);

// Keeps the names over heroes who stand together from covering one another:
// every frame the names under this object are laid out from the lowest on
// the screen up, and one that would cover a name laid out already is lifted
// just above it.
class PlayerNameSpacing final : public platform::engine::Component {
 public:
  static constexpr float kGap = 2;

  // How far each name's box (pixels, y down) goes up, in the order given.
  static std::vector<float> Lifts(const std::vector<platform::render::Rect>& boxes);
  // The width and height the name takes at its style.
  static platform::render::Size NameSize(const platform::world::TextRenderer& name);

 protected:
  void LateUpdate() override;

 private:
  // Found once: a search of the scene every frame would cost more than the
  // layout.
  platform::engine::WeakRef<platform::world::Camera> camera_;
};
