// PLACEHOLDER: the alliance search, the member list and the feed's room and replay rows.
#include "resources/templates/social_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/alliance/alliance_members.h"
#include "screens/alliance/alliance_search.h"
namespace trelk::templates::social {

namespace ui = platform::ui;
using platform::engine::GameObject;

FindAllianceContentPanel& BuildFindAlliance(GameObject& parent, ui::Vector2 size) {
  ui::RectTransform& rect = parts::Place(parent, "FindAlliance", {0.5f, 0.5f}, {0, 0}, size);
  return rect.Object().AddComponent<FindAllianceContentPanel>();
}

AllianceMemberLister& BuildAllianceMembers(GameObject& parent, ui::Vector2 size) {
  ui::RectTransform& rect = parts::Place(parent, "AllianceMembers", {0.5f, 0.5f}, {0, 0}, size);
  return rect.Object().AddComponent<AllianceMemberLister>();
}

void RegisterAllianceSearchTemplates(platform::engine::TemplateRegistry&) {}

}  // namespace trelk::templates::social
