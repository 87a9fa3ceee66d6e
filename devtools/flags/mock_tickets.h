#pragma once

// Test credentials of the offline mock login, read from the built-in
// resource "mocktickets". Only developer builds read it (and only they ship
// it): a production build never holds a usable ticket by accident.

#include <optional>
#include <string>
#include <vector>

namespace platform::resources {
class IResources;
}

struct MockCredential {
  std::optional<std::string> id;
  std::optional<std::string> ticket;
};

struct MockTickets {
  static constexpr const char* kResourceName = "mocktickets";

  std::optional<std::vector<MockCredential>> credentials;

  // Empty (credentials unset) outside developer builds, when the resource is
  // missing or when it is not the expected JSON. Defined in trelk_mock.
  static MockTickets LoadTickets(const platform::resources::IResources& resources,
                                 bool developerBuild);
  // The first credential of exactly this id (case counts); none when there
  // are no credentials.
  const MockCredential* GetTicket(const std::string& id) const;
};
