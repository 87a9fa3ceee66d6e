#pragma once

// What every part of the battle HUD is given besides its battle: the
// client's global services (localisation, the local player, the template
// pool, the UI helper, sounds, flags, the root UI) and the HUD's own centre
// message line; and the lookups of the battle's drawn world. The name a
// player goes by (ShownPlayerName) comes with it.

#include "presentation/views/shown_name.h"

class BattleContext;
class BattleView;
class BattleViewService;
class GlobalContext;
class MessageDisplayer;
class RootUI;
namespace platform::engine {
class GameObject;
}

struct HudServices {
  GlobalContext* global = nullptr;
  // The HUD's centre line; null while there is no HUD.
  MessageDisplayer* messageDisplayer = nullptr;
};

// The battle's views and the service that finds them; null while the battle
// has no drawn world.
BattleView* BattleViewOf(const BattleContext& context);
BattleViewService* ViewServiceOf(const BattleContext& context);

// The root UI a dialog is shown under (its nearest ancestor carrying one) and
// that root's global context; null when the object is not under a root UI.
RootUI* RootUIAbove(const platform::engine::GameObject& object);
GlobalContext* GlobalContextAbove(const platform::engine::GameObject& object);
