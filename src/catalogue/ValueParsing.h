#pragma once

#include <array>
#include <string>
#include <string_view>

#include "catalogue/ValueRecords.h"

// How catalogue text becomes values: measured quantities from an element's text and its error and
// limit attributes, angles, right ascension and declination, and the stand-in longitudes of
// planets and moons that give none.

namespace halvorn {

// The error and limit attributes of the element that started last. Each start tag replaces all
// four, so a value never takes its errors from an earlier element.
class ValueAttributes {
 public:
  enum Field { ErrorMinus, ErrorPlus, LowerLimit, UpperLimit };

  // From expat's attribute array (name, value, name, value, ..., null).
  void record(const char** attributes);
  void clear();
  void set(Field field, std::string_view text);
  // The attribute's text, or null when the element has no such attribute.
  const std::string* get(Field field) const;

 private:
  std::array<std::string, 4> texts_;
  std::array<bool, 4> present_{};
};

// The value from the text (NaN when the text is empty or only white space), the errors and limits
// from the attributes (NaN when absent).
FloatE parseFloatE(std::string_view text, const ValueAttributes& attributes);
DoubleE parseDoubleE(std::string_view text, const ValueAttributes& attributes);

// Every field multiplied by π/180, kept at the record's width.
FloatE degreesToRadians(FloatE degrees);

// "h m s" to radians, 0 to 2π; 0 when fewer than three parts.
float rightAscensionFromText(std::string_view text);
// "d m s" to radians, −π/2 to π/2, signed by the first part; 0 when fewer than three parts.
float declinationFromText(std::string_view text);

// The longitudes given to the planets and then the moons of one system that have none.
class MissingLongitudes {
 public:
  static constexpr float kFirst = -0.19483953714370728f;
  // The record with its value replaced by the next term when the value is missing.
  FloatE fill(FloatE longitude);
  float next();

 private:
  float x_ = kFirst;
};

}  // namespace halvorn
