#pragma once

#include <string>

#include "catalogue/NumberFormatLabel.h"
#include "catalogue/NumberFormatLocale.h"

namespace halvorn {

// The texts a scientific-notation label draws, left to right: "(", value, errors (one symmetric
// or a plus error raised over a minus error), ")·10", exponent, unit. Empty means absent.
struct NotationPieces {
  std::string exp0{};        // opening parenthesis
  std::string exp1{};        // the dot operator with the ten (and the closing parenthesis)
  std::string exp2{};        // exponent digits
  std::string error{};       // symmetric error
  std::string errorMinus{};  // lower (minus) error, drawn below
  std::string errorPlus{};   // upper (plus) error, drawn above
  std::string data{};        // the value, a limit, or a plain text
  std::string unit{};

  bool operator==(const NotationPieces&) const = default;
};

namespace notation {
inline constexpr const char* kMissing = "N/A";
inline constexpr const char* kLowerLimit = ">\u2005";  // then the value format
inline constexpr const char* kUpperLimit = "<\u2005";
inline constexpr const char* kMinusError = "\u2212";
inline constexpr const char* kPlusError = "+";
inline constexpr const char* kSymmetricError = "\u00B1\u2009";
inline constexpr const char* kOpenParenthesis = "(\u2009";
inline constexpr const char* kPowerWithErrors = "\u2009)\u22C510";
inline constexpr const char* kPowerWithoutErrors = "\u2009\u22C510";
inline constexpr const char* kUnitGap = " ";
// The only alignment that is laid out: right.
inline constexpr int kAlignmentRight = 2;

// The exponent p of the power of ten and whether the quantity is written with it, from the value
// (or the limit shown when there is no value).
struct Scale {
  int exponent = 0;
  bool scientific = false;
};
Scale scaleFor(const FloatE& quantity);
// Digits after the decimal separator, 0 to 4, for a quantity already scaled.
int decimalsFor(const FloatE& scaled);
}  // namespace notation

// A scientific-notation label without its drawing: the pieces a quantity or a text turns into.
// The interface's label owns one and lays out and draws what it holds.
class NotationLabel : public QuantityLabel {
 public:
  // `locale` writes the numbers; the core's fixed English one when none is given. Not owned.
  explicit NotationLabel(const NumberFormatLocale* locale = nullptr);

  using QuantityLabel::setFloatE;
  void setFloatE(const FloatE& quantity, const std::string& unit, bool hideErrors) override;
  void setText(const std::string& text) override;
  std::string getText() const override { return pieces_.data; }

  void setTextAlignment(int alignment) { alignment_ = alignment; }
  int textAlignment() const { return alignment_; }
  void setLocale(const NumberFormatLocale* locale);

  const NotationPieces& pieces() const { return pieces_; }

 private:
  const NumberFormatLocale* locale_;
  int alignment_ = notation::kAlignmentRight;
  NotationPieces pieces_;
};

}  // namespace halvorn
