/*
 * Static helpers that turn template data or a plain name into a resource path, so that callers
 * share one folder layout; nothing is loaded here.
 */
#pragma once

// The resource paths of the battle's templates.

#include <string>

#include "gameconfig/hero_templates.h"
#include "gameconfig/progression_templates.h"

class TemplatePathHelper {
 public:
  static std::string GetHeroTemplatePath(const trelk::gameconfig::HeroTemplate& hero);
  static std::string GetHeroTemplatePathWithSkin(const trelk::gameconfig::HeroTemplate& hero,
                                                 const std::string& skinId);
  // "spark" gives "BattleParticles/spark" here and "Particles/spark" from the effect path below.
  static std::string GetProjectileTemplatePath(const std::string& name) { return "BattleParticles/" + name; }
  static std::string GetBattleParticleEffectPath(const std::string& name) { return "Particles/" + name; }
  static std::string GetObstacleTemplatePath(const trelk::gameconfig::ObstacleTemplate& obstacle);
};
