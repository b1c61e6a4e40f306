#include "browser/CatalogueDates.h"

#include <QDate>
#include <QString>

namespace halvorn {

std::optional<std::chrono::system_clock::time_point> parseCatalogueDate(const std::string& text) {
  QDate date = QDate::fromString(QString::fromStdString(text), QStringLiteral("yy/MM/dd"));
  if (!date.isValid()) return std::nullopt;
  // Qt reads two-digit years as 19yy.
  if (date.year() < 1950) date = date.addYears(100);
  const std::chrono::year_month_day day{std::chrono::year(date.year()),
                                        std::chrono::month(static_cast<unsigned>(date.month())),
                                        std::chrono::day(static_cast<unsigned>(date.day()))};
  // Noon keeps the same calendar day in every time zone the locale may write it in.
  return std::chrono::sys_days(day) + std::chrono::hours(12);
}

std::string catalogueDateText(const NumberFormatLocale& locale, const std::string& text,
                              DateStyle style) {
  const auto when = parseCatalogueDate(text);
  return when ? locale.formatDate(std::chrono::floor<std::chrono::seconds>(*when), style,
                                  TimeStyle::None)
              : std::string();
}

}  // namespace halvorn
