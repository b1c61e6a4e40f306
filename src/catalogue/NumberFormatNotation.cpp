#include "catalogue/NumberFormatNotation.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace halvorn {
namespace notation {
namespace {

// Asks for as many decimals as the display allows.
constexpr int kUnbounded = INT_MAX;
constexpr int kMaxDecimals = 4;

// −floor(log10(m / 2)) in single precision: the decimals that show a magnitude m to one or two
// significant digits. Zero asks for all decimals; negative, infinite or NaN magnitudes for none.
// The smallest subnormals halve to zero and count as zero: their logarithm would be −inf.
int decimalsForMagnitude(float m) {
  const float half = m / 2.f;
  if (half == 0.f) return kUnbounded;
  if (!(m > 0.f) || std::isinf(m)) return 0;
  return -static_cast<int>(std::floor(std::log10(half)));
}

// floor(log10(e / 2)) in single precision (−inf for 0, NaN for negative errors).
float errorOrder(float e) { return std::floor(std::log10(e / 2.f)); }

}  // namespace

Scale scaleFor(const FloatE& q) {
  // With both limits known the lower one is shown, so the power of ten follows it.
  float reference;
  if (!std::isnan(q.value)) {
    reference = q.value;
  } else if (!std::isnan(q.lowerlimit)) {
    reference = q.lowerlimit;
  } else {
    reference = q.upperlimit;
  }
  Scale scale;
  if (reference > 0.f && std::isfinite(reference)) {
    scale.exponent = static_cast<int>(std::floor(std::log10(reference)));
  }
  scale.scientific =
      (scale.exponent < -3 || scale.exponent > 4) && (q.value > 0.f || std::isnan(q.value));
  return scale;
}

int decimalsFor(const FloatE& q) {
  if (std::isnan(q.value)) return kMaxDecimals;
  int n = decimalsForMagnitude(std::fabs(q.value));
  if (std::isnan(q.error_minus) || std::isnan(q.error_plus)) {
    // A value of 0 with an error missing shows as a plain 0.
    n = n == kUnbounded ? 0 : n + 2;
  } else {
    // The finer of the two errors; the minus error on a tie.
    const float error =
        errorOrder(q.error_plus) < errorOrder(q.error_minus) ? q.error_plus : q.error_minus;
    n = std::max(n, decimalsForMagnitude(error));
  }
  return std::clamp(n, 0, kMaxDecimals);
}

}  // namespace notation

namespace {
const NumberFormatLocale& fixedLocale() {
  static const FixedNumberFormatLocale locale;
  return locale;
}
}  // namespace

NotationLabel::NotationLabel(const NumberFormatLocale* locale)
    : locale_(locale != nullptr ? locale : &fixedLocale()) {}

void NotationLabel::setLocale(const NumberFormatLocale* locale) {
  locale_ = locale != nullptr ? locale : &fixedLocale();
}

void NotationLabel::setText(const std::string& text) {
  pieces_ = NotationPieces{};
  pieces_.data = text;
}

void NotationLabel::setFloatE(const FloatE& quantity, const std::string& unit, bool hideErrors) {
  if (quantity.isMissing()) {
    setText(notation::kMissing);
    return;
  }
  const notation::Scale scale = notation::scaleFor(quantity);
  FloatE q = quantity;
  if (scale.scientific) {
    const double factor = std::pow(10.0, -scale.exponent);
    for (float* field : {&q.value, &q.error_minus, &q.error_plus, &q.lowerlimit, &q.upperlimit}) {
      *field = static_cast<float>(static_cast<double>(*field) * factor);
    }
  }
  const int decimals = notation::decimalsFor(q);
  const auto number = [&](float x) { return locale_->formatFixed(x, decimals); };
  // An error finer than the decimals shown would read as an error of zero ("±0.0000"): it is
  // left out, as it is where the decimals give it no digit at all.
  const std::string zero = number(0.f);
  const std::string negativeZero = number(-0.f);
  const auto shows = [&](float error) {
    if (std::isnan(error)) return false;
    const std::string text = number(error);
    return text != zero && text != negativeZero;
  };
  const bool hasMinus = shows(q.error_minus);
  const bool hasPlus = shows(q.error_plus);
  const bool showErrors = !hideErrors && (hasMinus || hasPlus);

  if (!std::isnan(q.value)) {
    pieces_.data = number(q.value);
  } else if (!std::isnan(q.lowerlimit)) {
    pieces_.data = notation::kLowerLimit + number(q.lowerlimit);
  } else {
    pieces_.data = notation::kUpperLimit + number(q.upperlimit);
  }
  if (alignment_ != notation::kAlignmentRight) return;

  pieces_.unit = unit;
  if (scale.scientific) {
    pieces_.exp2 = std::to_string(scale.exponent);
    pieces_.exp1 = showErrors ? notation::kPowerWithErrors : notation::kPowerWithoutErrors;
  } else {
    pieces_.exp2.clear();
    pieces_.exp1.clear();
  }
  pieces_.error.clear();
  pieces_.errorMinus.clear();
  pieces_.errorPlus.clear();
  if (showErrors) {
    if (hasMinus && hasPlus && number(q.error_minus) == number(q.error_plus)) {
      pieces_.error = notation::kSymmetricError + number(q.error_plus);
    } else {
      if (hasMinus) pieces_.errorMinus = notation::kMinusError + number(q.error_minus);
      if (hasPlus) pieces_.errorPlus = notation::kPlusError + number(q.error_plus);
    }
  }
  pieces_.exp0 = scale.scientific && showErrors ? notation::kOpenParenthesis : "";
}

}  // namespace halvorn
