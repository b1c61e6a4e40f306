/*
 * Turns catalogue text into numbers, with NaN standing for a value that is not given. The
 * element's attributes are first recorded in a ValueAttributes; the parse functions then combine
 * them with the element's text into a value with errors and limits. Sky coordinates come from
 * three blank-separated parts and end up in radians. MissingLongitudes supplies a repeatable
 * sequence for longitudes the catalogue lacks.
 */
#include "catalogue/ValueParsing.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "catalogue/NumberText.h"

namespace halvorn {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kPi = 3.14159265358979323846;

template <typename Real>
Real valueOrNaN(std::string_view text) {
  if (isBlank(text)) return std::numeric_limits<Real>::quiet_NaN();
  return static_cast<Real>(readNumber(text));
}

template <typename Real>
Real attributeOrNaN(const ValueAttributes& attributes, ValueAttributes::Field field) {
  const std::string* text = attributes.get(field);
  return text == nullptr ? std::numeric_limits<Real>::quiet_NaN() : valueOrNaN<Real>(*text);
}

template <typename Real>
ValueRecord<Real> parseRecord(std::string_view text, const ValueAttributes& attributes) {
  // The fields are filled by position, so this order must match the one in ValueRecord.
  return {valueOrNaN<Real>(text), attributeOrNaN<Real>(attributes, ValueAttributes::ErrorMinus),
          attributeOrNaN<Real>(attributes, ValueAttributes::ErrorPlus),
          attributeOrNaN<Real>(attributes, ValueAttributes::LowerLimit),
          attributeOrNaN<Real>(attributes, ValueAttributes::UpperLimit)};
}

// Every space or tab ends a part, so two blanks in a row make an empty part.
std::vector<std::string_view> splitAtBlanks(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Running i up to and including the size closes the last part; "1  2" gives "1", "" and "2", and
  // an empty text gives one empty part. The parts are views into `text`, which must outlive them.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ' || text[i] == '\t') {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace

void ValueAttributes::record(const char** attributes) {
  // Only the flags are reset. The old strings stay, so their storage can be reused, and get must
  // consult the flag before handing one out.
  present_.fill(false);
  if (attributes == nullptr) return;
  for (const char** attribute = attributes; attribute[0] != nullptr && attribute[1] != nullptr;
       attribute += 2) {
    const char* name = attribute[0];
    // Most attributes of a catalogue are these four: the first letter sorts out the others.
    if (name[0] != 'e' && name[0] != 'l' && name[0] != 'u') continue;
    if (std::strcmp(name, "errorminus") == 0) {
      set(ErrorMinus, attribute[1]);
    } else if (std::strcmp(name, "errorplus") == 0) {
      set(ErrorPlus, attribute[1]);
    } else if (std::strcmp(name, "lowerlimit") == 0) {
      set(LowerLimit, attribute[1]);
    } else if (std::strcmp(name, "upperlimit") == 0) {
      set(UpperLimit, attribute[1]);
    }
  }
}

void ValueAttributes::clear() { present_.fill(false); }

void ValueAttributes::set(Field field, std::string_view text) {
  texts_[field].assign(text);
  present_[field] = true;
}

const std::string* ValueAttributes::get(Field field) const {
  // The pointer refers to this object's own string, whose content changes when a later record sets
  // the same field.
  return present_[field] ? &texts_[field] : nullptr;
}

FloatE parseFloatE(std::string_view text, const ValueAttributes& attributes) {
  return parseRecord<float>(text, attributes);
}

DoubleE parseDoubleE(std::string_view text, const ValueAttributes& attributes) {
  return parseRecord<double>(text, attributes);
}

FloatE degreesToRadians(FloatE degrees) {
  // Multiplies in double and rounds once to float; a NaN field stays NaN.
  const auto convert = [](float field) {
    return static_cast<float>(static_cast<double>(field) * kRadiansPerDegree);
  };
  return {convert(degrees.value), convert(degrees.error_minus), convert(degrees.error_plus),
          convert(degrees.lowerlimit), convert(degrees.upperlimit)};
}

float rightAscensionFromText(std::string_view text) {
  const auto parts = splitAtBlanks(text);
  // Fewer than three parts yield 0, which System treats as not given; parts after the third are
  // ignored.
  if (parts.size() < 3) return 0;
  const double hours = readNumber(parts[0]);
  const double minutes = readInteger(parts[1]);
  const double seconds = readInteger(parts[2]);
  // "06 30 00" is 6.5 hours, and 6.5 / 24 of a full turn is about 1.7017 radians.
  return static_cast<float>((hours + minutes / 60 + seconds / 3600) / 24 * 2 * kPi);
}

float declinationFromText(std::string_view text) {
  const auto parts = splitAtBlanks(text);
  if (parts.size() < 3) return 0;
  const double degrees = readNumber(parts[0]);
  const double minutes = readInteger(parts[1]);
  const double seconds = readInteger(parts[2]);
  // "-00 30 00" is south of the equator although its degrees read as 0.
  const double sign = (!parts[0].empty() && parts[0].front() == '-') || degrees < 0 ? -1 : 1;
  // Minutes and seconds carry the sign of the degrees: "-10 30 00" becomes -10.5 degrees, about
  // -0.1833 radians, not -9.5.
  return static_cast<float>((degrees + sign * minutes / 60 + sign * seconds / 3600) / 180 * kPi);
}

// Returns the current term and then advances, so the first call yields the starting value. Each
// term depends on the one before, rounding included, so changing the precision here would change
// the later ones.
float MissingLongitudes::next() {
  const float term = x_;
  const float sine = std::sin(x_);  // single precision, as the sequence was defined
  x_ = static_cast<float>(static_cast<double>(x_) + static_cast<double>(sine) * 200 * kPi +
                          0.5999985969422829);
  return term;
}

FloatE MissingLongitudes::fill(FloatE longitude) {
  // A given longitude uses up no term, so the values handed out depend on the order in which the
  // missing ones are filled.
  if (std::isnan(longitude.value)) longitude.value = next();
  return longitude;
}

}  // namespace halvorn
