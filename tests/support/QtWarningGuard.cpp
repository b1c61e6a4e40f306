/*
 * Puts a handler in front of Qt's message handling that turns undeclared warnings and critical
 * messages into test failures. Live declarations register their pattern lists here, and the
 * handler searches them under one mutex. With no test running, it sets a flag instead, to be read
 * after the run.
 */
#include "support/QtWarningGuard.h"

#include <gtest/gtest.h>

#include <QMessageLogContext>
#include <algorithm>
#include <atomic>
#include <mutex>

namespace halvorn::test {
namespace {

std::mutex& guardMutex() {
  static std::mutex mutex;
  return mutex;
}

// Every pattern of every live declaration, one list per declaration.
std::vector<const std::vector<QRegularExpression>*>& declared() {
  // Holds addresses, not copies, so a declaration must stay in place and unregister before its
  // patterns go.
  static std::vector<const std::vector<QRegularExpression>*> lists;
  return lists;
}

std::atomic<bool>& outsideTests() {
  static std::atomic<bool> seen{false};
  return seen;
}

QtMessageHandler& previousHandler() {
  static QtMessageHandler previous = nullptr;
  return previous;
}

bool isExpected(const QString& message) {
  const std::lock_guard lock(guardMutex());
  for (const auto* list : declared()) {
    for (const QRegularExpression& pattern : *list) {
      // A pattern may match anywhere in the message unless it is anchored.
      if (pattern.match(message).hasMatch()) return true;
    }
  }
  return false;
}

void guard(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Forwarded before any filtering, so expected messages are logged too.
  if (previousHandler() != nullptr) previousHandler()(type, context, message);
  if (type != QtWarningMsg && type != QtCriticalMsg) return;
  if (isExpected(message)) return;
  if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr) {
    outsideTests() = true;
    return;
  }
  ADD_FAILURE() << "unexpected Qt warning: " << message.toStdString();
}

}  // namespace

// Installing twice would make the guard its own predecessor and recurse endlessly.
void installQtWarningGuard() { previousHandler() = qInstallMessageHandler(guard); }

bool qtWarningOutsideTests() { return outsideTests(); }

ExpectedQtWarnings::ExpectedQtWarnings(std::initializer_list<const char*> patterns) {
  for (const char* pattern : patterns) patterns_.emplace_back(QString::fromUtf8(pattern));
  const std::lock_guard lock(guardMutex());
  declared().push_back(&patterns_);
}

ExpectedQtWarnings::~ExpectedQtWarnings() {
  const std::lock_guard lock(guardMutex());
  auto& lists = declared();
  lists.erase(std::remove(lists.begin(), lists.end(), &patterns_), lists.end());
}

}  // namespace halvorn::test
