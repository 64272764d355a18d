// Integer arithmetic that rounds the same way everywhere and does not overflow. Divisors are positive.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

namespace kvx {

// The nearest value that `To` can hold.
template <std::integral To = int32_t, std::integral From>
constexpr To Saturate(From value) {
  if (std::cmp_less(value, std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
  if (std::cmp_greater(value, std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
  return static_cast<To>(value);
}

// Truncates toward zero; what is not a number gives 0.
template <std::integral To = int32_t>
constexpr To Saturate(double value) {
  constexpr To kMin = std::numeric_limits<To>::min();
  constexpr To kMax = std::numeric_limits<To>::max();
  if (value >= static_cast<double>(kMax)) return kMax;
  if (value > static_cast<double>(kMin)) return static_cast<To>(value);
  return value < 0 ? kMin : To{0};
}

constexpr uint32_t MulDivRound(uint32_t a, uint32_t b, uint32_t c) {
  return Saturate<uint32_t>((uint64_t{a} * b + c / 2) / c);
}

// The division truncates toward zero, so negative values do not round like positive ones.
constexpr int32_t MulDivRoundSigned(int32_t a, int32_t b, int32_t c) { return Saturate((int64_t{a} * b + c / 2) / c); }

constexpr int32_t MulDiv(int32_t a, int32_t b, int32_t c) { return Saturate(int64_t{a} * b / c); }

// `a` times a 0.16 fraction. The product is taken modulo 2^32.
constexpr int32_t MulFix16(int32_t a, uint16_t fraction) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * fraction) >> 16;
}

// In 0 .. divisor - 1, also for negative values.
template <std::integral T>
constexpr T PositiveMod(T value, std::type_identity_t<T> divisor) {
  const T remainder = value % divisor;
  return remainder < 0 ? remainder + divisor : remainder;
}

template <std::integral T>
constexpr T CeilDiv(T value, std::type_identity_t<T> divisor) {
  return value / divisor + (value % divisor > 0 ? 1 : 0);
}

template <std::integral T>
constexpr T RoundUp(T value, std::type_identity_t<T> multiple) {
  return CeilDiv(value, multiple) * multiple;
}

}  // namespace kvx
