/*
 * Looks up a mock credential by linear search and returns a pointer into the list, which lasts
 * only while the list is unchanged.
 */
#include "devtools/flags/mock_tickets.h"

const MockCredential* MockTickets::GetTicket(const std::string& id) const {
  if (!credentials) return nullptr;
  for (const MockCredential& c : *credentials) {
    // An unset id equals no string, not even an empty one.
    if (c.id == id) return &c;
  }
  return nullptr;
}
