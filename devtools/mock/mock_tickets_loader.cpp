// The loader lives with the offline backend, not with the tickets' shape that
// the shell holds: a client that links no developer tool then carries neither
// the loader nor the resource's name.
#include "devtools/flags/mock_tickets.h"
#include "platform/json/json.h"
#include "platform/resources/resources.h"

MockTickets MockTickets::LoadTickets(const platform::resources::IResources& resources,
                                     bool developerBuild) {
  if (!developerBuild) return {};
  try {
    const std::optional<std::string> text = resources.LoadText(kResourceName);
    if (!text) return {};
    const platform::json::Json root = platform::json::Parse(*text);
    MockTickets out;
    if (!root.is_object()) return {};
    const auto it = root.find("credentials");
    if (it == root.end() || it->is_null()) return out;
    if (!it->is_array()) return {};
    auto& list = out.credentials.emplace();
    for (const auto& c : *it) {
      if (!c.is_object()) return {};
      MockCredential m;
      if (c.contains("id")) m.id = c.at("id").get<std::string>();
      if (c.contains("ticket")) m.ticket = c.at("ticket").get<std::string>();
      list.push_back(std::move(m));
    }
    return out;
  } catch (const std::exception&) {
    return {};
  }
}
