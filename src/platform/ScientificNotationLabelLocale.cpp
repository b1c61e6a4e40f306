/*
 * Turns numbers and instants into UTF-8 text in a QLocale's conventions. Each method fetches the
 * locale when called, so an object without one of its own picks up a changed default at its next
 * call. Dates and times are shown in the machine's local time zone.
 */
#include "platform/ScientificNotationLabelLocale.h"

#include <QDateTime>
#include <QRegularExpression>

namespace halvorn {
namespace {

// A date format without its weekday, with abbreviated month names when asked.
QString withoutWeekday(QString format, bool shortMonths) {
  // Takes the separator along with the weekday: "dddd, MMMM d, yyyy" leaves "MMMM d, yyyy".
  static const QRegularExpression leading(QStringLiteral("dddd[,.]?\\s*"));
  static const QRegularExpression trailing(QStringLiteral("[,.]?\\s*dddd"));
  format.remove(leading);
  format.remove(trailing);
  if (shortMonths) format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
  return format.trimmed();
}

}  // namespace

std::string QtNumberFormatLocale::formatFixed(double value, int decimals) const {
  // Digits and rounding as "%.*f" writes them (ties of exact binary values to even, the sign of a
  // negative zero kept), then the locale's decimal separator and minus sign; no grouping.
  static const FixedNumberFormatLocale plain;
  const QLocale l = locale();
  QString text = QString::fromStdString(plain.formatFixed(value, decimals));
  text.replace(QLatin1Char('.'), l.decimalPoint());
  // Only a leading minus is exchanged, and the locale's sign may be longer than one character.
  // With a decimal comma and a plain minus, -1.5 at two decimals goes from "-1.50" to "-1,50".
  if (text.startsWith(QLatin1Char('-'))) text.replace(0, 1, l.negativeSign());
  return text.toStdString();
}

std::string QtNumberFormatLocale::formatInteger(long value) const {
  // Unlike formatFixed, this follows the locale's grouping: 1234567 reads "1,234,567" in US
  // English.
  return locale().toString(static_cast<qlonglong>(value)).toStdString();
}

std::string QtNumberFormatLocale::formatDate(CalendarTime when, DateStyle date,
                                             TimeStyle time) const {
  const QLocale l = locale();
  const qint64 ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
  QString dateText;
  switch (date) {
    case DateStyle::None:
      break;
    case DateStyle::Short:
      dateText = l.toString(local.date(), QLocale::ShortFormat);
      break;
    case DateStyle::Medium:
      dateText = l.toString(local.date(), withoutWeekday(l.dateFormat(QLocale::LongFormat), true));
      break;
    case DateStyle::Long:
      dateText = l.toString(local.date(), withoutWeekday(l.dateFormat(QLocale::LongFormat), false));
      break;
  }
  const QString timeText =
      time == TimeStyle::Short ? l.toString(local.time(), QLocale::ShortFormat) : QString();
  // The comma needs both parts; with neither asked for, the result is empty.
  if (dateText.isEmpty()) return timeText.toStdString();
  if (timeText.isEmpty()) return dateText.toStdString();
  return (dateText + QStringLiteral(", ") + timeText).toStdString();
}

const QtNumberFormatLocale& QtNumberFormatLocale::followingDefault() {
  // Built at the first call and kept until the program exits, so labels may hold the reference.
  static const QtNumberFormatLocale locale;
  return locale;
}

}  // namespace halvorn
