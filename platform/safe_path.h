#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/common/relative_name.h"

namespace platform {

// A name that came from data (a map id, a sheet name, a file name in the
// configuration) and is about to be joined to a directory.
class UnsafePathError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The rule itself is a plain string check kept in the foundation.
using common::IsPlainRelativeName;
using common::WhyUnsafeRelativeName;

// Throws UnsafePathError naming the refused text and the reason.
void RequirePlainRelativeName(std::string_view name, std::string_view what = "name");

}  // namespace platform
