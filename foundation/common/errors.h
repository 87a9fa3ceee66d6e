#pragma once

#include <stdexcept>
#include <string>

namespace common {

// An arithmetic rule was given a value it cannot compute with.
class ArithmeticError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An operation was called in a state where it cannot succeed.
class InvalidOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A lookup table has no entry for the key asked for.
class KeyNotFoundError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

}  // namespace common
