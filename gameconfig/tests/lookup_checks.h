// The checks that the lookup tests share: what a lookup should give, and the
// configuration with the cases the lookups tell apart. Defined once, in
// lookups_test.cpp.
#pragma once

#include <functional>
#include <string>

#include "gameconfig/game_config.h"

namespace trelk::gameconfig::lookup_checks {

// What a lookup should give: a particular template, nothing, or an argument
// error.
struct Expect {
  enum Kind { Found, None, Throws } kind;
  const void* want = nullptr;
};
inline Expect Is(const void* want) {
  return {Expect::Found, want};
}
inline const Expect kNone{Expect::None};
inline const Expect kThrows{Expect::Throws};

void Check(const std::function<const void*()>& lookup, const Expect& expect,
           const std::string& what);

// The small configuration with the cases the lookups tell apart: ids in two
// collections, entries under the empty id, and one entry in each collection
// the small configuration leaves empty.
GameConfig LookupConfig();

}  // namespace trelk::gameconfig::lookup_checks
