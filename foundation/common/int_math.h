#pragma once

// Two's-complement integer rules of the battle arithmetic.
//
// The simulation's rules wrap on overflow and treat division and remainder by
// zero as 0, and every client and the backend must agree on the bits. Signed
// overflow is undefined in C++, so every such rule goes through these helpers.
//
// Width follows the usual promotion: two 32-bit (or narrower) operands give a
// 32-bit result, any 64-bit operand gives a 64-bit result.

#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace common {

namespace detail {

template <class A, class B>
using WrapWidth =
    std::conditional_t<(sizeof(A) > 4 || sizeof(B) > 4), int64_t, int32_t>;

template <class T>
using UnsignedOf = std::make_unsigned_t<T>;

}  // namespace detail

template <std::signed_integral A, std::signed_integral B>
constexpr detail::WrapWidth<A, B> WrapAdd(A a, B b) {
  using R = detail::WrapWidth<A, B>;
  using U = detail::UnsignedOf<R>;
  return static_cast<R>(static_cast<U>(static_cast<R>(a)) +
                        static_cast<U>(static_cast<R>(b)));
}

template <std::signed_integral A, std::signed_integral B>
constexpr detail::WrapWidth<A, B> WrapSub(A a, B b) {
  using R = detail::WrapWidth<A, B>;
  using U = detail::UnsignedOf<R>;
  return static_cast<R>(static_cast<U>(static_cast<R>(a)) -
                        static_cast<U>(static_cast<R>(b)));
}

template <std::signed_integral A, std::signed_integral B>
constexpr detail::WrapWidth<A, B> WrapMul(A a, B b) {
  using R = detail::WrapWidth<A, B>;
  using U = detail::UnsignedOf<R>;
  return static_cast<R>(static_cast<U>(static_cast<R>(a)) *
                        static_cast<U>(static_cast<R>(b)));
}

template <std::signed_integral A>
constexpr detail::WrapWidth<A, A> WrapNeg(A a) {
  using R = detail::WrapWidth<A, A>;
  using U = detail::UnsignedOf<R>;
  return static_cast<R>(U{0} - static_cast<U>(static_cast<R>(a)));
}

// |a| in the same width; the smallest value stays itself, as in wrapping
// hardware arithmetic.
template <std::signed_integral A>
constexpr detail::WrapWidth<A, A> WrapAbs(A a) {
  return a < 0 ? WrapNeg(a) : static_cast<detail::WrapWidth<A, A>>(a);
}

// |a| as an unsigned value, exact for the smallest value too.
template <std::signed_integral A>
constexpr detail::UnsignedOf<detail::WrapWidth<A, A>> UnsignedAbs(A a) {
  using R = detail::WrapWidth<A, A>;
  using U = detail::UnsignedOf<R>;
  const U u = static_cast<U>(static_cast<R>(a));
  return a < 0 ? U{0} - u : u;
}

// Truncating division; x / 0 == 0 and MIN / -1 wraps to MIN.
template <std::signed_integral A, std::signed_integral B>
constexpr detail::WrapWidth<A, B> SafeDiv(A a, B b) {
  using R = detail::WrapWidth<A, B>;
  const R x = static_cast<R>(a);
  const R y = static_cast<R>(b);
  if (y == 0) return 0;
  if (y == -1) return WrapNeg(x);
  return x / y;
}

// Truncating remainder (sign of the dividend); x % 0 == 0 and MIN % -1 == 0.
template <std::signed_integral A, std::signed_integral B>
constexpr detail::WrapWidth<A, B> SafeRem(A a, B b) {
  using R = detail::WrapWidth<A, B>;
  const R x = static_cast<R>(a);
  const R y = static_cast<R>(b);
  if (y == 0 || y == -1) return 0;
  return x % y;
}

// Float to integer conversion for values that may be out of range or NaN:
// those give the smallest value, as the hardware conversion does.
template <std::signed_integral R, std::floating_point F>
constexpr R TruncateToInt(F v) {
  // Both bounds are powers of two, exact in every floating type; anything in
  // (min - 1, min) truncates to min, which is what the fallback gives too.
  constexpr double lo = static_cast<double>(std::numeric_limits<R>::min());
  constexpr double hi = -lo;
  const double w = static_cast<double>(v);
  if (!(w >= lo && w < hi)) return std::numeric_limits<R>::min();
  return static_cast<R>(w);
}

}  // namespace common
