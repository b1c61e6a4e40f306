#pragma once

#include <string>

#include "catalogue/ValueRecords.h"

namespace halvorn {

// Where the formatter puts a quantity: the scientific-notation label of the interface, or the
// label model of NumberFormatNotation.h on its own. Main thread only.
class QuantityLabel {
 public:
  virtual ~QuantityLabel() = default;
  // A value with its errors or a limit, in scientific notation when very large or small, then the
  // unit (empty for none). `hideErrors` leaves the errors out.
  virtual void setFloatE(const FloatE& quantity, const std::string& unit, bool hideErrors) = 0;
  // Each field rounded to single precision, then as setFloatE.
  virtual void setDoubleE(const DoubleE& quantity, const std::string& unit, bool hideErrors) {
    setFloatE({static_cast<float>(quantity.value), static_cast<float>(quantity.error_minus),
               static_cast<float>(quantity.error_plus), static_cast<float>(quantity.lowerlimit),
               static_cast<float>(quantity.upperlimit)},
              unit, hideErrors);
  }
  void setFloatE(const FloatE& quantity) { setFloatE(quantity, std::string(), false); }
  void setFloatE(const FloatE& quantity, const std::string& unit) {
    setFloatE(quantity, unit, false);
  }
  // A plain text in place of a quantity (a date, "N/A").
  virtual void setText(const std::string& text) = 0;
  // The value text, or the plain text.
  virtual std::string getText() const = 0;
};

}  // namespace halvorn
