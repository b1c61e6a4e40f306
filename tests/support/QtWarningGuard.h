#pragma once

#include <QRegularExpression>
#include <QString>
#include <initializer_list>
#include <vector>

namespace halvorn::test {

// Fails the running test on a Qt warning or critical message it did not declare; outside a test
// (while the application object is made or goes) such a message fails the test run. Every
// message still reaches the log. Installed once by the Qt test main.
void installQtWarningGuard();
// Whether a warning came outside any test.
bool qtWarningOutsideTests();

// Declares the warnings the test expects, as patterns matched against the message, for as long
// as it lives: a test that provokes one says so where it does.
class ExpectedQtWarnings {
 public:
  ExpectedQtWarnings(std::initializer_list<const char*> patterns);
  ~ExpectedQtWarnings();
  ExpectedQtWarnings(const ExpectedQtWarnings&) = delete;
  ExpectedQtWarnings& operator=(const ExpectedQtWarnings&) = delete;

 private:
  std::vector<QRegularExpression> patterns_;
};

}  // namespace halvorn::test
