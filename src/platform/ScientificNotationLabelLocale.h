#pragma once

#include <QLocale>
#include <optional>

#include "catalogue/NumberFormatLocale.h"

namespace halvorn {

// Numbers and dates written the way the user's locale writes them: QLocale's decimal separator and
// digit grouping, and its month names and date order. Without a locale of its own it follows
// Qt's default locale at each call (QLocale::setDefault), so the application and tests can pin it.
class QtNumberFormatLocale : public NumberFormatLocale {
 public:
  QtNumberFormatLocale() = default;
  explicit QtNumberFormatLocale(QLocale locale) : locale_(std::move(locale)) {}

  std::string formatFixed(double value, int decimals) const override;
  std::string formatInteger(long value) const override;
  // Medium: the long date without the weekday and with short month names ("Jan 5, 2027");
  // long: without the weekday ("January 5, 2027"); short: the locale's short date. The time
  // follows the date after a comma.
  std::string formatDate(CalendarTime when, DateStyle date, TimeStyle time) const override;

  // The one the labels use unless told otherwise.
  static const QtNumberFormatLocale& followingDefault();

 private:
  QLocale locale() const { return locale_ ? *locale_ : QLocale(); }
  std::optional<QLocale> locale_;
};

}  // namespace halvorn
