/*
 * Registers the client's types before any area fills in its templates, then passes one config
 * through the areas in order.
 */
#include "resources/content/content.h"

#include "wiring/client_types.h"

namespace trelk::content {

gameconfig::GameConfig BuildGameConfig() {
  wiring::RegisterClientTypes();
  gameconfig::GameConfig config;
  AddSettings(config);
  AddHeroes(config);
  AddSpells(config);
  AddItems(config);
  AddBehaviours(config);
  AddMaps(config);
  AddQuests(config);
  AddShop(config);
  return config;
}

}  // namespace trelk::content
