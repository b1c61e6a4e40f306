#pragma once

#include <cmath>
#include <limits>

namespace halvorn {

// A measured quantity: a value with asymmetric error magnitudes and optional limits. NaN in a field
// means the field was not given. The quantity has a value exactly when `value` is not NaN; a NaN
// value with a known lower limit is a lower bound (this wins when both limits are known), else with
// a known upper limit an upper bound; all three NaN means missing.
template <typename Real>
struct ValueRecord {
  Real value;
  Real error_minus;
  Real error_plus;
  Real lowerlimit;
  Real upperlimit;

  bool hasValue() const { return !std::isnan(value); }
  bool isLowerBound() const { return std::isnan(value) && !std::isnan(lowerlimit); }
  bool isUpperBound() const {
    return std::isnan(value) && std::isnan(lowerlimit) && !std::isnan(upperlimit);
  }
  bool isMissing() const {
    return std::isnan(value) && std::isnan(lowerlimit) && std::isnan(upperlimit);
  }
};

using FloatE = ValueRecord<float>;
using DoubleE = ValueRecord<double>;

inline constexpr float kFloatNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr double kDoubleNaN = std::numeric_limits<double>::quiet_NaN();

// Nothing given: all five fields quiet NaN (0x7FC00000 and 0x7FF8000000000000).
inline constexpr FloatE feNAN{kFloatNaN, kFloatNaN, kFloatNaN, kFloatNaN, kFloatNaN};
inline constexpr DoubleE deNAN{kDoubleNaN, kDoubleNaN, kDoubleNaN, kDoubleNaN, kDoubleNaN};

// A known value with the same error on both sides, as derived quantities store it.
template <typename Real>
constexpr ValueRecord<Real> makeValue(Real value, Real error = std::numeric_limits<Real>::quiet_NaN()) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  return {value, error, error, nan, nan};
}

// The tilt of planets and moons starts at all five fields 0, so that an absent tilt reads as 0.
inline constexpr FloatE kZeroTilt{0.f, 0.f, 0.f, 0.f, 0.f};

}  // namespace halvorn
