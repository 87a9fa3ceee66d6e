/*
 * Fills one template registry with the templates that need no game configuration, by handing it in
 * turn to each family's register function. It keeps no state of its own, so the registry passed in
 * is the only thing the calls share. They run from top to bottom, and the bar family has to come
 * before the map family that builds on it. Families in the hud, match, meta, shop, social and
 * progress namespaces come from the headers included below; the rest are declared in templates.h.
 */
#include "resources/templates/templates.h"

#include "resources/templates/hud_templates.h"
#include "resources/templates/match_templates.h"
#include "resources/templates/meta_templates.h"
#include "resources/templates/progress_templates.h"
#include "resources/templates/shop_templates.h"
#include "resources/templates/social_templates.h"

namespace trelk::templates {

// The register functions that also take a GameConfig, such as RegisterBattleTemplates and
// RegisterHeroModelTemplates, aren't called here: a caller that needs their paths runs them itself
// once it has a configuration.
void RegisterBuiltInTemplates(platform::engine::TemplateRegistry& registry) {
  RegisterTourTemplates(registry);
  RegisterPopupTemplates(registry);
  RegisterCommonTemplates(registry);
  RegisterTransitionTemplates(registry);
  RegisterSettingsTemplates(registry);
  RegisterHeroTemplates(registry);
  RegisterWidgetTourTemplates(registry);
  RegisterScrollTemplates(registry);
  RegisterBarTemplates(registry);
  RegisterHomeTemplates(registry);
  RegisterLoginTemplates(registry);
  RegisterDevtoolsSimulationTemplates(registry);
  RegisterMapTemplates(registry);
  RegisterWorldTemplates(registry);
  RegisterMapBackgroundTemplates(registry);
  hud::RegisterTutorialArrowTemplates(registry);
  hud::RegisterIndicatorTemplates(registry);
  hud::RegisterPlayerAreaTemplates(registry);
  hud::RegisterHudTemplates(registry);
  match::RegisterInBattleDialogTemplates(registry);
  match::RegisterBattleEndTemplates(registry);
  match::RegisterBattleResultTemplates(registry);
  match::RegisterLobbyTemplates(registry);
  match::RegisterRoomTemplates(registry);
  meta::RegisterHeroWidgetTemplates(registry);
  meta::RegisterHeroProfileTemplates(registry);
  meta::RegisterDeckTemplates(registry);
  meta::RegisterFirstHeroTemplates(registry);
  meta::RegisterProfileTemplates(registry);
  shop::RegisterShopPageTemplates(registry);
  shop::RegisterGachaShopTemplates(registry);
  shop::RegisterGachaRevealTemplates(registry);
  social::RegisterAllianceTabTemplates(registry);
  social::RegisterAllianceSearchTemplates(registry);
  social::RegisterSocialFeedTemplates(registry);
  social::RegisterInboxTemplates(registry);
  social::RegisterLeaderboardTemplates(registry);
  progress::RegisterReplayTemplates(registry);
  progress::RegisterLeagueTemplates(registry);
  progress::RegisterLeagueChangeTemplates(registry);
  progress::RegisterSlotTemplates(registry);
  progress::RegisterPveTemplates(registry);
  progress::RegisterQuestTemplates(registry);
  progress::RegisterTutorialHudTemplates(registry);
  progress::RegisterUITutorialTemplates(registry);
}

}  // namespace trelk::templates
