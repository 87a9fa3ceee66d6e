/*
 * Joins a fixed folder prefix with a name from the template without checking that the resource
 * exists; an absent model or viewName counts as empty.
 */
#include "presentation/world/template_paths.h"

std::string TemplatePathHelper::GetHeroTemplatePath(const trelk::gameconfig::HeroTemplate& hero) {
  return "World/Heroes/" + hero.model.value_or("");
}

// Model "knight" with skin "gold" gives "World/Heroes/knight_Skins/gold".
std::string TemplatePathHelper::GetHeroTemplatePathWithSkin(const trelk::gameconfig::HeroTemplate& hero,
                                                            const std::string& skinId) {
  return "World/Heroes/" + hero.model.value_or("") + "_Skins/" + skinId;
}

std::string TemplatePathHelper::GetObstacleTemplatePath(const trelk::gameconfig::ObstacleTemplate& obstacle) {
  return "World/Obstacles/" + obstacle.viewName.value_or("");
}
